#include "IcoFile.h"
#include "Tower.h"

#include <QDataStream>
#include <QFile>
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

// What the .ico's directory says of one image.
struct TIcoEntry {
    int width, height, colours, planes, bits;
    quint32 bytes, offset;
};

QList<TIcoEntry> icoEntries(QDataStream& in)
{
    quint16 reserved, type, count;
    in >> reserved >> type >> count;
    QList<TIcoEntry> entries;
    if (reserved != 0 || type != 1)
        return entries;
    for (int i = 0; i < count; ++i) {
        quint8 width, height, colours, unused;
        quint16 planes, bits;
        quint32 bytes, offset;
        in >> width >> height >> colours >> unused >> planes >> bits >> bytes >> offset;
        entries.append({width ? width : 256, height ? height : 256, colours, planes, bits, bytes, offset});
    }
    return entries;
}

}  // namespace

// Every form of the icon that the build makes, pixel by pixel against the picture.
class TIconTest : public QObject {
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void sixteenColourImage();
    void refusesWhatSixteenColoursCannotHold_data();
    void refusesWhatSixteenColoursCannotHold();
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

// The .ico holds the picture in its original form, read here byte by byte: a 32 x 32 image of 4 bits
// a pixel indexing a 16-colour palette, bottom row first, and an AND mask that is 1 exactly where
// the picture is transparent (the colour there black, so the ground shows unchanged).
void TIconTest::sixteenColourImage()
{
    QFile file(QStringLiteral(MORANDEL_ICON_ICO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    const QList<TIcoEntry> entries = icoEntries(in);
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const TIcoEntry& e) { return e.bits == 4; });
    QVERIFY(entry != entries.end());
    QCOMPARE(QSize(entry->width, entry->height), QSize(32, 32));
    QCOMPARE(entry->colours, 16);
    QCOMPARE(entry->planes, 1);
    constexpr int kColourRow = 16, kMaskRow = 4, kHeader = 40, kPalette = 16 * 4;
    QCOMPARE(entry->bytes, quint32(kHeader + kPalette + 32 * (kColourRow + kMaskRow)));
    QVERIFY(qint64(entry->offset) + entry->bytes <= bytes.size());

    in.device()->seek(entry->offset);
    quint32 headerSize, compression, imageSize, colourCount, important;
    qint32 width, height, xDensity, yDensity;
    quint16 planes, bits;
    in >> headerSize >> width >> height >> planes >> bits >> compression >> imageSize >> xDensity >> yDensity
        >> colourCount >> important;
    QCOMPARE(headerSize, quint32(kHeader));
    QCOMPARE(QSize(width, height), QSize(32, 64));  // the colour rows and the mask rows
    QCOMPARE(planes, quint16(1));
    QCOMPARE(bits, quint16(4));
    QCOMPARE(compression, quint32(0));
    QVERIFY(colourCount == 0 || colourCount == 16);

    QList<QColor> palette;
    for (int i = 0; i < 16; ++i) {
        quint8 blue, green, red, unused;
        in >> blue >> green >> red >> unused;
        palette.append(QColor(red, green, blue));
    }
    const QByteArray pixels = bytes.mid(in.device()->pos(), 32 * (kColourRow + kMaskRow));
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y;
        for (int x = 0; x < 32; ++x) {
            const int index = (quint8(pixels[row * kColourRow + x / 2]) >> (x % 2 ? 0 : 4)) & 0xf;
            const bool transparent = quint8(pixels[32 * kColourRow + row * kMaskRow + x / 8]) & (0x80 >> (x % 8));
            const QColor expected = expectedAt(x, y);
            const QString where = QStringLiteral("column %1, row %2").arg(x).arg(y);
            QVERIFY2(transparent == (expected.alpha() == 0), qPrintable(where));
            QVERIFY2(palette.at(index) == (transparent ? QColor(Qt::black) : expected), qPrintable(where));
        }
    }
}

void TIconTest::refusesWhatSixteenColoursCannotHold_data()
{
    QTest::addColumn<QImage>("picture");
    const auto filled = [](QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    QTest::newRow("a colour outside the palette") << filled({32, 32}, QColor(0x12, 0x34, 0x56));
    QTest::newRow("half transparent") << filled({32, 32}, QColor(0xff, 0xff, 0x00, 0x80));
    QTest::newRow("too wide") << filled({257, 1}, Qt::yellow);
    QTest::newRow("no picture") << QImage();
}

void TIconTest::refusesWhatSixteenColoursCannotHold()
{
    QFETCH(QImage, picture);
    QVERIFY(sixteenColourIco(picture).isEmpty());
}

QTEST_MAIN(TIconTest)
#include "TIconTest.moc"
