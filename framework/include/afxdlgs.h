// Common dialogs of the class library.
#pragma once
#include "afxwin.h"
#include <commdlg.h>
