/*
 * Builds the geometry tables that the grid's operations read and carries out changes to a grid's
 * state. Every placement goes through Remove, which updates candidates, unit positions and digit
 * planes together, so the three views agree. Load opens everything first and then narrows it value
 * by value.
 */
#include "grid.h"

namespace zentile::steps {
namespace {

Tables MakeTables() {
    Tables t{};
    for (int u = 0; u < kUnits; ++u) {
        for (int i = 0; i < 9; ++i) {
            int cell;
            // Unit 4, position 5 gives (3 + 1) * 9 + 3 + 2 = 41, the cell at row 4, column 5,
            // counted from 0.
            if (u < 9) cell = (u / 3 * 3 + i / 3) * 9 + u % 3 * 3 + i % 3;
            else if (u < 18) cell = (u - 9) * 9 + i;
            else cell = i * 9 + (u - 18);
            t.unitCell[u][i] = std::uint8_t(cell);
            t.cellUnit[cell][u / 9] = std::uint8_t(u);
            t.cellPos[cell][u / 9] = std::uint8_t(i);
        }
    }
    for (int c = 0; c < kCells; ++c) {
        int n = 0;
        bool seen[kCells] = {};
        // Marking the cell itself keeps it out of its own peers; seen also drops the four box
        // cells met again in its row and column, leaving 8 + 6 + 6 = 20.
        seen[c] = true;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 9; ++i) {
                const int o = t.unitCell[t.cellUnit[c][k]][i];
                if (!seen[o]) {
                    seen[o] = true;
                    t.peer[c][n++] = std::uint8_t(o);
                }
            }
    }
    for (int c = 0; c < kCells; ++c) {
        for (int i = 0; i < 20; ++i) t.peerSet[c].Add(t.peer[c][i]);
        for (int o = 0; o < kCells; ++o) {
            if (o == c) continue;
            // The box is tested first, so a cell sharing both box and line counts as a box peer
            // only and the three sets stay disjoint.
            const bool box = o / 27 == c / 27 && o % 9 / 3 == c % 9 / 3;
            if (box) t.peerBox[c].Add(o);
            else if (o / 9 == c / 9) t.peerRow[c].Add(o);
            else if (o % 9 == c % 9) t.peerCol[c].Add(o);
        }
    }
    for (int b = 0; b < 9; ++b)
        for (int i = 0; i < 3; ++i) {
            t.boxRowLine[b][i] = std::uint8_t(9 + b / 3 * 3 + i);
            t.boxColLine[b][i] = std::uint8_t(18 + b % 3 * 3 + i);
        }
    return t;
}

}  // namespace

const Tables kT = MakeTables();

// Each level adds two index bits, so ZB4 covers 256 masks and ZB4(1) those with bit 8 set. Mask 5
// falls on entry 1 of ZB1(1), giving 2.
#define ZB1(n) n, n + 1, n + 1, n + 2
#define ZB2(n) ZB1(n), ZB1(n + 1), ZB1(n + 1), ZB1(n + 2)
#define ZB3(n) ZB2(n), ZB2(n + 1), ZB2(n + 1), ZB2(n + 2)
#define ZB4(n) ZB3(n), ZB3(n + 1), ZB3(n + 1), ZB3(n + 2)
const std::uint8_t kBitCount[512] = {ZB4(0), ZB4(1)};
#undef ZB1
#undef ZB2
#undef ZB3
#undef ZB4



void Grid::Load(const std::uint8_t values[kCells]) {
    for (int c = 0; c < kCells; ++c) {
        value[c] = 0;
        cand[c] = 0x1FF;
        given[c] = values[c] != 0;
    }
    for (auto& u : pos)
        for (auto& p : u) p = 0x1FF;
    for (auto& p : plane) {
        p.lo = ~std::uint64_t(0);
        // Only 17 bits, for cells 64-80: a higher bit would make ForEach visit cells that do not
        // exist.
        p.hi = (1u << 17) - 1;
    }
    for (int c = 0; c < kCells; ++c)
        if (values[c]) Place(c, values[c]);
}

void Grid::LoadCandidates(const std::uint8_t values[kCells], const std::uint16_t keep[kCells]) {
    Load(values);
    // This only takes away, so keep cannot bring back a candidate that the values rule out.
    for (int c = 0; c < kCells; ++c)
        for (unsigned m = cand[c] & ~keep[c]; m; m &= m - 1) Remove(c, LowDigit(m));
}

// The cell's own candidates go first, d included, because the cell is not among its peers. The set
// walked is a copy, so Remove can change the plane meanwhile.
void Grid::Place(int cell, int d) {
    for (unsigned m = cand[cell]; m; m &= m - 1) Remove(cell, LowDigit(m));
    value[cell] = std::uint8_t(d);
    // Only the peers that still have d (the plane follows every removal).
    (kT.peerSet[cell] & plane[d - 1]).ForEach([&](int o) { Remove(o, d); });
}

int Grid::EmptyIn(int unit) const {
    int n = 0;
    for (int i = 0; i < 9; ++i) n += value[kT.unitCell[unit][i]] == 0;
    return n;
}

bool Grid::Solved() const {
    for (int c = 0; c < kCells; ++c)
        if (!value[c]) return false;
    return true;
}

CellSet Grid::CellsOf(int unit, unsigned mask) const {
    CellSet s;
    for (; mask; mask &= mask - 1) s.Add(kT.unitCell[unit][__builtin_ctz(mask)]);
    return s;
}

}  // namespace zentile::steps
