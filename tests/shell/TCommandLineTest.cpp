#include <QProcess>
#include <QStringDecoder>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(MORANDEL_PROGRAM);

// The program's environment with no display, no platform chosen, and `extra` added.
QProcessEnvironment withoutDisplay(const QStringList& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& setting : extra)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return environment;
}

// What the program wrote: UTF-8, or on Windows the system's encoding, where each line also ends
// with a carriage return.
QString text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLocal8Bit(bytes);
#ifdef Q_OS_WIN
    text.remove(QLatin1Char('\r'));
#endif
    return text;
}

// A platform the program has: a static Qt (the Windows build) links in only Windows' own.
#ifdef Q_OS_WIN
const QString kPlatform = QStringLiteral("windows");
#else
const QString kPlatform = QStringLiteral("offscreen");
#endif

}  // namespace

// The installed program's command line, run as a user would, with no display unless a case gives
// one: the answers that need none, the German message where one is missing, and Qt's options.
class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void helpNamesTheTowersWindow();
    void qtOptionsReachQt_data();
    void qtOptionsReachQt();
    void unwritableOutput_data();
    void unwritableOutput();
};

void TCommandLineTest::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // what the standard output starts with
    QTest::addColumn<QString>("err");  // what the standard error holds
    const QString usage = QStringLiteral("Aufruf: morandel [Option]\n");
    const QString version = QStringLiteral("Morandel " MORANDEL_VERSION "\n");
    const QString noDisplay = QStringLiteral("braucht eine grafische Anzeige (X11 oder Wayland)");
    QTest::newRow("help") << QStringList{"--help"} << QStringList{} << 0 << usage << QString();
    QTest::newRow("help, short") << QStringList{"-h"} << QStringList{} << 0 << usage << QString();
    QTest::newRow("version") << QStringList{"--version"} << QStringList{} << 0 << version << QString();
    QTest::newRow("version, after a Qt option") << QStringList{"-style", "Fusion", "-v"} << QStringList{} << 0
                                                << version << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << QStringList{} << 2 << QString()
                                    << QStringLiteral("unbekannte Option „--bogus“\n\n") + usage;
    QTest::newRow("unknown option with a value") << QStringList{"-x=1"} << QStringList{} << 2 << QString()
                                                 << QStringLiteral("unbekannte Option „-x“");
    // Windows hands the program its narrow arguments in the active code page: UTF-8, by its manifest.
    QTest::newRow("unknown option in letters outside code page 1252")
        << QStringList{"--λß"} << QStringList{} << 2 << QString() << QStringLiteral("unbekannte Option „--λß“");
    QTest::newRow("an argument") << QStringList{"datei.txt"} << QStringList{} << 2 << QString()
                                 << QStringLiteral("unerwartetes Argument „datei.txt“");
    QTest::newRow("Qt's option without its value") << QStringList{"-style"} << QStringList{} << 2 << QString()
                                                   << QStringLiteral("der Option „-style“ fehlt ihr Wert");
    QTest::newRow("an option without a value given one") << QStringList{"--reverse=1"} << QStringList{} << 2 << QString()
                                                         << QStringLiteral("die Option „--reverse“ nimmt keinen Wert");
    QTest::newRow("Qt's option joined to a value Qt takes apart")
        << QStringList{"--platform=offscreen"} << QStringList{} << 2 << QString()
        << QStringLiteral("Qt nimmt den Wert von „--platform=offscreen“ nur als eigenes Argument: „--platform offscreen“");
    QTest::newRow("no display") << QStringList{} << QStringList{} << 1 << QString()
                                << noDisplay + QStringLiteral(", konnte aber keine öffnen.\nWeder DISPLAY noch WAYLAND_DISPLAY");
    QTest::newRow("a display that is not there") << QStringList{} << QStringList{"DISPLAY=:987"} << 1 << QString()
                                                 << QStringLiteral("Die Anzeige (DISPLAY=:987) ist nicht erreichbar");
}

void TCommandLineTest::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
#ifdef Q_OS_WIN
    if (err.contains(QLatin1String("DISPLAY")))
        QSKIP("Windows always has a display: the answers without one are those of X11 and Wayland");
#endif
    QProcess program;
    program.setProcessEnvironment(withoutDisplay(environment));
    program.start(kProgram, arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString output = text(program.readAllStandardOutput());
    const QString errors = text(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(out.isEmpty() ? output.isEmpty() : output.startsWith(out), qPrintable(output));
    QVERIFY2(err.isEmpty() ? errors.isEmpty() : errors.contains(err), qPrintable(errors));
    // What Qt would say where no platform opens is English, and wrong: nothing needs reinstalling.
    QVERIFY2(!errors.contains(QLatin1String("Reinstalling")) && !errors.contains(QLatin1String("plugin \"")),
             qPrintable(errors));
}

// The one key of the form that opens another window, where a user looks for what the program has.
void TCommandLineTest::helpNamesTheTowersWindow()
{
    QProcess program;
    program.setProcessEnvironment(withoutDisplay({}));
    program.start(kProgram, {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(60000));
    const QString output = text(program.readAllStandardOutput());
    QVERIFY2(output.contains(QStringLiteral("Strg+T öffnet überall im Hauptfenster das Fenster „Türme“")),
             qPrintable(output));
}

void TCommandLineTest::qtOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");  // what Qt's own warnings hold
    QTest::newRow("-platform beats the environment's") << QStringList{"-platform", kPlatform} << QString();
    QTest::newRow("--platform, as Qt also takes it") << QStringList{"--platform", kPlatform} << QString();
    QTest::newRow("-style") << QStringList{"-platform", kPlatform, "-style", "Kein-Stil"}
                            << QStringLiteral("Kein-Stil");
    QTest::newRow("-style=, as Qt also takes it") << QStringList{"-platform", kPlatform, "-style=Kein-Stil"}
                                                  << QStringLiteral("Kein-Stil");
}

// Qt's options are left for Qt: the window starts on the platform named, against an environment
// that names one that does not exist, and a style Qt has not got gets Qt's own warning.
void TCommandLineTest::qtOptionsReachQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QProcess program;
    program.setProcessEnvironment(withoutDisplay({QStringLiteral("QT_QPA_PLATFORM=keine")}));
    program.start(kProgram, arguments);
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(1500);
    program.kill();
    program.waitForFinished();
    const QString errors = text(program.readAllStandardError());
    QVERIFY2(!ended, qPrintable(errors));
    QVERIFY2(err.isEmpty() || errors.contains(err), qPrintable(errors));
}

void TCommandLineTest::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

// An answer that cannot be written (a full disc) is a failure with its reason, not exit code 0.
void TCommandLineTest::unwritableOutput()
{
    QFETCH(QStringList, arguments);
#ifdef Q_OS_WIN
    QSKIP("Windows has no device that is always full");
#endif
    QProcess program;
    program.setProcessEnvironment(withoutDisplay({}));
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(kProgram, arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString errors = text(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(errors, QStringLiteral("morandel: die Ausgabe ließ sich nicht schreiben\n"));
}

QTEST_APPLESS_MAIN(TCommandLineTest)
#include "TCommandLineTest.moc"
