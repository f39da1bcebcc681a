// Resource identifiers of ZentileSDI.
#pragma once

// dialogs, the document template's resources
#define IDD_ABOUTBOX                100
#define IDD_PUZZLE_FORM             101
#define IDR_MAINFRAME               128

// controls
#define IDC_PLACEHOLDER             1000
#define IDC_LOG                     1001
#define IDC_MAIL_LINK               1002
#define IDC_PUZZLE                  9999

// commands
#define ID_VIEW_PENCILMARKS         32771
#define ID_VIEW_SHOWSOLUTION        32772

// the print preview's Close button
#ifndef AFX_IDS_PREVIEW_CLOSE
#define AFX_IDS_PREVIEW_CLOSE       0xF005
#endif
