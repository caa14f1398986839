#include "TMemoKeys.h"

#include <QKeyEvent>

#include <algorithm>
#include <vector>

namespace TMemoKeys {

namespace {

using Std = QKeySequence::StandardKey;

// One binding: a standard key of the platform, or one key combination of the box's own.
struct TBinding {
    Std standard;
    QKeyCombination keys;
    TAction action;
};

// A binding as the keys it stands for on this platform.
struct TResolved {
    QKeyCombination keys;
    TAction action;
};

constexpr TBinding own(QKeyCombination keys, Command command) { return {QKeySequence::UnknownKey, keys, {command}}; }
constexpr TBinding platform(Std standard, Command command, Move move = Move::CharLeft)
{
    return {standard, QKeyCombination(), {command, move}};
}
constexpr TBinding moves(Std standard, Move move) { return platform(standard, Command::Move, move); }
constexpr TBinding selects(Std standard, Move move) { return platform(standard, Command::Select, move); }

// First match wins. Ctrl+I for "which line is this": I as in information, free in a plain-text box.
const TBinding kBindings[] = {
    own(Qt::CTRL | Qt::Key_G, Command::GoToLine),
    own(Qt::CTRL | Qt::Key_I, Command::WhichLine),
    platform(QKeySequence::Undo, Command::Undo),
    platform(QKeySequence::Redo, Command::Redo),
    platform(QKeySequence::Copy, Command::Copy),
    platform(QKeySequence::Cut, Command::Cut),
    platform(QKeySequence::Paste, Command::Paste),
    platform(QKeySequence::SelectAll, Command::SelectAll),
    platform(QKeySequence::Find, Command::Find),
    platform(QKeySequence::FindNext, Command::FindNext),
    platform(QKeySequence::FindPrevious, Command::FindPrevious),
    platform(QKeySequence::DeleteStartOfWord, Command::DeleteWordBack),
    platform(QKeySequence::DeleteEndOfWord, Command::DeleteWordForward),
    platform(QKeySequence::Delete, Command::DeleteForward),
    platform(QKeySequence::InsertParagraphSeparator, Command::NewLine),
    platform(QKeySequence::InsertLineSeparator, Command::NewLine),
    moves(QKeySequence::MoveToPreviousChar, Move::CharLeft),
    moves(QKeySequence::MoveToNextChar, Move::CharRight),
    moves(QKeySequence::MoveToPreviousWord, Move::WordLeft),
    moves(QKeySequence::MoveToNextWord, Move::WordRight),
    moves(QKeySequence::MoveToPreviousLine, Move::RowUp),
    moves(QKeySequence::MoveToNextLine, Move::RowDown),
    moves(QKeySequence::MoveToStartOfLine, Move::RowStart),
    moves(QKeySequence::MoveToEndOfLine, Move::RowEnd),
    moves(QKeySequence::MoveToPreviousPage, Move::PageUp),
    moves(QKeySequence::MoveToNextPage, Move::PageDown),
    moves(QKeySequence::MoveToStartOfDocument, Move::DocStart),
    moves(QKeySequence::MoveToEndOfDocument, Move::DocEnd),
    selects(QKeySequence::SelectPreviousChar, Move::CharLeft),
    selects(QKeySequence::SelectNextChar, Move::CharRight),
    selects(QKeySequence::SelectPreviousWord, Move::WordLeft),
    selects(QKeySequence::SelectNextWord, Move::WordRight),
    selects(QKeySequence::SelectPreviousLine, Move::RowUp),
    selects(QKeySequence::SelectNextLine, Move::RowDown),
    selects(QKeySequence::SelectStartOfLine, Move::RowStart),
    selects(QKeySequence::SelectEndOfLine, Move::RowEnd),
    selects(QKeySequence::SelectPreviousPage, Move::PageUp),
    selects(QKeySequence::SelectNextPage, Move::PageDown),
    selects(QKeySequence::SelectStartOfDocument, Move::DocStart),
    selects(QKeySequence::SelectEndOfDocument, Move::DocEnd),
    // Qt's standard Backspace binds only the Mac's Meta+H: the key itself, as Qt's edits take it.
    platform(QKeySequence::Backspace, Command::DeleteBack),
    own(QKeyCombination(Qt::Key_Backspace), Command::DeleteBack),
    own(Qt::SHIFT | Qt::Key_Backspace, Command::DeleteBack),
    // Windows' and X11's clipboard and redo keys both, on every platform; and the menu keys.
    own(Qt::CTRL | Qt::Key_Y, Command::Redo),
    own(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Command::Redo),
    own(Qt::CTRL | Qt::Key_Insert, Command::Copy),
    own(Qt::SHIFT | Qt::Key_Delete, Command::Cut),
    own(Qt::SHIFT | Qt::Key_Insert, Command::Paste),
    own(QKeyCombination(Qt::Key_F3), Command::FindNext),
    own(Qt::SHIFT | Qt::Key_F3, Command::FindPrevious),
    own(QKeyCombination(Qt::Key_Menu), Command::Menu),
    own(Qt::SHIFT | Qt::Key_F10, Command::Menu),
};

// The table as this platform's keys, in its order. Resolved once: asking Qt for a standard
// key's bindings costs a list each time, and a key press asks twice (shortcut override, press).
const std::vector<TResolved>& resolved()
{
    static const std::vector<TResolved> table = [] {
        std::vector<TResolved> keys;
        for (const TBinding& binding : kBindings) {
            if (binding.standard == QKeySequence::UnknownKey) {
                keys.push_back({binding.keys, binding.action});
                continue;
            }
            for (const QKeySequence& sequence : QKeySequence::keyBindings(binding.standard)) {
                if (sequence.count() == 1)
                    keys.push_back({sequence[0], binding.action});
            }
        }
        return keys;
    }();
    return table;
}

}  // namespace

std::optional<TAction> actionFor(const QKeyEvent* event)
{
    // As QKeyEvent::matches takes a key: the keypad's and the group switch's keys are the same.
    const QKeyCombination keys(event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier),
                               Qt::Key(event->key()));
    const std::vector<TResolved>& table = resolved();
    const auto found = std::find_if(table.begin(), table.end(), [&](const TResolved& r) { return r.keys == keys; });
    return found == table.end() ? std::nullopt : std::optional(found->action);
}

QKeySequence shortcutOf(Command command)
{
    const std::vector<TResolved>& table = resolved();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const TResolved& r) { return r.action.command == command; });
    return found == table.end() ? QKeySequence() : QKeySequence(found->keys);
}

bool isTypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool shortcut = (chord != Qt::NoModifier && chord != (Qt::ControlModifier | Qt::AltModifier))
        || (event->modifiers() & Qt::MetaModifier);
    if (text.isEmpty() || shortcut)
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace TMemoKeys
