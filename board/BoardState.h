// What one board window keeps, and the board's internal interfaces between its files.
#pragma once
#include "ZentileWnd.h"
#include <afxcmn.h>
#include "BackBuffer.h"
#include "BoardLayout.h"
#include "BoardPlay.h"
#include "palette.h"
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
    bool system = false; // the system's colours of high contrast: no shades, no smoothed text
};

// The inks the drawing derives from the chosen colours; with the system's colours each of them
// is one of those colours itself (BoardContrast.cpp).
struct BoardInks
{
    COLORREF thinLines, notes, hint, givenFill, clashFill, differFill, clashInk;
};
BoardInks InksFor(const BoardColors& colors);
// The system's high-contrast mode is on.
bool HighContrastOn();
// The board's colours from the system's: window, window text, highlight, gray text.
BoardColors SystemColors();

BoardColors DefaultColors();
inline Rgb ToRgb(COLORREF c) { return Rgb{ GetRValue(c), GetGValue(c), GetBValue(c) }; }
inline COLORREF ToColor(Rgb c) { return RGB(c.r, c.g, c.b); }
// The chosen colours in the form the shade arithmetic takes.
Palette ToPalette(const BoardColors& colors);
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
    bool withStatus = true;              // the lines under the grid: title, verdict, notes
    bool screenOnly = true;              // the counter and the empty board's hint (not on pictures)
    bool titleInStatus = true;           // the title leads the first line (a page has its own)
    std::string loadFailure;             // why the last load failed; empty: no strip
    std::string note;                    // work under way (a collection's analysis), on the strip's
                                         // line while no failure shows; screen only
    const BoardColors* colors = nullptr;
    // The focus cue, on the screen only while the board has the focus (BoardCursor.h).
    int cursor = -1;                     // the cell framed as the cursor; -1: none
    bool focusFrame = false;             // the dotted rectangle around the grid
    COLORREF cueInk = 0;                 // of the cursor's frame
    // Playing: the rating or the time taken (after the verdict), and what a hint, Check or
    // Back to last correct said (the second line, unless a load failed). Words for the
    // accessible object and the window's text; drawn only when playOnScreen (paints).
    std::string playLine, hintLine;
    bool playOnScreen = false;
    PlayOverlay overlay;                 // paints only: never on pictures or pages
};

// The one drawing routine: screen (through a back buffer), clipboard bitmap and metafile,
// printer, colour preview. Draws what intersects pUpdate (all when null); every object it
// selects is deselected and deleted, and the DC's modes are restored.
void DrawBoard(HDC hdc, const RECT& bounds, const BoardView& view, const RECT* pUpdate = nullptr);

// Where a click on the counter's "\x8B" and "\x9B" steps back or forward: each glyph with a
// few pixels around it. False when no counter shows.
bool CounterGlyphAreas(HDC hdc, const RECT& bounds, const BoardView& view, RECT* pPrev, RECT* pNext);

// What the board shows as its status in words: title and verdict, the counter, the failure
// strip; one line each, empty ones left out. The window's text, for tools that read it.
std::string DescribeView(const BoardView& view);

// Makes sure a puzzle's validity test has run.
void EnsureSolved(BoardPuzzle& p);

// A small sample for the colour preview: givens, placed values, pencil marks, a solution.
const BoardPuzzle& SamplePuzzle();

} // namespace zentile

namespace zentile {
class BoardAccessible;
class Workbench;

// The board's collection workbench (board/collection): its analysis, its window, made when first
// asked for and gone with the board.
class WorkbenchRef
{
public:
    WorkbenchRef() = default;
    ~WorkbenchRef(); // Workbench.cpp
    WorkbenchRef(const WorkbenchRef&) = delete;
    WorkbenchRef& operator=(const WorkbenchRef&) = delete;
    Workbench* Get() const { return m_p; }
    void Set(Workbench* p);
private:
    Workbench* m_p = nullptr;
};

// The board's one reference to its accessible object, made at the first WM_GETOBJECT; letting
// it go disconnects the object, so clients that still hold it get errors, not a dead window.
class AccessibleRef
{
public:
    AccessibleRef() = default;
    ~AccessibleRef() { Reset(); }
    AccessibleRef(const AccessibleRef&) = delete;
    AccessibleRef& operator=(const AccessibleRef&) = delete;
    BoardAccessible* Get() const { return m_p; }
    void Set(BoardAccessible* p) { Reset(); m_p = p; }
    void Reset(); // BoardAccessible.cpp
private:
    BoardAccessible* m_p = nullptr;
};
}

struct CZentileWndState
{
    zentile::PuzzleList puzzles;               // from the last successful load, held compactly
    int current = 0;                           // the one shown; stepping changes only this
    zentile::BoardPuzzle shown;                // puzzles[current], expanded and tested when shown
    zentile::BoardColors colors = zentile::DefaultColors(); // the user's
    bool highContrast = false;                 // the screen shows systemColors instead
    zentile::BoardColors systemColors;
    std::string lastTyped;                     // what the entry dialog gave last
    std::string lastError;                     // why the last failed load read nothing
    // Where the last load came from, for the failure strip and the entry dialog's start.
    enum Source { kNone, kFile, kText, kClipboard };
    Source loading = kNone;                    // of the load under way
    Source shownFrom = kNone;                  // of the puzzles on the board
    Source failedFrom = kNone;                 // of the last load, when it failed
    bool showFailure = false;                  // the strip is up: cleared by a good load or a step
    HWND hWnd = NULL;                          // the board's window while it exists
    int cursor = 0;                            // the current cell, 0-80 row by row; kept by loads
    bool focused = false;                      // the board has the keyboard focus
    CToolTipCtrl tip;                          // names the keys over the "n of N" counter
    std::string failureTip;                    // the whole failure reason, for the strip's tool
    zentile::BackBuffer backBuffer;            // of the paints, kept while the window lives
    zentile::AccessibleRef accessible;         // from the first WM_GETOBJECT to WM_DESTROY
    zentile::BoardPlay play;                   // the user's work, hints and rating (BoardPlay.cpp)
    zentile::BoardPuzzle pathPuzzle;           // the grid at the solving path's chosen step
    zentile::WorkbenchRef workbench;           // from the first collection command

    zentile::BoardPuzzle* Current() { return puzzles.empty() ? nullptr : &shown; }
    zentile::BoardView View(const CZentileWnd& wnd);
    // Makes puzzles[index] the one shown, with its validity test run.
    void Show(int index);
    // What a picture of the board shows: the puzzle and its verdict, none of the screen's aids.
    zentile::BoardView PictureView(const CZentileWnd& wnd);
};

// High contrast on or off, or the system's colours changed: the screen follows. Watching starts
// with the window and ends with it (BoardContrast.cpp).
void ZtContrastChanged(CZentileWndState& s);
void ZtWatchContrast(CZentileWndState& s);
void ZtUnwatchContrast(CZentileWndState& s);

// The cursor went to another cell (moved), or the focus came: tells the accessibility clients.
void ZtCursorMoved(CZentileWnd& wnd, CZentileWndState& s, bool moved);

// Playing (BoardPlay.cpp). A load drops the work of the last one; showing another puzzle of
// the load puts its work, if any, on the board and cancels the rating under way.
void ZtPlayLoaded(CZentileWndState& s);
void ZtPlayShown(CZentileWndState& s);
// The play keys (digits, Ctrl+digits, Delete, Backspace and the commands' keys); true when taken.
bool ZtPlayKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk);
// WM_CHAR codes the play keys use, so a dialog host does not take them as mnemonics.
bool ZtPlayChar(UINT ch);
// The play options kept in the host's profile, read as the board is created.
void ZtPlayLoadOptions(CZentileWndState& s);
void ZtPlayCommand(CZentileWnd& wnd, CZentileWndState& s, int command);
// Enabled and checked state of a command, for the context menu.
bool ZtPlayEnabled(const CZentileWnd& wnd, const CZentileWndState& s, int command, bool* pChecked);
void ZtPlayTimer(CZentileWnd& wnd, CZentileWndState& s, UINT_PTR id);
void ZtPlayDestroy(CZentileWndState& s);
// The words of playing, for every view; the overlay and the path's grid, for paints.
void ZtPlayWords(const CZentileWndState& s, zentile::BoardView& v);
void ZtPlayScreen(const CZentileWndState& s, zentile::BoardView& v);
// The context menu at pt (screen), or under the cursor cell when pt is (-1, -1).
void ZtContextMenu(CZentileWnd& wnd, CZentileWndState& s, POINT pt);
// The table of commands (BoardMenu.cpp): the command of a key, 0 for none; the characters
// of the plain-letter keys.
int ZtMenuCommandForKey(UINT vk, bool ctrl, bool shift);
bool ZtMenuKeyChar(UINT ch);
// Save progress...: a file dialog, asking before it replaces a file (BoardProgress.cpp).
void ZtSaveProgress(CZentileWnd& wnd, CZentileWndState& s);
// The solving path dialog (SolvingPathDlg.cpp).
void ZtSolvingPath(CZentileWnd& wnd, CZentileWndState& s);

namespace zentile {
// Wrong digits ringed with a strike, a step's pattern framed, rings and crosses: the overlay of a
// paint (BoardHint.cpp).
void DrawPlayOverlay(HDC hdc, const BoardLayout& l, const BoardView& view, const RECT* pUpdate);
}

// The owner of the board's dialogs: the host's window, else the board's top-level parent.
HWND ZtDialogOwner(const CZentileWnd& wnd);

// Puts a dialog at the centre of its owner's window, moved as little as it takes to lie within
// the work area of the owner's monitor (the nearest one when there is no owner).
void ZtCentreOnOwner(HWND hDlg, HWND hOwner);
