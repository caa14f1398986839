/*
 * Plays key scripts on a memo and checks what undo and redo bring back: the text, the caret and
 * the selection with its direction. In a script a word after a colon is typed and the others are
 * pressed as keys. The remaining tests change the text by calls instead of keys, which must empty
 * the history, and delete and restore a list far too long to copy line by line.
 */
#include "MemoTestSupport.h"

// Undo and redo chains, the grouping of typing, and what clears the history.
class TMemoUndoTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void chains_data();
    void chains();
    void programmaticChangeClearsHistory_data();
    void programmaticChangeClearsHistory();
    void hugeDeletion();

};

void TMemoUndoTest::chains_data()
{
    addScriptColumns();

    QTest::newRow("a typing run is one step") << "x|" << ":abc Ctrl+Z" << "x|";
    QTest::newRow("ctrl y redoes it") << "x|" << ":abc Ctrl+Z Ctrl+Y" << "xabc|";
    QTest::newRow("ctrl shift z redoes it") << "x|" << ":abc Ctrl+Z Ctrl+Shift+Z" << "xabc|";
    QTest::newRow("moving ends the run") << "|" << ":ab Left :x Ctrl+Z" << "a|b";
    // The first undo takes the x out of "ax|b", the second the run "ab", since Left parted the
    // two.
    QTest::newRow("undo twice") << "|" << ":ab Left :x Ctrl+Z Ctrl+Z" << "|";
    QTest::newRow("redo twice") << "|" << ":ab Left :x Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y" << "ax|b";
    QTest::newRow("enter is a step of its own") << "|" << ":ab Return :cd Ctrl+Z" << "ab\n|";
    // Each Backspace is its own step, unlike typed letters: "abc" becomes "ab", then "a", and one
    // undo gives "ab".
    QTest::newRow("backspace") << "abc|" << "Backspace Backspace Ctrl+Z" << "ab|";
    QTest::newRow("deleting a selection brings it back") << "a^bc|d" << "Del Ctrl+Z" << "a^bc|d";
    // The caret stands before the other end of the selection here, and undo has to restore that
    // direction too.
    QTest::newRow("typing over a selection") << "a|bc^d" << ":xy Ctrl+Z" << "a|bc^d";
    QTest::newRow("over lines") << "a^b\ncd\ne|f" << ":x Ctrl+Z Ctrl+Y" << "ax|f";
    // The x replaces the selection and joins the lines, yet y and z still belong to its step, so
    // one undo brings everything back.
    QTest::newRow("typing on after a letter over lines") << "a^b\ncd|" << ":xyz Ctrl+Z" << "a^b\ncd|";
    QTest::newRow("and its redo") << "a^b\ncd|" << ":xyz Ctrl+Z Ctrl+Y" << "axyz|";
    QTest::newRow("a new edit drops the redo steps") << "|" << ":ab Ctrl+Z :x Ctrl+Y" << "x|";
    QTest::newRow("nothing to undo") << "a|b" << "Ctrl+Z" << "a|b";
    QTest::newRow("nothing to redo") << "a|b" << ":x Ctrl+Y" << "ax|b";
    // The script types a space for the underscore. Undo takes back only the pasted b and leaves
    // the space typed before it.
    QTest::newRow("paste") << "a^b|" << "Ctrl+C Right :_ Ctrl+V Ctrl+Z" << "ab |";
}

void TMemoUndoTest::chains() { checkScriptRow(*memo_); }

void TMemoUndoTest::programmaticChangeClearsHistory_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("clear") << 0 << true;
    QTest::newRow("add") << 1 << true;
    QTest::newRow("set text") << 2 << true;
    QTest::newRow("adding no lines changes nothing") << 3 << false;
}

void TMemoUndoTest::programmaticChangeClearsHistory()
{
    QFETCH(int, change);
    QFETCH(bool, clears);
    // Undoing "cd" leaves "ab" and the Return to undo and "cd" to redo, so both directions have
    // something to lose.
    play(memo_.get(), ":ab Return :cd Ctrl+Z");
    QVERIFY(memo_->isUndoAvailable());
    QVERIFY(memo_->isRedoAvailable());
    if (change == 0)
        memo_->clear();
    else if (change == 1)
        memo_->add(moveList(2, 1, 2, 3));
    else if (change == 2)
        memo_->setPlainText("x");
    else
        memo_->add(TLines());
    QCOMPARE(memo_->isUndoAvailable(), !clears);
    QCOMPARE(memo_->isRedoAvailable(), !clears);
    // With the history kept, the undo below would rightly change the text.
    if (!clears)
        return;
    const std::optional<QString> text = memo_->plainText();
    // Beyond the flags, the key itself must do nothing: an old step applied to the new text would
    // spoil it.
    QTest::keySequence(memo_.get(), QKeySequence::Undo);
    QCOMPARE(memo_->plainText(), text);
}

// Deleting all 2^100 - 1 listed lines and getting them back is a matter of tree slices.
void TMemoUndoTest::hugeDeletion()
{
    memo_->add(moveList(100, 1, 2, 3));
    const TCount all = memo_->lineCount();
    play(memo_.get(), "Ctrl+Home Down Ctrl+Shift+End Del");
    // The caret is now on the empty remainder after that break, which isn't counted.
    QCOMPARE(memo_->lineCount(), TCount(1));
    QCOMPARE(memo_->plainText(), "verschiebe Scheibe 1 von Turm1 nach Turm2\n");
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+Z"));
    QCOMPARE(memo_->lineCount(), all);
    // Undo also selects the restored lines again, from where the deletion began to the end.
    QCOMPARE(memo_->anchor(), (TMemoPos{1, 0}));
    QCOMPARE(memo_->caret(), memo_->end());
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+Y"));
    QCOMPARE(memo_->lineCount(), TCount(1));
    QVERIFY(memo_->document().isValid());
}

QTEST_MAIN(TMemoUndoTest)
#include "TMemoUndoTest.moc"
