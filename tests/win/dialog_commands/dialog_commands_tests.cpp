// The main dialog's commands, driven through its real menu command messages while its modal
// loop runs: what each load logs and when, the validity warning, Enter Sudoku, Import, the
// toggles and their check marks, Print, Colors, Clear Log, and closing with the clipboard
// question.
#include "zt_testing.h"
#include "ZentileDlgDlg.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <stdio.h>

// Each test builds a list of small steps, hands it to RunDialog together with a fresh dialog, and
// checks the results once the modal loop has ended. A step returns true when it is done and false
// to be tried again, which is how the tests wait for windows that open later. Commands that open a
// window are posted, so the script keeps running inside the nested loop and can find, fill and
// close that window. Log lines and board state are copied out by a step before the closing step,
// because the controls go away with the dialog.
ZT_TEST_APP("ZentileDlg", "Brantwell")

namespace {

// The cast to LPCTSTR in LogLines and these narrow strings fit together only in a build where
// TCHAR is char.
typedef std::vector<std::string> Lines;
// True means done, so the script moves on; false means not yet, so the same step runs again on a
// later tick. A step may therefore run many times and must change nothing until its condition
// holds.
typedef std::function<bool()> Step;

// One solution.
const char kValid[] = "530070000600195000098000060800060003400800001700020006060000280000419005000080079";
// A single given: many solutions.
const std::string kTwoOrMore = "1" + std::string(80, '.');
// Has letters but no grid, so a load fails outright. That is a different outcome from kTwoOrMore,
// which loads but draws the warning.
const char kGarbage[] = "this is no sudoku at all\r\n";
const char kNotValid[] = "Sudoku is not valid - must have exactly one solution.";
const char kQuestion[] = "There is a large amount of data on the clipboard.\r\n\r\n"
                         "Do you want the data to be available to other applications\r\n"
                         "after you exit?";

// Reads the list box itself, so it works only while the dialog's window exists. Tests call it from
// a step, not after RunDialog has returned.
Lines LogLines(const CZentileDlgDlg& dlg)
{
    Lines lines;
    for (int i = 0; i < dlg.m_lstLog.GetCount(); ++i)
    {
        CString s;
        dlg.m_lstLog.GetText(i, s);
        lines.push_back((LPCTSTR)s);
    }
    return lines;
}

// The ID must exist in the menu: GetMenuState answers -1 for an unknown item, and with all bits
// set that would read as checked.
bool IsChecked(CWnd& dlg, UINT nID) { return (dlg.GetMenu()->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// ---- clipboard -------------------------------------------------------------------------------

std::string ClipboardText()
{
    std::string s;
    // Declared before the lock, so it is destroyed after it: the memory is unlocked while the
    // clipboard is still open. The text is copied into s because the handle belongs to the
    // clipboard.
    COpenClipboard clipboard(NULL);
    if (!clipboard.IsOpen())
        return s;
    CGlobalMemLock lock(::GetClipboardData(CF_TEXT));
    if (const char* p = lock.As<const char>())
        s = p;
    return s;
}

void EmptyTheClipboard()
{
    // EmptyClipboard works only on an open clipboard. If it cannot be opened, the contents stay as
    // they were and no failure is reported here.
    COpenClipboard clipboard(NULL);
    if (clipboard.IsOpen())
        ::EmptyClipboard();
}

// ---- files -------------------------------------------------------------------------------------

// Puzzle files in a folder under C:, removed afterwards.
class Fixtures
{
public:
    Fixtures()
    {
        char buf[64];
        // Process ID and tick count keep runs apart. Each number has at most 10 digits, so the
        // longest path is 10 + 10 + 1 + 10 = 31 characters plus the terminator, well within 64.
        snprintf(buf, sizeof(buf), "C:\\zt_cmd_%lu_%lu", ::GetCurrentProcessId(), ::GetTickCount());
        m_dir = buf;
        ::CreateDirectoryA(m_dir.c_str(), NULL);
        // Remembered before any dialog can change it, so that the destructor can return to it.
        char cwd[MAX_PATH] = "";
        ::GetCurrentDirectoryA(sizeof(cwd), cwd);
        m_cwd = cwd;
    }
    ~Fixtures()
    {
        // The import dialog makes the chosen folder the current one; a current folder cannot go.
        ::SetCurrentDirectoryA(m_cwd.c_str());
        // RemoveDirectory takes only an empty folder, so every file made through File has to go
        // first.
        for (const std::string& f : m_files)
            ::DeleteFileA(f.c_str());
        ::RemoveDirectoryA(m_dir.c_str());
    }
    // Writes the content byte for byte, with no terminator or line end added, and returns the full
    // path. An existing file of the same name is replaced.
    std::string File(const char* name, const std::string& content)
    {
        std::string p = m_dir + "\\" + name;
        HANDLE h = ::CreateFileA(p.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        // WriteFile needs somewhere to put the byte count when no OVERLAPPED is given, even though
        // the count is not used.
        DWORD n = 0;
        ::WriteFile(h, content.data(), (DWORD)content.size(), &n, NULL);
        ::CloseHandle(h);
        m_files.push_back(p);
        return p;
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir, m_cwd;
    std::vector<std::string> m_files;
};

// ---- modal windows -----------------------------------------------------------------------------

struct FindCtx
{
    // FindOtherDialogProc reads this field and FindChildProc reads cls; each search leaves the
    // other one NULL.
    HWND exclude;
    const char* cls;
    // Stays NULL when the enumeration ends without a match, and the finders return it as it is.
    HWND found;
};

// Message boxes share the window class #32770 with other dialogs, so the class alone is not
// enough; a window that has a control with the ID 0xFFFF is passed over as a message box.
// Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindOtherDialogProc(HWND h, LPARAM lp)
{
    FindCtx* c = (FindCtx*)lp;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (pid == ::GetCurrentProcessId() && h != c->exclude && ::IsWindowVisible(h) && lstrcmpA(cls, "#32770") == 0 &&
        ::GetDlgItem(h, 0xFFFF) == NULL)
    {
        c->found = h;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of this process other than the main one that is not a message box.
HWND FindOtherDialog(HWND hMain)
{
    // EnumWindows also returns FALSE when the callback stops it, so its result says nothing about
    // success; only ctx.found does.
    FindCtx ctx = { hMain, NULL, NULL };
    ::EnumWindows(FindOtherDialogProc, (LPARAM)&ctx);
    return ctx.found;
}

BOOL CALLBACK FindChildProc(HWND h, LPARAM lp)
{
    FindCtx* c = (FindCtx*)lp;
    char name[64] = "";
    ::GetClassNameA(h, name, sizeof(name));
    // Window class names are not case-sensitive, hence the comparison that ignores case.
    if (lstrcmpiA(name, c->cls) == 0)
    {
        c->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindChildOfClass(HWND hParent, const char* cls)
{
    // EnumChildWindows also visits the children of children, so an edit box nested inside another
    // control is found too. The first match wins.
    FindCtx ctx = { NULL, cls, NULL };
    ::EnumChildWindows(hParent, FindChildProc, (LPARAM)&ctx);
    return ctx.found;
}

// Runs the real dialog; the steps run one per tick inside its modal loop (and inside the loops
// of whatever the steps open, since commands are posted, not sent). Closing is up to the steps.
INT_PTR RunDialog(CZentileDlgDlg& dlg, const std::vector<Step>& steps, bool requireAllSteps = true)
{
    const DWORD timeoutMs = 20000;
    zt::ModalScript script(25, timeoutMs);
    // The dialog has no window until DoModal creates it, so the test's own steps are held back
    // until messages can reach it.
    script.Then([&] { return dlg.m_hWnd != NULL && ::IsWindowVisible(dlg.m_hWnd); });
    for (const Step& s : steps)
        script.Then(s);
    // Makes the dialog the application's main window for the length of the run. It is a local
    // object of the test, so the pointer is cleared again below before the dialog is destroyed.
    AfxGetApp()->m_pMainWnd = &dlg;
    script.Start();
    // Blocks until the dialog is closed; the steps run from inside this call.
    INT_PTR result = dlg.DoModal();
    // Scripts that end in CountUnexpectedQuestions pass false, because that step never reports
    // itself done.
    if (requireAllSteps)
    {
        EXPECT_TRUE(script.Finished()) << "the dialog ended before its steps";
    }
    AfxGetApp()->m_pMainWnd = NULL;
    return result;
}

// The step returns as soon as the message is queued. Sending a command that opens a modal window
// would hold this step until that window closed, and the next step could not answer it. The dialog
// is captured by reference and must outlive the script.
Step Post(CZentileDlgDlg& dlg, UINT nID)
{
    return [&dlg, nID] {
        dlg.PostMessage(WM_COMMAND, nID, 0);
        return true;
    };
}

// Posted so that the step ends before the dialog starts to close, or before a question opened by
// the close waits for its answer.
Step Close(CZentileDlgDlg& dlg)
{
    return [&dlg] {
        dlg.PostMessage(WM_CLOSE);
        return true;
    };
}

// Waits for the validity warning, checks that no log line has come yet, and dismisses it.
Step DismissWarning(CZentileDlgDlg& dlg, size_t linesBefore, bool* seen)
{
    // Needs its place right after the step that starts the load: the log line is held back until
    // the box is closed, so waiting for the line first would get nowhere.
    return [&dlg, linesBefore, seen] {
        HWND hBox = zt::FindMessageBox();
        if (hBox == NULL)
            return false;
        *seen = true;
        EXPECT_EQ(kNotValid, zt::MessageBoxText(hBox));
        EXPECT_EQ(linesBefore, (size_t)dlg.m_lstLog.GetCount()) << "the line comes after the box is closed";
        zt::PressButton(hBox, IDOK);
        return true;
    };
}

// Lets the loop run until a new line arrives (or a box shows up, which the test then reports).
Step AwaitLine(CZentileDlgDlg& dlg, size_t linesBefore)
{
    // With linesBefore 0, an empty list gives 0 > 0 and the step waits; the first line gives 1 > 0
    // and it ends.
    return [&dlg, linesBefore] {
        return (size_t)dlg.m_lstLog.GetCount() > linesBefore || zt::FindMessageBox() != NULL;
    };
}

// Types text into a dialog's first edit box and presses OK.
Step EnterText(CZentileDlgDlg& dlg, const std::string& text, int button = IDOK)
{
    // The text is captured by value since the step runs later than the call that made it. It is
    // typed even when the button is IDCANCEL, so a cancelled entry really has something to
    // discard.
    return [&dlg, text, button] {
        HWND h = FindOtherDialog(dlg.m_hWnd);
        HWND hEdit = h ? FindChildOfClass(h, "Edit") : NULL;
        if (hEdit == NULL)
            return false;
        ::SetWindowTextA(hEdit, text.c_str());
        zt::PressButton(h, button);
        return true;
    };
}

// Types a path into the open dialog's file-name box and presses Open.
Step ChooseFile(CZentileDlgDlg& dlg, const std::string& path)
{
    return [&dlg, path] {
        HWND h = FindOtherDialog(dlg.m_hWnd);
        // The dialog may be found before its controls are there, so the step waits for either ID.
        // When both exist, 1148 is the one that gets the path.
        if (h == NULL || (::GetDlgItem(h, 1148) == NULL && ::GetDlgItem(h, 1152) == NULL))
            return false;
        ::SendMessageA(h, CDM_SETCONTROLTEXT, ::GetDlgItem(h, 1148) ? 1148 : 1152, (LPARAM)path.c_str());
        zt::PressButton(h, IDOK);
        return true;
    };
}

Step CancelOtherDialog(CZentileDlgDlg& dlg, bool* seen = nullptr)
{
    // The seen flag is optional; a test passes it to prove that the command opened a dialog at
    // all.
    return [&dlg, seen] {
        HWND h = FindOtherDialog(dlg.m_hWnd);
        if (h == NULL)
            return false;
        if (seen)
            *seen = true;
        zt::PressButton(h, IDCANCEL);
        return true;
    };
}

// Selects how a case feeds its puzzle in: by clipboard and command, through the entry dialog, or
// through a file and the open dialog.
enum class Source
{
    Clipboard,
    Typed,
    File
};

// ---- the load report ---------------------------------------------------------------------------

TEST(LoadReport, EachLoadLogsOneLineAndWarnsFirstWhenThePuzzleHasNotOneSolution)
{
    Fixtures files;
    struct Case
    {
        const char* name;
        Source source;
        std::string content;
        std::string line;  // %s: the file's path
        // True only for puzzles with many solutions. Input that is no puzzle gets the failure line
        // and no warning.
        bool warning;
    } cases[] = {
        { "clipboard, one solution", Source::Clipboard, kValid, "Loaded Sudoku from clipboard", false },
        { "clipboard, many solutions", Source::Clipboard, kTwoOrMore, "Loaded Sudoku from clipboard", true },
        { "clipboard, no puzzle", Source::Clipboard, kGarbage, "Failed to load Sudoku from clipboard", false },
        { "clipboard, empty", Source::Clipboard, "", "Failed to load Sudoku from clipboard", false },
        { "typed, one solution", Source::Typed, kValid, "Loaded Sudoku", false },
        { "typed, many solutions", Source::Typed, kTwoOrMore, "Loaded Sudoku", true },
        { "typed, no puzzle", Source::Typed, kGarbage, "Failed to load Sudoku", false },
        { "file, one solution", Source::File, kValid, "Loaded Sudoku from file '%s'", false },
        { "file, many solutions", Source::File, kTwoOrMore, "Loaded Sudoku from file '%s'", true },
        { "file, no puzzle", Source::File, kGarbage, "Failed to load Sudoku from file '%s'", false },
    };
    // Numbers the files of the cases that need one: puzzle0.txt, puzzle1.txt, puzzle2.txt.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new dialog for each case starts with an empty log, which is why the steps below count
        // from 0 lines.
        CZentileDlgDlg dlg(NULL);
        std::string path, line = c.line;
        std::vector<Step> steps;
        if (c.source == Source::Clipboard)
        {
            // The empty case means a clipboard without any format on it, not one that holds an
            // empty string.
            if (c.content.empty())
                EmptyTheClipboard();
            else
                ASSERT_TRUE(zt::PutClipboardText(c.content));
            steps.push_back(Post(dlg, ID_FILE_LOADFROMCLIPBOARD));
        }
        else if (c.source == Source::Typed)
        {
            steps.push_back(Post(dlg, ID_FILE_ENTERSUDOKU));
            steps.push_back(EnterText(dlg, c.content));
        }
        else
        {
            path = files.File((std::string("puzzle") + std::to_string(n++) + ".txt").c_str(), c.content);
            // Puts the real path in place of the two characters %s, so the first file case expects
            // the line to end in puzzle0.txt' after the folder name.
            line.replace(line.find("%s"), 2, path);
            steps.push_back(Post(dlg, ID_FILE_OPEN));
            steps.push_back(ChooseFile(dlg, path));
        }
        bool warned = false;
        if (c.warning)
            steps.push_back(DismissWarning(dlg, 0, &warned));
        // Comes after the warning step, because the line appears only once the box has been
        // dismissed.
        steps.push_back(AwaitLine(dlg, 0));
        Lines lines;
        // Starts as true so that the check below fails if the step that sets it never runs.
        bool boxAtEnd = true;
        steps.push_back([&] {
            lines = LogLines(dlg);
            boxAtEnd = zt::FindMessageBox() != NULL;
            return true;
        });
        steps.push_back(Close(dlg));
        RunDialog(dlg, steps);

        EXPECT_EQ(Lines{ line }, lines);
        EXPECT_EQ(c.warning, warned);
        EXPECT_FALSE(boxAtEnd) << "no box besides the validity warning";
        if (c.source == Source::File)
        {
            // The path is a plain member of the dialog object, so it can still be read after the
            // window has gone.
            EXPECT_EQ(path, std::string(dlg.m_strPuzzleFile)) << "the chosen path stays, whatever the load gave";
        }
    }
}

TEST(EnterSudoku, AnyNonEmptyEntryMarksTheBoardAsTypedAndAnEmptyOneChangesNothing)
{
    struct Case
    {
        const char* name;
        std::string text;
        int button;
        Lines lines;
        // A failed load counts as typed as well: the garbage entry gives 5, just as the valid one
        // does, while cancelled and empty entries keep the 3.
        int entryState;  // after the command; 3 was written before it
    } cases[] = {
        { "valid entry", kValid, IDOK, { "Loaded Sudoku" }, 5 },
        { "entry that fails to load", kGarbage, IDOK, { "Failed to load Sudoku" }, 5 },
        { "cancelled entry", kValid, IDCANCEL, {}, 3 },
        { "empty entry", "", IDOK, {}, 3 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CZentileDlgDlg dlg(NULL);
        Lines lines;
        int state = -1;
        bool dialogGone = false;
        RunDialog(dlg, { [&] {
                            // A value that differs from the expected 5 makes an untouched state
                            // visible.
                            dlg.m_wndPuzzle.Write(&CZentileWnd::m_nEntryState, 3);
                            return true;
                        },
                         Post(dlg, ID_FILE_ENTERSUDOKU), EnterText(dlg, c.text, c.button),
                         [&] {
                             dialogGone = FindOtherDialog(dlg.m_hWnd) == NULL;
                             // A case that expects lines waits for the first one. A case that
                             // expects none can only wait for the entry dialog to go, and then
                             // gets an extra tick in which a stray line could show up.
                             return dialogGone && (c.lines.empty() || dlg.m_lstLog.GetCount() > 0);
                         },
                         [&] {
                             // One more turn of the loop: nothing else may arrive.
                             return true;
                         },
                         [&] {
                             lines = LogLines(dlg);
                             state = dlg.m_wndPuzzle.m_nEntryState;
                             return true;
                         },
                         Close(dlg) });
        EXPECT_TRUE(dialogGone);
        EXPECT_EQ(c.lines, lines);
        EXPECT_EQ(c.entryState, state);
    }
}

TEST(Import, CancelLogsNothingAndLeavesThePathEmpty)
{
    CZentileDlgDlg dlg(NULL);
    // Filled with a dummy so that an empty result can come only from the step that reads the log.
    Lines lines{ "x" };
    bool seen = false;
    RunDialog(dlg, { [&] {
                        // Without an earlier path, the final check could not tell a cleared path
                        // from one that was never set.
                        dlg.m_strPuzzleFile = "C:\\earlier.sdk";
                        return true;
                    },
                     Post(dlg, ID_FILE_OPEN), CancelOtherDialog(dlg, &seen),
                     [&] { return FindOtherDialog(dlg.m_hWnd) == NULL; },
                     [&] {
                         lines = LogLines(dlg);
                         return true;
                     },
                     Close(dlg) });
    EXPECT_TRUE(seen);
    EXPECT_EQ(Lines{}, lines);
    EXPECT_TRUE(dlg.m_strPuzzleFile.IsEmpty());
}

TEST(Import, TheChosenFilesFolderIsRememberedInTheProfile)
{
    Fixtures files;
    // The stored history is deleted next, so the values read at the end must come from this import
    // and not from an earlier run.
    std::string path = files.File("remember.sdk", kValid);
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileDlg\\FolderHistory");
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, { Post(dlg, ID_FILE_OPEN), ChooseFile(dlg, path), AwaitLine(dlg, 0), Close(dlg) });
    // The folder is stored without the file name and without a closing backslash, since it has to
    // equal Dir() exactly. Both entries must name it.
    EXPECT_EQ(files.Dir(), std::string(AfxGetApp()->GetProfileString("FolderHistory", "Folder0000")));
    EXPECT_EQ(files.Dir(), std::string(AfxGetApp()->GetProfileString("FolderHistory", "Folder")));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileDlg\\FolderHistory");
}

// ---- toggles, print, colours, clear -------------------------------------------------------------

TEST(Commands, TogglesNegateTheirFlagAndTheCheckMarkFollows)
{
    struct Case
    {
        const char* name;
        UINT nID;
        // Pointers to members let one loop body check both toggles: this one is the dialog's flag,
        // the next one the board's attribute that must agree with it.
        BOOL CZentileDlgDlg::*flag;
        BOOL CZentileWnd::*attribute;
    } cases[] = {
        { "pencil marks", ID_OPTIONS_PENCILMARKS, &CZentileDlgDlg::m_bPencilChecked, &CZentileWnd::m_bShowPencilMarks },
        { "show solution", ID_OPTIONS_SHOWSOLUTION, &CZentileDlgDlg::m_bSolutionChecked, &CZentileWnd::m_bShowSolution },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CZentileDlgDlg dlg(NULL);
        RunDialog(dlg, { [&] {
                            BOOL first = dlg.*c.flag;
                            // Two rounds show that the command negates rather than sets: the first
                            // must give the opposite of the starting value, the second must bring
                            // it back.
                            for (int i = 1; i <= 2; ++i)
                            {
                                SCOPED_TRACE(testing::Message() << "after " << i << " commands");
                                // Sent, not posted, so the command has been carried out when the
                                // checks below run. That works here because a toggle opens no
                                // window to wait for.
                                dlg.SendMessage(WM_COMMAND, c.nID, 0);
                                BOOL expected = (i % 2) ? !first : first;
                                EXPECT_EQ(expected, dlg.*c.flag);
                                EXPECT_EQ(expected != FALSE, IsChecked(dlg, c.nID));
                                EXPECT_EQ(expected, dlg.m_wndPuzzle.*c.attribute);
                            }
                            return true;
                        },
                         Close(dlg) });
    }
}

TEST(Commands, PrintAndColorsLogNothing)
{
    // The casts give both IDs one type, which the braced list in the loop needs.
    for (UINT nID : { (UINT)ID_FILE_PRINT, (UINT)ID_OPTIONS_ZENTILECOLORS })
    {
        SCOPED_TRACE(nID);
        CZentileDlgDlg dlg(NULL);
        bool seen = false;
        Lines lines{ "x" };
        // The log is read only after the opened dialog has gone, so a line written on its way out
        // would be caught.
        RunDialog(dlg, { Post(dlg, nID), CancelOtherDialog(dlg, &seen),
                         [&] { return FindOtherDialog(dlg.m_hWnd) == NULL; },
                         [&] {
                             lines = LogLines(dlg);
                             return true;
                         },
                         Close(dlg) });
        EXPECT_TRUE(seen) << "the command opens its dialog";
        EXPECT_EQ(Lines{}, lines);
        EXPECT_FALSE(dlg.m_bCapturedToClipboard);
    }
}

TEST(Commands, ClearLogEmptiesTheList)
{
    CZentileDlgDlg dlg(NULL);
    int before = -1, after = -1;
    RunDialog(dlg, { [&] {
                        // The text travels as a pointer in lParam, so the message is sent and
                        // handled while the pointer is valid. Three lines make sure that the clear
                        // has more than one entry to remove.
                        for (const char* s : { "one", "two", "three" })
                            dlg.SendMessage(WM_ZENTILE, 0, (LPARAM)s);
                        before = dlg.m_lstLog.GetCount();
                        dlg.SendMessage(WM_COMMAND, ID_OPTIONS_CLEARLOG, 0);
                        after = dlg.m_lstLog.GetCount();
                        return true;
                    },
                     Close(dlg) });
    EXPECT_EQ(3, before);
    EXPECT_EQ(0, after);
}

// ---- closing -------------------------------------------------------------------------------------

// Last step of a close: while the dialog lives, an unexpected question is counted and answered
// Yes so that the test ends; it never finishes by itself.
Step CountUnexpectedQuestions(int* count)
{
    // The counter is reached through a pointer and must live until RunDialog returns, as the step
    // may run on any tick up to then.
    return [count] {
        if (HWND hBox = zt::FindMessageBox())
        {
            ++*count;
            zt::PressButton(hBox, IDYES);
        }
        // Staying unfinished keeps this step current, so a second or third question would be
        // counted too.
        return false;
    };
}

TEST(Close, WithoutACaptureTheDialogClosesAtOnce)
{
    // One variable carries either a window message or a command ID; comparing it with WM_CLOSE
    // decides which way the close is sent.
    for (UINT how : { (UINT)WM_CLOSE, (UINT)ID_APP_EXIT })
    {
        SCOPED_TRACE(how == WM_CLOSE ? "close button" : "Exit command");
        CZentileDlgDlg dlg(NULL);
        int questions = 0;
        INT_PTR result = RunDialog(dlg,
                                   { [&] {
                                        if (how == WM_CLOSE)
                                            dlg.PostMessage(WM_CLOSE);
                                        else
                                            dlg.PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
                                        return true;
                                    },
                                     CountUnexpectedQuestions(&questions) },
                                   false);
        // Both ways out end the modal loop with the same result.
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(0, questions);
        EXPECT_EQ(NULL, dlg.m_hWnd);
    }
}

TEST(Close, AfterACaptureTheQuestionComesWhileTheClipboardStillHoldsIt)
{
    struct Case
    {
        const char* name;
        bool otherDataSince;  // another program's data replaced the capture before the close
        UINT how;             // WM_CLOSE or the Exit command
        // Each entry answers one question, and "cancel" is followed by a new close. For "cancel",
        // "yes" the order is close, cancel, box gone, still running, close, yes, which makes two
        // questions.
        Lines answers;        // the buttons pressed, in order ("cancel", "no", "yes")
        bool clipboardEmptyAfter;
    } cases[] = {
        { "cancel keeps running, then yes", false, WM_CLOSE, { "cancel", "yes" }, false },
        { "no empties our capture", false, WM_CLOSE, { "no" }, true },
        { "exit asks the same", false, ID_APP_EXIT, { "yes" }, false },
        { "another program's data: no question, data kept", true, WM_CLOSE, {}, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so the formats counted at the end belong to this
        // one.
        EmptyTheClipboard();
        CZentileDlgDlg dlg(NULL);
        bool captured = false, runningAfterCancel = false;
        int questions = 0;
        std::string text;
        std::vector<Step> steps = {
            [&] {
                // A puzzle on the board first, so that the capture carries it.
                zt::PutClipboardText(kValid);
                // The puzzle has one solution, so the load shows no warning box that would hold up
                // this SendMessage. Both commands are complete before the flag is read.
                dlg.SendMessage(WM_COMMAND, ID_FILE_LOADFROMCLIPBOARD, 0);
                dlg.SendMessage(WM_COMMAND, ID_FILE_CAPTURETOCLIPBOARD, 0);
                captured = dlg.m_bCapturedToClipboard != FALSE;
                // The replacement comes after the capture, so the dialog's flag is already set and
                // only the clipboard's content has changed.
                if (c.otherDataSince)
                    zt::PutClipboardText("another program's text");
                return true;
            },
        };
        // Shared by the first close and by the one after a cancel, so both take the way that the
        // case names.
        auto closeOnce = [&] {
            if (c.how == WM_CLOSE)
                dlg.PostMessage(WM_CLOSE);
            else
                dlg.PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
            return true;
        };
        steps.push_back(closeOnce);
        for (const std::string& answer : c.answers)
        {
            // The answer is copied into the step because the step runs long after this loop has
            // moved on; the rest is captured by reference and lives until the case ends.
            steps.push_back([&, answer] {
                HWND hBox = zt::FindMessageBox();
                if (hBox == NULL)
                    return false;
                ++questions;
                EXPECT_EQ(kQuestion, zt::MessageBoxText(hBox));
                zt::PressButton(hBox, answer == "cancel" ? IDCANCEL : answer == "no" ? IDNO : IDYES);
                return true;
            });
            if (answer == "cancel")
            {
                // Waits for the old box to go; otherwise the next answer step could find it again
                // and count the same question twice.
                steps.push_back([&] { return zt::FindMessageBox() == NULL; });
                steps.push_back([&] {
                    runningAfterCancel = dlg.m_hWnd != NULL && ::IsWindowVisible(dlg.m_hWnd);
                    return true;
                });
                steps.push_back(closeOnce);
            }
        }
        int unexpected = 0;
        steps.push_back(CountUnexpectedQuestions(&unexpected));
        INT_PTR result = RunDialog(dlg, steps, false);
        // Read after the dialog has ended, since the point is what other programs find on the
        // clipboard once it is gone.
        text = ClipboardText();
        UINT formats = 0;
        {
            // The inner block ends this object before EmptyTheClipboard opens the clipboard again.
            COpenClipboard clipboard(NULL);
            if (clipboard.IsOpen())
                formats = ::CountClipboardFormats();
        }

        EXPECT_TRUE(captured);
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(c.answers.size(), (size_t)questions);
        EXPECT_EQ(0, unexpected) << "asked more often than answered";
        // Only a cancelled close sets runningAfterCancel; in the other cases it stays false and is
        // not checked.
        if (std::find(c.answers.begin(), c.answers.end(), "cancel") != c.answers.end())
        {
            EXPECT_TRUE(runningAfterCancel);
        }
        // Counting formats covers any kind of data, so a capture that is kept shows up even if it
        // were not text.
        EXPECT_EQ(c.clipboardEmptyAfter, formats == 0);
        if (c.otherDataSince)
        {
            EXPECT_EQ("another program's text", text);
        }
        EmptyTheClipboard();
    }
}

} // namespace
