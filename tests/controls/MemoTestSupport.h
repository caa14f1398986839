#pragma once

#include "TMemo.h"
#include "MoveList.h"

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

inline char* toString(const TMemoRow& row)
{
    return QTest::toString(QStringLiteral("row %2 of line %1")
                               .arg(QString::fromStdString(toDecimal(row.line)))
                               .arg(row.row));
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

// Plays a script of blank-separated steps: ":text" types the text ('_' a blank), anything else
// is a key sequence such as "Ctrl+Z".
inline void play(QWidget* widget, const QString& script)
{
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u':'))
            typeText(widget, step.mid(1).replace(u'_', u' '));
        else
            QTest::keySequence(widget, QKeySequence(step));
    }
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

// Tables of scripts: the marked text before, the script, the marked text after.
inline void addScriptColumns()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");
}

inline void checkScriptRow(TMemo& memo)
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    setMarked(memo, before);
    play(&memo, script);
    QCOMPARE(marked(memo), after);
}

// A fresh focused box for every test function.
class TMemoFixture : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        memo_ = std::make_unique<TMemo>();
        showFocused(*memo_);
        prepare();
    }
    void cleanup() { memo_.reset(); }

protected:
    // What a test class needs on top of the fresh box.
    virtual void prepare() {}

    std::unique_ptr<TMemo> memo_;
};
