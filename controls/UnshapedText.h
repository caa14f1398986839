#pragma once

#include <QFont>
#include <QStringView>

// Text laid out unshaped (QFont::PreferNoShaping) costs about a third of shaped text, and where
// a font kerns or substitutes nothing among some characters it is drawn the same: a field that
// shows a new number at every frame of an animation can take it so.

// Whether every text of `characters` is laid out in `font` unshaped with the glyphs and places
// shaping gives: checked for each pair of them, as a font's kerning and substitutions go by pairs.
// O(n^2) layouts of two characters; a font's answer is worth keeping.
bool drawnAlikeUnshaped(const QFont& font, QStringView characters);

// `font` laid out unshaped, or shaped as a font is by default.
QFont withShaping(QFont font, bool shaped);
