#pragma once

#include "TMemoLineProvider.h"
#include "TMemoModel.h"

#include <QString>

#include <optional>

// What the box tells about one of its lines: which of the lines it is, and what a line provider
// adds about it (TMemoLineProvider).
class TMemoLineInfo {
public:
    // "Zeile 8 von 15", counts as countText() writes them; the empty remainder after the last line break, which no
    // count includes, is "Textende nach Zeile 15 von 15". The provider, when there is one, is
    // asked about a counted line while the text is clean. Precondition: line < model.document().size().
    TMemoLineInfo(const TMemoModel& model, TCount line, const TMemoLineProvider* provider,
                  qreal devicePixelRatio);

    // The number, then the provider's note, a line each.
    QString text() const;
    // For a tooltip: the number alone as plain text, or with a note its picture and its text.
    QString toolTip() const;

private:
    QString number_;
    std::optional<TMemoLineProvider::TNote> note_;
};
