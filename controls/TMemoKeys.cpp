#include "TMemoKeys.h"

#include <QKeyEvent>

#include <algorithm>

namespace TMemoKeys {

namespace {

struct TShortcut {
    QKeyCombination keys;
    Command command;
};

// Ctrl+I for "which line is this": I as in information, free in a plain-text box.
const TShortcut kShortcuts[] = {
    {Qt::CTRL | Qt::Key_Z, Command::Undo},      {Qt::CTRL | Qt::Key_Y, Command::Redo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Command::Redo},
    {Qt::CTRL | Qt::Key_C, Command::Copy},      {Qt::CTRL | Qt::Key_Insert, Command::Copy},
    {Qt::CTRL | Qt::Key_X, Command::Cut},       {Qt::SHIFT | Qt::Key_Delete, Command::Cut},
    {Qt::CTRL | Qt::Key_V, Command::Paste},     {Qt::SHIFT | Qt::Key_Insert, Command::Paste},
    {Qt::CTRL | Qt::Key_A, Command::SelectAll},
    {QKeyCombination(Qt::Key_Menu), Command::Menu}, {Qt::SHIFT | Qt::Key_F10, Command::Menu},
    {Qt::CTRL | Qt::Key_G, Command::GoToLine},  {Qt::CTRL | Qt::Key_F, Command::Find},
    {QKeyCombination(Qt::Key_F3), Command::FindNext}, {Qt::SHIFT | Qt::Key_F3, Command::FindPrevious},
    {Qt::CTRL | Qt::Key_I, Command::WhichLine},
};

}  // namespace

std::optional<Command> commandFor(const QKeyEvent* event)
{
    const QKeyCombination keys(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    const auto found = std::find_if(std::begin(kShortcuts), std::end(kShortcuts),
                                    [&](const TShortcut& s) { return s.keys == keys; });
    return found == std::end(kShortcuts) ? std::nullopt : std::optional(found->command);
}

QKeySequence shortcutOf(Command command)
{
    const auto found = std::find_if(std::begin(kShortcuts), std::end(kShortcuts),
                                    [&](const TShortcut& s) { return s.command == command; });
    return found == std::end(kShortcuts) ? QKeySequence() : QKeySequence(found->keys);
}

std::optional<Move> moveFor(const QKeyEvent* event)
{
    struct TKeyMove {
        int key;
        bool control;
        Move move;
    };
    static const TKeyMove moves[] = {
        {Qt::Key_Left, false, Move::CharLeft},   {Qt::Key_Right, false, Move::CharRight},
        {Qt::Key_Left, true, Move::WordLeft},    {Qt::Key_Right, true, Move::WordRight},
        {Qt::Key_Up, false, Move::RowUp},        {Qt::Key_Down, false, Move::RowDown},
        {Qt::Key_Home, false, Move::RowStart},   {Qt::Key_End, false, Move::RowEnd},
        {Qt::Key_PageUp, false, Move::PageUp},   {Qt::Key_PageDown, false, Move::PageDown},
        {Qt::Key_Home, true, Move::DocStart},    {Qt::Key_End, true, Move::DocEnd},
    };
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier && others != Qt::ControlModifier)
        return std::nullopt;
    const auto found = std::find_if(std::begin(moves), std::end(moves), [&](const TKeyMove& m) {
        return m.key == event->key() && m.control == (others == Qt::ControlModifier);
    });
    return found == std::end(moves) ? std::nullopt : std::optional(found->move);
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
