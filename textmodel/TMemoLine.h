#pragma once

#include "TLineRope.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// One line of the box's text as steps, edits and the view read it, in UTF-16 units: a short line
// as its text, a long one as a rope of its stored bytes (TLineRope), of which only what is read
// is converted. Copies share the text. Reading a range costs that range.
class TMemoLine {
public:
    TMemoLine() = default;
    explicit TMemoLine(QString text);
    explicit TMemoLine(TLineRope rope);

    int size() const;
    // Precondition: 0 <= column < size().
    QChar at(int column) const;
    // Units [from, from + length) clipped to the line.
    QString mid(int from, int length) const;
    // The bytes units [from, from + length) (clipped to the line) take in the store's UTF-8
    // (MemoText::storedSize); a long line converts only the chunks at the range's ends.
    qsizetype storedSize(int from, int length) const;
    // The whole line: costs its length.
    QString text() const;
    // The line with units [from, from + length) replaced by `with`: a long line shares all but the
    // chunks the range touches. Precondition: the range lies in the line.
    TMemoLine replaced(int from, int length, QStringView with) const;
    // Units [from, from + length) as a line of their own: a long line's part shares its chunks.
    // Precondition: the range lies in the line.
    TMemoLine part(int from, int length) const;
    // `head` then `tail`: a rope when either is one, sharing their chunks.
    static TMemoLine joined(const TMemoLine& head, const TMemoLine& tail);
    // Whether the line is a rope, and so costs what an edit touches.
    bool isRope() const;
    // The rope, where it is one.
    const TLineRope* rope() const;
    // The line as the store keeps it. O(length).
    std::string stored() const;

private:
    QString text_;
    std::optional<TLineRope> rope_;
};
