#pragma once

#include <QStaticText>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <unordered_map>
#include <vector>

// A word-wrapped plain-text label for words that change often, as a label that shows a moving
// state does. Words are laid out in pieces that end at each '.' or ',' (a long number changing in
// its last group lays out and paints that group only); each distinct piece is laid out once for
// the font and kept. Lines are broken greedily at spaces (a word wider than the label stands on a
// line of its own), at '\n' and, if asked, after a word ending in a given character. What a new
// text changed is painted, on the label's own background, and the geometry is only given up again
// when the height the text needs changes. Setting the text it has does nothing. To a screen reader
// it is a label: static text whose name is the text.
class TWrappedLabel : public QWidget {
    Q_OBJECT
public:
    explicit TWrappedLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // A line ends after each word that ends in `end` ("a; b" stands on two lines for ';'), as after
    // a '\n'; QChar() for none, as at first. The text is not changed.
    void setLineEndAfter(QChar end);
    // Room kept for as many lines as `room` takes at the label's width, and for the most the
    // label's texts have taken since at that width, so that its height holds still while its text
    // changes within such bounds; the lines stand at the top of that room. Given again, or at
    // another width or font, the room is measured anew; an empty room gives it up.
    void setRoom(const QString& room);
    // How many lines the text takes at the label's width.
    int lineCount() const { return lineCount_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TLaidOut {
        QStaticText text;
        qreal advance = 0;
        // Where its glyphs' ink reaches, from its left: nowhere for blanks.
        qreal inkLeft = 0;
        qreal inkRight = 0;
    };
    // A piece of a word: up to and with a '.' or ',', or to the word's end.
    struct TPiece {
        int start = 0;  // in the text
        int length = 0;
        bool wordStart = false;          // after a space, or first of its line
        bool lineStart = false;          // first, or after a line's end
        const TLaidOut* laid = nullptr;  // in laidOut_
        // Where it stands at linesWidth_, x from the contents' left.
        int line = 0;
        qreal x = 0;
    };

    struct THash {
        size_t operator()(const QString& key) const { return qHash(key); }
    };

    static void cut(const QString& text, QChar lineEnd, std::vector<TPiece>& pieces);
    const TLaidOut* laidOut(QStringView piece) const;
    void layOutPieces(const QString& before, const std::vector<TPiece>& piecesBefore);
    void layOutAnew();
    void layOutRoom();
    void rewrap();
    void followLines(int shownBefore, qreal topBefore, const QRegion& changed);
    void measureRoom();
    int shownLines() const { return std::max({lineCount_, roomLines_, mostLines_}); }
    int heightOf(int lines) const;
    void measureFont();
    void keepPiecesInUse();
    void keepPiece(QStringView piece, std::unordered_map<QString, TLaidOut, THash>& kept) const;
    QRegion changedPart(const QString& before, const std::vector<TPiece>& piecesBefore) const;
    // Where the lines stand: the contents, and the first line's top.
    struct TPlace {
        QRect area;
        qreal top;
    };
    TPlace place() const;
    qreal textTop() const { return place().top; }
    QRect lineRect(const TPlace& place, int line) const;
    QRect pieceRect(const TPlace& place, const TPiece& piece) const;
    int lineOffset(int line) const;
    static QStringView textOf(const QString& text, const TPiece& piece)
    {
        return QStringView(text).mid(piece.start, piece.length);
    }
    QStringView pieceText(const TPiece& piece) const { return textOf(text_, piece); }

    QString text_;
    QChar lineEnd_;
    std::vector<TPiece> pieces_;
    std::vector<TPiece> spare_;  // the text before's, kept for their storage
    int lineCount_ = 0;          // at linesWidth_, the width a resize event last gave or the text met
    int linesWidth_ = -1;
    QString room_;
    std::vector<TPiece> roomPieces_;
    int roomLines_ = 0;           // room_'s at linesWidth_
    int mostLines_ = 0;           // of the texts since room_ was measured, while there is one
    qreal space_ = 0;             // the font's, as is heights_
    mutable QList<int> heights_;  // heightOf(n) at [n - 1], for the font measured
    // Each piece laid out, by its text; a node's place holds while it is kept.
    mutable std::unordered_map<QString, TLaidOut, THash> laidOut_;
};
