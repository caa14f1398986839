#include "WindowsFonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// The form's Windows font names and those of Windows' dialog faces, drawn with the named font where
// the platform has it and with its Liberation replacement where it hasn't: from the start, and after Qt has built its
// font database anew.
class WindowsFontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnWith_data();
    void drawnWith();
    void drawnWithAfterTheFontsChanged_data() { drawnWith_data(); }
    void drawnWithAfterTheFontsChanged();

private:
    // Some installed font file, added as an application font and removed: Qt then builds its
    // database anew.
    static bool addAndRemoveSomeFontFile();
};

void WindowsFontsTest::initTestCase()
{
    substituteWindowsFonts();
}

void WindowsFontsTest::drawnWith_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("sans serif, the labels' bold") << "MS Sans Serif" << "Liberation Sans" << 16 << true;
    QTest::newRow("sans serif, the button's regular") << "MS Sans Serif" << "Liberation Sans" << 13 << false;
    QTest::newRow("sans serif, as spelt otherwise") << "ms sans serif" << "Liberation Sans" << 13 << true;
    QTest::newRow("serif, the box's bold") << "Times New Roman" << "Liberation Serif" << 13 << true;
    // The application's font where Windows draws dialogs and fields: Wine names it without having it.
    QTest::newRow("the message face") << "MS Shell Dlg"
                                      << "Liberation Sans" << 12 << false;
    QTest::newRow("the dialogs' face") << "MS Shell Dlg 2"
                                       << "Liberation Sans" << 12 << false;
    QTest::newRow("the face behind them") << "Tahoma"
                                          << "Liberation Sans" << 12 << false;
    QTest::newRow("the later Windows' face") << "Segoe UI"
                                             << "Liberation Sans" << 12 << false;
}

void WindowsFontsTest::drawnWith()
{
    QFETCH(QString, asked);
    QFETCH(QString, replacement);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFont font(asked);
    font.setPixelSize(pixels);
    font.setBold(bold);
    const bool installed = QFontDatabase::families().contains(asked, Qt::CaseInsensitive);
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family().toLower(), (installed ? asked : replacement).toLower());
    QCOMPARE(drawn.pixelSize(), pixels);
    QCOMPARE(drawn.bold(), bold);
}

void WindowsFontsTest::drawnWithAfterTheFontsChanged()
{
    static const bool changed = addAndRemoveSomeFontFile();
    if (!changed)
        QSKIP("no font file found to add");
    drawnWith();
}

bool WindowsFontsTest::addAndRemoveSomeFontFile()
{
    for (const QString& folder : {QStringLiteral("/usr/share/fonts"), QStringLiteral("C:/Windows/Fonts")}) {
        QDirIterator files(folder, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const int added = QFontDatabase::addApplicationFont(files.next());
            if (added >= 0)
                return QFontDatabase::removeApplicationFont(added);
        }
    }
    return false;
}

QTEST_MAIN(WindowsFontsTest)
#include "WindowsFontsTest.moc"
