// The document side: the recent-file list in the menu and the profile, a recent file opened
// into the frame that exists, nothing ever asking to save, the About box, and print setup.
#include "sdi_fixture.h"
#include "link_testing.h"
#include "import_hook.h"

using namespace sditest;

namespace {
const int kRecentPos = 6; // "Recent File" in the File popup

std::string RegistryString(const char* key, const char* value)
{
    char buf[MAX_PATH] = "";
    DWORD size = sizeof(buf), type = 0;
    HKEY h = NULL;
    // The marks for a missing key and a missing value contain angle brackets, which no Windows
    // file name can, so they are never mistaken for a stored path.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return "<no key>";
    LONG r = ::RegQueryValueExA(h, value, NULL, &type, (LPBYTE)buf, &size);
    ::RegCloseKey(h);
    // A value too long for buf makes the query fail, so it also comes back as "<no value>".
    return r == ERROR_SUCCESS ? std::string(buf) : std::string("<no value>");
}
}

TEST(SdiRecentFiles, GrayedWhileEmptyThenListedNewestFirstAndKeptInTheProfile)
{
    // Declared before the session and therefore destroyed after it, here and in the tests below.
    Files files;
    std::string first = files.File("first.sdk", kValid);
    std::string second = files.File("second.sdk", kValid);
    Session s;
    ASSERT_TRUE(s.Started());

    HMENU hFile = s.OpenPopup(0);
    EXPECT_EQ("Recent File", MenuText(hFile, kRecentPos));
    EXPECT_TRUE(MenuGrayed(hFile, kRecentPos));
    EXPECT_EQ(9, ::GetMenuItemCount(hFile));

    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(first.c_str()));
    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(second.c_str()));
    hFile = s.OpenPopup(0);
    EXPECT_EQ(10, ::GetMenuItemCount(hFile)) << "two entries in place of one item";
    EXPECT_EQ("&1 " + second, MenuText(hFile, kRecentPos));
    EXPECT_EQ("&2 " + first, MenuText(hFile, kRecentPos + 1));
    EXPECT_FALSE(MenuGrayed(hFile, kRecentPos));
    EXPECT_FALSE(MenuGrayed(hFile, kRecentPos + 1));
    EXPECT_EQ(ID_FILE_MRU_FILE1 + 1, ::GetMenuItemID(hFile, kRecentPos + 1));
    // The entries sit at positions 6 and 7 and the separator at 8, which puts Exit at 9, the last
    // of the ten items.
    EXPECT_EQ(ID_APP_EXIT, ::GetMenuItemID(hFile, kRecentPos + 3));

    // Written under the program's key when it ends; read back at the next start.
    App().SaveStdProfileSettings();
    const char kKey[] = "Software\\Brantwell\\ZentileSDI\\Recent File List";
    EXPECT_EQ(second, RegistryString(kKey, "File1"));
    EXPECT_EQ(first, RegistryString(kKey, "File2"));
    EXPECT_EQ("<no value>", RegistryString(kKey, "File3"));
    // A second list object reads the registry afresh, so the check does not rest on what the
    // program still holds in memory. Its index 0 is the value File1.
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    list.ReadList();
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(second, (LPCTSTR)list[0]);
}

TEST(SdiRecentFiles, AnEntryOpensAnEmptyDocumentAndTheBoardIsMadeOnce)
{
    Files files;
    std::string puzzle = files.File("puzzle.sdk", kValid);
    std::string other = files.File("other.sdk", kValid);
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(puzzle.c_str()));
    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(other.c_str()));
    ::SendMessageA(pView->m_hWnd, WM_ZENTILE, 0, (LPARAM) "a line");
    // The log line and the checked solution are state that a rebuilt view would lose. They are set
    // up before the recent file is picked so that the checks below can tell a reused view from a
    // new one.
    s.Command(ID_VIEW_SHOWSOLUTION);
    ASSERT_TRUE(pView->m_bSolutionChecked);

    // Window handle, rectangles and document pointer are all taken before the command, to be
    // compared one by one after it.
    HWND hBoard = pView->m_wndPuzzle.m_hWnd;
    CRect frameBefore, boardBefore, logBefore;
    s.Frame()->GetWindowRect(&frameBefore);
    pView->m_wndPuzzle.GetWindowRect(&boardBefore);
    pView->m_lstLog.GetWindowRect(&logBefore);
    CDocument* pDoc = pView->GetDocument();

    s.OpenPopup(0);
    s.Command(ID_FILE_MRU_FILE1 + 1); // the older one: puzzle.sdk
    zt::PumpPending();
    EXPECT_EQ(NULL, zt::FindMessageBox()) << "nothing asks to save";
    EXPECT_EQ(pView, s.View()) << "the same view";
    EXPECT_EQ(pDoc, pView->GetDocument()) << "the one document, reused";
    EXPECT_EQ(puzzle, (LPCTSTR)pDoc->GetPathName());
    EXPECT_EQ(hBoard, pView->m_wndPuzzle.m_hWnd) << "the board is created once";
    EXPECT_EQ((Lines{ "a line" }), s.LogLines()) << "no puzzle is loaded, no line logged";
    EXPECT_TRUE(pView->m_wndPuzzle.m_bShowSolution) << "the host copies stay";
    EXPECT_TRUE(pView->m_bSolutionChecked);
    CRect frameAfter, boardAfter, logAfter;
    s.Frame()->GetWindowRect(&frameAfter);
    pView->m_wndPuzzle.GetWindowRect(&boardAfter);
    pView->m_lstLog.GetWindowRect(&logAfter);
    EXPECT_EQ(frameBefore, frameAfter) << "the frame is not resized again";
    EXPECT_EQ(boardBefore, boardAfter);
    EXPECT_EQ(logBefore, logAfter);
    EXPECT_FALSE(pDoc->IsModified());
    HMENU hFile = s.OpenPopup(0);
    EXPECT_EQ("&1 " + puzzle, MenuText(hFile, kRecentPos)) << "the opened file moves to the top";
}

TEST(SdiRecentFiles, AFileThatCannotBeOpenedLeavesTheList)
{
    Files files;
    std::string gone = files.File("gone.sdk", kValid);
    std::string open = files.File("open.sdk", kValid);
    Session s;
    ASSERT_TRUE(s.Started());
    // Opened first, so the next file pushes it down to the second entry, which is the one picked
    // below after its file has been deleted.
    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(gone.c_str()));
    ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(open.c_str()));
    ::DeleteFileA(gone.c_str());
    s.OpenPopup(0);
    zt::ModalScript script;
    bool seen = false;
    script.Then([&] {
        HWND hBox = zt::FindMessageBox();
        if (hBox == NULL)
            return false;
        seen = true;
        EXPECT_NE(std::string::npos, zt::MessageBoxText(hBox).find(gone));
        zt::PressButton(hBox, IDOK);
        return true;
    });
    // The command does not return while the message box is up, so the script that answers it has
    // to be started before.
    script.Start();
    s.Command(ID_FILE_MRU_FILE1 + 1);
    EXPECT_TRUE(seen) << "the failure is reported";
    HMENU hFile = s.OpenPopup(0);
    EXPECT_EQ("&1 " + open, MenuText(hFile, kRecentPos));
    // GetMenuItemID returns 0 for a separator.
    EXPECT_EQ(0u, ::GetMenuItemID(hFile, kRecentPos + 1)) << "one entry left, then the separator";
    EXPECT_TRUE(::IsWindow(s.View()->m_wndPuzzle.m_hWnd)) << "the program goes on";
    EXPECT_EQ(open, (LPCTSTR)s.View()->GetDocument()->GetPathName()) << "the document it had stays";
}

TEST(SdiClosing, ExitAndTheCloseBoxEndTheFrameWithoutAsking)
{
    struct Way
    {
        const char* name;
        UINT msg;
        WPARAM wParam;
    } ways[] = { { "File > Exit", WM_COMMAND, ID_APP_EXIT }, { "close box", WM_SYSCOMMAND, SC_CLOSE },
                 { "WM_CLOSE", WM_CLOSE, 0 } };
    // Each way ends the frame, so every round needs a session of its own.
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        Files files;
        std::string path = files.File("open.sdk", kValid);
        Session s;
        ASSERT_TRUE(s.Started());
        // A document opened from a file, as after a pick from the recent files.
        ASSERT_NE((CDocument*)NULL, App().OpenDocumentFile(path.c_str()));
        HWND hFrame = s.Frame()->m_hWnd;
        zt::ModalScript script(25, 3000);
        bool asked = false;
        // The step returns false even after it has pressed a button, so it goes on watching for
        // boxes until Stop. Cancel answers a box that does appear, which keeps the test from
        // hanging on it, and asked then fails the check.
        script.Then([&] {
            if (HWND hBox = zt::FindMessageBox())
            {
                asked = true;
                zt::PressButton(hBox, IDCANCEL);
            }
            return false;
        });
        script.Start();
        ::SendMessageA(hFrame, way.msg, way.wParam, 0);
        script.Stop();
        EXPECT_FALSE(asked);
        EXPECT_FALSE(::IsWindow(hFrame));
        EXPECT_EQ(NULL, App().m_pMainWnd);
        MSG msg;
        // The filter lets only WM_QUIT through, and PM_NOREMOVE looks at it without taking it from
        // the queue.
        EXPECT_TRUE(::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the program's loop ends";
    }
}

TEST(SdiAbout, HelpAboutShowsTheSharedBoxWithThisProgramsSubject)
{
    Session s;
    ASSERT_TRUE(s.Started());
    bool seen = false;
    zt::ModalScript script;
    script.Then([&] {
        HWND hDlg = FindDialog("About ZentileSDI");
        if (hDlg == NULL)
            return false;
        seen = true;
        EXPECT_EQ("About ZentileSDI", zt::WindowText(hDlg));
        HWND hLink = ::GetDlgItem(hDlg, IDC_MAIL_LINK);
        EXPECT_EQ("Send email to Merrowyn", zt::WindowText(hLink));
        EXPECT_EQ("mailto:merrowyn@brantwell.example?subject=ZentileSDI", linktest::TipText(hLink));
        bool version = false;
        // Walks the dialog's direct children and compares their text, so the version line is found
        // without knowing its control ID.
        for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            version = version || zt::WindowText(h) == "ZentileSDI Version 1.2";
        EXPECT_TRUE(version);
        zt::PressButton(hDlg, IDOK);
        return true;
    });
    script.Start();
    s.Command(ID_APP_ABOUT);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(NULL, FindDialog("About ZentileSDI"));
}

namespace {
// A path of 1 MiB: deep ("C:\a\a\...\f.txt") or flat (one name with no folders).
std::string MiBPath(bool deep)
{
    // The deep path grows from 3 characters by 2 a round and passes 1,048,576 after 524,287
    // folders, at 1,048,577; the file name makes it 1,048,582. The flat one is 3 + 1,048,576 + 5 =
    // 1,048,584 characters with a single separator.
    const size_t kMiB = 1 << 20;
    std::string s = "C:\\";
    if (deep)
        while (s.size() < kMiB)
            s += "a\\";
    else
        s += std::string(kMiB, 'f');
    return s + "f.txt";
}

void SetRecentValue(const char* name, const std::string& value)
{
    HKEY h = NULL;
    // Opens the key or creates it if it is missing. A failed ASSERT leaves only this helper, and
    // the calling test runs on. The size written below includes the terminating zero, as REG_SZ
    // data should.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI\\Recent File List",
                                               0, NULL, 0, KEY_WRITE, NULL, &h, NULL));
    ::RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    ::RegCloseKey(h);
}

// Opens the File popup as the user does (the frame owns it), and reads its width on screen.
int ShownFileMenuWidth(Session& s)
{
    HMENU hFile = ::GetSubMenu(::GetMenu(s.Frame()->m_hWnd), 0);
    // Stays -1 if no popup was measured, which the callers' check for a width above 0 turns into a
    // failure.
    int width = -1;
    zt::ModalScript script;
    script.Then([&] {
        // #32768 is the system's window class for popup menus. The width is read only once the
        // window is visible, and EndMenu then closes the menu.
        HWND hPopup = ::FindWindowA("#32768", NULL);
        if (hPopup == NULL || !::IsWindowVisible(hPopup))
            return false;
        CRect r;
        ::GetWindowRect(hPopup, &r);
        width = r.Width();
        ::EndMenu();
        return true;
    });
    // TrackPopupMenu runs its own message loop until the menu closes, so the script must already
    // be going. With TPM_RETURNCMD a choice would be returned, not sent to the frame as a command.
    script.Start();
    ::TrackPopupMenu(hFile, TPM_RETURNCMD | TPM_LEFTALIGN, 0, 0, 0, s.Frame()->m_hWnd, NULL);
    return width;
}
}

TEST(SdiRecentFiles, OverlongEntriesAreDroppedWhenReadAndNeverHangOrWidenTheFileMenu)
{
    Files files;
    std::string kept = files.File("kept.sdk", kValid);
    const int kScreen = ::GetSystemMetrics(SM_CXSCREEN);
    {
        // In the profile: entries longer than a path are dropped as the list loads.
        Session s;
        ASSERT_TRUE(s.Started());
        SetRecentValue("File1", MiBPath(true));
        SetRecentValue("File2", kept);
        SetRecentValue("File3", MiBPath(false));
        // MAX_PATH is 260 including the terminating zero, so 260 letters are one too many. Only
        // File2 is left to load, and it becomes entry 0.
        SetRecentValue("File4", std::string(MAX_PATH, 'x'));
        // The session started before these values were written, so the list has to be read again.
        App().m_pRecentFileList->ReadList();
        EXPECT_EQ(1, App().m_pRecentFileList->GetCount());
        EXPECT_TRUE(kept == (LPCTSTR)(*App().m_pRecentFileList)[0]) << "the entry within a path stays";
        int width = ShownFileMenuWidth(s);
        EXPECT_GT(width, 0);
        EXPECT_LE(width, kScreen);
    }
    struct Case
    {
        const char* name;
        // The path of wide letters has 5 + 250 + 4 = 259 characters, the most that fit in MAX_PATH
        // with the terminating zero. It is not overlong as a path, so it tests the width on screen
        // alone.
        std::string path;
    } cases[] = {
        { "1 MiB deep", MiBPath(true) },
        { "1 MiB flat", MiBPath(false) },
        { "a path of wide letters", "C:\\W\\" + std::string(250, 'W') + ".sdk" },
    };
    for (const Case& c : cases)
    {
        // Added while running (a name the system cannot make a full path of stays as given).
        SCOPED_TRACE(c.name);
        Session s;
        ASSERT_TRUE(s.Started());
        App().m_pRecentFileList->Add(c.path.c_str());
        ASSERT_EQ(1, App().m_pRecentFileList->GetCount());
        HMENU hFile = s.OpenPopup(0);  // a hang here ends the test at its timeout
        // Only the prefix is compared, since the text after it may be shortened for display.
        EXPECT_TRUE(MenuText(hFile, kRecentPos).compare(0, 3, "&1 ") == 0);
        int width = ShownFileMenuWidth(s);
        EXPECT_GT(width, 0);
        EXPECT_LE(width, kScreen);
    }
}

namespace {
// The program stopped at a point of writing its profile: the first nAllowed changes the library
// makes to the registry go through, every later one is refused, as if the process had been
// killed there.
struct RegistryStop
{
    static int s_nAllowed;
    // Counts down on each change the library tries. With s_nAllowed at 2 the first two calls pass
    // and the third finds 0 and is refused; the count then goes negative, so later calls are
    // refused too.
    static bool Pass() { return s_nAllowed-- > 0; }
    static LONG WINAPI SetValue(HKEY h, LPCSTR name, DWORD r, DWORD type, const BYTE* data, DWORD size)
    {
        // Goes through the hook to the real function, so an allowed change does reach the
        // registry. A refused one returns an error and alters nothing.
        return Pass() ? s_set->Original<decltype(&::RegSetValueExA)>()(h, name, r, type, data, size)
                      : ERROR_ACCESS_DENIED;
    }
    static LONG WINAPI DeleteValue(HKEY h, LPCSTR name)
    {
        return Pass() ? s_delValue->Original<decltype(&::RegDeleteValueA)>()(h, name) : ERROR_ACCESS_DENIED;
    }
    static LONG WINAPI DeleteKey(HKEY h, LPCSTR name)
    {
        return Pass() ? s_delKey->Original<decltype(&::RegDeleteKeyA)>()(h, name) : ERROR_ACCESS_DENIED;
    }
    // The replacement functions are static and get no object, so they find the hooks through these
    // pointers. The pointers and the counter are shared, so only one RegistryStop may be in use at
    // a time.
    static ImportHook *s_set, *s_delValue, *s_delKey;

    // The hooks are set on the imports of zafx.dll, so registry calls made directly by this test
    // program are neither counted nor refused.
    explicit RegistryStop(int nAllowed)
        : m_set(::GetModuleHandleA("zafx.dll"), "advapi32.dll", "RegSetValueExA", (void*)&SetValue),
          m_delValue(::GetModuleHandleA("zafx.dll"), "advapi32.dll", "RegDeleteValueA", (void*)&DeleteValue),
          m_delKey(::GetModuleHandleA("zafx.dll"), "advapi32.dll", "RegDeleteKeyA", (void*)&DeleteKey)
    {
        s_nAllowed = nAllowed;
        s_set = &m_set;
        s_delValue = &m_delValue;
        s_delKey = &m_delKey;
    }
    // All three must be in place, or some changes would slip past the count.
    bool Installed() const { return m_set.Installed() && m_delValue.Installed() && m_delKey.Installed(); }
    ImportHook m_set, m_delValue, m_delKey;
};
int RegistryStop::s_nAllowed = 0;
ImportHook *RegistryStop::s_set, *RegistryStop::s_delValue, *RegistryStop::s_delKey;

Lines RecentInProfile()
{
    // Reads from the profile through a new list, so it shows what the next start of the program
    // would find.
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    list.ReadList();
    Lines names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back((LPCTSTR)list[i]);
    return names;
}
}

TEST(SdiRecentFiles, AStopAnywhereWhileTheListIsWrittenLosesNoEntry)
{
    const Lines kOld = { "C:\\old1.sdk", "C:\\old2.sdk", "C:\\old3.sdk", "C:\\old4.sdk" };
    struct Case
    {
        const char* name;
        Lines now;  // the list in memory when it is written
    } cases[] = {
        { "a new file on top", { "C:\\new.sdk", "C:\\old1.sdk", "C:\\old2.sdk", "C:\\old3.sdk" } },
        { "two left", { "C:\\old2.sdk", "C:\\old4.sdk" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Enough stops to pass the end of any writing order.
        for (int nAllowed = 0; nAllowed <= 12; ++nAllowed)
        {
            SCOPED_TRACE("changes before the stop: " + std::to_string(nAllowed));
            Session s;
            ASSERT_TRUE(s.Started());
            // Written again each round, because the round before has already changed the values.
            for (size_t i = 0; i < kOld.size(); ++i)
                SetRecentValue(("File" + std::to_string(i + 1)).c_str(), kOld[i]);
            SetRecentValue("File9", "C:\\stray.sdk");  // beyond the list: no longer used
            CRecentFileList& list = *App().m_pRecentFileList;
            while (list.GetCount() > 0)
                list.Remove(0);
            // Add puts a file on top, so the names go in from last to first. For "two left", old4
            // and then old2 gives the order old2, old4.
            for (auto it = c.now.rbegin(); it != c.now.rend(); ++it)
                list.Add(it->c_str());
            {
                // The inner block limits the stop to WriteList; the profile is read back after it
                // has ended.
                RegistryStop stop(nAllowed);
                ASSERT_TRUE(stop.Installed());
                list.WriteList();
            }
            Lines after = RecentInProfile();
            // More entries than the new list are allowed here: a stop at 0 in "two left" still
            // leaves the four old ones.
            EXPECT_GE(after.size(), c.now.size()) << "entries lost";
            // A stop may leave old and new values side by side, so each place is judged alone. In
            // the first case File1 may read new.sdk or old1.sdk, but nothing else.
            for (size_t i = 0; i < c.now.size() && i < after.size(); ++i)
                EXPECT_TRUE(after[i] == c.now[i] || after[i] == kOld[i]) << after[i];
            if (nAllowed == 12)
            {
                // With 12 changes allowed the profile must match exactly, so for "two left" the
                // old File3 and File4 have to be gone, and the stray File9 in both cases.
                EXPECT_EQ(c.now, after) << "written in full";
                EXPECT_EQ("<no value>", RegistryString("Software\\Brantwell\\ZentileSDI\\Recent File List", "File9"));
            }
        }
    }
}
