/*
 * Feeds a table of screen areas, form rectangles and window sizes to the free function
 * placeBeside() and compares the point it returns. Qt Test runs placeBeside_data() first, then the
 * test slot once for each row.
 */
#include "TWindowPlacement.h"

#include <QTest>

// Where the towers' window first opens, frame and all, beside the form on the screen's area.
class TWindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placeBeside_data();
    void placeBeside();
};

void TWindowPlacementTest::placeBeside_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1600, 1000);
    const QSize window(640, 520);
    QTest::newRow("room to the right") << screen << QRect(100, 100, 400, 600) << window << QPoint(508, 100);
    // The frame adds 25 + 4 to the height, so the top moves up from 480 to 451.
    QTest::newRow("the form low: the frame's bottom on the screen")
        << screen << QRect(100, 480, 400, 500) << window << QPoint(508, 1000 - 520 - 29);
    // On the right it would end at 1400 + 8 + 648 = 2056, past 1600.
    QTest::newRow("no room to the right: to the left")
        << screen << QRect(1000, 100, 400, 600) << window << QPoint(1000 - 8 - 648, 100);
    QTest::newRow("no room on either side") << screen << QRect(0, 0, 1600, 700) << window << QPoint(0, 0);
    QTest::newRow("taller than the screen: its top on it")
        << screen << QRect(100, 300, 400, 600) << QSize(640, 1200) << QPoint(508, 0);
    QTest::newRow("below a panel") << QRect(0, 30, 1600, 970) << QRect(100, 0, 400, 600) << window << QPoint(508, 30);
}

void TWindowPlacementTest::placeBeside()
{
    QFETCH(QRect, area);
    QFETCH(QRect, form);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    const QMargins frame(4, 25, 4, 4);
    // Without the leading :: the slot of the same name would hide the free function.
    const QPoint placed = ::placeBeside(area, form, size, frame);
    QCOMPARE(placed, expected);
    const QRect whole(placed, size.grownBy(frame));
    // A frame 1200 + 29 high can't fit in 1000, so that row checks the point alone.
    if (whole.height() <= area.height())
        QVERIFY(area.contains(whole));
}

QTEST_GUILESS_MAIN(TWindowPlacementTest)
#include "TWindowPlacementTest.moc"
