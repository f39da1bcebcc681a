/*
 * Runs the collection window, a resizable modeless dialog that lists puzzles and turns clicks and
 * typing into a filter, a sort key or a puzzle on the board. The list is virtual: it knows a row
 * count and asks for cell texts through OnNotify, while the bench's order maps a row to a puzzle
 * index. A new filter or sort is written to the bench, then Rebuild makes the order and Reload
 * shows it, in that sequence. One timer polls the board for other puzzles, another delays
 * filtering while the user types. Filter and sort live in the bench, so they outlast the window.
 */
#include "CollectionDlg.h"
#include "../DlgTemplate.h"
#include "step.h"
#include <commctrl.h>
#include <cstdlib>

using namespace zentile;
using namespace zentile::collection;

namespace {

// The window checks now and then that the board still holds the rows it lists (a new load).
const UINT_PTR kFollowTimer = 1;
const UINT kFollowEveryMs = 500;
// Typing in a filter box waits this long before a large collection is filtered again.
const UINT_PTR kFilterTimer = 2;
// Each change restarts the wait, so a quickly typed word is filtered once, after its last letter.
const UINT kFilterAfterMs = 200;

// The order is tied to FillChoices and ReadFilter, which turn an entry's position into a verdict
// and back.
const char* const kVerdictChoiceNames[kVerdictChoices] = {
    "Any", "One solution", "Several solutions", "No solution", "Clashing givens", "Not analysed",
};

// Column widths in dialog units.
const int kColumnWidth[kColumnCount] = { 34, 84, 38, 44, 36, 36, 36, 94 }; // ER, EP, ED wide enough for the sort arrow

// "2.5" or "2" as tenths; false when the text is not such a number (or is empty).
bool ParseTenths(const char* text, int* pOut)
{
    while (*text == ' ')
        ++text;
    if (*text == '\0')
        return false;
    // end shows where the number stopped. Trailing spaces are skipped, and anything else behind
    // it, as in "2.5x", refuses the text.
    char* end = nullptr;
    double v = std::strtod(text, &end);
    while (end && *end == ' ')
        ++end;
    // On refusal *pOut is left alone, so the caller's bound stays open. An accepted "2.57" is
    // rounded to 26 tenths.
    if (end == text || (end && *end != '\0') || v < 0 || v > 100)
        return false;
    *pOut = (int)(v * 10 + 0.5);
    return true;
}

// The hourglass while a large collection is sorted or filtered.
class WaitCursor
{
public:
    // Shows the hourglass until the end of the enclosing scope, which here takes in both Rebuild
    // and Reload.
    WaitCursor() : m_old(::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_old); }
    // A copy would put the old cursor back twice, the first time too early.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_old;
};

// Text beyond 255 characters is cut.
std::string DlgText(HWND hDlg, int id)
{
    char buf[256] = "";
    ::GetDlgItemTextA(hDlg, id, buf, sizeof(buf));
    return buf;
}

} // namespace

// WM_COMMAND and WM_NOTIFY are missing here because OnCommand and OnNotify are overridden as
// virtual functions.
BEGIN_MESSAGE_MAP(CCollectionDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

bool CCollectionDlg::Open(HWND hOwner)
{
    // WS_THICKFRAME lets the user resize the window, and OnSize then moves the controls.
    DlgTemplate t("Collection", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                    WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                  420, 262);
    t.Add(DlgTemplate::kStatic, 0xFFFF, "&Verdict:", SS_LEFT, 7, 9, 30, 8);
    t.Add(DlgTemplate::kComboBox, IDC_COLL_VERDICT, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 38, 7, 82, 120);
    t.Add(DlgTemplate::kStatic, 0xFFFF, "&ER from", SS_LEFT, 128, 9, 28, 8);
    t.Add(DlgTemplate::kEdit, IDC_COLL_ER_MIN, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 158, 7, 26, 12);
    t.Add(DlgTemplate::kStatic, 0xFFFF, "to", SS_LEFT, 188, 9, 10, 8);
    t.Add(DlgTemplate::kEdit, IDC_COLL_ER_MAX, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 200, 7, 26, 12);
    t.Add(DlgTemplate::kStatic, 0xFFFF, "&Technique:", SS_LEFT, 234, 9, 40, 8);
    t.Add(DlgTemplate::kComboBox, IDC_COLL_TECH, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 276, 7, 137, 200);
    t.Add(DlgTemplate::kStatic, 0xFFFF, "T&itle contains:", SS_LEFT, 7, 26, 52, 8);
    t.Add(DlgTemplate::kEdit, IDC_COLL_TITLE, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 62, 24, 150, 12);
    t.Add(DlgTemplate::kStatic, IDC_COLL_COUNT, "", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 220, 26, 193, 8);
    // LVS_OWNERDATA means the list stores no rows and asks GetDispInfo for texts. LVS_SINGLESEL is
    // why one m_selected is enough.
    t.Add(WC_LISTVIEWA, IDC_COLL_LIST, "",
          LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 41, 406, 194,
          WS_EX_CLIENTEDGE);
    t.Add(DlgTemplate::kButton, IDC_COLL_ANALYSE, "&Analyse (F8)", BS_PUSHBUTTON | WS_TABSTOP, 7, 241, 64, 14);
    t.Add(DlgTemplate::kButton, IDC_COLL_EXPORT, "E&xport...", BS_PUSHBUTTON | WS_TABSTOP, 75, 241, 56, 14);
    t.Add(DlgTemplate::kButton, IDC_COLL_PRINT, "&Print booklet...", BS_PUSHBUTTON | WS_TABSTOP, 135, 241, 64, 14);
    t.Add(DlgTemplate::kButton, IDCANCEL, "Close", BS_PUSHBUTTON | WS_TABSTOP, 363, 241, 50, 14);
    // OnInitDialog runs inside this call, so columns and rows are in place before the window is
    // centred and shown.
    if (!CreateIndirect(t.Get(), CWnd::FromHandle(hOwner)))
        return false;
    ZtCentreOnOwner(m_hWnd, hOwner);
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetFocus(List());
    return true;
}

// For a window that is already open. A minimised one is restored first, as bringing it to the
// front would leave it an icon.
void CCollectionDlg::Bring()
{
    if (::IsIconic(m_hWnd))
        ::ShowWindow(m_hWnd, SW_RESTORE);
    ::SetForegroundWindow(m_hWnd);
    ::SetActiveWindow(m_hWnd);
}

// Order matters: the columns come before the rows, the controls are measured at their first size
// before any layout, and m_selected is set before Reload looks for its row.
BOOL CCollectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND hList = List();
    ListView_SetExtendedListViewStyle(hList, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP);
    for (int c = 0; c < kColumnCount; ++c)
    {
        // MapDialogRect turns dialog units into pixels for the dialog's font; only the width is
        // used.
        RECT r = { 0, 0, kColumnWidth[c], 8 };
        ::MapDialogRect(m_hWnd, &r);
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        Column which = (Column)c;
        col.fmt = which == Column::Title || which == Column::Hardest || which == Column::Verdict ? LVCFMT_LEFT
                                                                                                  : LVCFMT_RIGHT;
        if (c == 0)
            col.fmt = LVCFMT_LEFT; // the first column of a list view is always left aligned
        col.cx = r.right;
        col.pszText = (LPSTR)ColumnName(which);
        // The subitem equals the Column value, which lets SortBy and GetDispInfo cast it back.
        // Dragging a header changes the display order, not this number.
        col.iSubItem = c;
        ::SendMessageA(hList, LVM_INSERTCOLUMNA, c, (LPARAM)&col);
    }
    FillChoices();
    ::GetClientRect(m_hWnd, &m_initial);
    // Needs exactly kAnchors ids. The filter controls are left out, as they keep their places when
    // the window grows.
    static const int ids[kAnchors] = { IDC_COLL_LIST, IDC_COLL_COUNT, IDC_COLL_ANALYSE, IDC_COLL_EXPORT, IDC_COLL_PRINT, IDCANCEL };
    for (int k = 0; k < kAnchors; ++k)
    {
        m_anchors[k].id = ids[k];
        ::GetWindowRect(::GetDlgItem(m_hWnd, ids[k]), &m_anchors[k].at);
        ::MapWindowPoints(NULL, m_hWnd, (LPPOINT)&m_anchors[k].at, 2);
    }
    RECT w;
    ::GetWindowRect(m_hWnd, &w);
    // The smallest size is two thirds of the first width and half of the first height.
    m_minSize.cx = (w.right - w.left) * 2 / 3;
    m_minSize.cy = (w.bottom - w.top) / 2;
    // Starts on the puzzle the board shows, so Reload can select its row.
    if (m_bench.state().current >= 0)
        m_selected = (std::size_t)m_bench.state().current;
    Reload();
    ::SetTimer(m_hWnd, kFollowTimer, kFollowEveryMs, NULL);
    return FALSE; // the focus is set by Open
}

// Fills both boxes and puts the bench's filter into the controls, the reverse of ReadFilter; the
// two must change together. Setting an edit text sends EN_CHANGE just as typing does, so the
// filter timer may start and apply the same filter once more.
void CCollectionDlg::FillChoices()
{
    HWND hVerdict = ::GetDlgItem(m_hWnd, IDC_COLL_VERDICT);
    for (const char* name : kVerdictChoiceNames)
        ::SendMessageA(hVerdict, CB_ADDSTRING, 0, (LPARAM)name);
    // The window opened again shows the filter it had.
    const Filter& f = m_bench.filter;
    int verdict = kAnyVerdict;
    // One bit for each verdict. A mask with a single bit selects that verdict: bit 1 gives entry
    // 2, while Pending has its own entry. A full mask stays on "Any".
    const unsigned all = (1u << kVerdictCount) - 1;
    for (int v = 0; v < kVerdictCount && f.verdicts != all; ++v)
        if (f.verdicts == 1u << v)
            verdict = v == (int)Verdict::Pending ? kNotAnalysed : v + 1;
    ::SendMessageA(hVerdict, CB_SETCURSEL, verdict, 0);
    HWND hTech = ::GetDlgItem(m_hWnd, IDC_COLL_TECH);
    ::SendMessageA(hTech, CB_ADDSTRING, 0, (LPARAM) "Any");
    // Technique t becomes entry t + 1 behind "Any", so a hardest of -1 selects entry 0.
    for (int t = 0; t < (int)steps::Tech::Count; ++t)
        ::SendMessageA(hTech, CB_ADDSTRING, 0, (LPARAM)steps::TechName((steps::Tech)t));
    ::SendMessageA(hTech, CB_SETCURSEL, f.hardest + 1, 0);
    if (!f.ErOpen())
    {
        // A bound at the end of the range leaves its box empty.
        if (f.erMin > 0)
            ::SetDlgItemTextA(m_hWnd, IDC_COLL_ER_MIN, Tenths(f.erMin).c_str());
        if (f.erMax < Filter::kErMax)
            ::SetDlgItemTextA(m_hWnd, IDC_COLL_ER_MAX, Tenths(f.erMax).c_str());
    }
    ::SetDlgItemTextA(m_hWnd, IDC_COLL_TITLE, f.title.c_str());
}

// Starts from a fresh Filter, so a box that is empty or holds no valid number leaves its bound at
// the default.
void CCollectionDlg::ReadFilter()
{
    Filter f;
    int verdict = (int)::SendDlgItemMessageA(m_hWnd, IDC_COLL_VERDICT, CB_GETCURSEL, 0, 0);
    if (verdict == kNotAnalysed)
        f.verdicts = 1u << (int)Verdict::Pending;
    else if (verdict > kAnyVerdict && verdict < kVerdictChoices)
        f.verdicts = 1u << (verdict - 1);
    int tech = (int)::SendDlgItemMessageA(m_hWnd, IDC_COLL_TECH, CB_GETCURSEL, 0, 0);
    // Both "Any" at 0 and no selection at -1 give -1, which stands for no technique chosen.
    f.hardest = tech > 0 ? tech - 1 : -1;
    int v;
    if (ParseTenths(DlgText(m_hWnd, IDC_COLL_ER_MIN).c_str(), &v))
        f.erMin = v;
    if (ParseTenths(DlgText(m_hWnd, IDC_COLL_ER_MAX).c_str(), &v))
        f.erMax = v;
    f.title = DlgText(m_hWnd, IDC_COLL_TITLE);
    m_bench.filter = f;
}

// Brings the list in line with the bench's order, so it must follow Rebuild. follow tells whether
// the view may scroll to the selected row.
void CCollectionDlg::Reload(bool follow)
{
    HWND hList = List();
    const Order& order = m_bench.order;
    // The same index may now stand for another puzzle, so the cached one is dropped.
    m_cachedAt = SIZE_MAX;
    // The whole list is drawn again below, once.
    ::SendMessageA(hList, LVM_SETITEMCOUNT, (WPARAM)order.size(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    // The selection is remembered as a puzzle, not as a row. If the filter hides it no row is
    // selected, but m_selected stays and the row is selected again once it returns.
    long at = m_selected != SIZE_MAX ? order.Find((std::uint32_t)m_selected) : -1;
    SelectRow(at, follow);
    ::InvalidateRect(hList, NULL, FALSE);
    // The sorted column's arrow in the header: only the column that had it and the one that
    // has it now change.
    HWND hHeader = ListView_GetHeader(hList);
    const int sorted = (int)m_bench.sort.column;
    const int arrow = m_bench.sort.descending ? HDF_SORTDOWN : HDF_SORTUP;
    for (int c : { m_arrowAt, sorted })
    {
        // Skips a column that does not exist and the case where neither column nor direction
        // changed.
        if (c < 0 || c >= kColumnCount || (c == m_arrowAt && c == sorted && arrow == m_arrow))
            continue;
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        ::SendMessageA(hHeader, HDM_GETITEMA, c, (LPARAM)&item);
        // The format also holds the text alignment, so it is read first and only the arrow bits
        // are changed.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (c == sorted)
            item.fmt |= arrow;
        ::SendMessageA(hHeader, HDM_SETITEMA, c, (LPARAM)&item);
    }
    m_arrowAt = sorted;
    m_arrow = arrow;
    UpdateCount();
    UpdateButtons();
}

void CCollectionDlg::SelectRow(long at, bool follow)
{
    HWND hList = List();
    // Setting states sends LVN_ITEMCHANGED. While m_quiet is set OnNotify ignores it; otherwise
    // each reload would put a puzzle on the board as if the user had clicked it.
    m_quiet = true;
    // Only the rows that have the selection or the focus lose it: a change of every row (item
    // -1) walks all of them, and there may be 800k. So does asking for the selected row when
    // none is, hence not at all while the list is new.
    for (UINT which : { (UINT)LVNI_SELECTED, (UINT)LVNI_FOCUSED })
    {
        if (m_listNew)
            break;
        int had = (int)::SendMessageA(hList, LVM_GETNEXTITEM, (WPARAM)-1, which);
        if (had >= 0 && had != at)
        {
            LVITEMA clear = {};
            // state stays 0, so the bit named in the mask is cleared.
            clear.stateMask = which == LVNI_SELECTED ? LVIS_SELECTED : LVIS_FOCUSED;
            ::SendMessageA(hList, LVM_SETITEMSTATE, (WPARAM)had, (LPARAM)&clear);
        }
    }
    if (at >= 0)
    {
        LVITEMA sel = {};
        sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        sel.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(hList, LVM_SETITEMSTATE, (WPARAM)at, (LPARAM)&sel);
        if (follow)
            ::SendMessageA(hList, LVM_ENSUREVISIBLE, (WPARAM)at, FALSE);
    }
    m_quiet = false;
    m_listNew = false;
}

// Builds for example "Showing 120 of 900 puzzles (780 filtered out), 300 analysed". The last part
// goes away once all are analysed.
void CCollectionDlg::UpdateCount()
{
    const std::size_t total = m_bench.puzzles().size(), shown = m_bench.order.size();
    std::string text = "Showing " + Thousands(shown) + " of " + Thousands(total) + (total == 1 ? " puzzle" : " puzzles");
    if (shown < total)
        text += " (" + Thousands(total - shown) + " filtered out)";
    const Analysis& a = m_bench.analysis();
    if (a.done() < a.size())
        text += a.done() == 0 ? ", none analysed" : ", " + Thousands(a.done()) + " analysed";
    ::SetDlgItemTextA(m_hWnd, IDC_COLL_COUNT, text.c_str());
}

void CCollectionDlg::UpdateButtons()
{
    const bool analysing = m_bench.Analysing();
    ::SetDlgItemTextA(m_hWnd, IDC_COLL_ANALYSE, analysing ? "&Stop analysis" : "&Analyse (F8)");
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLL_ANALYSE),
                   analysing || m_bench.analysis().done() < m_bench.analysis().size());
    const bool any = m_bench.order.size() > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLL_EXPORT), any);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLL_PRINT), any);
}

// The puzzles behind the indices are different now, so the old m_selected means nothing and the
// board's current puzzle takes its place.
void CCollectionDlg::RowsChanged()
{
    m_selected = m_bench.state().current >= 0 ? (std::size_t)m_bench.state().current : SIZE_MAX;
    Reload();
}

// Without a new order only the rows in view are redrawn; the others ask for their texts when they
// scroll into sight.
void CCollectionDlg::AnalysisChanged(bool reordered)
{
    if (reordered)
    {
        Reload(false); // the rows move as they are rated; the view stays where the user has it
        return;
    }
    HWND hList = List();
    int top = ListView_GetTopIndex(hList), page = ListView_GetCountPerPage(hList);
    m_cachedAt = SIZE_MAX;
    // The count per page covers fully visible rows. The last index is inclusive, so top + page
    // also reaches a row cut off at the bottom.
    ListView_RedrawItems(hList, top, top + page);
    UpdateCount();
    UpdateButtons();
}

// A click on the sorted column turns the direction round; another column starts in its own. ER
// begins with the hardest, and a second click shows the easiest first.
void CCollectionDlg::SortBy(int column)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // A reference into the bench, so Rebuild sorts by what is changed here.
    SortKey& key = m_bench.sort;
    if ((int)key.column == column)
        key.descending = !key.descending;
    else
    {
        key.column = (Column)column;
        // Ratings and givens are looked at hardest or fewest first... as users of raters expect:
        // ratings from the hardest, the rest from the start.
        key.descending = key.column == Column::ER || key.column == Column::EP || key.column == Column::ED;
    }
    WaitCursor wait;
    m_bench.Rebuild();
    Reload();
}

bool CCollectionDlg::GetDispInfo(NMLVDISPINFOA* pInfo)
{
    LVITEMA& item = pInfo->item;
    // The list may ask for something other than text, or give no buffer to write to.
    if (!(item.mask & LVIF_TEXT) || item.pszText == NULL || item.cchTextMax <= 0)
        return true;
    item.pszText[0] = '\0';
    const Order& order = m_bench.order;
    // The list keeps its own count until Reload sends the new one, so a row may lie past the end
    // of the order. Its cell stays empty.
    if (item.iItem < 0 || (std::size_t)item.iItem >= order.size() || item.iSubItem < 0 ||
        item.iSubItem >= kColumnCount)
        return true;
    const std::size_t i = order[(std::size_t)item.iItem];
    const PuzzleList& list = m_bench.puzzles();
    // The order may still name puzzles of an earlier load until Follow has noticed the change.
    if (i >= list.size() || i >= m_bench.analysis().size())
        return true;
    // The cells of a row are asked for one by one, so keeping the last puzzle saves fetching it
    // for every column.
    if (m_cachedAt != i)
    {
        list.Get(i, m_cached);
        m_cachedAt = i;
    }
    m_text = CellText(m_bench.analysis().row(i), i, m_cached, (Column)item.iSubItem);
    // Cuts the text to the list's buffer, including the closing null.
    lstrcpynA(item.pszText, m_text.c_str(), item.cchTextMax);
    return true;
}

// Handles the list's own notifications and passes the rest to the base class. TRUE with *pResult
// set marks a message as dealt with.
BOOL CCollectionDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr == NULL || pHdr->idFrom != IDC_COLL_LIST)
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (pHdr->code)
    {
    case LVN_GETDISPINFOA:
        GetDispInfo((NMLVDISPINFOA*)lParam);
        *pResult = 0;
        return TRUE;
    case LVN_COLUMNCLICK:
        SortBy(((NMLISTVIEW*)lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
    case LVN_ITEMCHANGED:
    {
        NMLISTVIEW* pNm = (NMLISTVIEW*)lParam;
        // Acts only when a row becomes selected by the user: focus moves, deselection and changes
        // made by SelectRow pass without effect.
        if (!m_quiet && pNm->iItem >= 0 && (pNm->uNewState & LVIS_SELECTED) && !(pNm->uOldState & LVIS_SELECTED) &&
            (std::size_t)pNm->iItem < m_bench.order.size())
        {
            m_selected = m_bench.order[(std::size_t)pNm->iItem];
            m_bench.ShowOnBoard(m_selected);
        }
        *pResult = 0;
        return TRUE;
    }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CCollectionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id)
    {
    case IDC_COLL_VERDICT:
    case IDC_COLL_TECH:
        // A choice from a box is complete at once, so it is filtered without waiting. A running
        // wait is stopped first, as this pass also reads the edit boxes.
        if (code == CBN_SELCHANGE)
        {
            ::KillTimer(m_hWnd, kFilterTimer);
            OnTimer(kFilterTimer);
        }
        return TRUE;
    case IDC_COLL_ER_MIN:
    case IDC_COLL_ER_MAX:
    case IDC_COLL_TITLE:
        // Setting a timer with the same id restarts its countdown instead of adding a second one.
        if (code == EN_CHANGE)
            ::SetTimer(m_hWnd, kFilterTimer, kFilterAfterMs, NULL);
        return TRUE;
    case IDC_COLL_ANALYSE:
        if (code == BN_CLICKED)
        {
            // The bench is asked at the moment of the click, as the run may have ended since the
            // button was labelled.
            if (m_bench.Analysing())
                m_bench.Cancel();
            else
                m_bench.Analyse();
            UpdateButtons();
        }
        return TRUE;
    case IDC_COLL_EXPORT:
        if (code == BN_CLICKED)
            m_bench.Export(m_hWnd);
        return TRUE;
    case IDC_COLL_PRINT:
        if (code == BN_CLICKED)
            m_bench.PrintBooklet();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCollectionDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFollowTimer)
    {
        m_bench.Follow(); // calls RowsChanged when the board holds other puzzles now
        return;
    }
    // A window timer repeats until it is killed, so it is stopped here to run once for each pause
    // in typing.
    if (nIDEvent == kFilterTimer)
    {
        ::KillTimer(m_hWnd, kFilterTimer);
        ReadFilter();
        WaitCursor wait;
        m_bench.Rebuild();
        Reload();
        return;
    }
    CDialog::OnTimer(nIDEvent);
}

// Windows also sends this while the window is being created, before OnInitDialog has set
// m_minSize.
void CCollectionDlg::OnGetMinMaxInfo(MINMAXINFO* pMMI)
{
    if (m_minSize.cx > 0)
    {
        pMMI->ptMinTrackSize.x = m_minSize.cx;
        pMMI->ptMinTrackSize.y = m_minSize.cy;
    }
}

void CCollectionDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Sizes that arrive before the controls are measured have nothing to work from, and a
    // minimised window's size of zero would squeeze the layout.
    if (nType != SIZE_MINIMIZED && m_initial.right > 0)
        Layout(cx, cy);
}

// The list takes what the window gains; the buttons keep to the bottom, Close and the count to
// the right.
void CCollectionDlg::Layout(int cx, int cy)
{
    // Offsets are taken from the first size and applied to the first positions, so repeated
    // resizing adds up no error. At 100 wider and 40 higher the list grows by both, Close moves by
    // both and the other buttons move down 40.
    const int dx = cx - m_initial.right, dy = cy - m_initial.bottom;
    HDWP hdwp = ::BeginDeferWindowPos(kAnchors);
    for (const Anchor& a : m_anchors)
    {
        HWND h = ::GetDlgItem(m_hWnd, a.id);
        if (h == NULL || hdwp == NULL)
            continue;
        RECT r = a.at;
        if (a.id == IDC_COLL_LIST)
        {
            r.right += dx;
            r.bottom += dy;
        }
        else if (a.id == IDC_COLL_COUNT)
            r.right += dx;
        else if (a.id == IDCANCEL)
            ::OffsetRect(&r, dx, dy);
        else
            ::OffsetRect(&r, 0, dy);
        // The handle may change with each call, so the returned one must be used. NULL means the
        // batch is lost: the remaining controls are skipped and EndDeferWindowPos is not called.
        hdwp = ::DeferWindowPos(hdwp, h, NULL, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    ::InvalidateRect(m_hWnd, NULL, TRUE);
}
