// The About box as both programs show it, and how ZentileDlg's main dialog opens it.
#include "link_testing.h"
#include "AboutDlg.h"
#include "ZentileDlgDlg.h"
#include "resource.h"
#include <gtest/gtest.h>

using namespace linktest;

namespace {

const char kCaption[] = "About ZentileDlg";
const char kMailTarget[] = "mailto:merrowyn@brantwell.example?subject=ZentileDlg";

BOOL CALLBACK MatchAboutBox(HWND h, LPARAM lParam)
{
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0 && zt::WindowText(h) == kCaption)
    {
        *(HWND*)lParam = h;
        return FALSE;
    }
    return TRUE;
}

// The About box of this thread, shown or not yet shown.
HWND FindAboutBox()
{
    HWND found = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchAboutBox, (LPARAM)&found);
    return found;
}

HWND StaticWithText(HWND hDlg, const char* text)
{
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        if (zt::WindowText(h) == text)
            return h;
    return NULL;
}

// Shows an About box modally; body runs once it is up, then OK closes it.
INT_PTR RunAboutBox(const std::function<void(HWND)>& body)
{
    CAboutDlg dlg;
    zt::ModalScript script;
    script.Then([&] { return dlg.m_hWnd != NULL && ::IsWindowVisible(dlg.m_hWnd); })
        .Then([&] {
            body(dlg.m_hWnd);
            return true;
        })
        .Then([&] {
            zt::PressButton(dlg.m_hWnd, IDOK);
            return true;
        });
    script.Start();
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(script.Finished());
    return result;
}

} // namespace

TEST(AboutBox, ShowsTheProgramAndTheMailLink)
{
    ParkPointer();
    INT_PTR result = RunAboutBox([](HWND hDlg) {
        EXPECT_EQ(kCaption, zt::WindowText(hDlg));
        EXPECT_NE((HWND)NULL, StaticWithText(hDlg, "ZentileDlg Version 1.2"));
        HWND hIcon = NULL;
        for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            if ((::GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                hIcon = h;
        ASSERT_NE((HWND)NULL, hIcon);
        EXPECT_NE((LRESULT)0, ::SendMessageA(hIcon, STM_GETICON, 0, 0)) << "no program icon";

        HWND hLink = ::GetDlgItem(hDlg, IDC_MAIL_LINK);
        ASSERT_NE((HWND)NULL, hLink);
        EXPECT_EQ("Send email to Merrowyn", zt::WindowText(hLink));
        EXPECT_EQ(kMailTarget, TipText(hLink));
        EXPECT_EQ(zt::Rgb(RGB(0, 0, 255)), zt::Rgb(AskColours(hDlg, hLink).text));

        // Its left edge stays at 90 dialog units, its width is its text's, and it stays
        // centred in its band of 8 dialog units.
        CRect band(90, 113, 180, 121);
        ::MapDialogRect(hDlg, &band);
        HDC hdc = ::GetDC(hLink);
        HGDIOBJ old = ::SelectObject(hdc, (HFONT)::SendMessageA(hLink, WM_GETFONT, 0, 0));
        SIZE extent;
        ::GetTextExtentPoint32A(hdc, "Send email to Merrowyn", 22, &extent);
        ::SelectObject(hdc, old);
        ::ReleaseDC(hLink, hdc);
        CRect link = RectInParent(hLink);
        EXPECT_EQ(band.left, link.left);
        EXPECT_EQ(extent.cx, link.Width());
        EXPECT_EQ(band.top + (band.Height() - extent.cy) / 2, link.top);
        EXPECT_EQ(band.bottom - (band.Height() - extent.cy) / 2, link.bottom);

        // Centred on the screen, having no owner here.
        CRect rc, work;
        ::GetWindowRect(hDlg, &rc);
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_LE(abs(rc.CenterPoint().x - work.CenterPoint().x), 1);
        EXPECT_LE(abs(rc.CenterPoint().y - work.CenterPoint().y), 1);
    });
    EXPECT_EQ(IDOK, result);
}

// Nothing of a showing survives it: a link clicked in one About box is unvisited in the next.
TEST(AboutBox, SecondShowingStartsUnvisited)
{
    ParkPointer();
    const COLORREF kLink = RGB(0, 0, 255), kVisited = RGB(85, 26, 139);
    RunAboutBox([&](HWND hDlg) {
        HWND hLink = ::GetDlgItem(hDlg, IDC_MAIL_LINK);
        CLinkStatic* pLink = static_cast<CLinkStatic*>(CWnd::FromHandlePermanent(hLink));
        ASSERT_NE((CLinkStatic*)NULL, pLink) << "the mail label is not attached";
        pLink->SetLinkUrl(kUnhandledTarget); // a click must not start a mail program here
        EXPECT_EQ(zt::Rgb(kLink), zt::Rgb(AskColours(hDlg, hLink).text));
        Click(hLink);
        EXPECT_EQ(zt::Rgb(kVisited), zt::Rgb(AskColours(hDlg, hLink).text));
    });
    RunAboutBox([&](HWND hDlg) {
        HWND hLink = ::GetDlgItem(hDlg, IDC_MAIL_LINK);
        EXPECT_EQ(zt::Rgb(kLink), zt::Rgb(AskColours(hDlg, hLink).text));
        EXPECT_EQ(kMailTarget, TipText(hLink));
    });
}

// System commands 0x0010 to 0x001F are the About item (the system uses the low four bits);
// the Help menu's About command opens it too; anything else is the system's, and closing
// through the system menu ends the main dialog as usual.
TEST(AboutBox, MainDialogOpensItFromSystemMenuAndHelpMenu)
{
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool opens;
    } cases[] = {
        { "system command 0x0010", WM_SYSCOMMAND, 0x0010, true },
        { "system command 0x001F", WM_SYSCOMMAND, 0x001F, true },
        { "system command 0x0020", WM_SYSCOMMAND, 0x0020, false },
        { "system command 0x0000", WM_SYSCOMMAND, 0x0000, false },
        { "Help > About", WM_COMMAND, ID_APP_ABOUT, true },
    };
    ParkPointer();
    CZentileDlgDlg dlg(NULL);
    zt::ModalScript script;
    script.Then([&] { return dlg.m_hWnd != NULL && ::IsWindowVisible(dlg.m_hWnd); });
    for (const Case& c : cases)
    {
        // Posted, so the About box's own modal loop runs the next steps.
        script.Then([&] {
            ::PostMessageA(dlg.m_hWnd, c.message, c.wParam, 0);
            return true;
        });
        script.Then([&] {
            SCOPED_TRACE(c.name);
            HWND hAbout = FindAboutBox();
            EXPECT_EQ(c.opens, hAbout != NULL);
            if (hAbout != NULL)
            {
                EXPECT_FALSE(::IsWindowEnabled(dlg.m_hWnd)) << "the main dialog is not the owner";
                zt::PressButton(hAbout, IDOK);
            }
            return true;
        });
        script.Then([&] { return FindAboutBox() == NULL && ::IsWindowEnabled(dlg.m_hWnd); });
    }
    script.Then([&] {
        ::PostMessageA(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
    AfxGetApp()->m_pMainWnd = &dlg;
    script.Start();
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(IDCANCEL, result) << "SC_CLOSE did not reach the default processing";
}
