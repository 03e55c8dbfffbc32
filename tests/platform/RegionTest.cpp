/*
 * Checks CRgn as a set of pixels: which points belong to a shape, how shapes combine and which
 * kind of region each call reports. Rect and Polygon build regions, and CountPixels measures them
 * through GetRgnBox and PtInRegion. Shapes are compared with regions of known content, with their
 * own mirror image or with their combined form. The last test goes to the limits of the coordinate
 * range, where some combinations have to fail.
 */
#include "platform/Region.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Asks about every pixel of the bounding box, whose right and bottom edges are exclusive. The time
// grows with the area of the box, so this is for small regions only.
int CountPixels(const CRgn& rgn)
{
    CRect box;
    rgn.GetRgnBox(&box);
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            n += rgn.PtInRegion(x, y) ? 1 : 0;
    return n;
}

CRgn Rect(int l, int t, int r, int b)
{
    CRgn rgn;
    rgn.CreateRectRgn(l, t, r, b);
    return rgn;
}

// A failed creation is recorded by EXPECT, and the region is still returned, so the caller's
// checks run as well.
CRgn Polygon(const std::vector<CPoint>& points, int mode = WINDING)
{
    CRgn rgn;
    EXPECT_TRUE(rgn.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), mode));
    return rgn;
}

TEST(Region, RectangleEdges)
{
    const CRgn rgn = Rect(10, 20, 30, 40);
    struct Case { int x, y; bool inside; };
    // Left and top edges belong to the rectangle, right and bottom do not: x runs from 10 to 29
    // and y from 20 to 39.
    static const Case cases[] = {
        {10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false}, {9, 25, false}, {15, 19, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgn.PtInRegion(c.x, c.y), c.inside) << c.x << "," << c.y;
    CRect box;
    EXPECT_EQ(rgn.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 20, 30, 40));
    EXPECT_TRUE(Rect(30, 40, 10, 20).EqualRgn(rgn));   // inverted corners are put in order
    EXPECT_TRUE(Rect(5, 5, 5, 9).IsEmpty());
    EXPECT_EQ(Rect(5, 5, 5, 9).GetRgnBox(nullptr), NULLREGION);
}

TEST(Region, PolygonsMatchRectanglesAndSplitExactly)
{
    EXPECT_TRUE(Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).EqualRgn(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(Polygon({{0, 10}, {10, 10}, {10, 0}, {0, 0}}).EqualRgn(Rect(0, 0, 10, 10)));   // either turning sense
    // Huge upright rectangles cost nothing: their rows are all alike.
    EXPECT_TRUE(Polygon({{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                         {-2000000000, 2000000000}})
                    .PtInRegion(1999999999, -2000000000));

    // The diagonal runs through pixel centres: each of them belongs to exactly one half.
    const CRgn upper = Polygon({{0, 0}, {10, 0}, {10, 10}});
    // Pixel centres such as (3.5, 3.5) lie on the shared edge. An empty AND shows that no pixel is
    // in both halves, and an XOR equal to the full square shows that none is lost, hence the sum
    // of 100.
    const CRgn lower = Polygon({{0, 0}, {10, 10}, {0, 10}});
    CRgn both;
    EXPECT_EQ(both.CombineRgn(&upper, &lower, RGN_AND), NULLREGION);
    EXPECT_EQ(both.CombineRgn(&upper, &lower, RGN_XOR), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(Rect(0, 0, 10, 10)));
    EXPECT_EQ(CountPixels(upper) + CountPixels(lower), 100);
}

TEST(Region, FillModes)
{
    // A five-pointed star drawn in one stroke: its middle is wound twice.
    const std::vector<CPoint> star = {{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
    // At (50, 50) the winding number is two in size. WINDING takes any value but zero as inside,
    // while ALTERNATE takes only odd crossings. The tip at (50, 10) is wound once and is inside in
    // both modes.
    EXPECT_TRUE(Polygon(star, WINDING).PtInRegion(50, 50));
    EXPECT_FALSE(Polygon(star, ALTERNATE).PtInRegion(50, 50));
    EXPECT_TRUE(Polygon(star, ALTERNATE).PtInRegion(50, 10));
    EXPECT_FALSE(Polygon(star, WINDING).PtInRegion(5, 80));

    CRgn rgn;
    // Points on one line, or just two points, enclose no area. That still counts as success, with
    // an empty region. A single point, a null array or an unknown mode makes the creation fail.
    const CPoint flat[] = {{0, 5}, {10, 5}, {20, 5}};
    EXPECT_TRUE(rgn.CreatePolygonRgn(flat, 3, WINDING));
    EXPECT_TRUE(rgn.IsEmpty());
    const CPoint two[] = {{0, 0}, {10, 10}};
    EXPECT_TRUE(rgn.CreatePolygonRgn(two, 2, WINDING));
    EXPECT_TRUE(rgn.IsEmpty());
    EXPECT_FALSE(rgn.CreatePolygonRgn(two, 1, WINDING));
    EXPECT_FALSE(rgn.CreatePolygonRgn(nullptr, 4, WINDING));
    EXPECT_FALSE(rgn.CreatePolygonRgn(two, 2, 7));
}

TEST(Region, Ellipses)
{
    CRgn circle;
    ASSERT_TRUE(circle.CreateEllipticRgn(0, 0, 10, 10));
    CRect box;
    EXPECT_EQ(circle.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    EXPECT_TRUE(circle.PtInRegion(0, 5));
    EXPECT_TRUE(circle.PtInRegion(9, 4));
    EXPECT_FALSE(circle.PtInRegion(10, 5));
    EXPECT_FALSE(circle.PtInRegion(0, 0));
    // Turning the circle by 180 degrees must give the same pixels: (0, 5) goes with (9, 4).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(circle.PtInRegion(x, y), circle.PtInRegion(9 - x, 9 - y)) << x << "," << y;

    // The rotation zones round a box's corners: 24 pixels across.
    CRgn zone;
    ASSERT_TRUE(zone.CreateEllipticRgn(88, 88, 112, 112));
    // The radius is 12, so the area is about 452. Counts from 433 to 472 pass, which leaves room
    // for the rounding at the rim.
    EXPECT_NEAR(CountPixels(zone), M_PI * 144, 20);
    EXPECT_TRUE(zone.PtInRegion(100, 88));
    EXPECT_TRUE(zone.PtInRegion(88, 100));
    EXPECT_FALSE(zone.PtInRegion(112, 100));

    CRgn flat;
    EXPECT_TRUE(flat.CreateEllipticRgn(0, 0, 10, 0));
    EXPECT_TRUE(flat.IsEmpty());
}

TEST(Region, Combinations)
{
    const CRgn a = Rect(0, 0, 10, 10);
    const CRgn b = Rect(5, 5, 15, 15);
    struct Case { int mode, kind, pixels; bool at2, at7, at12; };
    // The squares of 100 pixels overlap in 5 x 5 = 25. OR has 100 + 100 - 25 = 175, XOR 175 - 25 =
    // 150 and DIFF 100 - 25 = 75. COPY takes the first source and ignores the second.
    static const Case cases[] = {
        //  mode      kind            pixels  (2,2)  (7,7)  (12,12)
        {RGN_AND,  SIMPLEREGION,   25,     false, true,  false},
        {RGN_OR,   COMPLEXREGION,  175,    true,  true,  true},
        {RGN_XOR,  COMPLEXREGION,  150,    true,  false, true},
        {RGN_DIFF, COMPLEXREGION,  75,     true,  false, false},
        {RGN_COPY, SIMPLEREGION,   100,    true,  true,  false},
    };
    for (const Case& c : cases)
    {
        CRgn out;
        EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(CountPixels(out), c.pixels) << c.mode;
        EXPECT_EQ(out.PtInRegion(2, 2), c.at2) << c.mode;
        EXPECT_EQ(out.PtInRegion(7, 7), c.at7) << c.mode;
        EXPECT_EQ(out.PtInRegion(12, 12), c.at12) << c.mode;
    }

    CRgn touching;
    const CRgn right = Rect(10, 0, 20, 10);
    // Column 10 belongs to the right square only, so the two share an edge but no pixel.
    EXPECT_EQ(touching.CombineRgn(&a, &right, RGN_AND), NULLREGION);
    EXPECT_EQ(touching.CombineRgn(&a, &right, RGN_OR), SIMPLEREGION);   // joined into one rectangle

    CRgn self = Rect(0, 0, 10, 10);   // a source may be the target itself
    EXPECT_EQ(self.CombineRgn(&self, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(self.PtInRegion(7, 7));
    EXPECT_TRUE(self.PtInRegion(7, 2));

    // A region that was never created is not the same as an empty one: as a source it makes the
    // combination fail. So do mode 0 and a null second source with RGN_AND.
    CRgn never;
    CRgn target = Rect(1, 1, 2, 2);
    EXPECT_EQ(target.CombineRgn(&a, &never, RGN_AND), RGN_ERROR);
    EXPECT_EQ(target.CombineRgn(&never, &a, RGN_OR), RGN_ERROR);
    EXPECT_EQ(target.CombineRgn(&a, &b, 0), RGN_ERROR);
    EXPECT_EQ(target.CombineRgn(&a, nullptr, RGN_AND), RGN_ERROR);
    EXPECT_TRUE(target.EqualRgn(Rect(1, 1, 2, 2)));   // unchanged by the failures
}

TEST(Region, ZonesOutsideABox)
{
    // A corner zone without the box it sits on, as the rotation handles are found.
    const CRgn box = Polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    // A circle of radius 12 about the box's corner (0, 0). DIFF removes the quarter inside the
    // box, with (0, 0) and (5, 5), and keeps (5, -1) just above its top edge.
    CRgn zone;
    ASSERT_TRUE(zone.CreateEllipticRgn(-12, -12, 12, 12));
    EXPECT_EQ(zone.CombineRgn(&zone, &box, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(zone.PtInRegion(-5, -5));
    EXPECT_TRUE(zone.PtInRegion(5, -1));
    EXPECT_FALSE(zone.PtInRegion(5, 5));
    EXPECT_FALSE(zone.PtInRegion(0, 0));
}

TEST(Region, ShapesAndTheirBandsAgree)
{
    // A lone shape answers point tests from its outline; once combined it is held as bands.
    std::vector<CRgn> shapes;
    shapes.push_back(Polygon({{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}}, WINDING));
    shapes.push_back(Polygon({{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}}, ALTERNATE));
    shapes.push_back(Polygon({{13, -7}, {61, 21}, {40, 57}, {-8, 29}}));
    shapes.push_back(Polygon({{0, 0}, {30, 0}, {30, 30}, {10, 30}, {10, 10}, {0, 10}}));
    CRgn ellipse;
    ellipse.CreateEllipticRgn(-7, 3, 30, 20);
    shapes.push_back(ellipse);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        CRgn bands;
        // Two ways to the banded form: a copy, which needs no second source, and an OR with an
        // empty region, which must add nothing.
        ASSERT_NE(bands.CombineRgn(&shapes[i], nullptr, RGN_COPY), RGN_ERROR);
        CRgn viaOr;
        const CRgn none = Rect(0, 0, 0, 0);
        ASSERT_NE(viaOr.CombineRgn(&shapes[i], &none, RGN_OR), RGN_ERROR);
        CRect box;
        shapes[i].GetRgnBox(&box);
        // The margin of two pixels also catches bands that reach beyond the outline.
        box.InflateRect(2, 2);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
            {
                ASSERT_EQ(bands.PtInRegion(x, y), shapes[i].PtInRegion(x, y)) << "shape " << i << " at " << x << "," << y;
                ASSERT_EQ(viaOr.PtInRegion(x, y), shapes[i].PtInRegion(x, y)) << "shape " << i << " at " << x << "," << y;
            }
    }
}

TEST(Region, LifecycleAndLimits)
{
    CRgn rgn;
    EXPECT_FALSE(rgn.IsCreated());
    EXPECT_TRUE(rgn.IsEmpty());
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    // RGN_ERROR tells a region never created from an empty one, which reports NULLREGION, although
    // IsEmpty is true for both.
    EXPECT_EQ(rgn.GetRgnBox(nullptr), RGN_ERROR);
    EXPECT_FALSE(rgn.DeleteObject());

    rgn.CreateRectRgn(0, 0, 4, 4);
    rgn.OffsetRgn(10, -2);
    EXPECT_TRUE(rgn.EqualRgn(Rect(10, -2, 14, 2)));
    EXPECT_TRUE(rgn.DeleteObject());
    EXPECT_FALSE(rgn.IsCreated());

    // A slanted outline far too tall to turn into rows still answers point tests, and combines
    // where only a few of its rows matter; where all of them would, the combination fails.
    const CPoint tall[] = {{0, -2000000000}, {10, 2000000000}, {-10, 2000000000}};
    ASSERT_TRUE(rgn.CreatePolygonRgn(tall, 3, WINDING));
    EXPECT_TRUE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(8, 0));
    EXPECT_TRUE(rgn.PtInRegion(9, 1999999999));
    EXPECT_FALSE(rgn.IsEmpty());
    const CRgn small = Rect(-100, -100, 100, 100);
    CRgn out;
    EXPECT_EQ(out.CombineRgn(&rgn, &small, RGN_AND), SIMPLEREGION);   // those rows are all alike
    EXPECT_TRUE(out.PtInRegion(0, 99));
    EXPECT_FALSE(out.PtInRegion(0, 100));
    // The AND above needs only the 200 rows of the small square, but an OR has to keep every row
    // of the triangle.
    EXPECT_EQ(out.CombineRgn(&rgn, &small, RGN_OR), RGN_ERROR);
    CRgn huge;
    ASSERT_TRUE(huge.CreateEllipticRgn(0, -2000000000, 10, 2000000000));
    EXPECT_TRUE(huge.PtInRegion(5, 0));
    EXPECT_EQ(out.CombineRgn(&huge, &small, RGN_DIFF), RGN_ERROR);
    // The order of the sources decides: the small square minus the ellipse needs 200 rows, the
    // reverse nearly all rows of the ellipse. The ellipse spans x from 0 to 10 here, so (5, 0) is
    // cut out and (-5, 0) stays.
    EXPECT_EQ(out.CombineRgn(&small, &huge, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(out.PtInRegion(5, 0));
    EXPECT_TRUE(out.PtInRegion(-5, 0));

    // The width of this rectangle, 4294967295, does not fit in an int, so a point test that
    // subtracted the edges in int would overflow.
    const CRgn extreme = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(extreme.PtInRegion(INT_MIN, 0));
    EXPECT_FALSE(extreme.PtInRegion(INT_MAX, 0));
}

} // namespace
