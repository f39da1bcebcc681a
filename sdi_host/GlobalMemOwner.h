// Holds one global memory block (NULL when empty) and frees it when it goes.
#pragma once
#include <windows.h>

class CGlobalMemOwner
{
public:
    CGlobalMemOwner() : m_hMem(NULL) {}
    ~CGlobalMemOwner() { Free(); }

    operator HGLOBAL() const { return m_hMem; }
    HGLOBAL Get() const { return m_hMem; }
    // Frees the block held now, then holds hMem (which may be NULL).
    void Reset(HGLOBAL hMem = NULL)
    {
        Free();
        m_hMem = hMem;
    }

private:
    CGlobalMemOwner(const CGlobalMemOwner&) = delete;
    CGlobalMemOwner& operator=(const CGlobalMemOwner&) = delete;
    void Free()
    {
        if (m_hMem != NULL)
            ::GlobalFree(m_hMem);
        m_hMem = NULL;
    }
    HGLOBAL m_hMem;
};
