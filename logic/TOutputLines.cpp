/*
 * Each change replaces the held document with the one TLinesDocument returns; no lines are edited
 * here.
 */
#include "TOutputLines.h"

void TOutputLines::clear() { document_ = TLinesDocument::emptyDocument(); }
void TOutputLines::add(const TLines& lines) { document_ = TLinesDocument::appended(document_, lines); }
TCount TOutputLines::lineCount() const { return TLinesDocument::lineCount(document_); }
const TLines& TOutputLines::document() const { return document_; }
