// The reader as a whole process: reads a puzzle file as the board does and prints how many
// puzzles it holds and how much the process grew at its peak (against the file's size).
//   zentile_read_file <file>
#include <cstdio>

#include "peak_memory.h"
#include "reader.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentile_read_file <file>\n");
        return 2;
    }
    const long start = zentile::bench::ResidentKiB();
    const zentile::ReadResult r = zentile::ReadPuzzleFile(argv[1]);
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 1;
    }
    std::printf("%zu puzzles peak_growth_kib %ld\n", r.puzzles.size(), zentile::bench::PeakKiB() - start);
    return 0;
}
