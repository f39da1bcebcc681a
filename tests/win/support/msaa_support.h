// What an accessibility client passes and gets back: a child id as a VARIANT, and a BSTR's
// text (freed) in the ANSI code page. Header only, so the accessibility bench uses it too.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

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

} // namespace zt
