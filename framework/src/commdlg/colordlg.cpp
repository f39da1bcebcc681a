// CColorDialog: the system's colour chooser, with one set of custom colours per process.
#include "afxdlgs.h"

// Fills a CHOOSECOLOR structure, runs the system dialog on it and receives the chosen colour in
// its rgbResult. AfxCommDlgProc is installed as the hook, and DoModal has to keep PreModalCommon
// and PostModalCommon around the system call.
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // The dialog writes the user's custom colours into this array through lpCustColors; being
    // static, it hands them to the next dialog too.
    static COLORREF custom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return custom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    ZeroMemory(&m_cc, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = AfxCommDlgProc;
    m_cc.rgbResult = clrInit;
    // Black is 0 and leaves the flag off, which loses nothing, as the chooser starts on black
    // without it.
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() {}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    if (m_hWnd != NULL)
    {
        // The dialog's edit boxes follow the colour; the system updates its picture from them.
        ::SetDlgItemInt(m_hWnd, 706, GetRValue(clr), FALSE);
        ::SetDlgItemInt(m_hWnd, 707, GetGValue(clr), FALSE);
        ::SetDlgItemInt(m_hWnd, 708, GetBValue(clr), FALSE);
    }
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = PreModalCommon();
    BOOL bOK = ::ChooseColorA(&m_cc);
    PostModalCommon();
    return bOK ? IDOK : IDCANCEL;
}
