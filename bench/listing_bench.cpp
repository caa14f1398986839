// The shared listing against the plain recursion into a vector, and reading and editing a
// 100-disc list against copying lines out of a vector: each figure is a ratio within one run,
// printed against its bar after the run. Every case checks what it did (the lines it listed, read
// or replaced, and what the held list costs) and fails the run when that is wrong.
#include "BenchCheck.h"
#include "MoveList.h"
#include "PlainMoves.h"
#include "THeapUsage.h"
#include "TOutputLines.h"
#include "TRatioReporter.h"
#include "TestCounts.h"
#include "TransportRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Bytes allocated and not yet freed while `counting`, for the memory figure of a held list;
// off while timing, so that the count adds nothing to the figures. The figure is only given where
// the C library tells each block's size.
static bool counting = false;
static long long liveBytes = 0;
static bool sizesKnown = true;

static void countBlock(void* p, long long sign)
{
    if (const auto size = THeapUsage::blockSize(p))
        liveBytes += sign * (long long)*size;
    else
        sizesKnown = false;
}

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (counting)
        countBlock(p, 1);
    return p;
}

void operator delete(void* p) noexcept
{
    if (counting && p)
        countBlock(p, -1);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

TCount randomIndex(std::mt19937_64& rng, TCount size) { return randomCount(rng) % size; }

constexpr int kReadCount = 60;

TCount linesOf(int discs) { return (TCount(1) << discs) - 1; }

// Disc d moves 2^(discs - d) times, each in a line of 40 bytes and its number.
TCount bytesOf(int discs)
{
    TCount bytes = 0;
    for (int disc = 1; disc <= discs; ++disc)
        bytes += TCount(40 + std::to_string(disc).size()) << (discs - disc);
    return bytes;
}

// A listing shares its sub-lists: a count of discs meets at most the six orders of the towers.
bool sharesItsNodes(const TLines& document, int discs) { return document.nodeCount() <= std::size_t(6 * discs + 2); }

void BM_SharedRun(benchmark::State& state)
{
    const int discs = int(state.range(0));
    for (auto _ : state) {
        TOutputLines output;
        benchmark::DoNotOptimize(TransportRun(discs, output));
    }
    // Measured on a thread of its own: its cache of recycled blocks starts empty, so every block the
    // held list takes comes from the counted heap.
    std::thread([&] {
        TOutputLines held;
        liveBytes = 0;
        counting = true;
        TransportRun(discs, held);
        counting = false;
        checkDone(state, held.lineCount() == linesOf(discs), "list 2^discs - 1 lines");
        checkDone(state, held.document().byteSize() == bytesOf(discs), "hold the bytes of the listed lines");
        checkDone(state, sharesItsNodes(held.document(), discs), "share the sub-lists' nodes");
        state.counters["nodes"] = double(held.document().nodeCount());
    }).join();
    if (sizesKnown)
        state.counters["bytes"] = double(liveBytes);
}
BENCHMARK(BM_SharedRun)->Arg(4)->Arg(20)->Arg(100);

void BM_PlainRun(benchmark::State& state)
{
    const int discs = int(state.range(0));
    std::size_t listed = 0;
    for (auto _ : state) {
        std::vector<std::string> lines;
        plainMoves(discs, 1, 2, 3, lines);
        benchmark::DoNotOptimize(lines.data());
        listed = lines.size();
    }
    checkDone(state, listed == std::size_t(linesOf(discs)), "list 2^discs - 1 lines");
}
BENCHMARK(BM_PlainRun)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

// Whether `out` holds the kReadCount moves from move `first` + 1 on of a listing of `discs`.
bool readTheMoves(const std::vector<std::string>& out, int discs, TCount first)
{
    for (int i = 0; i < kReadCount; ++i)
        if (out[std::size_t(i)] != closedFormMove(discs, first + TCount(i) + 1))
            return false;
    return true;
}

void BM_ReadLines(benchmark::State& state)
{
    const TLines lines = moveList(100, 1, 2, 3);
    std::vector<std::string> out(kReadCount, std::string(64, ' '));
    std::mt19937_64 rng(1);
    TCount first = 0;
    for (auto _ : state) {
        first = randomIndex(rng, lines.size() - kReadCount);
        TLines::Cursor cursor(lines, first);
        for (auto& line : out) {
            line = cursor.line();
            cursor.next();
        }
        benchmark::DoNotOptimize(out.data());
    }
    checkDone(state, readTheMoves(out, 100, first), "read 60 consecutive moves");
}
BENCHMARK(BM_ReadLines);

void BM_CopyLines(benchmark::State& state)
{
    std::vector<std::string> source;
    plainMoves(16, 1, 2, 3, source);
    std::vector<std::string> out(kReadCount, std::string(64, ' '));
    std::mt19937_64 rng(1);
    std::size_t first = 0;
    for (auto _ : state) {
        first = rng() % (source.size() - kReadCount);
        auto from = source.begin() + long(first);
        for (auto& line : out)
            line = *from++;
        benchmark::DoNotOptimize(out.data());
    }
    checkDone(state, readTheMoves(out, 16, first), "copy 60 consecutive moves");
}
BENCHMARK(BM_CopyLines);

void BM_ReplaceLine(benchmark::State& state)
{
    const TLines lines = moveList(100, 1, 2, 3);
    std::mt19937_64 rng(1);
    TLines edited;
    TCount index = 0;
    for (auto _ : state) {
        index = randomIndex(rng, lines.size());
        edited = lines.withLine(index, "bearbeitet");
        benchmark::DoNotOptimize(edited);
    }
    // The lines around it stay as they were.
    const TCount before = index > 0 ? index - 1 : index + 1;
    const bool replaced = edited.size() == lines.size() && edited.at(index) == "bearbeitet"
        && edited.at(before) == lines.at(before) && edited.isValid();
    checkDone(state, replaced, "replace the line and only it");
}
BENCHMARK(BM_ReplaceLine);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_ReadLines", "BM_CopyLines", 4);
    reporter.printRatio("BM_ReplaceLine", "BM_ReadLines", 0.5);
    const bool failed = reporter.printFailures();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
