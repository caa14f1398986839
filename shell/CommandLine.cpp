#include "CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The options QGuiApplication, QApplication and the X11 platform take from the command line (see
// their manuals), with whether each takes a value. They are accepted here and left in place.
struct TQtOption {
    const char* name;
    bool takesValue;
};
constexpr TQtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"style", true}, {"stylesheet", true}, {"qmljsdebugger", true}, {"reverse", false},
    {"widgetcount", false}, {"display", true}, {"geometry", true}, {"name", true}, {"visual", true},
    {"nograb", false}, {"dograb", false}, {"sync", false},
};

const char kUsage[] =
    "Aufruf: morandel [Option]\n"
    "Listet jeden Zug des Scheibenspiels mit drei Türmen für 1 bis 100 Scheiben in einem Fenster auf.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help       diese Hilfe zeigen\n"
    "  -v, --version    Version und Lizenz zeigen\n"
    "\n"
    "Dazu gelten Qts eigene Optionen, etwa -platform NAME, -style NAME und -display ANZEIGE.\n"
    "Das Programm braucht eine grafische Anzeige (X11 oder Wayland).\n";

const char kLicence[] =
    "Copyright (c) 2026 Die Morandel-Entwickler\n"
    "Lizenz: MIT <https://opensource.org/license/mit>. Freie Software: Sie dürfen sie ändern und\n"
    "weitergeben. Es gibt keine Garantie, soweit das Gesetz es zulässt.\n";

// The argument that named the option `name`, as the user wrote it: with its dashes, without a value.
QString asWritten(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.sliced(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        qsizetype dashes = 0;
        while (dashes < option.size() && option[dashes] == QLatin1Char('-'))
            ++dashes;
        if (dashes > 0 && QStringView(option).sliced(dashes) == name)
            return option;
    }
    return name;
}

}  // namespace

std::optional<int> answerCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    for (const TQtOption& option : kQtOptions) {
        QCommandLineOption qt(QString::fromLatin1(option.name));
        if (option.takesValue)
            qt.setValueName(QStringLiteral("value"));
        parser.addOption(qt);
    }

    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        out << kUsage;
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        out << "Morandel " MORANDEL_VERSION "\n" << kLicence;
        return 0;
    }
    QString complaint;
    if (!parsed && !parser.unknownOptionNames().isEmpty())
        complaint = QStringLiteral("unbekannte Option „%1“").arg(asWritten(arguments, parser.unknownOptionNames().first()));
    else if (!parsed)
        complaint = QStringLiteral("der Option „%1“ fehlt ihr Wert").arg(arguments.last());  // only the last can lack one
    else if (!parser.positionalArguments().isEmpty())
        complaint = QStringLiteral("unerwartetes Argument „%1“").arg(parser.positionalArguments().first());
    if (complaint.isEmpty())
        return std::nullopt;
    err << "morandel: " << complaint << "\n\n" << kUsage;
    return 2;
}

std::optional<int> answerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return answerCommandLine(arguments, out, err);
}
