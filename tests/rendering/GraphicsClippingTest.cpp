// Geometric paths, their combination, and clipping sets that mask drawing.
#include "rendering/GraphicsTestCanvas.h"

#include "platform/MessageFacade.h"
#include "rendering/Box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kvtest::CTestCanvas;
using ::testing::HasSubstr;

constexpr COLORREF RED = RGB(255, 0, 0);

// The caller owns the path. In calls such as CombineClippingPath(Square(...).get(), ...) it is
// destroyed at the end of the statement, so the raw pointer is good for that call alone.
std::unique_ptr<CGeometricPath> Square(CGraphics& g, int l, int t, int r, int b)
{
    const CPoint pts[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    std::unique_ptr<CGeometricPath> path;
    g.CreateGeometricPath(pts, 4, &path);
    return path;
}

void FillAll(CTestCanvas& canvas, int size)
{
    canvas.G().DrawBox(CBox(0, 0, size, size), RED, 0, RED, 1.0, LINE_STYLE_SOLID);
}

// Hit-tests through the drawing call: the point goes in and the answer comes back in hit. It
// starts false, so a call that leaves it alone reads as outside. A CGraphics without a target is
// enough, as CombinedPaths shows.
bool Contains(CGraphics& g, const CGeometricPath& path, CPoint pt)
{
    bool hit = false;
    g.DrawAndFillGeometry(&path, 0, 0, 1.0, 0, 1.0, &pt, &hit);
    return hit;
}

TEST(GraphicsClipping, CombinedPaths)
{
    CGraphics g;
    // The squares overlap from 10 to 20, so (5, 5) is in the first alone, (15, 15) in both and
    // (25, 25) in the second alone. These three probes tell the four modes apart.
    const auto a = Square(g, 0, 0, 20, 20);
    const auto b = Square(g, 10, 10, 30, 30);
    struct Case
    {
        int mode;
        bool inA, inBoth, inB;
    };
    const Case cases[] = {
        {COMBINE_MODE_UNION, true, true, true},
        {COMBINE_MODE_INTERSECT, false, true, false},
        {COMBINE_MODE_XOR, true, false, true},
        {COMBINE_MODE_EXCLUDE, true, false, false},   // the first minus the second
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CGeometricPath> out;
        // Fatal on failure, because out is dereferenced right below.
        ASSERT_TRUE(g.CombineGeometricPaths(a.get(), b.get(), &out, c.mode)) << c.mode;
        EXPECT_EQ(Contains(g, *out, {5, 5}), c.inA) << c.mode;
        EXPECT_EQ(Contains(g, *out, {15, 15}), c.inBoth) << c.mode;
        EXPECT_EQ(Contains(g, *out, {25, 25}), c.inB) << c.mode;
        EXPECT_FALSE(Contains(g, *out, {35, 5})) << c.mode;
    }
    CScopedMessageRecorder rec;
    std::unique_ptr<CGeometricPath> out;
    EXPECT_FALSE(g.CombineGeometricPaths(nullptr, b.get(), &out, COMBINE_MODE_UNION));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("pGeometry1 is null."));
}

TEST(GraphicsClipping, UnionThenExclusionMasksToAFrame)
{
    CTestCanvas canvas(60, 60);
    CGraphics& g = canvas.G();
    canvas.Begin();
    // The order is fixed: begin a set, combine paths into it, apply it, draw, end it. The set
    // starts empty, so the first path has to be a union; excluding from nothing would leave
    // nothing.
    g.BeginClipping();
    g.CombineClippingPath(Square(g, 10, 10, 50, 50).get(), COMBINE_MODE_UNION);
    g.CombineClippingPath(Square(g, 20, 20, 40, 40).get(), COMBINE_MODE_EXCLUDE);
    g.ApplyClipping();
    FillAll(canvas, 60);
    g.EndClipping();
    g.DrawLine(CPoint(0, 57), CPoint(60, 57), RED, 2, 1.0, LINE_STYLE_SOLID);   // after the clip: everywhere
    canvas.End();
    // The mask is the ring between the squares 10 to 50 and 20 to 40: (15, 30) and (45, 30) lie on
    // it, (30, 30) in the hole and (5, 5) outside.
    EXPECT_TRUE(canvas.Is(15, 30, RED));
    EXPECT_TRUE(canvas.Is(45, 30, RED));
    EXPECT_TRUE(canvas.IsWhite(30, 30));
    EXPECT_TRUE(canvas.IsWhite(5, 5));
    EXPECT_TRUE(canvas.Is(30, 57, RED));
    EXPECT_EQ(g.m_iClippingPathsAdded, 0);
    EXPECT_EQ(g.m_pClippingLayer, nullptr);
}

TEST(GraphicsClipping, ArcsCutOutOfAClip)
{
    CTestCanvas canvas(100, 100);
    CGraphics& g = canvas.G();
    canvas.Begin();
    g.BeginClipping();
    g.CombineClippingPath(Square(g, 10, 10, 90, 90).get(), COMBINE_MODE_UNION);
    // The filled half disc above the chord (20, 50)-(80, 50), cut out.
    std::unique_ptr<CGeometricPath> arc = g.DrawAndFillArc(CPoint(20, 50), CPoint(80, 50), 30, 0, 0, 0, 1.0, true);
    // The arc comes back as a path that can be combined like any other. With a chord of 60 and
    // radius 30 it is a half disc centred on (50, 50): (50, 35) is inside it, (50, 60) is below
    // the chord, and (15, 35) is about 38 from the centre, so both of these stay filled.
    g.CombineClippingPath(arc.get(), COMBINE_MODE_EXCLUDE);
    g.ApplyClipping();
    FillAll(canvas, 100);
    g.EndClipping();
    canvas.End();
    EXPECT_TRUE(canvas.IsWhite(50, 35));
    EXPECT_TRUE(canvas.Is(50, 60, RED));
    EXPECT_TRUE(canvas.Is(15, 35, RED));
}

TEST(GraphicsClipping, EightCombinationsFitAndTheNinthIsRefused)
{
    CTestCanvas canvas(100, 20);
    CGraphics& g = canvas.G();
    canvas.Begin();
    g.BeginClipping();
    for (int i = 0; i < 8; ++i)
        g.CombineClippingPath(Square(g, i * 10, 0, i * 10 + 10, 10).get(), COMBINE_MODE_UNION);
    // The empty start of the set takes one entry and each union adds another: 1 + 8 = 9.
    EXPECT_EQ(g.m_iClippingPathsAdded, 9);
    {
        CScopedMessageRecorder rec;
        // A refused combination reports and changes nothing: the count stays 9 and slot 9 stays
        // empty. ApplyClipping therefore uses the eighth result, which ends at column 80.
        g.CombineClippingPath(Square(g, 80, 0, 90, 10).get(), COMBINE_MODE_UNION);
        EXPECT_THAT(rec.LastText().utf8_string(),
                    HasSubstr("m_iClippingPathsAdded is out of range (1-MAX_CLIPPING_PATHS - 2)."));
    }
    EXPECT_EQ(g.m_iClippingPathsAdded, 9);
    EXPECT_FALSE(g.m_pClippingPaths[9]);
    g.ApplyClipping();
    FillAll(canvas, 100);
    g.EndClipping();
    canvas.End();
    EXPECT_TRUE(canvas.Is(75, 5, RED));
    EXPECT_TRUE(canvas.IsWhite(85, 5)) << "the mask is the eighth combination";
    EXPECT_TRUE(canvas.IsWhite(5, 15));
}

TEST(GraphicsClipping, OneSetAtATime)
{
    CTestCanvas canvas(20, 20);
    CGraphics& g = canvas.G();
    canvas.Begin();
    g.BeginClipping();
    g.CombineClippingPath(Square(g, 0, 0, 5, 5).get(), COMBINE_MODE_UNION);
    // Before the set is applied a second begin keeps the entries: the empty start and one union,
    // so 2.
    g.BeginClipping();   // recorded only; the set stays
    EXPECT_EQ(g.m_iClippingPathsAdded, 2);
    g.ApplyClipping();
    {
        CScopedMessageRecorder rec;
        // Once the mask is applied, both begin and apply are refused until EndClipping has run.
        g.BeginClipping();
        EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("m_pClippingLayer is not null."));
        g.ApplyClipping();
        EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("m_pClippingLayer is not null."));
    }
    EXPECT_EQ(g.m_iClippingPathsAdded, 2);
    g.EndClipping();
    g.BeginClipping();
    EXPECT_EQ(g.m_iClippingPathsAdded, 1) << "a new set starts empty";
    // No path was added, so the mask is the set's empty start.
    g.ApplyClipping();
    FillAll(canvas, 20);   // an empty mask hides everything
    g.EndClipping();
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 20, 20), 0);
}

TEST(GraphicsClipping, AMaskLeftAppliedEndsWithTheDrawing)
{
    CTestCanvas canvas(20, 20);
    CGraphics& g = canvas.G();
    canvas.Begin();
    g.BeginClipping();
    g.CombineClippingPath(Square(g, 0, 0, 5, 5).get(), COMBINE_MODE_UNION);
    g.ApplyClipping();
    // Ends the drawing with the mask still in place. Ending must undo the mask itself, or the next
    // drawing would still be limited to the 5 x 5 square.
    canvas.End();
    g.EndClipping();   // afterwards: empties the set, pops nothing twice
    // A cairo context keeps its first error for good, so an unmatched pop in the late EndClipping
    // would show here.
    EXPECT_EQ(cairo_status(canvas.Context()), CAIRO_STATUS_SUCCESS);
    canvas.Begin();
    FillAll(canvas, 20);
    canvas.End();
    // Well outside the old square, so it is red if no mask was carried over.
    EXPECT_TRUE(canvas.Is(15, 15, RED));
}

}
