#pragma once

#include <QtGlobal>

// Guards the opening of the window system, which is part of constructing the application object.
// Where no display can be opened, Qt would end the program with an abort and English advice to
// reinstall it; while this guard lives, that becomes a German message on the standard error saying
// what the program needs, and exit code 1. Qt's messages meanwhile are held back: where the start
// succeeds, succeeded() passes them on; where it fails, the German message stands alone.
// One at a time.
class TWindowSystemStart {
public:
    TWindowSystemStart();
    ~TWindowSystemStart();
    TWindowSystemStart(const TWindowSystemStart&) = delete;
    TWindowSystemStart& operator=(const TWindowSystemStart&) = delete;

    // The window system is open: passes the held messages on and restores Qt's message handler.
    void succeeded();
};
