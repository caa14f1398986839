#pragma once

#include <QByteArray>
#include <QImage>

#include <array>

// The standard 16-colour palette of Windows, in its order: index 0 black to 15 white.
extern const std::array<QRgb, 16> kStandardPalette;

// The picture as a Windows .ico file holding one image in the icon's original form: 4 bits a
// pixel indexing kStandardPalette, and the AND mask that makes the transparent pixels show the
// ground. Empty if the picture is larger than 256 pixels either way or has a pixel that is
// neither fully transparent nor of the palette.
QByteArray sixteenColourIco(const QImage& picture);
