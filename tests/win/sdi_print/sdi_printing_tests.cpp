// Printing and print preview of the real ZentileSDI, in-process: the capture the print
// commands take, the page they print to the PDF queue, the accelerator and the toolbar, the
// preview window with its bar, its zoom and its end, and no leak over many previews.
#include "sdi_fixture.h"
#include "api_recorder.h"
#include "dib_pixels.h"
#include "pdf_support.h"
#include "DibCapture.h"
#include "PrintedPage.h"
#include "BoardLayout.h"
#include <string.h>
#include <afxext.h>
#include <algorithm>
#include <cctype>

using sditest::Session;

namespace {

// The tests' own queues beside "PDF", made by scripts/setup-printer: one refuses every job,
// one insets the printable area by half an inch on every side.
const char kRejectQueue[] = "ZentileReject";
const char kMarginsQueue[] = "ZentileMargins";

const char kOther[] = "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

std::string Lower(std::string s)
{
    for (char& c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

std::string Today() { return (LPCSTR)CTime::GetCurrentTime().Format("Printed on %A, %B %#d, %Y"); }

// Runs a command whose print dialog shows, and presses OK (or Cancel) in it.
bool RunWithPrintDialog(const std::function<void()>& command, int button = IDOK)
{
    bool seen = false;
    zt::ModalScript script(25, 30000);
    script
        .Then([&] {
            HWND h = sditest::FindDialog("Print");
            if (h == NULL)
                return false;
            seen = true;
            zt::PressButton(h, button);
            return true;
        })
        .Start();
    command();
    zt::PumpUntil([&] { return script.Finished(); }, 5000);
    return seen && script.Finished();
}

// The printer's geometry, as the program's jobs see it.
struct Printer
{
    int dpiX = 0, dpiY = 0, horzRes = 0, offX = 0, offY = 0, physW = 0;
    Printer()
    {
        HDC h = ::CreateDCA(NULL, ztp::kQueue, NULL, NULL);
        if (!h)
            return;
        dpiX = ::GetDeviceCaps(h, LOGPIXELSX);
        dpiY = ::GetDeviceCaps(h, LOGPIXELSY);
        horzRes = ::GetDeviceCaps(h, HORZRES);
        offX = ::GetDeviceCaps(h, PHYSICALOFFSETX);
        offY = ::GetDeviceCaps(h, PHYSICALOFFSETY);
        physW = ::GetDeviceCaps(h, PHYSICALWIDTH);
        ::DeleteDC(h);
    }
};

int ScreenDpi()
{
    HDC h = ::GetDC(NULL);
    int n = ::GetDeviceCaps(h, LOGPIXELSX);
    ::ReleaseDC(NULL, h);
    return n;
}

// The height of one header line on paper: the header font's line at the screen's resolution.
double HeaderLineInches()
{
    LOGFONTA lf = {};
    lf.lfHeight = PointsToFontHeight(14);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = FF_ROMAN;
    lstrcpyA(lf.lfFaceName, "Times New Roman");
    HFONT f = ::CreateFontIndirectA(&lf);
    HDC h = ::GetDC(NULL);
    HGDIOBJ old = ::SelectObject(h, f);
    RECT r = { 0, 0, 1000, 0 };
    const int line = ::DrawTextA(h, "Printed", -1, &r, DT_CALCRECT);
    ::SelectObject(h, old);
    ::ReleaseDC(NULL, h);
    ::DeleteObject(f);
    return (double)line / ScreenDpi();
}

class PrintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue)) << "no printer \"PDF\": run scripts/setup-printer first";
        ::SetDefaultPrinterA(ztp::kQueue);
        ASSERT_TRUE(m_session.Started());
    }
    void TearDown() override { ztp::RemoveOwnPdfs(); }
    CZentileSDIView* View() { return m_session.View(); }
    void Import(const std::string& path)
    {
        zt::ModalScript script;
        script.Then(sditest::ChooseFile(path)).Start();
        m_session.Command(ID_FILE_OPEN);
        zt::PumpPending();
        ASSERT_TRUE(script.Finished());
    }
    void CancelImport()
    {
        bool seen = false;
        zt::ModalScript script;
        script.Then(sditest::CancelFileDialog(&seen)).Start();
        m_session.Command(ID_FILE_OPEN);
        zt::PumpPending();
        ASSERT_TRUE(seen);
    }
    // Gives the document, whose title names the print job and so the PDF, a name of its own.
    std::string NameTheJob()
    {
        std::string name = ztp::UniqueJobName();
        View()->GetDocument()->SetTitle(name.c_str());
        return name;
    }
    // Prints through File > Print and gives the new PDF.
    std::string PrintToPdf()
    {
        std::string name = NameTheJob();
        ztp::PdfList before = ztp::PdfFiles();
        if (!RunWithPrintDialog([&] { m_session.Command(ID_FILE_PRINT); }))
            return "";
        return ztp::WaitForNewPdf(before, name);
    }

    Session m_session;
    sditest::Files m_files;
};

// ---- the printed page ----------------------------------------------------------------------

// Header lines at margins of an eighth of the printable width, a serif face, the board below
// at its size on the screen.
TEST_F(PrintingTest, ThePageHoldsPathDateAndTheBoardAtItsScreenSize)
{
    std::string path = m_files.File("grid one.sdk", std::string(sditest::kValid) + "\r\n");
    Import(path);
    std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty()) << "no PDF from the job";
    EXPECT_EQ(1, ztp::PageCount(pdf));
    std::string text = ztp::Text(pdf);
    EXPECT_NE(std::string::npos, text.find(path)) << text;
    EXPECT_NE(std::string::npos, text.find(Today())) << text;
    EXPECT_LT(text.find(path), text.find(Today())) << "the path line first";
    std::string fonts = Lower(ztp::Fonts(pdf));
    EXPECT_TRUE(fonts.find("serif") != std::string::npos || fonts.find("times") != std::string::npos) << fonts;
    EXPECT_EQ(std::string::npos, fonts.find("sans")) << "only the serif face: " << fonts;

    const int kDpi = 150;
    ztp::Gray page;
    ASSERT_TRUE(ztp::RenderPage(pdf, kDpi, &page));
    Printer pr;
    ASSERT_GT(pr.dpiX, 0);
    // The margin in inches: an eighth of the printable width.
    const double margin = (double)pr.horzRes / pr.dpiX / 8;
    const double left = (double)pr.offX / pr.dpiX + margin, top = (double)pr.offY / pr.dpiY + margin;
    RECT ink = ztp::InkBox(page, 0, 0, page.w, page.h, 240);
    ASSERT_LT(ink.left, ink.right) << "the page is blank";
    EXPECT_NEAR(left, ink.left / (double)kDpi, 0.04) << "left margin";
    EXPECT_NEAR(top, ink.top / (double)kDpi, 0.08) << "top margin";

    // The board: its width on paper is its width on the screen in the screen's inches.
    CRect board;
    View()->m_wndPuzzle.GetWindowRect(&board);
    // The text ends in the first inch below the margin; the board starts under it.
    const int textBottom = (int)((top + 0.55) * kDpi);
    RECT boardInk = ztp::InkBox(page, 0, textBottom, page.w, page.h, 250);
    ASSERT_LT(boardInk.left, boardInk.right) << "no board on the page";
    const double expected = (double)board.Width() / ScreenDpi();
    const double printed = (boardInk.right - boardInk.left) / (double)kDpi;
    EXPECT_NEAR(expected, printed, expected * 0.02) << "board width in inches";
    EXPECT_NEAR(left, boardInk.left / (double)kDpi, 0.04) << "the board starts at the margin";
}

// Pixels darker than the paper (a rendered page) or than the screen's lightest ink.
int DarkIn(const ztp::Gray& g, const RECT& r, int threshold = 200)
{
    int n = 0;
    for (int y = std::max(0L, r.top); y < std::min((LONG)g.h, r.bottom); ++y)
        for (int x = std::max(0L, r.left); x < std::min((LONG)g.w, r.right); ++x)
            n += g.At(x, y) < threshold;
    return n;
}
int DarkIn(const zt::Pixels& px, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            unsigned c = px.At(x, y);
            n += ((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3 < 200;
        }
    return n;
}

// The images of a PDF as pdfimages lists them: size in pixels and resolution on the page.
struct PdfImage
{
    int w = 0, h = 0, ppiX = 0, ppiY = 0;
};
std::vector<PdfImage> PdfImages(const std::string& pdf)
{
    std::string out;
    std::vector<PdfImage> images;
    if (!ztp::RunUnix("pdfimages -list '" + pdf + "'", &out))
        return images;
    size_t at = out.find("----\n"); // the header's underline
    for (at = at == std::string::npos ? out.size() : at + 5; at < out.size();)
    {
        size_t end = out.find('\n', at);
        std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? out.size() : end + 1;
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        char type[32], color[32], enc[32], interp[32];
        int page, num, comp, bpc, object, id;
        PdfImage im;
        if (sscanf(line.c_str(), "%d %d %31s %d %d %31s %d %d %31s %31s %d %d %d %d", &page, &num, type, &im.w, &im.h,
                   color, &comp, &bpc, enc, interp, &object, &id, &im.ppiX, &im.ppiY) == 14 &&
            strcmp(type, "image") == 0)
            images.push_back(im);
    }
    return images;
}

// The board on paper is a picture of about 300 pixels per inch at the board's screen size and
// in its place under the header, and only the board: no "n of N" counter, no failure strip,
// no empty board's hint, white where the screen has the board's off-white panel.
TEST_F(PrintingTest, TheBoardIsSharpOnPaperInItsPlaceAndOnlyTheBoard)
{
    CZentileWnd& wnd = View()->m_wndPuzzle;
    CRect client, board;
    wnd.GetClientRect(&client);
    wnd.GetWindowRect(&board);
    const zentile::BoardLayout l = zentile::ComputeBoardLayout(client, true);
    const int kDpi = 150;
    Printer pr;
    ASSERT_GT(pr.dpiX, 0);
    // Where a client point of the board lands on the page rendered at kDpi, once the picture's
    // place there is known: one pixel of border, then the client area.
    auto onPage = [&](const RECT& pic, const RECT& r) {
        const double s = (double)(pic.right - pic.left) / board.Width();
        RECT p = { pic.left + (LONG)((1 + r.left) * s), pic.top + (LONG)((1 + r.top) * s),
                   pic.left + (LONG)((1 + r.right) * s), pic.top + (LONG)((1 + r.bottom) * s) };
        return p;
    };
    // The header's three lines (path, date, an empty one) above the picture.
    const double margin = (double)pr.horzRes / pr.dpiX / 8;
    const double left = (double)pr.offX / pr.dpiX + margin;
    const double top = (double)pr.offY / pr.dpiY + margin + 3 * HeaderLineInches();

    struct Case
    {
        const char* what;
        std::vector<std::string> imports; // files to import first, in order
    } cases[] = {
        { "no puzzle loaded", {} },
        { "two puzzles, then a failed load", { std::string(sditest::kValid) + "\r\n" + kOther + "\r\n", sditest::kGarbage } },
    };
    int nCase = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const std::string& content : c.imports)
            Import(m_files.File(("board" + std::to_string(++nCase) + ".txt").c_str(), content));
        wnd.Write(&CZentileWnd::m_bShowPencilMarks, FALSE); // empty cells show only the ground
        zt::PumpPending();
        ::UpdateWindow(wnd.m_hWnd);
        const zt::Pixels screen = zt::CaptureClient(wnd.m_hWnd);
        const bool empty = c.imports.empty();
        // What the screen shows and the page must not.
        std::vector<RECT> screenOnly;
        RECT centre = l.Cell(4, 4);
        ::InflateRect(&centre, -2, -2);
        RECT blank = l.Cell(0, 2); // empty in the valid puzzle, and on the empty board
        ::InflateRect(&blank, -2, -2);
        if (empty)
            screenOnly.push_back(centre); // the hint's panel
        else
        {
            screenOnly.push_back(l.CounterArea());
            screenOnly.push_back(l.StatusLine(1)); // the failure strip
        }
        for (const RECT& r : screenOnly)
            ASSERT_GT(DarkIn(screen, r), 0) << "the screen shows it (" << r.left << "," << r.top << ")";
        ASSERT_NE(0xFFFFFFu, screen.At((blank.left + blank.right) / 2, (blank.top + blank.bottom) / 2) & 0xFFFFFF)
            << "the screen's panel is not white";

        std::string pdf = PrintToPdf();
        ASSERT_FALSE(pdf.empty()) << "no PDF from the job";
        std::vector<PdfImage> images = PdfImages(pdf);
        ASSERT_EQ(1u, images.size()) << "the board is one picture";
        EXPECT_GE(images[0].ppiX, 288);
        EXPECT_GE(images[0].ppiY, 288);

        ztp::Gray page;
        ASSERT_TRUE(ztp::RenderPage(pdf, kDpi, &page));
        const int below = (int)((top - 0.1) * kDpi);
        RECT pic = ztp::InkBox(page, 0, below, page.w, page.h, 250);
        ASSERT_LT(pic.left, pic.right) << "no board on the page";
        // Place and size as at the screen's resolution, within 1% of the page.
        EXPECT_NEAR(left * kDpi, pic.left, page.w * 0.01) << "left";
        EXPECT_NEAR(top * kDpi, pic.top, page.h * 0.01) << "top";
        EXPECT_NEAR((double)board.Width() / ScreenDpi() * kDpi, pic.right - pic.left, page.w * 0.01) << "width";
        EXPECT_NEAR((double)board.Height() / ScreenDpi() * kDpi, pic.bottom - pic.top, page.h * 0.01) << "height";

        for (const RECT& r : screenOnly)
            EXPECT_EQ(0, DarkIn(page, onPage(pic, r), 200)) << "only the board on paper (" << r.left << "," << r.top << ")";
        RECT paper = onPage(pic, blank);
        EXPECT_EQ(0, DarkIn(page, paper, 250)) << "white behind the grid";
        ztp::RemoveOwnPdfs();
    }
}

TEST_F(PrintingTest, AfterACancelledImportTheDateLineStillPrints)
{
    std::string path = m_files.File("grid.sdk", std::string(sditest::kValid) + "\r\n");
    Import(path);
    CancelImport();
    EXPECT_TRUE(View()->m_strPuzzleFile.IsEmpty());
    std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty());
    std::string text = ztp::Text(pdf);
    EXPECT_EQ(std::string::npos, text.find(path)) << text;
    EXPECT_NE(std::string::npos, text.find(Today())) << text;
}

TEST_F(PrintingTest, AfterAFailedImportTheFailedPathPrints)
{
    std::string path = m_files.File("broken.sdk", sditest::kGarbage);
    Import(path);
    ASSERT_FALSE(m_session.LogLines().empty());
    EXPECT_EQ(0u, m_session.LogLines().back().find("Failed"));
    std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty());
    std::string text = ztp::Text(pdf);
    EXPECT_NE(std::string::npos, text.find(path)) << text;
}

// ---- ways to print -------------------------------------------------------------------------

TEST_F(PrintingTest, CtrlPPrints)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    std::string name = NameTheJob();
    ztp::PdfList before = ztp::PdfFiles();
    bool handled = false;
    bool seen = RunWithPrintDialog([&] {
        MSG msg = { View()->m_hWnd, WM_KEYDOWN, 'P', 0x00190001, ::GetTickCount(), { 0, 0 } };
        handled = AfxPreTranslateMessage(&msg) != FALSE;
    });
    keys[VK_CONTROL] = saved;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(handled) << "the accelerator took the key";
    ASSERT_TRUE(seen) << "no print dialog";
    std::string pdf = ztp::WaitForNewPdf(before, name);
    EXPECT_FALSE(pdf.empty());
    EXPECT_TRUE(View()->m_hCaptureDIB.Get() != NULL);
}

TEST_F(PrintingTest, TheToolbarsPrintButtonPrints)
{
    HWND hBar = m_session.Toolbar();
    int index = (int)::SendMessageA(hBar, TB_COMMANDTOINDEX, ID_FILE_PRINT, 0);
    ASSERT_GE(index, 0);
    RECT r;
    ASSERT_TRUE(::SendMessageA(hBar, TB_GETITEMRECT, index, (LPARAM)&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    std::string name = NameTheJob();
    ztp::PdfList before = ztp::PdfFiles();
    bool seen = RunWithPrintDialog([&] {
        ::SendMessageA(hBar, WM_MOUSEMOVE, 0, at);
        ::SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(hBar, WM_LBUTTONUP, 0, at);
        zt::PumpPending();
    });
    ASSERT_TRUE(seen) << "no print dialog";
    EXPECT_FALSE(ztp::WaitForNewPdf(before, name).empty());
}

// ---- the capture of the print commands -----------------------------------------------------

// One capture per command, the previous one freed as the new one comes, the last one freed
// with the view.
TEST(PrintCapture, EachPrintCapturesAnewAndFreesThePrevious)
{
    ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue));
    ::SetDefaultPrinterA(ztp::kQueue);
    ApiRecorder rec({ ::GetModuleHandleA(NULL), ::GetModuleHandleA("zafx.dll") });
    HGLOBAL second = NULL;
    {
        Session s;
        ASSERT_TRUE(s.Started());
        EXPECT_TRUE(s.View()->m_hCaptureDIB.Get() == NULL) << "nothing before the first print";
        ASSERT_TRUE(RunWithPrintDialog([&] { s.Command(ID_FILE_PRINT); }, IDCANCEL));
        HGLOBAL first = s.View()->m_hCaptureDIB.Get();
        ASSERT_TRUE(first != NULL) << "a cancelled print keeps its capture";
        EXPECT_EQ(1u, rec.Log().live.count(first));
        ASSERT_TRUE(RunWithPrintDialog([&] { s.Command(ID_FILE_PRINT); }, IDCANCEL));
        second = s.View()->m_hCaptureDIB.Get();
        EXPECT_EQ(1u, rec.Log().live.count(second));
        EXPECT_EQ(1u, rec.Log().live.size()) << "the first capture is freed";
        CGlobalMemLock lock(second);
        const BITMAPINFOHEADER* bi = lock.As<BITMAPINFOHEADER>();
        CRect board;
        s.View()->m_wndPuzzle.GetWindowRect(&board);
        // The picture stands for the board's size, in more pixels: about 300 per inch.
        EXPECT_EQ(board.Size(), PackedDIBScreenSize(*bi));
        EXPECT_GE(bi->biWidth, board.Width() * 288 / ScreenDpi());
        EXPECT_GE(bi->biHeight, board.Height() * 288 / ScreenDpi());
    }
    EXPECT_TRUE(rec.Log().live.empty()) << "the view's end frees the last capture";
}

// A window over the board while printing stays out of the picture.
TEST_F(PrintingTest, AWindowOverTheBoardStaysOutOfThePrintedPicture)
{
    HWND hBoard = View()->m_wndPuzzle.m_hWnd;
    ::UpdateWindow(hBoard);
    CRect board;
    ::GetWindowRect(hBoard, &board);
    HDC hScreen = ::GetDC(NULL);
    zt::Pixels shown = zt::RenderToMemory(board.Width(), board.Height(), [&](HDC h) {
        ::BitBlt(h, 0, 0, board.Width(), board.Height(), hScreen, board.left, board.top, SRCCOPY);
    });
    ::ReleaseDC(NULL, hScreen);

    CWnd cover;
    LPCTSTR cls = AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(cover.CreateEx(WS_EX_TOPMOST, cls, "Cover", WS_POPUP | WS_VISIBLE, board.left + 30, board.top + 20,
                               board.Width() / 2, board.Height() / 2, NULL, NULL));
    ::UpdateWindow(cover.m_hWnd);
    ASSERT_TRUE(RunWithPrintDialog([&] { m_session.Command(ID_FILE_PRINT); }, IDCANCEL));
    cover.DestroyWindow();
    zt::PumpPending();

    // The printed picture is the board's own (on white, at the paper's resolution): the same
    // as the board paints for a page with nothing over it.
    CGlobalMemOwner clear;
    clear.Reset(CaptureWindowToDIB(&View()->m_wndPuzzle, 300,
                                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | ZENTILE_PRF_PICTURE));
    CGlobalMemLock lockClear(clear.Get());
    const BITMAPINFOHEADER* want = lockClear.As<BITMAPINFOHEADER>();
    CGlobalMemLock lock(View()->m_hCaptureDIB.Get());
    const BITMAPINFOHEADER* bi = lock.As<BITMAPINFOHEADER>();
    ASSERT_TRUE(bi != NULL && want != NULL);
    ASSERT_EQ(board.Size(), PackedDIBScreenSize(*bi));
    ASSERT_EQ(want->biWidth, bi->biWidth);
    ASSERT_EQ(want->biHeight, bi->biHeight);
    int diff = 0;
    for (int y = 0; y < bi->biHeight; ++y)
        for (int x = 0; x < bi->biWidth; ++x)
            diff += PixelOf(bi, x, y) != PixelOf(want, x, y);
    EXPECT_EQ(0, diff) << "pixels that are not the board's own";
}

// ---- print preview ---------------------------------------------------------------------------

class PreviewTest : public PrintingTest
{
protected:
    CPreviewView* OpenPreview()
    {
        m_session.Command(ID_FILE_PRINT_PREVIEW);
        zt::PumpPending();
        return DYNAMIC_DOWNCAST(CPreviewView, m_session.Frame()->GetActiveView());
    }
    static bool Enabled(CPreviewView* p, UINT nID) { return ::IsWindowEnabled(p->GetButton(nID)) != FALSE; }
    static void Click(CPreviewView* p, UINT nID)
    {
        ::SendMessageA(p->GetButton(nID), BM_CLICK, 0, 0);
        zt::PumpPending();
    }
    // The preview's paper as the screen shows it.
    static zt::Pixels Paper(CPreviewView* p)
    {
        ::RedrawWindow(p->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        zt::Pixels all = zt::CaptureClient(p->m_hWnd);
        CRect r = p->GetPaperRect(0);
        r = r & CRect(0, 0, all.width, all.height);
        zt::Pixels px;
        px.width = r.Width();
        px.height = r.Height();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                px.data.push_back(all.At(x, y));
        return px;
    }
    // The minimum tracking size the frame gives from a zero one.
    POINT MinTrack()
    {
        MINMAXINFO mmi = {};
        ::SendMessageA(m_session.Frame()->m_hWnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        return mmi.ptMinTrackSize;
    }
};

TEST_F(PreviewTest, OpensWithItsBarOnePageAndTheStatusLine)
{
    CZentileSDIView* pView = View();
    HWND hView = pView->m_hWnd;
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL) << "no preview window";
    const struct { UINT id; const char* text; } buttons[] = {
        { AFX_ID_PREVIEW_PRINT, "&Print..." }, { AFX_ID_PREVIEW_NEXT, "&Next Page" },
        { AFX_ID_PREVIEW_PREV, "Pre&v Page" }, { AFX_ID_PREVIEW_NUMPAGE, "&Two Page" },
        { AFX_ID_PREVIEW_ZOOMIN, "Zoom &In" }, { AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out" },
        { AFX_ID_PREVIEW_CLOSE, "&Close" },
    };
    for (const auto& b : buttons)
    {
        ASSERT_TRUE(p->GetButton(b.id) != NULL) << b.text;
        EXPECT_EQ(b.text, zt::WindowText(p->GetButton(b.id)));
        EXPECT_TRUE(::IsWindowVisible(p->GetButton(b.id)));
    }
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_NEXT)) << "a one-page job";
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_PREV));
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_ZOOMOUT));
    EXPECT_TRUE(Enabled(p, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_TRUE(Enabled(p, AFX_ID_PREVIEW_PRINT));
    EXPECT_EQ("Page 1", m_session.StatusText(0));
    EXPECT_FALSE(::IsWindowVisible(hView)) << "the view gives way";
    EXPECT_FALSE(::IsWindowVisible(m_session.Toolbar())) << "the toolbar gives way";
    EXPECT_TRUE(::IsWindowVisible(m_session.StatusBar()));
    EXPECT_TRUE(::GetMenu(m_session.Frame()->m_hWnd) == NULL);

    // The page: white paper with the two header lines near its top left, and under them the
    // board, as wide as it is on the screen at the paper's scale.
    zt::Pixels paper = Paper(p);
    ASSERT_GT(paper.width, 100);
    Printer pr;
    const double perInch = paper.width / ((double)pr.physW / pr.dpiX);
    CRect board;
    pView->m_wndPuzzle.GetWindowRect(&board);
    const double boardWidth = board.Width() / (double)ScreenDpi() * perInch;
    CRect ink(paper.width, paper.height, -1, -1);
    int textRows = 0;
    for (int y = 1; y < paper.height - 1; ++y)
    {
        bool any = false;
        for (int x = 1; x < paper.width - 1; ++x)
        {
            unsigned c = paper.At(x, y);
            if (((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3 < 250)
            {
                any = true;
                ink.left = std::min<LONG>(ink.left, x);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
        }
        textRows += any && ink.bottom - ink.top < 0.5 * perInch;
    }
    ASSERT_LT(ink.left, ink.right) << "an empty page";
    const double margin = (double)pr.horzRes / pr.dpiX / 8 * perInch + (double)pr.offX / pr.dpiX * perInch;
    EXPECT_NEAR(margin, ink.left, 2.0) << "text and board start at the left margin";
    EXPECT_GT(textRows, 4) << "the header lines";
    EXPECT_NEAR(boardWidth, ink.Width(), 3.0) << "the board at its screen size";
    p->ClosePreview();
}

// Every button of the bar inside the window and clickable where it shows, at the frame's
// default size and at its smallest, and the pages start below the bar.
TEST_F(PreviewTest, ItsButtonsFitAtTheDefaultAndTheSmallestSize)
{
    CRect defaultSize;
    m_session.Frame()->GetWindowRect(&defaultSize);
    const POINT smallest = MinTrack();
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    const UINT ids[] = { AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT,    AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NUMPAGE,
                         AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE };
    const struct
    {
        const char* what;
        CSize size;
    } sizes[] = { { "default size", defaultSize.Size() }, { "smallest size", CSize(smallest.x, smallest.y) } };
    for (const auto& c : sizes)
    {
        SCOPED_TRACE(c.what);
        m_session.Frame()->SetWindowPos(NULL, 0, 0, c.size.cx, c.size.cy, SWP_NOMOVE | SWP_NOZORDER);
        zt::PumpPending();
        CRect client;
        p->GetClientRect(&client);
        ASSERT_GT(client.Width(), 0);
        std::vector<CRect> rects;
        for (UINT id : ids)
        {
            HWND h = p->GetButton(id);
            CRect r;
            ::GetWindowRect(h, &r);
            p->ScreenToClient(&r);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << zt::WindowText(h) << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                << " in " << client.right << " x " << client.bottom;
            EXPECT_GT(r.Width(), 0);
            EXPECT_LE(r.bottom, p->GetBarHeight()) << "the bar holds it";
            EXPECT_EQ(h, ::ChildWindowFromPoint(p->m_hWnd, r.CenterPoint())) << "clickable: " << zt::WindowText(h);
            for (const CRect& o : rects)
                EXPECT_TRUE((r & o).IsRectEmpty()) << zt::WindowText(h) << " overlaps another button";
            rects.push_back(r);
        }
        EXPECT_GE(p->GetPaperRect(0).top, p->GetBarHeight()) << "the page starts below the bar";
    }
    p->ClosePreview();
}

// The status bar shows "Page 1" on the screen as soon as the preview is up: its pixels then
// are the ones it paints when asked to paint again.
TEST_F(PreviewTest, TheStatusBarShowsThePageAtOnce)
{
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    HWND hBar = m_session.StatusBar();
    ASSERT_EQ("Page 1", m_session.StatusText(0));
    const zt::Pixels shown = zt::CaptureClient(hBar);
    ::RedrawWindow(hBar, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const zt::Pixels painted = zt::CaptureClient(hBar);
    ASSERT_EQ(painted.width, shown.width);
    int differ = 0;
    for (size_t i = 0; i < shown.data.size(); ++i)
        differ += shown.data[i] != painted.data[i];
    EXPECT_EQ(0, differ) << "pixels of the status bar not painted when the preview opened";
    p->ClosePreview();
}

// Zoomed in and scrolled, the page goes under the bar: the bar's pixels stay as they were.
TEST_F(PreviewTest, AScrolledPageStaysBelowTheBar)
{
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    Click(p, AFX_ID_PREVIEW_ZOOMIN);
    Click(p, AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_EQ((UINT)CPreviewView::ZOOM_IN, p->GetZoomState());
    p->SendMessage(WM_VSCROLL, SB_TOP);
    zt::PumpPending();
    auto bar = [&] {
        ::RedrawWindow(p->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        zt::Pixels all = zt::CaptureClient(p->m_hWnd);
        all.data.resize((size_t)all.width * p->GetBarHeight());
        return all.data;
    };
    const std::vector<unsigned> before = bar();
    ASSERT_GT(p->GetPaperRect(0).top, p->GetBarHeight() - 1) << "at the top, the page starts under the bar";
    for (int i = 0; i < 6; ++i)
        p->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    zt::PumpPending();
    ASSERT_LT(p->GetPaperRect(0).top, p->GetBarHeight()) << "scrolled, the paper reaches up past the bar";
    EXPECT_TRUE(before == bar()) << "the page was drawn over the bar";
    p->ClosePreview();
}

// The buttons' underlined letters work with Alt, as a dialog's: Alt+I zooms in, Alt+O out,
// Alt+N does nothing on a one-page job (its button is disabled), Alt+C closes.
TEST_F(PreviewTest, AltAndTheUnderlinedLetterPressTheButton)
{
    CZentileSDIView* pView = View();
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    auto alt = [&](char key) {
        MSG msg = {};
        msg.hwnd = p->m_hWnd;
        msg.message = WM_SYSKEYDOWN;
        msg.wParam = (WPARAM)key;
        msg.lParam = (LPARAM)(0x20000000 | 1); // Alt held
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        zt::PumpPending();
    };
    alt('I');
    EXPECT_EQ((UINT)CPreviewView::ZOOM_MIDDLE, p->GetZoomState()) << "Alt+I";
    alt('O');
    EXPECT_EQ((UINT)CPreviewView::ZOOM_OUT, p->GetZoomState()) << "Alt+O";
    alt('N');
    EXPECT_EQ(1u, p->GetCurrentPage()) << "Alt+N on a one-page job";
    EXPECT_EQ(p, m_session.Frame()->GetActiveView());
    alt('C');
    EXPECT_EQ(pView, m_session.Frame()->GetActiveView()) << "Alt+C closed the preview";
    EXPECT_TRUE(::IsWindowVisible(pView->m_hWnd));
}

TEST_F(PreviewTest, ZoomStepsToFullSizeAndBack)
{
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    Printer pr;
    const int w0 = p->GetPaperRect(0).Width();
    Click(p, AFX_ID_PREVIEW_ZOOMIN);
    const int w1 = p->GetPaperRect(0).Width();
    EXPECT_GT(w1, w0);
    Click(p, AFX_ID_PREVIEW_ZOOMIN);
    const int w2 = p->GetPaperRect(0).Width();
    EXPECT_GT(w2, w1);
    EXPECT_NEAR((double)pr.physW / pr.dpiX * ScreenDpi(), w2, 1.0) << "full size: an inch is an inch";
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_TRUE(Enabled(p, AFX_ID_PREVIEW_ZOOMOUT));
    Click(p, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(w1, p->GetPaperRect(0).Width());
    Click(p, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(w0, p->GetPaperRect(0).Width());
    EXPECT_FALSE(Enabled(p, AFX_ID_PREVIEW_ZOOMOUT));
    p->ClosePreview();
}

TEST_F(PreviewTest, ThePictureStaysTheOneCapturedWhenThePreviewStarted)
{
    std::string path = m_files.File("grid.sdk", std::string(sditest::kValid) + "\r\n");
    Import(path);
    CZentileSDIView* pView = View();
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    zt::Pixels before = Paper(p);
    ASSERT_TRUE(pView->m_wndPuzzle.LoadFromString(kOther, sizeof(kOther) - 1));
    pView->m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, TRUE);
    ::UpdateWindow(pView->m_wndPuzzle.m_hWnd);
    zt::PumpPending();
    EXPECT_EQ(before.data, Paper(p).data);
    p->ClosePreview();
}

TEST_F(PreviewTest, CloseAndEscapeGiveTheFrameBackAsItWas)
{
    std::string path = m_files.File("grid.sdk", std::string(sditest::kValid) + "\r\n");
    Import(path);
    CMainFrame* pFrame = m_session.Frame();
    CZentileSDIView* pView = View();
    HMENU hMenu = ::GetMenu(pFrame->m_hWnd);
    HWND hBoard = pView->m_wndPuzzle.m_hWnd;
    sditest::Lines log = m_session.LogLines();
    CRect frameRect, viewRect;
    pFrame->GetWindowRect(&frameRect);
    pView->GetWindowRect(&viewRect);
    const POINT minTrack = MinTrack();
    ASSERT_GT(minTrack.x, 0);

    for (int way = 0; way < 2; ++way)
    {
        SCOPED_TRACE(way == 0 ? "Close" : "Esc");
        CPreviewView* p = OpenPreview();
        ASSERT_TRUE(p != NULL);
        POINT during = MinTrack();
        EXPECT_EQ(0, during.x) << "the system's minimum while the preview shows";
        EXPECT_EQ(0, during.y);
        if (way == 0)
            Click(p, AFX_ID_PREVIEW_CLOSE);
        else
        {
            ::PostMessageA(p->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            zt::PumpPending();
        }
        EXPECT_EQ(pView, pFrame->GetActiveView());
        EXPECT_TRUE(::GetMenu(pFrame->m_hWnd) == hMenu);
        EXPECT_TRUE(::IsWindowVisible(m_session.Toolbar()));
        EXPECT_TRUE(::IsWindowVisible(m_session.StatusBar()));
        EXPECT_TRUE(::IsWindowVisible(pView->m_hWnd));
        EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(pView->m_hWnd));
        EXPECT_EQ(hBoard, pView->m_wndPuzzle.m_hWnd);
        EXPECT_TRUE(::IsWindowVisible(hBoard));
        EXPECT_EQ(log, m_session.LogLines());
        CRect r;
        pFrame->GetWindowRect(&r);
        EXPECT_EQ(frameRect, r);
        pView->GetWindowRect(&r);
        EXPECT_EQ(viewRect, r);
        POINT after = MinTrack();
        EXPECT_EQ(minTrack.x, after.x);
        EXPECT_EQ(minTrack.y, after.y);
        EXPECT_EQ("Ready", m_session.StatusText(0));
    }
}

// The frame's Close (its system menu, Alt+F4) ends the preview and not the program; the
// system menu says so while the preview shows.
TEST_F(PreviewTest, ClosingTheFrameEndsOnlyThePreview)
{
    CMainFrame* pFrame = m_session.Frame();
    CZentileSDIView* pView = View();
    HMENU hSys = ::GetSystemMenu(pFrame->m_hWnd, FALSE);
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_SYSMENU), (LPARAM)hSys);
    EXPECT_EQ("Close the active window and prompts to save the documents", m_session.StatusText(0));
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);

    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_SYSMENU), (LPARAM)hSys);
    EXPECT_EQ("Close print preview mode", m_session.StatusText(0));
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);

    ::SendMessageA(pFrame->m_hWnd, WM_CLOSE, 0, 0);
    zt::PumpPending();
    ASSERT_TRUE(::IsWindow(pFrame->m_hWnd)) << "the program is still there";
    EXPECT_EQ(pView, pFrame->GetActiveView());
    EXPECT_TRUE(::IsWindowVisible(pView->m_hWnd));
}

TEST_F(PreviewTest, ItsPrintButtonEndsThePreviewAndPrintsWithANewCapture)
{
    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    ApiRecorder rec({ ::GetModuleHandleA(NULL), ::GetModuleHandleA("zafx.dll") });
    bool seen = RunWithPrintDialog([&] { Click(p, AFX_ID_PREVIEW_PRINT); }, IDCANCEL);
    EXPECT_TRUE(seen) << "the print dialog";
    EXPECT_EQ(View(), m_session.Frame()->GetActiveView()) << "the preview ended first";
    EXPECT_EQ(1, rec.Log().allocs) << "one new capture";
    EXPECT_EQ(1u, rec.Log().live.count(View()->m_hCaptureDIB.Get()));
}

TEST_F(PreviewTest, ManyPreviewsLeaveNoGdiObjectOrGlobalMemoryBehind)
{
    auto cycle = [&] {
        CPreviewView* p = OpenPreview();
        if (p == NULL)
            return false;
        Click(p, AFX_ID_PREVIEW_CLOSE);
        m_session.Idle();
        return m_session.Frame()->GetActiveView() == View();
    };
    ASSERT_TRUE(cycle()); // the first one sets up what stays: the printer choice, the screen DCs
    const int gdi = CountGdiObjects();
    ApiRecorder rec({ ::GetModuleHandleA(NULL), ::GetModuleHandleA("zafx.dll"), ::GetModuleHandleA("comdlg32.dll") });
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(cycle()) << "cycle " << i;
    EXPECT_EQ(gdi, CountGdiObjects());
    EXPECT_EQ(1u, rec.Log().live.size()) << "only the last capture stays";
    EXPECT_EQ(1u, rec.Log().live.count(View()->m_hCaptureDIB.Get()));
}

} // namespace

namespace {

// ---- the printer chosen in Print Setup -------------------------------------------------------

// Landscape chosen once in Print Setup is the paper of the next print and of the preview.
TEST_F(PreviewTest, ThePrinterChoiceOfPrintSetupServesEveryJob)
{
    bool seen = false;
    zt::ModalScript script(25, 30000);
    script
        .Then([&] {
            HWND h = sditest::FindDialog("Print Setup");
            if (h == NULL || ::GetDlgItem(h, rad2) == NULL)
                return false;
            seen = true;
            ::SendMessageA(::GetDlgItem(h, rad2), BM_CLICK, 0, 0); // landscape
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
    m_session.Command(ID_FILE_PRINT_SETUP);
    zt::PumpUntil([&] { return script.Finished(); }, 5000);
    ASSERT_TRUE(seen) << "no Print Setup dialog";

    CPreviewView* p = OpenPreview();
    ASSERT_TRUE(p != NULL);
    CRect paper = p->GetPaperRect(0);
    EXPECT_GT(paper.Width(), paper.Height()) << "the preview's paper lies on its side";
    p->ClosePreview();

    std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty());
    ztp::Gray page;
    EXPECT_TRUE(ztp::RenderPage(pdf, 30, &page));
    EXPECT_GT(page.w, page.h) << "the printed page lies on its side";

    // The choice lives in the application object, which outlives the session: back to none.
    CWinApp* pApp = AfxGetApp();
    ::GlobalFree(pApp->m_hDevMode);
    ::GlobalFree(pApp->m_hDevNames);
    pApp->m_hDevMode = pApp->m_hDevNames = NULL;
}

// ---- a print that fails ---------------------------------------------------------------------

// A queue that refuses the job: the user is told, the frame takes input again, and no PDF
// appears. The next print on a good queue goes through.
TEST_F(PrintingTest, AJobThePrinterRefusesIsReportedNotPassedOffAsPrinted)
{
    ASSERT_TRUE(ztp::PrinterExists(kRejectQueue))
        << "no printer \"" << kRejectQueue << "\": run scripts/setup-printer first";
    ::SetDefaultPrinterA(kRejectQueue);
    std::string name = NameTheJob();
    ztp::PdfList before = ztp::PdfFiles();
    std::string text;
    bool enabledDuringBox = true;
    zt::ModalScript script(25, 30000);
    script
        .Then([&] {
            HWND h = sditest::FindDialog("Print");
            if (h == NULL)
                return false;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Then([&] {
            HWND h = zt::FindMessageBox();
            if (h == NULL)
                return false;
            text = zt::MessageBoxText(h);
            enabledDuringBox = ::IsWindowEnabled(m_session.Frame()->m_hWnd) != FALSE;
            zt::PressButton(h, IDOK);
            return true;
        })
        .Start();
    m_session.Command(ID_FILE_PRINT);
    zt::PumpUntil([&] { return script.Finished(); }, 5000);
    // The printer the dialog chose stays the application's: back to none, and the default.
    ::SetDefaultPrinterA(ztp::kQueue);
    CWinApp* pApp = AfxGetApp();
    ::GlobalFree(pApp->m_hDevMode);
    ::GlobalFree(pApp->m_hDevNames);
    pApp->m_hDevMode = pApp->m_hDevNames = NULL;
    EXPECT_TRUE(script.Finished()) << "no print dialog, or no message after it";
    EXPECT_NE(std::string::npos, text.find("Printing failed")) << text;
    EXPECT_FALSE(enabledDuringBox) << "the box is modal to the frame";
    EXPECT_TRUE(::IsWindowEnabled(m_session.Frame()->m_hWnd)) << "the frame takes input again";
    EXPECT_TRUE(ztp::WaitForNewPdf(before, name, 3000).empty()) << "a refused job printed nothing";

    std::string pdf = PrintToPdf();
    EXPECT_FALSE(pdf.empty()) << "a print on the good queue still goes through";
}

// ---- the command line's print switches -------------------------------------------------------

// Runs ZentileSDI with args until it ends (false if it does not within 45 s). A message box it
// shows has its text kept and OK pressed; sawFrame: it showed a window other than a box.
bool RunProgramAnsweringBoxes(const std::string& args, DWORD* exitCode, std::vector<std::string>* boxes,
                              bool* sawFrame)
{
    std::string cmd = "ZentileSDI.exe " + args;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    *sawFrame = false;
    HWND hAnswered = NULL;
    bool ended = zt::PumpUntil(
        [&] {
            if (HWND h = zt::FindWindowOfProcess(pi.dwProcessId))
            {
                char cls[64] = "";
                ::GetClassNameA(h, cls, sizeof(cls));
                if (strcmp(cls, "#32770") != 0)
                    *sawFrame = true;
                else if (h != hAnswered && ::GetDlgItem(h, 0xFFFF) != NULL)
                {
                    boxes->push_back(zt::MessageBoxText(h));
                    hAnswered = h;
                    zt::PressButton(h, IDOK);
                }
            }
            return ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
        },
        45000);
    if (!ended)
        ::TerminateProcess(pi.hProcess, 99);
    ::GetExitCodeProcess(pi.hProcess, exitCode);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return ended;
}

// Runs ZentileSDI with args until it ends; sawWindow: it showed any window, a box included.
bool RunProgram(const std::string& args, DWORD* exitCode, bool* sawWindow)
{
    std::vector<std::string> boxes;
    bool frame = false;
    bool ended = RunProgramAnsweringBoxes(args, exitCode, &boxes, &frame);
    *sawWindow = frame || !boxes.empty();
    return ended;
}

// The exit codes of the print switches: 0 printed, 1 no file to print, 2 no printer to print
// on, 3 the printer did not take the job. Only a file problem is shown in a box; a print
// problem is the exit code alone, and no frame ever shows.
TEST(PrintSwitches, EndWithACodeThatSaysWhatWentWrong)
{
    ASSERT_TRUE(ztp::PrinterExists(kRejectQueue))
        << "no printer \"" << kRejectQueue << "\": run scripts/setup-printer first";
    sditest::Files files;
    std::string name = ztp::UniqueJobName();
    std::string doc = files.File((name + ".txt").c_str(), "any file\r\n");
    const std::string reject = kRejectQueue;
    struct Case
    {
        const char* what;
        std::string args;
        DWORD code;
        const char* box; // a part of the one box's text; NULL: no box
    } cases[] = {
        { "/p without a file", "/p", 1, "No file to print" },
        { "/pt without a file", "/pt", 1, "No file to print" },
        { "/p with a file that does not exist", "/p \"" + doc + ".missing\"", 1, "Cannot open the file" },
        { "/pt to a printer that does not exist", "/pt \"" + doc + "\" NoSuchPrinter winspool NoSuchPrinter", 2,
          NULL },
        { "/pt to a queue that refuses jobs", "/pt \"" + doc + "\" " + reject + " winspool " + reject, 3, NULL },
    };
    ztp::PdfList before = ztp::PdfFiles();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DWORD code = 99;
        std::vector<std::string> boxes;
        bool frame = false;
        ASSERT_TRUE(RunProgramAnsweringBoxes(c.args, &code, &boxes, &frame)) << "the program did not end";
        EXPECT_EQ(c.code, code);
        EXPECT_FALSE(frame) << "no frame shown";
        if (c.box == NULL)
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
        else
        {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_NE(std::string::npos, boxes[0].find(c.box)) << boxes[0];
            EXPECT_EQ(std::string::npos, boxes[0].find("file .")) << "names the problem, not an empty file name";
        }
    }
    EXPECT_TRUE(ztp::WaitForNewPdf(before, name, 3000).empty()) << "nothing was printed";
    ztp::RemoveOwnPdfs();
}

TEST(PrintSwitches, SlashPPrintsToTheDefaultPrinterWithoutAWindowAndEnds)
{
    ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue));
    ::SetDefaultPrinterA(ztp::kQueue);
    sditest::Files files;
    std::string name = ztp::UniqueJobName();
    std::string doc = files.File((name + ".txt").c_str(), "any file\r\n");
    ztp::PdfList before = ztp::PdfFiles();
    DWORD code = 1;
    bool window = false;
    ASSERT_TRUE(RunProgram("/p \"" + doc + "\"", &code, &window)) << "the program did not end";
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(window) << "no dialog, no frame shown";
    std::string pdf = ztp::WaitForNewPdf(before, name);
    ASSERT_FALSE(pdf.empty()) << "nothing printed";
    EXPECT_EQ(1, ztp::PageCount(pdf));
    EXPECT_NE(std::string::npos, ztp::Text(pdf).find(Today())) << "the page's date line";
    ztp::Gray page;
    ASSERT_TRUE(ztp::RenderPage(pdf, 40, &page));
    RECT board = ztp::InkBox(page, 0, page.h / 8, page.w, page.h, 250);
    EXPECT_GT(board.right - board.left, page.w / 3) << "the board is on the page";
    ztp::RemoveOwnPdfs();
}

// A printer with hardware margins (its printable area inset from the paper's edges): the page
// is laid out in the printable area, its margins an eighth of the printable width from the
// printable area's edge.
TEST(PrintSwitches, APrinterWithHardwareMarginsGetsThePageInItsPrintableArea)
{
    ASSERT_TRUE(ztp::PrinterExists(kMarginsQueue))
        << "no printer \"" << kMarginsQueue << "\": run scripts/setup-printer first";
    HDC h = ::CreateDCA(NULL, kMarginsQueue, NULL, NULL);
    ASSERT_TRUE(h != NULL);
    const int dpiX = ::GetDeviceCaps(h, LOGPIXELSX), dpiY = ::GetDeviceCaps(h, LOGPIXELSY);
    const int horzRes = ::GetDeviceCaps(h, HORZRES), physW = ::GetDeviceCaps(h, PHYSICALWIDTH);
    const int offX = ::GetDeviceCaps(h, PHYSICALOFFSETX), offY = ::GetDeviceCaps(h, PHYSICALOFFSETY);
    ::DeleteDC(h);
    ASSERT_LT(horzRes, physW) << "the queue's printable area is inset";
    ASSERT_GT(offX, 0);

    sditest::Files files;
    std::string name = ztp::UniqueJobName();
    std::string doc = files.File((name + ".txt").c_str(), "any file\r\n");
    ztp::PdfList before = ztp::PdfFiles();
    DWORD code = 1;
    bool window = false;
    ASSERT_TRUE(RunProgram("/pt \"" + doc + "\" " + kMarginsQueue + " winspool " + kMarginsQueue, &code, &window));
    EXPECT_EQ(0u, code);
    std::string pdf = ztp::WaitForNewPdf(before, name);
    ASSERT_FALSE(pdf.empty()) << "nothing printed";
    const int kDpi = 100;
    ztp::Gray page;
    ASSERT_TRUE(ztp::RenderPage(pdf, kDpi, &page));
    RECT ink = ztp::InkBox(page, 0, 0, page.w, page.h, 240);
    ASSERT_LT(ink.left, ink.right) << "the page is blank";
    const double margin = (double)horzRes / dpiX / 8;
    EXPECT_NEAR((double)offX / dpiX + margin, ink.left / (double)kDpi, 0.04) << "left, from the printable area";
    // Nothing imported: the path line is empty, the date line under it is the first ink.
    EXPECT_NEAR((double)offY / dpiY + margin + HeaderLineInches(), ink.top / (double)kDpi, 0.08)
        << "top, from the printable area";
    ztp::RemoveOwnPdfs();
}

TEST(PrintSwitches, SlashPtPrintsToTheNamedPrinterAndEnds)
{
    ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue));
    sditest::Files files;
    std::string name = ztp::UniqueJobName();
    std::string doc = files.File((name + ".txt").c_str(), "any file\r\n");
    ztp::PdfList before = ztp::PdfFiles();
    DWORD code = 1;
    bool window = false;
    ASSERT_TRUE(RunProgram("/pt \"" + doc + "\" " + ztp::kQueue + " winspool " + ztp::kQueue, &code, &window));
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(window);
    std::string pdf = ztp::WaitForNewPdf(before, name);
    ASSERT_FALSE(pdf.empty()) << "nothing printed";
    EXPECT_EQ(1, ztp::PageCount(pdf));
    ztp::RemoveOwnPdfs();
}

} // namespace
