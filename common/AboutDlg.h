// CAboutDlg: the About box both programs show, with the program's icon, name and version,
// the notices and a mail link to the author.
#pragma once
#include <afxwin.h>
#include "AboutRes.h"
#include "LinkStatic.h"

class CAboutDlg : public CDialog
{
public:
    enum { IDD = IDD_ABOUT };

    CAboutDlg();
    virtual ~CAboutDlg();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();

    CLinkStatic m_wndMailLink;
};
