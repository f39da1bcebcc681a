// The board's commands in one table: the context menu lists them with their keys, and the keys
// reach them through the same table. A new command is one line here.
#include "BoardState.h"
#include "collection/Workbench.h"
#include <string>

using namespace zentile;

namespace {

enum : unsigned char
{
    kPlain = 0,
    kCtrl = 1,
    kShift = 2,
};

struct Entry
{
    int command;     // 0: a separator
    const char* text;
    const char* keyName;
    UINT vk;         // 0: no key
    unsigned char modifiers;
    UINT vk2;        // a second key for the same command, with modifiers2
    unsigned char modifiers2;
};

const Entry kEntries[] = {
    { kCmdHint, "&Hint", "H", 'H', kPlain, 0, 0 },
    { kCmdCheck, "&Check", "C", 'C', kPlain, 0, 0 },
    { kCmdBackToCorrect, "&Back to last correct", "Ctrl+B", 'B', kCtrl, 0, 0 },
    { 0, nullptr, nullptr, 0, 0, 0, 0 },
    { kCmdUndo, "&Undo", "Ctrl+Z", 'Z', kCtrl, 0, 0 },
    { kCmdRedo, "&Redo", "Ctrl+Y", 'Y', kCtrl, 'Z', kCtrl | kShift },
    { kCmdRestart, "Re&start", "Ctrl+R", 'R', kCtrl, 0, 0 },
    { 0, nullptr, nullptr, 0, 0, 0, 0 },
    { kCmdSolvingPath, "Solving &path...", "S", 'S', kPlain, 0, 0 },
    { kCmdSaveProgress, "Sa&ve progress...", "Ctrl+S", 'S', kCtrl, 0, 0 },
    { 0, nullptr, nullptr, 0, 0, 0, 0 },
    // The workbench takes its own keys before this table is asked (it also wants Esc).
    { kCmdAnalyse, "&Analyse collection", "F8", 0, 0, 0, 0 },
    { kCmdCancelAnalysis, "Cancel a&nalysis", "Esc", 0, 0, 0, 0 },
    { kCmdCollectionWindow, "Collection &window...", "Ctrl+Shift+L", 0, 0, 0, 0 },
    { kCmdPrintBooklet, "Print boo&klet...", "Ctrl+Shift+P", 0, 0, 0, 0 },
    { 0, nullptr, nullptr, 0, 0, 0, 0 },
    { kCmdAlwaysShowWrong, "Always show &mistakes", "", 0, 0, 0, 0 },
    { kCmdPencilState, "Pencil marks (set by the program)", "", 0, 0, 0, 0 },
    { kCmdSolutionState, "Solution (set by the program)", "", 0, 0, 0, 0 },
};

// A line that only informs: the work is not saved by itself.
const char kKeptNote[] = "Your work is kept while this load is on the board";

// The popup, destroyed with its scope.
struct MenuScope
{
    HMENU h;
    explicit MenuScope(HMENU m) : h(m) {}
    ~MenuScope()
    {
        if (h != NULL)
            ::DestroyMenu(h);
    }
    MenuScope(const MenuScope&) = delete;
    MenuScope& operator=(const MenuScope&) = delete;
};

// The workbench's commands: whether one is enabled, and running it; false when not one of them.
bool WorkbenchEnabled(const CZentileWndState& s, int command, bool* enabled)
{
    bool loaded = !s.puzzles.empty();
    switch (command)
    {
    case kCmdAnalyse: *enabled = loaded && !ZtAnalysing(s); return true;
    case kCmdCancelAnalysis: *enabled = ZtAnalysing(s); return true;
    case kCmdCollectionWindow:
    case kCmdPrintBooklet: *enabled = loaded; return true;
    }
    return false;
}

bool WorkbenchCommand(CZentileWnd& wnd, CZentileWndState& s, int command)
{
    switch (command)
    {
    case kCmdAnalyse: ZtAnalyseCollection(wnd, s); return true;
    case kCmdCancelAnalysis: ZtCancelAnalysis(s); return true;
    case kCmdCollectionWindow: ZtOpenCollectionWindow(wnd, s); return true;
    case kCmdPrintBooklet: ZtPrintBooklet(wnd, s); return true;
    }
    return false;
}

bool Matches(UINT vk, unsigned char mods, UINT key, unsigned char want)
{
    return key != 0 && vk == key && mods == want;
}

} // namespace

int ZtMenuCommandForKey(UINT vk, bool ctrl, bool shift)
{
    unsigned char mods = (unsigned char)((ctrl ? kCtrl : 0) | (shift ? kShift : 0));
    for (const Entry& e : kEntries)
        if (e.command != 0 && (Matches(vk, mods, e.vk, e.modifiers) || Matches(vk, mods, e.vk2, e.modifiers2)))
            return e.command;
    return 0;
}

bool ZtMenuKeyChar(UINT ch)
{
    if (ch >= 'a' && ch <= 'z')
        ch -= 'a' - 'A';
    for (const Entry& e : kEntries)
        if (e.command != 0 && e.modifiers == kPlain && e.vk == ch)
            return true;
    return false;
}

void ZtContextMenu(CZentileWnd& wnd, CZentileWndState& s, POINT pt)
{
    if (pt.x == -1 && pt.y == -1)
    {
        // From the keyboard: at the cursor cell.
        RECT client;
        ::GetClientRect(wnd.m_hWnd, &client);
        RECT cell = zentile::ComputeBoardLayout(client, true).Cell(s.cursor / 9, s.cursor % 9);
        pt.x = (cell.left + cell.right) / 2;
        pt.y = (cell.top + cell.bottom) / 2;
        ::ClientToScreen(wnd.m_hWnd, &pt);
    }
    MenuScope scope(::CreatePopupMenu());
    HMENU menu = scope.h;
    if (menu == NULL)
        return;
    for (const Entry& e : kEntries)
    {
        if (e.command == 0)
        {
            ::AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        bool checked = false, enabled = false;
        if (!WorkbenchEnabled(s, e.command, &enabled))
            enabled = ZtPlayEnabled(wnd, s, e.command, &checked);
        std::string text = e.text;
        if (*e.keyName)
            text += std::string("\t") + e.keyName;
        UINT flags = MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED) | (checked ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenuA(menu, flags, (UINT_PTR)e.command, text.c_str());
    }
    ::AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, 0xFFFF, kKeptNote);
    int command = (int)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                        pt.x, pt.y, 0, wnd.m_hWnd, NULL);
    if (command > 0 && command != 0xFFFF && !WorkbenchCommand(wnd, s, command))
        ZtPlayCommand(wnd, s, command);
}
