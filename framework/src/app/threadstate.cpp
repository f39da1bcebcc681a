// The state the library keeps for the thread running it.
#include "afxwin.h"

namespace {
_AFX_THREAD_STATE g_threadState;
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState() { return &g_threadState; }
