// The packed DIB of a capture: its layout for every bit depth, the fallback image size, the
// refusals, and what every path out of the conversion allocates, frees and puts back.
#include "DibCapture.h"
#include "api_recorder.h"
#include "dib_pixels.h"
#include "zt_testing.h"
#include <zafx/guards.h>
#include <gtest/gtest.h>
#include <vector>

ZT_TEST_APP("CaptureTests", "Brantwell")

namespace {

HMODULE ThisModule() { return ::GetModuleHandleA(NULL); }
// NULL when no such DLL is loaded; ApiRecorder then watches the test module alone.
HMODULE LibraryModule() { return ::GetModuleHandleA("zafx.dll"); }

// A device-dependent bitmap of the given depth, black, with two marked pixels: top left and
// bottom right in `mark`. The pixels go in through a 32-bit DIB, which the system converts.
HBITMAP MarkedBitmap(int w, int h, int bits, COLORREF mark)
{
    HBITMAP hbm = ::CreateBitmap(w, h, 1, bits, NULL);
    // At 32 bits a pixel the rows need no padding, so front() and back() are exactly the first
    // pixel of the first row and the last of the last.
    std::vector<DWORD> px((size_t)w * h, 0);
    const DWORD m = zt::Rgb(mark);
    px.front() = m;
    px.back() = m;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    // A positive height would turn the rows over and put the marks bottom left and top right.
    bmi.bmiHeader.biHeight = -h; // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    HDC hdc = ::GetDC(NULL);
    ::SetDIBits(hdc, hbm, 0, h, px.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(NULL, hdc);
    return hbm;
}

// The screen DCs that the system keeps once they were asked for count as GDI objects; ask
// once before counting.
void WarmUpScreenDC()
{
    // Both contexts are open at once, so the system has to provide two different ones; one after
    // the other could reuse the same.
    CClientDC a(NULL);
    CClientDC b(NULL);
}

// One bit depth with what the packed DIB must hold for it. The mark has to survive the conversion:
// full red in 16 bits is 31, which PixelOf widens to 31 << 3 | 31 >> 2 = 255, while a red of 12
// would come back as 8.
struct DepthCase
{
    int bits;
    int colours;     // entries of the colour table
    COLORREF mark;   // a colour the depth holds exactly
};

class PackedDibDepth : public ::testing::TestWithParam<DepthCase>
{
};

TEST_P(PackedDibDepth, HeaderTableAndRowsWithoutGaps)
{
    const DepthCase c = GetParam();
    // A width of 13 leaves padding at the end of the rows at every tested depth but 32: at 24 bits
    // the pixels take 39 bytes and the row 40. A wrong stride therefore moves the marks.
    const int w = 13, h = 5;
    HBITMAP hbm = MarkedBitmap(w, h, c.bits, c.mark);
    ASSERT_TRUE(hbm != NULL);
    BITMAP bm = {};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    // The expectations below hold only for the requested depth, so another one stops the test
    // here.
    ASSERT_EQ(c.bits, bm.bmBitsPixel) << "the system made another depth";

    HGLOBAL hDIB = BitmapToPackedDIB(hbm, BI_RGB, NULL);
    ::DeleteObject(hbm);
    ASSERT_TRUE(hDIB != NULL);
    EXPECT_EQ(0u, ::GlobalFlags(hDIB) & GMEM_LOCKCOUNT) << "handed over unlocked";
    {
        CGlobalMemLock lock(hDIB);
        const BITMAPINFOHEADER* bi = lock.As<BITMAPINFOHEADER>();
        ASSERT_TRUE(bi != NULL);
        EXPECT_EQ(40u, bi->biSize);
        EXPECT_EQ(w, bi->biWidth);
        EXPECT_EQ(h, bi->biHeight) << "positive: rows bottom-up";
        EXPECT_EQ(1, bi->biPlanes);
        EXPECT_EQ(c.bits, bi->biBitCount);
        EXPECT_EQ((DWORD)BI_RGB, bi->biCompression);
        EXPECT_EQ(c.colours, PackedDIBColorCount(bi->biBitCount));
        // Rows are rounded up to whole 32-bit units: at 4 bits, 13 * 4 = 52, plus 31 is 83, which
        // drops to 64 bits, or 8 bytes.
        const DWORD stride = ((w * c.bits + 31) & ~31) / 8;
        EXPECT_EQ(stride * h, bi->biSizeImage);
        // At 8 bits this is 40 + 4 * 256 + 16 * 5 = 1144 bytes; at 1 bit it is 40 + 8 + 4 * 5 =
        // 68.
        EXPECT_EQ(40 + 4 * c.colours + bi->biSizeImage, ::GlobalSize(hDIB)) << "header, table and rows, no gaps";
        // The rows start right after the table: the marks are where they were drawn.
        EXPECT_EQ(zt::Rgb(c.mark), PixelOf(bi, 0, 0));
        EXPECT_EQ(zt::Rgb(c.mark), PixelOf(bi, w - 1, h - 1));
        // The neighbour of the mark and the top right corner must stay black. Rows stored in the
        // wrong order would bring a mark to the top right.
        EXPECT_EQ(0u, PixelOf(bi, 1, 0));
        EXPECT_EQ(0u, PixelOf(bi, w - 1, 0));
    }
    ::GlobalFree(hDIB);
}

INSTANTIATE_TEST_SUITE_P(Depths, PackedDibDepth,
                         ::testing::Values(DepthCase{ 1, 2, RGB(255, 255, 255) }, DepthCase{ 4, 16, RGB(255, 0, 0) },
                                           DepthCase{ 8, 256, RGB(255, 0, 0) }, DepthCase{ 16, 0, RGB(255, 0, 0) },
                                           DepthCase{ 24, 0, RGB(12, 200, 77) }, DepthCase{ 32, 0, RGB(12, 200, 77) }),
                         [](const ::testing::TestParamInfo<DepthCase>& info) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores, so the depth alone names the case, as in 24bits.
                             return std::to_string(info.param.bits) + "bits";
                         });

TEST(PackedDib, FallbackImageSize)
{
    struct Case { LONG width; WORD bits; LONG height; DWORD compression; DWORD size; };
    const Case cases[] = {
        { 10, 24, 3, BI_RGB, 96 },    // 271 with the low five bits cleared is 256: 32 bytes a row
        { 10, 24, 3, BI_RLE8, 144 },  // 96 * 3 / 2
        { 1, 1, 1, BI_RGB, 4 },       // a row is at least one 32-bit unit
        { 33, 1, 2, BI_RGB, 16 },     // 33 bits take two units
        { 7, 8, 3, BI_RLE4, 36 },     // 8 bytes a row, 24, enlarged by half
        { 5, 4, 1, BI_RLE4, 6 },      // 4 * 3 / 2
        { 3, 1, 1, BI_RLE8, 6 },
        { 1, 1, 1, BI_JPEG, 6 },
    };
    for (const Case& c : cases)
    {
        // Only the width, depth and height are filled in; the compression is passed separately and
        // biCompression stays 0. The listed compressions other than BI_RGB all enlarge the plain
        // size by half, so 4 bytes become 6.
        BITMAPINFOHEADER bi = {};
        bi.biWidth = c.width;
        bi.biBitCount = c.bits;
        bi.biHeight = c.height;
        EXPECT_EQ(c.size, PackedDIBFallbackImageSize(bi, c.compression))
            << c.width << " x " << c.height << " at " << c.bits << " bits, compression " << c.compression;
    }
}

TEST(PackedDib, NullBitmapAndBitfieldsGiveNullWithNothingAllocated)
{
    // Made before the recorder exists, because MarkedBitmap opens a screen DC itself and would
    // spoil the count of zero.
    HBITMAP hbm = MarkedBitmap(4, 4, 32, RGB(1, 2, 3));
    {
        ApiRecorder rec({ ThisModule(), LibraryModule() });
        // With no hook in place the zero counts below would hold without proving anything.
        ASSERT_GT(rec.Installed(), 0u);
        EXPECT_TRUE(BitmapToPackedDIB(NULL, BI_RGB, NULL) == NULL);
        EXPECT_TRUE(BitmapToPackedDIB(hbm, BI_BITFIELDS, NULL) == NULL);
        EXPECT_EQ(0, rec.Log().allocs);
        EXPECT_EQ(0, rec.Log().getDCs) << "no screen context opened";
        EXPECT_TRUE(rec.Log().palettes.empty());
    }
    ::DeleteObject(hbm);
}

// Each way the conversion can fail: NULL, nothing left allocated, the screen DC's palette put
// back and the DC released.
TEST(PackedDib, FailuresFreeEverythingAndPutThePaletteBack)
{
    HBITMAP hbm = MarkedBitmap(9, 7, 32, RGB(9, 9, 9));
    HPALETTE hDefault = (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    // Each case injects one failure; a dibitsCall of 0 means no GetDIBits call is refused. The
    // value 2 lets the first call through and refuses the one that fetches the rows.
    struct Case { const char* what; bool alloc; bool realloc; int dibitsCall; };
    const Case cases[] = {
        { "first block refused", true, false, 0 },
        { "resizing refused", false, true, 0 },
        { "pixel rows refused", false, false, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Has to come before the count, or a screen DC that the system keeps after the conversion
        // would look like a leak.
        WarmUpScreenDC();
        const int gdiBefore = CountGdiObjects();
        // A new recorder for each case starts with an empty log, and the DCs opened by the warm-up
        // are not in it.
        ApiRecorder rec({ ThisModule(), LibraryModule() });
        rec.Log().failAlloc = c.alloc;
        rec.Log().failReAlloc = c.realloc;
        rec.Log().failDIBitsCall = c.dibitsCall;
        EXPECT_TRUE(BitmapToPackedDIB(hbm, BI_RGB, NULL) == NULL);
        // Together with no foreign frees, this means that each recorded block was freed exactly
        // once: a second free of the same handle would count as foreign.
        EXPECT_TRUE(rec.Log().live.empty()) << "blocks left: " << rec.Log().live.size();
        EXPECT_EQ(0, rec.Log().foreignFrees);
        EXPECT_EQ(1, rec.Log().getDCs);
        EXPECT_EQ(1, rec.Log().releaseDCs);
        // One call selects the palette and one puts the old one back, even when the conversion
        // stops early.
        ASSERT_EQ(2u, rec.Log().palettes.size());
        EXPECT_EQ(hDefault, rec.Log().palettes[0].second) << "no palette given: the default one";
        EXPECT_EQ(rec.Log().palettes[0].first, rec.Log().palettes[1].first) << "put back into the same DC";
        EXPECT_EQ(gdiBefore, CountGdiObjects());
    }
    ::DeleteObject(hbm);
}

TEST(PackedDib, SuccessLeavesOneUnlockedBlockAndTheGivenPaletteSelectedOnlyDuringTheCall)
{
    HBITMAP hbm = MarkedBitmap(9, 7, 8, RGB(255, 0, 0));
    // LOGPALETTE has room for one entry only. The array placed right behind it supplies the
    // second, so that CreatePalette reads two entries, red and green, in one run.
    struct
    {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } pal = { { 0x300, 2, { { 255, 0, 0, 0 } } }, { { 0, 0, 255, 0 } } };
    HPALETTE hPal = ::CreatePalette(&pal.head);
    WarmUpScreenDC();
    const int gdiBefore = CountGdiObjects();
    // Declared outside the recorder's scope because the block outlives it; the final GlobalFree
    // runs after the hooks are gone.
    HGLOBAL hDIB = NULL;
    {
        ApiRecorder rec({ ThisModule(), LibraryModule() });
        hDIB = BitmapToPackedDIB(hbm, BI_RGB, hPal);
        ASSERT_TRUE(hDIB != NULL);
        // The only live block is the returned one, even if resizing changed its handle, since the
        // log follows a reallocation.
        EXPECT_EQ(1u, rec.Log().live.size());
        EXPECT_EQ(1u, rec.Log().live.count(hDIB));
        EXPECT_EQ(rec.Log().getDCs, rec.Log().releaseDCs);
        ASSERT_EQ(2u, rec.Log().palettes.size());
        EXPECT_EQ(hPal, rec.Log().palettes[0].second);
        EXPECT_NE(hPal, rec.Log().palettes[1].second) << "the replaced palette goes back";
        // Two calls on the successful path; the second is the one that the failure test refuses as
        // the pixel rows.
        EXPECT_EQ(2, rec.Log().getDIBits);
    }
    EXPECT_EQ(0u, ::GlobalFlags(hDIB) & GMEM_LOCKCOUNT);
    EXPECT_EQ(gdiBefore, CountGdiObjects());
    ::GlobalFree(hDIB);
    ::DeleteObject(hPal);
    ::DeleteObject(hbm);
}

// A capture of a rectangle of a memory DC like the screen: the display's depth, the
// rectangle's size, and the pixels of that rectangle only.
TEST(CaptureRect, DisplayDepthAndTheRectanglesPixels)
{
    HDC hScreen = ::GetDC(NULL);
    const int depth = ::GetDeviceCaps(hScreen, BITSPIXEL) * ::GetDeviceCaps(hScreen, PLANES);
    ::ReleaseDC(NULL, hScreen);

    CClientDC screen(NULL);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 60, 40));
    // Kept so that the bitmap can be deselected before it is destroyed; a bitmap still selected
    // into a DC cannot be deleted. It stays selected until the capture has read it.
    CBitmap* pOld = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 60, 40, RGB(255, 255, 255));
    mem.FillSolidRect(12, 7, 3, 2, RGB(255, 0, 0));   // inside the rectangle, near its top left
    mem.FillSolidRect(9, 4, 1, 1, RGB(0, 0, 255));    // just outside it

    WarmUpScreenDC();
    const int gdiBefore = CountGdiObjects();
    // The rectangle is 25 by 20. Its origin (10, 5) moves the red block from (12, 7) to (2, 2),
    // reaching to (4, 3), so (5, 2) is white again. The blue pixel would fall at (-1, -1).
    HGLOBAL hDIB = CaptureRectToDIB(&mem, CRect(10, 5, 35, 25));
    EXPECT_EQ(gdiBefore, CountGdiObjects()) << "the capture's own DC and bitmap are gone";
    mem.SelectObject(pOld);
    ASSERT_TRUE(hDIB != NULL);
    {
        CGlobalMemLock lock(hDIB);
        const BITMAPINFOHEADER* bi = lock.As<BITMAPINFOHEADER>();
        EXPECT_EQ(25, bi->biWidth);
        EXPECT_EQ(20, bi->biHeight);
        EXPECT_EQ(depth, bi->biBitCount);
        const int colours = PackedDIBColorCount(bi->biBitCount);
        // An 8-bit display needs 40 + 4 * 256 = 1064 bytes before the pixels; above 8 bits there
        // is no table and only the header's 40 remain.
        EXPECT_EQ(depth <= 8 ? 1064u : 40u, bi->biSize + 4 * colours) << "bytes before the pixels";
        EXPECT_EQ(bi->biSize + 4 * colours + bi->biSizeImage, ::GlobalSize(hDIB));
        EXPECT_EQ(0xFF0000u, PixelOf(bi, 2, 2));
        EXPECT_EQ(0xFF0000u, PixelOf(bi, 4, 3));
        EXPECT_EQ(0xFFFFFFu, PixelOf(bi, 5, 2));
        EXPECT_EQ(0xFFFFFFu, PixelOf(bi, 0, 0)) << "the blue pixel outside is not copied";
        EXPECT_EQ(0xFFFFFFu, PixelOf(bi, 24, 19));
    }
    ::GlobalFree(hDIB);
}

TEST(CaptureRect, ARectangleTheSystemCannotHoldGivesNull)
{
    CClientDC screen(NULL);
    ApiRecorder rec({ ThisModule(), LibraryModule() });
    // About 14 GB of pixels: the bitmap cannot be made, and the conversion gets NULL.
    EXPECT_TRUE(CaptureRectToDIB(&screen, CRect(0, 0, 60000, 60000)) == NULL);
    EXPECT_TRUE(rec.Log().live.empty());
}

// ---- the guards ---------------------------------------------------------------------------

TEST(Guards, GlobalMemLockLocksOneBlockAtATime)
{
    // The blocks must be moveable: a fixed block keeps a lock count of zero, and the checks below
    // could not see a lock.
    HGLOBAL a = ::GlobalAlloc(GMEM_MOVEABLE, 16), b = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        CGlobalMemLock lock(a);
        EXPECT_TRUE(lock.Get() != NULL);
        EXPECT_EQ(1u, ::GlobalFlags(a) & GMEM_LOCKCOUNT);
        lock.Attach(b);
        EXPECT_EQ(0u, ::GlobalFlags(a) & GMEM_LOCKCOUNT) << "the first is unlocked before the second";
        EXPECT_EQ(1u, ::GlobalFlags(b) & GMEM_LOCKCOUNT);
        EXPECT_EQ(b, lock.GetHandle());
        lock.Release();
        EXPECT_EQ(0u, ::GlobalFlags(b) & GMEM_LOCKCOUNT);
        EXPECT_TRUE(lock.Get() == NULL);
        EXPECT_TRUE(lock.GetHandle() == NULL);
        lock.Attach(NULL);
        EXPECT_TRUE(lock.Get() == NULL);
        // Leaves a block locked on purpose, so that the destructor has something to unlock.
        lock.Attach(a);
    }
    EXPECT_EQ(0u, ::GlobalFlags(a) & GMEM_LOCKCOUNT) << "the scope's end unlocks";
    ::GlobalFree(a);
    ::GlobalFree(b);
}

TEST(Guards, GlobalMemOwnerFreesTheBlockItReplacesAndItsLast)
{
    // Installed before the allocations, so that both blocks are in live and their frees can be
    // told from foreign ones.
    ApiRecorder rec({ ThisModule() });
    HGLOBAL a = ::GlobalAlloc(GMEM_MOVEABLE, 16), b = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        CGlobalMemOwner owner;
        EXPECT_TRUE(owner.Get() == NULL);
        owner.Reset(a);
        owner.Reset(b);
        EXPECT_EQ(0u, rec.Log().live.count(a)) << "the previous block is freed when a new one is stored";
        EXPECT_EQ(1u, rec.Log().live.count(b));
        // Reading the handle through the conversion does not give up ownership: the Reset(NULL)
        // that follows still frees b.
        EXPECT_EQ(b, (HGLOBAL)owner);
        owner.Reset(NULL);
        EXPECT_TRUE(rec.Log().live.empty());
        // Gives the destructor a block to free; after Reset(NULL) it would have nothing to do.
        owner.Reset(::GlobalAlloc(GMEM_MOVEABLE, 8));
    }
    EXPECT_TRUE(rec.Log().live.empty()) << "the owner's end frees its last block";
}

TEST(Guards, PaletteSelectionPutsBackWhatItReplaced)
{
    LOGPALETTE lp = { 0x300, 1, { { 10, 20, 30, 0 } } };
    // Both palettes have the same colours, so the checks compare handles, which differ, and not
    // contents.
    HPALETTE p1 = ::CreatePalette(&lp), p2 = ::CreatePalette(&lp);
    HDC a = ::CreateCompatibleDC(NULL), b = ::CreateCompatibleDC(NULL);
    HGDIOBJ aStart = ::GetCurrentObject(a, OBJ_PAL), bStart = ::GetCurrentObject(b, OBJ_PAL);
    {
        CPaletteSelection sel(a, p1);
        EXPECT_EQ((HGDIOBJ)p1, ::GetCurrentObject(a, OBJ_PAL));
        // Selecting into another DC must first put the old palette back into a, since the guard
        // remembers one DC at a time.
        sel.Select(b, p2);
        EXPECT_EQ(aStart, ::GetCurrentObject(a, OBJ_PAL)) << "the earlier selection is undone first";
        EXPECT_EQ((HGDIOBJ)p2, ::GetCurrentObject(b, OBJ_PAL));
        sel.Restore();
        EXPECT_EQ(bStart, ::GetCurrentObject(b, OBJ_PAL));
        EXPECT_TRUE(sel.GetDC() == NULL);
        sel.Restore(); // twice is harmless
        sel.Select(a, NULL);
        EXPECT_EQ(aStart, ::GetCurrentObject(a, OBJ_PAL)) << "no palette: nothing selected";
        // Left selected on purpose, so that the end of the scope has to restore b.
        sel.Select(b, p1);
    }
    EXPECT_EQ(bStart, ::GetCurrentObject(b, OBJ_PAL)) << "the scope's end restores";
    ::DeleteDC(a);
    ::DeleteDC(b);
    ::DeleteObject(p1);
    ::DeleteObject(p2);
}

} // namespace
