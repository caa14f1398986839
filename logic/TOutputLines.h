#pragma once

#include "TLinesDocument.h"
#include "TOutput.h"

// An output with no window: the lines of a document (TLinesDocument), as a run writes them.
class TOutputLines : public TOutput {
public:
    void clear() override;
    void add(const TLines& lines) override;
    TCount lineCount() const override;

    const TLines& document() const;

private:
    TLines document_ = TLinesDocument::emptyDocument();
};
