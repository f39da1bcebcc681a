/*
 * Finds the benchmark puzzles on disk and turns their lines into grids with expected solution
 * counts. PuzzlesDir chooses the folder, and LoadSets goes through the table of known files,
 * taking counts from the table or, for the worst cases, from each puzzle's name. LoadFile reads a
 * single file of the caller's choice and leaves its counts unknown. Both loaders pass lines
 * through ToGrid and skip those it rejects.
 */
#include "puzzle_sets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#ifndef ZENTILE_DEFAULT_PUZZLES
// A relative path, so this default depends on the directory the program is started from.
#define ZENTILE_DEFAULT_PUZZLES "../shared/puzzles"
#endif

namespace zentile::bench {
namespace {

struct Known {
    const char* file;
    const char* what;
    int expected;  // -1: named per line in worst_cases_named.tsv
    double reference;
};

// Counts from the sets' README; reference throughput of the fastest public
// solver on a machine like ours (generated sets measured against 17-clue).
const Known kSets[] = {
    {"puzzles2_17_clue.txt", "17-clue", 1, 264000},
    {"puzzles3_magictour_top1465.txt", "top1465", 1, 94000},
    {"puzzles5_forum_hardest_1905_11+.txt", "hardest_1905_11+", 1, 17700},
    {"puzzles6_forum_hardest_1106.txt", "hardest_1106", 1, 10700},
    {"puzzles7_serg_benchmark.txt", "serg (multi)", 2, 240000},
    {"gen_constrained.txt", "gen_constrained", 1, 264000},
    {"gen_minimal.txt", "gen_minimal", 1, 264000},
    {"gen_invalid.txt", "gen_invalid", 0, 786000},
    {"gen_multi.txt", "gen_multi", 2, 240000},
    {"worst_cases.txt", "worst_cases", -1, 0},
};

// Only the first 81 characters count, so a trailing CR or a remark after the grid does no harm.
// Shorter lines are rejected, which also skips blank ones.
bool ToGrid(const std::string& line, std::uint8_t g[81]) {
    if (line.size() < 81) return false;
    for (int i = 0; i < 81; ++i) {
        const char c = line[i];
        g[i] = c >= '1' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0;
    }
    return true;
}

// The expected count from a worst case's name.
int FromName(const std::string& name) {
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    // Tested before the marks for several solutions, so a name that carries both kinds gives 0. A
    // name without a mark counts as one solution.
    if (has("0 sol") || has("clash") || has("no cell")) return 0;
    if (has("2+") || has("multi") || has("empty grid") || has("single clue")) return 2;
    return 1;
}

}  // namespace

// An empty override counts as none given, and the environment is asked next.
std::string PuzzlesDir(const char* override) {
    if (override && *override) return override;
    if (const char* env = std::getenv("ZENTILE_PUZZLES")) return env;
    return ZENTILE_DEFAULT_PUZZLES;
}

std::vector<PuzzleSet> LoadSets(const std::string& dir) {
    std::vector<PuzzleSet> sets;
    for (const Known& k : kSets) {
        PuzzleSet set{k.file, k.what, k.reference, {}};
        if (k.expected < 0) {
            std::ifstream named(dir + "/worst_cases_named.tsv");
            std::string line;
            while (std::getline(named, line)) {
                const std::size_t tab = line.find('\t');
                if (tab == std::string::npos) continue;
                SetPuzzle p;
                // The grid has to start right after the first tab; a heading whose remainder is
                // shorter than 81 characters falls out here.
                if (!ToGrid(line.substr(tab + 1), p.givens)) continue;
                p.name = line.substr(0, tab);
                p.expected = FromName(p.name);
                set.puzzles.push_back(p);
            }
        } else {
            std::ifstream in(dir + "/" + k.file);
            std::string line;
            while (std::getline(in, line)) {
                SetPuzzle p;
                if (!ToGrid(line, p.givens)) continue;
                p.expected = k.expected;
                set.puzzles.push_back(std::move(p));
            }
        }
        // A missing file ends its read loop at once and leaves the set empty, so absent files
        // simply do not show up in the result.
        if (!set.puzzles.empty()) sets.push_back(std::move(set));
    }
    return sets;
}

// Unlike LoadSets, this returns the set even when nothing could be read, so the caller has to
// check for an empty one.
PuzzleSet LoadFile(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    PuzzleSet set{path, slash == std::string::npos ? path : path.substr(slash + 1), 0, {}};
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        SetPuzzle p;
        if (!ToGrid(line, p.givens)) continue;
        p.expected = -1;
        set.puzzles.push_back(std::move(p));
    }
    return set;
}

// Works on a copy because nth_element reorders its input. An even count gives the upper of the two
// middle values: {4, 1, 3, 2} gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace zentile::bench
