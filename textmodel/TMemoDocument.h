#pragma once

#include "TLines.h"
#include "TMemoLine.h"
#include "TMemoLines.h"
#include "TMemoPos.h"

#include <optional>
#include <string_view>
#include <vector>

// The box's text as lines, with no caret and no history: the line store (a TLinesDocument
// document: the text split at its line breaks, the last entry the open remainder, so a 2^100-line
// list costs what a short one does) and beside it the long lines as ropes (TLineRope). A long line
// is a rope however it came (read from the store, edited, pasted, set as text, read whole, brought
// back by undo or redo), so an edit in it costs the chunks it touches, never the whole line.
//
// Its caches, in one vocabulary:
// - a line is *held* while its text is a rope not yet written to the store, whose entry for it
//   is stale: the long lines edited last, at most kHeldLines of them;
// - *flushing* writes held lines to the store, at the cost of their length, once;
// - a read *remembers* what it converted: the line read or put last (by its index) and the
//   ropes over long stored lines (by their stored bytes, a held line's stale entry too, until it
//   is flushed), so that reading or counting again converts nothing.
// Reading remembers, so reads are not const: the model keeps its document mutable.
class TMemoDocument {
public:
    // A long line's rope is cut into chunks of this many times the long length, in bytes.
    static constexpr int kChunkPieces = 4;
    // The most lines held at once; past it, the one edited longest ago is flushed.
    static constexpr int kHeldLines = 8;

    // Lines longer than `longLength` units are long: ropes of chunks of kChunkPieces times it.
    explicit TMemoDocument(int longLength);

    int chunkBytes() const;

    // The whole text anew: nothing held or remembered stays.
    void reset(const TLines& lines);
    // Precondition: `lines` isn't empty. The open remainder after the last line break becomes the
    // first added line.
    void append(const TLines& lines);

    // The store's entries, the open remainder counted. O(1).
    TCount size() const;
    // Lines as the output lines count them (TLinesDocument::lineCount). O(log n).
    TCount lineCount() const;
    // The store with every held line flushed.
    const TLines& flushed();
    // The store as it stands, the entries of held lines stale, and the lines held in their places:
    // a count of matches needn't flush. O(1).
    const TLines& stored() const;
    struct TIndexedLine {
        TCount index;
        TMemoLine line;
    };
    const std::vector<TIndexedLine>& held() const;

    // Precondition: index < size(). A long line is a rope, of which only what is read converts.
    TMemoLine line(TCount index);
    // The rope of a stored line where the document remembers it: `stored` must be the store's
    // entry (its bytes, at their address), as a search reads it. O(kHeldLines).
    const TLineRope* ropeOfStored(std::string_view stored) const;
    // Lines [first, first + count) as an undo step keeps them: held lines at their ends stay
    // ropes, any inside are flushed. Precondition: count >= 1, the range lies in the document.
    TMemoLines linesAt(TCount first, TCount count);
    // The UTF-8 bytes between two ordered places, as MemoText::bytesBetween counts them: the end
    // lines cost the chunks at the range's ends, and only held lines inside the range are flushed.
    TCount bytesBetween(TMemoPos from, TMemoPos to);

    // Line `index` gets a new text, which is remembered: a long line is held (made a rope first
    // where it isn't one, at the cost of its length, once), any other goes to the store.
    void put(TCount index, const TMemoLine& line);
    // Lines [first, first + out.size()) become `in`: held lines among them go, those after move,
    // the ropes `in` holds are put in their places. A one-line change copies only the path to it.
    void replace(TCount first, const TMemoLines& out, const TMemoLines& in);

    // Reads consecutive lines from any line: O(log n) to place, then O(1) a step plus the line's
    // conversion, which a line the document remembers doesn't cost again.
    class Reader {
    public:
        // Precondition: index < document.size(); the document outlives the reader and doesn't
        // change while it reads, not even by flushing.
        Reader(TMemoDocument& document, TCount index);
        TCount index() const;
        TMemoLine line() const;
        // False, and stays, at the last line (the first).
        bool next();
        bool previous();

    private:
        TMemoDocument& document_;
        TLines::Cursor cursor_;
    };

private:
    struct TStoredRope {
        TCount index;   // where the line stood when remembered: a line put there anew replaces it
        TLines holder;  // the line's slice: keeps its bytes alive, so that their address names them only
        const char* bytes = nullptr;
        TMemoLine line;
    };

    bool isLong(const TMemoLine& line) const;
    TMemoLine lineOf(TCount index, std::string_view stored);
    // A long line as a rope, where its text is one the store can hold as chunks.
    TMemoLine asRope(const TMemoLine& line) const;
    const TMemoLine* heldLine(TCount index) const;
    const TMemoLine* rememberedLine(TCount index) const;
    void rememberRope(TStoredRope rope);
    // Forgets what is remembered of line `index`, held or not.
    void forgetRope(TCount index);
    // Held and remembered lines follow a change of lines [first, first + removed) to `added`
    // lines; those it replaced are dropped.
    void follow(TCount first, TCount removed, TCount added);
    // Flushes the held lines in [first, last); each stays remembered as the rope of its stored line.
    void flushBetween(TCount first, TCount last);

    int longLength_;
    TLines store_;  // its entries for held lines are stale
    std::vector<TIndexedLine> held_;  // the one edited longest ago first
    std::optional<TIndexedLine> rememberedLine_;
    std::vector<TStoredRope> rememberedRopes_;  // the one remembered longest ago first
};
