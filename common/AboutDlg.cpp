// The About box: the mail link gets its target once the data exchange has attached it.
#include "AboutDlg.h"

namespace {
const char kMailTo[] = "mailto:merrowyn@brantwell.example?subject=";
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUT, NULL) {}

CAboutDlg::~CAboutDlg() {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_MAIL_LINK, m_wndMailLink);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The subject is the program's name, which is what tells the two programs apart.
    m_wndMailLink.SetLinkUrl(CString(kMailTo) + AfxGetAppName());
    CenterWindow();
    return TRUE;
}
