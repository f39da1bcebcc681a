// The entry dialog of GetSudoku: a fixed-pitch multi-line edit where a user types or pastes
// any form the reader knows, and a line under it that says, as the text changes, whether it
// reads as a puzzle.
#include "BoardState.h"
#include "DlgTemplate.h"
#include "GdiScope.h"
#include "verdict.h"

using namespace zentile;

namespace {

enum
{
    IDC_ENTRY_PROMPT = 1200,
    IDC_ENTRY_TEXT = 1201,
    IDC_ENTRY_STATUS = 1202,
    IDC_NO_DEFAULT = 1299, // the dialog's default identifier: no button of that name, so none is drawn as default
};

// The edit shows this many lines without scrolling: a boxed grid, nine rows and four rules.
const int kEntryLines = 13;

// What the text reads as, in one line for the dialog.
std::string Describe(const std::string& text, bool& readable)
{
    readable = false;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return "Type or paste a puzzle.";
    ReadResult r = ReadPuzzles(text);
    if (!r.ok())
        return "Not a puzzle yet: " + r.error + ".";
    readable = true;
    int count = CountSolutionsOnly(r.puzzles[0].givens, 2);
    std::string clash = DescribeClash(FindFirstClash(r.puzzles[0].givens));
    std::string s = "Reads as a puzzle: " + std::to_string(CountGivens(r.puzzles[0])) + " givens";
    if (!clash.empty())
        s += ". " + clash + ".";
    else
        s += count == 0 ? ", no solution." : count == 1 ? ", exactly one solution." : ", more than one solution.";
    if (r.puzzles.size() > 1)
        s += " (" + std::to_string((unsigned)r.puzzles.size()) + " puzzles; the board shows the first.)";
    return s;
}

class CEntryDlg : public CDialog
{
public:
    CEntryDlg(const char* initial, HWND hOwner) : m_strText(initial ? initial : ""), m_hOwner(hOwner) {}

    INT_PTR Run()
    {
        DlgTemplate t("Enter Sudoku", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 262, 204);
        t.Add(DlgTemplate::kStatic, IDC_ENTRY_PROMPT,
              "&Type or paste the puzzle: one line of 81 cells, nine rows, a boxed grid or any other form the "
              "board reads (0 or . for an empty cell). Ctrl+Enter takes it.",
              SS_LEFT, 7, 7, 248, 18);
        t.Add(DlgTemplate::kEdit, IDC_ENTRY_TEXT, "",
              ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
                  WS_TABSTOP,
              7, 28, 248, 132, WS_EX_CLIENTEDGE);
        t.Add(DlgTemplate::kStatic, IDC_ENTRY_STATUS, "", SS_LEFT | SS_NOPREFIX, 7, 164, 248, 16);
        // Enter belongs to the edit (a new line), so OK is a plain button; Ctrl+Enter presses it.
        t.Add(DlgTemplate::kButton, IDOK, "OK", BS_PUSHBUTTON | WS_TABSTOP, 151, 183, 50, 14);
        t.Add(DlgTemplate::kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 205, 183, 50, 14);
        InitModalIndirect(t.Get(), CWnd::FromHandle(m_hOwner));
        return DoModal();
    }

    CString m_strText;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        HWND hEdit = ::GetDlgItem(m_hWnd, IDC_ENTRY_TEXT);
        WindowDCScope screen(NULL);
        LOGFONTA lf = {};
        lf.lfHeight = -::MulDiv(10, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        lstrcpyA(lf.lfFaceName, "Courier New");
        m_font.Reset(::CreateFontIndirectA(&lf));
        ::SendMessageA(hEdit, WM_SETFONT, (WPARAM)m_font.Get(), FALSE);
        ::SendMessageA(hEdit, EM_SETLIMITTEXT, 1 << 20, 0);
        FitEditToLines(hEdit, kEntryLines);
        SendMessage(DM_SETDEFID, IDC_NO_DEFAULT);
        ::SetWindowTextA(hEdit, m_strText);
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
        OnTextChanged();
        ZtCentreOnOwner(m_hWnd, m_hOwner);
        ::SetFocus(hEdit);
        return FALSE; // the focus is set
    }

    // Ctrl+Enter anywhere in the dialog gives the text, as OK does.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetKeyState(VK_CONTROL) < 0 &&
            ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDOK)))
        {
            OnOK();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

    // Grows the edit until its text area holds `lines` lines of its font, and moves the
    // controls under it and the dialog's bottom edge down by as much.
    void FitEditToLines(HWND hEdit, int lines)
    {
        TEXTMETRICA tm = {};
        {
            WindowDCScope dc(hEdit);
            SelectScope sel(dc.Get(), m_font.Get());
            ::GetTextMetricsA(dc.Get(), &tm);
        }
        RECT format = {}, window = {};
        ::SendMessageA(hEdit, EM_GETRECT, 0, (LPARAM)&format);
        ::GetWindowRect(hEdit, &window);
        int have = format.bottom - format.top;
        int need = lines * tm.tmHeight + 2; // a pixel of slack against the format rectangle's rounding
        int grow = need - have;
        if (grow <= 0)
            return;
        ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&window, 2);
        ::SetWindowPos(hEdit, NULL, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            RECT r;
            ::GetWindowRect(h, &r);
            ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&r, 2);
            if (h != hEdit && r.top >= window.bottom)
                ::SetWindowPos(h, NULL, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Still centred where it was, and below the top of the screen.
        RECT dlg, work = {};
        ::GetWindowRect(m_hWnd, &dlg);
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        int top = dlg.top - grow / 2 > work.top ? dlg.top - grow / 2 : work.top;
        ::SetWindowPos(m_hWnd, NULL, dlg.left, top, dlg.right - dlg.left, dlg.bottom - dlg.top + grow,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void OnOK() override
    {
        GetDlgItemText(IDC_ENTRY_TEXT, m_strText);
        EndDialog(IDOK);
    }

    void OnTextChanged()
    {
        CString text;
        GetDlgItemText(IDC_ENTRY_TEXT, text);
        bool readable = false;
        std::string line = Describe(std::string(text, text.GetLength()), readable);
        SetDlgItemText(IDC_ENTRY_STATUS, line.c_str());
        // OK takes any text: the status line has said whether it reads, and the host reports
        // a text that does not load.
        ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !text.IsEmpty());
    }

    // The edit's font goes with the dialog; WM_NCDESTROY comes after the edit is gone.
    void PostNcDestroy() override { m_font.Reset(); }

    GdiHandle m_font;
    HWND m_hOwner;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEntryDlg, CDialog)
    ON_CONTROL(EN_CHANGE, IDC_ENTRY_TEXT, OnTextChanged)
END_MESSAGE_MAP()

} // namespace

CString CZentileWnd::GetSudoku(const char* pszInitial)
{
    // With no text of its own, the dialog offers again what was typed last, when the host
    // reported that typed text was offered (5): a mistake is corrected, not typed anew.
    // Else it starts with the puzzle on the board, when that came from a file or the clipboard.
    const char* initial = pszInitial;
    std::string shown;
    if (initial == NULL && m_nEntryState == 5)
        initial = m_pState->lastTyped.c_str();
    else if (initial == NULL && m_pState->Current() != NULL &&
             (m_pState->shownFrom == CZentileWndState::kFile || m_pState->shownFrom == CZentileWndState::kClipboard))
    {
        shown = FormatLine(m_pState->Current()->puzzle.givens);
        initial = shown.c_str();
    }
    CEntryDlg dlg(initial, ZtDialogOwner(*this));
    if (dlg.Run() != IDOK)
        return CString();
    m_pState->lastTyped.assign(dlg.m_strText, dlg.m_strText.GetLength());
    return dlg.m_strText;
}
