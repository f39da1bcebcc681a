// Maps from handles to the library's wrapper objects, one mechanism for windows, GDI objects,
// device contexts and menus. A permanent entry belongs to an object that was attached to its
// handle and lives until it detaches. A temporary entry is a wrapper FromHandle made for a
// handle no object owns: it borrows the handle, is handed out again until the thread is idle,
// and is then deleted with its handle cleared, so that deleting it releases nothing.
#pragma once
#include "afxwin.h"
#include <unordered_map>

// How a wrapper holds its handle: Get reads the one the map keys on, Set stores it (NULL:
// lets go of it), Wrap gives a borrowed handle to every slot of a wrapper that FromHandle made.
template <class T>
struct AfxHandleOf;

template <>
struct AfxHandleOf<CWnd>
{
    static HWND Get(const CWnd* p) { return p->m_hWnd; }
    static void Set(CWnd* p, HWND h) { p->m_hWnd = h; }
    static void Wrap(CWnd* p, HWND h) { Set(p, h); }
};

template <>
struct AfxHandleOf<CGdiObject>
{
    static HGDIOBJ Get(const CGdiObject* p) { return p->m_hObject; }
    static void Set(CGdiObject* p, HGDIOBJ h) { p->m_hObject = h; }
    static void Wrap(CGdiObject* p, HGDIOBJ h) { Set(p, h); }
};

template <>
struct AfxHandleOf<CDC>
{
    static HDC Get(const CDC* p) { return p->m_hDC; }
    static void Set(CDC* p, HDC h) { p->m_hDC = h; }
    // A context made from a handle draws and measures on that one handle.
    static void Wrap(CDC* p, HDC h) { p->m_hDC = p->m_hAttribDC = h; }
};

template <>
struct AfxHandleOf<CMenu>
{
    static HMENU Get(const CMenu* p) { return p->m_hMenu; }
    static void Set(CMenu* p, HMENU h) { p->m_hMenu = h; }
    static void Wrap(CMenu* p, HMENU h) { Set(p, h); }
};

template <class H, class T>
class CHandleMap
{
public:
    CHandleMap() = default;
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // The object attached to h, else this idle period's temporary wrapper of h, else a new
    // temporary wrapper holding h. NULL for a NULL handle.
    T* FromHandle(H h)
    {
        if (h == nullptr)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* p = new T;
        AfxHandleOf<T>::Wrap(p, h);
        m_temporary[h] = p;
        return p;
    }

    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    bool IsPermanent(const T* p) const
    {
        H h = AfxHandleOf<T>::Get(p);
        return h != nullptr && LookupPermanent(h) == p;
    }

    // Makes p the owner of h (FALSE for a NULL handle).
    BOOL Attach(T* p, H h)
    {
        if (h == nullptr)
            return FALSE;
        AfxHandleOf<T>::Set(p, h);
        m_permanent[h] = p;
        return TRUE;
    }

    // Takes p's handle from it; the map forgets h only if p owned it.
    H Detach(T* p)
    {
        H h = Forget(p);
        AfxHandleOf<T>::Set(p, nullptr);
        return h;
    }
    // Ends p's ownership but leaves the handle in the object, for a class that lets go of its
    // handles itself.
    H Forget(const T* p)
    {
        H h = AfxHandleOf<T>::Get(p);
        if (h != nullptr && LookupPermanent(h) == p)
            m_permanent.erase(h);
        return h;
    }

    // Drops this idle period's temporary wrappers. A wrapper's destructor may look a handle up
    // again; the map it would add to is a fresh one, dropped at the next idle time.
    void DeleteTemp()
    {
        auto temp = std::move(m_temporary);
        m_temporary.clear();
        for (auto& kv : temp)
        {
            AfxHandleOf<T>::Wrap(kv.second, nullptr);
            delete kv.second;
        }
    }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};

// The one map of each kind. It lives for the whole process and is never destroyed: objects
// that outlive static destruction (a global window object, say) can still detach from it.
// (This header is the library's own, so the DLL holds the one instance.)
template <class H, class T>
CHandleMap<H, T>& AfxHandleMapOf()
{
    static auto* map = new CHandleMap<H, T>;
    return *map;
}
inline CHandleMap<HWND, CWnd>& AfxWndMap() { return AfxHandleMapOf<HWND, CWnd>(); }
inline CHandleMap<HDC, CDC>& AfxDCMap() { return AfxHandleMapOf<HDC, CDC>(); }
inline CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap() { return AfxHandleMapOf<HGDIOBJ, CGdiObject>(); }
inline CHandleMap<HMENU, CMenu>& AfxMenuMap() { return AfxHandleMapOf<HMENU, CMenu>(); }

// The members a wrapper class forwards to its map, defined once for each class.
#define AFX_IMPLEMENT_HANDLE_MAP(theClass, HandleType, map)                                                  \
    theClass* PASCAL theClass::FromHandle(HandleType h) { return map().FromHandle(h); }                     \
    BOOL theClass::Attach(HandleType h) { return map().Attach(this, h); }                                   \
    HandleType theClass::Detach() { return map().Detach(this); }
