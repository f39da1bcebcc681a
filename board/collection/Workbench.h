// The collection workbench of a board: analysing every puzzle of the load in slices from a
// timer, the collection window, export and booklet printing. The board's window procedure
// reaches it through the Zt... calls below; each command is a function of its own, so keys
// and menus call the same thing.
#pragma once
#include "../BoardState.h"
#include "analysis.h"
#include "table.h"
#include <memory>

namespace zentile {

class CCollectionDlg;

class Workbench
{
public:
    explicit Workbench(CZentileWnd& wnd, CZentileWndState& s);
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // Makes sure the rows are those of the puzzles on the board: a new load starts afresh
    // (and stops an analysis of the old one); more puzzles of the same load join as pending.
    void Follow();

    // F8: analyses the rows not done yet (all of them after a new load), from a timer.
    void Analyse();
    // Esc while analysing: stops, keeping every row done.
    void Cancel();
    bool Analysing() const { return m_analysis.running(); }
    // One slice; false when the timer is not the analysis's.
    bool OnTimer(UINT_PTR id);

    // Ctrl+Shift+L: the collection window, one a board; brought forward when open.
    void OpenWindow();
    void CloseWindow();
    CCollectionDlg* Window() const;

    // Ctrl+Shift+P: the filtered puzzles as a booklet through the print dialog.
    void PrintBooklet();
    // The filtered rows to a puzzle file, through a save dialog. owner: the dialog's owner.
    void Export(HWND hOwner);

    // The progress line under the grid (done/total, the rate, the time left).
    const std::string& Note() const;

    // Makes puzzle i the one shown on the board.
    void ShowOnBoard(std::size_t i);

    const collection::Analysis& analysis() const { return m_analysis; }
    const PuzzleList& puzzles() const { return m_state.puzzles; }
    CZentileWnd& board() { return m_wnd; }
    CZentileWndState& state() { return m_state; }

    // The window's choices, kept while the board lives so that a window opened again shows the
    // same rows; the order is rebuilt from them.
    collection::Filter filter;
    collection::SortKey sort;
    collection::Order order;
    // The order from the choices, now; EnsureOrder only when the rows or the analysis changed
    // since (the order is built for the window, export and booklets, not for every load).
    void Rebuild()
    {
        order.Build(m_analysis, m_state.puzzles, filter, sort);
        m_orderStale = false;
    }
    void EnsureOrder()
    {
        if (m_orderStale)
            Rebuild();
    }

private:
    void SetNote(const std::string& note, bool now);
    // The rows, or their analysis, changed: the order is stale, and rebuilt at once for a window.
    void RowsChanged();
    void AnalysisMoved();
    void StopTimer();
    // A cheap check that the board holds the puzzles analysed: the first of them and puzzle
    // count - 1 (the last one known), givens and title.
    std::string Fingerprint(std::size_t count) const;

    CZentileWnd& m_wnd;
    CZentileWndState& m_state;
    collection::Analysis m_analysis;
    std::string m_print;
    std::string m_note;
    DWORD m_noteAt = 0;      // when the note last changed (it changes a few times a second)
    DWORD m_rebuiltAt = 0;   // when the window's rows were last rebuilt while analysing
    UINT_PTR m_timer = 0;
    bool m_orderStale = true;
    std::unique_ptr<CCollectionDlg> m_dlg;
};

// The workbench of a board, made when first asked for.
Workbench& ZtWorkbench(CZentileWnd& wnd, CZentileWndState& s);

} // namespace zentile

// The board's hooks. Keys (F8, Ctrl+Shift+L, Ctrl+Shift+P, Esc while analysing): true when
// the workbench took the key.
bool ZtWorkbenchKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk);
// WM_TIMER: true when the timer was the workbench's.
bool ZtWorkbenchTimer(CZentileWnd& wnd, CZentileWndState& s, UINT_PTR id);
// WM_GETDLGCODE: the board wants Esc while an analysis runs (a host's dialog would take it).
bool ZtWorkbenchWantsEscape(const CZentileWndState& s);
// The progress line for the status; empty when there is none.
std::string ZtWorkbenchNote(const CZentileWndState& s);
// WM_DESTROY: the analysis stops and the window goes.
void ZtWorkbenchClose(CZentileWndState& s);

// The commands, for keys and the context menu.
void ZtAnalyseCollection(CZentileWnd& wnd, CZentileWndState& s);  // enabled with puzzles loaded
void ZtCancelAnalysis(CZentileWndState& s);                         // enabled while analysing
void ZtOpenCollectionWindow(CZentileWnd& wnd, CZentileWndState& s); // enabled with puzzles loaded
void ZtPrintBooklet(CZentileWnd& wnd, CZentileWndState& s);         // enabled with puzzles loaded
bool ZtAnalysing(const CZentileWndState& s);
