/*
 * Builds groups of related sudoku grids from a base set. Derive picks bases at even distances,
 * Change edits each one and works out what its count must then be, and Isomorph scrambles the
 * edited grid into the other members of its group. One Rng, seeded once per call, is passed
 * through all of these steps, so the order of the draws is part of the result. A draw added or
 * removed anywhere changes the puzzles that follow it for the same seed.
 */
#include "derive.h"

#include "solver.h"

namespace zentile::bench {
namespace {

// Fisher-Yates from the end: position i swaps with a random one in 0..i, itself included. Nine
// entries take eight draws; with n of 0 or 1 nothing is drawn.
void Shuffle(int* v, int n, Rng& rng) {
    for (int i = n - 1; i > 0; --i) {
        const int j = rng.Below(i + 1);
        const int t = v[i];
        v[i] = v[j];
        v[j] = t;
    }
}

// Looks along the row, the column and the box in one loop. For cell 50 (row 5, column 5) the box
// starts at row 3, column 3, and k = 5 visits cell 41. The cell itself is compared as well, so it
// has to be empty for the answer to concern the others.
bool Clashes(const std::uint8_t g[81], int cell, int value) {
    const int r = cell / 9, c = cell % 9, br = r / 3 * 3, bc = c / 3 * 3;
    for (int k = 0; k < 9; ++k) {
        if (g[r * 9 + k] == value || g[k * 9 + c] == value) return true;
        if (g[(br + k / 3) * 9 + bc + k % 3] == value) return true;
    }
    return false;
}

// The base changed as `how` says; false when it cannot be (no given to take,
// no wrong given to add, no known solution).
bool Change(const SetPuzzle& base, Derivation how, Rng& rng, std::uint8_t out[81], int& expected) {
    for (int i = 0; i < 81; ++i) out[i] = base.givens[i];
    expected = base.expected;
    if (how == Derivation::Isomorphs) return true;
    if (how == Derivation::MinusOne) {
        int givens[81], n = 0;
        for (int i = 0; i < 81; ++i)
            if (out[i]) givens[n++] = i;
        if (!n) return false;
        out[givens[rng.Below(n)]] = 0;
        // One solution stays one or becomes several; several stay several;
        // none may become anything.
        expected = base.expected == 2 ? 2 : -1;
        return true;
    }
    // A wrong given: a value that differs from the one solution there, so
    // the count is certainly zero. Without a single solution the count after
    // adding any non-clashing given is not known.
    const SolveResult r = CountSolutions(base.givens);
    int empty[81], n = 0;
    for (int i = 0; i < 81; ++i)
        if (!out[i]) empty[n++] = i;
    Shuffle(empty, n, rng);
    // Takes the first cell and digit, both in random order, that meet the conditions.
    for (int k = 0; k < n; ++k) {
        const int cell = empty[k];
        int values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        Shuffle(values, 9, rng);
        for (int v : values) {
            if (Clashes(out, cell, v)) continue;
            if (base.expected == 1) {
                // Also passes over every value when the solver disagrees with the set's count of
                // one, and the base then yields nothing.
                if (r.count != 1 || r.first[cell] == v) continue;
                expected = 0;
            } else {
                // A further given can only remove solutions, so none stays none; several may drop
                // to any number.
                expected = base.expected == 0 ? 0 : -1;
            }
            out[cell] = static_cast<std::uint8_t>(v);
            return true;
        }
    }
    return false;
}

}  // namespace

std::uint32_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// rows[r] and cols[c] name the source line for each output line. With bands[0] = 2 and inner = {1,
// 0, 2}, output rows 0 to 2 come from rows 7, 6 and 8. g is read while out is written, so the two
// must be different arrays.
void Isomorph(const std::uint8_t g[81], std::uint8_t out[81], Rng& rng, bool transpose) {
    int digit[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Starts at digit + 1 so that 0 keeps mapping to 0 and empty cells stay empty.
    Shuffle(digit + 1, 9, rng);
    int bands[3] = {0, 1, 2}, stacks[3] = {0, 1, 2};
    Shuffle(bands, 3, rng);
    Shuffle(stacks, 3, rng);
    int rows[9], cols[9];
    for (int b = 0; b < 3; ++b) {
        int inner[3] = {0, 1, 2};
        Shuffle(inner, 3, rng);
        for (int k = 0; k < 3; ++k) rows[3 * b + k] = 3 * bands[b] + inner[k];
        Shuffle(inner, 3, rng);
        for (int k = 0; k < 3; ++k) cols[3 * b + k] = 3 * stacks[b] + inner[k];
    }
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            // With rows[0] = 7 and cols[2] = 3, output cell 2 reads cell 66, or cell 34 when
            // transposed.
            const int from = transpose ? cols[c] * 9 + rows[r] : rows[r] * 9 + cols[c];
            out[r * 9 + c] = static_cast<std::uint8_t>(digit[g[from] <= 9 ? g[from] : 0]);
        }
}

const char* DerivationName(Derivation d) {
    switch (d) {
        case Derivation::Isomorphs: return "iso";
        case Derivation::MinusOne: return "-1";
        case Derivation::PlusWrong: return "+wrong";
    }
    return "?";
}

PuzzleSet Derive(const PuzzleSet& base, Derivation how, int bases, int groupSize, std::uint64_t seed) {
    PuzzleSet out{base.file, base.what + " " + DerivationName(how), 0, {}};
    if (base.puzzles.empty() || bases < 1 || groupSize < 1) return out;
    Rng rng(seed);
    const std::size_t n = base.puzzles.size();
    const std::size_t take = static_cast<std::size_t>(bases) < n ? static_cast<std::size_t>(bases) : n;
    for (std::size_t k = 0; k < take; ++k) {
        // Spreads the picks: 10 puzzles and take = 4 give indices 0, 2, 5 and 7. As take is at
        // most n, no base comes up twice.
        const SetPuzzle& b = base.puzzles[k * n / take];
        std::uint8_t changed[81];
        int expected = 0;
        // Drops the whole group, never part of it, which keeps i / groupSize valid as the group
        // number.
        if (!Change(b, how, rng, changed, expected)) continue;
        for (int m = 0; m < groupSize; ++m) {
            SetPuzzle p;
            if (m == 0) {
                for (int i = 0; i < 81; ++i) p.givens[i] = changed[i];
            } else {
                Isomorph(changed, p.givens, rng, m % 2 == 1);
            }
            p.expected = expected;
            p.name = b.name;
            out.puzzles.push_back(std::move(p));
        }
    }
    return out;
}

std::string ToLine(const std::uint8_t g[81]) {
    std::string s(81, '.');
    for (int i = 0; i < 81; ++i)
        if (g[i] >= 1 && g[i] <= 9) s[i] = static_cast<char>('0' + g[i]);
    return s;
}

}  // namespace zentile::bench
