// Replaces one imported function of one module (its import address table slot) for the life of
// the object, so a test can count or refuse the calls that module makes.
#pragma once
#include <windows.h>

class ImportHook
{
public:
    ImportHook(HMODULE hModule, const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool Installed() const { return m_slot != NULL; }
    // The function the slot held before.
    template <class F> F Original() const { return reinterpret_cast<F>(m_original); }

private:
    void** m_slot = NULL;
    void* m_original = NULL;
};
