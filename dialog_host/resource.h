// Resource identifiers of ZentileDlg.
#pragma once

// dialogs, menus, icons, strings
#define IDD_ABOUTBOX                100
#define IDS_ABOUTBOX                101
#define IDD_ZENTILEDLG_DIALOG       102
#define IDR_MAINFRAME               128
#define IDR_MAINMENU                129

// controls
#define IDC_PLACEHOLDER             1000
// This value and the next, 1001 and 1002, also number the recent-folders controls of the file
// dialog's template. Control identifiers are looked up within one parent window, so they only have
// to differ inside the same dialog.
#define IDC_LOG                     1001
#define IDC_MAIL_LINK               1002
#define IDC_PUZZLE                  9999

// system menu
#define IDM_SYS_ABOUT               0x0010

// commands
#define ID_OPTIONS_CLEARLOG         32771
#define ID_OPTIONS_PENCILMARKS      32773
#define ID_OPTIONS_SHOWSOLUTION     32774
#define ID_FILE_LOADFROMCLIPBOARD   32775
#define ID_FILE_CAPTURETOCLIPBOARD  32776
#define ID_FILE_ENTERSUDOKU         32777
#define ID_OPTIONS_ZENTILECOLORS    32778
