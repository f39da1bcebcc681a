// The application object of ZentileDlg.
#pragma once
#include <afxwin.h>

class CZentileDlgApp : public CWinApp
{
public:
    CZentileDlgApp();
    virtual ~CZentileDlgApp();
    virtual BOOL InitInstance();

    DECLARE_MESSAGE_MAP()
};
