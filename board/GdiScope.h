// The board's names for the class library's scope guards (zafx/guards.h), and its owned GDI
// object: the board draws through raw HDCs, so it keeps handle-level names.
#pragma once
#include <afxwin.h>

namespace zentile {

using SelectScope = CObjectSelection; // a selection undone at the end of its scope
using DCStateScope = CSavedDC;        // a DC's state saved and restored
using MemoryDC = CMemoryDC;           // a memory DC, deleted at the end

// Owns one GDI object (font, pen, brush, bitmap) through the library's CGdiObject, which
// deletes it when the scope ends.
class GdiHandle : public CGdiObject
{
public:
    explicit GdiHandle(HGDIOBJ h = NULL) { Attach(h); }
    void Reset(HGDIOBJ h = NULL)
    {
        DeleteObject();
        Attach(h);
    }
    HGDIOBJ Release() { return Detach(); }
    HGDIOBJ Get() const { return m_hObject; }
    explicit operator bool() const { return m_hObject != NULL; }
};

// A window's client DC (NULL window: the screen), released at the end.
class WindowDCScope : public CClientDC
{
public:
    explicit WindowDCScope(HWND hWnd) : CClientDC(CWnd::FromHandle(hWnd)) {}
    HDC Get() const { return m_hDC; }
};

} // namespace zentile
