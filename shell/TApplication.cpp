#include "TApplication.h"

#include "Tower.h"

#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// Qt's German catalogue: from Qt's translations, or shipped beside the program where the
// platform has none (a Windows deployment).
bool loadGerman(QTranslator& translator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    return translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Liberation Sans keeps Arial's metrics, the closest of the free fonts to the Windows sans
    // serif; Liberation Serif keeps those of Times New Roman. Both are used only where the named
    // font itself is missing.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    if (loadGerman(qtTranslator_))
        installTranslator(&qtTranslator_);
    setDesktopFileName(QStringLiteral("morandel"));
}

TApplication::~TApplication() { Zorvak = nullptr; }

void TApplication::createForm()
{
    form_ = std::make_unique<TZorvak>();
    Zorvak = form_.get();
}

int TApplication::run()
{
    Q_ASSERT(Zorvak);
    Zorvak->centreOnScreen();
    Zorvak->show();
    return exec();
}
