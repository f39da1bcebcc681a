// The hyperlink label on statics of a test window: target, text and tooltip at attachment,
// fitting, colours, the click, the cursor and the timer.
#include "link_testing.h"
#include <gtest/gtest.h>

ZT_TEST_APP("ZentileDlg", "Brantwell")

using namespace linktest;

namespace {
// 240 by 30 pixels, for the tests where the starting size doesn't matter.
const RECT kLabelRect = { 20, 20, 260, 50 };
}

// Text and target each stand in for the other when one is missing, and SubclassWindow is the
// moment this is settled, so each row needs a fresh host and label. With neither, both stay empty,
// yet the tooltip tool must still exist: TipText returns a marker, not an empty string, when there
// is none.
TEST(LinkStatic, TextTargetAndTooltipSettleAtAttachment)
{
    const char kTarget[] = "http://brantwell.example/zentile";
    struct Case
    {
        const char* name;
        const char* templateText;
        const char* targetBefore; // NULL: no SetLinkUrl before attachment
        const char* text;         // expected afterwards
        const char* target;
    } cases[] = {
        { "template text only", "Send email to Merrowyn", NULL, "Send email to Merrowyn", "Send email to Merrowyn" },
        { "target only", "", kTarget, kTarget, kTarget },
        { "both", "Brantwell", kTarget, "Brantwell", kTarget },
        { "neither", "", NULL, "", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Host host;
        HWND h = host.AddStatic(c.templateText, SS_LEFT, kLabelRect);
        TestLink link;
        if (c.targetBefore)
        {
            link.SetLinkUrl(c.targetBefore);
            EXPECT_EQ(c.targetBefore, std::string(link.Url())); // stored only: no window yet
        }
        ASSERT_TRUE(link.SubclassWindow(h));
        EXPECT_EQ(c.text, zt::WindowText(h));
        EXPECT_EQ(c.target, std::string(link.Url()));
        EXPECT_EQ(c.target, TipText(h));
        // AddStatic doesn't set SS_NOTIFY, so the bit can only come from attachment. Without it a
        // static is transparent to hit tests and the parent gets its mouse messages.
        EXPECT_TRUE(::GetWindowLongA(h, GWL_STYLE) & SS_NOTIFY);
        link.DestroyWindow();
    }
}

TEST(LinkStatic, LinkFontIsTheWindowsFontUnderlined)
{
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(h));
    HFONT hFont = (HFONT)::SendMessageA(h, WM_GETFONT, 0, 0);
    EXPECT_EQ(link.LinkFont(), hFont);
    LOGFONTA given, used;
    // GetObject returns the number of bytes it filled in, so a full-size result also proves that
    // the handle is a live font.
    ASSERT_EQ((int)sizeof(given), ::GetObjectA((HFONT)host.m_font, sizeof(given), &given));
    ASSERT_EQ((int)sizeof(used), ::GetObjectA(hFont, sizeof(used), &used));
    // The underline belongs to a font of the label's own. The host's font, which AddStatic handed
    // over by handle, must come through unchanged.
    EXPECT_EQ(1, used.lfUnderline);
    EXPECT_EQ(0, given.lfUnderline);
    EXPECT_STREQ(given.lfFaceName, used.lfFaceName);
    EXPECT_EQ(given.lfHeight, used.lfHeight);
    EXPECT_EQ(given.lfWeight, used.lfWeight);
    EXPECT_EQ(given.lfCharSet, used.lfCharSet);
}

TEST(LinkStatic, LaterTargetChangesTooltipOnlyAndKeepsTheSize)
{
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT | SS_CENTERIMAGE, kLabelRect);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(h));
    // Taken after attachment, because attaching already fits the window once.
    const CRect fitted = RectInParent(h);
    // One target is shorter and two are longer than the 22 characters of the label, so a refit to
    // the target would show as a shrink or a growth.
    const char* targets[] = { "mailto:merrowyn@brantwell.example?subject=ZentileDlg", "x",
                              "http://brantwell.example/a/much/longer/target/than/the/label/text" };
    for (const char* target : targets)
    {
        SCOPED_TRACE(target);
        link.SetLinkUrl(target);
        EXPECT_EQ(target, std::string(link.Url()));
        EXPECT_EQ(target, TipText(h));
        EXPECT_EQ("Send email to Merrowyn", zt::WindowText(h));
        EXPECT_EQ(fitted, RectInParent(h));
    }
}

// A tooltip control keeps a tool's rectangle as it was given and doesn't follow later resizing.
// The rectangle must therefore match the client area as it is after fitting, not the 240 by 30
// pixels the static started with.
TEST(LinkStatic, TooltipToolCoversTheFittedClientArea)
{
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_RIGHT, kLabelRect);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(h));
    std::string text;
    CRect toolRect;
    ASSERT_TRUE(FindTip(h, &text, &toolRect));
    CRect client;
    ::GetClientRect(h, &client);
    EXPECT_EQ(client, toolRect);
    CSize extent = host.Extent("Send email to Merrowyn");
    EXPECT_EQ(extent.cx, client.Width());
}

// Widths and heights are given as differences from the text's extent, so each row holds for
// any font: a centred axis 51 pixels wider than its text ends 1 pixel wider (101 around 50
// gives 51), one 5 narrower ends 1 narrower (40 around 45 gives 44); a vertically centred
// label 2 taller than its text (15 around 13) loses a pixel at each edge, 1 taller (14) keeps it.
TEST(LinkStatic, WindowIsFittedToItsText)
{
    struct Case
    {
        const char* name;
        const char* text;
        DWORD style;
        int dw, dh;          // the window's size minus the text's extent, before
        // A right-aligned label moves its left edge by the whole difference. A centred one moves
        // both edges by half of it, truncated towards zero: 51 / 2 is 25, so 51 - 25 - 25 leaves 1
        // pixel, and -3 / 2 is -1, so -3 + 1 + 1 leaves -1.
        int dLeft, dTop;     // where its edges move
        int dWidth, dHeight; // its size minus the text's extent, after
    } cases[] = {
        { "left: left edge stays, text width", "Send email to Merrowyn", SS_LEFT, 60, 17, 0, 0, 0, 0 },
        { "right: right edge stays", "Send email to Merrowyn", SS_RIGHT, 60, 17, 60, 0, 0, 0 },
        { "centred, even difference", "Send email to Merrowyn", SS_CENTER, 60, 0, 30, 0, 0, 0 },
        { "centred, 51 wider ends 1 wider", "Send email to Merrowyn", SS_CENTER, 51, 0, 25, 0, 1, 0 },
        { "centred, 5 narrower ends 1 narrower", "Send email to Merrowyn", SS_CENTER, -5, 0, -2, 0, -1, 0 },
        { "right, narrower than its text", "Send email to Merrowyn", SS_RIGHT, -7, 0, -7, 0, 0, 0 },
        { "centre image, 2 taller", "Send email to Merrowyn", SS_LEFT | SS_CENTERIMAGE, 10, 2, 0, 1, 0, 0 },
        { "centre image, 1 taller", "Send email to Merrowyn", SS_LEFT | SS_CENTERIMAGE, 10, 1, 0, 0, 0, 1 },
        { "centre image, 3 shorter", "Send email to Merrowyn", SS_LEFT | SS_CENTERIMAGE, 10, -3, 0, -1, 0, -1 },
        { "no centre image: top stays, text height", "Send email to Merrowyn", SS_LEFT, 10, 2, 0, 0, 0, 0 },
        { "centred both ways", "Send email to Merrowyn", SS_CENTER | SS_CENTERIMAGE, 51, 2, 25, 1, 1, 0 },
        { "empty text", "", SS_LEFT, 30, 5, 0, 0, 0, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Host host;
        CSize extent = host.Extent(c.text);
        SCOPED_TRACE(testing::Message() << "text extent " << extent.cx << " x " << extent.cy);
        const int x = 40, y = 30;
        CRect before(x, y, x + extent.cx + c.dw, y + extent.cy + c.dh);
        HWND h = host.AddStatic(c.text, c.style, before);
        // The expected moves are counted from this rectangle, so the row means nothing if the
        // static didn't start there.
        ASSERT_EQ(before, RectInParent(h));
        TestLink link;
        ASSERT_TRUE(link.SubclassWindow(h));
        CRect fitted = RectInParent(h);
        EXPECT_EQ(x + c.dLeft, fitted.left);
        EXPECT_EQ(y + c.dTop, fitted.top);
        EXPECT_EQ(extent.cx + c.dWidth, fitted.Width());
        EXPECT_EQ(extent.cy + c.dHeight, fitted.Height());
        // Fitting has to settle in one go. A leftover pixel on a centred axis halves to 0, so the
        // edges must not creep on a repeat.
        link.FitToText();
        EXPECT_EQ(fitted, RectInParent(h)) << "a second fit moved the window";
        link.DestroyWindow();
    }
}

// The steps share one label and depend on their order: the click in the third row is what makes
// the label visited in the rows after it. Hover hides the visited colour but must not clear it.
TEST(LinkStatic, ColourIsHoverOverVisitedOverLink)
{
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
    TestLink link;
    // Clicking must not start a real program from the test.
    link.SetLinkUrl(kUnhandledTarget);
    ASSERT_TRUE(link.SubclassWindow(h));

    const COLORREF kLink = RGB(0, 0, 255), kVisited = RGB(85, 26, 139), kHover = RGB(255, 0, 0);
    struct Step
    {
        const char* name;
        bool pointerOver;
        bool click;
        COLORREF expected;
    } steps[] = {
        { "neither", false, false, kLink },
        { "hover", true, false, kHover },
        { "hover after the click", true, true, kHover },
        { "visited once the pointer left", false, false, kVisited },
        { "hover over visited", true, false, kHover },
        { "visited stays visited", false, false, kVisited },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        if (s.pointerOver)
            PointerTo(h);
        else
            ParkPointer();
        // The label notices the pointer on its timer, not when the cursor is moved, so the hover
        // state is stale until a tick has passed.
        ASSERT_TRUE(WaitTicks(link, 1));
        if (s.click)
            Click(h);
        EXPECT_EQ(s.pointerOver, link.Hover() != FALSE);
        Colours c = AskColours(host.m_wnd.m_hWnd, h);
        EXPECT_EQ(zt::Rgb(s.expected), zt::Rgb(c.text));
        // AskColours presets an opaque background, so transparent mode here is the label's own
        // doing. Together with the null brush it lets the parent's background show through.
        EXPECT_EQ(TRANSPARENT, c.bkMode);
        EXPECT_EQ((HBRUSH)::GetStockObject(NULL_BRUSH), c.brush);
    }
    ParkPointer();
}

TEST(LinkStatic, ClickMarksVisitedWhenNoProgramTakesTheTarget)
{
    // ShellExecute returns a value above 32 on success. This checks the premise first, since with
    // a target that some program accepts the test would no longer exercise a failed open.
    ASSERT_LE((INT_PTR)::ShellExecuteA(NULL, "open", kUnhandledTarget, NULL, NULL, SW_SHOW), 32)
        << "the test target must be one that no program takes";
    ParkPointer();
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
    TestLink link;
    link.SetLinkUrl(kUnhandledTarget);
    ASSERT_TRUE(link.SubclassWindow(h));
    EXPECT_FALSE(link.Visited());
    Click(h);
    // Visited follows from the click itself, not from whether the target could be opened.
    EXPECT_TRUE(link.Visited());
    // Lets anything the click posted take its turn before the search for a message box.
    zt::PumpPending();
    EXPECT_EQ(NULL, zt::FindMessageBox()) << "a failed target is not reported";
    EXPECT_EQ(zt::Rgb(RGB(85, 26, 139)), zt::Rgb(AskColours(host.m_wnd.m_hWnd, h).text));
}

// The label paints its text and underline in the link colour on the parent's background.
TEST(LinkStatic, PaintsUnderlinedTextInTheLinkColour)
{
    ParkPointer();
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(h));
    // One tick with the pointer parked settles hover to off; otherwise the capture could hold
    // hover colour.
    ASSERT_TRUE(WaitTicks(link, 1));
    zt::Pixels p = zt::CaptureClient(h);
    // With a width of 0 the underline check below would compare 0 with -2 and pass without any
    // pixel drawn.
    ASSERT_GT(p.width, 0);
    int widestRow = 0, hoverPixels = 0;
    for (int y = 0; y < p.height; ++y)
    {
        int n = 0;
        for (int x = 0; x < p.width; ++x)
        {
            // Pixel values here have red in the high byte, the reverse of COLORREF: the link's
            // RGB(0, 0, 255) is 0x0000FF here but 0xFF0000 as a COLORREF.
            n += p.At(x, y) == 0x0000FF;
            hoverPixels += p.At(x, y) == 0xFF0000;
        }
        widestRow = n > widestRow ? n : widestRow;
    }
    // Rows through the letters have gaps, so only the underline can fill nearly a whole row. Two
    // pixels of slack are allowed: a label 110 wide needs 108.
    EXPECT_GE(widestRow, p.width - 2) << "no underline across the text";
    EXPECT_EQ(0, hoverPixels);
}

TEST(LinkStatic, StopsItsTimerWhenDestroyed)
{
    Host host;
    HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(h));
    // Two ticks show that the timer repeats, without which finding no timer after destruction
    // would prove nothing.
    ASSERT_TRUE(WaitTicks(link, 2)) << "the hover timer does not run";
    link.DestroyWindow();
    EXPECT_FALSE(::IsWindow(h));
    // Read from the C++ object, which is still alive although its window is gone.
    EXPECT_EQ(0, link.m_nTimerLeftAtDestroy) << "timer 1 still ran after WM_DESTROY was handled";
}

// The help viewer has no hand here, so the label holds its own copy of the system's hand,
// loaded once and destroyed with the label.
TEST(LinkStatic, ShowsItsOwnCopyOfTheHandCursor)
{
    HCURSOR hSystemHand = ::LoadCursorA(NULL, (LPCSTR)IDC_HAND);
    ASSERT_NE((HCURSOR)NULL, hSystemHand);
    // Declared outside the block so that the handle's value can still be tested after the label
    // has gone.
    HCURSOR hCopy = NULL;
    {
        Host host;
        HWND h = host.AddStatic("Send email to Merrowyn", SS_LEFT, kLabelRect);
        TestLink link;
        ASSERT_TRUE(link.SubclassWindow(h));
        hCopy = link.HandCursor();
        ASSERT_NE((HCURSOR)NULL, hCopy);
        EXPECT_NE(hSystemHand, hCopy);
        link.LoadHandCursor();
        EXPECT_EQ(hCopy, link.HandCursor()) << "loaded a second time";

        ICONINFO mine, system;
        ASSERT_TRUE(::GetIconInfo(hCopy, &mine));
        ASSERT_TRUE(::GetIconInfo(hSystemHand, &system));
        // The handles differ by design, so the hotspots serve to show that the copy is of the same
        // cursor.
        EXPECT_EQ(system.xHotspot, mine.xHotspot);
        EXPECT_EQ(system.yHotspot, mine.yHotspot);
        // GetIconInfo creates new bitmaps that the caller must delete. The colour one is NULL for
        // a monochrome cursor.
        for (HBITMAP hbm : { mine.hbmMask, mine.hbmColor, system.hbmMask, system.hbmColor })
            if (hbm)
                ::DeleteObject(hbm);

        ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
        // The arrow was set just before, so the hand can only come from this message. A nonzero
        // answer stops further processing, which could otherwise replace the cursor.
        EXPECT_TRUE(::SendMessageA(h, WM_SETCURSOR, (WPARAM)h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        // The arrow is then put back before the block ends, because a cursor must not be destroyed
        // while it is in use.
        EXPECT_EQ(hCopy, ::GetCursor());
        ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_ARROW));
    }
    ICONINFO after;
    // GetIconInfo fails on a destroyed handle, which makes it a probe for whether the copy still
    // exists.
    EXPECT_FALSE(::GetIconInfo(hCopy, &after)) << "the cursor copy outlived its label";
}
