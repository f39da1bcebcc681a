// Every layout the reader takes, each as a small text of its own, read into
// the same puzzle.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures.h"
#include "puzzle.h"
#include "reader.h"

using namespace zentile;
using fixtures::kPuzzle;
using fixtures::kSolution;

namespace {

// One layout and what must be read from it. The givens default to kPuzzle, so most cases need only
// a name and a text. An empty title, author, comment or level is not checked, but an empty
// solution means that none may be attached, and candidates must match either way.
struct Layout {
    std::string name;
    std::string text;
    std::string givens = kPuzzle;
    std::string placed;     // expected placed values as a line, when any
    std::string solution;   // expected attached solution, when any
    std::string title, author, comment, level;
    bool candidates = false;
};

std::string Line(const std::uint8_t* v) { return FormatLine(v); }

// The raw string opens with a line break, so the text starts with a blank line. The footer's "1.0"
// holds characters that are cells elsewhere and must not be counted.
const char* kBoxed = R"(
+-------+-------+-------+
| . 3 . | . . 9 | . 4 . |
| . . . | 3 . . | 5 . . |
| . . . | . 7 . | . . 1 |
+-------+-------+-------+
| 9 . 3 | . . . | . . . |
| . . . | 5 . . | . 7 6 |
| 2 . . | 8 . . | 9 . . |
+-------+-------+-------+
| . . . | . 6 . | . 1 7 |
| 6 . . | . . . | . . 8 |
| 4 . 7 | 9 . . | . . . |
+-------+-------+-------+
Made with Zentile 1.0
)";

// The top border starts and ends with dots, which mark empty cells inside the rows but must not
// count as cells here.
const char* kDotted = R"(.-------.-------.-------.
: . 3 . : . . 9 : . 4 . :
: . . . : 3 . . : 5 . . :
: . . . : . 7 . : . . 1 :
:-------+-------+-------:
: 9 . 3 : . . . : . . . :
: . . . : 5 . . : . 7 6 :
: 2 . . : 8 . . : 9 . . :
:-------+-------+-------:
: . . . : . 6 . : . 1 7 :
: 6 . . : . . . : . . 8 :
: 4 . 7 : 9 . . : . . . :
'-------'-------'-------'
)";

// The UTF-8 bytes of the box-drawing characters. A literal is split wherever a digit follows an
// escape, because a hex escape swallows every hex digit after it: "\x82" followed directly by 9
// would be read as \x829.
const char* kBoxDrawing =
    "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xAC\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x90\n"
    "\xE2\x94\x82.3.\xE2\x94\x82..9\xE2\x94\x82.4.\xE2\x94\x82\n"
    "\xE2\x94\x82...\xE2\x94\x82" "3..\xE2\x94\x82" "5..\xE2\x94\x82\n"
    "\xE2\x94\x82...\xE2\x94\x82.7.\xE2\x94\x82..1\xE2\x94\x82\n"
    "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xBC\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xA4\n"
    "\xE2\x94\x82" "9.3\xE2\x94\x82...\xE2\x94\x82...\xE2\x94\x82\n"
    "\xE2\x94\x82...\xE2\x94\x82" "5..\xE2\x94\x82.76\xE2\x94\x82\n"
    "\xE2\x94\x82" "2..\xE2\x94\x82" "8..\xE2\x94\x82" "9..\xE2\x94\x82\n"
    "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xBC\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xA4\n"
    "\xE2\x94\x82...\xE2\x94\x82.6.\xE2\x94\x82.17\xE2\x94\x82\n"
    "\xE2\x94\x82" "6..\xE2\x94\x82...\xE2\x94\x82..8\xE2\x94\x82\n"
    "\xE2\x94\x82" "4.7\xE2\x94\x82" "9..\xE2\x94\x82...\xE2\x94\x82\n"
    "\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\xB4\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\xE2\x94\x98\n";

// Nine rows and two lines of dashes make the eleven. The dashes are separators here, although
// another layout below uses a dash for an empty cell.
const char* kSs = R"(.3.|..9|.4.
...|3..|5..
...|.7.|..1
-----------
9.3|...|...
...|5..|.76
2..|8..|9..
-----------
...|.6.|.17
6..|...|..8
4.7|9..|...
)";

// The text follows the letter after # directly, so "#DA puzzle" is the title "A puzzle...". The
// digits in these lines are not cells. The third row uses zeros where the others use dots, so both
// marks must work in one grid.
const char* kSdk = R"(#A Ann Author
#DA puzzle made for 17 tests
#C nine rows follow
#B 2024-05-01
#S Zentile tests
#L Hard
#U http://example.invalid/1
.3...9.4.
...3..5..
000070001
9.3......
...5...76
2..8..9..
....6..17
6.......8
4.79.....
)";

// Works for ASCII only, where the UTF-16 unit is the character and a zero byte. '3' becomes 00 33
// in big-endian order and 33 00 in little-endian, after the matching byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

// A pencil-mark grid: givens as single digits, other cells their candidates.
std::string PencilGrid(const char* line, bool withBorders) {
    const fixtures::Grid g = fixtures::FromLine(line);
    std::uint16_t cand[81];
    // Bit d of a mask stands for digit d + 1. A given's mask holds just its own digit, so givens
    // and other cells can be written by the same loop.
    ComputeCandidates(g.v, nullptr, cand);
    std::string out;
    for (int r = 0; r < 9; ++r) {
        // Borders come before rows 1, 4 and 7 only; the grid has no closing line at the bottom.
        if (withBorders && r % 3 == 0) out += "+----------------+----------------+----------------+\n";
        for (int c = 0; c < 9; ++c) {
            if (withBorders && c % 3 == 0) out += "| ";
            std::string t;
            // Collects the digits of the set bits in rising order: a mask with bits 0 and 3 gives
            // "14". A cell left with one candidate would look just like a given, so the grid
            // passed in must have no such empty cell.
            for (int d = 0; d < 9; ++d)
                if (cand[r * 9 + c] >> d & 1) t += static_cast<char>('1' + d);
            // One space ends each token whatever its length, so the columns do not line up and
            // only the spaces tell the cells apart.
            out += t + " ";
        }
        out += withBorders ? "|\n" : "\n";
    }
    return out;
}

// Moving past the inserted text keeps it from being searched again; otherwise turning "\n" into
// "\r\n" would find its own line break for ever. For the same reason, from must not be empty.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// The table behind both parameterised tests below. Unless a case says otherwise, its text must
// read as kPuzzle with no solution and no candidates.
std::vector<Layout> Layouts() {
    const std::string p = kPuzzle;
    std::vector<Layout> t;
    // The reference points into the vector and dies when the next case makes it grow, so the
    // callers that keep it do so in a block of their own and finish with it before the next add.
    auto add = [&](std::string name, std::string text) -> Layout& {
        t.push_back(Layout{});
        t.back().name = std::move(name);
        t.back().text = std::move(text);
        return t.back();
    };
    add("one line", p + "\n");
    add("one line, zeros, no line end", Replace(p, ".", "0"));
    {
        // The label before the colon becomes the title and the rest after the grid the comment;
        // the digits in both must stay out of the cell count.
        Layout& l = add("one line with label and rating", "Puzzle 12: " + p + " ED=2.6/1.2/1.2\n");
        l.title = "Puzzle 12";
        l.comment = "ED=2.6/1.2/1.2";
    }
    add("one line, other empty marks", Replace(p, ".", "*"));
    add("nine compact rows", fixtures::Rows(p));
    add("nine spaced rows", fixtures::Rows(p, " "));
    add("nine rows, dash empties", fixtures::Rows(Replace(p, ".", "-")));
    add("boxed grid with footer", kBoxed);
    add("boxed grid, dot and colon borders", kDotted);
    add("box drawing, no byte-order mark", kBoxDrawing);
    add("box drawing, UTF-8 byte-order mark", std::string("\xEF\xBB\xBF") + kBoxDrawing);
    add(".ss, eleven rows", kSs);
    // X is an empty cell here, as no dots stand beside it.
    add(".ss, nine rows with X", fixtures::Rows(Replace(p, ".", "X")));
    {
        Layout& l = add(".sdk with # lines", kSdk);
        l.author = "Ann Author";
        l.title = "A puzzle made for 17 tests";
        l.level = "Hard";
    }
    // The header is in capitals here, and the empty cells are underscores.
    add(".spf", "#SPF1.0\n" + Replace(p, ".", "_") + "\n");
    add(".msk, spaced zeros", fixtures::Rows(Replace(p, ".", "0"), " "));
    {
        // A complete grid on its own is a puzzle whose 81 cells are all givens, not a solution
        // without a puzzle.
        Layout& l = add(".sol, a complete grid", fixtures::Rows(kSolution, " "));
        l.givens = kSolution;
    }
    add("CRLF line ends", Replace(fixtures::Rows(p), "\n", "\r\n"));
    add("CR line ends", Replace(fixtures::Rows(p), "\n", "\r"));
    add("tabs between cells", fixtures::Rows(p, "\t"));
    // A lone 0xA0 byte is the non-breaking space of the single-byte Western encodings and is not
    // valid UTF-8, so the reader has to cope with text that is not UTF-8.
    add("non-breaking spaces between cells", fixtures::Rows(p, "\xA0"));
    // Built with a count, since the literal "\0" would add nothing to the string.
    add("trailing NUL from the clipboard", p + std::string(1, '\0'));
    add("UTF-16 LE with byte-order mark", Utf16(fixtures::Rows(p, " "), false));
    add("UTF-16 BE with byte-order mark", Utf16(fixtures::Rows(p, " "), true));
    {
        // The digits alone do not say which cells are givens: a single digit is read as one, and
        // several as candidates.
        Layout& l = add("pencil-mark grid with borders", PencilGrid(fixtures::kPencil, true));
        l.givens = fixtures::kPencil;
        l.candidates = true;
    }
    {
        Layout& l = add("pencil-mark grid, no borders", PencilGrid(fixtures::kPencil, false));
        l.givens = fixtures::kPencil;
        l.candidates = true;
    }
    {
        // Spaces stand for empty cells: only the count rule reads this.
        Layout& l = add("count rule, spaces for empty", fixtures::Rows(Replace(p, ".", " ")));
        (void)l;
    }
    {
        // The second grid agrees with the first one's givens, so it must be attached as the
        // solution and not add a second puzzle.
        Layout& l = add("puzzle and its solution, nine rows each",
                        fixtures::Rows(p) + "\n" + fixtures::Rows(kSolution));
        l.solution = kSolution;
    }
    {
        Layout& l = add("puzzle and its solution, one line each", p + "\n" + kSolution + "\n");
        l.solution = kSolution;
    }
    return t;
}

// Lets GoogleTest show a failing case by its name and not as raw bytes.
void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class ReaderLayout : public ::testing::TestWithParam<Layout> {};

// The puzzle count is asserted first, as everything after it reads element 0.
TEST_P(ReaderLayout, ReadsThePuzzle) {
    const Layout& l = GetParam();
    const ReadResult r = ReadPuzzles(l.text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.puzzles.size(), 1u);
    const Puzzle& got = r.puzzles[0];
    EXPECT_EQ(Line(got.givens), l.givens);
    EXPECT_EQ(got.hasSolution, !l.solution.empty());
    if (!l.solution.empty()) {
        EXPECT_EQ(Line(got.solution), l.solution);
    }
    // Text fields are compared only where the case names a value, so a layout may produce a title
    // or comment that its case does not mention.
    if (!l.title.empty()) {
        EXPECT_EQ(got.title, l.title);
    }
    if (!l.author.empty()) {
        EXPECT_EQ(got.author, l.author);
    }
    if (!l.comment.empty()) {
        EXPECT_EQ(got.comment, l.comment);
    }
    if (!l.level.empty()) {
        EXPECT_EQ(got.level, l.level);
    }
    EXPECT_EQ(got.hasCandidates, l.candidates);
    if (l.candidates) {
        // The pencil-mark texts were written from these same computed masks, so what was read must
        // equal what the givens alone leave.
        std::uint16_t want[81];
        ComputeCandidates(got.givens, nullptr, want);
        for (int i = 0; i < 81; ++i) EXPECT_EQ(got.candidates[i], want[i]) << "cell " << i;
    }
}

// A file is decoded in its own buffer, the caller's text where it lies: both read alike, and
// the caller's text is left as it was.
TEST_P(ReaderLayout, ReadsTheSameFromAFile) {
    const Layout& l = GetParam();
    // Taken before the read, so that a decoder writing into the caller's buffer would show up as a
    // difference.
    const std::string copy = l.text;
    const ReadResult fromText = ReadPuzzles(l.text);
    EXPECT_EQ(l.text, copy);
    const std::string path = ::testing::TempDir() + "zt_layout.txt";
    // Binary mode keeps the bytes as they are; a text mode may change the line ends that some of
    // the layouts are about.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(l.text.data(), 1, l.text.size(), f), l.text.size());
    // Closing writes out what is still buffered, so it has to come before the file is read back.
    std::fclose(f);
    const ReadResult fromFile = ReadPuzzleFile(path);
    // Removed before the results are checked, because a failed ASSERT returns from the test at
    // once.
    std::remove(path.c_str());
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    ASSERT_EQ(fromFile.puzzles.size(), fromText.puzzles.size());
    const Puzzle a = fromText.puzzles[0], b = fromFile.puzzles[0];
    EXPECT_EQ(Line(a.givens), Line(b.givens));
    EXPECT_EQ(Line(a.placed), Line(b.placed));
    EXPECT_EQ(Line(a.solution), Line(b.solution));
    EXPECT_EQ(a.hasCandidates, b.hasCandidates);
    // Compared without looking at hasCandidates, so both reads must leave the same masks even
    // where there are none to report.
    for (int i = 0; i < 81; ++i) EXPECT_EQ(a.candidates[i], b.candidates[i]) << "cell " << i;
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.author, b.author);
    EXPECT_EQ(a.comment, b.comment);
    EXPECT_EQ(a.level, b.level);
}

// The same cleaning of names as GoogleTest requires elsewhere: ".ss, eleven rows" becomes
// "_ss__eleven_rows". Two layouts must still differ after it.
INSTANTIATE_TEST_SUITE_P(Layouts, ReaderLayout, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             std::string n;
                             for (char c : info.param.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

// Solving states: placed values and candidates that the givens alone do not give.

TEST(ReaderStates, SdkSectionsGivePlacedValuesAndPencilMarks) {
    // The placed values are what the state section has and the puzzle section lacks, so the two
    // grids must be read together and not as two puzzles.
    std::string text = "[Puzzle]\n" + fixtures::Rows(kPuzzle);
    // The state has the puzzle plus two values placed in row 1.
    std::string state = kPuzzle;
    state[0] = '8';
    state[2] = '1';
    text += "[state]\n" + fixtures::Rows(state);
    text += "[PencilMarks]\n";
    for (int r = 0; r < 9; ++r) {
        // Each row is nine fields with eight commas between them, nearly all empty. Only the first
        // field of row 2 holds marks, the digits 4 and 7.
        for (int c = 0; c < 9; ++c) text += (c ? "," : "") + std::string(r == 1 && c == 0 ? "47" : "");
        text += "\n";
    }
    // A section that adds nothing to the puzzle: its row of zeros must not disturb what the others
    // gave.
    text += "[Colours]\n0,0,0,0,0,0,0,0,0\n";
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const Puzzle& p = r.puzzles[0];
    EXPECT_EQ(Line(p.givens), kPuzzle);
    EXPECT_EQ(p.placed[0], 8);
    EXPECT_EQ(p.placed[2], 1);
    EXPECT_EQ(p.placed[1], 0);  // a given, not placed
    ASSERT_TRUE(p.hasCandidates);
    // Cell 9 is row 2, column 1. Digit d is bit d - 1, so 4 and 7 are bits 3 and 6.
    EXPECT_EQ(p.candidates[9], (1 << 3) | (1 << 6));
    // The value placed from the state decides this mask, even though the cell's pencil-mark field
    // was empty.
    EXPECT_EQ(p.candidates[0], 1 << 7);  // a cell with a value keeps just that value
}

TEST(ReaderStates, SdxTokensMarkPlacedValuesAndCandidates) {
    std::string text = PencilGrid(fixtures::kPencil, false);
    // First cell of the grid: candidates "8" would read as a given, so write it placed.
    const std::size_t first = text.find(' ');
    // The first space ends the first token, so this swaps the whole candidate list of the first
    // cell for a placed 8.
    text.replace(0, first, "u8");
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const Puzzle& p = r.puzzles[0];
    EXPECT_EQ(p.givens[0], 0);
    EXPECT_EQ(p.placed[0], 8);
    EXPECT_EQ(p.givens[1], 3);
    EXPECT_TRUE(p.hasCandidates);
    // A token of several digits must stay a set of candidates; cell 2 shows that one did.
    EXPECT_GT(__builtin_popcount(p.candidates[2]), 1);
}

// Spaced rows whose only marked token is one placed value: still a solving state, its empty
// cells given the candidates their row, column and box leave; a title line before it with
// digits in it changes nothing.
TEST(ReaderStates, SpacedRowsWithOnePlacedValueAreASolvingState) {
    std::string rows = fixtures::Rows(kPuzzle, " ");
    rows.replace(0, 1, "u8");  // r1c1 placed as 8
    const ReadResult r = ReadPuzzles("Puzzle 12 of 34\n" + rows);
    ASSERT_TRUE(r.ok()) << r.error;
    // The title's digits, 12 and 34, must not make a puzzle of their own or add cells to this one.
    ASSERT_EQ(r.puzzles.size(), 1u);
    const Puzzle p = r.puzzles[0];
    EXPECT_EQ(p.placed[0], 8);
    EXPECT_EQ(p.givens[0], 0);
    EXPECT_EQ(p.givens[1], 3);
    ASSERT_TRUE(p.hasCandidates);
    std::uint16_t computed[81];
    // The placed values are passed too, so the 8 is also taken from the candidates of the cells
    // that share a unit with it.
    ComputeCandidates(p.givens, p.placed, computed);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(p.candidates[i], computed[i]) << "cell " << i;
}

TEST(ReaderStates, LibraryLineWithPlacedValuesAndRemovedCandidates) {
    std::string grid = kPuzzle;
    // The plus makes the field 82 characters long, but it marks the digit after it as placed and
    // is no cell, so the count is still 81.
    grid.replace(0, 1, "+8");  // r1c1 placed as 8
    // Remove candidate 4 from r2c1 (cell 9) and 7 from r2c2.
    const ReadResult r = ReadPuzzles(":0000:x:" + grid + ":421 722::\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const Puzzle& p = r.puzzles[0];
    EXPECT_EQ(p.placed[0], 8);
    EXPECT_EQ(p.givens[0], 0);
    EXPECT_EQ(p.givens[1], 3);
    ASSERT_TRUE(p.hasCandidates);
    std::uint16_t computed[81];
    ComputeCandidates(p.givens, p.placed, computed);
    // Each removal is digit, row, column: 421 takes 4 from row 2, column 1, which is cell (2 - 1)
    // * 9 + 0 = 9, and clears bit 3. Likewise 722 clears bit 6 of cell 10. Cell 11 is not listed
    // and must keep all it had.
    EXPECT_EQ(p.candidates[9], computed[9] & ~(1 << 3));
    EXPECT_EQ(p.candidates[10], computed[10] & ~(1 << 6));
    EXPECT_EQ(p.candidates[11], computed[11]);
}

TEST(ReaderStates, CandidateLineOf729Characters) {
    const fixtures::Grid g = fixtures::FromLine(fixtures::kPencil);
    std::uint16_t cand[81];
    ComputeCandidates(g.v, nullptr, cand);
    // Clears the lowest set bit: 0110 & 0101 leaves 0100. With this the masks can no longer be
    // computed from the givens, so the reader must take them from the text. At least two
    // candidates must remain, or the cell would read as a given.
    cand[0] &= static_cast<std::uint16_t>(cand[0] - 1);  // drop a candidate the givens leave
    // Nine characters for each of 81 cells make the 729. Digit d + 1 of cell i is at i * 9 + d,
    // with a dot where it is ruled out.
    std::string line;
    for (int i = 0; i < 81; ++i)
        for (int d = 0; d < 9; ++d) line += cand[i] >> d & 1 ? static_cast<char>('1' + d) : '.';
    const ReadResult r = ReadPuzzles(line + "\n");
    ASSERT_TRUE(r.ok()) << r.error;
    const Puzzle& p = r.puzzles[0];
    EXPECT_EQ(Line(p.givens), fixtures::kPencil);
    ASSERT_TRUE(p.hasCandidates);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(p.candidates[i], cand[i]) << "cell " << i;
}

// Collections

TEST(ReaderCollections, OneALineWithCommentsAndBlankLines) {
    // Comment lines and blank lines before and between the puzzles separate them but yield no
    // entry and no cells.
    const std::string text = std::string("# two puzzles\n\n") + kPuzzle + "\n# next\n\n" + fixtures::kSecond + "\n";
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.puzzles.size(), 2u);
    EXPECT_EQ(Line(r.puzzles[0].givens), kPuzzle);
    EXPECT_EQ(Line(r.puzzles[1].givens), fixtures::kSecond);
}

TEST(ReaderCollections, TitledBlocksKeepTheirTitles) {
    // No blank line parts the blocks, so the title line itself has to end the grid before it, and
    // its digits must not count as cells.
    const std::string text = "Grid 01\n" + fixtures::Rows(kPuzzle) + "Grid 02\n" + fixtures::Rows(fixtures::kSecond);
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.puzzles.size(), 2u);
    EXPECT_EQ(r.puzzles[0].title, "Grid 01");
    EXPECT_EQ(r.puzzles[1].title, "Grid 02");
    EXPECT_EQ(Line(r.puzzles[1].givens), fixtures::kSecond);
}

TEST(ReaderCollections, EachPuzzleKeepsItsOwnSolution) {
    // A solution belongs to the puzzle just before it, so the two must not be swapped or both go
    // to one entry.
    const std::string text = std::string(kPuzzle) + "\n" + kSolution + "\n" + fixtures::kSecond + "\n" +
                             fixtures::kSecondSolution + "\n";
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.puzzles.size(), 2u);
    EXPECT_EQ(Line(r.puzzles[0].solution), kSolution);
    EXPECT_EQ(Line(r.puzzles[1].solution), fixtures::kSecondSolution);
}

TEST(ReaderCollections, ACompleteGridThatDisagreesIsAPuzzleOfItsOwn) {
    // The second puzzle's solution does not fit the first puzzle's givens.
    const ReadResult r = ReadPuzzles(std::string(kPuzzle) + "\n" + fixtures::kSecondSolution + "\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Complete or not, a grid that contradicts the givens before it is kept as a second entry, so
    // nothing in the text is lost.
    ASSERT_EQ(r.puzzles.size(), 2u);
    EXPECT_FALSE(r.puzzles[0].hasSolution);
}

TEST(ReaderCollections, ClashingGivensStillLoad) {
    // Two ones and 79 dots make 81 cells. Both ones are in row 1, which breaks the rules of the
    // puzzle, but the reader judges the layout and not whether the grid can be solved.
    const ReadResult r = ReadPuzzles("11" + std::string(79, '.'));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.puzzles[0].givens[0], 1);
    EXPECT_EQ(r.puzzles[0].givens[1], 1);
}

// Goes through the file path of the reader, with a grid and an author line that are kept on disk.
TEST(ReaderFiles, ReadsAFixtureFile) {
    const ReadResult r = ReadPuzzleFile(ZENTILE_TEST_FIXTURES "/boxed.sdk");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(Line(r.puzzles[0].givens), kPuzzle);
    EXPECT_EQ(r.puzzles[0].author, "Zentile tests");
}

}  // namespace
