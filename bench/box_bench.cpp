// The output box against QPlainTextEdit doing the small job (and, for a million pasted lines, the
// same job): each figure is a ratio to a baseline measured in the same run; the memory cases report
// heap figures. Every case waits for its window to be exposed and shows that it painted and that it
// did its work; one that didn't fails the run. Runs on the offscreen platform (scripts/bench.sh).
#include "BenchCheck.h"
#include "MoveList.h"
#include "THeapUsage.h"
#include "TMemo.h"
#include "TPaintCount.h"
#include "TRatioReporter.h"
#include "TransportRun.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const QSize kBoxSize(297, 313);
const TCount kLines100 = (TCount(1) << 100) - 1;
constexpr int kPastedLines = 1 << 20;

template <class Box>
std::unique_ptr<Box> shownBox(TPaintCount& paints)
{
    auto box = std::make_unique<Box>();
    box->resize(kBoxSize);
    paints.show(*box);
    return box;
}

// Lines of a text that ends in a line break.
TCount linesOf(const TMemo& box) { return box.lineCount(); }
TCount linesOf(const QPlainTextEdit& box) { return TCount(box.document()->blockCount() - 1); }

std::vector<std::string> fourDiscLines() { return moveList(4, 1, 2, 3).toVector(); }

QString fourDiscText()
{
    QString text;
    for (const std::string& line : fourDiscLines())
        text += QString::fromStdString(line) + u'\n';
    return text;
}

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
            MoveDiscs(box, 100, 1, 2, 3);
        },
        [](const TMemo& box) { return box.lineCount() == kLines100; }, "list 2^100 - 1 lines");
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
    MoveDiscs(*box, 100, 1, 2, 3);
    const TCount line = TCount(1) << 99;
    const std::string before(box->document().at(line));
    const TMemoPos end{line, int(before.size())};
    box->setSelection(end, end);
    typeAndRepaint(state, *box, paints, [](const TMemo& b) { return b.model().caret().column; });
    checkDone(state, box->document().at(line) == typedLine(state, before), "type into line 2^99");
}

void ctrl_end100(benchmark::State& state)
{
    TPaintCount paints;
    auto box = shownBox<TMemo>(paints);
    MoveDiscs(*box, 100, 1, 2, 3);
    // The text ends in a line break: its end is the start of the empty line after the last.
    const TMemoPos end{box->lineCount(), 0};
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
        state, kPasted, [](TMemo& box) { benchmark::DoNotOptimize(TransportRun(100, box)); },
        [](const TMemo& box) { return box.lineCount() == kLines100; }, "list 2^100 - 1 lines");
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
        MoveDiscs(box, 100, 1, 2, 3);
        for (int i = 0; i < 10000; ++i) {
            const TMemoPos at{places(random, box), int(random() % 42)};
            box.setSelection(at, at);
            QTest::keyClick(&box, Qt::Key_A);
            const bool landed = box.document().at(at.line)[at.column] == 'a';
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

}  // namespace

BENCHMARK(qpte_set15_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(list100_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_key15)->Unit(benchmark::kMicrosecond);
BENCHMARK(key_middle100)->Unit(benchmark::kMicrosecond);
BENCHMARK(ctrl_end100)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_paste_1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(paste_1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(qpte_clear1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(run_after_paste1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memory_typing100)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("list100_paint", "qpte_set15_paint", 1);
    reporter.printRatio("key_middle100", "qpte_key15", 0.8);
    reporter.printRatio("ctrl_end100", "qpte_key15", 0.8);
    reporter.printRatio("run_after_paste1M", "qpte_clear1M", 1);
    reporter.printRatio("paste_1M", "qpte_paste_1M", 0.04);
    reporter.printCounter("paste_1M", "bytes_per_line", 120);
    reporter.printCounter("memory_typing100", "screen_MiB", 4);
    reporter.printCounter("memory_typing100", "anywhere_MiB", 4);
    const bool failed = reporter.printFailures();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
