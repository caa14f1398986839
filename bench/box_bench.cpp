// The output box against QPlainTextEdit doing the small job (and, for the paste of a million lines,
// the same job): each figure is a ratio to a baseline measured in the same run; the memory case
// reports MiB. Runs on the offscreen platform (scripts/bench.sh sets it).
#include "MoveList.h"
#include "THeapUsage.h"
#include "TMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

const QSize kBoxSize(297, 313);

template <class Box>
std::unique_ptr<Box> shownBox()
{
    auto box = std::make_unique<Box>();
    box->resize(kBoxSize);
    box->show();
    box->setFocus();
    box->viewport()->repaint();
    return box;
}

QString fourDiscText()
{
    QString text;
    for (const std::string& line : moveList(4, 1, 2, 3).toVector())
        text += QString::fromStdString(line) + u'\n';
    return text;
}

// One key an iteration, alternately a letter and Backspace so that the line stays as it was,
// and the repaint.
template <class Box>
void typeAndRepaint(benchmark::State& state, Box& box)
{
    bool letter = true;
    for (auto _ : state) {
        QTest::keyClick(&box, letter ? Qt::Key_X : Qt::Key_Backspace);
        box.viewport()->repaint();
        letter = !letter;
    }
}

void qpte_set15_paint(benchmark::State& state)
{
    const QString text = fourDiscText();
    for (auto _ : state) {
        state.PauseTiming();
        auto box = shownBox<QPlainTextEdit>();
        state.ResumeTiming();
        box->setPlainText(text);
        box->viewport()->repaint();
    }
}

void list100_paint(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto box = shownBox<TMemo>();
        state.ResumeTiming();
        box->clear();
        MoveDiscs(*box, 100, 1, 2, 3);
        box->viewport()->repaint();
    }
}

void qpte_key15(benchmark::State& state)
{
    auto box = shownBox<QPlainTextEdit>();
    box->setPlainText(fourDiscText());
    QTextCursor middle(box->document()->findBlockByNumber(7));
    middle.movePosition(QTextCursor::EndOfBlock);
    box->setTextCursor(middle);
    typeAndRepaint(state, *box);
}

void key_middle100(benchmark::State& state)
{
    auto box = shownBox<TMemo>();
    MoveDiscs(*box, 100, 1, 2, 3);
    const TMemoPos middle{TCount(1) << 99, 41};
    box->setSelection(middle, middle);
    typeAndRepaint(state, *box);
}

void ctrl_end100(benchmark::State& state)
{
    auto box = shownBox<TMemo>();
    MoveDiscs(*box, 100, 1, 2, 3);
    for (auto _ : state) {
        state.PauseTiming();
        box->setSelection(TMemoPos(), TMemoPos());
        box->viewport()->repaint();
        state.ResumeTiming();
        QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
        box->viewport()->repaint();
    }
}

// Ctrl+V of about 42 MB, a million listed lines, into an empty box, and the repaint.
template <class Box>
void pasteMillionLines(benchmark::State& state)
{
    QGuiApplication::clipboard()->setText(
        QStringLiteral("verschiebe Scheibe 1 von Turm1 nach Turm3\n").repeated(1 << 20));
    for (auto _ : state) {
        state.PauseTiming();
        auto box = shownBox<Box>();
        state.ResumeTiming();
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
        box->viewport()->repaint();
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
}

void qpte_paste_1M(benchmark::State& state) { pasteMillionLines<QPlainTextEdit>(state); }
void paste_1M(benchmark::State& state) { pasteMillionLines<TMemo>(state); }

// The heap a box holds after a 100-disc run and 10,000 characters typed at random places, over
// an empty box's; nothing where the C library can't tell. `places` picks a line for each
// character: anywhere in the list, or among the lines on the first screen (where a user's clicks land).
template <class Places>
std::optional<double> extraMiB(Places places)
{
    std::mt19937_64 random(7);
    auto empty = shownBox<TMemo>();
    const std::optional<size_t> before = THeapUsage::inUse();
    auto box = shownBox<TMemo>();
    MoveDiscs(*box, 100, 1, 2, 3);
    for (int i = 0; i < 10000; ++i) {
        const TMemoPos at{places(random, *box), int(random() % 42)};
        box->setSelection(at, at);
        QTest::keyClick(box.get(), Qt::Key_A);
    }
    box->viewport()->repaint();
    const std::optional<size_t> after = THeapUsage::inUse();
    if (!before || !after)
        return std::nullopt;
    return (double(*after) - double(*before)) / (1024.0 * 1024.0);
}

void memory_typing100(benchmark::State& state)
{
    const auto onScreen = [](std::mt19937_64& random, const TMemo& box) {
        return TCount(random() % uint64_t(box.visibleRows() - 1));
    };
    const auto anywhere = [](std::mt19937_64& random, const TMemo&) {
        return (TCount(random() % (uint64_t(1) << 36)) << 64 | random()) % ((TCount(1) << 100) - 1);
    };
    for (auto _ : state) {
        const std::optional<double> screen = extraMiB(onScreen);
        const std::optional<double> scattered = extraMiB(anywhere);
        if (screen && scattered) {
            state.counters["screen_MiB"] = *screen;
            state.counters["anywhere_MiB"] = *scattered;
        }
    }
}

// Keeps each case's time per iteration, to print the ratios after the run.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    // The bar is the largest ratio that passes; 0 for none.
    void printRatio(const char* name, const char* baseline, double bar) const
    {
        const auto a = seconds_.find(name);
        const auto b = seconds_.find(baseline);
        if (a == seconds_.end() || b == seconds_.end())
            return;
        const double ratio = a->second / b->second;
        std::printf("%-14s / %-16s = %5.2f", name, baseline, ratio);
        if (bar > 0)
            std::printf(" (bar %.0f: %s)", bar, ratio <= bar ? "holds" : "missed");
        std::printf("\n");
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

BENCHMARK(qpte_set15_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(list100_paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_key15)->Unit(benchmark::kMicrosecond);
BENCHMARK(key_middle100)->Unit(benchmark::kMicrosecond);
BENCHMARK(ctrl_end100)->Unit(benchmark::kMicrosecond);
BENCHMARK(qpte_paste_1M)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(paste_1M)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memory_typing100)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("list100_paint", "qpte_set15_paint", 1);
    reporter.printRatio("key_middle100", "qpte_key15", 2);
    reporter.printRatio("ctrl_end100", "qpte_key15", 2);
    reporter.printRatio("paste_1M", "qpte_paste_1M", 0);
    benchmark::Shutdown();
}
