#pragma once

#include "TShortestWay.h"
#include "TTowerPosition.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A game the learner plays by hand from the towers after a move of a run: moves by the rules, a
// refusal for any other, and the moves taken back and made again, as an editor's undo does: a
// new move after a take-back forgets what could have been made again.
class THandGame {
public:
    // From the towers after that move. O(discs).
    explicit THandGame(const TTowerState& start);

    const TTowerPosition& position() const { return position_; }
    TCount startMove() const { return startMove_; }
    // The learner's moves that stand: those made and not taken back.
    std::size_t made() const { return done_.size(); }
    // The move that led here, none at the start or when every move is taken back.
    std::optional<TTowerMove> lastMove() const;
    // All discs on tower 3.
    bool solved() const { return position_.tower(TShortestWay::kGoal).size() == std::size_t(position_.discs()); }
    // From here to all discs on tower 3. O(discs).
    TShortestWay shortestWay() const { return TShortestWay(position_); }

    // Moves the top disc of `from` onto `to` where the rules let it, and then says nothing; else
    // leaves the towers as they are and says why (TTowerPosition::refusal()). O(1).
    std::optional<std::string> play(int from, int to);

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Takes the last move back, or makes the last taken back again, and says which; nothing where
    // there is none. O(1).
    std::optional<TTowerMove> undo();
    std::optional<TTowerMove> redo();

private:
    // The last move of `from` made again (forward) or taken back, and kept on `to`.
    std::optional<TTowerMove> replay(std::vector<TTowerMove>& from, std::vector<TTowerMove>& to, bool forward);

    TTowerPosition position_;
    TCount startMove_;
    std::vector<TTowerMove> done_;
    std::vector<TTowerMove> undone_;
};
