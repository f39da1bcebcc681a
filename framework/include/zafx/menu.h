// Menus.
#pragma once
#include "geometry.h"
#include "fwd.h"

// Pairs one Win32 menu handle with calls named after the menu API, so building, changing, querying
// and showing a menu go through one object.
class AFX_API CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();
    AFX_HANDLE_ACCESS(CMenu, HMENU, m_hMenu, GetSafeHmenu)

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // The defaults let a separator be added by passing MF_SEPARATOR alone.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    // In Win32, DeleteMenu also destroys a submenu the item opens, while RemoveMenu only detaches
    // it and leaves its handle valid.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    // By Win32 convention uItem is a command identifier, or a zero-based position when fByPos is
    // TRUE.
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
};
