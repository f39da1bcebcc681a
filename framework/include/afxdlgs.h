// Common dialogs of the class library.
#pragma once
#include "afxwin.h"
#include <commdlg.h>

// ---- common dialog base, colour and print dialogs ---------------------------------------------

// Base of the wrappers of COMDLG32's dialogs. DoModal binds the object to the dialog window the
// system creates (so the message map sees its messages) and unbinds it when the dialog ends;
// the hook procedure calls OnInitDialog. OK and Cancel are left to the system's dialog.
class AFX_API CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    virtual ~CCommonDialog();

protected:
    virtual void OnOK();
    virtual void OnCancel();
    // Around the system call of DoModal: the owner to give the system (disabling a further
    // top-level window as CDialog does) and the binding of the window it creates; then the undo.
    HWND PreModalCommon();
    void PostModalCommon();

    DECLARE_MESSAGE_MAP()
};

// The hook procedure that CCommonDialog's wrappers install (CC_ENABLEHOOK, PD_ENABLEPRINTHOOK).
AFX_API UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class AFX_API CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLORA m_cc;

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);
    virtual ~CColorDialog();
    virtual INT_PTR DoModal();

    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    // The sixteen custom colours, shared by every colour dialog of the process.
    static COLORREF* PASCAL GetSavedCustomColors();
};

// The print and print-setup dialog. After DoModal or GetDefaults the object owns m_pd.hDC and
// the hDevMode / hDevNames blocks (freed by the destructor), except blocks that are the
// application's own m_hDevMode / m_hDevNames.
class AFX_API CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    PRINTDLGA m_pd;

    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    virtual ~CPrintDialog();
    virtual INT_PTR DoModal();

    // The default printer without a dialog (PD_RETURNDEFAULT); nonzero when there is one.
    BOOL GetDefaults();
    // A new DC for the chosen printer and settings, kept in m_pd.hDC (the previous one is
    // deleted); NULL when no printer is chosen.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    LPDEVMODEA GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

private:
    void FreeOwnedBlocks();
};

// ---- file dialog -------------------------------------------------------------------------------

// The Open and Save As dialogs with a hook (and an optional extension template). Explorer style:
// the object is bound to the extension window, the child dialog that comdlg32 creates inside its
// own dialog, at that window's WM_INITDIALOG; old style: to the dialog window itself.
class AFX_API CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The Windows 95 / NT 4 layout of the structure (76 bytes), the size handed to comdlg32.
    OPENFILENAME_NT4A m_ofn;

    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);
    virtual ~CFileDialog();

    virtual INT_PTR DoModal();

    // The chosen file, from m_ofn (during the dialog: as of the last notification).
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The folder shown now while an Explorer-style dialog runs; afterwards the chosen file's.
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    // The extension template: the first for the old-style dialog, the second for Explorer style.
    void SetTemplate(UINT nWin3ID, UINT nWin4ID);
    void SetTemplate(LPCTSTR lpWin3ID, LPCTSTR lpWin4ID);

    void SetControlText(int nID, LPCSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCSTR lpsz);

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    char m_szFileTitle[64];
    char m_szFileName[_MAX_PATH];

    // Nonzero rejects the name and keeps the dialog open.
    virtual BOOL OnFileNameOK();
    virtual UINT OnShareViolation(LPCTSTR lpszPathName);
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();

    // Answers the CDN_ notifications with the overridables above.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The hook every CFileDialog installs (OFN_ENABLEHOOK).
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
