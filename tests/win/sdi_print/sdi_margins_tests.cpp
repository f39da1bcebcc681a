// The printed page of the real ZentileSDI on a printer with hardware margins (a queue of these
// tests' own whose printable area is inset from the paper by a different amount on each side):
// the page is laid out in the printable area, not on the paper. The header starts an eighth of
// the printable width in from the printable area's left and top edges, a path too long for the
// line is cut an eighth in from its right edge, and the board keeps its size on the screen.
#include "sdi_fixture.h"
#include "pdf_support.h"
#include <afxext.h>

#ifndef ZT_INSET_QUEUE
#error "ZT_INSET_QUEUE names the queue the build's fixture makes"
#endif

using sditest::Session;

namespace {

const char kInsetQueue[] = ZT_INSET_QUEUE;

// The printer's geometry, in its own dots.
struct Geometry
{
    int dpiX = 0, dpiY = 0, horzRes = 0, vertRes = 0, physW = 0, physH = 0, offX = 0, offY = 0;
    explicit Geometry(const char* printer)
    {
        HDC h = ::CreateDCA(NULL, printer, NULL, NULL);
        if (!h)
            return;
        dpiX = ::GetDeviceCaps(h, LOGPIXELSX);
        dpiY = ::GetDeviceCaps(h, LOGPIXELSY);
        horzRes = ::GetDeviceCaps(h, HORZRES);
        vertRes = ::GetDeviceCaps(h, VERTRES);
        physW = ::GetDeviceCaps(h, PHYSICALWIDTH);
        physH = ::GetDeviceCaps(h, PHYSICALHEIGHT);
        offX = ::GetDeviceCaps(h, PHYSICALOFFSETX);
        offY = ::GetDeviceCaps(h, PHYSICALOFFSETY);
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

class MarginsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The queue was made before this process started; the spooler lists it once asked.
        ASSERT_TRUE(zt::PumpUntil([] { return ztp::PrinterExists(kInsetQueue); }, 10000))
            << "no printer \"" << kInsetQueue << "\": its fixture makes it (scripts/setup-printer first)";
        ::SetDefaultPrinterA(kInsetQueue);
        ASSERT_TRUE(m_session.Started());
    }
    void TearDown() override
    {
        if (ztp::PrinterExists(ztp::kQueue))
            ::SetDefaultPrinterA(ztp::kQueue);
        ztp::RemoveOwnPdfs();
    }
    CZentileSDIView* View() { return m_session.View(); }
    void Import(const std::string& path)
    {
        zt::ModalScript script;
        script.Then(sditest::ChooseFile(path)).Start();
        m_session.Command(ID_FILE_OPEN);
        zt::PumpPending();
        ASSERT_TRUE(script.Finished());
    }
    // File > Print, OK in the print dialog; the new PDF, or "".
    std::string PrintToPdf()
    {
        std::string name = ztp::UniqueJobName();
        View()->GetDocument()->SetTitle(name.c_str());
        ztp::PdfList before = ztp::PdfFiles();
        bool seen = false;
        zt::ModalScript script(25, 30000);
        script
            .Then([&] {
                HWND h = sditest::FindDialog("Print");
                if (h == NULL)
                    return false;
                seen = true;
                zt::PressButton(h, IDOK);
                return true;
            })
            .Start();
        m_session.Command(ID_FILE_PRINT);
        zt::PumpUntil([&] { return script.Finished(); }, 5000);
        if (!seen)
            return "";
        return ztp::WaitForNewPdf(before, name);
    }

    Session m_session;
    sditest::Files m_files;
};

} // namespace

TEST_F(MarginsTest, ThePageFollowsThePrintableAreaNotThePaper)
{
    // The queue really has hardware margins, and different ones left and right.
    const Geometry pr(kInsetQueue);
    ASSERT_GT(pr.dpiX, 0) << "no device context for " << kInsetQueue;
    ASSERT_LT(pr.horzRes, pr.physW);
    ASSERT_LT(pr.vertRes, pr.physH);
    ASSERT_GT(pr.offX, 0);
    ASSERT_GT(pr.offY, 0);
    const int rightInset = pr.physW - pr.offX - pr.horzRes;
    ASSERT_GT(rightInset, 0);
    ASSERT_NE(pr.offX, rightInset) << "the same inset on both sides would hide a mirrored layout";

    // A path far wider than the header's line: it is cut at the right margin.
    std::string path = m_files.File((std::string(120, 'W') + ".sdk").c_str(), std::string(sditest::kValid) + "\r\n");
    Import(path);
    ASSERT_EQ(path, (LPCTSTR)View()->m_strPuzzleFile);
    std::string pdf = PrintToPdf();
    ASSERT_FALSE(pdf.empty()) << "no PDF from the job";
    EXPECT_EQ(1, ztp::PageCount(pdf));

    const int kDpi = 150;
    ztp::Gray page;
    ASSERT_TRUE(ztp::RenderPage(pdf, kDpi, &page));
    // The PDF is the whole sheet of paper.
    EXPECT_NEAR((double)pr.physW / pr.dpiX, (double)page.w / kDpi, 0.02) << "paper width";

    // In inches from the paper's corner: the printable area, and the margin of an eighth of its width.
    const double areaLeft = (double)pr.offX / pr.dpiX, areaTop = (double)pr.offY / pr.dpiY;
    const double areaRight = (double)(pr.offX + pr.horzRes) / pr.dpiX;
    const double margin = (double)pr.horzRes / pr.dpiX / 8;
    const double left = areaLeft + margin, top = areaTop + margin, right = areaRight - margin;

    // The header: two lines from the top margin; the path reaches the right margin and stops.
    const int headerBottom = (int)((top + 0.55) * kDpi);
    RECT header = ztp::InkBox(page, 0, 0, page.w, headerBottom, 240);
    ASSERT_LT(header.left, header.right) << "no header on the page";
    EXPECT_NEAR(left, header.left / (double)kDpi, 0.04) << "left margin";
    EXPECT_NEAR(top, header.top / (double)kDpi, 0.08) << "top margin";
    EXPECT_NEAR(right, header.right / (double)kDpi, 0.04) << "right margin, where the long path is cut";

    // The board under the header, at the margin, at its size on the screen.
    CRect board;
    View()->m_wndPuzzle.GetWindowRect(&board);
    RECT boardInk = ztp::InkBox(page, 0, headerBottom, page.w, page.h, 250);
    ASSERT_LT(boardInk.left, boardInk.right) << "no board on the page";
    const double expected = (double)board.Width() / ScreenDpi();
    EXPECT_NEAR(expected, (boardInk.right - boardInk.left) / (double)kDpi, expected * 0.02) << "board width";
    EXPECT_NEAR(left, boardInk.left / (double)kDpi, 0.04) << "the board starts at the margin";

    // Nothing lies outside the printable area.
    RECT all = ztp::InkBox(page, 0, 0, page.w, page.h, 250);
    EXPECT_GE(all.left / (double)kDpi, areaLeft - 0.02);
    EXPECT_GE(all.top / (double)kDpi, areaTop - 0.02);
    EXPECT_LE(all.right / (double)kDpi, areaRight + 0.02);
}
