// Texts that are not a puzzle: each fails, and the reason says why and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "reader.h"

using namespace zentile;

namespace {

// One case of the table: a text and a part of the message it must fail with. The name is also what
// the runner shows and what the test's name is built from, so two cases must not share one.
struct Failure {
    const char* name;
    // A std::string and not a C string, because several of the texts hold zero bytes that would
    // end a C string early.
    std::string text;
    const char* reason;  // a part the reason must contain
};

// Keeps the first n characters. An n past the end gives the whole string, since substr clips the
// count.
std::string Cut(std::string s, std::size_t n) { return s.substr(0, n); }

std::vector<Failure> Failures() {
    const std::string p = fixtures::kPuzzle;
    std::string lettered = fixtures::Rows(p);
    // Each row is nine cells and a line break, so row r, column c (both from 0) is at r * 10 + c;
    // here that is index 24.
    lettered[2 * 10 + 4] = 'q';  // line 3, column 5
    std::string utf16NoBom;
    // A zero byte after each ASCII character makes little-endian UTF-16. The zero is added as a
    // char, since as a string literal it would add nothing.
    for (char c : fixtures::Rows(p)) utf16NoBom += std::string(1, c) + '\0';
    std::string oddUtf16 = "\xFF\xFE";
    for (char c : p) oddUtf16 += std::string(1, c) + '\0';
    // The mark's 2 bytes and 81 two-byte characters make 164 bytes; this one makes 165, leaving
    // half a character at the end.
    oddUtf16 += "4";
    std::string clueRows;
    // Here x stands for a clue whose digit is not told, and the rows mix it with dots. Rows where
    // X is the only mark besides digits are a readable layout, so the dots matter.
    for (int r = 0; r < 9; ++r) clueRows += r % 2 ? "x..x..x..\n" : ".x..x..x.\n";
    std::string clueLine;
    for (char c : p) clueLine += c == '.' ? '.' : 'X';
    // The counts in the reasons follow from the cuts: 50 characters of ten-character rows are 5
    // rows, so 45 cells, and 80 characters are 8 full rows. Erasing index 13 takes the fourth cell
    // of row 2, which leaves nine rows but 80 cells. The PNG text needs its explicit length of 16,
    // or it would end at its first zero byte.
    return {
        {"empty", "", "the text is empty"},
        {"only blank lines", " \n\n\t\r\n", "the text is empty"},
        {"only comments", "# nothing here\n#A nobody\n", "only comment lines"},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "binary data"},
        {"UTF-16 without byte-order mark", utf16NoBom, "UTF-16 text without a byte-order mark"},
        {"UTF-16 cut in half a character", oddUtf16, "odd byte count"},
        {"truncated grid", Cut(fixtures::Rows(p), 50), "found 45 cells, a puzzle needs 81"},
        {"80 cells on one line", Cut(p, 80) + "\n", "found 80 cells, a puzzle needs 81"},
        {"82 cells on one line", p + ".\n", "found 82 cells, a puzzle needs 81"},
        {"80 cells in nine rows", fixtures::Rows(p).erase(13, 1), "found 80 cells, a puzzle needs 81"},
        {"a letter in a row", lettered, "line 3, column 5: 'q' is not a digit"},
        {"clue pattern in rows", clueRows, "clue pattern"},
        {"clue pattern on one line", clueLine + "\n", "clue pattern"},
        {"spf of another version", "#spf2.0\n" + p + "\n", "only #spf1.0"},
        {"spf line too short", "#spf1.0\n" + Cut(p, 79) + "\n", "line 2: found 79 cells"},
        {"sdk section short of rows", "[Puzzle]\n" + Cut(fixtures::Rows(p), 80), "[Puzzle] has 8 rows, it needs 9"},
        {"prose", "Dear reader,\nthis is a letter, not a puzzle.\n", "no grid found"},
    };
}

// GoogleTest finds this through the type's namespace and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class ReaderFailure : public ::testing::TestWithParam<Failure> {};

// A failed read must also hand back no puzzles, so a caller never gets half a collection along
// with an error.
TEST_P(ReaderFailure, FailsWithItsReason) {
    const Failure& f = GetParam();
    const ReadResult r = ReadPuzzles(f.text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.puzzles.empty());
    EXPECT_NE(r.error.find(f.reason), std::string::npos) << "reason was: " << r.error;
}

// GoogleTest takes only letters, digits and underscores in these names, and they must be unique.
// Every other character becomes an underscore, so names that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Failures, ReaderFailure, ::testing::ValuesIn(Failures()),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                             std::string n;
                             // The cast matters: isalnum is undefined for a negative char.
                             for (const char* c = info.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// Large texts near the bound that are no puzzle: refused with the reason a small one gets
// (the time each takes is in the core benchmark).
TEST(ReaderHostile, LargeTextsAreRefusedWithTheirReason) {
    // Both sizes stay under the bound of 67,108,864 bytes, so it is the content that gets refused
    // and not the size.
    const std::size_t big = 60u * 1000 * 1000, n = 6u * 1000 * 1000;
    // Adds whole units until the size is reached, so the text can run past it by up to one unit
    // less a character. The reserve covers that overshoot.
    auto repeat = [](const std::string& unit, std::size_t size) {
        std::string s;
        s.reserve(size + unit.size());
        while (s.size() < size) s += unit;
        return s;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // The reasons are compared whole, so each number must be exact. Replacing index 3,000,000 puts
    // the q in column 3000001. In the line of colons the grid starts after the third colon, at
    // index 6, hence column 8 and no cells. Lines of 81 bytes are added until 6,000,000 is
    // reached, which takes 74,075 of them, so 5,926,000 cells; (n + 80) / 81 is that division
    // rounded up.
    const Case cases[] = {
        {"60 MB of digits, no line break", repeat("1234567891", big), "found 60000000 cells, a puzzle needs 81"},
        {"spaced digits on one line", repeat("1 ", n), "found 3000000 cells, a puzzle needs 81"},
        {"digits with a letter far in", repeat("1234567891", n).replace(n / 2, 1, "q"),
         "line 1, column 3000001: 'q' is not a digit or an empty-cell mark"},
        {"a library line of colons", ":0000:" + repeat(":", n), "line 1, column 8: found 0 cells, a puzzle needs 81"},
        {"blank lines only", repeat("\r\n", n), "the text is empty"},
        {"lines of 80 cells", repeat("1" + std::string(79, '.') + "\n", n),
         "found " + std::to_string((n + 80) / 81 * 80) + " cells, a puzzle needs 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadPuzzles(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.reason);
    }
}

// The bound itself is still allowed; one byte more is the first size refused. An empty reason
// means the size is fine.
TEST(ReaderBound, SizesPastTheBoundAreRefusedBeforeReading) {
    EXPECT_EQ(CheckInputSize(0), "");
    EXPECT_EQ(CheckInputSize(kMaxInputBytes), "");
    const std::string reason = CheckInputSize(kMaxInputBytes + 1);
    EXPECT_NE(reason.find("64.0 MiB"), std::string::npos) << reason;
    // The bound is checked on the size alone: the bytes behind the pointer
    // are never looked at.
    const char tiny[1] = {'1'};
    const ReadResult r = ReadPuzzles(tiny, static_cast<std::size_t>(kMaxInputBytes + 1));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, reason);
}

// The two sizes in the reason never read the same.
TEST(ReaderBound, TheReasonTellsTheSizeFromTheBound) {
    // In tenths of a MiB, 52,428 bytes over is 0.04999 and would print as 64.0, the same as the
    // bound, so the reason gives bytes instead. One byte more is just past 0.05 and prints as
    // 64.1. The quarter steps are exact in binary: 64.25 goes to 64.2 and 64.75 to 64.8.
    const struct {
        std::uint64_t size;
        const char* reason;
    } cases[] = {
        {kMaxInputBytes + 1,
         "the text is 67,108,865 bytes, more than the 67,108,864 bytes (64.0 MiB) a puzzle file may have"},
        {kMaxInputBytes + 52428,
         "the text is 67,161,292 bytes, more than the 67,108,864 bytes (64.0 MiB) a puzzle file may have"},
        {kMaxInputBytes + 52429, "the text is 64.1 MiB, more than the 64.0 MiB a puzzle file may have"},
        // Exact halves round to the even tenth, as printf's "%.1f" does.
        {kMaxInputBytes + 262144, "the text is 64.2 MiB, more than the 64.0 MiB a puzzle file may have"},
        {kMaxInputBytes + 786432, "the text is 64.8 MiB, more than the 64.0 MiB a puzzle file may have"},
        {200ull * 1024 * 1024, "the text is 200.0 MiB, more than the 64.0 MiB a puzzle file may have"},
        {5ull << 40, "the text is 5242880.0 MiB, more than the 64.0 MiB a puzzle file may have"},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckInputSize(c.size), c.reason) << c.size;
}

// The fixture macro has to be a string literal, because the file name is joined to it by the
// preprocessor's neighbouring literals. The second read passes the folder itself.
TEST(ReaderFiles, MissingFileAndFolderFailWithReasons) {
    const ReadResult missing = ReadPuzzleFile(ZENTILE_TEST_FIXTURES "/no-such-file.sdk");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("no such file"), std::string::npos) << missing.error;
    const ReadResult folder = ReadPuzzleFile(ZENTILE_TEST_FIXTURES);
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;
}

// A null pointer counts as no text whatever length comes with it, so the 100 must not lead to a
// read.
TEST(ReaderBytes, NoBytesAtAllReadAsAnEmptyText) {
    const ReadResult r = ReadPuzzles(nullptr, 100);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "the text is empty");
}

}  // namespace
