#pragma once

#include "TLines.h"
#include "TOutput.h"

#include <string>

// The most discs whose list still fits a line count: 2^128 - 1 lines.
constexpr int kMaxListedDiscs = 128;

// One move as its German text line, e.g. "verschiebe Scheibe 1 von Turm1 nach Turm3".
std::string moveLine(int disc, int fromTower, int toTower);

// Every move that takes `count` discs from fromTower to toTower over viaTower, in the order made:
// 2^count - 1 lines, none for count <= 0. Each distinct sub-run is built once and shared, so the
// list takes O(count) nodes and time. Throws std::length_error for count > kMaxListedDiscs.
TLines moveList(int count, int fromTower, int viaTower, int toTower);

// Appends those moves to the output.
void MoveDiscs(TOutput& output, int count, int fromTower, int viaTower, int toTower);
