/*
 * Works out which digits each cell can take and offers small read-only queries on a puzzle. Values
 * are gathered once into a mask per row, column and box, from which each empty cell's candidates
 * follow.
 */
#include "puzzle.h"

#include <cassert>

namespace zentile {

void ComputeCandidates(const std::uint8_t* givens, const std::uint8_t* placed,
                       std::uint16_t out[kCellCount]) {
    std::uint8_t value[kCellCount] = {};
    std::uint16_t rows[9] = {}, cols[9] = {}, boxes[9] = {};
    for (int i = 0; i < kCellCount; ++i) {
        int v = givens ? givens[i] : 0;
        // A given wins over a placed value; the placed one counts only where the given is not 1-9.
        if ((v < 1 || v > 9) && placed) v = placed[i];
        if (v < 1 || v > 9) continue;
        value[i] = static_cast<std::uint8_t>(v);
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << (v - 1));
        rows[i / 9] |= bit;
        cols[i % 9] |= bit;
        // The box number is the band times 3 plus the stack: cell 40 gives 1 * 3 + 4 / 3 = 4, the
        // middle box.
        boxes[i / 27 * 3 + i % 9 / 3] |= bit;
    }
    for (int i = 0; i < kCellCount; ++i) {
        if (value[i]) {
            out[i] = static_cast<std::uint16_t>(1u << (value[i] - 1));
        } else {
            const int used = rows[i / 9] | cols[i % 9] | boxes[i / 27 * 3 + i % 9 / 3];
            out[i] = static_cast<std::uint16_t>(kAllCandidates & ~used);
        }
    }
}

void CandidatesFor(const Puzzle& puzzle, std::uint16_t out[kCellCount]) {
    if (puzzle.hasCandidates) {
        for (int i = 0; i < kCellCount; ++i) out[i] = puzzle.candidates[i];
    } else {
        ComputeCandidates(puzzle.givens, puzzle.placed, out);
    }
}

std::uint8_t ValueAt(const Puzzle& puzzle, int cell) {
    assert(cell >= 0 && cell < kCellCount);
    // The assert vanishes in builds with NDEBUG, so this test still keeps the index in bounds
    // there.
    if (cell < 0 || cell >= kCellCount) return 0;
    return puzzle.givens[cell] ? puzzle.givens[cell] : puzzle.placed[cell];
}

int CountGivens(const Puzzle& puzzle) {
    int n = 0;
    for (std::uint8_t v : puzzle.givens) n += v != 0;
    return n;
}

std::string FormatLine(const std::uint8_t cells[kCellCount]) {
    std::string s(kCellCount, '.');
    for (int i = 0; i < kCellCount; ++i)
        if (cells[i] >= 1 && cells[i] <= 9) s[i] = static_cast<char>('0' + cells[i]);
    return s;
}

}  // namespace zentile
