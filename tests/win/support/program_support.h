// A shipped program as the program tests see it from outside: its image and resources, the
// checks every shipped image passes, and a run of it as a process of its own.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace zt {

// The program's file loaded as data (resources only, no code run).
struct ProgramImage
{
    explicit ProgramImage(const char* exe) : h(::LoadLibraryExA(exe, NULL, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~ProgramImage()
    {
        if (h)
            ::FreeLibrary(h);
    }
    ProgramImage(const ProgramImage&) = delete;
    ProgramImage& operator=(const ProgramImage&) = delete;
    HMODULE h;
};

// The bytes of one resource; empty when there is none.
std::vector<unsigned char> ResourceBytes(HMODULE h, LPCSTR type, LPCSTR name);

// What every shipped program is: a 32-bit GUI image with the Common Controls 6 manifest and
// version 1.2.0.1, its file description and original file name exe, its product name product.
void ExpectShippedImage(const char* exe, const char* product);

// Runs exe and checks that it loaded the project's own DLLs (zafx.dll, ZentileWndR.dll) from
// its own folder, not from anywhere else on the search path.
void ExpectLoadsOurLibrariesFromBeside(const char* exe);

// The program started with commandLine (its file name first) and its main window shown;
// ended by force on destruction if still running.
struct RunningProgram
{
    explicit RunningProgram(const std::string& commandLine);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    bool Ended(DWORD ms = 10000) { return ::WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD ExitCode();
    PROCESS_INFORMATION pi = {};
    HWND hWnd = NULL;
    bool started;
};

} // namespace zt
