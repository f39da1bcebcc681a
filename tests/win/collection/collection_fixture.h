// A board loaded with a small collection made for these tests, and ways to drive its workbench
// (keys with modifiers, the collection window's controls) and read it back.
#pragma once
#include "board_fixture.h"
#include <string>
#include <vector>

namespace ztc {

// The test collection: verdicts of every kind, ratings 1.0, 1.2 and 3.4, titles in mixed case.
struct Item
{
    const char* title;
    std::string line;
};
std::vector<Item> Items();
// The items as a file the board reads: a "#D" title line before each titled puzzle.
std::string CollectionText(const std::vector<Item>& items);

// Sends a key to hWnd as a key press with Ctrl and Shift held as given.
void PressKey(HWND hWnd, UINT vk, bool ctrl = false, bool shift = false);

// The collection window's list, its rows read back cell by cell (LVM_GETITEMTEXT).
std::string CellText(HWND list, int row, int column);
std::vector<std::string> ColumnTexts(HWND list, int column);
int RowCount(HWND list);

class CollectionTest : public ztb::BoardTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads items (default: Items()) and checks the load.
    void Load(const std::vector<Item>& items);
    // F8, then pumps until the status says the analysis is done.
    void AnalyseAll();
    // Ctrl+Shift+L; the window that opened (NULL when none).
    HWND OpenWindow();
    HWND Window() const;
    HWND List() const { return ::GetDlgItem(Window(), 1307); }
    std::string CountText() const { return zt::WindowText(::GetDlgItem(Window(), 1306)); }
    // Clicks a column's header as a user does (button down and up at its middle).
    void ClickHeader(int column);
    // Sets the text of a filter box and waits until the window's count line changes.
    void SetFilterText(int id, const char* text);
    void ChooseVerdict(int choice);
};

} // namespace ztc
