// Shapes, lines and hit tests, rendered headless and checked at chosen pixels.
#include "rendering/GraphicsTestCanvas.h"

#include "rendering/Box.h"

#include <gtest/gtest.h>

namespace {

using kvtest::CTestCanvas;

// Drawings are made through CGraphics on a CTestCanvas, ended, and then read back pixel by pixel.
// Begin paints the whole canvas white, so a pixel that is not white was reached by the drawing;
// CountInked and Runs rest on that. The drawing calls therefore stand between Begin and End, and
// the pixel checks follow End. Hit tests and path building also run on a bare CGraphics without a
// target. Opaque shapes are compared exactly, while blended ones get a tolerance of 2 for
// rounding.
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

TEST(GraphicsShapes, BoxOutlineLiesInsideUnlessTooThick)
{
    // Pixels are judged at their centres. The left edge at 12 inks 10.5 to 13.5, which takes in
    // column 10 but not 9; the right edge at 108 inks 106.5 to 109.5, which takes in column 108
    // but not 109.
    CTestCanvas canvas(130, 80);
    canvas.Begin();
    // 100 x 50: an outline of 3 pulls the corners in by 2, to (12, 12)-(108, 58), so that the
    // outline (aliased, 1.5 either side of those edges) stays within the box's pixels.
    canvas.G().DrawBox(CBox(10, 10, 100, 50), BLUE, 3, RED, 1.0, LINE_STYLE_SOLID);
    canvas.End();
    EXPECT_TRUE(canvas.IsWhite(9, 35));
    EXPECT_TRUE(canvas.Is(10, 35, BLUE));
    EXPECT_TRUE(canvas.Is(12, 35, BLUE));
    EXPECT_TRUE(canvas.Is(108, 35, BLUE));
    EXPECT_TRUE(canvas.IsWhite(109, 35));
    EXPECT_TRUE(canvas.Is(60, 12, BLUE));
    EXPECT_TRUE(canvas.Is(60, 35, RED));

    // Pulled in by 2, a 5 x 5 box would have its sides at 12 and 13, with nothing left between
    // them. Its outline stays on 10 and 15 instead and spreads outwards: the right side inks 13.5
    // to 16.5, so column 17 is the first one checked as white.
    CTestCanvas small(30, 30);
    small.Begin();
    small.G().DrawBox(CBox(10, 10, 5, 5), BLUE, 3, RED, 0, LINE_STYLE_SOLID);   // drawn on its own corners
    small.End();
    EXPECT_TRUE(small.Is(10, 12, BLUE));
    EXPECT_TRUE(small.Is(15, 12, BLUE));
    EXPECT_TRUE(small.IsWhite(17, 12));
}

// A box without height or width draws neither fill nor outline, although both are asked for here,
// and that is no error: the status must still be GRAPHICS_ERROR_NONE afterwards.
TEST(GraphicsShapes, DegenerateBoxesDrawNothing)
{
    CTestCanvas canvas(40, 40);
    canvas.Begin();
    CBox flat(5, 5, 20, 0);
    CBox thin(5, 5, 0, 20);
    canvas.G().DrawBox(flat, BLUE, 3, RED, 1.0, LINE_STYLE_SOLID);
    canvas.G().DrawBox(thin, BLUE, 3, RED, 1.0, LINE_STYLE_SOLID);
    canvas.G().DrawBox(CBox(5, 5, 20, 20), BLUE, 0, RED, 0, LINE_STYLE_SOLID);   // nothing asked for
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 40, 40), 0);
    EXPECT_EQ(canvas.G().m_iErrorStatus, GRAPHICS_ERROR_NONE);
}

// Style 7 is none of the known line styles. DrawBox still draws an outline for it, whereas
// DrawLine draws nothing. The box ends at row 35, so rows 37 to 39 could only be inked by the
// line.
TEST(GraphicsShapes, BoxWithUnknownLineStyleStillHasItsOutline)
{
    CTestCanvas canvas(40, 40);
    canvas.Begin();
    canvas.G().DrawBox(CBox(5, 5, 30, 30), BLUE, 2, RED, 0, 7);
    canvas.G().DrawLine(CPoint(0, 38), CPoint(40, 38), BLACK, 2, 1.0, 7);   // a line has none
    canvas.End();
    EXPECT_TRUE(canvas.Is(6, 20, BLUE));
    EXPECT_EQ(canvas.CountInked(0, 37, 40, 40), 0);
}

// The arguments are two corners, not a corner and a size. Moved by half a unit, the sides run
// along 9.5 and 19.5, so a line one unit wide fills exactly columns and rows 9 and 19 and leaves
// 20 white.
TEST(GraphicsShapes, RectangleOutlineSitsHalfAUnitUpAndLeftOverABlackFill)
{
    CTestCanvas canvas(30, 30);
    canvas.Begin();
    canvas.G().DrawRectangle(10, 10, 20, 20, RED, 0.5);
    canvas.End();
    for (CPoint p : {CPoint(9, 15), CPoint(19, 15), CPoint(15, 9), CPoint(15, 19)})
        EXPECT_TRUE(canvas.Is(p.x, p.y, RED)) << p.x << "," << p.y;
    EXPECT_TRUE(canvas.IsWhite(20, 15));
    EXPECT_TRUE(canvas.IsWhite(15, 20));
    EXPECT_TRUE(canvas.Is(14, 14, RGB(128, 128, 128), 2)) << "half-transparent black whatever the outline colour";
}

// Counts the separate stretches of ink in row y from x0 up to but not including x1, and stores the
// number of inked pixels in pInked, which must not be null. A run is counted at its first pixel,
// so one that touches x0 counts too. White, ink, ink, white, ink gives 2 runs and 3 inked pixels.
int Runs(const CTestCanvas& canvas, int y, int x0, int x1, int* pInked)
{
    int runs = 0;
    *pInked = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x)
    {
        const bool inked = !canvas.IsWhite(x, y);
        *pInked += inked ? 1 : 0;
        runs += inked && !inRun ? 1 : 0;
        inRun = inked;
    }
    return runs;
}

TEST(GraphicsShapes, LineStylesAreMeasuredInLineWidths)
{
    // Width 4: dashes 8 long with 8 between, caps 2 beyond each end (12 of every 16 inked);
    // dots are round caps alone, 8 apart (half of the line inked).
    struct Case
    {
        int style;
        // Both bounds of each range are allowed values. The line is 180 long: dashes starting
        // every 16 make 12 at most, dots every 8 make 23, and a solid line with its two caps
        // reaches 184. The slack is for smoothed edges and for how the pattern ends.
        int minRuns, maxRuns;
        int minInked, maxInked;
    };
    const Case cases[] = {
        {LINE_STYLE_SOLID, 1, 1, 180, 184},
        {LINE_STYLE_DASHED, 11, 12, 125, 145},
        {LINE_STYLE_DOTTED, 22, 23, 75, 105},
    };
    for (const Case& c : cases)
    {
        CTestCanvas canvas(200, 40);
        canvas.Begin();
        EXPECT_TRUE(canvas.G().DrawLine(CPoint(10, 20), CPoint(190, 20), BLACK, 4, 1.0, c.style));
        canvas.End();
        int inked = 0;
        const int runs = Runs(canvas, 20, 0, 200, &inked);
        EXPECT_GE(runs, c.minRuns) << c.style;
        EXPECT_LE(runs, c.maxRuns) << c.style;
        EXPECT_GE(inked, c.minInked) << c.style;
        EXPECT_LE(inked, c.maxInked) << c.style;
        EXPECT_TRUE(canvas.IsWhite(100, 25)) << "4 wide: rows 18 to 21";
    }
}

// A quarter of black over white leaves three quarters of 255, which is 191.25.
TEST(GraphicsShapes, LineOpacityBlends)
{
    CTestCanvas canvas(40, 20);
    canvas.Begin();
    canvas.G().DrawLine(CPoint(5, 10), CPoint(35, 10), BLACK, 4, 0.25, LINE_STYLE_SOLID);
    canvas.End();
    EXPECT_TRUE(canvas.Is(20, 10, RGB(191, 191, 191), 2));
}

TEST(GraphicsShapes, CrossArmsEndOneShortOfTheArmBeforeTheCentre)
{
    CTestCanvas canvas(30, 30);
    canvas.Begin();
    canvas.G().DrawCross(CPoint(15, 15), 4, BLACK, 2);
    canvas.End();
    // Lines (15, 12)-(15, 19) and (12, 15)-(19, 15), each with round ends one unit beyond.
    EXPECT_FALSE(canvas.IsWhite(15, 18));
    EXPECT_FALSE(canvas.IsWhite(18, 15));
    EXPECT_FALSE(canvas.IsWhite(15, 12));
    // The upper arm starts at 12 and its cap reaches 11, so row 9 is blank; the right arm ends at
    // 19 and its cap reaches 20, so column 21 is blank.
    EXPECT_TRUE(canvas.IsWhite(15, 9));
    EXPECT_TRUE(canvas.IsWhite(21, 15));
    EXPECT_TRUE(canvas.IsWhite(19, 19));
}

TEST(GraphicsShapes, CirclesAndTurnedEllipses)
{
    CTestCanvas canvas(100, 100);
    canvas.Begin();
    // The 40 is a diameter: the circle's top is at row 30, not 10. With an outline 2 wide, ink
    // ends 21 from the centre, and (65, 35) lies just over 21 away.
    canvas.G().DrawCircle(CPoint(50, 50), 40, BLUE, 2, GREEN, 1.0);
    canvas.End();
    EXPECT_TRUE(canvas.Is(50, 50, GREEN));
    EXPECT_TRUE(canvas.Is(50, 33, GREEN));
    EXPECT_TRUE(canvas.Is(50, 30, BLUE) || canvas.Is(50, 31, BLUE));
    EXPECT_TRUE(canvas.IsWhite(50, 27));
    EXPECT_TRUE(canvas.IsWhite(65, 35)) << "outside the circle, inside its square";

    // A 60 x 20 box turned upright: the ellipse turns with it.
    CBox box(20, 40, 60, 20);
    // Turned about its centre (50, 50), the box covers 40 to 60 across and 20 to 80 down. The
    // point (50, 25) is therefore inside only after the turn, and (25, 50) only before it.
    box.Rotate(90);
    CTestCanvas turned(100, 100);
    turned.Begin();
    turned.G().DrawEllipseInBox(box, BLUE, 0, RED, 1.0, LINE_STYLE_SOLID);
    turned.End();
    EXPECT_TRUE(turned.Is(50, 50, RED));
    EXPECT_TRUE(turned.Is(50, 25, RED));
    EXPECT_TRUE(turned.IsWhite(25, 50));
    EXPECT_TRUE(turned.IsWhite(50, 15));
}

TEST(GraphicsShapes, PolygonHitTestsDrawNothing)
{
    CTestCanvas canvas(40, 40);
    canvas.Begin();
    const CPoint a(10, 10), b(30, 10), c(30, 30), d(10, 30);
    struct Case
    {
        CPoint hit;
        double opacity;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {{20, 20}, 0.01, false, true},
        {{35, 20}, 0.01, true, false},
        {{20, 20}, 0.0, false, false},   // no fill, no test: the result is left alone
        {{35, 20}, 0.0, true, true},
    };
    for (const Case& k : cases)
    {
        // The result starts with the value opposite to the expected one wherever the test is made,
        // so a call that wrote nothing would be caught. With opacity 0 the starting value has to
        // survive, whether the point is inside or not.
        bool hit = k.before;
        canvas.G().DrawPolygon(a, b, c, d, RGB(255, 255, 254), k.opacity, &k.hit, &hit);
        EXPECT_EQ(hit, k.after) << k.hit.x << "," << k.hit.y << " at " << k.opacity;
    }
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 40, 40), 0);
}

TEST(GraphicsShapes, ArcsAreClosedByTheirChordOnlyWhenFilled)
{
    // From (20, 50) to (80, 50) with radius 30: the half circle above the chord, swept clockwise.
    CTestCanvas filled(100, 100);
    filled.Begin();
    // The ends are 60 apart, twice the radius, so the centre is (50, 50) and the top of the arc is
    // at row 20. With the last argument false the arc is drawn and no path is returned.
    EXPECT_EQ(filled.G().DrawAndFillArc(CPoint(20, 50), CPoint(80, 50), 30, BLUE, 0, RED, 1.0, false), nullptr);
    filled.End();
    EXPECT_TRUE(filled.Is(50, 30, RED));
    EXPECT_TRUE(filled.Is(30, 45, RED));
    EXPECT_TRUE(filled.IsWhite(50, 55));
    EXPECT_TRUE(filled.IsWhite(50, 15));

    CTestCanvas hollow(100, 100);
    hollow.Begin();
    hollow.G().DrawAndFillArc(CPoint(20, 50), CPoint(80, 50), 30, BLUE, 2, RED, 0, false);
    hollow.End();
    EXPECT_TRUE(hollow.IsWhite(50, 35));
    EXPECT_FALSE(hollow.IsWhite(50, 20));
    // Columns 25 to 74 keep clear of the arc's own ends near 20 and 80, so ink here could only
    // come from a line along the chord.
    EXPECT_EQ(hollow.CountInked(25, 49, 75, 52), 0) << "no chord";

    // With the last argument true the arc comes back as a path, and no target or open drawing is
    // needed. The two calls differ only in the fill opacity, 0 against 0.5, and that alone decides
    // whether the path is closed and has an area.
    CGraphics g;
    std::unique_ptr<CGeometricPath> open = g.DrawAndFillArc(CPoint(0, 0), CPoint(10, 0), 10, 0, 1, 0, 0, true);
    std::unique_ptr<CGeometricPath> closed = g.DrawAndFillArc(CPoint(0, 0), CPoint(10, 0), 10, 0, 1, 0, 0.5, true);
    ASSERT_TRUE(open && closed);
    EXPECT_FALSE(open->HasArea());
    EXPECT_TRUE(closed->HasArea());
}

TEST(GraphicsShapes, BezierStrokeHitTestsFollowTheCaps)
{
    CGraphics g;   // hit tests need no target
    // The four points lie on one row, so the curve is a straight stroke from 10 to 90. At width 10
    // it covers 5 either side: row 54 is hit and row 57 is not. A round cap adds 5 beyond each
    // end, which takes in columns 7 and 93; a flat one adds nothing.
    CBox curve;
    curve.m_pt1 = CPoint(10, 50);
    curve.m_pt2 = CPoint(30, 50);
    curve.m_pt3 = CPoint(70, 50);
    curve.m_pt4 = CPoint(90, 50);
    struct Case
    {
        CPoint hit;
        bool round;
        bool expected;
    };
    const Case cases[] = {
        {{50, 50}, false, true}, {{50, 54}, false, true}, {{50, 57}, false, false},
        {{7, 50}, true, true},   {{7, 50}, false, false}, {{93, 50}, true, true},
        {{93, 50}, false, false},
    };
    for (const Case& c : cases)
    {
        // Starting from the wrong answer shows that the call writes the result for a miss as well
        // as for a hit.
        bool hit = !c.expected;
        g.DrawBezierCurve(curve, BLACK, 10, c.round, 1.0, &c.hit, &hit);
        EXPECT_EQ(hit, c.expected) << c.hit.x << "," << c.hit.y << (c.round ? " round" : " flat");
    }

    CTestCanvas canvas(100, 100);
    canvas.Begin();
    canvas.G().DrawBezierCurve(curve, BLACK, 10, false, 1.0);
    canvas.End();
    EXPECT_TRUE(canvas.Is(50, 50, BLACK));
    // The drawn stroke has to agree with the hit test: with flat ends nothing is inked to the left
    // of column 10.
    EXPECT_TRUE(canvas.IsWhite(8, 50));
}

TEST(GraphicsShapes, GeometryFillAndOutline)
{
    CTestCanvas canvas(60, 60);
    const CPoint tri[3] = {{10, 50}, {50, 50}, {30, 10}};
    std::unique_ptr<CGeometricPath> path;
    // The path is built before any drawing is open and then used inside one.
    canvas.G().CreateGeometricPath(tri, 3, &path);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->GetFigures().size(), 1u);
    EXPECT_EQ(path->GetFigures()[0].m_points.front().x, 30) << "the figure begins at the last point";

    canvas.Begin();
    EXPECT_TRUE(canvas.G().DrawAndFillGeometry(path.get(), BLUE, 2, 1.0, GREEN, 1.0));
    canvas.End();
    EXPECT_TRUE(canvas.Is(30, 40, GREEN));
    // The base runs along row 50 and its outline, 2 wide, covers rows 49 and 50, over the fill.
    EXPECT_TRUE(canvas.Is(30, 50, BLUE));
    EXPECT_TRUE(canvas.IsWhite(12, 20));
}

}
