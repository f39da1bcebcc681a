// Objects, run-time classes and the library's own exceptions.
#include "afxwin.h"
#include <string.h>

// Keeps the list of run-time classes, answers type questions from it and provides the exceptions
// the library throws. AFX_CLASSINIT objects link classes in at start-up; the head is set to NULL
// before any constructor runs, so they may register in any order. Exceptions are thrown as
// pointers to heap objects, and whoever catches one finishes with Delete.
static CRuntimeClass* g_pFirstClass = NULL;

CObject* CRuntimeClass::CreateObject()
{
    return m_pfnCreateObject ? (*m_pfnCreateObject)() : NULL;
}

// Follows the base links from this class itself, so a class counts as derived from itself.
// CUserException, for example, leads to CException, then CObject, whose missing base function ends
// the walk. Descriptions are compared by address, not by name.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : NULL)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

// The match is case-sensitive, and of two classes with the same name the one registered last is
// found.
CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    for (CRuntimeClass* p = g_pFirstClass; p != NULL; p = p->m_pNextClass)
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return NULL;
}

// The description is linked, not copied, so it must live as long as the list is used.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

// CObject has no base class.
CRuntimeClass* PASCAL CObject::GetThisClass()
{
    static CRuntimeClass rc = { "CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL, NULL };
    return &rc;
}
CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }
CObject::CObject() {}
CObject::~CObject() {}
void CObject::AssertValid() const {}
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

CException::CException() : m_bAutoDelete(TRUE) {}
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
CException::~CException() {}
// An exception built with m_bAutoDelete FALSE survives this call, which allows one that is not on
// the heap. Otherwise the object is gone afterwards and must not be touched.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The help context is cleared even when there is no room for text. A text too long is cut and
// still terminated: with nMaxError 10, 9 characters arrive.
static BOOL CopyErrorText(LPCSTR text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    lstrcpynA(lpszError, text, (int)nMaxError);
    return TRUE;
}

// The base class has no text of its own; FALSE makes ReportError go on to its other messages.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyErrorText("There is not enough memory to finish the operation.", lpszError, nMaxError,
                         pnHelpContext);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return CopyErrorText("The system could not provide a resource that the operation needs.", lpszError,
                         nMaxError, pnHelpContext);
}

// The exception's own text comes first, then the caller's message identifier, then a general
// sentence.
int CException::ReportError(UINT nType, UINT nMessageID)
{
    char text[512];
    if (GetErrorMessage(text, sizeof(text)) && text[0] != '\0')
        return AfxMessageBox(text, nType);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox("An unexpected error stopped the operation before it was finished.", nType);
}

void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
