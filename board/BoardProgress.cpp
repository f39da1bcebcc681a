// Save progress...: the work on the shown puzzle as the .sdk text the reader reads back (the
// givens, the state with the user's digits, the marks as shown). Written beside the target
// and moved over it, so a failed write never leaves half a file.
#include "BoardAccessible.h"
#include <commdlg.h>
#include <string>

namespace {

std::string LastErrorText(DWORD code)
{
    char* p = nullptr;
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               NULL, code, 0, (LPSTR)&p, 0, NULL);
    std::string text = n && p ? std::string(p, n) : "error " + std::to_string((unsigned long)code);
    if (p)
        ::LocalFree(p);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

// False with the reason when the file could not be written; the old file then stays.
bool WriteWhole(const std::string& path, const std::string& text, std::string& why)
{
    std::string temp = path + ".tmp";
    HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
    {
        why = LastErrorText(::GetLastError());
        return false;
    }
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, text.data(), (DWORD)text.size(), &written, NULL) && written == text.size();
    DWORD code = ok ? 0 : ::GetLastError();
    if (!::CloseHandle(h) && ok)
    {
        ok = FALSE;
        code = ::GetLastError();
    }
    if (ok && !::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        ok = FALSE;
        code = ::GetLastError();
    }
    if (!ok)
    {
        ::DeleteFileA(temp.c_str());
        why = LastErrorText(code);
    }
    return ok != FALSE;
}

} // namespace

void ZtSaveProgress(CZentileWnd& wnd, CZentileWndState& s)
{
    auto it = s.play.work.find(s.current);
    if (it == s.play.work.end())
        return;
    std::string text = it->second.game.SaveText();
    char path[MAX_PATH] = "progress.sdk";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    HWND owner = ZtDialogOwner(wnd);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "Sudoku with progress (*.sdk)\0*.sdk\0All files (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    ofn.lpstrTitle = "Save Progress";
    ofn.lpstrDefExt = "sdk";
    // The system asks before replacing a file.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_EXPLORER;
    if (!::GetSaveFileNameA(&ofn))
        return;
    std::string why;
    if (!WriteWhole(path, text, why))
    {
        std::string message = std::string("Could not save the progress to ") + path + ":\n" + why + ".";
        ::MessageBoxA(owner, message.c_str(), "Save Progress", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    it->second.note = std::string("Progress saved; loading the file restores it");
    ::InvalidateRect(wnd.m_hWnd, NULL, FALSE);
    ZtAnnounceChanges(s);
}
