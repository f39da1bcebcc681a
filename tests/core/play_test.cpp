// The play model: digits and marks the user enters, undo and redo over them,
// back to last correct, clashes, hints in three levels, and the progress text
// read back through the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "game.h"
#include "rating_run.h"
#include "reader.h"

using zentile::play::Game;

namespace {

zentile::Puzzle PuzzleOf(const char* line) {
    zentile::Puzzle p;
    const auto g = fixtures::FromLine(line);
    for (int c = 0; c < 81; ++c) p.givens[c] = g.v[c];
    return p;
}

// Built before main runs. It can read kSolution from another source file because a pointer to a
// literal is set before any initialiser that has to run code.
const auto kSol = fixtures::FromLine(fixtures::kSolution);

int FirstEmpty(const Game& g, int from = 0) {
    for (int c = from; c < 81; ++c)
        if (!g.Value(c)) return c;
    return -1;
}

// Takes the next digit, with 9 wrapping to 1, so the result stays within 1 to 9 and is never the
// right one: 8 gives 9.
int WrongDigit(int cell) { return kSol.v[cell] % 9 + 1; }

TEST(Play, EntriesAndTheirUndo) {
    // Each row: what the user does, then what must hold.
    struct Row {
        const char* name;
        // Plain function pointers are enough because the lambdas capture nothing; kSol is at
        // namespace scope and needs no capture.
        void (*act)(Game&, int cell, int other);
        void (*check)(const Game&, int cell, int other);
    } rows[] = {
        {"a digit placed shows and takes its candidate from its peers' marks",
         [](Game& g, int c, int) { EXPECT_TRUE(g.Place(c, kSol.v[c])); },
         [](const Game& g, int c, int o) {
             EXPECT_EQ(g.Value(c), kSol.v[c]);
             EXPECT_EQ(g.Marks(c), 0);
             if (c / 9 == o / 9) {
                 // In this puzzle c is cell 0 and o is cell 2. Placing 8 in cell 0 must take the 8
                 // out of the marks of cell 2, which shares its row.
                 EXPECT_FALSE(g.Marks(o) >> (kSol.v[c] - 1) & 1);
             }
         }},
        {"a given does not change",
         [](Game& g, int, int) {
             int given = 0;
             while (!g.Given(given)) ++given;
             // The first given is the 3 in cell 1, so this tries a 4, then clearing with 0, then a
             // mark. All three are refused, and none may leave anything to undo.
             EXPECT_FALSE(g.Place(given, g.Given(given) % 9 + 1));
             EXPECT_FALSE(g.Place(given, 0));
             EXPECT_FALSE(g.ToggleMark(given, 1));
         },
         [](const Game& g, int, int) { EXPECT_FALSE(g.CanUndo()); }},
        {"a crossed-out mark leaves the marks and comes back when toggled again",
         [](Game& g, int c, int) {
             const int d = zentile::steps::LowDigit(g.Marks(c));
             EXPECT_TRUE(g.ToggleMark(c, d));
             EXPECT_FALSE(g.Marks(c) >> (d - 1) & 1);
             EXPECT_TRUE(g.ToggleMark(c, d));
         },
         [](const Game& g, int c, int) { EXPECT_EQ(g.Crossed(c), 0); }},
        {"two equal digits in a row clash, both of them",
         [](Game& g, int c, int o) {
             // Place lets clashing digits in; the clash is reported through Clashes afterwards.
             g.Place(c, 5);
             g.Place(o, 5);
         },
         [](const Game& g, int c, int o) {
             EXPECT_TRUE(g.Clashes(c));
             EXPECT_TRUE(g.Clashes(o));
         }},
        {"a wrong digit is told wrong, a right one is not",
         [](Game& g, int c, int o) {
             // Cell 0 gets 9 in place of 8, while cell 2 gets its right digit, 1. One wrong entry
             // is enough for Contradicts.
             g.Place(c, WrongDigit(c));
             g.Place(o, kSol.v[o]);
         },
         [](const Game& g, int c, int o) {
             EXPECT_TRUE(g.Wrong(c));
             EXPECT_FALSE(g.Wrong(o));
             EXPECT_TRUE(g.Contradicts());
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Game g;
        g.Load(PuzzleOf(fixtures::kPuzzle));
        const int c = FirstEmpty(g);
        const int o = FirstEmpty(g, c + 1);
        // The cases on marks and clashes need two empty cells in the same row of the grid.
        ASSERT_EQ(c / 9, o / 9);
        const std::string before = g.SaveText();
        r.act(g, c, o);
        r.check(g, c, o);
        // Everything done can be undone to the loaded state, and redone to the same state.
        const std::string after = g.SaveText();
        // The loops run until nothing is left to undo or redo, so cases with several actions or
        // none are handled alike. The saved text serves as the measure of equal states.
        while (g.Undo()) {
        }
        EXPECT_EQ(g.SaveText(), before);
        while (g.Redo()) {
        }
        EXPECT_EQ(g.SaveText(), after);
    }
}

TEST(Play, RestartIsOneUndoableAction) {
    Game g;
    g.Load(PuzzleOf(fixtures::kPuzzle));
    const std::string fresh = g.SaveText();
    const int c = FirstEmpty(g), o = FirstEmpty(g, c + 1);
    g.Place(c, kSol.v[c]);
    g.ToggleMark(o, zentile::steps::LowDigit(g.Marks(o)));
    const std::string worked = g.SaveText();
    // Restart clears the placed digit and the crossed-out mark together, and a single Undo has to
    // bring both back.
    EXPECT_TRUE(g.Restart());
    EXPECT_EQ(g.SaveText(), fresh);
    EXPECT_FALSE(g.Restart());  // nothing left to clear
    EXPECT_TRUE(g.Undo());
    EXPECT_EQ(g.SaveText(), worked);
}

// The first entry is right, the second crosses out a right digit and the third is right again.
// Going back removes the last two, the third only because it came after the wrong one, so the
// result is 2.
TEST(Play, BackToLastCorrectUndoesFromTheFirstWrongEntry) {
    Game g;
    g.Load(PuzzleOf(fixtures::kPuzzle));
    const int a = FirstEmpty(g), b = FirstEmpty(g, a + 1), c = FirstEmpty(g, b + 1);
    g.Place(a, kSol.v[a]);
    const std::string lastCorrect = g.SaveText();
    g.ToggleMark(b, kSol.v[b]);  // crosses out the right digit: wrong from here
    g.Place(c, kSol.v[c]);
    EXPECT_TRUE(g.Contradicts());
    EXPECT_EQ(g.BackToLastCorrect(), 2);
    EXPECT_EQ(g.SaveText(), lastCorrect);
    EXPECT_FALSE(g.Contradicts());
    EXPECT_EQ(g.BackToLastCorrect(), 0);
    EXPECT_TRUE(g.Redo());  // undone, not lost
}

TEST(Play, HintsNameThenShowThenApplyAndEndSolved) {
    Game g;
    g.Load(PuzzleOf(fixtures::kPuzzle));
    zentile::steps::Rater rater;
    int applied = 0;
    // The limit ends the loop if the hints make no progress; the check for a solved game below
    // then fails.
    while (!g.Solved() && applied < 200) {
        const auto& h1 = g.NextHint(rater);
        ASSERT_EQ(h1.level, 1) << h1.words;
        EXPECT_FALSE(h1.contradiction);
        EXPECT_EQ(h1.words.find(':'), std::string::npos) << "a first hint says what and where only: " << h1.words;
        const auto& h2 = g.NextHint(rater);
        ASSERT_EQ(h2.level, 2);
        EXPECT_EQ(h2.words, zentile::steps::Describe(h2.step));
        // The third call carries out the step that the first two announced. Nothing else in this
        // loop changes the grid, so the game can only be solved through it.
        const auto& h3 = g.NextHint(rater);
        ASSERT_EQ(h3.level, 3);
        ++applied;
    }
    EXPECT_TRUE(g.Solved());
    for (int c = 0; c < 81; ++c) EXPECT_EQ(g.Value(c), kSol.v[c]);
    // Each applied hint is one undo.
    for (int i = 0; i < applied; ++i) EXPECT_TRUE(g.Undo());
    EXPECT_FALSE(g.CanUndo());
}

TEST(Play, AHintOnAWrongStateSaysSoFirst) {
    Game g;
    g.Load(PuzzleOf(fixtures::kPuzzle));
    const int c = FirstEmpty(g);
    g.Place(c, WrongDigit(c));
    zentile::steps::Rater rater;
    // While the state is wrong, hints do not climb through the levels: the second call is at level
    // 1 again. Undoing the wrong digit brings ordinary hints back.
    const auto& h = g.NextHint(rater);
    EXPECT_TRUE(h.contradiction);
    EXPECT_NE(h.words.find("Back to last correct"), std::string::npos);
    EXPECT_EQ(g.NextHint(rater).level, 1);  // it goes no further until the state is right
    g.BackToLastCorrect();
    EXPECT_FALSE(g.NextHint(rater).contradiction);
}

// Givens, placed digits and crossed-out marks must stay distinct on the way through the text: cell
// a comes back with its value but not as a given, and cell b still has d crossed out.
TEST(Play, ProgressReadsBackAsTheSameGame) {
    Game g;
    g.Load(PuzzleOf(fixtures::kPuzzle));
    const int a = FirstEmpty(g), b = FirstEmpty(g, a + 1);
    g.Place(a, kSol.v[a]);
    const int d = zentile::steps::LowDigit(g.Marks(b));
    g.ToggleMark(b, d);
    const std::string text = g.SaveText();
    const auto read = zentile::ReadPuzzles(text);
    ASSERT_TRUE(read.ok()) << read.error;
    Game back;
    back.Load(read.puzzles.front());
    EXPECT_EQ(back.SaveText(), text);
    for (int c = 0; c < 81; ++c) {
        EXPECT_EQ(back.Given(c), g.Given(c));
        EXPECT_EQ(back.Value(c), g.Value(c));
        EXPECT_EQ(back.Marks(c), g.Marks(c));
    }
    EXPECT_TRUE(back.Crossed(b) >> (d - 1) & 1);
    EXPECT_FALSE(back.Given(a));
}

// Rates each puzzle twice, once in a single call to Rate and once in slices through RatingRun, and
// expects the same verdict, figures and path from both.
TEST(Play, RatingInSlicesGivesTheRatersFiguresAndPath) {
    struct Row {
        const char* name;
        const char* puzzle;
        int slice;  // steps per call
        zentile::steps::Verdict verdict;
    } rows[] = {
        {"one step a call", fixtures::kPuzzle, 1, zentile::steps::Verdict::Rated},
        {"five steps a call", fixtures::kPuzzle, 5, zentile::steps::Verdict::Rated},
        {"the second puzzle", fixtures::kSecond, 3, zentile::steps::Verdict::Rated},
        {"all at once", fixtures::kSecond, 1000, zentile::steps::Verdict::Rated},
        {"no solution", fixtures::kNoSolution, 1, zentile::steps::Verdict::NoSolution},
        {"several solutions", fixtures::kSeveral, 1, zentile::steps::Verdict::Multiple},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto g = fixtures::FromLine(row.puzzle);
        zentile::steps::Rater rater;
        std::vector<zentile::steps::Step> whole;
        const auto want = rater.Rate(g.v, &whole);
        zentile::play::RatingRun run;
        run.Start(g.v);
        // Counts only the calls that return false, so a run finished by its first call leaves 0.
        int calls = 0;
        while (!run.Advance(rater, row.slice)) ++calls;
        EXPECT_TRUE(run.Done());
        EXPECT_EQ(run.Result().verdict, row.verdict);
        EXPECT_EQ(run.Result().verdict, want.verdict);
        EXPECT_EQ(run.Result().er, want.er);
        EXPECT_EQ(run.Result().ep, want.ep);
        EXPECT_EQ(run.Result().ed, want.ed);
        EXPECT_EQ(run.Result().steps, want.steps);
        ASSERT_EQ(run.Path().size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(run.Path()[i].tech, whole[i].tech) << i;
        if (row.verdict == zentile::steps::Verdict::Rated) {
            // The finishing call is not counted, hence the 1 taken off: 50 steps at 5 a call would
            // need at least 9 unfinished calls. When the slice is longer than the path the bound
            // is -1 and holds by itself.
            EXPECT_GE(calls, int(whole.size()) / row.slice - 1) << "the work is spread over the calls";
            // The grid after the whole path is the solution; before step 0 it is the givens.
            zentile::steps::Grid end, start;
            // The index may equal the path's length, meaning after the last step. Only rated
            // puzzles are checked, since the others have no single solution to arrive at.
            run.GridBefore(run.Path().size(), end);
            run.GridBefore(0, start);
            EXPECT_TRUE(end.Solved());
            for (int c = 0; c < 81; ++c) EXPECT_EQ(start.value[c], g.v[c]);
        }
    }
}

}  // namespace
