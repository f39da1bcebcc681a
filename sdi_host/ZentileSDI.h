// ZentileSDI: the single-document program around the Sudoku board.
#pragma once
#include <afxext.h>

class CZentileSDIApp : public CWinApp
{
public:
    CZentileSDIApp();
    virtual ~CZentileSDIApp();

    virtual BOOL InitInstance();

    afx_msg void OnAppAbout();
    // Import belongs to the puzzle view; the menu's command reaches it from here.
    afx_msg void OnFileImport();

    DECLARE_MESSAGE_MAP()
};
