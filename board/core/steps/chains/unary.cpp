// Cycles and forcing chains on one start: X-cycles, Y-cycles, XY-cycles, and forcing X- and
// XY-chains (a start that implies its own negation).
#include "engine.h"

namespace zentile::steps {
namespace {

using namespace chains;

class CyclesAndChains : public Technique {
public:
    bool Find(const Grid& g, Step& s) override {
        e_.base = &g;
        e_.dynamic = false;
        best_ = Best{};
        ++version_;
        e_.arena.Reset();
        Links(g);
        // How soon every start could conclude, for all starts at once and by layers; then the
        // starts in order, the exact searches only where they could still beat the best.
        bound_ = Best{};
        ++version_;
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

    // Every candidate's links on this state, in the order the exact searches meet them: the
    // false keys a true one makes (the cell's other digits, then the digit's places in the
    // box, the row and the column) and the true keys a false one makes (the bivalue cell's
    // other digit, then each unit's other place, once). Each list starts with its cell's own.
    void Links(const Grid& g) {
        for (int c = 0; c < kCells; ++c) {
            const unsigned cand = g.cand[c];
            const bool bivalue = Popcount(cand) == 2;
            for (unsigned m = cand; m; m &= m - 1) {
                const int d = LowDigit(m), p = c * 9 + d - 1;
                int n = 0;
                for (unsigned o = cand & ~(1u << (d - 1)); o; o &= o - 1) weakKey_[p][n++] = std::uint16_t(Key(c, LowDigit(o), false));
                weakY_[p] = std::uint8_t(n);
                const CellSet& plane = g.plane[d - 1];
                const int base = (d - 1) << 1;
                (kT.peerBox[c] & plane).ForEach([&](int o) { weakKey_[p][n++] = std::uint16_t(o * 18 + base); });
                (kT.peerRow[c] & plane).ForEach([&](int o) { weakKey_[p][n++] = std::uint16_t(o * 18 + base); });
                (kT.peerCol[c] & plane).ForEach([&](int o) { weakKey_[p][n++] = std::uint16_t(o * 18 + base); });
                weakN_[p] = std::uint8_t(n);
                n = 0;
                if (bivalue) strongKey_[p][n++] = std::uint16_t(Key(c, LowDigit(cand & ~(1u << (d - 1))), true));
                strongY_[p] = std::uint8_t(n);
                for (int k3 = 0; k3 < 3; ++k3) {
                    const int u = kT.cellUnit[c][k3];
                    const unsigned places = g.pos[u][d - 1];
                    if (Popcount(places) != 2) continue;
                    const int other = kT.unitCell[u][__builtin_ctz(places & ~(1u << kT.cellPos[c][k3]))];
                    const std::uint16_t k = std::uint16_t(Key(other, d, true));
                    bool dup = false;
                    for (int i = strongY_[p]; i < n && !dup; ++i) dup = strongKey_[p][i] == k;
                    if (!dup) strongKey_[p][n++] = k;
                }
                strongN_[p] = std::uint8_t(n);
            }
        }
    }

    // The false keys a true key makes in this mode (its cell's other digits only with Y links).
    const std::uint16_t* WeakOf(int key, int& n) const {
        const int p = key >> 1;
        n = weakN_[p];
        if (e_.yLinks) return weakKey_[p];
        n -= weakY_[p];
        return weakKey_[p] + weakY_[p];
    }
    // The true keys a false key makes in this mode.
    const std::uint16_t* StrongOf(int key, int& n) const {
        const int p = key >> 1;
        const int y = e_.yLinks ? 0 : strongY_[p];
        n = (e_.xLinks ? strongN_[p] : strongY_[p]) - y;
        return strongKey_[p] + y;
    }

    // Mode 0: X links only, 1: Y links only, 2: both.
    void SetMode(int mode) {
        e_.xLinks = mode != 1;
        e_.yLinks = mode != 0;
    }

    void BoundBy(int base, int complexity) {
        if (complexity == kNever) return;
        const int r = base + LengthBonus(complexity);
        if (!bound_.found || r < bound_.rating || (r == bound_.rating && complexity < bound_.complexity)) {
            ++version_;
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
                if (Worth(chainBase, dist.offAt)) Forcing(source, mode);
                if (Worth(chainBase, dist.onAt)) Forcing(Conjugate(source), mode);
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
        pathWords_ = words_;
        for (int i = 0; i < starts_; ++i) dist_[mode][i] = Dist{kNever, kNever, kNever};
        // The same links as the exact searches', by start (their order does not matter here).
        for (int i = 0; i < starts_; ++i) {
            const int key = Key(startCell_[i], startDigit_[i], true);
            int n;
            const std::uint16_t* to = StrongOf(key, n);
            strongCount_[i] = n;
            for (int t = 0; t < n; ++t) strong_[i][t] = std::uint16_t(startOf_[to[t] >> 1]);
            to = WeakOf(key, n);
            weakCount_[i] = n;
            for (int t = 0; t < n; ++t) weak_[i][t] = std::uint16_t(startOf_[to[t] >> 1]);
        }
        const bool forcing = e_.xLinks;
        for (int from = 0; from < (forcing ? 2 : 1); ++from) {
            const bool fromOn = from == 0;
            // The starts this search is for: from a true start every one when forcing chains
            // are sought (else only those a loop can close on); from a false start those with a
            // strong link, the only way back to them.
            src_.clear();
            // With the solution known, a start it bears out is never made false, nor one it
            // denies made true: those searches are left out.
            for (int i = 0; i < starts_; ++i) {
                isTrue_[i] = solution_ && solution_[startCell_[i]] == startDigit_[i];
                const bool keep = fromOn ? (forcing && !isTrue_[i]) || strongCount_[i] > 0
                                         : strongCount_[i] > 0 && (!solution_ || isTrue_[i]);
                if (keep) src_.push_back(i);
            }
            if (src_.empty()) continue;
            const int ns = int(src_.size());
            words_ = (ns + 63) / 64;
            const std::size_t n = std::size_t(starts_) * words_;
            seenOn_.assign(n, 0);
            seenOff_.assign(n, 0);
            front_.assign(n, 0);
            next_.assign(n, 0);
            live_.clear();
            touchWords_ = (starts_ + 63) / 64;
            for (int k = 0; k < touchWords_; ++k) touched_[k] = 0;
            for (int j = 0; j < ns; ++j) {
                const int i = src_[j];
                const std::uint64_t bit = std::uint64_t(1) << (j & 63);
                live_.push_back(i);
                front_[i * words_ + j / 64] |= bit;
                (fromOn ? seenOn_ : seenOff_)[i * words_ + j / 64] |= bit;
            }
            switch (words_) {
            case 1: Spread<1>(mode, fromOn, forcing, ns); break;
            case 2: Spread<2>(mode, fromOn, forcing, ns); break;
            case 3: Spread<3>(mode, fromOn, forcing, ns); break;
            case 4: Spread<4>(mode, fromOn, forcing, ns); break;
            case 5: Spread<5>(mode, fromOn, forcing, ns); break;
            case 6: Spread<6>(mode, fromOn, forcing, ns); break;
            default: Spread<0>(mode, fromOn, forcing, ns); break;
            }
        }
    }

    // The layers of one search from all its starts (words: of a set of starts, fixed where small
    // so that the loops over a set unroll).
    template <int W>
    void Spread(int mode, bool fromOn, bool forcing, int ns) {
        const int words = W ? W : words_;
        pending_.resize(ns);
        for (int j = 0; j < ns; ++j) pending_[j] = j;
        // The starts still waiting: only their ways are followed further.
        std::uint64_t activeWords[W ? W : 1];
        std::vector<std::uint64_t>& activeVec = active_;
        if (!W) activeVec.assign(words, ~std::uint64_t(0));
        std::uint64_t* active = W ? activeWords : activeVec.data();
        for (int k = 0; k < words; ++k) active[k] = ~std::uint64_t(0);
        bool onLayer = fromOn;
        for (int layer = 1;; ++layer, onLayer = !onLayer) {
            // The nodes this layer meets, as a set of starts: a bit set without a test per link.
            ForEachTouched([&](int v) {
                for (int k = v * words; k < (v + 1) * words; ++k) next_[k] = 0;
            });
            for (int k = 0; k < touchWords_; ++k) touched_[k] = 0;
            for (int u : live_) {
                const std::uint64_t* f = &front_[u * words];
                const std::uint16_t* to = onLayer ? weak_[u] : strong_[u];
                const int nt = onLayer ? weakCount_[u] : strongCount_[u];
                for (int t = 0; t < nt; ++t) {
                    touched_[to[t] >> 6] |= std::uint64_t(1) << (to[t] & 63);
                    std::uint64_t* x = &next_[to[t] * words];
                    for (int k = 0; k < words; ++k) x[k] |= f[k];
                }
            }
            // Conclusions at this layer: layer + 1 nodes. Only the starts still waiting for one
            // are looked at, and only nodes met at this layer (the others' sets are empty).
            if (onLayer == fromOn) {
                std::size_t kept = 0;
                for (std::size_t q = 0; q < pending_.size(); ++q) {
                    const int j = pending_[q];
                    const int i = src_[j];
                    Dist& di = dist_[mode][i];
                    const std::uint64_t bit = std::uint64_t(1) << (j & 63);
                    const int w = j / 64;
                    const bool met = (next_[i * words + w] & bit) != 0;  // (zero where not met)
                    bool waits;
                    if (fromOn) {
                        const bool force = forcing && !isTrue_[i];
                        if (di.offAt == kNever && force && met) {
                            di.offAt = layer + 1;
                            BoundBy(mode == 2 ? 70 : 66, layer + 1);
                        }
                        if (di.loopAt == kNever && layer + 1 >= 4)
                            for (int t = 0; t < strongCount_[i]; ++t) {
                                const int v = strong_[i][t];
                                if (next_[v * words + w] & bit) di.loopAt = layer + 1;
                            }
                        waits = (force && di.offAt == kNever) || (strongCount_[i] > 0 && di.loopAt == kNever);
                    } else {
                        if (di.onAt == kNever && met) {
                            di.onAt = layer + 1;
                            BoundBy(mode == 2 ? 70 : 66, layer + 1);
                        }
                        waits = di.onAt == kNever;
                    }
                    if (waits) pending_[kept++] = j;
                }
                pending_.resize(kept);
                if (kept < std::size_t(ns)) {
                    for (int k = 0; k < words; ++k) active[k] = 0;
                    for (int j : pending_) active[j / 64] |= std::uint64_t(1) << (j & 63);
                }
                if (kept == 0) break;  // every start has what it can learn here
            }
            // Past the best forcing chain found so far nothing further can be taken.
            if (bound_.found && !UnderBound(mode == 2 ? 70 : 65, layer + 2) && !UnderBound(mode == 2 ? 70 : 66, layer + 2))
                break;
            std::vector<std::uint64_t>& seen = onLayer ? seenOff_ : seenOn_;
            for (int u : live_)
                for (int k = u * words; k < (u + 1) * words; ++k) front_[k] = 0;
            live_.clear();
            ForEachTouched([&](int u) {
                bool fresh = false;
                for (int k = u * words; k < (u + 1) * words; ++k) {
                    const std::uint64_t f = next_[k] & ~seen[k] & active[k - u * words];
                    seen[k] |= f;
                    front_[k] = f;
                    fresh = fresh || f;
                }
                if (fresh) live_.push_back(u);
            });
            if (live_.empty()) break;
        }
    }

    template <class F>
    void ForEachTouched(F f) const {
        for (int k = 0; k < touchWords_; ++k)
            for (std::uint64_t m = touched_[k]; m; m &= m - 1) f(k * 64 + __builtin_ctzll(m));
    }

    // The longest chain (in nodes) that could still beat the best step for a base rating.
    // Kept until the best step or the bound changes (the searches ask at every layer).
    int Longest(int base) {
        if (!best_.found && !bound_.found) return 1 << 30;
        const int slot = base == 65 ? 0 : base == 66 ? 1 : 2;
        if (longestAt_[slot] != version_ || longestBase_[slot] != base) {
            longest_[slot] = LongestUncapped(base);
            longestAt_[slot] = version_;
            longestBase_[slot] = base;
        }
        return longest_[slot];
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
            std::memset(intoAt_, 0, sizeof intoAt_);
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
        for (int w = 0; w < pathWords_; ++w) cPath_[nOn_].w[w] = 0;
        ++nOn_;
        onSeen_[source >> 1] = stamp_;
        const int base = mode == 2 ? 70 : 65;
        // The false nodes strongly linked back to the start: each way to one may close a loop of
        // its own. Any other false node leads on only the first time it is met.
        {
            const int cell = CellOfKey(source), d = DigitOfKey(source);
            if (e_.yLinks && Popcount(g.cand[cell]) == 2)
                intoAt_[Key(cell, LowDigit(g.cand[cell] & ~(1u << (d - 1))), false) >> 1] = stamp_;
            if (e_.xLinks)
                for (int k = 0; k < 3; ++k) {
                    const int u = kT.cellUnit[cell][k];
                    const unsigned p = g.pos[u][d - 1];
                    if (Popcount(p) == 2)
                        intoAt_[Key(kT.unitCell[u][__builtin_ctz(p & ~(1u << kT.cellPos[cell][k]))], d, false) >> 1] = stamp_;
                }
        }
        int length = 0;
        std::size_t hOn = 0, hOff = 0;
        while (hOn < nOn_ || hOff < cOff_.size()) {
            if (length + 2 > Longest(base)) return;
            ++length;
            for (const std::size_t end = nOn_; hOn < end; ++hOn) {
                int n;
                const std::uint16_t* kids = WeakOf(cOn_[hOn].key, n);
                const Path& path = cPath_[hOn];
                for (int i = 0; i < n; ++i) {
                    const int pk = kids[i] >> 1;
                    if (offSeen_[pk] == stamp_ && intoAt_[pk] != stamp_) continue;
                    const int at = startOf_[pk];
                    if (path.w[at >> 6] >> (at & 63) & 1) continue;  // back onto its own chain
                    offSeen_[pk] = stamp_;
                    cOff_.push_back(CNode{kids[i], std::int32_t(hOn)});
                }
            }
            ++length;
            for (const std::size_t end = cOff_.size(); hOff < end; ++hOff) {
                int nm;
                const std::uint16_t* made = StrongOf(cOff_[hOff].key, nm);
                for (int i = 0; i < nm; ++i) {
                    const int k = made[i];
                    if (length >= 4 && k == source) OfferCycle(g, int(hOff), mode, length);
                    if (onSeen_[k >> 1] != stamp_) {
                        onSeen_[k >> 1] = stamp_;
                        const int from = cOff_[hOff].parent;
                        cOn_[nOn_] = CNode{std::uint16_t(k), std::int32_t(hOff)};
                        Path& p = cPath_[nOn_++];
                        for (int w = 0; w < pathWords_; ++w) p.w[w] = cPath_[from].w[w];
                        const int at = startOf_[cOff_[hOff].key >> 1];
                        p.w[at >> 6] |= std::uint64_t(1) << (at & 63);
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
    void Forcing(int source, int mode) {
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
                    int n;
                    const std::uint16_t* kids = WeakOf(a.obj[p].key, n);
                    for (int i = 0; i < n; ++i) {
                        const int kk = kids[i];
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
                    int nm;
                    const std::uint16_t* made = StrongOf(e_.arena.obj[p].key, nm);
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

    // A loop of `length` nodes closing through false node q: either colouring holds, so
    // what both colourings remove goes.
    void OfferCycle(const Grid& g, int q, int mode, int length) {
        const int complexity = length;
        const int rating = (mode == 2 ? 70 : 65) + LengthBonus(complexity);
        if (!(!best_.found || rating < best_.rating ||
              (rating == best_.rating && complexity < best_.complexity)))
            return;
        // Per digit, the cells each colour sees (what its nodes make false) and the loop's own.
        CellSet byOn[9], byOff[9], chain[9];
        auto mark = [&](int k) {
            const int cell = CellOfKey(k), d = DigitOfKey(k);
            chain[d - 1].Add(cell);
            CellSet* into = IsOn(k) ? byOn : byOff;
            if (e_.yLinks)
                for (unsigned m = g.cand[cell] & ~(1u << (d - 1)); m; m &= m - 1) into[__builtin_ctz(m)].Add(cell);
            into[d - 1] = into[d - 1] | (PeerSet(cell) & g.plane[d - 1]);
        };
        for (int off = q; off >= 0;) {
            mark(cOff_[off].key);
            const int on = cOff_[off].parent;
            mark(cOn_[on].key);
            off = cOn_[on].parent;
        }
        CellSet gone[9];
        bool any = false;
        for (int d = 0; d < 9; ++d) {
            const CellSet both = byOn[d] & byOff[d];
            gone[d] = CellSet{both.lo & ~chain[d].lo, both.hi & ~chain[d].hi};
            any = any || !gone[d].Empty();
        }
        if (!any) return;
        std::uint16_t elim[kCells] = {};
        for (int d = 0; d < 9; ++d) gone[d].ForEach([&](int c) { elim[c] |= std::uint16_t(1u << d); });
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
        ++version_;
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
        std::uint64_t w[12];  // the false nodes on the way to a true node, by start (pathWords_ used)
    };
    // A search's true nodes (each key once, so at most one per candidate) and false ones.
    CNode cOn_[kPotentials + 1];
    Path cPath_[kPotentials + 1];
    std::size_t nOn_ = 0;
    std::vector<CNode> cOff_;
    int starts_ = 0, words_ = 0, pathWords_ = 1;
    int startOf_[kPotentials];
    std::uint8_t startCell_[kPotentials], startDigit_[kPotentials];
    std::uint16_t strong_[kPotentials][4], weak_[kPotentials][28];
    int strongCount_[kPotentials], weakCount_[kPotentials];
    std::uint32_t version_ = 1;  // changes with best_ and bound_
    std::uint32_t longestAt_[3] = {};
    int longest_[3] = {}, longestBase_[3] = {};
    bool isTrue_[kPotentials] = {};  // the start holds in the known solution
    Dist dist_[3][kPotentials];
    std::vector<std::uint64_t> seenOn_, seenOff_, front_, next_;
    std::vector<int> live_, src_, pending_;
    std::uint64_t touched_[(kPotentials + 63) / 64];
    int touchWords_ = 0;
    std::vector<std::uint64_t> active_;
    bool keep_ = false;
    std::vector<int> pendOn_, pendOff_;
    std::uint32_t onSeen_[kPotentials] = {}, offSeen_[kPotentials] = {}, hit_[kKeys] = {};
    std::uint32_t intoAt_[kPotentials] = {};  // the false nodes strongly linked back to a loop's start
    std::uint32_t stamp_ = 0;
    std::uint16_t weakKey_[kPotentials][28], strongKey_[kPotentials][4];
    std::uint8_t weakY_[kPotentials], weakN_[kPotentials], strongY_[kPotentials], strongN_[kPotentials];
};

}  // namespace

TechniquePtr MakeCyclesAndChains() { return std::make_unique<CyclesAndChains>(); }

}  // namespace zentile::steps
