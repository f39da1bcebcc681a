// Sizes, points and rectangles over the system's own structures.
#pragma once
#include "../afx.h"

// Gives the Win32 size, point and rectangle structures constructors, operators and small
// calculations. The classes add no data members and no virtual functions, so their objects keep
// the layout of SIZE, POINT and RECT and can be handed to the system directly. Operand types carry
// the meaning of the arithmetic: a point moved by a size is a point, while the difference of two
// points is a size. Rectangles are not put in order when they are built or changed, so call
// NormalizeRect before testing or combining one whose edges may be swapped.
class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    // The short casts keep the sign of each half: 0xFFF6000A gives cx 10 and cy -10, not 65526.
    CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
};

class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
    // Unpacks the position a mouse message carries. Coordinates can be negative, as on a monitor
    // left of the primary one, so the halves are sign-extended: 0x0014FFF6 gives x -10, y 20.
    CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }
    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    // Chosen over the overload above when the operand is a point: (30, 40) - (10, 15) gives the
    // size (20, 25).
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
    CRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    CRect(POINT point, SIZE size) { left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy; }
    // Corners are stored as given; a drag up and to the left gives negative Width and Height until
    // NormalizeRect.
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }
    // Views left and top as a point, which relies on RECT's field order. It is a reference, so
    // changing it moves only those two edges and resizes the rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    // One CPoint further on lie right and bottom.
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // Left and top edges count as inside, right and bottom do not: (0, 0, 10, 10) holds (9, 9) but
    // not (10, 10). With swapped edges no point is inside.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }
    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { ::InflateRect(this, size.cx, size.cy); }
    // Both sides move, so the width shrinks by twice x: (0, 0, 100, 50) deflated by (10, 5)
    // becomes (10, 5, 90, 45).
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { ::InflateRect(this, -size.cx, -size.cy); }
    // Nothing stops the edges from crossing when the margins exceed the size.
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) { ::OffsetRect(this, size.cx, size.cy); }
    void NormalizeRect()
    {
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }
    // Returns FALSE and leaves this rectangle empty when the two don't overlap.
    BOOL IntersectRect(LPCRECT r1, LPCRECT r2) { return ::IntersectRect(this, r1, r2); }
    // An empty source is ignored: (0, 0, 0, 0) with (5, 5, 9, 9) gives (5, 5, 9, 9), not one
    // stretched to the origin.
    BOOL UnionRect(LPCRECT r1, LPCRECT r2) { return ::UnionRect(this, r1, r2); }

    void operator=(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != 0; }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    void operator+=(POINT point) { OffsetRect(point.x, point.y); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point.x, point.y); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    // The BOOL result is dropped here, so test the returned rectangle with IsRectEmpty to learn
    // whether there was an overlap.
    CRect operator&(const RECT& r2) const { CRect r; ::IntersectRect(&r, this, &r2); return r; }
    CRect operator|(const RECT& r2) const { CRect r; ::UnionRect(&r, this, &r2); return r; }
};
