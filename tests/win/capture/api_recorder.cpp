/*
 * Replaces import slots of the given modules with hook functions that record calls in one ApiLog
 * and then pass them on to the system, unless a failure was asked for. The hooks are plain
 * functions, so they reach the log and the real entry points through file-level pointers, which
 * the constructor fills before it installs the first hook. Because that state is shared, only one
 * recorder may be alive at a time. Calls from modules that were not given go unrecorded.
 */
#include "api_recorder.h"

namespace {

ApiLog* g_log = nullptr;

decltype(&::GlobalAlloc) g_GlobalAlloc;
decltype(&::GlobalReAlloc) g_GlobalReAlloc;
decltype(&::GlobalFree) g_GlobalFree;
decltype(&::GetDC) g_GetDC;
decltype(&::ReleaseDC) g_ReleaseDC;
decltype(&::SelectPalette) g_SelectPalette;
decltype(&::GetDIBits) g_GetDIBits;

HGLOBAL WINAPI HookGlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (g_log->failAlloc)
    {
        // Cleared before returning, so one request fails and the next goes through.
        g_log->failAlloc = false;
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    HGLOBAL h = g_GlobalAlloc(flags, bytes);
    if (h)
    {
        ++g_log->allocs;
        g_log->live.insert(h);
    }
    return h;
}

HGLOBAL WINAPI HookGlobalReAlloc(HGLOBAL hMem, SIZE_T bytes, UINT flags)
{
    if (g_log->failReAlloc)
    {
        g_log->failReAlloc = false;
        ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    HGLOBAL h = g_GlobalReAlloc(hMem, bytes, flags);
    if (h)
    {
        // The block may come back under a new handle. Swapping the entries keeps live in step; an
        // unchanged handle is simply erased and put back.
        ++g_log->reallocs;
        g_log->live.erase(hMem);
        g_log->live.insert(h);
    }
    return h;
}

HGLOBAL WINAPI HookGlobalFree(HGLOBAL hMem)
{
    if (hMem)
    {
        ++g_log->frees;
        // A handle that is not in live was allocated elsewhere or earlier, or was already freed.
        if (!g_log->live.erase(hMem))
            ++g_log->foreignFrees;
    }
    return g_GlobalFree(hMem);
}

HDC WINAPI HookGetDC(HWND hWnd)
{
    HDC h = g_GetDC(hWnd);
    if (h)
        ++g_log->getDCs;
    return h;
}

int WINAPI HookReleaseDC(HWND hWnd, HDC hDC)
{
    // Counts attempts, whereas HookGetDC counts only the contexts really handed out.
    ++g_log->releaseDCs;
    return g_ReleaseDC(hWnd, hDC);
}

HPALETTE WINAPI HookSelectPalette(HDC hDC, HPALETTE hPal, BOOL bForceBackground)
{
    g_log->palettes.push_back({ hDC, hPal });
    return g_SelectPalette(hDC, hPal, bForceBackground);
}

int WINAPI HookGetDIBits(HDC hDC, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO bmi, UINT usage)
{
    // The first call makes the counter 1, so a failDIBitsCall of 0 injects nothing; with 2, the
    // first call passes and the second returns 0.
    if (++g_log->getDIBits == g_log->failDIBitsCall)
        return 0;
    return g_GetDIBits(hDC, hbm, start, lines, bits, bmi, usage);
}

} // namespace

ApiRecorder::ApiRecorder(std::initializer_list<HMODULE> modules)
{
    g_log = &m_log;
    // The real functions, from the system's modules (the slots themselves are being replaced).
    HMODULE k32 = ::GetModuleHandleA("kernel32.dll"), u32 = ::GetModuleHandleA("user32.dll"),
            g32 = ::GetModuleHandleA("gdi32.dll");
    g_GlobalAlloc = (decltype(g_GlobalAlloc))::GetProcAddress(k32, "GlobalAlloc");
    g_GlobalReAlloc = (decltype(g_GlobalReAlloc))::GetProcAddress(k32, "GlobalReAlloc");
    g_GlobalFree = (decltype(g_GlobalFree))::GetProcAddress(k32, "GlobalFree");
    g_GetDC = (decltype(g_GetDC))::GetProcAddress(u32, "GetDC");
    g_ReleaseDC = (decltype(g_ReleaseDC))::GetProcAddress(u32, "ReleaseDC");
    g_SelectPalette = (decltype(g_SelectPalette))::GetProcAddress(g32, "SelectPalette");
    g_GetDIBits = (decltype(g_GetDIBits))::GetProcAddress(g32, "GetDIBits");
    struct Target { const char* dll; const char* name; void* hook; };
    const Target targets[] = {
        { "kernel32.dll", "GlobalAlloc", (void*)&HookGlobalAlloc },
        { "kernel32.dll", "GlobalReAlloc", (void*)&HookGlobalReAlloc },
        { "kernel32.dll", "GlobalFree", (void*)&HookGlobalFree },
        { "user32.dll", "GetDC", (void*)&HookGetDC },
        { "user32.dll", "ReleaseDC", (void*)&HookReleaseDC },
        { "gdi32.dll", "SelectPalette", (void*)&HookSelectPalette },
        { "gdi32.dll", "GetDIBits", (void*)&HookGetDIBits },
    };
    for (HMODULE m : modules)
        if (m)
            for (const Target& t : targets)
            {
                // A hook that found no slot is dropped at once, so m_hooks holds just those in
                // place.
                auto hook = std::make_unique<ImportHook>(m, t.dll, t.name, t.hook);
                if (hook->Installed())
                    m_hooks.push_back(std::move(hook));
            }
}

ApiRecorder::~ApiRecorder()
{
    // The slots must go back first: a hook that ran after g_log became NULL would dereference it.
    m_hooks.clear();
    g_log = nullptr;
}

size_t ApiRecorder::Installed() const { return m_hooks.size(); }

int CountGdiObjects()
{
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return (int)n;
    // Wine accepts a handle without its generation in the high word, so every slot can be asked.
    int n = 0;
    for (UINT_PTR i = 1; i < 0x10000; ++i)
        if (::GetObjectType((HGDIOBJ)i) != 0)
            ++n;
    return n;
}
