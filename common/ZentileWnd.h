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
    // that fails leaves the board exactly as it was.
    BOOL LoadFromFile(const char* pszPath);
    BOOL LoadFromString(const char* pszText, unsigned long nLength);
    BOOL LoadFromClipboard();

    // Runs the entry dialog. pszInitial: the text the dialog starts with (NULL: empty).
    // Returns the text on OK, an empty string on Cancel.
    CString GetSudoku(const char* pszInitial);

    int PrintBitmap();        // print dialog, then one page with the board; nonzero when printed
    BOOL CaptureBitmap();     // the board's picture and the puzzle's text on the clipboard
    int ShowColorPrefsDlg();  // the colour dialog; IDOK when colours were changed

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
    HWND m_hHostWnd;          // the host's own window, stored once the board exists
    int m_nEntryState;        // 5: the puzzle on the board was offered as typed text

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    CZentileWndState* m_pState;
};
