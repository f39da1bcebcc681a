// libFuzzer target: any bytes through the reader, then the validity test on
// what it read. Aborts when an invariant breaks, so the fuzzer reports it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "puzzle.h"
#include "reader.h"
#include "solver.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Agrees(const std::uint8_t* solution, const std::uint8_t* givens) {
    for (int i = 0; i < 81; ++i)
        if (givens[i] && givens[i] != solution[i]) return false;
    return true;
}

void CheckSolve(const std::uint8_t givens[81]) {
    const zentile::SolveResult s = zentile::CountSolutions(givens);
    Check(s.count >= 0 && s.count <= 2);
    Check(zentile::CountSolutionsOnly(givens) == s.count);
    if (s.count >= 1) Check(zentile::IsValidSolution(s.first) && Agrees(s.first, givens));
    if (s.count == 2) {
        Check(zentile::IsValidSolution(s.second) && Agrees(s.second, givens));
        Check(std::memcmp(s.first, s.second, 81) != 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zentile::ReadResult r = zentile::ReadPuzzles(reinterpret_cast<const char*>(data), size);
    Check(r.ok() == r.error.empty());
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
    if (r.ok()) CheckSolve(r.puzzles.front().givens);
    // The solver on raw bytes too: grids no reader would produce.
    if (size >= 81) {
        std::uint8_t g[81];
        for (int i = 0; i < 81; ++i) g[i] = data[i] % 10;
        CheckSolve(g);
    }
    return 0;
}
