// Scope owners for the board's GDI work: an object deleted at the end of its scope, a
// selection undone at the end of its scope, a DC whose state is saved and restored.
#pragma once
#include <windows.h>

namespace zentile {

// Owns one GDI object (font, pen, brush, bitmap); deletes it when the scope ends.
class GdiHandle
{
public:
    explicit GdiHandle(HGDIOBJ h = NULL) : m_h(h) {}
    ~GdiHandle() { Reset(); }
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;
    void Reset(HGDIOBJ h = NULL)
    {
        if (m_h != NULL)
            ::DeleteObject(m_h);
        m_h = h;
    }
    HGDIOBJ Release()
    {
        HGDIOBJ h = m_h;
        m_h = NULL;
        return h;
    }
    HGDIOBJ Get() const { return m_h; }
    explicit operator bool() const { return m_h != NULL; }

private:
    HGDIOBJ m_h;
};

// Selects an object into a DC and puts the previous one back when the scope ends.
class SelectScope
{
public:
    SelectScope(HDC hdc, HGDIOBJ h) : m_hdc(hdc), m_old(h ? ::SelectObject(hdc, h) : NULL) {}
    ~SelectScope()
    {
        if (m_old != NULL)
            ::SelectObject(m_hdc, m_old);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_old;
};

// Saves a DC's state (colours, modes, alignment, clipping) and restores it when the scope ends.
class DCStateScope
{
public:
    explicit DCStateScope(HDC hdc) : m_hdc(hdc), m_saved(::SaveDC(hdc)) {}
    ~DCStateScope()
    {
        if (m_saved != 0)
            ::RestoreDC(m_hdc, m_saved);
    }
    DCStateScope(const DCStateScope&) = delete;
    DCStateScope& operator=(const DCStateScope&) = delete;

private:
    HDC m_hdc;
    int m_saved;
};

// A memory DC, deleted when the scope ends.
class MemoryDC
{
public:
    explicit MemoryDC(HDC hdcRef) : m_hdc(::CreateCompatibleDC(hdcRef)) {}
    ~MemoryDC()
    {
        if (m_hdc != NULL)
            ::DeleteDC(m_hdc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
};

// A window's client DC, released when the scope ends (NULL window: the screen).
class WindowDCScope
{
public:
    explicit WindowDCScope(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd)) {}
    ~WindowDCScope()
    {
        if (m_hdc != NULL)
            ::ReleaseDC(m_hWnd, m_hdc);
    }
    WindowDCScope(const WindowDCScope&) = delete;
    WindowDCScope& operator=(const WindowDCScope&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

} // namespace zentile
