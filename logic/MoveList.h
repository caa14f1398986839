#pragma once

#include "TLines.h"
#include "TOutput.h"

#include <string>

// The most discs whose moves an output holds: 2^127 - 1 lines. The 2^128 - 1 moves of 128 discs
// would leave no room for the output's open remainder.
constexpr int kMaxListedDiscs = 127;
constexpr TCount kMostListedLines = (TCount(1) << kMaxListedDiscs) - 1;
static_assert(kMostListedLines <= TOutput::kMaxLines && kMostListedLines + kMostListedLines + 1 > TOutput::kMaxLines);

// One move as its German text line, e.g. "verschiebe Scheibe 1 von Turm1 nach Turm3".
std::string moveLine(int disc, int fromTower, int toTower);

// Every move that takes `count` discs from fromTower to toTower over viaTower, in the order made:
// 2^count - 1 lines, none for count <= 0. Each distinct sub-list is built once and shared, so the
// list takes O(count) nodes and time. Throws std::length_error for count > kMaxListedDiscs.
TLines moveList(int count, int fromTower, int viaTower, int toTower);

// Appends those moves to the output when it has room for all of them beside the lines it holds.
// Otherwise (more than kMaxListedDiscs discs, or a list longer than the room left) it appends
// nothing and throws nothing: the output never holds part of a list. O(count).
void MoveDiscs(TOutput& output, int count, int fromTower, int viaTower, int toTower);
