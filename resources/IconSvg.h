#pragma once

#include <QByteArray>
#include <QImage>

// The picture as SVG with one square unit a pixel: its opaque pixels as rectangles, each a run of
// one colour carried down over the rows that repeat it, drawn without smoothing so that every edge
// stays sharp at any size. Pixels are taken as opaque or transparent.
QByteArray pixelSvg(const QImage& picture);
