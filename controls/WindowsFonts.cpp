#include "WindowsFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>

namespace {

struct TReplacedFont {
    QString windowsName;
    // The first of these that is installed draws it.
    QStringList replacements;
};

const QStringList kSans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
                        QStringLiteral("DejaVu Sans")};
const QStringList kSerif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif Condensed"),
                         QStringLiteral("DejaVu Serif")};

// The form's faces, and those Windows draws dialogs and fields in: the application's font is the
// system's message face ("MS Shell Dlg", Tahoma behind it, Segoe UI on later Windows). Wine names
// them without having them where no Windows fonts were added; Qt then took the first family it
// knew, a maths face whose lines a text field can't place, and the fields showed nothing typed.
const TReplacedFont kReplacedFonts[] = {
    {QStringLiteral("MS Sans Serif"), kSans}, {QStringLiteral("Times New Roman"), kSerif},
    {QStringLiteral("MS Shell Dlg"), kSans},  {QStringLiteral("MS Shell Dlg 2"), kSans},
    {QStringLiteral("Tahoma"), kSans},        {QStringLiteral("Segoe UI"), kSans},
};

// A family Qt's font database doesn't know costs a fallback search (a fontconfig sort of every
// font) before a substitute is tried, and a substitute one more for its own fallbacks. Known as a
// second name of the installed replacement, the Windows name is found at once and needs neither.
// Where no replacement is listed either, a substitution is all there is to give.
void nameReplacements()
{
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    for (const TReplacedFont& font : kReplacedFonts) {
        if (isInstalled(font.windowsName))
            continue;
        const auto found = std::find_if(font.replacements.begin(), font.replacements.end(), isInstalled);
        if (found != font.replacements.end())
            QPlatformFontDatabase::registerAliasToFontFamily(*found, font.windowsName);
        else
            QFont::insertSubstitutions(font.windowsName, font.replacements);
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
