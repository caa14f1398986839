// The shared listing against the plain recursion into a vector, and reading and editing a
// 100-disc list against copying lines out of a vector: each figure is a ratio within one run.
#include "MoveList.h"
#include "THeapUsage.h"
#include "TOutputLines.h"
#include "TransportRun.h"
#include "../tests/logic/PlainMoves.h"
#include "../tests/logic/TestCounts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>
#include <new>
#include <random>
#include <string>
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

void BM_SharedRun(benchmark::State& state)
{
    const int discs = int(state.range(0));
    for (auto _ : state) {
        TOutputLines output;
        benchmark::DoNotOptimize(TransportRun(discs, output));
    }
    // Measured on a thread of its own: its cache of recycled blocks starts empty, so every block the
    // held list takes comes from the counted heap.
    std::thread([discs] {
        TOutputLines held;
        liveBytes = 0;
        counting = true;
        TransportRun(discs, held);
        counting = false;
    }).join();
    if (sizesKnown)
        state.counters["bytes"] = double(liveBytes);
}
BENCHMARK(BM_SharedRun)->Arg(4)->Arg(20)->Arg(100);

void BM_PlainRun(benchmark::State& state)
{
    const int discs = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> lines;
        plainMoves(discs, 1, 2, 3, lines);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_PlainRun)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_ReadLines(benchmark::State& state)
{
    const TLines lines = moveList(100, 1, 2, 3);
    std::vector<std::string> out(kReadCount, std::string(64, ' '));
    std::mt19937_64 rng(1);
    for (auto _ : state) {
        TLines::Cursor cursor(lines, randomIndex(rng, lines.size() - kReadCount));
        for (auto& line : out) {
            line = cursor.line();
            cursor.next();
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadLines);

void BM_CopyLines(benchmark::State& state)
{
    std::vector<std::string> source;
    plainMoves(16, 1, 2, 3, source);
    std::vector<std::string> out(kReadCount, std::string(64, ' '));
    std::mt19937_64 rng(1);
    for (auto _ : state) {
        auto from = source.begin() + long(rng() % (source.size() - kReadCount));
        for (auto& line : out)
            line = *from++;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CopyLines);

void BM_ReplaceLine(benchmark::State& state)
{
    const TLines lines = moveList(100, 1, 2, 3);
    std::mt19937_64 rng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(lines.withLine(randomIndex(rng, lines.size()), "bearbeitet"));
}
BENCHMARK(BM_ReplaceLine);

}  // namespace

BENCHMARK_MAIN();
