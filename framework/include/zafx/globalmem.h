// Scope guards for global memory blocks and palette selections: a lock that ends with its
// scope, the owner of one block, and a palette selected into a DC until the scope ends.
#pragma once
#include <windows.h>

// Locks a global memory block for the length of a scope.
class CGlobalMemLock
{
public:
    CGlobalMemLock() : m_pData(NULL), m_hMem(NULL) {}
    explicit CGlobalMemLock(HGLOBAL hMem) : m_pData(NULL), m_hMem(NULL) { Attach(hMem); }
    ~CGlobalMemLock() { Release(); }

    // Unlocks a block held before, then locks hMem (when not NULL).
    void Attach(HGLOBAL hMem)
    {
        if (m_pData != NULL)
            ::GlobalUnlock(m_hMem);
        m_pData = NULL;
        m_hMem = hMem;
        if (hMem != NULL)
            m_pData = ::GlobalLock(hMem);
    }
    void Release()
    {
        if (m_pData != NULL)
            ::GlobalUnlock(m_hMem);
        m_pData = NULL;
        m_hMem = NULL;
    }

    void* Get() const { return m_pData; }
    template <class T> T* As() const { return static_cast<T*>(m_pData); }
    HGLOBAL GetHandle() const { return m_hMem; }

private:
    CGlobalMemLock(const CGlobalMemLock&) = delete;
    CGlobalMemLock& operator=(const CGlobalMemLock&) = delete;

    void* m_pData;
    HGLOBAL m_hMem;
};

// Owns one global memory block (NULL when empty) and frees it when it ends.
class CGlobalMemOwner
{
public:
    CGlobalMemOwner() : m_hMem(NULL) {}
    ~CGlobalMemOwner() { Free(); }

    // Frees the block held now, then holds hMem (which may be NULL).
    void Reset(HGLOBAL hMem)
    {
        Free();
        m_hMem = hMem;
    }
    void Free()
    {
        if (m_hMem != NULL)
            ::GlobalFree(m_hMem);
        m_hMem = NULL;
    }
    // Gives the block up without freeing it.
    HGLOBAL Detach()
    {
        HGLOBAL h = m_hMem;
        m_hMem = NULL;
        return h;
    }

    HGLOBAL Get() const { return m_hMem; }
    operator HGLOBAL() const { return m_hMem; }

private:
    CGlobalMemOwner(const CGlobalMemOwner&) = delete;
    CGlobalMemOwner& operator=(const CGlobalMemOwner&) = delete;

    HGLOBAL m_hMem;
};

// Selects a palette into a DC (in the foreground) and puts the palette it replaced back when
// the scope ends or another selection is made.
class CPaletteSelection
{
public:
    CPaletteSelection() : m_hDC(NULL), m_hOldPal(NULL), m_hPal(NULL) {}
    CPaletteSelection(HDC hDC, HPALETTE hPal) : m_hDC(NULL), m_hOldPal(NULL), m_hPal(NULL) { Select(hDC, hPal); }
    ~CPaletteSelection() { Restore(); }

    void Select(HDC hDC, HPALETTE hPal)
    {
        if (m_hDC != NULL && m_hOldPal != NULL)
            ::SelectPalette(m_hDC, m_hOldPal, FALSE);
        m_hOldPal = NULL;
        m_hDC = hDC;
        m_hPal = hPal;
        if (hDC != NULL && hPal != NULL)
            m_hOldPal = ::SelectPalette(hDC, hPal, FALSE);
    }
    void Restore()
    {
        if (m_hDC != NULL && m_hOldPal != NULL)
            ::SelectPalette(m_hDC, m_hOldPal, FALSE);
        m_hOldPal = NULL;
        m_hDC = NULL;
    }

    HDC GetDC() const { return m_hDC; }
    HPALETTE GetPalette() const { return m_hPal; }
    HPALETTE GetPrevious() const { return m_hOldPal; }

private:
    CPaletteSelection(const CPaletteSelection&) = delete;
    CPaletteSelection& operator=(const CPaletteSelection&) = delete;

    HDC m_hDC;
    HPALETTE m_hOldPal;
    HPALETTE m_hPal;
};
