// Message maps: the entries, the handler signatures the dispatcher decodes, the macros
// that build them, and the library's private message numbers.
#pragma once
#include "../afx.h"
#include <commctrl.h>
#include "../afxres.h"
#include "fwd.h"

typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)(void);
typedef void (AFX_MSG_CALL CWnd::*AFX_PMSGW)(void);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;     // window message, or WM_COMMAND / WM_NOTIFY (plus WM_REFLECT_BASE when reflected)
    UINT nCode;        // control notification code, or CN_COMMAND / CN_UPDATE_COMMAND_UI
    UINT nID;          // first control or command identifier
    UINT nLastID;      // last identifier of a range
    UINT_PTR nSig;     // handler signature, one of AfxSig
    AFX_PMSG pfn;      // the handler
    const UINT* pnRegisteredMessage; // for ON_REGISTERED_MESSAGE: the variable that holds the number
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler signatures; the dispatcher decodes wParam and lParam once for each.
enum AfxSig
{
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
    AfxSigCmd_b,        // BOOL () (ON_CONTROL_REFLECT_EX)
    AfxSigCmd_EX,       // BOOL (UINT) (ON_COMMAND_EX)
    AfxSigCmd_RANGE,    // void (UINT) (ON_COMMAND_RANGE)
    AfxSigCmd_UI,       // void (CCmdUI*) (ON_UPDATE_COMMAND_UI)
    AfxSigCmd_UI_RANGE, // void (CCmdUI*, UINT)... not used
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*) (ON_NOTIFY, ON_NOTIFY_REFLECT)
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*) (ON_NOTIFY_REFLECT_EX)
    AfxSigNotify_RANGE, // void (UINT, NMHDR*, LRESULT*) (ON_NOTIFY_RANGE)
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// Casts a handler of the class being mapped to the library's generic pointer, checking its signature.
#define AFX_MAPFN(type, fn) (AFX_PMSG)(static_cast<type>(fn))
#define AFX_WNDFN(type, fn) (AFX_PMSG)(AFX_PMSGW)(static_cast<type>(fn))

// The library's own messages, and system ones the headers leave unnamed.
#define WM_REFLECT_BASE 0xBC00
#define WM_SYSTIMER 0x0118          // the caret blink and menu scrolling: not a sign of user input
#define AFX_REGISTERED_FIRST 0xC000 // RegisterWindowMessage numbers start here
#define AFX_REGISTERED_LAST 0xFFFF
#define WM_KICKIDLE 0x036A
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_SETMESSAGESTRING 0x0362
#define WM_POPMESSAGESTRING 0x0375
#define WM_INITIALUPDATE 0x0364
#define WM_RECALCPARENT 0x0368

#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_NOTIFY (WM_NOTIFY) // high word of OnCmdMsg's code for WM_NOTIFY

// commands
#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)id, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)id, AfxSigCmd_EX, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn), NULL },
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (WORD)id, (WORD)idLast, AfxSigCmd_RANGE, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn), NULL },
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)id, (WORD)id, AfxSigCmd_UI, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn), NULL },
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (WORD)wNotifyCode, (WORD)id, (WORD)id, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (WORD)wNotifyCode, 0, 0, AfxSigCmd_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_COMMAND + WM_REFLECT_BASE, (WORD)wNotifyCode, 0, 0, AfxSigCmd_b, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(void), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (WORD)(int)wNotifyCode, (WORD)id, (WORD)id, AfxSigNotify_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (WORD)(int)wNotifyCode, (WORD)id, (WORD)idLast, AfxSigNotify_RANGE, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)wNotifyCode, 0, 0, AfxSigNotify_v, AFX_MAPFN(void (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)wNotifyCode, 0, 0, AfxSigNotify_b, AFX_MAPFN(BOOL (AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn), NULL },

// user and registered messages
#define ON_MESSAGE(message, memberFxn) \
    { message, 0, 0, 0, AfxSig_lwl, AFX_WNDFN(LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn), NULL },
#define ON_MESSAGE_VOID(message, memberFxn) \
    { message, 0, 0, 0, AfxSig_vv, AFX_WNDFN(void (AFX_MSG_CALL CWnd::*)(void), &ThisClass::memberFxn), NULL },
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { AFX_REGISTERED_FIRST, 0, 0, 0, AfxSig_lwl, AFX_WNDFN(LRESULT (AFX_MSG_CALL CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn), &nMessageVariable },

// window messages, handlers named as the library documents them
#define AFX_ON_WM(msg, sig, type, fn) { msg, 0, 0, 0, sig, AFX_WNDFN(type, &ThisClass::fn), NULL },
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_is, int (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() AFX_ON_WM(WM_NCCREATE, AfxSig_bs, BOOL (AFX_MSG_CALL CWnd::*)(LPCREATESTRUCT), OnNcCreate)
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
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, AfxSig_vwhw, void (AFX_MSG_CALL CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_uwp, UINT (AFX_MSG_CALL CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, AfxSig_vhh, void (AFX_MSG_CALL CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_ENTERIDLE() AFX_ON_WM(WM_ENTERIDLE, AfxSig_vwl, void (AFX_MSG_CALL CWnd::*)(UINT, LPARAM), OnEnterIdleRaw)

#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
