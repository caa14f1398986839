/*
 * Plays moves on a position and records them on two stacks. Undo and redo are one routine with the
 * stacks swapped, so a move passes from one to the other.
 */
#include "THandGame.h"

THandGame::THandGame(const TTowerState& start) : position_(start), startMove_(start.move()) {}

std::optional<TTowerMove> THandGame::lastMove() const
{
    return done_.empty() ? std::nullopt : std::optional(done_.back());
}

std::optional<std::string> THandGame::play(int from, int to)
{
    std::optional<std::string> refusal = position_.refusal(from, to);
    if (refusal)
        return refusal;
    // A refused move returns earlier and so leaves redo intact.
    done_.push_back(position_.move(from, to));
    undone_.clear();
    return std::nullopt;
}

std::optional<TTowerMove> THandGame::undo() { return replay(done_, undone_, false); }
std::optional<TTowerMove> THandGame::redo() { return replay(undone_, done_, true); }

std::optional<TTowerMove> THandGame::replay(std::vector<TTowerMove>& from, std::vector<TTowerMove>& to, bool forward)
{
    if (from.empty())
        return std::nullopt;
    // Copied, since pop_back ends the element's life.
    const TTowerMove move = from.back();
    from.pop_back();
    forward ? position_.move(move.fromTower, move.toTower) : position_.move(move.toTower, move.fromTower);
    to.push_back(move);
    return move;
}
