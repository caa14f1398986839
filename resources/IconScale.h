#pragma once

#include <QImage>

// The square picture at `size` pixels with no colour of its own: each new pixel takes the colour of
// the picture's pixel under its centre. A whole multiple repeats every pixel in a block; at half
// size every second pixel is kept, from the second on, which keeps single rows and columns that
// sit at odd places. Precondition: size > 0.
QImage pixelScaled(const QImage& picture, int size);
