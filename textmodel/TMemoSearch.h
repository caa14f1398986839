#pragma once

#include "TFindQuery.h"
#include "TMemoPos.h"
#include "TTextFinder.h"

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
    std::optional<TTextFound> find(const TLines& document, TMemoPos from, const TFindQuery& query);
    // Matches in the whole document, exact up to 2^128 - 1.
    TCount count(const TLines& document, const TFindQuery& query);

private:
    TTextFinder& finderFor(const TFindQuery& query);

    int windowBytes_;
    QString text_;
    Qt::CaseSensitivity caseSensitivity_ = Qt::CaseInsensitive;
    std::optional<TTextFinder> finder_;
};
