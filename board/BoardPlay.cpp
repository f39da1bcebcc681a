// Playing on the board: the keys on the cursor cell, the commands, the work kept per puzzle of
// the load, and the rating worked out in slices from a timer on this thread. The board shows
// the play model through the puzzle it draws: the user's digits as placed values and the marks
// as the puzzle's candidates, so the drawing, the pictures and the accessible object read one
// state.
#include "BoardAccessible.h"
#include "BoardCursor.h"
#include <cstdio>

using namespace zentile;

namespace {

const UINT_PTR kRatingTimer = 0x5A52;
// The choice of Always show mistakes, kept in the host's profile as the colours are.
const char kPlaySection[] = "Play";
const char kAlwaysWrongEntry[] = "AlwaysShowMistakes";
// SetTimer treats any interval under 10 ms as 10, so this is the fastest tick there is.
const UINT kRatingTickMs = 10;
const DWORD kSliceMs = 8; // work per tick, so the window stays responsive

// Looks up with find and not operator[], so asking about a puzzle nobody has played on adds no
// entry. The pointer stays good while other puzzles are added to the map, until ZtPlayLoaded
// clears it.
PuzzleWork* WorkOf(CZentileWndState& s)
{
    auto it = s.play.work.find(s.current);
    return it == s.play.work.end() ? nullptr : &it->second;
}

const PuzzleWork* WorkOf(const CZentileWndState& s)
{
    auto it = s.play.work.find(s.current);
    return it == s.play.work.end() ? nullptr : &it->second;
}

// The game's state into the puzzle the board draws.
void Sync(CZentileWndState& s, const play::Game& g)
{
    // Only placed, candidates and hasCandidates are written; the givens stay as loaded, and
    // StartRating reads them from this same puzzle.
    Puzzle& p = s.shown.puzzle;
    for (int c = 0; c < kCellCount; ++c)
    {
        int v = g.Value(c);
        // A given stays out of placed, since the puzzle already holds it among its givens.
        p.placed[c] = g.Given(c) ? 0 : (std::uint8_t)v;
        // Bit v-1 stands for digit v: a cell holding 5 gets the single candidate 1 << 4 = 16, an
        // empty cell the game's marks.
        p.candidates[c] = v ? (std::uint16_t)(1u << (v - 1)) : g.Marks(c);
    }
    p.hasCandidates = true;
}

// Ends the ticks only. The run keeps its progress, and it begins again only when StartRating finds
// ratingOf different from the current puzzle.
void StopRating(CZentileWndState& s)
{
    if (s.play.timer != 0 && s.hWnd != NULL)
        ::KillTimer(s.hWnd, s.play.timer);
    s.play.timer = 0;
}

// Rates the shown puzzle unless it is rated or being rated.
void StartRating(CZentileWndState& s)
{
    if (s.Current() == nullptr)
        return;
    if (s.play.ratingOf != s.current)
    {
        StopRating(s);
        s.play.ratingOf = s.current;
        s.play.rating.Start(s.shown.puzzle.givens);
    }
    // A zero timer means none is running, so repeated calls from each play key never set a second
    // one, and a SetTimer that failed is tried again at the next key.
    if (!s.play.rating.Done() && s.play.timer == 0 && s.hWnd != NULL)
        s.play.timer = ::SetTimer(s.hWnd, kRatingTimer, kRatingTickMs, NULL);
}

void Repaint(CZentileWndState& s)
{
    if (s.hWnd != NULL)
        ::InvalidateRect(s.hWnd, NULL, FALSE);
    ZtAnnounceChanges(s);
}

// The work on the shown puzzle, begun at the first play key.
PuzzleWork* BeginWork(CZentileWndState& s)
{
    // Tested before the map is touched, so an empty board never gets an entry under index 0.
    if (s.Current() == nullptr)
        return nullptr;
    PuzzleWork* w = WorkOf(s);
    if (w == nullptr)
    {
        // operator[] makes the entry here. The game is loaded from the shown puzzle first and then
        // synced back, so from now on the board draws the game's state.
        w = &s.play.work[s.current];
        w->game.Load(s.shown.puzzle);
        Sync(s, w->game);
    }
    s.play.ratingWanted = true;
    StartRating(s);
    return w;
}

// After every change of the game: the board shows it, Check's marks and words go, the clock
// stops at the first complete and right grid.
void Changed(CZentileWndState& s, PuzzleWork& w)
{
    Sync(s, w.game);
    w.checked = false;
    // 0 means the clock has not started; setting the lowest bit keeps a tick count of 0 from being
    // taken for that.
    if (w.started == 0)
        w.started = ::GetTickCount() | 1;
    bool solved = w.game.Solved();
    // Only the first solving sets the time. Undoing from the solved grid and redoing leaves taken
    // as it was, while solved follows the grid each time.
    if (solved && !w.solved && w.taken == 0)
    {
        DWORD taken = ::GetTickCount() - w.started;
        w.taken = taken != 0 ? taken : 1; // 0 means not solved yet
    }
    w.solved = solved;
    Repaint(s);
}

void SaidOnly(CZentileWndState& s, PuzzleWork& w, const std::string& words)
{
    w.note = words;
    Repaint(s);
}

// Takes a rating held in tenths: 72 gives "7.2".
std::string Tenths(int t)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%d", t / 10, t % 10);
    return text;
}

// Drops the fraction of a second: 125999 ms is 125 s and gives "2:05"; 3725000 ms is 3725 s and
// gives "1:02:05".
std::string Duration(DWORD ms)
{
    DWORD sec = ms / 1000;
    char text[32];
    if (sec >= 3600)
        std::snprintf(text, sizeof(text), "%lu:%02lu:%02lu", (unsigned long)(sec / 3600),
                      (unsigned long)(sec / 60 % 60), (unsigned long)(sec % 60));
    else
        std::snprintf(text, sizeof(text), "%lu:%02lu", (unsigned long)(sec / 60), (unsigned long)(sec % 60));
    return text;
}

void Check(CZentileWndState& s, PuzzleWork& w)
{
    int wrong = 0, crossed = 0;
    for (int c = 0; c < kCellCount; ++c)
    {
        wrong += w.game.Wrong(c);
        // Counts an empty cell whose solution digit the user has crossed out. With 7 as the
        // solution, bit 6 of the crossed mask is tested; HasSolution comes first, so SolutionAt is
        // asked only when there is a solution.
        if (w.game.HasSolution() && !w.game.Value(c) && (w.game.Crossed(c) >> (w.game.SolutionAt(c) - 1) & 1))
            ++crossed;
    }
    std::string words;
    if (!w.game.HasSolution())
        words = "Nothing to check against: the puzzle does not have exactly one solution";
    else if (wrong == 0 && crossed == 0)
        words = w.game.Solved() ? "Solved" : "No mistakes so far";
    else
    {
        words = wrong == 1 ? "1 digit disagrees" : std::to_string(wrong) + " digits disagree";
        if (crossed)
            words += crossed == 1 ? ", 1 right mark is crossed out" : ", " + std::to_string(crossed) +
                                                                           " right marks are crossed out";
        words += " with the solution; Back to last correct undoes them";
    }
    // Set before SaidOnly repaints, so that ZtPlayScreen marks the wrong digits in the same paint
    // that shows the words.
    w.checked = true;
    SaidOnly(s, w, words);
}

} // namespace

void ZtPlayLoaded(CZentileWndState& s)
{
    StopRating(s);
    // Work is keyed by the puzzle's place in the load, so entries left over would attach to the
    // new load's puzzles.
    s.play.work.clear();
    s.play.ratingOf = -1;
    s.play.ratingWanted = false;
    s.play.pathShown = false;
}

void ZtPlayShown(CZentileWndState& s)
{
    // Another puzzle: its rating starts only when the user plays on it.
    StopRating(s);
    // Forgetting the run makes StartRating begin again from the givens, even when the user comes
    // back to a puzzle rated before.
    s.play.ratingOf = -1;
    s.play.ratingWanted = false;
    s.play.pathShown = false;
    if (PuzzleWork* w = WorkOf(s))
    {
        // Call this after s.current and s.shown are set: the lookup uses the one, and Sync
        // overwrites the other with the kept digits and marks.
        Sync(s, w->game);
        s.play.ratingWanted = true;
        StartRating(s);
    }
}

// Must run while s.hWnd is still set, because StopRating kills the timer only through a window
// handle.
void ZtPlayDestroy(CZentileWndState& s) { StopRating(s); }

void ZtPlayTimer(CZentileWnd&, CZentileWndState& s, UINT_PTR id)
{
    if (id != kRatingTimer)
        return;
    // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive after
    // the puzzle changed or the run ended.
    if (s.play.ratingOf != s.current || s.play.rating.Done())
    {
        StopRating(s);
        return;
    }
    // The unsigned difference from this start stays right when the tick count wraps round to 0.
    DWORD start = ::GetTickCount();
    // One step at a time until the slice is used: a hard step may take the whole slice alone.
    while (!s.play.rating.Advance(s.play.rater, 1) && ::GetTickCount() - start < kSliceMs)
    {
    }
    if (s.play.rating.Done())
    {
        // The repaint replaces the "Rating" words with the result; ticks before the last one draw
        // nothing.
        StopRating(s);
        Repaint(s);
    }
}

void ZtPlayLoadOptions(CZentileWndState& s)
{
    if (CWinApp* app = AfxGetApp())
        s.play.alwaysWrong = app->GetProfileInt(kPlaySection, kAlwaysWrongEntry, 0) != 0;
}

void ZtPlayCommand(CZentileWnd& wnd, CZentileWndState& s, int command)
{
    // Handled before BeginWork, so switching the option neither begins work on the puzzle nor
    // starts its rating.
    if (command == kCmdAlwaysShowWrong)
    {
        s.play.alwaysWrong = !s.play.alwaysWrong;
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(kPlaySection, kAlwaysWrongEntry, s.play.alwaysWrong ? 1 : 0);
        Repaint(s);
        return;
    }
    if (command == kCmdSolvingPath)
    {
        if (BeginWork(s) != nullptr)
            ZtSolvingPath(wnd, s);
        return;
    }
    PuzzleWork* w = BeginWork(s);
    if (w == nullptr)
        return;
    play::Game& g = w->game;
    switch (command)
    {
    case kCmdHint:
    {
        const play::Hint& h = g.NextHint(s.play.rater);
        // ZtPlayWords prefers the note to the hint's words, so an old note would hide the new
        // hint.
        w->note.clear();
        // A level 3 hint is handled as a change of the game: the grid is synced and the clock and
        // solved state are brought up to date. Lower levels only need drawing.
        if (h.level == 3)
            Changed(s, *w);
        else
            Repaint(s);
        break;
    }
    case kCmdCheck:
        Check(s, *w);
        break;
    case kCmdBackToCorrect:
        if (g.BackToLastCorrect() > 0)
        {
            Changed(s, *w);
            w->note = "Back to the last correct state";
        }
        else
            SaidOnly(s, *w, g.HasSolution() ? "Every entry agrees with the solution" : "Nothing to go back to");
        break;
    case kCmdUndo:
        // Undo, Redo and Restart go through Changed only when they report a change, so a command
        // with nothing to do leaves Check's marks standing.
        if (g.Undo())
            Changed(s, *w);
        break;
    case kCmdRedo:
        if (g.Redo())
            Changed(s, *w);
        break;
    case kCmdRestart:
        if (g.Restart())
            Changed(s, *w);
        break;
    case kCmdSaveProgress:
        ZtSaveProgress(wnd, s);
        break;
    }
}

bool ZtPlayEnabled(const CZentileWnd& wnd, const CZentileWndState& s, int command, bool* pChecked)
{
    *pChecked = false;
    const PuzzleWork* w = WorkOf(s);
    bool puzzle = s.puzzles.empty() == false;
    switch (command)
    {
    case kCmdUndo:
        return w != nullptr && w->game.CanUndo();
    case kCmdRedo:
        return w != nullptr && w->game.CanRedo();
    case kCmdRestart:
        // There is something to restart when the user has entered a digit or crossed out a mark.
        // Without work the loop does not run and the answer is false.
        for (int c = 0; w != nullptr && c < kCellCount; ++c)
            if ((!w->game.Given(c) && w->game.Value(c)) || w->game.Crossed(c))
                return true;
        return false;
    case kCmdBackToCorrect:
        return w != nullptr && w->game.Contradicts();
    case kCmdAlwaysShowWrong:
        *pChecked = s.play.alwaysWrong;
        return puzzle;
    case kCmdPencilState:
        *pChecked = wnd.m_bShowPencilMarks != FALSE;
        // The state is reported through pChecked alone; false keeps the line from being chosen
        // here.
        return false;
    case kCmdSolutionState:
        *pChecked = wnd.m_bShowSolution != FALSE;
        return false;
    default:
        return puzzle;
    }
}

bool ZtPlayChar(UINT ch)
{
    if (ch >= '0' && ch <= '9')
        return true;
    return ZtMenuKeyChar(ch);
}

bool ZtPlayKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk)
{
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0,
         alt = ::GetKeyState(VK_MENU) < 0;
    // Alt combinations are left to the host and its menus.
    if (alt)
        return false;
    int digit = 0;
    // The virtual keys of the digit row equal the characters '0' to '9', so '7' - '0' gives 7; the
    // keypad's codes run in the same order.
    if (vk >= '1' && vk <= '9')
        digit = (int)(vk - '0');
    else if (vk >= VK_NUMPAD1 && vk <= VK_NUMPAD9)
        digit = (int)(vk - VK_NUMPAD0);
    // Clearing needs both modifiers up, so Ctrl+0 or Shift+Delete goes on to the command table
    // instead.
    bool clear = !ctrl && !shift && (vk == VK_DELETE || vk == VK_BACK || vk == '0' || vk == VK_NUMPAD0);
    if (digit == 0 && !clear)
    {
        int command = ZtMenuCommandForKey(vk, ctrl, shift);
        if (command == 0)
            return false;
        ZtPlayCommand(wnd, s, command);
        return true;
    }
    if (shift)
        return false;
    PuzzleWork* w = BeginWork(s);
    // With no puzzle the key still counts as taken, so the host does not act on it.
    if (w == nullptr)
        return true;
    // Ctrl always comes with a digit from 1 to 9 here, since clear excludes Ctrl; Place with 0
    // empties the cell.
    bool done = ctrl ? w->game.ToggleMark(s.cursor, digit) : w->game.Place(s.cursor, clear ? 0 : digit);
    w->note.clear();
    if (done)
        Changed(s, *w);
    return true;
}

void ZtPlayWords(const CZentileWndState& s, BoardView& v)
{
    if (s.puzzles.empty())
        return;
    const PuzzleWork* w = WorkOf(s);
    // The time taken goes before the rating. After an undo from the solved grid solved is false,
    // and the rating shows again.
    if (w != nullptr && w->solved && w->taken != 0)
        v.playLine = "Solved in " + Duration(w->taken);
    else if (s.play.ratingWanted && s.play.ratingOf == s.current)
    {
        const play::RatingRun& r = s.play.rating;
        if (!r.Done())
            v.playLine = "Rating\x85";
        else if (r.Result().verdict == steps::Verdict::Rated)
            v.playLine = "ER " + Tenths(r.Result().er) + "  EP " + Tenths(r.Result().ep) + "  ED " +
                         Tenths(r.Result().ed);
        else if (r.Result().verdict == steps::Verdict::Stuck)
            v.playLine = "Beyond the scale's techniques";
    }
    if (w != nullptr)
        v.hintLine = !w->note.empty() ? w->note : w->game.CurrentHint().words;
}

void ZtPlayScreen(const CZentileWndState& s, BoardView& v)
{
    v.playOnScreen = true;
    if (s.puzzles.empty())
        return;
    // The path's grid stands in for the played one, and returning here keeps wrong digits and hint
    // patterns, which belong to the played grid, off it. The view points into s, so it must not
    // outlive it.
    if (s.play.pathShown)
    {
        v.puzzle = &s.pathPuzzle;
        v.overlay.hasStep = true;
        v.overlay.step = s.play.pathStep;
        v.overlay.any = true;
        return;
    }
    const PuzzleWork* w = WorkOf(s);
    if (w == nullptr)
        return;
    if (w->checked || s.play.alwaysWrong)
        for (int c = 0; c < kCellCount; ++c)
            if (w->game.Wrong(c))
                v.overlay.wrong[c] = v.overlay.any = true;
    const play::Hint& h = w->game.CurrentHint();
    // Only a level 2 hint has its pattern drawn, and not one that reports a contradiction; the
    // others show through their words alone.
    if (h.level == 2 && !h.contradiction)
    {
        v.overlay.hasStep = true;
        v.overlay.step = h.step;
        v.overlay.any = true;
    }
}
