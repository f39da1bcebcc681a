/*
 * Redirects one imported function of one loaded module by overwriting its slot in the import
 * table, and writes the old pointer back on destruction. FindSlot walks the module's import
 * descriptors in memory; when it finds nothing, m_slot stays NULL and the constructor and
 * destructor leave the module alone. Other modules keep calling the real function.
 */
#include "import_hook.h"
#include <string.h>

static void** FindSlot(HMODULE hModule, const char* dll, const char* function)
{
    BYTE* base = (BYTE*)hModule;
    IMAGE_DOS_HEADER* dos = (IMAGE_DOS_HEADER*)base;
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + dos->e_lfanew);
    IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return NULL;
    for (IMAGE_IMPORT_DESCRIPTOR* d = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); d->Name; ++d)
    {
        // After loading, the slots hold addresses, so the names must come from OriginalFirstThunk;
        // a descriptor without it is skipped.
        if (lstrcmpiA((const char*)(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0)
            continue;
        IMAGE_THUNK_DATA* names = (IMAGE_THUNK_DATA*)(base + d->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots)
        {
            // Imported by number, so there is no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            IMAGE_IMPORT_BY_NAME* byName = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (strcmp((const char*)byName->Name, function) == 0)
                return (void**)&slots->u1.Function;
        }
    }
    return NULL;
}

static void WriteSlot(void** slot, void* value)
{
    // Receives the page's protection, which is put back after the store.
    DWORD old = 0;
    ::VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = value;
    ::VirtualProtect(slot, sizeof(void*), old, &old);
}

ImportHook::ImportHook(HMODULE hModule, const char* dll, const char* function, void* replacement)
{
    m_slot = hModule ? FindSlot(hModule, dll, function) : NULL;
    if (m_slot)
    {
        m_original = *m_slot;
        WriteSlot(m_slot, replacement);
    }
}

ImportHook::~ImportHook()
{
    if (m_slot)
        WriteSlot(m_slot, m_original);
}
