// The collection workbench: F8 analyses the loaded collection (progress under the grid, Esc
// stops it), Ctrl+Shift+L lists it with verdicts and ratings, sorted and filtered, a chosen
// row shows on the board, and Export... writes the shown rows as a file the board reads back.
#include "collection_fixture.h"
#include "msaa_support.h"
#include "reader.h"
#include <oleacc.h>
#include <commctrl.h>
#include <fstream>
#include <sstream>

namespace ztc {
namespace {

using Texts = std::vector<std::string>;

// The number after `lead` in text ("Analysing 1,234 of ..."), thousands' commas and all.
bool Counted(const std::string& text, const char* lead, int* pN)
{
    size_t at = text.find(lead);
    if (at == std::string::npos)
        return false;
    at += strlen(lead);
    int n = 0;
    bool any = false;
    for (; at < text.size() && (isdigit((unsigned char)text[at]) || text[at] == ','); ++at)
        if (text[at] != ',')
        {
            n = n * 10 + (text[at] - '0');
            any = true;
        }
    *pN = n;
    return any;
}

// Dispatches one message at a time until done() (the analysis's timer is always due while it
// runs, so a pump that empties the queue first would not stop before the analysis does).
bool PumpEachUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        MSG msg;
        if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

enum Col { kNumber, kTitle, kGivens, kVerdict, kER, kEP, kED, kHardest };

TEST_F(CollectionTest, AnalysisGivesEveryRowItsVerdictAndRating)
{
    Load(Items());
    AnalyseAll();
    EXPECT_NE(BoardText().find("Analysed 8 puzzles in"), std::string::npos) << BoardText();
    ASSERT_TRUE(OpenWindow() != NULL) << "Ctrl+Shift+L opens the collection window";
    HWND list = List();
    ASSERT_EQ(8, RowCount(list));
    const char* expect[8][8] = {
        { "1", "Gamma", "80", "one", "1.0", "1.0", "1.0", "Full house" },
        { "2", "alpha", "22", "several", "", "", "", "" },
        { "3", "", "72", "one", "1.2", "1.2", "1.2", "Hidden single" },
        { "4", "Beta", "24", "none", "", "", "", "" },
        { "5", "beta two", "80", "one", "1.0", "1.0", "1.0", "Full house" },
        { "6", "delta", "24", "clash", "", "", "", "" },
        { "7", "Epsilon", "23", "one", "3.4", "1.2", "1.2", "Hidden pair" },
        { "8", "zeta", "30", "one", "1.2", "1.2", "1.2", "Hidden single" },
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(expect[r][c], CellText(list, r, c)) << "row " << r + 1 << ", column " << c;
    EXPECT_EQ("Showing 8 of 8 puzzles", CountText());
    // One window a board: the keys again bring the same one forward.
    HWND first = Window();
    EXPECT_EQ(first, OpenWindow());
    EXPECT_EQ(m_host.m_hWnd, ::GetWindow(first, GW_OWNER)) << "owned by the host's window";
}

// A control's rectangle in its dialog's client coordinates.
RECT ChildRect(HWND dlg, int id)
{
    RECT r = {};
    ::GetWindowRect(::GetDlgItem(dlg, id), &r);
    ::MapWindowPoints(NULL, dlg, (LPPOINT)&r, 2);
    return r;
}

TEST_F(CollectionTest, TheWindowResizesWithTheListTakingTheRoom)
{
    Load(Items());
    HWND dlg = OpenWindow();
    ASSERT_TRUE(dlg != NULL);
    EXPECT_TRUE(::GetWindowLongA(dlg, GWL_STYLE) & WS_THICKFRAME) << "a sizing border";
    const RECT list = ChildRect(dlg, 1307), close = ChildRect(dlg, IDCANCEL), analyse = ChildRect(dlg, 1308),
               verdict = ChildRect(dlg, 1301);
    RECT w;
    ::GetWindowRect(dlg, &w);
    ::SetWindowPos(dlg, NULL, 0, 0, w.right - w.left + 200, w.bottom - w.top + 120, SWP_NOMOVE | SWP_NOZORDER);
    zt::PumpPending();
    const RECT list2 = ChildRect(dlg, 1307), close2 = ChildRect(dlg, IDCANCEL), analyse2 = ChildRect(dlg, 1308),
               verdict2 = ChildRect(dlg, 1301);
    EXPECT_EQ(list.right - list.left + 200, list2.right - list2.left);
    EXPECT_EQ(list.bottom - list.top + 120, list2.bottom - list2.top);
    EXPECT_EQ(close.left + 200, close2.left) << "Close keeps to the right";
    EXPECT_EQ(close.top + 120, close2.top) << "and to the bottom";
    EXPECT_EQ(analyse.left, analyse2.left);
    EXPECT_EQ(analyse.top + 120, analyse2.top);
    EXPECT_TRUE(::EqualRect(&verdict, &verdict2)) << "the filters stay where they are";
    // Not smaller than a usable window.
    ::SetWindowPos(dlg, NULL, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
    zt::PumpPending();
    ::GetWindowRect(dlg, &w);
    EXPECT_GT(w.right - w.left, 200);
    EXPECT_GT(w.bottom - w.top, 150);
}

TEST_F(CollectionTest, HeaderClicksSortAndFiltersNarrowTheRows)
{
    Load(Items());
    AnalyseAll();
    ASSERT_TRUE(OpenWindow() != NULL);
    HWND list = List();
    struct Case
    {
        int column;
        Texts numbers; // the "No." column after the click
    } clicks[] = {
        { kER, { "7", "3", "8", "1", "5", "2", "4", "6" } },      // ratings hardest first, ties by number
        { kER, { "1", "5", "3", "8", "7", "2", "4", "6" } },      // again: easiest first
        { kTitle, { "2", "4", "5", "6", "7", "1", "8", "3" } },   // letters in either case; untitled last
        { kGivens, { "2", "7", "4", "6", "8", "3", "1", "5" } },
        { kNumber, { "1", "2", "3", "4", "5", "6", "7", "8" } },
        { kNumber, { "8", "7", "6", "5", "4", "3", "2", "1" } },
    };
    for (const Case& c : clicks)
    {
        SCOPED_TRACE("click on column " + std::to_string(c.column));
        ClickHeader(c.column);
        EXPECT_EQ(c.numbers, ColumnTexts(list, kNumber));
    }
    ClickHeader(kNumber); // back to the file's order

    ChooseVerdict(1); // one solution
    EXPECT_EQ((Texts{ "1", "3", "5", "7", "8" }), ColumnTexts(list, kNumber));
    EXPECT_EQ("Showing 5 of 8 puzzles (3 filtered out)", CountText());
    SetFilterText(1302, "1.1"); // ER from 1.1
    EXPECT_EQ((Texts{ "3", "7", "8" }), ColumnTexts(list, kNumber));
    SetFilterText(1303, "2"); // to 2.0
    EXPECT_EQ((Texts{ "3", "8" }), ColumnTexts(list, kNumber));
    EXPECT_EQ("Showing 2 of 8 puzzles (6 filtered out)", CountText());
    SetFilterText(1302, "");
    SetFilterText(1303, "");
    ChooseVerdict(0);
    SetFilterText(1305, "BETA");
    EXPECT_EQ((Texts{ "4", "5" }), ColumnTexts(list, kNumber));
    EXPECT_EQ((Texts{ "Beta", "beta two" }), ColumnTexts(list, kTitle));
    // The technique: "Any" first, then the scale's techniques in order (Full house first).
    SetFilterText(1305, "");
    HWND tech = ::GetDlgItem(Window(), 1304);
    ::SendMessageA(tech, CB_SETCURSEL, 1, 0);
    ::SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(1304, CBN_SELCHANGE), (LPARAM)tech);
    zt::PumpPending();
    EXPECT_EQ((Texts{ "1", "5" }), ColumnTexts(list, kNumber));
    EXPECT_EQ("Showing 2 of 8 puzzles (6 filtered out)", CountText());
}

// The header's arrows, one for each column: 0, HDF_SORTUP or HDF_SORTDOWN.
std::vector<int> Arrows(HWND list)
{
    HWND header = (HWND)::SendMessageA(list, LVM_GETHEADER, 0, 0);
    std::vector<int> arrows;
    for (int c = 0; c <= kHardest; ++c)
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        ::SendMessageA(header, HDM_GETITEMA, c, (LPARAM)&item);
        arrows.push_back(item.fmt & (HDF_SORTUP | HDF_SORTDOWN));
    }
    return arrows;
}

std::vector<int> ArrowOn(int column, int arrow)
{
    std::vector<int> arrows(kHardest + 1, 0);
    arrows[column] = arrow;
    return arrows;
}

TEST_F(CollectionTest, TheWindowOpensOnTheBoardsPuzzleWithOnlyTheSortedColumnMarked)
{
    Load(Items());
    AnalyseAll();
    ASSERT_TRUE(OpenWindow() != NULL);
    EXPECT_EQ(ArrowOn(kNumber, HDF_SORTUP), Arrows(List())) << "the file's order";
    LVITEMA sel = {};
    sel.stateMask = sel.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(List(), LVM_SETITEMSTATE, 6, (LPARAM)&sel);
    zt::PumpPending();
    struct Case
    {
        int column;
        int arrow; // on that column alone after the click
    } clicks[] = {
        { kER, HDF_SORTDOWN }, { kER, HDF_SORTUP },     { kTitle, HDF_SORTUP },  { kTitle, HDF_SORTDOWN },
        { kGivens, HDF_SORTUP }, { kNumber, HDF_SORTUP }, { kNumber, HDF_SORTDOWN }, { kED, HDF_SORTDOWN },
    };
    for (const Case& c : clicks)
    {
        SCOPED_TRACE("click on column " + std::to_string(c.column));
        ClickHeader(c.column);
        EXPECT_EQ(ArrowOn(c.column, c.arrow), Arrows(List()));
    }
    // Opened again: the same order, marked, and the board's puzzle the one row selected and
    // focused.
    ::SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    zt::PumpPending();
    ASSERT_TRUE(Window() == NULL);
    ASSERT_TRUE(OpenWindow() != NULL);
    HWND list = List();
    EXPECT_EQ(ArrowOn(kED, HDF_SORTDOWN), Arrows(list));
    EXPECT_EQ(1, (int)::SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0));
    const int selected = (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    EXPECT_EQ("Epsilon", CellText(list, selected, kTitle));
    EXPECT_EQ(selected, (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED));
}

TEST_F(CollectionTest, ChoosingARowShowsThatPuzzleOnTheBoard)
{
    Load(Items());
    ASSERT_TRUE(OpenWindow() != NULL) << "the window opens before any analysis too";
    HWND list = List();
    EXPECT_EQ("", CellText(list, 6, kVerdict)) << "not analysed yet";
    EXPECT_EQ("23", CellText(list, 6, kGivens));
    EXPECT_EQ("Showing 8 of 8 puzzles, none analysed", CountText());
    EXPECT_EQ(0u, BoardText().find("Gamma")) << BoardText();
    LVITEMA sel = {};
    sel.stateMask = sel.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 6, (LPARAM)&sel);
    zt::PumpPending();
    EXPECT_EQ(0u, BoardText().find("Epsilon")) << BoardText();
    EXPECT_NE(BoardText().find("7 of 8"), std::string::npos) << BoardText();
    // Sorted otherwise, the row chosen stays chosen, and another row shows its own puzzle.
    ClickHeader(kTitle);
    EXPECT_EQ("Epsilon", CellText(list, (int)::SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED), kTitle));
    ::SendMessageA(list, LVM_SETITEMSTATE, 0, (LPARAM)&sel);
    zt::PumpPending();
    EXPECT_EQ(0u, BoardText().find("alpha")) << BoardText();
    EXPECT_NE(BoardText().find("2 of 8"), std::string::npos) << BoardText();
}

TEST_F(CollectionTest, EscapeStopsTheAnalysisAndKeepsTheRowsDone)
{
    // A collection of a hard puzzle (a widely published one, rated with dynamic chains), so the
    // analysis is still running when Esc comes: as soon as the progress line shows rows done.
    const std::string hard = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
    Load(std::vector<Item>(60, Item{ "", hard }));
    PressKey(m_board.m_hWnd, VK_F8);
    int done = 0;
    ASSERT_TRUE(PumpEachUntil([&] { return Counted(BoardText(), "Analysing ", &done) && done > 0; }, 30000))
        << BoardText();
    EXPECT_NE(BoardText().find(" of 60"), std::string::npos) << BoardText();
    // The board wants Esc now (a dialog host would otherwise take it as Cancel).
    MSG esc = { m_board.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, {} };
    EXPECT_TRUE(::SendMessageA(m_board.m_hWnd, WM_GETDLGCODE, VK_ESCAPE, (LPARAM)&esc) & DLGC_WANTMESSAGE);
    PressKey(m_board.m_hWnd, VK_ESCAPE);
    std::string stopped = BoardText();
    int kept = 0;
    ASSERT_TRUE(Counted(stopped, "Analysis stopped at ", &kept)) << stopped;
    EXPECT_GE(kept, done);
    EXPECT_LT(kept, 60);
    // Nothing runs on afterwards, and Esc belongs to the host again.
    PumpEachUntil([] { return false; }, 1000);
    EXPECT_EQ(stopped, BoardText());
    EXPECT_FALSE(::SendMessageA(m_board.m_hWnd, WM_GETDLGCODE, VK_ESCAPE, (LPARAM)&esc) & DLGC_WANTMESSAGE);

    ASSERT_TRUE(OpenWindow() != NULL);
    HWND list = List();
    ASSERT_EQ(60, RowCount(list));
    for (int r = 0; r < 60; ++r)
        ASSERT_EQ(r < kept ? "one" : "", CellText(list, r, kVerdict)) << "row " << r + 1;
    EXPECT_NE(CellText(list, 0, kER), "");
    EXPECT_EQ("Showing 60 of 60 puzzles, " + std::to_string(kept) + " analysed", CountText());
}

TEST_F(CollectionTest, AnotherFileOfTheSameSizeAndFirstPuzzleIsAnalysedAfresh)
{
    std::vector<Item> items = Items();
    Load(items);
    AnalyseAll();
    items.back().line = items[1].line; // the last puzzle now has several solutions
    Load(items);
    ASSERT_TRUE(OpenWindow() != NULL);
    EXPECT_EQ("", CellText(List(), 0, kVerdict)) << "the rows of the other file are not this one's";
    EXPECT_EQ(BoardText().find("Analysed"), std::string::npos) << BoardText();
    AnalyseAll();
    EXPECT_EQ("several", CellText(List(), 7, kVerdict));
    // The same puzzles loaded again keep their rows.
    Load(items);
    zt::PumpPending();
    EXPECT_EQ("several", CellText(List(), 7, kVerdict));
    EXPECT_EQ("one", CellText(List(), 0, kVerdict));
}

// A visible dialog (a message box) owned by hOwner.
struct OwnedSearch
{
    HWND owner, found;
};

BOOL CALLBACK FindOwned(HWND h, LPARAM lp)
{
    OwnedSearch* p = (OwnedSearch*)lp;
    char cls[16] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::GetWindow(h, GW_OWNER) == p->owner)
    {
        p->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND QuestionOver(HWND hOwner)
{
    OwnedSearch f = { hOwner, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindOwned, (LPARAM)&f);
    return f.found;
}

// Export... with a name typed into the save dialog; answers the question to replace a file
// with `replace` (IDYES or IDNO) when one comes. Gives whether the dialog saw it through.
bool ExportTo(HWND window, const std::string& path, int replace, bool* asked, std::string* question)
{
    *asked = false;
    zt::ModalScript script(25, 20000);
    script
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Save");
            if (h == NULL || (::GetDlgItem(h, 1148) == NULL && ::GetDlgItem(h, 1152) == NULL))
                return false;
            ::SendMessageA(h, CDM_SETCONTROLTEXT, ::GetDlgItem(h, 1148) ? 1148 : 1152, (LPARAM)path.c_str());
            zt::PressButton(h, IDOK);
            return true;
        })
        .Then([&] {
            // Either the question comes, or the dialog has gone.
            HWND save = zt::FindProcessWindow("#32770", "Save");
            if (HWND box = save ? QuestionOver(save) : NULL)
            {
                *asked = true;
                *question = zt::MessageBoxText(box);
                zt::PressButton(box, replace);
                return true;
            }
            return zt::FindProcessWindow("#32770", "Save") == NULL;
        })
        .Then([&] {
            HWND h = zt::FindProcessWindow("#32770", "Save");
            if (h != NULL && QuestionOver(h) == NULL)
                zt::PressButton(h, IDCANCEL); // not replaced: the dialog stays until cancelled
            return h == NULL || QuestionOver(h) == NULL;
        })
        .Start();
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(1309, BN_CLICKED), (LPARAM)::GetDlgItem(window, 1309));
    // The last steps may come after the dialog has gone.
    zt::PumpUntil([&] { return script.Finished(); }, 3000);
    return script.Finished();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST_F(CollectionTest, ExportWritesTheShownRowsAsAFileTheBoardReadsBack)
{
    Load(Items());
    AnalyseAll();
    ASSERT_TRUE(OpenWindow() != NULL);
    ChooseVerdict(1);  // one solution
    ClickHeader(kER); // hardest first
    HWND list = List();
    const Texts numbers = ColumnTexts(list, kNumber), titles = ColumnTexts(list, kTitle);
    ASSERT_EQ((Texts{ "7", "3", "8", "1", "5" }), numbers);

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "zt-export-" + std::to_string(::GetCurrentProcessId()) + ".txt";
    ::DeleteFileA(path.c_str());
    bool asked = false;
    std::string question;
    ASSERT_TRUE(ExportTo(Window(), path, IDYES, &asked, &question));
    EXPECT_FALSE(asked) << "a new file needs no question: " << question;
    const std::string text = ReadAll(path);
    zentile::ReadResult back = zentile::ReadPuzzles(text);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(numbers.size(), back.puzzles.size());
    const std::vector<Item> items = Items();
    const char* ratings[] = { "ED=3.4/1.2/1.2", "ED=1.2/1.2/1.2", "ED=1.2/1.2/1.2", "ED=1.0/1.0/1.0", "ED=1.0/1.0/1.0" };
    for (size_t k = 0; k < numbers.size(); ++k)
    {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const Item& want = items[std::stoi(numbers[k]) - 1];
        zentile::Puzzle got = back.puzzles[k];
        EXPECT_EQ(std::string(want.line), zentile::FormatLine(got.givens));
        EXPECT_EQ(titles[k], got.title);
        EXPECT_EQ(ratings[k], got.comment);
        EXPECT_NE(text.find(want.line + "\t" + ratings[k] + "\r\n"), std::string::npos);
    }

    // Another export to the same name asks first; No keeps the file as it was.
    ChooseVerdict(0);
    ASSERT_TRUE(ExportTo(Window(), path, IDNO, &asked, &question));
    EXPECT_TRUE(asked) << "the save dialog asks before replacing a file";
    EXPECT_EQ(text, ReadAll(path));
    // Yes replaces it with all eight rows.
    ASSERT_TRUE(ExportTo(Window(), path, IDYES, &asked, &question));
    EXPECT_TRUE(asked);
    EXPECT_EQ(8u, zentile::ReadPuzzles(ReadAll(path)).puzzles.size());
    ::DeleteFileA(path.c_str());
}

// The accessible status (the table's description) as a client reads it.
std::string AccessibleStatus(HWND board)
{
    IAccessible* acc = nullptr;
    if (::AccessibleObjectFromWindow(board, (DWORD)OBJID_CLIENT, IID_IAccessible, (void**)&acc) != S_OK)
        return "(no accessible object)";
    BSTR b = nullptr;
    acc->get_accDescription(zt::Child(CHILDID_SELF), &b);
    acc->Release();
    return zt::Take(b);
}

TEST_F(CollectionTest, TheProgressIsInTheAccessibleStatusAndGoesWithANewLoad)
{
    ::CoInitialize(NULL);
    const std::string hard = "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..";
    Load(std::vector<Item>(60, Item{ "", hard }));
    PressKey(m_board.m_hWnd, VK_F8);
    int done = 0;
    EXPECT_TRUE(PumpEachUntil([&] { return Counted(AccessibleStatus(m_board.m_hWnd), "Analysing ", &done) && done > 0; }, 10000))
        << AccessibleStatus(m_board.m_hWnd);
    EXPECT_NE(AccessibleStatus(m_board.m_hWnd).find(" of 60"), std::string::npos) << AccessibleStatus(m_board.m_hWnd);
    // A new load while it runs: the analysis of the old puzzles stops, its note goes, and the
    // rows are those of the new load, none analysed.
    const std::vector<Item> all = Items();
    Load(std::vector<Item>(all.begin(), all.begin() + 2));
    EXPECT_EQ(AccessibleStatus(m_board.m_hWnd).find("Analys"), std::string::npos) << AccessibleStatus(m_board.m_hWnd);
    ASSERT_TRUE(OpenWindow() != NULL);
    EXPECT_EQ(2, RowCount(List()));
    EXPECT_EQ("", CellText(List(), 0, kVerdict));
    PumpEachUntil([] { return false; }, 500);
    EXPECT_EQ("", CellText(List(), 0, kVerdict)) << "nothing analyses the new load unasked";
    AnalyseAll();
    EXPECT_NE(AccessibleStatus(m_board.m_hWnd).find("Analysed 2 puzzles in"), std::string::npos)
        << AccessibleStatus(m_board.m_hWnd);
    EXPECT_EQ("several", CellText(List(), 1, kVerdict));
    ::CoUninitialize();
}

} // namespace
} // namespace ztc
