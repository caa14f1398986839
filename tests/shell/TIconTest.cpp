#include "Tower.h"

#include <QTest>

namespace {

// The icon's picture: on a transparent ground a yellow peg, and four discs over it.
struct TArea {
    QColor colour;
    int left, right, top, bottom;  // inclusive, from 0 at the top left
};

const TArea kPicture[] = {
    {QColor(0xff, 0xff, 0x00), 13, 18, 2, 31},  // peg, yellow
    {QColor(0xff, 0xff, 0xff), 7, 24, 8, 12},   // top disc, white
    {QColor(0xff, 0x00, 0xff), 5, 26, 14, 18},  // second, magenta
    {QColor(0x00, 0xff, 0xff), 3, 28, 20, 24},  // third, cyan
    {QColor(0x00, 0x80, 0x00), 1, 30, 26, 30},  // bottom, green
};

QColor expectedAt(int x, int y)
{
    QColor colour(Qt::transparent);
    for (const TArea& area : kPicture)
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)
            colour = area.colour;
    return colour;
}

}  // namespace

// Every form of the icon that the build makes, pixel by pixel against the picture.
class TIconTest : public QObject {
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
};

void TIconTest::pixels_data()
{
    QTest::addColumn<QImage>("icon");
    TZorvak window;
    QTest::newRow("window icon") << window.windowIcon().pixmap(QSize(32, 32)).toImage();
    QTest::newRow("Windows icon") << QImage(QStringLiteral(MORANDEL_ICON_ICO));
    QTest::newRow("Linux icon") << QImage(QStringLiteral(MORANDEL_ICON_PNG));
}

void TIconTest::pixels()
{
    QFETCH(QImage, icon);
    QCOMPARE(icon.size(), QSize(32, 32));
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor expected = expectedAt(x, y);
            const QColor actual = argb.pixelColor(x, y);
            const bool same = expected.alpha() == 0 ? actual.alpha() == 0 : actual == expected;
            QVERIFY2(same, qPrintable(QStringLiteral("column %1, row %2: %3").arg(x).arg(y).arg(actual.name(QColor::HexArgb))));
        }
    }
}

QTEST_MAIN(TIconTest)
#include "TIconTest.moc"
