// The empty document: nothing to read, nothing to write, never modified by the program.
#include "ZentileSDIDoc.h"

IMPLEMENT_DYNCREATE(CZentileSDIDoc, CDocument)

BEGIN_MESSAGE_MAP(CZentileSDIDoc, CDocument)
END_MESSAGE_MAP()

CZentileSDIDoc::CZentileSDIDoc() {}
CZentileSDIDoc::~CZentileSDIDoc() {}

void CZentileSDIDoc::Serialize(CArchive&) {}

BOOL CZentileSDIDoc::IsModified() { return m_bModified; }

void CZentileSDIDoc::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

BOOL CZentileSDIDoc::OnNewDocument() { return CDocument::OnNewDocument() ? TRUE : FALSE; }
