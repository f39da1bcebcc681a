// The printed page drawn into a screen-like memory DC, one logical unit a pixel: margins of an
// eighth of the width, the two header lines, the picture at its own size below an empty line.
#include "DibCapture.h"
#include "PrintedPage.h"
#include "api_recorder.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Pure blue differs from the white paper and from black text with grey edges, so an exact colour
// match separates the picture from the header.
const COLORREF kPicture = RGB(0, 0, 255);

// A packed DIB of w x h pixels of one colour, made through the capture's own conversion.
HGLOBAL SolidDIB(int w, int h, COLORREF c)
{
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made compatible with the screen DC, not hMem: a new memory DC holds a monochrome bitmap, and
    // one made to match it would lose the colour.
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, w, h);
    HGDIOBJ old = ::SelectObject(hMem, hbm);
    HBRUSH br = ::CreateSolidBrush(c);
    RECT r = { 0, 0, w, h };
    ::FillRect(hMem, &r, br);
    ::DeleteObject(br);
    ::SelectObject(hMem, old);
    // By now the bitmap is out of hMem; GetDIBits requires that, and a bitmap can be selected into
    // only one DC at a time.
    HGLOBAL hDIB = BitmapToPackedDIB(hbm, BI_RGB, NULL);
    ::DeleteObject(hbm);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return hDIB;
}

bool IsPicture(unsigned c) { return c == zt::Rgb(kPicture); }
// Counts the pale edge pixels of smoothed glyphs too, since whatever is neither pure white nor the
// picture's blue is ink.
bool IsInk(unsigned c) { return c != 0xFFFFFF && !IsPicture(c); }

// Bounding box of the picked pixels in rows yFrom up to, but not including, yTo; a negative yTo
// means the bottom of the page. Right and bottom are exclusive, so a lone pixel at (100, 100)
// gives (100, 100, 101, 101). With no match the box stays inside out, which IsRectEmpty reports as
// empty.
CRect Box(const zt::Pixels& px, bool (*pick)(unsigned), int yFrom = 0, int yTo = -1)
{
    CRect r(px.width, px.height, -1, -1);
    for (int y = yFrom; y < (yTo < 0 ? px.height : yTo); ++y)
        for (int x = 0; x < px.width; ++x)
            if (pick(px.At(x, y)))
            {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

// The header font as the page makes it from a view font, for measuring.
HFONT HeaderFont()
{
    LOGFONTA lf = {};
    lf.lfHeight = PointsToFontHeight(14);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FF_ROMAN;
    lstrcpyA(lf.lfFaceName, "Times New Roman");
    return ::CreateFontIndirectA(&lf);
}

// DT_CALCRECT measures without drawing, so a 10 x 10 bitmap is enough. Without DT_WORDBREAK the
// text stays on one line, however narrow the rectangle.
int LineHeight(const char* text)
{
    int h = 0;
    zt::RenderToMemory(10, 10, [&](HDC hdc) {
        HFONT f = HeaderFont();
        HGDIOBJ old = ::SelectObject(hdc, f);
        RECT r = { 0, 0, 600, 800 };
        h = ::DrawTextA(hdc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
        ::SelectObject(hdc, old);
        ::DeleteObject(f);
    });
    return h;
}

// Holds one 300 x 120 picture for each test; the unequal sides would reveal swapped dimensions.
// The fixture owns the DIB and frees it, while the view font is a stock object that needs no
// deletion.
class PrintedPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hDIB = SolidDIB(300, 120, kPicture);
        ASSERT_TRUE(m_hDIB != NULL);
        m_hViewFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    }
    void TearDown() override { ::GlobalFree(m_hDIB); }
    zt::Pixels Page(const char* path, HFONT hFont = (HFONT)-1, int w = 800, int h = 900)
    {
        // NULL is a meaningful argument here, a page without a view font, so -1 stands for the
        // fixture's own font.
        if (hFont == (HFONT)-1)
            hFont = m_hViewFont;
        return zt::RenderToMemory(w, h, [&](HDC hdc) {
            CDC dc;
            dc.m_hDC = dc.m_hAttribDC = hdc;
            DrawPrintedPage(&dc, CRect(0, 0, w, h), m_hDIB, path, hFont, kDate);
            // The CDC only borrows hdc. Its destructor would delete a handle still held, so both
            // members are cleared first.
            dc.m_hDC = dc.m_hAttribDC = NULL;
        });
    }

    static constexpr const char* kDate = "Printed on Tuesday, January 17, 2006";
    HGLOBAL m_hDIB = NULL;
    HFONT m_hViewFont = NULL;
};

// Left, top and right move in by width / 8 in whole numbers, and the bottom stays. For (50, 20,
// 850, 1000) the inset is 800 / 8 = 100, giving (150, 120, 750, 1000); a width of 7 gives no
// inset.
TEST(PrintedPageGeometry, TextRectangleKeepsAnEighthOfTheWidth)
{
    struct Case { CRect draw, text; };
    const Case cases[] = {
        { CRect(0, 0, 800, 900), CRect(100, 100, 700, 900) },
        { CRect(0, 0, 807, 900), CRect(100, 100, 707, 900) },  // 807 / 8 rounds down
        { CRect(50, 20, 850, 1000), CRect(150, 120, 750, 1000) },
        { CRect(0, 0, 7, 10), CRect(0, 0, 7, 10) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, PrintedPageTextRect(c.draw)) << c.draw.Width();
}

TEST(PrintedPageGeometry, FourteenPointsAtTheDisplaysResolution)
{
    HDC hdc = ::GetDC(NULL);
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(NULL, hdc);
    // MulDiv rounds to nearest: at 96 dpi, 14 * 96 / 72 = 18.67 becomes 19. The minus sign asks
    // GDI for character height rather than cell height.
    EXPECT_EQ(-::MulDiv(14, dpi, 72), PointsToFontHeight(14));
    if (dpi == 96)
    {
        EXPECT_EQ(-19, PointsToFontHeight(14));
    }
    EXPECT_EQ(-::MulDiv(9, dpi, 72), PointsToFontHeight(9));
}

TEST_F(PrintedPageTest, HeaderThenAnEmptyLineThenThePictureAtItsOwnSize)
{
    const char* path = "C:\\puzzles\\grid.sdk";
    zt::Pixels px = Page(path);
    CRect picture = Box(px, IsPicture);
    const int hp = LineHeight(path), hd = LineHeight(kDate);
    EXPECT_EQ(100, picture.left);
    EXPECT_EQ(400, picture.right) << "300 pixels wide from the margin on";
    EXPECT_EQ(120, picture.Height());
    // Below the top margin of 800 / 8 = 100 come the path line, the date line and an empty line as
    // high as the date's.
    EXPECT_EQ(100 + hp + 2 * hd, picture.top);
    CRect text = Box(px, IsInk);
    EXPECT_GE(text.left, 100);
    // The few pixels of slack allow for the blank space a glyph may have on its left.
    EXPECT_LE(text.left, 104);
    EXPECT_GE(text.top, 100);
    EXPECT_LE(text.bottom, 100 + hp + hd) << "two lines";
    EXPECT_GT(text.bottom, 100 + hp) << "the second line is drawn";
}

TEST_F(PrintedPageTest, TheSameSizeOnALargerPage)
{
    zt::Pixels px = Page("x", m_hViewFont, 1600, 1800);
    CRect picture = Box(px, IsPicture);
    EXPECT_EQ(200, picture.left);
    EXPECT_EQ(300, picture.Width()) << "neither scaled to the margins nor clipped";
    EXPECT_EQ(120, picture.Height());
}

TEST_F(PrintedPageTest, ALongPathIsClippedAtTheRightMarginNotWrapped)
{
    std::string path = "C:\\" + std::string(200, 'W') + "\\grid.sdk";
    zt::Pixels px = Page(path.c_str());
    const int hp = LineHeight("W"), hd = LineHeight(kDate);
    CRect text = Box(px, IsInk);
    // The right margin is at 800 - 100 = 700. The lower bound leaves 20 pixels for white space
    // where the cut falls within or between letters.
    EXPECT_LE(text.right, 700);
    EXPECT_GE(text.right, 680) << "the path runs up to the margin";
    EXPECT_EQ(100 + hp + 2 * hd, Box(px, IsPicture).top) << "still one line";
}

TEST_F(PrintedPageTest, AnEmptyPathStillGivesTheDateLine)
{
    zt::Pixels px = Page("");
    CRect text = Box(px, IsInk);
    CRect picture = Box(px, IsPicture);
    ASSERT_FALSE(text.IsRectEmpty()) << "the date line is drawn";
    EXPECT_GE(text.top, 100);
    // The picture's top is compared only with the text, so this test does not settle whether an
    // empty path takes up a line.
    EXPECT_LT(text.bottom, picture.top);
    EXPECT_EQ(100, picture.left);
}

TEST_F(PrintedPageTest, AnAmpersandInThePathIsPrintedAsItStands)
{
    // With prefix processing "&J" would show as an underlined "J", as wide as the path without
    // the ampersand.
    const int hp = LineHeight("C:\\Tom &Jerry\\a.sdk");
    // Only the path's own rows are searched; otherwise the date line below could set the right
    // edge in both boxes.
    CRect with = Box(Page("C:\\Tom &Jerry\\a.sdk"), IsInk, 100, 100 + hp);
    CRect without = Box(Page("C:\\Tom Jerry\\a.sdk"), IsInk, 100, 100 + hp);
    EXPECT_GT(with.right, without.right + 3);
}

TEST_F(PrintedPageTest, WithoutAViewFontTheContextsFontIsUsedAndNothingLeaks)
{
    CountGdiObjects();
    // Drawn before the baseline count, so objects created once on first use are not mistaken for
    // leaks.
    zt::Pixels warm = Page("C:\\a.sdk", NULL);
    const int before = CountGdiObjects();
    zt::Pixels px = Page("C:\\a.sdk", NULL);
    EXPECT_FALSE(Box(px, IsInk).IsRectEmpty());
    EXPECT_EQ(100, Box(px, IsPicture).left);
    // Repeats the drawing with a view font, so the final count covers both ways of choosing the
    // header's font.
    Page("C:\\a.sdk");
    EXPECT_EQ(before, CountGdiObjects()) << "the header font is deleted, the DC's own font back";
}

TEST_F(PrintedPageTest, TheFontSelectionIsPutBack)
{
    // Page is not used here, because the font must be read from the same DC before and after
    // drawing, while that DC still exists.
    zt::RenderToMemory(800, 900, [&](HDC hdc) {
        HGDIOBJ before = ::GetCurrentObject(hdc, OBJ_FONT);
        CDC dc;
        dc.m_hDC = dc.m_hAttribDC = hdc;
        DrawPrintedPage(&dc, CRect(0, 0, 800, 900), m_hDIB, "C:\\a.sdk", m_hViewFont, kDate);
        dc.m_hDC = dc.m_hAttribDC = NULL;
        EXPECT_EQ(before, ::GetCurrentObject(hdc, OBJ_FONT));
    });
}

} // namespace
