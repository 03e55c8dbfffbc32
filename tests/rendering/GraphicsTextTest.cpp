// Text drawn and measured in Liberation Sans, which stands in for Arial with the same metrics.
#include "rendering/GraphicsTestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kvtest::CTestCanvas;

// "Hello" advances 1479 + 1139 + 455 + 455 + 1139 units of a 2048-unit em in both fonts.
constexpr double HELLO_EMS = 4667.0 / 2048.0;
// Ascent plus descent of both fonts, in ems.
constexpr double LINE_EMS = (1854.0 + 434.0) / 2048.0;

// Width and height of a text in whole pixels, as DrawTextG stores them.
struct Extent
{
    int w = 0;
    int h = 0;
};

// Asks DrawTextG for the size alone: measuring only, with both outputs given. The two must go
// together, since without outputs the same flag still draws the text. This is why a CGraphics
// without a target will do.
Extent Measure(CGraphics& g, const wxString& text, double size, int weight, const wxString& font)
{
    Extent e;
    g.DrawTextG(text, CPoint(0, 0), size, weight, 0, 0, ALIGNMENT_LEFT, &e.w, &e.h, true, font);
    return e;
}

// The inked bounding box of a canvas area: left, top, right, bottom (exclusive); all 0 when blank.
CRect InkedBounds(const CTestCanvas& canvas, int w, int h)
{
    // The rectangle starts inside out and so counts as empty until the first inked pixel, which is
    // united with itself; later pixels widen it. A single pixel at (3, 4) gives (3, 4, 4, 5).
    CRect r(w, h, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!canvas.IsWhite(x, y))
                r.UnionRect(r.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : r, CRect(x, y, x + 1, y + 1));
    return r.IsRectEmpty() ? CRect() : r;
}

TEST(GraphicsText, ExtentsFollowTheFontMetrics)
{
    CGraphics g;   // measuring needs no target and no drawing
    struct Case
    {
        const char* font;
        double size;
        double usedSize;   // sizes below 1 are replaced by 5
    };
    const Case cases[] = {
        {"Liberation Sans", 10, 10}, {"Arial", 10, 10}, {"Liberation Sans", 20, 20},
        {"Arial", 36, 36},           {"Arial", 0.5, 5},
    };
    for (const Case& c : cases)
    {
        const Extent e = Measure(g, "Hello", c.size, FONT_WEIGHT_NORMAL, c.font);
        // A size unit is 1.35 pixels. Size 10 gives 13.5 pixels, and 2.279 ems of that are 30.76,
        // so the width is 31. Size 0.5 is measured as 5, which is 6.75 pixels and a width of 15.
        const double px = c.usedSize * 1.35;
        EXPECT_EQ(e.w, std::lround(HELLO_EMS * px)) << c.font << " " << c.size;
        EXPECT_NEAR(e.h, LINE_EMS * px, 1.0) << c.font << " " << c.size;
    }
    const Extent normal = Measure(g, "Hello", 20, FONT_WEIGHT_NORMAL, "Arial");
    const Extent bold = Measure(g, "Hello", 20, FONT_WEIGHT_BOLD, "Arial");
    EXPECT_GT(bold.w, normal.w);
    // Bold letters are wider, but the line height does not depend on the weight.
    EXPECT_EQ(bold.h, normal.h);
    EXPECT_EQ(Measure(g, "Hello   ", 20, FONT_WEIGHT_NORMAL, "Arial").w, normal.w) << "trailing spaces do not count";
    const Extent twoLines = Measure(g, "Hello\nHello", 20, FONT_WEIGHT_NORMAL, "Arial");
    EXPECT_EQ(twoLines.w, normal.w);
    // The height of two lines may be rounded once for both, hence one pixel of slack against twice
    // the rounded single height.
    EXPECT_NEAR(twoLines.h, 2 * normal.h, 1);
    EXPECT_EQ(Measure(g, "", 20, FONT_WEIGHT_NORMAL, "Arial").w, 0);
}

TEST(GraphicsText, MeasureOnlyDrawsNothingWhenAskedForASize)
{
    struct Case
    {
        bool measureOnly;
        bool giveOutputs;
        bool drawn;
    };
    // Text is left undrawn in just one of the four combinations: measuring only, with somewhere to
    // put the size. Drawing with outputs given must still fill them in.
    const Case cases[] = {{true, true, false}, {false, true, true}, {true, false, true}, {false, false, true}};
    for (const Case& c : cases)
    {
        CTestCanvas canvas(120, 40);
        canvas.Begin();
        int w = 0, h = 0;
        canvas.G().DrawTextG("Hello", CPoint(10, 10), 10, FONT_WEIGHT_NORMAL, 0, 0, ALIGNMENT_LEFT,
                             c.giveOutputs ? &w : nullptr, c.giveOutputs ? &h : nullptr, c.measureOnly, "Arial");
        canvas.End();
        EXPECT_EQ(canvas.CountInked(0, 0, 120, 40) > 0, c.drawn) << c.measureOnly << c.giveOutputs;
        if (c.giveOutputs)
        {
            // Size 10 is 13.5 pixels, at which the advances add up to 30.76.
            EXPECT_EQ(w, 31);
        }
    }
}

TEST(GraphicsText, AlignmentAboutTheAnchor)
{
    struct Case
    {
        int alignment;
        double expectedMid;   // middle of the inked span
    };
    CGraphics probe;
    const double w = Measure(probe, "Hello", 20, FONT_WEIGHT_NORMAL, "Arial").w;
    // At size 20 the text is 62 wide. Left-aligned it starts at 100, so its middle is 131;
    // right-aligned it ends at 101, the far edge of the anchor's pixel, so its middle is 70;
    // centred it lies about the middle of that pixel, 100.5.
    const Case cases[] = {
        {ALIGNMENT_LEFT, 100 + w / 2},
        {ALIGNMENT_CENTER, 100.5},
        {ALIGNMENT_RIGHT, 101 - w / 2},
        {3, 100 + w / 2},   // unknown: drawn as left
    };
    for (const Case& c : cases)
    {
        CTestCanvas canvas(200, 60);
        canvas.Begin();
        canvas.G().DrawTextG("Hello", CPoint(100, 20), 20, FONT_WEIGHT_NORMAL, 0, RGB(0, 0, 0), c.alignment, nullptr,
                             nullptr, false, "Arial");
        canvas.End();
        const CRect ink = InkedBounds(canvas, 200, 60);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, c.expectedMid, 2.5) << c.alignment;
        EXPECT_LE(ink.Width(), w) << "ink lies within the advances";
        // The blank space beside the first and last letters is part of the advances but not of the
        // ink, so the ink may be a few pixels narrower.
        EXPECT_GE(ink.Width(), w - 6) << c.alignment;
        EXPECT_GE(ink.top, 20) << "the top of the line is at the anchor";
        EXPECT_LE(ink.top, 24);
    }
}

TEST(GraphicsText, TurnsClockwiseAboutTheAnchor)
{
    CTestCanvas canvas(100, 120);
    canvas.Begin();
    canvas.G().DrawTextG("Hello", CPoint(50, 10), 20, FONT_WEIGHT_NORMAL, 90, RGB(0, 0, 255), ALIGNMENT_LEFT, nullptr,
                         nullptr, false, "Liberation Sans");
    canvas.End();
    const CRect ink = InkedBounds(canvas, 100, 120);
    // Turned a quarter clockwise the line runs down the screen, its top towards the right.
    EXPECT_GT(ink.Height(), ink.Width());
    // The top of the line now faces right and lies at the anchor's column, so the letters extend
    // to the left of 50; one column is left for smoothing.
    EXPECT_LE(ink.right, 51);
    EXPECT_GE(ink.top, 10);
    // The text is about 62 long at this size, so from row 10 it ends near row 72.
    EXPECT_NEAR(ink.bottom, 10 + Measure(canvas.G(), "Hello", 20, 0, "Arial").w, 3);
}

}
