// Menus: a wrapper that owns a menu it made or loaded, and borrows one it was handed.
#include "afxwin.h"
#include "handlemap.h"

// Wraps an HMENU: the create and load methods attach a new handle, and most other methods pass
// m_hMenu straight to the Win32 call of the same name. The destructor goes through DestroyMenu, so
// a menu that should outlive its object has to be detached first.
IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::CMenu() : m_hMenu(NULL) {}
CMenu::~CMenu() { DestroyMenu(); }

AFX_IMPLEMENT_HANDLE_MAP(CMenu, HMENU, AfxMenuMap)

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(LPCTSTR name) { return Attach(::LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name)); }
BOOL CMenu::LoadMenu(UINT nID) { return LoadMenu(MAKEINTRESOURCEA(nID)); }
BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach makes the object let go of the handle before the system destroys it, so a later call,
    // such as the destructor's, finds NULL and returns FALSE.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT f, UINT_PTR id, LPCTSTR s) { return ::AppendMenuA(m_hMenu, f, id, s); }
BOOL CMenu::InsertMenu(UINT p, UINT f, UINT_PTR id, LPCTSTR s) { return ::InsertMenuA(m_hMenu, p, f, id, s); }
BOOL CMenu::ModifyMenu(UINT p, UINT f, UINT_PTR id, LPCTSTR s) { return ::ModifyMenuA(m_hMenu, p, f, id, s); }
// Unlike DeleteMenu, this leaves the menu of a removed popup item alive, so its handle still needs
// an owner.
BOOL CMenu::RemoveMenu(UINT p, UINT f) { return ::RemoveMenu(m_hMenu, p, f); }
BOOL CMenu::DeleteMenu(UINT p, UINT f) { return ::DeleteMenu(m_hMenu, p, f); }
UINT CMenu::CheckMenuItem(UINT id, UINT c) { return ::CheckMenuItem(m_hMenu, id, c); }
UINT CMenu::EnableMenuItem(UINT id, UINT e) { return ::EnableMenuItem(m_hMenu, id, e); }
UINT CMenu::GetMenuState(UINT id, UINT f) const { return ::GetMenuState(m_hMenu, id, f); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
int CMenu::GetMenuString(UINT id, CString& rString, UINT f) const
{
    char buf[512];
    // At most 511 characters fit beside the terminating zero, and longer text is cut. A result of
    // 0 gives an empty string.
    int n = ::GetMenuStringA(m_hMenu, id, buf, sizeof(buf), f);
    rString = CString(buf, n);
    return n;
}
// The submenu remains part of this menu and is destroyed along with it.
CMenu* CMenu::GetSubMenu(int nPos) const { return CMenu::FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::TrackPopupMenu(UINT f, int x, int y, CWnd* pWnd, LPCRECT r)
{
    return ::TrackPopupMenu(m_hMenu, f, x, y, 0, pWnd->GetSafeHwnd(), r);
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
