#pragma once

#include "TCount.h"

#include <string>
#include <vector>

// One call of the recursion MoveDiscs(discs, from, to, via), as it stands while a line is written:
// which half of its work runs, and the lines (1-based) it writes.
struct TCall {
    enum class Part {
        FirstHalf,   // its upper discs - 1 discs on their way to `via`
        OwnDisc,     // it moves its own largest disc: it writes the line
        SecondHalf,  // its upper discs - 1 discs on their way from `via` to `to`
    };

    int discs;
    int from;
    int to;
    int via;
    Part part;
    TCount firstLine;
    TCount lastLine;

    bool operator==(const TCall&) const = default;

    // "3 Scheiben von Turm 1 nach Turm 2 über Turm 3: erste Hälfte" ("1 Scheibe" for one disc;
    // "Scheibe 3" for its own disc; "zweite Hälfte"). Its lines are left out: a row of a chain
    // says the same for many moves.
    std::string text() const;
    // The call alone: "3 Scheiben von Turm 1 nach Turm 2 über Turm 3".
    std::string task() const;
};

// The calls active when line `move` of a run of `discs` discs from tower 1 to tower 3 over tower
// 2 is written, outermost first, worked out from the move's bits in O(discs): the outermost call
// is the whole run; below 2^(c-1) within a call of c discs its first half runs, at 2^(c-1) it
// moves disc c itself, and past it its second half runs. Move 0, the start, has none.
class TCallChain {
public:
    // Throws std::out_of_range unless 1 <= discs <= TTowerState::kMaxDiscs and
    // move <= 2^discs - 1. O(discs).
    TCallChain(int discs, TCount move);

    int discs() const { return discs_; }
    TCount move() const { return move_; }
    // Outermost first; the last writes line move(). Empty at move 0.
    const std::vector<TCall>& calls() const { return calls_; }
    // How many of its 2^c - 1 moves the call at `depth` (0: outermost) has made by move(),
    // move() included. Precondition: depth < calls().size(). O(1).
    TCount movesDone(size_t depth) const;
    // The first depth at which this chain and `other` differ: their common calls' count. O(depth).
    size_t sharedDepth(const TCallChain& other) const;

private:
    int discs_;
    TCount move_;
    std::vector<TCall> calls_;
};
