// Playing on the board: the user's work on each puzzle of the load, hints, the rating worked
// out from a timer, and what the screen shows over the cells while playing.
#pragma once
#include <windows.h>
#include "game.h"
#include "rating_run.h"
#include <map>
#include <string>

namespace zentile {

// The user's work on one puzzle of the load, kept while the load is on the board.
struct PuzzleWork
{
    play::Game game;
    bool checked = false; // Check was asked: wrong digits show until the next change
    DWORD started = 0;    // tick of the first entry
    DWORD taken = 0;      // milliseconds from the first entry to the solved grid
    bool solved = false;
    std::string note;     // what Check or Back to last correct said, until the next change
};

// What the screen alone shows over the cells: wrong digits after Check, and a hint's or a
// path step's pattern (its cells framed, the candidates it uses ringed, those it removes
// crossed, its placement ringed whole), so no mark relies on colour.
struct PlayOverlay
{
    bool wrong[81] = {};
    bool any = false;        // anything to draw
    bool hasStep = false;
    steps::Step step;
};

// The commands of the board's context menu and keys.
enum PlayCommand
{
    kCmdHint = 1,
    kCmdCheck,
    kCmdBackToCorrect,
    kCmdUndo,
    kCmdRedo,
    kCmdRestart,
    kCmdSolvingPath,
    kCmdSaveProgress,
    kCmdAlwaysShowWrong,
    kCmdPencilState, // read-only lines: the hosts own these toggles
    kCmdSolutionState,
    // The collection workbench's (board/collection/Workbench.h).
    kCmdAnalyse,
    kCmdCancelAnalysis,
    kCmdCollectionWindow,
    kCmdPrintBooklet,
};

struct BoardPlay
{
    std::map<int, PuzzleWork> work; // by the puzzle's place in the load
    steps::Rater rater;             // hints and rating share it
    play::RatingRun rating;
    int ratingOf = -1;              // the puzzle the run is for; -1: none
    bool ratingWanted = false;      // the user has played on the shown puzzle
    UINT_PTR timer = 0;
    bool alwaysWrong = false;       // wrong digits show without Check
    // The solving path dialog's chosen step, shown on the grid while the dialog is up.
    bool pathShown = false;
    steps::Step pathStep;
};

} // namespace zentile
