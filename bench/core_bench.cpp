// How the core scales: pasted text of 1 KiB to 1 MiB, forming the three mask texts, and the
// cost of an undo step in time and memory.
#include "core/editops.h"
#include "core/maskformat.h"
#include "core/maskimport.h"
#include "core/undohistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

using namespace quillet;

namespace {

// A pasted matrix made large by white space and line breaks, as from a C source file.
std::string pastedMatrix(std::size_t bytes)
{
    const std::string rows = "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00";
    std::string text;
    text.reserve(bytes);
    text += rows.substr(0, 5);
    while (text.size() + rows.size() - 5 < bytes)
        text += (text.size() % 80 < 40) ? " \t" : "\r\n";
    text += rows.substr(5);
    return text;
}

// A D1 text full of markers: every replacement pass has work to do.
std::string pastedMarkers(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += "0xb h 0b1 B\n";
    return text;
}

void BM_ImportMatrix(benchmark::State &state)
{
    const std::string text = pastedMatrix(static_cast<std::size_t>(state.range(0)));
    MatrixBits m{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(importMatrix(text, m));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_CleanAndImportD1(benchmark::State &state)
{
    const std::string text = pastedMarkers(static_cast<std::size_t>(state.range(0)));
    D1Bits d1{};
    for (auto _ : state) {
        importD1(text, d1);
        benchmark::DoNotOptimize(d1);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FormAllThreeMaskTexts(benchmark::State &state)
{
    const auto format = static_cast<OutputFormat>(state.range(0));
    D1Bits d1{1, 0, 1, 0, 1, 0, 1, 1};
    D2Bits d2{};
    d2.fill(1);
    MatrixBits m{};
    m[0].fill(1);
    m[7][3] = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d1Text(d1, format));
        benchmark::DoNotOptimize(d2Text(d2, format));
        benchmark::DoNotOptimize(matrixText(m, format));
    }
}

std::size_t heapBytesInUse() { return mallinfo2().uordblks; }

// What the window does after every change: pack the three displays and record them, with the
// history full so that every step also drops the oldest. Reports the heap the history takes per
// step it holds, and what recording adds to the heap (nothing, once the ring is allocated).
void BM_RecordUndoStep(benchmark::State &state)
{
    DisplayState displays;
    D2Bits &d2 = displays.d2bm;
    MatrixBits &m = displays.mtbm;
    const std::size_t heapBefore = heapBytesInUse();
    UndoHistory history(masksOf(displays));
    for (std::size_t n = 0; n < history.capacity(); ++n) {
        d2[n % kD2Segments] = toggled(d2[n % kD2Segments]);
        history.record(masksOf(displays));
    }
    const std::size_t heapFull = heapBytesInUse();

    std::size_t n = 0;
    for (auto _ : state) {
        Element &dot = m[n % kMatrixSize][n / kMatrixSize % kMatrixSize];
        dot = toggled(dot); // a new state every time: the no-step shortcut never applies
        benchmark::DoNotOptimize(history.record(masksOf(displays)));
        ++n;
    }
    state.counters["bytes_per_step"] =
        static_cast<double>(heapFull - heapBefore) / static_cast<double>(history.capacity());
    state.counters["heap_growth_bytes"] = static_cast<double>(heapBytesInUse() - heapFull);
}

} // namespace

BENCHMARK(BM_ImportMatrix)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanAndImportD1)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormAllThreeMaskTexts)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
