// Google Benchmark of the core: the validity test on each puzzle set (with
// median and slowest puzzle as counters, every count cross-checked), reading
// a 4 MB collection through the reader, a 64 MiB one beside only counting its newlines, and
// computing candidates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle.h"
#include "puzzle_sets.h"
#include "reader.h"
#include "solver.h"

namespace {

using zentile::bench::PuzzleSet;

// Goes through the whole set once per iteration and times each puzzle by itself. us keeps one slot
// per puzzle and is overwritten on each pass, so the median describes the last pass alone, while
// slowest keeps its maximum across the passes. The set must not be empty, because the result of
// max_element is dereferenced; LoadSets drops empty sets before they get here.
void SolveSet(benchmark::State& state, const PuzzleSet* set) {
    std::vector<double> us(set->puzzles.size());
    double slowest = 0, median = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < set->puzzles.size(); ++i) {
            const auto& p = set->puzzles[i];
            const auto t0 = std::chrono::steady_clock::now();
            const int n = zentile::CountSolutionsOnly(p.givens);
            const auto t1 = std::chrono::steady_clock::now();
            us[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            // The comparison is exact, so the set must carry real counts of 0, 1 or 2. A set from
            // LoadFile, whose puzzles are marked -1 for unknown, cannot be used here until its
            // counts are filled in.
            if (n != p.expected) {
                state.SkipWithError(("count " + std::to_string(n) + " where the set says " +
                                     std::to_string(p.expected) + " at puzzle " + std::to_string(i + 1))
                                        .c_str());
                return;
            }
        }
        median = zentile::bench::Median(us);
        slowest = std::max(slowest, *std::max_element(us.begin(), us.end()));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->puzzles.size()));
    state.counters["median_us"] = median;
    state.counters["slowest_us"] = slowest;
    if (set->referencePerSecond > 0)
        state.counters["ref_per_s"] = set->referencePerSecond;
}

// Binary mode keeps CRLF line ends as they are in the file. A file that cannot be opened gives an
// empty string, which main takes as the sign to leave that benchmark out.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReadCollection(benchmark::State& state, const std::string* text) {
    std::size_t count = 0;
    for (auto _ : state) {
        const zentile::ReadResult r = zentile::ReadPuzzles(*text);
        if (!r.ok()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        // Taken inside the loop because r, with its puzzles, is destroyed at the end of each
        // iteration.
        count = r.puzzles.size();
        benchmark::DoNotOptimize(r.puzzles.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
    state.counters["puzzles"] = static_cast<double>(count);
}

// A collection at the reader's bound: one puzzle a line (CRLF), relabelled copies of one.
std::string CollectionAtTheBound() {
    const std::string base = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    const std::size_t bytes = static_cast<std::size_t>(zentile::kMaxInputBytes), line = base.size() + 2;
    // The 4 bytes set aside leave room for the shortest comment line: '#', one space, CR and LF.
    // That line then takes up the remainder, so the text is exactly bytes long. At 64 MiB with
    // 83-byte lines: count is 808540, the puzzles fill 67108820 bytes, and the first line has 44
    // bytes, 41 of them spaces.
    const std::size_t count = (bytes - 4) / line;
    std::string s = "#" + std::string(bytes - count * line - 3, ' ') + "\r\n";
    s.reserve(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        std::string p = base;
        // Shifts each digit by i, wrapping after 9: with i = 2 a '4' becomes '6' and an '8'
        // becomes '1'. The shift is the same for the whole line, so it only renames digits and the
        // number of solutions stays that of base. The labels repeat every nine lines.
        for (char& c : p)
            if (c != '.') c = static_cast<char>('1' + (c - '1' + i) % 9);
        s += p + "\r\n";
    }
    return s;
}

// Reading it, and what the puzzles then take against the size of the text.
void ReadAtTheBound(benchmark::State& state, const std::string* text) {
    std::size_t count = 0, held = 0;
    for (auto _ : state) {
        const zentile::ReadResult r = zentile::ReadPuzzles(*text);
        if (!r.ok()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        count = r.puzzles.size();
        // The size has to be asked for while r is still alive; after the loop only this number is
        // left for the counters.
        held = r.puzzles.BytesHeld();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
    state.counters["puzzles"] = static_cast<double>(count);
    state.counters["held_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["held_per_file"] = static_cast<double>(held) / static_cast<double>(text->size());
}

// The anchor beside it: only counting the same text's newlines.
void CountNewlines(benchmark::State& state, const std::string* text) {
    std::size_t lines = 0;
    for (auto _ : state) {
        // Walks the same bytes as ReadAtTheBound, so the two byte rates can be compared directly.
        // The result is one more than the number of puzzles, for the comment line at the top.
        lines = static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n'));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
    state.counters["lines"] = static_cast<double>(lines);
}

// Texts near the bound that are no puzzle at all: each must be refused, and quickly.
struct Hostile {
    // Becomes the last part of the benchmark's name, after RefuseHostile/.
    const char* name;
    std::string text;
};

std::vector<Hostile> HostileTexts() {
    // Stays below the 64 MiB bound, so that the texts have to be refused for their content and not
    // for their size. repeat stops at the first whole unit at or past n: 81-byte lines end at
    // 60000021 bytes.
    const std::size_t n = 60u * 1000 * 1000;
    auto repeat = [n](const std::string& unit) {
        std::string s;
        s.reserve(n + unit.size());
        while (s.size() < n) s += unit;
        return s;
    };
    std::string longRun(n, '1');
    // Even positions become '2' and odd ones stay '1', so the run reads 2121... without a line
    // break.
    for (std::size_t i = 0; i < n; i += 2) longRun[i] = '2';
    return {
        {"digits_no_line_break", repeat("1234567891")},
        {"spaced_digits_one_line", repeat("1 ")},
        {"line_breaks_only", std::string(n, '\n')},
        {"80_cell_lines", repeat(std::string(80, '.') + "\n")},
        {"borders_only", repeat("+---+---+---+\n")},
        {"colons_one_line", ":0000:" + repeat(":")},
        {"brackets", repeat("[x]\n")},
        {"letters", repeat("abcdefghij")},
        {"long_run_of_twos", longRun},
    };
}

// Turns the usual check round: a text that reads as a puzzle is the failure. The message of the
// last refusal, cut to 60 characters, becomes the label, so the report shows why each text was
// turned down.
void ReadHostile(benchmark::State& state, const Hostile* h) {
    std::string error;
    for (auto _ : state) {
        const zentile::ReadResult r = zentile::ReadPuzzles(h->text);
        if (r.ok()) {
            state.SkipWithError("read as a puzzle");
            return;
        }
        error = r.error;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * h->text.size()));
    state.SetLabel(error.substr(0, 60));
}

void Candidates(benchmark::State& state, const PuzzleSet* set) {
    std::uint16_t out[81];
    for (auto _ : state) {
        for (const auto& p : set->puzzles) {
            zentile::ComputeCandidates(p.givens, nullptr, out);
            // out is overwritten by the next puzzle and never read, so without this the compiler
            // could drop the work being measured.
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * set->puzzles.size()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = zentile::bench::PuzzlesDir();
    // Static, like the texts below, because registration stores only pointers into these objects
    // and the benchmarks run later, in RunSpecifiedBenchmarks. The vectors must not grow or be
    // replaced after registration.
    static const std::vector<PuzzleSet> sets = zentile::bench::LoadSets(dir);
    if (sets.empty()) std::fprintf(stderr, "no puzzle sets in %s (set ZENTILE_PUZZLES): solver benchmarks skipped\n", dir.c_str());
    for (const auto& set : sets)
        benchmark::RegisterBenchmark(("ValidityTest/" + set.what).c_str(), SolveSet, &set)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    static const std::string collection = ReadAll(dir + "/puzzles2_17_clue.txt");
    if (!collection.empty())
        benchmark::RegisterBenchmark("Reader/puzzles2_17_clue", ReadCollection, &collection)->Unit(benchmark::kMillisecond);
    static const std::string atTheBound = CollectionAtTheBound();
    benchmark::RegisterBenchmark("Reader/collection_64MiB", ReadAtTheBound, &atTheBound)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("CountNewlines/collection_64MiB", CountNewlines, &atTheBound)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    // All of these texts are built before anything runs, whichever benchmarks are selected, and
    // about 540 MB stays held until the process ends.
    static const std::vector<Hostile> hostile = HostileTexts();
    for (const auto& h : hostile)
        benchmark::RegisterBenchmark((std::string("RefuseHostile/") + h.name).c_str(), ReadHostile, &h)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    if (!sets.empty())
        benchmark::RegisterBenchmark(("ComputeCandidates/" + sets.front().what).c_str(), Candidates, &sets.front())
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
