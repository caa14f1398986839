#pragma once

#include <QKeySequence>

#include <optional>

class QKeyEvent;

// What the box's keys mean, apart from what they do: the shortcuts, the navigation keys and which
// keys type their text.
namespace TMemoKeys {

enum class Command { Undo, Redo, Copy, Cut, Paste, SelectAll, Menu,
                     GoToLine, Find, FindNext, FindPrevious, WhichLine };
enum class Move { CharLeft, CharRight, WordLeft, WordRight, RowUp, RowDown, RowStart, RowEnd,
                  PageUp, PageDown, DocStart, DocEnd };

// Windows' and X11's clipboard keys both, both redo keys, and the menu keys.
std::optional<Command> commandFor(const QKeyEvent* event);
// The first key of a command, as a menu shows it.
QKeySequence shortcutOf(Command command);
// The move a navigation key makes, with or without Ctrl; Shift only extends it.
std::optional<Move> moveFor(const QKeyEvent* event);
// Ctrl or Alt alone make a shortcut; both together are AltGr on Windows keyboards, and type.
bool isTypedText(const QKeyEvent* event);

}  // namespace TMemoKeys
