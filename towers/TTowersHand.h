#pragma once

#include "THandGame.h"

#include <QString>
#include <QStringList>

#include <optional>

// The learner's own moves in the towers' window, with no window: a tower chosen by its number
// (keys 1, 2, 3) or by the mouse picks its top disc up, the next puts it down; the pick can be
// dropped; moves are taken back and made again; a hint names the next move of the shortest way
// to tower 3. The window shows words() under the picture and says what each command returns:
// one short sentence for what changed, empty where nothing did.
class TTowersHand {
public:
    // Playing starts from the towers after that move of the run, which they no longer follow.
    // Precondition: 1 <= discs <= TTowerState::kMaxDiscs, move <= TTowerState::movesOf(discs).
    QString start(int discs, TCount move);
    // Back to the run's moves.
    void end();
    bool on() const { return game_.has_value(); }
    // Precondition: on().
    const THandGame& game() const { return *game_; }
    // The tower whose top disc is lifted, 0 for none.
    int picked() const { return picked_; }

    // The first choice picks, the next puts the disc there (its own tower puts it back); a move
    // against the rules is refused, the towers unchanged and the pick dropped.
    QString choose(int tower);
    // The mouse: pressed on a tower and released on another moves its disc there; released on the
    // same one leaves the disc lifted for a click on the other, as a choice of each.
    QString press(int tower);
    QString release(int tower);
    // Esc: the lifted disc back down. Empty where none was lifted.
    QString drop();
    QString undo();
    QString redo();
    QString hint();

    // A line each: that the towers left the list, the moves made, the towers, then what the last
    // command had to say, the hint while it holds and, at the goal, "Geschafft".
    QStringList words() const;

private:
    QString put(int tower);
    QString moved(const QString& what, const TTowerMove& move);
    QString hintWords() const;
    QString doneWords() const;

    std::optional<THandGame> game_;
    int discs_ = 0;
    int picked_ = 0;
    bool pressedPick_ = false;  // the pick came with the press now down
    bool hinted_ = false;       // the hint holds until the towers change
    QString note_;              // what the last command said that stays under the picture
};
