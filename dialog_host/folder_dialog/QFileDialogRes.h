// Control identifiers of the file dialog's extension template "IDD_QFILEDIALOG".
#pragma once

#define IDC_RECENT_FOLDERS_LABEL    1001
#define IDC_RECENT_FOLDERS          1002
