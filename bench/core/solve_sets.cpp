// Times the validity test on every benchmark set: throughput, median and
// slowest puzzle, and the ratio to the fastest public solver's figures.
// Plain C++17 so that the same source runs natively and, built with mingw,
// under Wine. Usage: zentile_solve_sets [puzzles-dir] [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle_sets.h"
#include "solver.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const std::string dir = zentile::bench::PuzzlesDir(argc > 1 ? argv[1] : nullptr);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const auto sets = zentile::bench::LoadSets(dir);
    if (sets.empty()) {
        std::printf("no puzzle sets in %s: nothing to time\n", dir.c_str());
        return 0;
    }
    std::printf("%-18s %7s %11s %7s %10s %11s %9s\n", "set", "puzzles", "puzzles/s", "ratio", "median us",
                "slowest us", "mismatch");
    int failures = 0;
    for (const auto& set : sets) {
        // Best of a few rounds. Throughput comes from a pass timed as a whole, since reading
        // the clock per puzzle costs more than a quarter microsecond under Wine; the median and
        // the slowest come from a second pass that times every puzzle on its own.
        double bestTotal = 1e300, bestSum = 1e300;
        std::vector<double> best;
        int mismatches = 0;
        for (int round = 0; round < (rounds < 1 ? 1 : rounds); ++round) {
            int wrong = 0;
            const auto start = Clock::now();
            for (const auto& p : set.puzzles) wrong += zentile::CountSolutionsOnly(p.givens) != p.expected;
            const double total = std::chrono::duration<double>(Clock::now() - start).count();
            bestTotal = total < bestTotal ? total : bestTotal;

            std::vector<double> us;
            us.reserve(set.puzzles.size());
            double sum = 0;
            for (const auto& p : set.puzzles) {
                const auto t0 = Clock::now();
                const int n = zentile::CountSolutionsOnly(p.givens);
                const auto t1 = Clock::now();
                us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                sum += us.back();
                wrong += n != p.expected;
            }
            mismatches = wrong;
            if (sum < bestSum) {
                bestSum = sum;
                best.swap(us);
            }
        }
        double slowest = 0;
        for (double v : best) slowest = v > slowest ? v : slowest;
        const double rate = set.puzzles.size() / bestTotal;
        char ratio[16] = "-";
        if (set.referencePerSecond > 0) std::snprintf(ratio, sizeof ratio, "%.2f", rate / set.referencePerSecond);
        std::printf("%-18s %7zu %11.0f %7s %10.2f %11.1f %9d\n", set.what.c_str(), set.puzzles.size(), rate, ratio,
                    zentile::bench::Median(best), slowest, mismatches);
        failures += mismatches;
    }
    if (failures) std::printf("%d counts disagree with the sets' known answers\n", failures);
    return failures ? 1 : 0;
}
