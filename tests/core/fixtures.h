// Small puzzles made for these tests (not taken from any collection).
#pragma once

#include <cstdint>
#include <string>

namespace fixtures {

// 23 givens, one solution.
extern const char* const kPuzzle;
extern const char* const kSolution;
// 30 givens, one solution.
extern const char* const kSecond;
extern const char* const kSecondSolution;
// kPuzzle plus its two naked singles: no empty cell has a lone candidate,
// so its pencil marks read back as the same givens.
extern const char* const kPencil;
// kPuzzle with one wrong digit that clashes with no given: no solution.
extern const char* const kNoSolution;
// kPuzzle less one given: several solutions.
extern const char* const kSeveral;

// 81 values from an 81-character line ('.' or '0' empty).
struct Grid {
    std::uint8_t v[81] = {};
};
Grid FromLine(const std::string& line);

// The nine rows of an 81-character line, each ending in "\n".
std::string Rows(const std::string& line, const char* separator = "");

}  // namespace fixtures
