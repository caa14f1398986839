#pragma once

// A Windows program built for the window subsystem starts with no standard output or error, so
// what the command line answers (--help, --version, a complaint) would go nowhere. While one of
// these lives, the streams that are missing write to the console of the program that started this
// one, if there is one, and a console shows the UTF-8 the answers are written in; its code page is
// given back afterwards. Streams that are a pipe or a file stay as they are; elsewhere it does
// nothing.
class TParentConsole {
public:
    TParentConsole();
    ~TParentConsole();
    TParentConsole(const TParentConsole&) = delete;
    TParentConsole& operator=(const TParentConsole&) = delete;

private:
    unsigned codePage_ = 0;  // the console's own, to give back; 0 where none was changed
};
