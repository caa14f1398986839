#include "MemoTestSupport.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

// What a screen reader gets: the role, the lines in view as text, the caret and the selection in
// offsets from the first visible line, and the way back from offsets and points to places.
class TMemoAccessibleTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void roleAndVisibleText();
    void caretAndSelectionOffsets();
    void offsetsFollowTheView();
    void geometry();

private:
    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(memo_.get()); }
    QAccessibleTextInterface* text() const { return accessible()->textInterface(); }
};

void TMemoAccessibleTest::roleAndVisibleText()
{
    MoveDiscs(*memo_, 2, 1, 2, 3);
    QCOMPARE(accessible()->role(), QAccessible::EditableText);
    QVERIFY(accessible()->state().editable);
    QVERIFY(accessible()->state().multiLine);
    QVERIFY(text());
    const QString expected = "verschiebe Scheibe 1 von Turm1 nach Turm2\n"
                             "verschiebe Scheibe 2 von Turm1 nach Turm3\n"
                             "verschiebe Scheibe 1 von Turm2 nach Turm3\n";
    QCOMPARE(accessible()->text(QAccessible::Value), expected);
    QCOMPARE(text()->characterCount(), expected.size());
    QCOMPARE(text()->text(11, 18), "Scheibe");
}

void TMemoAccessibleTest::caretAndSelectionOffsets()
{
    setMarked(*memo_, "ab\nc^d|e");
    QCOMPARE(text()->cursorPosition(), 5);
    QCOMPARE(text()->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text()->selection(0, &start, &end);
    QCOMPARE(start, 4);
    QCOMPARE(end, 5);
    text()->setCursorPosition(1);
    QCOMPARE(marked(*memo_), "a|b\ncde");
    text()->setSelection(0, 3, 6);
    QCOMPARE(marked(*memo_), "ab\n^cde|");
    text()->removeSelection(0);
    QCOMPARE(text()->selectionCount(), 0);
}

// After Ctrl+End in a 2^100-line list the text is the last screenful, and the caret sits in it.
void TMemoAccessibleTest::offsetsFollowTheView()
{
    MoveDiscs(*memo_, 100, 1, 2, 3);
    QTest::keySequence(memo_.get(), QKeySequence("Ctrl+End"));
    const QString visible = accessible()->text(QAccessible::Value);
    QVERIFY(visible.endsWith("nach Turm3\n"));
    QCOMPARE(text()->cursorPosition(), visible.size());
    QVERIFY(memo_->topRow().line > 0);
    QCOMPARE(visible.section(u'\n', 0, 0),
             QString::fromStdString(std::string(memo_->document().at(memo_->topRow().line))));
}

void TMemoAccessibleTest::geometry()
{
    setMarked(*memo_, "eins\nzwei|");
    const QRect rect = text()->characterRect(7);
    QVERIFY(!rect.isEmpty());
    QCOMPARE(text()->offsetAtPoint(rect.center() + QPoint(1, 0)), 7);
    QVERIFY(text()->characterRect(0).top() < rect.top());
}

QTEST_MAIN(TMemoAccessibleTest)
#include "TMemoAccessibleTest.moc"
