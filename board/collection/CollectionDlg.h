// The collection window: a modeless, resizable board dialog owned by the host's window, with
// an owner-data list view (the rows are asked for as they show, so 800k rows open at once),
// header-click sorting, filters, the count shown, and the workbench's commands as buttons.
#pragma once
#include "Workbench.h"
#include "../GdiScope.h"
#include <afxcmn.h>

namespace zentile {

enum
{
    IDC_COLL_VERDICT = 1301,
    IDC_COLL_ER_MIN = 1302,
    IDC_COLL_ER_MAX = 1303,
    IDC_COLL_TECH = 1304,
    IDC_COLL_TITLE = 1305,
    IDC_COLL_COUNT = 1306,
    IDC_COLL_LIST = 1307,
    IDC_COLL_ANALYSE = 1308,
    IDC_COLL_EXPORT = 1309,
    IDC_COLL_PRINT = 1310,
};

// The verdict filter's choices, in the order its list shows them.
enum VerdictChoice
{
    kAnyVerdict,
    kOneSolution,
    kSeveralSolutions,
    kNoSolution,
    kClashing,
    kNotAnalysed,
    kVerdictChoices
};

class CCollectionDlg : public CDialog
{
public:
    explicit CCollectionDlg(Workbench& bench) : m_bench(bench) {}
    // Creates the window (hidden until placed), centred on hOwner, and shows it.
    bool Open(HWND hOwner);
    void Bring();
    // The rows changed (a new load, more puzzles): the list starts again from the filter.
    void RowsChanged();
    // The analysis moved on: the visible rows are drawn again; with reordered, the order was
    // rebuilt (the count and the rows may differ).
    void AnalysisChanged(bool reordered);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
    DECLARE_MESSAGE_MAP()

private:
    HWND List() const { return ::GetDlgItem(m_hWnd, IDC_COLL_LIST); }
    void FillChoices();
    void ReadFilter();
    // Item count, selection, count line, header arrow; with follow, the selected row is scrolled
    // into view.
    void Reload(bool follow = true);
    void UpdateCount();
    void UpdateButtons();
    void SortBy(int column);
    void SelectRow(long at, bool follow);
    void Layout(int cx, int cy);
    bool GetDispInfo(NMLVDISPINFOA* pInfo);

    Workbench& m_bench;
    std::size_t m_selected = SIZE_MAX; // the puzzle selected, followed across sorts and filters
    bool m_quiet = false;              // selecting by code: the board is not told
    bool m_listNew = true;             // the list has had no selection nor focus yet
    int m_arrowAt = -1;                // the header's column with the sort arrow, and which
    int m_arrow = 0;
    // The puzzle last expanded for a row's text (rows are asked for a column at a time).
    std::size_t m_cachedAt = SIZE_MAX;
    Puzzle m_cached;
    std::string m_text;                // the last cell's text, alive until the next ask
    SIZE m_minSize = {};
    RECT m_initial = {};               // the client area as laid out by the template
    // The controls that move or grow with the window, where the template put them.
    static const int kAnchors = 6;
    struct Anchor
    {
        int id;
        RECT at;
    } m_anchors[kAnchors] = {};
};

} // namespace zentile
