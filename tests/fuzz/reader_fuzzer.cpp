// libFuzzer target: any bytes through the reader, then the validity test on
// what it read. Aborts when an invariant breaks, so the fuzzer reports it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "forms.h"
#include "puzzle.h"
#include "reader.h"
#include "solver.h"

namespace {

// A plain test rather than assert, so the checks also run in builds that define NDEBUG.
void Check(bool ok) {
    if (!ok) std::abort();
}

// A 0 in givens is a blank and matches anything; every other given must stand unchanged in the
// solution.
bool Agrees(const std::uint8_t* solution, const std::uint8_t* givens) {
    for (int i = 0; i < 81; ++i)
        if (givens[i] && givens[i] != solution[i]) return false;
    return true;
}

// A count of 2 is the ceiling the solver may report, even for a nearly empty grid. The first grid
// is read only from a count of 1 and the second only at 2.
void CheckSolve(const std::uint8_t givens[81]) {
    const zentile::SolveResult s = zentile::CountSolutions(givens);
    Check(s.count >= 0 && s.count <= 2);
    Check(zentile::CountSolutionsOnly(givens) == s.count);
    if (s.count >= 1) Check(zentile::IsValidSolution(s.first) && Agrees(s.first, givens));
    if (s.count == 2) {
        Check(zentile::IsValidSolution(s.second) && Agrees(s.second, givens));
        // Equal grids here would mean one solution counted twice.
        Check(std::memcmp(s.first, s.second, 81) != 0);
    }
}

// Two lists hold the same puzzles, field by field.
bool Same(const zentile::PuzzleList& a, const zentile::PuzzleList& b) {
    // Sizes come first because the loop reads both lists with one index.
    if (a.size() != b.size()) return false;
    zentile::Puzzle p, q;
    for (std::size_t i = 0; i < a.size(); ++i) {
        a.Get(i, p);
        b.Get(i, q);
        // The arrays are compared even when hasCandidates or hasSolution is false, so an absent
        // field must come out of both lists with the same bytes.
        if (std::memcmp(p.givens, q.givens, 81) || std::memcmp(p.placed, q.placed, 81) ||
            p.hasCandidates != q.hasCandidates || std::memcmp(p.candidates, q.candidates, sizeof p.candidates) ||
            p.hasSolution != q.hasSolution || std::memcmp(p.solution, q.solution, 81) || p.title != q.title ||
            p.author != q.author || p.comment != q.comment || p.source != q.source || p.level != q.level)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const zentile::ReadResult r = zentile::ReadPuzzles(text, size);
    Check(r.ok() == r.error.empty());
    // What the one walk of a plain collection reads, the forms read alike; in two pieces too.
    {
        zentile::detail::PlainCollection plain;
        std::size_t used = 0;
        // A false return means this walk does not take the input, and then there is nothing to
        // compare.
        if (plain.Feed(text, size, true, used)) {
            const zentile::PuzzleList list = plain.Finish();
            if (!list.empty()) {
                const zentile::ReadResult forms = zentile::detail::ReadThroughForms(text, size);
                Check(forms.ok() && Same(list, forms.puzzles));
                // The cut may fall inside a puzzle. The first call reports how many bytes it used,
                // and the rest is offered again: with 200 bytes and 81 used of the first 100, the
                // second call gets 119 bytes from offset 81.
                const std::size_t cut = size / 2;
                zentile::detail::PlainCollection halves;
                Check(halves.Feed(text, cut, false, used) && used <= cut);
                std::size_t rest = 0;
                Check(halves.Feed(text + used, size - used, true, rest));
                Check(Same(halves.Finish(), list));
            }
        }
    }
    for (const zentile::Puzzle& p : r.puzzles) {
        for (int i = 0; i < 81; ++i) {
            Check(p.givens[i] <= 9 && p.placed[i] <= 9);
            Check(!(p.givens[i] && p.placed[i]));
            Check(p.candidates[i] <= zentile::kAllCandidates);
        }
        if (p.hasSolution) Check(zentile::IsValidSolution(p.solution) && Agrees(p.solution, p.givens));
        std::uint16_t c[81];
        zentile::CandidatesFor(p, c);
    }
    // Taking front() relies on ok() meaning at least one puzzle was read.
    if (r.ok()) CheckSolve(r.puzzles.front().givens);
    // The solver on raw bytes too: grids no reader would produce.
    if (size >= 81) {
        std::uint8_t g[81];
        // The remainder keeps every cell within 0-9, but text digits change value: the character
        // '9' is byte 57 and becomes 7.
        for (int i = 0; i < 81; ++i) g[i] = data[i] % 10;
        CheckSolve(g);
    }
    return 0;
}
