// The downloads as a user meets them: the zip unpacked and its programs started from that
// folder; the installer and the uninstaller run the way scripted installs and Apps & features
// run them. prepare.sh makes the package from this build first and writes package.ini.
#define _WIN32_WINNT 0x0600
#include <windows.h>
#include <psapi.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentile";
const char kSettingsCheckKey[] = "Software\\Brantwell\\ZentileDlg\\InstallCheck";

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)::tolower(c); });
    return s;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix)
{
    return Lower(s.substr(0, prefix.size())) == Lower(prefix);
}

std::string Ini(const char* key)
{
    char path[MAX_PATH] = "";
    ::GetEnvironmentVariableA("ZT_PACKAGE_INI", path, MAX_PATH);
    char value[1024] = "";
    ::GetPrivateProfileStringA("package", key, "", value, sizeof(value), path);
    return value;
}

std::vector<std::string> Programs()
{
    std::vector<std::string> list;
    std::string all = Ini("programs") + " ";
    for (size_t start = 0, end; (end = all.find(' ', start)) != std::string::npos; start = end + 1)
        if (end > start)
            list.push_back(all.substr(start, end - start));
    return list;
}

std::string Folder(int csidl)
{
    char path[MAX_PATH] = "";
    ::SHGetFolderPathA(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::string DefaultInstallDir() { return Folder(CSIDL_PROGRAM_FILES) + "\\Zentile"; }
std::string ShortcutDir() { return Folder(CSIDL_COMMON_PROGRAMS) + "\\Zentile"; }

// What the Start menu calls each program, and what its shortcut says it is.
struct ShortcutText
{
    const char* program;
    const char* name;
    const char* description;
};
const ShortcutText kShortcuts[] = {
    { "ZentileDlg.exe", "Zentile", "Sudoku board in a dialog, with a log of every puzzle loaded" },
    { "ZentileSDI.exe", "Zentile (document window)",
      "Sudoku board in a document window, with toolbar, status bar and print preview" },
};

const ShortcutText* ShortcutOf(const std::string& program)
{
    for (const ShortcutText& s : kShortcuts)
        if (program == s.program)
            return &s;
    return NULL;
}

std::string ShortcutPath(const std::string& program)
{
    const ShortcutText* s = ShortcutOf(program);
    return ShortcutDir() + "\\" + (s ? s->name : program.c_str()) + ".lnk";
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names of the files (not folders) in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(fd.cFileName);
    while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const std::string& path)
{
    std::string data;
    HANDLE f = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return data;
    char buf[65536];
    DWORD got = 0;
    while (::ReadFile(f, buf, sizeof(buf), &got, NULL) && got)
        data.append(buf, got);
    ::CloseHandle(f);
    return data;
}

bool KeyExists(HKEY root, const char* key)
{
    HKEY h;
    if (::RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(h);
    return true;
}

// A value of the uninstall entry: its type and its text (a number as decimal text).
struct RegValue
{
    DWORD type = REG_NONE;
    std::string text;
    DWORD number = 0;
};

RegValue EntryValue(const char* name)
{
    RegValue v;
    HKEY h;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return v;
    BYTE data[2048] = {};
    DWORD size = sizeof(data) - 1;
    if (::RegQueryValueExA(h, name, NULL, &v.type, data, &size) == ERROR_SUCCESS)
    {
        if (v.type == REG_DWORD)
        {
            v.number = *(DWORD*)data;
            v.text = std::to_string(v.number);
        }
        else
            v.text = (const char*)data;
    }
    else
        v.type = REG_NONE;
    ::RegCloseKey(h);
    return v;
}

std::string FileVersion(const std::string& path)
{
    DWORD dummy = 0, size = ::GetFileVersionInfoSizeA(path.c_str(), &dummy);
    if (!size)
        return "";
    std::vector<char> info(size);
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT len = 0;
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, info.data()) ||
        !::VerQueryValueA(info.data(), "\\", (void**)&fixed, &len))
        return "";
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
           "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!done())
    {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

// The processes that pid started, as far as they still run (the uninstaller runs a copy of
// itself from the temporary folder and returns at once), opened for waiting.
std::vector<std::pair<DWORD, HANDLE>> ChildrenOf(DWORD pid, const FILETIME& parentStarted)
{
    std::vector<std::pair<DWORD, HANDLE>> children;
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return children;
    PROCESSENTRY32 pe = {};
    pe.dwSize = sizeof(pe);
    for (BOOL ok = ::Process32First(snap, &pe); ok; ok = ::Process32Next(snap, &pe))
    {
        if (pe.th32ParentProcessID != pid || pe.th32ProcessID == pid)
            continue;
        HANDLE child = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pe.th32ProcessID);
        if (!child)
            continue;
        // Process numbers are reused: a process older than the parent that names the parent's
        // number had another parent of that number.
        FILETIME started = {}, unused[3];
        if (::GetProcessTimes(child, &started, &unused[0], &unused[1], &unused[2]) &&
            ::CompareFileTime(&started, &parentStarted) < 0)
            ::CloseHandle(child);
        else
            children.push_back({ pe.th32ProcessID, child });
    }
    ::CloseHandle(snap);
    return children;
}

// The visible top-level windows (owned ones too) of a set of processes.
struct ProcessWindows
{
    std::vector<DWORD> pids;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindows(HWND hWnd, LPARAM lParam)
{
    ProcessWindows& w = *(ProcessWindows*)lParam;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (::IsWindowVisible(hWnd) && std::find(w.pids.begin(), w.pids.end(), pid) != w.pids.end())
        w.found.push_back(hWnd);
    return TRUE;
}

// One answer to a program's pages: given the windows up now, acts when the one it waits for
// is there and returns true, else false (it is asked again a moment later).
typedef std::function<bool(const std::vector<HWND>&)> Answer;

// Runs a command line to its end and the end of what it started, giving the answers in order
// to the windows of all those processes. The exit code of the first process, or -1 when it could
// not start, an answer found nothing to answer or something did not end in time.
long RunToEnd(const std::string& commandLine, const std::vector<Answer>& answers = {}, DWORD timeoutMs = 60000)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = commandLine;
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return -1;
    FILETIME created = {}, unused[3];
    ::GetProcessTimes(pi.hProcess, &created, &unused[0], &unused[1], &unused[2]);
    std::vector<std::pair<DWORD, HANDLE>> started;
    bool answered = true;
    for (const Answer& answer : answers)
    {
        answered = WaitFor(
            [&] {
                for (auto& c : ChildrenOf(pi.dwProcessId, created))
                {
                    bool known = false;
                    for (auto& s : started)
                        known = known || s.first == c.first;
                    if (known)
                        ::CloseHandle(c.second);
                    else
                        started.push_back(c);
                }
                ProcessWindows w;
                w.pids.push_back(pi.dwProcessId);
                for (auto& s : started)
                    w.pids.push_back(s.first);
                ::EnumWindows(CollectWindows, (LPARAM)&w);
                return answer(w.found);
            },
            20000);
        if (!answered)
            break;
    }
    long rc = -1;
    DWORD code = 0;
    if (answered && ::WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0 &&
        ::GetExitCodeProcess(pi.hProcess, &code))
        rc = (long)code;
    for (auto& c : ChildrenOf(pi.dwProcessId, created))
        started.push_back(c);
    for (auto& s : started)
    {
        if (!answered)
            ::TerminateProcess(s.second, 1);
        else if (::WaitForSingleObject(s.second, timeoutMs) != WAIT_OBJECT_0)
            rc = -1;
        ::CloseHandle(s.second);
    }
    if (!answered)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return rc;
}

std::string Text(HWND hWnd)
{
    char buf[512] = "";
    DWORD_PTR got = 0;
    ::SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof(buf), (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &got);
    std::string t;
    for (const char* p = buf; *p; ++p)
        if (*p != '&')
            t += *p;
    return t;
}

struct Descendant
{
    int id;
    std::string textPart;
    HWND found;
};

BOOL CALLBACK FindDescendant(HWND hWnd, LPARAM lParam)
{
    Descendant& d = *(Descendant*)lParam;
    if ((d.id >= 0 && ::GetDlgCtrlID(hWnd) != d.id) || !::IsWindowVisible(hWnd))
        return TRUE;
    if (!d.textPart.empty() && Text(hWnd).find(d.textPart) == std::string::npos)
        return TRUE;
    d.found = hWnd;
    return FALSE;
}

// A visible control of one of the windows, by identifier (-1: any) and a part of its text.
HWND Control(const std::vector<HWND>& windows, int id, const std::string& textPart = "", HWND* top = NULL)
{
    for (HWND w : windows)
    {
        Descendant d = { id, textPart, NULL };
        ::EnumChildWindows(w, FindDescendant, (LPARAM)&d);
        if (d.found)
        {
            if (top)
                *top = w;
            return d.found;
        }
    }
    return NULL;
}

// Presses the button with this identifier and text once it is there and enabled.
Answer Press(int id, const std::string& text)
{
    return [id, text](const std::vector<HWND>& windows) {
        HWND b = Control(windows, id, text);
        if (!b || !::IsWindowEnabled(b))
            return false;
        ::PostMessageA(b, BM_CLICK, 0, 0);
        return true;
    };
}

// On the finish page: clears the offer to start Zentile, then presses Finish.
Answer FinishWithoutStarting()
{
    return [](const std::vector<HWND>& windows) {
        HWND box = Control(windows, -1, "Start Zentile now");
        HWND finish = Control(windows, IDOK, "Finish");
        if (!box || !finish || !::IsWindowEnabled(finish))
            return false;
        DWORD_PTR r = 0;
        ::SendMessageTimeoutA(box, BM_SETCHECK, BST_UNCHECKED, 0, SMTO_ABORTIFHUNG, 2000, &r);
        ::PostMessageA(finish, BM_CLICK, 0, 0);
        return true;
    };
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

long InstallSilently(const std::string& extra = "")
{
    return RunToEnd(Quoted(Ini("setup")) + " /S" + extra);
}

// As a silent uninstall from a script does it: the entry's own command with /S.
long UninstallSilently()
{
    std::string cmd = EntryValue("UninstallString").text;
    if (cmd.empty())
        return -1;
    long rc = RunToEnd(cmd + " /S");
    // The copy in the temporary folder may outlive its parent by a moment.
    WaitFor([] { return !KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); }, 10000);
    return rc;
}

const char kOtherDir[] = "C:\\Zentile elsewhere";

// Empties and removes a folder of this test prefix (no subfolders are made there).
void RemoveFolder(const std::string& dir)
{
    for (const std::string& name : FilesIn(dir))
        ::DeleteFileA((dir + "\\" + name).c_str());
    ::RemoveDirectoryA(dir.c_str());
}

// A test starts from a machine without Zentile: an earlier install is removed its own way, and
// whatever a failed run left behind is cleared (the uninstall tests report such leftovers).
void StartClean()
{
    if (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey))
    {
        EXPECT_EQ(0, UninstallSilently());
    }
    ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
    for (const std::string& dir : { DefaultInstallDir(), std::string(kOtherDir), ShortcutDir() })
        RemoveFolder(dir);
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    ASSERT_FALSE(Exists(DefaultInstallDir()));
    ASSERT_FALSE(Exists(kOtherDir));
    ASSERT_FALSE(Exists(ShortcutDir()));
}

struct Link
{
    bool loaded = false;
    std::string target, workingDir, icon, description;
};

Link ReadLink(const std::string& path)
{
    Link l;
    IShellLinkA* link = NULL;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link)))
        return l;
    IPersistFile* file = NULL;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file)))
    {
        WCHAR wpath[MAX_PATH];
        ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wpath, MAX_PATH);
        if (SUCCEEDED(file->Load(wpath, STGM_READ)))
        {
            char buf[MAX_PATH] = "";
            link->GetPath(buf, MAX_PATH, NULL, SLGP_RAWPATH);
            l.target = buf;
            buf[0] = 0;
            link->GetWorkingDirectory(buf, MAX_PATH);
            l.workingDir = buf;
            buf[0] = 0;
            int index = 0;
            link->GetIconLocation(buf, MAX_PATH, &index);
            l.icon = buf;
            buf[0] = 0;
            link->GetDescription(buf, MAX_PATH);
            l.description = buf;
            l.loaded = true;
        }
        file->Release();
    }
    link->Release();
    return l;
}

struct FoundWindow
{
    DWORD pid;
    std::string titlePart;
    HWND hWnd;
};

BOOL CALLBACK FindShown(HWND hWnd, LPARAM lParam)
{
    FoundWindow& f = *(FoundWindow*)lParam;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid != f.pid || !::IsWindowVisible(hWnd) || ::GetWindow(hWnd, GW_OWNER))
        return TRUE;
    char title[256] = "";
    ::GetWindowTextA(hWnd, title, sizeof(title));
    if (std::string(title).find(f.titlePart) == std::string::npos)
        return TRUE;
    f.hWnd = hWnd;
    return FALSE;
}

// Starts a program as Explorer would (its own folder as the current one, nothing on the path),
// waits for its main window and checks that every module it loaded is either Windows' own
// or from the program's folder. Ends the program.
void StartsAndShowsItsWindow(const std::string& exe, const std::string& folder)
{
    SCOPED_TRACE(exe);
    std::string name = exe.substr(exe.rfind('\\') + 1);
    std::string title = name.substr(0, name.size() - 4);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = Quoted(exe);
    ASSERT_TRUE(::CreateProcessA(exe.c_str(), &cmd[0], NULL, NULL, FALSE, 0, NULL, folder.c_str(), &si, &pi))
        << "error " << ::GetLastError();
    FoundWindow f = { pi.dwProcessId, title, NULL };
    bool ended = false;
    WaitFor(
        [&] {
            ended = ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0;
            f.hWnd = NULL;
            ::EnumWindows(FindShown, (LPARAM)&f);
            return ended || f.hWnd != NULL;
        },
        20000);
    EXPECT_FALSE(ended) << "the program ended before it showed a window";
    EXPECT_TRUE(f.hWnd != NULL) << "no window with \"" << title << "\" in its caption";

    if (f.hWnd)
    {
        char windows[MAX_PATH] = "";
        ::GetWindowsDirectoryA(windows, MAX_PATH);
        HMODULE mods[512];
        DWORD needed = 0;
        ASSERT_TRUE(::EnumProcessModules(pi.hProcess, mods, sizeof(mods), &needed));
        std::vector<std::string> ours;
        for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i)
        {
            char path[MAX_PATH] = "";
            ::GetModuleFileNameExA(pi.hProcess, mods[i], path, MAX_PATH);
            if (StartsWithNoCase(path, std::string(windows) + "\\"))
                continue;
            EXPECT_TRUE(StartsWithNoCase(path, folder + "\\")) << path << " comes from outside " << folder;
            ours.push_back(Lower(std::string(path).substr(std::string(path).rfind('\\') + 1)));
        }
        for (const char* dll : { "zafx.dll", "zentilewndr.dll", "libgcc_s_dw2-1.dll" })
            EXPECT_NE(ours.end(), std::find(ours.begin(), ours.end(), dll)) << dll << " not loaded from the folder";
    }
    ::TerminateProcess(pi.hProcess, 0);
    ::WaitForSingleObject(pi.hProcess, 10000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
}

// The installed folder holds the zip's files, byte for byte, and the uninstaller; nothing else.
void HoldsThePackage(const std::string& dir)
{
    std::string unpacked = Ini("unpacked");
    std::vector<std::string> expected = FilesIn(unpacked);
    ASSERT_FALSE(expected.empty());
    expected.push_back("uninstall.exe");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, FilesIn(dir));
    for (const std::string& name : FilesIn(unpacked))
        EXPECT_TRUE(ReadAll(unpacked + "\\" + name) == ReadAll(dir + "\\" + name)) << name << " differs";
}

// One shortcut per program, named for what the program is and saying so in its comment, each
// starting it from the installed folder.
void HasShortcutsInto(const std::string& dir)
{
    std::vector<std::string> expected;
    for (const std::string& p : Programs())
    {
        ASSERT_TRUE(ShortcutOf(p) != NULL) << p << " has no Start menu name";
        expected.push_back(std::string(ShortcutOf(p)->name) + ".lnk");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, FilesIn(ShortcutDir()));
    for (const std::string& p : Programs())
    {
        Link l = ReadLink(ShortcutPath(p));
        ASSERT_TRUE(l.loaded) << p;
        EXPECT_EQ(Lower(dir + "\\" + p), Lower(l.target));
        EXPECT_EQ(Lower(dir), Lower(l.workingDir));
        EXPECT_EQ(Lower(dir + "\\" + p), Lower(l.icon));
        EXPECT_EQ(ShortcutOf(p)->description, l.description) << p;
    }
}

void HasTheEntryFor(const std::string& dir)
{
    struct Expected
    {
        const char* name;
        DWORD type;
        std::string text;
    } table[] = {
        { "DisplayName", REG_SZ, "Zentile" },
        { "DisplayVersion", REG_SZ, Ini("version") },
        { "Publisher", REG_SZ, "Brantwell" },
        { "DisplayIcon", REG_SZ, dir + "\\ZentileDlg.exe,0" },
        { "InstallLocation", REG_SZ, dir },
        { "UninstallString", REG_SZ, Quoted(dir + "\\uninstall.exe") },
        { "QuietUninstallString", REG_SZ, Quoted(dir + "\\uninstall.exe") + " /S" },
        { "NoModify", REG_DWORD, "1" },
        { "NoRepair", REG_DWORD, "1" },
    };
    for (const Expected& e : table)
    {
        RegValue v = EntryValue(e.name);
        EXPECT_EQ(e.type, v.type) << e.name;
        EXPECT_EQ(Lower(e.text), Lower(v.text)) << e.name;
    }
    // The size in KiB, as the files add up (each rounded up to a whole KiB at most).
    RegValue size = EntryValue("EstimatedSize");
    EXPECT_EQ((DWORD)REG_DWORD, size.type);
    std::vector<std::string> files = FilesIn(dir);
    DWORD bytes = 0;
    for (const std::string& name : files)
        bytes += (DWORD)ReadAll(dir + "\\" + name).size();
    EXPECT_GE(size.number, bytes / 1024);
    EXPECT_LE(size.number, bytes / 1024 + files.size() + 1);
}

void IsGone(const std::string& dir)
{
    EXPECT_FALSE(Exists(dir)) << dir;
    EXPECT_FALSE(Exists(ShortcutDir()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        // Under Wine, a shortcut saved in the prefix also becomes a menu entry in the Linux
        // user's home, made by winemenubuilder; this prefix is for tests, so it runs none.
        if (::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version"))
        {
            HKEY h;
            if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, NULL, 0, KEY_SET_VALUE, NULL,
                                  &h, NULL) == ERROR_SUCCESS)
            {
                ::RegSetValueExA(h, "winemenubuilder.exe", 0, REG_SZ, (const BYTE*)"", 1);
                ::RegCloseKey(h);
            }
        }
    }
    void TearDown() override { ::CoUninitialize(); }
};
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

TEST(PackageZip, HoldsTheProgramsAtTheirVersionWithReadmeAndLicence)
{
    std::string dir = Ini("unpacked");
    ASSERT_FALSE(Programs().empty()) << "package.ini not found; prepare.sh makes it";
    ASSERT_EQ("ZentileDlg.exe", Programs()[0]);
    std::string readme = ReadAll(dir + "\\README.txt");
    ASSERT_FALSE(readme.empty());
    size_t lines = 0, crlf = 0;
    for (size_t i = 0; i < readme.size(); ++i)
        if (readme[i] == '\n')
            ++lines, crlf += i > 0 && readme[i - 1] == '\r';
    EXPECT_GT(lines, 10u);
    EXPECT_EQ(lines, crlf) << "README.txt needs CRLF lines for Notepad";
    EXPECT_NE(std::string::npos, readme.find("Zentile " + Ini("version")));
    for (const char* program : { "ZentileDlg.exe", "ZentileSDI.exe" })
    {
        SCOPED_TRACE(program);
        bool shipped = Exists(dir + "\\" + program);
        EXPECT_EQ(shipped, readme.find(program) != std::string::npos) << "README.txt and the folder disagree";
        if (shipped)
        {
            EXPECT_EQ(Ini("version"), FileVersion(dir + "\\" + program));
        }
    }
    std::string licence = ReadAll(dir + "\\LICENSE.txt");
    EXPECT_NE(std::string::npos, licence.find("Copyright (c) 2026 Brantwell"));
    EXPECT_NE(std::string::npos, licence.find("Permission is hereby granted"));
}

TEST(PackageZip, ProgramsStartFromTheUnpackedFolder)
{
    std::string dir = Ini("unpacked");
    ASSERT_FALSE(Programs().empty());
    for (const std::string& p : Programs())
        StartsAndShowsItsWindow(dir + "\\" + p, dir);
}

TEST(PackageInstaller, SilentInstallPutsFilesShortcutsAndEntryInPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    std::string dir = DefaultInstallDir();
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);
    EXPECT_EQ(Ini("version"), FileVersion(Ini("setup")));
    ASSERT_EQ(0, UninstallSilently());
}

TEST(PackageInstaller, InstalledProgramsStartFromTheirShortcuts)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    for (const std::string& p : Programs())
    {
        Link l = ReadLink(ShortcutPath(p));
        ASSERT_TRUE(l.loaded) << p;
        StartsAndShowsItsWindow(l.target, l.workingDir);
    }
    ASSERT_EQ(0, UninstallSilently());
}

TEST(PackageInstaller, SilentUninstallRemovesWhatWasInstalledAndKeepsSettings)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    ASSERT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    // A setting the user made.
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsCheckKey, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL));
    ::RegSetValueExA(h, "kept", 0, REG_SZ, (const BYTE*)"yes", 4);
    ::RegCloseKey(h);

    ASSERT_EQ(0, UninstallSilently());
    IsGone(DefaultInstallDir());
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kSettingsCheckKey));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsCheckKey);
}

TEST(PackageInstaller, PagesOfferProgramFilesAndInstallWhereTheUserChooses)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    std::string offered, dir = kOtherDir;
    long rc = RunToEnd(Quoted(Ini("setup")),
                       { Press(IDOK, "Next"), Press(IDOK, "I Agree"),
                         [&](const std::vector<HWND>& windows) {
                             HWND edit = Control(windows, 1019); // the folder's edit box
                             if (!edit || !Control(windows, IDOK, "Install"))
                                 return false;
                             offered = Text(edit);
                             DWORD_PTR r;
                             ::SendMessageTimeoutA(edit, WM_SETTEXT, 0, (LPARAM)dir.c_str(), SMTO_ABORTIFHUNG, 2000, &r);
                             return Text(edit) == dir;
                         },
                         Press(IDOK, "Install"), FinishWithoutStarting() });
    ASSERT_EQ(0, rc);
    EXPECT_EQ(Lower(DefaultInstallDir()), Lower(offered));
    EXPECT_FALSE(Exists(DefaultInstallDir()));
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);
    ASSERT_EQ(0, UninstallSilently());
    IsGone(dir);
}

// Settings keys of the test prefix that the next case removes, copied aside and put back.
struct SavedKey
{
    std::string key, aside;
    bool had;
    explicit SavedKey(const std::string& k) : key(k), aside("Software\\ZentilePackageTestAside\\" + k)
    {
        had = KeyExists(HKEY_CURRENT_USER, key.c_str());
        ::RegDeleteTreeA(HKEY_CURRENT_USER, aside.c_str());
        if (had)
            CopyKey(key, aside);
    }
    ~SavedKey()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
        if (had)
            CopyKey(aside, key);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZentilePackageTestAside");
    }
    static void CopyKey(const std::string& from, const std::string& to)
    {
        HKEY src, dst;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &src) != ERROR_SUCCESS)
            return;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, to.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &dst, NULL) == ERROR_SUCCESS)
        {
            ::RegCopyTreeA(src, NULL, dst);
            ::RegCloseKey(dst);
        }
        ::RegCloseKey(src);
    }
};

void SetSetting(const std::string& key)
{
    HKEY h;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, NULL, 0, KEY_WRITE, NULL, &h, NULL));
    ::RegSetValueExA(h, "kept", 0, REG_SZ, (const BYTE*)"yes", 4);
    ::RegCloseKey(h);
}

TEST(PackageInstaller, UninstallAskedNotToKeepSettingsRemovesOnlyTheProgramsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    SavedKey dlg("Software\\Brantwell\\ZentileDlg"), sdi("Software\\Brantwell\\ZentileSDI"),
        other("Software\\Brantwell\\AnotherProgram");
    SetSetting(dlg.key + "\\InstallCheck");
    SetSetting(sdi.key + "\\InstallCheck");
    SetSetting(other.key);

    UINT defaultButton = 0;
    long rc = RunToEnd(EntryValue("UninstallString").text,
                       { Press(IDOK, "Uninstall"),
                         [&](const std::vector<HWND>& windows) {
                             HWND box = NULL;
                             HWND no = Control(windows, IDNO, "", &box);
                             if (!no || !Control({ box }, -1, "Keep your Zentile settings"))
                                 return false;
                             for (int id : { IDYES, IDNO })
                                 if (HWND b = Control({ box }, id))
                                     if ((::GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                                         defaultButton = id;
                             ::PostMessageA(no, BM_CLICK, 0, 0);
                             return true;
                         },
                         Press(IDOK, "Close") });
    ASSERT_EQ(0, rc);
    EXPECT_EQ((UINT)IDYES, defaultButton) << "keeping the settings is the default answer";
    WaitFor([] { return !KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); }, 10000);
    IsGone(DefaultInstallDir());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, dlg.key.c_str()));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, sdi.key.c_str()));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, other.key.c_str())) << "another program's settings";
}

TEST(PackageInstaller, UninstallLeavesWhatTheUserPutInTheFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    std::string dir = DefaultInstallDir(), mine = dir + "\\my puzzles.txt";
    HANDLE f = ::CreateFileA(mine.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    ::WriteFile(f, "4.28..9.5", 9, &written, NULL);
    ::CloseHandle(f);

    ASSERT_EQ(0, UninstallSilently());
    EXPECT_EQ(std::vector<std::string>{ "my puzzles.txt" }, FilesIn(dir));
    EXPECT_EQ("4.28..9.5", ReadAll(mine));
    EXPECT_FALSE(Exists(ShortcutDir()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    ::DeleteFileA(mine.c_str());
    ::RemoveDirectoryA(dir.c_str());
}

TEST(PackageInstaller, FolderChosenWithDAndReusedBySecondInstall)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    std::string dir = kOtherDir;
    ASSERT_EQ(0, InstallSilently(" /D=" + dir));
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);

    // Over the first: same folder, without being told again; one entry, and the programs run.
    ASSERT_EQ(0, InstallSilently());
    EXPECT_FALSE(Exists(DefaultInstallDir()));
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);
    for (const std::string& p : Programs())
        StartsAndShowsItsWindow(dir + "\\" + p, dir);

    ASSERT_EQ(0, UninstallSilently());
    IsGone(dir);
}

TEST(PackageInstaller, SecondInstallIntoAnotherFolderMovesTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    std::string first = DefaultInstallDir(), mine = first + "\\my puzzles.txt";
    HANDLE f = ::CreateFileA(mine.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    ::CloseHandle(f);

    std::string dir = kOtherDir;
    ASSERT_EQ(0, InstallSilently(" /D=" + dir));
    // The first copy is gone but for the user's own file; one installation, in the new folder.
    EXPECT_EQ(std::vector<std::string>{ "my puzzles.txt" }, FilesIn(first));
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);
    ASSERT_EQ(0, UninstallSilently());
    IsGone(dir);
    ::DeleteFileA(mine.c_str());
    ::RemoveDirectoryA(first.c_str());
}

TEST(PackageInstaller, SecondInstallOverTheFirstInTheDefaultFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    ASSERT_EQ(0, InstallSilently());
    std::string dir = DefaultInstallDir();
    HoldsThePackage(dir);
    HasShortcutsInto(dir);
    HasTheEntryFor(dir);
    ASSERT_EQ(0, UninstallSilently());
    IsGone(dir);
}

// A folder of the user's own, with files named as the package's: they stay as they were through
// install and uninstall, the programs go into a Zentile folder inside it.
TEST(PackageInstaller, AFolderWithTheUsersOwnFilesGetsAZentileFolderInside)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    const std::string dir = "C:\\zt_users_folder", inside = dir + "\\Zentile";
    ::CreateDirectoryA(dir.c_str(), NULL);
    struct Mine
    {
        const char* name;
        const char* content;
    } mine[] = { { "README.txt", "my own notes" }, { "LICENSE.txt", "my own licence" } };
    for (const Mine& m : mine)
    {
        HANDLE f = ::CreateFileA((dir + "\\" + m.name).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        DWORD written = 0;
        ::WriteFile(f, m.content, (DWORD)strlen(m.content), &written, NULL);
        ::CloseHandle(f);
    }
    auto mineIntact = [&] {
        for (const Mine& m : mine)
            EXPECT_EQ(m.content, ReadAll(dir + "\\" + m.name)) << m.name;
    };

    EXPECT_EQ(0, InstallSilently(" /D=" + dir));
    mineIntact();
    HoldsThePackage(inside);
    HasTheEntryFor(inside);

    EXPECT_EQ(0, UninstallSilently());
    mineIntact();
    EXPECT_FALSE(Exists(inside));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

    // A Zentile folder inside that holds the user's files too: nothing is installed, and a
    // silent install says so by its exit code.
    ::CreateDirectoryA(inside.c_str(), NULL);
    const std::string theirs = inside + "\\README.txt";
    HANDLE f = ::CreateFileA(theirs.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    ::WriteFile(f, "theirs", 6, &written, NULL);
    ::CloseHandle(f);
    EXPECT_NE(0, InstallSilently(" /D=" + dir));
    mineIntact();
    EXPECT_EQ("theirs", ReadAll(theirs));
    EXPECT_EQ(std::vector<std::string>{ "README.txt" }, FilesIn(inside));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    RemoveFolder(inside);
    RemoveFolder(dir);
}

// A program running from the installed folder: a silent install or uninstall fails with a
// non-zero exit code and leaves the install as it was, still uninstallable once it ends.
TEST(PackageInstaller, ARunningProgramStopsASilentInstallOrUninstallBeforeAnyChange)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    ASSERT_EQ(0, InstallSilently());
    const std::string dir = DefaultInstallDir(), exe = dir + "\\ZentileSDI.exe";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = Quoted(exe);
    ASSERT_TRUE(::CreateProcessA(exe.c_str(), &cmd[0], NULL, NULL, FALSE, 0, NULL, dir.c_str(), &si, &pi));
    FoundWindow f = { pi.dwProcessId, "ZentileSDI", NULL };
    WaitFor([&] {
        f.hWnd = NULL;
        ::EnumWindows(FindShown, (LPARAM)&f);
        return f.hWnd != NULL;
    }, 20000);
    EXPECT_TRUE(f.hWnd != NULL) << "the program runs";

    EXPECT_NE(0, InstallSilently()) << "install over the running program";
    HoldsThePackage(dir);
    HasTheEntryFor(dir);
    UninstallSilently();
    HoldsThePackage(dir);
    HasTheEntryFor(dir);

    ::TerminateProcess(pi.hProcess, 0);
    ::WaitForSingleObject(pi.hProcess, 10000);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    EXPECT_EQ(0, UninstallSilently());
    IsGone(dir);
}

// Presses a page's button once the page with this text is up, noting the wizard's title then.
Answer PressOnPage(const std::string& pageText, int id, const std::string& text, std::vector<std::string>* titles)
{
    return [=](const std::vector<HWND>& windows) {
        HWND top = NULL;
        HWND b = Control(windows, id, text, &top);
        if (!b || !::IsWindowEnabled(b) || !Control({ top }, -1, pageText))
            return false;
        titles->push_back(Text(top));
        ::PostMessageA(b, BM_CLICK, 0, 0);
        return true;
    };
}

// The wizard as a new user walks it: a welcome page before the licence, the wizard's own title
// on every page (the uninstaller's too), and a finish page whose offer, taken as it stands,
// starts ZentileDlg from the installed folder.
TEST(PackageInstaller, WizardWelcomesFirstAndOffersToStartZentileWhenDone)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    const std::string dir = DefaultInstallDir(), setupTitle = "Zentile " + Ini("version") + " Setup";
    std::vector<std::string> titles;
    int offerChecked = -1;
    std::string started;
    long rc = RunToEnd(
        Quoted(Ini("setup")),
        { PressOnPage("Welcome to Zentile", IDOK, "Next", &titles),
          PressOnPage("license terms", IDOK, "I Agree", &titles),
          PressOnPage("Destination Folder", IDOK, "Install", &titles),
          [&](const std::vector<HWND>& windows) {
              HWND box = Control(windows, -1, "Start Zentile now");
              if (!box)
                  return false;
              DWORD_PTR state = 0;
              ::SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
              offerChecked = state == BST_CHECKED;
              return true;
          },
          PressOnPage("Zentile is installed", IDOK, "Finish", &titles),
          // The program it started: its window, from the installed folder; closed as a user would.
          [&](const std::vector<HWND>& windows) {
              for (HWND w : windows)
              {
                  if (::GetWindow(w, GW_OWNER) || Text(w).find("ZentileDlg") == std::string::npos)
                      continue;
                  DWORD pid = 0;
                  ::GetWindowThreadProcessId(w, &pid);
                  HANDLE h = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
                  char path[MAX_PATH] = "";
                  if (h)
                  {
                      ::GetModuleFileNameExA(h, NULL, path, MAX_PATH);
                      ::CloseHandle(h);
                  }
                  started = path;
                  ::PostMessageA(w, WM_CLOSE, 0, 0);
                  return true;
              }
              return false;
          } });
    EXPECT_EQ(0, rc);
    EXPECT_EQ(1, offerChecked) << "the offer to start Zentile is taken unless cleared";
    EXPECT_EQ(Lower(dir + "\\ZentileDlg.exe"), Lower(started));
    EXPECT_EQ(std::vector<std::string>(4, setupTitle), titles);
    HoldsThePackage(dir);
    HasShortcutsInto(dir);

    const std::string uninstallTitle = "Zentile " + Ini("version") + " Uninstall";
    titles.clear();
    rc = RunToEnd(EntryValue("UninstallString").text,
                  { PressOnPage("Remove Zentile", IDOK, "Uninstall", &titles), Press(IDYES, "Yes"),
                    PressOnPage("Uninstallation Complete", IDOK, "Close", &titles) });
    EXPECT_EQ(0, rc);
    EXPECT_EQ((std::vector<std::string>{ uninstallTitle, uninstallTitle + ": Completed" }), titles);
    WaitFor([] { return !KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); }, 10000);
    IsGone(dir);
}

// Removes a test folder of this prefix with all it holds.
void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string name = fd.cFileName, path = dir + "\\" + name;
            if (name == "." || name == "..")
                continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                ::DeleteFileA(path.c_str());
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(dir.c_str());
}

// The folders an install made on the way to its folder go at uninstall, when they are empty;
// folders that were there before stay, and so does one the user has put a file in.
TEST(PackageInstaller, UninstallRemovesTheEmptyFoldersItsInstallMade)
{
    ASSERT_NO_FATAL_FAILURE(StartClean());
    const std::string r = "C:\\zt_parents"; // there before every case
    struct Case
    {
        const char* what;
        std::vector<std::string> there;    // folders under r before the first install
        std::vector<std::string> installs; // the /D= folder of each install, in order
        std::string usersFile;             // put in after the installs ("": none)
        std::vector<std::string> gone, kept; // after the uninstall
    } cases[] = {
        { "two folders made", {}, { r + "\\made here\\deeper\\Zentile" }, "", { r + "\\made here" }, { r } },
        { "a folder that was there", { r + "\\there" }, { r + "\\there\\new\\Zentile" }, "", { r + "\\there\\new" },
          { r + "\\there" } },
        { "a made folder the user filled", {}, { r + "\\made\\Zentile" }, r + "\\made\\notes.txt",
          { r + "\\made\\Zentile" }, { r + "\\made\\notes.txt" } },
        { "installed twice in place", {}, { r + "\\made\\deeper\\Zentile", r + "\\made\\deeper\\Zentile" }, "",
          { r + "\\made" }, { r } },
        { "moved by the second install", {}, { r + "\\made\\first\\Zentile", r + "\\made\\second\\Zentile" }, "",
          { r + "\\made" }, { r } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RemoveTree(r);
        ASSERT_TRUE(::CreateDirectoryA(r.c_str(), NULL));
        for (const std::string& d : c.there)
            ASSERT_TRUE(::CreateDirectoryA(d.c_str(), NULL)) << d;
        for (const std::string& d : c.installs)
        {
            EXPECT_EQ(0, InstallSilently(" /D=" + d)) << d;
            EXPECT_TRUE(Exists(d + "\\ZentileDlg.exe")) << d;
        }
        if (!c.usersFile.empty())
        {
            HANDLE f = ::CreateFileA(c.usersFile.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW, 0, NULL);
            ASSERT_NE(INVALID_HANDLE_VALUE, f);
            ::CloseHandle(f);
        }
        EXPECT_EQ(0, UninstallSilently());
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
        for (const std::string& d : c.gone)
            EXPECT_FALSE(Exists(d)) << d;
        for (const std::string& d : c.kept)
            EXPECT_TRUE(Exists(d)) << d;
    }
    RemoveTree(r);
}
