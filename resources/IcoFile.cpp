#include "IcoFile.h"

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
constexpr quint32 kDirectorySize = 6 + 16;  // ICONDIR and its one ICONDIRENTRY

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

// The colour bitmap (transparent pixels black) and the AND mask (1 where transparent), each
// bottom row first.
QByteArray bitmaps(const std::vector<int>& indices, int width, int height)
{
    const int colourRow = rowBytes(width, kBitsPerPixel);
    const int maskRow = rowBytes(width, 1);
    QByteArray colour(colourRow * height, '\0');
    QByteArray mask(maskRow * height, '\0');
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const int index = indices[size_t(y * width + x)];
            if (index < 0)
                mask[row * maskRow + x / 8] = char(mask[row * maskRow + x / 8] | (0x80 >> (x % 8)));
            else
                colour[row * colourRow + x / 2] = char(colour[row * colourRow + x / 2] | (index << (x % 2 ? 0 : 4)));
        }
    }
    return colour + mask;
}

}  // namespace

QByteArray sixteenColourIco(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    if (width < 1 || height < 1 || width > 256 || height > 256)
        return {};
    const std::optional<std::vector<int>> indices = indicesOf(picture);
    if (!indices)
        return {};
    const QByteArray pixels = bitmaps(*indices, width, height);
    const quint32 imageSize = kInfoHeaderSize + 4 * kStandardPalette.size() + quint32(pixels.size());
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);  // an icon file of one image
    out << quint8(width % 256) << quint8(height % 256) << quint8(kStandardPalette.size()) << quint8(0)
        << quint16(1) << quint16(kBitsPerPixel) << imageSize << kDirectorySize;
    // The image's header counts the colour bitmap and the mask as one bitmap of twice the height.
    out << kInfoHeaderSize << qint32(width) << qint32(2 * height) << quint16(1) << quint16(kBitsPerPixel)
        << quint32(0) << quint32(pixels.size()) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (QRgb colour : kStandardPalette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    out.writeRawData(pixels.constData(), int(pixels.size()));
    return file;
}
