// A host window with one board, as the hosts set it up, and the checks the board tests share.
#pragma once
#include <ZentileWnd.h>
#include "zt_testing.h"
#include "BoardLayout.h"
#include <gtest/gtest.h>
#include <string>

namespace ztb {

// Colours the tests give the board through the profile, far apart so each pixel tells its kind.
struct TestColors
{
    static constexpr COLORREF kBackground = RGB(255, 255, 255);
    static constexpr COLORREF kLines = RGB(0, 0, 0);
    static constexpr COLORREF kGivens = RGB(200, 0, 0);
    static constexpr COLORREF kPlaced = RGB(0, 0, 210);
    static constexpr COLORREF kPencil = RGB(0, 170, 0);
    static constexpr COLORREF kSolution = RGB(170, 0, 170);
};

// HKCU\Software\Brantwell\BoardTests\Colors, removed or filled with TestColors.
void ClearColorProfile();
void WriteTestColors();
DWORD ReadProfileColor(const char* entry, bool* found);

// Puzzles of the tests, as one line of 81 characters.
extern const char kUnique[];      // one solution
extern const char kUniqueSolved[]; // its solution
extern const char kTwoSolutions[]; // exactly two solutions, differing in cells 32, 35, 41, 44

// The clipboard's bitmap drawn back into pixels, and its metafile played back, at rc's size.
struct Clip
{
    zt::Pixels dib, emf;
    bool hasText = false;
};
Clip ReadClipboard(HWND owner, const RECT& rc);

class BoardTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Pumps until the board has painted what it was told to.
    void Settle();
    // The board drawn through WM_PRINTCLIENT into a memory bitmap of its client size.
    zt::Pixels Render();
    zentile::BoardLayout Layout() const;
    bool NeedsPaint() const;
    // A failed load repaints nothing but the lines under the grid, where it says why.
    void ExpectOnlyTheStatusRepaints() const;
    // Pixels within distance 60 of colour inside r.
    static int CountNear(const zt::Pixels& px, const RECT& r, COLORREF c);
    // Pixels of r that are not the background: ink of any colour.
    static int CountInk(const zt::Pixels& px, const RECT& r) { return Area(r) - CountNear(px, r, TestColors::kBackground); }
    static int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }
    // True when a and b agree on every pixel of r.
    static bool SameIn(const zt::Pixels& a, const zt::Pixels& b, const RECT& r);
    // What the board says in words (its window text): title and verdict, counter, failure strip.
    std::string BoardText() const { return zt::WindowText(m_board.m_hWnd); }

    CWnd m_host;
    CZentileWnd m_board;
};

} // namespace ztb
