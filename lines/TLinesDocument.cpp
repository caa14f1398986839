/*
 * Appending and counting both turn on whether a document's last entry is empty.
 */
#include "TLinesDocument.h"

#include <cassert>
#include <string>

TLines TLinesDocument::emptyDocument() { return TLines(std::string()); }

TCount TLinesDocument::lineCount(const TLines& document)
{
    assert(!document.empty());
    return document.back().empty() ? document.size() - 1 : document.size();
}

TLines TLinesDocument::appended(const TLines& document, const TLines& lines)
{
    // Going on with no lines would turn {"a"} into {"a", ""}, ending its open line.
    if (lines.empty())
        return document;
    // Drops only an empty remainder: {"a", ""} and {"a"} both give {"a"}.
    const TLines finished = document.slice(0, lineCount(document));
    return finished.concat(lines).pushBack(std::string());
}
