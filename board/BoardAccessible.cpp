// The board's accessible object. Children 1-81 are the cells row by row; every answer is read
// from the board's state at the call, so nothing here goes stale. oleacc (and with it the COM
// libraries) is loaded at the first WM_GETOBJECT, so a program nobody inspects never loads it.
#include "BoardAccessible.h"
#include "BoardCursor.h"
#include <oleacc.h>
#include <cstdio>
#include <new>

using namespace zentile;

namespace {

// ---- the libraries, on first use -----------------------------------------------------------

typedef LRESULT(WINAPI* LresultFromObjectFn)(REFIID, WPARAM, LPUNKNOWN);
typedef HRESULT(WINAPI* AccessibleObjectFromWindowFn)(HWND, DWORD, REFIID, void**);
typedef HRESULT(WINAPI* CoDisconnectObjectFn)(LPUNKNOWN, DWORD);
typedef BSTR(WINAPI* SysAllocStringLenFn)(const OLECHAR*, UINT);

// Loaded once for the process and kept: marshalled references may outlive any one board.
struct Libraries
{
    LresultFromObjectFn lresultFromObject = nullptr;
    AccessibleObjectFromWindowFn objectFromWindow = nullptr;
    CoDisconnectObjectFn disconnect = nullptr;
    SysAllocStringLenFn allocString = nullptr;
    // Set before the loads are tried, so a failed attempt is not repeated at the next
    // WM_GETOBJECT.
    bool tried = false;

    // True when all four entry points were found; calls after the first merely test the pointers
    // again. ToBstr, Disconnect and get_accParent call through these pointers untested, relying on
    // ZtAnswerGetObject to make no object until Load has succeeded.
    bool Load()
    {
        if (!tried)
        {
            tried = true;
            HMODULE oleacc = ::LoadLibraryA("oleacc.dll");
            HMODULE ole32 = ::LoadLibraryA("ole32.dll");
            HMODULE oleaut32 = ::LoadLibraryA("oleaut32.dll");
            // With one library missing the pointers stay null and Load answers false.
            if (oleacc && ole32 && oleaut32)
            {
                lresultFromObject = (LresultFromObjectFn)(void*)::GetProcAddress(oleacc, "LresultFromObject");
                objectFromWindow =
                    (AccessibleObjectFromWindowFn)(void*)::GetProcAddress(oleacc, "AccessibleObjectFromWindow");
                disconnect = (CoDisconnectObjectFn)(void*)::GetProcAddress(ole32, "CoDisconnectObject");
                allocString = (SysAllocStringLenFn)(void*)::GetProcAddress(oleaut32, "SysAllocStringLen");
            }
        }
        return lresultFromObject && objectFromWindow && disconnect && allocString;
    }
};

Libraries& Libs()
{
    static Libraries libs;
    return libs;
}

const IID kIIDAccessible = { 0x618736e0, 0x3c3d, 0x11cf, { 0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 } };
const IID kIIDDispatch = { 0x00020400, 0x0000, 0x0000, { 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };
const IID kIIDUnknown = { 0x00000000, 0x0000, 0x0000, { 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// Converts in two passes: the first asks for the length, the second fills a BSTR allocated without
// a source. "empty" gives n = 5; the terminating zero is added by the allocation and not counted.
// The receiver of the BSTR frees it.
HRESULT ToBstr(const std::string& text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), NULL, 0);
    *out = Libs().allocString(NULL, (UINT)n);
    if (*out == nullptr)
        return E_OUTOFMEMORY;
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), (int)text.size(), *out, n);
    return S_OK;
}

// The type is written straight over whatever was there: a client's out VARIANT may be
// uninitialised, and VariantClear could then free a garbage pointer.
void SetEmpty(VARIANT* v)
{
    v->vt = VT_EMPTY;
}

// Also carries roles, which travel as VT_I4 just as child ids do.
void SetChild(VARIANT* v, LONG child)
{
    v->vt = VT_I4;
    v->lVal = child;
}

// The cell of a child id, -1 for the board itself, -2 for none.
int CellOf(const VARIANT& v)
{
    // Ids in another VARIANT type are refused, not converted.
    if (v.vt != VT_I4)
        return -2;
    if (v.lVal == CHILDID_SELF)
        return -1;
    // Ids count from 1 and cells from 0: id 1 is cell 0, id 81 is cell 80, and id 82 gives -2.
    return v.lVal >= 1 && v.lVal <= kCellCount ? (int)v.lVal - 1 : -2;
}

} // namespace

// ---- the words -----------------------------------------------------------------------------

namespace zentile {

namespace {

// What a cell shows and why, as the drawing decides it.
struct CellShown
{
    int digit = 0;                  // 0: none
    enum Kind { kNone, kGiven, kPlaced, kSolution } kind = kNone;
    // Bit d - 1 stands for digit d. Stays 0 when the cell shows a digit.
    std::uint16_t candidates = 0;   // shown as pencil marks
};

// The order of the tests is the precedence: a given, then a placed digit, then the solution, then
// pencil marks. candidates is indexed by cell over the whole board; null means no marks are
// wanted.
CellShown ShownAt(const BoardView& view, int cell, const std::uint16_t* candidates)
{
    CellShown c;
    const BoardPuzzle* bp = view.puzzle;
    if (bp == nullptr)
        return c;
    const Puzzle& p = bp->puzzle;
    if (p.givens[cell] != 0)
    {
        c.digit = p.givens[cell];
        c.kind = CellShown::kGiven;
    }
    else if (p.placed[cell] != 0)
    {
        c.digit = p.placed[cell];
        c.kind = CellShown::kPlaced;
    }
    else if (view.showSolution && bp->solved && bp->solve.count >= 1)
    {
        // The solver's answer is read only once it has finished with at least one solution. Until
        // then the cell falls through to its pencil marks, even with the solution switched on.
        c.digit = bp->solve.first[cell];
        c.kind = CellShown::kSolution;
    }
    else if (view.showPencil && candidates != nullptr)
    {
        c.candidates = candidates[cell];
    }
    return c;
}

// Works out the whole board's candidates to return one cell's, so a loop over the cells should
// call CandidatesFor once itself, as Remember does.
std::uint16_t CandidatesAt(const BoardView& view, int cell)
{
    if (view.puzzle == nullptr || !view.showPencil)
        return 0;
    std::uint16_t all[kCellCount];
    CandidatesFor(view.puzzle->puzzle, all);
    return all[cell];
}

// Whether the digit shown in cell is also given or placed in a cell of its row, column or box.
bool Clashes(const Puzzle& p, int cell, int digit)
{
    for (int o = 0; o < kCellCount; ++o)
    {
        // Two cells share a box when their band of three rows (o / 27) and their group of three
        // columns (o % 9 / 3) both agree. Cells 40 and 50 do: bands 1 and 1, column groups 1 and
        // 1.
        bool peer = o / 9 == cell / 9 || o % 9 == cell % 9 || (o / 27 == cell / 27 && o % 9 / 3 == cell % 9 / 3);
        // Solution digits do not count here. An empty cell gives 0, which cannot match because
        // callers pass a digit from 1 to 9.
        int d = p.givens[o] != 0 ? p.givens[o] : p.placed[o];
        if (peer && o != cell && d == digit)
            return true;
    }
    return false;
}

std::string Describe(const BoardView& view, int cell, const CellShown& c)
{
    // Boxes are numbered 1 to 9 row by row: cell 40 gives 1 * 3 + 4 / 3 + 1 = 5, cell 80 gives 2 *
    // 3 + 8 / 3 + 1 = 9.
    int box = cell / 27 * 3 + cell % 9 / 3 + 1;
    std::string text = "box " + std::to_string(box);
    switch (c.kind)
    {
    case CellShown::kGiven:
        // The puzzle pointer needs no test in these cases, since ShownAt returns kNone when there
        // is no puzzle.
        return text + ", given" + (Clashes(view.puzzle->puzzle, cell, c.digit) ? ", clashes" : "");
    case CellShown::kPlaced:
        return text + ", placed" + (Clashes(view.puzzle->puzzle, cell, c.digit) ? ", clashes" : "") +
               (view.overlay.wrong[cell] ? ", wrong" : "");
    case CellShown::kSolution:
        // The second solution is mentioned just at cells where it differs from the first, so a
        // listener can find where the two part.
        if (view.puzzle->solve.count >= 2 && view.puzzle->solve.second[cell] != view.puzzle->solve.first[cell])
            return text + ", solution's digit, or " + std::to_string(view.puzzle->solve.second[cell]) +
                   " in the other solution";
        return text + ", solution's digit";
    case CellShown::kNone:
        break;
    }
    // A mask of 0x0B has bits 0, 1 and 3 set and reads ", candidates 1 2 4". An empty cell without
    // marks is described by its box alone.
    if (c.candidates != 0)
    {
        text += ", candidates";
        for (int d = 1; d <= 9; ++d)
            if (c.candidates & (1u << (d - 1)))
                text += " " + std::to_string(d);
    }
    return text;
}

std::string Value(const CellShown& c) { return c.digit ? std::string(1, (char)('0' + c.digit)) : "empty"; }

} // namespace

// A value depends on the digit alone, so the candidates are not worked out.
std::string CellValueWords(const BoardView& view, int cell) { return Value(ShownAt(view, cell, nullptr)); }

std::string CellDescriptionWords(const BoardView& view, int cell)
{
    std::uint16_t cand = CandidatesAt(view, cell);
    // ShownAt looks candidates up by cell number, so the single mask is put at its own place in a
    // board-sized array.
    std::uint16_t one[kCellCount] = {};
    one[cell] = cand;
    return Describe(view, cell, ShownAt(view, cell, one));
}

std::string StatusWords(const BoardView& view)
{
    // The drawn status, its marks turned into words: lines into sentences, the counter's
    // arrows and the dash between title and verdict dropped.
    std::string drawn = DescribeView(view), text;
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        // For example "A \x97 B\r\nC" becomes "A , B. C" here, and the later steps close it up to
        // "A, B. C".
        char ch = drawn[i];
        if (ch == '\r')
            continue;
        if (ch == '\n')
            text += ". ";
        else if (ch == '\x97')
            text += ",";
        else if (ch == '\x8B' || ch == '\x9B')
            continue;
        else
            text += ch;
    }
    // Runs of spaces left by the dropped marks.
    std::string out;
    // A space is kept only after a character that is not a space, which drops leading spaces as
    // well as doubled ones.
    for (char ch : text)
        if (!(ch == ' ' && (out.empty() || out.back() == ' ')))
            out += ch;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // Takes out the space left in front of a comma where the dash had spaces on both sides. It
    // runs after the doubled spaces are gone, so one erasure per comma is enough.
    for (size_t at; (at = out.find(" ,")) != std::string::npos;)
        out.erase(at, 1);
    return out;
}

// ---- the object ----------------------------------------------------------------------------

class BoardAccessible final : public IAccessible
{
public:
    // Holds plain pointers to the window and its state, so Disconnect must come before either goes
    // away. Remember takes the first snapshot, so the first Announce reports real changes and not
    // the whole board.
    BoardAccessible(CZentileWnd& wnd, CZentileWndState& s) : m_wnd(&wnd), m_state(&s) { Remember(); }

    // The window is going: every later call fails, and the stubs of other processes let go.
    void Disconnect()
    {
        // The pointers are cleared before the stubs are cut, so a call arriving meanwhile already
        // fails in Alive instead of reaching a window that is going.
        m_wnd = nullptr;
        m_state = nullptr;
        // Makes COM drop the references held for other processes. The owner's own reference
        // remains, and AccessibleRef::Reset gives it back afterwards.
        Libs().disconnect(this, 0);
    }

    // Tells the clients what changed since they were last told.
    void Announce()
    {
        if (m_wnd == nullptr || m_wnd->m_hWnd == NULL)
            return;
        // The old words are set aside and the snapshot renewed before any event goes out. A hook
        // may run inside NotifyWinEvent, and an Announce entered from there compares with the new
        // state and does not repeat these events.
        Said before = m_said;
        Remember();
        HWND h = m_wnd->m_hWnd;
        if (before.status != m_said.status)
            ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, h, OBJID_CLIENT, CHILDID_SELF);
        // One move can touch many cells: a 5 placed in an empty cell turns its value from "empty"
        // to "5" and adds ", placed" to its description, while other cells may gain ", clashes" or
        // lose a candidate.
        for (int i = 0; i < kCellCount; ++i)
        {
            if (before.value[i] != m_said.value[i])
                ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, h, OBJID_CLIENT, i + 1);
            if (before.description[i] != m_said.description[i])
                ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, h, OBJID_CLIENT, i + 1);
        }
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, kIIDUnknown) || IsEqualIID(riid, kIIDDispatch) || IsEqualIID(riid, kIIDAccessible))
        {
            *ppv = static_cast<IAccessible*>(this);
            // The caller receives a reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        LONG n = ::InterlockedDecrement(&m_refs);
        if (n == 0)
            delete this;
        // The count comes from the local copy, as the object may be gone by now.
        return (ULONG)n;
    }

    // IDispatch: clients of MSAA call the methods directly; no type information.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        if (pctinfo == nullptr)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** ppdispParent) override
    {
        if (ppdispParent == nullptr)
            return E_POINTER;
        *ppdispParent = nullptr;
        // The out pointer was emptied before this test, so a client that ignores the error code
        // still finds null. The other getters keep the same order.
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        // The board's window object, as the system makes it.
        return Libs().objectFromWindow(m_wnd->m_hWnd, (DWORD)OBJID_WINDOW, kIIDDispatch, (void**)ppdispParent);
    }
    // The count stays 81 even when no puzzle is loaded; the cells then read as empty.
    STDMETHODIMP get_accChildCount(long* pcountChildren) override
    {
        if (pcountChildren == nullptr)
            return E_POINTER;
        *pcountChildren = 0;
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        *pcountChildren = kCellCount;
        return S_OK;
    }
    // S_FALSE with a null object tells the client to keep using this object with the child id.
    // CHILDID_SELF is refused along with unknown ids, because CellOf gives -1 for it.
    STDMETHODIMP get_accChild(VARIANT varChild, IDispatch** ppdispChild) override
    {
        if (ppdispChild == nullptr)
            return E_POINTER;
        *ppdispChild = nullptr;
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        // The cells are simple elements: their parent answers for them.
        return CellOf(varChild) >= 0 ? S_FALSE : E_INVALIDARG;
    }
    STDMETHODIMP get_accName(VARIANT varChild, BSTR* pszName) override
    {
        return Words(varChild, pszName, [](const BoardView&, int cell) {
            if (cell < 0)
                return std::string("Sudoku board");
            // The longest text, "Row 9, column 9", takes 16 bytes with its terminator. Cell 40
            // reads "Row 5, column 5".
            char text[40];
            std::snprintf(text, sizeof(text), "Row %d, column %d", cell / 9 + 1, cell % 9 + 1);
            return std::string(text);
        });
    }
    STDMETHODIMP get_accValue(VARIANT varChild, BSTR* pszValue) override
    {
        // Emptied here because the answer for the board returns without going through Words.
        if (pszValue != nullptr)
            *pszValue = nullptr;
        // A disconnected object skips this return and gets its error code from Words.
        if (Alive() && CellOf(varChild) == -1)
            return S_FALSE; // the table has no value of its own; its status is its description
        return Words(varChild, pszValue, [](const BoardView& v, int cell) { return CellValueWords(v, cell); });
    }
    STDMETHODIMP get_accDescription(VARIANT varChild, BSTR* pszDescription) override
    {
        return Words(varChild, pszDescription, [](const BoardView& v, int cell) {
            return cell < 0 ? StatusWords(v) : CellDescriptionWords(v, cell);
        });
    }
    STDMETHODIMP get_accRole(VARIANT varChild, VARIANT* pvarRole) override
    {
        int cell;
        // cell is set only when Begin gets as far as the child, so it must not be read after a
        // failure.
        if (HRESULT hr = Begin(pvarRole, &varChild, &cell); hr != S_OK)
            return hr;
        SetChild(pvarRole, cell < 0 ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL);
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT varChild, VARIANT* pvarState) override
    {
        int cell;
        if (HRESULT hr = Begin(pvarState, &varChild, &cell); hr != S_OK)
            return hr;
        HWND h = m_wnd->m_hWnd;
        LONG state = STATE_SYSTEM_FOCUSABLE;
        if (!::IsWindowVisible(h))
            state |= STATE_SYSTEM_INVISIBLE;
        if (cell < 0)
        {
            // With the focus in the window, both the table and the cursor's cell report it, while
            // get_accFocus names the cell.
            if (m_state->focused)
                state |= STATE_SYSTEM_FOCUSED;
        }
        else
        {
            state |= STATE_SYSTEM_SELECTABLE;
            // The keys change any cell but a given's.
            const zentile::BoardPuzzle* bp = m_state->Current();
            // Without a puzzle there is nothing to change, so all cells are read-only.
            if (bp == nullptr || bp->puzzle.givens[cell] != 0)
                state |= STATE_SYSTEM_READONLY;
            // The cursor's cell stays selected when the window loses the focus, in step with
            // get_accSelection.
            if (cell == m_state->cursor)
                state |= STATE_SYSTEM_SELECTED | (m_state->focused ? STATE_SYSTEM_FOCUSED : 0);
        }
        pvarState->vt = VT_I4;
        pvarState->lVal = state;
        return S_OK;
    }
    STDMETHODIMP get_accHelp(VARIANT, BSTR* pszHelp) override { return Nothing(pszHelp); }
    STDMETHODIMP get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic) override
    {
        if (pidTopic != nullptr)
            *pidTopic = 0;
        return Nothing(pszHelpFile);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT, BSTR* pszKeyboardShortcut) override
    {
        return Nothing(pszKeyboardShortcut);
    }
    STDMETHODIMP get_accFocus(VARIANT* pvarChild) override
    {
        if (HRESULT hr = Begin(pvarChild); hr != S_OK)
            return hr;
        // The answer stays VT_EMPTY, as Begin left it: the focus is not on the board.
        if (!m_state->focused)
            return S_FALSE;
        SetChild(pvarChild, m_state->cursor + 1);
        return S_OK;
    }
    STDMETHODIMP get_accSelection(VARIANT* pvarChildren) override
    {
        if (HRESULT hr = Begin(pvarChildren); hr != S_OK)
            return hr;
        // Does not depend on the focus, unlike get_accFocus.
        SetChild(pvarChildren, m_state->cursor + 1);
        return S_OK;
    }
    STDMETHODIMP get_accDefaultAction(VARIANT, BSTR* pszDefaultAction) override { return Nothing(pszDefaultAction); }
    STDMETHODIMP accSelect(long flagsSelect, VARIANT varChild) override
    {
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        int cell = CellOf(varChild);
        // One cell is selected at a time, the cursor's: adding, removing or extending has no meaning.
        const long kKnown = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
        // Everything is checked before anything moves, so a refused call leaves cursor and focus
        // as they were. The board itself can take the focus but cannot be selected.
        if (cell == -2 || (flagsSelect & ~kKnown) != 0 || flagsSelect == 0 ||
            (cell < 0 && (flagsSelect & SELFLAG_TAKESELECTION)))
            return E_INVALIDARG;
        if (flagsSelect & SELFLAG_TAKESELECTION)
            ZtMoveCursor(*m_wnd, *m_state, cell);
        // Focus on a cell moves the cursor there first; focus on the board leaves the cursor where
        // it is.
        if (flagsSelect & SELFLAG_TAKEFOCUS)
        {
            if (cell >= 0)
                ZtMoveCursor(*m_wnd, *m_state, cell);
            ::SetFocus(m_wnd->m_hWnd);
        }
        return S_OK;
    }
    STDMETHODIMP accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override
    {
        if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
            return E_POINTER;
        *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        int cell = CellOf(varChild);
        if (cell == -2)
            return E_INVALIDARG;
        HWND h = m_wnd->m_hWnd;
        RECT r;
        ::GetClientRect(h, &r);
        // The same layout call as in accHitTest, so the rectangle reported for a cell and the cell
        // found at a point agree. The result is in client coordinates; both corners are then
        // mapped to the screen.
        if (cell >= 0)
            r = ComputeBoardLayout(r, true).Cell(cell / 9, cell % 9);
        ::MapWindowPoints(h, NULL, (POINT*)&r, 2);
        *pxLeft = r.left;
        *pyTop = r.top;
        *pcxWidth = r.right - r.left;
        *pcyHeight = r.bottom - r.top;
        return S_OK;
    }
    STDMETHODIMP accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override
    {
        int cell;
        if (HRESULT hr = Begin(pvarEndUpAt, &varStart, &cell); hr != S_OK)
            return hr;
        if (cell < 0)
        {
            // From the board: into its cells; its own siblings are its window's business.
            if (navDir == NAVDIR_FIRSTCHILD || navDir == NAVDIR_LASTCHILD)
            {
                SetChild(pvarEndUpAt, navDir == NAVDIR_FIRSTCHILD ? 1 : kCellCount);
                return S_OK;
            }
            // A direction MSAA defines but the board has no answer for gives S_FALSE; a number
            // outside its range is an error.
            return navDir > NAVDIR_MIN && navDir < NAVDIR_MAX ? S_FALSE : E_INVALIDARG;
        }
        // Left, right, up and down stop at the grid's edges, while next and previous run on
        // through the rows: from cell 8, right gives -1 but next gives cell 9, the start of the
        // second row.
        int row = cell / 9, col = cell % 9, to = -1;
        switch (navDir)
        {
        case NAVDIR_LEFT:
            to = col > 0 ? cell - 1 : -1;
            break;
        case NAVDIR_RIGHT:
            to = col < 8 ? cell + 1 : -1;
            break;
        case NAVDIR_UP:
            to = row > 0 ? cell - 9 : -1;
            break;
        case NAVDIR_DOWN:
            to = row < 8 ? cell + 9 : -1;
            break;
        case NAVDIR_NEXT:
            to = cell < kCellCount - 1 ? cell + 1 : -1;
            break;
        case NAVDIR_PREVIOUS:
            to = cell > 0 ? cell - 1 : -1;
            break;
        default:
            return E_INVALIDARG; // a cell has no children
        }
        if (to < 0)
            return S_FALSE; // the grid's edge
        SetChild(pvarEndUpAt, to + 1);
        return S_OK;
    }
    STDMETHODIMP accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override
    {
        if (HRESULT hr = Begin(pvarChild); hr != S_OK)
            return hr;
        HWND h = m_wnd->m_hWnd;
        POINT pt = { xLeft, yTop };
        ::ScreenToClient(h, &pt);
        RECT client;
        ::GetClientRect(h, &client);
        // Outside the client area there is no answer. Inside it but off the grid, as on the
        // status, the hit is the board itself.
        if (!::PtInRect(&client, pt))
            return S_FALSE;
        int cell = ComputeBoardLayout(client, true).CellAt(pt);
        SetChild(pvarChild, cell >= 0 ? cell + 1 : CHILDID_SELF);
        return S_OK;
    }
    STDMETHODIMP accDoDefaultAction(VARIANT) override
    {
        // Matches get_accDefaultAction, which names no action for any child.
        return Alive() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
    }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so the object must live on the heap and end through Release.
    ~BoardAccessible() = default;

    bool Alive() const { return m_wnd != nullptr && m_wnd->m_hWnd != NULL; }

    // What every VARIANT answer checks first: a place for it (emptied), a live board, and, when
    // a child is named, one of ours (its cell, -1 for the board).
    HRESULT Begin(VARIANT* out, const VARIANT* child = nullptr, int* cell = nullptr) const
    {
        // cell must be given whenever child is, since it is written without a test. The out
        // VARIANT is emptied before the checks that can still fail.
        if (out == nullptr)
            return E_POINTER;
        SetEmpty(out);
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        if (child != nullptr && (*cell = CellOf(*child)) == -2)
            return E_INVALIDARG;
        return S_OK;
    }

    // What the screen shows, Check's and a hint's marks included (never what pictures leave out).
    BoardView Shown() const
    {
        BoardView v = m_state->View(*m_wnd);
        // Works on the view that View just returned, so it has to come second. Answers and change
        // events both start from this view and therefore speak of the same board.
        ZtPlayScreen(*m_state, v);
        return v;
    }

    // The shared path of name, value and description. text gets the current view and the cell, -1
    // for the board, and is called only after the checks have passed.
    template <class Text>
    HRESULT Words(const VARIANT& child, BSTR* out, Text text)
    {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        if (!Alive())
            return CO_E_OBJNOTCONNECTED;
        int cell = CellOf(child);
        if (cell == -2)
            return E_INVALIDARG;
        // Building the strings may throw, and a C++ exception must not cross a COM call, so
        // running out of memory becomes a result code.
        try
        {
            return ToBstr(text(Shown(), cell), out);
        }
        catch (const std::bad_alloc&)
        {
            return E_OUTOFMEMORY;
        }
    }

    // The answer for properties the board does not have: a null string and S_FALSE while it is
    // alive. The child id is not checked.
    HRESULT Nothing(BSTR* out)
    {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        return Alive() ? S_FALSE : CO_E_OBJNOTCONNECTED;
    }

    // What the clients were told last, to tell them only of changes.
    struct Said
    {
        std::string status;
        std::string value[kCellCount], description[kCellCount];
    };

    void Remember()
    {
        BoardView v = Shown();
        // Filled once for all 81 cells; stays zero when pencil marks are off.
        std::uint16_t cand[kCellCount] = {};
        if (v.puzzle != nullptr && v.showPencil)
            CandidatesFor(v.puzzle->puzzle, cand);
        m_said.status = StatusWords(v);
        for (int i = 0; i < kCellCount; ++i)
        {
            // Uses the same helpers as the answers to clients, so an event is raised just when the
            // words a client would read have changed.
            CellShown c = ShownAt(v, i, cand);
            m_said.value[i] = Value(c);
            m_said.description[i] = Describe(v, i, c);
        }
    }

    // Starts at 1 for the owner, which AccessibleRef::Reset releases.
    LONG m_refs = 1;
    // This and m_state are borrowed, and null after Disconnect.
    CZentileWnd* m_wnd;
    CZentileWndState* m_state;
    Said m_said;
};

} // namespace zentile

LRESULT ZtAnswerGetObject(CZentileWnd& wnd, CZentileWndState& s, WPARAM wParam, LPARAM lParam)
{
    // Both sides are cut to 32 bits because OBJID_CLIENT is negative and its upper half in a
    // 64-bit lParam may or may not carry the sign. The id is tested first, so requests for other
    // objects do not load the libraries.
    if ((LONG)lParam != (LONG)OBJID_CLIENT || !Libs().Load())
        return 0;
    // The object is made once per board and reused for later requests, which keeps its snapshot of
    // what clients were told.
    if (s.accessible.Get() == nullptr)
    {
        try
        {
            s.accessible.Set(new BoardAccessible(wnd, s));
        }
        catch (const std::bad_alloc&)
        {
            return 0;
        }
    }
    // A new reference for each request, as the system's own objects answer.
    LRESULT r = Libs().lresultFromObject(kIIDAccessible, wParam, static_cast<IAccessible*>(s.accessible.Get()));
    // A failure comes back as a negative HRESULT; it becomes 0, as for requests not answered here.
    return r < 0 ? 0 : r;
}

void ZtAnnounceChanges(CZentileWndState& s)
{
    // Until a client has asked for the object there is none, and a paint pays only for this test.
    if (BoardAccessible* a = s.accessible.Get())
        a->Announce();
}

void AccessibleRef::Reset()
{
    if (m_p != nullptr)
    {
        // Disconnect has to precede Release, which may delete the object. If a client still holds
        // a reference, the object lives on and answers with errors. Clearing m_p makes a second
        // Reset harmless.
        m_p->Disconnect();
        m_p->Release();
        m_p = nullptr;
    }
}
