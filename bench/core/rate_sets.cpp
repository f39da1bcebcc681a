// The rating sweep: rates every puzzle of the reference files (tab-separated
// puzzle, ER, EP, ED, the public rater's ms), checks each step of each path
// against the solution, and prints the agreement with the reference, the
// disagreements grouped by our hardest technique, and the time against the
// reference rater's.
//   zentile_rate_sets [ratings-dir | file.tsv ...] [-n N] [-v]
// Without arguments: ../shared/ratings beside the source tree.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rater.h"
#include "solver.h"

using Clock = std::chrono::steady_clock;
using namespace zentile::steps;

namespace {

// Ratings are held as whole tenths (7.1 is 71), so that they can be compared with the rater's own
// for exact equality.
struct Ref {
    std::string line;
    int er, ep, ed;
    double ms;
};

// Rounds instead of truncating, so a product that lands just under a whole number does not lose a
// tenth. Text that is no number gives 0.
int ParseTenths(const std::string& s) { return int(std::lround(std::atof(s.c_str()) * 10)); }

// Drops the first line unconditionally as the heading. Lines whose first field is shorter than 81
// characters are skipped and do not count towards limit; missing later fields read as 0. A file
// that cannot be opened gives an empty list.
std::vector<Ref> Load(const std::string& path, std::size_t limit) {
    std::vector<Ref> out;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line) && out.size() < limit) {
        std::stringstream ss(line);
        Ref r;
        std::string er, ep, ed, ms;
        std::getline(ss, r.line, '\t');
        std::getline(ss, er, '\t');
        std::getline(ss, ep, '\t');
        std::getline(ss, ed, '\t');
        std::getline(ss, ms, '\t');
        if (r.line.size() < 81) continue;
        r.er = ParseTenths(er);
        r.ep = ParseTenths(ep);
        r.ed = ParseTenths(ed);
        r.ms = std::atof(ms.c_str());
        out.push_back(r);
    }
    return out;
}

std::string T(int r) {
    char b[16];
    std::snprintf(b, sizeof b, "%d.%d", r / 10, r % 10);
    return b;
}

void Sweep(const std::string& path, std::size_t limit, bool verbose) {
    const auto refs = Load(path, limit);
    if (refs.empty()) {
        std::printf("%s: no puzzles\n", path.c_str());
        return;
    }
    // One rater serves the whole file, so its profile adds up over all puzzles and can be printed
    // once at the end.
    Rater rater;
    rater.EnableProfile();
    std::vector<Step> steps;
    unsigned long long digest = 0;
    int erEq = 0, erNear = 0, epEq = 0, edEq = 0, wrong = 0, unsolved = 0;
    double refMs = 0;
    std::vector<double> times;
    std::map<std::string, std::vector<std::string>> off;  // our hardest technique -> lines
    double slowest = 0;
    std::size_t slowestAt = 0;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const Ref& ref = refs[i];
        std::uint8_t g[81];
        for (int c = 0; c < 81; ++c) g[c] = ref.line[c] >= '1' && ref.line[c] <= '9' ? ref.line[c] - '0' : 0;
        steps.clear();
        // Only Rate lies between the two clock readings; the solver run that supplies the solution
        // comes afterwards and does not count.
        const auto t0 = Clock::now();
        const Rating r = rater.Rate(g, &steps);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        times.push_back(ms);
        refMs += ref.ms;
        if (ms > slowest) { slowest = ms; slowestAt = i; }
        // Every step against the solution; and a digest of every path, to tell a change of
        // speed from a change of behaviour.
        const auto sol = zentile::CountSolutions(g);
        for (const Step& s : steps) {
            // Each value is added after multiplying what came before, so the digest depends on the
            // order of steps and puzzles as well as on their content. Overflow of the unsigned
            // type wraps, which is well defined. Changing the multipliers or the fields makes
            // digests from earlier runs incomparable.
            digest = digest * 1000003u + unsigned(s.tech) * 131u + unsigned(s.rating) * 7u + unsigned(s.complexity);
            // A step that places nothing has a negative placeCell; the + 1 turns -1 into 0.
            digest = digest * 1000003u + unsigned(s.placeCell + 1) * 10u + unsigned(s.placeDigit);
            for (int c = 0; c < 81; ++c) digest = digest * 31u + s.elim[c];
            bool ok = s.placeCell < 0 || sol.first[s.placeCell] == s.placeDigit;
            // Bit d - 1 of elim[c] says that digit d is removed from cell c. If the solution has 5
            // there, bit 4 is tested, and a set bit means that the step removed the right digit.
            for (int c = 0; c < 81 && ok; ++c) ok = !(s.elim[c] >> (sol.first[c] - 1) & 1);
            // Leaves the path at its first wrong step, so wrong counts puzzles and not steps. The
            // remaining steps of that path are then missing from the digest too.
            if (!ok) { ++wrong; std::printf("WRONG STEP %s: %s\n", ref.line.c_str(), Describe(s).c_str()); break; }
        }
        if (r.verdict != Verdict::Rated) ++unsolved;
        erEq += r.er == ref.er;
        // Two tenths either way: 71 against 73 counts as near, 71 against 74 does not. Equal
        // ratings are included.
        erNear += std::abs(r.er - ref.er) <= 2;
        epEq += r.ep == ref.ep;
        edEq += r.ed == ref.ed;
        // One differing value out of the three is enough, so a puzzle with an equal ER can still
        // be listed here.
        if (r.er != ref.er || r.ep != ref.ep || r.ed != ref.ed) {
            const std::string name = r.verdict == Verdict::Rated ? TechName(r.hardest) : "(stuck)";
            off[name].push_back(ref.line + "  ours " + T(r.er) + "/" + T(r.ep) + "/" + T(r.ed) + "  ref " +
                                T(ref.er) + "/" + T(ref.ep) + "/" + T(ref.ed));
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : times) total += t;
    // A double, so that the percentages are not cut to whole numbers. The early return above
    // ensures that it is not zero and that the median below has an element to read.
    const double n = double(refs.size());
    std::printf("\n## %s (%zu puzzles)\n\n", path.c_str(), refs.size());
    std::printf("| | equal | within 0.2 |\n| --- | ---: | ---: |\n");
    std::printf("| ER | %.1f %% | %.1f %% |\n", 100 * erEq / n, 100 * erNear / n);
    std::printf("| EP | %.1f %% | |\n| ED | %.1f %% | |\n\n", 100 * epEq / n, 100 * edEq / n);
    std::printf("steps against the solution: %d puzzles with a wrong step; unfinished paths: %d\n", wrong, unsolved);
    std::printf("paths digest: %016llx\n", digest);
    // The factor is the reference time divided by ours, so above 1 means that we are faster: 5000
    // ms against 250 ms prints 20x. The line number counts the puzzles kept by Load, from 1,
    // without the heading.
    std::printf("time: %.3f s in all (reference %.1f s, %.0fx), median %.3f ms, slowest %.1f ms (line %zu)\n\n",
                total / 1000, refMs / 1000, refMs / total, sorted[sorted.size() / 2], slowest, slowestAt + 1);
    std::printf("time by technique (calls, steps found, seconds):\n");
    {
        const auto scale = MakeScale();
        for (std::size_t i = 0; i < rater.profile().size(); ++i) {
            const auto& p = rater.profile()[i];
            std::printf("  %2zu %8ld %7ld %8.3f s\n", i, p.calls, p.found, p.seconds);
        }
    }
    std::printf("disagreements by our hardest technique:\n");
    // The map keeps its keys sorted, so the groups come out by name and not by size.
    for (const auto& [name, lines] : off) {
        std::printf("  %-40s %zu\n", name.c_str(), lines.size());
        if (verbose)
            for (const auto& l : lines) std::printf("    %s\n", l.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    // Stands for no limit when -n is not given.
    std::size_t limit = 1u << 30;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-n") && i + 1 < argc) limit = std::strtoul(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "-v")) verbose = true;
        else files.push_back(argv[i]);
    }
    if (files.empty()) {
        const std::string dir = ZENTILE_DEFAULT_RATINGS;
        files = {dir + "/top1465.se121.tsv", dir + "/gen_minimal_2000.se121.tsv"};
    } else if (files.size() == 1 && files[0].find(".tsv") == std::string::npos) {
        // A single argument without ".tsv" in it is taken as a folder, in which the same two files
        // are expected as in the default one. With several arguments each is taken as a file.
        const std::string dir = files[0];
        files = {dir + "/top1465.se121.tsv", dir + "/gen_minimal_2000.se121.tsv"};
    }
    // Each file gets its own rater, digest and report. Disagreements and wrong steps appear only
    // in the printed text; the exit status stays 0.
    for (const auto& f : files) Sweep(f, limit, verbose);
}
