// Names and sentences built from a step's data.
#include <string>
#include <vector>

#include "step.h"

namespace zentile::steps {
namespace {

// TechName indexes this table by the numeric value of Tech, so the entries must follow the enum's
// order. Teaser also looks for "chains", "ointing" and "laiming" in these texts, so rewording an
// entry can change the grammar of its sentence.
const char* const kNames[] = {
    "Full house", "Hidden single", "Hidden single",
    "Direct pointing", "Direct claiming", "Direct hidden pair", "Naked single", "Direct hidden triple",
    "Pointing", "Claiming", "Naked pair", "X-Wing", "Hidden pair", "Naked triple", "Swordfish",
    "Hidden triple", "XY-Wing", "XYZ-Wing", "Unique rectangle", "Unique loop", "Naked quad",
    "Jellyfish", "Hidden quad", "Bivalue universal grave", "Aligned pair exclusion",
    "X-cycle", "Y-cycle", "XY-cycle", "Turbot fish", "Forcing X-chain", "Forcing chain",
    "Aligned triple exclusion", "Nishio forcing chain", "Cell forcing chains", "Region forcing chains",
    "Dynamic contradiction forcing chains", "Dynamic double forcing chains",
    "Dynamic cell forcing chains", "Dynamic region forcing chains", "Dynamic forcing chains (+)",
    "Nested forcing chains",
};
// This catches a missing or surplus entry, but not two entries that changed places.
static_assert(sizeof kNames / sizeof kNames[0] == int(Tech::Count), "a name for every technique");

// Bit d-1 stands for digit d: mask 0x12 gives "2,5" with a comma and "25" with an empty separator.
// A zero mask gives an empty string.
std::string Digits(unsigned mask, const char* sep) {
    std::string s;
    for (int d = 1; d <= 9; ++d)
        if (mask >> (d - 1) & 1) {
            if (!s.empty()) s += sep;
            s += char('0' + d);
        }
    return s;
}

std::string Cells(const CellSet& cells) {
    std::string s;
    cells.ForEach([&](int c) {
        if (!s.empty()) s += ',';
        s += CellName(c);
    });
    return s;
}

// Bit u is unit u as UnitName numbers it, so bits 1 and 10 read "box 2 and row 2".
std::string Units(std::uint32_t units) {
    std::string s;
    for (int u = 0; u < kUnits; ++u)
        if (units >> u & 1) {
            if (!s.empty()) s += " and ";
            s += UnitName(u);
        }
    return s;
}

// Joins up to three parts, each left out when it has no data: candidates ruled out beforehand, the
// placement they leave, then the eliminations. For example, "r1c1<>2 leaves r1c2=5; r3c2<>5".
std::string Effect(const Step& s) {
    std::string out;
    std::string ruled;
    for (int c = 0; c < kCells; ++c)
        if (s.ruledOut[c]) {
            if (!ruled.empty()) ruled += ", ";
            ruled += CellName(c) + "<>" + Digits(s.ruledOut[c], "");
        }
    if (!ruled.empty()) out = ruled + " leaves ";
    if (s.placeCell >= 0) out += CellName(s.placeCell) + "=" + char('0' + s.placeDigit);
    std::string gone;
    for (int c = 0; c < kCells; ++c)
        if (s.elim[c] && !(c == s.placeCell)) {
            if (!gone.empty()) gone += ", ";
            gone += CellName(c) + "<>" + Digits(s.elim[c], "");
        }
    if (!gone.empty()) out += (out.empty() ? "" : "; ") + gone;
    return out;
}

}  // namespace

// Tech::Count itself has no entry, so it and anything above it read as "none" instead of running
// past the table.
const char* TechName(Tech t) { return t < Tech::Count ? kNames[int(t)] : "none"; }

// Cells are numbered row by row from 0: cell 12 has quotient 1 and remainder 3, hence "r2c4".
std::string CellName(int cell) {
    return std::string("r") + char('1' + cell / 9) + "c" + char('1' + cell % 9);
}

// Units run 0-8 for boxes, 9-17 for rows and 18-26 for columns; 13 is "row 5". A number outside
// 0-26 would index past the three kinds.
std::string UnitName(int unit) {
    static const char* const kinds[] = {"box ", "row ", "column "};
    return std::string(kinds[unit / 9]) + char('1' + unit % 9);
}

// The meaning of variant depends on the technique: another Tech for DynamicPlus, a nesting level
// for NestedChains, a type number for the uniqueness patterns, where 0 means no type is shown.
std::string StepName(const Step& s) {
    std::string n = TechName(s.tech);
    if (s.tech == Tech::DynamicPlus && s.variant < int(Tech::Count))
        return n + ": " + TechName(static_cast<Tech>(s.variant));
    if (s.tech == Tech::NestedChains) return n + " (level " + std::to_string(s.variant) + ")";
    if ((s.tech == Tech::UniqueRectangle || s.tech == Tech::UniqueLoop || s.tech == Tech::Bug) && s.variant)
        n += " type " + std::to_string(s.variant);
    return n;
}

std::string Describe(const Step& s) {
    const std::string name = StepName(s);
    const int d = s.placeDigit;
    switch (s.tech) {
    case Tech::FullHouse:
        return name + ": " + CellName(s.placeCell) + " is the last empty cell of " + Units(s.units) +
               ", so it takes " + char('0' + d);
    case Tech::HiddenSingleBox:
    case Tech::HiddenSingleLine:
        // The leftmost operand is a std::string, so each char is appended as a character. Starting
        // from a literal plus a char would be pointer arithmetic.
        return name + ": " + char('0' + d) + " can only go in " + CellName(s.placeCell) + " in " +
               Units(s.units);
    case Tech::NakedSingle:
        return name + ": " + CellName(s.placeCell) + " can only be " + char('0' + d);
    case Tech::Pointing:
    case Tech::Claiming:
    case Tech::DirectPointing:
    case Tech::DirectClaiming:
        // The mask keeps only the lowest set bit, so one unit is named even if several are set.
        // With box 5 and row 2, 0x410 & 0x40F is 0x400, and clearing that leaves 0x010, box 5.
        return name + ": in " + Units(s.units & ~(s.units & (s.units - 1))) + ", " + Digits(s.digits, ",") +
               " is only in " + Cells(s.cells) + " (" + Effect(s) + ")";
    case Tech::NakedPair:
    case Tech::NakedTriple:
    case Tech::NakedQuad:
        return name + ": " + Cells(s.cells) + " hold only " + Digits(s.digits, ",") + " in " +
               Units(s.units) + " (" + Effect(s) + ")";
    case Tech::HiddenPair:
    case Tech::HiddenTriple:
    case Tech::HiddenQuad:
    case Tech::DirectHiddenPair:
    case Tech::DirectHiddenTriple:
        return name + ": " + Digits(s.digits, ",") + " go only in " + Cells(s.cells) + " in " +
               Units(s.units) + " (" + Effect(s) + ")";
    case Tech::XWing:
    case Tech::Swordfish:
    case Tech::Jellyfish:
        return name + " on " + Digits(s.digits, ",") + " in " + Units(s.units) + " (" + Effect(s) + ")";
    default:
        break;
    }
    std::string out = name;
    // With nodes present the chain text below names the cells itself, so they are listed only when
    // there are none.
    if (!s.cells.Empty() && s.nodeCount == 0) out += " on " + Cells(s.cells);
    if (s.nodeCount) {
        // The chain from its first start to the conclusion, links in order.
        out += ": ";
        int shown = 0;
        // Long chains are cut after 12 nodes; exactly 12 are shown in full, without the dots.
        for (int i = 0; i < s.nodeCount && shown < 12; ++i, ++shown) {
            const Node& n = s.node[i];
            // The arrow follows the node being reached: "r1c1=5 -> r1c2<>5 => r1c9=5".
            if (i) out += n.on ? " => " : " -> ";
            out += CellName(n.cell) + (n.on ? "=" : "<>") + char('0' + n.digit);
        }
        if (s.nodeCount > 12) out += " ...";
    }
    return out + " (" + Effect(s) + ")";
}

namespace {

// "rows 2 and 8", "box 5", "row 3 and column 4".
std::string UnitsInWords(std::uint32_t units) {
    static const char* const one[] = {"box", "row", "column"};
    static const char* const many[] = {"boxes", "rows", "columns"};
    std::string out;
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<int> n;
        for (int i = 0; i < 9; ++i)
            if (units >> (kind * 9 + i) & 1) n.push_back(i + 1);
        // Skipping a kind without units keeps " and " from appearing before or after nothing.
        if (n.empty()) continue;
        if (!out.empty()) out += " and ";
        out += std::string(n.size() > 1 ? many[kind] : one[kind]) + " ";
        for (std::size_t i = 0; i < n.size(); ++i) {
            // The last number is joined by "and", earlier ones by commas: "rows 1, 2 and 5".
            if (i) out += i + 1 == n.size() ? " and " : ", ";
            out += char('0' + n[i]);
        }
    }
    return out;
}

}  // namespace

// Builds on StepName, then picks an article and one location: units if set, otherwise the first
// chain node, otherwise the cells.
std::string Teaser(const Step& s) {
    std::string name = StepName(s);
    // Plurals and the intersections read without an article: "Claiming in row 1",
    // "Dynamic region forcing chains in box 3".
    const std::string base = TechName(s.tech);
    // The test uses base because name may end in a suffix such as " (level 2)", which would hide
    // "chains". The size check keeps size() - 6 from wrapping around, and the missing first
    // letters let one test match both "Pointing" and "Direct pointing".
    if (base.size() > 6 && (base.compare(base.size() - 6, 6, "chains") == 0 || base.find("ointing") != std::string::npos ||
                            base.find("laiming") != std::string::npos)) {
        if (s.units) return name + " in " + UnitsInWords(s.units);
        if (s.nodeCount) return name + " from " + CellName(s.node[0].cell);
        return name;
    }
    // A common noun takes lower case; names of patterns (X-Wing, XY-Wing, Nishio) keep theirs.
    if (name.size() > 1 && !(name[1] >= 'A' && name[1] <= 'Z') && name[1] != '-' && name.rfind("Nishio", 0) != 0)
        name[0] = char(name[0] - 'A' + 'a');
    const char first = name[0];
    // X counts as a vowel because it is spoken "ex", giving "An X-Wing"; u does not, giving "A
    // unique rectangle".
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' ||
                       first == 'A' || first == 'E' || first == 'I' || first == 'O' || first == 'X';
    std::string out = std::string(vowel ? "An " : "A ") + name;
    switch (s.tech) {
    case Tech::NakedSingle:
        // Names the cell but not its digit, so the solver still has something to find.
        return out + " in " + CellName(s.placeCell);
    case Tech::XWing:
    case Tech::Swordfish:
    case Tech::Jellyfish:
        return out + " on " + Digits(s.digits, ",") + " in " + UnitsInWords(s.units);
    default:
        break;
    }
    if (s.units) return out + " in " + UnitsInWords(s.units);
    if (s.nodeCount) return out + " from " + CellName(s.node[0].cell);
    if (!s.cells.Empty()) return out + " on " + Cells(s.cells);
    return out;
}

}  // namespace zentile::steps
