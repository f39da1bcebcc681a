// The entry dialog (OK gives the text, Cancel nothing, the live verdict) and the colour
// preferences (chosen through the common colour dialog, persisted in the profile, repainted).
#include "board_fixture.h"

namespace ztb {
namespace {

const int kEntryText = 1201, kEntryStatus = 1202;
const int kSwatchGivens = 1102, kDefaults = 1121;

HWND FindDialog(const char* caption) { return zt::FindProcessWindow("#32770", caption); }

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
    HWND found = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), ColorChooserProc, (LPARAM)&found);
    return found;
}

// Replaces the edit's text as typing or pasting does (a multi-line edit does not report
// WM_SETTEXT as a change).
void Type(HWND hDlg, const char* text)
{
    HWND hEdit = ::GetDlgItem(hDlg, kEntryText);
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageA(hEdit, EM_REPLACESEL, TRUE, (LPARAM)text);
}

TEST_F(BoardTest, EntryDialogOkGivesTheTypedText)
{
    std::string status, badStatus;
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
            Type(h, kUnique);
            status = zt::WindowText(::GetDlgItem(h, kEntryStatus));
            okEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDOK)) != FALSE;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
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
    CString text = m_board.GetSudoku(kTwoSolutions);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(kTwoSolutions, initial) << "the argument is the text the dialog starts with";
}

// After the host stored 5 (typed text was offered), the dialog offers the last text again.
TEST_F(BoardTest, EntryDialogOffersTheLastTypedTextAfterEntryState5)
{
    std::string initial = "unset";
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
    m_board.Write(&CZentileWnd::m_nEntryState, 0);
    runOnce(NULL);
    EXPECT_EQ("", initial);
}

// Picks a colour for one swatch through the common colour dialog, then ends the preferences
// dialog with endId.
void ScriptColorChoice(zt::ModalScript& script, int swatch, COLORREF pick, int endId)
{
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
    bool found = false;
    EXPECT_EQ(pick, ReadProfileColor("Givens", &found));
    EXPECT_TRUE(found);
    EXPECT_TRUE(NeedsPaint()) << "the board repaints with its new colours";
    Settle();
    zentile::BoardLayout l = Layout();
    zt::Pixels px = Render();
    RECT given = l.Cell(0, 0);
    EXPECT_GT(CountNear(px, given, pick), 20);
    EXPECT_EQ(0, CountNear(px, given, TestColors::kGivens));

    // A board made later reads them from the profile.
    CZentileWnd second;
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
            zt::PressButton(FindDialog("Zentile Colors"), IDOK);
            return true;
        })
        .Start();
    EXPECT_EQ(IDOK, m_board.ShowColorPrefsDlg());
    EXPECT_TRUE(script.Finished());
    const char* entries[] = { "Background", "Lines", "Givens", "Placed", "PencilMarks", "Solution" };
    const COLORREF test[] = { TestColors::kBackground, TestColors::kLines, TestColors::kGivens,
                              TestColors::kPlaced, TestColors::kPencil, TestColors::kSolution };
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(entries[i]);
        bool found = false;
        DWORD v = ReadProfileColor(entries[i], &found);
        EXPECT_TRUE(found);
        EXPECT_NE(test[i], v) << "the test colour was replaced by the default";
    }
}

} // namespace
} // namespace ztb
