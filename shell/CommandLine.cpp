#include "CommandLine.h"

#include "TParentConsole.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

// The options QGuiApplication, QApplication and the X11 platform take from the command line (see
// their manuals), with how each takes a value. They are accepted here and left in place for Qt.
enum class TValue { None, Separate, SeparateOrJoined };  // "-style x", or also "-style=x"
struct TQtOption {
    const char* name;
    TValue value;
};
constexpr TQtOption kQtOptions[] = {
    {"platform", TValue::Separate}, {"platformpluginpath", TValue::Separate},
    {"platformtheme", TValue::Separate}, {"plugin", TValue::Separate},
    {"qwindowgeometry", TValue::Separate}, {"qwindowicon", TValue::Separate},
    {"qwindowtitle", TValue::Separate}, {"session", TValue::Separate},
    {"style", TValue::SeparateOrJoined}, {"stylesheet", TValue::SeparateOrJoined},
    {"qmljsdebugger", TValue::SeparateOrJoined}, {"display", TValue::Separate},
    {"geometry", TValue::Separate}, {"name", TValue::Separate}, {"visual", TValue::Separate},
    {"reverse", TValue::None}, {"widgetcount", TValue::None}, {"nograb", TValue::None},
    {"dograb", TValue::None}, {"sync", TValue::None},
};

const char kUsage[] =
    "Aufruf: morandel [Option]\n"
    "Listet jeden Zug des Scheibenspiels mit drei Türmen für 1 bis 100 Scheiben in einem Fenster auf.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help       diese Hilfe zeigen\n"
    "  -v, --version    Version und Lizenz zeigen\n"
    "\n"
    "Strg+T öffnet überall im Hauptfenster das Fenster „Türme“: die Türme nach jedem\n"
    "Zug des letzten Laufs, schrittweise oder abgespielt.\n"
    "\n"
#ifdef Q_OS_WIN
    "Dazu gelten Qts eigene Optionen, etwa -platform NAME und -style NAME.\n";
#else
    "Dazu gelten Qts eigene Optionen, etwa -platform NAME, -style NAME und -display ANZEIGE.\n"
    "Das Programm braucht eine grafische Anzeige (X11 oder Wayland).\n";
#endif

const char kLicence[] =
    "Copyright (c) 2026 Die Morandel-Entwickler\n"
    "Lizenz: MIT <https://opensource.org/license/mit>. Freie Software: Sie dürfen sie ändern und\n"
    "weitergeben. Es gibt keine Garantie, soweit das Gesetz es zulässt.\n";

// The option an argument names, without its dashes and value; empty if it names none.
QString optionName(const QString& argument)
{
    const QString option = argument.section(QLatin1Char('='), 0, 0);
    qsizetype dashes = 0;
    while (dashes < option.size() && option[dashes] == QLatin1Char('-'))
        ++dashes;
    return dashes > 0 ? option.sliced(dashes) : QString();
}

// The argument that named the option `name`, as the user wrote it: with its dashes, without a value.
QString asWritten(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.sliced(1)) {
        if (optionName(argument) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return name;
}

bool isQtOption(const QString& name, TValue value)
{
    for (const TQtOption& option : kQtOptions)
        if (option.value == value && name == QLatin1String(option.name))
            return true;
    return false;
}

// The first argument before "--" written "-name=value" whose name `matches`, or an empty text.
template <typename Matches>
QString firstJoined(const QStringList& arguments, Matches matches)
{
    for (const QString& argument : arguments.sliced(1)) {
        if (argument == QLatin1String("--"))
            break;
        const QString name = optionName(argument);
        if (!name.isEmpty() && argument.contains(QLatin1Char('=')) && matches(name))
            return argument;
    }
    return {};
}

bool takesNoValue(const QString& name)
{
    return QStringList{"h", "help", "v", "version"}.contains(name) || isQtOption(name, TValue::None);
}

bool isQtOptionWithSeparateValue(const QString& name)
{
    return isQtOption(name, TValue::Separate);
}

// What is wrong with the command line that `parser` read (`parsed` what its parse() gave), or an
// empty text.
QString complaintAbout(const QCommandLineParser& parser, bool parsed, const QStringList& arguments)
{
    if (!parsed && !parser.unknownOptionNames().isEmpty())
        return QStringLiteral("unbekannte Option „%1“").arg(asWritten(arguments, parser.unknownOptionNames().first()));
    if (const QString given = firstJoined(arguments, takesNoValue); !parsed && !given.isEmpty())
        return QStringLiteral("die Option „%1“ nimmt keinen Wert").arg(given.section(QLatin1Char('='), 0, 0));
    if (!parsed)  // only the last argument can lack its value
        return QStringLiteral("der Option „%1“ fehlt ihr Wert").arg(arguments.last());
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unerwartetes Argument „%1“").arg(parser.positionalArguments().first());
    // Qt would silently ignore "-platform=x": it takes that value only as an argument of its own.
    if (const QString joined = firstJoined(arguments, isQtOptionWithSeparateValue); !joined.isEmpty())
        return QStringLiteral("Qt nimmt den Wert von „%1“ nur als eigenes Argument: „%2 %3“")
            .arg(joined, joined.section(QLatin1Char('='), 0, 0), joined.section(QLatin1Char('='), 1));
    return {};
}

// Gives `code` once `text` has reached `out`; a standard output that takes nothing (a full disc, a
// closed pipe) is a failure to report, not a success.
int answered(QTextStream& out, QTextStream& err, const QString& text, int code)
{
    out << text;
    out.flush();
    if (out.status() == QTextStream::Ok)
        return code;
    err << "morandel: die Ausgabe ließ sich nicht schreiben\n";
    err.flush();
    return 1;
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
        if (option.value != TValue::None)
            qt.setValueName(QStringLiteral("value"));
        parser.addOption(qt);
    }

    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help))
        return answered(out, err, QString::fromUtf8(kUsage), 0);
    if (parsed && parser.isSet(version))
        return answered(out, err, QStringLiteral("Morandel " MORANDEL_VERSION "\n") + QString::fromUtf8(kLicence), 0);
    const QString complaint = complaintAbout(parser, parsed, arguments);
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
    const TParentConsole console;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return answerCommandLine(arguments, out, err);
}
