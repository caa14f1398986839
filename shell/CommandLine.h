#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

// The program's command line, read before any window system is opened, so that these answers need
// no display. `arguments` are the program's, its name first. --help (-h) prints the usage to `out`,
// --version (-v) the version and the licence, and both give 0, or 1 with a complaint on `err` where
// `out` could not take them; any other option that is not one of Qt's own, or any further
// argument, prints a complaint and the usage to `err` and gives 2.
// Empty where the program is to start its window; Qt's options are then left for Qt to read.
std::optional<int> answerCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same for main's argc and argv, on the standard output and error.
std::optional<int> answerCommandLine(int argc, char** argv);
