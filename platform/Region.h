#pragma once
// Regions for hit tests: rectangles, ellipses and polygons on the integer pixel grid, combined
// with AND, OR, XOR and DIFF. Pixel (x, y) belongs to a shape when the pixel's centre lies inside
// it; a centre exactly on an edge counts on the left and top edges and not on the right and
// bottom ones, so a rectangle (l, t, r, b) holds x in [l, r) and y in [t, b).
//
// A single rectangle, ellipse or polygon is kept as its shape, so point tests cost one pass over
// its edges. Combining turns the sources into horizontal bands of half-open spans over the rows
// that matter to the result; a source that would need more than MAX_REGION_ROWS rows of slanted
// or curved edges there makes the combination fail.
#include "platform/Types.h"

#include <memory>
#include <vector>

// Fill modes of polygon regions.
enum : int
{
    ALTERNATE = 1,
    WINDING = 2,
};

// Combination modes.
enum : int
{
    RGN_AND = 1,
    RGN_OR = 2,
    RGN_XOR = 3,
    RGN_DIFF = 4,
    RGN_COPY = 5,
};

// Region kinds, as returned by CombineRgn and GetRgnBox.
enum : int
{
    RGN_ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
    COMPLEXREGION = 3,
};

constexpr int MAX_REGION_ROWS = 1 << 20;

class CRgn
{
public:
    CRgn() = default;

    // Each creation replaces what the region held; false (region unchanged) for bad arguments.
    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRectRgnIndirect(const CRect& rect);
    bool CreateEllipticRgn(int left, int top, int right, int bottom);
    bool CreateEllipticRgnIndirect(const CRect& rect);
    bool CreatePolygonRgn(const CPoint* pPoints, int iCount, int iFillMode);

    // This region becomes a op b (b is not read for RGN_COPY). Either source may be this region.
    // Returns the kind of the result, or RGN_ERROR (this region unchanged) when a source has never
    // been created, the mode is unknown or the rows to walk are too many.
    int CombineRgn(const CRgn* pRgnA, const CRgn* pRgnB, int iMode);

    bool PtInRegion(int x, int y) const;
    bool PtInRegion(CPoint pt) const;
    // True for a region with no pixel, and for one never created. A shape too tall to look at
    // row by row counts as not empty.
    bool IsEmpty() const;
    // The smallest rectangle round the region (all zeros when empty) and the region's kind.
    int GetRgnBox(CRect* pRect) const;
    void OffsetRgn(int dx, int dy);
    bool EqualRgn(const CRgn& other) const;

    // Whether the region has been created (and not deleted since).
    bool IsCreated() const { return m_bCreated; }
    // Releases the region; false when there was none.
    bool DeleteObject();

    // One horizontal run of rows with the same spans; spans are sorted, disjoint, not touching.
    struct Span
    {
        int left;
        int right;
        bool operator==(const Span&) const = default;
    };
    struct Band
    {
        int top;
        int bottom;
        std::vector<Span> spans;
    };

    struct Shape;

private:
    void Assign(std::vector<Band> bands);
    void AssignShape(std::shared_ptr<const Shape> pShape);
    // The region's bands over rows [y0, y1) (all of them for a band region); null when a shape
    // would need too many rows.
    std::shared_ptr<const std::vector<Band>> BandsFor(long long y0, long long y1) const;
    // The bands of a op b (b null: a alone) over rows [y0, y1); false when too many rows of
    // slanted or curved edges would have to be walked.
    static bool Rasterise(const CRgn* pA, const CRgn* pB, int iMode, long long y0, long long y1,
                          std::vector<Band>& bands);
    // The rows [top, bottom) outside which the region holds nothing.
    void GetRowExtent(long long& top, long long& bottom) const;

    bool m_bCreated = false;
    std::shared_ptr<const std::vector<Band>> m_pBands;   // set when the region is bands
    std::shared_ptr<const Shape> m_pShape;               // set when it is one shape
};
