// The entry dialog (OK gives the text, Cancel nothing, the live verdict) and the colour
// preferences (chosen through the common colour dialog, persisted in the profile, repainted).
#include "board_fixture.h"
#include <fstream>

namespace ztb {
namespace {

// Drives the board's modal dialogs from inside their own message loops. A test queues steps in a
// zt::ModalScript, starts it, and only then calls GetSudoku or ShowColorPrefsDlg, which does not
// return until a step or a posted key ends the dialog. A step returns false while the window it
// needs is not up yet and true once it has acted. What the steps see goes into locals captured by
// reference, and the test checks those after the call has returned, along with the returned text,
// the stored colours or the drawn pixels.
const int kEntryText = 1201, kEntryStatus = 1202;
const int kSwatchGivens = 1102, kDefaults = 1121;

// "#32770" is the system's window class for dialog boxes, shared by all of them, so only the
// caption tells one dialog from another.
HWND FindDialog(const char* caption) { return zt::FindProcessWindow("#32770", caption); }

// EnumThreadWindows goes on while this returns TRUE and stops at FALSE. The caption has to be
// equal, not just contained, because the preferences dialog is open underneath at the same time.
// Without a match the caller's handle is left as it was.
BOOL CALLBACK ColorChooserProc(HWND h, LPARAM p)
{
    if (!::IsWindowVisible(h) || zt::WindowText(h) != "Color")
        return TRUE;
    *(HWND*)p = h;
    return FALSE;
}

// The common colour chooser, captioned "Color" (which "Zentile Colors" contains too).
HWND FindColorChooser()
{
    // Stays NULL when no window matches, since the callback writes only on a match; callers take
    // NULL as "not open".
    HWND found = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), ColorChooserProc, (LPARAM)&found);
    return found;
}

// Replaces the edit's text as typing or pasting does (a multi-line edit does not report
// WM_SETTEXT as a change).
void Type(HWND hDlg, const char* text)
{
    // Selecting from 0 to -1 takes in the whole text, so the replacement overwrites whatever was
    // there. Tests read the status and the OK button right after this returns, so they count on
    // the dialog updating both while it handles the change.
    HWND hEdit = ::GetDlgItem(hDlg, kEntryText);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageA(hEdit, EM_REPLACESEL, TRUE, (LPARAM)text);
}

TEST_F(BoardTest, EntryDialogOkGivesTheTypedText)
{
    std::string status, badStatus;
    // The flags start with the value that fails their check, so a step that never ran cannot pass.
    bool okDisabledWhenEmpty = false, okEnabledForAnyText = false, okEnabled = false;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND h = FindDialog("Enter Sudoku");
            if (!h)
                return false;
            Type(h, "");
            okDisabledWhenEmpty = !::IsWindowEnabled(::GetDlgItem(h, IDOK));
            Type(h, "not a puzzle");
            badStatus = zt::WindowText(::GetDlgItem(h, kEntryStatus));
            okEnabledForAnyText = ::IsWindowEnabled(::GetDlgItem(h, IDOK)) != FALSE;
            // The readable puzzle is typed last because OK gives the text that is in the edit at
            // that moment, and that is what the test compares.
            Type(h, kUnique);
            status = zt::WindowText(::GetDlgItem(h, kEntryStatus));
            okEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDOK)) != FALSE;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
    // The script must be started before this call: it blocks in the dialog's message loop, and the
    // steps run while it waits.
    CString text = m_board.GetSudoku(NULL);
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(kUnique, (LPCSTR)text);
    EXPECT_TRUE(okDisabledWhenEmpty) << "an empty text has nothing to give";
    EXPECT_TRUE(okEnabledForAnyText) << "a text that does not read is the host's to report";
    EXPECT_NE(std::string::npos, badStatus.find("Not a puzzle")) << badStatus;
    EXPECT_TRUE(okEnabled);
    EXPECT_NE(std::string::npos, status.find("Reads as a puzzle")) << status;
    EXPECT_NE(std::string::npos, status.find("exactly one solution")) << status;
}

TEST_F(BoardTest, EntryDialogCancelGivesNothing)
{
    std::string initial;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND h = FindDialog("Enter Sudoku");
            if (!h)
                return false;
            initial = zt::WindowText(::GetDlgItem(h, kEntryText));
            zt::PressButton(h, IDCANCEL);
            return true;
        })
        .Start();
    // The dialog opens with a readable puzzle in its edit, so an empty result shows that Cancel
    // drops the text rather than that there was none.
    CString text = m_board.GetSudoku(kTwoSolutions);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(kTwoSolutions, initial) << "the argument is the text the dialog starts with";
}

// After the host stored 5 (typed text was offered), the dialog offers the last text again.
TEST_F(BoardTest, EntryDialogOffersTheLastTypedTextAfterEntryState5)
{
    // A start value no dialog would show, so that a step that never ran is not mistaken for a
    // dialog that opened empty.
    std::string initial = "unset";
    // Opens the dialog once and records its starting text before touching it. With a text it types
    // that and presses OK; with NULL it only looks and cancels. The script is local, so each run
    // has a fresh one.
    auto runOnce = [&](const char* type) {
        zt::ModalScript script;
        script
            .Then([&] {
                HWND h = FindDialog("Enter Sudoku");
                if (!h)
                    return false;
                initial = zt::WindowText(::GetDlgItem(h, kEntryText));
                if (type)
                    Type(h, type);
                zt::PressButton(h, type ? IDOK : IDCANCEL);
                return true;
            })
            .Start();
        return m_board.GetSudoku(NULL);
    };
    CString typed = runOnce(kTwoSolutions);
    EXPECT_STREQ(kTwoSolutions, (LPCSTR)typed);
    EXPECT_EQ("", initial);
    m_board.Write(&CZentileWnd::m_nEntryState, 5);
    runOnce(NULL);
    EXPECT_EQ(kTwoSolutions, initial);
    // Back at 0 the dialog starts empty again, although a text was typed earlier: the state
    // decides whether it is offered.
    m_board.Write(&CZentileWnd::m_nEntryState, 0);
    runOnce(NULL);
    EXPECT_EQ("", initial);
}

// Picks a colour for one swatch through the common colour dialog, then ends the preferences
// dialog with endId.
void ScriptColorChoice(zt::ModalScript& script, int swatch, COLORREF pick, int endId)
{
    // Three steps, because the swatch opens a second modal dialog on top of the first. The lambdas
    // capture by value, as they run after this function has returned and its parameters are gone.
    script
        .Then([=] {
            HWND h = FindDialog("Zentile Colors");
            if (!h)
                return false;
            zt::PressButton(h, swatch);
            return true;
        })
        .Then([=] {
            HWND h = FindColorChooser();
            if (!h)
                return false;
            ::SetDlgItemInt(h, 706, GetRValue(pick), FALSE);
            ::SetDlgItemInt(h, 707, GetGValue(pick), FALSE);
            ::SetDlgItemInt(h, 708, GetBValue(pick), FALSE);
            zt::PressButton(h, IDOK);
            return true;
        })
        .Then([=] {
            HWND h = FindDialog("Zentile Colors");
            // The preferences dialog exists all the while the chooser is open, so finding it is
            // not enough; ending it is right only once the chooser has closed and handed back its
            // colour.
            if (!h || FindColorChooser() != NULL)
                return false; // the colour dialog is still up
            zt::PressButton(h, endId);
            return true;
        });
}

TEST_F(BoardTest, ChosenColoursPersistAndRepaint)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    const COLORREF pick = RGB(10, 120, 230);
    zt::ModalScript script;
    ScriptColorChoice(script, kSwatchGivens, pick, IDOK);
    script.Start();
    EXPECT_EQ(IDOK, m_board.ShowColorPrefsDlg());
    EXPECT_TRUE(script.Finished());
    // Tells a colour that is stored in the profile from an entry that is missing.
    bool found = false;
    EXPECT_EQ(pick, ReadProfileColor("Givens", &found));
    EXPECT_TRUE(found);
    // Asked before Settle, since once the board has painted there is no pending paint left to see.
    EXPECT_TRUE(NeedsPaint()) << "the board repaints with its new colours";
    Settle();
    zentile::BoardLayout l = Layout();
    zt::Pixels px = Render();
    RECT given = l.Cell(0, 0);
    // Both counts are needed: the new colour is drawn in the given's cell, and nothing of the old
    // one is left there.
    EXPECT_GT(CountNear(px, given, pick), 20);
    EXPECT_EQ(0, CountNear(px, given, TestColors::kGivens));

    // A board made later reads them from the profile.
    CZentileWnd second;
    // Created only after the preferences were saved, and with the first board's size. Nobody tells
    // this board about the new colour, so it can only have it from the profile.
    second.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), m_board.GetWindowSize()), &m_host, 9998);
    ASSERT_TRUE(second.LoadFromString(kUnique, 81));
    RECT rc;
    ::GetClientRect(second.m_hWnd, &rc);
    zt::Pixels px2 = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) {
        ::SendMessageA(second.m_hWnd, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    });
    EXPECT_GT(CountNear(px2, zentile::ComputeBoardLayout(rc, true).Cell(0, 0), pick), 20);
}

TEST_F(BoardTest, CancelledColoursChangeNothing)
{
    zt::ModalScript script;
    // The chooser itself is ended with OK here and only the preferences dialog is cancelled, so a
    // picked colour must not reach the profile before the outer dialog's own OK.
    ScriptColorChoice(script, kSwatchGivens, RGB(1, 2, 3), IDCANCEL);
    script.Start();
    EXPECT_EQ(IDCANCEL, m_board.ShowColorPrefsDlg());
    EXPECT_TRUE(script.Finished());
    bool found = false;
    EXPECT_EQ(TestColors::kGivens, ReadProfileColor("Givens", &found));
}

TEST_F(BoardTest, RestoreDefaultsReplacesEveryChosenColour)
{
    zt::ModalScript script;
    script
        .Then([] {
            HWND h = FindDialog("Zentile Colors");
            if (!h)
                return false;
            zt::PressButton(h, kDefaults);
            return true;
        })
        .Then([] {
            // Restoring the defaults leaves the dialog open, so a second step has to end it, with
            // OK so that the colours are stored.
            zt::PressButton(FindDialog("Zentile Colors"), IDOK);
            return true;
        })
        .Start();
    EXPECT_EQ(IDOK, m_board.ShowColorPrefsDlg());
    EXPECT_TRUE(script.Finished());
    // The two arrays run in parallel: entry i of the names is checked against test colour i, so a
    // change of order in one needs the same in the other.
    const char* entries[] = { "Background", "Lines", "Givens", "Placed", "PencilMarks", "Solution" };
    const COLORREF test[] = { TestColors::kBackground, TestColors::kLines, TestColors::kGivens,
                              TestColors::kPlaced, TestColors::kPencil, TestColors::kSolution };
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(entries[i]);
        bool found = false;
        DWORD v = ReadProfileColor(entries[i], &found);
        EXPECT_TRUE(found);
        // Only a difference is asked for, so the default colours can change without touching this
        // test, as long as none equals its test colour.
        EXPECT_NE(test[i], v) << "the test colour was replaced by the default";
    }
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// A 13-line boxed grid of kUnique.
std::string BoxedGrid()
{
    // One rule on top and one after rows 3, 6 and 9 make 4, and the 9 rows of digits bring it to
    // 13 lines. A row is as wide as a rule: the first bar, then 8 characters for each of three
    // boxes, 25 in all.
    std::string rule = "+-------+-------+-------+\r\n", s = rule;
    for (int r = 0; r < 9; ++r)
    {
        s += "|";
        for (int c = 0; c < 9; ++c)
        {
            // The std::string is needed: a bare literal plus a char would move the pointer instead
            // of joining the two.
            s += std::string(" ") + kUnique[r * 9 + c];
            if (c % 3 == 2)
                s += " |";
        }
        s += "\r\n";
        if (r % 3 == 2)
            s += rule;
    }
    // Cuts the final CR LF. With it the edit would count an empty 14th line and the line count
    // checked later would be off.
    return s.substr(0, s.size() - 2); // no new line after the last rule
}

// The mask leaves only the button kind, so the result compares directly with BS_PUSHBUTTON or
// BS_DEFPUSHBUTTON whatever other styles the button has.
LONG ButtonType(HWND hDlg, int id) { return ::GetWindowLongA(::GetDlgItem(hDlg, id), GWL_STYLE) & BS_TYPEMASK; }

// Keys as the system posts them to the focus; Ctrl held through the thread's key state.
void PostKey(HWND hWnd, UINT vk, bool ctrl)
{
    // The whole key table is read first and written back with one entry changed, so the other keys
    // keep their state. The keys are posted, not sent, so that they pass through the dialog's
    // message loop, where Enter can be treated as a dialog key before the edit gets it.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The high bit means the key is down. The state stays set on return because the posted keys
    // are handled later; ReleaseCtrl takes it back.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::PostMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

// Belongs after the dialog has closed, not in the step that posts Ctrl+Enter: there it would lift
// Ctrl before the posted key is handled. Left out, later tests on this thread would still see Ctrl
// held.
void ReleaseCtrl()
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

// Enter makes a new line and OK is no default while the edit has the focus; Ctrl+Enter takes
// the text.
TEST_F(BoardTest, EntryDialogEnterMakesALineAndCtrlEnterAccepts)
{
    // The handles outlive the first step: the dialog stays open between the two, so the second
    // step uses them without searching again.
    HWND hDlg = NULL, hEdit = NULL;
    std::string afterEnter;
    LONG okType = -1, okTypeWhenFocused = -1, okTypeBack = -1;
    DWORD defId = 0;
    zt::ModalScript script;
    script
        .Then([&] {
            hDlg = FindDialog("Enter Sudoku");
            if (!hDlg)
                return false;
            hEdit = ::GetDlgItem(hDlg, kEntryText);
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
            // return a bool.
            EXPECT_EQ(hEdit, ::GetFocus()) << "the edit has the focus";
            okType = ButtonType(hDlg, IDOK);
            defId = (DWORD)::SendMessageA(hDlg, DM_GETDEFID, 0, 0);
            // The caret goes between the two digits, so the result shows where Enter landed: "12"
            // becomes "1", CR LF, "2".
            Type(hDlg, "12");
            ::SendMessageA(hEdit, EM_SETSEL, 1, 1);
            PostKey(hEdit, VK_RETURN, false);
            // The step has to end here: the posted Enter is handled only when the dialog's loop
            // runs again, so its effect is read in the next step.
            return true;
        })
        .Then([&] {
            afterEnter = zt::WindowText(hEdit);
            // To OK and back with Tab: OK is the default only while it has the focus.
            ::SendMessageA(hDlg, WM_NEXTDLGCTL, (WPARAM)::GetDlgItem(hDlg, IDOK), TRUE);
            // WM_NEXTDLGCTL moves the default button along with the focus, as Tab does; a bare
            // SetFocus would leave the button styles alone and prove nothing.
            okTypeWhenFocused = ButtonType(hDlg, IDOK);
            ::SendMessageA(hDlg, WM_NEXTDLGCTL, (WPARAM)hEdit, TRUE);
            okTypeBack = ButtonType(hDlg, IDOK);
            Type(hDlg, kUnique);
            // No button is pressed in this test, so the key itself has to end the dialog and give
            // the text.
            PostKey(hEdit, VK_RETURN, true);
            return true;
        })
        .Start();
    CString text = m_board.GetSudoku(NULL);
    ReleaseCtrl();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("1\r\n2", afterEnter) << "Enter splits the line and leaves the dialog open";
    EXPECT_EQ(BS_PUSHBUTTON, okType) << "OK is not drawn as the default while the edit has the focus";
    // The high word of the DM_GETDEFID answer is a flag that says there is a default button; the
    // id is in the low word alone.
    EXPECT_NE((DWORD)IDOK, (DWORD)LOWORD(defId));
    EXPECT_EQ(BS_DEFPUSHBUTTON, okTypeWhenFocused);
    EXPECT_EQ(BS_PUSHBUTTON, okTypeBack);
    EXPECT_STREQ(kUnique, (LPCSTR)text) << "Ctrl+Enter gives the text";
}

TEST_F(BoardTest, EntryDialogNamesAClashAndShowsABoxedGridWhole)
{
    std::string clash, columnClash, lines;
    int firstVisible = -1, lineCount = 0;
    bool lastLineInside = false;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND h = FindDialog("Enter Sudoku");
            if (!h)
                return false;
            std::string row = kUnique;
            // Index 2 is row 1, column 3, an empty cell of the puzzle. A 5 there meets the 5 that
            // opens row 1; the 8 put there next meets one further down column 3. The status counts
            // rows and columns from 1.
            row[2] = '5';
            Type(h, row.c_str());
            clash = zt::WindowText(::GetDlgItem(h, kEntryStatus));
            row = kUnique;
            row[2] = '8';
            Type(h, row.c_str());
            columnClash = zt::WindowText(::GetDlgItem(h, kEntryStatus));

            HWND hEdit = ::GetDlgItem(h, kEntryText);
            std::string boxed = BoxedGrid();
            Type(h, boxed.c_str());
            lines = zt::WindowText(::GetDlgItem(h, kEntryStatus));
            ::SendMessageA(hEdit, EM_SETSEL, (WPARAM)boxed.size(), (LPARAM)boxed.size());
            ::SendMessageA(hEdit, EM_SCROLLCARET, 0, 0);
            lineCount = (int)::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0);
            // The caret was just sent to the end of the text and scrolled into view. An edit too
            // low for 13 lines would have had to scroll, and its first visible line would no
            // longer be 0.
            firstVisible = (int)::SendMessageA(hEdit, EM_GETFIRSTVISIBLELINE, 0, 0);
            // The last line's bottom lies inside the text area.
            RECT format = {};
            ::SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&format);
            int lastStart = (int)::SendMessageA(hEdit, EM_LINEINDEX, lineCount - 1, 0);
            // The position comes packed with y in the high word, read as a signed short because a
            // line scrolled off the top has a negative y.
            LRESULT pos = ::SendMessageA(hEdit, EM_POSFROMCHAR, lastStart, 0);
            int firstTop = (short)HIWORD(::SendMessageA(hEdit, EM_POSFROMCHAR, 0, 0));
            // The tops of the first and last line are lineCount - 1 heights apart: for 13 lines, a
            // distance of 156 pixels gives 156 / 12 = 13 for a line. This needs a text of more
            // than one line.
            int lineHeight = ((short)HIWORD(pos) - firstTop) / (lineCount - 1);
            lastLineInside = (short)HIWORD(pos) + lineHeight <= format.bottom;
            zt::PressButton(h, IDCANCEL);
            return true;
        })
        .Start();
    m_board.GetSudoku(NULL);
    EXPECT_TRUE(script.Finished());
    EXPECT_NE(std::string::npos, clash.find("Givens clash: two 5s in row 1")) << clash;
    EXPECT_NE(std::string::npos, columnClash.find("Givens clash: two 8s in column 3")) << columnClash;
    EXPECT_NE(std::string::npos, lines.find("exactly one solution")) << "the boxed grid reads: " << lines;
    EXPECT_EQ(13, lineCount);
    EXPECT_EQ(0, firstVisible) << "no scrolling for 13 lines";
    EXPECT_TRUE(lastLineInside);
}

// Loaded from a file or the clipboard, the shown puzzle is where the dialog starts; typed text
// comes back after state 5 as before; a text a host loaded starts empty.
TEST_F(BoardTest, EntryDialogStartsWithTheShownPuzzleFromAFileOrTheClipboard)
{
    // Returns the text the dialog starts with. It ends with Cancel so that looking never counts as
    // typing: the check after state 5 below depends on no text having been accepted yet.
    auto initialText = [&] {
        std::string initial = "unset";
        zt::ModalScript script;
        script
            .Then([&] {
                HWND h = FindDialog("Enter Sudoku");
                if (!h)
                    return false;
                initial = zt::WindowText(::GetDlgItem(h, kEntryText));
                zt::PressButton(h, IDCANCEL);
                return true;
            })
            .Start();
        m_board.GetSudoku(NULL);
        return initial;
    };
    std::string two = std::string(kTwoSolutions);
    // Two puzzles, so that the Page Down below has one to step to.
    ASSERT_TRUE(zt::PutClipboardText(std::string(kUnique) + "\r\n" + two + "\r\n", m_host.m_hWnd));
    ASSERT_TRUE(m_board.LoadFromClipboard());
    EXPECT_EQ(kUnique, initialText());
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(two, initialText()) << "the puzzle shown, after a step";

    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "zt_entry_start.sdk";
    std::string rows;
    for (int r = 0; r < 9; ++r)
        rows += std::string(kUnique + r * 9, 9) + "\r\n";
    {
        // Binary mode keeps the CR LF pairs as written; text mode would turn each into CR CR LF.
        // The inner block closes the file, and so writes it out, before the board loads it.
        std::ofstream f(path, std::ios::binary);
        f << rows;
    }
    ASSERT_TRUE(m_board.LoadFromFile(path.c_str()));
    ::DeleteFileA(path.c_str());
    // The file is already deleted at this point, so the dialog can only start from what the board
    // kept.
    EXPECT_EQ(kUnique, initialText()) << "nine rows come back as one line";

    m_board.Write(&CZentileWnd::m_nEntryState, 5);
    // The board still shows the puzzle from the file, yet the dialog starts empty: state 5 goes
    // before the shown puzzle.
    EXPECT_EQ("", initialText()) << "after state 5 the typed text (none yet) wins";
    m_board.Write(&CZentileWnd::m_nEntryState, 0);
    ASSERT_TRUE(m_board.LoadFromString(kTwoSolutions, 81));
    EXPECT_EQ("", initialText()) << "a host's text is not offered";
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// The tallest run of pixel rows that hold some of colour c: the height of its digits.
class ColourPreviewTest : public BoardTest
{
protected:
    // Takes the picture one pixel row at a time. A row with some of the colour makes the run
    // longer, a row without it starts again at 0: rows 3 to 12 and 20 to 25 give 10. Digits side
    // by side share their rows and count once; digits one above the other stay apart only if a row
    // between them is free of the colour.
    static int TallestRun(const zt::Pixels& px, COLORREF c)
    {
        int best = 0, run = 0;
        for (int y = 0; y < px.height; ++y)
        {
            RECT row = { 0, y, px.width, y + 1 };
            run = CountNear(px, row, c) > 0 ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    }
};

TEST_F(ColourPreviewTest, ColourPreviewShowsEveryColourAndPencilMarksLargeEnoughToJudge)
{
    zt::Pixels preview;
    std::string caption;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND h = FindDialog("Zentile Colors");
            // A dialog can be found before it is shown, when there is nothing painted to capture,
            // so the step also waits for it to be visible.
            if (!h || !::IsWindowVisible(h))
                return false;
            caption = zt::WindowText(h);
            ::UpdateWindow(h);
            preview = zt::CaptureClient(::GetDlgItem(h, 1120));
            zt::PressButton(h, IDCANCEL);
            return true;
        })
        .Start();
    m_board.ShowColorPrefsDlg();
    ASSERT_TRUE(script.Finished());
    EXPECT_EQ("Zentile Colors", caption) << "titled as its menu item";
    // Stops on an empty capture, whose pixel counts would say nothing about the colours.
    ASSERT_GT(preview.width, 0);
    RECT all = { 0, 0, preview.width, preview.height };
    for (COLORREF c : { TestColors::kLines, TestColors::kGivens, TestColors::kPlaced, TestColors::kPencil,
                        TestColors::kSolution })
        EXPECT_GT(CountNear(preview, all, c), 30) << "colour " << std::hex << c << " is in the preview";
    int pencil = TallestRun(preview, TestColors::kPencil), given = TallestRun(preview, TestColors::kGivens);
    EXPECT_GE(pencil, 8) << "pencil digits " << pencil << " pixels high";
    EXPECT_LT(pencil, given) << "and still smaller than the givens";
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// Both of the board's dialogs open over the host's window, and stay on the work area when the
// host is near the screen's edge.
TEST_F(BoardTest, TheDialogsOpenCentredOnTheHostWithinTheWorkArea)
{
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    CRect host;
    m_host.GetWindowRect(&host);
    struct Place
    {
        // The first place can be centred exactly only while the dialog is no larger than the host,
        // which sits in the corner. At the second, two thirds of the host's width and three
        // quarters of its height lie outside: a host of 600 by 400 on a work area of 1024 by 768
        // goes to 824, 668, with its centre at 1124, 868. A dialog centred there would be off the
        // work area, so only the bounds are checked.
        const char* name;
        int x, y;  // the host's top left corner
        bool centred;  // else only within the work area
    } places[] = {
        { "top left", work.left, work.top, true },
        { "past the bottom right", work.right - host.Width() / 3, work.bottom - host.Height() / 4, false },
    };
    struct Dialog
    {
        const char* caption;
        // One type for both calls, so that they fit in one table though they return different
        // things.
        std::function<void()> open;
    } dialogs[] = {
        { "Enter Sudoku", [&] { m_board.GetSudoku(NULL); } },
        { "Zentile Colors", [&] { m_board.ShowColorPrefsDlg(); } },
    };
    for (const Place& p : places)
        for (const Dialog& d : dialogs)
        {
            SCOPED_TRACE(std::string(p.name) + ", " + d.caption);
            ::SetWindowPos(m_host.m_hWnd, NULL, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            // Read again after the move: the earlier rectangle served only for the host's size.
            // The dialog's rectangle has to be taken inside the step, while its window still
            // exists.
            CRect owner, dlg;
            m_host.GetWindowRect(&owner);
            zt::ModalScript script;
            script.Then([&] {
                HWND h = FindDialog(d.caption);
                if (!h)
                    return false;
                ::GetWindowRect(h, &dlg);
                zt::PressButton(h, IDCANCEL);
                return true;
            });
            script.Start();
            d.open();
            // Fatal, because without a finished script dlg was never filled in and the comparisons
            // below would mean nothing.
            ASSERT_TRUE(script.Finished());
            if (p.centred)
            {
                // One pixel of tolerance, as halving an odd width or height rounds.
                EXPECT_NEAR(owner.CenterPoint().x, dlg.CenterPoint().x, 1);
                EXPECT_NEAR(owner.CenterPoint().y, dlg.CenterPoint().y, 1);
            }
            EXPECT_GE(dlg.left, work.left);
            EXPECT_GE(dlg.top, work.top);
            EXPECT_LE(dlg.right, work.right);
            EXPECT_LE(dlg.bottom, work.bottom);
        }
}

} // namespace
} // namespace ztb
