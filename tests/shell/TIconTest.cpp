#include "IcoFile.h"
#include "Tower.h"
#include "WindowsResources.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QtEndian>
#ifdef MORANDEL_HAVE_SVG
#include <QSvgRenderer>
#endif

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

// The picture at 16 pixels, every second pixel of it: the row of peg between two discs stays.
const char* const kSixteen[] = {
    "................",
    "......yyy.......",
    "......yyy.......",
    "......yyy.......",
    "...wwwwwwwww....",
    "...wwwwwwwww....",
    "......yyy.......",
    "..mmmmmmmmmmm...",
    "..mmmmmmmmmmm...",
    "......yyy.......",
    ".ccccccccccccc..",
    ".ccccccccccccc..",
    "......yyy.......",
    "ggggggggggggggg.",
    "ggggggggggggggg.",
    "......yyy.......",
};

// What a `size` pixel icon shows at x, y: at 16 the picture above, at other sizes the picture's
// pixel under the centre of that one (at whole multiples, the block it belongs to).
QColor expectedAt(int x, int y, int size)
{
    if (size == 16) {
        switch (kSixteen[y][x]) {
        case 'y': return kPicture[0].colour;
        case 'w': return kPicture[1].colour;
        case 'm': return kPicture[2].colour;
        case 'c': return kPicture[3].colour;
        case 'g': return kPicture[4].colour;
        default: return Qt::transparent;
        }
    }
    return expectedAt((2 * x + 1) * 32 / (2 * size), (2 * y + 1) * 32 / (2 * size));
}

// The first pixel of `icon` that differs from the picture at its size, or an empty text.
QString firstDifference(const QImage& icon)
{
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor expected = expectedAt(x, y, argb.width());
            const QColor actual = argb.pixelColor(x, y);
            if (expected.alpha() == 0 ? actual.alpha() != 0 : actual != expected)
                return QStringLiteral("column %1, row %2: %3").arg(x).arg(y).arg(actual.name(QColor::HexArgb));
        }
    }
    return {};
}

// The sizes of the .ico's images in 32-bit colour, after the 16-colour original: Windows' small,
// medium and large icons at 100 to 200 %, and Explorer's largest view.
constexpr int kWindowsSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

// One image of an icon as a picture: a PNG file, or a bitmap as an .ico file holds it.
QImage iconImage(const QByteArray& image, int width, int height, int colours, int bits)
{
    if (image.startsWith("\x89PNG\r\n\x1a\n"))
        return QImage::fromData(image, "PNG");
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1) << quint8(width % 256) << quint8(height % 256) << quint8(colours)
        << quint8(0) << quint16(1) << quint16(bits) << quint32(image.size()) << quint32(6 + 16);
    ico += image;
    return QImage::fromData(ico, "ICO");
}

constexpr quint16 kIconType = 3;
constexpr quint16 kIconGroupType = 14;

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

// Every form of the icon that the build makes, pixel by pixel against the picture: the original
// 32 x 32 and the sizes made from it.
class TIconTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pixels_data();
    void pixels();
    void windowsSizes();
    void programIcon();
    void scalable_data();
    void scalable();
    void sixteenColourImage();
    void refusesWhatSixteenColoursCannotHold_data();
    void refusesWhatSixteenColoursCannotHold();

private:
    QByteArray ico_;  // the Windows icon file the build wrote
    QList<TIcoEntry> entries_;  // its directory
};

void TIconTest::initTestCase()
{
    QFile file(QStringLiteral(MORANDEL_ICON_ICO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    ico_ = file.readAll();
    QDataStream in(ico_);
    in.setByteOrder(QDataStream::LittleEndian);
    entries_ = icoEntries(in);
}

void TIconTest::pixels_data()
{
    QTest::addColumn<QImage>("icon");
    QTest::addColumn<int>("size");
    TZorvak window;
    QTest::newRow("window icon") << window.windowIcon().pixmap(QSize(32, 32)).toImage() << 32;
    QTest::newRow("Windows icon") << QImage(QStringLiteral(MORANDEL_ICON_ICO)) << 32;
    for (int size : {16, 32, 64, 128, 256}) {
        const QString path = QStringLiteral(MORANDEL_ICON_DIR "/%1x%1/morandel.png").arg(size);
        QTest::addRow("Linux icon, %d px", size) << QImage(path) << size;
    }
}

void TIconTest::pixels()
{
    QFETCH(QImage, icon);
    QFETCH(int, size);
    QCOMPARE(icon.size(), QSize(size, size));
    const QString difference = firstDifference(icon);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The .ico's images after the original, in the order Windows lists them: 32 bits a pixel with
// alpha, the 256 pixel one a PNG file; each shows the picture at its size.
void TIconTest::windowsSizes()
{
    QList<QList<int>> sizesAndBits;
    for (const TIcoEntry& entry : entries_)
        sizesAndBits.append({entry.width, entry.height, entry.bits});
    QList<QList<int>> expected{{32, 32, 4}};
    for (int size : kWindowsSizes)
        expected.append({size, size, 32});
    QCOMPARE(sizesAndBits, expected);

    for (qsizetype i = 1; i < entries_.size(); ++i) {
        const TIcoEntry& entry = entries_[i];
        QVERIFY(qint64(entry.offset) + entry.bytes <= ico_.size());
        const QByteArray image = ico_.mid(entry.offset, entry.bytes);
        QCOMPARE(image.startsWith("\x89PNG\r\n\x1a\n"), entry.width == 256);
        const QImage picture = iconImage(image, entry.width, entry.height, entry.colours, entry.bits);
        QCOMPARE(picture.size(), QSize(entry.width, entry.height));
        const QString difference = firstDifference(picture);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 px: ").arg(entry.width) + difference));
    }
}

// The icon as Windows finds it in the program: the group lists the 16-colour original first, as a
// Windows shell takes the first image where it finds no better fit, then every size in 32-bit
// colour (a 256 written as 0 in the one byte a size has); each image it names shows the picture.
void TIconTest::programIcon()
{
#ifdef MORANDEL_RESOURCES
    QFile file(QStringLiteral(MORANDEL_RESOURCES));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<TWindowsResource> resources = windowsResources(file.readAll());
    const std::optional<TWindowsResource> group = findResource(resources, kIconGroupType);
    QVERIFY(group);
    QList<QList<int>> entries;
    for (int i = 0; i < qFromLittleEndian<quint16>(group->data.constData() + 4); ++i) {
        const char* entry = group->data.constData() + 6 + 14 * i;
        QVERIFY(6 + 14 * (i + 1) <= group->data.size());
        const int width = quint8(entry[0]) ? quint8(entry[0]) : 256;
        const int height = quint8(entry[1]) ? quint8(entry[1]) : 256;
        const int colours = quint8(entry[2]);
        const int bits = qFromLittleEndian<quint16>(entry + 6);
        entries.append({quint8(entry[0]), quint8(entry[1]), colours, bits});
        const std::optional<TWindowsResource> image =
            findResource(resources, kIconType, qFromLittleEndian<quint16>(entry + 12));
        QVERIFY(image);
        const QImage picture = iconImage(image->data, width, height, colours, bits);
        QCOMPARE(picture.size(), QSize(width, height));
        const QString difference = firstDifference(picture);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 px: ").arg(width) + difference));
    }
    QList<QList<int>> expected{{32, 32, 16, 4}};
    for (int size : kWindowsSizes)
        expected.append({size % 256, size % 256, 0, 32});
    QCOMPARE(entries, expected);
#else
    QSKIP("skipped: no Windows program nor resource compiler to read the icon from");
#endif
}

// The scalable icon, drawn at the original size and at the largest: pixel for pixel the picture.
void TIconTest::scalable_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32 px") << 32;
    QTest::newRow("256 px") << 256;
}

void TIconTest::scalable()
{
#ifdef MORANDEL_HAVE_SVG
    QFETCH(int, size);
    QSvgRenderer renderer(QStringLiteral(MORANDEL_ICON_SVG));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(32, 32));
    QImage drawn(size, size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QString difference = firstDifference(drawn);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
#else
    QSKIP("skipped: no Qt SVG module to draw the SVG icon with");
#endif
}

// The .ico holds the picture in its original form, read here byte by byte: a 32 x 32 image of 4 bits
// a pixel indexing a 16-colour palette, bottom row first, and an AND mask that is 1 exactly where
// the picture is transparent (the colour there black, so the ground shows unchanged).
void TIconTest::sixteenColourImage()
{
    QDataStream in(ico_);
    in.setByteOrder(QDataStream::LittleEndian);
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [](const TIcoEntry& e) { return e.bits == 4; });
    QVERIFY(entry != entries_.end());
    QCOMPARE(QSize(entry->width, entry->height), QSize(32, 32));
    QCOMPARE(entry->colours, 16);
    QCOMPARE(entry->planes, 1);
    constexpr int kColourRow = 16, kMaskRow = 4, kHeader = 40, kPalette = 16 * 4;
    QCOMPARE(entry->bytes, quint32(kHeader + kPalette + 32 * (kColourRow + kMaskRow)));
    QVERIFY(qint64(entry->offset) + entry->bytes <= ico_.size());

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
    const QByteArray pixels = ico_.mid(in.device()->pos(), 32 * (kColourRow + kMaskRow));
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
