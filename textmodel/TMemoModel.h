#pragma once

#include "TMemoChange.h"
#include "TMemoDocument.h"
#include "TMemoEdited.h"
#include "TMemoFinder.h"
#include "TMemoLine.h"
#include "TMemoPieces.h"
#include "TMemoPos.h"
#include "TMemoUndo.h"

#include <QString>

#include <deque>
#include <optional>
#include <utility>

// Sizes the box works in; tests shrink them, so that small texts reach their edges.
struct TMemoCapacity {
    // The most text (UTF-8 bytes, line breaks counted) a copy or cut takes.
    qsizetype copyBytes = qsizetype(64) * 1024 * 1024;
    // The length of the pieces long lines are laid out and stepped through in (TMemoPieces).
    int pieceLength = TMemoPieces::kDefaultLength;
};

// The box's text without any window: the document (TMemoDocument: the line store with its
// long lines as ropes), the caret and anchor, every edit with its undo history, the searches, and
// the steps through the text that don't depend on how it is wrapped. Places are line indices and
// columns in UTF-16 units; every edit leaves a new version of the document that shares all
// untouched lines with the old.
//
// A typed letter comes from the box's control (TMemoControl.h tells its way there) to type().
// Here edit() takes the caret's line from the document (TMemoDocument::line: remembered, so not
// converted again), makes the step (TMemoEdit) and record() applies it: the line with the letter
// in it (TMemoLine::replaced: a long line's rope makes anew only the chunks the letter falls in)
// is put back into the document (TMemoDocument::put: a long line is held as a rope, a short one
// goes to the store), the step joins the undo history (TMemoUndo), and changed() reports the one
// line it changed (changeSince()), so that the view lays out only that line's piece again when the
// control settles the view and the signals.
class TMemoModel {
public:
    static constexpr int kChangesKept = 16;

    enum class Step { Char, Word };
    enum class Unit { Char, Word, Line };

    explicit TMemoModel(TMemoCapacity capacity = {});

    const TMemoCapacity& capacity() const;
    const TMemoPieces& pieces() const;

    // Programmatic changes of the whole text: they clear the undo history. clear() and
    // setPlainText() put the caret at the start; add() leaves it where it is, and adding no
    // lines changes nothing at all.
    void clear();
    void add(const TLines& lines);
    void setPlainText(const QString& text);

    // The text as the store holds it. The long lines edited last are held as ropes until the text
    // is read whole: then they are written to the store, at the cost of their length, once
    // (TMemoDocument::flushed); they stay ropes, so that the keys after it cost what they touch.
    const TLines& document() const;
    // The entries of document(), the open remainder counted. O(1), and writes nothing.
    TCount lines() const;
    // Lines as the output lines count them (TLinesDocument::lineCount).
    TCount lineCount() const;
    // Changes with every change of the text, and only then.
    quint64 version() const;
    // What the text's changes since `version` did, as one change (empty when there were none);
    // none when more than kChangesKept changes came since: then all of it may have changed.
    std::optional<TMemoChange> changeSince(quint64 version) const;
    // The edit, undo or redo that made the latest version, in places and texts; none when a
    // programmatic change made it.
    const std::optional<TMemoEdited>& lastEdit() const;
    // Precondition: line < lines(). The line last read or edited is remembered, so that the
    // caret's line is converted once however often a key asks for it; a long line is a rope, of
    // which only what is read is converted.
    TMemoLine line(TCount line) const;
    // The whole line's text: costs its length.
    QString lineText(TCount line) const;

    // Reads consecutive lines from any line (TMemoDocument::Reader). Precondition: index <
    // model.lines(); the model outlives the reader and doesn't change while it reads, not even by
    // document() writing a rope to the store.
    class Reader : public TMemoDocument::Reader {
    public:
        Reader(const TMemoModel& model, TCount index);
    };

    // The place after the last character.
    TMemoPos end() const;
    // The place in the text nearest to `pos`.
    TMemoPos clamped(TMemoPos pos) const;

    // The text between two places, lines joined by '\n'; nothing when it is over the copy bound.
    // Precondition: both places lie in the text. Costs O(log n) to refuse, else the range's size.
    std::optional<QString> text(TMemoPos from, TMemoPos to) const;
    std::optional<QString> plainText() const;
    std::optional<QString> selectedText() const;
    // The UTF-8 bytes of the selection, line breaks counted, and whether a copy takes them.
    TCount selectedBytes() const;
    bool selectionFitsCopy() const;

    TMemoPos caret() const;
    TMemoPos anchor() const;
    bool hasSelection() const;
    // The selection's ends in text order.
    std::pair<TMemoPos, TMemoPos> selection() const;
    // Both places are clamped to the text. Ends a typing burst.
    void setSelection(TMemoPos anchor, TMemoPos caret);
    void selectAll();

    // The place one character or word on (or back), across line breaks; a character is a
    // grapheme, a step by words stops at the starts of words. The text's ends stay where they are.
    TMemoPos next(TMemoPos from, Step step) const;
    TMemoPos previous(TMemoPos from, Step step) const;
    // The word (within its piece) or the line at a place; a character unit is the place itself.
    std::pair<TMemoPos, TMemoPos> unitAt(TMemoPos pos, Unit unit) const;

    // Edits. Each replaces the selection (or a range next to the caret), leaves the caret after
    // the new text and records an undo step; typing that goes on where the last typing left the
    // caret joins its step. Each returns false when it was refused: text that would outgrow
    // 2^128 - 1 lines, or a cut over the copy bound.
    bool type(const QString& text);
    bool insert(const QString& text);  // line breaks of any convention become '\n'
    bool replace(TMemoPos from, TMemoPos to, const QString& text);
    // Backspace takes one code point, so that a combined character can be corrected piece by
    // piece; Delete takes a whole character; by words both go to a word's start; at a line's
    // end they join lines. With a selection, both take the selection.
    bool deleteBy(bool forward, bool byWord);
    void deleteSelection();
    // The selected text, taken out of the document; nothing when it is over the copy bound
    // (then the text stays as it is) or nothing is selected.
    std::optional<QString> cut();
    // Ends the current typing burst: the caret moved elsewhere, or the box lost the focus.
    void sealTyping();

    bool canUndo() const;
    bool canRedo() const;
    // Whether there was a step to undo (redo).
    bool undo();
    bool redo();
    // Whether the text is as the last programmatic change made it: lost with an edit, regained by
    // undoing every edit since.
    bool isClean() const;

    // Reaching lines; the selection moves as setSelection() moves it.
    // The caret to the start of line `line`, counted from 1 as lineCount() counts, clamped to the
    // lines there are. O(log n).
    void goToLine(TCount line);
    // The query's next match, forward from the selection's end or backward from its start, so
    // that searching on passes the match found last: selected, the caret at its end. Nothing moves
    // when there is none. Costs what TTextFinder::find does; the finder is remembered while the
    // search text and its case option stay (TMemoFinder).
    bool find(const TFindQuery& query);
    // Matches of the query's text in the whole text, exact up to 2^128 - 1; nothing moves. After
    // edits it costs what they changed, in a long line the chunks they made (TChunkCounts).
    TCount count(const TFindQuery& query);

private:
    void reset(const TLines& document);
    bool replaceSelection(const QString& text, TMemoUndo::Kind kind);
    bool edit(TMemoPos from, TMemoPos to, const QString& text, TMemoUndo::Kind kind);
    static std::pair<TMemoLines, int> linesAround(const TMemoLine& before, const QString& text, const TMemoLine& after);
    void record(TMemoEdit step, TMemoUndo::Kind kind);
    void apply(const TMemoEdit& step, bool forward);
    TMemoEdit::Before before(TMemoPos to) const;
    // Every change of the text ends here.
    void changed(TMemoChange change);

    TMemoCapacity capacity_;
    TMemoPieces pieces_;
    // Reading the document remembers what it converted: a const read of the model does that too.
    mutable TMemoDocument document_;
    quint64 version_ = 0;
    std::deque<TMemoChange> changes_;  // the last changes, the one that made version_ last
    std::optional<TMemoEdited> lastEdit_;
    TMemoPos caret_;
    TMemoPos anchor_;
    TMemoUndo undo_;
    TMemoFinder finder_;
};
