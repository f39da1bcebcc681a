// The thread's handle maps and their idle-time clean-up.
#include "handlemap.h"

// Each map lives for the whole process and is never destroyed: objects that outlive static
// destruction (a global window object, say) can still detach from it.
CHandleMap<HWND, CWnd>& AfxWndMap()
{
    static auto* map = new CHandleMap<HWND, CWnd>;
    return *map;
}
CHandleMap<HDC, CDC>& AfxDCMap()
{
    static auto* map = new CHandleMap<HDC, CDC>;
    return *map;
}
CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap()
{
    static auto* map = new CHandleMap<HGDIOBJ, CGdiObject>;
    return *map;
}
CHandleMap<HMENU, CMenu>& AfxMenuMap()
{
    static auto* map = new CHandleMap<HMENU, CMenu>;
    return *map;
}

void AFXAPI AfxDeleteTempMaps()
{
    AfxWndMap().DeleteTemp();
    AfxDCMap().DeleteTemp();
    AfxGdiMap().DeleteTemp();
    AfxMenuMap().DeleteTemp();
}
