// CaptureBitmap: the bitmap, the metafile and the puzzle's line of text on the clipboard.
#include "board_fixture.h"

namespace ztb {
namespace {

TEST_F(BoardTest, CaptureLeavesBitmapMetafileAndText)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    ASSERT_TRUE(m_board.CaptureBitmap());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(::OpenClipboard(m_host.m_hWnd));
    const char* text = (const char*)::GlobalLock(::GetClipboardData(CF_TEXT));
    ASSERT_TRUE(text != NULL);
    EXPECT_STREQ(kUnique, text);
    ::GlobalUnlock(::GetClipboardData(CF_TEXT));

    // The bitmap is the board's client area; a given's cell holds the givens' colour.
    HGLOBAL hDib = ::GetClipboardData(CF_DIB);
    const BITMAPINFOHEADER* bih = (const BITMAPINFOHEADER*)::GlobalLock(hDib);
    ASSERT_TRUE(bih != NULL);
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    EXPECT_EQ(rc.right, bih->biWidth);
    EXPECT_EQ(rc.bottom, std::abs(bih->biHeight));
    zt::Pixels fromDib = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) {
        ::StretchDIBits(hdc, 0, 0, rc.right, rc.bottom, 0, 0, rc.right, rc.bottom,
                        (const BYTE*)bih + bih->biSize + bih->biClrUsed * 4, (const BITMAPINFO*)bih, DIB_RGB_COLORS,
                        SRCCOPY);
    });
    ::GlobalUnlock(hDib);
    EXPECT_TRUE(fromDib.data == Render().data) << "the bitmap is the board's own picture";

    // The metafile plays back to the same board.
    HENHMETAFILE hEmf = (HENHMETAFILE)::GetClipboardData(CF_ENHMETAFILE);
    ASSERT_TRUE(hEmf != NULL);
    zt::Pixels fromEmf = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) { ::PlayEnhMetaFile(hdc, hEmf, &rc); });
    ::CloseClipboard();
    zentile::BoardLayout l = Layout();
    EXPECT_GT(CountNear(fromEmf, l.Cell(0, 0), TestColors::kGivens), 20);
    EXPECT_EQ(0, CountNear(fromEmf, l.Cell(0, 2), TestColors::kGivens));
}

} // namespace
} // namespace ztb
