#pragma once

#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

// A platform theme that answers only which key scheme it follows; Qt's own key tables do the rest.
class TSchemeTheme : public QPlatformTheme {
public:
    explicit TSchemeTheme(int scheme) : scheme_(scheme) {}
    QVariant themeHint(ThemeHint hint) const override
    {
        return hint == KeyboardScheme ? QVariant(scheme_) : QPlatformTheme::themeHint(hint);
    }

private:
    int scheme_;
};

// The platform's theme replaced while it lives.
class TSchemeInUse {
public:
    explicit TSchemeInUse(int scheme) : theme_(scheme), before_(QGuiApplicationPrivate::platform_theme)
    {
        QGuiApplicationPrivate::platform_theme = &theme_;
    }
    ~TSchemeInUse() { QGuiApplicationPrivate::platform_theme = before_; }

private:
    TSchemeTheme theme_;
    QPlatformTheme* before_;
};
