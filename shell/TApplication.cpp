#include "TApplication.h"

#include "TRunReport.h"
#include "Tower.h"
#include "WindowsFonts.h"

#include <QAccessibleWidget>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// Qt's German catalogue: compiled into the Windows program, else from Qt's translations, or
// shipped beside the program where the platform has none (a Windows deployment, where Qt's
// deployment tool names it qt_de.qm, a catalogue that loads qtbase_de.qm beside it).
bool loadGerman(QTranslator& translator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    return translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"), QStringLiteral(":/translations"))
        || translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || translator.load(german, QStringLiteral("qt"), QStringLiteral("_"), beside)
        || translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"), beside);
}

// The main window is a frame to a screen reader; Qt would expose a plain widget as a client area
// (a filler, to AT-SPI).
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object)
{
    if (className != QLatin1String(TZorvak::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<TZorvak*>(object), QAccessible::Window);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    substituteWindowsFonts();
    if (loadGerman(qtTranslator_))
        installTranslator(&qtTranslator_);
    setDesktopFileName(QStringLiteral("morandel"));
    QAccessible::installFactory(accessibleWindow);
}

TApplication::~TApplication()
{
    QAccessible::removeFactory(accessibleWindow);
    Zorvak = nullptr;
}

void TApplication::createForm()
{
    form_ = std::make_unique<TZorvak>();
    Zorvak = form_.get();
    reportRunsIfAsked(*form_);
}

int TApplication::run()
{
    Q_ASSERT(Zorvak);
    Zorvak->centreOnScreen();
    Zorvak->show();
    return exec();
}
