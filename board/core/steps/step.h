// A step as data: which technique, its rating, what it rests on and what it
// places or removes. Sentences are built from these fields (describe.cpp), so
// a hint, a path line and an accessible description all say the same thing.
#pragma once

#include <cstdint>
#include <string>

#include "grid.h"

namespace zentile::steps {

// In the scale's order; names in describe.cpp.
enum class Tech : std::uint8_t {
    FullHouse, HiddenSingleBox, HiddenSingleLine,
    DirectPointing, DirectClaiming, DirectHiddenPair, NakedSingle, DirectHiddenTriple,
    Pointing, Claiming, NakedPair, XWing, HiddenPair, NakedTriple, Swordfish, HiddenTriple,
    XYWing, XYZWing, UniqueRectangle, UniqueLoop, NakedQuad, Jellyfish, HiddenQuad, Bug,
    AlignedPair, XCycle, YCycle, XYCycle, TurbotFish, ForcingXChain, ForcingChain,
    AlignedTriple, Nishio, CellForcing, RegionForcing,
    DynamicContradiction, DynamicDouble, DynamicCell, DynamicRegion, DynamicPlus, NestedChains,
    Count
};

// One candidate, or one end of a link: a digit in a cell, true or false.
struct Node {
    std::uint8_t cell = 0, digit = 0;
    bool on = false;
    std::int16_t parent = -1;  // index of the node it follows from, -1 for a start
};

struct Step {
    static constexpr int kMaxNodes = 96;
    Tech tech = Tech::Count;
    int rating = 0;       // tenths: 23 is 2.3
    int complexity = 0;   // chains: the nodes the scale counts
    int variant = 0;      // uniqueness and BUG type, fish and set size, nesting level
    // The pattern: its cells, digits and units (bit u for unit u).
    CellSet cells;
    std::uint16_t digits = 0;
    std::uint32_t units = 0;
    // Chains: the nodes from each start to the conclusion, parents before children;
    // truncated at kMaxNodes (nodeCount then counts what is kept).
    Node node[kMaxNodes];
    int nodeCount = 0;
    // What it does: at most one placement, any number of eliminations.
    int placeCell = -1, placeDigit = 0;
    std::uint16_t elim[kCells] = {};
    // Direct forms: the candidates the pattern rules out on the way to its placement
    // (shown as the reason; the step itself only places).
    std::uint16_t ruledOut[kCells] = {};

    void Clear() {
        tech = Tech::Count;
        rating = complexity = variant = 0;
        cells = CellSet{};
        digits = 0;
        units = 0;
        nodeCount = 0;
        placeCell = -1;
        placeDigit = 0;
        for (auto& e : elim) e = 0;
        for (auto& e : ruledOut) e = 0;
    }
    bool Eliminates() const {
        for (auto e : elim)
            if (e) return true;
        return false;
    }
    int AddNode(int cell, int digit, bool on, int parent) {
        if (nodeCount == kMaxNodes) return -1;
        node[nodeCount] = Node{std::uint8_t(cell), std::uint8_t(digit), on, std::int16_t(parent)};
        return nodeCount++;
    }
};

// Applies the step's placement and eliminations to g.
void Apply(const Step& s, Grid& g);

// "Hidden single", "X-Wing", ...
const char* TechName(Tech t);
// Name as the step shows it (the variant included: "Unique rectangle type 2").
std::string StepName(const Step& s);
// One sentence: "Hidden single: 7 can only go in r4c5 in box 5".
std::string Describe(const Step& s);
// The technique and where, without what it does: "A hidden single in box 5",
// "An X-Wing on 7 in rows 2 and 8" (a first hint).
std::string Teaser(const Step& s);
// "r4c5"; units as "box 5", "row 4", "column 5".
std::string CellName(int cell);
std::string UnitName(int unit);

}  // namespace zentile::steps
