#pragma once

// The Windows fonts the controls and the form name, drawn with their metric-compatible Liberation
// fonts where the platform has neither the font nor an alias for it (Linux without fontconfig's
// aliases, Windows' offscreen platform under Wine): Liberation Sans keeps Arial's metrics, the
// closest of the free fonts to the Windows sans serif; Liberation Serif keeps those of Times New
// Roman. Where the named font is installed, it is used. Precondition: the application object
// exists; it builds Qt's font database if none is built yet.
void substituteWindowsFonts();
