// The recent-folders combo's dropped-down list: as many rows as the combo is told to show
// (m_nVisibleItems), however many folders it holds, under the combo or above it where the
// screen ends; in a window of its own and in the real file dialog.
#include "zt_testing.h"
#include "folder_fixtures.h"
#include "MruComboBox.h"
#include "PuzzleFilter.h"
#include "QFileDialog.h"
#include <gtest/gtest.h>

namespace {

// The template's style of the recent-folders combo, drop-down list with a scroll bar that stays.
const DWORD kTemplateStyle = 0x50210843;

struct Dropped
{
    RECT combo = {}, list = {};
    int itemHeight = 0;
    bool visible = false;
};

// Drops the list down as a click does (CB_SHOWDROPDOWN sends CBN_DROPDOWN first), measures it
// and closes it again.
Dropped DropDown(HWND hCombo)
{
    Dropped d;
    ::SendMessageA(hCombo, CB_SHOWDROPDOWN, TRUE, 0);
    zt::PumpPending();
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(hCombo, &info);
    ::GetWindowRect(info.hwndList, &d.list);
    ::GetWindowRect(hCombo, &d.combo);
    d.visible = ::IsWindowVisible(info.hwndList) != FALSE;
    d.itemHeight = (int)::SendMessageA(hCombo, CB_GETITEMHEIGHT, 0, 0);
    ::SendMessageA(hCombo, CB_SHOWDROPDOWN, FALSE, 0);
    zt::PumpPending();
    return d;
}

void ExpectRows(const Dropped& d, int rows, bool below)
{
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(rows * d.itemHeight + 2 * ::GetSystemMetrics(SM_CXBORDER), d.list.bottom - d.list.top)
        << "the list is as tall as the rows asked for";
    if (below)
        EXPECT_LE(std::abs(d.list.top - d.combo.bottom), 1) << "it hangs under the combo";
    else
        EXPECT_LE(std::abs(d.list.bottom - d.combo.top), 1) << "it stands above the combo";
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(d.list.top, work.top);
    EXPECT_LE(d.list.bottom, work.bottom) << "the list stays on the screen";
}

TEST(RecentFoldersDropDown, ShowsTheRowsAskedForWhateverTheCount)
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (bool nearBottom : { false, true })
    {
        for (int items : { 1, 3, 30 })
        {
            SCOPED_TRACE(testing::Message() << items << " items" << (nearBottom ? ", near the screen's bottom" : ""));
            CWnd host;
            int y = nearBottom ? work.bottom - 60 : work.top + 10;
            ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "drop host", WS_POPUP | WS_VISIBLE, 10, y, 500, 50,
                                      NULL, NULL));
            CMruComboBox combo(FALSE);
            ASSERT_TRUE(combo.Create(kTemplateStyle, CRect(10, 10, 400, 10 + 211), &host, 1002));
            combo.m_nVisibleItems = 20;
            for (int i = 0; i < items; ++i)
                combo.AddString(("C:\\Folder " + std::to_string(i)).c_str());
            ExpectRows(DropDown(combo.m_hWnd), 20, !nearBottom);
            // Asked for fewer, it shows fewer.
            combo.m_nVisibleItems = 4;
            ExpectRows(DropDown(combo.m_hWnd), 4, !nearBottom);
            combo.DestroyWindow();
            host.DestroyWindow();
        }
    }
}

BOOL CALLBACK FindHistoryCombo(HWND h, LPARAM p)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (::GetDlgCtrlID(h) != 1002 || lstrcmpiA(cls, "ComboBox") != 0)
        return TRUE;
    *(HWND*)p = h;
    return FALSE;
}

HWND HistoryCombo()
{
    HWND dlg = zt::FindProcessWindow("#32770", NULL), combo = NULL;
    if (dlg != NULL)
        ::EnumChildWindows(dlg, FindHistoryCombo, (LPARAM)&combo);
    return combo;
}

// In the file dialog, which sets 20 visible items: one folder or thirty, twenty rows.
TEST(RecentFoldersDropDown, InTheFileDialogTheListShowsTwentyRows)
{
    for (int folders : { 1, 30 })
    {
        SCOPED_TRACE(testing::Message() << folders << " folders");
        fd::DeleteHistory();
        fd::ScratchDir dir;
        for (int i = 0; i < folders; ++i)
            fd::SetSz(fd::EntryName("Folder", i).c_str(), dir.Folder(("f" + std::to_string(i)).c_str()));
        CQFileDialog dlg(TRUE, NULL, NULL, 0, NULL, NULL);
        char file[MAX_PATH] = "";
        dlg.m_ofn.lpstrFilter = kPuzzleFilter;
        dlg.m_ofn.lpstrFile = file;
        dlg.m_ofn.nMaxFile = sizeof(file);
        dlg.m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        Dropped d;
        int count = -1;
        zt::ModalScript script;
        script
            .Then([&] {
                HWND c = HistoryCombo();
                if (c == NULL || !::IsWindowVisible(c))
                    return false;
                count = (int)::SendMessageA(c, CB_GETCOUNT, 0, 0);
                d = DropDown(c);
                zt::PressButton(zt::FindProcessWindow("#32770", NULL), IDCANCEL);
                return true;
            })
            .Start();
        dlg.DoModal();
        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(folders, count);
        RECT work = {};
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        bool below = d.list.top >= d.combo.bottom - 1;
        ExpectRows(d, 20, below);
    }
    fd::DeleteHistory();
}

} // namespace
