// Temporary wrappers: made with their handle, handed out again until the thread is idle, then
// dropped without touching the handle; objects that own a handle are never dropped.
#include "fw_testing.h"
#include <gtest/gtest.h>

using namespace fwtest;

namespace {

// Idle time as the application's loop has it: count 0 updates the UI, later counts clean up.
void Idle()
{
    AfxGetThread()->OnIdle(0);
    AfxGetThread()->OnIdle(1);
}

// A temporary wrapper marked within one idle period: the mark is gone when the wrapper is new.
template <class Wrapper, class Handle, class Mark, class IsMarked>
void ExpectTemporaryLifetime(const char* what, Handle h, Mark mark, IsMarked isMarked)
{
    SCOPED_TRACE(what);
    Wrapper* p = Wrapper::FromHandle(h);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(h, (Handle)*p) << "made with its handle";
    mark(p);
    EXPECT_EQ(p, Wrapper::FromHandle(h)) << "the same wrapper until idle time";
    AfxGetThread()->OnIdle(0);
    EXPECT_TRUE(isMarked(Wrapper::FromHandle(h))) << "the UI update leaves temporaries alone";
    AfxGetThread()->OnIdle(1);
    Wrapper* q = Wrapper::FromHandle(h);
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(h, (Handle)*q);
    EXPECT_FALSE(isMarked(q)) << "a new wrapper after idle time";
}

} // namespace

TEST(HandleMap, TemporaryWrappersLiveUntilIdleTimeAndLeaveTheirHandles)
{
    LoggingWnd host;
    ASSERT_TRUE(CreateTopLevel(host, "host"));
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, host.m_hWnd, (HMENU)1,
                                     AfxGetInstanceHandle(), NULL);
    HDC hdc = ::GetDC(host.m_hWnd);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(9, 8, 7));
    HMENU hMenu = ::CreatePopupMenu();

    ExpectTemporaryLifetime<CWnd>(
        "window", hStatic, [](CWnd* p) { p->m_nFlags |= 0x8000; },
        [](CWnd* p) { return (p->m_nFlags & 0x8000) != 0; });
    ExpectTemporaryLifetime<CDC>(
        "context", hdc, [](CDC* p) { p->m_bPrinting = TRUE; }, [](CDC* p) { return p->m_bPrinting != FALSE; });
    // GDI objects and menus carry no field to mark: for them, one shared wrapper per handle,
    // and (below) that dropping it at idle time releases nothing.
    {
        SCOPED_TRACE("brush and menu");
        CGdiObject* pBrush = CGdiObject::FromHandle(hBrush);
        CMenu* pMenu = CMenu::FromHandle(hMenu);
        EXPECT_EQ((HGDIOBJ)hBrush, pBrush->m_hObject);
        EXPECT_EQ(hMenu, pMenu->m_hMenu);
        EXPECT_EQ(pBrush, CGdiObject::FromHandle(hBrush));
        EXPECT_EQ(pMenu, CMenu::FromHandle(hMenu));
        EXPECT_EQ((CGdiObject*)CBrush::FromHandle(hBrush), pBrush) << "one wrapper whatever class asks";
    }
    Idle();

    // Dropping the wrappers released nothing.
    EXPECT_TRUE(::IsWindow(hStatic));
    EXPECT_EQ(OBJ_BRUSH, (int)::GetObjectType(hBrush));
    EXPECT_TRUE(::IsMenu(hMenu));
    EXPECT_NE(0, ::GetDeviceCaps(hdc, LOGPIXELSX));

    ::DestroyMenu(hMenu);
    ::DeleteObject(hBrush);
    ::ReleaseDC(host.m_hWnd, hdc);
    host.DestroyWindow();
}

TEST(HandleMap, AnAttachedObjectIsFoundUntilItDetachesAndIsNeverDropped)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 1, 1));
    HMENU hMenu = ::CreatePopupMenu();
    CGdiObject* pTempBrush = CGdiObject::FromHandle(hBrush); // a temporary first
    (void)pTempBrush;
    CBrush brush;
    CMenu menu;
    ASSERT_TRUE(brush.Attach(hBrush));
    ASSERT_TRUE(menu.Attach(hMenu));
    EXPECT_EQ((CGdiObject*)&brush, CGdiObject::FromHandle(hBrush)) << "the owner wins over a temporary";
    EXPECT_EQ(&menu, CMenu::FromHandle(hMenu));
    Idle();
    EXPECT_EQ((CGdiObject*)&brush, CGdiObject::FromHandle(hBrush));
    EXPECT_EQ(&menu, CMenu::FromHandle(hMenu));
    EXPECT_EQ(hBrush, brush.m_hObject);

    EXPECT_EQ((HGDIOBJ)hBrush, brush.Detach());
    EXPECT_EQ(NULL, brush.m_hObject);
    CGdiObject* pAfter = CGdiObject::FromHandle(hBrush);
    EXPECT_NE((CGdiObject*)&brush, pAfter);
    EXPECT_EQ((HGDIOBJ)hBrush, pAfter->m_hObject);
    Idle();
    EXPECT_EQ(OBJ_BRUSH, (int)::GetObjectType(hBrush)) << "detached: the brush is the caller's again";
    ::DeleteObject(hBrush);
    // menu still owns hMenu and destroys it with itself.
}

TEST(HandleMap, AContextAttachedToAnObjectMeasuresOnItsOwnHandle)
{
    HDC hdc = ::CreateCompatibleDC(NULL);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(hdc));
        EXPECT_EQ(hdc, dc.m_hDC);
        EXPECT_EQ(hdc, dc.m_hAttribDC);
        EXPECT_EQ(&dc, CDC::FromHandle(hdc));
        EXPECT_EQ(hdc, dc.Detach());
        EXPECT_EQ(NULL, dc.m_hDC);
        EXPECT_EQ(NULL, dc.m_hAttribDC);
    }
    EXPECT_EQ(OBJ_MEMDC, (int)::GetObjectType(hdc)) << "a detached context is not deleted with the object";
    ::DeleteDC(hdc);
}
