#pragma once

#include "TFindQuery.h"
#include "TLineRope.h"
#include "TMemoPos.h"
#include "TTextFinder.h"

#include <memory>
#include <optional>

// The box's searches over its document. The finder of the last search text and case option is
// kept, with what it has counted, so that searching on, counting, or searching again after edits
// costs only the nodes that changed since (TTextFinder); another text or case option starts anew.
class TMemoSearch {
public:
    // Long lines are searched in windows of about `windowBytes` of their bytes (TTextMatch).
    explicit TMemoSearch(int windowBytes);

    // Forward: the first match beginning at or after `from`; backward: the last ending at or
    // before it; with the query's wrap, on from the other end. None for an empty search text.
    // `fromLine`, where the caller holds it, is the rope of line from.line: then the search there
    // starts where it knows `from` is, without counting the units before it.
    std::optional<TTextFound> find(const TLines& document, TMemoPos from, const TFindQuery& query,
                                   const TLineRope* fromLine = nullptr);
    // Matches in the whole document, exact up to 2^128 - 1.
    TCount count(const TLines& document, const TFindQuery& query);

private:
    TTextFinder& finderFor(const TFindQuery& query);

    // The line a search starts in, as its rope, while the search runs: the finder's matcher
    // shares it.
    struct TFromLine {
        const char* bytes = nullptr;
        const TLineRope* rope = nullptr;

        TStoredUnits::TPlace placeIn(std::string_view line, std::int64_t column) const;
    };

    int windowBytes_;
    std::shared_ptr<TFromLine> fromLine_ = std::make_shared<TFromLine>();
    QString text_;
    Qt::CaseSensitivity caseSensitivity_ = Qt::CaseInsensitive;
    std::optional<TTextFinder> finder_;
};
