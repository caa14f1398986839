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
    done_.push_back(position_.move(from, to));
    undone_.clear();
    return std::nullopt;
}

std::optional<TTowerMove> THandGame::undo()
{
    if (done_.empty())
        return std::nullopt;
    const TTowerMove move = done_.back();
    done_.pop_back();
    position_.move(move.toTower, move.fromTower);
    undone_.push_back(move);
    return move;
}

std::optional<TTowerMove> THandGame::redo()
{
    if (undone_.empty())
        return std::nullopt;
    const TTowerMove move = undone_.back();
    undone_.pop_back();
    position_.move(move.fromTower, move.toTower);
    done_.push_back(move);
    return move;
}
