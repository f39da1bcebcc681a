// Export...: the rows the window shows, in its order, to a puzzle file the board reads back.
// The save dialog asks before replacing a file; the text goes to a file beside the target
// first and takes its place only once written whole, so a failed write loses nothing.
#include "Workbench.h"
#include "export.h"
#include <afxdlgs.h>
#include <new>

using namespace zentile;

namespace {

// Writes the rows' text to path a part at a time, through a temporary file in the same folder
// that takes the target's place only once whole; "" on success, else why.
std::string WriteWhole(const std::string& path, const collection::Analysis& a, const PuzzleList& list,
                       const std::vector<std::uint32_t>& rows)
{
    std::string temp = path + ".part";
    HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return "the file could not be made there";
    const size_t kPart = 8192; // rows a part: under a megabyte of text
    std::string text;
    bool ok = true;
    try
    {
        for (size_t at = 0; ok && at < rows.size(); at += kPart)
        {
            text.clear();
            collection::AppendExportText(a, list, rows.data() + at, rows.size() - at < kPart ? rows.size() - at : kPart,
                                         text);
            DWORD wrote = 0;
            ok = ::WriteFile(h, text.data(), (DWORD)text.size(), &wrote, NULL) && wrote == text.size();
        }
    }
    catch (const std::bad_alloc&)
    {
        ::CloseHandle(h);
        ::DeleteFileA(temp.c_str());
        return "not enough memory for the text";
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
    const std::string why = WriteWhole(std::string(path, path.GetLength()), m_analysis, m_state.puzzles, shown);
    if (!why.empty())
    {
        std::string text = "Could not export to " + std::string(path, path.GetLength()) + ": " + why + ".";
        ::MessageBoxA(hOwner, text.c_str(), "Export", MB_OK | MB_ICONEXCLAMATION);
    }
}
