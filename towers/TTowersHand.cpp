/*
 * Lets the user play the towers by hand from a given move, by keys or by mouse, and puts what
 * happens into words. Choosing a tower takes its top disc, and choosing again puts it down; the
 * game itself decides whether either is allowed. Methods that act return the sentence to announce,
 * empty where there is nothing to say, while words() gives the lines that describe the present
 * state. start() must come first, as the other actions work on the game it makes.
 */
#include "TTowersHand.h"

#include <cassert>
#include <utility>

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString moves(TCount count)
{
    return text(countText(count)) + (count == 1 ? QStringLiteral(" Zug") : QStringLiteral(" Züge"));
}

}  // namespace

QString TTowersHand::start(int discs, TCount move)
{
    game_.emplace(TTowerState(discs, move));
    discs_ = discs;
    picked_ = 0;
    pressedPick_ = false;
    hinted_ = false;
    note_.clear();
    return QStringLiteral("Selbst spielen ab Zug %1; Tasten 1, 2, 3 nehmen und legen").arg(text(countText(move)));
}

void TTowersHand::end() { game_.reset(); }

QString TTowersHand::choose(int tower)
{
    assert(on());
    if (picked_ != 0)
        return put(tower);
    if (std::optional<std::string> refused = game_->position().refusalToTake(tower)) {
        note_ = text(*refused);
        return note_;
    }
    picked_ = tower;
    note_ = QStringLiteral("Scheibe %1 von Turm %2 aufgenommen").arg(game_->position().top(tower)).arg(tower);
    return note_;
}

QString TTowersHand::put(int tower)
{
    // The hand is emptied before the outcome is known, so a refused move also leaves the disc on
    // its old tower, to be taken afresh. The position is then unchanged, and a hint already shown
    // stays.
    const int from = std::exchange(picked_, 0);
    if (tower == from) {
        note_.clear();
        return QStringLiteral("Scheibe %1 zurück auf Turm %2").arg(game_->position().top(from)).arg(from);
    }
    if (std::optional<std::string> refused = game_->play(from, tower)) {
        note_ = text(*refused);
        return note_;
    }
    return moved(QString(), *game_->lastMove());
}

// After a move made, taken back or made again: the hint is the old position's.
QString TTowersHand::moved(const QString& what, const TTowerMove& move)
{
    hinted_ = false;
    note_ = what + text(moveText(move));
    QString said = note_ + QStringLiteral("; eigene Züge: ") + text(countText(game_->made()));
    if (game_->solved())
        said += QStringLiteral(". ") + doneWords();
    return said;
}

QString TTowersHand::press(int tower)
{
    // Remembers whether this press did the taking, which release() needs to tell a click from a
    // drag. Press and release on 1 take the disc and keep it; press on 1 and release on 3 put it
    // on 3. With a disc already taken, a press does nothing and the release puts it down. After a
    // refused press nothing is picked, so the release stays silent.
    pressedPick_ = picked_ == 0;
    return pressedPick_ ? choose(tower) : QString();
}

QString TTowersHand::release(int tower)
{
    const bool pressedPick = std::exchange(pressedPick_, false);
    if (picked_ == 0 || (pressedPick && tower == picked_))
        return QString();
    return choose(tower);
}

QString TTowersHand::drop()
{
    if (!on() || picked_ == 0)
        return QString();
    // Putting a disc on the tower it came from is no move, so the count stays as it is.
    return put(picked_);
}

QString TTowersHand::undo()
{
    assert(on());
    // The tops may change under a picked tower, so the disc is laid back first, even if there
    // turns out to be no move to take back.
    picked_ = 0;
    const std::optional<TTowerMove> move = game_->undo();
    return move ? moved(QStringLiteral("Zurückgenommen: "), *move) : QStringLiteral("Kein Zug zum Zurücknehmen");
}

QString TTowersHand::redo()
{
    assert(on());
    picked_ = 0;
    const std::optional<TTowerMove> move = game_->redo();
    return move ? moved(QStringLiteral("Wiederholt: "), *move) : QStringLiteral("Kein Zug zum Wiederholen");
}

QString TTowersHand::hint()
{
    assert(on());
    // hintWords() reads the next move without a check, so a solved game must be turned away here.
    // hinted_ is thus set only while a move is left, and moved() clears it after each change,
    // which lets words() call hintWords() too.
    if (game_->solved())
        return QStringLiteral("Alle Scheiben liegen schon auf Turm 3");
    hinted_ = true;
    return hintWords().replace(u'\n', QStringLiteral("; "));
}

QString TTowersHand::hintWords() const
{
    const TShortestWay way = game_->shortestWay();
    return QStringLiteral("Tipp: ") + text(moveText(*way.next)) + QStringLiteral("\nKürzeste Lösung von hier: ")
        + moves(way.moves);
}

// The learner's moves against the fewest from the start, and from the move taken over at.
QString TTowersHand::doneWords() const
{
    const TCount made = game_->made();
    const TCount fewest = TTowerState::movesOf(discs_);
    const TCount from = game_->startMove();
    if (from == 0)
        return QStringLiteral("Geschafft: %1 (kürzeste Lösung: %2)").arg(moves(made), moves(fewest));
    // With 3 discs taken over at move 3, the fewest are 7 from the start and 7 - 3 = 4 from there.
    return QStringLiteral("Geschafft: %1 ab Zug %2 (kürzeste Lösung: %3, ab Zug %2: %4)")
        .arg(moves(made), text(countText(from)), moves(fewest), moves(fewest - from));
}

QStringList TTowersHand::words() const
{
    if (!on())
        return {};
    QStringList lines{QStringLiteral("Selbst spielen ab Zug %1: die Türme folgen der Ausgabe nicht mehr.")
                          .arg(text(countText(game_->startMove()))),
                      QStringLiteral("Eigene Züge: ") + text(countText(game_->made())), text(game_->position().text())};
    if (!note_.isEmpty())
        lines.append(note_);
    if (hinted_)
        lines.append(hintWords().split(u'\n'));
    if (game_->solved())
        lines.append(doneWords());
    return lines;
}
