// The view's text drawing: sizes by zoom, flags and screen, kept-upright angles, where the given
// point lies on the text, and the refused flag combinations.
#include "items/ItemTestWorld.h"
#include "items/ReportLog.h"
#include "rendering/GraphicsTestCanvas.h"

#include <gtest/gtest.h>

#include <climits>

using kvtest::CTestCanvas;
using kvtest::ItemTestWorld;

namespace {

const wxString kText = "Wg 42 lb";

// The size the drawing layer was given, found as the one whose measure matches.
struct Measure
{
    int w = 0;
    int h = 0;
    bool operator==(const Measure&) const = default;
};

Measure LayerMeasure(double dSize)
{
    CGraphics g;
    Measure m;
    g.DrawTextG(kText, CPoint(0, 0), dSize, FONT_WEIGHT_NORMAL, 0, 0, ALIGNMENT_LEFT, &m.w, &m.h, true, "Arial");
    return m;
}

// The bounding rectangle of the inked pixels of the canvas.
CRect InkBounds(const CTestCanvas& canvas, int w, int h)
{
    CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!canvas.IsWhite(x, y))
            {
                r.left = std::min<int>(r.left, x);
                r.top = std::min<int>(r.top, y);
                r.right = std::max<int>(r.right, x + 1);
                r.bottom = std::max<int>(r.bottom, y + 1);
            }
    return r;
}

TEST(TextDrawing, SizeFollowsZoomFlagsAndScreen)
{
    struct Case
    {
        double size;
        int zoom;
        int flags;
        int dpi;
        double passed;   // the size the drawing layer lays the text out at
    };
    const Case cases[] = {
        {10, 50, 0, 96, 5},
        {10, 50, DTV_TINY, 96, 8},
        {10, 50, DTV_NO_SCALING, 96, 10},
        {10, 300, DTV_NO_SCALING, 96, 10},
        {10, 300, 0, 96, 30},
        {12, 100, 0, 144, 8},
        {0.3, 100, 0, 96, 1},    // raised to 1 before the screen's share
        {1, 100, 0, 250, 5},     // comes to 0: the layer falls back to its own size
        {10.4, 100, DTV_MIDDLE | DTV_UPRIGHT, 96, 10},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        world.doc.m_iZoomPercent = c.zoom;
        world.view.m_iFrameDpiX = c.dpi;
        Measure m{-1, -1};
        world.view.DrawTextV(nullptr, kText, CPoint(0, 0), c.size, FONT_WEIGHT_NORMAL, 0, 0, ALIGNMENT_LEFT, c.flags,
                             &m.w, &m.h, true);
        EXPECT_EQ(m, LayerMeasure(c.passed)) << c.size << " at " << c.zoom << "% flags " << c.flags << " dpi " << c.dpi;
        EXPECT_TRUE(world.messages.shown.empty()) << c.size;
    }
}

TEST(TextDrawing, RefusedCallsDrawNothingAndEmptyTextLeavesTheOutputs)
{
    struct Case
    {
        int flags;
        bool measureOnly;
        bool outputs;
        const char* report;
    };
    const Case cases[] = {
        {DTV_TOP | DTV_MIDDLE, false, true, "Invalid location flags"},
        {DTV_TINY | DTV_NO_SCALING, false, true, "Invalid tiny/scaling flags"},
        {0, true, false, "Invalid piWidth or piHeight"},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        CTestCanvas canvas(60, 30);
        canvas.Begin();
        int w = -7;
        int h = -7;
        world.view.DrawTextV(&canvas.G(), kText, CPoint(2, 2), 10, FONT_WEIGHT_NORMAL, 0, 0, ALIGNMENT_LEFT, c.flags,
                             c.outputs ? &w : nullptr, c.outputs ? &h : nullptr, c.measureOnly);
        canvas.End();
        EXPECT_TRUE(world.Shown(c.report)) << c.report;
        EXPECT_EQ(canvas.CountInked(0, 0, 60, 30), 0) << c.report;
        EXPECT_EQ(w, -7) << c.report;
    }

    ItemTestWorld world;
    int w = -7;
    int h = -7;
    world.view.DrawTextV(nullptr, "", CPoint(2, 2), 10, FONT_WEIGHT_NORMAL, 0, 0, ALIGNMENT_LEFT, 0, &w, &h, true);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
    EXPECT_TRUE(world.messages.shown.empty());
}

// Draws the text once on a canvas of its own and gives the ink's bounds.
CRect DrawnInk(ItemTestWorld& world, CPoint pt, double dAngle, int iAlignment, int iFlags, int* pw = nullptr,
               int* ph = nullptr)
{
    CTestCanvas canvas(240, 240);
    canvas.Begin();
    world.view.DrawTextV(&canvas.G(), kText, pt, 12, FONT_WEIGHT_NORMAL, dAngle, RGB(0, 0, 0), iAlignment, iFlags, pw,
                         ph);
    canvas.End();
    return InkBounds(canvas, 240, 240);
}

TEST(TextDrawing, TheLocationLiesWhereFlagsAndAlignmentSay)
{
    ItemTestWorld world;
    const CPoint pt(120, 120);
    int w = 0;
    int h = 0;
    const CRect topLeft = DrawnInk(world, pt, 0, ALIGNMENT_LEFT, 0, &w, &h);
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 8);
    // The ink starts at the location and lies below it, inside the measured box.
    EXPECT_NEAR(topLeft.left, pt.x, 2);
    EXPECT_GE(topLeft.top, pt.y);
    EXPECT_LE(topLeft.bottom, pt.y + h + 1);   // a descender's smoothing may reach one pixel further
    EXPECT_NEAR(topLeft.right, pt.x + w, 2);

    struct Case
    {
        int alignment;
        int flags;
        double angle;
        int dx;   // expected ink centre relative to the location, in half text widths (-1 left of it ...)
        int dy;   // ... and in half text heights (1 below it, 0 centred)
    };
    const Case cases[] = {
        {ALIGNMENT_LEFT, DTV_TOP, 0, 1, 1},      {ALIGNMENT_CENTER, DTV_TOP, 0, 0, 1},
        {ALIGNMENT_RIGHT, DTV_TOP, 0, -1, 1},    {ALIGNMENT_LEFT, DTV_MIDDLE, 0, 1, 0},
        {ALIGNMENT_CENTER, DTV_MIDDLE, 0, 0, 0}, {ALIGNMENT_RIGHT, DTV_MIDDLE, 0, -1, 0},
        // Turned a quarter: the text runs down from the location, its middle on the location's x.
        {ALIGNMENT_LEFT, DTV_MIDDLE, 90, 0, 1},  {ALIGNMENT_CENTER, DTV_MIDDLE, 90, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CRect ink = DrawnInk(world, pt, c.angle, c.alignment, c.flags);
        const double cx = (ink.left + ink.right) / 2.0 - pt.x;
        const double cy = (ink.top + ink.bottom) / 2.0 - pt.y;
        const double along = c.angle == 0 ? w / 2.0 : h / 2.0;
        const double across = c.angle == 0 ? h / 2.0 : w / 2.0;
        EXPECT_NEAR(cx, c.dx * along, 0.25 * along + 2) << c.alignment << "/" << c.flags << "/" << c.angle;
        EXPECT_NEAR(cy, c.dy * across, 0.35 * across + 2) << c.alignment << "/" << c.flags << "/" << c.angle;
    }
    EXPECT_TRUE(world.messages.shown.empty());
}

// Pixels of two drawings of the text, compared one by one.
bool SameDrawing(ItemTestWorld& world, double a1, int f1, double a2, int f2)
{
    CTestCanvas one(200, 200);
    CTestCanvas two(200, 200);
    for (auto [canvas, angle, flags] : {std::tuple{&one, a1, f1}, std::tuple{&two, a2, f2}})
    {
        canvas->Begin();
        world.view.DrawTextV(&canvas->G(), kText, CPoint(100, 100), 12, FONT_WEIGHT_NORMAL, angle, 0, ALIGNMENT_CENTER,
                             flags | DTV_MIDDLE);
        canvas->End();
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (one.Pixel(x, y) != two.Pixel(x, y))
                return false;
    return one.CountInked(0, 0, 200, 200) > 0;
}

TEST(TextDrawing, UprightTextNeverReadsUpsideDown)
{
    ItemTestWorld world;
    EXPECT_TRUE(SameDrawing(world, 91, DTV_UPRIGHT, 271, 0));
    EXPECT_TRUE(SameDrawing(world, 269, DTV_UPRIGHT, 89, 0));
    EXPECT_TRUE(SameDrawing(world, 180, DTV_UPRIGHT, 0, 0));
    EXPECT_TRUE(SameDrawing(world, 90, DTV_UPRIGHT, 90, 0));
    EXPECT_TRUE(SameDrawing(world, 270, DTV_UPRIGHT, 270, 0));
    EXPECT_TRUE(SameDrawing(world, -30, 0, 330, 0));
    EXPECT_FALSE(SameDrawing(world, 180, 0, 0, 0));
}

TEST(TextDrawing, AnUnknownAlignmentIsReportedAndDrawnAtTheLocation)
{
    for (int flags : {DTV_TOP, DTV_MIDDLE})
    {
        ItemTestWorld world;
        kvtest::ReportLog reports;
        const CRect ink = DrawnInk(world, CPoint(100, 100), 0, 7, flags);
        const std::string log = reports.Text();
        EXPECT_NE(log.find(flags == DTV_TOP ? "Unhandled case (enumAlignment 1)" : "Unhandled case (enumAlignment 2)"),
                  std::string::npos);
        EXPECT_NE(log.find("Unhandled case (enumAlignment 3)"), std::string::npos);
        ASSERT_EQ(world.messages.shown.size(), 2u);
        EXPECT_TRUE(world.Shown("An \"invalid case\" error occurred."));
        EXPECT_NEAR(ink.left, 100, 2);
        EXPECT_GE(ink.top, 100);
    }
}

}
