// The library's scope guards give back what they took, however the scope is left.
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs the guards against real device contexts, the clipboard and global memory, and asks Windows
// for the state before, during and after a guard's life. The guard sits in an inner block or a
// try, so its destructor has run by the time the state is read again. Where only the handle can
// tell what happened, it is copied out first. The two drawing tests draw on a ScratchDC, declared
// ahead of the guards so that it is deleted after them.
struct ScratchDC
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    ~ScratchDC() { ::DeleteDC(hdc); }
};

} // namespace

TEST(Guards, ASelectionPutsBackWhatItReplaced)
{
    ScratchDC dc;
    HGDIOBJ pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ brush = ::CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ font = ::GetStockObject(ANSI_FIXED_FONT);
    // One plane of one bit: a monochrome bitmap can be selected into any memory context, whatever
    // the screen's format.
    HGDIOBJ bitmap = ::CreateBitmap(4, 4, 1, 1, NULL);
    const struct
    {
        const char* name;
        HGDIOBJ object;
        UINT type;
    } cases[] = {
        { "pen", pen, OBJ_PEN },
        { "brush", brush, OBJ_BRUSH },
        { "font", font, OBJ_FONT },
        { "bitmap", bitmap, OBJ_BITMAP },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HGDIOBJ before = ::GetCurrentObject(dc.hdc, c.type);
        {
            CObjectSelection selection(dc.hdc, c.object);
            EXPECT_EQ(c.object, ::GetCurrentObject(dc.hdc, c.type));
            EXPECT_EQ(before, selection.Previous());
        }
        // The objects must be out of the context again before the DeleteObject calls below, which
        // fail on a selected pen or brush.
        EXPECT_EQ(before, ::GetCurrentObject(dc.hdc, c.type));
    }
    {
        // A second Select puts the first back before it selects.
        HGDIOBJ before = ::GetCurrentObject(dc.hdc, OBJ_PEN);
        CObjectSelection selection(dc.hdc, pen);
        // The context goes from before to pen, back to before, then to WHITE_PEN, so Previous() is
        // still before, not pen, and one Restore is enough.
        selection.Select(dc.hdc, ::GetStockObject(WHITE_PEN));
        EXPECT_EQ(before, selection.Previous());
        selection.Restore();
        EXPECT_EQ(before, ::GetCurrentObject(dc.hdc, OBJ_PEN));
    }
    CObjectSelection nothing(dc.hdc, NULL); // selects nothing and restores nothing
    EXPECT_EQ(NULL, nothing.Previous());
    ::DeleteObject(pen);
    ::DeleteObject(brush);
    ::DeleteObject(bitmap);
}

TEST(Guards, ASavedStateComesBackWhenAThrowLeavesTheScope)
{
    ScratchDC dc;
    ::SetTextColor(dc.hdc, RGB(10, 20, 30));
    ::SetMapMode(dc.hdc, MM_TEXT);
    try
    {
        // Unwinding destroys this before the catch body runs; dc stands outside the try and is
        // still there to be read.
        CSavedDC saved(dc.hdc);
        EXPECT_TRUE(saved.IsSaved());
        ::SetTextColor(dc.hdc, RGB(200, 0, 0));
        ::SetMapMode(dc.hdc, MM_LOMETRIC);
        throw std::runtime_error("drawing failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(dc.hdc));
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc.hdc));
}

TEST(Guards, AMemoryContextIsDeletedAtTheEnd)
{
    HDC hdc = NULL;
    {
        CMemoryDC mem(NULL);
        hdc = mem.Get();
        ASSERT_NE((HDC)NULL, hdc);
        EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(hdc));
    }
    EXPECT_EQ(0, (int)::GetObjectType(hdc));
}

TEST(Guards, TheClipboardIsClosedWhenReadingItThrows)
{
    ASSERT_TRUE(zt::PutClipboardText("5.3..7...."));
    try
    {
        COpenClipboard clipboard(NULL);
        ASSERT_TRUE(clipboard.IsOpen());
        // Declared after clipboard, so it unlocks first: the data handle may be used only while
        // the clipboard is open.
        CGlobalMemLock lock(::GetClipboardData(CF_TEXT));
        ASSERT_NE(nullptr, lock.Get());
        throw std::bad_alloc();
    }
    catch (const std::bad_alloc&)
    {
    }
    EXPECT_EQ(NULL, ::GetOpenClipboardWindow());
    // Open again at once: nobody holds it.
    COpenClipboard again(NULL);
    EXPECT_TRUE(again.IsOpen());
    again.Close();
    EXPECT_FALSE(again.IsOpen());
}

TEST(Guards, AGlobalLockEndsWithItsScope)
{
    // Must be moveable: fixed memory keeps a lock count of zero, and the step from 0 to 1 and back
    // could not be seen.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE((HGLOBAL)NULL, h);
    {
        CGlobalMemLock lock(h);
        ASSERT_NE(nullptr, lock.Get());
        EXPECT_EQ(1u, ::GlobalFlags(h) & GMEM_LOCKCOUNT);
    }
    EXPECT_EQ(0u, ::GlobalFlags(h) & GMEM_LOCKCOUNT);
    ::GlobalFree(h);
}
