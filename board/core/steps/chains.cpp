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
#include <algorithm>
#include <cstring>
#include <vector>

#include "technique.h"

namespace zentile::steps {
namespace {

constexpr int kPotentials = kCells * 9;
constexpr int kKeys = kPotentials * 2;

inline int Key(int cell, int d, bool on) { return ((cell * 9 + d - 1) << 1) | (on ? 1 : 0); }
inline int CellOfKey(int k) { return (k >> 1) / 9; }
inline int DigitOfKey(int k) { return (k >> 1) % 9 + 1; }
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
        obj.push_back(Obj{std::uint16_t(key), std::uint16_t(parent >= 0), std::int32_t(par.size())});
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
                    const int k = kids_[i];
                    if (run.Has(Conjugate(k))) {
                        run.absurdA = run.at[Conjugate(k)];
                        run.absurdB = arena.New(k, p);
                        return;
                    }
                    if (!run.Has(k)) {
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
                    const int k = arena.obj[o].key;
                    if (run.Has(Conjugate(k))) {
                        run.absurdA = o;
                        run.absurdB = run.at[Conjugate(k)];
                        return;
                    }
                    if (!run.Has(k)) {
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
    static bool NeedNode(const Run& run, int k) { return !run.Has(k) || run.Has(Conjugate(k)); }

    std::vector<std::int32_t> pendOn_, pendOff_;
    int kids_[32];
};

// Fills the step's nodes from the roots' ancestors, parents first.
void ExportNodes(Arena& a, const Best& b, Step& s) {
    std::vector<int> order;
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

// ---------------------------------------------------------------------------
// Cycles and forcing chains on one start: X-cycles, Y-cycles, XY-cycles, and
// forcing X- and XY-chains (a start that implies its own negation).

class CyclesAndChains : public Technique {
public:
    bool Find(const Grid& g, Step& s) override {
        e_.base = &g;
        e_.dynamic = false;
        best_ = Best{};
        e_.arena.Reset();
        // How soon every start could conclude, for all starts at once and by layers; then the
        // starts in order, the exact searches only where they could still beat the best.
        bound_ = Best{};
        for (int mode = 0; mode < 3; ++mode) {
            SetMode(mode);
            Layers(g, mode);
        }
        for (int mode = 0; mode < 3; ++mode) Pass(g, mode);
        if (!best_.found) return false;
        s.Clear();
        s.tech = best_.tech;
        s.rating = best_.rating;
        s.complexity = best_.complexity;
        ExportNodes(e_.arena, best_, s);
        if (best_.cycle) {
            std::memcpy(s.elim, best_.elim, sizeof s.elim);
        } else {
            Conclude(best_, s);
        }
        for (int i = 0; i < s.nodeCount; ++i) s.cells.Add(s.node[i].cell);
        return true;
    }

private:
    static constexpr int kNever = 1 << 30;
    struct Dist {
        int offAt, onAt, loopAt;  // nodes at the first conclusion of each kind, kNever if none
    };

    // Mode 0: X links only, 1: Y links only, 2: both.
    void SetMode(int mode) {
        e_.xLinks = mode != 1;
        e_.yLinks = mode != 0;
    }

    void BoundBy(int base, int complexity) {
        if (complexity == kNever) return;
        const int r = base + LengthBonus(complexity);
        if (!bound_.found || r < bound_.rating || (r == bound_.rating && complexity < bound_.complexity)) {
            bound_.found = true;
            bound_.rating = r;
            bound_.complexity = complexity;
        }
    }

    bool UnderBound(int base, int complexity) const {
        const int r = base + LengthBonus(complexity);
        return !(r > bound_.rating || (r == bound_.rating && complexity > bound_.complexity));
    }

    // Could a conclusion of `complexity` nodes at `base` still be taken: no worse than the
    // best forcing chain of any start (an earlier start wins a tie) and better than the best
    // taken so far.
    bool Worth(int base, int complexity) const {
        if (complexity == kNever) return false;
        const int r = base + LengthBonus(complexity);
        if (bound_.found && (r > bound_.rating || (r == bound_.rating && complexity > bound_.complexity)))
            return false;
        return !best_.found || r < best_.rating || (r == best_.rating && complexity < best_.complexity);
    }

    void Pass(const Grid& g, int mode) {
        SetMode(mode);
        const int cycleBase = mode == 2 ? 70 : 65, chainBase = mode == 2 ? 70 : 66;
        for (int i = 0; i < starts_; ++i) {
            const int cell = startCell_[i], d = startDigit_[i];
            if (!e_.xLinks && Popcount(g.cand[cell]) > 2) continue;
            const Dist& dist = dist_[mode][i];
            const int source = Key(cell, d, true);
            const std::size_t mark = e_.arena.obj.size();
            if (Worth(cycleBase, dist.loopAt)) Cycles(g, source, mode);
            if (e_.xLinks) {
                if (Worth(chainBase, dist.offAt)) Forcing(g, source, mode);
                if (Worth(chainBase, dist.onAt)) Forcing(g, Conjugate(source), mode);
            }
            if (!keep_) e_.arena.obj.resize(mark);  // nothing of this start is kept
            keep_ = false;
        }
    }

    bool IsParent(int child, int key) const {
        for (int p = e_.arena.FirstParent(child); p >= 0; p = e_.arena.FirstParent(p))
            if (e_.arena.obj[p].key == key) return true;
        return false;
    }

    // Breadth first from every start at once, a bit per start on every node: from each start
    // true, the layer at which it is first made false (offAt) and at which a false node
    // strongly linked back to it is first met, four nodes or more out (loopAt, a bound: the
    // loop's own search may only be slower); from each start false, when it is first made
    // true (onAt). Node counts of the conclusions, as the exact searches count them.
    void Layers(const Grid& g, int mode) {
        // Starts, their links in this mode, and the words of a set of starts.
        starts_ = 0;
        for (int c = 0; c < kCells; ++c)
            for (unsigned m = g.value[c] ? 0 : g.cand[c]; m; m &= m - 1) {
                startOf_[c * 9 + __builtin_ctz(m)] = starts_;
                startCell_[starts_] = std::uint8_t(c);
                startDigit_[starts_++] = std::uint8_t(LowDigit(m));
            }
        words_ = (starts_ + 63) / 64;
        for (int i = 0; i < starts_; ++i) dist_[mode][i] = Dist{kNever, kNever, kNever};
        for (int i = 0; i < starts_; ++i) {
            const int c = startCell_[i], d = startDigit_[i];
            int& n = strongCount_[i];
            n = 0;
            if (e_.yLinks && Popcount(g.cand[c]) == 2)
                strong_[i][n++] = std::uint16_t(startOf_[c * 9 + LowDigit(g.cand[c] & ~(1u << (d - 1))) - 1]);
            if (e_.xLinks)
                for (int k = 0; k < 3; ++k) {
                    const int u = kT.cellUnit[c][k];
                    const unsigned p = g.pos[u][d - 1];
                    if (Popcount(p) != 2) continue;
                    const int o = kT.unitCell[u][__builtin_ctz(p & ~(1u << kT.cellPos[c][k]))];
                    const std::uint16_t j = std::uint16_t(startOf_[o * 9 + d - 1]);
                    bool dup = false;
                    for (int x = 0; x < n; ++x) dup = dup || strong_[i][x] == j;
                    if (!dup) strong_[i][n++] = j;
                }
            int& w = weakCount_[i];
            w = 0;
            if (e_.yLinks)
                for (unsigned m = g.cand[c] & ~(1u << (d - 1)); m; m &= m - 1)
                    weak_[i][w++] = std::uint16_t(startOf_[c * 9 + __builtin_ctz(m)]);
            (PeerSet(c) & g.plane[d - 1]).ForEach(
                [&](int o) { weak_[i][w++] = std::uint16_t(startOf_[o * 9 + d - 1]); });
        }
        const bool forcing = e_.xLinks;
        for (int from = 0; from < (forcing ? 2 : 1); ++from) {
            const bool fromOn = from == 0;
            // The starts this search is for: from a true start every one when forcing chains
            // are sought (else only those a loop can close on); from a false start those with a
            // strong link, the only way back to them.
            src_.clear();
            for (int i = 0; i < starts_; ++i)
                if ((fromOn && forcing) || strongCount_[i] > 0) src_.push_back(i);
            if (src_.empty()) continue;
            const int ns = int(src_.size());
            words_ = (ns + 63) / 64;
            const std::size_t n = std::size_t(starts_) * words_;
            seenOn_.assign(n, 0);
            seenOff_.assign(n, 0);
            front_.assign(n, 0);
            next_.assign(n, 0);
            live_.clear();
            touched_.clear();
            for (int j = 0; j < ns; ++j) {
                const int i = src_[j];
                const std::uint64_t bit = std::uint64_t(1) << (j & 63);
                live_.push_back(i);
                front_[i * words_ + j / 64] |= bit;
                (fromOn ? seenOn_ : seenOff_)[i * words_ + j / 64] |= bit;
            }
            bool onLayer = fromOn;
            for (int layer = 1;; ++layer, onLayer = !onLayer) {
                for (int v : touched_)
                    for (int k = v * words_; k < (v + 1) * words_; ++k) next_[k] = 0;
                touched_.clear();
                ++touchStamp_;
                for (int u : live_) {
                    const std::uint64_t* f = &front_[u * words_];
                    const std::uint16_t* to = onLayer ? weak_[u] : strong_[u];
                    const int nt = onLayer ? weakCount_[u] : strongCount_[u];
                    for (int t = 0; t < nt; ++t) {
                        if (touchedAt_[to[t]] != touchStamp_) {
                            touchedAt_[to[t]] = touchStamp_;
                            touched_.push_back(to[t]);
                        }
                        std::uint64_t* x = &next_[to[t] * words_];
                        for (int k = 0; k < words_; ++k) x[k] |= f[k];
                    }
                }
                // Conclusions at this layer: layer + 1 nodes.
                for (int j = 0; j < ns; ++j) {
                    const int i = src_[j];
                    Dist& di = dist_[mode][i];
                    const std::uint64_t bit = std::uint64_t(1) << (j & 63);
                    const int w = j / 64;
                    if (onLayer && fromOn) {
                        if (di.offAt == kNever && forcing && (next_[i * words_ + w] & bit)) {
                            di.offAt = layer + 1;
                            BoundBy(mode == 2 ? 70 : 66, layer + 1);
                        }
                        if (di.loopAt == kNever && layer + 1 >= 4)
                            for (int t = 0; t < strongCount_[i]; ++t)
                                if (next_[strong_[i][t] * words_ + w] & bit) di.loopAt = layer + 1;
                    } else if (!onLayer && !fromOn) {
                        if (di.onAt == kNever && (next_[i * words_ + w] & bit)) {
                            di.onAt = layer + 1;
                            BoundBy(mode == 2 ? 70 : 66, layer + 1);
                        }
                    }
                }
                // Past the best forcing chain found so far nothing further can be taken.
                if (bound_.found && !UnderBound(mode == 2 ? 70 : 65, layer + 2) && !UnderBound(mode == 2 ? 70 : 66, layer + 2))
                    break;
                std::vector<std::uint64_t>& seen = onLayer ? seenOff_ : seenOn_;
                for (int u : live_)
                    for (int k = u * words_; k < (u + 1) * words_; ++k) front_[k] = 0;
                live_.clear();
                for (int u : touched_) {
                    bool fresh = false;
                    for (int k = u * words_; k < (u + 1) * words_; ++k) {
                        const std::uint64_t f = next_[k] & ~seen[k];
                        seen[k] |= f;
                        front_[k] = f;
                        fresh = fresh || f;
                    }
                    if (fresh) live_.push_back(u);
                }
                if (live_.empty()) break;
            }
        }
    }

    // The longest chain (in nodes) that could still beat the best step for a base rating.
    int Longest(int base) const {
        if (!best_.found && !bound_.found) return 1 << 30;
        return LongestUncapped(base);
    }

    int LongestUncapped(int base) const {
        int c = 1;
        while (c < 4096 && Allowed(base, c + 1)) ++c;
        return c;
    }

    bool Allowed(int base, int complexity) const {
        const int r = base + LengthBonus(complexity);
        if (bound_.found && (r > bound_.rating || (r == bound_.rating && complexity > bound_.complexity)))
            return false;
        return !best_.found || r < best_.rating || (r == best_.rating && complexity < best_.complexity);
    }

    void NewStamp() {
        if (++stamp_ == 0) {
            std::memset(onSeen_, 0, sizeof onSeen_);
            std::memset(offSeen_, 0, sizeof offSeen_);
            std::memset(hit_, 0, sizeof hit_);
            stamp_ = 1;
        }
    }

    // Breadth first, a layer of true nodes then a layer of false ones; a false node may be
    // reached again by another way (each way goes on), a true node only once. A node of the
    // k-th layer closes a loop of k nodes, so layers past the best step's length are not walked.
    void Cycles(const Grid& g, int source, int mode) {
        nOn_ = 0;
        cOff_.clear();
        NewStamp();
        cOn_[nOn_] = CNode{std::uint16_t(source), -1};
        cPath_[nOn_++] = Path{};
        onSeen_[source >> 1] = stamp_;
        const int base = mode == 2 ? 70 : 65;
        // The false nodes strongly linked back to the start: each way to one may close a loop of
        // its own. Any other false node leads on only the first time it is met.
        int into[4], ni = 0;
        {
            const int cell = CellOfKey(source), d = DigitOfKey(source);
            if (e_.yLinks && Popcount(g.cand[cell]) == 2)
                into[ni++] = Key(cell, LowDigit(g.cand[cell] & ~(1u << (d - 1))), false) >> 1;
            if (e_.xLinks)
                for (int k = 0; k < 3; ++k) {
                    const int u = kT.cellUnit[cell][k];
                    const unsigned p = g.pos[u][d - 1];
                    if (Popcount(p) == 2)
                        into[ni++] = Key(kT.unitCell[u][__builtin_ctz(p & ~(1u << kT.cellPos[cell][k]))], d, false) >> 1;
                }
        }
        int length = 0;
        std::size_t hOn = 0, hOff = 0;
        while (hOn < nOn_ || hOff < cOff_.size()) {
            if (length + 2 > Longest(base)) return;
            ++length;
            for (const std::size_t end = nOn_; hOn < end; ++hOn) {
                const int k = cOn_[hOn].key;
                int n = 0;
                Engine::OnToOff(g, CellOfKey(k), DigitOfKey(k), e_.yLinks, kids_, n);
                const Path& path = cPath_[hOn];
                for (int i = 0; i < n; ++i) {
                    const int pk = kids_[i] >> 1;
                    if (path.w[pk >> 6] >> (pk & 63) & 1) continue;  // back onto its own chain
                    if (offSeen_[pk] == stamp_) {
                        bool closes = false;
                        for (int j = 0; j < ni && !closes; ++j) closes = into[j] == pk;
                        if (!closes) continue;
                    }
                    offSeen_[pk] = stamp_;
                    cOff_.push_back(CNode{std::uint16_t(kids_[i]), std::int32_t(hOn)});
                }
            }
            ++length;
            for (const std::size_t end = cOff_.size(); hOff < end; ++hOff) {
                int made[4], nm = 0;
                OffToOnPlain(g, cOff_[hOff].key, made, nm);
                for (int i = 0; i < nm; ++i) {
                    const int k = made[i];
                    if (length >= 4 && k == source) OfferCycle(g, int(hOff), mode, length);
                    if (onSeen_[k >> 1] != stamp_) {
                        onSeen_[k >> 1] = stamp_;
                        const int from = cOff_[hOff].parent;
                        cOn_[nOn_] = CNode{std::uint16_t(k), std::int32_t(hOff)};
                        Path& p = cPath_[nOn_++];
                        p = cPath_[from];
                        const int pk = cOff_[hOff].key >> 1;
                        p.w[pk >> 6] |= std::uint64_t(1) << (pk & 63);
                    }
                }
            }
        }
    }

    // The loop closing through false node q (index into cOff_), as arena nodes from the
    // start to the conclusion; returns the last.
    int MaterializeLoop(int q) {
        int chain[2 * kKeys];
        int n = 0;
        for (int off = q; off >= 0;) {
            chain[n++] = off * 2 + 1;  // odd: a false node
            const int on = cOff_[off].parent;
            chain[n++] = on * 2;
            off = cOn_[on].parent;
        }
        Arena& a = e_.arena;
        int prev = -1;
        for (int i = n - 1; i >= 0; --i) {
            const CNode& x = chain[i] & 1 ? cOff_[chain[i] >> 1] : cOn_[chain[i] >> 1];
            prev = a.New(x.key, prev);
        }
        return a.New(cOn_[0].key, prev);
    }

    // A start that implies its own negation: true implies false (remove it) or false
    // implies true (place it). Layer k makes conclusions of k + 1 nodes.
    void Forcing(const Grid& g, int source, int mode) {
        Arena& a = e_.arena;
        std::vector<int>& pendOn = pendOn_;
        std::vector<int>& pendOff = pendOff_;
        pendOn.clear();
        pendOff.clear();
        NewStamp();
        const int start = a.New(source, -1);
        if (IsOn(source)) { pendOn.push_back(start); onSeen_[source >> 1] = stamp_; }
        else { pendOff.push_back(start); offSeen_[source >> 1] = stamp_; }
        std::size_t hOn = 0, hOff = 0;
        int layer = 0;
        const int base = mode == 2 ? 70 : 66;
        while (hOn < pendOn.size() || hOff < pendOff.size()) {
            if (hOn < pendOn.size()) {
                if (++layer + 1 > Longest(base)) return;
                for (const std::size_t end = pendOn.size(); hOn < end;) {
                    const int p = pendOn[hOn++];
                    const int k = a.obj[p].key;
                    int n = 0;
                    Engine::OnToOff(g, CellOfKey(k), DigitOfKey(k), e_.yLinks, kids_, n);
                    for (int i = 0; i < n; ++i) {
                        const int kk = kids_[i];
                        if (Conjugate(kk) == source && hit_[kk] != stamp_) {
                            hit_[kk] = stamp_;
                            OfferForcing(a.New(kk, p), source, mode);
                        }
                        if (offSeen_[kk >> 1] != stamp_) {  // (not reached yet, so not an ancestor either)
                            offSeen_[kk >> 1] = stamp_;
                            pendOff.push_back(a.New(kk, p));
                        }
                    }
                }
            }
            if (hOff < pendOff.size()) {
                if (++layer + 1 > Longest(base)) return;
                for (const std::size_t end = pendOff.size(); hOff < end;) {
                    const int p = pendOff[hOff++];
                    int made[4], nm = 0;
                    OffToOnPlain(g, e_.arena.obj[p].key, made, nm);
                    for (int i = 0; i < nm; ++i) {
                        const int kk = made[i];
                        if (Conjugate(kk) == source && hit_[kk] != stamp_) {
                            hit_[kk] = stamp_;
                            OfferForcing(a.New(kk, p), source, mode);
                        }
                        if (onSeen_[kk >> 1] != stamp_) {
                            onSeen_[kk >> 1] = stamp_;
                            pendOn.push_back(a.New(kk, p));
                        }
                    }
                }
            }
        }
    }

    // Keys of the true nodes a false node makes on the unchanged grid.
    void OffToOnPlain(const Grid& g, int key, int* made, int& nm) {
        const int cell = CellOfKey(key), d = DigitOfKey(key);
        if (e_.yLinks && Popcount(g.cand[cell]) == 2)
            made[nm++] = Key(cell, LowDigit(g.cand[cell] & ~(1u << (d - 1))), true);
        if (!e_.xLinks) return;
        for (int k3 = 0; k3 < 3; ++k3) {
            const int u = kT.cellUnit[cell][k3];
            const unsigned places = g.pos[u][d - 1];
            if (Popcount(places) != 2) continue;
            const int other = kT.unitCell[u][__builtin_ctz(places & ~(1u << kT.cellPos[cell][k3]))];
            const int k = Key(other, d, true);
            bool dup = false;
            for (int i = 0; i < nm && !dup; ++i) dup = made[i] == k;
            if (!dup) made[nm++] = k;
        }
    }

    // A loop of `length` nodes closing through false node q: either colouring holds, so
    // what both colourings remove goes.
    void OfferCycle(const Grid& g, int q, int mode, int length) {
        const int complexity = length;
        const int rating = (mode == 2 ? 70 : 65) + LengthBonus(complexity);
        if (!(!best_.found || rating < best_.rating ||
              (rating == best_.rating && complexity < best_.complexity)))
            return;
        std::uint16_t byOn[kCells] = {}, byOff[kCells] = {}, chain[kCells] = {};
        auto mark = [&](int k) {
            const int cell = CellOfKey(k), d = DigitOfKey(k);
            chain[cell] |= std::uint16_t(1u << (d - 1));
            int kk = 0;
            Engine::OnToOff(g, cell, d, e_.yLinks, kids_, kk);
            std::uint16_t* into = IsOn(k) ? byOn : byOff;
            for (int i = 0; i < kk; ++i)
                into[CellOfKey(kids_[i])] |= std::uint16_t(1u << (DigitOfKey(kids_[i]) - 1));
        };
        for (int off = q; off >= 0;) {
            mark(cOff_[off].key);
            const int on = cOff_[off].parent;
            mark(cOn_[on].key);
            off = cOn_[on].parent;
        }
        std::uint16_t elim[kCells];
        bool any = false;
        for (int c = 0; c < kCells; ++c) {
            elim[c] = std::uint16_t(byOn[c] & byOff[c] & ~chain[c] & g.cand[c]);
            any = any || elim[c];
        }
        if (!any) return;
        const Tech tech = mode == 0 ? Tech::XCycle : mode == 1 ? Tech::YCycle : Tech::XYCycle;
        if (Better(rating, complexity)) {
            Take(rating, complexity, tech, MaterializeLoop(q), -1);
            best_.cycle = true;
            std::memcpy(best_.elim, elim, sizeof elim);
        }
    }

    void OfferForcing(int target, int source, int mode) {
        const int complexity = e_.arena.Ancestors(target);
        const int rating = (mode == 2 ? 70 : 66) + LengthBonus(complexity);
        const Tech tech = mode == 2 ? Tech::ForcingChain
                                    : complexity == 6 ? Tech::TurbotFish : Tech::ForcingXChain;
        if (Better(rating, complexity)) {
            // The start's value is settled: false when true leads to false, true otherwise.
            Take(rating, complexity, tech, target, Conjugate(source));
            best_.cycle = false;
        }
    }

    bool Better(int rating, int complexity) {
        return !best_.found || rating < best_.rating ||
               (rating == best_.rating && complexity < best_.complexity);
    }

    void Take(int rating, int complexity, Tech tech, int root, int conclusion) {
        best_.found = true;
        best_.rating = rating;
        best_.complexity = complexity;
        best_.tech = tech;
        best_.roots[0] = root;
        best_.rootCount = 1;
        best_.conclusion = conclusion;
        keep_ = true;
    }

    Engine e_;
    Best best_;
    Best bound_;
    struct CNode {
        std::uint16_t key;
        std::int32_t parent;
    };
    struct Path {
        std::uint64_t w[12] = {};  // the false nodes' candidates on the way to a true node
    };
    // A search's true nodes (each key once, so at most one per candidate) and false ones.
    CNode cOn_[kPotentials + 1];
    Path cPath_[kPotentials + 1];
    std::size_t nOn_ = 0;
    std::vector<CNode> cOff_;
    int starts_ = 0, words_ = 0;
    int startOf_[kPotentials];
    std::uint8_t startCell_[kPotentials], startDigit_[kPotentials];
    std::uint16_t strong_[kPotentials][4], weak_[kPotentials][28];
    int strongCount_[kPotentials], weakCount_[kPotentials];
    Dist dist_[3][kPotentials];
    std::vector<std::uint64_t> seenOn_, seenOff_, front_, next_;
    std::vector<int> live_, src_, touched_;
    std::uint32_t touchedAt_[kPotentials] = {};
    std::uint32_t touchStamp_ = 0;
    bool keep_ = false;
    std::vector<int> pendOn_, pendOff_;
    std::uint32_t onSeen_[kPotentials] = {}, offSeen_[kPotentials] = {}, hit_[kKeys] = {};
    std::uint32_t stamp_ = 0;
    int kids_[32];
};

// ---------------------------------------------------------------------------
// Forcing chains over many starts: Nishio (contradictions on one digit's
// places), cell and region forcing chains, and their dynamic forms with
// contradictions and double implications.

class MultipleChains : public Technique {
public:
    // nishio: X links only, contradictions only; multiple: cell and region chains;
    // dynamic: the grid changes along the chain, contradictions and doubles too.
    MultipleChains(bool multiple, bool dynamic, bool nishio, int level = 0)
        : multiple_(multiple), dynamic_(dynamic), nishio_(nishio), level_(level) {
        if (level_ > 0) {
            inner_.push_back(MakeLocking(false));
            for (int n = 2; n <= 4; ++n) {
                inner_.push_back(MakeHiddenSet(n, false));
                inner_.push_back(MakeNakedSet(n));
                inner_.push_back(MakeFish(n));
            }
            inner_.push_back(MakeUniqueLoops());
            inner_.push_back(MakeXYWing(false));
            inner_.push_back(MakeXYWing(true));
            inner_.push_back(MakeBug());
            inner_.push_back(MakeAlignedExclusion(2));
            // Nested levels: chains inside the chains.
            if (level_ >= 2) inner_.push_back(MakeCyclesAndChains());
            if (level_ >= 3) inner_.push_back(MakeMultipleChains());
            if (level_ >= 4) inner_.push_back(MakeDynamicChains());
            e_.inner = &inner_;
        }
    }

    bool Find(const Grid& g, Step& s) override {
        g_ = &g;
        e_.base = &g;
        e_.dynamic = dynamic_;
        e_.yLinks = !nishio_;
        e_.xLinks = true;
        e_.arena.Reset();
        best_ = Best{};
        baseRating_ = nishio_ ? 75 : level_ ? 85 + 5 * level_ : dynamic_ ? 85 : 80;
        for (auto& r : memo_) r = -1;
        runsUsed_ = 0;
        if (multiple_ && !dynamic_ && !nishio_ && level_ == 0) {
            if (!StaticBest(g)) return false;
        } else {
            AllStarts(g);
        }
        if (!best_.found) return false;
        s.Clear();
        s.tech = best_.tech;
        s.rating = best_.rating;
        s.complexity = best_.complexity;
        s.units = best_.units;
        s.variant = best_.tech == Tech::DynamicPlus ? int(best_.kind) : level_;
        if (best_.tech == Tech::NestedChains) s.variant = level_;
        ExportNodes(e_.arena, best_, s);
        Conclude(best_, s);
        for (int i = 0; i < s.nodeCount; ++i) s.cells.Add(s.node[i].cell);
        return true;
    }

private:
    // Every start in order: the exact search.
    void AllStarts(const Grid& g) {
        for (int c = 0; c < kCells; ++c) {
            const int card = Popcount(g.cand[c]);
            if (g.value[c] || card < 2) continue;
            for (unsigned m = g.cand[c]; m; m &= m - 1) {
                const int d = LowDigit(m);
                Binary(c, d, card);
                if (!nishio_) Regions(c, d);
            }
            if (!nishio_ && (card == 2 || multiple_)) CellReduction(c);
        }
    }

    // Cell and region chains on the unchanged grid: a node's only parent is the first way it
    // was reached, and true nodes go first, so a node's complexity is its layer in a search
    // by layers. That search, from every start at once, gives every group's shortest
    // conclusion; the exact search runs for the group that wins (for the scale's order among
    // its equals and for the chains to show), and for any group with a start whose search
    // ends in a contradiction (it stops where that is met).
    bool StaticBest(const Grid& g) {
        StaticLayers(g);
        int bestC = 1 << 30, bestKind = 0, bestCell = -1, bestDigit = 0, bestUnit = -1;
        for (int c = 0; c < kCells; ++c) {
            const int card = Popcount(g.cand[c]);
            if (g.value[c] || card < 2) continue;
            for (unsigned m = g.cand[c]; m; m &= m - 1) {
                const int d = LowDigit(m);
                for (int k3 = 0; k3 < 3; ++k3) {
                    const int u = kT.cellUnit[c][k3];
                    const unsigned places = g.pos[u][d - 1];
                    if (Popcount(places) < 2 || kT.unitCell[u][__builtin_ctz(places)] != c) continue;
                    int st[9], n = 0;
                    for (unsigned p = places; p; p &= p - 1) st[n++] = sIndex_[kT.unitCell[u][__builtin_ctz(p)] * 9 + d - 1];
                    const int gc = GroupMin(st, n, 1, c, d, u);
                    if (gc < bestC) { bestC = gc; bestKind = 1; bestCell = c; bestDigit = d; bestUnit = u; }
                }
            }
            int st[9], n = 0;
            for (unsigned m = g.cand[c]; m; m &= m - 1) st[n++] = sIndex_[c * 9 + __builtin_ctz(m)];
            const int gc = GroupMin(st, n, 2, c, 0, -1);
            if (gc < bestC) { bestC = gc; bestKind = 2; bestCell = c; bestDigit = 0; bestUnit = -1; }
        }
        if (bestC == (1 << 30)) return false;
        best_ = Best{};
        if (bestKind == 1) ExactRegion(bestCell, bestDigit, bestUnit);
        else CellReduction(bestCell);
        return best_.found;
    }

    void ExactRegion(int cell, int d, int u) {
        const unsigned places = g_->pos[u][d - 1];
        Run* runs[9];
        int nr = 0;
        for (unsigned m = places; m; m &= m - 1) runs[nr++] = &OnRun(kT.unitCell[u][__builtin_ctz(m)], d);
        (void)cell;
        Intersect(runs, nr, Tech::RegionForcing, 1u << u);
    }

    // The least complexity of a group's conclusions (1 << 30 when it has none).
    int GroupMin(const int* st, int n, int kind, int cell, int d, int u) {
        bool exact = false;
        for (int i = 0; i < n && !exact; ++i) exact = sContra_[st[i]];
        if (exact) {
            const Best saved = best_;
            best_ = Best{};
            if (kind == 1) ExactRegion(cell, d, u);
            else CellReduction(cell);
            const int c = best_.found ? best_.complexity : 1 << 30;
            best_ = saved;
            return c;
        }
        const int words = sWords_;
        int least = 1 << 30;
        for (int w = 0; w < words; ++w) {
            std::uint64_t common = sReach_[std::size_t(st[0]) * words + w];
            for (int i = 1; i < n && common; ++i) common &= sReach_[std::size_t(st[i]) * words + w];
            for (; common; common &= common - 1) {
                const int node = w * 64 + __builtin_ctzll(common);
                int sum = 0;
                for (int i = 0; i < n; ++i) sum += sDepth_[std::size_t(st[i]) * sNodes_ + node];
                least = std::min(least, sum);
            }
        }
        return least;
    }

    // From every candidate true at once, by layers (true nodes, then false, ...): for each start
    // the nodes it reaches (node = candidate * 2 + 1 for true, * 2 for false), the layer of each
    // (its complexity: the start is 1), and whether it reaches a candidate both ways.
    void StaticLayers(const Grid& g) {
        int n = 0;
        for (int c = 0; c < kCells; ++c)
            for (unsigned m = g.value[c] ? 0 : g.cand[c]; m; m &= m - 1) {
                sIndex_[c * 9 + __builtin_ctz(m)] = n;
                sCell_[n] = std::uint8_t(c);
                sDigit_[n++] = std::uint8_t(LowDigit(m));
            }
        sStarts_ = n;
        sNodes_ = 2 * n;
        sWords_ = (sNodes_ + 63) / 64;   // words of a set of nodes
        const int sw = (n + 63) / 64;     // words of a set of starts
        // Links between candidates: weak (true to false) and strong (false to true).
        for (int i = 0; i < n; ++i) {
            const int c = sCell_[i], d = sDigit_[i];
            int& w = sWeakCount_[i];
            w = 0;
            for (unsigned m = g.cand[c] & ~(1u << (d - 1)); m; m &= m - 1) sWeak_[i][w++] = std::uint16_t(sIndex_[c * 9 + __builtin_ctz(m)]);
            (PeerSet(c) & g.plane[d - 1]).ForEach([&](int o) { sWeak_[i][w++] = std::uint16_t(sIndex_[o * 9 + d - 1]); });
            int& k = sStrongCount_[i];
            k = 0;
            if (Popcount(g.cand[c]) == 2) sStrong_[i][k++] = std::uint16_t(sIndex_[c * 9 + LowDigit(g.cand[c] & ~(1u << (d - 1))) - 1]);
            for (int k3 = 0; k3 < 3; ++k3) {
                const int u = kT.cellUnit[c][k3];
                const unsigned p = g.pos[u][d - 1];
                if (Popcount(p) == 2) sStrong_[i][k++] = std::uint16_t(sIndex_[kT.unitCell[u][__builtin_ctz(p & ~(1u << kT.cellPos[c][k3]))] * 9 + d - 1]);
            }
        }
        sReach_.assign(std::size_t(n) * sWords_, 0);
        sDepth_.resize(std::size_t(n) * sNodes_);
        seen_.assign(std::size_t(sNodes_) * sw, 0);
        front_.assign(std::size_t(sNodes_) * sw, 0);
        next_.assign(std::size_t(sNodes_) * sw, 0);
        live_.clear();
        auto reach = [&](int start, int node, int layer) {
            sReach_[std::size_t(start) * sWords_ + node / 64] |= std::uint64_t(1) << (node & 63);
            sDepth_[std::size_t(start) * sNodes_ + node] = std::uint16_t(layer);
        };
        for (int i = 0; i < n; ++i) {
            const int node = 2 * i + 1;
            front_[std::size_t(node) * sw + i / 64] |= std::uint64_t(1) << (i & 63);
            seen_[std::size_t(node) * sw + i / 64] |= std::uint64_t(1) << (i & 63);
            live_.push_back(node);
            reach(i, node, 1);
        }
        for (int layer = 2; !live_.empty(); ++layer) {
            touched_.clear();
            for (int node : live_) {
                const int i = node >> 1;
                const bool on = node & 1;
                const std::uint16_t* to = on ? sWeak_[i] : sStrong_[i];
                const int nt = on ? sWeakCount_[i] : sStrongCount_[i];
                const std::uint64_t* f = &front_[std::size_t(node) * sw];
                for (int t = 0; t < nt; ++t) {
                    const int v = 2 * to[t] + (on ? 0 : 1);
                    std::uint64_t* x = &next_[std::size_t(v) * sw];
                    bool was = false;
                    for (int k = 0; k < sw; ++k) {
                        was = was || x[k];
                        x[k] |= f[k];
                    }
                    if (!was) touched_.push_back(v);
                }
                for (int k = 0; k < sw; ++k) front_[std::size_t(node) * sw + k] = 0;
            }
            live_.clear();
            for (int v : touched_) {
                bool fresh = false;
                for (int k = 0; k < sw; ++k) {
                    std::uint64_t& x = next_[std::size_t(v) * sw + k];
                    const std::uint64_t f = x & ~seen_[std::size_t(v) * sw + k];
                    x = 0;
                    seen_[std::size_t(v) * sw + k] |= f;
                    front_[std::size_t(v) * sw + k] = f;
                    fresh = fresh || f;
                    for (std::uint64_t b = f; b; b &= b - 1) reach(k * 64 + __builtin_ctzll(b), v, layer);
                }
                if (fresh) live_.push_back(v);
            }
        }
        // A start that reaches a candidate both true and false meets a contradiction.
        sContra_.assign(n, 0);
        for (int i = 0; i < n; ++i)
            for (int w = 0; w < sWords_; ++w) {
                const std::uint64_t x = sReach_[std::size_t(i) * sWords_ + w];
                if (x & (x >> 1) & 0x5555555555555555ull) sContra_[i] = 1;
            }
    }

    Run& NewRun() {
        if (runsUsed_ == runs_.size()) runs_.push_back(std::make_unique<Run>());
        Run& r = *runs_[runsUsed_++];
        r.Reset();
        return r;
    }

    // The search from (cell, d) true, once per state.
    Run& OnRun(int cell, int d) {
        int& m = memo_[cell * 9 + d - 1];
        if (m < 0) {
            m = int(runsUsed_);
            Run& r = NewRun();
            const int k = Key(cell, d, true);
            const int o = e_.arena.New(k, -1);
            r.Set(k, o);
            r.onList.push_back(o);
            e_.Chain(r);
        }
        return *runs_[m];
    }

    void Binary(int cell, int d, int card) {
        const bool contradiction = dynamic_ || nishio_;
        const bool twice = card >= 3 && !nishio_ && dynamic_;
        Run& on = OnRun(cell, d);
        if (contradiction && on.absurdA >= 0)
            Offer2(Tech::DynamicContradiction, on.absurdA, on.absurdB, Key(cell, d, false), 0);
        if (!contradiction && !twice) return;
        const std::size_t mark = e_.arena.obj.size();
        const std::size_t runMark = runsUsed_;
        Run& off = NewRun();
        const int k = Key(cell, d, false);
        const int o = e_.arena.New(k, -1);
        off.Set(k, o);
        off.offList.push_back(o);
        e_.Chain(off);
        keep_ = false;
        if (contradiction && off.absurdA >= 0)
            Offer2(Tech::DynamicContradiction, off.absurdA, off.absurdB, Key(cell, d, true), 0);
        if (twice) {
            for (int x : on.onList) {
                const int kx = e_.arena.obj[x].key;
                if (off.Has(kx)) Offer2(Tech::DynamicDouble, x, off.at[kx], kx, 0);
            }
            for (int x : on.offList) {
                const int kx = e_.arena.obj[x].key;
                if (off.Has(kx)) Offer2(Tech::DynamicDouble, x, off.at[kx], kx, 0);
            }
        }
        runsUsed_ = runMark;
        if (!keep_) e_.arena.obj.resize(mark);
        keep_ = false;
    }

    void Regions(int cell, int d) {
        for (int k3 = 0; k3 < 3; ++k3) {
            const int u = kT.cellUnit[cell][k3];
            const unsigned places = g_->pos[u][d - 1];
            const int n = Popcount(places);
            if (!(n == 2 || (multiple_ && n > 2))) continue;
            if (kT.unitCell[u][__builtin_ctz(places)] != cell) continue;
            Run* runs[9];
            int nr = 0;
            for (unsigned m = places; m; m &= m - 1) runs[nr++] = &OnRun(kT.unitCell[u][__builtin_ctz(m)], d);
            // OnRun may have grown runs_: take the pointers again.
            nr = 0;
            for (unsigned m = places; m; m &= m - 1) runs[nr++] = &OnRun(kT.unitCell[u][__builtin_ctz(m)], d);
            Intersect(runs, nr, Tech::RegionForcing, 1u << u);
        }
    }

    void CellReduction(int cell) {
        Run* runs[9];
        int nr = 0;
        for (unsigned m = g_->cand[cell]; m; m &= m - 1) OnRun(cell, LowDigit(m));
        for (unsigned m = g_->cand[cell]; m; m &= m - 1) runs[nr++] = &OnRun(cell, LowDigit(m));
        Intersect(runs, nr, Tech::CellForcing, 0);
    }

    // What every run reaches, true nodes first, in the first run's order.
    void Intersect(Run** runs, int nr, Tech tech, std::uint32_t units) {
        for (int list = 0; list < 2; ++list) {
            const std::vector<std::int32_t>& l = list ? runs[0]->offList : runs[0]->onList;
            for (int x : l) {
                const int k = e_.arena.obj[x].key;
                bool all = true;
                for (int i = 1; i < nr && all; ++i) all = runs[i]->Has(k);
                if (!all) continue;
                int roots[9];
                for (int i = 0; i < nr; ++i) roots[i] = runs[i]->at[k];
                OfferN(tech, roots, nr, k, units);
            }
        }
    }

    void Offer2(Tech tech, int a, int b, int conclusion, std::uint32_t units) {
        const int roots[2] = {a, b};
        OfferN(tech, roots, 2, conclusion, units);
    }

    void OfferN(Tech tech, const int* roots, int n, int conclusion, std::uint32_t units) {
        // Worth it only when it changes the grid.
        const int cell = CellOfKey(conclusion), d = DigitOfKey(conclusion);
        if (!g_->Has(cell, d)) return;
        const int limit = best_.found ? best_.complexity : 1 << 30;
        int complexity = 0;
        for (int i = 0; i < n && complexity <= limit; ++i)
            complexity += e_.arena.Ancestors(roots[i], limit - complexity);
        if (complexity <= limit && level_ >= 2) complexity += e_.arena.Nested(roots, n);
        const int rating = baseRating_ + LengthBonus(complexity);
        if (best_.found && (rating > best_.rating || (rating == best_.rating && complexity >= best_.complexity)))
            return;
        best_.found = true;
        best_.rating = rating;
        best_.complexity = complexity;
        best_.tech = Rename(tech);
        best_.kind = tech;
        best_.conclusion = conclusion;
        best_.rootCount = n;
        for (int i = 0; i < n; ++i) best_.roots[i] = roots[i];
        best_.units = units;
        keep_ = true;
    }

    Tech Rename(Tech t) const {
        if (nishio_) return Tech::Nishio;
        if (level_ >= 2) return Tech::NestedChains;
        if (level_) return Tech::DynamicPlus;
        if (dynamic_) {
            if (t == Tech::CellForcing) return Tech::DynamicCell;
            if (t == Tech::RegionForcing) return Tech::DynamicRegion;
        }
        return t;
    }

    const Grid* g_ = nullptr;
    bool multiple_, dynamic_, nishio_;
    int level_ = 0;
    int baseRating_ = 0;
    std::vector<TechniquePtr> inner_;
    Engine e_;
    Best best_;
    bool keep_ = false;
    int memo_[kPotentials];
    std::vector<std::unique_ptr<Run>> runs_;
    // The static search by layers.
    int sIndex_[kPotentials];
    std::uint8_t sCell_[kPotentials], sDigit_[kPotentials];
    std::uint16_t sWeak_[kPotentials][28], sStrong_[kPotentials][4];
    int sWeakCount_[kPotentials], sStrongCount_[kPotentials];
    int sStarts_ = 0, sNodes_ = 0, sWords_ = 0;
    std::vector<std::uint64_t> sReach_, seen_, front_, next_;
    std::vector<std::uint16_t> sDepth_;
    std::vector<std::uint8_t> sContra_;
    std::vector<int> live_, touched_;
    std::size_t runsUsed_ = 0;
};

}  // namespace

namespace {
int LengthBonusOf(int complexity) {
    int added = 0, ceil = 4;
    bool odd = false;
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
    return complexity >= 0 && complexity < 1024 ? kBonus.v[complexity] : LengthBonusOf(complexity);
}

TechniquePtr MakeCyclesAndChains() { return std::make_unique<CyclesAndChains>(); }
TechniquePtr MakeNishio() { return std::make_unique<MultipleChains>(false, true, true); }
TechniquePtr MakeMultipleChains() { return std::make_unique<MultipleChains>(true, false, false); }
TechniquePtr MakeDynamicChains() { return std::make_unique<MultipleChains>(true, true, false); }
TechniquePtr MakeDynamicChainsPlus() { return std::make_unique<MultipleChains>(true, true, false, 1); }
TechniquePtr MakeNestedChains(int level) { return std::make_unique<MultipleChains>(true, true, false, level); }

}  // namespace zentile::steps
