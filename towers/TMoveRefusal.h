#pragma once

#include "TLineNumber.h"

#include <QString>

// Why the field "Zug" takes no move from a text, in moves' words, for a run whose moves are
// 0 (the start) to `last`: e.g. "Die Zugnummer ist zu groß. Der letzte Zug ist 15."; empty for
// Fault::None. The text is read as TLineNumber::parse(text, last, 0) reads it.
QString moveRefusal(TLineNumber::Fault fault, TCount last);
