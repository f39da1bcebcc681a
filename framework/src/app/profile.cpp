// The application profile: values under HKCU\Software\<key>\<program>\<section> once
// SetRegistryKey ran, else an .ini file. Reading never creates keys; a value of another type
// than asked for reads as missing.
#include "afxwin.h"
#include <stdlib.h>
#include <string.h>

// Keeps a program's settings as integers, strings and binary blocks, and picks the store in each
// call by testing m_pszRegistryKey. While that is NULL, integers and strings go to the
// private-profile functions with m_pszProfileName as the file, and binary values are refused. Once
// it is set, m_pszProfileName becomes the last part of the program's key path instead. Readers
// open a section without creating it and fall back to the default or FALSE, while storing a value
// creates the section. SetRegistryKey therefore has to run before the first read or write, or
// earlier values stay behind in the other store.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = _strdup(lpszRegistryKey);
    free((void*)m_pszProfileName);
    m_pszProfileName = _strdup(m_pszAppName ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString s;
    s.LoadString(nIDRegistryKey);
    SetRegistryKey(s);
}

namespace {
CString AppKeyPath(const CWinApp* app)
{
    return CString("Software\\") + app->m_pszRegistryKey + "\\" + app->m_pszProfileName;
}

// Returns NULL on failure; otherwise the caller has to close the handle. openAccess counts only
// when create is false, since the creating path asks for read and write access itself.
HKEY OpenSection(const CWinApp* app, LPCTSTR section, bool create, REGSAM openAccess = KEY_READ)
{
    CString path = AppKeyPath(app);
    // A NULL or empty section gives the program's own key.
    if (section != NULL && *section)
        path += CString("\\") + section;
    HKEY hKey = NULL;
    LONG r = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, REG_OPTION_NON_VOLATILE,
                                        KEY_READ | KEY_WRITE, NULL, &hKey, NULL)
                    : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, openAccess, &hKey);
    return r == ERROR_SUCCESS ? hKey : NULL;
}

// Closes the key at the end of the scope, so the early returns below need no cleanup. It must not
// be copied, as both copies would close the same handle.
struct KeyHolder
{
    HKEY h;
    ~KeyHolder()
    {
        if (h)
            ::RegCloseKey(h);
    }
};

// Deletes a key and everything below it.
void DeleteTree(HKEY hParent, LPCSTR name)
{
    HKEY hKey;
    if (::RegOpenKeyExA(hParent, name, 0, KEY_READ | KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    char sub[256];
    for (;;)
    {
        // Set again in each round, because RegEnumKeyExA overwrites it with the length of the name
        // it returned.
        DWORD n = sizeof(sub);
        if (::RegEnumKeyExA(hKey, 0, sub, &n, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        // The children go first: RegDeleteKeyA refuses a key that still has subkeys.
        DeleteTree(hKey, sub);
    }
    ::RegCloseKey(hKey);
    ::RegDeleteKeyA(hParent, name);
}
}

// Both functions create a missing key, and the caller closes the handle.
HKEY CWinApp::GetAppRegistryKey() { return m_pszRegistryKey ? OpenSection(this, NULL, true) : NULL; }
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return m_pszRegistryKey ? OpenSection(this, lpszSection, true) : NULL; }

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
        return ::GetPrivateProfileIntA(section, entry, nDefault, m_pszProfileName);
    KeyHolder key = { OpenSection(this, section, false) };
    if (key.h == NULL)
        return nDefault;
    DWORD type = 0, value = 0, size = sizeof(value);
    if (::RegQueryValueExA(key.h, entry, NULL, &type, (LPBYTE)&value, &size) != ERROR_SUCCESS || type != REG_DWORD ||
        size != sizeof(value))
        return nDefault;
    // A stored -1 comes back as 0xFFFFFFFF and is -1 again once the caller converts it to int.
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int nValue)
{
    if (m_pszRegistryKey == NULL)
    {
        // Room for the longest int, -2147483648: 11 characters and the NUL.
        char buf[16];
        wsprintfA(buf, "%d", nValue);
        return ::WritePrivateProfileStringA(section, entry, buf, m_pszProfileName);
    }
    KeyHolder key = { OpenSection(this, section, true) };
    if (key.h == NULL)
        return FALSE;
    DWORD v = (DWORD)nValue;
    return ::RegSetValueExA(key.h, entry, 0, REG_DWORD, (const BYTE*)&v, sizeof(v)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey == NULL)
    {
        // Longer values from the .ini file are cut to 4095 characters.
        char buf[4096];
        DWORD n = ::GetPrivateProfileStringA(section, entry, lpszDefault ? lpszDefault : "", buf, sizeof(buf),
                                             m_pszProfileName);
        return CString(buf, (int)n);
    }
    KeyHolder key = { OpenSection(this, section, false) };
    if (key.h != NULL)
    {
        DWORD type = 0, size = 0;
        // Without a buffer the query yields only type and size, which decide whether and how much
        // to read.
        if (::RegQueryValueExA(key.h, entry, NULL, &type, NULL, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ))
        {
            CString value;
            // Read into a buffer one larger than the data: stored strings need not end in NUL.
            LPSTR p = value.GetBuffer((int)size + 1);
            DWORD got = size;
            if (::RegQueryValueExA(key.h, entry, NULL, &type, (LPBYTE)p, &got) == ERROR_SUCCESS)
            {
                // "abc" stored with its NUL gives got = 4, so p[4] is set and the string ends at
                // p[3]; stored without it, got is 3 and p[3] is set.
                p[got < size + 1 ? got : size] = 0;
                value.ReleaseBuffer();
                return value;
            }
            // The second read failed, so the buffer is given back as an empty string and the
            // default is returned.
            value.ReleaseBuffer(0);
        }
    }
    return CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszValue)
{
    // WritePrivateProfileStringA has the same conventions as the registry branch: a NULL entry
    // removes the section, a NULL value removes the entry.
    if (m_pszRegistryKey == NULL)
        return ::WritePrivateProfileStringA(section, entry, lpszValue, m_pszProfileName);
    if (entry == NULL)
    {
        // No entry: remove the whole section.
        KeyHolder app = { OpenSection(this, NULL, false, KEY_READ | KEY_WRITE) };
        if (app.h == NULL)
            return FALSE;
        DeleteTree(app.h, section);
        return TRUE;
    }
    if (lpszValue == NULL)
    {
        // Removing a value needs write access, but must not create the section.
        KeyHolder key = { OpenSection(this, section, false, KEY_READ | KEY_WRITE) };
        if (key.h == NULL)
            return FALSE;
        return ::RegDeleteValueA(key.h, entry) == ERROR_SUCCESS;
    }
    KeyHolder key = { OpenSection(this, section, true) };
    if (key.h == NULL)
        return FALSE;
    // The + 1 stores the terminating NUL as part of the value.
    return ::RegSetValueExA(key.h, entry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)strlen(lpszValue) + 1) ==
           ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
        return FALSE;
    KeyHolder key = { OpenSection(this, section, false) };
    if (key.h == NULL)
        return FALSE;
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.h, entry, NULL, &type, NULL, &size) != ERROR_SUCCESS || type != REG_BINARY)
        return FALSE;
    // One byte at least, so that an empty value also yields an array. On success it belongs to the
    // caller, who frees it with delete[].
    LPBYTE p = new BYTE[size ? size : 1];
    if (::RegQueryValueExA(key.h, entry, NULL, &type, p, &size) != ERROR_SUCCESS)
    {
        delete[] p;
        return FALSE;
    }
    *ppData = p;
    *pBytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR section, LPCTSTR entry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL)
        return FALSE;
    KeyHolder key = { OpenSection(this, section, true) };
    if (key.h == NULL)
        return FALSE;
    return ::RegSetValueExA(key.h, entry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}
