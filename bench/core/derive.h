// Derived puzzle sets: what a user's files hold besides the published lists.
// From each base puzzle come a group of isomorphs (digits relabelled, rows
// permuted within bands, columns within stacks, bands, stacks, the grid
// transposed), the base minus one given with its isomorphs, and the base plus
// one wrong given that clashes with no other, with its isomorphs. Every
// puzzle of a group has the same count, so the groups also measure how much
// the search depends on the layout. Portable C++17, deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_sets.h"

namespace zentile::bench {

// Small deterministic generator (the same sequence on every compiler).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t s_;
};

// A random isomorph of g (which may be transposed) into out.
void Isomorph(const std::uint8_t g[81], std::uint8_t out[81], Rng& rng, bool transpose);

enum class Derivation { Isomorphs, MinusOne, PlusWrong };

const char* DerivationName(Derivation d);

// One derived set from `base`: up to `bases` base puzzles spread evenly over
// it, each giving a group of `groupSize` puzzles (the first one untransformed,
// every second one transposed). Expected counts follow from the base's where
// they are certain (-1 otherwise: then only agreement within a group is
// checked). Puzzle i belongs to group i / groupSize.
PuzzleSet Derive(const PuzzleSet& base, Derivation how, int bases, int groupSize, std::uint64_t seed);

// A puzzle as a line of 81 characters ('.' empty).
std::string ToLine(const std::uint8_t g[81]);

}  // namespace zentile::bench
