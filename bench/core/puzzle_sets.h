// The benchmark puzzle sets: where they are, what each one's counts must be.
// Portable C++17 (solve_sets.cpp is also built with mingw for Wine).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentile::bench {

struct SetPuzzle {
    std::uint8_t givens[81];
    int expected;  // 0, 1 or 2 (two or more); -1 when not known
    std::string name;
};

struct PuzzleSet {
    std::string file;
    std::string what;
    double referencePerSecond;  // the fastest public solver's throughput, 0 if none
    std::vector<SetPuzzle> puzzles;
};

// $ZENTILE_PUZZLES, else the folder given at build time.
std::string PuzzlesDir(const char* override = nullptr);

// Every set present in dir, in the README's order.
std::vector<PuzzleSet> LoadSets(const std::string& dir);

// Any file of puzzle lines (81 characters each, '1'-'9' givens, anything
// else empty); counts not known.
PuzzleSet LoadFile(const std::string& path);

double Median(std::vector<double> v);

}  // namespace zentile::bench
