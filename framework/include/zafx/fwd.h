// The class library's classes named ahead of their headers.
#pragma once

class CWnd;
class CDC;
class CMenu;
class CCmdTarget;
class CCmdUI;
class CWinThread;
class CWinApp;
class CDataExchange;
class CFont;
class CBrush;
class CPen;
class CBitmap;
class CPalette;
class CRgn;
class CGdiObject;
class CDocument;
class CFrameWnd;
class CPrintDialog;
struct CCreateContext;

// What every handle wrapper (window, GDI object, context, menu) offers over its handle: the
// handle as a value, also through a NULL object pointer (the library's documented idiom),
// and the three members its handle map implements (see the library's handlemap.h).
#define AFX_HANDLE_ACCESS(theClass, HandleType, member, GetSafeName)                                          \
    operator HandleType() const { return this ? member : NULL; }                                               \
    HandleType GetSafeName() const { return this ? member : NULL; }                                            \
    static theClass* PASCAL FromHandle(HandleType h);                                                          \
    BOOL Attach(HandleType h);                                                                                 \
    HandleType Detach();
