#pragma once

#include "TCount.h"

// What a stretch of lines of the line store adds up to: how many, and their UTF-8 bytes, line breaks
// not counted. Summaries add as a monoid (associative, the empty summary its zero), so a node's is
// its left subtree's + its content's + its right subtree's, and a range's is the sum of the parts it
// covers. Byte counts saturate at 2^128 - 1: only more bytes than that reach it, and below it
// every count is exact.
struct TLinesSummary {
    TCount lines = 0;
    TCount bytes = 0;

    // Precondition: the lines fit 128 bits (TLines checks before it builds).
    friend TLinesSummary operator+(const TLinesSummary& a, const TLinesSummary& b)
    {
        return {a.lines + b.lines, saturatingAdd(a.bytes, b.bytes)};
    }
    bool operator==(const TLinesSummary&) const = default;
};
