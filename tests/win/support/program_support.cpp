/*
 * Checks a built program from two sides: what its file contains, and which libraries its running
 * process has loaded. The file check reads the PE headers from disk and the manifest and version
 * data from the resources. The process check starts the program through RunningProgram, whose
 * destructor ends it again on every way out, including a failed ASSERT. Both checks report through
 * GoogleTest, whose ASSERT macros return from the function at once, so later lines can build on
 * them.
 */
#include "program_support.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <psapi.h>

namespace zt {

// Returns a copy, so the bytes stay valid after the module is unloaded; a resource that isn't
// found gives an empty vector. FindResourceA takes the name before the type, the reverse of the
// order here.
std::vector<unsigned char> ResourceBytes(HMODULE h, LPCSTR type, LPCSTR name)
{
    HRSRC r = ::FindResourceA(h, name, type);
    if (!r)
        return {};
    const unsigned char* p = (const unsigned char*)::LockResource(::LoadResource(h, r));
    return std::vector<unsigned char>(p, p + ::SizeofResource(h, r));
}

void ExpectShippedImage(const char* exe, const char* product)
{
    ProgramImage m(exe);
    ASSERT_TRUE(m.h != NULL);
    // The image's own headers, from the file.
    HANDLE f = ::CreateFileA(exe, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    // The buffer starts zeroed, so a failed read is caught by the signature check below.
    std::vector<unsigned char> head(4096);
    DWORD got = 0;
    ::ReadFile(f, head.data(), (DWORD)head.size(), &got, NULL);
    ::CloseHandle(f);
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)head.data();
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos->e_magic);
    const IMAGE_NT_HEADERS32* nt = (const IMAGE_NT_HEADERS32*)(head.data() + dos->e_lfanew);
    EXPECT_EQ((WORD)IMAGE_FILE_MACHINE_I386, nt->FileHeader.Machine);
    EXPECT_EQ((WORD)IMAGE_NT_OPTIONAL_HDR32_MAGIC, nt->OptionalHeader.Magic);
    EXPECT_EQ((WORD)IMAGE_SUBSYSTEM_WINDOWS_GUI, nt->OptionalHeader.Subsystem);

    std::vector<unsigned char> manifest = ResourceBytes(m.h, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    // An empty manifest gives an empty text, and the three searches then fail as ordinary
    // expectations.
    std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(std::string::npos, text.find("Microsoft.Windows.Common-Controls"));
    EXPECT_NE(std::string::npos, text.find("version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, text.find("processorArchitecture=\"X86\""));

    DWORD dummy = 0, size = ::GetFileVersionInfoSizeA(exe, &dummy);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoA(exe, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT len = 0;
    ASSERT_TRUE(::VerQueryValueA(info.data(), "\\", (void**)&fixed, &len));
    // MAKELONG takes the low word first, so these values spell version 1.2.0.1.
    EXPECT_EQ(MAKELONG(2, 1), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwFileVersionLS);
    EXPECT_EQ(MAKELONG(2, 1), fixed->dwProductVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwProductVersionLS);
    struct Entry
    {
        const char* name;
        const char* value;
    } entries[] = { { "FileDescription", exe }, { "OriginalFilename", exe }, { "ProductName", product } };
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.name);
        char* value = NULL;
        std::string path = std::string("\\StringFileInfo\\040904b0\\") + e.name;
        ASSERT_TRUE(::VerQueryValueA(info.data(), path.c_str(), (void**)&value, &len));
        EXPECT_STREQ(e.value, value);
    }
}

void ExpectLoadsOurLibrariesFromBeside(const char* exe)
{
    RunningProgram p(exe);
    ASSERT_TRUE(p.started);
    char exePath[MAX_PATH];
    ::GetFullPathNameA(exe, MAX_PATH, exePath, NULL);
    std::string folder(exePath, strrchr(exePath, '\\') - exePath);
    HMODULE mods[256];
    DWORD needed = 0;
    ASSERT_TRUE(::EnumProcessModules(p.pi.hProcess, mods, sizeof(mods), &needed));
    std::vector<std::string> names;
    // The needed size is in bytes, hence the division.
    for (DWORD i = 0; i < needed / sizeof(HMODULE); ++i)
    {
        char name[MAX_PATH];
        if (::GetModuleFileNameExA(p.pi.hProcess, mods[i], name, MAX_PATH))
            names.push_back(name);
    }
    for (const char* dll : { "zafx.dll", "ZentileWndR.dll" })
    {
        SCOPED_TRACE(dll);
        std::string expected = folder + "\\" + dll;
        bool found = false;
        // Compares full paths, ignoring case, so a library of the same name loaded from another
        // folder doesn't count.
        for (const std::string& n : names)
            found = found || lstrcmpiA(n.c_str(), expected.c_str()) == 0;
        EXPECT_TRUE(found);
    }
}

RunningProgram::RunningProgram(const std::string& commandLine) : started(StartProgram(commandLine.c_str(), &pi, &hWnd)) {}

RunningProgram::~RunningProgram()
{
    if (pi.hProcess)
    {
        // A wait of zero only asks whether the process is still running; one that has already
        // ended keeps its own exit code.
        if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
    }
}

DWORD RunningProgram::ExitCode()
{
    // The 1 stands if the query fails. A process that is still running reports STILL_ACTIVE, so
    // wait for its end first.
    DWORD code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    return code;
}

} // namespace zt
