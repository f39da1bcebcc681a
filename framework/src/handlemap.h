// Maps from handles to the library's wrapper objects. Permanent entries belong to objects
// that were attached; temporary ones are made by FromHandle and dropped at idle time.
#pragma once
#include "afxwin.h"
#include <unordered_map>

template <class H, class T>
class CHandleMap
{
public:
    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    T* LookupTemporary(H h) const
    {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second;
    }
    void SetPermanent(H h, T* p) { m_permanent[h] = p; }
    void RemoveHandle(H h) { m_permanent.erase(h); }

    // clear: resets the wrapper's handle so that deleting it releases nothing
    template <class Clear>
    T* FromHandle(H h, Clear clear)
    {
        (void)clear;
        if (h == nullptr)
            return nullptr;
        if (T* p = LookupPermanent(h))
            return p;
        if (T* p = LookupTemporary(h))
            return p;
        T* p = new T;
        m_temporary[h] = p;
        return p;
    }
    void AddTemporary(H h, T* p) { m_temporary[h] = p; }

    template <class Clear>
    void DeleteTemp(Clear clear)
    {
        auto temp = std::move(m_temporary);
        m_temporary.clear();
        for (auto& kv : temp)
        {
            clear(kv.second);
            delete kv.second;
        }
    }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};

CHandleMap<HWND, CWnd>& AfxWndMap();
CHandleMap<HDC, CDC>& AfxDCMap();
CHandleMap<HGDIOBJ, CGdiObject>& AfxGdiMap();
CHandleMap<HMENU, CMenu>& AfxMenuMap();
