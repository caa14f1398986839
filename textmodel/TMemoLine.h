#pragma once

#include <QString>
#include <QStringView>

// One line of the box's text as steps, edits and the view read it, in UTF-16 units. Copies share
// the text. Reading a range costs that range.
class TMemoLine {
public:
    TMemoLine() = default;
    explicit TMemoLine(QString text);

    int size() const;
    // Precondition: 0 <= column < size().
    QChar at(int column) const;
    // Units [from, from + length) clipped to the line.
    QString mid(int from, int length) const;
    // The whole line: costs its length.
    QString text() const;
    // The line with units [from, from + length) replaced by `with`. Precondition: the range lies
    // in the line.
    TMemoLine replaced(int from, int length, QStringView with) const;

private:
    QString text_;
};
