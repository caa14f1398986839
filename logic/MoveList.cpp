#include "MoveList.h"

#include <stdexcept>
#include <vector>

std::string moveLine(int disc, int fromTower, int toTower)
{
    return "verschiebe Scheibe " + std::to_string(disc) + " von Turm" + std::to_string(fromTower)
        + " nach Turm" + std::to_string(toTower);
}

namespace {

// Appends the moves of count discs, in the order made.
void addMoves(TLines::Builder& builder, int count, int from, int via, int to)
{
    if (count <= 0)
        return;
    addMoves(builder, count - 1, from, to, via);
    builder.add(moveLine(count, from, to));
    addMoves(builder, count - 1, via, from, to);
}

// The most discs whose moves are packed into one bundle of lines (63 lines): a read of
// consecutive lines then steps through a bundle, not a node a line, and the list is a few levels
// shallower and half as many nodes.
constexpr int kBundledDiscs = 6;
static_assert((1 << kBundledDiscs) - 1 <= TLinesCapacities{}.bundleLines);

// The sub-lists of one listing, by disc count. Within a listing a count meets at most the six
// orders of the three towers, so a short scan per count finds a built sub-list.
class TMoveMemo {
public:
    explicit TMoveMemo(int count) : levels_(size_t(count) + 1) {}

    TLines moves(int count, int from, int via, int to)
    {
        if (count <= 0)
            return {};
        auto& level = levels_[size_t(count)];
        for (const Entry& e : level)
            if (e.from == from && e.via == via && e.to == to)
                return e.lines;
        TLines lines;
        if (count <= kBundledDiscs) {
            TLines::Builder builder;
            addMoves(builder, count, from, via, to);
            lines = builder.finish();
        } else {
            // The upper discs go to the intermediate tower, the largest to the target, then the
            // upper discs after it.
            lines = TLines::join(moves(count - 1, from, to, via), moveLine(count, from, to),
                                 moves(count - 1, via, from, to));
        }
        level.push_back({from, via, to, lines});
        return lines;
    }

private:
    struct Entry {
        int from, via, to;
        TLines lines;
    };
    std::vector<std::vector<Entry>> levels_;
};

// Whether the moves of count discs fit beside the lines the output holds.
bool hasRoomFor(const TOutput& output, int count)
{
    if (count <= 0)
        return true;
    if (count > kMaxListedDiscs)
        return false;
    return (TCount(1) << count) - 1 <= TOutput::kMaxLines - output.lineCount();
}

}  // namespace

TLines moveList(int count, int fromTower, int viaTower, int toTower)
{
    if (count > kMaxListedDiscs)
        throw std::length_error("too many discs for an output to hold their moves: " + std::to_string(count));
    if (count <= 0)
        return {};
    return TMoveMemo(count).moves(count, fromTower, viaTower, toTower);
}

void MoveDiscs(TOutput& output, int count, int fromTower, int viaTower, int toTower)
{
    if (hasRoomFor(output, count))
        output.add(moveList(count, fromTower, viaTower, toTower));
}
