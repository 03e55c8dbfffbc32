// The customisable arrow's geometry (stem, head and set-back in client pixels) and its drawing.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Arrow.h"

#include <gtest/gtest.h>

using kvtest::AnnotationWorld;
using kvtest::ViewCanvas;

namespace {

// The box is asked for in client coordinates, so the points GetArrowGeometry derives from it can
// be compared with pixel positions.
CBox ClientBox(const CTool* p)
{
    CBox box;
    p->GetRotatedBox(&box, {.bClient = true});
    return box;
}

}

TEST(ArrowGeometry, StemHeadAndSetBack)
{
    struct Case
    {
        const char* what;
        int stem, head, style;
        int widthPct, heightPct, zoom, rotation;
        // Length, height and head length. The head's base lies one head length behind the tip: 104
        // - 41 = 63 for the new arrow. When the head alone outgrows the box, the tip stays and the
        // tail moves back: 20 percent of 104 puts the tip at 21, a head of 93 puts the base at
        // -72, and the tail ends up at -81, which makes the length 102.
        int L, H, Lh;
        // A tapered stem ends inside the head, at 75 rather than at the base at 63; a straight one
        // ends at the base itself.
        CPoint tail, tip, base, c1, c2, stemEnd;
        // Corners run round the outline: tail, head, then back along the other side. The tapered
        // medium stem narrows from 12 (9 to 21) to 8 (11 to 19). A quarter turn maps y to x = 30 -
        // y, so the corner at y = 11 moves to x = 19.
        CPoint stemCorners[4];
    };
    const Case cases[] = {
        {"new arrow", ARROW_STEM_MEDIUM, ARROW_HEAD_MEDIUM, ARROW_STYLE_TAPERED, 100, 100, 100, 0, 104, 29, 41,
         {0, 15}, {104, 15}, {63, 15}, {63, 1}, {63, 29}, {75, 15}, {{0, 9}, {75, 11}, {75, 19}, {0, 21}}},
        {"straight", ARROW_STEM_MEDIUM, ARROW_HEAD_MEDIUM, ARROW_STYLE_STRAIGHT, 100, 100, 100, 0, 104, 29, 41,
         {0, 15}, {104, 15}, {63, 15}, {63, 1}, {63, 29}, {63, 15}, {{0, 11}, {63, 11}, {63, 19}, {0, 19}}},
        {"short head sets back further", ARROW_STEM_WIDEST, ARROW_HEAD_SHORT, ARROW_STYLE_TAPERED, 100, 100, 100, 0,
         104, 29, 15, {0, 15}, {104, 15}, {89, 15}, {89, 1}, {89, 29}, {96, 15}, {{0, 2}, {96, 7}, {96, 23}, {0, 28}}},
        {"too low: three units high", ARROW_STEM_MEDIUM, ARROW_HEAD_MEDIUM, ARROW_STYLE_TAPERED, 100, 20, 50, 0, 52, 3,
         4, {0, 2}, {52, 2}, {48, 2}, {48, 1}, {48, 3}, {49, 2}, {{0, 2}, {49, 2}, {49, 3}, {0, 3}}},
        {"too short: lengthened at the tail", ARROW_STEM_NARROW, ARROW_HEAD_LONGEST, ARROW_STYLE_STRAIGHT, 20, 100,
         100, 0, 102, 29, 93, {-81, 15}, {21, 15}, {-72, 15}, {-72, 1}, {-72, 29}, {-72, 15},
         {{-81, 14}, {-72, 14}, {-72, 16}, {-81, 16}}},
        {"turned a quarter", ARROW_STEM_MEDIUM, ARROW_HEAD_MEDIUM, ARROW_STYLE_STRAIGHT, 100, 100, 100, 90, 104, 29, 41,
         {15, 0}, {15, 104}, {15, 63}, {29, 63}, {1, 63}, {15, 63}, {{19, 0}, {19, 63}, {11, 63}, {11, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        w.Zoom(c.zoom);
        auto* a = w.Make<CArrow>();
        a->m_enumArrowStemWidth = c.stem;
        a->m_enumArrowHeadLength = c.head;
        a->m_enumArrowStyle = c.style;
        a->m_iUserSizingPercentageWidth = c.widthPct;
        a->m_iUserSizingPercentageHeight = c.heightPct;
        a->SetRotation(c.rotation);
        // The fields above were assigned directly, so the geometry is rebuilt before ClientBox
        // reads the box.
        a->RefreshGeometry(true);
        const CArrowGeometry g = a->GetArrowGeometry(ClientBox(a));
        EXPECT_EQ(g.m_iLength, c.L);
        EXPECT_EQ(g.m_iHeight, c.H);
        EXPECT_EQ(g.m_iHeadLength, c.Lh);
        EXPECT_EQ(g.m_ptTail, c.tail);
        EXPECT_EQ(g.m_ptTip, c.tip);
        EXPECT_EQ(g.m_ptHeadBase, c.base);
        EXPECT_EQ(g.m_ptHeadCorner1, c.c1);
        EXPECT_EQ(g.m_ptHeadCorner2, c.c2);
        EXPECT_EQ(g.m_ptStemEnd, c.stemEnd);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(g.m_aStem[i], c.stemCorners[i]) << "stem corner " << i;
    }
}

TEST(ArrowGeometry, ValuesOutsideTheirListsAreReportedAndDrawnWithFallbacks)
{
    AnnotationWorld w;
    auto* a = w.Make<CArrow>();
    a->m_enumArrowStemWidth = 4;
    a->m_enumArrowHeadLength = -1;
    a->RefreshGeometry(true);
    const CArrowGeometry g = a->GetArrowGeometry(ClientBox(a));
    // The whole height for the stem and three heights for the head.
    EXPECT_EQ(g.m_iHeadLength, 87);
    // Half of the 29 high box is 14 in whole pixels, measured from the axis at y = 15. The x is
    // taken from the result, so this line checks the stem's width alone.
    EXPECT_EQ(g.m_aStem[1], CPoint(g.m_ptStemEnd.x, 15 - 14));
    EXPECT_TRUE(w.Logged("Unhandled case (GetStemWidth())"));
    EXPECT_TRUE(w.Logged("Unhandled case (GetHeadLength())"));
}

TEST(ArrowDrawing, SolidTaperedArrow)
{
    AnnotationWorld w;
    // Declared after the world, the canvas is destroyed first, while the view it refers to still
    // exists. It also has to exist before Draw, because its constructor begins the drawing.
    ViewCanvas canvas(w.view, 200, 100, RGB(200, 200, 200));
    auto* a = w.Make<CArrow>();
    AnnotationWorld::PlaceAt(a, 50, 50);
    a->RefreshGeometry(true);
    a->Draw();
    canvas.End();
    // Tail centre (50, 65), head base x = 113, tip (154, 65); the stem is 12 wide at the tail and
    // 8 where it enters the head.
    struct Probe
    {
        int x, y;
        bool inked;
    };
    // Probes come in pairs around the edges. At x = 51 the stem reaches about 6 either side of y =
    // 65, so 60 and 70 are inked but 57 and 73 are not. At x = 115 the points 12 off the axis lie
    // outside the stem and can only be inked by the head.
    for (const Probe& p : {Probe{51, 65, true}, Probe{51, 60, true}, Probe{51, 70, true}, Probe{51, 57, false},
                           Probe{51, 73, false}, Probe{100, 62, true}, Probe{100, 58, false}, Probe{115, 53, true},
                           Probe{115, 77, true}, Probe{150, 65, true}, Probe{156, 65, false}, Probe{48, 65, false},
                           Probe{113, 50, false}})
        EXPECT_EQ(!canvas.IsBackground(p.x, p.y), p.inked) << "at (" << p.x << ", " << p.y << ")";
    EXPECT_TRUE(canvas.Is(80, 65, RGB(0, 0, 0)));
}

TEST(ArrowDrawing, BorderAndOpacity)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 300, 100, RGB(255, 255, 255));
    auto* a = w.Make<CArrow>();
    AnnotationWorld::PlaceAt(a, 0, 0);
    a->m_enumArrowStyle = ARROW_STYLE_STRAIGHT;
    a->m_iUserSizingPercentageWidth = 200;
    a->m_iUserSizingPercentageHeight = 200;
    a->m_iBorderWidth = 3;
    a->m_iBorderColor = RGB(0, 0, 255);
    a->m_iBackgroundColor = RGB(255, 0, 0);
    a->m_dOpacity = 0.5;
    a->RefreshGeometry(true);
    a->Draw();
    canvas.End();
    // 208 by 58: the stem runs from y = 21 to 37 up to the head's base at x = 127. Its border is
    // 3 wide inside its edge; the fill is red at half opacity.
    const std::uint32_t fill = canvas.Pixel(60, 29);
    EXPECT_NEAR((fill >> 16) & 0xFF, 255, 2);
    // Green is 0 in the fill and 255 in the page, so half opacity gives about 128. The surface
    // keeps red in bits 16 to 23, unlike a COLORREF, which has it lowest.
    EXPECT_NEAR((fill >> 8) & 0xFF, 128, 3);
    const std::uint32_t border = canvas.Pixel(60, 22);
    // The fill's blue is near 128 as well, so this bound alone would not tell border from fill;
    // the red below 200 does, since the fill's red stays near 255.
    EXPECT_GT(border & 0xFF, 100u);
    EXPECT_LT((border >> 16) & 0xFF, 200u);
    EXPECT_TRUE(canvas.IsBackground(60, 19));
}

TEST(ArrowDrawing, InvisibleArrowGetsABorder)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 200, 100);
    auto* a = w.Make<CArrow>();
    a->m_iBackgroundColor = 0xFFFFFF;
    a->m_iBorderColor = 0xFFFFFF;
    AnnotationWorld::PlaceAt(a, 10, 10);
    a->RefreshGeometry(true);
    a->Draw();
    canvas.End();
    // Draw changes the item itself and writes the same values to the stored settings.
    EXPECT_EQ(a->GetBorderWidth(), 1);
    EXPECT_EQ(a->GetBorderColor(), 0);
    EXPECT_EQ(w.Setting("Arrow Border Width"), 1);
    EXPECT_EQ(w.Setting("Arrow Border Color"), 0);
    // Fill and page are both white, so whatever is counted comes from the added border.
    EXPECT_GT(canvas.CountInked(0, 0, 200, 100), 100);
}
