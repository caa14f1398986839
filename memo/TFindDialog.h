#pragma once

#include "TCount.h"
#include "TFindQuery.h"

#include <QDialog>

class QCheckBox;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Suchen", non-modal like Windows Notepad's: it stays open beside the text while the user
// searches on. It only asks: "Weitersuchen" and "Alle zählen" hand the query to its owner, who
// searches and tells the dialog the outcome to show (showNotFound, showCount). A shown outcome
// goes as soon as the query changes, since it no longer belongs to it.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent = nullptr);

    // The query as the dialog's fields stand.
    TFindQuery query() const;
    // Puts text in the search field, selected (e.g. the box's selection when the dialog opens).
    void setSearchText(const QString& text);

    // Outcomes of the last query handed out, shown inside the dialog: "„x“ wurde nicht gefunden.",
    // "„x“ kommt einmal vor.", "„x“ kommt 633.825.300.114.114.700.748.351.602.688-mal vor."
    void showNotFound();
    void showCount(TCount count);
    // "„x“ wurde nicht gefunden.", also for where the dialog is closed; the text as quoted().
    static QString notFoundMessage(const QString& text, const QFontMetrics& metrics);
    // The search text as a message quotes it: past kQuotedWidth average characters of that font,
    // cut short with "…", so that a message of any search stays a few lines long.
    static QString quoted(const QString& text, const QFontMetrics& metrics);
    static constexpr int kQuotedWidth = 48;
    // What the dialog shows of an outcome; empty when none.
    QString message() const;

    QLineEdit* field() const;
    QCheckBox* caseBox() const;
    QCheckBox* wrapBox() const;
    QRadioButton* upButton() const;
    QRadioButton* downButton() const;
    QPushButton* findNextButton() const;
    QPushButton* countButton() const;
    QPushButton* cancelButton() const;

signals:
    void findNext(const TFindQuery& query);
    void countAll(const TFindQuery& query);

private:
    QLayout* makeOptions();
    QLayout* makeButtons();
    void hand(void (TFindDialog::*signal)(const TFindQuery&));
    void showMessage(const QString& text);
    void queryChanged();

    QLineEdit* field_;
    QCheckBox* case_;
    QCheckBox* wrap_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* findNext_;
    QPushButton* count_;
    QPushButton* cancel_;
    QLabel* message_;
    QString askedText_;
};
