// Over-long file names typed or pasted into the file-name box of both import dialogs (the
// recent-folders dialog and a plain CFileDialog set up as the document frame's import, in
// Explorer and old style): the box keeps to a path's length, Open with the longest name it
// takes neither crashes nor ends the dialog, and a longer paste is refused whole.
#include "zt_testing.h"
#include "folder_fixtures.h"
#include "PuzzleFilter.h"
#include "QFileDialog.h"
#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

enum Kind { kRecentFolders, kPlainExplorer, kPlainOldStyle };

// The import dialogs as their commands set them up: buffer of 2,000, nMaxFile 1990.
struct ImportSetup
{
    char szFile[2000] = "";
    template <class D> void Apply(D& dlg, const std::string& folder, bool explorer)
    {
        dlg.m_ofn.lpstrFilter = kPuzzleFilter;
        dlg.m_ofn.nFilterIndex = 0;
        dlg.m_ofn.lpstrFile = szFile;
        dlg.m_ofn.nMaxFile = 1990;
        dlg.m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        if (!explorer)
            dlg.m_ofn.Flags &= ~(DWORD)(OFN_EXPLORER | OFN_ENABLETEMPLATE);
        dlg.m_ofn.lpstrInitialDir = folder.c_str();
    }
};

// The common dialog window of a running dialog: the extension's parent in Explorer style.
HWND CommonDialogOf(CFileDialog& dlg)
{
    if (dlg.m_hWnd == NULL || !::IsWindow(dlg.m_hWnd))
        return NULL;
    return (::GetWindowLongA(dlg.m_hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(dlg.m_hWnd) : dlg.m_hWnd;
}

HWND FileNameBox(HWND hDlg)
{
    HWND h = ::GetDlgItem(hDlg, cmb13);
    return h != NULL ? h : ::GetDlgItem(hDlg, edt1);
}

// The edit field that takes the keys: the extended or plain combo's edit, or the box itself.
HWND FileNameEdit(HWND hDlg)
{
    HWND hBox = FileNameBox(hDlg);
    char cls[32] = "";
    ::GetClassNameA(hBox, cls, sizeof(cls));
    if (lstrcmpiA(cls, WC_COMBOBOXEXA) == 0)
        return (HWND)::SendMessageA(hBox, CBEM_GETEDITCONTROL, 0, 0);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (hBox != NULL && ::GetComboBoxInfo(hBox, &info) && info.hwndItem != NULL)
        return info.hwndItem;
    return hBox;
}

// A message box the common dialog shows over itself (it is itself a #32770 in old style).
HWND MessageBoxOver(HWND hDlg)
{
    HWND h = hDlg != NULL ? ::GetWindow(hDlg, GW_ENABLEDPOPUP) : NULL;
    return h != hDlg ? h : NULL;
}

struct Outcome
{
    size_t held = 0;            // characters the box holds after typing or pasting
    bool aliveAfterOpen = false;  // the dialog still up after Open (and any message box), or the paste
    bool ran = false;
};

// Types text into the box and presses Open, answering a message box if one comes, or pastes
// it; then cancels. The test process itself is what a crash would end.
Outcome Drive(CFileDialog& dlg, const std::string& text, bool paste)
{
    Outcome out;
    int waited = 0;
    zt::ModalScript script;
    script
        .Then([&] {
            HWND h = CommonDialogOf(dlg);
            return h != NULL && ::IsWindowVisible(h) && FileNameEdit(h) != NULL;
        })
        .Then([&] {
            HWND h = CommonDialogOf(dlg);
            HWND hEdit = FileNameEdit(h);
            ::SetFocus(hEdit);
            ::SetWindowTextA(hEdit, "");  // old style starts with the filter's patterns
            if (paste)
            {
                zt::PutClipboardText(text);
                ::SendMessageA(hEdit, WM_PASTE, 0, 0);
            }
            else
                for (char c : text)
                    ::SendMessageA(hEdit, WM_CHAR, (WPARAM)(BYTE)c, 1);
            out.held = (size_t)::GetWindowTextLengthA(hEdit);
            if (!paste)
                zt::PressButton(h, IDOK);
            return true;
        })
        .Then([&] {
            if (HWND hBox = MessageBoxOver(CommonDialogOf(dlg)))
            {
                zt::PressButton(hBox, IDOK);
                return true;
            }
            return paste || ++waited > 20;  // no box: Open has done what it does
        })
        .Then([&] {
            HWND h = CommonDialogOf(dlg);
            if (MessageBoxOver(h) != NULL)
                return false;
            out.aliveAfterOpen = h != NULL && ::IsWindowVisible(h);
            out.ran = true;
            if (h != NULL)
                zt::PressButton(h, IDCANCEL);
            return true;
        });
    script.Start();
    dlg.DoModal();
    return out;
}

// An Import dialog of kind on folder, text typed or pasted into its name box, then Open.
Outcome DriveImport(Kind kind, const std::string& folder, const std::string& text, bool paste)
{
    ImportSetup setup;
    if (kind == kRecentFolders)
    {
        CQFileDialog dlg(TRUE, NULL, NULL, 0, NULL, NULL);
        setup.Apply(dlg, folder, true);
        return Drive(dlg, text, paste);
    }
    CFileDialog dlg(TRUE, NULL, NULL, 0, NULL, NULL);
    setup.Apply(dlg, folder, kind == kPlainExplorer);
    return Drive(dlg, text, paste);
}

TEST(LongFileNameTest, TheFileNameBoxKeepsToAPathAndOpenNeitherCrashesNorLosesTheDialog)
{
    fd::ScratchDir dir;
    std::string folder = dir.Folder("Data");
    const size_t kMaxName = MAX_PATH - 1;
    struct Case
    {
        const char* name;
        Kind kind;
        size_t typed;
    } cases[] = {
        { "recent-folders dialog, 300", kRecentFolders, 300 },
        { "recent-folders dialog, 2000", kRecentFolders, 2000 },
        { "plain dialog, 300", kPlainExplorer, 300 },
        { "plain dialog, 2000", kPlainExplorer, 2000 },
        { "old style, 300", kPlainOldStyle, 300 },
        { "old style, 2000", kPlainOldStyle, 2000 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        Outcome out = DriveImport(c.kind, folder, std::string(c.typed, 'q'), false);
        ASSERT_TRUE(out.ran) << "the script did not get to the end";
        EXPECT_EQ(kMaxName, out.held);
        EXPECT_TRUE(out.aliveAfterOpen);
    }
    fd::DeleteHistory();
}

TEST(LongFileNameTest, APasteLongerThanTheBoxTakesIsRefusedWhole)
{
    fd::ScratchDir dir;
    std::string folder = dir.Folder("Data");
    struct Case
    {
        const char* name;
        Kind kind;
        size_t pasted, held;
    } cases[] = {
        { "recent-folders dialog, fits", kRecentFolders, 40, 40 },
        { "old style, fits", kPlainOldStyle, 40, 40 },
        { "recent-folders dialog, too long", kRecentFolders, 300, 0 },
        { "plain dialog, too long", kPlainExplorer, 2000, 0 },
        { "old style, too long", kPlainOldStyle, 300, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        Outcome out = DriveImport(c.kind, folder, std::string(c.pasted, 'p'), true);
        ASSERT_TRUE(out.ran) << "the script did not get to the end";
        EXPECT_EQ(c.held, out.held);
        EXPECT_TRUE(out.aliveAfterOpen);
    }
    fd::DeleteHistory();
}

} // namespace
