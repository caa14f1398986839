#include "IconScale.h"

QImage pixelScaled(const QImage& picture, int size)
{
    Q_ASSERT(size > 0);
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage scaled(size, size, QImage::Format_ARGB32);
    // The centre of new pixel i lies at (2i + 1) / 2 new pixels, that is (2i + 1) * from / (2 * size)
    // old ones; integers keep it exact.
    const auto under = [size](int i, int from) { return (2 * i + 1) * from / (2 * size); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.setPixel(x, y, source.pixel(under(x, source.width()), under(y, source.height())));
    return scaled;
}
