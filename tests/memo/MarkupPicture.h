#pragma once

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

// A red picture, p.png, in a folder of its own made the current one while this lives: markup
// in a text shown as rich text (<img src=p.png>) would draw it.
struct TMarkupPicture {
    static constexpr const char* kName = "p.png";

    QTemporaryDir dir;
    QString before = QDir::currentPath();

    TMarkupPicture()
    {
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(dir.filePath(QLatin1String(kName)));
        QDir::setCurrent(dir.path());
    }
    ~TMarkupPicture() { QDir::setCurrent(before); }
    TMarkupPicture(const TMarkupPicture&) = delete;
    TMarkupPicture& operator=(const TMarkupPicture&) = delete;

    // Whether image shows any of the picture.
    static bool drawnIn(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::red))
                    return true;
            }
        }
        return false;
    }
};
