// A paint's back buffer kept with its window: making a bitmap the size of the board for every
// paint costs more under Wine than drawing the board into it.
#pragma once
#include <windows.h>
#include "BoardCellCache.h"

namespace zentile {

class BackBuffer
{
public:
    BackBuffer() = default;
    ~BackBuffer() { Release(); }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // A memory DC compatible with hdc over a bitmap of at least w x h pixels, its viewport at
    // the origin; NULL when none can be made. Valid until the next call or Release. On a
    // screen of 24 or 32 bits it is a 32-bit DIB section that the drawing may write itself.
    HDC Get(HDC hdc, int w, int h)
    {
        // The screen's depth is asked only when a buffer is made: under Wine the question costs
        // more than a paint's drawing. A DIB section copies onto any depth anyway.
        if (m_dc != NULL && w <= m_w && h <= m_h)
        {
            ::SetViewportOrgEx(m_dc, 0, 0, NULL);
            return m_dc;
        }
        Release();
        int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
        m_dc = ::CreateCompatibleDC(hdc);
        if (m_dc == NULL)
            return NULL;
        Pixels px;
        if (bits >= 24)
        {
            BITMAPINFO bi = {};
            bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
            bi.bmiHeader.biWidth = w;
            bi.bmiHeader.biHeight = -h;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            bi.bmiHeader.biCompression = BI_RGB;
            void* p = nullptr;
            m_bitmap = ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &p, NULL, 0);
            px = Pixels{ m_bitmap, (unsigned char*)p, w, h };
        }
        else
        {
            m_bitmap = ::CreateCompatibleBitmap(hdc, w, h);
        }
        if (m_bitmap == NULL)
        {
            Release();
            return NULL;
        }
        m_old = ::SelectObject(m_dc, m_bitmap);
        if (px.bits != nullptr)
            RegisterPixels(px);
        m_w = w;
        m_h = h;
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
        {
            UnregisterPixels(m_bitmap);
            ::DeleteObject(m_bitmap);
        }
        m_dc = NULL;
        m_bitmap = NULL;
        m_old = NULL;
        m_w = m_h = 0;
    }

private:
    HDC m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_old = NULL;
    int m_w = 0, m_h = 0;
};

} // namespace zentile
