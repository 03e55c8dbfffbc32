/*
 * Small value types with constexpr arithmetic that checks no overflow. Points and sizes convert
 * into each other through the operators: the difference of two points is a size, and a point moved
 * by a size is a point. Rectangles store their edges as given, even when reversed; IsRectEmpty
 * counts a reversed one as empty, and IntersectRect and UnionRect rely on that. A rectangle built
 * from two arbitrary corners therefore needs NormalizeRect before those calls or PtInRect.
 */
#pragma once
// Basic value types the rest of the program is written in: colours as 0x00BBGGRR and integer
// points, sizes and rectangles whose right and bottom edges are exclusive.
#include <algorithm>
#include <cstdint>

using COLORREF = std::uint32_t;

// Each channel keeps its low 8 bits and is not clamped, so 256 becomes 0. RGB(255, 128, 0) gives
// 0x000080FF.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CSize
{
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CPoint
{
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
    constexpr CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint& operator+=(const CSize& s) { x += s.cx; y += s.cy; return *this; }
    constexpr CPoint& operator-=(const CSize& s) { x -= s.cx; y -= s.cy; return *this; }
};

struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint tl, CPoint br) : left(tl.x), top(tl.y), right(br.x), bottom(br.y) {}
    constexpr CRect(CPoint tl, CSize s) : left(tl.x), top(tl.y), right(tl.x + s.cx), bottom(tl.y + s.cy) {}
    constexpr bool operator==(const CRect&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division rounds toward zero: edges 0 and 3 give 1, but -3 and 0 give -1.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty: no area (width or height zero or negative). Null: all four zero.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: (5, 5, 5, 5) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    constexpr void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by more than half the width crosses the edges: 0 to 10 deflated by 6 becomes 6 to
    // 4, which counts as empty.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }

    // As GDI: an empty result is set to all zeros and reported as false.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Built in a local, so a or b may be this rectangle itself. Rectangles that only touch do
        // not intersect: 0 to 10 and 10 to 20 give left 10 and right 10, which is empty.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
        *this = r;
        return true;
    }
    // As GDI: empty rectangles take no part; both empty gives all zeros and false.
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        // Without these cases an all-zero rectangle would stretch the result to the origin.
        if (a.IsRectEmpty()) { if (b.IsRectEmpty()) { SetRectEmpty(); return false; } *this = b; return true; }
        if (b.IsRectEmpty()) { *this = a; return true; }
        // The result is the bounding box, which may cover area in neither input: (0, 0, 2, 2) and
        // (8, 8, 10, 10) give (0, 0, 10, 10). The edges are passed by value, so a or b may be this
        // rectangle.
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }
};
