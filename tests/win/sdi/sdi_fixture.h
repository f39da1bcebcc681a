// The real ZentileSDI in-process: the program's application object starts a session through
// its InitInstance (frame, bars, document and view from its resources) and each test ends it.
#pragma once
#include "zt_testing.h"
#include "MainFrm.h"
#include "ZentileSDI.h"
#include "ZentileSDIDoc.h"
#include "ZentileSDIView.h"
#include "resource.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sditest {

typedef std::vector<std::string> Lines;

// One solution.
const char kValid[] = "530070000600195000098000060800060003400800001700020006060000280000419005000080079";
const char kGarbage[] = "this is no sudoku at all\r\n";

CZentileSDIApp& App();

// Starts the program as its entry point would (InitInstance) on an empty profile; the
// destructor closes whatever is left of it and forgets its templates and recent files.
class Session
{
public:
    Session();
    ~Session();

    bool Started() const { return m_bStarted; }
    CMainFrame* Frame() const;
    CZentileSDIView* View() const;
    HWND Toolbar() const { return Frame()->m_wndToolBar.m_hWnd; }
    HWND StatusBar() const { return Frame()->m_wndStatusBar.m_hWnd; }

    // What the message loop does when it runs dry: the bars' command UI.
    void Idle();
    // The File (0), View (1) or Help (2) popup, after its update pass as when it opens.
    HMENU OpenPopup(int nIndex);
    // Sends a menu or accelerator command to the frame.
    void Command(UINT nID);

    std::string Caption() const { return zt::WindowText(Frame()->m_hWnd); }
    std::string StatusText(int nPane) const;
    Lines LogLines() const;
    bool ButtonEnabled(UINT nID) const;

private:
    bool m_bStarted = false;
};

// Puzzle files in a folder under C:, removed afterwards.
class Files
{
public:
    Files();
    ~Files();
    std::string File(const char* name, const std::string& content);

private:
    std::string m_dir, m_cwd;
    std::vector<std::string> m_files;
};

// Drives an open dialog from inside its modal loop: the file's path into the name box, then
// Open; or Cancel.
std::function<bool()> ChooseFile(const std::string& path);
std::function<bool()> CancelFileDialog(bool* seen);
// A visible dialog of this process (not a message box) whose caption contains title.
HWND FindDialog(const char* title);

// Menu item state by position.
std::string MenuText(HMENU hMenu, int nPos);
bool MenuChecked(HMENU hMenu, int nPos);
bool MenuGrayed(HMENU hMenu, int nPos);

} // namespace sditest
