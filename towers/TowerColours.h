#pragma once

#include <QColor>

// The colours, for those who check the picture.
namespace TowerColours {
inline const QColor background{0x00, 0x00, 0x00};
inline const QColor peg{0xFF, 0xFF, 0x00};
// The moved disc's outline and the arrow of its move.
inline const QColor mark{0xFF, 0xFF, 0xFF};
inline const QColor label{0xFF, 0xFF, 0xFF};
// Disc d has discs[(d - 1) % 4]: each at least 3:1 against the background, and apart from each
// other and from the mark also as the common colour-vision deficiencies see them.
inline const QColor discs[4] = {{0xFF, 0x00, 0xFF}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xFF, 0x00, 0x00}};
// A disc's number.
inline const QColor number{0x00, 0x00, 0x00};
}  // namespace TowerColours
