// Export...: the rows the window shows, in its order, to a puzzle file the board reads back.
// The save dialog asks before replacing a file; the text goes to a file beside the target
// first and takes its place only once written whole, so a failed write loses nothing.
#include "Workbench.h"
#include "export.h"
#include <afxdlgs.h>
#include <new>

using namespace zentile;

namespace {

// Writes text to path through a temporary file in the same folder; "" on success, else why.
std::string WriteWhole(const std::string& path, const std::string& text)
{
    std::string temp = path + ".part";
    HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return "the file could not be made there";
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (ok && left > 0)
    {
        DWORD chunk = left > (1u << 20) ? (1u << 20) : (DWORD)left, wrote = 0;
        ok = ::WriteFile(h, p, chunk, &wrote, NULL) && wrote == chunk;
        p += chunk;
        left -= chunk;
    }
    ok = ::CloseHandle(h) && ok;
    if (!ok)
    {
        ::DeleteFileA(temp.c_str());
        return "the disk did not take the whole file";
    }
    if (!::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        ::DeleteFileA(temp.c_str());
        return "the file could not take the place of the one there";
    }
    return std::string();
}

} // namespace

void Workbench::Export(HWND hOwner)
{
    Follow();
    if (Window() == nullptr)
        EnsureOrder(); // with the window open, what it shows
    if (order.size() == 0)
        return;
    // The rows as shown now: an analysis running behind the dialog may reorder the window's.
    const std::vector<std::uint32_t> shown = order.shown();
    CFileDialog dlg(FALSE, "txt", "collection.txt",
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_EXPLORER,
                    "Puzzles, one a line (*.txt)|*.txt|All files (*.*)|*.*||", CWnd::FromHandle(hOwner));
    if (dlg.DoModal() != IDOK)
        return;
    CString path = dlg.GetPathName();
    std::string why;
    try
    {
        why = WriteWhole(std::string(path, path.GetLength()),
                         collection::ExportText(m_analysis, m_state.puzzles, shown));
    }
    catch (const std::bad_alloc&)
    {
        why = "not enough memory for the text";
    }
    if (!why.empty())
    {
        std::string text = "Could not export to " + std::string(path, path.GetLength()) + ": " + why + ".";
        ::MessageBoxA(hOwner, text.c_str(), "Export", MB_OK | MB_ICONEXCLAMATION);
    }
}
