#pragma once

#include "TMemoChange.h"
#include "TMemoLayout.h"
#include "TMemoPieces.h"
#include "TMemoPos.h"
#include "TMemoRow.h"

#include <memory>
#include <optional>
#include <vector>

// One piece of a line laid out: the rows the view shows of it.
struct TMemoFramePiece {
    TCount line = 0;
    int piece = 0;
    TMemoPiece part;     // its columns in the line
    bool last = true;    // the line's last piece
    int preeditAt = -1;  // where the input method's text shows in it, or -1
    TMemoLayout::Layout layout;  // shared with the pieces of the same text

    int rows() const { return layout->lineCount(); }
};

// The laid-out pieces in view, from the one holding the top row down to the view's bottom, kept
// from frame to frame. A change of the text lets go only of the pieces of the lines it replaced
// and renumbers those after it, so that after a typed key only the piece it changed is laid out
// again; every question about the rows in view is answered from here.
class TMemoFrame {
public:
    // The version of the text the pieces are numbered for.
    quint64 version() const;
    // Brings the pieces to a later version; with no change to go by, lets go of them all.
    void follow(quint64 version, const std::optional<TMemoChange>& change);
    // Lets go of every piece: the layouts went stale (another font or width).
    void clear();

    // A piece laid out by a walk over rows off screen, kept until the next change: the frame
    // that shows them after a jump or a scroll takes them from here.
    void remember(TMemoFramePiece piece);

    // A kept piece without input-method text, in view or walked over. O(log pieces + walked).
    const TMemoFramePiece* find(TCount line, int piece) const;
    // The kept last piece of a line, likewise.
    const TMemoFramePiece* findLast(TCount line) const;
    // The pieces from the top row down, as fill() left them; renumbered, some perhaps dropped,
    // after follow() until the next fill.
    const std::vector<TMemoFramePiece>& pieces() const;
    // Whether the pieces are those of a fill for this top row and height since the last change.
    bool isFilledFor(TMemoRow top, int rows) const;
    // The next question fills the pieces anew, keeping what it can: the input method's text moved.
    void unfill();
    void fill(TMemoRow top, int rows, std::vector<TMemoFramePiece> pieces);

private:
    // About two screens of rows: a jump walks back one screen from its target, then fills one.
    static constexpr size_t kWalkedPieces = 128;

    quint64 version_ = 0;
    std::vector<TMemoFramePiece> pieces_;  // ordered by line, then piece
    std::vector<TMemoFramePiece> walked_;
    bool filled_ = false;
    TMemoRow top_;
    int rows_ = 0;
};
