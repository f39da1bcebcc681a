// What one board window keeps, and the board's internal interfaces between its files.
#pragma once
#include "ZentileWnd.h"
#include "BoardLayout.h"
#include "puzzle.h"
#include "puzzle_list.h"
#include "reader.h"
#include "solver.h"
#include <memory>
#include <string>
#include <vector>

namespace zentile {

// The colours a user chooses, in the order the colour dialog lists them.
enum BoardColorIndex
{
    kColorBackground,
    kColorLines,
    kColorGivens,
    kColorPlaced,
    kColorPencil,
    kColorSolution,
    kColorCount
};

struct BoardColors
{
    COLORREF c[kColorCount];
};

BoardColors DefaultColors();
// The profile section and entry names under which the colours persist.
extern const char kColorSection[];
extern const char* const kColorEntries[kColorCount];
// From the host program's profile; a missing or broken entry keeps its default.
BoardColors LoadColors();
void SaveColors(const BoardColors& colors);

// One puzzle of the last load, with its validity test run once, when first shown.
struct BoardPuzzle
{
    Puzzle puzzle;
    bool solved = false;
    SolveResult solve;
};

// What one paint needs to know.
struct BoardView
{
    const BoardPuzzle* puzzle = nullptr; // null: the empty board
    int index = 0, count = 0;            // the puzzle shown, of how many in the load
    bool showPencil = false;
    bool showSolution = false;
    bool withStatus = true;              // the status line under the grid
    const BoardColors* colors = nullptr;
};

// The one drawing routine: screen (through a back buffer), clipboard bitmap and metafile,
// printer, colour preview. Draws what intersects pUpdate (all when null); every object it
// selects is deselected and deleted, and the DC's modes are restored.
void DrawBoard(HDC hdc, const RECT& bounds, const BoardView& view, const RECT* pUpdate = nullptr);

// Makes sure a puzzle's validity test has run.
void EnsureSolved(BoardPuzzle& p);

// A small sample for the colour preview: givens, placed values, pencil marks, a solution.
const BoardPuzzle& SamplePuzzle();

} // namespace zentile

struct CZentileWndState
{
    zentile::PuzzleList puzzles;               // from the last successful load, held compactly
    int current = 0;                           // the one shown; stepping changes only this
    zentile::BoardPuzzle shown;                // puzzles[current], expanded and tested when shown
    zentile::BoardColors colors = zentile::DefaultColors();
    std::string lastTyped;                     // what the entry dialog gave last
    std::string lastError;                     // why the last failed load read nothing

    zentile::BoardPuzzle* Current() { return puzzles.empty() ? nullptr : &shown; }
    zentile::BoardView View(const CZentileWnd& wnd);
    // Makes puzzles[index] the one shown, with its validity test run.
    void Show(int index);
};

// The owner of the board's dialogs: the host's window, else the board's top-level parent.
HWND ZtDialogOwner(const CZentileWnd& wnd);
