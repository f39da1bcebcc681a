// Writes the derived sets of any puzzle file: <out>-iso.txt (isomorphs),
// <out>-minus1.txt (one given less) and <out>-wrong.txt (one wrong given
// more that clashes with no other), one puzzle a line, eight a group.
//   zentile_derive <puzzle-file> <out-prefix> [bases]
// Counts are known only where the base's is (a file's are not: its
// puzzles are counted first with the validity test so that a wrong given can
// be told from a right one).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "derive.h"
#include "puzzle_sets.h"
#include "solver.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zentile_derive <puzzle-file> <out-prefix> [bases]\n");
        return 2;
    }
    zentile::bench::PuzzleSet set = zentile::bench::LoadFile(argv[1]);
    if (set.puzzles.empty()) {
        std::fprintf(stderr, "no puzzles in %s\n", argv[1]);
        return 1;
    }
    for (auto& p : set.puzzles) p.expected = zentile::CountSolutionsOnly(p.givens);
    const int bases = argc > 3 ? std::atoi(argv[3]) : 1000;
    const struct {
        zentile::bench::Derivation how;
        const char* suffix;
    } kinds[] = {{zentile::bench::Derivation::Isomorphs, "-iso.txt"},
                 {zentile::bench::Derivation::MinusOne, "-minus1.txt"},
                 {zentile::bench::Derivation::PlusWrong, "-wrong.txt"}};
    for (const auto& k : kinds) {
        const zentile::bench::PuzzleSet d = zentile::bench::Derive(set, k.how, bases, 8, 1 + int(k.how));
        const std::string path = std::string(argv[2]) + k.suffix;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        for (const auto& p : d.puzzles) std::fprintf(out, "%s\n", zentile::bench::ToLine(p.givens).c_str());
        const bool written = std::fclose(out) == 0;
        std::printf("%s: %zu puzzles%s\n", path.c_str(), d.puzzles.size(), written ? "" : " (write failed)");
        if (!written) return 1;
    }
    return 0;
}
