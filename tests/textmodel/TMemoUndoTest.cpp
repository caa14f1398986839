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
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");

    QTest::newRow("a typing burst is one step") << "x|" << ":abc Undo" << "x|";
    QTest::newRow("redo brings it back") << "x|" << ":abc Undo Redo" << "xabc|";
    QTest::newRow("moving ends the burst") << "|" << ":ab Left :x Undo" << "a|b";
    QTest::newRow("undo twice") << "|" << ":ab Left :x Undo Undo" << "|";
    QTest::newRow("redo twice") << "|" << ":ab Left :x Undo Undo Redo Redo" << "ax|b";
    QTest::newRow("enter is a step of its own") << "|" << ":ab +~ :cd Undo" << "ab\n|";
    QTest::newRow("backspace") << "abc|" << "Back Back Undo" << "ab|";
    QTest::newRow("deleting a selection brings it back") << "a^bc|d" << "Del Undo" << "a^bc|d";
    QTest::newRow("typing over a selection") << "a|bc^d" << ":xy Undo" << "a|bc^d";
    QTest::newRow("over lines") << "a^b\ncd\ne|f" << ":x Undo Redo" << "ax|f";
    QTest::newRow("typing on after a letter over lines") << "a^b\ncd|" << ":xyz Undo" << "a^b\ncd|";
    QTest::newRow("and its redo") << "a^b\ncd|" << ":xyz Undo Redo" << "axyz|";
    QTest::newRow("a new edit drops the redo steps") << "|" << ":ab Undo :x Redo" << "x|";
    QTest::newRow("nothing to undo") << "a|b" << "Undo" << "a|b";
    QTest::newRow("nothing to redo") << "a|b" << ":x Redo" << "ax|b";
    QTest::newRow("paste") << "a^b|" << "Copy Right :_ Paste Undo" << "ab |";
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
