// Playing through the real board: digits, marks and their undo, hints in three levels, the
// context menu from the keyboard, the rating in the status, progress saved and read back, the
// solving path. Cell values and descriptions are read through the board's accessible object.
#include "board_fixture.h"
#include "msaa_support.h"
#include "rater.h"
#include <oleacc.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace ztb {
namespace {

using zt::Child;
using zt::Take;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The solution of kUnique as digits.
int SolutionAt(int cell) { return kUniqueSolved[cell] - '0'; }

// Keys are sent straight to the board's window on the test's own thread, so each is handled before
// the next line runs. Results are read back through m_acc, where child 0 is the board itself and
// child cell + 1 a cell.
class PlayTest : public BoardTest
{
protected:
    // COM must be up before the accessible object is asked for, and the puzzle is loaded first so
    // that each test starts on kUnique with nothing entered.
    void SetUp() override
    {
        ::CoInitialize(NULL);
        BoardTest::SetUp();
        ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
        Settle();
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(m_board.m_hWnd, (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                     (void**)&m_acc));
        m_board.SetFocus();
    }
    void TearDown() override
    {
        // A failed assertion in SetUp still leads here, so m_acc may be null. It is released while
        // the board and COM are still there.
        if (m_acc)
            m_acc->Release();
        // Clears Ctrl and Shift in case a test stopped halfway, as the key state belongs to the
        // thread and would carry over to the next test.
        Modifiers(false, false);
        BoardTest::TearDown();
        ::CoUninitialize();
    }

    // The thread's key state as the board reads it with GetKeyState.
    static void Modifiers(bool ctrl, bool shift)
    {
        // The full table is read first so that the other keys keep their state. The high bit,
        // 0x80, means that a key is down.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    void Key(UINT vk, bool ctrl = false, bool shift = false)
    {
        // The modifiers must be set before the key message, since the board looks at them while
        // handling it, and they are cleared again before returning. The release carries the top
        // two bits that Windows sets in the LPARAM of a key going up.
        Modifiers(ctrl, shift);
        ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, vk, 1);
        ::SendMessageA(m_board.m_hWnd, WM_KEYUP, vk, 0xC0000001);
        Modifiers(false, false);
    }
    // Opens the context menu from the keyboard's place and chooses the line of letter (its
    // mnemonic); false when the menu did not come up.
    bool ChooseFromMenu(char letter)
    {
        // The send of WM_CONTEXTMENU does not return while the menu is up, so the choice has to be
        // scripted before it. A step that returns false is tried again later. The letter is
        // posted, so that the menu's own message loop picks it up, and the position -1, -1 is how
        // Windows marks a menu asked for by key.
        zt::ModalScript script;
        script.Then([&] {
            HWND h = zt::FindProcessWindow("#32768", NULL);
            if (h == NULL)
                return false;
            ::PostMessageA(h, WM_KEYDOWN, (WPARAM)letter, 0);
            return true;
        });
        script.Start();
        ::SendMessageA(m_board.m_hWnd, WM_CONTEXTMENU, (WPARAM)m_board.m_hWnd, MAKELPARAM(-1, -1));
        script.Stop();
        return script.Finished();
    }
    // Puts the cursor on cell through the accessible object, as a screen reader would.
    void Cursor(int cell) { ASSERT_EQ(S_OK, m_acc->accSelect(SELFLAG_TAKESELECTION, Child(cell + 1))); }
    // Gives the digit as text, or "empty". Child ids start at 1 because 0 stands for the board, so
    // cell 2 is child 3.
    std::string Value(int cell)
    {
        BSTR b = nullptr;
        m_acc->get_accValue(Child(cell + 1), &b);
        return Take(b);
    }
    std::string Description(int cell)
    {
        BSTR b = nullptr;
        m_acc->get_accDescription(Child(cell + 1), &b);
        return Take(b);
    }
    // The description of the board as a whole, which carries the status words and those of a hint.
    std::string Status()
    {
        BSTR b = nullptr;
        m_acc->get_accDescription(Child(CHILDID_SELF), &b);
        return Take(b);
    }
    // The candidates a cell's description names.
    unsigned Marks(int cell)
    {
        // Bit d - 1 stands for digit d: "candidates" followed by 2, 4 and 7 gives 2 + 8 + 64 =
        // 0x4A. Scanning starts at the word, so digits earlier in the description do not count. A
        // description without the word gives 0.
        std::string d = Description(cell);
        size_t at = d.find("candidates");
        unsigned m = 0;
        if (at != std::string::npos)
            for (size_t i = at; i < d.size(); ++i)
                if (d[i] >= '1' && d[i] <= '9')
                    m |= 1u << (d[i] - '1');
        return m;
    }
    // Candidates of an empty cell from the givens alone, worked out here.
    static unsigned GivenCandidates(const char* line, int cell)
    {
        // Starts with the nine digits allowed and strikes out those of the givens that share a
        // row, column or box, in the same bit order as Marks.
        unsigned m = 0x1FF;
        for (int o = 0; o < 81; ++o)
        {
            // Two cells share a box when they agree in o / 27, the band of three rows, and in o %
            // 9 / 3, the band of three columns. Cells 2 and 11 give 0 and 0 both times, so they
            // do.
            bool peer = o / 9 == cell / 9 || o % 9 == cell % 9 || (o / 27 == cell / 27 && o % 9 / 3 == cell % 9 / 3);
            if (peer && o != cell && line[o] >= '1' && line[o] <= '9')
                m &= ~(1u << (line[o] - '1'));
        }
        return m;
    }
    // What the window shows, with Check's marks and a hint's marks. Render gives the picture,
    // which leaves those out, so the tests choose between the two on purpose.
    zt::Pixels Screen()
    {
        Settle();
        return zt::CaptureClient(m_board.m_hWnd);
    }

    // Owned by the fixture from SetUp to TearDown, and null if SetUp did not get that far.
    IAccessible* m_acc = nullptr;
};

// Cells of kUnique used below: 2 (r1c3) is empty, its box and column peer 11 (r2c3) too, with
// 4 (the solution's digit of r1c3) among its candidates 2 4 7; 0 is a given.
const int kEmpty = 2, kPeer = 11, kGiven = 0;

TEST_F(PlayTest, KeysPlaceAndClearDigitsAndToggleMarksOnTheCursorCell)
{
    // Compares the board's marks with a count that does not use the program's own solver, so a
    // shared mistake cannot hide here.
    ASSERT_EQ(GivenCandidates(kUnique, kEmpty), Marks(kEmpty)) << Description(kEmpty);
    const int right = SolutionAt(kEmpty); // 4
    // For 4 the shift brings bit 3 down: 0x4A >> 3 is 9, whose lowest bit is set. Without this the
    // later check that the mark goes would prove nothing.
    ASSERT_TRUE(Marks(kPeer) >> (right - 1) & 1) << "the peer starts with the digit among its marks";
    // The rows run in order on one board and build on each other: Delete, for example, clears the
    // digit that the number pad row placed.
    struct Step
    {
        const char* what;
        int cell;
        UINT vk;
        bool ctrl;
        const char* value;          // of the cell afterwards
        const char* descriptionHas; // in its description afterwards
    };
    // The table keeps pointers into this string, so it must live as long as steps does.
    const std::string digit(1, (char)('0' + right));
    const Step steps[] = {
        { "a digit on an empty cell", kEmpty, (UINT)('0' + right), false, digit.c_str(), "placed" },
        { "another digit replaces it", kEmpty, '1', false, "1", "placed" },
        { "the number pad too", kEmpty, (UINT)(VK_NUMPAD0 + right), false, digit.c_str(), "placed" },
        { "Delete clears it", kEmpty, VK_DELETE, false, "empty", "candidates" },
        { "a digit again", kEmpty, (UINT)('0' + right), false, digit.c_str(), "placed" },
        { "Backspace clears it", kEmpty, VK_BACK, false, "empty", "candidates" },
        { "a given keeps its digit", kGiven, '9', false, "5", "given" },
        { "Delete leaves a given", kGiven, VK_DELETE, false, "5", "given" },
        { "Ctrl+digit on a given does nothing", kGiven, '1', true, "5", "given" },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        Cursor(s.cell);
        Key(s.vk, s.ctrl);
        EXPECT_EQ(s.value, Value(s.cell));
        EXPECT_TRUE(Has(Description(s.cell), s.descriptionHas)) << Description(s.cell);
    }
    // A placed digit takes its candidate from the peers' marks; clearing it gives it back.
    Cursor(kEmpty);
    Key('0' + right);
    EXPECT_FALSE(Marks(kPeer) >> (right - 1) & 1) << Description(kPeer);
    Key(VK_DELETE);
    EXPECT_TRUE(Marks(kPeer) >> (right - 1) & 1) << Description(kPeer);

    // Ctrl+digit crosses a mark out and back in; a digit it does not show stays out.
    unsigned before = Marks(kEmpty);
    // Takes the lowest mark the cell shows; the loop ends as soon as one is found.
    int mark = 0;
    for (int d = 1; d <= 9 && !mark; ++d)
        if (before >> (d - 1) & 1)
            mark = d;
    ASSERT_NE(0, mark);
    Key('0' + mark, true);
    // Exactly one bit may go. Comparing the whole set also catches a key that disturbs the cell's
    // other marks.
    EXPECT_EQ(before & ~(1u << (mark - 1)), Marks(kEmpty)) << Description(kEmpty);
    EXPECT_EQ("empty", Value(kEmpty)) << "Ctrl+digit places nothing";
    Key('0' + mark, true);
    EXPECT_EQ(before, Marks(kEmpty));
}

TEST_F(PlayTest, AClashShowsAtOnceAndAWrongDigitOnlyOnCheck)
{
    // 5 is a given in row 1: a 5 in r1c3 clashes and is shaded at once; a 1 there is wrong but
    // clashes with nothing, so it looks like any placed digit until Check.
    Cursor(kEmpty);
    // Taken with the cursor already on the cell, so that later differences come from the digit and
    // not from the cursor.
    zt::Pixels clean = Screen();
    const RECT cell = Layout().Cell(0, 2);
    Key('1');
    zt::Pixels wrongUnchecked = Screen();
    Key('5');
    zt::Pixels clash = Screen();
    EXPECT_FALSE(SameIn(clean, clash, cell));
    // Counts pixels close to the colour of placed digits. A few are allowed for, while an ordinary
    // digit must give more than 10 below.
    EXPECT_LT(CountNear(clash, cell, TestColors::kPlaced), 3) << "a clash takes the clash's ink at once";
    // A screen reader hears it too, on both cells of the clash.
    EXPECT_TRUE(Has(Description(kEmpty), "clashes")) << Description(kEmpty);
    EXPECT_TRUE(Has(Description(kGiven), "clashes")) << Description(kGiven);
    // Back to the digit from before the clash. The cell must look exactly as it did then, so no
    // shading may be left behind.
    Key('1');
    EXPECT_TRUE(SameIn(wrongUnchecked, Screen(), cell));
    EXPECT_GT(CountNear(wrongUnchecked, cell, TestColors::kPlaced), 10) << "a placed digit in its own colour";
    EXPECT_FALSE(Has(Description(kEmpty), "clashes")) << Description(kEmpty);
    EXPECT_FALSE(Has(Description(kEmpty), "wrong")) << "not before Check: " << Description(kEmpty);
    Key('C');
    zt::Pixels checked = Screen();
    EXPECT_FALSE(SameIn(wrongUnchecked, checked, cell)) << "Check marks the wrong digit";
    EXPECT_TRUE(Has(Description(kEmpty), "wrong")) << Description(kEmpty);
    // Only the 1 in r1c3 was entered, so Check must count one digit.
    EXPECT_TRUE(Has(Status(), "1 digit disagrees")) << Status();
    // The mark goes with the next change; the picture never shows it.
    zt::Pixels picture = Render();
    Key(VK_DELETE);
    Key('1');
    EXPECT_TRUE(SameIn(wrongUnchecked, Screen(), cell)) << "a change ends Check's marks";
    Key('C');
    EXPECT_TRUE(SameIn(picture, Render(), Layout().grid)) << "pictures leave Check's marks out";
    // Back to last correct undoes to before the wrong entries.
    Key('B', true);
    // One press went back over several entries in this cell, as each of them that left a digit was
    // wrong.
    EXPECT_EQ("empty", Value(kEmpty));
}

TEST_F(PlayTest, EntriesAndHintsTellAccessibilityClientsWhatChanged)
{
    // The two event ids are neighbours, so this range takes in just these two. The hook is set
    // before the first key so that no event is missed.
    zt::WinEvents events(m_board.m_hWnd, EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_VALUECHANGE);
    ASSERT_TRUE(events.Hooked());
    auto Count = [&](DWORD event, LONG child) { return events.Count(event, child); };
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    // Events are counted while messages are pumped, for at most two seconds. Exactly one is
    // wanted, so a value announced twice fails as well.
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_VALUECHANGE, kEmpty + 1) == 1; }, 2000))
        << "the cell's value";
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_DESCRIPTIONCHANGE, kPeer + 1) == 1; }, 2000))
        << "a peer's marks";
    // These two checks for nothing come after the waits above, when the events of the same entry
    // have had time to arrive.
    EXPECT_EQ(0, Count(EVENT_OBJECT_VALUECHANGE, kGiven + 1)) << "a given does not change";
    EXPECT_EQ(0, Count(EVENT_OBJECT_DESCRIPTIONCHANGE, 16 + 1)) << "r2c8 (2 3 4) is no peer and keeps its marks";
    Key('H');
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF) >= 1; }, 2000))
        << "the hint's words are in the board's description";
    // The hint added no entry, so this undoes the digit. The count of 2 is one event for placing
    // it and one for taking it back.
    Key('Z', true);
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_VALUECHANGE, kEmpty + 1) == 2; }, 2000)) << "undone";
}

TEST_F(PlayTest, AlwaysShowMistakesFromTheMenuMarksWrongDigitsWithoutCheck)
{
    Cursor(kEmpty);
    Key('1'); // wrong, no clash
    zt::Pixels plain = Screen();
    const RECT cell = Layout().Cell(0, 2);
    auto chooseAlways = [&] { return ChooseFromMenu('M'); }; // Always show &mistakes
    // The menu line is a toggle: this first choice turns it on and the one near the end turns it
    // off.
    ASSERT_TRUE(chooseAlways());
    EXPECT_FALSE(SameIn(plain, Screen(), cell)) << "the wrong digit is marked at once";
    // Clears and enters the same digit again, since a change ends the marks that Check makes but
    // must not end these.
    Key(VK_DELETE);
    Key('1');
    EXPECT_FALSE(SameIn(plain, Screen(), cell)) << "and after each change";
    // The choice is kept: a board made now starts with it.
    auto newBoardShowsWrongAtOnce = [&] {
        // Cursor and Key act on m_board, so this second board is driven through its own window and
        // accessible object. C is never sent to it, so "wrong" can appear in the description only
        // if the kept choice is on.
        CZentileWnd other;
        other.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), other.GetWindowSize()), &m_host, 9998, NULL);
        EXPECT_TRUE(other.LoadFromString(kUnique, 81));
        IAccessible* acc = nullptr;
        EXPECT_EQ(S_OK, ::AccessibleObjectFromWindow(other.m_hWnd, (DWORD)OBJID_CLIENT, IID_IAccessible, (void**)&acc));
        if (acc == nullptr)
            return false;
        acc->accSelect(SELFLAG_TAKESELECTION, Child(kEmpty + 1));
        ::SendMessageA(other.m_hWnd, WM_KEYDOWN, '1', 1);
        ::SendMessageA(other.m_hWnd, WM_KEYUP, '1', 0xC0000001);
        BSTR b = nullptr;
        acc->get_accDescription(Child(kEmpty + 1), &b);
        std::string words = Take(b);
        // The accessible object is let go before the window it speaks for is destroyed.
        acc->Release();
        other.DestroyWindow();
        return Has(words, "wrong");
    };
    EXPECT_TRUE(newBoardShowsWrongAtOnce());
    // Besides testing the way back, this leaves the kept choice off for boards made by later
    // tests.
    ASSERT_TRUE(chooseAlways());
    EXPECT_TRUE(SameIn(plain, Screen(), cell)) << "off again: only Check shows it";
    EXPECT_FALSE(newBoardShowsWrongAtOnce()) << "and off is kept too";
}

TEST_F(PlayTest, UndoAndRedoRestoreTheExactPixels)
{
    // shots[i] is the picture after i entries. A digit, a crossed-out mark and a digit elsewhere
    // are each one undo step.
    std::vector<zt::Pixels> shots;
    shots.push_back(Render());
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    shots.push_back(Render());
    Cursor(kPeer);
    unsigned m = Marks(kPeer);
    // Finds the lowest mark left, and needs at least one to end. r2c3 starts with 2 4 7 and has
    // lost the 4 just placed in r1c3, so d becomes 2.
    int d = 1;
    while (!(m >> (d - 1) & 1))
        ++d;
    Key('0' + d, true);
    shots.push_back(Render());
    Cursor(40);
    Key('7');
    shots.push_back(Render());
    const RECT all = { 0, 0, shots[0].width, shots[0].height };
    // If an entry did not show in the picture, the undo checks after it would pass without proving
    // anything.
    for (size_t i = 1; i < shots.size(); ++i)
        ASSERT_FALSE(SameIn(shots[i - 1], shots[i], all)) << "step " << i << " changes the picture";
    // Walks back from the last picture to the first. The cursor stays on cell 40 throughout, so
    // the exact match also relies on the picture leaving the cursor out.
    for (size_t i = shots.size() - 1; i > 0; --i)
    {
        Key('Z', true);
        EXPECT_TRUE(SameIn(shots[i - 1], Render(), all)) << "undo to " << i - 1;
    }
    Key('Z', true);
    EXPECT_TRUE(SameIn(shots[0], Render(), all)) << "nothing left to undo changes nothing";
    // Redo by both keys.
    Key('Y', true);
    // Ctrl+Y and Ctrl+Shift+Z both redo. They alternate here to show that they share one history.
    EXPECT_TRUE(SameIn(shots[1], Render(), all));
    Key('Z', true, true);
    EXPECT_TRUE(SameIn(shots[2], Render(), all));
    Key('Y', true);
    EXPECT_TRUE(SameIn(shots[3], Render(), all));
    // Restart clears everything, in one undoable step.
    Key('R', true);
    // Restart brings back the empty start, and a single Ctrl+Z then has to restore the three
    // entries together.
    EXPECT_TRUE(SameIn(shots[0], Render(), all));
    Key('Z', true);
    EXPECT_TRUE(SameIn(shots[3], Render(), all));
}

TEST_F(PlayTest, HThreeTimesNamesShowsAndAppliesTheNextStep)
{
    // The solution with one cell emptied: the only step is a full house there.
    struct Case
    {
        int cell;
        const char* name;
    } cases[] = { { 40, "A full house in" }, { 0, "A full house in" }, { 80, "A full house in" } };
    // The centre cell and two opposite corners, so the hint's mark is also checked at the edges of
    // the grid.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cell);
        // With one cell empty, no step but filling it is possible, so the hint's words and effect
        // are known beforehand.
        std::string line = kUniqueSolved;
        line[c.cell] = '.';
        ASSERT_TRUE(m_board.LoadFromString(line.c_str(), 81));
        Settle();
        // The window and the picture are kept apart: the second level must change the first and
        // leave the second alone.
        zt::Pixels before = Screen(), picture = Render();
        Key('H');
        EXPECT_TRUE(Has(zt::WindowText(m_board.m_hWnd), c.name)) << zt::WindowText(m_board.m_hWnd);
        EXPECT_TRUE(Has(Status(), c.name)) << "the words are in the description too: " << Status();
        EXPECT_EQ("empty", Value(c.cell)) << "the first level only names it";
        const RECT cell = Layout().Cell(c.cell / 9, c.cell % 9);
        EXPECT_TRUE(SameIn(before, Screen(), cell)) << "nor marks anything";
        Key('H');
        zt::Pixels shown = Screen();
        EXPECT_FALSE(SameIn(before, shown, cell)) << "the second level marks its cell";
        EXPECT_EQ("empty", Value(c.cell));
        EXPECT_TRUE(SameIn(picture, Render(), cell)) << "pictures leave the marks out";
        Key('H');
        EXPECT_EQ(std::string(1, kUniqueSolved[c.cell]), Value(c.cell)) << "the third applies it";
        // The digit fills the last cell, so the status turns to the solved message. Messages are
        // pumped for up to three seconds while waiting for it.
        EXPECT_TRUE(zt::PumpUntil([&] { return Has(zt::WindowText(m_board.m_hWnd), "Solved in"); }, 3000))
            << zt::WindowText(m_board.m_hWnd);
        Key('Z', true);
        EXPECT_EQ("empty", Value(c.cell)) << "an applied hint is undone like any entry";
    }
}

TEST_F(PlayTest, HThreeTimesOnAnEliminationRemovesWhatTheStepRemoves)
{
    // A puzzle whose path has an intersection after its first singles: the singles are typed in,
    // then the hint must name the step the rater takes there and, applied, remove its candidates.
    const char kPointing[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    std::uint8_t givens[81];
    for (int c = 0; c < 81; ++c)
        givens[c] = kPointing[c] == '.' ? 0 : (std::uint8_t)(kPointing[c] - '0');
    zentile::steps::Rater rater;
    std::vector<zentile::steps::Step> path;
    // Works out the same path as the board should, to compare the hints with. Rate must succeed,
    // or path could not be relied on.
    ASSERT_EQ(zentile::steps::Verdict::Rated, rater.Rate(givens, &path).verdict);
    size_t at = 0;
    // Counts the steps at the start that place a digit; the step at this index is the one the hint
    // has to name.
    while (at < path.size() && path[at].placeCell >= 0)
        ++at;
    // Also guards path[at] below against reading past the end.
    ASSERT_LT(at, path.size()) << "the path has a step that only removes";
    ASSERT_TRUE(m_board.LoadFromString(kPointing, 81));
    for (size_t i = 0; i < at; ++i)
    {
        // Typing a digit in repeats what a step places, not what it removes. A single that also
        // removed candidates would leave the board behind the path.
        ASSERT_FALSE(path[i].Eliminates()) << "singles before it";
        Cursor(path[i].placeCell);
        Key('0' + path[i].placeDigit);
    }
    const zentile::steps::Step& step = path[at];
    // The marks of the whole grid just before the hint, against which the removal and its undo are
    // measured.
    unsigned before[81];
    for (int c = 0; c < 81; ++c)
        before[c] = Marks(c);
    Key('H');
    // The first level gives the step's short wording and the second its full description, both
    // taken from the step itself so that the test holds no copy of the text.
    EXPECT_TRUE(Has(zt::WindowText(m_board.m_hWnd), zentile::steps::Teaser(step))) << zt::WindowText(m_board.m_hWnd);
    Key('H');
    EXPECT_TRUE(Has(Status(), zentile::steps::Describe(step))) << Status();
    Key('H');
    int removed = 0;
    for (int c = 0; c < 81; ++c)
    {
        // elim uses the same bits as Marks. A cell with 2 4 7 (0x4A) whose 7 (0x40) is removed
        // must be left with 2 4 (0x0A), and a cell with a zero mask must not change.
        EXPECT_EQ(before[c] & ~(unsigned)step.elim[c], Marks(c)) << "cell " << c;
        // Counts the cells that changed. Without this a step that removed nothing would pass the
        // loop.
        removed += before[c] != Marks(c);
    }
    EXPECT_GT(removed, 0);
    Key('Z', true);
    // The removals may touch several cells, yet one Ctrl+Z has to bring them back together.
    for (int c = 0; c < 81; ++c)
        EXPECT_EQ(before[c], Marks(c)) << "undone, cell " << c;
}

TEST_F(PlayTest, AHintOnAWrongStateSaysSoFirstAndOffersBackToLastCorrect)
{
    // A right entry goes in first, so that there is something which Back to last correct has to
    // leave alone.
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    Cursor(kPeer);
    Key('7'); // a candidate, but not the solution's 2: wrong without a clash
    Key('H');
    std::string text = zt::WindowText(m_board.m_hWnd);
    EXPECT_TRUE(Has(text, "disagree")) << text;
    EXPECT_TRUE(Has(text, "Back to last correct")) << text;
    // Undoes only as far as needed: the 7 in r2c3 goes, and the 4 entered before it in r1c3 is
    // right and stays.
    Key('B', true);
    EXPECT_EQ("empty", Value(kPeer)) << "the wrong entry is undone";
    EXPECT_EQ(std::string(1, kUniqueSolved[kEmpty]), Value(kEmpty)) << "the right one before it stays";
    // With the wrong digit gone, the hint comes without the warning.
    Key('H');
    EXPECT_FALSE(Has(zt::WindowText(m_board.m_hWnd), "disagree"));
}

TEST_F(PlayTest, TheRatingShowsOnceKnownAndMatchesTheRater)
{
    EXPECT_EQ("", zt::WindowText(m_board.m_hWnd)) << "no key pressed: the status is as before";
    zentile::steps::Rater rater;
    std::uint8_t givens[81];
    for (int c = 0; c < 81; ++c)
        givens[c] = kUnique[c] == '.' ? 0 : (std::uint8_t)(kUnique[c] - '0');
    // Rated here directly from the givens, to give the values the board's status must arrive at by
    // itself.
    zentile::steps::Rating r = rater.Rate(givens);
    ASSERT_EQ(zentile::steps::Verdict::Rated, r.verdict);
    // The ratings are whole numbers of tenths, so 12 is written as 1.2: 12 / 10 = 1 and 12 % 10 =
    // 2.
    char want[64];
    std::snprintf(want, sizeof(want), "ER %d.%d  EP %d.%d  ED %d.%d", r.er / 10, r.er % 10, r.ep / 10, r.ep % 10,
                  r.ed / 10, r.ed % 10);
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    // The rating is not there as soon as the key returns, so the test pumps messages for up to
    // five seconds until the text has it.
    EXPECT_TRUE(zt::PumpUntil([&] { return Has(zt::WindowText(m_board.m_hWnd), want); }, 5000))
        << want << " / " << zt::WindowText(m_board.m_hWnd);
    EXPECT_GT(CountInk(Screen(), Layout().StatusLine(0)), 20) << "drawn in the status line";
    // Every other cell by key: the status then says Solved, with the time.
    for (int c = 0; c < 81; ++c)
        if (kUnique[c] == '.' && c != kEmpty)
        {
            Cursor(c);
            Key('0' + SolutionAt(c));
        }
    // Read at once, without waiting, so the solved message must be there when the last key
    // returns. The 0: also expects the time to be still short.
    std::string text = zt::WindowText(m_board.m_hWnd);
    EXPECT_TRUE(Has(text, "Solved in 0:")) << text;
}

TEST_F(PlayTest, WorkIsKeptPerPuzzleWhileSteppingThroughTheLoad)
{
    // A line break separates the puzzles of one load. Page Down and Page Up then step between
    // them.
    std::string two = std::string(kUnique) + "\n" + kTwoSolutions + "\n";
    ASSERT_TRUE(m_board.LoadFromString(two.c_str(), (unsigned long)two.size()));
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    Key(VK_NEXT);
    EXPECT_EQ("5", Value(0));
    EXPECT_EQ("4", Value(kEmpty)) << "the second puzzle's own given";
    Key(VK_PRIOR);
    EXPECT_EQ(std::string(1, kUniqueSolved[kEmpty]), Value(kEmpty)) << "the first puzzle's work is back";
    // The undo history must come back with the digits, not just the digits themselves.
    Key('Z', true);
    EXPECT_EQ("empty", Value(kEmpty)) << "with its undo";
    // A new load starts afresh.
    Key('Y', true);
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    // Redo had put the digit back just before this load, so an empty cell shows that loading drops
    // earlier work even when the puzzle is the same one.
    EXPECT_EQ("empty", Value(kEmpty));
}

// The popup menu of this thread that is up now.
HWND FindPopupMenu() { return zt::FindProcessWindow("#32768", NULL); }

// Reads by position, so separators take a place too and lines[i] and states[i] always speak of the
// same item. The texts keep their & and tab. states is added to, not cleared, so the caller passes
// an empty one.
std::vector<std::string> MenuLines(HMENU menu, std::vector<UINT>* states)
{
    std::vector<std::string> lines;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
    {
        char text[128] = "";
        ::GetMenuStringA(menu, (UINT)i, text, sizeof(text), MF_BYPOSITION);
        lines.push_back(text);
        states->push_back(::GetMenuState(menu, (UINT)i, MF_BYPOSITION));
    }
    return lines;
}

TEST_F(PlayTest, TheContextMenuOpensFromTheKeyboardWithEveryCommandAndItsKey)
{
    const UINT kGetMenu = 0x01E1; // MN_GETHMENU
    // Windows treats F10 as a system key, so its messages are the WM_SYSKEY kind, and Shift has to
    // be set in the thread's key state.
    struct Way
    {
        const char* name;
        UINT down, up, vk;
        bool shift;
    } ways[] = {
        { "the Applications key", WM_KEYDOWN, WM_KEYUP, VK_APPS, false },
        { "Shift+F10", WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10, true },
    };
    for (const Way& w : ways)
    {
        SCOPED_TRACE(w.name);
        std::vector<std::string> lines;
        std::vector<UINT> states;
        zt::ModalScript script;
        script.Then([&] {
            HWND h = FindPopupMenu();
            if (h == NULL)
                return false;
            // The menu handle is of use only while the menu is up, so its lines and states are
            // copied before EndMenu closes it.
            HMENU menu = (HMENU)::SendMessageA(h, kGetMenu, 0, 0);
            lines = MenuLines(menu, &states);
            ::EndMenu();
            return true;
        });
        script.Start();
        // Set by hand because the fixture's Key sends only the ordinary key messages.
        Modifiers(false, w.shift);
        ::SendMessageA(m_board.m_hWnd, w.down, w.vk, 1);
        ::SendMessageA(m_board.m_hWnd, w.up, w.vk, 0xC0000001);
        Modifiers(false, false);
        EXPECT_TRUE(zt::PumpUntil([&] { return script.Finished(); }, 5000));
        script.Stop();
        ASSERT_FALSE(lines.empty()) << "the menu opened";
        // Compares the full text, so a changed mnemonic or shortcut fails as well as a missing
        // line. Gives -1 when there is none.
        auto find = [&](const std::string& line) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == line)
                    return (int)i;
            return -1;
        };
        for (const char* line : { "&Hint\tH", "&Check\tC", "&Back to last correct\tCtrl+B", "&Undo\tCtrl+Z",
                                  "&Redo\tCtrl+Y", "Re&start\tCtrl+R", "Solving &path...\tS",
                                  "Sa&ve progress...\tCtrl+S", "&Analyse collection\tF8", "Cancel a&nalysis\tEsc",
                                  "Collection &window...\tCtrl+Shift+L", "Print boo&klet...\tCtrl+Shift+P" })
            EXPECT_GE(find(line), 0) << line;
        int analyse = find("&Analyse collection\tF8"), cancel = find("Cancel a&nalysis\tEsc");
        // Makes sure that both were found before they are used as indexes into states.
        ASSERT_GE(analyse, 0);
        ASSERT_GE(cancel, 0);
        EXPECT_FALSE(states[analyse] & MF_GRAYED) << "a load is on the board";
        EXPECT_TRUE(states[cancel] & MF_GRAYED) << "no analysis is running";
        int undo = find("&Undo\tCtrl+Z"), pencil = find("Pencil marks (set by the program)");
        ASSERT_GE(undo, 0);
        ASSERT_GE(pencil, 0);
        EXPECT_TRUE(states[undo] & MF_GRAYED) << "nothing to undo yet";
        EXPECT_TRUE(states[pencil] & MF_CHECKED) << "the host shows pencil marks";
        EXPECT_TRUE(states[pencil] & MF_GRAYED) << "the host owns the toggle";
    }
    // A command chosen in the menu runs: Hint by its letter.
    std::string line = kUniqueSolved;
    line[40] = '.';
    // A new puzzle with a single possible step, so the words the chosen command brings up are
    // known.
    ASSERT_TRUE(m_board.LoadFromString(line.c_str(), 81));
    ChooseFromMenu('H');
    EXPECT_TRUE(Has(zt::WindowText(m_board.m_hWnd), "A full house")) << zt::WindowText(m_board.m_hWnd);
    // And one of the collection's: Analyse collection by its letter.
    ChooseFromMenu('A');
    // The analysis goes on after the menu has closed, so its closing message is waited for.
    EXPECT_TRUE(zt::PumpUntil([&] { return Has(zt::WindowText(m_board.m_hWnd), "Analysed 1 puzzle"); }, 5000))
        << zt::WindowText(m_board.m_hWnd);
}

std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    // GetTempPath ends its result with a backslash, so the name can follow directly.
    return std::string(dir) + name;
}

std::string FileText(const std::string& path)
{
    // Binary mode keeps line ends as they are, so two reads compare byte for byte. A file that
    // cannot be opened gives an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The visible dialogs of this process: the save dialog (it has a file name field) and the
// question a message box asks.
struct Dialogs
{
    // NULL means that no such dialog is up. Both can be set at once, when the question stands over
    // the save dialog.
    HWND save = NULL, question = NULL;
};

// Keeps returning TRUE so that the enumeration covers every top-level window, as both dialogs may
// be up and their order is not known.
BOOL CALLBACK CollectDialog(HWND h, LPARAM lp)
{
    Dialogs* d = (Dialogs*)lp;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    char cls[16] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (pid != ::GetCurrentProcessId() || !::IsWindowVisible(h) || lstrcmpA(cls, "#32770") != 0)
        return TRUE;
    // Either of the two ids will do for the file name field. The test for it comes first, so a
    // save dialog is never taken for the question.
    if (::GetDlgItem(h, 0x047c) != NULL || ::GetDlgItem(h, 0x0480) != NULL) // cmb13, edt1
        d->save = h;
    else if (Has(zt::MessageBoxText(h), "exist"))
        d->question = h;
    return TRUE;
}

Dialogs FindDialogs()
{
    Dialogs d;
    ::EnumWindows(CollectDialog, (LPARAM)&d);
    return d;
}

// Types path into the save dialog that is up and presses Save.
bool SaveAs(const std::string& path)
{
    Dialogs d = FindDialogs();
    // Returning false makes the script try again later. While the question is up the save dialog
    // is still behind it, and must not be filled in a second time.
    if (d.save == NULL || d.question != NULL)
        return false;
    HWND name = ::GetDlgItem(d.save, 0x047c);
    if (name == NULL)
        name = ::GetDlgItem(d.save, 0x0480);
    ::SetWindowTextA(name, path.c_str());
    zt::PressButton(d.save, IDOK);
    return true;
}

TEST_F(PlayTest, SaveProgressWritesWhatALoadRestoresAndAsksBeforeReplacing)
{
    std::string path = TempPath("zt_play_progress.sdk");
    ::DeleteFileA(path.c_str());
    // A right digit and a crossed-out mark, so the file has both kinds of work to keep. The file
    // of an earlier run was deleted above, so the first save has nothing to ask about.
    Cursor(kEmpty);
    Key('0' + SolutionAt(kEmpty));
    Cursor(kPeer);
    unsigned m = Marks(kPeer);
    int d = 1;
    while (!(m >> (d - 1) & 1))
        ++d;
    Key('0' + d, true);
    // Taken before the file is written. The descriptions tell givens from placed digits and list
    // the marks, which the values alone do not.
    std::vector<std::string> values, descriptions;
    for (int c = 0; c < 81; ++c)
    {
        values.push_back(Value(c));
        descriptions.push_back(Description(c));
    }
    zt::Pixels grid = Render();

    zt::ModalScript script;
    // Ctrl+S does not return until the save dialog closes, so the answer to it must be scripted
    // and started first.
    script.Then([&] { return SaveAs(path); });
    script.Start();
    Key('S', true);
    script.Stop();
    EXPECT_TRUE(script.Finished());
    std::string saved = FileText(path);
    ASSERT_FALSE(saved.empty()) << "the file is written";
    EXPECT_TRUE(Has(saved, "[Puzzle]") && Has(saved, "[State]") && Has(saved, "[PencilMarks]")) << saved;

    // Saving again over it asks first; No leaves the file as it was.
    Cursor(41);
    // Makes the board differ from the saved file, so that a file replaced in spite of No would
    // show in the comparison.
    Key('1');
    bool asked = false;
    zt::ModalScript again;
    // The steps run in order, each once the one before has returned true: give the name, answer
    // No, then cancel the save dialog.
    again.Then([&] { return SaveAs(path); })
        .Then([&] {
            HWND box = FindDialogs().question;
            if (box == NULL)
                return false;
            asked = true;
            zt::PressButton(box, IDNO);
            return true;
        })
        .Then([&] {
            // After No the save dialog is still open. Waiting until the question is gone keeps
            // Cancel from being pressed too early.
            Dialogs d = FindDialogs();
            if (d.save == NULL || d.question != NULL)
                return false;
            zt::PressButton(d.save, IDCANCEL);
            return true;
        });
    again.Start();
    Key('S', true);
    again.Stop();
    EXPECT_TRUE(asked) << "replacing a file is asked about";
    EXPECT_EQ(saved, FileText(path)) << "and No keeps it";

    // A load of the file restores the work: digits told from givens, the crossed-out mark.
    ASSERT_TRUE(m_board.LoadFromFile(path.c_str())) << m_board.GetLastLoadError();
    Settle();
    // The 1 entered in cell 41 after saving is not in the file, so the load has to take it away
    // again.
    for (int c = 0; c < 81; ++c)
    {
        EXPECT_EQ(values[c], Value(c)) << c;
        EXPECT_EQ(descriptions[c], Description(c)) << c;
    }
    EXPECT_TRUE(SameIn(grid, Render(), Layout().grid));
    Cursor(kEmpty);
    // Delete leaves a given alone, so a cell that empties must have come back as the user's entry.
    Key(VK_DELETE);
    EXPECT_EQ("empty", Value(kEmpty)) << "a restored digit is the user's, not a given";
    ::DeleteFileA(path.c_str());
}

TEST_F(PlayTest, TheSolvingPathListsEveryStepAndShowsTheChosenOne)
{
    zentile::steps::Rater rater;
    std::uint8_t givens[81];
    for (int c = 0; c < 81; ++c)
        givens[c] = kUnique[c] == '.' ? 0 : (std::uint8_t)(kUnique[c] - '0');
    std::vector<zentile::steps::Step> path;
    rater.Rate(givens, &path);
    // The script picks the line with index 10, so the path needs at least eleven steps.
    ASSERT_GT(path.size(), 10u);
    m_host.SetFocus(); // no focus cue, so only the dialog's choice can change the grid
    zt::Pixels before = Screen();
    // Stays -1 if the dialog never comes up, which then fails the count after the script.
    int listed = -1;
    std::string first, words;
    bool changed = false;
    zt::ModalScript script;
    script.Then([&] {
        HWND dlg = zt::FindProcessWindow("#32770", "Solving Path");
        if (dlg == NULL)
            return false;
        HWND list = ::GetDlgItem(dlg, 1301);
        listed = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
        // The list fills while the dialog is already open, so the script comes back until each
        // step has its line.
        if (listed < (int)path.size())
            return false; // still being worked out
        char text[512] = "";
        ::SendMessageA(list, LB_GETTEXT, 0, (LPARAM)text);
        // Setting the selection sends no notification, so the LBN_SELCHANGE that a click would
        // cause is sent after it. The dialog then shows the step's words and changes the board.
        first = text;
        ::SendMessageA(list, LB_SETCURSEL, 10, 0);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(1301, LBN_SELCHANGE), (LPARAM)list);
        words = zt::WindowText(::GetDlgItem(dlg, 1302));
        ::UpdateWindow(m_board.m_hWnd);
        // Captured while the dialog is still open, since closing it gives the board its own grid
        // back. UpdateWindow has the board paint at once instead of waiting for its next paint
        // message.
        zt::Pixels at = zt::CaptureClient(m_board.m_hWnd);
        changed = !SameIn(before, at, Layout().grid);
        zt::PressButton(dlg, IDCANCEL);
        return true;
    });
    script.Start();
    // Sent straight to the board, so it works although the host has the focus. It returns once the
    // script has closed the dialog.
    Key('S');
    script.Stop();
    // The focus may have moved with the dialog, so it is put back on the host to compare with
    // before on equal terms.
    m_host.SetFocus();
    EXPECT_EQ((int)path.size(), listed);
    EXPECT_TRUE(Has(first, zentile::steps::StepName(path[0]))) << first;
    EXPECT_EQ(zentile::steps::Describe(path[10]), words);
    EXPECT_TRUE(changed) << "the board shows the grid at the chosen step";
    EXPECT_TRUE(SameIn(before, Screen(), Layout().grid)) << "and its own again when the dialog closes";
}

} // namespace
} // namespace ztb
