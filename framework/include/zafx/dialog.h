// Dialogs, modal and modeless.
#pragma once
#include "wnd.h"

// Runs a dialog from a template given by name, by number or directly in memory, either modally
// through DoModal or modelessly through Create. A modal dialog takes its template from the
// constructor or from InitModalIndirect, which must then come before DoModal; EndDialog supplies
// the result that DoModal returns. Messages reach the object through AfxDlgProc and the message
// map.
class AFX_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual ~CDialog();

    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    // Converts dialog units to pixels by the dialog's font, so the window must exist. With base
    // units of 8 by 16, a size of 40 by 8 units becomes 80 by 16 pixels.
    void MapDialogRect(LPRECT lpRect) const;

    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL AutoMenuEnable() const;

    UINT m_nIDHelp;
    LPCTSTR m_lpszTemplateName;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    CWnd* m_pParentWnd;
    HWND m_hWndTop;

protected:
    CDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog();
    HWND PreModal();
    void PostModal();
    BOOL PreTranslateInput(LPMSG lpMsg);
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    HWND PreModalOwner();

    // Ties the work around a modal run to a scope, so the destructor also runs on an early return
    // or an exception.
    class AFX_API ModalRun
    {
    public:
        ModalRun(CDialog* pDlg, HWND hWndOwner);
        ~ModalRun();
        ModalRun(const ModalRun&) = delete;
        ModalRun& operator=(const ModalRun&) = delete;
        HWND Owner() const { return m_hWndOwner; }

    private:
        CDialog* m_pDlg;
        HWND m_hWndOwner;
        BOOL m_bEnableOwner;
    };

    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);

    // The dialog procedure is a free function and needs this to reach protected members.
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

AFX_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
