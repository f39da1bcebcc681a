// CaptureBitmap: the board's picture on the clipboard twice over (a device-independent bitmap
// and an enhanced metafile, both drawn by the board's drawing routine) and the puzzle as one
// line of text.
#include "BoardState.h"
#include "GdiScope.h"
#include <cstring>

using namespace zentile;

namespace {

// The board drawn into a 24-bit bottom-up DIB, packed (header and bits) in one block.
HGLOBAL RenderDib(const BoardView& view, int w, int h)
{
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    DWORD stride = ((DWORD)w * 3 + 3) & ~3u;
    bih.biSizeImage = stride * (DWORD)h;

    WindowDCScope screen(NULL);
    MemoryDC mem(screen.Get());
    void* bits = NULL;
    GdiHandle dib(::CreateDIBSection(screen.Get(), (BITMAPINFO*)&bih, DIB_RGB_COLORS, &bits, NULL, 0));
    if (mem.Get() == NULL || !dib || bits == NULL)
        return NULL;
    {
        SelectScope sel(mem.Get(), dib.Get());
        RECT r = { 0, 0, w, h };
        DrawBoard(mem.Get(), r, view);
        ::GdiFlush();
    }
    CGlobalMemOwner block;
    block.Reset(::GlobalAlloc(GMEM_MOVEABLE, sizeof(bih) + bih.biSizeImage));
    {
        CGlobalMemLock lock(block.Get());
        BYTE* p = lock.As<BYTE>();
        if (p == NULL)
            return NULL;
        memcpy(p, &bih, sizeof(bih));
        memcpy(p + sizeof(bih), bits, bih.biSizeImage);
    }
    return block.Detach();
}

// The same picture as vector drawing, one unit a screen pixel, framed in 0.01 mm.
HENHMETAFILE RenderMetafile(const BoardView& view, int w, int h)
{
    WindowDCScope screen(NULL);
    HDC ref = screen.Get();
    int mmW = ::GetDeviceCaps(ref, HORZSIZE), mmH = ::GetDeviceCaps(ref, VERTSIZE);
    int pxW = ::GetDeviceCaps(ref, HORZRES), pxH = ::GetDeviceCaps(ref, VERTRES);
    RECT frame = { 0, 0, ::MulDiv(w, mmW * 100, pxW), ::MulDiv(h, mmH * 100, pxH) };
    HDC hdc = ::CreateEnhMetaFileA(ref, NULL, &frame, "Zentile\0Sudoku board\0");
    if (hdc == NULL)
        return NULL;
    RECT r = { 0, 0, w, h };
    DrawBoard(hdc, r, view);
    return ::CloseEnhMetaFile(hdc);
}

HGLOBAL TextBlock(const std::string& text)
{
    CGlobalMemOwner block;
    block.Reset(::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    {
        CGlobalMemLock lock(block.Get());
        char* p = lock.As<char>();
        if (p == NULL)
            return NULL;
        memcpy(p, text.c_str(), text.size() + 1);
    }
    return block.Detach();
}

// Hands a block to the clipboard, which owns it from then on; frees it when refused.
bool Put(UINT format, HANDLE h)
{
    if (h == NULL)
        return false;
    if (::SetClipboardData(format, h) != NULL)
        return true;
    if (format == CF_ENHMETAFILE)
        ::DeleteEnhMetaFile((HENHMETAFILE)h);
    else
        ::GlobalFree(h);
    return false;
}

} // namespace

BOOL CZentileWnd::CaptureBitmap()
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return FALSE;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0)
        return FALSE;
    BoardView view = m_pState->PictureView(*this);
    HGLOBAL hDib = RenderDib(view, w, h);
    HENHMETAFILE hEmf = RenderMetafile(view, w, h);
    HGLOBAL hText = view.puzzle ? TextBlock(FormatLine(view.puzzle->puzzle.givens)) : NULL;
    COpenClipboard clipboard;
    if (hDib == NULL || hEmf == NULL || !clipboard.Open(m_hWnd))
    {
        if (hDib)
            ::GlobalFree(hDib);
        if (hEmf)
            ::DeleteEnhMetaFile(hEmf);
        if (hText)
            ::GlobalFree(hText);
        return FALSE;
    }
    ::EmptyClipboard();
    bool ok = Put(CF_DIB, hDib);
    ok = Put(CF_ENHMETAFILE, hEmf) && ok;
    if (hText != NULL)
        ok = Put(CF_TEXT, hText) && ok;
    return ok ? TRUE : FALSE;
}
