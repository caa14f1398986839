// Build tool: writes the program icon, kept as XPM text, as the Windows .ico and the Linux .png.
// Usage: makeicon ICON.xpm OUT.ico OUT.png

#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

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
    for (const QString& out : {args[2], args[3]}) {
        if (!icon.save(out)) {
            err << "makeicon: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
