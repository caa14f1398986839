/*
 * Builds one undo step and reads it back as places in the text. The alternative held in body_
 * decides the step's shape: a buffer of UTF-16 units for a change inside one line, or two slices
 * of whole lines. An in-line step stores no lengths, as text() gives the buffer and the columns
 * cut it into removed and inserted text. For a step across lines, the slices' sizes give the last
 * line of each side.
 */
#include "TMemoEdit.h"

#include <algorithm>
#include <cassert>

TMemoEdit::TMemoEdit(TMemoPos start, int endColumn, int afterColumn, Before before)
    : firstLow_(absl::Uint128Low64(start.line)), firstHigh_(absl::Uint128High64(start.line)),
      startColumn_(start.column), endColumn_(endColumn), afterColumn_(afterColumn), before_(before)
{
}

TMemoEdit TMemoEdit::inLine(TMemoPos start, QStringView removed, QStringView inserted, Before before)
{
    // With start.column 4, "ab" removed and "xyz" inserted, endColumn becomes 6 and afterColumn 7;
    // the buffer holds "abxyz", so removed() takes 6 - 4 = 2 units and inserted() the 3 after
    // them.
    TMemoEdit edit(start, start.column + int(removed.size()), start.column + int(inserted.size()), before);
    const qsizetype units = removed.size() + inserted.size();
    char16_t* text = units <= kInlineUnits
        ? edit.body_.emplace<InlineText>().data()
        : edit.body_.emplace<HeapText>(std::make_unique<char16_t[]>(size_t(units))).get();
    std::copy_n(removed.utf16(), removed.size(), text);
    std::copy_n(inserted.utf16(), inserted.size(), text + removed.size());
    return edit;
}

TMemoEdit TMemoEdit::ofLines(TMemoPos start, int endColumn, TMemoLines removedLines, TMemoLines insertedLines,
                             int afterColumn, Before before)
{
    assert(removedLines.size() > 0 && insertedLines.size() > 0);
    TMemoEdit edit(start, endColumn, afterColumn, before);
    edit.body_ = std::make_unique<const Slices>(Slices{std::move(removedLines), std::move(insertedLines)});
    return edit;
}

bool TMemoEdit::isInLine() const { return !std::holds_alternative<std::unique_ptr<const Slices>>(body_); }

// The address is looked up on each call because inline units lie inside the step and move with it.
// A view from removed() or inserted() is therefore good only while the step stays where it is.
const char16_t* TMemoEdit::text() const
{
    if (const InlineText* text = std::get_if<InlineText>(&body_))
        return text->data();
    return std::get<HeapText>(body_).get();
}

QStringView TMemoEdit::removed() const { return {text(), endColumn_ - startColumn_}; }

QStringView TMemoEdit::inserted() const { return {text() + (endColumn_ - startColumn_), afterColumn_ - startColumn_}; }

const TMemoLines& TMemoEdit::removedLines() const { return std::get<std::unique_ptr<const Slices>>(body_)->removed; }
const TMemoLines& TMemoEdit::insertedLines() const { return std::get<std::unique_ptr<const Slices>>(body_)->inserted; }

TCount TMemoEdit::first() const { return absl::MakeUint128(firstHigh_, firstLow_); }
int TMemoEdit::startColumn() const { return startColumn_; }
TMemoEdit::Before TMemoEdit::before() const { return before_; }

TMemoPos TMemoEdit::start() const { return {first(), startColumn_}; }

TMemoPos TMemoEdit::end() const { return {first() + (isInLine() ? 0 : removedLines().size() - 1), endColumn_}; }

TMemoPos TMemoEdit::after() const { return {first() + (isInLine() ? 0 : insertedLines().size() - 1), afterColumn_}; }

TMemoPos TMemoEdit::anchorBefore() const
{
    // Anchor and caret differ only for a selection: SelectedForward puts the anchor at start() and
    // the caret at end(), SelectedBackward the reverse.
    return before_ == Before::CaretAtStart || before_ == Before::SelectedForward ? start() : end();
}

TMemoPos TMemoEdit::caretBefore() const
{
    return before_ == Before::CaretAtStart || before_ == Before::SelectedBackward ? start() : end();
}
