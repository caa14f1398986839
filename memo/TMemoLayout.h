#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <memory>

struct TMemoPaintedPiece;  // TMemoPainter's

// A piece's text laid out, with what the painter keeps of it. Pieces with the same text share
// one, so a text painted in one row is copied, not drawn again, in whichever row shows it next.
struct TMemoLaidOut : QTextLayout {
    using QTextLayout::QTextLayout;

    // Made by the second paint that can keep it (TMemoPainter).
    mutable bool paintedBefore = false;
    mutable std::shared_ptr<const TMemoPaintedPiece> painted;
};

// Lays out one piece of a line (TMemoPieces) at a time, wrapped at the box's width, and keeps
// recent layouts by their text: a generated list of 2^100 lines may repeat a few hundred distinct texts, and an edit
// shifts line indices but not texts, so the cache never needs invalidating on edits.
class TMemoLayout {
public:
    using Layout = std::shared_ptr<const TMemoLaidOut>;

    void setFont(const QFont& font);
    // The width rows wrap at, in pixels; at least one character fits on a row whatever it is.
    void setWidth(int width);
    // How many layouts to keep: a few screens' worth, as each costs some KB.
    void setCapacity(qsizetype layouts);
    // Every row has this height, so rows are counted, not measured.
    int rowHeight() const;

    // The text laid out in rows of rowHeight(), row k at y = k * rowHeight().
    Layout of(const QString& text) const;
    // The same with input-method text shown at `at`, underlined. Not cached.
    Layout withPreedit(QStringView text, int at, const QString& preedit) const;

    // Where a caret goes at the end of row `row`: before a trailing blank of a row that goes on
    // in the next (a wrapped row, or the last of a piece that isn't the line's last), so that it
    // shows on that row and not at the start of the next.
    static int rowEnd(const QTextLayout& layout, int row, bool continues);

private:
    Layout build(const QString& text, const QList<QTextLayout::FormatRange>& formats) const;

    QFont font_;
    int width_ = 1;
    int rowHeight_ = 1;
    qsizetype capacity_ = 64;
    mutable QHash<QString, Layout> cache_;
};
