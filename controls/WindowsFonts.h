#pragma once

// The Windows fonts the controls and the form name, and the faces Windows draws dialogs and fields
// in, drawn with their metric-compatible Liberation fonts where the platform has neither the font
// nor an alias for it (Linux without fontconfig's aliases, Wine without Windows' fonts): Liberation
// Sans keeps Arial's metrics, the closest of the free fonts to the Windows sans serif; Liberation
// Serif keeps those of Times New Roman. Without Liberation, DejaVu's faces stand in, the condensed
// ones where installed (the wide ones cut the form's labels). Where the named font is installed,
// it is used. Precondition: the application object exists; it builds
// Qt's font database if none is built yet.
void substituteWindowsFonts();
