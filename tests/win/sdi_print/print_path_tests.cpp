// The class library's print path with views of the tests' own: a view whose printing throws
// leaves the frame enabled and its job aborted, a preview window that cannot be created is
// deleted once and gives the frame back.
#include "zt_testing.h"
#include "pdf_support.h"
#include <afxext.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

// Prints one page without a dialog (the direct command); its OnPrint throws when asked to.
class CTestPrintView : public CView
{
    DECLARE_DYNCREATE(CTestPrintView)
public:
    static bool s_bThrow;
    static int s_nPagesStarted;
    static int s_nBegun, s_nEnded; // OnBeginPrinting and OnEndPrinting calls
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++s_nBegun; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++s_nEnded; }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(1);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        ++s_nPagesStarted;
        pDC->TextOut(pInfo->m_rectDraw.left + 100, pInfo->m_rectDraw.top + 100, "a page", 6);
        if (s_bThrow)
            throw std::runtime_error("the view failed half way through its page");
    }
    DECLARE_MESSAGE_MAP()
};
bool CTestPrintView::s_bThrow = false;
int CTestPrintView::s_nPagesStarted = 0;
int CTestPrintView::s_nBegun = 0;
int CTestPrintView::s_nEnded = 0;
IMPLEMENT_DYNCREATE(CTestPrintView, CView)
BEGIN_MESSAGE_MAP(CTestPrintView, CView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

// A preview window whose creation fails in WM_CREATE; it counts its deletions.
class CRefusingPreviewView : public CPreviewView
{
    DECLARE_DYNCREATE(CRefusingPreviewView)
public:
    static int s_nDeleted;
    ~CRefusingPreviewView() override { ++s_nDeleted; }
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
int CRefusingPreviewView::s_nDeleted = 0;
IMPLEMENT_DYNCREATE(CRefusingPreviewView, CPreviewView)
BEGIN_MESSAGE_MAP(CRefusingPreviewView, CPreviewView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A frame with a test view and document, made the application's main window for the test.
class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ztp::PrinterExists(ztp::kQueue)) << "no printer \"PDF\": run scripts/setup-printer first";
        ::SetDefaultPrinterA(ztp::kQueue);
        m_pDoc = new CTestDoc;
        m_pDoc->m_bAutoDelete = FALSE; // the fixture deletes it, after the frame
        m_strJob = ztp::UniqueJobName();
        m_pDoc->SetTitle(m_strJob.c_str());
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestPrintView);
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, "Print path", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), NULL, NULL, 0,
                                     &context));
        m_pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(::GetDlgItem(m_pFrame->m_hWnd, AFX_IDW_PANE_FIRST)));
        ASSERT_TRUE(m_pView != NULL);
        m_pFrame->SetActiveView(m_pView);
        m_pOldMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOW);
        zt::PumpPending();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        if (m_pFrame != NULL && m_pFrame->m_hWnd != NULL)
            m_pFrame->DestroyWindow(); // deletes the frame and its view
        delete m_pDoc;
        ztp::RemoveOwnPdfs();
        zt::PumpPending();
    }

    CTestDoc* m_pDoc = NULL;
    CFrameWnd* m_pFrame = NULL;
    CView* m_pView = NULL;
    CWnd* m_pOldMain = NULL;
    std::string m_strJob;
};

// The same job twice: printed through, and thrown out of half way. The throw stops at the
// library's boundary; the frame takes input again, the job is aborted so no PDF comes of it.
TEST_F(FrameFixture, AThrowFromOnPrintAbortsTheJobAndEnablesTheFrame)
{
    zt::TestApp* pApp = static_cast<zt::TestApp*>(AfxGetApp());
    struct Case
    {
        bool bThrow;
        bool bPdf;
    } cases[] = { { false, true }, { true, false } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bThrow ? "OnPrint throws" : "OnPrint returns");
        std::string name = ztp::UniqueJobName();
        m_pDoc->SetTitle(name.c_str());
        CTestPrintView::s_bThrow = c.bThrow;
        CTestPrintView::s_nPagesStarted = 0;
        const int nErrorsBefore = pApp->m_nReportedErrors;
        ztp::PdfList before = ztp::PdfFiles();
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        EXPECT_EQ(1, CTestPrintView::s_nPagesStarted);
        EXPECT_TRUE(::IsWindowEnabled(m_pFrame->m_hWnd)) << "the frame takes input again";
        EXPECT_EQ(c.bThrow ? 1 : 0, pApp->m_nReportedErrors - nErrorsBefore) << "the boundary stopped the throw";
        std::string pdf = ztp::WaitForNewPdf(before, name, c.bPdf ? 30000 : 4000);
        EXPECT_EQ(c.bPdf, !pdf.empty()) << (c.bPdf ? "the job printed" : "the aborted job printed nothing");
    }
    CTestPrintView::s_bThrow = false;
    // The printer's context was borrowed, not deleted twice: printing still works after it.
    std::string name = ztp::UniqueJobName();
    m_pDoc->SetTitle(name.c_str());
    ztp::PdfList before = ztp::PdfFiles();
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_FALSE(ztp::WaitForNewPdf(before, name).empty()) << "a job after the failed one";
}

// Its window refused, the preview view is deleted exactly once (by its own PostNcDestroy) and
// the frame keeps its view, active and shown.
TEST_F(FrameFixture, APreviewWindowThatCannotBeCreatedIsDeletedOnceAndTheFrameStays)
{
    CRefusingPreviewView::s_nDeleted = 0;
    CTestPrintView::s_nBegun = CTestPrintView::s_nEnded = 0;
    EXPECT_FALSE(AfxDoPrintPreview(m_pView, RUNTIME_CLASS(CRefusingPreviewView)));
    zt::PumpPending();
    EXPECT_EQ(1, CRefusingPreviewView::s_nDeleted);
    // The job it began for the preview is ended with it.
    EXPECT_EQ(1, CTestPrintView::s_nBegun);
    EXPECT_EQ(1, CTestPrintView::s_nEnded);
    EXPECT_EQ(m_pView, m_pFrame->GetActiveView());
    EXPECT_TRUE(m_pView->IsWindowVisible());
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(m_pView->m_hWnd));
    EXPECT_TRUE(m_pFrame->m_lpfnCloseProc == NULL) << "not left in preview mode";
    // And a preview that can be created still opens afterwards.
    EXPECT_TRUE(AfxDoPrintPreview(m_pView));
    CPreviewView* pPreview = DYNAMIC_DOWNCAST(CPreviewView, m_pFrame->GetActiveView());
    ASSERT_TRUE(pPreview != NULL);
    pPreview->ClosePreview();
    EXPECT_EQ(m_pView, m_pFrame->GetActiveView());
    EXPECT_EQ(2, CTestPrintView::s_nBegun);
    EXPECT_EQ(2, CTestPrintView::s_nEnded) << "ended once on closing, not again as the window went";
}

} // namespace

namespace {

// A click on the paper zooms in one step around the clicked point: the same spot of the paper
// stays under the pointer, at each step, wherever on the paper it is (within a pixel, and as
// far as the scrolling reaches).
TEST_F(FrameFixture, AClickOnThePaperZoomsInAroundThePointClicked)
{
    m_pFrame->SetWindowPos(NULL, 0, 0, 500, 600, SWP_NOMOVE | SWP_NOZORDER);
    zt::PumpPending();
    const struct
    {
        double fx, fy; // where on the paper, as parts of its width and height
    } spots[] = { { 0.5, 0.5 }, { 0.4, 0.45 }, { 0.6, 0.55 } };
    for (const auto& spot : spots)
    {
        SCOPED_TRACE(testing::Message() << "at " << spot.fx << ", " << spot.fy);
        ASSERT_TRUE(AfxDoPrintPreview(m_pView));
        CPreviewView* p = DYNAMIC_DOWNCAST(CPreviewView, m_pFrame->GetActiveView());
        ASSERT_TRUE(p != NULL);
        const UINT zooms[] = { CPreviewView::ZOOM_MIDDLE, CPreviewView::ZOOM_IN };
        CRect paper = p->GetPaperRect(0);
        CPoint pt((int)(paper.left + spot.fx * paper.Width()), (int)(paper.top + spot.fy * paper.Height()));
        for (UINT zoom : zooms)
        {
            const double fx = (double)(pt.x - paper.left) / paper.Width(), fy = (double)(pt.y - paper.top) / paper.Height();
            p->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            zt::PumpPending();
            ASSERT_EQ(zoom, p->GetZoomState());
            CRect after = p->GetPaperRect(0);
            ASSERT_GT(after.Width(), paper.Width()) << "larger";
            EXPECT_NEAR(pt.x, after.left + fx * after.Width(), 1.5) << "the spot stays under the pointer";
            EXPECT_NEAR(pt.y, after.top + fy * after.Height(), 1.5);
            paper = after;
        }
        p->ClosePreview();
        zt::PumpPending();
    }
}

} // namespace
