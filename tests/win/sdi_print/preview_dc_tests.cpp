// The preview's device context over a real printer context (the cups-pdf queue "PDF"): what
// the printer would put at a place on paper appears on the screen at the preview's scale, the
// printer answers every question about the device, and text lays out as on paper.
#include "zt_testing.h"
#include <afxext.h>
#include <gtest/gtest.h>

namespace {

const char kQueue[] = "PDF";

class PreviewDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hPrinter = ::CreateDCA(NULL, kQueue, NULL, NULL);
        ASSERT_TRUE(m_hPrinter != NULL) << "no printer \"" << kQueue << "\": run scripts/setup-printer first";
        m_dpiX = ::GetDeviceCaps(m_hPrinter, LOGPIXELSX);
        m_dpiY = ::GetDeviceCaps(m_hPrinter, LOGPIXELSY);
        m_pageDots = CSize(::GetDeviceCaps(m_hPrinter, HORZRES), ::GetDeviceCaps(m_hPrinter, VERTRES));
        HDC hScreen = ::GetDC(NULL);
        m_hScreen = ::CreateCompatibleDC(hScreen);
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, kW, kH);
        ::ReleaseDC(NULL, hScreen);
        m_hOld = ::SelectObject(m_hScreen, m_hBitmap);
        RECT all = { 0, 0, kW, kH };
        ::FillRect(m_hScreen, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
    void TearDown() override
    {
        if (m_hScreen)
        {
            ::SelectObject(m_hScreen, m_hOld);
            ::DeleteDC(m_hScreen);
            ::DeleteObject(m_hBitmap);
        }
        if (m_hPrinter)
            ::DeleteDC(m_hPrinter);
    }
    // The screen picture so far, in device pixels whatever mapping the context holds.
    zt::Pixels Screen()
    {
        int saved = ::SaveDC(m_hScreen);
        ::SetMapMode(m_hScreen, MM_TEXT);
        ::SetWindowOrgEx(m_hScreen, 0, 0, NULL);
        ::SetViewportOrgEx(m_hScreen, 0, 0, NULL);
        zt::Pixels px =
            zt::RenderToMemory(kW, kH, [&](HDC h) { ::BitBlt(h, 0, 0, kW, kH, m_hScreen, 0, 0, SRCCOPY); });
        ::RestoreDC(m_hScreen, saved);
        return px;
    }
    // The bounding box of pixels darker than mid grey.
    static CRect Ink(const zt::Pixels& px)
    {
        CRect r(px.width, px.height, -1, -1);
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
            {
                unsigned c = px.At(x, y);
                if (((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3 < 128)
                {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
            }
        return r;
    }
    // A preview context showing the printable area's width across kPageW screen pixels, its
    // origin at (kLeft, kTop).
    void Attach(CPreviewDC& dc)
    {
        dc.SetAttribDC(m_hPrinter);
        dc.SetOutputDC(m_hScreen);
        dc.SetScaleRatio(CSize(kPageW, kPageW), CSize(m_pageDots.cx, m_pageDots.cx));
        dc.SetTopLeftOffset(CPoint(kLeft, kTop));
    }
    // Screen pixels for printer dots along x.
    double ScreenPerDot() const { return (double)kPageW / m_pageDots.cx; }

    static const int kW = 500, kH = 640, kPageW = 400, kLeft = 30, kTop = 20;
    HDC m_hPrinter = NULL, m_hScreen = NULL;
    HBITMAP m_hBitmap = NULL;
    HGDIOBJ m_hOld = NULL;
    int m_dpiX = 0, m_dpiY = 0;
    CSize m_pageDots;
};

TEST_F(PreviewDCTest, TheDeviceIsThePrinter)
{
    CPreviewDC dc;
    Attach(dc);
    EXPECT_EQ(m_dpiX, dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(m_dpiY, dc.GetDeviceCaps(LOGPIXELSY));
    EXPECT_EQ(m_pageDots.cx, dc.GetDeviceCaps(HORZRES));
    EXPECT_GT(m_dpiX, 96) << "a printer finer than the screen makes the test meaningful";
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

// The screen-to-printer mapping the puzzle view sets: one logical unit is one screen pixel
// at 96 per inch, on paper at the printer's resolution. An inch square one inch from the
// printable area's corner shows an inch of paper from the page's corner on the screen.
TEST_F(PreviewDCTest, AnisotropicMappingScalesOntoTheScreen)
{
    CPreviewDC dc;
    Attach(dc);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(96, 96);
    dc.SetViewportExt(m_dpiX, m_dpiY);
    EXPECT_EQ(MM_ANISOTROPIC, dc.GetMapMode());
    EXPECT_EQ(CSize(96, 96), dc.GetWindowExt()) << "the printer context holds the view's mapping";
    dc.FillSolidRect(96, 96, 96, 96, RGB(0, 0, 0));
    CRect ink = Ink(Screen());
    const double inch = m_dpiX * ScreenPerDot();
    EXPECT_NEAR(kLeft + inch, ink.left, 1.0);
    EXPECT_NEAR(kTop + m_dpiY * ((double)kPageW / m_pageDots.cx), ink.top, 1.0);
    EXPECT_NEAR(inch, ink.Width(), 1.0);
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

// Mapping modes of the system and a moved viewport reach the screen as well: MM_LOENGLISH has
// y growing upwards, in hundredths of an inch.
TEST_F(PreviewDCTest, OtherModesAndOriginsFollow)
{
    CPreviewDC dc;
    Attach(dc);
    dc.SetMapMode(MM_LOENGLISH);
    dc.FillSolidRect(100, -300, 50, 100, RGB(0, 0, 0)); // x 1 to 1.5 in, y 2 to 3 in down
    CRect ink = Ink(Screen());
    const double inchX = m_dpiX * ScreenPerDot(), inchY = m_dpiY * ScreenPerDot();
    EXPECT_NEAR(kLeft + inchX, ink.left, 1.0);
    EXPECT_NEAR(kTop + 2 * inchY, ink.top, 1.0);
    EXPECT_NEAR(inchX / 2, ink.Width(), 1.0);
    EXPECT_NEAR(inchY, ink.Height(), 1.0);

    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.FillSolidRect(-kLeft * 100, -kTop * 100, kW * 100, kH * 100, RGB(255, 255, 255));
    dc.SetViewportOrg(m_dpiX / 2, m_dpiY / 2); // printer dots: half an inch in
    dc.FillSolidRect(0, 0, m_dpiX, m_dpiY, RGB(0, 0, 0));
    ink = Ink(Screen());
    EXPECT_NEAR(kLeft + inchX / 2, ink.left, 1.0);
    EXPECT_NEAR(kTop + inchY / 2, ink.top, 1.0);
    EXPECT_NEAR(inchX, ink.Width(), 1.0);
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

// A bitmap drawn with StretchDIBits on the output context keeps its size in logical units.
TEST_F(PreviewDCTest, BitmapsScaleWithTheMapping)
{
    CPreviewDC dc;
    Attach(dc);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(96, 96);
    dc.SetViewportExt(m_dpiX, m_dpiY);
    std::vector<DWORD> black(300 * 150, 0);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 300;
    bmi.bmiHeader.biHeight = 150;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    ::StretchDIBits(dc.m_hDC, 48, 0, 300, 150, 0, 0, 300, 150, black.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    CRect ink = Ink(Screen());
    const double perUnit = m_dpiX / 96.0 * ScreenPerDot();
    EXPECT_NEAR(kLeft + 48 * perUnit, ink.left, 1.0);
    EXPECT_NEAR(300 * perUnit, ink.Width(), 1.5);
    EXPECT_NEAR(150 * m_dpiY / 96.0 * ScreenPerDot(), ink.Height(), 1.5);
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

// DrawText gives the height the printer gives, so lines below it land where they would on
// paper; the text itself is drawn on the screen inside the scaled rectangle.
TEST_F(PreviewDCTest, TextHeightsAreThePrintersAndTheTextIsOnTheScreen)
{
    LOGFONTA lf = {};
    lf.lfHeight = -19;
    lstrcpyA(lf.lfFaceName, "Times New Roman");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));

    // On paper alone.
    int paperHeight = 0;
    {
        CDC printer;
        printer.m_hDC = printer.m_hAttribDC = m_hPrinter;
        printer.SetMapMode(MM_ANISOTROPIC);
        printer.SetWindowExt(96, 96);
        printer.SetViewportExt(m_dpiX, m_dpiY);
        CFont* pOld = printer.SelectObject(&font);
        CRect r(0, 0, 600, 800);
        paperHeight = printer.DrawText("Printed on Tuesday", -1, r, DT_CALCRECT);
        printer.SelectObject(pOld);
        printer.SetMapMode(MM_TEXT);
        printer.m_hDC = printer.m_hAttribDC = NULL;
    }
    ASSERT_GT(paperHeight, 15);

    CPreviewDC dc;
    Attach(dc);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(96, 96);
    dc.SetViewportExt(m_dpiX, m_dpiY);
    CFont* pOld = dc.SelectObject(&font);
    CRect r(96, 96, 600, 800);
    EXPECT_EQ(paperHeight, dc.DrawText("Printed on Tuesday", -1, r, 0));
    dc.SelectObject(pOld);
    CRect ink = Ink(Screen());
    const double perUnit = m_dpiX / 96.0 * ScreenPerDot();
    EXPECT_FALSE(ink.IsRectEmpty()) << "the text shows on the screen";
    EXPECT_GE(ink.left, kLeft + (int)(96 * perUnit) - 1);
    EXPECT_GE(ink.top, kTop + (int)(96 * perUnit) - 1);
    EXPECT_LE(ink.bottom, kTop + (96 + paperHeight) * perUnit + 1);
    dc.SetMapMode(MM_TEXT);
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
}

} // namespace
