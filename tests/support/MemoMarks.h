#pragma once

#include "MemoText.h"
#include "TMemoModel.h"

#include <QString>
#include <QTest>

// Texts with the selection marked, for tables: '|' is the caret, '^' the anchor when there is a
// selection. "a^bc|" is "abc" with "bc" selected from left to right.

inline char* toString(const TMemoPos& pos)
{
    return QTest::toString(QStringLiteral("(%1, %2)")
                               .arg(QString::fromStdString(toDecimal(pos.line)))
                               .arg(pos.column));
}

inline char* toString(const TMemoChange& change)
{
    return QTest::toString(QStringLiteral("from line %1, %2 lines for %3")
                               .arg(QString::fromStdString(toDecimal(change.first)),
                                    QString::fromStdString(toDecimal(change.removed)),
                                    QString::fromStdString(toDecimal(change.added))));
}

inline TMemoPos posOfMark(const QString& marked, QChar mark)
{
    TMemoPos pos;
    for (QChar c : marked) {
        if (c == mark)
            return pos;
        if (c == u'|' || c == u'^')
            continue;
        if (c == u'\n')
            pos = {pos.line + 1, 0};
        else
            ++pos.column;
    }
    return pos;
}

inline QString unmarked(QString marked) { return marked.remove(u'|').remove(u'^'); }

// The text and the selection a marked text gives, for a model or a box.
template <class Box>
void setMarked(Box& box, const QString& marked)
{
    box.setPlainText(unmarked(marked));
    const TMemoPos caret = posOfMark(marked, u'|');
    box.setSelection(marked.contains(u'^') ? posOfMark(marked, u'^') : caret, caret);
}

// Whatever the copy bound, up to a MB.
inline QString marked(const TMemoModel& model)
{
    const bool small = MemoText::bytesBetween(model.document(), TMemoPos(), model.end()) < 1024 * 1024;
    const QString text = small ? MemoText::between(model.document(), TMemoPos(), model.end()) : "<too large>";
    QString out;
    TMemoPos pos;
    const auto markAt = [&](TMemoPos here) {
        if (model.hasSelection() && here == model.anchor())
            out += u'^';
        if (here == model.caret())
            out += u'|';
    };
    for (QChar c : text) {
        markAt(pos);
        out += c;
        pos = c == u'\n' ? TMemoPos{pos.line + 1, 0} : TMemoPos{pos.line, pos.column + 1};
    }
    markAt(pos);
    return out;
}
