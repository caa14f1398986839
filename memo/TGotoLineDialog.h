#pragma once

#include "TCount.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Gehe zu Zeile": asks for a line number from 1 to the box's line count, in decimal or as
// 2^k±m (see TLineNumber). Enter confirms, Escape cancels. A text that is no line of the box
// keeps the dialog open with a German message and the text selected, so typing replaces it.
class TGotoLineDialog : public QDialog {
    Q_OBJECT

public:
    explicit TGotoLineDialog(TCount lineCount, QWidget* parent = nullptr);

    // Runs the dialog modally; the chosen line from 1, none when cancelled. currentLine (from 1)
    // stands in the field, selected, unless it is 0.
    static std::optional<TCount> ask(QWidget* parent, TCount lineCount, TCount currentLine = 0);

    // Puts line in the field, selected.
    void setLine(TCount line);
    // The line chosen, once the dialog was confirmed with a valid number.
    std::optional<TCount> line() const;
    // What the dialog says about the last text it refused; empty when there is none.
    QString message() const;

    QLineEdit* field() const;

    // Takes the field's text if it is a line of the box; otherwise says why and stays open.
    void accept() override;

private:
    TCount lineCount_;
    std::optional<TCount> line_;
    QLineEdit* field_;
    QLabel* message_;
};
