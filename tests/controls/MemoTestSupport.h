#pragma once

#include "TMemo.h"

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

inline void setMarked(TMemo& memo, const QString& marked)
{
    QString text = marked;
    text.remove(u'|').remove(u'^');
    memo.setPlainText(text);
    const TMemoPos caret = posOfMark(marked, u'|');
    memo.setSelection(marked.contains(u'^') ? posOfMark(marked, u'^') : caret, caret);
}

inline QString marked(const TMemo& memo)
{
    const QString text = memo.plainText().value_or(QStringLiteral("<too large>"));
    QString out;
    TMemoPos pos;
    const auto markAt = [&](TMemoPos here) {
        if (memo.hasSelection() && here == memo.anchor())
            out += u'^';
        if (here == memo.caret())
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

// Types each character as a key press, as a keyboard layout that has it would.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A box the size of the window's, shown and focused, so that it lays out and takes keys.
inline void showFocused(TMemo& memo, QSize size = QSize(297, 313))
{
    memo.resize(size);
    memo.show();
    memo.activateWindow();
    memo.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&memo));
}
