/*
 * Walks a rope chunk by chunk, carrying the unit where the next match may begin. Each chunk's run
 * comes from the remembered counts or is counted now; then the seam after it is searched from
 * where that run stopped. A match found there adds one and moves the walk to the chunk and unit
 * where it ends, otherwise the walk starts the next chunk at unit 0. A chunk that can't be counted
 * makes the whole result none.
 */
#include "TChunkCounts.h"

#include "StoredUnits.h"

#include <algorithm>
#include <functional>
#include <string>

TChunkCounts::TChunkCounts(TTextMatch match, std::size_t most) : match_(std::move(match)), most_(most) {}

std::size_t TChunkCounts::TKeyHash::operator()(const TKey& key) const
{
    std::size_t hash = std::hash<const char*>()(key.bytes);
    for (const std::size_t part : {key.size, std::size_t(key.from)})
        hash ^= std::hash<std::size_t>()(part) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

std::size_t TChunkCounts::remembered() const { return counted_.size(); }

std::optional<std::uint64_t> TChunkCounts::matchesIn(const TLineRope& rope)
{
    std::uint64_t matches = 0;
    qsizetype from = 0;
    for (qsizetype k = 0; k < rope.chunkCount();) {
        const std::optional<TTextMatch::TRun> run = inChunk(rope.chunk(k), from);
        if (!run)
            return std::nullopt;
        matches += run->matches;
        const std::optional<TUnit> across = acrossSeam(rope, k, run->next);
        if (!across) {
            ++k;
            from = 0;
            continue;
        }
        ++matches;
        std::tie(k, from) = *across;
    }
    return matches;
}

std::optional<TTextMatch::TRun> TChunkCounts::inChunk(const TLineRope::TChunk& chunk, qsizetype from)
{
    const TKey key{chunk.bytes.data(), chunk.bytes.size(), from};
    const auto counted = counted_.find(key);
    // Neither owner ordering before the other means one shared control block, a test that still
    // holds once the chunk itself is gone.
    if (counted != counted_.end() && !counted->second.owner.owner_before(chunk.owner)
        && !chunk.owner.owner_before(counted->second.owner))
        return counted->second.run;
    const std::optional<TTextMatch::TRun> run = match_.matchesFrom(chunk.bytes, from);
    if (!run)
        return std::nullopt;
    if (counted_.size() >= most_)
        counted_.clear();
    // Assigns as well as inserts, because the key may still be there with another owner's count,
    // which a plain insert would leave.
    counted_.insert_or_assign(key, TCounted{chunk.owner, *run});
    return run;
}

// A match that crosses the seam begins in the chunk's last length() - 1 units: those, and as
// many code points of the chunks after it, are searched.
std::optional<TChunkCounts::TUnit> TChunkCounts::acrossSeam(const TLineRope& rope, qsizetype k, qsizetype from) const
{
    const TLineRope::TChunk& chunk = rope.chunk(k);
    const qsizetype reach = match_.length() - 1;
    // With a length of 3 the reach is 2, so a chunk of 10 units is searched from unit 8, or from 9
    // if the last match ended there.
    const qsizetype begin = std::max(from, chunk.units - reach);
    if (reach <= 0 || begin >= chunk.units || k + 1 >= rope.chunkCount())
        return std::nullopt;
    const std::optional<StoredUnits::TPlace> start = StoredUnits::placeOf(chunk.bytes, begin);
    if (!start)
        return std::nullopt;
    std::string seam(chunk.bytes.substr(start->byte));
    const qsizetype before = chunk.units - start->column;
    qsizetype after = 0;
    for (qsizetype j = k + 1; j < rope.chunkCount() && after < reach; ++j) {
        const TLineRope::TChunk& next = rope.chunk(j);
        seam.append(next.bytes.substr(0, StoredUnits::codePointsAfter(next.bytes, 0, reach - after)));
        after += next.units;
    }
    const std::optional<TColumnRange> found = match_.findIn(seam, begin - start->column, true);
    // A match beginning at or past `before` lies wholly in later chunks, and is left for their own
    // counts.
    if (!found || found->begin >= before)
        return std::nullopt;
    qsizetype j = k + 1;
    qsizetype end = qsizetype(found->end) - before;
    // An end of 3 past a next chunk of 1 unit becomes unit 2 of the chunk after it; an end equal
    // to a chunk's units stays in that chunk.
    while (end > rope.chunk(j).units) {
        end -= rope.chunk(j).units;
        ++j;
    }
    return TUnit{j, end};
}
