/*
 * A region of pixels is kept either as bands of rows with sorted spans or as an ellipse or polygon
 * worked out on demand. A created region holds exactly one of the two forms, and both are replaced
 * as a whole rather than edited. Point tests ask the held form directly. Combining, comparing and
 * measuring go through Rasterise, where two row sources advance together and their spans are
 * merged row group by row group. Bottom rows and right columns are exclusive throughout, and
 * adjoining bands with equal spans are joined, which comparison relies on.
 */
#include "platform/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

using Span = CRgn::Span;
using Band = CRgn::Band;
using Wide = __int128;

// Turning a polygon into bands costs one pass over its edges per slanted row; beyond this much
// work a combination is refused rather than leaving a hit test hanging.
constexpr std::int64_t kMaxPolygonWork = std::int64_t(1) << 25;

// C++ division drops the fraction towards zero: -7 / 2 gives -3 with a remainder, and as the signs
// differ the result is lowered to -4.
Wide FloorDiv(Wide num, Wide den)
{
    Wide q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0)))
        --q;
    return q;
}

// Rounds up by flooring the negated value: 7 / 2 becomes -FloorDiv(-7, 2) = 4.
Wide CeilDiv(Wide num, Wide den) { return -FloorDiv(-num, den); }

int Saturate(Wide v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

bool Apply(int iMode, bool a, bool b)
{
    switch (iMode)
    {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    // RGN_COPY lands here and keeps the first region's pixels.
    default: return a;
    }
}

// Appends [left, right) to sorted spans, joining it to the last one when they touch.
void AddSpan(std::vector<Span>& spans, int left, int right)
{
    // Spans must arrive in order of their left edge, since only the last one is looked at. [0, 5)
    // followed by [5, 9) becomes [0, 9).
    if (left >= right)
        return;
    if (!spans.empty() && spans.back().right >= left)
        spans.back().right = std::max(spans.back().right, right);
    else
        spans.push_back({left, right});
}

// Drops empty bands and lengthens the last one when the new band adjoins it with the same spans:
// rows 0 to 2 and 2 to 5 become 0 to 5. Bands must arrive from top to bottom. Stored bands
// therefore have at least one span, so GetRgnBox can take the first and last without a test.
void AddBand(std::vector<Band>& bands, int top, int bottom, std::vector<Span> spans)
{
    if (top >= bottom || spans.empty())
        return;
    if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans)
        bands.back().bottom = bottom;
    else
        bands.push_back({top, bottom, std::move(spans)});
}

// out = a op b, sorted and joined; xs is working space.
void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int iMode, std::vector<int>& xs,
                  std::vector<Span>& out)
{
    out.clear();
    // With nothing in b the answer is the same for all of a: kept whole, or dropped for RGN_AND.
    if (iMode == RGN_COPY || b.empty())
    {
        if (Apply(iMode, true, false))
            out = a;
        return;
    }
    // Membership can change only at a span's end, so all ends are collected and one test at the
    // left of each interval settles it. For a = [0, 10), b = [4, 6) and RGN_DIFF the ends are 0,
    // 4, 6, 10, and the result is [0, 4) and [6, 10).
    xs.clear();
    for (const Span& sp : a)
        xs.insert(xs.end(), {sp.left, sp.right});
    for (const Span& sp : b)
        xs.insert(xs.end(), {sp.left, sp.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
        const int x0 = xs[i];
        // The ends ascend, so both indices move only forward and the pass stays linear.
        while (ia < a.size() && a[ia].right <= x0)
            ++ia;
        while (ib < b.size() && b[ib].right <= x0)
            ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x0;
        const bool inB = ib < b.size() && b[ib].left <= x0;
        if (Apply(iMode, inA, inB))
            AddSpan(out, x0, xs[i + 1]);
    }
}

struct Edge
{
    std::int64_t x0, y0, x1, y1;   // y0 < y1
    int direction;                 // +1 running down the screen, -1 up
};

// The lower end is excluded so that a vertex shared by two edges running on downwards counts once:
// with edges over rows 0 to 5 and 5 to 9, row 5 belongs to the second alone.
bool Active(const Edge& e, std::int64_t y) { return e.y0 <= y && y < e.y1; }

// The first pixel of row y whose centre lies on or past the edge: pixel x is past it when
// x + 0.5 >= the edge's x at y + 0.5, so a centre exactly on an edge falls on its right-hand side.
// Left edges therefore hold such pixels, right edges do not.
Wide FirstPixelPast(const Edge& e, std::int64_t y)
{
    // Coordinates of a workspace or a window fit 64-bit arithmetic, which is much quicker.
    constexpr std::int64_t kSmall = std::int64_t(1) << 29;
    // Below 2^29 coordinate differences stay under 2^30 and the two products together under 2^62,
    // so the sum cannot overflow 64 bits.
    const auto small = [](std::int64_t v) { return v > -kSmall && v < kSmall; };
    if (small(e.x0) && small(e.x1) && small(e.y0) && small(e.y1) && small(y))
    {
        const std::int64_t dy = e.y1 - e.y0;
        // The edge's x at y + 0.5, less 0.5, multiplied by 2 * dy to stay in whole numbers. For
        // the edge (0, 0) to (4, 4) and row 1 this is -4 + 12 = 8 over 8, so pixel 1 is the first
        // one past.
        const std::int64_t num = (2 * e.x0 - 1) * dy + (2 * y + 1 - 2 * e.y0) * (e.x1 - e.x0);
        const std::int64_t den = 2 * dy;
        const std::int64_t q = num / den;
        // Division already rounds a negative quotient up, so only a positive one with a remainder
        // needs the extra 1: 5 / 2 gives 3, -5 / 2 gives -2.
        return q + ((num % den != 0 && num > 0) ? 1 : 0);
    }
    const Wide dy = e.y1 - e.y0;
    const Wide dx = e.x1 - e.x0;
    const Wide num = (2 * Wide(e.x0) - 1) * dy + (2 * Wide(y) + 1 - 2 * Wide(e.y0)) * dx;
    return CeilDiv(num, 2 * dy);
}

// The two fill modes differ where loops overlap: inside two loops of the same direction the
// winding is 2, which counts as inside, while 2 crossings are even and count as outside.
bool Inside(int iFillMode, int winding, int crossings)
{
    return iFillMode == WINDING ? winding != 0 : (crossings % 2) == 1;
}

} // namespace

// An ellipse or polygon in its exact form. Coordinates are 64-bit, so a shape moved beyond the int
// range and back keeps its outline; they are cut to int only when spans or a box are made.
struct CRgn::Shape
{
    bool bEllipse = false;
    // Polygon: its non-horizontal edges, fill mode and vertex rows, sorted and unique.
    std::vector<Edge> edges;
    int iFillMode = WINDING;
    std::vector<std::int64_t> rows;
    // Ellipse: its rectangle, in order and not empty; for a polygon, the rows it spans.
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    // Pixel (x, y) of the ellipse: in doubled coordinates about the centre its centre is (X, Y)
    // with X = 2x + 1 - (left + right); inside when (X / width)^2 + (Y / height)^2 <= 1.
    bool InEllipse(std::int64_t x, std::int64_t y) const
    {
        const Wide w = right - left, h = bottom - top;
        const Wide X = 2 * Wide(x) + 1 - (Wide(left) + right);
        const Wide Y = 2 * Wide(y) + 1 - (Wide(top) + bottom);
        // The ellipse equation multiplied through by both squares, which avoids division. In a 4
        // by 4 ellipse at the origin, pixel (0, 0) has X = Y = -3 and gives 288 > 256, outside;
        // pixel (1, 0) has X = -1 and gives 160, inside.
        return X * X * h * h + Y * Y * w * w <= w * w * h * h;
    }

    // Counts the edges at or to the left of the pixel. It shares FirstPixelPast and Inside with
    // PolygonRow, so a point test and the rasterised spans agree.
    bool InPolygon(std::int64_t x, std::int64_t y) const
    {
        int winding = 0, crossings = 0;
        for (const Edge& e : edges)
            if (Active(e, y) && FirstPixelPast(e, y) <= x)
            {
                winding += e.direction;
                ++crossings;
            }
        return Inside(iFillMode, winding, crossings);
    }

    bool Contains(std::int64_t x, std::int64_t y) const
    {
        if (y < top || y >= bottom)
            return false;
        if (bEllipse)
            return x >= left && x < right && InEllipse(x, y);
        return InPolygon(x, y);
    }

    // Spans of row y into out, with crossings as working space.
    void EllipseRow(std::int64_t y, std::vector<Span>& out) const
    {
        // The inside pixels of a row are a run symmetric about the centre; find where it starts
        // between the left edge and the pixel nearest the centre.
        out.clear();
        const std::int64_t sumX = left + right;
        // The pixel just left of the centre, or on it; FloorDiv keeps that true for negative
        // coordinates. When even this pixel is outside, the row is empty.
        const std::int64_t innermost = static_cast<std::int64_t>(FloorDiv(sumX - 1, 2));
        if (!InEllipse(innermost, y))
            return;
        // Binary search in which hi is always an inside pixel and everything left of lo is
        // outside.
        std::int64_t lo = left, hi = innermost;
        while (lo < hi)
        {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (InEllipse(mid, y))
                hi = mid;
            else
                lo = mid + 1;
        }
        // Pixel x mirrors to sumX - 1 - x, so a run starting at lo ends before sumX - lo. In row 0
        // of the 4 by 4 ellipse lo is 1 and sumX is 4, giving [1, 3).
        out.push_back({Saturate(lo), Saturate(sumX - lo)});
    }

    void PolygonRow(std::int64_t y, std::vector<std::pair<Wide, int>>& crossings, std::vector<Span>& out) const
    {
        out.clear();
        crossings.clear();
        for (const Edge& e : edges)
            if (Active(e, y))
                crossings.emplace_back(FirstPixelPast(e, y), e.direction);
        // Sorted from left to right, the first i + 1 crossings are the edges passed before the gap
        // up to the next one, so running totals decide each gap. Two crossings at the same pixel
        // make an empty span, which AddSpan drops.
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i)
        {
            winding += crossings[i].second;
            if (Inside(iFillMode, winding, static_cast<int>(i + 1)))
                AddSpan(out, Saturate(crossings[i].first), Saturate(crossings[i + 1].first));
        }
    }

    // Marks the intervals between vertex rows whose active edges are all upright: every row of
    // such an interval is alike.
    void FindUprightIntervals()
    {
        // There is one flag per vertex row, though the last row starts no interval and its flag is
        // not read.
        upright.assign(rows.size(), 1);
        // No vertex lies strictly between two neighbouring rows, so an edge is active over the
        // whole interval or not at all, and comparing its ends is enough.
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            for (const Edge& e : edges)
                if (e.y0 <= rows[i] && e.y1 >= rows[i + 1] && e.x0 != e.x1)
                {
                    upright[i] = 0;
                    break;
                }
    }
    std::vector<char> upright;   // per interval [rows[i], rows[i + 1])

    // How many rows of [y0, y1) have to be walked one by one.
    std::int64_t SlantedRows(std::int64_t y0, std::int64_t y1) const
    {
        y0 = std::max(y0, top);
        y1 = std::min(y1, bottom);
        if (y0 >= y1)
            return 0;
        if (bEllipse)
            return y1 - y0;
        // Adds up the overlap of the clipped range with the slanted intervals. A polygon with
        // upright sides alone, such as a rectangle, gives 0 however tall it is.
        std::int64_t n = 0;
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (!upright[i])
                n += std::max<std::int64_t>(0, std::min(rows[i + 1], y1) - std::max(rows[i], y0));
        return n;
    }
};

namespace {

// Larger than any bottom row, so it drops out when Rasterise takes the minimum.
constexpr std::int64_t kNoChange = INT64_MAX;

// Walks one region's rows from top to bottom: the spans of a row and the next row where they
// may differ.
class CRowSource
{
public:
    CRowSource(const std::vector<Band>* pBands, const CRgn::Shape* pShape) : m_pBands(pBands), m_pShape(pShape) {}

    // y never decreases from one call to the next.
    const std::vector<Span>& SpansAt(std::int64_t y)
    {
        if (m_pBands)
        {
            // Moves to the first band that ends below row y. NextChange reads the same index, so
            // SpansAt must be called first for the same row.
            while (m_index < m_pBands->size() && (*m_pBands)[m_index].bottom <= y)
                ++m_index;
            // The returned reference points into the bands or into m_spans, which the next call
            // may overwrite.
            if (m_index < m_pBands->size() && (*m_pBands)[m_index].top <= y)
                return (*m_pBands)[m_index].spans;
            m_spans.clear();
            return m_spans;
        }
        if (y < m_pShape->top || y >= m_pShape->bottom)
            m_spans.clear();
        else if (m_pShape->bEllipse)
            m_pShape->EllipseRow(y, m_spans);
        else
            m_pShape->PolygonRow(y, m_crossings, m_spans);
        return m_spans;
    }

    std::int64_t NextChange(std::int64_t y)
    {
        if (m_pBands)
        {
            if (m_index >= m_pBands->size())
                return kNoChange;
            const Band& b = (*m_pBands)[m_index];
            // In a gap the spans change where the next band starts; within a band, where it ends.
            return y < b.top ? b.top : b.bottom;
        }
        if (y < m_pShape->top)
            return m_pShape->top;
        if (y >= m_pShape->bottom)
            return kNoChange;
        if (m_pShape->bEllipse)
            return y + 1;
        const std::vector<std::int64_t>& rows = m_pShape->rows;
        // The bound stops at the last interval, so rows[m_interval + 1] exists. A polygon shape
        // has at least two rows, because one without a sloping or upright edge is stored as empty
        // bands.
        while (m_interval + 2 < rows.size() && rows[m_interval + 1] <= y)
            ++m_interval;
        // An upright interval is skipped in one step, a slanted one row by row.
        return m_pShape->upright[m_interval] ? rows[m_interval + 1] : y + 1;
    }

private:
    const std::vector<Band>* m_pBands;
    const CRgn::Shape* m_pShape;
    size_t m_index = 0;
    size_t m_interval = 0;
    std::vector<Span> m_spans;
    std::vector<std::pair<Wide, int>> m_crossings;
};

} // namespace

// Stores bands after passing them through AddBand, so callers may hand in empty or joinable ones.
// They must be sorted from top to bottom.
void CRgn::Assign(std::vector<Band> bands)
{
    std::vector<Band> merged;
    merged.reserve(bands.size());
    for (Band& b : bands)
        AddBand(merged, b.top, b.bottom, std::move(b.spans));
    m_pBands = std::make_shared<const std::vector<Band>>(std::move(merged));
    m_pShape.reset();
    m_bCreated = true;
}

void CRgn::AssignShape(std::shared_ptr<const Shape> pShape)
{
    m_pShape = std::move(pShape);
    m_pBands.reset();
    m_bCreated = true;
}

// Stored bands come back whole, including rows outside the asked range; a shape is rasterised
// afresh for that range on each call. Null means that there is no region or that the shape takes
// too much work, so callers must test for it.
std::shared_ptr<const std::vector<CRgn::Band>> CRgn::BandsFor(long long y0, long long y1) const
{
    if (m_pBands)
        return m_pBands;
    std::vector<Band> bands;
    if (!m_pShape || !Rasterise(this, nullptr, RGN_COPY, y0, y1, bands))
        return nullptr;
    return std::make_shared<const std::vector<Band>>(std::move(bands));
}

// Combines one or two regions over the rows [y0, y1) and appends the result to bands. When it
// refuses, it does so before adding anything.
bool CRgn::Rasterise(const CRgn* pA, const CRgn* pB, int iMode, long long y0, long long y1, std::vector<Band>& bands)
{
    // Only the rows that can hold the result are looked at.
    long long topA, bottomA, topB = 0, bottomB = 0;
    pA->GetRowExtent(topA, bottomA);
    if (pB)
        pB->GetRowExtent(topB, bottomB);
    long long top = topA, bottom = bottomA;
    if (iMode == RGN_AND)
    {
        // Only rows present in both regions can hold a common pixel. For RGN_DIFF and RGN_COPY the
        // first region's rows are enough.
        top = std::max(topA, topB);
        bottom = std::min(bottomA, bottomB);
    }
    else if (iMode != RGN_DIFF && iMode != RGN_COPY && topB < bottomB)
    {
        // An empty region reports rows 0 to 0, which must not stretch the range to row 0.
        top = topA < bottomA ? std::min(topA, topB) : topB;
        bottom = topA < bottomA ? std::max(bottomA, bottomB) : bottomB;
    }
    // Band rows are int, while a moved shape may lie beyond that range.
    top = std::max({top, y0, static_cast<long long>(INT_MIN)});
    bottom = std::min({bottom, y1, static_cast<long long>(INT_MAX)});

    // Refuse at once what would take too long, before walking any row.
    std::int64_t slantedRows = 0, edges = 1;
    for (const CRgn* pRgn : {pA, pB})
        if (pRgn && pRgn->m_pShape)
        {
            slantedRows += pRgn->m_pShape->SlantedRows(top, bottom);
            edges += std::int64_t(pRgn->m_pShape->edges.size());
        }
    // The edge count starts at 1, so an ellipse's rows are counted too. 10000 slanted rows with
    // 4000 edges make 40010000 steps, more than 2^25 = 33554432, and are refused.
    if (slantedRows > MAX_REGION_ROWS || slantedRows * edges > kMaxPolygonWork)
        return false;

    static const std::vector<Band> kNoBands;
    CRowSource a(pA->m_pShape ? nullptr : pA->m_pBands.get(), pA->m_pShape.get());
    // Without a second region an empty band list stands in, so the loop needs no special case.
    CRowSource b(pB && !pB->m_pShape ? pB->m_pBands.get() : (pB ? nullptr : &kNoBands), pB ? pB->m_pShape.get() : nullptr);
    std::vector<int> xs;
    std::vector<Span> spans;
    for (std::int64_t y = top; y < bottom;)
    {
        CombineSpans(a.SpansAt(y), b.SpansAt(y), iMode, xs, spans);
        // The spans hold until the nearest change in either source. That row lies below y, so the
        // loop advances.
        const std::int64_t next = std::min<std::int64_t>({a.NextChange(y), b.NextChange(y), bottom});
        if (!spans.empty())
        {
            // Joins like AddBand but copies the spans, because the vector is used again for the
            // next rows.
            if (!bands.empty() && bands.back().bottom == y && bands.back().spans == spans)
                bands.back().bottom = static_cast<int>(next);
            else
                bands.push_back({static_cast<int>(y), static_cast<int>(next), spans});
        }
        y = next;
    }
    return true;
}

// The rows from the first to the last that may hold pixels, exclusive at the bottom. An empty
// region gives 0 and 0, so callers compare top with bottom.
void CRgn::GetRowExtent(long long& top, long long& bottom) const
{
    top = bottom = 0;
    if (m_pShape)
    {
        top = m_pShape->top;
        bottom = m_pShape->bottom;
    }
    else if (m_pBands && !m_pBands->empty())
    {
        top = m_pBands->front().top;
        bottom = m_pBands->back().bottom;
    }
}

// Corners may come in any order. A zero width or height still succeeds and makes a created, empty
// region.
bool CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    std::vector<Band> bands;
    if (left < right && top < bottom)
        bands.push_back({top, bottom, {{left, right}}});
    Assign(std::move(bands));
    return true;
}

bool CRgn::CreateRectRgnIndirect(const CRect& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }

bool CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
    {
        // A shape must have a width and a height above zero, so a flat ellipse becomes empty
        // bands.
        Assign({});
        return true;
    }
    auto pShape = std::make_shared<Shape>();
    pShape->bEllipse = true;
    pShape->left = left;
    pShape->top = top;
    pShape->right = right;
    pShape->bottom = bottom;
    AssignShape(std::move(pShape));
    return true;
}

bool CRgn::CreateEllipticRgnIndirect(const CRect& rect)
{
    return CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom);
}

bool CRgn::CreatePolygonRgn(const CPoint* pPoints, int iCount, int iFillMode)
{
    // Two points are accepted: the line there and back crosses each row twice at the same pixel,
    // so the region has no pixels.
    if (!pPoints || iCount < 2 || (iFillMode != ALTERNATE && iFillMode != WINDING))
        return false;
    auto pShape = std::make_shared<Shape>();
    pShape->iFillMode = iFillMode;
    pShape->edges.reserve(iCount);
    pShape->rows.reserve(iCount);
    for (int i = 0; i < iCount; ++i)
    {
        const CPoint p = pPoints[i];
        // The remainder joins the last point to the first and closes the outline.
        const CPoint q = pPoints[(i + 1) % iCount];
        pShape->rows.push_back(p.y);
        if (p.y == q.y)
            continue;   // horizontal edges change no row's crossings
        // Edges are stored running downwards, as Active and FirstPixelPast expect; the sign keeps
        // the original direction for the winding count.
        if (p.y < q.y)
            pShape->edges.push_back({p.x, p.y, q.x, q.y, +1});
        else
            pShape->edges.push_back({q.x, q.y, p.x, p.y, -1});
    }
    std::vector<std::int64_t>& rows = pShape->rows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // All points lie on one row, which encloses nothing.
    if (pShape->edges.empty())
    {
        Assign({});
        return true;
    }
    pShape->top = rows.front();
    pShape->bottom = rows.back();
    // Needs the sorted, unique rows and the edges, and must run before AssignShape, which keeps
    // the shape as const.
    pShape->FindUprightIntervals();
    AssignShape(std::move(pShape));
    return true;
}

// Replaces this region with the combination and returns the kind of the result. On RGN_ERROR this
// region is unchanged. RGN_COPY ignores the second source, which may then be null.
int CRgn::CombineRgn(const CRgn* pRgnA, const CRgn* pRgnB, int iMode)
{
    if (!pRgnA || !pRgnA->m_bCreated || iMode < RGN_AND || iMode > RGN_COPY)
        return RGN_ERROR;
    if (iMode != RGN_COPY && (!pRgnB || !pRgnB->m_bCreated))
        return RGN_ERROR;
    std::vector<Band> bands;
    // Either source may be this region: it is replaced only once the result is complete.
    if (!Rasterise(pRgnA, iMode == RGN_COPY ? nullptr : pRgnB, iMode, LLONG_MIN, LLONG_MAX, bands))
        return RGN_ERROR;
    Assign(std::move(bands));
    return GetRgnBox(nullptr);
}

bool CRgn::PtInRegion(int x, int y) const
{
    if (!m_bCreated)
        return false;
    if (m_pShape)
        return m_pShape->Contains(x, y);
    const std::vector<Band>& bands = *m_pBands;
    // Finds the first band ending below row y, which holds y unless it starts further down. With
    // bands [0, 5) and [8, 10), row 6 finds the second, whose top of 8 shows that 6 lies in the
    // gap. The spans are searched the same way by their right ends.
    const auto band = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (band == bands.end() || band->top > y)
        return false;
    const auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                       [](int v, const Span& s) { return v < s.right; });
    return span != band->spans.end() && span->left <= x;
}

bool CRgn::PtInRegion(CPoint pt) const { return PtInRegion(pt.x, pt.y); }

bool CRgn::IsEmpty() const
{
    if (!m_bCreated)
        return true;
    const auto pBands = BandsFor(LLONG_MIN, LLONG_MAX);
    // A shape that takes too much work to rasterise counts as not empty.
    return pBands && pBands->empty();
}

int CRgn::GetRgnBox(CRect* pRect) const
{
    if (pRect)
        pRect->SetRectEmpty();
    if (!m_bCreated)
        return RGN_ERROR;
    const auto pBands = BandsFor(LLONG_MIN, LLONG_MAX);
    // Null can only come from a shape here, since a created region without one has bands.
    if (!pBands)
    {
        // Too tall to look at row by row: the shape's own rows and columns bound it.
        if (pRect)
        {
            std::int64_t left = m_pShape->left, right = m_pShape->right;
            if (!m_pShape->bEllipse)
            {
                // Creating a polygon leaves the shape's left and right unset by its points, so the
                // columns are taken from the edges. This box may be wider than the pixels really
                // covered.
                left = INT_MAX;
                right = INT_MIN;
                for (const Edge& e : m_pShape->edges)
                {
                    left = std::min({left, e.x0, e.x1});
                    right = std::max({right, e.x0 + 1, e.x1 + 1});
                }
            }
            *pRect = CRect(Saturate(left), Saturate(m_pShape->top), Saturate(right), Saturate(m_pShape->bottom));
        }
        return COMPLEXREGION;
    }
    const std::vector<Band>& bands = *pBands;
    if (bands.empty())
        return NULLREGION;
    if (pRect)
    {
        // Starts inverted so that the first band sets both sides; top and bottom follow from the
        // order of the bands.
        CRect box(INT_MAX, bands.front().top, INT_MIN, bands.back().bottom);
        for (const Band& b : bands)
        {
            box.left = std::min(box.left, b.spans.front().left);
            box.right = std::max(box.right, b.spans.back().right);
        }
        *pRect = box;
    }
    // One band with one span is a plain rectangle.
    return bands.size() == 1 && bands.front().spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_bCreated || (dx == 0 && dy == 0))
        return;
    if (m_pShape)
    {
        // Works on a copy, because the held shape is const and may be shared.
        auto pMoved = std::make_shared<Shape>(*m_pShape);
        pMoved->left += dx;
        pMoved->right += dx;
        pMoved->top += dy;
        pMoved->bottom += dy;
        // Edges, rows and bounds must move by the same amount. The upright flags stay valid, as a
        // shift changes no slope and no order of rows.
        for (Edge& e : pMoved->edges)
        {
            e.x0 += dx;
            e.x1 += dx;
            e.y0 += dy;
            e.y1 += dy;
        }
        for (std::int64_t& row : pMoved->rows)
            row += dy;
        AssignShape(std::move(pMoved));
        return;
    }
    std::vector<Band> bands;
    for (const Band& b : *m_pBands)
    {
        // The sum is formed in 128 bits and then clamped. A band pushed against the limit can end
        // up with no rows, and Assign drops it.
        Band moved{Saturate(Wide(b.top) + dy), Saturate(Wide(b.bottom) + dy), {}};
        for (const Span& s : b.spans)
            AddSpan(moved.spans, Saturate(Wide(s.left) + dx), Saturate(Wide(s.right) + dx));
        bands.push_back(std::move(moved));
    }
    Assign(std::move(bands));
}

// Compares pixels, not the way the regions were made: a polygon in the form of a rectangle equals
// that rectangle's region. Two created, empty regions are equal. A region not created, or one
// whose shape is refused by Rasterise, equals nothing, not even itself.
bool CRgn::EqualRgn(const CRgn& other) const
{
    if (!m_bCreated || !other.m_bCreated)
        return false;
    const auto pA = BandsFor(LLONG_MIN, LLONG_MAX);
    const auto pB = other.BandsFor(LLONG_MIN, LLONG_MAX);
    if (!pA || !pB)
        return false;
    const std::vector<Band>& a = *pA;
    const std::vector<Band>& b = *pB;
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].top != b[i].top || a[i].bottom != b[i].bottom || a[i].spans != b[i].spans)
            return false;
    return true;
}

// Returns the region to the state before any Create call and may be followed by a new one; false
// when there was nothing to delete.
bool CRgn::DeleteObject()
{
    if (!m_bCreated)
        return false;
    m_bCreated = false;
    m_pBands.reset();
    m_pShape.reset();
    return true;
}
