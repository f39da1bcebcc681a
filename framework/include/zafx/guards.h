// Scope guards: each takes one resource or one change of state and gives it back when its
// scope ends, however the scope is left. They work on raw handles, so code that draws
// through HDCs uses the same ones as code that draws through CDC. None can be copied.
// The paint guard is CPaintDC (BeginPaint/EndPaint), a window's or the screen's context
// CClientDC, an owned GDI object a CGdiObject (dc.h, gdiobj.h).
#pragma once
#include "../afx.h"
#include "globalmem.h" // global memory lock and owner, palette selection

#define AFX_NO_COPY(theClass)                                                                                 \
    theClass(const theClass&) = delete;                                                                        \
    theClass& operator=(const theClass&) = delete;

// Selects a GDI object (pen, brush, font, bitmap) into a context and puts back the object it
// replaced. A NULL object selects nothing.
class CObjectSelection
{
public:
    CObjectSelection() : m_hDC(NULL), m_hOld(NULL) {}
    CObjectSelection(HDC hDC, HGDIOBJ hObject) : m_hDC(NULL), m_hOld(NULL) { Select(hDC, hObject); }
    ~CObjectSelection() { Restore(); }
    AFX_NO_COPY(CObjectSelection)

    // Puts back an earlier selection first.
    void Select(HDC hDC, HGDIOBJ hObject)
    {
        Restore();
        m_hDC = hDC;
        if (hDC != NULL && hObject != NULL)
            m_hOld = ::SelectObject(hDC, hObject);
    }
    void Restore()
    {
        if (m_hDC != NULL && m_hOld != NULL)
            ::SelectObject(m_hDC, m_hOld);
        m_hOld = NULL;
        m_hDC = NULL;
    }
    HGDIOBJ Previous() const { return m_hOld; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Saves a context's whole state (objects, colours, modes, mapping, clipping) and restores it.
class CSavedDC
{
public:
    explicit CSavedDC(HDC hDC) : m_hDC(hDC), m_nSaved(hDC ? ::SaveDC(hDC) : 0) {}
    ~CSavedDC()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    AFX_NO_COPY(CSavedDC)
    BOOL IsSaved() const { return m_nSaved != 0; }

private:
    HDC m_hDC;
    int m_nSaved;
};

// A memory context compatible with hRefDC (NULL: the screen), deleted at the end.
class CMemoryDC
{
public:
    explicit CMemoryDC(HDC hRefDC) : m_hDC(::CreateCompatibleDC(hRefDC)) {}
    ~CMemoryDC()
    {
        if (m_hDC != NULL)
            ::DeleteDC(m_hDC);
    }
    AFX_NO_COPY(CMemoryDC)
    HDC Get() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC;
};

// Opens the clipboard for hWndOwner (NULL: the task) and closes it at the end if it opened.
class COpenClipboard
{
public:
    COpenClipboard() : m_bOpen(false) {}
    explicit COpenClipboard(HWND hWndOwner) : m_bOpen(false) { Open(hWndOwner); }
    ~COpenClipboard() { Close(); }
    AFX_NO_COPY(COpenClipboard)
    BOOL Open(HWND hWndOwner)
    {
        if (!m_bOpen)
            m_bOpen = ::OpenClipboard(hWndOwner) != FALSE;
        return m_bOpen;
    }
    BOOL IsOpen() const { return m_bOpen; }
    void Close()
    {
        if (m_bOpen)
            ::CloseClipboard();
        m_bOpen = false;
    }

private:
    bool m_bOpen;
};

// Disables a window for a scope (a job that must take no input meanwhile) and enables it again
// at the end, however the scope is left, if it was enabled when the scope began.
class CDisabledWindow
{
public:
    explicit CDisabledWindow(HWND hWnd)
        : m_hWnd(hWnd != NULL && ::IsWindow(hWnd) && ::IsWindowEnabled(hWnd) ? hWnd : NULL)
    {
        if (m_hWnd != NULL)
            ::EnableWindow(m_hWnd, FALSE);
    }
    ~CDisabledWindow() { Restore(); }
    AFX_NO_COPY(CDisabledWindow)
    void Restore()
    {
        if (m_hWnd != NULL && ::IsWindow(m_hWnd))
            ::EnableWindow(m_hWnd, TRUE);
        m_hWnd = NULL;
    }

private:
    HWND m_hWnd;
};

// One document on a printer's context: Start begins it, End hands it to the spooler. A job
// left any other way (an error, an exception) is aborted, so nothing half printed goes out.
class CPrintJob
{
public:
    explicit CPrintJob(HDC hDC) : m_hDC(hDC), m_bOpen(false) {}
    ~CPrintJob() { Abort(); }
    AFX_NO_COPY(CPrintJob)
    BOOL Start(const DOCINFOA* pDocInfo)
    {
        Abort();
        m_bOpen = m_hDC != NULL && ::StartDocA(m_hDC, pDocInfo) > 0;
        return m_bOpen;
    }
    // FALSE when the spooler did not take the job.
    BOOL End()
    {
        if (!m_bOpen)
            return FALSE;
        m_bOpen = false;
        return ::EndDoc(m_hDC) > 0;
    }
    void Abort()
    {
        if (m_bOpen)
            ::AbortDoc(m_hDC);
        m_bOpen = false;
    }
    BOOL IsOpen() const { return m_bOpen; }

private:
    HDC m_hDC;
    bool m_bOpen;
};

#undef AFX_NO_COPY
