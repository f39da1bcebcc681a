// Extensions of the class library: frames, control bars, documents and views.
#pragma once
#include "afxwin.h"
