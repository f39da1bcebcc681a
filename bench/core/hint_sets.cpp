// Hints from the start to the end: for each puzzle of a file, the board's play model asks
// for hints and applies them (each hint's three levels) until the grid is solved, and checks
// the result against the solution. Prints the puzzles solved, the time per hint (median and
// slowest) and any puzzle the hints did not finish or finished wrong.
//   zentile_hint_sets FILE [-n N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game.h"
#include "reader.h"
#include "solver.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentile_hint_sets FILE [-n N]\n");
        return 2;
    }
    std::size_t limit = ~std::size_t(0);
    for (int i = 2; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "-n")) limit = std::strtoul(argv[i + 1], nullptr, 10);
    const auto read = zentile::ReadPuzzleFile(argv[1]);
    if (!read.ok()) {
        std::fprintf(stderr, "zentile_hint_sets: %s\n", read.error.c_str());
        return 1;
    }
    zentile::steps::Rater rater;
    zentile::play::Game game;
    std::vector<double> perHint;
    std::size_t solved = 0, failed = 0, n = std::min(limit, read.puzzles.size());
    double slowest = 0;
    std::size_t slowestAt = 0;
    zentile::Puzzle p;
    for (std::size_t i = 0; i < n; ++i) {
        read.puzzles.Get(i, p);
        game.Load(p);
        int hints = 0;
        while (!game.Solved() && hints < 400) {
            const auto t0 = Clock::now();
            const auto& h = game.NextHint(rater);  // the step: the dear part
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (h.level != 1 || h.contradiction) break;
            game.NextHint(rater);
            game.NextHint(rater);
            perHint.push_back(ms);
            if (ms > slowest) {
                slowest = ms;
                slowestAt = i;
            }
            ++hints;
        }
        bool right = game.Solved();
        for (int c = 0; c < 81 && right; ++c) right = game.Value(c) == game.SolutionAt(c);
        if (right) ++solved;
        else {
            ++failed;
            std::printf("not solved by hints: puzzle %zu after %d hints\n", i + 1, hints);
        }
    }
    std::sort(perHint.begin(), perHint.end());
    double total = 0;
    for (double t : perHint) total += t;
    std::printf("%zu puzzles: %zu solved by hints, %zu not; %zu hints, %.3f s in all, median %.3f ms, "
                "slowest %.1f ms (puzzle %zu)\n",
                n, solved, failed, perHint.size(), total / 1000,
                perHint.empty() ? 0 : perHint[perHint.size() / 2], slowest, slowestAt + 1);
    return failed ? 1 : 0;
}
