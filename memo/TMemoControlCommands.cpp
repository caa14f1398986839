#include "TMemoControl.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

// The box's command table: one row a command, in the order of the context menu, then the commands
// only keys run. Qt's edit texts are translated in Qt's own context for them.

namespace {

constexpr const char* kQt = "QWidgetTextControl";

// The caret's moves, then the same moves extending the selection, each run by `move`.
void addMoves(TMemoCommands& commands, const std::function<void(TMemoControl::Move, bool)>& move)
{
    using K = QKeySequence;
    using Move = TMemoControl::Move;
    struct TMoveRow {
        Move move;
        const char* id;
        K::StandardKey moves;
        const char* selectId;
        K::StandardKey selects;
    };
    static const TMoveRow kMoves[] = {
        {Move::CharLeft, "char-left", K::MoveToPreviousChar, "select-char-left", K::SelectPreviousChar},
        {Move::CharRight, "char-right", K::MoveToNextChar, "select-char-right", K::SelectNextChar},
        {Move::WordLeft, "word-left", K::MoveToPreviousWord, "select-word-left", K::SelectPreviousWord},
        {Move::WordRight, "word-right", K::MoveToNextWord, "select-word-right", K::SelectNextWord},
        {Move::RowUp, "row-up", K::MoveToPreviousLine, "select-row-up", K::SelectPreviousLine},
        {Move::RowDown, "row-down", K::MoveToNextLine, "select-row-down", K::SelectNextLine},
        {Move::RowStart, "row-start", K::MoveToStartOfLine, "select-row-start", K::SelectStartOfLine},
        {Move::RowEnd, "row-end", K::MoveToEndOfLine, "select-row-end", K::SelectEndOfLine},
        {Move::PageUp, "page-up", K::MoveToPreviousPage, "select-page-up", K::SelectPreviousPage},
        {Move::PageDown, "page-down", K::MoveToNextPage, "select-page-down", K::SelectNextPage},
        {Move::DocStart, "text-start", K::MoveToStartOfDocument, "select-text-start", K::SelectStartOfDocument},
        {Move::DocEnd, "text-end", K::MoveToEndOfDocument, "select-text-end", K::SelectEndOfDocument},
    };
    for (const TMoveRow& row : kMoves)
        commands.add({.id = row.id, .standard = {row.moves}, .run = [move, to = row.move] { move(to, false); }});
    for (const TMoveRow& row : kMoves)
        commands.add({.id = row.selectId, .standard = {row.selects}, .run = [move, to = row.move] { move(to, true); }});
}

}  // namespace

void TMemoControl::addCommands()
{
    using K = QKeySequence;
    const auto copyable = [this] { return model_.hasSelection() && model_.selectionFitsCopy(); };
    const auto clipboardHasText = [] {
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        return clip && clip->hasText();
    };
    // A row a command, laid out by hand.
    // clang-format off
    const TMemoCommands::TRow rows[] = {
        {.id = "undo", .text = "&Undo", .context = kQt, .standard = {K::Undo},
         .enabled = [this] { return model_.canUndo(); }, .run = [this] { undo(); }},
        // Windows' and X11's clipboard and redo keys both, on every platform.
        {.id = "redo", .text = "&Redo", .context = kQt, .standard = {K::Redo},
         .own = {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
         .enabled = [this] { return model_.canRedo(); }, .run = [this] { redo(); }},
        {.id = "cut", .text = "Cu&t", .context = kQt, .standard = {K::Cut}, .own = {Qt::SHIFT | Qt::Key_Delete},
         .enabled = copyable, .run = [this] { clipboard_.cut(); }, .groupStart = true},
        {.id = "copy", .text = "&Copy", .context = kQt, .standard = {K::Copy}, .own = {Qt::CTRL | Qt::Key_Insert},
         .enabled = copyable, .run = [this] { clipboard_.copy(); }},
        {.id = "paste", .text = "&Paste", .context = kQt, .standard = {K::Paste}, .own = {Qt::SHIFT | Qt::Key_Insert},
         .enabled = clipboardHasText, .run = [this] { clipboard_.paste(); }},
        // As in Qt's own menu, no key: the Delete key deletes a character where nothing is selected.
        {.id = "delete-selection", .text = "Delete", .context = kQt,
         .enabled = [this] { return model_.hasSelection(); }, .run = [this] { deleteSelection(); }},
        {.id = "select-all", .text = "Select All", .context = kQt, .standard = {K::SelectAll},
         .enabled = [this] { return TMemoPos() != model_.end(); }, .run = [this] { selectAll(); }, .groupStart = true},
        {.id = "delete-word-back", .standard = {K::DeleteStartOfWord},
         .run = [this] { settleAfter([&] { model_.deleteBy(false, true); }); }},
        {.id = "delete-word-forward", .standard = {K::DeleteEndOfWord},
         .run = [this] { settleAfter([&] { model_.deleteBy(true, true); }); }},
        {.id = "delete-forward", .standard = {K::Delete}, .run = [this] { settleAfter([&] { model_.deleteBy(true, false); }); }},
        {.id = "new-line", .standard = {K::InsertParagraphSeparator, K::InsertLineSeparator},
         .run = [this] { settleAfterEdit([&] { return model_.insert(QStringLiteral("\n")); }); }},
    };
    // clang-format on
    for (const TMemoCommands::TRow& row : rows)
        commands_.add(row);
    addMoves(commands_, [this](Move move, bool extend) { moveCaret(move, extend); });
    // Qt's standard Backspace binds only the Mac's Meta+H: the key itself, as Qt's edits take it.
    // clang-format off
    commands_.add({.id = "delete-back", .standard = {K::Backspace},
                   .own = {QKeyCombination(Qt::Key_Backspace), Qt::SHIFT | Qt::Key_Backspace},
                   .run = [this] { settleAfter([&] { model_.deleteBy(false, false); }); }});
    commands_.add({.id = "menu", .own = {QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10},
                   .run = [this] { showContextMenu({}, true); }});
    // clang-format on
}
