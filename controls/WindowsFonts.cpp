#include "WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

namespace {

struct TReplacedFont {
    QString windowsName;
    QString replacement;
};

const TReplacedFont kReplacedFonts[] = {
    {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
    {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
};

// A family Qt's font database doesn't know costs a fallback search (a fontconfig sort of every
// font) before a substitute is tried, and a substitute one more for its own fallbacks. Known as a
// second name of the installed replacement, the Windows name is found at once and needs neither.
// Where the replacement isn't listed either, a substitution is all there is to give.
void nameReplacements()
{
    const QStringList installed = QFontDatabase::families();
    for (const TReplacedFont& font : kReplacedFonts) {
        if (installed.contains(font.windowsName, Qt::CaseInsensitive))
            continue;
        if (installed.contains(font.replacement, Qt::CaseInsensitive))
            QPlatformFontDatabase::registerAliasToFontFamily(font.replacement, font.windowsName);
        else
            QFont::insertSubstitution(font.windowsName, font.replacement);
    }
}

}  // namespace

void substituteWindowsFonts()
{
    Q_ASSERT(qGuiApp);
    nameReplacements();
    // Qt builds its font database anew when the fonts change (an application font added, say),
    // and forgets the second names with the old one.
    static const bool watched = (QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, nameReplacements), true);
    Q_UNUSED(watched);
}
