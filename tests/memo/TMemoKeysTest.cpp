/*
 * Sends keys and input method events to a memo box and compares the marked text afterwards, where
 * ^ is the anchor and | the caret. Most tests are tables: a row sets the text before, play runs a
 * script of keys and typed text, and the text after, or the signals that came, must match.
 * Platform bindings, held modifiers, compositions and replaced ranges get tests of their own,
 * since they reach the box by other ways than a plain key. Rows start from a freshly set text, so
 * they don't depend on each other.
 */
#include "MemoTestSupport.h"

#include <climits>


// Caret movement, selection and editing by keys, on short lines that don't wrap.
class TMemoKeysTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void platformBindings_data();
    void platformBindings();
    void upDownKeepsColumn();
    void shortcutKeysDontType_data();
    void shortcutKeysDontType();
    void tabMovesFocus();
    void inputMethodText();
    void inputMethodRanges_data();
    void inputMethodRanges();
    void compositionEndsWithTheText_data();
    void signalsSayWhatChanged_data();
    void signalsSayWhatChanged();
    void compositionEndsWithTheText();

};

void TMemoKeysTest::keys_data()
{
    addScriptColumns();

    QTest::newRow("right") << "a|bc" << "Right" << "ab|c";
    QTest::newRow("right at line end goes on") << "ab|\ncd" << "Right" << "ab\n|cd";
    QTest::newRow("right at the end stays") << "ab|" << "Right" << "ab|";
    QTest::newRow("left at line start goes back") << "ab\n|cd" << "Left" << "ab|\ncd";
    QTest::newRow("left at the start stays") << "|ab" << "Left" << "|ab";
    QTest::newRow("shift right extends") << "a|bc" << "Shift+Right Shift+Right" << "a^bc|";
    QTest::newRow("shift left over a break") << "ab\n|cd" << "Shift+Left" << "ab|\n^cd";
    // With a selection, a plain arrow only goes to its edge on that side and takes no step beyond:
    // Left from "a^bc|d" ends before b, not before a.
    QTest::newRow("left collapses to the start") << "a^bc|d" << "Left" << "a|bcd";
    QTest::newRow("right collapses to the end") << "a|bc^d" << "Right" << "abc|d";
    QTest::newRow("ctrl right to the next word") << "|eins zwei" << "Ctrl+Right" << "eins |zwei";
    QTest::newRow("ctrl left to the word start") << "eins zw|ei" << "Ctrl+Left" << "eins |zwei";
    QTest::newRow("ctrl shift right selects a word") << "|eins zwei" << "Ctrl+Shift+Right" << "^eins |zwei";
    QTest::newRow("ctrl right at line end") << "eins|\nzwei" << "Ctrl+Right" << "eins\n|zwei";
    QTest::newRow("up keeps the column") << "abc\nab|c" << "Up" << "ab|c\nabc";
    QTest::newRow("up on the first line stays") << "a|bc\nabc" << "Up" << "a|bc\nabc";
    QTest::newRow("down into a shorter line") << "abc|\na" << "Down" << "abc\na|";
    QTest::newRow("down on the last line stays") << "abc\na|bc" << "Down" << "abc\na|bc";
    QTest::newRow("shift down selects") << "a|bc\nabc" << "Shift+Down" << "a^bc\na|bc";
    QTest::newRow("home") << "ab\ncd|e" << "Home" << "ab\n|cde";
    QTest::newRow("end") << "a|b\ncd" << "End" << "ab|\ncd";
    QTest::newRow("shift home") << "ab|c" << "Shift+Home" << "|ab^c";
    QTest::newRow("ctrl home") << "ab\ncd|" << "Ctrl+Home" << "|ab\ncd";
    QTest::newRow("ctrl end") << "a|b\ncd" << "Ctrl+End" << "ab\ncd|";
    QTest::newRow("ctrl shift end") << "a|b\ncd" << "Ctrl+Shift+End" << "a^b\ncd|";
    QTest::newRow("ctrl a") << "a|b\ncd" << "Ctrl+A" << "^ab\ncd|";
    QTest::newRow("page down on the last page keeps x") << "a|b\ncd\nef" << "PgDown" << "ab\ncd\ne|f";
    QTest::newRow("page up on the first page keeps x") << "ab\ncd\ne|f" << "PgUp" << "a|b\ncd\nef";
    QTest::newRow("backspace") << "ab|c" << "Backspace" << "a|c";
    QTest::newRow("backspace joins lines") << "ab\n|cd" << "Backspace" << "ab|cd";
    QTest::newRow("backspace at the start") << "|ab" << "Backspace" << "|ab";
    QTest::newRow("backspace takes the selection") << "a^bc|d" << "Backspace" << "a|d";
    QTest::newRow("ctrl backspace takes a word") << "eins zwei|" << "Ctrl+Backspace" << "eins |";
    QTest::newRow("delete") << "a|bc" << "Del" << "a|c";
    QTest::newRow("delete joins lines") << "ab|\ncd" << "Del" << "ab|cd";
    QTest::newRow("delete at the end") << "ab|" << "Del" << "ab|";
    QTest::newRow("ctrl delete takes a word") << "|eins zwei" << "Ctrl+Del" << "|zwei";
    QTest::newRow("enter breaks the line") << "ab|cd" << "Return" << "ab\n|cd";
    QTest::newRow("keypad enter too") << "ab|" << "Enter" << "ab\n|";
    // Keys from the number pad carry an extra modifier. It must not count when a command is looked
    // up, or these rows would do nothing.
    QTest::newRow("keypad enter with the keypad's modifier") << "ab|cd" << "Num+Enter" << "ab\n|cd";
    QTest::newRow("keypad left") << "ab|c" << "Num+Left" << "a|bc";
    QTest::newRow("keypad right") << "a|bc" << "Num+Right" << "ab|c";
    QTest::newRow("keypad up") << "abc\nab|c" << "Num+Up" << "ab|c\nabc";
    QTest::newRow("keypad down") << "a|bc\nabc" << "Num+Down" << "abc\na|bc";
    QTest::newRow("keypad shift right extends") << "a|bc" << "Shift+Num+Right" << "a^b|c";
    QTest::newRow("keypad home") << "ab\ncd|e" << "Num+Home" << "ab\n|cde";
    QTest::newRow("keypad end") << "a|b\ncd" << "Num+End" << "ab|\ncd";
    QTest::newRow("keypad ctrl end") << "a|b\ncd" << "Ctrl+Num+End" << "ab\ncd|";
    QTest::newRow("keypad delete") << "a|bc" << "Num+Del" << "a|c";
    QTest::newRow("enter replaces the selection") << "a^bc|d" << "Return" << "a\n|d";
    QTest::newRow("typing into a line") << "ab|c" << ":xy" << "abxy|c";
    QTest::newRow("typing replaces the selection") << "a^bc|d" << ":x" << "ax|d";
    // The selection is replaced whichever end the caret is at. Its break goes too, so "a" and "d"
    // end up on one line.
    QTest::newRow("typing replaces a selection over lines") << "a|b\nc^d" << ":x" << "ax|d";
    QTest::newRow("typing umlauts and sharp s") << "|" << ":Größe" << "Größe|";
    QTest::newRow("typing into the empty last line") << "ab\n|" << ":c" << "ab\nc|";
    QTest::newRow("selection over lines deleted") << "a^b\ncd\ne|f" << "Del" << "a|f";
    // Letters typed in a row form one undo step: a single Ctrl+Z takes back "abc", and the redo in
    // the next rows brings back all three.
    QTest::newRow("ctrl z undoes") << "x|" << ":abc Ctrl+Z" << "x|";
    QTest::newRow("ctrl y redoes") << "x|" << ":abc Ctrl+Z Ctrl+Y" << "xabc|";
    QTest::newRow("ctrl shift z redoes") << "x|" << ":abc Ctrl+Z Ctrl+Shift+Z" << "xabc|";
}

void TMemoKeysTest::keys() { checkScriptRow(*memo_); }

// QFETCH and addColumn need the type known to Qt's meta-type system, and the declaration has to
// stand at global scope before its first use.
Q_DECLARE_METATYPE(QKeySequence::StandardKey)

void TMemoKeysTest::platformBindings_data()
{
    QTest::addColumn<QKeySequence::StandardKey>("standard");
    addScriptColumns();  // the script is typed before the key
    using K = QKeySequence;
    // The script makes the state the key needs: something typed for Undo, and something typed and
    // undone for Redo.
    QTest::newRow("undo") << K::Undo << "x|" << ":y" << "x|";
    QTest::newRow("redo") << K::Redo << "x|" << ":y Ctrl+Z" << "xy|";
    QTest::newRow("select all") << K::SelectAll << "a|b" << "" << "^ab|";
    QTest::newRow("delete") << K::Delete << "a|bc" << "" << "a|c";
    QTest::newRow("delete to a word's start") << K::DeleteStartOfWord << "eins zwei|" << "" << "eins |";
    QTest::newRow("delete to the next word") << K::DeleteEndOfWord << "|eins zwei" << "" << "|zwei";
    QTest::newRow("new paragraph") << K::InsertParagraphSeparator << "ab|c" << "" << "ab\n|c";
    QTest::newRow("new line") << K::InsertLineSeparator << "ab|c" << "" << "ab\n|c";
    QTest::newRow("next char") << K::MoveToNextChar << "a|b" << "" << "ab|";
    QTest::newRow("previous word") << K::MoveToPreviousWord << "eins zw|ei" << "" << "eins |zwei";
    QTest::newRow("next line") << K::MoveToNextLine << "a|b\ncd" << "" << "ab\nc|d";
    QTest::newRow("start of line") << K::MoveToStartOfLine << "ab\ncd|" << "" << "ab\n|cd";
    QTest::newRow("end of document") << K::MoveToEndOfDocument << "a|b\ncd" << "" << "ab\ncd|";
    QTest::newRow("select previous char") << K::SelectPreviousChar << "ab|" << "" << "a|b^";
    QTest::newRow("select to the line's end") << K::SelectEndOfLine << "a|bc\nd" << "" << "a^bc|\nd";
    QTest::newRow("select to the start") << K::SelectStartOfDocument << "ab\nc|d" << "" << "|ab\nc^d";
}

// Every key the platform binds to a standard edit command does it in the box, as in Qt's own
// edits and as the context menu says.
void TMemoKeysTest::platformBindings()
{
    QFETCH(QKeySequence::StandardKey, standard);
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(standard);
    // Which keys exist depends on the platform the test runs on, so a command without any is
    // skipped rather than failed.
    if (bindings.isEmpty())
        QSKIP("the platform binds no key to this");
    for (const QKeySequence& keys : bindings) {
        // The key before has changed the text, so each binding starts again from the same one.
        setMarked(*memo_, before);
        play(memo_.get(), script);
        QTest::keySequence(memo_.get(), keys);
        QCOMPARE(marked(*memo_), after);
    }
}

// Up and Down through a shorter line come back to the column they started from.
void TMemoKeysTest::upDownKeepsColumn()
{
    setMarked(*memo_, "abcdef|\nab\nabcdefgh");
    QTest::keyClick(memo_.get(), Qt::Key_Down);
    QCOMPARE(memo_->model().caret(), (TMemoPos{1, 2}));
    QTest::keyClick(memo_.get(), Qt::Key_Down);
    QCOMPARE(memo_->model().caret(), (TMemoPos{2, 6}));
    // A sideways move sets a new column to aim for: Left goes from 6 to 5, and the two Ups pass
    // through column 2 of the short line and arrive at 5.
    QTest::keyClick(memo_.get(), Qt::Key_Left);
    QTest::keyClick(memo_.get(), Qt::Key_Up);
    QCOMPARE(memo_->model().caret(), (TMemoPos{1, 2}));
    QTest::keyClick(memo_.get(), Qt::Key_Up);
    QCOMPARE(memo_->model().caret(), (TMemoPos{0, 5}));
}

void TMemoKeysTest::shortcutKeysDontType_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::newRow("plain") << int(Qt::NoModifier) << "aq|b";
    QTest::newRow("shift") << int(Qt::ShiftModifier) << "aq|b";
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << "a|b";
    QTest::newRow("alt") << int(Qt::AltModifier) << "a|b";
    QTest::newRow("meta") << int(Qt::MetaModifier) << "a|b";
    // AltGr reaches a program on Windows as Ctrl and Alt together and is needed to type characters
    // on many layouts, so the two held together must still type.
    QTest::newRow("ctrl alt, altgr on windows") << int(Qt::ControlModifier | Qt::AltModifier) << "aq|b";
}

// A key with text types it only when no shortcut modifier is held.
void TMemoKeysTest::shortcutKeysDontType()
{
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    setMarked(*memo_, "a|b");
    // The event carries the text "q" whatever is held, so the box has to decide by the modifiers
    // and can't rely on the text being missing.
    QTest::sendKeyEvent(QTest::Click, memo_.get(), Qt::Key_Q, QStringLiteral("q"),
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(marked(*memo_), after);
}

void TMemoKeysTest::tabMovesFocus()
{
    TBoxAndField box;
    // A widget has focus only in the active window, so hasFocus() below would fail if the test
    // didn't wait.
    QVERIFY(QTest::qWaitForWindowActive(&box.window));
    TMemo* memo = box.memo;
    QLineEdit* next = box.field;
    setMarked(*memo, "a|b");
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(marked(*memo), "a|b");
    QVERIFY(next->hasFocus());
}

// Composed text shows at the caret without being text yet; the commit then types it.
void TMemoKeysTest::inputMethodText()
{
    setMarked(*memo_, "a|b");
    QInputMethodEvent compose(QStringLiteral("´"), {});
    QApplication::sendEvent(memo_.get(), &compose);
    QCOMPARE(marked(*memo_), "a|b");
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(memo_.get(), &commit);
    QCOMPARE(marked(*memo_), "aé|b");
    QInputMethodEvent replace;
    // The range is relative to the caret: start -1 and length 1 cover the "é" just typed, and "ê"
    // takes its place.
    replace.setCommitString(QStringLiteral("ê"), -1, 1);
    QApplication::sendEvent(memo_.get(), &replace);
    QCOMPARE(marked(*memo_), "aê|b");
    QCOMPARE(memo_->inputMethodQuery(Qt::ImSurroundingText).toString(), "aêb");
    QCOMPARE(memo_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

void TMemoKeysTest::inputMethodRanges_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    // The length is cut at the line's end, so the break and "ij" stay.
    QTest::newRow("the rest of the line") << "abcde|fgh\nij" << 0 << INT_MAX << "abcdex|\nij";
    QTest::newRow("from the furthest start") << "abcde|fgh" << INT_MIN << INT_MAX << "x|";
    // The start is limited to the line before the length is counted: 5 - 7 = -2 becomes 0, and 3
    // characters from there remove "abc". Counted from -2, only "a" would go.
    QTest::newRow("before the line's start") << "abcde|fgh" << -7 << 3 << "x|defgh";
    QTest::newRow("far before the start") << "abcde|fgh" << INT_MIN << 2 << "x|cdefgh";
    // Caret column plus INT_MAX doesn't fit an int, so the sum must not be formed unchecked. The
    // start ends up at the line's end, nothing is removed and x is added.
    QTest::newRow("past the line's end") << "abcde|fgh" << INT_MAX << INT_MAX << "abcdefghx|";
    QTest::newRow("one back") << "abcde|fgh" << -1 << 1 << "abcdx|fgh";
}

// Whatever range an input method sends, it replaces text of the caret's line only.
void TMemoKeysTest::inputMethodRanges()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    setMarked(*memo_, before);
    QInputMethodEvent replace;
    replace.setCommitString(QStringLiteral("x"), start, length);
    QApplication::sendEvent(memo_.get(), &replace);
    QCOMPARE(marked(*memo_), after);
}

void TMemoKeysTest::compositionEndsWithTheText_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("clear") << 0;
    QTest::newRow("set text") << 1;
    QTest::newRow("lines added") << 2;
}

// A composition with its cursor past what the new text holds at the caret: the keys after the
// change lay out the new text only, and the caret moves as in any text.
void TMemoKeysTest::compositionEndsWithTheText()
{
    QFETCH(int, change);
    memo_->setPlainText(QStringLiteral("xy"));
    // The cursor is set behind the fifth composed character, a place that neither the empty text
    // nor "a" has.
    QInputMethodEvent compose(QStringLiteral("abcde"), {{QInputMethodEvent::Cursor, 5, 1}});
    QApplication::sendEvent(memo_.get(), &compose);
    if (change == 0) {
        memo_->clear();
    } else if (change == 1) {
        memo_->setPlainText(QStringLiteral("a"));
    } else {
        memo_->clear();
        listMoves(*memo_, 1);
    }
    // The sequence ends at the end of the text in all three cases. With "a", Ctrl+End gives column
    // 1, Left 0, Down stays on the only line and Right returns to 1.
    for (const char* keys : {"Up", "Left", "Ctrl+End", "Left", "Down", "Right"})
        QTest::keySequence(memo_.get(), QKeySequence(keys));
    // Painting into a pixmap makes the box draw the new text, so a leftover of the composition
    // would be met here too.
    memo_->viewport()->grab();
    const TMemoPos end = memo_->model().end();
    QCOMPARE(memo_->model().caret(), end);
    QVERIFY(!memo_->view().caretRect().isEmpty());
}

// Each letter a signal that came: Text, Selection, Position (of the caret), Undo or Redo
// availability, Copy availability.
void TMemoKeysTest::signalsSayWhatChanged_data()
{
    // The third column, "after", holds signal letters here instead of a marked text.
    addScriptColumns();
    QTest::newRow("typing") << "a|" << ":x" << "TPU";
    // Only the last step is watched. The first letter typed has already made undo available, so
    // typing on brings no U.
    QTest::newRow("typing on") << "a|" << ":x :y" << "TP";
    QTest::newRow("a move") << "ab|" << "Left" << "P";
    QTest::newRow("a move at the start") << "|ab" << "Left" << "";
    QTest::newRow("selecting") << "ab|" << "Shift+Left" << "SPC";
    QTest::newRow("deleting the selection") << "a^b|" << "Del" << "TSPCU";
    QTest::newRow("undo of the only step") << "a|" << ":x Ctrl+Z" << "TPUR";
}

void TMemoKeysTest::signalsSayWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    setMarked(*memo_, before);
    const QStringList steps = script.split(u' ');
    // Everything but the last step runs before the signals are connected, so what these steps
    // cause is not noted.
    play(memo_.get(), steps.mid(0, steps.size() - 1).join(u' '));
    QString came;
    const auto note = [&](QChar letter) {
        return [&came, letter] {
            // A letter is noted once, when it first comes, so the comparison checks the order of
            // the signals too: "TSPCU" wants the text change first and undo last. The letter is
            // captured by copy because it is gone when note returns.
            if (!came.contains(letter))
                came += letter;
        };
    };
    connect(memo_.get(), &TMemo::textChanged, this, note(u'T'));
    connect(memo_.get(), &TMemo::selectionChanged, this, note(u'S'));
    connect(memo_.get(), &TMemo::cursorPositionChanged, this, note(u'P'));
    connect(memo_.get(), &TMemo::undoAvailable, this, note(u'U'));
    connect(memo_.get(), &TMemo::redoAvailable, this, note(u'R'));
    connect(memo_.get(), &TMemo::copyAvailable, this, note(u'C'));
    play(memo_.get(), steps.last());
    QCOMPARE(came, after);
}

QTEST_MAIN(TMemoKeysTest)
#include "TMemoKeysTest.moc"
