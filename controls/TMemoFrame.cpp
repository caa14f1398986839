/*
 * Caches pieces of lines across text changes, so that those of unchanged lines can be found again.
 * follow() renumbers or drops them after a change, find() and findLast() look them up, and fill()
 * replaces them all. The searches are binary, so fill() must be given pieces sorted by line, then
 * by piece.
 */
#include "TMemoFrame.h"

#include <algorithm>
#include <tuple>

quint64 TMemoFrame::version() const { return version_; }

void TMemoFrame::follow(quint64 version, const std::optional<TMemoChange>& change)
{
    version_ = version;
    if (!change) {
        clear();
        return;
    }
    if (change->isEmpty())
        return;
    // The kept pieces can still be found, but no longer count as a complete view.
    filled_ = false;
    std::vector<TMemoFramePiece> kept;
    kept.reserve(pieces_.size());
    for (TMemoFramePiece& piece : pieces_) {
        if (const std::optional<TCount> line = change->lineAfter(piece.line)) {
            piece.line = *line;
            kept.push_back(std::move(piece));
        }
    }
    pieces_ = std::move(kept);
}

void TMemoFrame::clear()
{
    pieces_.clear();
    filled_ = false;
}

namespace {

auto keyOf(const TMemoFramePiece& piece) { return std::tuple(piece.line, piece.piece); }

}  // namespace

const TMemoFramePiece* TMemoFrame::find(TCount line, int piece) const
{
    const auto key = std::tuple(line, piece);
    const auto found = std::lower_bound(pieces_.begin(), pieces_.end(), key,
                                        [](const TMemoFramePiece& p, const auto& k) { return keyOf(p) < k; });
    // Pieces with a preedit are passed over, as they show more than the line's own text.
    if (found == pieces_.end() || keyOf(*found) != key || found->preeditAt >= 0)
        return nullptr;
    return &*found;
}

const TMemoFramePiece* TMemoFrame::findLast(TCount line) const
{
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), line,
                                        [](TCount l, const TMemoFramePiece& p) { return l < p.line; });
    if (after == pieces_.begin())
        return nullptr;
    const TMemoFramePiece& last = *(after - 1);
    // The highest piece held may not be the line's last one, so its flag is checked too.
    return last.line == line && last.last && last.preeditAt < 0 ? &last : nullptr;
}

const std::vector<TMemoFramePiece>& TMemoFrame::pieces() const { return pieces_; }

bool TMemoFrame::isFilledFor(TMemoRow top, int rows) const { return filled_ && top_ == top && rows_ == rows; }

void TMemoFrame::unfill() { filled_ = false; }

void TMemoFrame::fill(TMemoRow top, int rows, std::vector<TMemoFramePiece> pieces)
{
    pieces_ = std::move(pieces);
    filled_ = true;
    top_ = top;
    rows_ = rows;
}
