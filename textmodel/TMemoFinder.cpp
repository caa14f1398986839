/*
 * Finds and counts matches by handing the store to a remembered TTextFinder, whose callbacks look
 * at one line's stored bytes at a time. The callbacks reach the document through the shared
 * searched_, which points at it only during a search, so a line with a remembered rope can be
 * handled by its chunks. A find flushes held lines first; a count leaves them and corrects the
 * finder's total.
 */
#include "TMemoFinder.h"

#include "TTextMatch.h"

#include <algorithm>

class TMemoFinder::TSearching {
public:
    TSearching(TSearched& searched, const TMemoDocument& document) : searched_(searched)
    {
        searched_.document = &document;
    }
    // The callbacks outlive the search, so the pointer is cleared; with no document, ropeOf()
    // gives null.
    ~TSearching() { searched_.document = nullptr; }
    TSearching(const TSearching&) = delete;
    TSearching& operator=(const TSearching&) = delete;

private:
    TSearched& searched_;
};

TMemoFinder::TMemoFinder(int windowBytes) : windowBytes_(windowBytes) {}

const TLineRope* TMemoFinder::TSearched::ropeOf(std::string_view line) const
{
    return document ? document->ropeOfStored(line) : nullptr;
}

// A rope knows where the chunk holding a column begins in its bytes.
StoredUnits::TPlace TMemoFinder::TSearched::placeIn(std::string_view line, std::int64_t column) const
{
    const TLineRope* rope = ropeOf(line);
    // Without a rope the search starts from the line's beginning: unit 0, byte 0.
    if (!rope)
        return {0, 0};
    return rope->chunkPlace(qsizetype(std::clamp<std::int64_t>(column, 0, rope->size())));
}

std::optional<TTextFound> TMemoFinder::find(TMemoDocument& document, TMemoPos from, const TFindQuery& query)
{
    if (query.text.isEmpty())
        return std::nullopt;
    TTextFinder& finder = finderFor(query);
    // Flushing comes first, as the finder reads only the store and would otherwise search stale
    // entries.
    const TLines& lines = document.flushed();
    const TSearching searching(*searched_, document);
    return finder.find(lines, {from.line, from.column}, query.forward, query.wrap);
}

TCount TMemoFinder::count(TMemoDocument& document, const TFindQuery& query)
{
    if (query.text.isEmpty())
        return 0;
    TTextFinder& finder = finderFor(query);
    const TSearching searching(*searched_, document);
    TCount total = finder.count(document.stored());
    // If the store's total is 10, and a held line's stale entry has 3 matches and its rope 5, the
    // result is 10 + 5 - 3 = 12. The stale entry is counted by the same function the finder uses,
    // so exactly what it added comes off.
    for (const auto& [index, line] : document.held()) {
        const std::optional<std::uint64_t> counted = chunks_->matchesIn(*line.rope());
        total += counted ? *counted : countLine_(line.stored());
        total -= countLine_(document.stored().at(index));
    }
    return total;
}

TTextFinder& TMemoFinder::finderFor(const TFindQuery& query)
{
    // Direction and wrap aren't compared, since they are passed with each find and don't affect
    // the remembered counts.
    if (!finder_ || query.text != text_ || query.caseSensitivity != caseSensitivity_) {
        // What the old finder counted goes before the new one counts.
        finder_.reset();
        chunks_.reset();
        const TTextMatch match(query.text, query.caseSensitivity, windowBytes_);
        chunks_ = std::make_shared<TChunkCounts>(match);
        // The callbacks capture copies and shared pointers, not this object. Where a rope has no
        // count to give, the line's bytes are searched whole.
        countLine_ = [match, chunks = chunks_, searched = searched_](std::string_view line) {
            const TLineRope* rope = searched->ropeOf(line);
            const std::optional<std::uint64_t> counted = rope ? chunks->matchesIn(*rope) : std::nullopt;
            return counted ? *counted : match.matchesIn(line);
        };
        const auto findLine = [match, searched = searched_](std::string_view line, std::int64_t column, bool forward) {
            return match.findIn(line, column, forward, searched->placeIn(line, column));
        };
        finder_.emplace(TLineMatch{countLine_, findLine});
        text_ = query.text;
        caseSensitivity_ = query.caseSensitivity;
    }
    return *finder_;
}
