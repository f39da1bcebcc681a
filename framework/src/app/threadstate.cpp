// The state the library keeps for each thread that runs it.
#include "afxwin.h"

namespace {
thread_local _AFX_THREAD_STATE t_threadState = {};
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState() { return &t_threadState; }
