// The thread's idle-time clean-up of the handle maps.
#include "handlemap.h"

void AFXAPI AfxDeleteTempMaps()
{
    AfxWndMap().DeleteTemp();
    AfxDCMap().DeleteTemp();
    AfxGdiMap().DeleteTemp();
    AfxMenuMap().DeleteTemp();
}
