// The search behind the validity test, one source for two builds: included
// once by solver_plain.cpp (plain 32-bit integer code, any i686) and once by
// solver_sse2.cpp (the same search with a band's nine digit words handled
// four at a time in SSE2 registers). solver.cpp picks one at run time.
// Include nowhere else.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && !defined(ZENTILE_SOLVER_PLAIN)
#define ZENTILE_SOLVER_SSE2 1
#include <emmintrin.h>
#endif

#ifndef ZENTILE_SOLVER_PATH
#error "define ZENTILE_SOLVER_PATH (plain or sse2) before including solver_search.h"
#endif

// Tables and helpers both builds share (inline: one copy in the program).
namespace zentile {
namespace solver_detail {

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
    }
    for (int cell = 0; cell < 27; ++cell) {
        int r = cell / 9, c = cell % 9;
        u32 m = 0x1FFu << (9 * r);
        for (int rr = 0; rr < 3; ++rr) m |= 7u << (9 * rr + 3 * (c / 3));
        t.peers[cell] = m & ~(1u << cell);
    }
    return t;
}

inline constexpr Tables kT = MakeTables();

inline int LowBit(u32 x) { return __builtin_ctz(x); }

// Bit counts of x per byte (each at most 8).
inline u32 ByteCounts(u32 x) {
    x -= (x >> 1) & 0x55555555u;
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return (x + (x >> 4)) & 0x0F0F0F0Fu;
}

// Bit counts of the low 27 bits.
inline u32 Count27(u32 x) { return ByteCounts(x) * 0x01010101u >> 24; }

// Word of change bit 3 * d + b.
inline constexpr std::uint8_t kWordOf[27] = {0, 12, 24, 1, 13, 25, 2, 14, 26, 3, 15, 27, 4, 16, 28,
                                      5, 17, 29, 6, 18, 30, 7, 19, 31, 8, 20, 32};

// For a 9-bit digit set: bit d moved to bit 3 * d.
inline constexpr struct Spread {
    u32 at[512] = {};
    constexpr Spread() {
        for (int m = 0; m < 512; ++m)
            for (int d = 0; d < 9; ++d)
                if (m >> d & 1) at[m] |= 1u << (3 * d);
    }
} kSpread;

// Band of word 3 * d + b.
inline constexpr std::uint8_t kBandOf[27] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};

// Bits set among the low three.
inline constexpr std::uint8_t kCount3[8] = {0, 1, 1, 2, 1, 2, 2, 3};

inline u32 Count9(u32 x) { return kCount3[x & 7] + kCount3[(x >> 3) & 7] + kCount3[x >> 6]; }

// Indexed by the rows (bits 0-2) and boxes (bits 3-5) of a band that hold a
// digit's givens: the band cells those rows and boxes cover, and from bit 27
// how many rows and boxes that is.
inline constexpr struct GivenBlocks {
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

}  // namespace solver_detail

namespace solver_detail {
namespace ZENTILE_SOLVER_PATH {
namespace {

struct State {
    // Candidates of digit d in band b at index 12 * b + d: a band's nine
    // digits side by side (three zero words pad it to twelve).
    u32 f[36];
    u32 unsolved[3];   // cells of each band not yet fixed
    u32 changed;       // bit 3 * d + b: that word needs another look
};


#ifdef ZENTILE_SOLVER_SSE2
// Four digits' words of a band. Unaligned: a caller's stack may be aligned
// to four bytes only (Windows' callbacks on i686).
inline __m128i Load(const u32* w) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)); }
inline void Store(u32* w, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v); }
#endif

// The digits (bit d) of a band's words that have a cell in `cells`.
inline u32 DigitsIn(const u32* band, u32 cells) {
#ifdef ZENTILE_SOLVER_SSE2
    const __m128i c = _mm_set1_epi32(static_cast<int>(cells)), zero = _mm_setzero_si128();
    const u32 none = u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(Load(band), c), zero)))) |
                     u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(Load(band + 4), c), zero)))) << 4 |
                     u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(Load(band + 8), c), zero)))) << 8;
    return ~none & 0x1FF;
#else
    u32 digits = 0;
    for (int d = 0; d < 9; ++d) digits |= u32((band[d] & cells) != 0) << d;
    return digits;
#endif
}

// Clears `cells` from a band's nine digit words; the digits that lost one.
inline u32 ClearDigits(u32* band, u32 cells) {
#ifdef ZENTILE_SOLVER_SSE2
    const __m128i c = _mm_set1_epi32(static_cast<int>(cells)), zero = _mm_setzero_si128();
    const __m128i v0 = Load(band), v1 = Load(band + 4), v2 = Load(band + 8);
    const __m128i m0 = _mm_and_si128(v0, c), m1 = _mm_and_si128(v1, c), m2 = _mm_and_si128(v2, c);
    Store(band, _mm_xor_si128(v0, m0));
    Store(band + 4, _mm_xor_si128(v1, m1));
    Store(band + 8, _mm_xor_si128(v2, m2));
    const u32 none = u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(m0, zero)))) |
                     u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(m1, zero)))) << 4 |
                     u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(m2, zero)))) << 8;
    return ~none & 0x1FF;
#else
    u32 lost = 0;
    for (int d = 0; d < 9; ++d) {
        const u32 m = band[d] & cells;
        band[d] ^= m;
        lost |= u32(m != 0) << d;
    }
    return lost;
#endif
}

// Cells of a band that some digit may take.
inline u32 Covered(const u32* band) {
#ifdef ZENTILE_SOLVER_SSE2
    __m128i o = _mm_or_si128(_mm_or_si128(Load(band), Load(band + 4)), Load(band + 8));
    o = _mm_or_si128(o, _mm_srli_si128(o, 8));
    o = _mm_or_si128(o, _mm_srli_si128(o, 4));
    return u32(_mm_cvtsi128_si32(o));
#else
    u32 ones = 0;
    for (int d = 0; d < 9; ++d) ones |= band[d];
    return ones;
#endif
}

// Cells of a band that some digit may take (ones) and that two or more
// digits may take (twos).
inline void Coverage(const u32* band, u32& ones, u32& twos) {
#ifdef ZENTILE_SOLVER_SSE2
    const __m128i v0 = Load(band), v1 = Load(band + 4), v2 = Load(band + 8);
    const __m128i ab = _mm_or_si128(v0, v1);
    __m128i o = _mm_or_si128(ab, v2);
    __m128i t = _mm_or_si128(_mm_and_si128(v0, v1), _mm_and_si128(v2, ab));
    __m128i o2 = _mm_srli_si128(o, 8);
    t = _mm_or_si128(_mm_or_si128(t, _mm_srli_si128(t, 8)), _mm_and_si128(o, o2));
    o = _mm_or_si128(o, o2);
    o2 = _mm_srli_si128(o, 4);
    t = _mm_or_si128(_mm_or_si128(t, _mm_srli_si128(t, 4)), _mm_and_si128(o, o2));
    o = _mm_or_si128(o, o2);
    ones = u32(_mm_cvtsi128_si32(o));
    twos = u32(_mm_cvtsi128_si32(t));
#else
    ones = twos = 0;
    for (int d = 0; d < 9; ++d) {
        twos |= ones & band[d];
        ones |= band[d];
    }
#endif
}

// Fixes cell `cell` of band `band` to digit d (0-8).
inline void Assign(State& s, int band, int cell, int d) {
    // Clearing the row and box leaves the cell alone in its row, so the
    // propagation fixes it and clears it from the other digits.
    s.f[12 * band + d] &= ~kT.peers[cell];
    s.changed |= 1u << (3 * d + band);
}

// Fixes every cell in `cells` (one band) for the digit at word i; clashes
// among them wipe each other out and show up as a contradiction later.
inline void Place(State& s, int band, int d, u32 cells) {
    u32 w = s.f[12 * band + d];
    do {
        w &= ~kT.peers[LowBit(cells)];
        cells &= cells - 1;
    } while (cells);
    s.f[12 * band + d] = w;
    s.changed |= 1u << (3 * d + band);
}


// Within each stack a digit takes one column per band and one band per
// column: the one-per-row, one-per-box rule again, on the (band x column)
// presence of all three stacks at once. Bit c of a 9-bit column set moved to
// the next (Next) or the one after (After) column of its stack.
inline u32 Next(u32 x) { return ((x >> 1) & 0x0DB) | ((x << 2) & 0x124); }
inline u32 After(u32 x) { return ((x >> 2) & 0x049) | ((x << 1) & 0x1B6); }

#ifdef ZENTILE_SOLVER_SSE2
inline __m128i Next(__m128i x) {
    return _mm_or_si128(_mm_and_si128(_mm_srli_epi32(x, 1), _mm_set1_epi32(0x0DB)),
                        _mm_and_si128(_mm_slli_epi32(x, 2), _mm_set1_epi32(0x124)));
}
inline __m128i After(__m128i x) {
    return _mm_or_si128(_mm_and_si128(_mm_srli_epi32(x, 2), _mm_set1_epi32(0x049)),
                        _mm_and_si128(_mm_slli_epi32(x, 1), _mm_set1_epi32(0x1B6)));
}
inline __m128i Columns(__m128i w) {
    return _mm_and_si128(_mm_or_si128(_mm_or_si128(w, _mm_srli_epi32(w, 9)), _mm_srli_epi32(w, 18)),
                         _mm_set1_epi32(0x1FF));
}
inline __m128i Spread(__m128i c) { return _mm_or_si128(_mm_or_si128(c, _mm_slli_epi32(c, 9)), _mm_slli_epi32(c, 18)); }
inline u32 NonZero(__m128i x) {
    return ~u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(x, _mm_setzero_si128())))) & 0xF;
}
#endif

// Runs the stack rule for the digits whose words changed (bit 3 * d + b);
// false on a contradiction.
inline bool Stacks(State& s, u32 forStacks, bool& progress) {
#ifdef ZENTILE_SOLVER_SSE2
    (void)forStacks;
    u32 changed[3] = {0, 0, 0};
    for (int g = 0; g < 3; ++g) {  // digits 4g to 4g + 3
        u32* w = s.f + 4 * g;
        const __m128i w0 = Load(w), w1 = Load(w + 12), w2 = Load(w + 24);
        const __m128i x0 = Columns(w0), x1 = Columns(w1), x2 = Columns(w2);
        const __m128i n0 = Next(x0), n1 = Next(x1), n2 = Next(x2);
        const __m128i a0 = After(x0), a1 = After(x1), a2 = After(x2);
        const __m128i k0 = _mm_and_si128(x0, _mm_or_si128(_mm_and_si128(n1, a2), _mm_and_si128(a1, n2)));
        const __m128i k1 = _mm_and_si128(x1, _mm_or_si128(_mm_and_si128(n0, a2), _mm_and_si128(a0, n2)));
        const __m128i k2 = _mm_and_si128(x2, _mm_or_si128(_mm_and_si128(n0, a1), _mm_and_si128(a0, n1)));
        const __m128i k = _mm_or_si128(_mm_or_si128(k0, k1), k2);
        const __m128i stacks = _mm_and_si128(_mm_or_si128(_mm_or_si128(k, _mm_srli_epi32(k, 1)), _mm_srli_epi32(k, 2)),
                                             _mm_set1_epi32(0x049));
        const u32 full = ~u32(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(stacks, _mm_set1_epi32(0x049))))) &
                         (g == 2 ? 1u : 0xFu);
        if (full) return false;
        const u32 c0 = NonZero(_mm_xor_si128(k0, x0)), c1 = NonZero(_mm_xor_si128(k1, x1)), c2 = NonZero(_mm_xor_si128(k2, x2));
        if (c0 | c1 | c2) {
            Store(w, _mm_and_si128(w0, Spread(k0)));
            Store(w + 12, _mm_and_si128(w1, Spread(k1)));
            Store(w + 24, _mm_and_si128(w2, Spread(k2)));
            changed[0] |= c0 << (4 * g);
            changed[1] |= c1 << (4 * g);
            changed[2] |= c2 << (4 * g);
        }
    }
    const u32 all = kSpread.at[changed[0] & 0x1FF] | kSpread.at[changed[1] & 0x1FF] << 1 | kSpread.at[changed[2] & 0x1FF] << 2;
    if (all) {
        s.changed |= all;
        progress = true;
    }
    return true;
#else
    for (int d = 0; d < 9; ++d) {
        if (!(forStacks & (7u << (3 * d)))) continue;
        u32* w = s.f + d;
        u32 x[3];
        for (int b = 0; b < 3; ++b) x[b] = (w[12 * b] | w[12 * b] >> 9 | w[12 * b] >> 18) & 0x1FF;
        const u32 keep[3] = {x[0] & ((Next(x[1]) & After(x[2])) | (After(x[1]) & Next(x[2]))),
                             x[1] & ((Next(x[0]) & After(x[2])) | (After(x[0]) & Next(x[2]))),
                             x[2] & ((Next(x[0]) & After(x[1])) | (After(x[0]) & Next(x[1])))};
        const u32 k = keep[0] | keep[1] | keep[2];
        if (((k | k >> 1 | k >> 2) & 0x049) != 0x049) return false;
        for (int b = 0; b < 3; ++b) {
            if (keep[b] != x[b]) {
                w[12 * b] &= keep[b] * kColumnSpread;
                s.changed |= 1u << (3 * d + b);
                progress = true;
            }
        }
    }
    return true;
#endif
}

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
            const int word = kWordOf[i];
            u32 a = s.f[word];
            u32 e0 = kT.rowInfo[a & 0x1FF], e1 = kT.rowInfo[(a >> 9) & 0x1FF], e2 = kT.rowInfo[a >> 18];
            const u32 keep = kT.rowBoxMask[(e0 & 7) | (e1 & 7) << 3 | (e2 & 7) << 6];
            if (a & ~keep) {
                a &= keep;
                if (!a) return false;
                s.f[word] = a;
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
            s.changed |= kSpread.at[ClearDigits(s.f + 12 * band, fresh)] << band;
            // A cell of the band left with no digit: half the guesses fail,
            // and most fail here, so stop before the rest of the queue.
            if ((Covered(s.f + 12 * band) | fresh) != kBandCells) return false;
            const u32 column = ((fresh | fresh >> 9 | fresh >> 18) & 0x1FF) * kColumnSpread;
            const int base = i - band;
            for (int j = 0; j < 3; ++j) {
                u32& w = s.f[12 * j + (word - 12 * band)];
                const u32 m = w & column;
                w ^= m;
                s.changed |= u32(m != 0) << (base + j);
            }
            s.f[word] = a;
            s.changed &= ~(1u << i);
        }

        // Naked singles: a cell with one candidate left.
        bool progress = false;
        for (int b = 0; b < 3; ++b) {
            if (!(forCells & (0x1249249u << b))) continue;
            u32 ones, twos;
            Coverage(s.f + 12 * b, ones, twos);
            if (ones != kBandCells) return false;
            const u32 single = ones & ~twos & s.unsolved[b];
            if (!single) continue;
            progress = true;
            for (u32 digits = DigitsIn(s.f + 12 * b, single); digits; digits &= digits - 1) {
                const int d = LowBit(digits);
                Place(s, b, d, s.f[12 * b + d] & single);
            }
        }
        forCells = 0;
        if (progress) continue;

        // Columns against boxes, per stack: the same one-per-row, one-per-box
        // rule on (band x column) presence. Covers pointing and claiming along
        // columns and hidden singles in columns.
        if (!Stacks(s, forStacks, progress)) return false;
        forStacks = 0;
        if (!progress) return true;
    }
}

// Minirows (three cells of a row in one box) and minicolumns hold three
// digits each. A minirow that only three digits can still reach takes all
// three, so they leave the rest of its row and box; three digits that must
// go there (each has no other place in the row, or none in the box) leave
// no room for a fourth. Fewer than three digits, or more than three that
// must, is a contradiction. The same for minicolumns, with columns and
// bands. Bit logic over a band's nine digit words: per minirow the bit at
// its first cell, per minicolumn the bit of its column. Sets s.changed for
// every word it narrows; false on a contradiction.
// Minirows m (bit 3 * m) whose count is n or more, from counts in 6-bit fields: the even
// minirows' at bit 6 * k (m = 2k), the odd ones' at bit 6 * k (m = 2k + 1). A field's top bit
// stays clear (nine at most), so adding 32 - n to every field carries into it just where the
// count reaches n.
constexpr u32 kEven = 0x1041041, kOdd = 0x41041;
inline u32 AtLeast(u32 even, u32 odd, u32 n) {
    const u32 e = (even + (32 - n) * kEven) & kEven << 5, o = (odd + (32 - n) * kOdd) & kOdd << 5;
    return e >> 5 | o >> 2;
}

// Bit 3 * k of x moved to bit k (the inverse of kSpread).
inline u32 Gather(u32 x) {
    u32 out = 0;
    for (int k = 0; k < 9; ++k) out |= (x >> (3 * k) & 1) << k;
    return out;
}

inline bool Triads(State& s) {
    constexpr u32 kMinirows = 0x1249249;  // first cell of each minirow
    constexpr u32 kRowStarts = 0x40201;   // first minirow of each row
    constexpr u32 kBoxStarts = 0x49;      // first minirow of each box (in row 0)
    for (int b = 0; b < 3; ++b) {
        u32* w = s.f + 12 * b;
        u32 p[9], bound[9];
        // Counts per minirow in 6-bit fields, even and odd minirows apart (up to nine each).
        u32 pe = 0, po = 0, te = 0, to = 0;
        for (int d = 0; d < 9; ++d) {
            const u32 q = (w[d] | w[d] >> 1 | w[d] >> 2) & kMinirows;
            // The one minirow of a row, and of a box, that has the digit.
            const u32 x0 = q & kRowStarts, x1 = q >> 3 & kRowStarts, x2 = q >> 6 & kRowStarts;
            const u32 row = (x0 ^ x1 ^ x2) & ~(x0 & x1 & x2);
            const u32 y0 = q & kBoxStarts, y1 = q >> 9 & kBoxStarts, y2 = q >> 18 & kBoxStarts;
            const u32 box = (y0 ^ y1 ^ y2) & ~(y0 & y1 & y2);
            const u32 t = (x0 & row) | (x1 & row) << 3 | (x2 & row) << 6 | (y0 & box) | (y1 & box) << 9 | (y2 & box) << 18;
            p[d] = q;
            bound[d] = t;
            pe += q & kEven;
            po += q >> 3 & kOdd;
            te += t & kEven;
            to += t >> 3 & kOdd;
        }
        const u32 p3 = AtLeast(pe, po, 3), p4 = AtLeast(pe, po, 4), b3 = AtLeast(te, to, 3), b4 = AtLeast(te, to, 4);
        if ((~p3 & kMinirows) | b4) return false;
        // Minirows whose three digits are known and not all fixed yet: the rest of what is
        // bound the cheaper rules have cleared already.
        const u32 open = (s.unsolved[b] | s.unsolved[b] >> 1 | s.unsolved[b] >> 2) & kMinirows;
        const u32 three = p3 & ~p4 & open, full = three | (b3 & ~b4 & open);
        if (!full) continue;
        for (int d = 0; d < 9; ++d) {
            const u32 must = (bound[d] | (p[d] & three)) & full;
            const u32 rows = ((must | must >> 3 | must >> 6) & kRowStarts) * 0x1FF;
            const u32 boxes = (((must | must >> 9 | must >> 18) & kBoxStarts) * 7) * kColumnSpread;
            const u32 clear = ((rows | boxes) & ~(must * 7)) | (full & ~must) * 7;
            if (w[d] & clear) {
                w[d] &= ~clear;
                s.changed |= 1u << (3 * d + b);
            }
        }
    }
    for (int b = 0; b < 3; ++b) {
        const int o1 = b == 0 ? 1 : 0, o2 = b == 2 ? 1 : 2;
        u32 own[9], bound[9];
        // Counts per minicolumn as for minirows, the column sets spread to bit 3 * column.
        u32 pe = 0, po = 0, te = 0, to = 0;
        for (int d = 0; d < 9; ++d) {
            const u32* w = s.f + d;
            const u32 q = (w[12 * b] | w[12 * b] >> 9 | w[12 * b] >> 18) & 0x1FF;
            const u32 others = (w[12 * o1] | w[12 * o1] >> 9 | w[12 * o1] >> 18 | w[12 * o2] | w[12 * o2] >> 9 |
                                w[12 * o2] >> 18) & 0x1FF;
            // The one band of a column, and the one column of a box, that has the digit.
            const u32 z0 = q & kBoxStarts, z1 = q >> 1 & kBoxStarts, z2 = q >> 2 & kBoxStarts;
            const u32 box = (z0 ^ z1 ^ z2) & ~(z0 & z1 & z2);
            const u32 t = (q & ~others) | (z0 & box) | (z1 & box) << 1 | (z2 & box) << 2;
            own[d] = q;
            bound[d] = t;
            const u32 qs = kSpread.at[q], ts = kSpread.at[t];
            pe += qs & kEven;
            po += qs >> 3 & kOdd;
            te += ts & kEven;
            to += ts >> 3 & kOdd;
        }
        const u32 p3 = Gather(AtLeast(pe, po, 3)), p4 = Gather(AtLeast(pe, po, 4));
        const u32 b3 = Gather(AtLeast(te, to, 3)), b4 = Gather(AtLeast(te, to, 4));
        if ((~p3 & 0x1FF) | b4) return false;
        const u32 u = s.unsolved[b], open = (u | u >> 9 | u >> 18) & 0x1FF;
        const u32 three = p3 & ~p4 & open, full = three | (b3 & ~b4 & open);
        if (!full) continue;
        for (int d = 0; d < 9; ++d) {
            u32* w = s.f + d;
            const u32 must = (bound[d] | (own[d] & three)) & full;
            const u32 cells = must * kColumnSpread;
            const u32 boxes = (((must | must >> 1 | must >> 2) & kBoxStarts) * 7) * kColumnSpread;
            const u32 clear = (boxes & ~cells) | (full & ~must) * kColumnSpread;
            const u32 m0 = w[12 * b] & clear, m1 = w[12 * o1] & cells, m2 = w[12 * o2] & cells;
            w[12 * b] ^= m0;
            w[12 * o1] ^= m1;
            w[12 * o2] ^= m2;
            s.changed |= u32(m0 != 0) << (3 * d + b) | u32(m1 != 0) << (3 * d + o1) | u32(m2 != 0) << (3 * d + o2);
        }
    }
    return true;
}

// Candidates of the digit at word w[b] (with w[b1], w[b2] its other bands)
// among the peers of cell c of band b: what fixing it there would clear.
inline u32 PeerCount(const u32* w, int b, int b1, int b2, int c) {
    const u32 column = kColumnSpread << (c % 9);
    return ByteCounts(w[12 * b] & kT.peers[c]) + ByteCounts((w[12 * b1] & column) | (w[12 * b2] & column) << 1);
}

// The digits (bit d) that cell c of band b may still take. Branch free: which
// digits a cell has is anyone's guess.
inline u32 DigitsOf(const State& s, int b, int c) {
    return DigitsIn(s.f + 12 * b, 1u << c);
}

// The cells of `cells` (per band) among the peers of cell c of band b that
// hold the digit at w[12 * b], as per-byte counts like PeerCount.
inline u32 SharedCount(const u32* w, const u32* cells, int b, int b1, int b2, int c) {
    const u32 column = kColumnSpread << (c % 9);
    return ByteCounts(w[12 * b] & cells[b] & kT.peers[c]) +
           ByteCounts((w[12 * b1] & cells[b1] & column) | (w[12 * b2] & cells[b2] & column) << 1);
}

// atLeast[12 * b + k - 2]: the cells of band b with k or more candidates,
// for k from 2 up to the return value (the most candidates any cell has).
inline int AtLeast(const State& s, u32* atLeast) {
    int top = 1;
    for (int b = 0; b < 3; ++b) {
        u32 a[9] = {};
        for (int i = 0; i < 9; ++i) {
            const u32 m = s.f[12 * b + i];
            for (int k = 8; k > 0; --k) a[k] |= a[k - 1] & m;
            a[0] |= m;
        }
        for (int k = 2; k <= 9; ++k) {
            atLeast[12 * b + k - 2] = a[k - 1];
            top = a[k - 1] && k > top ? k : top;
        }
    }
    return top;
}

// Between cells that Choose finds level on all else: the fewest candidates
// among the cell's peers, then the fewest squared (candidates crowded into a
// few peers). Names no row, column or digit. atLeast and top from AtLeast.
inline u32 PeerLoad(const u32* atLeast, int top, int b, int c) {
    const int b1 = b == 0 ? 1 : 0, b2 = b == 2 ? 1 : 2;
    // A cell with n candidates is in the sets for 2 to n, and 2k - 1 added
    // up for k from 2 to n makes n squared, less one.
    u32 peers = 0, squares = 0;
    for (int k = 2; k <= top; ++k) {
        const u32 in = PeerCount(atLeast + k - 2, b, b1, b2, c) * 0x01010101u >> 24;
        peers += in;
        squares += (2 * k - 1) * in;
    }
    return (255 - peers) << 16 | (65535 - squares);
}

// Of the cells `tied` (32 * band + cell), the first with the highest
// PeerLoad, into band and cell. Out of line: it is rare, and the search's
// hot path stays small enough to be compiled as one.
__attribute__((noinline)) void LeastLoaded(const State& s, const std::uint8_t* tied, int n, int& band, int& cell) {
    u32 atLeast[36];
    const int top = AtLeast(s, atLeast);
    u32 highest = 0;
    for (int k = 0; k < n; ++k) {
        const int b = tied[k] >> 5, c = tied[k] & 31;
        const u32 key = PeerLoad(atLeast, top, b, c);
        if (key > highest) {
            highest = key;
            band = b;
            cell = c;
        }
    }
}

// Picks the cell to guess on, by rules that look only at the constraints, so
// that a grid relabelled, permuted or transposed gets the same search: a cell
// with the fewest candidates (a bivalue cell whenever there is one); among
// those, the one with the most open cells in its row, column and box (where
// a guess reaches furthest); among those, the one with the most bivalue
// peers that share a digit with it (either guess fixes those at once), then
// the one whose digits have the most places left among its peers, then the
// one whose digits have the fewest places left in the grid. Only cells equal
// on all of these still go by their place in the grid.
void Choose(const State& s, int& band, int& cell, bool local) {
    u32 level[3][3];  // [2, 3, any] candidates x band
    for (int b = 0; b < 3; ++b) {
        u32 c1 = 0, c2 = 0, c3 = 0;
        for (int i = 12 * b; i < 12 * b + 9; ++i) {
            const u32 m = s.f[i];
            c3 |= c2 & m;
            c2 |= c1 & m;
            c1 |= m;
        }
        level[0][b] = c2 & ~c3 & s.unsolved[b];
        level[2][b] = s.unsolved[b];
    }
    const u32* pick = level[0];
    if (!(pick[0] | pick[1] | pick[2])) {
        // No bivalue cell (rare): look for three candidates.
        for (int b = 0; b < 3; ++b) {
            u32 c1 = 0, c2 = 0, c3 = 0, c4 = 0;
            for (int i = 12 * b; i < 12 * b + 9; ++i) {
                const u32 m = s.f[i];
                c4 |= c3 & m;
                c3 |= c2 & m;
                c2 |= c1 & m;
                c1 |= m;
            }
            level[1][b] = c3 & ~c4 & s.unsolved[b];
        }
        pick = level[1];
        if (!(pick[0] | pick[1] | pick[2])) pick = level[2];
    }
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
    // Scores first, then the cells that reach the top: which cell beats
    // which is anyone's guess, so no branches on it.
    u32 scores[81];
    std::uint8_t at[81];
    int n = 0;
    for (int b = 0; b < 3; ++b) {
        for (u32 m = pick[b]; m; m &= m - 1) {
            const int c = LowBit(m), col = c % 9;
            // Row and box share the cell's minirow: count it once.
            const u32 score = (rowOpen[3 * b + c / 9] + boxOpen[3 * b + col / 3] + (otherOpen[b] >> (3 * col) & 7) -
                               kCount3[(s.unsolved[b] >> (c - c % 3)) & 7]) ^ flip;
            top = score > top ? score : top;
            scores[n] = score;
            at[n++] = static_cast<std::uint8_t>(32 * b + c);
        }
    }
    for (int k = 0; k < n; ++k) best[at[k] >> 5] |= u32(scores[k] == top) << (at[k] & 31);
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
            u32 bytes = 0, twos = 0;
            for (u32 digits = DigitsOf(s, b, c); digits; digits &= digits - 1) {
                bytes += PeerCount(s.f + LowBit(digits), b, b1, b2, c);
                twos += SharedCount(s.f + LowBit(digits), level[0], b, b1, b2, c);
            }
            const u32 score = (twos * 0x01010101u >> 24 << 8) + (bytes * 0x01010101u >> 24) + 1;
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
        const u32* w = s.f + d;
        if ((w[0] & again[0]) | (w[12] & again[1]) | (w[24] & again[2]))
            places[d] = Count27(w[0]) + Count27(w[12]) + Count27(w[24]);
    }
    // Cells level on that too go by PeerLoad; only where that ties as well
    // does the place in the grid decide.
    std::uint8_t tied[81];
    int even = 0;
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
                even = 0;
            }
            if (left == fewest) tied[even++] = static_cast<std::uint8_t>(32 * b + c);
        }
    }
    if (even > 1) LeastLoaded(s, tied, even, band, cell);
}

// For Order's last tie: per digit of order, the candidates squared of the
// cells it may take, added up, from 65535 down (fewer first). Out of line
// as LeastLoaded.
__attribute__((noinline)) void Loads(const State& s, const int* order, int n, u32* load) {
    u32 atLeast[36];
    const int top = AtLeast(s, atLeast);
    for (int j = 0; j < n; ++j) {
        const u32* w = s.f + order[j];
        u32 sum = 0;
        for (int k = 2; k <= top; ++k) {
            const u32* a = atLeast + k - 2;
            sum += (2 * k - 1) * (Count27(w[0] & a[0]) + Count27(w[12] & a[12]) + Count27(w[24] & a[24]));
        }
        load[j] = 65535 - sum;
    }
}

// The digits of cell `cell` of band `band` in the order Run tries them, and
// how many there are. The one that clears most first: the search gets deep
// soonest, and on grids with several solutions the first one turns up in a
// few nodes with the second among its near siblings (clearing fewest first
// took a quarter more nodes there). Between digits that clear as many, the
// one with fewer places left in the grid, then in the cell's row, column and
// box, then the one whose places share their cells with the fewest other
// candidates (squared, as in PeerLoad). The digits' names order the search
// only where all of these tie.
__attribute__((always_inline)) inline int Order(const State& s, int band, int cell, int order[9]) {
    int n = 0;
    u32 key[9], load[9] = {};
    const int b1 = band == 0 ? 1 : 0, b2 = band == 2 ? 1 : 2;
    bool tie = false;
    for (u32 digits = DigitsOf(s, band, cell); digits; digits &= digits - 1) {
        const int d = LowBit(digits);
        const u32 k = (PeerCount(s.f + d, band, b1, b2, cell) * 0x01010101u >> 24) << 14;
        for (int j = 0; j < n; ++j) tie |= key[j] == k;
        order[n] = d;
        key[n++] = k;
    }
    if (tie) {
        const u32 row = 0x1FFu << (9 * (cell / 9)), box = (7u << (3 * (cell % 9 / 3))) * kColumnSpread;
        const u32 column = kColumnSpread << (cell % 9);
        for (int j = 0; j < n; ++j) {
            const u32* w = s.f + order[j];
            const u32 places = Count27(w[0]) + Count27(w[12]) + Count27(w[24]);
            const u32 units = ByteCounts(w[12 * band] & row) + ByteCounts(w[12 * band] & box) +
                              ByteCounts((w[0] & column) | (w[12] & column) << 1 | (w[24] & column) << 2);
            key[j] += (127 - places) << 6 | (63 - (units * 0x01010101u >> 24));
        }
        tie = false;
        for (int i = 1; i < n; ++i)
            for (int j = 0; j < i; ++j) tie |= key[i] == key[j];
    }
    if (tie) Loads(s, order, n, load);
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && (key[j - 1] < key[j] || (key[j - 1] == key[j] && load[j - 1] < load[j])); --j) {
            std::swap(key[j], key[j - 1]);
            std::swap(load[j], load[j - 1]);
            std::swap(order[j], order[j - 1]);
        }
    return n;
}

struct Search {
    int limit;
    bool local = false;        // which guess rule (see Choose)
    long long budget = -1;     // nodes this run may visit; below 0, no bound
    bool stopped = false;      // the budget ran out: the count means nothing
    int count = 0;
    std::uint8_t* out[2] = {nullptr, nullptr};
    const std::uint8_t* names = nullptr;  // digit of each word (see Start)

    void Record(const State& s) {
        std::uint8_t* g = out[count];
        ++count;
        if (!g) return;
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b)
                for (u32 m = s.f[12 * b + d]; m; m &= m - 1) {
                    const int cell = LowBit(m);
                    g[(3 * b + cell / 9) * 9 + cell % 9] = names[d];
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
        int order[9];
        const int n = Order(s, band, cell, order);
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


// Sets up the words for the givens; false when givens clash or a value is
// out of range.
bool Start(const std::uint8_t givens[81], State& s, std::uint8_t names[9]) {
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
    // Digits take their words by how many givens they have, fewest first
    // (the propagation visits them in that order), not by their names: a
    // relabelled copy of a grid is then worked through alike.
    int slot[9];
    {
        u32 key[9];
        for (int d = 0; d < 9; ++d) {
            const u32* g = placed + 3 * (d + 1);
            key[d] = (Count27(g[0]) + Count27(g[1]) + Count27(g[2])) << 4 | u32(15 - d);
        }
        for (int d = 0; d < 9; ++d) {
            int rank = 0;
            for (int e = 0; e < 9; ++e) rank += key[e] < key[d];
            slot[d] = rank;
            names[rank] = static_cast<std::uint8_t>(d + 1);
        }
    }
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
            s.f[12 * b + slot[d]] = (empty[b] & ~(info | colMask)) | own;
        }
    }
    if (distinct != 3 * count) return false;
    // The givens' peers are cleared already: only the empty cells are left
    // to fix.
    for (int b = 0; b < 3; ++b) {
        s.unsolved[b] = empty[b];
        s.f[12 * b + 9] = s.f[12 * b + 10] = s.f[12 * b + 11] = 0;
    }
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
int Count(const State& start, const std::uint8_t names[9], int limit, std::uint8_t* first, std::uint8_t* second) {
    for (long long budget = 8192;; budget *= 4) {
        for (int rule = 0; rule < 2; ++rule) {
            Search search{limit};
            search.local = rule == 1;
            search.budget = budget;
            search.out[0] = first;
            search.out[1] = second;
            search.names = names;
            State s = start;
            search.Run(s);
            if (!search.stopped) return search.count;
        }
    }
}

}  // namespace

// The count (0, 1 or 2, at most limit) of givens, with the first solutions
// written to first and second when they are not null.
#if defined(__i386__) && defined(ZENTILE_SOLVER_SSE2)
// The one way in: a caller's stack may be aligned to four bytes only, and
// this file is built to assume sixteen (see board/core/CMakeLists.txt).
__attribute__((force_align_arg_pointer))
#endif
int CountFrom(const std::uint8_t givens[81], int limit, std::uint8_t* first, std::uint8_t* second) {
    State s;
    std::uint8_t names[9];
    if (!Start(givens, s, names)) return 0;
    // The root gets the minirow and minicolumn rules too, with the others to a fixed point: a
    // grid broken far from its givens shows it there, where the search would take hundreds of
    // nodes to find out. Below the root the search keeps to the cheaper rules.
    do {
        if (!Propagate(s) || !Triads(s)) return 0;
    } while (s.changed);
    return Count(s, names, limit, first, second);
}

}  // namespace ZENTILE_SOLVER_PATH
}  // namespace solver_detail
}  // namespace zentile
