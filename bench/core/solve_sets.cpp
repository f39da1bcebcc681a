// Times the validity test on every benchmark set and on sets derived from
// them (isomorphs, one given less, one wrong given more): throughput, median
// and slowest puzzle, the ratio to the fastest public solver's figures, and
// for derived sets the spread between the isomorphs of one puzzle. Plain
// C++17 so that the same source runs natively and, built with mingw, under
// Wine.
//   zentile_solve_sets [puzzles-dir | puzzle-file] [rounds] [bases] [-v] [-plain]
// A folder runs the public sets (known counts) and their derived sets; a
// file runs its puzzles (counts not known: only agreement within a derived
// group is checked) and its derived sets. bases: base puzzles per derived
// set (default 1000); -v lists the slowest puzzle of every set; -plain times the
// plain build of the search where SSE2 would be taken (the 17-clue set's
// wrong-given class takes every base). Spread: the
// slowest copy of a group over its fastest (median and widest over the
// groups, and widest among groups whose slowest copy takes 10 us or more).
// Built beside the fastest public solver (bench/CMakeLists.txt), it times that
// one on every puzzle too, in the same run: its throughput, ours over its, and
// the worst per-puzzle ratio of our time to its (puzzles whose givens clash
// are left out of that, since it does not check them).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "derive.h"
#include "puzzle_sets.h"
#include "solver.h"
#include "solver_paths.h"

#ifdef ZENTILE_ANCHOR
#include "tdoku.h"
#endif

using Clock = std::chrono::steady_clock;
using zentile::bench::PuzzleSet;

namespace {

constexpr int kGroup = 8;  // a base puzzle and seven isomorphs

struct Figures {
    double rate = 0, median = 0, slowest = 0;
    std::size_t slowestAt = 0;
    int mismatches = 0;
    double spreadMedian = 0, spreadWorst = 0;
    // The widest spread among groups whose slowest copy takes 10 us or more: below that a
    // spread is mostly where the first contradiction happens to turn up.
    double spreadWorstLong = 0;
    // Against the anchor solver (0 when it is not built in).
    double anchorRate = 0, worstRatio = 0;
    std::size_t worstRatioAt = 0;
};

#ifdef ZENTILE_ANCHOR
// The anchor's count of a puzzle to two; -1 when its givens clash (it does not check).
int AnchorCount(const std::uint8_t g[81]) {
    char line[82];
    for (int i = 0; i < 81; ++i) {
        const int v = g[i];
        if (v > 9) return -1;
        line[i] = v ? static_cast<char>('0' + v) : '.';
        for (int j = 0; v && j < i; ++j) {
            const bool peer = i / 9 == j / 9 || i % 9 == j % 9 || (i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3);
            if (peer && g[j] == v) return -1;
        }
    }
    line[81] = 0;
    char solution[81];
    std::size_t guesses = 0;
    return static_cast<int>(TdokuSolverDpllTriadSimd(line, 2, 0, solution, &guesses));
}

// The anchor on a puzzle already turned into its line (no checks in the timed part).
int AnchorRun(const char* line) {
    char solution[81];
    std::size_t guesses = 0;
    return static_cast<int>(TdokuSolverDpllTriadSimd(line, 2, 0, solution, &guesses));
}
#endif

double ClockCost() {
    double best = 1e300;
    for (int i = 0; i < 1000; ++i) {
        const auto t0 = Clock::now();
        const auto t1 = Clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        best = us < best ? us : best;
    }
    return best;
}

// One puzzle's time in microseconds (less the clock's own cost): one done within a few
// microseconds runs again a few times, so that the clock's grain and a stray interrupt do not
// make up its time.
template <typename Run>
double TimeOne(Run run, double clockCost) {
    double t = 0;
    int sink = 0;
    for (int reps = 1; reps <= 64; reps *= 4) {
        const auto t0 = Clock::now();
        for (int k = 0; k < reps; ++k) sink += run();
        const auto t1 = Clock::now();
        const double all = std::chrono::duration<double, std::micro>(t1 - t0).count() - clockCost;
        t = all / reps;
        if (all >= 4) break;
    }
    if (sink < 0) std::printf("?");  // keeps the runs
    return t < 0.01 ? 0.01 : t;
}

Figures Measure(const PuzzleSet& set, int rounds, bool grouped, double clockCost) {
    Figures f;
    const std::size_t n = set.puzzles.size();
    // Throughput comes from a pass timed as a whole, since reading the clock per puzzle costs
    // more than a quarter microsecond under Wine; each puzzle's time is the best of the rounds
    // of a second pass that times every puzzle on its own (less the clock's own cost).
    std::vector<double> us(n, 1e300);
    std::vector<int> counts(n, 0);
    double bestTotal = 1e300;
    for (int round = 0; round < rounds; ++round) {
        int sum = 0;
        const auto start = Clock::now();
        for (const auto& p : set.puzzles) sum += zentile::CountSolutionsOnly(p.givens);
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        bestTotal = total < bestTotal ? total : bestTotal;
        if (sum < 0) std::printf("?");  // keeps the pass
        for (std::size_t i = 0; i < n; ++i) {
            // A puzzle done within a few microseconds runs again a few times, so that the clock's
            // grain and a stray interrupt do not make up its time.
            double t = 0;
            for (int reps = 1; reps <= 64; reps *= 4) {
                const auto t0 = Clock::now();
                for (int k = 0; k < reps; ++k) counts[i] = zentile::CountSolutionsOnly(set.puzzles[i].givens);
                const auto t1 = Clock::now();
                const double all = std::chrono::duration<double, std::micro>(t1 - t0).count() - clockCost;
                t = all / reps;
                if (all >= 4) break;
            }
            t = t < 0.01 ? 0.01 : t;
            us[i] = t < us[i] ? t : us[i];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = set.puzzles[i];
        if (p.expected >= 0 && counts[i] != p.expected) ++f.mismatches;
        // Isomorphs have their base's count.
        if (grouped && i % kGroup && counts[i] != counts[i - i % kGroup]) ++f.mismatches;
        if (us[i] > f.slowest) {
            f.slowest = us[i];
            f.slowestAt = i;
        }
    }
    f.rate = n / bestTotal;
    f.median = zentile::bench::Median(us);
    if (grouped) {
        std::vector<double> spreads;
        for (std::size_t g = 0; g + kGroup <= n; g += kGroup) {
            double lo = 1e300, hi = 0;
            for (int k = 0; k < kGroup; ++k) {
                lo = us[g + k] < lo ? us[g + k] : lo;
                hi = us[g + k] > hi ? us[g + k] : hi;
            }
            spreads.push_back(hi / lo);
            f.spreadWorst = hi / lo > f.spreadWorst ? hi / lo : f.spreadWorst;
            if (hi >= 10 && hi / lo > f.spreadWorstLong) f.spreadWorstLong = hi / lo;
        }
        f.spreadMedian = zentile::bench::Median(spreads);
    }
#ifdef ZENTILE_ANCHOR
    // The anchor on the same puzzles, timed the same way.
    std::vector<std::string> lines(n);
    std::vector<char> checked(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const int c = AnchorCount(set.puzzles[i].givens);
        if (c < 0) continue;
        checked[i] = 1;
        lines[i] = zentile::bench::ToLine(set.puzzles[i].givens);
        // Both count to two: a disagreement is a fault of one of them.
        if (c != counts[i]) ++f.mismatches;
    }
    std::vector<double> anchorUs(n, 1e300);
    double anchorTotal = 1e300;
    for (int round = 0; round < rounds; ++round) {
        int sum = 0;
        const auto start = Clock::now();
        for (std::size_t i = 0; i < n; ++i)
            if (checked[i]) sum += AnchorRun(lines[i].c_str());
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        anchorTotal = total < anchorTotal ? total : anchorTotal;
        if (sum < 0) std::printf("?");
        for (std::size_t i = 0; i < n; ++i) {
            if (!checked[i]) continue;
            const double t = TimeOne([&] { return AnchorRun(lines[i].c_str()); }, clockCost);
            anchorUs[i] = t < anchorUs[i] ? t : anchorUs[i];
        }
    }
    // A stray interrupt in a puzzle of a microsecond makes up a ratio: the worst few get timed
    // again, ours and the anchor's in turn, and keep their best.
    std::vector<std::size_t> worst;
    for (std::size_t i = 0; i < n; ++i)
        if (checked[i]) worst.push_back(i);
    const std::size_t again = worst.size() < 32 ? worst.size() : 32;
    std::partial_sort(worst.begin(), worst.begin() + static_cast<std::ptrdiff_t>(again), worst.end(),
                      [&](std::size_t a, std::size_t b) { return us[a] / anchorUs[a] > us[b] / anchorUs[b]; });
    for (int round = 0; round < 16; ++round)
        for (std::size_t k = 0; k < again; ++k) {
            const std::size_t i = worst[k];
            us[i] = std::min(us[i], TimeOne([&] { return zentile::CountSolutionsOnly(set.puzzles[i].givens); }, clockCost));
            anchorUs[i] = std::min(anchorUs[i], TimeOne([&] { return AnchorRun(lines[i].c_str()); }, clockCost));
        }
    std::size_t timed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!checked[i]) continue;
        ++timed;
        const double r = us[i] / anchorUs[i];
        if (r > f.worstRatio) {
            f.worstRatio = r;
            f.worstRatioAt = i;
        }
    }
    f.anchorRate = timed ? timed / anchorTotal : 0;
#endif
    return f;
}

void Row(const PuzzleSet& set, const Figures& f, bool grouped) {
    char ratio[16] = "-", med[16] = "-", worst[16] = "-", worstLong[16] = "-";
    char anchor[16] = "-", overAnchor[16] = "-", perPuzzle[16] = "-";
    if (set.referencePerSecond > 0) std::snprintf(ratio, sizeof ratio, "%.2f", f.rate / set.referencePerSecond);
    if (f.anchorRate > 0) {
        std::snprintf(anchor, sizeof anchor, "%.0f", f.anchorRate);
        std::snprintf(overAnchor, sizeof overAnchor, "%.2f", f.rate / f.anchorRate);
        std::snprintf(perPuzzle, sizeof perPuzzle, "%.1f", f.worstRatio);
    }
    if (grouped) {
        std::snprintf(med, sizeof med, "%.2f", f.spreadMedian);
        std::snprintf(worst, sizeof worst, "%.2f", f.spreadWorst);
        std::snprintf(worstLong, sizeof worstLong, "%.2f", f.spreadWorstLong);
    }
    std::printf("%-24s %7zu %10.0f %6s %9.2f %10.1f %8zu %7s %7s %8s %8d %10s %7s %8s\n", set.what.c_str(),
                set.puzzles.size(), f.rate, ratio, f.median, f.slowest, f.slowestAt + 1, med, worst, worstLong,
                f.mismatches, anchor, overAnchor, perPuzzle);
    std::fflush(stdout);
}

bool IsFile(const std::string& path) {
    if (std::FILE* fp = std::fopen(path.c_str(), "rb")) {
        // A folder opens on some systems but reads nothing.
        char c;
        const bool data = std::fread(&c, 1, 1, fp) == 1;
        std::fclose(fp);
        return data;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-v"))
            verbose = true;
        else if (!std::strcmp(argv[i], "-plain"))
            zentile::solver_paths::Use(zentile::solver_paths::Path::Plain);
        else
            args.push_back(argv[i]);
    }
    const std::string where = zentile::bench::PuzzlesDir(args.size() > 0 ? args[0] : nullptr);
    int rounds = args.size() > 1 ? std::atoi(args[1]) : 3;
    rounds = rounds < 1 ? 1 : rounds;
    const int bases = args.size() > 2 ? std::atoi(args[2]) : 1000;

    std::vector<PuzzleSet> sets;
    if (IsFile(where)) {
        PuzzleSet one = zentile::bench::LoadFile(where);
        if (!one.puzzles.empty()) sets.push_back(std::move(one));
    } else {
        sets = zentile::bench::LoadSets(where);
    }
    if (sets.empty()) {
        std::printf("no puzzles in %s: nothing to time\n", where.c_str());
        return 0;
    }
    std::printf("search: %s\n", zentile::solver_paths::Current() == zentile::solver_paths::Path::Sse2 ? "SSE2" : "plain");
    const double clockCost = ClockCost();
    std::printf("%-24s %7s %10s %6s %9s %10s %8s %7s %7s %8s %8s %10s %7s %8s\n", "set", "puzzles", "puzzles/s",
                "ratio", "median us", "slowest us", "at", "spread", "worst", ">=10us", "mismatch", "anchor/s",
                "x anchor", "worst/an");
#ifndef ZENTILE_ANCHOR
    std::printf("(built without the anchor solver: its columns stay empty)\n");
#endif
    int failures = 0;
    double slowestDerived = 0, worstSpread = 0, worstLongSpread = 0;
    std::string slowestDerivedSet, worstSpreadSet, worstLongSet;
    double hardestRatio = 1e300, hardestAnchor = 1e300, worstDerivedRatio = 0;
    std::string worstDerivedSet, worstDerivedPuzzle;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const PuzzleSet& set = sets[s];
        const Figures f = Measure(set, rounds, false, clockCost);
        Row(set, f, false);
        if (verbose) std::printf("    slowest: %s\n", zentile::bench::ToLine(set.puzzles[f.slowestAt].givens).c_str());
        if (verbose && f.anchorRate > 0)
            std::printf("    worst against the anchor: %s\n", zentile::bench::ToLine(set.puzzles[f.worstRatioAt].givens).c_str());
        failures += f.mismatches;
        if (set.what.rfind("hardest", 0) == 0 && set.referencePerSecond > 0) {
            const double r = f.rate / set.referencePerSecond;
            hardestRatio = r < hardestRatio ? r : hardestRatio;
            if (f.anchorRate > 0 && f.rate / f.anchorRate < hardestAnchor) hardestAnchor = f.rate / f.anchorRate;
        }
        const zentile::bench::Derivation kinds[] = {zentile::bench::Derivation::Isomorphs,
                                                    zentile::bench::Derivation::MinusOne,
                                                    zentile::bench::Derivation::PlusWrong};
        for (const auto how : kinds) {
            // A wrong given on a 17-clue puzzle is the hardest to refute (the grid is broken far
            // from its givens, and rarely so): that class takes every base of the set.
            const bool every = how == zentile::bench::Derivation::PlusWrong && set.what == "17-clue";
            const int take = every ? static_cast<int>(set.puzzles.size()) : bases;
            const PuzzleSet derived = zentile::bench::Derive(set, how, take, kGroup, 1000 + 10 * s + int(how));
            if (derived.puzzles.empty()) continue;
            const Figures d = Measure(derived, rounds, true, clockCost);
            Row(derived, d, true);
            if (verbose)
                std::printf("    slowest: %s\n", zentile::bench::ToLine(derived.puzzles[d.slowestAt].givens).c_str());
            if (verbose && d.anchorRate > 0)
                std::printf("    worst against the anchor: %s\n",
                            zentile::bench::ToLine(derived.puzzles[d.worstRatioAt].givens).c_str());
            failures += d.mismatches;
            if (d.worstRatio > worstDerivedRatio) {
                worstDerivedRatio = d.worstRatio;
                worstDerivedSet = derived.what;
                worstDerivedPuzzle = zentile::bench::ToLine(derived.puzzles[d.worstRatioAt].givens);
            }
            if (d.slowest > slowestDerived) {
                slowestDerived = d.slowest;
                slowestDerivedSet = derived.what;
            }
            if (d.spreadWorst > worstSpread) {
                worstSpread = d.spreadWorst;
                worstSpreadSet = derived.what;
            }
            if (d.spreadWorstLong > worstLongSpread) {
                worstLongSpread = d.spreadWorstLong;
                worstLongSet = derived.what;
            }
        }
    }
    std::printf("\n");
    if (hardestRatio < 1e300)
        std::printf("hardest sets: %.2fx the fastest public solver at worst (goal 1.0x)\n", hardestRatio);
    if (hardestAnchor < 1e300)
        std::printf("hardest sets: %.2fx the anchor solver's throughput in this run at worst\n", hardestAnchor);
    if (worstDerivedRatio > 0)
        std::printf("derived puzzles: %.1fx the anchor's time at worst (goal 25x), in %s: %s\n", worstDerivedRatio,
                    worstDerivedSet.c_str(), worstDerivedPuzzle.c_str());
    std::printf("slowest derived puzzle: %.1f us in %s (goal 400 us)\n", slowestDerived, slowestDerivedSet.c_str());
    std::printf("widest isomorph spread: %.2fx in %s (goal under 4x); %.2fx in %s among groups taking 10 us or more\n",
                worstSpread, worstSpreadSet.c_str(), worstLongSpread, worstLongSet.c_str());
    if (failures) std::printf("%d counts disagree with the known answers or between isomorphs\n", failures);
    return failures ? 1 : 0;
}
