// Watches the global memory, screen DC and palette calls that chosen modules make (through
// their import slots), and can make one of them fail, so tests see what a routine allocates,
// frees and puts back on every path.
#pragma once
#include "import_hook.h"
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct ApiLog
{
    std::set<HGLOBAL> live;  // blocks allocated through the watched modules and not freed
    int allocs = 0, reallocs = 0, frees = 0, foreignFrees = 0;
    int getDCs = 0, releaseDCs = 0, getDIBits = 0;
    std::vector<std::pair<HDC, HPALETTE>> palettes; // every SelectPalette, in order

    // Failures to inject: the next GlobalAlloc, the next GlobalReAlloc, the n-th GetDIBits (1-based).
    bool failAlloc = false, failReAlloc = false;
    int failDIBitsCall = 0;
};

class ApiRecorder
{
public:
    // Watches the given modules; NULL entries are skipped.
    explicit ApiRecorder(std::initializer_list<HMODULE> modules);
    ~ApiRecorder();
    ApiRecorder(const ApiRecorder&) = delete;
    ApiRecorder& operator=(const ApiRecorder&) = delete;

    ApiLog& Log() { return m_log; }
    // How many of the hooks found their slot (a module that imports none of them adds none).
    size_t Installed() const;

private:
    ApiLog m_log;
    std::vector<std::unique_ptr<ImportHook>> m_hooks;
};

// Live GDI objects of this process (stock objects included). Wine's GetGuiResources gives 0, so
// there the handle table is probed.
int CountGdiObjects();
