// The collection workbench's core: verdicts and ratings of a small collection made for the
// purpose, sorting by every column, filtering, cancelling half way, and the export read back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "analysis.h"
#include "booklet.h"
#include "export.h"
#include "fixtures.h"
#include "reader.h"
#include "step.h"
#include "table.h"

using namespace zentile;
using namespace zentile::collection;

namespace {

// Blanking a few cells of a solved line gives a puzzle whose rating is easy to foresee: with one
// blank cell it is a full house. The cell numbers must lie within the line.
std::string Emptied(const char* line, std::initializer_list<int> cells) {
    std::string s(line);
    for (int c : cells) s[c] = '.';
    return s;
}

struct Item {
    const char* title;
    std::string line;
};

// Verdicts of every kind; ratings 1.0 (a full house), 1.2 (hidden singles in a box) and 3.4
// (a hidden pair); titles in mixed case, one missing.
std::vector<Item> Items() {
    // The tests refer to these rows by index, and their tables of verdicts, orders and titles
    // depend on the order here. Adding or moving a row means redoing those tables.
    return {
        {"Gamma", Emptied(fixtures::kSolution, {40})},
        {"alpha", fixtures::kSeveral},
        {"", Emptied(fixtures::kSolution, {0, 1, 2, 9, 10, 11, 18, 19, 20})},
        {"Beta", fixtures::kNoSolution},
        {"beta two", Emptied(fixtures::kSolution, {0})},
        {"delta", std::string("3") + (fixtures::kPuzzle + 1)},  // two 3s in row 1
        {"Epsilon", fixtures::kPuzzle},
        {"zeta", fixtures::kSecond},
    };
}

PuzzleList MakeList() {
    PuzzleList list;
    for (const Item& it : Items()) {
        Puzzle p;
        const auto g = fixtures::FromLine(it.line);
        for (int i = 0; i < 81; ++i) p.givens[i] = g.v[i];
        p.title = it.title;
        list.push_back(p);
    }
    return list;
}

// Reset sizes the table, Start lets the work begin, and Run is repeated until it returns false
// because no row is left. The short slices make the analysis stop and resume on the way.
void AnalyseAll(Analysis& a, const PuzzleList& list) {
    a.Reset(list.size());
    a.Start();
    while (a.Run(list, std::chrono::milliseconds(5))) {
    }
}

std::vector<std::uint32_t> Shown(const Order& o) { return o.shown(); }

}  // namespace

TEST(CollectionAnalysis, EveryPuzzleGetsItsVerdictAndRating) {
    const PuzzleList list = MakeList();
    Analysis a;
    AnalyseAll(a, list);
    ASSERT_EQ(a.done(), list.size());
    EXPECT_FALSE(a.running());
    // The entries stand in the order of Items(). A puzzle without exactly one solution has empty
    // rating cells, but its givens are counted all the same.
    struct Expect {
        const char* verdict;
        const char* er;
        const char* ep;
        const char* ed;
        const char* hardest;
        const char* givens;
    } expect[] = {
        {"one", "1.0", "1.0", "1.0", "Full house", "80"},
        {"several", "", "", "", "", "22"},
        {"one", "1.2", "1.2", "1.2", "Hidden single", "72"},
        {"none", "", "", "", "", "24"},
        {"one", "1.0", "1.0", "1.0", "Full house", "80"},
        {"clash", "", "", "", "", "24"},
        {"one", "3.4", "1.2", "1.2", "Hidden pair", "23"},
        {"one", "1.2", "1.2", "1.2", "Hidden single", "30"},
    };
    Puzzle p;
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        list.Get(i, p);
        const Row& r = a.row(i);
        EXPECT_EQ(CellText(r, i, p, Column::Number), std::to_string(i + 1));
        EXPECT_EQ(CellText(r, i, p, Column::Title), Items()[i].title);
        EXPECT_EQ(CellText(r, i, p, Column::Verdict), expect[i].verdict);
        EXPECT_EQ(CellText(r, i, p, Column::ER), expect[i].er);
        EXPECT_EQ(CellText(r, i, p, Column::EP), expect[i].ep);
        EXPECT_EQ(CellText(r, i, p, Column::ED), expect[i].ed);
        EXPECT_EQ(CellText(r, i, p, Column::Hardest), expect[i].hardest);
        EXPECT_EQ(CellText(r, i, p, Column::Givens), expect[i].givens);
    }
    // Only the start is compared, since the rest depends on the time taken: rfind with position 0
    // matches at the very beginning or not at all.
    EXPECT_EQ(ProgressText(a).rfind("Analysed 8 puzzles in ", 0), 0u) << ProgressText(a);
}

// Reset without Start leaves the rows pending. Counting givens needs no analysis, so row 6 shows
// 23 while its verdict and rating stay empty.
TEST(CollectionAnalysis, PendingRowsShowTheirGivensAndNothingElse) {
    const PuzzleList list = MakeList();
    Analysis a;
    a.Reset(list.size());
    Puzzle p;
    list.Get(6, p);
    EXPECT_EQ(CellText(a.row(6), 6, p, Column::Givens), "23");
    EXPECT_EQ(CellText(a.row(6), 6, p, Column::Verdict), "");
    EXPECT_EQ(CellText(a.row(6), 6, p, Column::ER), "");
    EXPECT_EQ(ProgressText(a), "");
}

// Follows one analysis through its states: idle after Reset, running after Start, stopped after
// Cancel and running again after a second Start. The count of finished rows goes 0, 1, 3, 4, 9
// without falling back.
TEST(CollectionAnalysis, SlicesStopAtTheirBudgetAndCancelKeepsWhatIsDone) {
    const PuzzleList list = MakeList();
    Analysis a;
    a.Reset(list.size());
    EXPECT_FALSE(a.Run(list, std::chrono::seconds(1))) << "nothing runs before Start";
    EXPECT_EQ(a.done(), 0u);
    a.Start();
    // No budget left after the first puzzle: one puzzle a slice, never none.
    EXPECT_TRUE(a.Run(list, std::chrono::steady_clock::duration::zero()));
    EXPECT_EQ(a.done(), 1u);
    // The third argument caps the puzzles of a slice. Ten seconds are meant to be ample, so the
    // cap of 2 ends the slice and the count goes from 1 to 3.
    EXPECT_TRUE(a.Run(list, std::chrono::seconds(10), 2));
    EXPECT_EQ(a.done(), 3u);
    EXPECT_EQ(ProgressText(a).rfind("Analysing 3 of 8", 0), 0u) << ProgressText(a);
    a.Cancel();
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(a.stopped());
    EXPECT_FALSE(a.Run(list, std::chrono::seconds(1)));
    EXPECT_EQ(a.done(), 3u);
    EXPECT_EQ(ProgressText(a), "Analysis stopped at 3 of 8");
    // Rows are taken in list order, so after three of them the pending ones are exactly those from
    // index 3 on.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(a.row(i).verdict == Verdict::Pending, i >= 3) << "row " << i + 1;
    // Ratings are kept in tenths: 10 is shown as 1.0, and the 34 further down as 3.4.
    EXPECT_EQ(a.row(0).er, 10);
    EXPECT_EQ(a.row(1).verdict, Verdict::Several);

    // Started again, it goes on from the rows not done; more rows of the same load join in.
    a.Start();
    EXPECT_TRUE(a.Run(list, std::chrono::seconds(10), 1));
    EXPECT_EQ(a.done(), 4u);
    EXPECT_EQ(a.row(3).verdict, Verdict::None);
    PuzzleList longer = MakeList();
    Puzzle extra;
    list.Get(6, extra);
    longer.push_back(extra);
    // Grow raises the total from 8 to 9 without a Reset, and Run continues with the longer list,
    // whose first eight puzzles are the same. The added row copies row 6, so it must get the same
    // rating.
    a.Grow(longer.size());
    EXPECT_EQ(a.size(), 9u);
    while (a.Run(longer, std::chrono::seconds(10))) {
    }
    EXPECT_EQ(a.done(), 9u);
    EXPECT_EQ(a.row(8).er, 34);
}

// Ties keep ascending numbers in both directions, so down is not simply up reversed. Under Givens,
// rows 0 and 4 both have 80 and stand as 0, 4 at the end of up and again at the start of down.
TEST(CollectionTable, SortsByEveryColumnWithTiesByNumber) {
    const PuzzleList list = MakeList();
    Analysis a;
    AnalyseAll(a, list);
    using V = std::vector<std::uint32_t>;
    // Titles sort without regard to case, with the untitled row 2 last both ways. ER and EP differ
    // over row 6: its ER of 3.4 puts it after 2 and 7, while its EP of 1.2 ties with theirs and
    // leaves the order to the numbers, 2, 6, 7.
    struct Case {
        Column column;
        V up, down;  // rows without a value in the column last both ways
    } cases[] = {
        {Column::Number, {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}},
        {Column::Title, {1, 3, 4, 5, 6, 0, 7, 2}, {7, 0, 6, 5, 4, 3, 1, 2}},
        {Column::Givens, {1, 6, 3, 5, 7, 2, 0, 4}, {0, 4, 2, 7, 3, 5, 6, 1}},
        {Column::Verdict, {0, 2, 4, 6, 7, 1, 3, 5}, {5, 3, 1, 0, 2, 4, 6, 7}},
        {Column::ER, {0, 4, 2, 7, 6, 1, 3, 5}, {6, 2, 7, 0, 4, 1, 3, 5}},
        {Column::EP, {0, 4, 2, 6, 7, 1, 3, 5}, {2, 6, 7, 0, 4, 1, 3, 5}},
        {Column::ED, {0, 4, 2, 6, 7, 1, 3, 5}, {2, 6, 7, 0, 4, 1, 3, 5}},
        {Column::Hardest, {0, 4, 2, 7, 6, 1, 3, 5}, {6, 2, 7, 0, 4, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ColumnName(c.column));
        Order o;
        o.Build(a, list, Filter{}, SortKey{c.column, false});
        EXPECT_EQ(Shown(o), c.up);
        // The same Order is built a second time: Build replaces the earlier result and does not
        // add to it. The flag in the key asks for descending order.
        o.Build(a, list, Filter{}, SortKey{c.column, true});
        EXPECT_EQ(Shown(o), c.down);
    }
}

TEST(CollectionTable, FiltersByVerdictRangeTechniqueAndTitle) {
    const PuzzleList list = MakeList();
    Analysis a;
    AnalyseAll(a, list);
    // The filter holds its verdicts as a mask, with the bit given by the enum value, so several
    // kinds can be let through at once.
    auto bit = [](Verdict v) { return 1u << static_cast<int>(v); };
    struct Case {
        const char* name;
        Filter f;
        std::vector<std::uint32_t> shown;
    };
    std::vector<Case> cases;
    {
        // Each block edits one filter step by step and stores a copy with every case, so a setting
        // carries over to the next case until it is changed.
        Filter f;
        cases.push_back({"everything", f, {0, 1, 2, 3, 4, 5, 6, 7}});
        f.verdicts = bit(Verdict::Several) | bit(Verdict::None);
        cases.push_back({"several or none", f, {1, 3}});
        f.verdicts = bit(Verdict::Clash);
        cases.push_back({"clash", f, {5}});
        // An empty mask lets no row through; it does not mean that the verdict is ignored.
        f.verdicts = 0;
        cases.push_back({"no verdict ticked", f, {}});
    }
    {
        Filter f;
        // The bounds are in tenths, and the lower one belongs to the range: 10 lets the rows rated
        // 1.0 through. Raising it also drops the rows without a rating, as the next case shows.
        f.erMin = 10;
        f.erMax = 11;
        cases.push_back({"ER 1.0 to 1.1", f, {0, 4}});
        f.erMin = 12;
        f.erMax = Filter::kErMax;
        cases.push_back({"ER from 1.2 (only rated rows)", f, {2, 6, 7}});
        f.erMin = 35;
        cases.push_back({"ER above every rating", f, {}});
    }
    {
        Filter f;
        f.hardest = static_cast<int>(steps::Tech::FullHouse);
        cases.push_back({"full house", f, {0, 4}});
        f.hardest = static_cast<int>(steps::Tech::HiddenPair);
        cases.push_back({"hidden pair", f, {6}});
    }
    {
        Filter f;
        f.title = "BETA";
        cases.push_back({"title in other case", f, {3, 4}});
        // The text may stand anywhere in the title: this one is found inside "beta two".
        f.title = "a t";
        cases.push_back({"title with a space", f, {4}});
        f.title = "beta";
        // The conditions must hold together. "Beta" and "beta two" both match the text, but "Beta"
        // has no solution, which leaves row 4.
        f.verdicts = bit(Verdict::One);
        cases.push_back({"title and verdict", f, {4}});
        f.title = "nowhere";
        cases.push_back({"title nowhere", f, {}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order o;
        o.Build(a, list, c.f, SortKey{});
        EXPECT_EQ(Shown(o), c.shown);
        EXPECT_EQ(o.size(), c.shown.size());
        // Find turns a puzzle's index in the list into its place among the shown rows.
        for (std::size_t k = 0; k < c.shown.size(); ++k) EXPECT_EQ(o.Find(c.shown[k]), long(k));
    }
    // A filtered row is not found; before analysis a narrowed ER range lets nothing through.
    Filter narrow;
    // A limit of 3.0 drops row 6 with its 3.4, and the unrated rows 1, 3 and 5 as well.
    narrow.erMax = 30;
    Order o;
    o.Build(a, list, narrow, SortKey{Column::ER, true});
    EXPECT_EQ(Shown(o), (std::vector<std::uint32_t>{2, 7, 0, 4}));
    EXPECT_EQ(o.Find(6), -1);
    Analysis fresh;
    fresh.Reset(list.size());
    o.Build(fresh, list, narrow, SortKey{});
    EXPECT_EQ(o.size(), 0u);
}

TEST(CollectionExport, TheFileReadsBackAsTheShownRows) {
    PuzzleList list = MakeList();
    Puzzle odd;
    list.Get(7, odd);
    // These characters must not break the exported lines. Tab, carriage return and line feed each
    // come back as a space, hence the two spaces before "and", and the blanks at the end are gone.
    odd.title = "tab\there\r\nand a break  ";
    list.push_back(odd);
    Analysis a;
    AnalyseAll(a, list);
    Order o;
    Filter f;
    f.verdicts = 1u << static_cast<int>(Verdict::One);
    o.Build(a, list, f, SortKey{Column::ER, true});
    // The titles and ratings below are listed in this order: row 6 with 3.4, then 2, 7 and 8 with
    // 1.2, then 0 and 4 with 1.0.
    ASSERT_EQ(Shown(o), (std::vector<std::uint32_t>{6, 2, 7, 8, 0, 4}));
    const std::string text = ExportText(a, list, o.shown());
    const ReadResult back = ReadPuzzles(text);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.puzzles.size(), o.size());
    const char* titles[] = {"Epsilon", "", "zeta", "tab here  and a break", "Gamma", "beta two"};
    // The three figures behind the one label are ER, EP and ED, in that order.
    const char* ratings[] = {"ED=3.4/1.2/1.2", "ED=1.2/1.2/1.2", "ED=1.2/1.2/1.2",
                             "ED=1.2/1.2/1.2", "ED=1.0/1.0/1.0", "ED=1.0/1.0/1.0"};
    Puzzle want, got;
    for (std::size_t k = 0; k < o.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        list.Get(o[k], want);
        back.puzzles.Get(k, got);
        EXPECT_EQ(FormatLine(got.givens), FormatLine(want.givens));
        EXPECT_EQ(got.title, titles[k]);
        EXPECT_EQ(got.comment, ratings[k]);
    }
    // Written a part at a time, the text is the same.
    std::string parts;
    // The first call writes two rows and the second the other four, both into the same string.
    // Anything written once per call, such as a heading, would make the parts differ from the
    // whole.
    AppendExportText(a, list, o.shown().data(), 2, parts);
    AppendExportText(a, list, o.shown().data() + 2, o.size() - 2, parts);
    EXPECT_EQ(parts, text);
    // Each puzzle line is the 81 cells, a tab and the rating.
    EXPECT_NE(text.find(std::string(fixtures::kPuzzle) + "\tED=3.4/1.2/1.2\r\n"), std::string::npos);
    // Unrated rows carry no rating.
    o.Build(a, list, Filter{}, SortKey{});
    // The default filter and key keep the list's own order, so index 1 is again "alpha", which has
    // several solutions and therefore no rating.
    const ReadResult all = ReadPuzzles(ExportText(a, list, o.shown()));
    ASSERT_EQ(all.puzzles.size(), list.size());
    all.puzzles.Get(1, got);
    EXPECT_EQ(got.comment, "");
    EXPECT_EQ(got.title, "alpha");
}

TEST(CollectionProgress, CountsReadWithThousands) {
    // 999 and 1000 lie on either side of the first comma; the last case needs two.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1465, "1,465"}, {800000, "800,000"}, {1234567, "1,234,567"}};
    for (const auto& c : cases) EXPECT_EQ(Thousands(c.first), c.second);
}

// Puzzle pages come first, then answer pages that start from puzzle 0 again. Ten puzzles at four a
// page give 4, 4 and 2, and their keys at six a page give 6 and 4.
TEST(CollectionBooklet, PagesHoldTheirShareAndAnswerKeysFollow) {
    struct Case {
        const char* name;
        std::size_t puzzles;
        BookletOptions options;
        // pages as (answers, first, count)
        std::vector<std::tuple<bool, std::size_t, std::size_t>> pages;
    };
    auto opts = [](int per, bool answers, int keys) {
        BookletOptions o;
        o.perPage = per;
        o.answers = answers;
        o.answersPerPage = keys;
        return o;
    };
    const Case cases[] = {
        {"ten at four with keys six a page", 10, opts(4, true, 6),
         {{false, 0, 4}, {false, 4, 4}, {false, 8, 2}, {true, 0, 6}, {true, 6, 4}}},
        {"ten at six, keys nine a page", 10, opts(6, true, 9), {{false, 0, 6}, {false, 6, 4}, {true, 0, 9}, {true, 9, 1}}},
        {"two at one without keys", 2, opts(1, false, 6), {{false, 0, 1}, {false, 1, 1}}},
        {"three at two", 3, opts(2, true, 6), {{false, 0, 2}, {false, 2, 1}, {true, 0, 3}}},
        {"a choice not offered is four and six", 7, opts(5, true, 7),
         {{false, 0, 4}, {false, 4, 3}, {true, 0, 6}, {true, 6, 1}}},
        {"none", 0, opts(4, true, 6), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pages = PlanBooklet(c.puzzles, c.options);
        // A wrong page count ends the test here, because the loop below indexes both lists.
        ASSERT_EQ(pages.size(), c.pages.size());
        for (std::size_t k = 0; k < pages.size(); ++k) {
            EXPECT_EQ(pages[k].answers, std::get<0>(c.pages[k])) << "page " << k + 1;
            EXPECT_EQ(pages[k].first, std::get<1>(c.pages[k])) << "page " << k + 1;
            EXPECT_EQ(pages[k].count, std::get<2>(c.pages[k])) << "page " << k + 1;
        }
    }
    const std::pair<int, Slots> slots[] = {{1, {1, 1}}, {2, {1, 2}}, {4, {2, 2}}, {6, {2, 3}}, {9, {3, 3}}};
    for (const auto& s : slots) {
        // The product must equal the page's share, so checking the columns as well settles the
        // rows too.
        EXPECT_EQ(SlotsFor(s.first).columns * SlotsFor(s.first).rows, s.first);
        EXPECT_EQ(SlotsFor(s.first).columns, s.second.columns) << s.first;
    }
}
