/*
 * Turns the best chain of a search into a step's contents and prices chains by length. Nodes are
 * traced back through first parents only, so a node resting on several shows just one. The
 * conclusion key becomes a placement or an elimination, and bonuses come from a table filled
 * during static initialization.
 */
#include "engine.h"

namespace zentile::steps {
namespace chains {

void ExportNodes(Arena& a, const Best& b, Step& s) {
    std::vector<int> order;
    // Per node: -1 untouched, -2 opened, otherwise its position in order. The roots share it, so
    // common ancestors are exported once.
    std::vector<int> seen(a.obj.size(), -1);
    for (int r = 0; r < b.rootCount; ++r) {
        // Depth first so that a node comes after the one it follows from.
        std::vector<std::pair<int, bool>> stack{{b.roots[r], false}};
        while (!stack.empty()) {
            auto [o, done] = stack.back();
            stack.pop_back();
            if (done) {
                if (seen[o] == -2) {
                    seen[o] = int(order.size());
                    order.push_back(o);
                }
                continue;
            }
            if (seen[o] != -1) continue;
            seen[o] = -2;
            stack.push_back({o, true});
            const int fp = a.FirstParent(o);
            if (fp >= 0 && seen[fp] == -1) stack.push_back({fp, false});
        }
    }
    s.nodeCount = 0;
    for (int o : order) {
        const int k = a.obj[o].key;
        const int fp = a.FirstParent(o);
        const int parent = fp >= 0 && seen[fp] >= 0 && seen[fp] < Step::kMaxNodes ? seen[fp] : -1;
        if (s.AddNode(CellOfKey(k), DigitOfKey(k), IsOn(k), parent) < 0) break;
    }
}

void Conclude(const Best& b, Step& s) {
    const int cell = CellOfKey(b.conclusion), d = DigitOfKey(b.conclusion);
    if (IsOn(b.conclusion)) {
        s.placeCell = cell;
        s.placeDigit = d;
    } else {
        Eliminate(s, cell, d);
    }
}

}  // namespace chains

namespace {
int LengthBonusOf(int complexity) {
    int added = 0, ceil = 4;
    bool odd = false;
    // The ceiling grows by 3/2 and 4/3 in turn. Complexity 12 gives length 10, which passes 4, 6
    // and 8, so the result is 3.
    for (int length = complexity - 2; length > ceil; odd = !odd) {
        ++added;
        ceil = odd ? ceil * 4 / 3 : ceil * 3 / 2;
    }
    return added;
}

struct BonusTable {
    std::uint8_t v[1024];
    BonusTable() {
        for (int c = 0; c < 1024; ++c) v[c] = std::uint8_t(LengthBonusOf(c));
    }
};
const BonusTable kBonus;
}  // namespace

int LengthBonus(int complexity) {
    // Values outside the table are computed directly; negative ones give 0.
    return complexity >= 0 && complexity < 1024 ? kBonus.v[complexity] : LengthBonusOf(complexity);
}


}  // namespace zentile::steps
