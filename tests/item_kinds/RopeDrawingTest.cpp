// Rope segments drawn headless through the view's drawing layer between gear at known places:
// where round rope, webbing and chain ink, which segment a point hits, and which layers each
// pass draws.
#include "document/DocTestWorld.h"
#include "item_kinds/BareGearWorld.h"
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Webbing.h"

#include <gtest/gtest.h>

#include <cstdlib>

using kvtest::DocTestWorld;
using kvtest::ViewCanvas;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);

struct RopeDrawWorld : kvtest::BareGearWorld
{
    template <class Rope>
    Rope* RopeThrough(std::initializer_list<CPoint> points)
    {
        Rope* pRope = Add<Rope>();
        for (CPoint pt : points)
            EXPECT_TRUE(pRope->AddToolToRope(GearAt(pt.x, pt.y), -1, true, true));
        pRope->CalculateConnectionPoints();
        return pRope;
    }
    static void SavePng(const ViewCanvas& canvas, const char* pszName)
    {
        if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
            canvas.WritePng(std::string(pszDir) + "/" + pszName);
    }
};

}

TEST(RopeDrawing, RoundRopeInksItsWidthAlongTheSegmentAndIsHitThere)
{
    RopeDrawWorld w;
    CRope* rope = w.RopeThrough<CRope>({{100, 100}, {300, 100}, {300, 250}});
    ViewCanvas canvas(w.view, 400, 300, WHITE);
    rope->Draw();
    canvas.End();
    RopeDrawWorld::SavePng(canvas, "rope-segments.png");

    // 7 pixels wide at 100 %: inked within 3 of the line, clear beyond 5.
    EXPECT_GT(canvas.CountInked(198, 97, 202, 104), 0);
    EXPECT_EQ(canvas.CountInked(150, 106, 250, 140), 0);
    EXPECT_EQ(canvas.CountInked(150, 60, 250, 95), 0);
    EXPECT_GT(canvas.CountInked(297, 170, 304, 180), 0);
    EXPECT_EQ(canvas.CountInked(310, 120, 400, 300), 0);

    struct Case
    {
        CPoint pt;
        int iSegment;
    };
    for (const Case& c : {Case{{200, 100}, 1}, Case{{200, 103}, 1}, Case{{200, 97}, 1}, Case{{200, 108}, 0},
                          Case{{300, 200}, 2}, Case{{297, 200}, 2}, Case{{290, 200}, 0}, Case{{50, 100}, 0}})
        EXPECT_EQ(rope->HitTestSegments(c.pt), c.iSegment) << c.pt.x << ", " << c.pt.y;
    EXPECT_TRUE(rope->HitTest(CPoint(200, 100)));
    EXPECT_FALSE(rope->HitTest(CPoint(200, 150)));
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(RopeDrawing, LayersDecideWhichPassDrawsASegment)
{
    struct Case
    {
        int iLayer;
        bool bByDraw;         // the rope's own drawing, which leaves out what lies behind all gear
        bool bByFrontPass;    // the pass of segments in front of all gear
        bool bByFullPass;     // every layer
        bool bHit;
    };
    for (const Case& c : {Case{ROPE_LAYER_DEFAULT, true, false, true, true},
                          Case{ROPE_LAYER_BEHIND_ALL_GEAR, false, false, true, true},
                          Case{ROPE_LAYER_IN_FRONT_OF_ALL_GEAR, true, true, true, true},
                          Case{ROPE_LAYER_NEAR_BACK, true, false, true, true},
                          Case{ROPE_LAYER_HIDDEN, false, false, false, false}})
    {
        RopeDrawWorld w;
        CRope* rope = w.RopeThrough<CRope>({{100, 100}, {300, 100}, {300, 250}});
        // Segment 2 alone takes the layer; segment 1 stays in the default layer.
        rope->m_aRopeConnection[1].m_iLayer = c.iLayer;
        const auto Inked = [&](const std::function<void()>& draw, int* piFirst) {
            ViewCanvas canvas(w.view, 400, 300, WHITE);
            draw();
            canvas.End();
            *piFirst = canvas.CountInked(150, 95, 250, 106);
            return canvas.CountInked(295, 150, 306, 200) > 0;
        };
        int iFirst = 0;
        EXPECT_EQ(Inked([&] { rope->Draw(); }, &iFirst), c.bByDraw) << c.iLayer;
        EXPECT_GT(iFirst, 0);
        EXPECT_EQ(Inked([&] { rope->DrawSegments(1, 2, false, nullptr, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR, 0); }, &iFirst),
                  c.bByFrontPass)
            << c.iLayer;
        // A layered rope's front pass leaves its default-layer segment alone; an unlayered one draws nothing.
        EXPECT_EQ(iFirst, 0);
        EXPECT_EQ(Inked([&] { rope->DrawSegments(1, 2, false, nullptr, 0, 0); }, &iFirst), c.bByFullPass) << c.iLayer;
        EXPECT_EQ(rope->HitTestSegments(CPoint(300, 180)) == 2, c.bHit) << c.iLayer;
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}

TEST(RopeDrawing, BadRangesAreRefusedAndARopeWithoutItemsIsQuiet)
{
    RopeDrawWorld w;
    CRope* empty = w.Add<CRope>();
    ViewCanvas canvas(w.view, 100, 100, WHITE);
    empty->DrawSegments(1, 1, false, nullptr, 0, 0);
    EXPECT_FALSE(w.Logged("m_iToolsOnRope"));
    CRope* one = w.RopeThrough<CRope>({{50, 50}});
    one->DrawSegments(1, 1, false, nullptr, 0, 0);
    EXPECT_TRUE(w.Logged("m_iToolsOnRope is less than 2."));
    CRope* rope = w.RopeThrough<CRope>({{10, 10}, {90, 10}});
    rope->DrawSegments(1, 2, false, nullptr, 0, 0);
    EXPECT_TRUE(w.Logged("iLastSeg is invalid"));
    rope->DrawSegments(1, 1, false, nullptr, 2, 0);
    EXPECT_TRUE(w.Logged("iOnlyDrawThisLayer is invalid"));
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 100, 100), 0);
}

TEST(RopeDrawing, WebbingIsABandOfItsWidthBetweenTheItemsEdges)
{
    RopeDrawWorld w;
    CWebbing* webbing = w.RopeThrough<CWebbing>({{100, 100}, {300, 100}});
    ViewCanvas canvas(w.view, 400, 200, WHITE);
    webbing->Draw();
    canvas.End();
    RopeDrawWorld::SavePng(canvas, "webbing-segment.png");
    // 16 wide: from 8 above the line to 8 below, squared off at the items.
    EXPECT_GT(canvas.CountInked(150, 93, 250, 95), 0);
    EXPECT_GT(canvas.CountInked(150, 105, 250, 107), 0);
    EXPECT_EQ(canvas.CountInked(150, 0, 250, 90), 0);
    EXPECT_EQ(canvas.CountInked(150, 111, 250, 200), 0);
    EXPECT_EQ(canvas.CountInked(0, 0, 97, 200), 0);
    EXPECT_EQ(canvas.CountInked(304, 0, 400, 200), 0);
    struct Case
    {
        CPoint pt;
        bool hit;
    };
    for (const Case& c : {Case{{200, 100}, true}, Case{{200, 106}, true}, Case{{200, 94}, true},
                          Case{{200, 112}, false}, Case{{90, 100}, false}})
        EXPECT_EQ(webbing->HitTestSegments(c.pt) == 1, c.hit) << c.pt.y;

    // Exit edges that would cross are swapped, so the band is not twisted: the middle stays full.
    CPoint p0, p1, p3, p2;
    webbing->m_aRopeConnection[0].m_pTool->GetRopeExitPoints(16, CPoint(100, 100), &p0, &p1);
    webbing->m_aRopeConnection[1].m_pTool->GetRopeExitPoints(16, CPoint(300, 100), &p3, &p2);
    EXPECT_EQ(p0, CPoint(100, 92));
    EXPECT_EQ(p1, CPoint(100, 108));
    EXPECT_EQ(p3, CPoint(300, 92));
    // Turned upside down, the far item's edge runs the other way: still a full band, not a bow tie.
    CTool* pFar = webbing->m_aRopeConnection[1].m_pTool;
    pFar->m_iRotation = 180;
    pFar->RefreshGeometry(true);
    webbing->CalculateConnectionPoints();
    pFar->GetRopeExitPoints(16, CPoint(300, 100), &p3, &p2);
    EXPECT_EQ(p3, CPoint(300, 108));
    ViewCanvas turned(w.view, 400, 200, WHITE);
    webbing->Draw();
    turned.End();
    EXPECT_GT(turned.CountInked(195, 93, 205, 96), 0);
    EXPECT_GT(turned.CountInked(195, 104, 205, 107), 0);
    EXPECT_EQ(turned.CountInked(150, 111, 250, 200) + turned.CountInked(150, 0, 250, 90), 0);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(RopeDrawing, ADocumentOfEveryRopeKindDrawsEachInItsPlace)
{
    RopeDrawWorld w;
    CRope* rope = w.RopeThrough<CRope>({{60, 60}, {340, 60}});
    rope->SetRopeColor(ROPECOLOR_RED);
    CWebbing* webbing = w.RopeThrough<CWebbing>({{60, 140}, {340, 140}});
    CChain* chain = w.RopeThrough<CChain>({{60, 220}, {340, 220}});
    CRope* bent = w.RopeThrough<CRope>({{60, 300}, {340, 300}});
    bent->m_aRopeConnection[0].m_gsOut.m_gEnd.Set(150, 380);
    bent->m_aRopeConnection[1].m_gsIn.m_gEnd.Set(250, 380);
    ViewCanvas canvas(w.view, 400, 400, WHITE);
    for (CRope* p : {rope, static_cast<CRope*>(webbing), static_cast<CRope*>(chain), bent})
        p->Draw();
    canvas.End();
    RopeDrawWorld::SavePng(canvas, "rope-kinds.png");
    for (int y : {60, 140, 220})
        EXPECT_GT(canvas.CountInked(195, y - 2, 205, y + 3), 0) << y;
    // The bent rope sags toward its benders: below its straight line at the middle.
    EXPECT_EQ(canvas.CountInked(195, 295, 205, 306), 0);
    EXPECT_GT(canvas.CountInked(195, 330, 205, 370), 0);
    // The bent segment is hit along its curve, not on the straight line.
    EXPECT_EQ(bent->HitTestSegments(CPoint(200, 300)), 0);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(RopeDrawing, AnglesAreLabelledBesideTheirArcWhileShown)
{
    RopeDrawWorld w;
    CRope* corner = w.RopeThrough<CRope>({{60, 60}, {200, 60}, {200, 200}, {340, 200}});
    ViewCanvas canvas(w.view, 400, 300, WHITE);
    corner->Draw();
    // Hidden while rope angles are off.
    corner->DrawSegments(1, 3, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
    CPoint label;
    ASSERT_EQ(corner->GetRopeConnectionAngle(1, &label, nullptr, nullptr, nullptr, nullptr, nullptr), 90.0);
    const int iBefore = canvas.CountInked(label.x - 12, label.y - 8, label.x + 12, label.y + 8);
    w.frame.m_bShowRopeAngles = 1;
    corner->DrawSegments(1, 3, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
    canvas.End();
    RopeDrawWorld::SavePng(canvas, "rope-angles.png");
    EXPECT_EQ(iBefore, 0);
    EXPECT_GT(canvas.CountInked(label.x - 12, label.y - 8, label.x + 12, label.y + 8), 0);
    // Label inside the corner, between the two legs.
    EXPECT_LT(label.x, 200);
    EXPECT_GT(label.y, 60);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(RopeDrawing, LengthsAndDimensionsOfAStraightSegment)
{
    RopeDrawWorld w;
    CRope* rope = w.RopeThrough<CRope>({{60, 60}, {260, 160}});
    w.frame.m_bShowRopeLengths = 1;
    struct Case
    {
        int bDimensions;
        bool bLines;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}})
    {
        w.frame.m_bShowRopeDimensions = c.bDimensions;
        ViewCanvas canvas(w.view, 400, 250, WHITE);
        rope->Draw();
        rope->DrawSegments(1, 1, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
        canvas.End();
        if (c.bLines)
            RopeDrawWorld::SavePng(canvas, "rope-dimensions.png");
        // The runs: along y 60 to the right of the start, down x 260 above the end.
        EXPECT_EQ(canvas.CountInked(120, 59, 200, 62) > 0, c.bLines);
        EXPECT_EQ(canvas.CountInked(259, 90, 262, 130) > 0, c.bLines);
        // The length label sits beside the segment's middle either way.
        EXPECT_GT(canvas.CountInked(120, 110, 170, 150) + canvas.CountInked(170, 70, 220, 110), 0);
    }
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(RopeDrawing, BenderHandlesAreABlueSquareOnADashedLine)
{
    RopeDrawWorld w;
    CRope* rope = w.RopeThrough<CRope>({{60, 60}, {260, 60}});
    ViewCanvas canvas(w.view, 300, 200, WHITE);
    rope->DrawBenderHandle(CPoint(150, 150), CPoint(100, 60));
    canvas.End();
    // The square of side 8 about the bender, a faint line back to the contact point, and no
    // ring round the contact point while no bender is dragged.
    EXPECT_EQ(canvas.CountInked(147, 147, 153, 153), 36);
    EXPECT_EQ(canvas.CountInked(138, 148, 145, 160) + canvas.CountInked(156, 140, 160, 160), 0);
    EXPECT_GT(canvas.CountInked(120, 90, 130, 115), 0);
    EXPECT_EQ(canvas.CountInked(94, 54, 98, 58), 0);
}

TEST(RopeDrawing, PullerArrowPlacementTable)
{
    struct Case
    {
        double dAngle;
        bool bReversed;
        double dZoom;
        int iWidthPercent;
        CPoint center;
        CRect box;
    };
    // 29 x 42 at nine tenths of the item's size, two thirds of its height along the pull, or
    // back against it when the pull is reversed.
    for (const Case& c : {Case{0, false, 1.0, 100, {200, 75}, {187, 56, 213, 94}},
                          Case{0, true, 1.0, 100, {200, 125}, {187, 106, 213, 144}},
                          Case{90, false, 1.0, 100, {225, 100}, {212, 81, 238, 119}},
                          Case{450, true, 1.0, 100, {175, 100}, {162, 81, 188, 119}},
                          Case{180, false, 2.0, 150, {200, 175}, {161, 119, 239, 232}},
                          Case{270, false, 0.5, 50, {194, 100}, {191, 96, 198, 105}}})
    {
        CPoint center;
        CRect box;
        CRope::GetPullerArrowPlacement(CPoint(200, 100), c.dAngle, c.bReversed, c.dZoom, c.iWidthPercent, &center,
                                       &box);
        EXPECT_EQ(center, c.center) << c.dAngle << " " << c.dZoom;
        EXPECT_EQ(box, c.box) << c.dAngle << " " << c.dZoom;
    }
}

TEST(RopeDrawing, APullerShowsItsArrowOnThePulledSegmentOnceForcesAreCalculated)
{
    // Red: the arrow's own colour, which no rope, label or gear here has.
    const auto CountRed = [](const ViewCanvas& canvas, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const std::uint32_t p = canvas.Pixel(x, y);
                n += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90 ? 1 : 0;
            }
        return n;
    };
    struct Case
    {
        const char* what;
        bool bForces;
        bool bShowArrow;
        int iMovement;
        bool bArrow;
    };
    for (const Case& c : {Case{"pulled towards the anchor", true, true, PULLER_AUTOMATIC, true},
                          Case{"released away from it", true, true, PULLER_RELEASING, true},
                          Case{"forces not calculated", false, true, PULLER_AUTOMATIC, false},
                          Case{"arrow turned off", true, false, PULLER_AUTOMATIC, false}})
    {
        SCOPED_TRACE(c.what);
        RopeDrawWorld w;
        CRope* rope = w.RopeThrough<CRope>({{100, 100}, {250, 100}, {400, 100}});
        CTool* anchor = rope->m_aRopeConnection[0].m_pTool;
        CTool* puller = rope->m_aRopeConnection[1].m_pTool;
        anchor->m_dFriction = 1.0;
        anchor->m_bIsAnchor = true;
        for (CTool* pEnd : {anchor, rope->m_aRopeConnection[2].m_pTool})
            pEnd->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
        puller->m_bIsPuller = true;
        puller->m_iPullerMovement = c.iMovement;
        puller->m_bDisplayForceDirectionArrow = c.bShowArrow;
        // As the calculation leaves it; drawing looks the segment up again.
        puller->m_bPullerSegmentFound = true;
        w.doc.m_bForcesCalculated = c.bForces;
        ViewCanvas canvas(w.view, 500, 200, WHITE);
        rope->Draw();
        rope->DrawSegments(1, 2, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
        canvas.End();
        if (c.bArrow && c.iMovement == PULLER_AUTOMATIC)
            RopeDrawWorld::SavePng(canvas, "puller-arrow.png");
        if (!c.bArrow)
        {
            EXPECT_EQ(CountRed(canvas, 0, 0, 500, 200), 0);
            continue;
        }
        EXPECT_EQ(puller->m_iPullerLoadedSegmentNumber, 0);
        // On the segment towards the anchor either way, two thirds of its length from the
        // puller: pulled it points at the puller, released at the anchor.
        const bool bPulled = c.iMovement == PULLER_AUTOMATIC;
        const int xc = 225;
        EXPECT_GT(CountRed(canvas, xc - 16, 88, xc + 16, 113), 200);
        EXPECT_EQ(CountRed(canvas, 0, 0, xc - 22, 200) + CountRed(canvas, xc + 22, 0, 500, 200), 0);
        EXPECT_EQ(CountRed(canvas, 0, 0, 500, 84) + CountRed(canvas, 0, 117, 500, 200), 0);
        // The head is wider than the stem: the columns near its tip carry more red than near its tail.
        const int xHead = bPulled ? xc + 10 : xc - 10;
        const int xTail = bPulled ? xc - 12 : xc + 12;
        EXPECT_GT(CountRed(canvas, xHead, 80, xHead + 1, 120), CountRed(canvas, xTail, 80, xTail + 1, 120) + 5);
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}

TEST(RopeDrawing, AWideAngleIsRedOnlyAtAnItemThatHangsFreely)
{
    const auto CountRed = [](const ViewCanvas& canvas, CPoint pt) {
        int n = 0;
        for (int y = pt.y - 15; y < pt.y + 15; ++y)
            for (int x = pt.x - 20; x < pt.x + 20; ++x)
            {
                const std::uint32_t p = canvas.Pixel(x, y);
                n += ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90 ? 1 : 0;
            }
        return n;
    };
    enum class Held { Free, Anchor, LinkedToAnchor };
    for (Held held : {Held::Free, Held::Anchor, Held::LinkedToAnchor})
    {
        RopeDrawWorld w;
        const CPoint P(200, 150);
        CRope* rope = w.RopeThrough<CRope>({GetPointAtAngle(P, 245, 150), P, GetPointAtAngle(P, 115, 150)});
        CTool* pItem = rope->m_aRopeConnection[1].m_pTool;
        if (held == Held::Anchor)
            pItem->m_bIsAnchor = true;
        if (held == Held::LinkedToAnchor)
        {
            CTool* pAnchor = w.GearAt(200, 20);
            pAnchor->m_bIsAnchor = true;
            CLinkspot& ls = pItem->m_oLinkspots.m_aLinkspot[0];
            ls.m_bDefined = true;
            ls.m_iLinkCount = 1;
            ls.m_aLink[0].m_iToolID = pAnchor->m_lID;
        }
        w.frame.m_bShowRopeAngles = 1;
        CPoint label;
        ASSERT_NEAR(rope->GetRopeConnectionAngle(1, &label, nullptr, nullptr, nullptr, nullptr, nullptr), 130, 0.5);
        ViewCanvas canvas(w.view, 400, 300, WHITE);
        rope->DrawSegments(1, 2, true, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
        canvas.End();
        EXPECT_EQ(CountRed(canvas, label) > 20, held == Held::Free) << static_cast<int>(held);
        EXPECT_GT(canvas.CountInked(label.x - 20, label.y - 15, label.x + 20, label.y + 15), 20);
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}

TEST(RopeDrawing, AHiddenRopeIsNeitherDrawnNorHit)
{
    RopeDrawWorld w;
    CRope* rope = w.RopeThrough<CRope>({{100, 100}, {300, 100}});
    rope->m_bHidden = true;
    ViewCanvas canvas(w.view, 400, 200, WHITE);
    rope->Draw();
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 400, 200), 0);
    EXPECT_EQ(rope->HitTestSegments(CPoint(200, 100)), 0);
    rope->m_bHidden = false;
    EXPECT_EQ(rope->HitTestSegments(CPoint(200, 100)), 1);
}

TEST(RopeDrawing, ANewRopeBeingDraggedInShowsItsPictureAtFullSize)
{
    RopeDrawWorld w;
    CRope* rope = w.Add<CRope>();
    rope->SetUserSizingPercentages(150, 150);
    rope->m_ptPosition.Set(20, 20);
    rope->RefreshGeometry(true);
    w.doc.m_pToolRecentlySelected = rope;
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    ViewCanvas canvas(w.view, 200, 200, WHITE);
    rope->Draw();
    canvas.End();
    // Its picture; the sizing it is drawn with is set back afterwards.
    EXPECT_GT(canvas.CountInked(0, 0, 200, 200), 0);
    EXPECT_EQ(rope->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(rope->m_iUserSizingPercentageHeight, 150);

    // Not the rope being dragged in: it has no segments, so nothing shows.
    w.doc.m_pToolRecentlySelected = nullptr;
    ViewCanvas other(w.view, 200, 200, WHITE);
    rope->Draw();
    other.End();
    EXPECT_EQ(other.CountInked(0, 0, 200, 200), 0);
}
