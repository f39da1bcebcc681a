// The puzzle model shared by the reader, the solver and the board window.
//
// Headers of zentile_core are included by bare name ("puzzle.h", "reader.h",
// "solver.h"): the target puts board/core on the include path. Nothing here
// throws; strings are ANSI bytes, as the rest of the system.
#pragma once

#include <cstdint>
#include <string>

namespace zentile {

constexpr int kCellCount = 81;
// Candidate masks: bit v - 1 stands for digit v.
constexpr std::uint16_t kAllCandidates = 0x1FF;

struct Puzzle {
    std::uint8_t givens[kCellCount] = {};   // 1-9, 0 for empty; row-major
    std::uint8_t placed[kCellCount] = {};   // values a solver placed; 0 none
    std::uint16_t candidates[kCellCount] = {};
    bool hasCandidates = false;             // the text carried candidates
    std::uint8_t solution[kCellCount] = {};
    bool hasSolution = false;               // the text carried a solution
    std::string title, author, comment, source, level;
};

// Digits each cell may still take given the values in `givens` and `placed`
// (either may be null). A cell that has a value gets just that value's bit.
void ComputeCandidates(const std::uint8_t* givens, const std::uint8_t* placed,
                       std::uint16_t out[kCellCount]);

// The candidates to show: the file's when it carried them, else computed.
void CandidatesFor(const Puzzle& puzzle, std::uint16_t out[kCellCount]);

// Given, else placed value, else 0. cell must be in [0, 81).
std::uint8_t ValueAt(const Puzzle& puzzle, int cell);

int CountGivens(const Puzzle& puzzle);

// One 81-character line, '.' for empty (the clipboard text form).
std::string FormatLine(const std::uint8_t cells[kCellCount]);

}  // namespace zentile
