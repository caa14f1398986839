// Build tool: writes the program icon, kept as XPM text, in every form a desktop asks for: the
// Windows .ico (the 16-colour original first, then 16 to 256 pixels in 32-bit colour), a PNG for each
// size of the Linux icon theme, and a scalable SVG of the same pixels.
// Usage: makeicon ICON.xpm OUT_DIR
// writes OUT_DIR/NAME.ico, OUT_DIR/NAME.svg and OUT_DIR/SIZExSIZE/NAME.png, NAME the XPM's name.

#include "IcoFile.h"
#include "IconScale.h"
#include "IconSvg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

namespace {

// Windows' small, medium and large icons at 100, 125, 150 and 200 %, and Explorer's largest view.
constexpr int kWindowsSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
constexpr int kThemeSizes[] = {16, 32, 64, 128, 256};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Every form of the icon, or the path of the first that could not be written.
QString writeAll(const QImage& icon, const QDir& out, const QString& name)
{
    QList<QImage> windows;
    for (int size : kWindowsSizes)
        windows.append(pixelScaled(icon, size));
    if (!writeFile(out.filePath(name + QStringLiteral(".ico")), windowsIco(icon, windows)))
        return out.filePath(name + QStringLiteral(".ico"));
    if (!writeFile(out.filePath(name + QStringLiteral(".svg")), pixelSvg(icon)))
        return out.filePath(name + QStringLiteral(".svg"));
    for (int size : kThemeSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QString path = out.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!out.mkpath(folder) || !pixelScaled(icon, size).save(path, "PNG"))
            return path;
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: makeicon ICON.xpm OUT_DIR\n";
        return 2;
    }
    const QImage icon(args[1], "XPM");
    if (icon.isNull()) {
        err << "makeicon: cannot read " << args[1] << "\n";
        return 1;
    }
    const QDir out(args[2]);
    if (!out.mkpath(QStringLiteral("."))) {
        err << "makeicon: cannot make " << args[2] << "\n";
        return 1;
    }
    const QString failed = writeAll(icon, out, QFileInfo(args[1]).completeBaseName());
    if (!failed.isEmpty()) {
        err << "makeicon: cannot write " << failed << " (the .ico needs a picture in the 16 colours)\n";
        return 1;
    }
    return 0;
}
