// The output box against QPlainTextEdit doing the small job (and, for a million pasted lines, the
// same job): each figure is a ratio to a baseline measured in the same run; the memory cases report
// heap figures. Every case waits for its window to be exposed and shows that it painted and that it
// did its work; one that didn't fails the run. Runs on the offscreen platform (scripts/bench.sh).
#include "BenchCheck.h"
#include "LinesVector.h"
#include "MoveList.h"
#include "TFindDialog.h"
#include "THeapUsage.h"
#include "TMemo.h"
#include "TMemoOutput.h"
#include "TPaintCount.h"
#include "TRatioReporter.h"
#include "TScreenReader.h"
#include "TTowerPicture.h"
#include "TransportRun.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const QSize kBoxSize(297, 313);
const TCount kLines100 = (TCount(1) << 100) - 1;
const TCount kMiddle100 = TCount(1) << 99;
constexpr int kPastedLines = 1 << 20;

// The box's font as the window's form gives it; QPlainTextEdit keeps the application's.
void giveFormFont(QPlainTextEdit&) {}
void giveFormFont(TMemo& box)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setBold(true);
    box.setFont(font);
}

template <class Box>
std::unique_ptr<Box> shownBox(TPaintCount& paints)
{
    auto box = std::make_unique<Box>();
    giveFormFont(*box);
    box->resize(kBoxSize);
    paints.show(*box);
    return box;
}

// Lines of a text that ends in a line break.
TCount linesOf(const TMemo& box) { return box.model().lineCount(); }
TCount linesOf(const QPlainTextEdit& box) { return TCount(box.document()->blockCount() - 1); }

// The moves of 100 discs added to the box's text, as the window lists them.
void listMoves100(TMemo& box)
{
    TMemoOutput output(box);
    MoveDiscs(output, 100, 1, 2, 3);
    output.commit();
}

std::vector<std::string> fourDiscLines() { return toVector(moveList(4, 1, 2, 3)); }

QString listText(int discs)
{
    QString text;
    for (const std::string& line : toVector(moveList(discs, 1, 2, 3)))
        text += QString::fromStdString(line) + u'\n';
    return text;
}

QString fourDiscText() { return listText(4); }

// About 42 MB: a million listed lines.
void putMillionLinesOnClipboard()
{
    QGuiApplication::clipboard()->setText(
        QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3\n").repeated(kPastedLines));
}

void pasteInto(QWidget& box) { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }

// Every iteration takes a fresh box through `prepare` (untimed; it says whether the box holds what
// the case starts from), then times `change` and the repaint; `done` says whether the change did
// `work`.
template <class Box, class Prepare, class Change, class Done>
void onFreshBoxes(benchmark::State& state, Prepare prepare, Change change, Done done, const std::string& work)
{
    TPaintCount paints;
    std::int64_t ready = 0;
    std::int64_t worked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto box = shownBox<Box>(paints);
        ready += prepare(*box, paints);
        state.ResumeTiming();
        change(*box);
        paints.repaint(*box);
        state.PauseTiming();
        worked += done(*box);
        box.reset();
        state.ResumeTiming();
    }
    paints.check(state);
    checkDone(state, ready == state.iterations(), "start from the text it needs every time");
    checkDone(state, worked == state.iterations(), work + " every time");
}

const auto kAsShown = [](QWidget&, TPaintCount&) { return true; };

const auto kPasted = [](auto& box, TPaintCount& paints) {
    pasteInto(box);
    paints.repaint(box);
    return linesOf(box) == kPastedLines;
};

void qpte_set15_paint(benchmark::State& state)
{
    const QString text = fourDiscText();
    onFreshBoxes<QPlainTextEdit>(
        state, kAsShown, [&text](QPlainTextEdit& box) { box.setPlainText(text); },
        [](const QPlainTextEdit& box) { return linesOf(box) == 15; }, "list 15 lines");
}

void list100_paint(benchmark::State& state)
{
    onFreshBoxes<TMemo>(
        state, kAsShown,
        [](TMemo& box) {
            box.clear();
            listMoves100(box);
        },
        [](const TMemo& box) { return box.model().lineCount() == kLines100; }, "list 2^100 - 1 lines");
}

// One key an iteration, alternately a letter and Backspace so that the line stays as it was, and
// the repaint. Each key must move the caret (`column` reads it) by one.
template <class Box, class Column>
void typeAndRepaint(benchmark::State& state, Box& box, TPaintCount& paints, Column column)
{
    const int start = column(box);
    bool letter = true;
    std::int64_t moved = 0;
    for (auto _ : state) {
        QTest::keyClick(&box, letter ? Qt::Key_X : Qt::Key_Backspace);
        paints.repaint(box);
        moved += column(box) == start + int(letter);
        letter = !letter;
    }
    paints.check(state);
    checkDone(state, moved == state.iterations(), "move the caret with every key");
}

// The typed line as it stands after the run: the "x" of an odd last iteration is still there.
std::string typedLine(const benchmark::State& state, std::string line)
{
    return state.iterations() % 2 ? line + 'x' : line;
}

void qpte_key15(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<QPlainTextEdit>(paints);
    box->setPlainText(fourDiscText());
    QTextCursor middle(box->document()->findBlockByNumber(7));
    middle.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(middle);
    const auto column = [](const QPlainTextEdit& b) { return b.textCursor().positionInBlock(); };
    typeAndRepaint(state, *box, paints, column);
    const std::string typed = box->document()->findBlockByNumber(7).text().toStdString();
    checkDone(state, typed == typedLine(state, fourDiscLines()[7]), "type into line 7");
}

void key_middle100(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<TMemo>(paints);
    listMoves100(*box);
    const TCount line = TCount(1) << 99;
    const std::string before(box->model().document().at(line));
    const TMemoPos end{line, int(before.size())};
    box->setSelection(end, end);
    typeAndRepaint(state, *box, paints, [](const TMemo& b) { return b.model().caret().column; });
    checkDone(state, box->model().document().at(line) == typedLine(state, before), "type into line 2^99");
}

// One line of 20 million characters, a move's text over and over, the caret in its middle.
constexpr int kLongLine = 20'000'000;
const TMemoPos kLongMiddle{0, kLongLine / 2};

const QString kMove = QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3 ");

// One line of kLongLine characters, `unit` again and again, the caret in its middle.
std::unique_ptr<TMemo> longLineBox(TPaintCount& paints, const QString& unit = kMove)
{
    auto box = shownBox<TMemo>(paints);
    box->setPlainText(unit.repeated(kLongLine / unit.size() + 1).left(kLongLine));
    box->setSelection(kLongMiddle, kLongMiddle);
    paints.repaint(*box);
    return box;
}

// The same line pasted into an empty box (Ctrl+V), the caret put in its middle.
std::unique_ptr<TMemo> pastedLineBox(TPaintCount& paints)
{
    auto box = shownBox<TMemo>(paints);
    QGuiApplication::clipboard()->setText(kMove.repeated(kLongLine / kMove.size() + 1).left(kLongLine));
    pasteInto(*box);
    box->setSelection(kLongMiddle, kLongMiddle);
    paints.repaint(*box);
    return box;
}

// Each iteration `prepare`s untimed (and repaints), then times one key and the repaint; `after`
// says where the caret is after the n-th key, and `length` how long the line is then. `makeBox`
// gives the box with its long line.
using TLongLineBox = std::unique_ptr<TMemo> (*)(TPaintCount&);
std::unique_ptr<TMemo> setLineBox(TPaintCount& paints) { return longLineBox(paints); }

template <class Prepare, class Caret, class Length>
void keyInLongLine(benchmark::State& state, Prepare prepare, int key, Qt::KeyboardModifiers modifiers, Caret after,
                   Length length, TCount lines = 1, TLongLineBox makeBox = setLineBox)
{
    TPaintCount paints;
    auto box = makeBox(paints);
    checkDone(state, box->model().line(0).size() == kLongLine && box->model().caret() == kLongMiddle,
              "hold the long line with the caret in its middle");
    std::int64_t keys = 0;
    std::int64_t landed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(*box, paints);
        state.ResumeTiming();
        QTest::keyClick(box.get(), Qt::Key(key), modifiers);
        paints.repaint(*box);
        landed += box->model().caret() == after(++keys);
    }
    paints.check(state);
    checkDone(state, landed == keys, "move the caret as the key says every time");
    checkDone(state, box->model().line(0).size() == length(keys) && box->model().lines() == lines,
              "leave the first line as long as the key makes it");
}

const auto kNothingFirst = [](TMemo&, TPaintCount&) {};

void key_long_line(benchmark::State& state)
{
    keyInLongLine(
        state, kNothingFirst, Qt::Key_X, Qt::NoModifier,
        [](std::int64_t keys) { return TMemoPos{0, kLongMiddle.column + int(keys)}; },
        [](std::int64_t keys) { return kLongLine + int(keys); });
}

void backspace_long_line(benchmark::State& state)
{
    keyInLongLine(
        state, kNothingFirst, Qt::Key_Backspace, Qt::NoModifier,
        [](std::int64_t keys) { return TMemoPos{0, kLongMiddle.column - int(keys)}; },
        [](std::int64_t keys) { return kLongLine - int(keys); });
}

// A letter typed untimed, then its Ctrl+Z timed: the line as it was every time.
void undo_long_line(benchmark::State& state)
{
    const auto typeLetter = [](TMemo& box, TPaintCount& paints) {
        QTest::keyClick(&box, Qt::Key_X);
        paints.repaint(box);
    };
    keyInLongLine(
        state, typeLetter, Qt::Key_Z, Qt::ControlModifier, [](std::int64_t) { return kLongMiddle; },
        [](std::int64_t) { return kLongLine; });
}

// Enter splits the line in two, its undo untimed joins them again: both halves share the line's
// chunks, so neither is written to the store.
void enter_long_line(benchmark::State& state)
{
    const auto joinAgain = [](TMemo& box, TPaintCount& paints) {
        if (box.model().lines() == 2)
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        paints.repaint(box);
    };
    keyInLongLine(
        state, joinAgain, Qt::Key_Return, Qt::NoModifier, [](std::int64_t) { return TMemoPos{1, 0}; },
        [](std::int64_t) { return kLongMiddle.column; }, 2);
}

void key_after_paste_long_line(benchmark::State& state)
{
    keyInLongLine(
        state, kNothingFirst, Qt::Key_X, Qt::NoModifier,
        [](std::int64_t keys) { return TMemoPos{0, kLongMiddle.column + int(keys)}; },
        [](std::int64_t keys) { return kLongLine + int(keys); }, 1, pastedLineBox);
}

// Each Enter in the line as a paste made it: the Enter before and the paste undone, and the line
// pasted again, untimed (which lets go of the steps undone, so that the Enter frees none of them).
void enter_after_paste_long_line(benchmark::State& state)
{
    const auto pasteAgain = [](TMemo& box, TPaintCount& paints) {
        if (box.model().lines() == 2) {
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            pasteInto(box);
            box.setSelection(kLongMiddle, kLongMiddle);
        }
        paints.repaint(box);
    };
    keyInLongLine(
        state, pasteAgain, Qt::Key_Return, Qt::NoModifier, [](std::int64_t) { return TMemoPos{1, 0}; },
        [](std::int64_t) { return kLongMiddle.column; }, 2, pastedLineBox);
}

// The whole text read untimed (as a copy of it would), then a key timed.
void key_after_read_long_line(benchmark::State& state)
{
    const auto readWhole = [](TMemo& box, TPaintCount& paints) {
        benchmark::DoNotOptimize(box.model().document().size());
        paints.repaint(box);
    };
    keyInLongLine(
        state, readWhole, Qt::Key_X, Qt::NoModifier,
        [](std::int64_t keys) { return TMemoPos{0, kLongMiddle.column + int(keys)}; },
        [](std::int64_t keys) { return kLongLine + int(keys); });
}

// 20 million "a", counted for "aa" once; then each iteration an edit in the line's middle,
// untimed (an "x" typed, or taken again), and the count timed: 10,000,000 either way.
void count_dense_after_edit_long_line(benchmark::State& state)
{
    TPaintCount paints;
    auto box = longLineBox(paints, QStringLiteral("a"));
    const TFindQuery pairs{QStringLiteral("aa")};
    const TCount expected = kLongLine / 2;
    std::int64_t right = box->reach().count(pairs) == expected;
    bool letter = true;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(box.get(), letter ? Qt::Key_X : Qt::Key_Backspace);
        letter = !letter;
        paints.repaint(*box);
        state.ResumeTiming();
        right += box->reach().count(pairs) == expected;
        paints.repaint(*box);
    }
    paints.check(state);
    checkDone(state, right == state.iterations() + 1 && box->model().caret().column == kLongMiddle.column + int(!letter),
              "count 10,000,000 pairs after every edit");
}

// The line split in its middle (by Enter the first time, then by undoing the join), then Backspace
// at the start of its second half timed: two lines of 10 million characters joined again.
void join_long_line(benchmark::State& state)
{
    const auto splitAgain = [](TMemo& box, TPaintCount& paints) {
        if (box.model().lines() == 1)
            QTest::keyClick(&box, box.model().canUndo() ? Qt::Key_Z : Qt::Key_Return,
                            box.model().canUndo() ? Qt::ControlModifier : Qt::NoModifier);
        paints.repaint(box);
    };
    keyInLongLine(
        state, splitAgain, Qt::Key_Backspace, Qt::NoModifier, [](std::int64_t) { return kLongMiddle; },
        [](std::int64_t) { return kLongLine; });
}

// Shift+Right in the middle of the line, the caret put back untimed: one character selected, whose
// bytes the box counts to say whether it can be copied.
void select_long_line(benchmark::State& state)
{
    const auto backToMiddle = [](TMemo& box, TPaintCount& paints) {
        box.setSelection(kLongMiddle, kLongMiddle);
        paints.repaint(box);
    };
    keyInLongLine(
        state, backToMiddle, Qt::Key_Right, Qt::ShiftModifier,
        [](std::int64_t) { return TMemoPos{0, kLongMiddle.column + 1}; }, [](std::int64_t) { return kLongLine; });
}

// A text the line doesn't hold, searched from the caret in its middle to the line's end (or,
// going up, to its start), with case ignored, as the find dialog starts: 10 MB of the line are
// read, as stored, a window at a time.
void findInLongLine(benchmark::State& state, bool forward, const QString& unit = kMove)
{
    TPaintCount paints;
    auto box = longLineBox(paints, unit);
    std::int64_t missed = 0;
    for (auto _ : state) {
        missed += !box->reach().find({QStringLiteral("Scheibe 2 "), Qt::CaseInsensitive, forward});
        paints.repaint(*box);
    }
    paints.check(state);
    checkDone(state, missed == state.iterations() && box->model().caret() == kLongMiddle,
              "find nothing and leave the caret every time");
}

// The find dialog open over the long line, and its next match of "Scheibe 1 " found from it,
// each time 42 characters on: the match selected, and its row said to a screen reader.
void find_next_from_dialog_long_line(benchmark::State& state)
{
    TPaintCount paints;
    auto box = longLineBox(paints);
    box->reach().openFind();
    const TFindQuery query{QStringLiteral("Scheibe 1 ")};
    const bool first = box->reach().find(query);
    const int start = box->model().caret().column;
    std::int64_t found = 0;
    for (auto _ : state) {
        found += box->reach().find(query);
        paints.repaint(*box);
    }
    paints.check(state);
    checkDone(state, first && box->reach().findDialog()->isVisible(), "find from the dialog it opened");
    checkDone(state, found == state.iterations() && box->model().caret().column == start + 42 * int(found),
              "find the next move's disc every time");
}

void find_long_line(benchmark::State& state) { findInLongLine(state, true); }
void find_back_long_line(benchmark::State& state) { findInLongLine(state, false); }
// Text with an umlaut in every few words, as German is: no stretch of it is ASCII.
const QString kGerman = QStringLiteral("Schöne Grüße an Jörg und Bärbel, ");
void find_long_german_line(benchmark::State& state) { findInLongLine(state, true, kGerman); }
void find_back_long_german_line(benchmark::State& state) { findInLongLine(state, false, kGerman); }

void ctrl_end100(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<TMemo>(paints);
    listMoves100(*box);
    // The text ends in a line break: its end is the start of the empty line after the last.
    const TMemoPos end{box->model().lineCount(), 0};
    std::int64_t atEnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->setSelection(TMemoPos(), TMemoPos());
        paints.repaint(*box);
        state.ResumeTiming();
        QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
        paints.repaint(*box);
        atEnd += box->model().caret() == end;
    }
    paints.check(state);
    checkDone(state, atEnd == state.iterations(), "reach the end with every Ctrl+End");
}

// Ctrl+V of the million lines into an empty box, and the repaint.
template <class Box>
void pasteMillionLines(benchmark::State& state)
{
    putMillionLinesOnClipboard();
    onFreshBoxes<Box>(
        state, kAsShown, pasteInto, [](const Box& box) { return linesOf(box) == kPastedLines; },
        "paste a million lines");
}

// The heap a box holds after `fill`, over what it held empty, shown and painted, in bytes; nothing
// where the C library can't tell.
template <class Fill>
std::optional<double> heapAfter(TPaintCount& paints, Fill fill)
{
    auto box = shownBox<TMemo>(paints);
    paints.repaint(*box);
    const std::optional<size_t> before = THeapUsage::inUse();
    fill(*box);
    paints.repaint(*box);
    const std::optional<size_t> after = THeapUsage::inUse();
    if (!before || !after)
        return std::nullopt;
    return double(*after) - double(*before);
}

void qpte_paste_1M(benchmark::State& state) { pasteMillionLines<QPlainTextEdit>(state); }

void paste_1M(benchmark::State& state)
{
    pasteMillionLines<TMemo>(state);
    TPaintCount paints;
    bool whole = false;
    const std::optional<double> bytes =
        heapAfter(paints, [&](TMemo& box) { whole = kPasted(box, paints); });
    paints.check(state);
    checkDone(state, whole, "paste a million lines for the heap figure");
    if (bytes)
        state.counters["bytes_per_line"] = *bytes / kPastedLines;
}

// The part of a paste no box can skip: the clipboard's text to UTF-8, and the store's lines of it.
void paste_floor_1M(benchmark::State& state)
{
    putMillionLinesOnClipboard();
    std::int64_t whole = 0;
    for (auto _ : state) {
        const QByteArray utf8 = QGuiApplication::clipboard()->text().toUtf8();
        TLines lines = TLines::fromText(std::string_view(utf8.constData(), size_t(utf8.size())));
        state.PauseTiming();
        whole += lines.size() == kPastedLines + 1;
        lines = TLines();
        state.ResumeTiming();
    }
    checkDone(state, whole == state.iterations(), "make a million lines every time");
}

// A million pasted lines, all selected and copied: the box on the clipboard, with its bytes.
struct TCopiedMillion {
    TPaintCount paints;
    std::unique_ptr<TMemo> box = shownBox<TMemo>(paints);
    bool copied = false;

    TCopiedMillion()
    {
        putMillionLinesOnClipboard();
        copied = kPasted(*box, paints);
        QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
    }
    static qsizetype expectedBytes() { return qsizetype(kPastedLines) * 42; }
};

// The UTF-8 bytes of the million copied lines, as another program asks the clipboard for them.
void selection_bytes_1M(benchmark::State& state)
{
    TCopiedMillion copy;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::int64_t whole = 0;
    for (auto _ : state) {
        QByteArray bytes = data->data(QStringLiteral("text/plain;charset=utf-8"));
        state.PauseTiming();
        whole += bytes.size() == TCopiedMillion::expectedBytes() && bytes.startsWith("verschiebe") && bytes.endsWith("Turm3\n");
        bytes = QByteArray();
        state.ResumeTiming();
    }
    checkDone(state, copy.copied && whole == state.iterations(), "give the bytes of a million lines every time");
}

// The baseline: the same bytes copied once, into a new buffer of their size.
void memcpy_44M(benchmark::State& state)
{
    TCopiedMillion copy;
    const QByteArray source = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
    std::int64_t whole = 0;
    for (auto _ : state) {
        QByteArray bytes(source.size(), Qt::Uninitialized);
        std::memcpy(bytes.data(), source.constData(), size_t(source.size()));
        benchmark::DoNotOptimize(bytes.data());
        state.PauseTiming();
        whole += bytes == source;
        bytes = QByteArray();
        state.ResumeTiming();
    }
    checkDone(state, copy.copied && source.size() == TCopiedMillion::expectedBytes() && whole == state.iterations(),
              "copy the bytes of a million lines every time");
}

// Right after a million-line paste.
void qpte_clear1M(benchmark::State& state)
{
    putMillionLinesOnClipboard();
    onFreshBoxes<QPlainTextEdit>(
        state, kPasted, [](QPlainTextEdit& box) { box.clear(); },
        [](const QPlainTextEdit& box) { return box.document()->isEmpty(); }, "clear the text");
}

// The window's run, clear() and add() of the 100-disc list, right after a million-line paste.
void run_after_paste1M(benchmark::State& state)
{
    putMillionLinesOnClipboard();
    onFreshBoxes<TMemo>(
        state, kPasted, [](TMemo& box) {
            TMemoOutput output(box);
            benchmark::DoNotOptimize(TransportRun(100, output));
            output.commit();
        },
        [](const TMemo& box) { return box.model().lineCount() == kLines100; }, "list 2^100 - 1 lines");
}

// A 100-disc run and 10,000 characters typed at random places, each checked to have landed.
// `places` picks a line for each character: anywhere in the list, or among the lines on the first
// screen (where a user's clicks land).
template <class Places>
std::optional<double> typingMiB(benchmark::State& state, Places places)
{
    std::mt19937_64 random(7);
    TPaintCount paints;
    int typed = 0;
    const std::optional<double> bytes = heapAfter(paints, [&](TMemo& box) {
        listMoves100(box);
        for (int i = 0; i < 10000; ++i) {
            const TMemoPos at{places(random, box), int(random() % 42)};
            box.setSelection(at, at);
            QTest::keyClick(&box, Qt::Key_A);
            const bool landed = box.model().document().at(at.line)[at.column] == 'a';
            typed += landed && box.model().caret() == TMemoPos{at.line, at.column + 1};
        }
    });
    paints.check(state);
    checkDone(state, typed == 10000, "type every character where it was meant to go");
    if (!bytes)
        return std::nullopt;
    return *bytes / (1024.0 * 1024.0);
}

void memory_typing100(benchmark::State& state)
{
    // The rows of the first screen, as many as the box's height holds of the font's line height.
    const auto onScreen = [](std::mt19937_64& random, const TMemo& box) {
        return TCount(random() % uint64_t(kBoxSize.height() / box.fontMetrics().height()));
    };
    const auto anywhere = [](std::mt19937_64& random, const TMemo&) {
        return (TCount(random() % (uint64_t(1) << 36)) << 64 | random()) % kLines100;
    };
    for (auto _ : state) {
        const std::optional<double> screen = typingMiB(state, onScreen);
        const std::optional<double> scattered = typingMiB(state, anywhere);
        if (screen && scattered) {
            state.counters["screen_MiB"] = *screen;
            state.counters["anywhere_MiB"] = *scattered;
        }
    }
}

// The heap 100 splits of a 20-million-character line in its middle, each joined again by
// Backspace, hold with their 200 undo steps, in multiples of the line's own bytes: the steps keep
// the halves as ropes sharing the line's chunks, not as copies of them.
void memory_split_long_line(benchmark::State& state)
{
    for (auto _ : state) {
        TPaintCount paints;
        int joined = 0;
        const std::optional<double> bytes = heapAfter(paints, [&](TMemo& box) {
            box.setPlainText(QString(kLongLine, u'a'));
            for (int i = 0; i < 100; ++i) {
                box.setSelection(kLongMiddle, kLongMiddle);
                QTest::keyClick(&box, Qt::Key_Return);
                QTest::keyClick(&box, Qt::Key_Backspace);
                joined += box.model().lines() == 1 && box.model().caret() == kLongMiddle;
            }
        });
        paints.check(state);
        checkDone(state, joined == 100, "split the line and join it again every time");
        if (bytes)
            state.counters["line_multiples"] = *bytes / kLongLine;
    }
}

// A text that stands once, in the middle of the 16-disc list's 65,535 lines: found from the top,
// selected, and the repaint.
void qpte_find16(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<QPlainTextEdit>(paints);
    box->setPlainText(listText(16));
    std::int64_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->moveCursor(QTextCursor::Start);
        paints.repaint(*box);
        state.ResumeTiming();
        const QTextCursor match = box->document()->find(QStringLiteral("Scheibe 16 "), box->textCursor());
        box->setTextCursor(match);
        paints.repaint(*box);
        found += match.blockNumber() == (1 << 15) - 1 && match.selectedText() == QStringLiteral("Scheibe 16 ");
    }
    paints.check(state);
    checkDone(state, found == state.iterations(), "find the middle move every time");
}

const auto kList100 = [](TMemo& box, TPaintCount& paints) {
    listMoves100(box);
    paints.repaint(box);
    return box.model().lineCount() == kLines100;
};

const TFindQuery kLargestDisc{QStringLiteral("Scheibe 100 ")};

bool selectsTheMiddleMove(const TMemo& box)
{
    return box.model().selection() == std::pair(TMemoPos{kMiddle100 - 1, 11}, TMemoPos{kMiddle100 - 1, 23});
}

// Each box is new, so each search starts with nothing counted.
void find_middle100(benchmark::State& state)
{
    onFreshBoxes<TMemo>(
        state, kList100, [](TMemo& box) { benchmark::DoNotOptimize(box.reach().find(kLargestDisc)); }, selectsTheMiddleMove,
        "find the middle move");
}

void count100(benchmark::State& state)
{
    TCount counted = 0;
    onFreshBoxes<TMemo>(
        state, kList100, [&](TMemo& box) { counted = box.reach().count({QStringLiteral("Scheibe 1 ")}); },
        [&](const TMemo&) { return counted == kMiddle100; }, "count 2^99 moves of disc 1");
}

// 1,000 letters typed at random places of the list, then the search of find_middle100 from where
// that one starts (the caret at the top, the top shown); each letter is checked to have landed,
// none of them in the middle move.
void find_after_edits100(benchmark::State& state)
{
    std::mt19937_64 random(11);
    const auto edited = [&](TMemo& box, TPaintCount& paints) {
        bool landed = kList100(box, paints);
        for (int i = 0; i < 1000; ++i) {
            const TMemoPos at{(TCount(random() % (uint64_t(1) << 36)) << 64 | random()) % kLines100,
                              int(random() % 42)};
            box.setSelection(at, at);
            QTest::keyClick(&box, Qt::Key_A);
            landed = landed && at.line != kMiddle100 - 1 && box.model().caret() == TMemoPos{at.line, at.column + 1};
        }
        box.setSelection(TMemoPos(), TMemoPos());
        paints.repaint(box);
        return landed;
    };
    onFreshBoxes<TMemo>(
        state, edited, [](TMemo& box) { benchmark::DoNotOptimize(box.reach().find(kLargestDisc)); },
        selectsTheMiddleMove, "find the middle move");
}

void goto_middle100(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<TMemo>(paints);
    listMoves100(*box);
    std::int64_t there = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->setSelection(TMemoPos(), TMemoPos());
        paints.repaint(*box);
        state.ResumeTiming();
        box->goToLine(kMiddle100);
        paints.repaint(*box);
        there += box->model().caret() == TMemoPos{kMiddle100 - 1, 0} && !box->view().caretRect().isNull();
    }
    paints.check(state);
    checkDone(state, there == state.iterations(), "show the caret on line 2^99 every time");
}

// The towers after a move of 100 discs, painted in a window of the picture's size.
class TTowerWindow : public QWidget {
public:
    explicit TTowerWindow(const TTowerState& state) : state_(state) { resize(towerPictureSize(100)); }
    void setState(const TTowerState& state) { state_ = state; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintTowers(painter, rect(), state_);
    }

private:
    TTowerState state_;
};

// After move 2^99 disc 100 stands alone on tower 3, the 99 others on tower 2: its state and
// picture are worked out anew each time.
void towers100(benchmark::State& state)
{
    TPaintCount paints;
    TTowerWindow window(TTowerState(100, 0));
    paints.show(window);
    std::int64_t right = 0;
    for (auto _ : state) {
        const TTowerState towers(100, kMiddle100);
        window.setState(towers);
        paints.repaint(window);
        right += towers.tower(3) == std::vector<int>{100} && towers.tower(2).size() == 99;
    }
    paints.check(state);
    checkDone(state, right == state.iterations(), "stand disc 100 alone on tower 3");
    // The moved disc's mark, the arrow's head, over the third peg.
    const QImage shot = window.grab().toImage();
    bool marked = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = shot.width() * 2 / 3; x < shot.width(); ++x)
            marked = marked || shot.pixelColor(x, y) == TowerColours::mark;
    checkDone(state, marked, "mark the moved disc on tower 3");
}

}  // namespace

BENCHMARK(qpte_set15_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(list100_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_key15)->Unit(benchmark::kMicrosecond);
BENCHMARK(key_middle100)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<key_middle100>)->Name("key_middle100_a11y")->Unit(benchmark::kMicrosecond);
BENCHMARK(ctrl_end100)->Unit(benchmark::kMicrosecond);
BENCHMARK(key_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<key_long_line>)->Name("key_long_line_a11y")->Unit(benchmark::kMicrosecond);
BENCHMARK(backspace_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(undo_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<undo_long_line>)->Name("undo_long_line_a11y")->Unit(benchmark::kMicrosecond);
BENCHMARK(enter_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(join_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(key_after_paste_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(enter_after_paste_long_line)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<enter_after_paste_long_line>)
    ->Name("enter_after_paste_long_line_a11y")
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(key_after_read_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(count_dense_after_edit_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(select_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_next_from_dialog_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(withScreenReader<find_next_from_dialog_long_line>)
    ->Name("find_next_from_dialog_long_line_a11y")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(find_back_long_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_long_german_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_back_long_german_line)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_paste_1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(paste_1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(paste_floor_1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(selection_bytes_1M)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(memcpy_44M)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(qpte_clear1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(run_after_paste1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memory_split_long_line)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memory_typing100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(qpte_find16)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_middle100)->Unit(benchmark::kMicrosecond);
BENCHMARK(count100)->Unit(benchmark::kMicrosecond);
BENCHMARK(find_after_edits100)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(goto_middle100)->Unit(benchmark::kMicrosecond);
BENCHMARK(towers100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("list100_paint", "qpte_set15_paint", 1);
    reporter.printRatio("key_middle100", "qpte_key15", 0.6);
    // With a screen reader on, each case costs at most 1.3 times its cost without one, and holds
    // the same bar.
    reporter.printRatio("key_middle100_a11y", "key_middle100", 1.3);
    reporter.printRatio("key_middle100_a11y", "qpte_key15", 0.6);
    reporter.printRatio("ctrl_end100", "qpte_key15", 0.8);
    reporter.printRatio("key_long_line", "qpte_key15", 10);
    reporter.printRatio("key_long_line_a11y", "key_long_line", 1.3);
    reporter.printRatio("key_long_line_a11y", "qpte_key15", 10);
    reporter.printRatio("backspace_long_line", "qpte_key15", 10);
    reporter.printRatio("undo_long_line", "qpte_key15", 10);
    reporter.printRatio("undo_long_line_a11y", "undo_long_line", 1.3);
    reporter.printRatio("undo_long_line_a11y", "qpte_key15", 10);
    reporter.printRatio("enter_long_line", "qpte_key15", 10);
    reporter.printRatio("join_long_line", "qpte_key15", 10);
    reporter.printRatio("select_long_line", "qpte_key15", 10);
    reporter.printRatio("key_after_paste_long_line", "qpte_key15", 10);
    reporter.printRatio("enter_after_paste_long_line", "qpte_key15", 10);
    reporter.printRatio("enter_after_paste_long_line_a11y", "enter_after_paste_long_line", 1.3);
    reporter.printRatio("enter_after_paste_long_line_a11y", "qpte_key15", 10);
    reporter.printRatio("key_after_read_long_line", "qpte_key15", 10);
    reporter.printRatio("count_dense_after_edit_long_line", "qpte_key15", 20);
    reporter.printRatio("find_long_line", "qpte_key15", 10);
    reporter.printRatio("find_back_long_line", "qpte_key15", 10);
    // A match next to the caret, found from the dialog and its row said: as a key in the line
    // costs, with a screen reader on as well.
    reporter.printRatio("find_next_from_dialog_long_line", "qpte_key15", 10);
    reporter.printRatio("find_next_from_dialog_long_line_a11y", "find_next_from_dialog_long_line", 1.3);
    reporter.printRatio("find_next_from_dialog_long_line_a11y", "qpte_key15", 10);
    reporter.printRatio("find_long_german_line", "qpte_key15", 20);
    reporter.printRatio("find_back_long_german_line", "qpte_key15", 20);
    reporter.printRatio("run_after_paste1M", "qpte_clear1M", 1);
    reporter.printRatio("paste_1M", "qpte_paste_1M", 0.04);
    reporter.printRatio("paste_1M", "paste_floor_1M", 1.5);
    reporter.printCounter("paste_1M", "bytes_per_line", 120);
    reporter.printRatio("selection_bytes_1M", "memcpy_44M", 8);
    reporter.printCounter("memory_typing100", "screen_MiB", 4);
    reporter.printCounter("memory_typing100", "anywhere_MiB", 4);
    reporter.printCounter("memory_split_long_line", "line_multiples", 3);
    reporter.printRatio("find_middle100", "qpte_find16", 1);
    reporter.printRatio("count100", "qpte_find16", 1);
    reporter.printRatio("find_after_edits100", "qpte_find16", 2);
    reporter.printRatio("find_after_edits100", "find_middle100", 3);
    reporter.printRatio("goto_middle100", "qpte_key15", 1);
    reporter.printRatio("towers100", "qpte_set15_paint", 1);
    reporter.printRatio("towers_step100", "qpte_key15", 0.5);
    reporter.printRatio("towers_step100_a11y", "towers_step100", 1.3);
    reporter.printRatio("towers_step100_a11y", "qpte_key15", 0.5);
    reporter.printRatio("calls_step100", "qpte_key15", 0.5);
    reporter.printRatio("towers_jump100", "qpte_key15", 1);
    reporter.printRatio("towers_play_frame100", "qpte_key15", 0.5);
    reporter.printRatio("towers_hint100", "qpte_key15", 0.1);
    reporter.printRatio("towers_hand_move100", "qpte_key15", 1);
    reporter.printRatio("towers_hand_move100_a11y", "qpte_key15", 1);
    const bool failed = reporter.printFailures();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
