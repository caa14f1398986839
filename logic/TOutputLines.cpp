#include "TOutputLines.h"

#include <cassert>

TLines TOutputLines::emptyDocument() { return TLines(std::string()); }

TCount TOutputLines::countOf(const TLines& document)
{
    assert(!document.empty());
    return document.back().empty() ? document.size() - 1 : document.size();
}

TLines TOutputLines::appended(const TLines& document, const TLines& lines)
{
    if (lines.empty())
        return document;
    const TLines finished = document.slice(0, countOf(document));
    return finished.concat(lines).pushBack(std::string());
}

void TOutputLines::clear() { document_ = emptyDocument(); }
void TOutputLines::add(const TLines& lines) { document_ = appended(document_, lines); }
TCount TOutputLines::lineCount() const { return countOf(document_); }
const TLines& TOutputLines::document() const { return document_; }
