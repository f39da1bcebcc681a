// What an accessibility client passes and gets back: a child id as a VARIANT, and a BSTR's
// text (freed) in the ANSI code page. Header only, so the accessibility bench uses it too.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace zt {

inline VARIANT Child(LONG id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

inline std::string Take(BSTR b)
{
    std::string s;
    if (b != nullptr)
    {
        int n = ::WideCharToMultiByte(CP_ACP, 0, b, (int)::SysStringLen(b), NULL, 0, NULL, NULL);
        s.resize(n);
        ::WideCharToMultiByte(CP_ACP, 0, b, (int)::SysStringLen(b), &s[0], n, NULL, NULL);
        ::SysFreeString(b);
    }
    return s;
}

// The accessibility events a window's client object raises in this process, recorded from
// construction to destruction (one recorder at a time: the hook's callback has no context).
class WinEvents
{
public:
    WinEvents(HWND hWnd, DWORD first, DWORD last) : m_hWnd(hWnd)
    {
        s_current = this;
        m_hook = ::SetWinEventHook(first, last, NULL, OnEvent, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    }
    ~WinEvents()
    {
        if (m_hook != NULL)
            ::UnhookWinEvent(m_hook);
        s_current = nullptr;
    }
    WinEvents(const WinEvents&) = delete;
    WinEvents& operator=(const WinEvents&) = delete;

    bool Hooked() const { return m_hook != NULL; }
    // How often event came for child (CHILDID_SELF: the object itself).
    int Count(DWORD event, LONG child) const
    {
        int n = 0;
        for (const Seen& e : m_seen)
            n += e.event == event && e.child == child;
        return n;
    }

private:
    struct Seen
    {
        DWORD event;
        LONG child;
    };
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hWnd, LONG object, LONG child, DWORD, DWORD)
    {
        if (s_current != nullptr && hWnd == s_current->m_hWnd && object == OBJID_CLIENT)
            s_current->m_seen.push_back({ event, child });
    }

    HWND m_hWnd;
    HWINEVENTHOOK m_hook = NULL;
    std::vector<Seen> m_seen;
    static inline WinEvents* s_current = nullptr;
};

} // namespace zt
