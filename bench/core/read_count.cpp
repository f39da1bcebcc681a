// The anchor of the reader's benchmark: a program that only reads a file and counts its
// newlines, a piece at a time, as fast as the C library lets it. Prints the count and, as
// read_file does, how much the process grew at its peak.
//   zentile_read_count <file>
#include <algorithm>
#include <cstdio>

#include "peak_memory.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentile_read_count <file>\n");
        return 2;
    }
    const long start = zentile::bench::ResidentKiB();
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    static char piece[1 << 20];
    unsigned long long lines = 0, bytes = 0;
    std::size_t n;
    while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) {
        lines += static_cast<unsigned long long>(std::count(piece, piece + n, '\n'));
        bytes += n;
    }
    std::fclose(f);
    std::printf("%llu lines %llu bytes peak_growth_kib %ld\n", lines, bytes, zentile::bench::PeakKiB() - start);
    return 0;
}
