#pragma once

#include "TCallChain.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the list "Aufrufe" shows at a move of a run: a row for each call active when the move's
// line is written, outermost first, and one of them selected: the innermost, unless the learner
// picked another, which stays selected while its depth is active. For the selected call it says
// its procedure's four steps with the one running marked, how far it is, and where its first and
// last moves are. Works without a window; the calls come from the move's bits (TCallChain), and a
// row's text is built only when asked for.
class TCallsModel {
public:
    // The row the list shows at move 0 and before any run.
    static const QString kNoCall;

    // A run of `discs` discs at `move`. Returns the first row whose text changed: the rows past it
    // changed too or went; rowCount() or more when none did. Precondition: as TCallChain's.
    // O(discs).
    int show(int discs, TCount move);
    // No run: no rows.
    void clear();

    int discs() const { return chain_ ? chain_->discs() : 0; }
    TCount move() const { return chain_ ? chain_->move() : 0; }
    // The calls' rows, or the one row kNoCall at move 0; none without a run.
    int rowCount() const;
    QString rowText(int row) const;
    // The selected call's row; -1 when no call runs.
    int selected() const;
    // The learner selects a call's row: it stays selected while its depth is active; picking the
    // innermost row follows the innermost call again.
    void pick(int row);

    // The selected call's lines, first and last (1-based); none when no call runs.
    std::optional<std::pair<TCount, TCount>> selectedLines() const;
    // Its procedure, four short steps, and the one it is in (1 to 3; the first, "no discs", is
    // never running while the call is active); -1 when no call runs.
    QStringList procedure() const;
    int runningStep() const;
    // Its lines and how many of its moves are made: "Zeilen 1 bis 15: 3 von 15 Zügen gemacht";
    // empty when no call runs.
    QString progress() const;
    // The innermost call in one short phrase for a step's announcement: "Aufruf in Tiefe 4:
    // 1 Scheibe von Turm 2 nach Turm 3 über Turm 1"; empty when no call runs.
    QString innermost() const;

private:
    const TCall* selectedCall() const;

    std::optional<TCallChain> chain_;
    std::optional<int> picked_;  // a depth the learner picked, while it is active
};
