/*
 * Decides which keys the box takes and works out where a move puts the caret. shortcutOverride and
 * keyPress apply the same two tests, a bound command and typed text, and must agree. The command
 * table calls moveCaret, which asks target() for the new place and carries wantedX_ from one
 * vertical move to the next.
 */
#include "TMemoControl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

// The control's keys.

namespace {

using Move = TMemoControl::Move;

TMemoPos target(const TMemoModel& model, const TMemoView& view, TMemoPos from, Move move, qreal x)
{
    using Step = TMemoModel::Step;
    using Row = TMemoView::RowMove;
    switch (move) {
    case Move::CharLeft: return model.previous(from, Step::Char);
    case Move::CharRight: return model.next(from, Step::Char);
    case Move::WordLeft: return model.previous(from, Step::Word);
    case Move::WordRight: return model.next(from, Step::Word);
    case Move::RowUp: return view.moved(from, Row::Up, x);
    case Move::RowDown: return view.moved(from, Row::Down, x);
    case Move::RowStart: return view.moved(from, Row::Start, x);
    case Move::RowEnd: return view.moved(from, Row::End, x);
    case Move::PageUp: return view.moved(from, Row::PageUp, x);
    case Move::PageDown: return view.moved(from, Row::PageDown, x);
    case Move::DocStart: return TMemoPos();
    case Move::DocEnd: return model.end();
    }
    return from;
}

}  // namespace

// Keys the box takes are its own even where the window binds them to a shortcut.
bool TMemoControl::shortcutOverride(QKeyEvent* event)
{
    if (!commands_.isBound(event) && !TMemoCommands::typesText(event))
        return false;
    event->accept();
    return true;
}

void TMemoControl::keyPress(QKeyEvent* event)
{
    // The table goes first: Enter's event carries text as well, yet must run its new-line row.
    if (commands_.run(event))
        return;
    if (TMemoCommands::typesText(event))
        settleAfterEdit([&] { return model_.type(event->text()); });
    else
        event->ignore();
}

void TMemoControl::moveCaret(Move move, bool extend)
{
    const auto [from, to] = model_.selection();
    // Left and Right without Shift first collapse a selection to its near end.
    if (!extend && model_.hasSelection() && (move == Move::CharLeft || move == Move::CharRight)) {
        // With 3 to 7 selected, Left goes to 3 and Right to 7, not one character further.
        const TMemoPos end = move == Move::CharLeft ? from : to;
        setSelection(end, end);
        return;
    }
    const bool page = move == Move::PageUp || move == Move::PageDown;
    const bool vertical = page || move == Move::RowUp || move == Move::RowDown;
    // Taken before settling, which clears wantedX_. Going down from x 200 through a row ending at
    // 50, the caret is back at 200 on the next long row.
    const qreal x = wantedX_.value_or(view_.xOf(model_.caret()));
    settleAfter([&] {
        // One row of the old page stays in view: with 20 visible rows the view scrolls by 19.
        if (page)
            view_.scrollRows(move == Move::PageUp ? 1 - view_.visibleRows() : view_.visibleRows() - 1);
        const TMemoPos caret = target(model_, view_, model_.caret(), move, x);
        model_.setSelection(extend ? model_.anchor() : caret, caret);
    });
    // Has to follow settleAfter, as settle() has just reset it.
    if (vertical)
        wantedX_ = x;
    if (extend)
        clipboard_.exportSelection();
}
