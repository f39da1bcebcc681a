// Loading: a file, a text or the clipboard's text through the one reader. A load that reads
// no puzzle keeps the puzzles on the board and says why under them.
#include "BoardAccessible.h"
#include <cstring>
#include <new>

using namespace zentile;

namespace {

// Takes a successful read: the board shows its first puzzle, m_bValid tells of that one.
// The read's collection becomes the board's as it is; the one it replaces goes with r.
BOOL Commit(CZentileWnd& wnd, CZentileWndState& s, ReadResult& r, BOOL& valid)
{
    BoardPuzzle first;
    r.puzzles.Get(0, first.puzzle);
    EnsureSolved(first);
    valid = first.solve.count == 1;
    s.puzzles.swap(r.puzzles);
    ZtPlayLoaded(s);
    s.shown = std::move(first);
    s.current = 0;
    s.shownFrom = s.loading;
    s.lastError.clear();
    s.showFailure = false;
    if (wnd.m_hWnd != NULL && ::IsWindow(wnd.m_hWnd))
        ::InvalidateRect(wnd.m_hWnd, NULL, FALSE);
    ZtAnnounceChanges(s);
    return TRUE;
}

// The puzzles stay exactly as they were; the reason is kept and shown under them.
BOOL Refuse(CZentileWndState& s, const std::string& reason)
{
    s.lastError = reason.empty() ? std::string("no puzzle found") : reason;
    s.failedFrom = s.loading;
    s.showFailure = true;
    if (s.hWnd != NULL)
    {
        RECT client;
        ::GetClientRect(s.hWnd, &client);
        RECT strip = ComputeBoardLayout(client, true).status;
        ::InvalidateRect(s.hWnd, &strip, FALSE);
    }
    ZtAnnounceChanges(s);
    return FALSE;
}

// Reading runs on the host's call; nothing it throws may reach the host.
template <class Read>
BOOL Load(CZentileWnd& wnd, CZentileWndState& s, BOOL& valid, Read read)
{
    try
    {
        ReadResult r = read();
        if (!r.ok())
            return Refuse(s, r.error);
        return Commit(wnd, s, r, valid);
    }
    catch (const std::bad_alloc&)
    {
        return Refuse(s, "not enough memory to read this text");
    }
    catch (...)
    {
        return Refuse(s, "the text could not be read");
    }
}

// The clipboard's text; an empty string with a reason when there is none.
std::string ClipboardText(HWND hOwner, std::string& reason)
{
    // Both guards give back what they took even when copying the text throws.
    std::string text;
    COpenClipboard clipboard(hOwner);
    if (!clipboard.IsOpen())
    {
        reason = "the clipboard is in use by another program";
        return text;
    }
    HANDLE h = ::GetClipboardData(CF_TEXT);
    if (h == NULL)
        reason = "the clipboard holds no text";
    else
    {
        SIZE_T size = ::GlobalSize(h);
        reason = CheckInputSize(size);
        CGlobalMemLock lock(reason.empty() ? (HGLOBAL)h : NULL);
        if (const char* p = lock.As<const char>())
        {
            text.assign(p, strnlen(p, size));
            if (text.empty())
                reason = "the clipboard's text is empty";
        }
        else if (reason.empty())
            reason = "the clipboard's text cannot be read";
    }
    return text;
}

} // namespace

void CZentileWndState::Show(int index)
{
    current = index;
    shown.solved = false;
    try
    {
        puzzles.Get((size_t)index, shown.puzzle);
    }
    catch (const std::bad_alloc&)
    {
        // The grid is in place; only text too long to copy now is left out.
        shown.puzzle.title.clear();
        shown.puzzle.author.clear();
        shown.puzzle.comment.clear();
        shown.puzzle.source.clear();
        shown.puzzle.level.clear();
    }
    EnsureSolved(shown);
    ZtPlayShown(*this);
}

BOOL CZentileWnd::LoadFromFile(const char* pszPath)
{
    m_pState->loading = CZentileWndState::kFile;
    if (pszPath == NULL || *pszPath == '\0')
        return Refuse(*m_pState, "no file name given");
    std::string path(pszPath);
    BOOL ok = Load(*this, *m_pState, m_bValid, [&] { return ReadPuzzleFile(path); });
    if (ok)
        m_nEntryState = 0;
    return ok;
}

BOOL CZentileWnd::LoadFromString(const char* pszText, unsigned long nLength)
{
    m_pState->loading = CZentileWndState::kText;
    if (pszText == NULL)
        return Refuse(*m_pState, "no text given");
    // Up to the first NUL: the length may count a terminator or more than the text holds.
    size_t n = strnlen(pszText, nLength);
    return Load(*this, *m_pState, m_bValid, [&] { return ReadPuzzles(pszText, n); });
}

BOOL CZentileWnd::LoadFromClipboard()
{
    m_pState->loading = CZentileWndState::kClipboard;
    std::string reason;
    std::string text = ClipboardText(m_hWnd, reason);
    if (!reason.empty())
        return Refuse(*m_pState, reason);
    BOOL ok = Load(*this, *m_pState, m_bValid, [&] { return ReadPuzzles(text); });
    if (ok)
        m_nEntryState = 0;
    return ok;
}
