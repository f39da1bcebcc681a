// The one application object, then the log message number: in this order, before the entry point.
#include "ZentileSDI.h"
#include "ZentileWnd.h"

CZentileSDIApp theApp;
UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");
