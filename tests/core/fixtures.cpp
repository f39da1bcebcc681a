/*
 * Keeps the test puzzles as 81-character lines, read row by row, and turns such a line into digit
 * values or nine lines of text. The variants of the main puzzle differ from it by a digit or two,
 * so a test can show what a small change does.
 */
#include "fixtures.h"

namespace fixtures {

const char* const kPuzzle =
    ".3...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";
const char* const kSolution =
    "831659742742381569569472831953726184184593276276814953398265417625147398417938625";
const char* const kSecond =
    "6.8......25...61...41..2.63.2.......1.457.......3.8..6.1...3.4..86.152..3..68....";
const char* const kSecondSolution =
    "638147925259836174741952863823461597164579382975328416517293648486715239392684751";
const char* const kPencil =
    ".3...9.42...3..5.9....7...19.3.........5...762..8..9......6..176.......84.79.....";
// Cell 0 holds 1 where the solution has 8.
const char* const kNoSolution =
    "13...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";
const char* const kSeveral =
    ".....9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";

Grid FromLine(const std::string& line) {
    Grid g;
    // A shorter line leaves the remaining cells at 0.
    for (int i = 0; i < 81 && i < static_cast<int>(line.size()); ++i)
        g.v[i] = line[i] >= '1' && line[i] <= '9' ? static_cast<std::uint8_t>(line[i] - '0') : 0;
    return g;
}

std::string Rows(const std::string& line, const char* separator) {
    std::string out;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (c) out += separator;
            // The line must have all 81 characters, since each is read by its index.
            out += line[r * 9 + c];
        }
        out += '\n';
    }
    return out;
}

}  // namespace fixtures
