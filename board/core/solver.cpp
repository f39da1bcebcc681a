#include "solver.h"

#include <cstring>
#include <utility>

namespace zentile {
namespace {

using u32 = std::uint32_t;

// A band is three rows of nine cells: bit 9 * row + column, 27 bits in all.
constexpr u32 kBandCells = 0x7FFFFFF;
// Bits c, c + 9 and c + 18: a column of one band.
constexpr u32 kColumnSpread = 0x40201;

struct Tables {
    // For a 9-bit row: bit k set when box k of the band has a cell in it.
    std::uint8_t boxesOfRow[512] = {};
    // For a 9-bit row: boxesOfRow in the low bits and, from bit 16, the row
    // itself when it has exactly one cell.
    u32 rowInfo[512] = {};
    // Indexed by a row x box presence matrix (bit 3 * row + box): the cells a
    // digit may still use. A digit takes one box per row and one row per box,
    // so only presence matrices that contain a permutation survive; everything
    // outside every such permutation goes. Zero means the band is impossible.
    u32 rowBoxMask[512] = {};
    // The same rule on a 3 x 3 matrix, result as 9 bits (bit 3 * row + box).
    std::uint16_t permBits[512] = {};
    // Row and box neighbours of a cell within its band (not the cell itself).
    u32 peers[27] = {};
    // For a 9-bit row: its cell count in bits 0-3 and its cells per box in
    // bits 4-7, 8-11 and 12-15 (a band's three rows add up without carries
    // in the box fields).
    std::uint16_t rowBoxCounts[512] = {};
    // For a 9-bit row: bit c moved to bit 3 * c, so that rows add up to
    // counts per column in 3-bit fields (up to seven).
    u32 columnFields[512] = {};
};

constexpr Tables MakeTables() {
    Tables t;
    for (int row = 0; row < 512; ++row) {
        int boxes = 0, bits = 0;
        for (int c = 0; c < 9; ++c)
            if (row >> c & 1) {
                boxes |= 1 << (c / 3);
                ++bits;
            }
        t.boxesOfRow[row] = static_cast<std::uint8_t>(boxes);
        int counts = bits;
        u32 fields = 0;
        for (int c = 0; c < 9; ++c)
            if (row >> c & 1) {
                counts += 1 << (4 + 4 * (c / 3));
                fields |= 1u << (3 * c);
            }
        t.rowBoxCounts[row] = static_cast<std::uint16_t>(counts);
        t.columnFields[row] = fields;
        t.rowInfo[row] = u32(boxes) | u32(bits == 1 ? row : 0) << 16;
    }
    const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int m = 0; m < 512; ++m) {
        u32 allowed = 0;
        for (const auto& p : perms) {
            int need = 1 << p[0] | 1 << (3 + p[1]) | 1 << (6 + p[2]);
            if ((m & need) == need)
                for (int r = 0; r < 3; ++r) allowed |= 7u << (9 * r + 3 * p[r]);
        }
        t.rowBoxMask[m] = allowed;
        int bits = 0;
        for (int k = 0; k < 9; ++k)
            if (allowed >> (9 * (k / 3) + 3 * (k % 3)) & 1) bits |= 1 << k;
        t.permBits[m] = static_cast<std::uint16_t>(bits);
    }
    for (int cell = 0; cell < 27; ++cell) {
        int r = cell / 9, c = cell % 9;
        u32 m = 0x1FFu << (9 * r);
        for (int rr = 0; rr < 3; ++rr) m |= 7u << (9 * rr + 3 * (c / 3));
        t.peers[cell] = m & ~(1u << cell);
    }
    return t;
}

constexpr Tables kT = MakeTables();

inline int LowBit(u32 x) { return __builtin_ctz(x); }

// Bit counts of x per byte (each at most 8).
inline u32 ByteCounts(u32 x) {
    x -= (x >> 1) & 0x55555555u;
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return (x + (x >> 4)) & 0x0F0F0F0Fu;
}

// Bit counts of the low 27 bits.
inline u32 Count27(u32 x) { return ByteCounts(x) * 0x01010101u >> 24; }

struct State {
    u32 f[27];         // candidates of digit d in band b at index 3 * d + b
    u32 unsolved[3];   // cells of each band not yet fixed
    u32 changed;       // bit 3 * d + b: that word needs another look
};

// Fixes cell `cell` of band `band` to digit d (0-8).
inline void Assign(State& s, int band, int cell, int d) {
    // Clearing the row and box leaves the cell alone in its row, so the
    // propagation fixes it and clears it from the other digits.
    s.f[3 * d + band] &= ~kT.peers[cell];
    s.changed |= 1u << (3 * d + band);
}

// Fixes every cell in `cells` (one band) for the digit at word i; clashes
// among them wipe each other out and show up as a contradiction later.
inline void Place(State& s, int i, u32 cells) {
    u32 w = s.f[i];
    do {
        w &= ~kT.peers[LowBit(cells)];
        cells &= cells - 1;
    } while (cells);
    s.f[i] = w;
    s.changed |= 1u << i;
}

// Band of word 3 * d + b.
constexpr std::uint8_t kBandOf[27] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};

// Runs the deductions to a fixed point. False on a contradiction.
bool Propagate(State& s) {
    // Words looked at since the cell pass and since the stack pass last ran.
    u32 forCells = 0, forStacks = 0;
    for (;;) {
        while (s.changed) {
            const int i = LowBit(s.changed);
            s.changed &= s.changed - 1;
            forCells |= 1u << i;
            forStacks |= 1u << i;
            u32 a = s.f[i];
            u32 e0 = kT.rowInfo[a & 0x1FF], e1 = kT.rowInfo[(a >> 9) & 0x1FF], e2 = kT.rowInfo[a >> 18];
            const u32 keep = kT.rowBoxMask[(e0 & 7) | (e1 & 7) << 3 | (e2 & 7) << 6];
            if (a & ~keep) {
                a &= keep;
                if (!a) return false;
                s.f[i] = a;
                e0 = kT.rowInfo[a & 0x1FF];
                e1 = kT.rowInfo[(a >> 9) & 0x1FF];
                e2 = kT.rowInfo[a >> 18];
            }
            const int band = kBandOf[i];
            const u32 solved = (e0 >> 16) | (e1 >> 16) << 9 | (e2 >> 16) << 18;
            const u32 fresh = solved & s.unsolved[band];
            if (!fresh) continue;
            s.unsolved[band] &= ~fresh;
            // Clear the fixed cells from the other digits of the band and
            // their columns from this digit's other bands, without branches:
            // which words change is hard to predict.
            for (int j = band; j < 27; j += 3) {
                const u32 m = s.f[j] & fresh;
                s.f[j] ^= m;
                s.changed |= u32(m != 0) << j;
            }
            const u32 column = ((fresh | fresh >> 9 | fresh >> 18) & 0x1FF) * kColumnSpread;
            const int base = i - band;
            for (int j = base; j < base + 3; ++j) {
                const u32 m = s.f[j] & column;
                s.f[j] ^= m;
                s.changed |= u32(m != 0) << j;
            }
            s.f[i] = a;
            s.changed &= ~(1u << i);
        }

        // Naked singles: a cell with one candidate left.
        bool progress = false;
        for (int b = 0; b < 3; ++b) {
            if (!(forCells & (0x1249249u << b))) continue;
            u32 ones = 0, twos = 0;
            for (int i = b; i < 27; i += 3) {
                twos |= ones & s.f[i];
                ones |= s.f[i];
            }
            if (ones != kBandCells) return false;
            const u32 single = ones & ~twos & s.unsolved[b];
            if (!single) continue;
            progress = true;
            for (int i = b; i < 27; i += 3)
                if (u32 m = s.f[i] & single) Place(s, i, m);
        }
        forCells = 0;
        if (progress) continue;

        // Columns against boxes, per stack: the same one-per-row, one-per-box
        // rule on (band x column) presence. Covers pointing and claiming along
        // columns and hidden singles in columns.
        for (int d = 0; d < 9; ++d) {
            if (!(forStacks & (7u << (3 * d)))) continue;
            u32* w = s.f + 3 * d;
            u32 cols[3];
            for (int b = 0; b < 3; ++b) cols[b] = (w[b] | w[b] >> 9 | w[b] >> 18) & 0x1FF;
            u32 keep[3] = {0, 0, 0};
            for (int k = 0; k < 9; k += 3) {
                const u32 m = ((cols[0] >> k) & 7) | ((cols[1] >> k) & 7) << 3 | ((cols[2] >> k) & 7) << 6;
                const u32 ok = kT.permBits[m];
                if (!ok) return false;
                keep[0] |= (ok & 7) << k;
                keep[1] |= ((ok >> 3) & 7) << k;
                keep[2] |= ((ok >> 6) & 7) << k;
            }
            for (int b = 0; b < 3; ++b) {
                if (keep[b] != cols[b]) {
                    w[b] &= keep[b] * kColumnSpread;
                    s.changed |= 1u << (3 * d + b);
                    progress = true;
                }
            }
        }
        forStacks = 0;
        if (!progress) return true;
    }
}

// Bits set among the low three.
constexpr std::uint8_t kCount3[8] = {0, 1, 1, 2, 1, 2, 2, 3};

inline u32 Count9(u32 x) { return kCount3[x & 7] + kCount3[(x >> 3) & 7] + kCount3[x >> 6]; }

// Candidates of the digit at word w[b] (with w[b1], w[b2] its other bands)
// among the peers of cell c of band b: what fixing it there would clear.
inline u32 PeerCount(const u32* w, int b, int b1, int b2, int c) {
    const u32 column = kColumnSpread << (c % 9);
    return ByteCounts(w[b] & kT.peers[c]) + ByteCounts((w[b1] & column) | (w[b2] & column) << 1);
}

// The digits (bit d) that cell c of band b may still take. Branch free: which
// digits a cell has is anyone's guess.
inline u32 DigitsOf(const State& s, int b, int c) {
    u32 digits = 0;
    for (int d = 0; d < 9; ++d) digits |= (s.f[3 * d + b] >> c & 1) << d;
    return digits;
}

// Picks the cell to guess on, by rules that look only at the constraints, so
// that a grid relabelled, permuted or transposed gets the same search: a cell
// with the fewest candidates (a bivalue cell whenever there is one); among
// those, the one with the most open cells in its row, column and box (where
// a guess reaches furthest); among those, the one whose digits have the most
// places left among its peers, then the one whose digits have the fewest
// places left in the grid. Only cells equal on all four still go by their
// place in the grid.
void Choose(const State& s, int& band, int& cell, bool local) {
    u32 level[3][3];  // [2, 3, any] candidates x band
    for (int b = 0; b < 3; ++b) {
        u32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        for (int i = b; i < 27; i += 3) {
            const u32 m = s.f[i];
            c4 |= c3 & m;
            c3 |= c2 & m;
            c2 |= c1 & m;
            c1 |= m;
        }
        const u32 u = s.unsolved[b];
        level[0][b] = c2 & ~c3 & u;
        level[1][b] = c3 & ~c4 & u;
        level[2][b] = u;
    }
    const u32* pick = level[0];
    while (!(pick[0] | pick[1] | pick[2])) pick += 3;
    band = pick[0] ? 0 : pick[1] ? 1 : 2;
    cell = LowBit(pick[band]);
    if ((pick[0] != 0) + (pick[1] != 0) + (pick[2] != 0) == 1 && !(pick[band] & (pick[band] - 1))) return;

    // Open cells per row and per box of each band, and per column of the
    // other two bands (3-bit fields).
    u32 rowOpen[9], boxOpen[9], columnOpen[3], otherOpen[3];
    for (int b = 0; b < 3; ++b) {
        const u32 u = s.unsolved[b];
        const u32 r0 = kT.rowBoxCounts[u & 0x1FF], r1 = kT.rowBoxCounts[(u >> 9) & 0x1FF], r2 = kT.rowBoxCounts[u >> 18];
        rowOpen[3 * b] = r0 & 0xF;
        rowOpen[3 * b + 1] = r1 & 0xF;
        rowOpen[3 * b + 2] = r2 & 0xF;
        const u32 boxes = ((r0 & ~0xFu) + (r1 & ~0xFu) + (r2 & ~0xFu)) >> 4;
        boxOpen[3 * b] = boxes & 0xF;
        boxOpen[3 * b + 1] = (boxes >> 4) & 0xF;
        boxOpen[3 * b + 2] = boxes >> 8;
        columnOpen[b] = kT.columnFields[u & 0x1FF] + kT.columnFields[(u >> 9) & 0x1FF] + kT.columnFields[u >> 18];
    }
    otherOpen[0] = columnOpen[1] + columnOpen[2];
    otherOpen[1] = columnOpen[0] + columnOpen[2];
    otherOpen[2] = columnOpen[0] + columnOpen[1];
    u32 best[3] = {0, 0, 0};
    u32 top = 0;
    // The local rule takes the fewest open peers instead: it finishes the
    // crowded part of the grid before it opens the empty one.
    const u32 flip = local ? ~0u : 0u;
    for (int b = 0; b < 3; ++b) {
        for (u32 m = pick[b]; m; m &= m - 1) {
            const int c = LowBit(m), col = c % 9;
            // Row and box share the cell's minirow: count it once.
            const u32 score = (rowOpen[3 * b + c / 9] + boxOpen[3 * b + col / 3] + (otherOpen[b] >> (3 * col) & 7) -
                               kCount3[(s.unsolved[b] >> (c - c % 3)) & 7]) ^ flip;
            if (score > top) {
                top = score;
                best[0] = best[1] = best[2] = 0;
            }
            if (score == top) best[b] |= 1u << c;
        }
    }
    band = best[0] ? 0 : best[1] ? 1 : 2;
    cell = LowBit(best[band]);
    if ((best[0] != 0) + (best[1] != 0) + (best[2] != 0) == 1 && !(best[band] & (best[band] - 1))) return;
    u32 bestScore = 0, again[3] = {0, 0, 0};
    for (int b = 0; b < 3; ++b) {
        const int b1 = b == 0 ? 1 : 0, b2 = b == 2 ? 1 : 2;
        for (u32 m = best[b]; m; m &= m - 1) {
            const int c = LowBit(m);
            // Per-byte counts: at most 9 digits x 20 peers in all, so no
            // byte overflows.
            u32 bytes = 0;
            for (u32 digits = DigitsOf(s, b, c); digits; digits &= digits - 1)
                bytes += PeerCount(s.f + 3 * LowBit(digits), b, b1, b2, c);
            const u32 score = (bytes * 0x01010101u >> 24) + 1;
            if (score > bestScore) {
                bestScore = score;
                again[0] = again[1] = again[2] = 0;
                band = b;
                cell = c;
            }
            if (score == bestScore) again[b] |= 1u << c;
        }
    }
    if ((again[0] != 0) + (again[1] != 0) + (again[2] != 0) == 1 && !(again[band] & (again[band] - 1))) return;
    // Still tied: the cell whose digits have the fewest places left in the
    // grid, the more constrained ones.
    u32 places[9];
    for (int d = 0; d < 9; ++d) {
        const u32* w = s.f + 3 * d;
        if ((w[0] & again[0]) | (w[1] & again[1]) | (w[2] & again[2]))
            places[d] = Count27(w[0]) + Count27(w[1]) + Count27(w[2]);
    }
    u32 fewest = ~0u;
    for (int b = 0; b < 3; ++b) {
        for (u32 m = again[b]; m; m &= m - 1) {
            const int c = LowBit(m);
            u32 left = 0;
            for (u32 digits = DigitsOf(s, b, c); digits; digits &= digits - 1) left += places[LowBit(digits)];
            if (left < fewest) {
                fewest = left;
                band = b;
                cell = c;
            }
        }
    }
}

struct Search {
    int limit;
    bool local = false;        // which guess rule (see Choose)
    long long budget = -1;     // nodes this run may visit; below 0, no bound
    bool stopped = false;      // the budget ran out: the count means nothing
    int count = 0;
    std::uint8_t* out[2] = {nullptr, nullptr};

    void Record(const State& s) {
        std::uint8_t* g = out[count];
        ++count;
        if (!g) return;
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b)
                for (u32 m = s.f[3 * d + b]; m; m &= m - 1) {
                    const int cell = LowBit(m);
                    g[(3 * b + cell / 9) * 9 + cell % 9] = static_cast<std::uint8_t>(d + 1);
                }
    }

    void Run(State& s) {
        if (budget >= 0 && --budget < 0) {
            stopped = true;
            return;
        }
        if (!Propagate(s)) return;
        if (!(s.unsolved[0] | s.unsolved[1] | s.unsolved[2])) {
            Record(s);
            return;
        }
        int band = 0, cell = 0;
        Choose(s, band, cell, local);
        // The cell's digits, the one that clears most first: the search
        // gets deep soonest, and on grids with several solutions the first
        // one turns up in a few nodes with the second among its near
        // siblings (clearing fewest first took a quarter more nodes there).
        // Between digits that clear as many, the one with fewer places left
        // in the grid, then in the cell's row, column and box; the digits'
        // names never order the search but for a last tie.
        int order[9], n = 0;
        u32 key[9];
        const int b1 = band == 0 ? 1 : 0, b2 = band == 2 ? 1 : 2;
        bool tie = false;
        for (u32 digits = DigitsOf(s, band, cell); digits; digits &= digits - 1) {
            const int d = LowBit(digits);
            const u32 k = (PeerCount(s.f + 3 * d, band, b1, b2, cell) * 0x01010101u >> 24) << 14;
            for (int j = 0; j < n; ++j) tie |= key[j] == k;
            order[n] = d;
            key[n++] = k;
        }
        if (tie) {
            const u32 row = 0x1FFu << (9 * (cell / 9)), box = (7u << (3 * (cell % 9 / 3))) * kColumnSpread;
            const u32 column = kColumnSpread << (cell % 9);
            for (int j = 0; j < n; ++j) {
                const u32* w = s.f + 3 * order[j];
                const u32 places = Count27(w[0]) + Count27(w[1]) + Count27(w[2]);
                const u32 units = ByteCounts(w[band] & row) + ByteCounts(w[band] & box) +
                                  ByteCounts((w[0] & column) | (w[1] & column) << 1 | (w[2] & column) << 2);
                key[j] += (127 - places) << 6 | (63 - (units * 0x01010101u >> 24));
            }
        }
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && key[j - 1] < key[j]; --j) {
                std::swap(key[j], key[j - 1]);
                std::swap(order[j], order[j - 1]);
            }
        for (int j = 0; j + 1 < n; ++j) {
            State t = s;
            Assign(t, band, cell, order[j]);
            Run(t);
            if (count >= limit || stopped) return;
        }
        Assign(s, band, cell, order[n - 1]);
        Run(s);
    }
};

// Indexed by the rows (bits 0-2) and boxes (bits 3-5) of a band that hold a
// digit's givens: the band cells those rows and boxes cover, and from bit 27
// how many rows and boxes that is.
constexpr struct GivenBlocks {
    u32 at[64] = {};
    constexpr GivenBlocks() {
        for (int m = 0; m < 64; ++m) {
            u32 block = 0, n = 0;
            for (int k = 0; k < 3; ++k) {
                if (m >> k & 1) {
                    block |= 0x1FFu << (9 * k);
                    ++n;
                }
                if (m >> (3 + k) & 1) {
                    block |= (7u << (3 * k)) * kColumnSpread;
                    ++n;
                }
            }
            at[m] = block | n << 27;
        }
    }
} kGivenBlocks;

// Sets up the words for the givens; false when givens clash or a value is
// out of range.
bool Start(const std::uint8_t givens[81], State& s) {
    // Four cells at a time: a byte above 9 either has its top bit set or
    // gets it from adding 0x76 (a carry out of a byte comes only from a byte
    // that is flagged already).
    u32 high = givens[80] > 9;
    for (int i = 0; i < 80; i += 4) {
        u32 x;
        std::memcpy(&x, givens + i, 4);
        high |= ((x + 0x76767676u) | x) & 0x80808080u;
    }
    if (high) return false;
    u32 placed[30] = {};  // 3 * value + band; value 0 gathers the empty cells
    for (int b = 0; b < 3; ++b) {
        const std::uint8_t* g = givens + 27 * b;
        for (int k = 0; k < 27; ++k) placed[3 * g[k] + b] |= 1u << k;
    }
    const u32 count = 81 - Count27(placed[0]) - Count27(placed[1]) - Count27(placed[2]);
    // Givens of one digit clash exactly when they share a row, a column or a
    // box, that is when they use fewer distinct rows, columns and boxes in
    // all than three per given.
    const u32* empty = placed;
    u32 distinct = 0;
    for (int d = 0; d < 9; ++d) {
        const u32* g = placed + 3 * (d + 1);
        const u32 usedCols = (g[0] | g[0] >> 9 | g[0] >> 18 | g[1] | g[1] >> 9 | g[1] >> 18 | g[2] | g[2] >> 9 |
                              g[2] >> 18) & 0x1FF;
        distinct += Count9(usedCols);
        const u32 colMask = usedCols * kColumnSpread;
        for (int b = 0; b < 3; ++b) {
            const u32 own = g[b];
            const u32 rows = u32((own & 0x1FF) != 0) | u32((own & 0x3FE00) != 0) << 1 | u32(own > 0x3FFFF) << 2;
            const u32 info = kGivenBlocks.at[rows | u32(kT.boxesOfRow[(own | own >> 9 | own >> 18) & 0x1FF]) << 3];
            distinct += info >> 27;
            s.f[3 * d + b] = (empty[b] & ~(info | colMask)) | own;
        }
    }
    if (distinct != 3 * count) return false;
    // The givens' peers are cleared already: only the empty cells are left
    // to fix.
    for (int b = 0; b < 3; ++b) s.unsolved[b] = empty[b];
    s.changed = (1u << 27) - 1;
    return true;
}

// Either guess rule alone can lose itself in a large part of the tree that
// holds no solution, and the other then finds its way at once: the open-peers
// rule on sparse grids where one band is already stuck, the local rule on
// some of the hardest. So the two take turns, each with a node budget that
// grows fourfold, until one finishes; every run is a whole search, so the
// count stays exact, and the cost is bounded by a small multiple of the
// better rule's.
int Count(const State& start, int limit, std::uint8_t* first, std::uint8_t* second) {
    for (long long budget = 8192;; budget *= 4) {
        for (int rule = 0; rule < 2; ++rule) {
            Search search{limit};
            search.local = rule == 1;
            search.budget = budget;
            search.out[0] = first;
            search.out[1] = second;
            State s = start;
            search.Run(s);
            if (!search.stopped) return search.count;
        }
    }
}

}  // namespace

SolveResult CountSolutions(const std::uint8_t givens[81]) {
    SolveResult r;
    State s;
    if (!Start(givens, s)) return r;
    r.count = Count(s, 2, r.first, r.second);
    return r;
}

int CountSolutionsOnly(const std::uint8_t givens[81], int limit) {
    State s;
    if (!Start(givens, s)) return 0;
    return Count(s, limit < 1 ? 1 : limit > 2 ? 2 : limit, nullptr, nullptr);
}

bool IsValidSolution(const std::uint8_t grid[81]) {
    for (int unit = 0; unit < 9; ++unit) {
        int rows = 0, cols = 0, boxes = 0;
        for (int k = 0; k < 9; ++k) {
            const int vr = grid[unit * 9 + k];
            const int vc = grid[k * 9 + unit];
            const int vb = grid[(unit / 3 * 3 + k / 3) * 9 + unit % 3 * 3 + k % 3];
            if (vr < 1 || vr > 9 || vc < 1 || vc > 9 || vb < 1 || vb > 9) return false;
            rows |= 1 << vr;
            cols |= 1 << vc;
            boxes |= 1 << vb;
        }
        if (rows != 0x3FE || cols != 0x3FE || boxes != 0x3FE) return false;
    }
    return true;
}

}  // namespace zentile
