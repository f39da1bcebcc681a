// The document of ZentileSDI: it holds nothing. Puzzles live in the view and its board.
#pragma once
#include <afxext.h>

class CZentileSDIDoc : public CDocument
{
    DECLARE_DYNCREATE(CZentileSDIDoc)
public:
    CZentileSDIDoc();
    virtual ~CZentileSDIDoc();

    virtual void Serialize(CArchive& ar);
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);
    virtual BOOL OnNewDocument();

    DECLARE_MESSAGE_MAP()
};
