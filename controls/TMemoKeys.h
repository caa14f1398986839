#pragma once

#include <QKeySequence>

#include <optional>

class QKeyEvent;

// What the box's keys mean, apart from what they do: one table of every binding, the edit keys
// among them, and which keys type their text.
namespace TMemoKeys {

enum class Command { Undo, Redo, Copy, Cut, Paste, SelectAll, Menu,
                     GoToLine, Find, FindNext, FindPrevious, WhichLine,
                     DeleteBack, DeleteForward, DeleteWordBack, DeleteWordForward, NewLine,
                     Move, Select };
enum class Move { CharLeft, CharRight, WordLeft, WordRight, RowUp, RowDown, RowStart, RowEnd,
                  PageUp, PageDown, DocStart, DocEnd };

// A key's command; Move and Select (which extends the selection) go where `move` says.
struct TAction {
    Command command;
    Move move = Move::CharLeft;

    bool operator==(const TAction&) const = default;
};

// The platform's standard keys (QKeySequence::StandardKey) where Qt has one, so that the box
// binds what the platform's edits bind and its menu shows; besides them the Windows and X11
// clipboard and redo keys everywhere, and the box's own keys for reaching lines, which win
// over a platform's binding of the same key (Ctrl+G goes to a line, as in Notepad).
std::optional<TAction> actionFor(const QKeyEvent* event);
// The first key of a command, as a menu shows it.
QKeySequence shortcutOf(Command command);
// Ctrl or Alt alone make a shortcut; both together are AltGr on Windows keyboards, and type.
bool isTypedText(const QKeyEvent* event);

}  // namespace TMemoKeys
