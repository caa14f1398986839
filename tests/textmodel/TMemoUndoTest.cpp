/*
 * Runs short edit scripts on a TMemoModel and compares the marked text they leave. Each row gives
 * a text with its marks, a script and the expected result; the test sets the first, plays the
 * second and compares the third. A bar marks the cursor and a caret the other end of a selection,
 * so a row also checks what selection an undo brings back.
 */
#include "MemoMarks.h"
#include "MemoModelScript.h"

#include <QTest>

// Undo and redo chains, the grouping of typing, and what clears the history.
class TMemoUndoTest : public QObject {
    Q_OBJECT
private slots:
    void chains_data();
    void chains();
};

void TMemoUndoTest::chains_data()
{
    // clang-format off
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    QTest::newRow("a typing burst is one step") << "x|" << ":abc Ctrl+Z" << "x|";
    QTest::newRow("redo brings it back") << "x|" << ":abc Ctrl+Z Ctrl+Y" << "xabc|";
    QTest::newRow("moving ends the burst") << "|" << ":ab Left :x Ctrl+Z" << "a|b";
    QTest::newRow("undo twice") << "|" << ":ab Left :x Ctrl+Z Ctrl+Z" << "|";
    // The two undos go through a|b to the empty text, and the two redos through ab| to ax|b.
    QTest::newRow("redo twice") << "|" << ":ab Left :x Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y" << "ax|b";
    QTest::newRow("enter is a step of its own") << "|" << ":ab +~ :cd Ctrl+Z" << "ab\n|";
    QTest::newRow("backspace") << "abc|" << "Backspace Backspace Ctrl+Z" << "ab|";
    QTest::newRow("deleting a selection brings it back") << "a^bc|d" << "Del Ctrl+Z" << "a^bc|d";
    QTest::newRow("typing over a selection") << "a|bc^d" << ":xy Ctrl+Z" << "a|bc^d";
    QTest::newRow("over lines") << "a^b\ncd\ne|f" << ":x Ctrl+Z Ctrl+Y" << "ax|f";
    QTest::newRow("typing on after a letter over lines") << "a^b\ncd|" << ":xyz Ctrl+Z" << "a^b\ncd|";
    QTest::newRow("and its redo") << "a^b\ncd|" << ":xyz Ctrl+Z Ctrl+Y" << "axyz|";
    QTest::newRow("a new edit drops the redo steps") << "|" << ":ab Ctrl+Z :x Ctrl+Y" << "x|";
    QTest::newRow("nothing to undo") << "a|b" << "Ctrl+Z" << "a|b";
    QTest::newRow("nothing to redo") << "a|b" << ":x Ctrl+Y" << "ax|b";
    // The underscore types a space. Only the pasted b is undone, so the space typed just before it
    // has to stay.
    QTest::newRow("paste") << "a^b|" << "Ctrl+C Right :_ Ctrl+V Ctrl+Z" << "ab |";
    // clang-format on
}

void TMemoUndoTest::chains()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    TMemoModel model;
    setMarked(model, before);
    play(model, script);
    QCOMPARE(marked(model), after);
}

QTEST_GUILESS_MAIN(TMemoUndoTest)
#include "TMemoUndoTest.moc"
