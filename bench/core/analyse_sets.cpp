// The collection workbench over whole files, as the board runs it: every puzzle analysed in
// slices of 12 ms (the board's timer slices), then the rows sorted and filtered. Prints, per
// file, the puzzles, the wall and processor time, the rate, the verdicts and the slowest
// puzzle (one slice can never be shorter than it); and, with --table N, the cost of a table of
// N rows (made up, with ratings spread over the scale): the first order (the window opening),
// a sort by ER both ways, a sort by number, a filter by an ER range.
//   zentile_analyse_sets file... [--table N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "analysis.h"
#include "reader.h"
#include "table.h"

using namespace zentile;
using namespace zentile::collection;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
double Cpu() { return double(std::clock()) / CLOCKS_PER_SEC; }

void AnalyseFile(const char* path) {
    ReadResult r = ReadPuzzleFile(path);
    if (!r.ok()) {
        std::printf("%s: %s\n", path, r.error.c_str());
        return;
    }
    Analysis a;
    a.Reset(r.puzzles.size());
    a.Start();
    const double cpu0 = Cpu();
    const Clock::time_point t0 = Clock::now();
    double slowest = 0;
    std::size_t slices = 0;
    for (;;) {
        const std::size_t before = a.done();
        const Clock::time_point s0 = Clock::now();
        const bool more = a.Run(r.puzzles, std::chrono::milliseconds(12));
        const double took = Seconds(s0, Clock::now());
        ++slices;
        if (a.done() == before + 1 && took > slowest) slowest = took;  // a slice of one puzzle
        if (!more) break;
    }
    const double wall = Seconds(t0, Clock::now()), cpu = Cpu() - cpu0;
    std::size_t count[kVerdictCount] = {}, rated = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Row& row = a.row(i);
        ++count[static_cast<int>(row.verdict)];
        rated += row.rated;
    }
    const char* name = std::strrchr(path, '/');
    std::printf("%-36s %7zu puzzles  %7.2f s wall  %7.2f s cpu  %8.0f a second  %zu slices, slowest one-puzzle slice %.0f ms\n",
                name ? name + 1 : path, a.size(), wall, cpu, a.size() / wall, slices, slowest * 1e3);
    std::printf("%-36s one %zu (rated %zu), several %zu, none %zu, clash %zu\n", "", count[0], rated, count[1], count[2],
                count[3]);
}

void Table(std::size_t n) {
    // The puzzles themselves only matter for titles and givens; one puzzle, many times.
    PuzzleList list;
    Puzzle p;
    const char* line = ".3...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";
    for (int i = 0; i < 81; ++i) p.givens[i] = line[i] == '.' ? 0 : static_cast<std::uint8_t>(line[i] - '0');
    for (std::size_t i = 0; i < n; ++i) list.push_back(p);
    Analysis a;
    a.Reset(n);
    std::srand(19);
    for (std::size_t i = 0; i < n; ++i) {
        Row row;
        row.verdict = Verdict::One;
        row.rated = true;
        row.givens = 23;
        row.er = static_cast<std::int16_t>(10 + std::rand() % 110);
        row.ep = static_cast<std::int16_t>(10 + std::rand() % 80);
        row.ed = static_cast<std::int16_t>(10 + std::rand() % 40);
        row.hardest = static_cast<std::uint8_t>(std::rand() % 40);
        a.Put(i, row);
    }
    Order o;
    auto time = [&](const char* what, const Filter& f, SortKey key) {
        const Clock::time_point t0 = Clock::now();
        o.Build(a, list, f, key);
        std::printf("table of %zu rows: %-28s %8.1f ms (%zu shown)\n", n, what, Seconds(t0, Clock::now()) * 1e3, o.size());
    };
    time("first order (by number)", Filter{}, SortKey{});
    time("sort by ER, hardest first", Filter{}, SortKey{Column::ER, true});
    time("sort by ER, easiest first", Filter{}, SortKey{Column::ER, false});
    time("sort by hardest technique", Filter{}, SortKey{Column::Hardest, false});
    time("sort by number, last first", Filter{}, SortKey{Column::Number, true});
    Filter range;
    range.erMin = 70;
    range.erMax = 90;
    time("filter ER 7.0 to 9.0", range, SortKey{Column::ER, true});
    Filter title;
    title.title = "x";
    time("filter by title (expands all)", title, SortKey{});
    time("sort by givens (expands all)", Filter{}, SortKey{Column::Givens, false});
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) {
            Table(static_cast<std::size_t>(std::strtoul(argv[++i], nullptr, 10)));
            continue;
        }
        AnalyseFile(argv[i]);
    }
    if (argc < 2) std::printf("usage: zentile_analyse_sets file... [--table N]\n");
    return 0;
}
