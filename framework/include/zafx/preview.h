// The device context of print preview: drawing goes to the screen, while every measurement,
// the mapping the view sets and the device capabilities come from the printer, so a page
// drawn for paper shows on the screen at the preview's scale.
#pragma once
#include "dc.h"

class AFX_API CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    virtual ~CPreviewDC();

    // The printer's context (attribute) and the screen's (output); neither is owned.
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseOutputDC();

    // sizeNum screen pixels show sizeDen printer dots, per axis; ptOrigin is the screen pixel
    // where the printer's device origin (the top left of its printable area) lies.
    void SetScaleRatio(CSize sizeNum, CSize sizeDen);
    void SetTopLeftOffset(CPoint ptOrigin);
    CSize GetScaleNum() const { return m_sizeNum; }
    CSize GetScaleDen() const { return m_sizeDen; }

    // The mapping goes to the printer's context; the screen's follows it, scaled.
    virtual int SetMapMode(int nMapMode);
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CSize SetViewportExt(int cx, int cy);
    virtual CSize SetWindowExt(int cx, int cy);

    // Drawn on the screen; the height given back is the printer's, so text lays out as on paper.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);

    // Screen pixels from printer dots and back, through the scale and the offset.
    CPoint PrinterToScreen(CPoint ptPrinter) const;
    // Applies the printer context's present mapping to the screen context.
    void MirrorMappingMode();

protected:
    CSize m_sizeNum;
    CSize m_sizeDen;
    CPoint m_ptOrigin;
};
