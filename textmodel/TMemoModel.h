#pragma once

#include "TMemoChange.h"
#include "TMemoLine.h"
#include "TMemoPieces.h"
#include "TMemoPos.h"
#include "TMemoSearch.h"
#include "TMemoUndo.h"

#include <QString>

#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Sizes the box works in; tests shrink them, so that small texts reach their edges.
struct TMemoCapacity {
    // The most text (UTF-8 bytes, line breaks counted) a copy or cut takes.
    qsizetype copyBytes = qsizetype(64) * 1024 * 1024;
    // The length of the pieces long lines are laid out and stepped through in (TMemoPieces).
    int pieceLength = TMemoPieces::kDefaultLength;
};

// The box's text without any window: the document over the line store, the caret and anchor,
// every edit with its undo history, and the steps through the text that don't depend on how it
// is wrapped. The document is a TLinesDocument document (the text split at its line breaks, the
// last entry the open remainder), so a 2^100-line list costs what a short one does. Places are
// line indices and columns in UTF-16 units; every edit leaves a new version of the document
// that shares all untouched lines with the old. A typed key reaches it in one step: the box's
// control (TMemoControl) finds the key in its one table (TMemoKeys) and calls the command here,
// type() for a letter, which edits the caret's line as it is kept (text, or a rope for a long
// line), records the undo step and reports the one line it changed (changeSince()), so that the
// view lays out only that line's piece again when the control settles the view and the signals.
class TMemoModel {
public:
    static constexpr int kChangesKept = 16;
    // A long line is held in chunks of this many pieces' length in bytes.
    static constexpr int kChunkPieces = 4;
    // The most long lines held as ropes apart from the store at once (see document()); past it,
    // the one edited longest ago is written to the store.
    static constexpr int kOpenLines = 8;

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

    // The text as the store holds it. The long lines edited last (up to kOpenLines) are held as
    // ropes (TLineRope) until the text is read whole: then they are written to the store, at the
    // cost of their length, once.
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
    // Precondition: line < lines(). The line last read or edited is kept, so that the caret's
    // line is converted once however often a key asks for it; a long line is a rope over its
    // stored bytes, of which only what is read is converted.
    TMemoLine line(TCount line) const;
    // The whole line's text: costs its length.
    QString lineText(TCount line) const;

    // Reads consecutive lines from any line: O(log n) to place, then O(1) a step plus the line's
    // conversion, which a line the model keeps already converted doesn't cost again.
    class Reader {
    public:
        // Precondition: index < model.lines(); the model outlives the reader and doesn't change
        // while it reads, not even by document() writing a rope to the store.
        Reader(const TMemoModel& model, TCount index);
        TCount index() const;
        TMemoLine line() const;
        // False, and stays, at the last line (the first).
        bool next();
        bool previous();

    private:
        const TMemoModel& model_;
        TLines::Cursor cursor_;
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
    // when there is none. Costs what TTextFinder::find does; the finder is kept while the search
    // text and its case option stay (TMemoSearch).
    bool find(const TFindQuery& query);
    // Matches of the query's text in the whole text, exact up to 2^128 - 1; nothing moves.
    TCount count(const TFindQuery& query);

private:
    void reset(const TLines& document);
    bool replaceSelection(const QString& text, TMemoUndo::Kind kind);
    bool edit(TMemoPos from, TMemoPos to, const QString& text, TMemoUndo::Kind kind);
    static std::pair<TMemoLines, int> linesAround(const TMemoLine& before, const QString& text, const TMemoLine& after);
    void record(TMemoEdit step, TMemoUndo::Kind kind);
    void apply(const TMemoEdit& step, bool forward);
    void replaceLines(TCount first, const TMemoLines& out, const TMemoLines& in);
    TMemoEdit::Before before(TMemoPos to) const;
    // Every change of the text ends here; `line` is the text of an edited line, when it is known.
    void changed(TMemoChange change, std::optional<TMemoLine> line = std::nullopt);
    TMemoLine lineOf(TCount index, std::string_view stored) const;
    TCount bytesBetween(TMemoPos from, TMemoPos to) const;
    int chunkBytes() const;
    // Lines [first, first + count) of the text as a step keeps them: the open lines at their ends
    // held as ropes, any inside written to the store.
    TMemoLines linesAt(TCount first, TCount count) const;
    // A line's new text: a long rope is kept open, any other line goes to the store.
    void put(TCount index, const TMemoLine& line);
    const TMemoLine* openLine(TCount index) const;
    // Writes the open lines in [first, last) to the store; flush() writes all of them.
    void flushBetween(TCount first, TCount last) const;
    void flush() const;

    TMemoCapacity capacity_;
    TMemoPieces pieces_;
    mutable TLines document_;  // its lines held in open_ are stale
    quint64 version_ = 0;
    std::deque<TMemoChange> changes_;  // the last changes, the one that made version_ last
    TMemoPos caret_;
    TMemoPos anchor_;
    TMemoUndo undo_;
    TMemoSearch search_;
    struct TLongLine {
        TLines holder;   // the line's slice: keeps source alive, so that its address names this text only
        const char* source = nullptr;
        TMemoLine line;
    };
    mutable TLongLine longLine_;
    struct TKeptLine {
        TCount index;
        TMemoLine line;
    };
    mutable std::optional<TKeptLine> kept_;
    // The long lines edited last, not yet in document_, the one edited longest ago first.
    mutable std::vector<TKeptLine> open_;
};
