#include "TMemoSearch.h"

#include "TTextMatch.h"

TMemoSearch::TMemoSearch(int windowBytes) : windowBytes_(windowBytes) {}

std::optional<TTextFound> TMemoSearch::find(const TLines& document, TMemoPos from, const TFindQuery& query)
{
    if (query.text.isEmpty())
        return std::nullopt;
    return finderFor(query).find(document, {from.line, from.column}, query.forward, query.wrap);
}

TCount TMemoSearch::count(const TLines& document, const TFindQuery& query)
{
    return query.text.isEmpty() ? TCount(0) : finderFor(query).count(document);
}

TTextFinder& TMemoSearch::finderFor(const TFindQuery& query)
{
    if (!finder_ || query.text != text_ || query.caseSensitivity != caseSensitivity_) {
        finder_.reset();  // the old memo goes before the new one grows
        finder_.emplace(TTextMatch(query.text, query.caseSensitivity, windowBytes_).lineMatcher());
        text_ = query.text;
        caseSensitivity_ = query.caseSensitivity;
    }
    return *finder_;
}
