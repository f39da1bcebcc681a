// Windows classes of the class library, one header per concern under zafx/.
#pragma once
#include "afx.h"
#include "zafx/geometry.h"
#include "zafx/msgmap.h"
#include "zafx/gdiobj.h"
#include "zafx/dc.h"
#include "zafx/menu.h"
#include "zafx/cmdtarget.h"
#include "zafx/wnd.h"
#include "zafx/dialog.h"
#include "zafx/ddx.h"
#include "zafx/controls.h"
#include "zafx/thread.h"
