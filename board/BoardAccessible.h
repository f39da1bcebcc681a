// The board for screen readers: an MSAA IAccessible of a table with 81 cells, made when a client
// first asks (WM_GETOBJECT), answered from the board's own state, cut off when the window goes.
#pragma once
#include "BoardState.h"

// WM_GETOBJECT: the client object for OBJID_CLIENT; 0 for anything else (the default answers).
LRESULT ZtAnswerGetObject(CZentileWnd& wnd, CZentileWndState& s, WPARAM wParam, LPARAM lParam);
// What a cell or the status says may have changed (a load, a step, a toggle seen at a paint):
// tells the clients of what did, when there are any.
void ZtAnnounceChanges(CZentileWndState& s);

namespace zentile {

// The words of the accessible object, also what the tests and tools compare against.
// A cell's value: its digit as shown ("5"), or "empty".
std::string CellValueWords(const BoardView& view, int cell);
// A cell's description: its box, then what its digit is or the candidates shown
// ("box 5, given"; "box 1, candidates 1 2 4").
std::string CellDescriptionWords(const BoardView& view, int cell);
// The status under the grid as one line of words.
std::string StatusWords(const BoardView& view);

} // namespace zentile
