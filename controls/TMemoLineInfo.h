#pragma once

#include "TMemoModel.h"
#include "TTowerState.h"

#include <QString>

#include <optional>

// What the box tells about one of its lines: which of the lines it is, and, while the box holds a
// run's list as the run made it (TMemoModel::runDiscs), the towers after that line's move.
class TMemoLineInfo {
public:
    // Precondition: line < model.document().size().
    TMemoLineInfo(const TMemoModel& model, TCount line);

    // "Zeile 8 von 15" in full digits; the empty remainder after the last line break, which no
    // count includes, is "Textende nach Zeile 15 von 15".
    const QString& number() const;
    const std::optional<TTowerState>& towers() const;
    // The number, then the towers as text ("Turm 1: 4, 3; ..."), a line each.
    QString text() const;
    // For a tooltip: the number alone as plain text, or with the towers their picture (for a
    // screen of that pixel ratio) and the towers as text.
    QString toolTip(qreal devicePixelRatio) const;

private:
    QString number_;
    std::optional<TTowerState> towers_;
};
