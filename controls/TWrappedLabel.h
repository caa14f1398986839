#pragma once

#include <QHash>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

// A word-wrapped plain-text label for words that change often, as a label that shows a moving
// state does: each distinct word is laid out once for the font (and kept), lines are broken
// greedily at spaces (a word wider than the label stands on a line of its own) and at '\n', and
// the geometry is only given up again when the height the text needs changes. Setting the text
// it has does nothing. To a screen reader it is a label: static text whose name is the text.
class TWrappedLabel : public QWidget {
    Q_OBJECT
public:
    explicit TWrappedLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // How many lines the text takes at the label's width.
    int lineCount() const { return int(lines_.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TWord {
        int start;
        int length;
        bool lineStart;  // after a '\n' or first
    };
    // A line's words, as indexes into words_.
    struct TLine {
        int first;
        int count;
    };

    struct TLaidOut {
        QStaticText text;
        qreal advance;
    };

    const TLaidOut& laidOut(QStringView word) const;
    QVector<TLine> wrap(int width) const;
    void rewrap();
    int heightOf(int lines) const;
    void measureFont();
    void keepWordsInUse();
    // A word of a line where it is painted.
    struct TPlaced {
        QStringView text;
        qreal x;
        qreal advance;
    };
    QVector<TPlaced> placed(int line) const;
    QRect changedPart(int line, const QVector<TPlaced>& before, const QVector<TPlaced>& now) const;
    void keepPlaced();
    void relayout();
    QString lineText(const TLine& line) const;
    QRect lineRect(int line) const;
    qreal textTop() const;
    int lineOffset(int line) const;

    QString text_;
    QVector<TWord> words_;
    QVector<TLaidOut> laid_;  // each of words_
    QVector<TLine> lines_;    // at linesWidth_, the width a resize event last gave or the text met
    int linesWidth_ = -1;
    QStringList lineTexts_;  // each of lines_'s words, as last painted
    QString shownText_;      // what placedShown_'s words are of, kept while they are
    QVector<QVector<TPlaced>> placedShown_;
    qreal space_ = 0;             // the font's, as is heights_
    mutable QList<int> heights_;  // heightOf(n) at [n - 1], for the font measured
    mutable QHash<QString, TLaidOut> laidOut_;
};
