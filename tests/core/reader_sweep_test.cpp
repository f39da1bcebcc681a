// The reader's output on every layout, held against what it gave when the
// recording was made: the seed corpus as it stands and in other line endings,
// marks and encodings, and generated collections around every shape the
// one-line form takes (labels, comments, '#' lines, a puzzle and its
// solution, clue patterns, stray bytes, lines long and short, a text large
// enough to be read in several pieces). Each case is read from memory and
// from a file; both must give what was recorded.
//
// To record anew (only when the reader is meant to change what it reads):
//   ZENTILE_SWEEP_RECORD=tests/core/fixtures/reader_sweep.txt zentile_core_tests --gtest_filter=ReaderSweep.*
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "forms.h"
#include "puzzle.h"
#include "reader.h"

using namespace zentile;

namespace {

// Builds named texts, reads each one as a string and as a file, and reduces every result to a
// count, a digest and a reason that can be kept on one line of a recording. Three builders supply
// the cases: the corpus files with byte edits, hand-made one-line collections, and texts of
// several megabytes. The sweep test joins them, compares the two ways of reading, checks the plain
// walk against the forms where the walk takes a text, and then either writes the recording or
// compares with it. A second test feeds the plain walk in two pieces and expects the result of the
// whole text.
struct Case {
    std::string name;
    std::string text;
};

// Binary mode keeps CR and NUL bytes as they are. A file that cannot be opened gives an empty
// string, which CorpusCases reports by name.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Works from left to right and never looks again at text it has put in, so turning "\n" into
// "\r\n" ends. `from` must not be empty: the index would then stand still and the loop would not
// finish.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t i = 0;
    for (std::size_t j; (j = s.find(from, i)) != std::string::npos; i = j + from.size()) out += s.substr(i, j - i) + to;
    return out + s.substr(i);
}

// A puzzle line with its empty cells as `mark`.
std::string Marked(const char* line, char mark) {
    std::string s = line;
    std::replace(s.begin(), s.end(), '.', mark);
    return s;
}

// The digits of a line relabelled by k (1 -> 1 + k ...): another puzzle of the same shape.
std::string Relabelled(const std::string& line, std::size_t k) {
    std::string s = line;
    for (char& c : s)
        if (c >= '1' && c <= '9') c = static_cast<char>('1' + (c - '1' + k) % 9);
    return s;
}

// The end follows the last line too, so the cases without a last line end are joined by hand
// instead.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string s;
    for (const std::string& l : lines) s += l + end;
    return s;
}

// Nine texts for each of the 23 files, the file itself included. The edits work on bytes, so in a
// UTF-16 text a line end that grows by one byte shifts the units after it; what the reader makes
// of that is recorded as well.
std::vector<Case> CorpusCases() {
    static const char* const kFiles[] = {
        "box_drawing.txt", "boxed.txt",         "candidates.txt",    "clue_pattern.msk", "collection.txt",
        "count_rule.txt",  "eleven_rows.ss",    "library.txt",       "meta.sdk",         "nine_rows.txt",
        "nine_rows_x.ss",  "one_line.txt",      "pencil.txt",        "puzzle_solution.txt", "puzzles.spf",
        "sections.sdk",    "solution.sol",      "spaced.msk",        "state.sdx",        "titled.txt",
        "utf16be.txt",     "utf16le.txt",       "utf8_bom_crlf.txt"};
    std::vector<Case> cases;
    for (const char* file : kFiles) {
        const std::string text = ReadAll(std::string(ZENTILE_FUZZ_CORPUS "/") + file);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a vector.
        EXPECT_FALSE(text.empty()) << file;
        // Brought to plain LF first: replacing "\n" directly in a CRLF file would give "\r\r\n".
        const std::string lf = Replace(text, "\r\n", "\n");
        const std::string name = file;
        cases.push_back({name, text});
        cases.push_back({name + "/crlf", Replace(lf, "\n", "\r\n")});
        cases.push_back({name + "/cr", Replace(lf, "\n", "\r")});
        // Takes off every LF at the end, so blank last lines go too, not just one line end.
        std::string noEnd = lf;
        while (!noEnd.empty() && noEnd.back() == '\n') noEnd.pop_back();
        cases.push_back({name + "/no_last_end", noEnd});
        cases.push_back({name + "/bom", "\xEF\xBB\xBF" + text});
        // Built by count, since appending the literal "\0" would add nothing: it reads as an empty
        // C string.
        cases.push_back({name + "/nul", text + std::string(1, '\0')});
        cases.push_back({name + "/tabs", Replace(text, " ", "\t")});
        // The first line stays where it was, and a text that ends in LF gains a last line of two
        // spaces.
        cases.push_back({name + "/indented", Replace(lf, "\n", "\n  ")});
        // After each line come two blank ones, the first empty and the second holding a single
        // space.
        cases.push_back({name + "/blank_lines", Replace(lf, "\n", "\n\n \n")});
    }
    return cases;
}

std::vector<Case> OneLineCases() {
    using namespace fixtures;
    const std::string p = kPuzzle, s = kSolution, q = kSecond, qs = kSecondSolution;
    std::vector<Case> c;
    for (char mark : std::string(".0-*_xX")) c.push_back({std::string("mark ") + mark, Lines({Marked(kPuzzle, mark), Marked(kSecond, mark)})});
    c.push_back({"lf", Lines({p, q, p})});
    c.push_back({"crlf", Lines({p, q, p}, "\r\n")});
    c.push_back({"cr", Lines({p, q, p}, "\r")});
    c.push_back({"mixed ends", p + "\r\n" + q + "\n" + p + "\r" + q});
    c.push_back({"no last end", p + "\n" + q});
    c.push_back({"no last end crlf", p + "\r\n" + q});
    c.push_back({"one line alone", p});
    c.push_back({"trailing cr", p + "\r"});
    // The dot at index 1 stands among zeros, so one line writes its empty cells in two ways,
    // between two lines that use dots alone.
    c.push_back({"two marks", Lines({p, Marked(kSecond, '0').replace(1, 1, "."), q})});
    c.push_back({"two marks only", Lines({Marked(kSecond, '0').replace(1, 1, ".")})});
    c.push_back({"dashes", Lines({Marked(kPuzzle, '-')})});
    // Keeps the puzzle's length and its dots and turns each given into 'x', so only the places of
    // the clues are left.
    std::string pattern = p;
    for (char& ch : pattern) ch = ch == '.' ? '.' : 'x';
    c.push_back({"clue pattern dots and x", Lines({pattern, pattern})});
    c.push_back({"clue pattern then puzzle", Lines({pattern, p})});
    c.push_back({"puzzle and solution", Lines({p, s})});
    c.push_back({"puzzle and solution crlf", Lines({p, s, q, qs}, "\r\n")});
    c.push_back({"solution alone", Lines({s})});
    c.push_back({"solution then puzzle", Lines({s, p})});
    c.push_back({"puzzle and two solutions", Lines({p, s, s})});
    c.push_back({"puzzle and another's solution", Lines({p, qs})});
    c.push_back({"solution with a zero", Lines({p, std::string(s).replace(5, 1, "0")})});
    c.push_back({"broken solution", Lines({p, std::string(s).replace(0, 2, "38")})});
    c.push_back({"solutions of both", Lines({p, s, q, qs, p})});
    c.push_back({"label", Lines({"Puzzle 12: " + p, "13 " + q})});
    c.push_back({"comment", Lines({p + " ED=2.6/1.2/1.2", q + " # 17"})});
    c.push_back({"label and comment", Lines({"#3 " + p + " rated 4", "x " + q})});
    c.push_back({"long label", Lines({std::string(300, 'L') + " " + p + " " + std::string(300, 'C')})});
    c.push_back({"meta lines", Lines({"#A Someone", "#D A title", "#C first", "#B 2024", "#S a book", "#L hard", "#U u", p,
                                      "#Dno space", q, "# plain", p})});
    c.push_back({"meta after", Lines({p, "#A late"})});
    c.push_back({"comment lines only", Lines({"# one", "# two 123456789"})});
    c.push_back({"spf header", Lines({"#spf1.0", Marked(kPuzzle, '_'), q})});
    c.push_back({"spf header late", Lines({p, "#spf1.0", q})});
    c.push_back({"spf other version", Lines({"#SPF2.0", p})});
    c.push_back({"spaced header", Lines({"  #spf1.0", p})});
    c.push_back({"section line", Lines({p, "[Puzzle]", q})});
    c.push_back({"section late", Lines({p, q, p, "[State]"})});
    c.push_back({"bracket line", Lines({p, "[nothing]", q})});
    c.push_back({"library line", Lines({p, ":0000:x:" + q + ":::"})});
    c.push_back({"colon line", Lines({p, ":note", q})});
    c.push_back({"long comment line", Lines({p, "#" + std::string(800, ' ') + "x", q})});
    // 729 cells are as many as the candidate line below holds (81 cells of nine digits), but here
    // they follow a '#'.
    c.push_back({"long comment line of cells", Lines({p, "#" + std::string(729, '.'), q})});
    std::string cand;
    for (int cell = 0; cell < 81; ++cell) cand += "123456789";
    c.push_back({"candidate line", Lines({p, cand})});
    // One cell too few here, and one too many in "long line"; each is tried between or after good
    // lines and also alone, where no good line comes before it.
    c.push_back({"short line", Lines({p, p.substr(1), q})});
    c.push_back({"short line only", Lines({p.substr(1)})});
    c.push_back({"long line", Lines({p, p + "1", q})});
    c.push_back({"long line only", Lines({p + "1"})});
    c.push_back({"two on a line", Lines({p + " " + q})});
    c.push_back({"two joined", Lines({p + q})});
    c.push_back({"indented", Lines({"  " + p, "\t" + q})});
    c.push_back({"trailing spaces", Lines({p + "   ", q + "\t"})});
    c.push_back({"blank lines", "\n\n" + Lines({p, "", "   ", q, "", ""})});
    c.push_back({"blank lines crlf", "\r\n\r\n" + Lines({p, "", "", "", "", "", "", "", "", "", q}, "\r\n")});
    c.push_back({"bom", "\xEF\xBB\xBF" + Lines({p, q})});
    c.push_back({"nul at the end", Lines({p, q}) + std::string(2, '\0')});
    c.push_back({"ctrl-z at the end", Lines({p, q}) + "\x1A"});
    c.push_back({"nul inside", Lines({p, std::string(1, '\0') + q})});
    c.push_back({"control byte", Lines({p, q.substr(0, 40) + "\x01" + q.substr(40)})});
    c.push_back({"nbsp", Lines({p, "\xA0" + q})});
    c.push_back({"nbsp inside", Lines({p.substr(0, 9) + "\xA0" + p.substr(9)})});
    c.push_back({"high bytes", Lines({"\xC3\xA9 " + p, "#D caf\xC3\xA9", q})});
    c.push_back({"box bytes between", Lines({p + "\xE2\x94\x82" + q})});
    c.push_back({"form feed", Lines({p, "\f", q})});
    c.push_back({"lone cr inside", p + "\n" + q + "\r" + p + "\n"});
    // A little-endian byte order mark, then each ASCII character followed by a zero byte: '5'
    // becomes 35 00 and the line end 0D 00 0A 00.
    c.push_back({"utf16", std::string("\xFF\xFE", 2) + [&] {
                     std::string w;
                     for (char ch : p + "\r\n") w += std::string(1, ch) + std::string(1, '\0');
                     return w;
                 }()});
    c.push_back({"empty", ""});
    c.push_back({"line ends only", "\n\r\n\n"});
    c.push_back({"spaces only", "   \n  "});
    c.push_back({"digits 80", Lines({std::string(80, '1')})});
    c.push_back({"all zeros", Lines({std::string(81, '0')})});
    c.push_back({"all dots", Lines({std::string(81, '.')})});
    c.push_back({"clashing", Lines({std::string(81, '1'), fixtures::kNoSolution})});
    return c;
}

// Large texts, read in more than one piece: a few thousand relabelled lines, each with
// something different at the very end, the middle, or nowhere.
std::vector<Case> LargeCases() {
    const std::string p = fixtures::kPuzzle;
    auto many = [&](std::size_t n, const char* end) {
        std::string s;
        // 83 is a line of 81 cells with a two-byte end, so 40000 lines need at most 3,320,000
        // bytes and the string is not moved while it grows.
        s.reserve(n * 83);
        for (std::size_t i = 0; i < n; ++i) s += Relabelled(p, i) + end;
        return s;
    };
    const std::string big = many(40000, "\n"), bigCrlf = many(40000, "\r\n");
    std::vector<Case> c;
    c.push_back({"large", big});
    c.push_back({"large crlf", bigCrlf});
    // The first line takes 1 + 5000 + 2 = 5003 bytes, which is 60 lines of 83 and 23 bytes more.
    // Any boundary at a fixed offset therefore cuts the puzzle lines at another place than in
    // "large crlf".
    c.push_back({"large padded", "#" + std::string(5000, ' ') + "\r\n" + bigCrlf});
    c.push_back({"large no last end", big.substr(0, big.size() - 1)});
    c.push_back({"large section at the end", big + "[Puzzle]\n" + p + "\n"});
    c.push_back({"large short line at the end", big + p.substr(3) + "\n"});
    // The last line of `big` is the puzzle relabelled by 39999 % 9 = 3, so this solution does not
    // fit the line before it. The next case puts the unchanged puzzle directly before its
    // solution.
    c.push_back({"large solution at the end", big + fixtures::kSolution + "\n"});
    c.push_back({"large solution after its puzzle", big + p + "\n" + fixtures::kSolution + "\n" + big});
    c.push_back({"large meta in the middle", big + "#A middle\n" + big});
    c.push_back({"large library line in the middle", big + ":0000:x:" + p + ":::\n" + big});
    c.push_back({"large control byte at the end", big + "\x02\n"});
    c.push_back({"large nul at the end", big + std::string(1, '\0')});
    c.push_back({"large lone cr at the end", big + p + "\r"});
    // The lone CR is followed by the first cell of a line, not by LF, and all the line ends after
    // it are CRLF.
    c.push_back({"large lone cr in the middle", big + p + "\r" + bigCrlf});
    c.push_back({"large two marks in the middle", big + Marked(fixtures::kPuzzle, '0').replace(0, 1, ".") + "\n" + big});
    c.push_back({"large label in the middle", big + "Puzzle 7: " + p + "\n" + big});
    c.push_back({"large blank run", big + std::string(100000, '\n') + big});
    c.push_back({"large spaces run", big + std::string(100000, ' ') + "\n" + big});
    return c;
}

void Put(std::string& out, const std::uint8_t* v) {
    for (int i = 0; i < kCellCount; ++i) out += static_cast<char>('0' + v[i]);
}

// Everything a read gives, in one string: the reason, or each puzzle in full.
std::string Serialise(const ReadResult& r) {
    // The digests in the recording are taken over this string, so any change to its layout changes
    // them all and calls for a new recording, even when the reader itself is unchanged.
    std::string s = "error:" + r.error + "\n";
    for (std::size_t i = 0; i < r.puzzles.size(); ++i) {
        const Puzzle p = r.puzzles[i];
        Put(s, p.givens);
        s += '/';
        Put(s, p.placed);
        // Candidates and solution are written only when the puzzle has them, so a missing solution
        // differs from one full of zeros.
        if (p.hasCandidates)
            for (int k = 0; k < kCellCount; ++k) s += "/" + std::to_string(p.candidates[k]);
        if (p.hasSolution) {
            s += "/s";
            Put(s, p.solution);
        }
        // Each field gets its '|' even when empty, so a text that moves from title to author, say,
        // changes the digest. The pointers spare copying the strings.
        for (const std::string* f : {&p.title, &p.author, &p.comment, &p.source, &p.level}) s += "|" + *f;
        s += '\n';
    }
    return s;
}

// 64-bit FNV-1a, whose product wraps modulo 2^64. It is written out because std::hash may give
// other values in another library, and the digests must hold across builds. The unsigned char
// matters: a signed byte such as 0xC3 would spread its sign over the upper bits.
std::string Hash(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits, padded with zeros, and the closing NUL.
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
}

// One recorded line: name, then puzzles count, digest and the reason (or "-").
std::string Record(const ReadResult& r) {
    // The reason comes last because it may hold spaces; the comparison takes everything after the
    // name as one value.
    return std::to_string(r.puzzles.size()) + " " + Hash(Serialise(r)) + " " + (r.error.empty() ? "-" : r.error);
}

// A recorded line is split at its first space, so a name must hold none: "lone cr inside" is kept
// as "lone_cr_inside".
std::string Escaped(const std::string& name) {
    std::string s;
    for (char c : name) s += c == ' ' ? '_' : c;
    return s;
}

TEST(ReaderSweep, EveryLayoutReadsAsRecorded) {
    std::vector<Case> cases = CorpusCases();
    for (auto&& more : {OneLineCases(), LargeCases()}) cases.insert(cases.end(), more.begin(), more.end());
    const std::string file = testing::TempDir() + "zentile_reader_sweep.txt";

    std::vector<std::pair<std::string, std::string>> got;
    std::size_t plainCases = 0;
    for (const Case& c : cases) {
        const std::string fromText = Record(ReadPuzzles(c.text));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read. Opening it also empties what the previous case left there.
        std::ofstream(file, std::ios::binary).write(c.text.data(), static_cast<std::streamsize>(c.text.size()));
        ReadResult fromFile = ReadPuzzleFile(file);
        // A file's name appears in no reason of a text that opens, so both must agree.
        EXPECT_EQ(Record(fromFile), fromText) << c.name << ": the file reads otherwise than the same text";
        got.emplace_back(Escaped(c.name), fromText);
        // Where the one walk of a plain collection reads a text, the forms read it alike.
        detail::PlainCollection plain;
        std::size_t used = 0;
        // A false result means the walk does not take this text, and the case is then left out of
        // this check. The whole text goes in as one last piece, so nothing remains to be fed
        // again.
        if (plain.Feed(c.text.data(), c.text.size(), true, used)) {
            ReadResult walked;
            walked.puzzles = plain.Finish();
            if (!walked.puzzles.empty()) {
                ++plainCases;
                EXPECT_EQ(Serialise(walked), Serialise(detail::ReadThroughForms(c.text.data(), c.text.size())))
                    << c.name << ": the plain walk reads otherwise than the forms";
            }
        }
    }
    // Without this bound, a walk that refused every text would pass unnoticed, as the comparison
    // above would never run.
    EXPECT_GT(plainCases, 40u) << "the sweep reaches the plain walk in too few cases to check it";
    std::remove(file.c_str());

    // Stands after the loop, so the checks between text, file and forms also run while recording.
    // The skip returns from the test, so the old recording is not compared.
    if (const char* record = std::getenv("ZENTILE_SWEEP_RECORD")) {
        std::ofstream out(record, std::ios::binary);
        for (const auto& g : got) out << g.first << " " << g.second << "\n";
        GTEST_SKIP() << "recorded " << got.size() << " cases in " << record;
    }

    std::map<std::string, std::string> recorded;
    std::ifstream in(ZENTILE_TEST_FIXTURES "/reader_sweep.txt");
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) recorded[line.substr(0, space)] = line.substr(space + 1);
    }
    // Stops here when the recording cannot be opened, since the map is then empty. Two cases whose
    // escaped names are equal also end here, because the map keeps one entry for both; names must
    // therefore be unique.
    ASSERT_EQ(recorded.size(), got.size()) << "the recording has another set of cases";
    for (const auto& g : got) {
        const auto it = recorded.find(g.first);
        // Fatal, because the next line reads through the iterator and must not do so at the end of
        // the map.
        ASSERT_NE(it, recorded.end()) << g.first << " is not in the recording";
        EXPECT_EQ(g.second, it->second) << g.first;
    }
}

// A plain collection read in two pieces, split at every byte, reads as the same text whole:
// lines, their CRLF pairs, '#' lines and a puzzle's solution cut anywhere.
TEST(ReaderSweep, APlainCollectionReadsTheSameInPiecesCutAnywhere) {
    using namespace fixtures;
    const std::vector<std::string> texts = {
        std::string(kPuzzle) + "\r\n#A Someone\r\n" + kSecond + "\r\n" + kSecondSolution + "\r\n\r\n" + kPuzzle,
        std::string("#D first\n") + Marked(kPuzzle, '0') + "\n\n" + kSolution + "\n" + kSecond + "\n",
    };
    for (const std::string& text : texts) {
        std::size_t used = 0;
        detail::PlainCollection whole;
        ASSERT_TRUE(whole.Feed(text.data(), text.size(), true, used)) << text;
        ReadResult expected;
        expected.puzzles = whole.Finish();
        // Ties the expected result to the public reader, so the pieces are not merely compared
        // with a walk that is wrong in the same way.
        ASSERT_EQ(Serialise(expected), Serialise(ReadPuzzles(text))) << text;
        // Both ends are included: at 0 the first piece is empty, and at the full size the whole
        // text comes in before the walk is told that it has ended.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            detail::PlainCollection plain;
            ASSERT_TRUE(plain.Feed(text.data(), cut, false, used)) << "cut at " << cut;
            // A larger value would make the next line skip bytes the walk was never given.
            ASSERT_LE(used, cut);
            // The second piece starts at the first byte not yet used, not at the cut. If a cut at
            // 100 leaves `used` at 83, the 17 bytes between are fed again with the rest.
            const std::string rest = text.substr(used);
            ASSERT_TRUE(plain.Feed(rest.data(), rest.size(), true, used)) << "cut at " << cut;
            ReadResult got;
            got.puzzles = plain.Finish();
            EXPECT_EQ(Serialise(got), Serialise(expected)) << "cut at " << cut;
        }
    }
}

}  // namespace
