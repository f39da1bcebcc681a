// zentile_rate [--path] FILE...
// Rates every puzzle of each file on the usual scale: one line a puzzle,
//   puzzle<TAB>ER<TAB>EP<TAB>ED<TAB>hardest technique
// or invalid / multiple / clash in place of the ratings; with --path each step
// under it. Exits 1 only when a file cannot be read.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rater.h"
#include "reader.h"

namespace {

std::string Tenths(int r) {
    char b[16];
    std::snprintf(b, sizeof b, "%d.%d", r / 10, r % 10);
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    bool path = false;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--path")) path = true;
        else files.push_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: zentile_rate [--path] FILE...\n");
        return 2;
    }
    zentile::steps::Rater rater;
    std::vector<zentile::steps::Step> steps;
    int status = 0;
    for (const char* file : files) {
        zentile::ReadResult read = zentile::ReadPuzzleFile(file);
        if (!read.ok()) {
            std::fprintf(stderr, "zentile_rate: %s: %s\n", file, read.error.c_str());
            status = 1;
            continue;
        }
        zentile::Puzzle p;
        for (std::size_t i = 0; i < read.puzzles.size(); ++i) {
            read.puzzles.Get(i, p);
            // The puzzle is its givens: a file's placed values are a solving state, not the puzzle.
            steps.clear();
            const auto r = rater.Rate(p.givens, path ? &steps : nullptr);
            std::string line = zentile::FormatLine(p.givens);
            using zentile::steps::Verdict;
            switch (r.verdict) {
            case Verdict::Rated:
                line += "\t" + Tenths(r.er) + "\t" + Tenths(r.ep) + "\t" + Tenths(r.ed) + "\t" +
                        zentile::steps::TechName(r.hardest);
                break;
            case Verdict::NoSolution: line += "\tinvalid"; break;
            case Verdict::Multiple: line += "\tmultiple"; break;
            case Verdict::Clash: line += "\tclash"; break;
            case Verdict::Stuck:
                line += "\t>" + Tenths(r.er) + "\t" + Tenths(r.ep) + "\t" + Tenths(r.ed) + "\tbeyond the scale";
                break;
            }
            std::puts(line.c_str());
            for (const auto& s : steps)
                std::printf("  %s\t%s\n", Tenths(s.rating).c_str(), zentile::steps::Describe(s).c_str());
        }
    }
    return status;
}
