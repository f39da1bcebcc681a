// The anchor of the reader's benchmark: a program that only reads a file and counts its
// newlines. Two ways: a piece at a time into one buffer (the fastest the C library allows), or
// the whole file into one string first, as a program that keeps the text would. Prints the
// count and, as read_file does, how much the process grew at its peak.
//   zentile_read_count [--whole] <file>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "peak_memory.h"

int main(int argc, char** argv) {
    const bool whole = argc > 2 && std::strcmp(argv[1], "--whole") == 0;
    const char* path = argv[argc - 1];
    if (argc < 2) {
        std::fprintf(stderr, "usage: zentile_read_count [--whole] <file>\n");
        return 2;
    }
    const long start = zentile::bench::ResidentKiB();
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::perror(path);
        return 1;
    }
    unsigned long long lines = 0, bytes = 0;
    if (whole) {
        std::fseek(f, 0, SEEK_END);
        std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
        std::fseek(f, 0, SEEK_SET);
        bytes = std::fread(&text[0], 1, text.size(), f);
        lines = static_cast<unsigned long long>(std::count(text.begin(), text.begin() + bytes, '\n'));
    } else {
        static char piece[1 << 20];
        std::size_t n;
        while ((n = std::fread(piece, 1, sizeof piece, f)) > 0) {
            lines += static_cast<unsigned long long>(std::count(piece, piece + n, '\n'));
            bytes += n;
        }
    }
    std::fclose(f);
    std::printf("%llu lines %llu bytes peak_growth_kib %ld\n", lines, bytes, zentile::bench::PeakKiB() - start);
    return 0;
}
