/*
 * Stores and reads the folder history straight through the registry API, so the tests check the
 * dialog's work without using its own code. Values pass through a RegSection, a sorted map in
 * which DWORDs are kept as decimal text, so stored and expected sections compare with ==.
 * ScratchDir makes a folder tree on drive C: and deletes it in its destructor, after going back to
 * the folder that was current at the start.
 */
#include "folder_fixtures.h"
#include "zt_testing.h"
#include <stdio.h>

// The programs' profile: application "ZentileDlg" under the key "Brantwell".
ZT_TEST_APP("ZentileDlg", "Brantwell")

namespace fd {

// Has to agree with the two names given to ZT_TEST_APP above, or the tests would look at another
// key than the dialog uses.
const char kHistoryKey[] = "Software\\Brantwell\\ZentileDlg\\FolderHistory";

// The result is ignored, as the key is often not there yet.
void DeleteHistory() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kHistoryKey); }

// A missing key gives an empty section, the same as a key without values.
RegSection ReadHistory()
{
    RegSection out;
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kHistoryKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return out;
    std::vector<char> data(70000);
    for (DWORD i = 0;; ++i)
    {
        char name[256];
        // Both sizes are overwritten by each call with the lengths found, so they must be set
        // afresh on every turn.
        DWORD nName = sizeof(name), type = 0, nData = (DWORD)data.size();
        // Any failure ends the loop, be it the end of the values or one that exceeds the
        // 70000-byte buffer.
        if (::RegEnumValueA(hKey, i, name, &nName, NULL, &type, (LPBYTE)data.data(), &nData) != ERROR_SUCCESS)
            break;
        RegValue v{ type, "" };
        // Drops one closing zero if there is one: "ab" is stored as 3 bytes and gives 2
        // characters.
        if (type == REG_SZ)
            v.data.assign(data.data(), nData && data[nData - 1] == 0 ? nData - 1 : nData);
        else if (type == REG_DWORD)
            v.data = std::to_string(*(DWORD*)data.data());
        out[name] = v;
    }
    ::RegCloseKey(hKey);
    return out;
}

// Opens the key when it already exists, so values can be added one at a time.
static HKEY CreateHistoryKey()
{
    HKEY hKey = NULL;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kHistoryKey, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL);
    return hKey;
}

// The size includes the closing zero, as REG_SZ data should.
void SetSz(const char* name, const std::string& value)
{
    HKEY hKey = CreateHistoryKey();
    ::RegSetValueExA(hKey, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    ::RegCloseKey(hKey);
}

void SetDword(const char* name, DWORD value)
{
    HKEY hKey = CreateHistoryKey();
    ::RegSetValueExA(hKey, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    ::RegCloseKey(hKey);
}

void WriteHistory(const RegSection& values)
{
    for (const auto& kv : values)
    {
        if (kv.second.type == REG_DWORD)
            SetDword(kv.first.c_str(), (DWORD)std::stoul(kv.second.data));
        else
            SetSz(kv.first.c_str(), kv.second.data);
    }
}

std::string EntryName(const char* prefix, int index)
{
    char buf[64];
    // Pads to four digits: 7 gives Folder0007 and 1000 gives Folder1000.
    snprintf(buf, sizeof(buf), "%s%04d", prefix, index);
    return buf;
}

// Long values are cut to 60 characters to keep failure messages readable.
std::string Describe(const RegSection& s)
{
    std::string out;
    for (const auto& kv : s)
        out += kv.first + (kv.second.type == REG_SZ ? " = \"" : " = dword ") +
               (kv.second.data.size() > 60 ? kv.second.data.substr(0, 60) + "..." : kv.second.data) +
               (kv.second.type == REG_SZ ? "\"\n" : "\n");
    return out;
}

// ---- scratch folders -----------------------------------------------------------------------

ScratchDir::ScratchDir()
{
    char buf[64];
    // Process id and tick count keep the folders of different runs apart.
    snprintf(buf, sizeof(buf), "C:\\zt_fd_%lu_%lu", ::GetCurrentProcessId(), ::GetTickCount());
    m_path = buf;
    ::CreateDirectoryA(m_path.c_str(), NULL);
    char cwd[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof(cwd), cwd);
    m_cwd = cwd;
}

// Works from the inside out, because RemoveDirectory takes only empty folders.
static void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string name = fd.cFileName;
            // Following these two would lead back to the same folder or out of the tree.
            if (name == "." || name == "..")
                continue;
            std::string full = path + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                ::DeleteFileA(full.c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(path.c_str());
}

ScratchDir::~ScratchDir()
{
    // The file dialog makes the chosen folder the current one; a current folder cannot go.
    ::SetCurrentDirectoryA(m_cwd.c_str());
    RemoveTree(m_path);
}

std::string ScratchDir::Folder(const char* name)
{
    std::string p = m_path + "\\" + name;
    ::CreateDirectoryA(p.c_str(), NULL);
    return p;
}

std::string ScratchDir::File(const char* folder, const char* name, const std::string& content)
{
    // A NULL folder puts the file directly in the scratch folder; a named one is made if missing.
    std::string p = (folder ? Folder(folder) : m_path) + "\\" + name;
    HANDLE h = ::CreateFileA(p.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD n = 0;
    ::WriteFile(h, content.data(), (DWORD)content.size(), &n, NULL);
    ::CloseHandle(h);
    return p;
}

bool ScratchDir::Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace fd
