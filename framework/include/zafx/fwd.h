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
