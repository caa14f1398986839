/*
 * Attaches to the parent's console only when a standard stream is missing, then switches a
 * console's output to UTF-8 until destruction.
 */
#include "TParentConsole.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>

namespace {

bool missing(DWORD stream)
{
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

bool isConsole(DWORD stream)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

}  // namespace

TParentConsole::TParentConsole()
{
    // Both are read before attaching, so that only streams missing at the start are reopened.
    const bool noOut = missing(STD_OUTPUT_HANDLE);
    const bool noErr = missing(STD_ERROR_HANDLE);
    if ((noOut || noErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (noOut)
            freopen("CONOUT$", "w", stdout);
        if (noErr)
            freopen("CONOUT$", "w", stderr);
    }
    if (isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)) {
        const UINT own = GetConsoleOutputCP();
        // A console at 850 is switched and 850 kept; one already at 65001 leaves codePage_ at 0.
        if (own != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            codePage_ = own;
    }
}

TParentConsole::~TParentConsole()
{
    // Buffered text has to reach the console before its code page goes back, or umlauts would be
    // garbled.
    std::fflush(stdout);
    std::fflush(stderr);
    if (codePage_ != 0)
        SetConsoleOutputCP(codePage_);
}

#else

TParentConsole::TParentConsole() = default;
TParentConsole::~TParentConsole() = default;

#endif
