// Chains: what follows from one candidate being true or false.
//
// A node is a candidate with a truth value; its parents are the nodes it
// follows from. Forward from a start the implications are met breadth first
// in a fixed order (the cell's other digits, then the digit's other places in
// the box, the row and the column; from a false node, a bivalue cell first,
// then the digit's last other place in the box, row and column), and each node
// keeps the parents of the first way it was reached. A chain's complexity is
// the number of distinct nodes among its conclusions' ancestors; the rating
// adds a tenth for each time that length passes 4, 6, 8, 12, 16, 24, ...
//
// Dynamic chains take each false node out of a working copy of the grid, so a
// cell or unit the chain itself has narrowed to two counts as a link; such a
// link also rests on the false nodes that narrowed it.
//
// The engine shared by the chain techniques (unary.cpp: cycles and forcing chains on one start;
// multiple.cpp: Nishio, cell and region chains, dynamic chains and the nested ones).
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "technique.h"

namespace zentile::steps::chains {

constexpr int kPotentials = kCells * 9;
constexpr int kKeys = kPotentials * 2;

inline int Key(int cell, int d, bool on) { return ((cell * 9 + d - 1) << 1) | (on ? 1 : 0); }
// Cell and digit of every key, looked up: the chains split keys more often than anything else.
struct KeyParts {
    std::uint8_t cell[kKeys] = {}, digit[kKeys] = {};
    constexpr KeyParts() {
        for (int k = 0; k < kKeys; ++k) {
            cell[k] = std::uint8_t((k >> 1) / 9);
            digit[k] = std::uint8_t((k >> 1) % 9 + 1);
        }
    }
};
inline constexpr KeyParts kKeyParts{};
inline int CellOfKey(int k) { return kKeyParts.cell[k]; }
inline int DigitOfKey(int k) { return kKeyParts.digit[k]; }
inline bool IsOn(int k) { return (k & 1) != 0; }
inline int Conjugate(int k) { return k ^ 1; }


// The nodes of one search of a technique on one state, and their parents.
struct Arena {
    struct Obj {
        std::uint16_t key;
        std::uint16_t parents;
        std::int32_t first;  // into par
    };
    std::vector<Obj> obj;
    std::vector<std::int32_t> par;
    // Nested chains: node -> the chain step inside that made it (-1 for none), and each such
    // step's complexity.
    std::vector<std::int32_t> nestOf;
    std::vector<std::int32_t> nestComplexity;
    std::vector<std::uint32_t> nestStamp;
    std::vector<std::int32_t> queue;
    std::vector<std::uint32_t> stamp = std::vector<std::uint32_t>(kKeys, 0);
    std::uint32_t now = 0;

    void Reset() {
        obj.clear();
        par.clear();
        nestOf.clear();
        nestComplexity.clear();
    }
    int New(int key, int parent) {
        // Fields stored one by one: a whole Obj built on the stack and copied in stalls on
        // store forwarding, and this is the chains' hottest line.
        obj.emplace_back();
        Obj& x = obj.back();
        x.key = std::uint16_t(key);
        x.parents = std::uint16_t(parent >= 0);
        x.first = std::int32_t(par.size());
        if (parent >= 0) par.push_back(parent);
        if (!nestComplexity.empty()) nestOf.resize(obj.size(), -1);
        return int(obj.size()) - 1;
    }
    // The complexity the nested chains among the roots' ancestors add, each chain once.
    int Nested(const int* roots, int n) {
        if (nestComplexity.empty()) return 0;
        nestOf.resize(obj.size(), -1);
        nestStamp.resize(nestComplexity.size(), 0);
        if (++now == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            std::fill(nestStamp.begin(), nestStamp.end(), 0);
            now = 1;
        }
        queue.clear();
        for (int i = 0; i < n; ++i) queue.push_back(roots[i]);
        int sum = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int o = queue[head];
            const Obj& x = obj[o];
            if (stamp[x.key] == now) continue;
            stamp[x.key] = now;
            const int nest = nestOf[o];
            if (nest >= 0 && nestStamp[nest] != now) {
                nestStamp[nest] = now;
                sum += nestComplexity[nest];
            }
            for (int i = 0; i < x.parents; ++i) queue.push_back(par[x.first + i]);
        }
        return sum;
    }
    // Only right after New(o).
    void AddParent(int o, int parent) {
        par.push_back(parent);
        ++obj[o].parents;
    }
    int FirstParent(int o) const { return obj[o].parents ? par[obj[o].first] : -1; }

    // Distinct nodes among o's ancestors and o, counted breadth first by key; stops past limit.
    int Ancestors(int o, int limit = 1 << 30) {
        if (++now == 0) {
            std::fill(stamp.begin(), stamp.end(), 0);
            now = 1;
        }
        queue.clear();
        queue.push_back(o);
        int count = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Obj& x = obj[queue[head]];
            if (stamp[x.key] == now) continue;
            stamp[x.key] = now;
            if (++count > limit) return count;
            for (int i = 0; i < x.parents; ++i) queue.push_back(par[x.first + i]);
        }
        return count;
    }
};

// A search's sets of true and false nodes, in the order they were reached.
struct Run {
    std::int32_t at[kKeys];  // key -> node, valid where `reached` has the key
    std::uint64_t reached[(kKeys + 63) / 64];
    std::vector<std::int32_t> onList, offList;
    int absurdA = -1, absurdB = -1;  // the two nodes that cannot both hold
    void Reset() {
        std::memset(reached, 0, sizeof reached);
        onList.clear();
        offList.clear();
        absurdA = absurdB = -1;
    }
    bool Has(int key) const { return (reached[key >> 6] >> (key & 63) & 1) != 0; }
    // A candidate's two keys share a word: bit 0 its false key, bit 1 its true one.
    unsigned Both(int key) const { return unsigned(reached[key >> 6] >> (key & 62)) & 3u; }
    void Set(int key, int node) {
        at[key] = node;
        reached[key >> 6] |= std::uint64_t(1) << (key & 63);
    }
};

// The best step of a search so far, kept as the nodes it rests on.
struct Best {
    bool found = false;
    int rating = 0, complexity = 0;
    Tech tech = Tech::Count;
    int conclusion = -1;           // key: on places, off removes
    int roots[9] = {};             // nodes whose ancestors are the chains
    int rootCount = 0;
    std::uint32_t units = 0;
    // Cycles: eliminations of their own.
    std::uint16_t elim[kCells] = {};
    bool cycle = false;
    Tech kind = Tech::Count;  // chains (+): which form
};

class Engine {
public:
    // Modes of the forward search.
    bool dynamic = false;
    bool yLinks = true;   // a cell's digits link each other
    bool xLinks = true;   // a unit's places for a digit link each other

    const Grid* base = nullptr;   // the state the technique was asked about
    Grid work;                    // what a dynamic search changes
    Arena arena;
    // Dynamic chains (+): when nothing more follows, the basic techniques on the changed grid
    // make further false nodes, resting on the false nodes their pattern needs.
    std::vector<TechniquePtr>* inner = nullptr;

    // Forward from the start nodes already in run (their keys in onList/offList): every
    // implication until a contradiction or nothing is left.
    void Chain(Run& run) {
        if (dynamic) work = *base;
        const Grid& g = dynamic ? work : *base;
        std::size_t hOn = 0, hOff = 0;
        std::vector<std::int32_t>& pOn = pendOn_;
        std::vector<std::int32_t>& pOff = pendOff_;
        pOn.assign(run.onList.begin(), run.onList.end());
        pOff.assign(run.offList.begin(), run.offList.end());
        for (;;) {
            if (hOn == pOn.size() && hOff == pOff.size()) {
                if (!inner || !Inner(run)) return;
                continue;
            }
            if (hOn < pOn.size()) {
                const int p = pOn[hOn++];
                const int key = arena.obj[p].key;
                const int cell = CellOfKey(key), d = DigitOfKey(key);
                int n = 0;
                OnToOff(g, cell, d, yLinks, kids_, n);
                for (int i = 0; i < n; ++i) {
                    const int k = kids_[i];  // a false key
                    const unsigned both = run.Both(k);
                    if (both & 2) {
                        run.absurdA = run.at[Conjugate(k)];
                        run.absurdB = arena.New(k, p);
                        return;
                    }
                    if (!(both & 1)) {
                        const int o = arena.New(k, p);
                        run.Set(k, o);
                        run.offList.push_back(o);
                        pOff.push_back(o);
                    }
                }
            } else {
                const int p = pOff[hOff++];
                const int key = arena.obj[p].key;
                const int cell = CellOfKey(key), d = DigitOfKey(key);
                int made[4], nm = 0;
                OffToOn(g, run, p, cell, d, made, nm);
                if (dynamic) work.Remove(cell, d);
                for (int i = 0; i < nm; ++i) {
                    const int o = made[i];
                    const int k = arena.obj[o].key;  // a true key
                    const unsigned both = run.Both(k);
                    if (both & 1) {
                        run.absurdA = o;
                        run.absurdB = run.at[Conjugate(k)];
                        return;
                    }
                    if (!(both & 2)) {
                        run.Set(k, o);
                        run.onList.push_back(o);
                        pOn.push_back(o);
                    }
                }
            }
        }
    }

    // The first basic technique with steps on the changed grid gives each of its removals as a
    // false node; false when nothing new came of it.
    bool Inner(Run& run) {
        struct Sink final : StepSink {
            Engine* e;
            Run* run;
            bool any = false;
            bool Take(const Step& s) override {
                any = e->InnerStep(s, *run) || any;
                return false;
            }
        } sink;
        sink.e = this;
        sink.run = &run;
        for (auto& t : *inner) {
            t->FindAll(work, sink);
            if (sink.any) return true;
        }
        return false;
    }

    // The candidates the step's pattern needs gone: its cells' lost digits, and for patterns
    // of a unit's places (intersections, hidden sets, fish) the places lost there.
    bool InnerStep(const Step& s, Run& run) {
        int parents[kPotentials];
        int np = 0;
        auto lost = [&](int cell, unsigned digits) {
            for (unsigned m = digits & base->cand[cell] & ~work.cand[cell]; m; m &= m - 1) {
                const int k = Key(cell, LowDigit(m), false);
                if (run.Has(k)) parents[np++] = run.at[k];
            }
        };
        switch (s.tech) {
        case Tech::Pointing:
        case Tech::Claiming:
        case Tech::XWing:
        case Tech::Swordfish:
        case Tech::Jellyfish:
        case Tech::HiddenPair:
        case Tech::HiddenTriple:
        case Tech::HiddenQuad:
            for (int u = 0; u < kUnits; ++u)
                if (s.units >> u & 1)
                    for (int i = 0; i < 9; ++i) lost(kT.unitCell[u][i], s.digits);
            break;
        default:
            s.cells.ForEach([&](int c) { lost(c, 0x1FF); });
            break;
        }
        if (np == 0) return false;  // rests on the state alone
        // A chain inside a chain: its own length counts too.
        int nest = -1;
        if (s.complexity > 0 && s.tech >= Tech::XCycle) {
            nest = int(arena.nestComplexity.size());
            arena.nestComplexity.push_back(s.complexity);
        }
        bool any = false;
        for (int c = 0; c < kCells; ++c)
            for (unsigned m = s.elim[c] & work.cand[c]; m; m &= m - 1) {
                const int k = Key(c, LowDigit(m), false);
                if (run.Has(k)) continue;
                const int o = arena.New(k, parents[0]);
                for (int i = 1; i < np; ++i) arena.AddParent(o, parents[i]);
                if (nest >= 0) {
                    arena.nestOf.resize(arena.obj.size(), -1);
                    arena.nestOf[o] = nest;
                }
                run.Set(k, o);
                run.offList.push_back(o);
                pendOff_.push_back(o);
                any = true;
            }
        return any;
    }

    // The false nodes that a true (cell, d) makes, in order.
    static void OnToOff(const Grid& g, int cell, int d, bool y, int* out, int& n) {
        if (y)
            for (unsigned m = g.cand[cell] & ~(1u << (d - 1)); m; m &= m - 1)
                out[n++] = Key(cell, LowDigit(m), false);
        const CellSet& p = g.plane[d - 1];
        const int base = (d - 1) << 1;
        (kT.peerBox[cell] & p).ForEach([&](int o) { out[n++] = o * 18 + base; });
        (kT.peerRow[cell] & p).ForEach([&](int o) { out[n++] = o * 18 + base; });
        (kT.peerCol[cell] & p).ForEach([&](int o) { out[n++] = o * 18 + base; });
    }

private:
    // The true nodes a false (cell, d) makes, created with their parents (the node p, and in
    // a dynamic search the false nodes that narrowed the cell or unit). Those already in the
    // run are made too (the caller needs them for a contradiction), but only the first of a key.
    void OffToOn(const Grid& g, Run& run, int p, int cell, int d, int* made, int& nm) {
        if (yLinks) {
            const unsigned m = g.cand[cell];
            if (Popcount(m) == 2) {
                const int other = LowDigit(m & ~(1u << (d - 1)));
                const int k = Key(cell, other, true);
                if (NeedNode(run, k)) {
                    const int o = arena.New(k, p);
                    if (dynamic)
                        for (unsigned gone = base->cand[cell] & ~m; gone; gone &= gone - 1)
                            arena.AddParent(o, run.at[Key(cell, LowDigit(gone), false)]);
                    made[nm++] = o;
                }
            }
        }
        if (!xLinks) return;
        for (int k3 = 0; k3 < 3; ++k3) {
            const int u = kT.cellUnit[cell][k3];
            const unsigned places = g.pos[u][d - 1];
            if (Popcount(places) != 2) continue;
            const unsigned otherBit = places & ~(1u << kT.cellPos[cell][k3]);
            const int other = kT.unitCell[u][__builtin_ctz(otherBit)];
            const int k = Key(other, d, true);
            bool dup = false;
            for (int i = 0; i < nm && !dup; ++i) dup = arena.obj[made[i]].key == k;
            if (dup || !NeedNode(run, k)) continue;
            const int o = arena.New(k, p);
            if (dynamic)
                for (unsigned gone = base->pos[u][d - 1] & ~places; gone; gone &= gone - 1)
                    arena.AddParent(o, run.at[Key(kT.unitCell[u][__builtin_ctz(gone)], d, false)]);
            made[nm++] = o;
        }
    }

    // A true node is worth making when new, or when its conjugate is in (a contradiction).
    static bool NeedNode(const Run& run, int k) { return run.Both(k) != 2; }  // k true

    std::vector<std::int32_t> pendOn_, pendOff_;
    int kids_[32];
};

// Fills the step's nodes from the roots' ancestors, parents first.
// Fills the step's nodes from the roots' ancestors, parents first.
void ExportNodes(Arena& a, const Best& b, Step& s);
// The best step's placement or elimination.
void Conclude(const Best& b, Step& s);

}  // namespace zentile::steps::chains
