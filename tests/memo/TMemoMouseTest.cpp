/*
 * Sends synthetic mouse and wheel events to the box's viewport and checks where caret, anchor and
 * top row end up. Each test starts from the three lines set in prepare(), though the scrolling
 * ones replace them with a long text. Points are worked out from the box's own font, so the
 * expected columns don't depend on pixel sizes. In the expected texts "|" is the caret and "^" the
 * anchor, which also shows the direction of a selection.
 */
#include "MemoTestSupport.h"

#include <QFontMetrics>
#include <QWheelEvent>

// Clicks, drags and the wheel.
class TMemoMouseTest : public TMemoFixture {
    Q_OBJECT
private slots:
    void clicks_data();
    void clicks();
    void tripleClickSelectsLine();
    void dragSelects();
    void dragByWords();
    void dragPastBottomScrolls();
    void wheel_data();
    void wheel();

private:
    void prepare() override { memo_->setPlainText("eins zwei drei\nvier fünf\nsechs"); }
    // A point in the middle of row `row`, `x` pixels into the text.
    QPoint at(int row, int x) const
    {
        // Text starts 2 pixels in from the viewport's corner, and rows count from its top: with h
        // = 16, row 1 gives y = 2 + 16 + 8 = 26. This fits the text's lines as long as nothing is
        // scrolled or wrapped above.
        const int h = QFontMetrics(memo_->font()).height();
        return QPoint(2 + x, 2 + row * h + h / 2);
    }
    // The x of a column of a line, measured in the box's font.
    int xOf(const QString& text, int column) const
    {
        return QFontMetrics(memo_->font()).horizontalAdvance(text.left(column));
    }
    QWidget* view() const { return memo_->viewport(); }

};

void TMemoMouseTest::clicks_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QString>("after");

    QTest::newRow("click places the caret") << false << false << "eins zwei drei\nvier f|ünf\nsechs";
    QTest::newRow("shift click extends") << true << false << "ei^ns zwei drei\nvier f|ünf\nsechs";
    QTest::newRow("double click selects a word") << false << true << "eins zwei drei\nvier ^fünf|\nsechs";
}

void TMemoMouseTest::clicks()
{
    QFETCH(bool, shift);
    QFETCH(bool, twice);
    QFETCH(QString, after);
    memo_->setSelection({0, 2}, {0, 2});
    const QPoint point = at(1, xOf("vier fünf", 6) - 1);
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    if (twice)
        QTest::mouseDClick(view(), Qt::LeftButton, modifiers, point);
    else
        QTest::mouseClick(view(), Qt::LeftButton, modifiers, point);
    QCOMPARE(marked(*memo_), after);
}

// A plain click right after a double click at the same point counts as the third; the selection
// stops before the line break.
void TMemoMouseTest::tripleClickSelectsLine()
{
    const QPoint point = at(1, xOf("vier fünf", 2));
    QTest::mouseDClick(view(), Qt::LeftButton, {}, point);
    QTest::mouseClick(view(), Qt::LeftButton, {}, point);
    QCOMPARE(marked(*memo_), "eins zwei drei\n^vier fünf|\nsechs");
}

void TMemoMouseTest::dragSelects()
{
    QTest::mousePress(view(), Qt::LeftButton, {}, at(0, xOf("eins", 1)));
    QTest::mouseMove(view(), at(2, xOf("sechs", 2)));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at(2, xOf("sechs", 2)));
    QCOMPARE(marked(*memo_), "e^ins zwei drei\nvier fünf\nse|chs");
}

// After a double click, dragging extends by whole words, either way.
void TMemoMouseTest::dragByWords()
{
    QTest::mouseDClick(view(), Qt::LeftButton, {}, at(0, xOf("eins zwei", 6)));
    QTest::mouseMove(view(), at(0, xOf("eins zwei drei", 12)));
    QCOMPARE(marked(*memo_), "eins ^zwei drei|\nvier fünf\nsechs");
    // Still the same drag: crossing to the left of "zwei" moves the anchor from its start, column
    // 5, to its end, column 9, so the word first clicked stays selected.
    QTest::mouseMove(view(), at(0, xOf("eins", 2)));
    QCOMPARE(marked(*memo_), "|eins zwei^ drei\nvier fünf\nsechs");
    QTest::mouseRelease(view(), Qt::LeftButton, {}, at(0, xOf("eins", 2)));
}

void TMemoMouseTest::dragPastBottomScrolls()
{
    memo_->setPlainText(QString("zeile\n").repeated(200));
    QTest::mousePress(view(), Qt::LeftButton, {}, at(0, 1));
    QTest::mouseMove(view(), QPoint(5, view()->height() + 20));
    // A single move below the viewport has to keep scrolling without further events, hence the
    // wait.
    QTRY_VERIFY(memo_->view().topRow().line > 3);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(5, view()->height() + 20));
    const TCount scrolled = memo_->view().topRow().line;
    // After the release the top row must stand still, which shows that the scrolling ended with
    // the drag.
    QTest::qWait(100);
    QCOMPARE(memo_->view().topRow().line, scrolled);
    QCOMPARE(memo_->model().anchor(), (TMemoPos{0, 0}));
    QVERIFY(memo_->model().caret().line > TCount(memo_->view().visibleRows()));
    QVERIFY(!memo_->view().caretRect().isEmpty());
}

void TMemoMouseTest::wheel_data()
{
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("top");

    // Qt Test calls a data function before init(), so the row height is measured on a separate box
    // given the same font.
    TMemo box;
    giveFormFont(box);
    const int h = QFontMetrics(box.font()).height();
    QTest::newRow("a notch scrolls three lines") << QPoint() << QPoint(0, -120) << 1 << 3;
    QTest::newRow("two notches") << QPoint() << QPoint(0, -120) << 2 << 6;
    // Half a notch is 1.5 lines: two make 3, where rounding each event down would give 2.
    QTest::newRow("half notches add up") << QPoint() << QPoint(0, -60) << 2 << 3;
    QTest::newRow("up at the top stays") << QPoint() << QPoint(0, 120) << 1 << 0;
    // The tiny angle would scroll nothing, so five rows show that the pixels count.
    QTest::newRow("touchpad pixels") << QPoint(0, -h) << QPoint(0, -1) << 5 << 5;
    // Half a row is rounded up so that four events reach two rows for odd heights too: h = 17
    // gives 4 * 9 = 36 pixels, two rows and 2 left over.
    QTest::newRow("touchpad parts of rows") << QPoint(0, -(h + 1) / 2) << QPoint(0, -1) << 4 << 2;
}

void TMemoMouseTest::wheel()
{
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, angle);
    QFETCH(int, events);
    QFETCH(int, top);
    memo_->setPlainText(QString("zeile\n").repeated(200));
    for (int i = 0; i < events; ++i) {
        QWheelEvent event(at(1, 1), view()->mapToGlobal(at(1, 1)), pixels, angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &event);
    }
    QCOMPARE(memo_->view().topRow(), (TMemoRow{TCount(top), 0}));
}

QTEST_MAIN(TMemoMouseTest)
#include "TMemoMouseTest.moc"
