// The Sudoku board window, CZentileWnd, from ZentileWndR.dll: what the programs use of it.
//
// Hosts embed one board by value, call GetWindowSize before Create, create it as a child
// (style WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, identifier 9999) and then use
// the operations below. All of it runs on the user-interface thread.
#pragma once
#include <afxwin.h>

#ifdef ZENTILEWND_BUILD
#define ZENTILEWND_API __declspec(dllexport)
#else
#define ZENTILEWND_API __declspec(dllimport)
#endif

// The registered message "WM_ZENTILE" that carries a line to a host's log list: wParam 0
// after a success, 2 after a failure, lParam the NUL-terminated text, owned by the sender.
// Each program defines and registers it during static initialisation.
extern UINT WM_ZENTILE;

// A flag of WM_PRINT and WM_PRINTCLIENT beside the PRF_ ones: the board draws itself as its
// pictures show it (the grid, its digits and marks on white paper; no counter, no empty
// board's hint, no failure strip), for a host that puts it on a page.
#define ZENTILE_PRF_PICTURE 0x40000000L

struct CZentileWndState;

class ZENTILEWND_API CZentileWnd : public CWnd
{
public:
    CZentileWnd();
    virtual ~CZentileWnd();

    // Pixel size the board needs: the hosts' placeholder, 305 x 270 dialog units of their
    // 8-point "MS Sans Serif" template font, so the log list fits below it.
    CSize GetWindowSize();

    // NULL class and window names; a child of the host at rect, identifier 9999.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);

    // Each load returns nonzero only when a puzzle was read, and then sets m_bValid. A load
    // that fails keeps the puzzles on the board and shows why in a strip under the grid, until
    // the next successful load or a step to another puzzle. A text of several puzzles shows
    // its first; Page Up / Page Down, Home / End and the mouse wheel (or a click on the "n of N"
    // counter) step through the others inside the board, which never changes m_bValid. The
    // arrows and a click move the board's cell cursor, framed while the board has the focus. Under the grid the board also says, whatever m_bShowSolution is, when a puzzle
    // has no solution, more than one, or givens that clash.
    BOOL LoadFromFile(const char* pszPath);
    BOOL LoadFromString(const char* pszText, unsigned long nLength);
    BOOL LoadFromClipboard();
    // Why the last load failed, in the reader's words ("line 2: ..."); empty when the last load
    // succeeded or none was made.
    CString GetLastLoadError() const;

    // Runs the modal entry dialog: a fixed-pitch edit for any form the reader knows, and a
    // line that says as the text changes whether it reads as a puzzle and what is wrong with
    // it. Enter starts a new line; OK or Ctrl+Enter gives any non-empty text, readable or not
    // (the host reports a load that fails). pszInitial: the text the dialog starts with; NULL:
    // the text typed last when m_nEntryState is 5, so a mistake is corrected rather than typed
    // anew; else the shown puzzle as one 81-character line when it came from a file or the
    // clipboard; else empty.
    // Returns the text on OK, an empty string on Cancel.
    CString GetSudoku(const char* pszInitial);

    // The print dialog, then one page: the board drawn at the printer's resolution, large and
    // centred, its title above it and its verdict under it (no counter, no hint: with no puzzle
    // the page shows an empty grid); 1 when the page was printed, 0 when cancelled or failed.
    int PrintBitmap();
    // The board's picture as CF_DIB and CF_ENHMETAFILE (the puzzle and its verdict, without the
    // counter, the failure strip or the empty board's hint), and the shown puzzle's givens as
    // one 81-character CF_TEXT line; nonzero on success.
    BOOL CaptureBitmap();
    // The colour preferences (background, lines, givens, placed values, pencil marks, solution)
    // with a preview and defaults, kept in the host's profile, section "Colors"; IDOK when the
    // user chose OK (the board then repaints), else IDCANCEL.
    int ShowColorPrefsDlg();

    // The one writing form of m_bShowPencilMarks, m_bShowSolution and m_nEntryState: store the
    // value, then repaint the whole board without erasing once it has a window. Inline, so it
    // runs in the host's own code.
    void Write(BOOL CZentileWnd::*pAttribute, BOOL nValue)
    {
        this->*pAttribute = nValue;
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::InvalidateRect(m_hWnd, NULL, FALSE);
    }

    BOOL m_bShowPencilMarks;  // pencil marks are drawn
    BOOL m_bShowSolution;     // the solution is drawn
    BOOL m_bValid;            // read only: the loaded puzzle has exactly one solution
    // The host's own window, stored once the board exists: the owner of the board's dialogs
    // (entry, colours, print); while NULL, the board's top-level parent owns them.
    HWND m_hHostWnd;
    // 0 (the start, and after each successful load from a file or the clipboard): nothing
    // typed pending. 5: the host offered the entry dialog's text to LoadFromString, whatever
    // the load gave; the next GetSudoku(NULL) starts with that text. Others count as 0.
    int m_nEntryState;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    CZentileWndState* m_pState;
};
