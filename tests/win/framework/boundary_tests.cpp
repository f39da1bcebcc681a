// The error boundary: whatever a handler throws stops at the library, the message gets the
// result that makes sense for it (a failed creation, a validated paint), the user is told in
// words, and the program goes on.
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <afxdlgs.h>
#include <stdexcept>

using namespace fwtest;

namespace {

// Nonzero on the reply side matters: a window that doesn't handle WM_PING answers 0 through the
// default procedure, so a result of 5 proves that OnPing ran.
const UINT WM_PING = WM_APP + 20;
const LRESULT kPong = 5;

enum class Raise
{
    Nothing,
    Memory,   // the library's own CMemoryException
    Standard, // a std::runtime_error
    Unknown,  // not an exception class at all
    User,     // CUserException: the user has been told already
};

// Raise::Nothing is the one value that returns. The two AfxThrow cases need no break because those
// functions throw and never come back, so control can't fall into the next case.
void Do(Raise r)
{
    switch (r)
    {
    case Raise::Nothing:
        return;
    case Raise::Memory:
        AfxThrowMemoryException();
    case Raise::Standard:
        throw std::runtime_error("the tile store is unreachable");
    case Raise::Unknown:
        throw 7;
    case Raise::User:
        AfxThrowUserException();
    }
}

// These texts are compared whole with what was reported or shown, so a change to the library's
// wording has to be made here too.
const char kGeneral[] = "An unexpected error stopped the operation before it was finished.";
const char kMemory[] = "There is not enough memory to finish the operation.";

// The text the user reads for each kind; NULL: no report.
const char* ExpectedText(Raise r)
{
    // For Raise::Standard the expected text is kGeneral, a blank line, then the what() string
    // thrown in Do, so the two literals must stay the same. Nothing and User fall to the default:
    // NULL, no report.
    switch (r)
    {
    case Raise::Memory:
        return kMemory;
    case Raise::Standard:
        return "An unexpected error stopped the operation before it was finished.\n\nthe tile store is unreachable";
    case Raise::Unknown:
        return kGeneral;
    default:
        return NULL;
    }
}

enum class Where
{
    NcCreate,
    Create,
    PreSubclass,
    Paint,
};

// Throws from one handler at a time: Do(m_raise) runs where m_where matches. Both fields must be
// set before the window is created, since three of the four places run during creation. Left at
// its defaults the object is a healthy window, which ExpectTheProgramGoesOn relies on.
class ThrowingWnd : public CWnd
{
public:
    Where m_where = Where::Create;
    Raise m_raise = Raise::Nothing;
    int m_nPaints = 0;
    bool m_bPostNcDestroyed = false;

protected:
    void PreSubclassWindow() override
    {
        if (m_where == Where::PreSubclass)
            Do(m_raise);
    }
    // Only sets a flag and doesn't delete the object, which lives on the test's stack and is read
    // after its window is gone.
    void PostNcDestroy() override { m_bPostNcDestroyed = true; }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        if (m_where == Where::NcCreate)
            Do(m_raise);
        // WM_NCCREATE must return nonzero for the creation to go on, so the default handler's
        // result is passed along.
        return (BOOL)Default() && cs != NULL;
    }
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (m_where == Where::Create)
            Do(m_raise);
        return 0;
    }
    afx_msg void OnPaint()
    {
        // Counted before anything can throw, so failed paints are included. Paints 1 to 20 take
        // the normal route; from the 21st on the window is just validated.
        if (++m_nPaints > 20)
        {
            ValidateRect(NULL); // a storm: end it here, so the test fails rather than hangs
            return;
        }
        // Before BeginPaint: only the boundary can validate the window now.
        if (m_where == Where::Paint)
            Do(m_raise);
        // The constructor calls BeginPaint, which validates the update region. A throw above this
        // line leaves the region dirty, and Windows would keep producing WM_PAINT for it.
        CPaintDC dc(this);
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return kPong; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

struct ReportScope
{
    // The reports belong to the one application object that all tests share, so they are cleared
    // at both ends. The destructor also runs when an ASSERT leaves the test early.
    ReportScope() { TheApp().m_reports.clear(); }
    ~ReportScope()
    {
        TheApp().m_reports.clear();
        TheApp().m_bLibraryReport = false;
    }
};

// The program goes on: a new window is made and answers.
void ExpectTheProgramGoesOn()
{
    ThrowingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "after"));
    EXPECT_EQ(kPong, wnd.SendMessage(WM_PING));
    wnd.DestroyWindow();
}

} // namespace

TEST(ErrorBoundary, AThrowDuringCreationMakesTheCreationFail)
{
    // PreSubclassWindow has no message of its own; its throw is expected under WM_NCCREATE, the
    // message being handled when the object is attached to its window.
    const struct
    {
        const char* name;
        Where where;
        Raise raise;
        UINT reportedAt;
    } cases[] = {
        { "OnCreate, library", Where::Create, Raise::Memory, WM_CREATE },
        { "OnCreate, standard", Where::Create, Raise::Standard, WM_CREATE },
        { "OnCreate, unknown", Where::Create, Raise::Unknown, WM_CREATE },
        { "OnCreate, user", Where::Create, Raise::User, WM_CREATE },
        { "OnNcCreate", Where::NcCreate, Raise::Standard, WM_NCCREATE },
        { "PreSubclassWindow", Where::PreSubclass, Raise::Memory, WM_NCCREATE },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportScope reports;
        ThrowingWnd wnd;
        wnd.m_where = c.where;
        wnd.m_raise = c.raise;
        EXPECT_FALSE(CreateTopLevel(wnd, "doomed"));
        EXPECT_EQ(NULL, wnd.m_hWnd);
        EXPECT_EQ(NULL, ::FindWindowA(NULL, "doomed")) << "no window is left behind";
        EXPECT_TRUE(wnd.m_bPostNcDestroyed) << "the object is told its window is gone (or never was)";
        const char* text = ExpectedText(c.raise);
        // The user exception gives no report, yet the creation must fail just as in the other
        // cases.
        if (text == NULL)
        {
            EXPECT_TRUE(TheApp().m_reports.empty());
        }
        else
        {
            ASSERT_EQ(1u, TheApp().m_reports.size());
            EXPECT_EQ(c.reportedAt, TheApp().m_reports[0].message);
            EXPECT_EQ(text, TheApp().m_reports[0].text);
        }
        ExpectTheProgramGoesOn();
    }
}

TEST(ErrorBoundary, AFailedPaintIsNotAskedForAgain)
{
    ReportScope reports;
    ThrowingWnd wnd;
    wnd.m_where = Where::Paint;
    wnd.m_raise = Raise::Standard;
    ASSERT_TRUE(CreateTopLevel(wnd, "paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    wnd.Invalidate();
    // The condition is never true, so the pump runs for its full time and a repeated paint has a
    // chance to show up in the count.
    zt::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(1, wnd.m_nPaints) << "a window whose painting throws must not be painted over and over";
    ASSERT_EQ(1u, TheApp().m_reports.size());
    EXPECT_EQ((UINT)WM_PAINT, TheApp().m_reports[0].message);
    RECT r;
    // No update region means that the window was validated although OnPaint never reached
    // BeginPaint. FALSE keeps the query from sending an erase message.
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &r, FALSE));

    // It paints again when asked again, and answers meanwhile.
    EXPECT_EQ(kPong, wnd.SendMessage(WM_PING));
    wnd.m_raise = Raise::Nothing;
    wnd.Invalidate();
    zt::PumpUntil([&] { return wnd.m_nPaints == 2; }, 2000);
    EXPECT_EQ(2, wnd.m_nPaints);
    wnd.DestroyWindow();
}

TEST(ErrorBoundary, TheUserReadsTheErrorInAMessageBoxAndThePaintStaysQuietMeanwhile)
{
    ReportScope reports;
    // Lets the real message box appear, so this test reads the box instead of m_reports.
    // ReportScope switches it off again.
    TheApp().m_bLibraryReport = true;
    ThrowingWnd wnd;
    wnd.m_where = Where::Paint;
    wnd.m_raise = Raise::Memory;
    ASSERT_TRUE(CreateTopLevel(wnd, "reported", WS_OVERLAPPEDWINDOW | WS_VISIBLE));

    std::string text, caption;
    // Starting at -1 keeps a second step that never ran from passing as a paint count.
    int paintsWhileShown = -1, ticks = 0;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND hBox = zt::FindMessageBox();
            if (hBox == NULL)
                return false;
            text = zt::MessageBoxText(hBox);
            caption = zt::WindowText(hBox);
            return true;
        })
        .Then([&] {
            // A few ticks with the box up: the failed paint is not repeated under it.
            if (++ticks < 5)
                return false;
            // Reached on the fifth tick, after four that returned false to be tried again. The
            // count is taken before OK is pressed, while the box is still up.
            paintsWhileShown = wnd.m_nPaints;
            zt::PressButton(zt::FindMessageBox(), IDOK);
            return true;
        });
    // Must start before the pump: the failing paint opens the box from inside PumpUntil, and only
    // the script can close it.
    script.Start();
    wnd.Invalidate();
    zt::PumpUntil([&] { return script.Finished() && zt::FindMessageBox() == NULL; }, 10000);
    script.Stop();
    EXPECT_EQ(kMemory, text);
    EXPECT_EQ("FrameworkTests", caption);
    EXPECT_EQ(1, paintsWhileShown);
    EXPECT_EQ(1, wnd.m_nPaints);
    EXPECT_EQ(kPong, wnd.SendMessage(WM_PING));
    wnd.DestroyWindow();
}

namespace {

// A modal dialog that throws where it is told to.
class ThrowingDialog : public TemplateDialog
{
public:
    explicit ThrowingDialog(CWnd* pOwner)
        : TemplateDialog("throwing", pOwner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)
    {
    }
    bool m_bThrowInInit = false;
    bool m_bThrowInLoop = false;
    bool m_bThrowInPreTranslate = false;
    // Sampled at the start of the loop, because the owner is enabled again by the time DoModal
    // ends.
    bool m_bOwnerDisabledInRun = false;
    int m_nInits = 0;

    BOOL OnInitDialog() override
    {
        ++m_nInits;
        CDialog::OnInitDialog();
        if (m_bThrowInInit)
            throw std::runtime_error("the dialog could not be filled");
        return TRUE;
    }
    int RunModalLoop(DWORD dwFlags) override
    {
        m_bOwnerDisabledInRun = m_pParentWnd != NULL && !m_pParentWnd->IsWindowEnabled();
        // This throw is not inside a message handler, so it passes through DoModal to the caller
        // instead of being reported.
        if (m_bThrowInLoop)
            throw std::runtime_error("the loop broke");
        return CDialog::RunModalLoop(dwFlags);
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_bThrowInPreTranslate && pMsg->message == WM_PING)
        {
            // Cleared before the throw, so a single ping gives a single exception and the count of
            // one report holds.
            m_bThrowInPreTranslate = false;
            AfxThrowResourceException();
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST(ErrorBoundary, AModalRunEnablesItsOwnerAgainWhateverEndsIt)
{
    ReportScope reports;
    LoggingWnd owner;
    ASSERT_TRUE(CreateTopLevel(owner, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));

    // The loop itself throws: the exception goes on to the caller, the owner is enabled again.
    {
        ThrowingDialog dlg(&owner);
        dlg.m_bThrowInLoop = true;
        bool caught = false;
        try
        {
            dlg.DoModal();
        }
        catch (const std::runtime_error&)
        {
            caught = true;
        }
        EXPECT_TRUE(caught);
        EXPECT_TRUE(dlg.m_bOwnerDisabledInRun);
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_EQ(NULL, dlg.m_hWnd);
        // The later blocks find their dialog by this same title, so a window left over here would
        // mislead them.
        EXPECT_EQ(NULL, ::FindWindowA(NULL, "throwing"));
    }

    // OnInitDialog throws: reported, and the dialog runs on until it is closed.
    {
        ThrowingDialog dlg(&owner);
        dlg.m_bThrowInInit = true;
        zt::ModalScript script;
        script.Then([&] {
            HWND h = ShownWindow("throwing");
            if (h == NULL)
                return false;
            zt::PressButton(h, IDCANCEL);
            return true;
        });
        script.Start();
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_TRUE(script.Finished());
        ASSERT_EQ(1u, TheApp().m_reports.size());
        EXPECT_EQ((UINT)WM_INITDIALOG, TheApp().m_reports[0].message);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // ReportScope covers the whole test; without this the next block would count two reports.
        TheApp().m_reports.clear();
    }

    // PreTranslateMessage throws inside the dialog's loop: reported, the loop goes on.
    {
        ThrowingDialog dlg(&owner);
        dlg.m_bThrowInPreTranslate = true;
        bool pinged = false;
        zt::ModalScript script;
        script
            .Then([&] {
                // The ping is posted, not sent: only messages taken from the queue pass through
                // PreTranslateMessage.
                HWND h = ShownWindow("throwing");
                if (h == NULL)
                    return false;
                ::PostMessageA(h, WM_PING, 0, 0);
                pinged = true;
                return true;
            })
            .Then([&] {
                // Waits for the report before pressing OK, so that IDOK as the result shows the
                // loop was still running after the exception.
                if (TheApp().m_reports.empty())
                    return false;
                zt::PressButton(::FindWindowA(NULL, "throwing"), IDOK);
                return true;
            });
        script.Start();
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_TRUE(pinged);
        ASSERT_EQ(1u, TheApp().m_reports.size());
        EXPECT_EQ((UINT)WM_PING, TheApp().m_reports[0].message);
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
    owner.DestroyWindow();
    ExpectTheProgramGoesOn();
}

namespace {
class ThrowingFileDialog : public CFileDialog
{
public:
    // OFN_ENABLEHOOK makes the system's dialog call back into the library, which is how
    // OnInitDialog gets called with the system's own code further up the stack.
    ThrowingFileDialog() : CFileDialog(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK) {}
    int m_nInits = 0;
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        throw std::runtime_error("the recent folders could not be read");
    }
};
} // namespace

TEST(ErrorBoundary, ACommonDialogsHookStopsWhatItsHandlersThrow)
{
    ReportScope reports;
    ThrowingFileDialog dlg;
    zt::ModalScript script;
    script.Then([&] {
        // In Explorer style m_hWnd is a child dialog; the visible window with the Cancel button is
        // its parent. The handle is NULL until the hook has attached it.
        HWND h = dlg.m_hWnd ? ::GetParent(dlg.m_hWnd) : NULL;
        if (h == NULL || !::IsWindowVisible(h))
            return false;
        zt::PressButton(h, IDCANCEL);
        return true;
    });
    script.Start();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    script.Stop();
    EXPECT_EQ(1, dlg.m_nInits);
    ASSERT_EQ(1u, TheApp().m_reports.size());
    EXPECT_EQ((UINT)WM_INITDIALOG, TheApp().m_reports[0].message);
    // Searches for the thrown text rather than comparing the whole, since the report puts the
    // general sentence before it.
    EXPECT_NE(std::string::npos, TheApp().m_reports[0].text.find("the recent folders could not be read"));
    ExpectTheProgramGoesOn();
}
