// Objects, run-time classes and the library's own exceptions.
#include "afxwin.h"
#include <string.h>

static CRuntimeClass* g_pFirstClass = NULL;

CObject* CRuntimeClass::CreateObject()
{
    return m_pfnCreateObject ? (*m_pfnCreateObject)() : NULL;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != NULL; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : NULL)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    for (CRuntimeClass* p = g_pFirstClass; p != NULL; p = p->m_pNextClass)
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return NULL;
}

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

CException::CException() {}
CException::~CException() {}
void CException::Delete() { delete this; }

void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
