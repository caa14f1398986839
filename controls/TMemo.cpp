#include "TMemo.h"

#include "TOutputLines.h"

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent), document_(TOutputLines::emptyDocument()) {}

void TMemo::clear() { document_ = TOutputLines::emptyDocument(); }
void TMemo::add(const TLines& lines) { document_ = TOutputLines::appended(document_, lines); }
TCount TMemo::lineCount() const { return TOutputLines::countOf(document_); }
const TLines& TMemo::document() const { return document_; }
