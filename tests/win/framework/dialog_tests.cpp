// Modal dialogs on the library's own loop: ended from OnInitDialog (no loop, never shown) or
// from a button; the owner is disabled for the run and enabled after it.
#include "fw_testing.h"
#include <gtest/gtest.h>

using namespace fwtest;

namespace {

class TestDialog : public TemplateDialog
{
public:
    explicit TestDialog(CWnd* pOwner) : TemplateDialog("modal", pOwner) {}
    int m_nEndInInit = 0; // 0: stays open
    int m_nLoops = 0;
    // Starts as true, so a false value afterwards proves that OnInitDialog ran and found the
    // window hidden.
    bool m_bVisibleInInit = true;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bVisibleInInit = IsWindowVisible() != FALSE;
        // The base class has run and the visibility has been noted by now. The value given to
        // EndDialog is what DoModal returns, 17 in the first test.
        if (m_nEndInInit != 0)
            EndDialog(m_nEndInInit);
        return TRUE;
    }
    // Counts entries into the loop and otherwise leaves it alone: 0 when the run ended during
    // initialization, 1 when a button ended it.
    int RunModalLoop(DWORD dwFlags) override
    {
        ++m_nLoops;
        return CDialog::RunModalLoop(dwFlags);
    }
};

} // namespace

TEST(ModalDialog, EndDialogFromOnInitDialogEndsTheRunBeforeItsLoop)
{
    LoggingWnd owner;
    ASSERT_TRUE(CreateTopLevel(owner, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    TestDialog dlg(&owner);
    dlg.m_nEndInInit = 17;
    EXPECT_EQ(17, dlg.DoModal());
    EXPECT_EQ(0, dlg.m_nLoops);
    EXPECT_FALSE(dlg.m_bVisibleInInit);
    EXPECT_EQ(NULL, dlg.m_hWnd);
    // FindWindowA finds hidden windows too, so NULL means that the dialog is gone and not merely
    // invisible.
    EXPECT_EQ(NULL, ::FindWindowA(NULL, "modal"));
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(ModalDialog, AButtonEndsTheRunAndTheOwnerIsDisabledOnlyMeanwhile)
{
    LoggingWnd owner;
    ASSERT_TRUE(CreateTopLevel(owner, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    TestDialog dlg(&owner);
    bool ownerDisabled = false;
    zt::ModalScript script;
    script.Then([&] {
        HWND h = ShownWindow("modal");
        if (h == NULL)
            return false;
        // Must be read before the press, because the owner is enabled again once the dialog ends.
        ownerDisabled = !owner.IsWindowEnabled();
        zt::PressButton(h, IDOK);
        return true;
    });
    // Has to come before DoModal, which does not return until the dialog has ended.
    script.Start();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(1, dlg.m_nLoops);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(NULL, dlg.m_hWnd);
    owner.DestroyWindow();
}
