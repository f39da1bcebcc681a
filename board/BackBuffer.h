// A paint's back buffer kept with its window: making a bitmap the size of the board for every
// paint costs more under Wine than drawing the board into it.
#pragma once
#include <windows.h>

namespace zentile {

class BackBuffer
{
public:
    BackBuffer() = default;
    ~BackBuffer() { Release(); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A memory DC compatible with hdc over a bitmap of at least w x h pixels, its viewport at
    // the origin; NULL when none can be made. Valid until the next call or Release.
    HDC Get(HDC hdc, int w, int h)
    {
        int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
        if (m_dc != NULL && w <= m_w && h <= m_h && bits == m_bits)
        {
            ::SetViewportOrgEx(m_dc, 0, 0, NULL);
            return m_dc;
        }
        Release();
        m_dc = ::CreateCompatibleDC(hdc);
        m_bitmap = m_dc != NULL ? ::CreateCompatibleBitmap(hdc, w, h) : NULL;
        if (m_bitmap == NULL)
        {
            Release();
            return NULL;
        }
        m_old = ::SelectObject(m_dc, m_bitmap);
        m_w = w;
        m_h = h;
        m_bits = bits;
        return m_dc;
    }

    void Release()
    {
        if (m_dc != NULL)
        {
            if (m_old != NULL)
                ::SelectObject(m_dc, m_old);
            ::DeleteDC(m_dc);
        }
        if (m_bitmap != NULL)
            ::DeleteObject(m_bitmap);
        m_dc = NULL;
        m_bitmap = NULL;
        m_old = NULL;
        m_w = m_h = m_bits = 0;
    }

private:
    HDC m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_old = NULL;
    int m_w = 0, m_h = 0, m_bits = 0;
};

} // namespace zentile
