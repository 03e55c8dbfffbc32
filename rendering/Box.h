#pragma once
// The outline of an item: four integer corners that stay a rectangle while the box is moved,
// sized and rotated. Corners run clockwise; unrotated, m_pt1 is top-left, m_pt2 top-right, m_pt3
// bottom-right, m_pt4 bottom-left, and they keep those names when the box turns.
//
// Handle numbers: 1..4 the corners (-1..-4 the same corners as rotation handles), 5..8 the
// middles of the top, right, bottom and left edges, -5 the rotation handle 28 units beyond
// handle 5, outwards.
#include "platform/Region.h"
#include "platform/Types.h"
#include "rendering/Geometry.h"
#include "rendering/GPoint.h"

// The handle numbers above by name, for the files that test which handle a point or a drag is on.
enum BoxHandle : int
{
    HANDLE_NONE = 0,
    HANDLE_CORNER_FIRST = 1,
    HANDLE_CORNER_LAST = 4,
    HANDLE_TOP = 5,
    HANDLE_RIGHT = 6,
    HANDLE_BOTTOM = 7,
    HANDLE_LEFT = 8,
    // A corner's rotation handle is its corner's number negated.
    ROTATOR_CORNER_FIRST = -HANDLE_CORNER_FIRST,
    ROTATOR_CORNER_LAST = -HANDLE_CORNER_LAST,
    ROTATOR_STICK = -HANDLE_TOP,
};

// A sizing handle: a corner or the middle of an edge.
constexpr bool IsSizingHandle(int iHandle) { return iHandle >= HANDLE_CORNER_FIRST && iHandle <= HANDLE_LEFT; }
// A rotation zone outside a corner.
constexpr bool IsCornerRotator(int iHandle)
{
    return iHandle <= ROTATOR_CORNER_FIRST && iHandle >= ROTATOR_CORNER_LAST;
}
// A corner's rotation zone or the stick rotator.
constexpr bool IsRotator(int iHandle) { return IsCornerRotator(iHandle) || iHandle == ROTATOR_STICK; }
// The corner a corner rotator stands outside.
constexpr int CornerOfRotator(int iRotator) { return -iRotator; }
static_assert(ROTATOR_STICK == ROTATOR_CORNER_LAST - 1, "the rotators run -1..-5 without a gap");

class CBox
{
public:
    CBox() = default;
    CBox(int x, int y, int width, int height);
    CBox(const CRect& rect);
    CBox(const CBox& other) = default;
    CBox& operator=(const CBox& other);
    bool operator==(const CBox& other) const = default;

    // left/top the smallest corner x/y, right/bottom the largest.
    CRect GetBoundingRect() const;
    // The middle of the bounding rectangle, halves away from zero.
    CPoint GetCenter() const;
    // Unknown handle numbers are reported and give (0, 0).
    CPoint GetPointFromHandle(int iHandle) const;
    // The point that stays put while iHandle is dragged; the centre for -5.
    CPoint GetPointFromOppositeHandle(int iHandle) const;
    // The direction (degrees) in which handle 1..8 points across the box; others are reported, 0.
    double GetAngleOfHandle(int iHandle) const;
    // The corner nearest to pt (ties keep the lower number); its number, -1..-4, into piHandle.
    CPoint GetNearestCorner(CPoint pt, int* piHandle) const;

    // Moves each corner outwards along both its edges; a negative distance shrinks the box.
    void Inflate(int distance);
    // Turns the corners clockwise about the centre.
    void Rotate(double angle);

    // Makes *pRgn the winding polygon region of the four corners.
    void GetRegion(CRgn* pRgn) const;
    // Whether pt lies inside the rotated outline (right and bottom edges outside).
    bool PtInBox(CPoint pt) const;
    // Whether the two rotated outlines share a pixel; boxes whose bounding rectangles do not
    // overlap never do.
    bool IntersectsBox(const CBox& other) const;
    // Whether the other's bounding rectangle lies within this one's, edges included.
    bool ContainsBox(const CBox& other) const;

    // Exchanges the coordinates of two points; each keeps its own bounds.
    static void Swap(GPoint* pgPoint1, GPoint* pgPoint2);

    CPoint m_pt1;
    CPoint m_pt2;
    CPoint m_pt3;
    CPoint m_pt4;
};
