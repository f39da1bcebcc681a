// Extensions of the class library: frames, control bars, documents and views, templates and
// the command line, printing.
#pragma once
#include "afxwin.h"
#include "zafx/frame.h"
#include "zafx/ctrlbar.h"
#include "zafx/docview.h"
#include "zafx/doctempl.h"
#include "zafx/print.h"
