// Both programs as a screen reader meets them: started as processes of their own, driven from
// outside with keys only, the board read through AccessibleObjectFromWindow and its events
// caught by an out-of-context hook. Every expected text is worked out here from the puzzle.
#include "program_support.h"
#include "msaa_support.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <vector>

ZT_TEST_APP("Accessibility tests", "")

namespace {

using zt::Child;
using zt::Take;

// Row by row from the top left, with a dot for an empty cell. Index i here is child i + 1 of the
// board, since child 0 is the board itself.
const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// COM for this thread, for the length of a test.
struct ComScope
{
    ComScope() { ::CoInitialize(NULL); }
    ~ComScope() { ::CoUninitialize(); }
};

// One reference, released at the end.
template <class T>
struct Ref
{
    // Open to callers so that a COM call can write its result through &p. Copying is deleted
    // because two copies would release one reference twice.
    T* p = nullptr;
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref()
    {
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
};

// The result code stays beside the text, so a test can tell a refused call from an empty string.
struct Words
{
    HRESULT hr;
    std::string text;
};

// Here and in the two readers below, id is CHILDID_SELF for the board or 1-81 for a cell. The
// string starts as null, so a call that fails without writing leaves no stray pointer for Take.
Words Name(IAccessible* a, LONG id)
{
    BSTR b = nullptr;
    HRESULT hr = a->get_accName(Child(id), &b);
    return { hr, Take(b) };
}
Words Value(IAccessible* a, LONG id)
{
    BSTR b = nullptr;
    HRESULT hr = a->get_accValue(Child(id), &b);
    return { hr, Take(b) };
}
Words Description(IAccessible* a, LONG id)
{
    BSTR b = nullptr;
    HRESULT hr = a->get_accDescription(Child(id), &b);
    return { hr, Take(b) };
}
// The getter is passed as a member pointer because role and state share one signature. The result
// is -1 if the call fails or answers with something other than a number; a role, for one, may also
// be a string.
LONG Int(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG id)
{
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED((a->*get)(Child(id), &v)) || v.vt != VT_I4)
        return -1;
    return v.lVal;
}

// What the board must say of cell i of kPuzzle with pencil marks shown: worked out from the
// givens alone.
std::string ExpectedDescription(int i)
{
    // The division comes before the multiplication, to round down to the first box of the band:
    // cell 41 is r 4, c 5, so b is 3 + 1 = 4 and the text says box 5.
    int r = i / 9, c = i % 9, b = r / 3 * 3 + c / 3;
    std::string text = "box " + std::to_string(b + 1);
    if (kPuzzle[i] != '.')
        return text + ", given";
    bool used[10] = {};
    // The scan also passes cell i itself, which is empty by now and adds nothing. For cell 2, the
    // row gives 5, 3 and 7, the column 8, and the box 6 and 9 besides, so the text ends in
    // "candidates 1 2 4".
    for (int j = 0; j < 81; ++j)
    {
        int rj = j / 9, cj = j % 9;
        if (kPuzzle[j] != '.' && (rj == r || cj == c || (rj / 3 == r / 3 && cj / 3 == c / 3)))
            used[kPuzzle[j] - '0'] = true;
    }
    text += ", candidates";
    for (int d = 1; d <= 9; ++d)
        if (!used[d])
            text += " " + std::to_string(d);
    return text;
}

// EnumChildWindows also visits children of children, so the board is found however deep it sits.
// Returning FALSE ends the search at the first match; with no match the caller's handle stays as
// it was, NULL in SetUp.
BOOL CALLBACK FindBoard(HWND h, LPARAM p)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpA(cls, "ZentileBoard") == 0)
    {
        *(HWND*)p = h;
        return FALSE;
    }
    return TRUE;
}

// The keyboard focus of another program's thread.
HWND FocusOf(HWND hWnd)
{
    // GetFocus would only report on the calling thread's own input queue, so the other thread is
    // asked through GetGUIThreadInfo, which fails unless cbSize is set first.
    GUITHREADINFO gti = {};
    gti.cbSize = sizeof(gti);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, NULL), &gti) ? gti.hwndFocus : NULL;
}

// A key as the other program's message loop gets it: posted to its focus.
void PressKey(HWND hWnd, UINT vk)
{
    // The focus is looked up anew for each key, since a Tab may have moved it. The last argument
    // mimics a real keystroke: repeat count 1, and on the release also the two top bits, for a key
    // that was down and is now going up.
    HWND target = FocusOf(hWnd);
    ::PostMessageA(target, WM_KEYDOWN, vk, 1);
    ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

// Pixels of exactly the highlight colour (the cursor's cue) on the screen inside r (screen
// coordinates).
int HighlightPixels(const RECT& r)
{
    // The copy comes from the screen and not from the window, so whatever covers the board is
    // counted as well.
    zt::Pixels px = zt::RenderToMemory(r.right - r.left, r.bottom - r.top, [&](HDC hdc) {
        HDC screen = ::GetDC(NULL);
        ::BitBlt(hdc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        ::ReleaseDC(NULL, screen);
    });
    // Only exact matches count, so edge pixels blended with another colour are left out.
    unsigned want = zt::Rgb(::GetSysColor(COLOR_HIGHLIGHT));
    int n = 0;
    for (unsigned p : px.data)
        n += p == want;
    return n;
}

struct Host
{
    const char* exe;
    bool dialog; // ZentileDlg: loads from the clipboard; ZentileSDI: imports a file
};

// Each test gets a process of its own, so no puzzle, cursor position or focus carries over from
// one test to the next.
class A11yClient : public ::testing::TestWithParam<Host>
{
protected:
    void SetUp() override
    {
        m_program.reset(new zt::RunningProgram(GetParam().exe));
        // A failed ASSERT here skips the test body, but TearDown still runs, which is why it
        // checks each member before using it.
        ASSERT_TRUE(m_program->started) << GetParam().exe;
        ::EnumChildWindows(m_program->hWnd, FindBoard, (LPARAM)&m_board);
        ASSERT_TRUE(m_board != NULL) << "the board window";
        ASSERT_TRUE(SUCCEEDED(::AccessibleObjectFromWindow(m_board, (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                           (void**)&m_acc.p)));
        ASSERT_TRUE(m_acc.p != nullptr);
    }
    void TearDown() override
    {
        if (m_acc.p)
        {
            // The reference goes back while the program it points into is still there. Setting the
            // pointer to null keeps the destructor of Ref from releasing it a second time.
            m_acc.p->Release();
            m_acc.p = nullptr;
        }
        if (m_program)
            ::PostMessageA(m_program->hWnd, WM_CLOSE, 0, 0);
        m_program.reset();
        if (!m_file.empty())
            ::DeleteFileA(m_file.c_str());
    }

    // The board's own description carries its status; the cells have descriptions of their own.
    std::string Status() { return Description(m_acc.p, CHILDID_SELF).text; }

    // Loads text the way the program offers; true once the board's status changed.
    bool Load(const std::string& text)
    {
        // Taken before anything is sent, because the change is the only sign of completion. A load
        // that leaves the same status text therefore runs into the timeout and returns false.
        std::string before = Status();
        if (GetParam().dialog)
        {
            if (!zt::PutClipboardText(text))
                return false;
            ::PostMessageA(m_program->hWnd, WM_COMMAND, 32775, 0); // Load from Clipboard
        }
        else
        {
            char dir[MAX_PATH] = "";
            ::GetTempPathA(MAX_PATH, dir);
            // The path from GetTempPathA ends in a backslash, so the name can follow directly. A
            // second load in the same test overwrites the file, and TearDown deletes it.
            m_file = std::string(dir) + "a11y_puzzle.txt";
            // Share mode 0 keeps others from opening the file, so it has to be closed before the
            // import is asked for.
            HANDLE h = ::CreateFileA(m_file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
            DWORD written = 0;
            ::WriteFile(h, text.data(), (DWORD)text.size(), &written, NULL);
            ::CloseHandle(h);
            ::PostMessageA(m_program->hWnd, WM_COMMAND, 57601, 0); // Import
            // The import command is posted because a sent one would not return while its handler
            // waits in the file dialog, and the lines below have to fill that dialog in.
            HWND dlg = NULL;
            if (!zt::PumpUntil([&] { return (dlg = zt::FindWindowOfProcess(m_program->pi.dwProcessId, "#32770")) != NULL; }))
                return false;
            // The file name field is looked for under two ids, the second only when the dialog has
            // no control with the first.
            HWND name = ::GetDlgItem(dlg, 1148) ? ::GetDlgItem(dlg, 1148) : ::GetDlgItem(dlg, 1152);
            ::SendMessageA(name, WM_SETTEXT, 0, (LPARAM)m_file.c_str());
            ::PostMessageA(::GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
        }
        // The wait also ends on a failed read, as long as the status then says so: true means that
        // the program answered, not that a puzzle was loaded.
        return zt::PumpUntil([&] { return Status() != before; }, 10000);
    }

    // Tab from wherever the focus is until the board has it; the presses taken, -1: never.
    int TabToBoard()
    {
        // Round 0 looks before any key is pressed, so a board that already has the focus gives 0.
        // After a Tab the wait is longer, since the other program must first handle the key.
        for (int presses = 0; presses <= 6; ++presses)
        {
            if (zt::PumpUntil([&] { return FocusOf(m_board) == m_board; }, presses == 0 ? 200 : 1500))
                return presses;
            PressKey(m_board, VK_TAB);
        }
        return -1;
    }

    RECT ScreenRectOf(HWND h)
    {
        // A RECT is passed as its two corner points, which turns client coordinates into the
        // screen coordinates that the accessibility calls use.
        RECT r;
        ::GetClientRect(h, &r);
        ::MapWindowPoints(h, NULL, (POINT*)&r, 2);
        return r;
    }

    // Declared first and so destroyed last: COM must stay open until the members below have let go
    // of their interfaces.
    ComScope m_com;
    std::unique_ptr<zt::RunningProgram> m_program;
    HWND m_board = NULL;
    Ref<IAccessible> m_acc;
    std::string m_file;
};

TEST_P(A11yClient, TheBoardIsATableOf81CellsNamedAndValuedFromThePuzzle)
{
    EXPECT_EQ("Sudoku board", Name(m_acc.p, CHILDID_SELF).text);
    EXPECT_EQ(ROLE_SYSTEM_TABLE, Int(m_acc.p, &IAccessible::get_accRole, CHILDID_SELF));
    long count = 0;
    EXPECT_EQ(S_OK, m_acc->get_accChildCount(&count));
    EXPECT_EQ(81, count);
    EXPECT_NE(std::string::npos, Status().find("No puzzle")) << Status();

    ASSERT_TRUE(Load(kPuzzle)) << "the puzzle loads";
    VARIANT children[81];
    LONG got = 0;
    // Fewer children than asked for still count as success here (S_FALSE), so the number received
    // is checked separately.
    ASSERT_TRUE(SUCCEEDED(::AccessibleChildren(m_acc.p, 0, 81, children, &got)));
    ASSERT_EQ(81, got);
    for (int i = 0; i < 81; ++i)
    {
        SCOPED_TRACE(testing::Message() << "cell " << i);
        // A plain number, not an interface, means the cell is a simple element, reached through
        // the board's object with its child id.
        EXPECT_EQ(VT_I4, children[i].vt);
        EXPECT_EQ(i + 1, children[i].lVal);
        std::string name = "Row " + std::to_string(i / 9 + 1) + ", column " + std::to_string(i % 9 + 1);
        EXPECT_EQ(name, Name(m_acc.p, i + 1).text);
        EXPECT_EQ(kPuzzle[i] == '.' ? std::string("empty") : std::string(1, kPuzzle[i]), Value(m_acc.p, i + 1).text);
        EXPECT_EQ(ExpectedDescription(i), Description(m_acc.p, i + 1).text);
        EXPECT_EQ(ROLE_SYSTEM_CELL, Int(m_acc.p, &IAccessible::get_accRole, i + 1));
        ::VariantClear(&children[i]);
    }
    EXPECT_EQ(std::string::npos, Status().find("No puzzle")) << Status();
    // Past the last child: refused.
    EXPECT_EQ(E_INVALIDARG, Name(m_acc.p, 82).hr);
}

TEST_P(A11yClient, NavigationStopsAtTheGridsEdges)
{
    // Left and right stay within a row, while next and previous run on in reading order: from 9,
    // right finds nothing but next gives 10. Up and down move by nine, so 41 in the centre leads
    // to 32 and 50.
    struct Case
    {
        LONG from;
        long dir;
        LONG to; // 0: the edge, nothing there
    } cases[] = { { CHILDID_SELF, NAVDIR_FIRSTCHILD, 1 }, { CHILDID_SELF, NAVDIR_LASTCHILD, 81 },
                  { 1, NAVDIR_LEFT, 0 },   { 1, NAVDIR_UP, 0 },      { 1, NAVDIR_RIGHT, 2 },  { 1, NAVDIR_DOWN, 10 },
                  { 9, NAVDIR_RIGHT, 0 },  { 9, NAVDIR_NEXT, 10 },   { 10, NAVDIR_PREVIOUS, 9 },
                  { 41, NAVDIR_UP, 32 },   { 41, NAVDIR_DOWN, 50 },  { 41, NAVDIR_LEFT, 40 }, { 41, NAVDIR_RIGHT, 42 },
                  { 73, NAVDIR_DOWN, 0 },  { 73, NAVDIR_LEFT, 0 },   { 81, NAVDIR_RIGHT, 0 }, { 81, NAVDIR_DOWN, 0 },
                  { 81, NAVDIR_NEXT, 0 },  { 1, NAVDIR_PREVIOUS, 0 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " direction " << c.dir);
        VARIANT end;
        ::VariantInit(&end);
        HRESULT hr = m_acc->accNavigate(c.dir, Child(c.from), &end);
        if (c.to == 0)
        {
            // S_FALSE is a success code too, so the exact value is compared; SUCCEEDED could not
            // tell the edge from a move.
            EXPECT_EQ(S_FALSE, hr);
            EXPECT_EQ(VT_EMPTY, end.vt);
        }
        else
        {
            EXPECT_EQ(S_OK, hr);
            EXPECT_EQ(VT_I4, end.vt);
            EXPECT_EQ(c.to, end.lVal);
        }
    }
}

TEST_P(A11yClient, CellsLieInTheBoardInOrderAndAHitAtACentreFindsIt)
{
    RECT board = ScreenRectOf(m_board);
    long x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(S_OK, m_acc->accLocation(&x, &y, &w, &h, Child(CHILDID_SELF)));
    EXPECT_EQ(board.left, x);
    EXPECT_EQ(board.top, y);
    EXPECT_EQ(board.right - board.left, w);
    RECT last = {};
    for (int i = 0; i < 81; ++i)
    {
        SCOPED_TRACE(testing::Message() << "cell " << i);
        ASSERT_EQ(S_OK, m_acc->accLocation(&x, &y, &w, &h, Child(i + 1)));
        // accLocation gives a width and height, so right and bottom lie just past the cell, as in
        // any RECT.
        RECT r = { x, y, x + w, y + h }, both;
        EXPECT_GT(w, 10);
        EXPECT_EQ(w, h) << "square";
        // The union with the board equals the board only if the cell adds nothing to it; one pixel
        // outside would make it larger.
        EXPECT_TRUE(::UnionRect(&both, &r, &board) && ::EqualRect(&both, &board)) << "inside the board";
        if (i % 9 != 0)
        {
            // At least, not exactly: wider lines between cells may leave gaps, but an overlap
            // fails.
            EXPECT_GE(r.left, last.right) << "right of the one before";
        }
        else if (i >= 9)
        {
            // At the start of a row the last cell is the end of the row above, so cell 9 is held
            // against the bottom of cell 8.
            EXPECT_GE(r.top, last.bottom) << "under the row before";
        }
        last = r;
        VARIANT hit;
        ::VariantInit(&hit);
        EXPECT_EQ(S_OK, m_acc->accHitTest(x + w / 2, y + h / 2, &hit));
        EXPECT_EQ(VT_I4, hit.vt);
        EXPECT_EQ(i + 1, hit.lVal);
    }
    // The board's own margin is the board; outside it, nothing of the board.
    VARIANT hit;
    ::VariantInit(&hit);
    EXPECT_EQ(S_OK, m_acc->accHitTest(board.left + 1, board.top + 1, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal);
    EXPECT_EQ(S_FALSE, m_acc->accHitTest(board.left - 20, board.top - 20, &hit));
}

// The events a hook outside the program receives from the board.
struct Event
{
    DWORD event;
    LONG child;
    bool operator==(const Event& o) const { return event == o.event && child == o.child; }
};
// Global because a hook procedure gets no pointer from its caller. Out-of-context events arrive on
// the thread that set the hook, while it pumps messages, so no lock is needed.
std::vector<Event> g_events;
HWND g_eventBoard = NULL;

// The hook covers the whole process, so events of other windows, and of parts of the board other
// than its client area, are dropped here.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hWnd, LONG object, LONG child, DWORD, DWORD)
{
    if (hWnd == g_eventBoard && object == OBJID_CLIENT)
        g_events.push_back({ event, child });
}

// Looks for the event anywhere in the list; order is left to the comparison of whole lists.
bool Has(const std::vector<Event>& events, Event e)
{
    for (const Event& x : events)
        if (x == e)
            return true;
    return false;
}

TEST_P(A11yClient, TheArrowsMoveFocusAndSelectionWithTheirEvents)
{
    ASSERT_TRUE(Load(kPuzzle));
    // The list outlives a test, so what the run for the other program left is cleared. The hook is
    // set only after the load, which keeps the load's own events out.
    g_events.clear();
    g_eventBoard = m_board;
    // The two event numbers are neighbours, so this range holds focus and selection and nothing
    // else.
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, NULL, OnEvent,
                                           m_program->pi.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook != NULL);
    ASSERT_GE(TabToBoard(), 0) << "Tab reaches the board";
    EXPECT_TRUE(zt::PumpUntil([] { return Has(g_events, { EVENT_OBJECT_FOCUS, 1 }); }, 3000))
        << "the focus comes to the cursor's cell";

    // From cell 1: right to 2, down to 11, left to 10, left again against the edge, and up to 1.
    struct Step
    {
        UINT vk;
        LONG child; // the cursor's cell after the key
    } steps[] = { { VK_RIGHT, 2 }, { VK_DOWN, 11 }, { VK_LEFT, 10 }, { VK_LEFT, 10 }, { VK_UP, 1 } };
    // Drops what tabbing to the board caused, so the list compared at the end begins with the
    // first arrow.
    g_events.clear();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "key " << s.vk << " to " << s.child);
        PressKey(m_board, s.vk);
        VARIANT focus;
        ::VariantInit(&focus);
        // The key is handled later, in the other process, so the focus is polled. For the left
        // arrow at the edge this holds at once, and only the event list can show that nothing was
        // said.
        EXPECT_TRUE(zt::PumpUntil([&] { return SUCCEEDED(m_acc->get_accFocus(&focus)) && focus.vt == VT_I4 && focus.lVal == s.child; }, 3000));
        LONG state = Int(m_acc.p, &IAccessible::get_accState, s.child);
        EXPECT_EQ(STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED,
                  state & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED));
        // One other cell stands for the rest: cell 1, or cell 2 when the cursor is in cell 1
        // itself.
        LONG other = Int(m_acc.p, &IAccessible::get_accState, s.child == 1 ? 2 : 1);
        EXPECT_EQ(0, other & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED)) << "one cell at a time";
    }
    // In order, one of each per move; the key at the edge moved nothing and said nothing.
    const std::vector<Event> expected = { { EVENT_OBJECT_FOCUS, 2 },      { EVENT_OBJECT_SELECTION, 2 },
                                          { EVENT_OBJECT_FOCUS, 11 },     { EVENT_OBJECT_SELECTION, 11 },
                                          { EVENT_OBJECT_FOCUS, 10 },     { EVENT_OBJECT_SELECTION, 10 },
                                          { EVENT_OBJECT_FOCUS, 1 },      { EVENT_OBJECT_SELECTION, 1 } };
    // Waits for the number of events first, then compares the whole list, so an extra event from
    // the key at the edge shows up as a mismatch.
    EXPECT_TRUE(zt::PumpUntil([&] { return g_events.size() >= expected.size(); }, 3000));
    EXPECT_TRUE(g_events == expected) << "got " << g_events.size() << " events";
    ::UnhookWinEvent(hook);
    g_eventBoard = NULL;
}

TEST_P(A11yClient, AFailedLoadNamesItsReasonInTheStatus)
{
    // Emptying the first cell makes a second, different puzzle, so the loaded text is a collection
    // of two.
    std::string second = kPuzzle;
    second[0] = '.';
    ASSERT_TRUE(Load(std::string(kPuzzle) + "\r\n" + second + "\r\n"));
    // True here although nothing could be read: the failure changes the status, and that is what
    // Load waits for.
    ASSERT_TRUE(Load("no sudoku in here\r\n"));
    std::string status = Status();
    EXPECT_NE(std::string::npos, status.find(GetParam().dialog ? "Could not read the clipboard: "
                                                               : "Could not read the last file: "))
        << status;
    EXPECT_NE(std::string::npos, status.find("no grid found")) << "the reader's reason: " << status;
    EXPECT_NE(std::string::npos, status.find("1 of 2")) << "the kept collection's counter too: " << status;
    // The kept puzzle's cells are still there.
    EXPECT_EQ("5", Value(m_acc.p, 1).text);
}

// Keys only, as a user without a mouse: Tab reaches the board, Page Down steps the collection,
// the arrows move the cursor, and its cue shows only while the board has the focus.
TEST_P(A11yClient, AKeyboardOnlyWalk)
{
    std::string second = kPuzzle;
    second[0] = '.';
    ASSERT_TRUE(Load(std::string(kPuzzle) + "\r\n" + second + "\r\n"));
    EXPECT_NE(std::string::npos, Status().find("1 of 2")) << Status();
    // Measured once and used for every pixel count below, so the window has to stay where it is.
    RECT board = ScreenRectOf(m_board);
    EXPECT_EQ(0, HighlightPixels(board)) << "no cue before the board has the focus";

    int presses = TabToBoard();
    ASSERT_GE(presses, 0) << "Tab reaches the board";
    EXPECT_TRUE(zt::PumpUntil([&] { return HighlightPixels(board) > 0; }, 3000)) << "the cue shows";
    PressKey(m_board, VK_NEXT);
    EXPECT_TRUE(zt::PumpUntil([&] { return Status().find("2 of 2") != std::string::npos; }, 3000)) << Status();
    // Cell 1 holds 5 in the first puzzle and nothing in the second, so its value tells which one
    // is shown.
    EXPECT_EQ("empty", Value(m_acc.p, 1).text) << "the second puzzle is shown";
    PressKey(m_board, VK_RIGHT);
    VARIANT focus;
    ::VariantInit(&focus);
    // Reaching cell 2 with one key also shows that the cursor was in cell 1 after the change of
    // puzzle.
    EXPECT_TRUE(zt::PumpUntil([&] { return SUCCEEDED(m_acc->get_accFocus(&focus)) && focus.vt == VT_I4 && focus.lVal == 2; }, 3000));

    PressKey(m_board, VK_TAB);
    EXPECT_TRUE(zt::PumpUntil([&] { return FocusOf(m_board) != m_board; }, 3000)) << "Tab leaves the board";
    EXPECT_TRUE(zt::PumpUntil([&] { return HighlightPixels(board) == 0; }, 3000)) << "the cue goes with the focus";
    // Without the keyboard focus the board reports no focused child, even though it still has a
    // cursor.
    EXPECT_EQ(S_FALSE, m_acc->get_accFocus(&focus));
}

INSTANTIATE_TEST_SUITE_P(Programs, A11yClient,
                         ::testing::Values(Host{ "ZentileDlg.exe", true }, Host{ "ZentileSDI.exe", false }),
                         [](const ::testing::TestParamInfo<Host>& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // file name with its dot cannot serve as the suffix.
                             return std::string(info.param.dialog ? "Dlg" : "Sdi");
                         });

} // namespace
