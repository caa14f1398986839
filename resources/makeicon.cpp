// Build tool: writes the program icon, kept as XPM text, as the Windows .ico (16 colours, 4 bits
// a pixel, with its AND mask) and the Linux .png.
// Usage: makeicon ICON.xpm OUT.ico OUT.png

#include "IcoFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

bool writeIco(const QImage& icon, const QString& path)
{
    const QByteArray ico = sixteenColourIco(icon);
    QFile file(path);
    return !ico.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: makeicon ICON.xpm OUT.ico OUT.png\n";
        return 2;
    }
    const QImage icon(args[1], "XPM");
    if (icon.isNull()) {
        err << "makeicon: cannot read " << args[1] << "\n";
        return 1;
    }
    if (!writeIco(icon, args[2])) {
        err << "makeicon: cannot write " << args[2] << " (a picture in the 16 colours, at most 256 pixels square)\n";
        return 1;
    }
    if (!icon.save(args[3])) {
        err << "makeicon: cannot write " << args[3] << "\n";
        return 1;
    }
    return 0;
}
