// Windows classes of the class library: geometry, GDI, menus, windows, dialogs, controls,
// application and the message maps that bind them.
#pragma once
#include "afx.h"
#include <commctrl.h>
#include "afxres.h"

// Declares the window side of the library: geometry values, objects that wrap GDI, menu and window
// handles, and the tables that lead messages to handlers. A message enters at AfxWndProc, passes
// through the CWnd object's WindowProc and OnWndMsg, and ends in a handler found along the chain
// of AFX_MSGMAP tables or in DefWindowProc; commands branch off into OnCmdMsg. CWinThread runs the
// pump that feeds this path, and _AFX_THREAD_STATE holds what the steps share, such as the window
// under creation. A handle must first be bound to its object, by creation or by subclassing.
class CWnd;
class CDC;
class CMenu;
class CCmdTarget;
class CCmdUI;
class CWinThread;
class CWinApp;
class CDataExchange;
class CFont;
class CBrush;
class CPen;
class CBitmap;
class CPalette;
class CRgn;
class CGdiObject;
class CDocument;
class CPrintDialog;
struct CCreateContext;

// ---- geometry ------------------------------------------------------------------------------

class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    // The casts to short restore the sign of the two 16-bit halves. For 0xFFFF0005 cx becomes 5
    // and cy becomes -1; without the casts cy would be 65535.
    CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
};

// Adds no data member and no virtual function to POINT, so a CPoint can go wherever Win32 takes a
// POINT and CRect can view its own corners as CPoints. Adding either would break both uses.
class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
    // Unpacks the position carried in the lParam of mouse messages. The halves are signed because
    // coordinates turn negative left of or above the origin, for instance on a second monitor:
    // 0x0064FFF6 gives x = -10 and y = 100.
    CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }
    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    // The difference of two positions is a distance, hence the CSize result, while subtracting a
    // SIZE moves the point and yields another CPoint. (30, 40) minus (10, 15) gives a size of 20
    // by 25.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// Follows the Win32 convention that right and bottom lie just outside the rectangle, so a width is
// a plain difference. It adds no data to RECT, which lets the methods below hand "this" straight
// to the API.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
    CRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    // Turns an origin and an extent into edges: point (10, 20) with size (30, 40) gives right = 40
    // and bottom = 60.
    CRect(POINT point, SIZE size) { left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    // The result is signed and not corrected: with left = 30 and right = 10 it is -20. Call
    // NormalizeRect first when the corners may be in reverse order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }
    // Reads left and top as the x and y of a CPoint, which works because RECT stores left, top,
    // right, bottom in that order. The reference points into the rectangle, so writing to it moves
    // the corner; BottomRight steps one CPoint further to reach the second pair.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction toward zero: 10 and 21 give 15, while -3 and 0 give -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // A CRect object can be passed by name where the API takes a rectangle pointer. A const CRect
    // offers just the LPCRECT form, so it can't be handed to a function that writes to it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty means a width or height that is zero or negative, which is weaker than IsRectNull's
    // four zeros. (5, 5, 5, 9) is empty but not null, and a rectangle with reversed corners counts
    // as empty too.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones don't: for x from
    // 0 to 10, 0 is inside and 10 is outside. The test expects left <= right and top <= bottom.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }
    // Moves both opposite edges outward, so the width grows by twice x and the height by twice y.
    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { ::InflateRect(this, size.cx, size.cy); }
    // Shrinks by inflating with negated amounts: (0, 0, 100, 50) deflated by 10 and 5 becomes (10,
    // 5, 90, 45).
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { ::InflateRect(this, -size.cx, -size.cy); }
    // Here the four numbers apply to one edge apiece, and nothing stops the edges from crossing: a
    // rectangle 10 wide deflated by 8 on the left and 8 on the right ends with a width of -6.
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
    // Swaps reversed edges so that left <= right and top <= bottom. A rectangle dragged from
    // bottom right to top left needs this before PtInRect, the intersection methods or Width give
    // useful answers.
    void NormalizeRect()
    {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    // Returns zero and leaves this rectangle empty when the two sources don't overlap. Touching
    // edges don't count as overlap, since right and bottom are exclusive.
    BOOL IntersectRect(LPCRECT r1, LPCRECT r2) { return ::IntersectRect(this, r1, r2); }
    // Yields the smallest rectangle around both sources. Win32 ignores an empty source, so a union
    // can start from a default CRect without drawing the result toward the origin.
    BOOL UnionRect(LPCRECT r1, LPCRECT r2) { return ::UnionRect(this, r1, r2); }

    void operator=(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != 0; }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    // Adding a point shifts the whole rectangle and keeps its size; it does not extend it toward
    // the point, for which operator| with a rectangle is the means.
    void operator+=(POINT point) { OffsetRect(point.x, point.y); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point.x, point.y); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    // Disjoint rectangles give (0, 0, 0, 0), so test the result with IsRectEmpty before using it.
    CRect operator&(const RECT& r2) const { CRect r; ::IntersectRect(&r, this, &r2); return r; }
    CRect operator|(const RECT& r2) const { CRect r; ::UnionRect(&r, this, &r2); return r; }
};

// ---- message maps ----------------------------------------------------------------------------

typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)(void);
// A handler pointer at the CWnd level. Handlers of window messages are checked as CWnd members and
// then cast down to AFX_PMSG for storage, so the dispatcher must cast back to the CWnd form before
// calling them.
typedef void (AFX_MSG_CALL CWnd::*AFX_PMSGW)(void);

// One row of a message map. Which fields count depends on the kind of row: plain window messages
// leave nCode, nID and nLastID at zero, commands and notifications fill them in, and registered
// messages take their number from pnRegisteredMessage.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;     // window message, or WM_COMMAND / WM_NOTIFY (plus WM_REFLECT_BASE when reflected)
    UINT nCode;        // control notification code, or CN_COMMAND / CN_UPDATE_COMMAND_UI
    UINT nID;          // first control or command identifier
    UINT nLastID;      // last identifier of a range
    UINT_PTR nSig;     // handler signature, one of AfxSig
    AFX_PMSG pfn;      // the handler
    // Holds an address rather than a value because a registered message gets its number from
    // RegisterWindowMessage at run time, while the row is constant data. The variable must be set
    // before messages are to match.
    const UINT* pnRegisteredMessage; // for ON_REGISTERED_MESSAGE: the variable that holds the number
};

// One class's table together with the way to its base class's table. A search goes through
// lpEntries up to the AfxSig_end row and then moves on through pfnGetBaseMap, so a derived class's
// handler is found ahead of the base's.
struct AFX_MSGMAP
{
    // A function rather than a pointer to the base table, so that a class in a program can chain
    // to a base class inside the library's DLL, whose data address is not a link-time constant.
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler signatures; the dispatcher decodes wParam and lParam once for each.
enum AfxSig
{
    // Marks the closing row that END_MESSAGE_MAP adds. It must stay distinct from the real
    // signatures, or a search would stop early or run past the table.
    AfxSig_end = 0,
    AfxSig_vv,          // void ()
    AfxSig_bv,          // BOOL ()
    AfxSig_uv,          // UINT ()
    AfxSig_hv,          // HANDLE () (OnQueryDragIcon)
    AfxSig_lwl,         // LRESULT (WPARAM, LPARAM)
    AfxSig_vwl,         // void (UINT, LPARAM) (OnSysCommand)
    AfxSig_vM,          // void (CMenu*) (OnInitMenu)
    AfxSig_vMub,        // void (CMenu*, UINT, BOOL) (OnInitMenuPopup)
    AfxSig_vt,          // void (UINT_PTR) (OnTimer)
    AfxSig_bWuu,        // BOOL (CWnd*, UINT, UINT) (OnSetCursor)
    AfxSig_hDu,         // HBRUSH (CDC*, UINT) (reflected WM_CTLCOLOR)
    AfxSig_hDWu,        // HBRUSH (CDC*, CWnd*, UINT) (OnCtlColor)
    AfxSig_vwii,        // void (UINT, int, int) (OnSize)
    AfxSig_vii,         // void (int, int) (OnMove)
    AfxSig_is,          // int (LPCREATESTRUCT) (OnCreate)
    AfxSig_bs,          // BOOL (LPCREATESTRUCT) (OnNcCreate)
    AfxSig_bD,          // BOOL (CDC*) (OnEraseBkgnd)
    AfxSig_vwp,         // void (UINT, CPoint) (mouse buttons and moves)
    AfxSig_bwsp,        // BOOL (UINT, short, CPoint) (OnMouseWheel)
    AfxSig_vwww,        // void (UINT, UINT, UINT) (keys and characters)
    AfxSig_vMMI,        // void (MINMAXINFO*) (OnGetMinMaxInfo)
    AfxSig_vW,          // void (CWnd*) (OnSetFocus, OnKillFocus)
    AfxSig_vbw,         // void (BOOL, UINT) (OnShowWindow)
    AfxSig_vwwW,        // void (UINT, UINT, CWnd*) (OnHScroll, OnVScroll)
    AfxSig_vWp,         // void (CWnd*, CPoint) (OnContextMenu)
    AfxSig_vwWb,        // void (UINT, CWnd*, BOOL) (OnActivate)
    AfxSig_vbh,         // void (BOOL, DWORD) (OnActivateApp)
    AfxSig_iWww,        // int (CWnd*, UINT, UINT) (OnMouseActivate)
    AfxSig_vwi,         // void (int, LPDRAWITEMSTRUCT) (OnDrawItem)
    AfxSig_vwMI,        // void (int, LPMEASUREITEMSTRUCT) (OnMeasureItem)
    AfxSig_vb,          // void (BOOL) (OnEnable)
    AfxSig_bb,          // BOOL (BOOL) (OnNcActivate)
    AfxSig_vwSt,        // void (UINT, LPSTYLESTRUCT)
    AfxSig_vPOS,        // void (WINDOWPOS*) (OnWindowPosChanged, OnWindowPosChanging)
    AfxSig_vwhw,        // void (UINT, HMENU, UINT)... (OnMenuSelect: UINT nItemID, UINT nFlags, HMENU)
    AfxSig_uwp,         // UINT (CPoint) (OnNcHitTest)
    AfxSig_vhh,         // void (HDROP)
    // command targets
    AfxSigCmd_v,        // void () (ON_COMMAND, ON_CONTROL, ON_CONTROL_REFLECT)
    // The BOOL result lets a control's own class say whether it has dealt with a reflected
    // notification or whether the parent should see it as well.
    AfxSigCmd_b,        // BOOL () (ON_CONTROL_REFLECT_EX)
    AfxSigCmd_EX,       // BOOL (UINT) (ON_COMMAND_EX)
    AfxSigCmd_RANGE,    // void (UINT) (ON_COMMAND_RANGE)
    AfxSigCmd_UI,       // void (CCmdUI*) (ON_UPDATE_COMMAND_UI)
    AfxSigCmd_UI_RANGE, // void (CCmdUI*, UINT)... not used
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*) (ON_NOTIFY, ON_NOTIFY_REFLECT)
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*) (ON_NOTIFY_REFLECT_EX)
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*) (ON_NOTIFY_RANGE)
};

// Ends in a protected section, so members declared after the macro in a class are protected unless
// a new access label follows. Put it last, as the classes below do.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

// Opens the function body and the row array and leaves both open, so the ON_ rows must follow
// directly and END_MESSAGE_MAP must close them. The ThisClass typedef is what lets the rows name a
// handler without its class, and the sizeof keeps it in use even when the map has no rows. A wrong
// baseClass compiles if it has a map, but then the handlers of the class skipped are not found.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the terminating row and builds the one static AFX_MSGMAP for the class, linked to the base
// class's function. The table lives in a function-local static, so callers may keep the pointer.
#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// Casts a handler of the class being mapped to the library's generic pointer, checking its signature.
#define AFX_MAPFN(type, fn) (AFX_PMSG)(static_cast<type>(fn))
// Goes through AFX_PMSGW because the handler is a member of CWnd or a class derived from it. The
// static_cast refuses a handler with other parameters or another return type; the C-style casts
// after it check nothing, so the type given here is the sole guard.
#define AFX_WNDFN(type, fn) (AFX_PMSG)(AFX_PMSGW)(static_cast<type>(fn))

// Added to a message that a parent sends back to the control it came from, so the control's own
// map can tell it from the same message sent by its children. WM_COMMAND, 0x0111, becomes 0xBD11,
// which stays below the 0xC000 where registered messages start.
#define WM_REFLECT_BASE 0xBC00
// This and the other library messages below lie under WM_USER (0x0400), so they can't collide with
// messages that a program numbers from WM_USER or WM_APP upward.
#define WM_KICKIDLE 0x036A
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_SETMESSAGESTRING 0x0362
#define WM_POPMESSAGESTRING 0x0375
#define WM_INITIALUPDATE 0x0364
#define WM_SIZEPARENT 0x0361
#define WM_RECALCPARENT 0x0368

// Equal to BN_CLICKED, which is also 0. A menu choice and a click on a push button with the same
// identifier therefore match the same ON_COMMAND row.
#define CN_COMMAND 0
// All 32 bits are set, while ON_CONTROL cuts a control's code to 16 bits, at most 0xFFFF. An
// update request can't be mistaken for a control notification.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_NOTIFY (WM_NOTIFY) // high word of OnCmdMsg's code for WM_NOTIFY

// commands
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)id, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
// The handler is given the command's identifier and returns a BOOL, so one function can serve
// several commands, one row for each, and can decline a command instead of ending its routing.
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)id, AfxSigCmd_EX, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn), NULL },
// Matches identifiers from id to idLast, both included, which is why the handler receives the
// identifier. With 100 and 103 four commands share the handler.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)idLast, AfxSigCmd_RANGE, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn), NULL },
// The row has the same nMessage as ON_COMMAND and differs in nCode, so a command and its update
// handler sit side by side in the map under one identifier.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)id, (WORD)id, AfxSigCmd_UI, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), NULL },
// Like ON_COMMAND but with the control's own notification code, such as EN_CHANGE. The handler
// gets no arguments, so it has to ask the control for its state.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (WORD)wNotifyCode, (WORD)id, (WORD)id, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
// Identifiers are left at 0 because the control is handling its own notification: the object
// receiving it already is the sender.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (WORD)wNotifyCode, 0, 0, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (WORD)wNotifyCode, 0, 0, AfxSigCmd_b, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
// Common-control codes are negative numbers, and the cast keeps their low 16 bits: NM_CLICK, -2,
// is stored as 0xFFFE. The code being looked up must be cut to 16 bits in the same way before
// comparing.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (WORD)(int)wNotifyCode, (WORD)id, (WORD)id, AfxSigNotify_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
// The handler takes the sender's identifier in front of the usual two arguments, as the range
// alone doesn't tell which control sent the notification.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (WORD)(int)wNotifyCode, (WORD)id, (WORD)idLast, AfxSigNotify_RANGE, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)wNotifyCode, 0, 0, AfxSigNotify_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)wNotifyCode, 0, 0, AfxSigNotify_b, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },

// user and registered messages
#define ON_MESSAGE(message, memberFxn) \
    { message, 0, 0, 0, AfxSig_lwl, AFX_WNDFN(LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn), NULL },
// The 0xC000 is a marker shared by such rows, not the number to match; the real number is read
// through the stored address. The macro takes the address of its first argument, so that must be a
// UINT variable, not a constant.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 0, 0, 0, AfxSig_lwl, AFX_WNDFN(LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn), &nMessageVariable },

// window messages, handlers named as the library documents them
#define AFX_ON_WM(msg, sig, type, fn) { msg, 0, 0, 0, sig, AFX_WNDFN(type, &ThisClass::fn), NULL },
// In these macros the handler's name is fixed and its type is checked at compile time. The AfxSig
// value is not checked against that type: it tells the dispatcher how to call the pointer, so a
// new macro must pair the two correctly or the call passes wrong arguments.
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_is, int (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_vv, void (AFX_MSG_CALL CWnd::*)(void), OnDestroy)
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_vv, void (AFX_MSG_CALL CWnd::*)(void), OnNcDestroy)
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_vv, void (AFX_MSG_CALL CWnd::*)(void), OnPaint)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_vv, void (AFX_MSG_CALL CWnd::*)(void), OnClose)
#define ON_WM_QUERYDRAGICON() AFX_ON_WM(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (AFX_MSG_CALL CWnd::*)(void), OnQueryDragIcon)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_vwl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_INITMENU() AFX_ON_WM(WM_INITMENU, AfxSig_vM, void (AFX_MSG_CALL CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_INITMENUPOPUP() AFX_ON_WM(WM_INITMENUPOPUP, AfxSig_vMub, void (AFX_MSG_CALL CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_vt, void (AFX_MSG_CALL CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_bWuu, BOOL (AFX_MSG_CALL CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_hDWu, HBRUSH (AFX_MSG_CALL CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// The control colours itself here, so the handler is named CtlColor and lacks the CWnd argument
// that OnCtlColor needs to tell the parent which child is being drawn.
#define ON_WM_CTLCOLOR_REFLECT() AFX_ON_WM(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_hDu, HBRUSH (AFX_MSG_CALL CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_vwii, void (AFX_MSG_CALL CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_vii, void (AFX_MSG_CALL CWnd::*)(int, int), OnMove)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (AFX_MSG_CALL CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_vwp, void (AFX_MSG_CALL CWnd::*)(UINT, CPoint), OnMouseMove)
// The delta is a signed short: turning toward the user gives negative values, with 120 to a
// standard notch, so -120 is one notch down. The point is in screen coordinates, unlike that of
// the button messages.
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (AFX_MSG_CALL CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_vwww, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_vwww, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_vwww, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_vMMI, void (AFX_MSG_CALL CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_vW, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_vW, void (AFX_MSG_CALL CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, AfxSig_uv, UINT (AFX_MSG_CALL CWnd::*)(void), OnGetDlgCode)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_vbw, void (AFX_MSG_CALL CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, AfxSig_vwwW, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CWnd*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, AfxSig_vwwW, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, CWnd*), OnVScroll)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_vWp, void (AFX_MSG_CALL CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_vwWb, void (AFX_MSG_CALL CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_MOUSEACTIVATE() AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (AFX_MSG_CALL CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_vwi, void (AFX_MSG_CALL CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_ON_WM(WM_MEASUREITEM, AfxSig_vwMI, void (AFX_MSG_CALL CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_vb, void (AFX_MSG_CALL CWnd::*)(BOOL), OnEnable)
#define ON_WM_WINDOWPOSCHANGED() AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (AFX_MSG_CALL CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
// Menu handles pass as raw HMENU here, not as CMenu, so the handler doesn't depend on a wrapper
// object.
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, AfxSig_vwhw, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_uwp, UINT (AFX_MSG_CALL CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, AfxSig_vhh, void (AFX_MSG_CALL CWnd::*)(HDROP), OnDropFiles)
// Reuses the signature of OnSysCommand because both take a UINT and an LPARAM; the handler has to
// interpret the LPARAM by itself.
#define ON_WM_ENTERIDLE() AFX_ON_WM(WM_ENTERIDLE, AfxSig_vwl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), OnEnterIdleRaw)

#ifndef WM_CTLCOLOR
// Win32 sends separate messages such as WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC. Maps use this
// single number for the group, and the handler learns the kind of control from its nCtlColor
// argument. The macros above may use the name before this definition, since they are expanded
// later.
#define WM_CTLCOLOR 0x0019
#endif

// ---- GDI objects -----------------------------------------------------------------------------

// Owns its handle when made or attached through the object; temporary wrappers from
// FromHandle only borrow it and are dropped at idle time.
class AFX_API CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    // NULL until a Create method, a load or Attach succeeds. Since the class is exported from the
    // DLL, adding a data member or a virtual function changes the layout that programs were built
    // against, and they must be rebuilt.
    HGDIOBJ m_hObject;

    CGdiObject();
    virtual ~CGdiObject();
    operator HGDIOBJ() const { return this ? m_hObject : NULL; }
    HGDIOBJ GetSafeHandle() const { return this ? m_hObject : NULL; }
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    // After this the object is responsible for the handle, so don't attach one that another object
    // or the system still owns.
    BOOL Attach(HGDIOBJ hObject);
    // Gives the handle back to the caller, who then has to delete it. Use it when the GDI object
    // must outlive this C++ object.
    HGDIOBJ Detach();
    // GDI won't delete a pen, brush, font or other drawing object while it is selected into a
    // device context. Select the previous object back first.
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    BOOL CreateStockObject(int nIndex);
};

class AFX_API CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // The cast is sound for a handle that really is a pen, because CPen adds no data to
    // CGdiObject. It does not check the kind of handle, and the pointer may be a temporary
    // wrapper, so don't store it.
    static CPen* PASCAL FromHandle(HPEN hPen) { return (CPen*)CGdiObject::FromHandle(hPen); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    operator HPEN() const { return (HPEN)GetSafeHandle(); }
};

class AFX_API CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() {}
    // Explicit because COLORREF is a plain DWORD; otherwise a number passed where a brush is
    // expected would silently create one.
    explicit CBrush(COLORREF crColor);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return (CBrush*)CGdiObject::FromHandle(hBrush); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateSysColorBrush(int nIndex);
    operator HBRUSH() const { return (HBRUSH)GetSafeHandle(); }
};

class AFX_API CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() {}
    static CFont* PASCAL FromHandle(HFONT hFont) { return (CFont*)CGdiObject::FromHandle(hFont); }
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = NULL);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = NULL);
    // Passes the structure's size along, as GetObject fills no more than the bytes it is told
    // about. A result of 0 means that nothing was read.
    int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
    operator HFONT() const { return (HFONT)GetSafeHandle(); }
};

class AFX_API CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() {}
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return (CBitmap*)CGdiObject::FromHandle(hBitmap); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // Use the window's or screen's context for pDC. A fresh memory context holds a one-pixel
    // monochrome bitmap, and a bitmap made compatible with that is monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }
};

class AFX_API CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() {}
    static CPalette* PASCAL FromHandle(HPALETTE hPalette) { return (CPalette*)CGdiObject::FromHandle(hPalette); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }
};

class AFX_API CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() {}
    static CRgn* PASCAL FromHandle(HRGN hRgn) { return (CRgn*)CGdiObject::FromHandle(hRgn); }
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    operator HRGN() const { return (HRGN)GetSafeHandle(); }
};

// ---- device contexts -------------------------------------------------------------------------

class AFX_API CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    // Receives the drawing. For an ordinary context m_hAttribDC holds the same handle; the two
    // part company when output goes to one device while measurements must come from another.
    HDC m_hDC;          // output context
    HDC m_hAttribDC;    // attribute context (the printer, also in print preview)
    // Returned unchanged by IsPrinting, so drawing code can leave out what makes no sense on
    // paper.
    BOOL m_bPrinting;

    CDC();
    virtual ~CDC();

    operator HDC() const { return this ? m_hDC : NULL; }
    HDC GetSafeHdc() const { return this ? m_hDC : NULL; }
    static CDC* PASCAL FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    // The Set and Release pairs change one of the two contexts without touching the other. Being
    // virtual, they let a derived context react when its target is exchanged.
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();

    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    // The returned number names the saved state for RestoreDC; a negative argument there counts
    // back from the latest, so -1 undoes the last save. Restoring also brings back the selected
    // objects, which frees the later ones for deletion.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Returns the pen selected before. Keep it and select it again before the new pen is
    // destroyed. The returned pointer may be a temporary wrapper, so use it within the same
    // drawing step.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    // Virtual, unlike the pen, brush and bitmap forms, so a derived context can substitute a font.
    // A class that overrides this one overload hides the others and needs a using declaration to
    // keep them.
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // A region is copied into the context as its clipping area, so there is no previous object to
    // put back. The int is the kind of region that results, or ERROR.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    // The palette has its own call because SelectObject doesn't take one. Its colours come into
    // effect with the RealizePalette that follows.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    COLORREF GetBkColor() const;
    int GetBkMode() const;
    COLORREF GetTextColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    UINT SetTextAlign(UINT nFlags);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);

    int GetMapMode() const;
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CSize GetViewportExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    // Forwards to the virtual two-number form, so an override of that form covers both.
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    // Converts in place and overwrites the points. The result depends on the mapping mode, origins
    // and extents at the time of the call, so set those first.
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;

    int GetClipBox(LPRECT lpRect) const;
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int SelectClipRgn(CRgn* pRgn);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    // Fills up to but not including the right and bottom edges, which matches the way CRect
    // measures: a rectangle from 0 to 10 fills ten pixels across.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);

    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);

    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                            LPINT lpDxWidths);
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    // Measures with the font that is selected at the moment of the call, so select the font first.
    // GetOutputTextExtent exists beside it because m_hDC and m_hAttribDC may belong to different
    // devices.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    CFont* GetCurrentFont() const;

    // Opens a print job. The calls nest as StartDoc, then StartPage and EndPage around the drawing
    // of a page, then EndDoc, or AbortDoc to give the job up.
    int StartDoc(LPDOCINFO lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
};

// The context of a paint message; EndPaint in its destructor.
class AFX_API CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Belongs in the handling of WM_PAINT: BeginPaint marks the invalid area as painted, and
    // without it Windows would keep sending the message.
    explicit CPaintDC(CWnd* pWnd);
    virtual ~CPaintDC();
    // Its rcPaint holds the area that needs redrawing, so a handler can leave out the rest.
    PAINTSTRUCT m_ps;
protected:
    // The handle is kept, not the CWnd, because EndPaint in the destructor needs the same window
    // that painting was begun for.
    HWND m_hWnd;
};

// A window's client context (no window: the screen); released in its destructor.
class AFX_API CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    virtual ~CClientDC();
protected:
    // Remembered so that the destructor returns the context to the window it came from; NULL
    // stands for the screen.
    HWND m_hWnd;
};

class AFX_API CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    virtual ~CWindowDC();
protected:
    // Same role as in CClientDC: the context has to be released against the window it was obtained
    // from.
    HWND m_hWnd;
};

// ---- menus -----------------------------------------------------------------------------------

class AFX_API CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    // NULL when no menu is attached. A menu set on a window is destroyed by Windows along with the
    // window, so detach it from this object once the window has it.
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();
    operator HMENU() const { return this ? m_hMenu : NULL; }
    HMENU GetSafeHmenu() const { return this ? m_hMenu : NULL; }
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    // Makes a drop-down or shortcut menu, whereas CreateMenu makes a menu bar. TrackPopupMenu
    // needs the popup kind, or a submenu taken from a bar with GetSubMenu.
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // What nIDNewItem means depends on nFlags: a command identifier as a rule, but a popup menu's
    // handle with MF_POPUP, hence the pointer-sized type. The defaults of 0 and NULL suit a
    // separator.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    // Takes the item out but leaves a submenu attached to it alive, so that it can be used
    // elsewhere. DeleteMenu destroys the submenu as well.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // The flags argument combines the new state with MF_BYCOMMAND or MF_BYPOSITION, which decides
    // how the first argument is read. MF_BYCOMMAND is 0 and so applies when neither is given.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const;
    // An item that opens a submenu has no command identifier and gives (UINT)-1, so check for that
    // value before comparing with real identifiers.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
};

// ---- command targets -------------------------------------------------------------------------

struct AFX_CMDHANDLERINFO
{
    // Together with pmf, names the object and the handler found for a command, so a caller can
    // learn who would handle it. The pointer is the generic AFX_PMSG and can't be called without
    // knowing its signature.
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// Base of whatever can receive commands: windows, threads and the application derive from it here.
// A derived class extends the routing by overriding OnCmdMsg and passing on what its own map
// doesn't handle.
class AFX_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // Routes a command or notification through this object's message map chain.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Begin and End must come in pairs; leaving a function early without the End keeps the
    // hourglass on. RestoreWaitCursor puts it back after something, such as a message box, has
    // changed the cursor in between.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Written out instead of coming from DECLARE_MESSAGE_MAP, and public: this is where the chain
    // of maps ends, and END_MESSAGE_MAP in derived classes takes its address.
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls one map entry's handler for a command; exposed for the window's dispatcher.
    static BOOL PASCAL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                      UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// Enables, checks and labels one menu item or toolbar button for an update pass.
class AFX_API CCmdUI
{
public:
    // The command being updated; DoUpdate sends it to the target with this object as the extra
    // argument, and the handler answers by calling the methods below.
    UINT m_nID;
    // Position of the item within its menu or bar. Items are addressed by position because one
    // command can occur more than once.
    UINT m_nIndex;
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    // The window that holds the button when the update isn't for a menu. A derived class for such
    // a bar overrides Enable, SetCheck and SetText to change its own buttons.
    CWnd* m_pOther;
    // Lets DoUpdate see whether a handler has set the enabled state by itself, in which case the
    // automatic disabling must not overrule it.
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;

    CCmdUI();
    virtual ~CCmdUI() {}
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Only raises the flag. A handler calls it to let the search go on to further targets, as if
    // it had not handled the update.
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // With bDisableIfNoHndler set, an item that finds no handler is greyed. This is why a menu
    // command without a handler can't be chosen.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// ---- windows ---------------------------------------------------------------------------------

// CWnd::m_nFlags
#define WF_TOOLTIPS        0x0001
// The flags are single bits joined in m_nFlags. Set and clear them with | and & ~, since assigning
// one directly would wipe out the rest, for example the modal loop bits during a modal dialog.
#define WF_TEMPHIDE        0x0002
#define WF_STAYDISABLED    0x0004
#define WF_MODALLOOP       0x0008
// Works beside WF_MODALLOOP: that one records that a loop is active, this one that it should go
// on. Two bits are needed because a loop asked to end is still running until control returns to
// it.
#define WF_CONTINUEMODAL   0x0010
#define WF_OLECTLCONTAINER 0x0100
#define WF_ISDIALOG        0x0200

// RunModalLoop flags
#define MLF_NOIDLEMSG      0x0001
// The MLF_ values are separate bits as well, so 0x0003 turns off both idle notifications. They
// belong to one RunModalLoop call and are not the same set as the WF_ bits.
#define MLF_NOKICKIDLE     0x0002
#define MLF_SHOWONIDLE     0x0004

// Object side of a Windows window. The two have separate lifetimes: the object exists before
// Create and after the window's destruction, and m_hWnd is NULL in those periods. Handlers are
// found through message maps instead of virtual functions, but WindowProc, OnCommand, OnNotify and
// similar steps are virtual and can be overridden to act earlier.
class AFX_API CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd;

    CWnd();
    virtual ~CWnd();

    operator HWND() const { return this ? m_hWnd : NULL; }
    HWND GetSafeHwnd() const { return this ? m_hWnd : NULL; }
    // Compares handles, not objects: a temporary wrapper and the permanent object for the same
    // window are equal, and so are two objects that have no window.
    bool operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    bool operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // handle map
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // Returns just the object a program itself has bound to the window, else NULL. Use it when you
    // need the real derived class, because the FromHandle form may hand out a temporary plain
    // CWnd.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    // Drops the temporary wrappers, so a pointer from FromHandle, GetParent, GetDlgItem and the
    // like must not be kept in a member. Store the HWND instead, or bind an object of your own.
    static void PASCAL DeleteTempMap();
    // Ties the handle to the object without replacing the window procedure, so messages don't
    // reach the object's map. Use SubclassWindow for that.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attaches and also puts the library's window procedure in front of the old one, which is kept
    // for default processing. The object must not be bound to another window already.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Restores the earlier procedure and separates object and window, so the window lives on
    // without the object. Use it before an object is destroyed whose control should stay.
    HWND UnsubclassWindow();

    // creation
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
    // The nIDorHMenu argument is a child's identifier when the style has WS_CHILD and a menu
    // handle otherwise, as in CreateWindowEx. The other overload takes a UINT identifier and a
    // rectangle instead.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();
    // Receives the creation parameters by reference before the window exists, so changes to style,
    // class or size take effect. Returning FALSE gives up the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called when a window is about to be bound, which makes it the place for setup that must work
    // both for created controls and for those taken over from a dialog template; the latter get no
    // WM_CREATE through the object.
    virtual void PreSubclassWindow();
    // Rewrites the rectangle from the wanted client area to the whole window, so the border and
    // caption are added around the size given.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);

    // window state
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Removal comes before addition, so a bit named in both ends up set. Pass SWP_FRAMECHANGED in
    // nFlags when the change affects the border, or the old frame stays visible.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    // The owner is a notion of the library beside the Windows parent: a control can sit in one
    // window and send its notifications to another.
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentFrame() const;
    CWnd* GetDlgItem(int nID) const;
    // Gives the handle without making a wrapper object, which suits code that just wants to send a
    // message.
    void GetDlgItem(int nID, HWND* phWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    static CWnd* PASCAL GetFocus();
    static CWnd* PASCAL GetActiveWindow();
    static CWnd* PASCAL GetDesktopWindow();
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    static CWnd* PASCAL GetCapture();
    CWnd* SetFocus();
    CWnd* SetActiveWindow();
    CWnd* SetCapture();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL ShowWindow(int nCmdShow);

    void SetWindowText(LPCTSTR lpszString);
    // The count includes the terminating zero, so a buffer of 10 holds 9 characters. The CString
    // overload sizes itself.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    // The value travels as UINT and bSigned decides how it is shown: (UINT)-5 appears as -5 with
    // TRUE and as 4294967291 with FALSE.
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Returns 0 for text that is not a number as well as for a real zero. Pass lpTrans to tell the
    // two apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // geometry
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // Which numbers are used depends on nFlags: SWP_NOMOVE ignores x and y, SWP_NOSIZE ignores cx
    // and cy, SWP_NOZORDER ignores pWndInsertAfter.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = NULL);
    void GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    CWnd* ChildWindowFromPoint(POINT point) const;

    // painting
    CDC* GetDC();
    CDC* GetWindowDC();
    // Contexts from GetDC and GetWindowDC have to be returned here. CClientDC and CWindowDC do so
    // in their destructors and are easier to get right when a function has several exits.
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    void Invalidate(BOOL bErase = TRUE);
    // Only marks the area, so several calls are joined into one later WM_PAINT. Call UpdateWindow
    // when the drawing must happen at once. A NULL rectangle means the whole client area.
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // menus
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // timers, messages
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);
    // Returns after the receiver has handled the message, whereas PostMessage queues it and
    // returns at once. Don't post pointers to local variables, as they are gone when the message
    // arrives.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Works through child windows, with bDeep choosing whether their own children are included.
    // Each receives the same arguments, so lParam must make sense to them all.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);
    BOOL OpenClipboard();
    // Gives the message under way, kept per thread. Read it before sending further messages.
    static const MSG* PASCAL GetCurrentMessage();

    // dialog data
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Called by UpdateData in both directions. An override lists one DDX_ line per control, and
    // the object passed in decides whether values go to the controls or come back, so avoid code
    // here that suits one direction alone.
    virtual void DoDataExchange(CDataExchange* pDX);

    // modal loops
    virtual int RunModalLoop(DWORD dwFlags = 0);
    // The loop asks this to find out whether to go on. An override can end the loop on a condition
    // of its own.
    virtual BOOL ContinueModal();
    // Stores the result and makes the loop finish; it doesn't destroy the window. RunModalLoop
    // returns the value once control is back in it.
    virtual void EndModalLoop(int nResult);

    // message processing
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers a message to the target window and then to its parents, up to hWndStop, before it is
    // translated. That is how a dialog or frame sees keys typed into a child.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // The first step that belongs to the object. It tries OnWndMsg and gives what that leaves
    // unhandled to DefWindowProc, so an override should call the base for messages it doesn't
    // treat.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether a handler was found, and the handler's own result comes
    // through pResult. They are kept apart because 0 is a valid answer to many messages.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Passes the message to the procedure the window had before it was bound, so a subclassed
    // control goes on behaving as its own class does.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Splits WM_COMMAND: the low word of wParam is the identifier, the high word the notification
    // code, and lParam the control's handle, which is 0 for menus and accelerators. TRUE means
    // handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Runs in the child for messages its parent received on its behalf, and comes before the
    // parent's own handling. TRUE keeps the message from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
    // The last call for a window, after WM_NCDESTROY. An object created with new can delete itself
    // here; doing so in an earlier handler would leave later messages with a dead object.
    virtual void PostNcDestroy();
    virtual WNDPROC* GetSuperWndProcAddr();
    // Takes no arguments, so it continues the message recorded for the thread. Changing a
    // handler's parameters before calling the base handler therefore need not change what Windows
    // sees.
    LRESULT Default();

    // handlers of the base class, which derived classes may call; each gives the message
    // to the default processing
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnEnterIdleRaw(UINT nWhy, LPARAM lParam);

    // Holds the WF_ bits, including those that control a modal loop.
    UINT m_nFlags;

protected:
    // Used for default processing and put back by UnsubclassWindow. It must be the foreign
    // procedure: were it AfxWndProc itself, unhandled messages would go round in circles.
    WNDPROC m_pfnSuper;     // the procedure the window had before it was bound to this object
    // Carries the value from EndModalLoop to the return of RunModalLoop.
    int m_nModalResult;

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    // The creation hook needs access because it binds the object and swaps the procedure while the
    // window is still being created, before CreateWindowEx returns.
    friend LRESULT CALLBACK _AfxCbtFilterHook(int, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Takes the object already looked up, so a caller can deliver a message straight to it; AfxWndProc
// is the step that finds the object from the handle.
AFX_API LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Announces the object whose window is about to be made, so that it gets even the first messages.
// Call it directly before the creation and AfxUnhookWindowCreate directly after, whether or not
// the creation worked; otherwise the next window made in this thread could be bound to the wrong
// object.
AFX_API void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
AFX_API BOOL AFXAPI AfxUnhookWindowCreate();
// Makes a class from the given style, cursor, brush and icon and returns its name for use with
// Create. It is meant for windows that need something other than the default classes below.
AFX_API LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0,
                                            HICON hIcon = 0);
AFX_API BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
AFX_API void AFXAPI AfxDeleteTempMaps();

// The library's default window class, one per purpose; each uses the library's window procedure.
#define AFX_WND "AfxWnd42"
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView42"

// ---- dialogs ---------------------------------------------------------------------------------

class AFX_API CDialog : public CWnd
{
    // Modal use is constructor, then DoModal; modeless use is the protected constructor, then
    // Create. The template comes from one of three sources: a resource name, a memory handle or a
    // pointer.
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual ~CDialog();

    // Supplies a template built in memory to a dialog made with the protected constructor; DoModal
    // has to come after it. The template must stay valid until the dialog is created.
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL);
    // Returns what was given to EndDialog, or -1 or IDABORT if the dialog couldn't be made, so
    // test for IDOK rather than for nonzero.
    virtual INT_PTR DoModal();
    // Ends a modal dialog; the window goes away after the running handler has returned. A modeless
    // dialog is closed with DestroyWindow instead.
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    // Converts dialog units, which depend on the dialog's font, into pixels in place. The window
    // must exist, as its font is the measure.
    void MapDialogRect(LPRECT lpRect) const;

    // Runs when the controls exist but nothing is shown yet. Return TRUE to let Windows set the
    // focus to the first control, FALSE after setting it yourself.
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    UINT m_nIDHelp;
    // Can be a real string or an integer identifier in pointer form, so don't read it as text
    // without checking.
    LPCTSTR m_lpszTemplateName;
    HGLOBAL m_hDialogTemplate;
    LPCDLGTEMPLATE m_lpDialogTemplate;
    CWnd* m_pParentWnd;
    // The top-level window disabled while the modal dialog is up, remembered so that it can be
    // enabled again.
    HWND m_hWndTop;

protected:
    CDialog();
    // Reached by the OK button and also by Enter, as OnCancel is by Escape. A modeless dialog must
    // override both, because ending it the modal way would hide the window without destroying it.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void PreInitDialog();
    // Finds the owner and prepares for a modal dialog; PostModal undoes this and has to follow on
    // failure as well, or the owner would remain disabled.
    HWND PreModal();
    void PostModal();
    BOOL PreTranslateInput(LPMSG lpMsg);
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);
    HWND PreModalOwner();

    // Has the shape of an ON_MESSAGE handler because WM_INITDIALOG is handled from the map, which
    // in turn leads to the virtual OnInitDialog.
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM);

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

AFX_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- dialog data exchange --------------------------------------------------------------------

class AFX_API CDataExchange
{
public:
    // Direction of the transfer: TRUE moves data from the controls into the variables and checks
    // it, FALSE fills the controls from the variables.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control prepared last, which is the one to return the focus to when a value is rejected.
    HWND m_hWndLastControl;
    // Tells whether that control is an edit field, whose text can be selected for correction.
    BOOL m_bEditLastControl;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    // Looks up the control and records it. A transfer function must call this or PrepareEditCtrl
    // before it can reject a value, as Fail refers to the recorded control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Breaks off the exchange at the first bad value, so variables further down the list keep
    // their old contents. Tell the user before calling it.
    void Fail();
};

// Binds the member object to the dialog's control at the first exchange. Place these lines ahead
// of those that use the member object.
AFX_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// In the saving direction the text has to be converted, so unlike the CString form it can fail on
// input that isn't a number.
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index is -1 when nothing is selected, in both directions.
AFX_API void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// ---- controls --------------------------------------------------------------------------------

class AFX_API CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() {}
    virtual ~CStatic();
    // The default identifier 0xffff is the 16-bit form of -1, the usual one for labels that nobody
    // addresses. This overload hides CWnd::Create, as the Create methods of the other controls do.
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    // Returns the icon shown before and doesn't destroy it, so the caller has to. It hides CWnd's
    // two-argument SetIcon, which sets the window's icon and not the picture.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon, 0); }
    // Calls the global SendMessage because the CWnd member is not const. The other const getters
    // of these controls do the same.
    HICON GetIcon() const { return (HICON)::SendMessage(m_hWnd, STM_GETICON, 0, 0); }
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
    HBITMAP GetBitmap() const { return (HBITMAP)::SendMessage(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0); }
};

class AFX_API CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    CButton() {}
    virtual ~CButton();
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const { return (int)::SendMessage(m_hWnd, BM_GETCHECK, 0, 0); }
    void SetCheck(int nCheck) { ::SendMessage(m_hWnd, BM_SETCHECK, nCheck, 0); }
    UINT GetState() const { return (UINT)::SendMessage(m_hWnd, BM_GETSTATE, 0, 0); }
    void SetState(BOOL bHighlight) { ::SendMessage(m_hWnd, BM_SETSTATE, bHighlight, 0); }
    // Keeps the low byte, which holds the button's type, and drops the window style bits:
    // 0x50010003 gives 3, BS_AUTOCHECKBOX. Button styles above that byte, such as BS_MULTILINE,
    // are cut off as well.
    UINT GetButtonStyle() const { return (UINT)GetWindowLong(m_hWnd, GWL_STYLE) & 0xff; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw); }
};

class AFX_API CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() {}
    virtual ~CEdit();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const { return (BOOL)::SendMessage(m_hWnd, EM_CANUNDO, 0, 0); }
    // Is at least 1 even with no text, and counts lines as wrapped on screen in a multiline
    // control that wraps.
    int GetLineCount() const { return (int)::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    BOOL GetModify() const { return (BOOL)::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { ::SendMessage(m_hWnd, EM_SETMODIFY, bModified, 0); }
    // Packs the start in the low word and the end in the high word: characters 2 to 5 give
    // 0x00050002. It can't express positions above 65535, for which the two-reference overload is
    // the one to use.
    DWORD GetSel() const { return (DWORD)::SendMessage(m_hWnd, EM_GETSEL, 0, 0); }
    void GetSel(int& nStartChar, int& nEndChar) const
    {
        ::SendMessage(m_hWnd, EM_GETSEL, (WPARAM)&nStartChar, (LPARAM)&nEndChar);
    }
    // The end is exclusive. 0 and -1 select the whole text, and a start of -1 removes the
    // selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE)
    {
        ::SendMessage(m_hWnd, EM_SETSEL, nStartChar, nEndChar);
        // EM_SETSEL by itself doesn't bring the caret into view, so this second message is needed
        // for a long text. Note that the parameter turns the scrolling off.
        if (!bNoScroll) ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
    }
    // With nothing selected the text is inserted at the caret. Under the default of bCanUndo the
    // user can't undo the change.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        ::SendMessage(m_hWnd, EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
    }
    // Zero asks for the largest limit the control allows. The limit applies to typing and pasting,
    // not to text set by SetWindowText.
    void LimitText(int nChars = 0) { ::SendMessage(m_hWnd, EM_LIMITTEXT, nChars, 0); }
    void SetLimitText(UINT nMax) { ::SendMessage(m_hWnd, EM_SETLIMITTEXT, nMax, 0); }
    UINT GetLimitText() const { return (UINT)::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
    void SetReadOnly(BOOL bReadOnly = TRUE) { ::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0); }
    void Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }
    BOOL Undo() { return (BOOL)::SendMessage(m_hWnd, EM_UNDO, 0, 0); }
};

class AFX_API CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() {}
    virtual ~CListBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0); }
    int GetTopIndex() const { return (int)::SendMessage(m_hWnd, LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)::SendMessage(m_hWnd, LB_SETTOPINDEX, nIndex, 0); }
    // LB_ERR, -1, means no selection. In a multiple-selection list this is the item with the
    // focus, so use GetSel or GetSelCount there.
    int GetCurSel() const { return (int)::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0); }
    // -1 clears the selection and then returns LB_ERR although nothing went wrong. The parent
    // isn't sent LBN_SELCHANGE, so update dependent state yourself.
    int SetCurSel(int nSelect) { return (int)::SendMessage(m_hWnd, LB_SETCURSEL, nSelect, 0); }
    int GetSel(int nIndex) const { return (int)::SendMessage(m_hWnd, LB_GETSEL, nIndex, 0); }
    // The message takes the flag first and the index second, the reverse of this method's order.
    // An index of -1 applies to every item; it works in multiple-selection lists alone.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)::SendMessage(m_hWnd, LB_SETSEL, bSelect, nIndex); }
    int GetSelCount() const { return (int)::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0); }
    // Failure is reported as LB_ERR, which looks the same as a stored -1.
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)::SendMessage(m_hWnd, LB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)::SendMessage(m_hWnd, LB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    // The buffer needs GetTextLen + 1 characters, as the length leaves out the terminating zero
    // and the list box doesn't check the size.
    int GetText(int nIndex, LPTSTR lpszBuffer) const { return (int)::SendMessage(m_hWnd, LB_GETTEXT, nIndex, (LPARAM)lpszBuffer); }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return (int)::SendMessage(m_hWnd, LB_GETTEXTLEN, nIndex, 0); }
    // In a sorted list the item goes to its sorted place, so use the returned index for
    // SetItemData instead of assuming the end. Negative values are errors.
    int AddString(LPCTSTR lpszItem) { return (int)::SendMessage(m_hWnd, LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    // Items behind the deleted one move up by one, so delete from the highest index down when
    // removing several.
    int DeleteString(UINT nIndex) { return (int)::SendMessage(m_hWnd, LB_DELETESTRING, nIndex, 0); }
    // -1 appends. Unlike AddString it doesn't sort, even in a sorted list box.
    int InsertString(int nIndex, LPCTSTR lpszItem) { return (int)::SendMessage(m_hWnd, LB_INSERTSTRING, nIndex, (LPARAM)lpszItem); }
    void ResetContent() { ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0); }
    // Matches the beginning of items without regard to case, starts after nStartAfter and wraps
    // round to the top. Pass -1 to search from the first item; FindStringExact wants the whole
    // text to match.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const { return (int)::SendMessage(m_hWnd, LB_FINDSTRING, nStartAfter, (LPARAM)lpszItem); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return (int)::SendMessage(m_hWnd, LB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
    int SelectString(int nStartAfter, LPCTSTR lpszItem) { return (int)::SendMessage(m_hWnd, LB_SELECTSTRING, nStartAfter, (LPARAM)lpszItem); }
    // No stops given means the default spacing of two dialog units. Tab stops have an effect when
    // the list was created with LBS_USETABSTOPS.
    void SetTabStops() { ::SendMessage(m_hWnd, LB_SETTABSTOPS, 0, 0); }
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops) { return (BOOL)::SendMessage(m_hWnd, LB_SETTABSTOPS, nTabStops, (LPARAM)rgTabStops); }
    int GetItemHeight(int nIndex) const { return (int)::SendMessage(m_hWnd, LB_GETITEMHEIGHT, nIndex, 0); }
};

class AFX_API CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() {}
    virtual ~CComboBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)::SendMessage(m_hWnd, CB_GETCOUNT, 0, 0); }
    int GetCurSel() const { return (int)::SendMessage(m_hWnd, CB_GETCURSEL, 0, 0); }
    // -1 clears the selection and the edit field. CBN_SELCHANGE is not sent for a change made by
    // code.
    int SetCurSel(int nSelect) { return (int)::SendMessage(m_hWnd, CB_SETCURSEL, nSelect, 0); }
    DWORD GetEditSel() const { return (DWORD)::SendMessage(m_hWnd, CB_GETEDITSEL, 0, 0); }
    BOOL LimitText(int nMaxChars) { return (BOOL)::SendMessage(m_hWnd, CB_LIMITTEXT, nMaxChars, 0); }
    // Both ends travel in one 32-bit value, so positions are limited to 16 bits. (0, -1) packs to
    // 0xFFFF0000, which selects the whole text.
    BOOL SetEditSel(int nStartChar, int nEndChar) { return (BOOL)::SendMessage(m_hWnd, CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar)); }
    DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)::SendMessage(m_hWnd, CB_GETITEMDATA, nIndex, 0); }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) { return (int)::SendMessage(m_hWnd, CB_SETITEMDATA, nIndex, (LPARAM)dwItemData); }
    // As in the list box, the caller provides GetLBTextLen + 1 characters.
    int GetLBText(int nIndex, LPTSTR lpszText) const { return (int)::SendMessage(m_hWnd, CB_GETLBTEXT, nIndex, (LPARAM)lpszText); }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)::SendMessage(m_hWnd, CB_GETLBTEXTLEN, nIndex, 0); }
    // Index -1 sets the height of the closed field and 0 that of the items in the list; other
    // indexes matter for variable-height owner-drawn lists.
    int SetItemHeight(int nIndex, UINT cyItemHeight) { return (int)::SendMessage(m_hWnd, CB_SETITEMHEIGHT, nIndex, MAKELONG(cyItemHeight, 0)); }
    int GetItemHeight(int nIndex) const { return (int)::SendMessage(m_hWnd, CB_GETITEMHEIGHT, nIndex, 0); }
    int SetExtendedUI(BOOL bExtended = TRUE) { return (int)::SendMessage(m_hWnd, CB_SETEXTENDEDUI, bExtended, 0); }
    BOOL GetExtendedUI() const { return (BOOL)::SendMessage(m_hWnd, CB_GETEXTENDEDUI, 0, 0); }
    // Fills in screen coordinates; use ScreenToClient before placing something inside a window.
    void GetDroppedControlRect(LPRECT lprect) const { ::SendMessage(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect); }
    BOOL GetDroppedState() const { return (BOOL)::SendMessage(m_hWnd, CB_GETDROPPEDSTATE, 0, 0); }
    int GetDroppedWidth() const { return (int)::SendMessage(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0); }
    // Sets a minimum: the list is never narrower than the combo box itself.
    int SetDroppedWidth(UINT nWidth) { return (int)::SendMessage(m_hWnd, CB_SETDROPPEDWIDTH, nWidth, 0); }
    void ShowDropDown(BOOL bShowIt = TRUE) { ::SendMessage(m_hWnd, CB_SHOWDROPDOWN, bShowIt, 0); }
    int AddString(LPCTSTR lpszString) { return (int)::SendMessage(m_hWnd, CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int DeleteString(UINT nIndex) { return (int)::SendMessage(m_hWnd, CB_DELETESTRING, nIndex, 0); }
    int InsertString(int nIndex, LPCTSTR lpszString) { return (int)::SendMessage(m_hWnd, CB_INSERTSTRING, nIndex, (LPARAM)lpszString); }
    void ResetContent() { ::SendMessage(m_hWnd, CB_RESETCONTENT, 0, 0); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const { return (int)::SendMessage(m_hWnd, CB_FINDSTRING, nStartAfter, (LPARAM)lpszString); }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return (int)::SendMessage(m_hWnd, CB_FINDSTRINGEXACT, nIndexStart, (LPARAM)lpszFind); }
    int SelectString(int nStartAfter, LPCTSTR lpszString) { return (int)::SendMessage(m_hWnd, CB_SELECTSTRING, nStartAfter, (LPARAM)lpszString); }
    // This and the three clipboard calls below act on the edit field, so they do nothing in a
    // drop-down list that has none.
    void Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
    void Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
    void Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
    void Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }
};

// ---- threads and the application -------------------------------------------------------------

class AFX_API CWinThread : public CCmdTarget
{
    // A thread as a command target. InitInstance prepares, Run alternates between pumping messages
    // and idle work, and ExitInstance supplies the exit code.
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    virtual ~CWinThread();

    // The thread's main window, by which the rest of the library finds a default parent. Set it in
    // InitInstance.
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    // Decides whether the object deletes itself when its thread ends. Clear it if other code still
    // reads the object afterwards, for instance to wait on m_hThread.
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Fetches and dispatches one message and returns FALSE on WM_QUIT, which is how the loop
    // learns to stop.
    virtual BOOL PumpMessage();
    // The count rises with repeated calls in one idle period, so light work can go first and
    // heavier work later. Return TRUE to be called again while the queue is empty; keep the steps
    // short, since input waits meanwhile.
    virtual BOOL OnIdle(LONG lCount);
    // Keeps messages that change nothing, such as repeated mouse moves, from starting another
    // round of idle work.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual void ProcessMessageFilter(int code, LPMSG lpMsg);
};

class CDocManager;
class CRecentFileList;
class CDocTemplate;
class CCommandLineInfo;

class AFX_API CWinApp : public CWinThread
{
    // Create exactly one, as a global object, so that it exists before AfxWinMain looks for it
    // through AfxGetApp.
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    LPCTSTR m_pszAppName;
    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPTSTR m_lpCmdLine;
    // Meant for the first ShowWindow of the main window, so that the way the program was started
    // is respected.
    int m_nCmdShow;
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszProfileName;
    // Set by SetRegistryKey. While it is NULL the profile methods go to the .ini file, so call
    // SetRegistryKey before settings are read or written.
    LPCTSTR m_pszRegistryKey;
    // Holds the document templates; AddDocTemplate must have run before documents are opened or
    // the command line is processed.
    CDocManager* m_pDocManager;
    CRecentFileList* m_pRecentFileList;
    // Printer settings in global memory, paired with m_hDevNames, which names the device. They are
    // replaced together, as settings for one printer don't fit another.
    HGLOBAL m_hDevMode;
    HGLOBAL m_hDevNames;

    // resources
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    // profile: the registry under HKCU\Software\<key>\<program> once SetRegistryKey ran, else an .ini file
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    // The default is an int and the result a UINT, so a stored -1 comes back as 0xFFFFFFFF; cast
    // it to int when negative values are possible.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // Hands back a buffer through ppData and its length through pBytes; use them only when the
    // result is TRUE.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // the look of dialogs and controls; common controls take their style from the manifest
    BOOL Enable3dControls();
    BOOL Enable3dControlsStatic();

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    afx_msg void OnAppExit();
    afx_msg void OnHelp();

    // ---- documents and views: templates, the command line, recent files, the printer ----
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // The recent-file list of nMaxMRU entries and the preview setting, from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Counterpart of LoadStdProfileSettings, writing back the recent files and preview setting
    // when the program ends.
    void SaveStdProfileSettings();
    // Just fills in the object. ProcessShellCommand acts on it later, so a program can change the
    // outcome in between.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New document, open, or the print switches; FALSE when the program should end.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Can refuse, for example when the user cancels, while CloseAllDocuments returns nothing. Ask
    // here first and close after a TRUE.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The print and print setup dialogs start from, and keep, the application's printer.
    virtual int DoPrintDialog(CPrintDialog* pPD);
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // Checks the kept printer against those available; with bForceDefaults the choice goes back to
    // the default printer.
    void UpdatePrinterSelection(BOOL bForceDefaults);
    BOOL CreatePrinterDC(CDC& dc);
    CCommandLineInfo* m_pCmdInfo;  // while the command line's print switch runs
    UINT m_nNumPreviewPages;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // Takes the identifier and returns BOOL, the shape ON_COMMAND_EX rows call, so one handler can
    // serve the whole block of recent-file commands.
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    DECLARE_MESSAGE_MAP()
};

class CDocument;

// ---- global helpers ------------------------------------------------------------------------

AFX_API CWinApp* AFXAPI AfxGetApp();
AFX_API CWinThread* AFXAPI AfxGetThread();
AFX_API CWnd* AFXAPI AfxGetMainWnd();
AFX_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_API HINSTANCE AFXAPI AfxGetResourceHandle();
// Changes where resources are looked up for later loads. Code that switches to another module
// should save AfxGetResourceHandle first and set it back afterwards.
AFX_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
AFX_API LPCTSTR AFXAPI AfxGetAppName();
// Stores the start parameters before InitInstance runs, with AfxWinTerm as its counterpart at the
// end. AfxWinMain puts these steps in order.
AFX_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_API void AFXAPI AfxWinTerm();
AFX_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_API int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text comes from the string table, and the default help identifier of -1 stands for using the
// prompt's own identifier, whereas 0 in the text form means none.
AFX_API int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
AFX_API BOOL AFXAPI AfxPumpMessage();
AFX_API BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
AFX_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// Loads string nIDS and puts lpsz1 in place of %1, which lets translators move the inserted word
// within the sentence.
AFX_API void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);

// Per-thread state: the window being created (bound at its first message), the common-dialog
// window waiting to be bound, the message being handled.
struct AFX_API _AFX_THREAD_STATE
{
    // Set by AfxHookWindowCreate and used up at the window's first message. It bridges the time in
    // which the window already receives messages but CreateWindowEx hasn't yet returned its
    // handle.
    CWnd* m_pWndInit;
    CWnd* m_pAlternateWndInit;
    // Handle of the creation hook. Hooks belong to a thread, which is one reason why this state is
    // kept per thread.
    HHOOK m_hHookOldCbtFilter;
    // The message now in a window procedure, including sent ones that never pass the queue;
    // m_msgCur is the one last fetched by the pump. Nested sends overwrite it, so it must be saved
    // and restored around a call.
    MSG m_lastSentMsg;
    MSG m_msgCur;
    // A count and not a flag, so that nested sections can disable the pump and it resumes when the
    // outermost one ends.
    int m_nDisablePumpCount;
    CWinThread* m_pCurrentWinThread;
    int m_nExitCode;        // the WM_QUIT code once the loop has ended by it, else 0
};
// Returns the calling thread's own state, so the pointer must not be passed to another thread.
AFX_API _AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
