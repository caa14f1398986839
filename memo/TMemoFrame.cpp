/*
 * Holds laid-out pieces in two stores and looks them up by line and piece number: a sorted list
 * that fill() replaces whole, and an unsorted one that remember() appends to. The keys are line
 * numbers of one version of the text, so follow() has to run after a change before a lookup can be
 * right. Lookups search the sorted list by halves, then the other from end to end. The pointers
 * they return lead into these vectors and hold only until the next call that alters them.
 */
#include "TMemoFrame.h"

#include <algorithm>
#include <tuple>

quint64 TMemoFrame::version() const { return version_; }

namespace {

auto keyOf(const TMemoFramePiece& piece) { return std::tuple(piece.line, piece.piece); }

// The pieces of lines the change left, renumbered; their order stays.
void renumber(std::vector<TMemoFramePiece>& pieces, const TMemoChange& change)
{
    std::vector<TMemoFramePiece> kept;
    kept.reserve(pieces.size());
    for (TMemoFramePiece& piece : pieces) {
        if (const std::optional<TCount> line = change.lineAfter(piece.line)) {
            piece.line = *line;
            kept.push_back(std::move(piece));
        }
    }
    pieces = std::move(kept);
}

// False for a piece with input-method text: its layout holds characters the line doesn't have, so
// its columns would mislead a lookup.
bool isShown(const TMemoFramePiece& piece) { return piece.preeditAt < 0; }

}  // namespace

void TMemoFrame::follow(quint64 version, const std::optional<TMemoChange>& change)
{
    version_ = version;
    if (!change) {
        clear();
        return;
    }
    if (change->isEmpty())
        return;
    // Even pieces that all survive may now stand on other rows, so the view needs a new fill,
    // which can find them here.
    filled_ = false;
    renumber(pieces_, *change);
    renumber(walked_, *change);
}

void TMemoFrame::clear()
{
    pieces_.clear();
    walked_.clear();
    filled_ = false;
}

void TMemoFrame::remember(TMemoFramePiece piece)
{
    // A full store is emptied rather than trimmed: the 129th piece starts it afresh.
    if (walked_.size() >= kWalkedPieces)
        walked_.clear();
    walked_.push_back(std::move(piece));
}

const TMemoFramePiece* TMemoFrame::find(TCount line, int piece) const
{
    const auto key = std::tuple(line, piece);
    const auto found = std::lower_bound(pieces_.begin(), pieces_.end(), key,
                                        [](const TMemoFramePiece& p, const auto& k) { return keyOf(p) < k; });
    if (found != pieces_.end() && keyOf(*found) == key)
        return isShown(*found) ? &*found : nullptr;
    const auto walked = std::find_if(walked_.begin(), walked_.end(),
                                     [&](const TMemoFramePiece& p) { return keyOf(p) == key && isShown(p); });
    return walked == walked_.end() ? nullptr : &*walked;
}

const TMemoFramePiece* TMemoFrame::findLast(TCount line) const
{
    const auto isLast = [&](const TMemoFramePiece& p) { return p.line == line && p.last && isShown(p); };
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), line,
                                        [](TCount l, const TMemoFramePiece& p) { return l < p.line; });
    if (after != pieces_.begin() && isLast(*(after - 1)))
        return &*(after - 1);
    const auto walked = std::find_if(walked_.begin(), walked_.end(), isLast);
    return walked == walked_.end() ? nullptr : &*walked;
}

const std::vector<TMemoFramePiece>& TMemoFrame::pieces() const { return pieces_; }

bool TMemoFrame::isFilledFor(TMemoRow top, int rows) const { return filled_ && top_ == top && rows_ == rows; }

void TMemoFrame::unfill() { filled_ = false; }

// Precondition: the pieces are sorted by line, then piece, as the binary searches rely on it.
void TMemoFrame::fill(TMemoRow top, int rows, std::vector<TMemoFramePiece> pieces)
{
    pieces_ = std::move(pieces);
    filled_ = true;
    top_ = top;
    rows_ = rows;
}
