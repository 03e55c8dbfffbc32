#include "platform/Region.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

using Span = CRgn::Span;
using Band = CRgn::Band;
using Wide = __int128;

// A polygon's slanted rows cost one pass over its edges each; beyond this much work the region
// is refused rather than leaving a hit test hanging.
constexpr std::int64_t kMaxPolygonWork = std::int64_t(1) << 25;

Wide FloorDiv(Wide num, Wide den)
{
    Wide q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0)))
        --q;
    return q;
}

Wide CeilDiv(Wide num, Wide den) { return -FloorDiv(-num, den); }

int Saturate(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

bool Apply(int iMode, bool a, bool b)
{
    switch (iMode)
    {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

// Appends [left, right) to sorted spans, joining it to the last one when they touch.
void AddSpan(std::vector<Span>& spans, int left, int right)
{
    if (left >= right)
        return;
    if (!spans.empty() && spans.back().right >= left)
        spans.back().right = std::max(spans.back().right, right);
    else
        spans.push_back({left, right});
}

std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, int iMode)
{
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a)
        xs.insert(xs.end(), {s.left, s.right});
    for (const Span& s : b)
        xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<Span> out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
        const int x0 = xs[i];
        while (ia < a.size() && a[ia].right <= x0)
            ++ia;
        while (ib < b.size() && b[ib].right <= x0)
            ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x0;
        const bool inB = ib < b.size() && b[ib].left <= x0;
        if (Apply(iMode, inA, inB))
            AddSpan(out, x0, xs[i + 1]);
    }
    return out;
}

const std::vector<Span>* SpansAt(const std::vector<Band>& bands, size_t& index, int y)
{
    while (index < bands.size() && bands[index].bottom <= y)
        ++index;
    if (index < bands.size() && bands[index].top <= y)
        return &bands[index].spans;
    return nullptr;
}

struct Edge
{
    std::int64_t x0, y0, x1, y1;   // y0 < y1
    int direction;                 // +1 running down the screen, -1 up
};

// Spans of the polygon on row y, sampled at the pixel centres.
std::vector<Span> PolygonRow(const std::vector<Edge>& edges, int y, int iFillMode)
{
    std::vector<std::pair<int, int>> crossings;   // (first pixel past the edge, direction)
    for (const Edge& e : edges)
    {
        if (!(e.y0 <= y && y < e.y1))
            continue;
        const Wide dy = e.y1 - e.y0;
        const Wide dx = e.x1 - e.x0;
        // The pixel x lies past the edge when x + 0.5 >= the edge's x at y + 0.5, so a centre
        // exactly on the edge falls on the right-hand side of it: left edges are inside, right
        // ones outside.
        const Wide num = (2 * Wide(e.x0) - 1) * dy + (2 * Wide(y) + 1 - 2 * Wide(e.y0)) * dx;
        crossings.emplace_back(static_cast<int>(CeilDiv(num, 2 * dy)), e.direction);
    }
    std::sort(crossings.begin(), crossings.end());
    std::vector<Span> spans;
    int winding = 0;
    for (size_t i = 0; i < crossings.size(); ++i)
    {
        winding += crossings[i].second;
        const bool inside = iFillMode == WINDING ? winding != 0 : ((i + 1) % 2) == 1;
        if (inside && i + 1 < crossings.size())
            AddSpan(spans, crossings[i].first, crossings[i + 1].first);
    }
    return spans;
}

void AddBand(std::vector<Band>& bands, int top, int bottom, std::vector<Span> spans)
{
    if (top >= bottom || spans.empty())
        return;
    if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans)
        bands.back().bottom = bottom;
    else
        bands.push_back({top, bottom, std::move(spans)});
}

} // namespace

void CRgn::Assign(std::vector<Band> bands)
{
    std::vector<Band> merged;
    merged.reserve(bands.size());
    for (Band& b : bands)
        AddBand(merged, b.top, b.bottom, std::move(b.spans));
    m_pBands = std::make_shared<const std::vector<Band>>(std::move(merged));
    m_bCreated = true;
}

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
    const std::int64_t width = std::int64_t(right) - left;
    const std::int64_t height = std::int64_t(bottom) - top;
    if (height > MAX_REGION_ROWS)
        return false;
    std::vector<Band> bands;
    if (width > 0 && height > 0)
    {
        // In doubled coordinates about the centre a pixel centre is (X, Y) with
        // X = 2x + 1 - (left + right); it is inside when (X / width)^2 + (Y / height)^2 <= 1.
        const Wide a2 = Wide(width) * width;
        const Wide b2 = Wide(height) * height;
        const std::int64_t sumX = std::int64_t(left) + right;
        const auto inside = [&](std::int64_t x, std::int64_t Y) {
            const Wide X = 2 * Wide(x) + 1 - sumX;
            return X * X * b2 + Wide(Y) * Y * a2 <= a2 * b2;
        };
        // The pixel nearest the centre on the left half; the inside pixels of a row are a run
        // symmetric about the centre.
        const std::int64_t innermost = FloorDiv(sumX - 1, 2);
        for (std::int64_t y = top; y < bottom; ++y)
        {
            const std::int64_t Y = 2 * y + 1 - (std::int64_t(top) + bottom);
            std::vector<Span> spans;
            if (inside(innermost, Y))
            {
                std::int64_t lo = left, hi = innermost;   // first inside pixel lies in [lo, hi]
                while (lo < hi)
                {
                    const std::int64_t mid = lo + (hi - lo) / 2;
                    if (inside(mid, Y))
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                spans.push_back({Saturate(lo), Saturate(sumX - lo)});
            }
            AddBand(bands, static_cast<int>(y), static_cast<int>(y + 1), std::move(spans));
        }
    }
    Assign(std::move(bands));
    return true;
}

bool CRgn::CreateEllipticRgnIndirect(const CRect& rect)
{
    return CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom);
}

bool CRgn::CreatePolygonRgn(const CPoint* pPoints, int iCount, int iFillMode)
{
    if (!pPoints || iCount < 2 || (iFillMode != ALTERNATE && iFillMode != WINDING))
        return false;
    std::vector<Edge> edges;
    std::vector<int> events;
    for (int i = 0; i < iCount; ++i)
    {
        const CPoint p = pPoints[i];
        const CPoint q = pPoints[(i + 1) % iCount];
        events.push_back(p.y);
        if (p.y == q.y)
            continue;   // horizontal edges change no row's crossings
        if (p.y < q.y)
            edges.push_back({p.x, p.y, q.x, q.y, +1});
        else
            edges.push_back({q.x, q.y, p.x, p.y, -1});
    }
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());

    // Between two vertex rows the same edges are active; when all of them are vertical every row
    // there is alike and one band serves. Only the other rows are walked one by one.
    const auto allVertical = [&](int ya, int yb) {
        for (const Edge& e : edges)
            if (e.y0 <= ya && e.y1 >= yb && e.x0 != e.x1)
                return false;
        return true;
    };
    std::int64_t work = 0;
    std::int64_t rows = 0;
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (!allVertical(events[i], events[i + 1]))
        {
            rows += std::int64_t(events[i + 1]) - events[i];
            work += (std::int64_t(events[i + 1]) - events[i]) * std::int64_t(edges.size());
        }
    if (rows > MAX_REGION_ROWS || work > kMaxPolygonWork)
        return false;

    std::vector<Band> bands;
    for (size_t i = 0; i + 1 < events.size(); ++i)
    {
        const int ya = events[i];
        const int yb = events[i + 1];
        if (allVertical(ya, yb))
            AddBand(bands, ya, yb, PolygonRow(edges, ya, iFillMode));
        else
            for (std::int64_t y = ya; y < yb; ++y)
                AddBand(bands, static_cast<int>(y), static_cast<int>(y + 1),
                        PolygonRow(edges, static_cast<int>(y), iFillMode));
    }
    Assign(std::move(bands));
    return true;
}

int CRgn::CombineRgn(const CRgn* pRgnA, const CRgn* pRgnB, int iMode)
{
    if (!pRgnA || !pRgnA->m_bCreated || iMode < RGN_AND || iMode > RGN_COPY)
        return RGN_ERROR;
    if (iMode == RGN_COPY)
    {
        const std::shared_ptr<const std::vector<Band>> pBands = pRgnA->m_pBands;
        m_pBands = pBands;
        m_bCreated = true;
        return GetRgnBox(nullptr);
    }
    if (!pRgnB || !pRgnB->m_bCreated)
        return RGN_ERROR;
    // Hold both sources: either may be this region, which is replaced below.
    const std::shared_ptr<const std::vector<Band>> pA = pRgnA->m_pBands;
    const std::shared_ptr<const std::vector<Band>> pB = pRgnB->m_pBands;
    std::vector<int> ys;
    for (const auto* pBands : {pA.get(), pB.get()})
        for (const Band& b : *pBands)
            ys.insert(ys.end(), {b.top, b.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    static const std::vector<Span> kNone;
    std::vector<Band> bands;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i)
    {
        const std::vector<Span>* pSpansA = SpansAt(*pA, ia, ys[i]);
        const std::vector<Span>* pSpansB = SpansAt(*pB, ib, ys[i]);
        bands.push_back({ys[i], ys[i + 1], CombineSpans(pSpansA ? *pSpansA : kNone, pSpansB ? *pSpansB : kNone, iMode)});
    }
    Assign(std::move(bands));
    return GetRgnBox(nullptr);
}

bool CRgn::PtInRegion(int x, int y) const
{
    if (!m_bCreated)
        return false;
    const std::vector<Band>& bands = *m_pBands;
    const auto band = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.bottom; });
    if (band == bands.end() || band->top > y)
        return false;
    const auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                       [](int v, const Span& s) { return v < s.right; });
    return span != band->spans.end() && span->left <= x;
}

bool CRgn::PtInRegion(CPoint pt) const { return PtInRegion(pt.x, pt.y); }

bool CRgn::IsEmpty() const { return !m_bCreated || m_pBands->empty(); }

int CRgn::GetRgnBox(CRect* pRect) const
{
    if (!m_bCreated)
    {
        if (pRect)
            pRect->SetRectEmpty();
        return RGN_ERROR;
    }
    const std::vector<Band>& bands = *m_pBands;
    if (bands.empty())
    {
        if (pRect)
            pRect->SetRectEmpty();
        return NULLREGION;
    }
    if (pRect)
    {
        CRect box(INT_MAX, bands.front().top, INT_MIN, bands.back().bottom);
        for (const Band& b : bands)
        {
            box.left = std::min(box.left, b.spans.front().left);
            box.right = std::max(box.right, b.spans.back().right);
        }
        *pRect = box;
    }
    return bands.size() == 1 && bands.front().spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_bCreated || (dx == 0 && dy == 0))
        return;
    std::vector<Band> bands;
    for (const Band& b : *m_pBands)
    {
        Band moved{Saturate(std::int64_t(b.top) + dy), Saturate(std::int64_t(b.bottom) + dy), {}};
        for (const Span& s : b.spans)
            AddSpan(moved.spans, Saturate(std::int64_t(s.left) + dx), Saturate(std::int64_t(s.right) + dx));
        bands.push_back(std::move(moved));
    }
    Assign(std::move(bands));
}

bool CRgn::EqualRgn(const CRgn& other) const
{
    if (!m_bCreated || !other.m_bCreated)
        return false;
    const std::vector<Band>& a = *m_pBands;
    const std::vector<Band>& b = *other.m_pBands;
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].top != b[i].top || a[i].bottom != b[i].bottom || a[i].spans != b[i].spans)
            return false;
    return true;
}

bool CRgn::DeleteObject()
{
    if (!m_bCreated)
        return false;
    m_bCreated = false;
    m_pBands.reset();
    return true;
}
