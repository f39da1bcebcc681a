// CQFileDialog on the real Explorer-style common dialog: what an accepted file records, what a
// cancel leaves, changing to a listed folder, the re-layout of the controls, the focus rule and
// broken history values.
#include "zt_testing.h"
#include "folder_fixtures.h"
#include "PuzzleFilter.h"
#include "QFileDialog.h"
#include <dlgs.h>
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Strings;

// The dialog with its inner state in view and the rectangles of the common dialog's controls
// recorded around each re-layout.
class ProbeDialog : public CQFileDialog
{
public:
    // The structure m_ofn points into this object's own m_szFile, so a probe must stay alive and
    // in place until DoModal has returned.
    explicit ProbeDialog(DWORD dwFlags = 0) : CQFileDialog(TRUE, NULL, NULL, dwFlags, NULL, NULL)
    {
        // An empty name opens the dialog with nothing typed, and after a cancel the tests look for
        // this same zero.
        m_szFile[0] = 0;
        // As the Import command sets it up.
        m_ofn.lpstrFilter = kPuzzleFilter;
        m_ofn.nFilterIndex = 0;
        m_ofn.lpstrFile = m_szFile;
        // Ten bytes less than the 2000 of m_szFile, so a path that fills the limit still ends
        // inside the buffer.
        m_ofn.nMaxFile = 1990;
        m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    }

    CMruComboBox& History() { return m_cmbRecentFolders; }
    int ControlLeft() const { return m_nControlLeft; }
    DWORD StructSize() const { return m_ofnEx.lStructSize; }
    int FileNameId() const { return m_nIdFileName; }
    // The flag is static and so shared by every dialog of the process. It is handed out by
    // reference because a test has to set it back before it can watch a first layout.
    static BOOL& FirstLayout() { return s_bFirstLayout; }

    struct Layout
    {
        std::map<int, CRect> before, after;  // common dialog controls, its client coordinates
        bool focusInHistory = false, focusInFileName = false;  // where the layout left the focus
    };
    // One entry for each WM_SIZE, oldest first. RunDialog also takes a non-empty list as the sign
    // that the dialog has been laid out.
    std::vector<Layout> m_layouts;
    // Where the file-name box stood before CQFileDialog's own OnInitDialog ran; the expected left
    // edge is worked out from it.
    CRect m_rectNameAtInit;
    std::vector<std::string> m_listAtInit;
    char m_szFile[2000];

    // An Explorer-style dialog hosts the extension window as its child, so m_hWnd is that child
    // and the common dialog is its parent. The CDM_ messages and the OK and Cancel presses have to
    // go to the parent.
    HWND CommonDialog() const { return ::GetParent(m_hWnd); }
    // Controls of both windows are converted to the common dialog's client coordinates, so their
    // edges can be compared directly. A control that does not exist gives an empty rectangle,
    // which the places-bar check relies on.
    CRect RectOf(int id, bool inExtension = false) const
    {
        HWND h = ::GetDlgItem(inExtension ? m_hWnd : CommonDialog(), id);
        CRect r;
        if (h == NULL)
            return r;
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(NULL, CommonDialog(), (LPPOINT)&r, 2);
        return r;
    }

protected:
    virtual BOOL OnInitDialog()
    {
        // The file-name box is a combo box (cmb13) on some systems and a plain edit (edt1) on
        // others. It is measured before the base call so that the base class cannot have moved it
        // yet.
        HWND hName = ::GetDlgItem(CommonDialog(), cmb13);
        m_rectNameAtInit = RectOf(hName ? cmb13 : edt1);
        BOOL b = CQFileDialog::OnInitDialog();
        // The list is copied while the window exists, because the tests compare it only after
        // DoModal has returned and the control is gone.
        for (int i = 0; i < m_cmbRecentFolders.GetCount(); ++i)
        {
            CString s;
            m_cmbRecentFolders.GetLBText(i, s);
            m_listAtInit.push_back((LPCTSTR)s);
        }
        return b;
    }

    // Stands in for the base class's WM_SIZE handler, so it has to call CQFileDialog::OnSize
    // itself, between the two measurements. Leaving that call out would leave the controls where
    // they were and make before and after equal.
    afx_msg void OnProbeSize(UINT nType, int cx, int cy)
    {
        Layout l;
        for (int id : { stc3, cmb13, edt1, stc2, cmb1, chx1, ctl1 })
            l.before[id] = RectOf(id);
        CQFileDialog::OnSize(nType, cx, cy);
        for (int id : { stc3, cmb13, edt1, stc2, cmb1, chx1, ctl1 })
            l.after[id] = RectOf(id);
        // The focus is read right after the layout because later messages or steps may move it.
        // The NULL checks matter: with no focus and no attached combo box, two NULL handles would
        // otherwise count as a match.
        HWND hFocus = ::GetFocus();
        HWND hFileName = ::GetDlgItem(CommonDialog(), m_nIdFileName);
        l.focusInHistory = hFocus != NULL && hFocus == m_cmbRecentFolders.m_hWnd;
        // In a combo box the focus sits in the inner edit control, not in the box itself, hence
        // the IsChild test.
        l.focusInFileName = hFocus != NULL && (hFocus == hFileName || ::IsChild(hFileName, hFocus));
        m_layouts.push_back(l);
    }

    DECLARE_MESSAGE_MAP()
};

// The derived map is searched first, so WM_SIZE arrives at OnProbeSize and not at the base class's
// handler.
BEGIN_MESSAGE_MAP(ProbeDialog, CQFileDialog)
    AFX_ON_WM(WM_SIZE, AfxSig_vwii, void (AFX_MSG_CALL CWnd::*)(UINT, int, int), OnProbeSize)
END_MESSAGE_MAP()

bool HasFileNameBox(HWND h) { return ::GetDlgItem(h, cmb13) != NULL || ::GetDlgItem(h, edt1) != NULL; }

// Works only while the dialog is up, since it asks the live control.
std::string FileNameText(ProbeDialog& dlg)
{
    return zt::WindowText(::GetDlgItem(dlg.CommonDialog(), dlg.FileNameId()));
}

std::string AskFolder(HWND hDlg)
{
    // Starts out empty, so a request that fills in nothing yields an empty string and not stray
    // bytes.
    char buf[MAX_PATH] = "";
    ::SendMessageA(hDlg, CDM_GETFOLDERPATH, sizeof(buf), (LPARAM)buf);
    return buf;
}

void TypeFileName(ProbeDialog& dlg, const std::string& text)
{
    ::SendMessageA(dlg.CommonDialog(), CDM_SETCONTROLTEXT, (WPARAM)dlg.FileNameId(), (LPARAM)text.c_str());
}

// Runs the dialog; steps run once it is up and laid out (the first gets the common dialog's
// window). Returns DoModal's result.
INT_PTR RunDialog(ProbeDialog& dlg, const std::vector<std::function<bool()>>& steps)
{
    zt::ModalScript script;
    // A step answers false for "not yet". This first one holds the others back until the extension
    // window exists, a layout has been recorded and the dialog is visible with a file-name box;
    // before that the steps would measure or type into missing controls.
    script.Then([&] {
        return dlg.m_hWnd != NULL && !dlg.m_layouts.empty() && ::IsWindowVisible(dlg.CommonDialog()) &&
               HasFileNameBox(dlg.CommonDialog());
    });
    for (const auto& step : steps)
        script.Then(step);
    // The script has to be started first, because DoModal does not return until the dialog closes.
    // For the same reason the last step passed in must close it.
    script.Start();
    INT_PTR result = dlg.DoModal();
    // Catches a dialog that closed early, when the values gathered by the steps would still be
    // their starting ones.
    EXPECT_TRUE(script.Finished()) << "the dialog ended before its steps";
    return result;
}

// The path is copied into the returned step, which runs long after this call has ended, while the
// dialog is held by reference and must outlive the script. Typing a full path makes the result
// independent of the folder being shown.
std::function<bool()> Accept(ProbeDialog& dlg, const std::string& path)
{
    return [&dlg, path] {
        TypeFileName(dlg, path);
        zt::PressButton(dlg.CommonDialog(), IDOK);
        return true;
    };
}

// Like Accept, this only builds the step; nothing is pressed until the script reaches it.
std::function<bool()> Cancel(ProbeDialog& dlg)
{
    return [&dlg] {
        zt::PressButton(dlg.CommonDialog(), IDCANCEL);
        return true;
    };
}

// Picks item i of the recent-folders list as the control reports a choice.
void PickFolder(ProbeDialog& dlg, int i)
{
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELENDOK that a
    // user's choice would cause is sent by hand. Both are sent, not posted, so the handler has
    // finished when this returns.
    HWND hCombo = ::GetDlgItem(dlg.m_hWnd, 1002);
    ::SendMessageA(hCombo, CB_SETCURSEL, i, 0);
    ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(1002, CBN_SELENDOK), (LPARAM)hCombo);
}

// Builds a section both for storing and for comparing. History({a, b}, b) gives Folder0000 = a,
// Folder0001 = b and Folder = b; an empty remembered folder leaves the value "Folder" out
// altogether.
fd::RegSection History(const Strings& folders, const std::string& remembered)
{
    fd::RegSection s;
    for (size_t i = 0; i < folders.size(); ++i)
        s[fd::EntryName("Folder", (int)i)] = fd::Sz(folders[i]);
    if (!remembered.empty())
        s["Folder"] = fd::Sz(remembered);
    return s;
}

// The history lives in the registry and would carry over from one test to the next, so it is
// deleted on both sides of each test.
class FileDialogTest : public testing::Test
{
protected:
    void SetUp() override { fd::DeleteHistory(); }
    void TearDown() override { fd::DeleteHistory(); }
};

// A file in the root of drive C:, removed again afterwards.
struct RootFile
{
    std::string path = "C:\\zt_root_test.sdk";
    RootFile()
    {
        // The file must really exist, as the probe sets OFN_FILEMUSTEXIST and the dialog would
        // refuse the name otherwise.
        HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        ::CloseHandle(h);
    }
    ~RootFile() { ::DeleteFileA(path.c_str()); }
};

// Each case starts with no history, so the whole section afterwards must be one entry and the same
// folder as the remembered one. A file in the root of a drive is recorded as "C:", without a
// backslash.
TEST_F(FileDialogTest, AnAcceptedFileRecordsItsFolderOnTopAndAsTheRememberedOne)
{
    fd::ScratchDir dir;
    RootFile root;
    dir.Folder("My Puzzles");
    struct Case
    {
        const char* name;
        std::string file, folder;
    } cases[] = {
        { "folder", dir.File("Data", "p.sdk"), dir.Path() + "\\Data" },
        { "folder with blanks", dir.File("My Puzzles", "two words.txt"), dir.Path() + "\\My Puzzles" },
        { "root of a drive", root.path, "C:" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        ProbeDialog dlg;
        EXPECT_EQ(IDOK, RunDialog(dlg, { Accept(dlg, c.file) }));
        EXPECT_EQ(c.file, std::string(dlg.m_szFile));
        EXPECT_EQ(fd::RegSection(History({ c.folder }, c.folder)), fd::ReadHistory())
            << fd::Describe(fd::ReadHistory());
    }
}

// All cases start from { data, other } with other remembered. A file in Data leaves the order
// alone, one in Other swaps the two, and one in New pushes both down to give { fresh, data, other
// }. The remembered folder always ends up equal to the top entry.
TEST_F(FileDialogTest, AcceptingMovesTheFolderToTheTopOnlyWhenItIsNotThereAlready)
{
    fd::ScratchDir dir;
    std::string data = dir.Folder("Data"), other = dir.Folder("Other"), fresh = dir.Folder("New");
    struct Case
    {
        std::string file;
        Strings after;
    } cases[] = {
        { dir.File("Data", "second.sdk"), { data, other } },
        { dir.File("Other", "third.sdk"), { other, data } },
        { dir.File("New", "fourth.sdk"), { fresh, data, other } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        fd::DeleteHistory();
        fd::WriteHistory(History({ data, other }, other));
        ProbeDialog dlg;
        // Neither a valid index nor CB_ERR (-1), so a step that never ran cannot pass for a
        // selection.
        int selectedAtOpen = -2;
        EXPECT_EQ(IDOK, RunDialog(dlg, { [&] {
                                             selectedAtOpen = dlg.History().GetCurSel();
                                             return true;
                                         },
                                         Accept(dlg, c.file) }));
        EXPECT_EQ((Strings{ data, other }), dlg.m_listAtInit);
        // Index 1 is other, the remembered folder, although data stands on top of the list.
        EXPECT_EQ(1, selectedAtOpen) << "the remembered folder is selected again";
        EXPECT_EQ(History(c.after, c.after[0]), fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
    }
}

// The second case really changes folder before cancelling, which shows that browsing through the
// list alone neither reorders the history nor alters the remembered folder.
TEST_F(FileDialogTest, CancelReturnsCancelAndWritesNothing)
{
    fd::ScratchDir dir;
    std::string data = dir.Folder("Data"), other = dir.Folder("Other");
    const fd::RegSection before = History({ data, other }, data);
    struct Case
    {
        const char* name;
        bool pickFirst;
    } cases[] = { { "at once", false }, { "after changing folder through the list", true } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        fd::WriteHistory(before);
        ProbeDialog dlg;
        std::string folderSeen;
        EXPECT_EQ(IDCANCEL, RunDialog(dlg, { [&] {
                                                if (c.pickFirst)
                                                {
                                                    PickFolder(dlg, 1);
                                                    // Read before the cancel, since the question can
                                                    // only be put to an open dialog.
                                                    folderSeen = AskFolder(dlg.CommonDialog());
                                                }
                                                return true;
                                            },
                                            Cancel(dlg) }));
        if (c.pickFirst)
        {
            EXPECT_EQ(other, folderSeen);
        }
        EXPECT_EQ(0, dlg.m_szFile[0]);
        EXPECT_EQ(before, fd::ReadHistory()) << fd::Describe(fd::ReadHistory());
    }
}

// Picks count from 0 in the stored order: 0 is data, 1 is other, 2 is doomed. When the picked
// folder is gone, the dialog stays in its starting folder but the selection remains on the item
// picked, and the typed name comes back in either event.
TEST_F(FileDialogTest, PickingAListedFolderChangesToItAndGivesBackTheTypedName)
{
    fd::ScratchDir dir;
    std::string data = dir.Folder("Data"), other = dir.Folder("Other"), doomed = dir.Folder("Doomed");
    struct Case
    {
        const char* name;
        std::string typed;
        int pick;
        bool removeFirst;  // the folder goes away while the dialog is open
        std::string folderAfter;  // empty: the folder the dialog started in
        std::string nameAfter;
    } cases[] = {
        { "typed name", "typed name.sdk", 1, false, other, "typed name.sdk" },
        { "nothing typed", "", 2, false, doomed, "" },
        { "long name, cut to 518", std::string(600, 'n'), 1, false, other, std::string(518, 'n') },
        { "folder gone since opening", "kept.sdk", 2, true, "", "kept.sdk" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        fd::WriteHistory(History({ data, other, doomed }, ""));
        // A case that removes the folder would spoil the ones after it. It must be back before the
        // dialog opens, because missing folders are left out of the list and the pick numbers
        // would then be wrong.
        if (!fd::ScratchDir::Exists(doomed))
            doomed = dir.Folder("Doomed");
        ProbeDialog dlg;
        // Fixes the starting folder that an empty folderAfter stands for. Only the pointer is
        // stored here, so data must not change while the dialog runs.
        dlg.m_ofn.lpstrInitialDir = data.c_str();
        std::string folderAfter, nameAfter, typedBack;
        int selectedAfter = -2;
        RunDialog(dlg, { [&] {
                            TypeFileName(dlg, c.typed);
                            // Read back before the pick to show that the box itself holds all 600
                            // characters; the cut to 518 then belongs to the change of folder and
                            // not to the typing.
                            typedBack = FileNameText(dlg);
                            if (c.removeFirst)
                                ::RemoveDirectoryA(doomed.c_str());
                            PickFolder(dlg, c.pick);
                            folderAfter = AskFolder(dlg.CommonDialog());
                            nameAfter = FileNameText(dlg);
                            selectedAfter = dlg.History().GetCurSel();
                            return true;
                        },
                        Cancel(dlg) });
        ASSERT_EQ(c.typed, typedBack) << "the file-name box takes the whole typed name";
        EXPECT_EQ(c.folderAfter.empty() ? data : c.folderAfter, folderAfter);
        EXPECT_EQ(c.nameAfter, nameAfter);
        EXPECT_EQ(c.pick, selectedAfter);
    }
}

TEST_F(FileDialogTest, TheControlsShareOneLeftEdgeAndTheHistoryRowRepeatsTheRowGap)
{
    OSVERSIONINFOA vi = {};
    // GetVersionEx checks this size and fails when it is not set.
    vi.dwOSVersionInfoSize = sizeof(vi);
    ASSERT_TRUE(::GetVersionExA(&vi));
    const bool detected = vi.dwPlatformId == VER_PLATFORM_WIN32_NT && vi.dwMajorVersion >= 5;

    struct Case
    {
        const char* name;
        int override_;
        DWORD flags;
        bool win2000;
    } cases[] = {
        { "detected system", 0, 0, detected },
        { "as before Windows 2000", 1, 0, false },
        { "as Windows 2000, read-only box hidden", 2, OFN_HIDEREADONLY, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProbeDialog dlg(c.flags);
        // Has to be set before the dialog is asked about the system or run, since the structure
        // size and the left edge both depend on the answer.
        dlg.m_nSystemOverride = c.override_;
        EXPECT_EQ(c.win2000, dlg.IsWin2000OrLater() != FALSE);
        // F and T are the file-name and file-type boxes, H the history list, and FL, TL and HL
        // their labels; R is the read-only box, P the places bar. These and the extension are in
        // the common dialog's client coordinates, W alone in screen coordinates.
        CRect F, FL, T, TL, H, HL, R, P, W, extension;
        CPoint clientOrigin;
        bool hasPlaces = false;
        // Everything is measured inside a step, because the windows no longer exist once DoModal
        // returns.
        RunDialog(dlg, { [&] {
                            HWND hDlg = dlg.CommonDialog();
                            F = dlg.RectOf(dlg.FileNameId());
                            FL = dlg.RectOf(stc3);
                            T = dlg.RectOf(cmb1);
                            TL = dlg.RectOf(stc2);
                            H = dlg.RectOf(1002, true);
                            HL = dlg.RectOf(1001, true);
                            R = dlg.RectOf(chx1);
                            hasPlaces = ::GetDlgItem(hDlg, ctl1) != NULL;
                            P = dlg.RectOf(ctl1);
                            ::GetWindowRect(hDlg, &W);
                            ::ClientToScreen(hDlg, &clientOrigin);
                            ::GetWindowRect(dlg.m_hWnd, &extension);
                            ::MapWindowPoints(NULL, hDlg, (LPPOINT)&extension, 2);
                            return true;
                        },
                        Cancel(dlg) });
        ASSERT_FALSE(dlg.m_layouts.empty());
        // The common dialog arranges its controls after the first sizes; the last layout saw them
        // in place.
        const ProbeDialog::Layout& last = dlg.m_layouts.back();
        // In a 32-bit build the structure grew by three 4-byte members with Windows 2000: 76 + 12
        // = 88.
        EXPECT_EQ(c.win2000 ? 88u : 76u, dlg.StructSize());
        // On the older layout the shared edge lies 8 pixels to the right of where the name box
        // began; on the newer one it is that position itself.
        EXPECT_EQ(dlg.m_rectNameAtInit.left + (c.win2000 ? 0 : 8), dlg.ControlLeft());
        const int L = dlg.ControlLeft();
        EXPECT_EQ(CPoint(0, 0), extension.TopLeft()) << "the extension window sits at the dialog's origin";

        // One left edge; labels end 2 pixels before it; rows keep their tops and right edges.
        EXPECT_EQ(L, F.left);
        EXPECT_EQ(L, T.left);
        EXPECT_EQ(L, H.left);
        EXPECT_EQ(L - 2, FL.right);
        EXPECT_EQ(L - 2, TL.right);
        EXPECT_EQ(L - 2, HL.right);
        EXPECT_EQ(last.before.at(cmb1).right, T.right);
        EXPECT_EQ(last.before.at(cmb1).top, T.top);
        EXPECT_EQ(last.before.at(stc2).left, TL.left);

        // The history row lies under the file-type row as that one lies under the file-name row.
        const int GB = T.top - F.bottom, GL = TL.top - FL.bottom;
        EXPECT_EQ(T.bottom + GB, H.top);
        EXPECT_EQ(T.right, H.right);
        EXPECT_EQ(TL.left, HL.left);
        EXPECT_EQ(TL.bottom + GL, HL.top);

        // With OFN_HIDEREADONLY the box is compared across every layout, not just the last, so a
        // single move would show.
        if (c.flags & OFN_HIDEREADONLY)
        {
            for (const auto& l : dlg.m_layouts)
                EXPECT_EQ(l.before.at(chx1), l.after.at(chx1)) << "the hidden read-only box stays put";
        }
        else
        {
            // A visible read-only box goes one row gap under the history list and spans from the
            // shared edge to the right edge of the file-type box, keeping its former height.
            EXPECT_EQ(CRect(L, H.bottom + GB, T.right, H.bottom + GB + last.before.at(chx1).Height()), R);
        }

        // The places bar is moved only where the dialog has one.
        if (hasPlaces)
        {
            // Only the lower edge may change: the bar is stretched or cut to end level with the
            // history list.
            const CRect& P0 = last.before.at(ctl1);
            EXPECT_EQ(CRect(P0.left, P0.top, P0.right, H.bottom), P);
        }
        else
            EXPECT_TRUE(P.IsRectNull());

        // The dialog ends half a history row below it; only its height changed.
        CRect S = H + clientOrigin;
        // The half is an integer division: a row 21 pixels high that ends at 500 puts the bottom
        // of the dialog at 510.
        EXPECT_EQ(S.bottom + (S.bottom - S.top) / 2, W.bottom);
    }
}

// The flag belongs to the process, so an earlier test has normally used it up. One dialog with two
// layouts and then a second dialog tell "first of the run" apart from "first of each dialog".
TEST_F(FileDialogTest, OnlyTheFirstLayoutOfARunFocusesTheHistoryList)
{
    fd::ScratchDir dir;
    fd::WriteHistory(History({ dir.Folder("Data") }, ""));
    ProbeDialog::FirstLayout() = TRUE;  // as at the start of a program run

    // First dialog: its first layout, then one after the user widened the dialog.
    ProbeDialog first;
    size_t layoutsBeforeResize = 0;
    RunDialog(first, { [&] {
                          // Counted just before the resize, so that the next step can wait for a
                          // layout that the wider window caused.
                          layoutsBeforeResize = first.m_layouts.size();
                          CRect w;
                          ::GetWindowRect(first.CommonDialog(), &w);
                          ::SetWindowPos(first.CommonDialog(), NULL, 0, 0, w.Width() + 40, w.Height(),
                                         SWP_NOMOVE | SWP_NOZORDER);
                          return true;
                      },
                      [&] { return first.m_layouts.size() > layoutsBeforeResize; }, Cancel(first) });
    // Needed before indexing below: layout 0 and the last one must be different entries.
    ASSERT_GE(first.m_layouts.size(), 2u);
    EXPECT_FALSE(ProbeDialog::FirstLayout());

    // A later dialog of the same run.
    ProbeDialog second;
    RunDialog(second, { Cancel(second) });
    ASSERT_FALSE(second.m_layouts.empty());

    // The focus each layout left, read while the dialogs were up.
    struct Seen
    {
        const char* name;
        ProbeDialog* dlg;
        size_t layout;
        bool history;
    } seen[] = {
        { "first layout", &first, 0, true },
        { "after resizing", &first, first.m_layouts.size() - 1, false },
        { "next dialog", &second, 0, false },
    };
    for (const Seen& s : seen)
    {
        SCOPED_TRACE(s.name);
        const ProbeDialog::Layout& l = s.dlg->m_layouts[s.layout];
        EXPECT_EQ(s.history, l.focusInHistory);
        // Checks the other side too: when the history list does not have the focus, the file-name
        // box must, so focus lost to some third control fails the test.
        EXPECT_EQ(!s.history, l.focusInFileName);
    }
}

// Reading stops at the first entry that is absent or not a string, while an entry that is too long
// or names a missing folder is merely skipped. Accepting a file in Data then rewrites the list
// from the top, and leftover entries must be gone.
TEST_F(FileDialogTest, BrokenHistoryValuesStillOpenListWhatIsValidAndAreWrittenBackClean)
{
    fd::ScratchDir dir;
    const std::string other = dir.Folder("Other"), data = dir.Folder("Data");
    const std::string file = dir.File("Data", "p.sdk");
    const std::string gone1 = dir.Path() + "\\Gone1", gone2 = dir.Path() + "\\Gone2";
    const std::string longValue(5000, 'x');
    // Far larger than the buffer ReadHistory uses, so the comparison can succeed only if the save
    // has replaced or removed these values.
    const std::string hugePath = "C:\\" + std::string(1 << 20, 'x');

    struct Case
    {
        const char* name;
        std::function<void()> store;
        // What the control shows at opening, against the complete registry section after accepting
        // a file in Data. In the gap case Folder0002 is never reached, so only other is listed,
        // and the save leaves { data, other } with no Folder0002.
        Strings listed;
        fd::RegSection after;
    };
    // The store functions capture the strings above by reference, so the megabyte value is not
    // copied into each case; they must run inside this test.
    std::vector<Case> cases = {
        { "first entry of the wrong type ends the list",
          [&] {
              fd::SetDword("Folder0000", 5);
              fd::SetSz("Folder0001", other);
          },
          {},
          History({ data }, data) },
        { "wrong type in the middle is overwritten",
          [&] {
              fd::SetSz("Folder0000", other);
              fd::SetDword("Folder0001", 7);
              fd::SetSz("Folder0002", data);
          },
          { other },
          History({ data, other }, data) },
        { "very long values",
          [&] {
              fd::SetSz("Folder0000", longValue);
              fd::SetSz("Folder0001", other);
              fd::SetSz("Folder", longValue);
          },
          { other },
          History({ data, other }, data) },
        { "values longer than any path (a megabyte)",
          [&] {
              fd::SetSz("Folder0000", hugePath);
              fd::SetSz("Folder0001", other);
              fd::SetSz("Folder", hugePath);
          },
          { other },
          History({ data, other }, data) },
        { "a gap",
          [&] {
              fd::SetSz("Folder0000", other);
              fd::SetSz("Folder0002", data);
          },
          { other },
          History({ data, other }, data) },
        { "missing folders",
          [&] {
              fd::SetSz("Folder0000", gone1);
              fd::SetSz("Folder0001", other);
              fd::SetSz("Folder0002", gone2);
              fd::SetSz("Folder", gone1);
          },
          { other },
          History({ data, other }, data) },
        { "a remembered value of the wrong type",
          [&] {
              fd::SetSz("Folder0000", other);
              fd::SetDword("Folder", 1);
          },
          { other },
          History({ data, other }, data) },
    };

    // More than a thousand entries: 50 are listed and the save clears up to index 999; what lies
    // at 1000 and above is never touched.
    {
        // The expected section stays empty here and is filled in below, since it needs a loop. The
        // entries are all the same folder, and such duplicates are listed as they stand.
        Case many{ "past 1000 entries",
                   [&] {
                       for (int i = 0; i < 1005; ++i)
                           fd::SetSz(fd::EntryName("Folder", i).c_str(), other);
                   },
                   Strings(50, other), {} };
        // Still 50 after the save: data comes in front, 49 of the equal entries follow and the
        // last one drops out. Indexes 50 to 999 are cleared, so only 1000 to 1004 are added to the
        // expectation.
        Strings after(50, other);
        after[0] = data;
        many.after = History(after, data);
        for (int i = 1000; i < 1005; ++i)
            many.after[fd::EntryName("Folder", i)] = fd::Sz(other);
        cases.push_back(many);
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fd::DeleteHistory();
        // Runs after the deletion, so each case sees its own values only.
        c.store();
        ProbeDialog dlg;
        EXPECT_EQ(IDOK, RunDialog(dlg, { Accept(dlg, file) }));
        EXPECT_EQ(c.listed, dlg.m_listAtInit);
        fd::RegSection got = fd::ReadHistory();
        EXPECT_EQ(c.after, got) << fd::Describe(got);
    }
}

// Uses CQFileDialog itself with an owner window, as the probe always passes NULL for it.
TEST_F(FileDialogTest, TheOwnerIsEnabledAndTheFocusRestoredAfterwards)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL));
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner.m_hWnd, (HMENU)5,
                                   AfxGetInstanceHandle(), NULL);
    ::SetFocus(hEdit);
    // Without the focus in the edit control at this point, the check at the end would prove
    // nothing.
    ASSERT_EQ(hEdit, ::GetFocus());

    CQFileDialog dlg(TRUE, NULL, NULL, 0, NULL, &owner);
    char file[2000] = "";
    dlg.m_ofn.lpstrFile = file;
    dlg.m_ofn.nMaxFile = 1990;
    bool ownerDisabledWhileUp = false;
    zt::ModalScript script;
    script.Then([&] {
              // Before the extension window exists there is no parent to ask for, so the step
              // answers false and is tried again.
              HWND h = dlg.m_hWnd ? ::GetParent(dlg.m_hWnd) : NULL;
              if (h == NULL || !::IsWindowVisible(h))
                  return false;
              // Noted while the dialog is up, because the owner is enabled again by the time
              // DoModal returns.
              ownerDisabledWhileUp = !::IsWindowEnabled(owner.m_hWnd);
              EXPECT_EQ(owner.m_hWnd, ::GetWindow(h, GW_OWNER));
              zt::PressButton(h, IDCANCEL);
              return true;
          });
    script.Start();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(ownerDisabledWhileUp);
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_EQ(hEdit, ::GetFocus());
    // MFC keeps the dialog object here until its window has been attached. A pointer left behind
    // would outlive the local dialog.
    EXPECT_EQ(NULL, AfxGetThreadState()->m_pAlternateWndInit);
    // Destroys the edit control along with it, before the CWnd object goes out of scope.
    owner.DestroyWindow();
}

// The plain library class: the filter in '|' form, a hook that can refuse a name, and the
// chosen file's parts.
class RefusingDialog : public CFileDialog
{
public:
    RefusingDialog(LPCTSTR lpszFilter) : CFileDialog(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, lpszFilter) {}
    int m_nRefusals = 1;
    Strings m_offered;

protected:
    virtual BOOL OnFileNameOK()
    {
        // Recorded before the answer is given, so refused names are in the list as well as the
        // accepted one.
        m_offered.push_back((LPCTSTR)GetPathName());
        // The count is compared first and lowered afterwards. With 1 the first call gives 1 > 0
        // and refuses; the second gives 0 > 0, which is false, and lets the dialog close.
        return m_nRefusals-- > 0;  // nonzero keeps the dialog open
    }
};

TEST_F(FileDialogTest, APlainFileDialogAsksItsHookBeforeAcceptingAName)
{
    fd::ScratchDir dir;
    std::string first = dir.File("Data", "first.sdk"), second = dir.File("Data", "second.txt");
    // Pairs of description and pattern separated by '|', with a double '|' at the end.
    RefusingDialog dlg("Puzzles (*.sdk)|*.sdk|Text (*.txt)|*.txt||");
    bool stillOpenAfterRefusal = false;
    std::string filterShown;
    zt::ModalScript script;
    // Gives NULL until the extension window exists, so each step can ask afresh and need not keep
    // a handle.
    auto common = [&] { return dlg.m_hWnd ? ::GetParent(dlg.m_hWnd) : NULL; };
    script
        .Then([&] {
            HWND h = common();
            if (h == NULL || !::IsWindowVisible(h))
                return false;
            filterShown = zt::WindowText(::GetDlgItem(h, cmb1));
            ::SendMessageA(h, CDM_SETCONTROLTEXT, ::GetDlgItem(h, cmb13) ? cmb13 : edt1, (LPARAM)first.c_str());
            zt::PressButton(h, IDOK);
            return true;
        })
        .Then([&] { return dlg.m_offered.size() == 1; })
        .Then([&] {
            // Reached only after the hook has been asked once, so a window that is still visible
            // here has survived the refusal.
            HWND h = common();
            stillOpenAfterRefusal = h != NULL && ::IsWindowVisible(h);
            ::SendMessageA(h, CDM_SETCONTROLTEXT, ::GetDlgItem(h, cmb13) ? cmb13 : edt1, (LPARAM)second.c_str());
            zt::PressButton(h, IDOK);
            return true;
        });
    script.Start();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(script.Finished());
    // The box shows only the description of the first pair, which proves that the string was split
    // at the '|' signs.
    EXPECT_EQ("Puzzles (*.sdk)", filterShown);
    EXPECT_TRUE(stillOpenAfterRefusal);
    // Exactly one question for each press of OK, in order.
    EXPECT_EQ((Strings{ first, second }), dlg.m_offered);
    EXPECT_EQ(second, std::string(dlg.GetPathName()));
    EXPECT_EQ("second.txt", std::string(dlg.GetFileName()));
    // The extension comes without its dot, and the title below without dot and extension.
    EXPECT_EQ("txt", std::string(dlg.GetFileExt()));
    EXPECT_EQ("second", std::string(dlg.GetFileTitle()));
    EXPECT_EQ(dir.Path() + "\\Data", std::string(dlg.GetFolderPath()));
    // The object must have let go of its window once the dialog has closed.
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

} // namespace
