// The cell cursor: the board's current cell, moved by the arrows and by a click, and its focus
// cue, drawn only on the screen while the board has the focus.
#pragma once
#include "BoardState.h"

namespace zentile {

// The focus cue of a screen paint: the cursor cell's frame and the dotted rectangle around the
// grid, as the view asks for them (pictures and pages never do).
void DrawFocusCue(HDC hdc, const BoardLayout& l, const BoardView& view, const RECT* pUpdate);

} // namespace zentile

// The arrows move the cursor and stop at the grid's edges; true when vk is one of them.
bool ZtCursorKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk);
// Puts the cursor on cell (0-80), repainting the old and the new cue.
void ZtMoveCursor(CZentileWnd& wnd, CZentileWndState& s, int cell);
// WM_SETFOCUS / WM_KILLFOCUS: the cue comes and goes.
void ZtFocusChanged(CZentileWnd& wnd, CZentileWndState& s, bool focused);
