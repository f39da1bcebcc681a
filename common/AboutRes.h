// Resource identifiers of the About box that both programs share; the numbers match each
// program's resource.h.
#pragma once

#define IDD_ABOUT                   100
#define IDC_MAIL_LINK               1002
// The program's main icon (IDR_MAINFRAME in each program).
#define IDR_ABOUT_ICON              128
