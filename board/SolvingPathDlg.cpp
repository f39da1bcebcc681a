// The solving path: every step the rating takes, with its technique, rating and what it does.
// Choosing a step shows on the board the grid just before it, with the step's pattern marked.
#include "BoardAccessible.h"
#include "DlgTemplate.h"
#include "GdiScope.h"
#include <cstdio>

using namespace zentile;

namespace {

enum
{
    IDC_PATH_PROMPT = 1300,
    IDC_PATH_LIST = 1301,
    IDC_PATH_WORDS = 1302,
};

std::string PathLine(std::size_t i, const steps::Step& s)
{
    char head[32];
    // Ratings are held in tenths, so index 0 with rating 45 gives "1." and "4.5", parted by a tab.
    // The three tabs of a whole line match the three stops set on the list.
    std::snprintf(head, sizeof(head), "%u.\t%d.%d\t", (unsigned)(i + 1), s.rating / 10, s.rating % 10);
    return head + steps::StepName(s) + "\t" + steps::Describe(s);
}

class CSolvingPathDlg : public CDialog
{
public:
    CSolvingPathDlg(CZentileWnd& wnd, CZentileWndState& s) : m_wnd(wnd), m_s(s) {}

    INT_PTR Run()
    {
        DlgTemplate t("Solving Path", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 196);
        t.Add(DlgTemplate::kStatic, IDC_PATH_PROMPT, "&Steps (choose one to see it on the board):", SS_LEFT, 7, 7,
              286, 9);
        // Without LBS_SORT the list keeps the order of insertion, so a row's index is also its
        // index in the path, which Choose relies on.
        t.Add(DlgTemplate::kListBox, IDC_PATH_LIST, "",
              LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
              7, 18, 286, 128);
        t.Add(DlgTemplate::kStatic, IDC_PATH_WORDS, "", SS_LEFT | SS_NOPREFIX, 7, 150, 286, 20);
        t.Add(DlgTemplate::kButton, IDCANCEL, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 243, 175, 50, 14);
        InitModalIndirect(t.Get(), CWnd::FromHandle(ZtDialogOwner(m_wnd)));
        INT_PTR r = DoModal();
        // DoModal has returned however the dialog was closed, so this takes the step's grid off
        // the board on each way out.
        Leave();
        return r;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        HWND list = ::GetDlgItem(m_hWnd, IDC_PATH_LIST);
        ::SendMessageA(list, LB_SETTABSTOPS, 3, (LPARAM)kTabs);
        ZtCentreOnOwner(m_hWnd, ZtDialogOwner(m_wnd));
        // The rating may still be under way: the dialog finishes it, a slice at a time.
        if (!Fill())
            SetTimer(1, 10, NULL);
        ::SetFocus(list);
        // FALSE keeps the dialog manager from moving the focus away from the list.
        return FALSE;
    }

    // True once the whole path is listed.
    bool Fill()
    {
        // Runs once at the start and again on each timer tick: it appends just the steps found
        // since the last call, then sets the line under the list from the rating's state.
        const play::RatingRun& r = m_s.play.rating;
        HWND list = ::GetDlgItem(m_hWnd, IDC_PATH_LIST);
        if (m_listed < r.Path().size())
        {
            // Wide enough to scroll to the end of the longest line.
            WindowDCScope dc(list);
            // The text must be measured in the list's own font. Declared after the DC, the
            // selection is undone before the DC is released.
            SelectScope font(dc.Get(), (HGDIOBJ)::SendMessageA(list, WM_GETFONT, 0, 0));
            int tabs[3];
            TabStops(tabs);
            while (m_listed < r.Path().size())
            {
                std::string line = PathLine(m_listed, r.Path()[m_listed]);
                ::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)line.c_str());
                // Takes its stops in pixels, unlike LB_SETTABSTOPS, and returns the width in the
                // low word.
                DWORD size = ::GetTabbedTextExtentA(dc.Get(), line.c_str(), (int)line.size(), 3, tabs);
                if ((int)LOWORD(size) + 8 > m_width)
                    m_width = (int)LOWORD(size) + 8;
                ++m_listed;
            }
            ::SendMessageA(list, LB_SETHORIZONTALEXTENT, (WPARAM)m_width, 0);
        }
        if (r.Done())
        {
            std::string end;
            switch (r.Result().verdict)
            {
            case steps::Verdict::Rated:
                end = std::to_string(r.Path().size()) + " steps; ER " + std::to_string(r.Result().er / 10) + "." +
                      std::to_string(r.Result().er % 10) + ". Choose a step to see it on the board.";
                break;
            case steps::Verdict::Stuck:
                end = "No technique of the scale goes further than the last step listed.";
                break;
            default:
                end = "The puzzle does not have exactly one solution: there is no path.";
                break;
            }
            SetDlgItemText(IDC_PATH_WORDS, end.c_str());
            return true;
        }
        SetDlgItemText(IDC_PATH_WORDS, "Finding the path\x85");
        return false;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == 1)
        {
            // The board's own timer does not run while the dialog's loop does the work here.
            if (m_s.play.ratingOf == m_s.current)
            {
                DWORD start = ::GetTickCount();
                // Advance runs at least once here and goes on until it returns true or the tick
                // count has moved by 8 ms or more, so the dialog's message loop gets its turn
                // between slices.
                while (!m_s.play.rating.Advance(m_s.play.rater, 1) && ::GetTickCount() - start < 8)
                {
                }
            }
            // The timer also stops when the rating belongs to a puzzle other than the current one,
            // as no tick would advance it then.
            if (Fill() || m_s.play.ratingOf != m_s.current)
                KillTimer(1);
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_PATH_LIST && HIWORD(wParam) == LBN_SELCHANGE)
        {
            // With no selection LB_GETCURSEL gives LB_ERR, -1, which Choose turns away.
            Choose((int)::SendDlgItemMessageA(m_hWnd, IDC_PATH_LIST, LB_GETCURSEL, 0, 0));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    void Choose(int i)
    {
        const play::RatingRun& r = m_s.play.rating;
        if (i < 0 || (std::size_t)i >= r.Path().size())
            return;
        steps::Grid g;
        r.GridBefore((std::size_t)i, g);
        BoardPuzzle& p = m_s.pathPuzzle;
        p = m_s.shown; // the givens, the title and the verdict of the puzzle on the board
        for (int c = 0; c < kCellCount; ++c)
        {
            // A given gets 0 here, so placed holds only the values filled in before this step.
            p.puzzle.placed[c] = g.given[c] ? 0 : g.value[c];
            // A filled cell gets the one bit of its value, so 5 gives 1 << 4 = 0x10; an empty cell
            // takes the grid's candidate mask.
            p.puzzle.candidates[c] = g.value[c] ? (std::uint16_t)(1u << (g.value[c] - 1)) : g.cand[c];
        }
        p.puzzle.hasCandidates = true;
        m_s.play.pathStep = r.Path()[(std::size_t)i];
        m_s.play.pathShown = true;
        SetDlgItemText(IDC_PATH_WORDS, steps::Describe(m_s.play.pathStep).c_str());
        ::InvalidateRect(m_wnd.m_hWnd, NULL, FALSE);
    }

    void Leave()
    {
        // Without a chosen step the flag is still false and no repaint is needed.
        if (m_s.play.pathShown)
        {
            m_s.play.pathShown = false;
            ::InvalidateRect(m_wnd.m_hWnd, NULL, FALSE);
        }
    }

    // The list's tab stops in dialog template units, and in pixels for measuring.
    static constexpr int kTabs[3] = { 16, 40, 120 };
    void TabStops(int* out) const
    {
        for (int i = 0; i < 3; ++i)
        {
            // MapDialogRect scales by the dialog font's base width over 4: at 6 pixels, the stops
            // 16, 40 and 120 become 24, 60 and 180.
            RECT r = { 0, 0, kTabs[i], 0 };
            ::MapDialogRect(m_hWnd, &r);
            out[i] = r.right;
        }
    }

    CZentileWnd& m_wnd;
    CZentileWndState& m_s;
    // Also the path index of the next step to add.
    std::size_t m_listed = 0;
    int m_width = 0;
};

} // namespace

void ZtSolvingPath(CZentileWnd& wnd, CZentileWndState& s)
{
    if (s.Current() == nullptr)
        return;
    CSolvingPathDlg dlg(wnd, s);
    dlg.Run();
}
