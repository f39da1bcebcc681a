// The workbench's state and its analysis: a timer on the board's window runs one slice of a
// few milliseconds at a time, so paging, toggles and the hosts' menus stay live meanwhile.
#include "Workbench.h"
#include "CollectionDlg.h"
#include "../BoardAccessible.h"

using namespace zentile;

namespace {

const UINT_PTR kAnalysisTimer = 0x5A19;
// One slice: short enough that a key or a paint waits no longer than this (unless one puzzle
// takes longer by itself), long enough that the timer's own cost is small beside it.
const auto kSlice = std::chrono::milliseconds(12);
// Slices run back to back for at most this long while nothing else is waiting.
const DWORD kTickMs = 50;
// The progress line changes at most this often: each change is a repaint and an event.
const DWORD kNoteEveryMs = 250;
// A window sorted or filtered by the analysis's columns takes the new rows this often.
const DWORD kRebuildEveryMs = 1000;

} // namespace

void WorkbenchRef::Set(Workbench* p)
{
    delete m_p;
    m_p = p;
}

WorkbenchRef::~WorkbenchRef() { Set(nullptr); }

Workbench::Workbench(CZentileWnd& wnd, CZentileWndState& s) : m_wnd(wnd), m_state(s) {}

Workbench::~Workbench()
{
    StopTimer();
    CloseWindow();
}

Workbench& zentile::ZtWorkbench(CZentileWnd& wnd, CZentileWndState& s)
{
    if (s.workbench.Get() == nullptr)
        s.workbench.Set(new Workbench(wnd, s));
    return *s.workbench.Get();
}

std::string Workbench::Fingerprint(std::size_t count) const
{
    if (count == 0 || count > m_state.puzzles.size())
        return std::string();
    Puzzle p;
    m_state.puzzles.Get(0, p);
    std::string print = FormatLine(p.givens) + p.title;
    m_state.puzzles.Get(count - 1, p);
    return print + "\n" + FormatLine(p.givens) + p.title;
}

void Workbench::Follow()
{
    const std::size_t n = m_state.puzzles.size(), known = m_analysis.size();
    // The same load: the first puzzle and the last one known are where they were (a load that
    // goes on arriving only adds puzzles after them).
    const bool same = (known == 0 && n == 0) || (known > 0 && n >= known && Fingerprint(known) == m_print);
    if (!same)
    {
        StopTimer();
        m_analysis.Reset(n);
        m_print = Fingerprint(n);
        SetNote(std::string(), true);
        RowsChanged();
    }
    else if (n > known)
    {
        m_analysis.Grow(n);
        m_print = Fingerprint(n);
        RowsChanged();
    }
}

void Workbench::RowsChanged()
{
    m_orderStale = true;
    if (CCollectionDlg* dlg = Window())
    {
        Rebuild();
        dlg->RowsChanged();
    }
}

void Workbench::StopTimer()
{
    if (m_timer != 0 && m_state.hWnd != NULL)
        ::KillTimer(m_state.hWnd, m_timer);
    m_timer = 0;
}

void Workbench::SetNote(const std::string& note, bool now)
{
    if (note == m_note)
        return;
    DWORD t = ::GetTickCount();
    if (!now && t - m_noteAt < kNoteEveryMs)
        return;
    m_note = note;
    m_noteAt = t;
    if (m_state.hWnd != NULL)
    {
        RECT client;
        ::GetClientRect(m_state.hWnd, &client);
        RECT strip = ComputeBoardLayout(client, true).status;
        ::InvalidateRect(m_state.hWnd, &strip, FALSE);
    }
    ZtAnnounceChanges(m_state);
}

void Workbench::Analyse()
{
    Follow();
    if (m_analysis.size() == 0 || m_analysis.running() || m_state.hWnd == NULL)
        return;
    m_analysis.Start();
    if (!m_analysis.running())
    {
        SetNote("Every puzzle is analysed", true);
        return;
    }
    m_timer = ::SetTimer(m_state.hWnd, kAnalysisTimer, USER_TIMER_MINIMUM, NULL);
    if (m_timer == 0)
    {
        m_analysis.Cancel();
        SetNote("The analysis could not start: no timer is free", true);
        return;
    }
    m_rebuiltAt = ::GetTickCount();
    SetNote(collection::ProgressText(m_analysis), true);
    if (CCollectionDlg* dlg = Window())
        dlg->AnalysisChanged(false);
}

void Workbench::Cancel()
{
    if (!m_analysis.running())
        return;
    m_analysis.Cancel();
    StopTimer();
    SetNote(collection::ProgressText(m_analysis), true);
    AnalysisMoved();
}

bool Workbench::OnTimer(UINT_PTR id)
{
    if (id != kAnalysisTimer)
        return false;
    Follow();
    if (!m_analysis.running())
    {
        StopTimer();
        return true;
    }
    bool more = false;
    try
    {
        // Slices follow each other in one tick while nothing else waits (a key, a paint, a
        // message): the timer's next tick may come late, and the time between is lost.
        const DWORD start = ::GetTickCount();
        do
            more = m_analysis.Run(m_state.puzzles, kSlice);
        while (more && ::GetTickCount() - start < kTickMs &&
               HIWORD(::GetQueueStatus(QS_INPUT | QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) == 0);
    }
    catch (const std::bad_alloc&)
    {
        m_analysis.Cancel();
        StopTimer();
        SetNote("The analysis stopped: not enough memory", true);
        return true;
    }
    if (!more)
    {
        StopTimer();
        SetNote(collection::ProgressText(m_analysis), true);
        AnalysisMoved();
        return true;
    }
    SetNote(collection::ProgressText(m_analysis), false);
    m_orderStale = true;
    if (CCollectionDlg* dlg = Window())
    {
        DWORD t = ::GetTickCount();
        bool reorder = t - m_rebuiltAt >= kRebuildEveryMs;
        if (reorder)
        {
            m_rebuiltAt = t;
            Rebuild();
        }
        dlg->AnalysisChanged(reorder);
    }
    return true;
}

void Workbench::AnalysisMoved()
{
    m_orderStale = true;
    if (CCollectionDlg* dlg = Window())
    {
        Rebuild();
        dlg->AnalysisChanged(true);
    }
}

void Workbench::ShowOnBoard(std::size_t i)
{
    Follow();
    if (i >= m_state.puzzles.size() || (int)i == m_state.current)
        return;
    m_state.Show((int)i);
    m_state.showFailure = false;
    if (m_state.hWnd != NULL)
        ::InvalidateRect(m_state.hWnd, NULL, FALSE);
    ZtAnnounceChanges(m_state);
}

CCollectionDlg* Workbench::Window() const
{
    return m_dlg && m_dlg->m_hWnd != NULL ? m_dlg.get() : nullptr;
}

void Workbench::OpenWindow()
{
    Follow();
    if (CCollectionDlg* dlg = Window())
    {
        dlg->Bring();
        return;
    }
    EnsureOrder();
    m_dlg.reset(new CCollectionDlg(*this));
    if (!m_dlg->Open(ZtDialogOwner(m_wnd)))
        m_dlg.reset();
}

void Workbench::CloseWindow()
{
    if (m_dlg && m_dlg->m_hWnd != NULL)
        m_dlg->DestroyWindow();
    m_dlg.reset();
}

// ---- the board's hooks -------------------------------------------------------------------------

bool ZtWorkbenchKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk)
{
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0,
               alt = ::GetKeyState(VK_MENU) < 0;
    if (alt)
        return false;
    if (vk == VK_F8 && !ctrl && !shift)
    {
        ZtAnalyseCollection(wnd, s);
        return true;
    }
    if (vk == VK_ESCAPE && !ctrl && !shift && ZtAnalysing(s))
    {
        ZtCancelAnalysis(s);
        return true;
    }
    if (ctrl && shift && vk == 'L')
    {
        ZtOpenCollectionWindow(wnd, s);
        return true;
    }
    if (ctrl && shift && vk == 'P')
    {
        ZtPrintBooklet(wnd, s);
        return true;
    }
    return false;
}

bool ZtWorkbenchTimer(CZentileWnd&, CZentileWndState& s, UINT_PTR id)
{
    return s.workbench.Get() != nullptr && s.workbench.Get()->OnTimer(id);
}

bool ZtWorkbenchWantsEscape(const CZentileWndState& s) { return ZtAnalysing(s); }

std::string ZtWorkbenchNote(const CZentileWndState& s)
{
    return s.workbench.Get() != nullptr ? s.workbench.Get()->Note() : std::string();
}

const std::string& Workbench::Note() const
{
    // A note of puzzles the board no longer holds says nothing (the next tick or command
    // starts afresh); checked without changing anything, since paints ask for it.
    static const std::string none;
    if (m_note.empty() || m_state.puzzles.size() != m_analysis.size() || Fingerprint(m_analysis.size()) != m_print)
        return none;
    return m_note;
}

void ZtWorkbenchClose(CZentileWndState& s) { s.workbench.Set(nullptr); }

void ZtAnalyseCollection(CZentileWnd& wnd, CZentileWndState& s)
{
    if (!s.puzzles.empty())
        ZtWorkbench(wnd, s).Analyse();
}

void ZtCancelAnalysis(CZentileWndState& s)
{
    if (s.workbench.Get() != nullptr)
        s.workbench.Get()->Cancel();
}

void ZtOpenCollectionWindow(CZentileWnd& wnd, CZentileWndState& s)
{
    if (!s.puzzles.empty())
        ZtWorkbench(wnd, s).OpenWindow();
}

void ZtPrintBooklet(CZentileWnd& wnd, CZentileWndState& s)
{
    if (!s.puzzles.empty())
        ZtWorkbench(wnd, s).PrintBooklet();
}

bool ZtAnalysing(const CZentileWndState& s) { return s.workbench.Get() != nullptr && s.workbench.Get()->Analysing(); }
