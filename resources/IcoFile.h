#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <array>

// The standard 16-colour palette of Windows, in its order: index 0 black to 15 white.
extern const std::array<QRgb, 16> kStandardPalette;

// The picture as a Windows .ico file holding one image in the icon's original form: 4 bits a
// pixel indexing kStandardPalette, and the AND mask that makes the transparent pixels show the
// ground. Empty if the picture is larger than 256 pixels either way or has a pixel that is
// neither fully transparent nor of the palette.
QByteArray sixteenColourIco(const QImage& picture);

// The .ico file Windows shows at every size: `original` first in its 16-colour form, as above,
// then each of `sizes` in 32-bit colour with its alpha, the 256-pixel one compressed as PNG (as
// Windows reads images of that size). Empty if `original` has no 16-colour form or a size is
// larger than 256 pixels either way.
QByteArray windowsIco(const QImage& original, const QList<QImage>& sizes);
