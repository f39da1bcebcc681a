// The state a step solver works on: each cell's value or its candidates, and
// for every unit and digit the unit's positions still open to that digit.
//
// Units are numbered boxes 0-8, rows 9-17, columns 18-26, the order in which
// every technique visits them; a unit's positions run box cells row by row,
// row cells left to right, column cells top to bottom. Candidates are 9-bit
// masks (bit d-1 for digit d), positions 9-bit masks over a unit's cells.
#pragma once

#include <cstdint>

namespace zentile::steps {

constexpr int kCells = 81;
constexpr int kUnits = 27;

enum UnitKind { kBox = 0, kRow = 1, kColumn = 2 };

// 81 cells as a bit set.
struct CellSet {
    std::uint64_t lo = 0;  // cells 0-63
    std::uint32_t hi = 0;  // cells 64-80
    void Add(int c) {
        if (c < 64) lo |= std::uint64_t(1) << c; else hi |= 1u << (c - 64);
    }
    bool Has(int c) const {
        return c < 64 ? (lo >> c & 1) != 0 : (hi >> (c - 64) & 1) != 0;
    }
    void Remove(int c) {
        if (c < 64) lo &= ~(std::uint64_t(1) << c); else hi &= ~(1u << (c - 64));
    }
    bool Empty() const { return lo == 0 && hi == 0; }
    int Count() const { return Bits64(lo) + Bits64(hi); }
    // Bits of a word without the popcount instruction, which plain x86-64 and i686 lack (the
    // builtin then calls a library routine).
    static int Bits64(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555ull;
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return int((x * 0x0101010101010101ull) >> 56);
    }
    CellSet operator&(const CellSet& o) const { return {lo & o.lo, hi & o.hi}; }
    CellSet operator|(const CellSet& o) const { return {lo | o.lo, hi | o.hi}; }
    bool operator==(const CellSet& o) const { return lo == o.lo && hi == o.hi; }
    // Calls f(cell) in cell order.
    template <class F> void ForEach(F f) const {
        for (std::uint64_t m = lo; m; m &= m - 1) f(__builtin_ctzll(m));
        for (std::uint32_t m = hi; m; m &= m - 1) f(64 + __builtin_ctz(m));
    }
};

struct Tables {
    std::uint8_t unitCell[kUnits][9];   // unit, position -> cell
    std::uint8_t cellUnit[kCells][3];   // cell -> its box, row and column unit
    std::uint8_t cellPos[kCells][3];    // cell -> its position in each of those
    // A cell's 20 peers in the order the chains meet them: its box, then the
    // rest of its row, then the rest of its column.
    std::uint8_t peer[kCells][20];
    std::uint8_t boxRowLine[9][3], boxColLine[9][3];
    CellSet peerSet[kCells];
    // A cell's peers by the unit that makes them peers, as the chains meet them: its box, the
    // rest of its row, the rest of its column (each in cell order).
    CellSet peerBox[kCells], peerRow[kCells], peerCol[kCells];
};
extern const Tables kT;

inline int RowOf(int cell) { return cell / 9; }
inline int ColOf(int cell) { return cell % 9; }
inline int BoxOf(int cell) { return cell / 27 * 3 + cell % 9 / 3; }
inline bool Sees(int a, int b) {
    return a != b && (RowOf(a) == RowOf(b) || ColOf(a) == ColOf(b) || BoxOf(a) == BoxOf(b));
}
inline UnitKind KindOf(int unit) { return static_cast<UnitKind>(unit / 9); }

// Bits of a 9-bit mask (candidates, positions): a table, since i686 has no popcount instruction.
extern const std::uint8_t kBitCount[512];
inline int Popcount(unsigned x) { return kBitCount[x & 511]; }
inline int LowDigit(unsigned mask) { return __builtin_ctz(mask) + 1; }  // mask != 0

// The peers of a cell as a set (20 cells).
inline const CellSet& PeerSet(int cell) { return kT.peerSet[cell]; }

struct Grid {
    std::uint8_t value[kCells];     // 1-9, 0 while empty
    std::uint16_t cand[kCells];     // 0 for a cell with a value
    std::uint16_t pos[kUnits][9];   // unit, digit-1 -> positions open to it
    std::uint8_t given[kCells];     // 1 for a given
    CellSet plane[9];               // digit-1 -> the cells that may still take it

    // From 81 values (0 empty): candidates are what the givens leave.
    void Load(const std::uint8_t values[kCells]);
    // From values and the candidates to keep (a cell with a value keeps none): the state of a
    // board whose user crossed out some marks, or a pattern built by hand.
    void LoadCandidates(const std::uint8_t values[kCells], const std::uint16_t keep[kCells]);
    // Takes d out of cell's candidates (no-op when absent).
    void Remove(int cell, int d) {
        const std::uint16_t bit = std::uint16_t(1u << (d - 1));
        if (!(cand[cell] & bit)) return;
        cand[cell] &= std::uint16_t(~bit);
        plane[d - 1].Remove(cell);
        for (int k = 0; k < 3; ++k)
            pos[kT.cellUnit[cell][k]][d - 1] &= std::uint16_t(~(1u << kT.cellPos[cell][k]));
    }
    // Puts d in cell and takes d from its peers.
    void Place(int cell, int d);
    bool Has(int cell, int d) const { return (cand[cell] >> (d - 1) & 1) != 0; }
    int EmptyIn(int unit) const;
    bool Solved() const;
    // Cells of unit whose position bit is set in mask.
    CellSet CellsOf(int unit, unsigned mask) const;
};

}  // namespace zentile::steps
