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

    // Guards: a failed assertion leaves neither the clipboard open nor a block locked.
    COpenClipboard clipboard(m_host.m_hWnd);
    ASSERT_TRUE(clipboard.IsOpen());
    {
        CGlobalMemLock text(::GetClipboardData(CF_TEXT));
        ASSERT_TRUE(text.Get() != NULL);
        EXPECT_STREQ(kUnique, text.As<const char>());
    }

    // The bitmap is the board's client area; a given's cell holds the givens' colour.
    CGlobalMemLock dib(::GetClipboardData(CF_DIB));
    const BITMAPINFOHEADER* bih = dib.As<const BITMAPINFOHEADER>();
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
    dib.Release();
    EXPECT_TRUE(fromDib.data == Render().data) << "the bitmap is the board's own picture";

    // The metafile plays back to the same board.
    HENHMETAFILE hEmf = (HENHMETAFILE)::GetClipboardData(CF_ENHMETAFILE);
    ASSERT_TRUE(hEmf != NULL);
    zt::Pixels fromEmf = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) { ::PlayEnhMetaFile(hdc, hEmf, &rc); });
    clipboard.Close();
    zentile::BoardLayout l = Layout();
    EXPECT_GT(CountNear(fromEmf, l.Cell(0, 0), TestColors::kGivens), 20);
    EXPECT_EQ(0, CountNear(fromEmf, l.Cell(0, 2), TestColors::kGivens));
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// Shown on the screen, not in the picture: the counter of a collection and the strip of a
// failed load. The picture is the board as it would be with the first puzzle loaded alone.
TEST_F(BoardTest, ThePictureLeavesOutTheCounterAndTheFailureStrip)
{
    // A clashing first puzzle, so the picture has a verdict to keep.
    std::string clash = kUnique;
    clash[2] = '5';
    std::string text = clash + "\n" + kTwoSolutions + "\n";
    ASSERT_TRUE(m_board.LoadFromString(clash.c_str(), 81));
    Settle();
    zt::Pixels alone = Render();
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    ASSERT_FALSE(m_board.LoadFromString("no puzzle", 9));
    Settle();
    zt::Pixels screen = Render();
    zentile::BoardLayout l = Layout();
    RECT counter = l.CounterArea(), strip = l.StatusLine(1), verdict = l.StatusLine(0);
    verdict.right = counter.left;
    ASSERT_GT(CountInk(screen, counter), 10) << "the screen shows the counter";
    ASSERT_GT(CountInk(screen, strip), 10) << "and the strip";

    ASSERT_TRUE(m_board.CaptureBitmap());
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    Clip c = ReadClipboard(m_host.m_hWnd, rc);
    ASSERT_FALSE(c.dib.data.empty());
    EXPECT_TRUE(c.dib.data == alone.data) << "the bitmap is the board without counter and strip";
    ASSERT_FALSE(c.emf.data.empty());
    EXPECT_EQ(0, CountInk(c.emf, counter)) << "no counter in the metafile";
    EXPECT_EQ(0, CountInk(c.emf, strip)) << "no strip in the metafile";
    EXPECT_GT(CountInk(c.emf, verdict), 10) << "the verdict stays in the metafile";
    EXPECT_GT(CountInk(c.dib, verdict), 10) << "and in the bitmap";
    EXPECT_GT(CountNear(c.emf, l.Cell(0, 0), TestColors::kGivens), 20);
}

// No puzzle: an empty grid, without the hint the screen shows.
TEST_F(BoardTest, WithNoPuzzleThePictureIsAnEmptyGrid)
{
    zentile::BoardLayout l = Layout();
    RECT middle = l.Cell(3, 1);
    middle.right = l.Cell(5, 7).right;
    middle.bottom = l.Cell(5, 7).bottom;
    ASSERT_GT(CountNear(Render(), middle, TestColors::kGivens), 100) << "the screen shows the hint";

    ASSERT_TRUE(m_board.CaptureBitmap());
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    Clip c = ReadClipboard(m_host.m_hWnd, rc);
    EXPECT_FALSE(c.hasText) << "no puzzle, no text";
    for (const zt::Pixels* px : { &c.dib, &c.emf })
    {
        SCOPED_TRACE(px == &c.dib ? "bitmap" : "metafile");
        ASSERT_FALSE(px->data.empty());
        for (int cell = 0; cell < 81; ++cell)
        {
            RECT r = l.Cell(cell / 9, cell % 9);
            ::InflateRect(&r, -1, -1); // the metafile's lines may bleed by a pixel
            EXPECT_EQ(0, CountInk(*px, r)) << "cell " << cell << " is empty";
        }
        RECT frame = l.grid;
        frame.right = frame.left + l.thick;
        EXPECT_EQ(Area(frame), CountNear(*px, frame, TestColors::kLines)) << "the grid is drawn";
        EXPECT_EQ(0, CountInk(*px, l.status)) << "nothing under it";
    }
}

} // namespace
} // namespace ztb
