#include "IcoFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <optional>
#include <vector>

const std::array<QRgb, 16> kStandardPalette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

namespace {

constexpr int kBitsPerPixel = 4;
constexpr quint32 kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr quint32 kDirectorySize = 6;  // ICONDIR
constexpr quint32 kEntrySize = 16;  // ICONDIRENTRY

// One image of an icon file: what its directory entry says of it, and its bytes.
struct TIcoImage {
    int width, height, colours, bits;
    QByteArray bytes;
};

// Bytes of one bitmap row of width pixels at bits a pixel: rows are padded to 32 bits.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// Palette indices of the pixels, row by row from the top; -1 for a transparent pixel.
std::optional<std::vector<int>> indicesOf(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<int> indices;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                indices.push_back(-1);
                continue;
            }
            const auto* found = std::find(kStandardPalette.begin(), kStandardPalette.end(), pixel);
            if (found == kStandardPalette.end())
                return std::nullopt;
            indices.push_back(int(found - kStandardPalette.begin()));
        }
    }
    return indices;
}

// The AND mask, bottom row first: 1 where the picture is transparent, so that the ground shows.
QByteArray andMask(const QImage& argb)
{
    const int maskRow = rowBytes(argb.width(), 1);
    QByteArray mask(maskRow * argb.height(), '\0');
    for (int y = 0; y < argb.height(); ++y) {
        char* row = mask.data() + (argb.height() - 1 - y) * maskRow;
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    return mask;
}

// The colour bitmap of palette indices, bottom row first; transparent pixels black.
QByteArray sixteenColourBitmap(const std::vector<int>& indices, int width, int height)
{
    const int colourRow = rowBytes(width, kBitsPerPixel);
    QByteArray colour(colourRow * height, '\0');
    for (int y = 0; y < height; ++y) {
        char* row = colour.data() + (height - 1 - y) * colourRow;
        for (int x = 0; x < width; ++x) {
            const int index = std::max(indices[size_t(y * width + x)], 0);
            row[x / 2] = char(row[x / 2] | (index << (x % 2 ? 0 : 4)));
        }
    }
    return colour;
}

// 32 bits a pixel, blue, green, red, alpha, bottom row first.
QByteArray trueColourBitmap(const QImage& argb)
{
    QByteArray colour;
    colour.reserve(4 * argb.width() * argb.height());
    for (int y = argb.height() - 1; y >= 0; --y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            for (int channel : {qBlue(pixel), qGreen(pixel), qRed(pixel), qAlpha(pixel)})
                colour += char(channel);
        }
    }
    return colour;
}

// The bitmap's header; it counts the colour bitmap and the mask as one bitmap of twice the height.
void writeInfoHeader(QDataStream& out, int width, int height, int bits, qsizetype pixelBytes)
{
    out << kInfoHeaderSize << qint32(width) << qint32(2 * height) << quint16(1) << quint16(bits)
        << quint32(0) << quint32(pixelBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
}

bool fits(const QImage& picture)
{
    return !picture.isNull() && picture.width() <= 256 && picture.height() <= 256;
}

std::optional<TIcoImage> sixteenColourImage(const QImage& picture)
{
    if (!fits(picture))
        return std::nullopt;
    const std::optional<std::vector<int>> indices = indicesOf(picture);
    if (!indices)
        return std::nullopt;
    const int width = picture.width();
    const int height = picture.height();
    const QByteArray pixels = sixteenColourBitmap(*indices, width, height)
        + andMask(picture.convertToFormat(QImage::Format_ARGB32));
    TIcoImage image{width, height, int(kStandardPalette.size()), kBitsPerPixel, {}};
    QDataStream out(&image.bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeInfoHeader(out, width, height, kBitsPerPixel, pixels.size());
    for (QRgb colour : kStandardPalette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    out.writeRawData(pixels.constData(), int(pixels.size()));
    return image;
}

// The colour with its alpha, and the AND mask; Windows draws by the alpha and reads the mask only
// where it can't.
TIcoImage trueColourImage(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const QByteArray pixels = trueColourBitmap(argb) + andMask(argb);
    TIcoImage image{argb.width(), argb.height(), 0, 32, {}};
    QDataStream out(&image.bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeInfoHeader(out, argb.width(), argb.height(), 32, pixels.size());
    out.writeRawData(pixels.constData(), int(pixels.size()));
    return image;
}

TIcoImage pngImage(const QImage& picture)
{
    TIcoImage image{picture.width(), picture.height(), 0, 32, {}};
    QBuffer buffer(&image.bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return image;
}

// The directory, an entry for each image, then the images in the same order.
QByteArray icoFile(const QList<TIcoImage>& images)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = kDirectorySize + kEntrySize * quint32(images.size());
    for (const TIcoImage& image : images) {
        out << quint8(image.width % 256) << quint8(image.height % 256) << quint8(image.colours) << quint8(0)
            << quint16(1) << quint16(image.bits) << quint32(image.bytes.size()) << offset;
        offset += quint32(image.bytes.size());
    }
    for (const TIcoImage& image : images)
        out.writeRawData(image.bytes.constData(), int(image.bytes.size()));
    return file;
}

}  // namespace

QByteArray sixteenColourIco(const QImage& picture)
{
    const std::optional<TIcoImage> image = sixteenColourImage(picture);
    return image ? icoFile({*image}) : QByteArray();
}

QByteArray windowsIco(const QImage& original, const QList<QImage>& sizes)
{
    const std::optional<TIcoImage> first = sixteenColourImage(original);
    if (!first)
        return {};
    QList<TIcoImage> images{*first};
    for (const QImage& picture : sizes) {
        if (!fits(picture))
            return {};
        const bool large = picture.width() == 256 || picture.height() == 256;
        images.append(large ? pngImage(picture) : trueColourImage(picture));
    }
    return icoFile(images);
}

