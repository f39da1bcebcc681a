// The compact collection gives back every puzzle exactly as it was stored, whatever it
// carries, across its storage blocks; and the reader fills it in text order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "fixtures.h"
#include "puzzle.h"
#include "puzzle_list.h"
#include "reader.h"

using namespace zentile;

namespace {

void ExpectSame(const Puzzle& want, const Puzzle& got, std::size_t index) {
    SCOPED_TRACE("puzzle " + std::to_string(index));
    EXPECT_EQ(FormatLine(want.givens), FormatLine(got.givens));
    EXPECT_EQ(FormatLine(want.placed), FormatLine(got.placed));
    EXPECT_EQ(want.hasCandidates, got.hasCandidates);
    if (want.hasCandidates) {
        for (int i = 0; i < kCellCount; ++i) {
            EXPECT_EQ(want.candidates[i], got.candidates[i]) << "cell " << i;
        }
    }
    EXPECT_EQ(want.hasSolution, got.hasSolution);
    if (want.hasSolution) {
        EXPECT_EQ(FormatLine(want.solution), FormatLine(got.solution));
    }
    EXPECT_EQ(want.title, got.title);
    EXPECT_EQ(want.author, got.author);
    EXPECT_EQ(want.comment, got.comment);
    EXPECT_EQ(want.source, got.source);
    EXPECT_EQ(want.level, got.level);
}

Puzzle FromLine(const std::string& line) {
    Puzzle p;
    const fixtures::Grid g = fixtures::FromLine(line);
    for (int i = 0; i < kCellCount; ++i) p.givens[i] = g.v[i];
    return p;
}

// Puzzles carrying each thing a puzzle can carry, alone and all at once.
std::vector<Puzzle> Varied() {
    std::vector<Puzzle> t;
    t.push_back(FromLine(fixtures::kPuzzle));
    {
        Puzzle p = FromLine(fixtures::kPuzzle);
        p.placed[0] = 8;
        p.placed[80] = 9;  // the last cell shares its byte with no other
        t.push_back(p);
    }
    {
        Puzzle p = FromLine(fixtures::kPencil);
        p.hasCandidates = true;
        for (int i = 0; i < kCellCount; ++i) p.candidates[i] = static_cast<std::uint16_t>((i * 37 + 5) & kAllCandidates);
        p.candidates[80] = kAllCandidates;
        t.push_back(p);
    }
    {
        Puzzle p = FromLine(fixtures::kPuzzle);
        p.hasSolution = true;
        const fixtures::Grid s = fixtures::FromLine(fixtures::kSolution);
        for (int i = 0; i < kCellCount; ++i) p.solution[i] = s.v[i];
        t.push_back(p);
    }
    {
        Puzzle p = FromLine(fixtures::kSecond);
        p.title = "Grid 01";
        t.push_back(p);
        p.title.clear();
        p.level = "Hard";
        t.push_back(p);
    }
    {
        Puzzle p = FromLine(fixtures::kSolution);  // no empty cell
        p.placed[3] = 1;
        p.hasCandidates = true;
        p.candidates[7] = 3;
        p.hasSolution = true;
        p.solution[0] = 9;
        p.title = "all of it";
        p.author = "Ann Author";
        p.comment = std::string(300, 'c');  // a length in more than one byte
        p.source = "http://example.invalid/";
        p.level = "Fiendish";
        t.push_back(p);
    }
    {
        // Larger than a storage block: kept whole all the same.
        Puzzle p = FromLine(fixtures::kPuzzle);
        p.comment.assign(3 * 1024 * 1024, 'x');
        p.comment[12345] = 'y';
        t.push_back(p);
    }
    t.push_back(FromLine(std::string(81, '.')));
    return t;
}

TEST(PuzzleList, GivesBackWhatEachPuzzleCarries) {
    const std::vector<Puzzle> want = Varied();
    PuzzleList list;
    for (const Puzzle& p : want) list.push_back(p);
    ASSERT_EQ(list.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) ExpectSame(want[i], list[i], i);
    // Reading into a puzzle that held more leaves nothing of it behind.
    Puzzle reused = list[want.size() - 3];
    list.Get(0, reused);
    ExpectSame(want[0], reused, 0);
}

TEST(PuzzleList, ManyPuzzlesAcrossBlocksKeepTheirOrder) {
    const std::vector<Puzzle> varied = Varied();
    std::vector<Puzzle> want;
    PuzzleList list;
    for (int i = 0; i < 20000; ++i) {
        Puzzle p = varied[static_cast<std::size_t>(i) % (varied.size() - 2)];  // not the giant one
        p.givens[40] = static_cast<std::uint8_t>(i % 10);
        if (i % 7 == 0) p.title = "Puzzle " + std::to_string(i);
        list.push_back(p);
        if (i % 997 == 0 || i % 4096 == 4095 || i % 4096 == 0) want.push_back(p);
    }
    ASSERT_EQ(list.size(), 20000u);
    std::size_t k = 0;
    for (int i = 0; i < 20000; ++i)
        if (i % 997 == 0 || i % 4096 == 4095 || i % 4096 == 0) ExpectSame(want[k++], list[static_cast<std::size_t>(i)], i);
    // Far less than the expanded puzzles would take.
    EXPECT_LT(list.BytesHeld(), 20000u * 200);

    PuzzleList other;
    other.push_back(varied[0]);
    other.swap(list);
    EXPECT_EQ(other.size(), 20000u);
    ASSERT_EQ(list.size(), 1u);
    ExpectSame(varied[0], list[0], 0);
    list.clear();
    EXPECT_TRUE(list.empty());
}

// A collection read by the reader: every puzzle, its label, its solution, in order.
TEST(ReaderCollections, ALargeCollectionComesBackWhole) {
    std::string text;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        std::string line = fixtures::kPuzzle;
        if (i < n - 1) line[0] = static_cast<char>('1' + i % 9);  // a different first cell each
        if (i % 5 == 0) text += "Puzzle " + std::to_string(i) + ": ";
        text += line + "\r\n";
        if (i == n - 1) text += std::string(fixtures::kSolution) + "\r\n";
    }
    const ReadResult r = ReadPuzzles(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.puzzles.size(), static_cast<std::size_t>(n));
    std::size_t i = 0;
    for (const Puzzle& p : r.puzzles) {
        ASSERT_EQ(p.givens[0], i < static_cast<std::size_t>(n - 1) ? 1 + i % 9 : 0) << "puzzle " << i;
        ASSERT_EQ(p.title, i % 5 == 0 ? "Puzzle " + std::to_string(i) : "") << "puzzle " << i;
        ASSERT_EQ(p.hasSolution, i == static_cast<std::size_t>(n - 1)) << "puzzle " << i;
        ++i;
    }
    EXPECT_EQ(FormatLine(r.puzzles[n - 1].solution), fixtures::kSolution);
}

// A collection the process has no room for fails with the reason, not by running out of
// memory: a child process gets too little address space for a 64 MiB collection.
TEST(ReaderCollectionsDeathTest, ACollectionThatCannotBeHeldFailsWithAReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit leaves no room for AddressSanitizer's shadow memory";
#endif
    const std::string path = ::testing::TempDir() + "zt_collection_no_room.txt";
    {
        std::string line = std::string(fixtures::kPuzzle) + "\n";
        std::string text;
        text.reserve(static_cast<std::size_t>(kMaxInputBytes));
        while (text.size() + line.size() <= kMaxInputBytes) text += line;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
        std::fclose(f);
    }
    auto readWithLittleRoom = [&path] {
        // What the process has mapped now, plus room for a piece of the file and some of its
        // puzzles, but not for all of them (they take over half the file's size).
        std::size_t pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t room = static_cast<rlim_t>(pages) * 4096 + (16u << 20);
        const rlimit limit{room, room};
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
        const ReadResult r = ReadPuzzleFile(path);
        std::fprintf(stderr, "%s", r.error.c_str());
        std::exit(!r.ok() && r.error.find("not enough memory to read") != std::string::npos ? 0 : 1);
    };
    EXPECT_EXIT(readWithLittleRoom(), ::testing::ExitedWithCode(0), "not enough memory to read \"");
    std::remove(path.c_str());
}

}  // namespace
