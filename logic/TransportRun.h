#pragma once

#include "TCount.h"
#include "TOutput.h"

#include <string>

// "Es wurden <lines> Scheiben transportiert!"
std::string summaryText(TCount lines);

// One run of the button: reads nothing but `discs`, empties the output, lists every move from
// tower 1 to tower 3 over tower 2, and returns the summary of the lines the output then holds.
// More than kMaxListedDiscs discs list nothing (see MoveDiscs): the summary then reports 0.
std::string TransportRun(int discs, TOutput& output);
