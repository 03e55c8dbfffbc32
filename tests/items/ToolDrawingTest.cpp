// What an item draws in each state of the view: its picture, badge and label, the rope pieces
// and segments by its rope layering, its selection frame, its linkspot marks, and the piece of
// picture that makes linked gear look interlocked.
#include "items/DrawingTestWorld.h"
#include "items/ReportLog.h"
#include "rendering/GraphicsTestCanvas.h"

#include <gtest/gtest.h>

#include <climits>

using kvtest::CTestCanvas;
using kvtest::CTestRope;
using kvtest::DrawingTestWorld;
using kvtest::TestRopes;

namespace {

constexpr COLORREF GOLD = RGB(217, 166, 26);   // the lock badge's body
constexpr COLORREF MARK = RGB(138, 216, 248);  // a linkspot mark on white

// Looks for the colour anywhere in the square of 2r + 1 pixels a side around the point, so a check
// survives a blended edge or a shift of a pixel.
bool AnyNear(const CTestCanvas& c, CPoint pt, int r, COLORREF cr, int tol)
{
    for (int y = pt.y - r; y <= pt.y + r; ++y)
        for (int x = pt.x - r; x <= pt.x + r; ++x)
            if (x >= 0 && y >= 0 && c.Is(x, y, cr, tol))
                return true;
    return false;
}

// A 400 x 300 canvas the items of a test draw on.
struct Canvas : CTestCanvas
{
    Canvas() : CTestCanvas(400, 300) {}
    // Paints each item of the document between one Begin and one End. The member pointer picks the
    // layer, so a test can paint selections or linkspots alone, with no picture beneath to confuse
    // the pixel checks.
    void DrawAll(DrawingTestWorld& world, void (CTool::*draw)() = &CTool::Draw)
    {
        Begin();
        for (CTool* p : world.doc.GetTools())
        {
            p->m_pGraphics = &G();
            (p->*draw)();
        }
        End();
    }
};

// Each state is painted locked and unlocked, in a new world each time. The badge column applies to
// the locked pass and the label column to the unlocked one; the other pass expects that part to be
// absent.
TEST(ToolDrawing, WhatShowsInEachState)
{
    struct Case
    {
        const char* what;
        void (*setup)(DrawingTestWorld&, CTool*);
        bool picture, badge, label;
    };
    const Case cases[] = {
        {"locked, forces calculated", [](DrawingTestWorld&, CTool*) {}, true, true, true},
        {"hidden", [](DrawingTestWorld&, CTool* p) { p->m_bHidden = true; }, false, false, false},
        {"being dragged in",
         [](DrawingTestWorld& w, CTool* p) {
             w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
             // The item dragged in is known by being the recently selected one; the next case has
             // the same dragging state without this and draws in full.
             w.doc.m_pToolRecentlySelected = p;
         },
         true, false, false},
        {"another item being dragged in",
         [](DrawingTestWorld& w, CTool*) { w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL; }, true,
         true, true},
        {"connected, hidden while a bender is dragged",
         [](DrawingTestWorld& w, CTool* p) {
             p->m_bHideWhileDraggingBender = true;
             w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_BENDER;
         },
         false, false, false},
        {"unconnected while a bender is dragged",
         [](DrawingTestWorld& w, CTool* p) {
             p->m_bHideWhileDraggingBender = true;
             // Replacing the linkspots drops the link made before setup ran, which leaves the item
             // with nothing attached. The hide flag alone then does not hide it; only a connected
             // item disappears while a bender is dragged.
             p->m_oLinkspots = CLinkspots();
             p->m_iRopesTo = ROPESTYLE_ROUND;
             w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_BENDER;
         },
         true, true, false},
        {"forces not calculated", [](DrawingTestWorld& w, CTool*) { w.doc.m_bForcesCalculated = false; }, true, true,
         false},
        {"the workspace rendered to a file",
         [](DrawingTestWorld& w, CTool*) {
             w.view.m_bRenderingWorkspaceToFile = true;
             w.view.m_iRenderingToFileWidth = 800;
             w.view.m_iRenderingToFileHeight = 600;
         },
         true, false, true},
    };
    // Locked items show no forces: the badge is looked for on a locked item, the label on the
    // same item unlocked.
    for (const Case& c : cases)
        for (bool bLocked : {true, false})
        {
            DrawingTestWorld world;
            kvtest::ReportLog reports;
            world.frame.m_iForceLabelWhat = 0;
            CTool* p = world.AddGear(100, 100);
            CTool* pOther = world.AddGear(100, 200);
            pOther->m_bHidden = true;
            DrawingTestWorld::Link(p, pOther);
            p->m_bLocked = bLocked;
            world.SetLabelForce(p, 1000);
            // Runs last so that a case can undo or override the common arrangement, such as the
            // link or the calculated forces.
            c.setup(world, p);
            world.TakeAssertions();   // items made without the program's icon resource
            Canvas canvas;
            canvas.DrawAll(world);
            EXPECT_EQ(canvas.Is(130, 110, kvtest::kGearBody, 4), c.picture) << c.what;
            EXPECT_EQ(AnyNear(canvas, CPoint(128, 122), 2, GOLD, 40), bLocked && c.badge) << c.what;
            // The gear picture spans x 100 to 160, so ink from 161 on comes from the force label.
            // A count above 20 asks for real text and not a stray edge pixel.
            EXPECT_EQ(canvas.CountInked(161, 110, 260, 130) > 20, !bLocked && c.label) << c.what;
            EXPECT_EQ(world.TakeAssertions(), 0) << c.what << reports.Text();
        }
}

// An item on a rope between two others, with the rope layering and attributes of a case.
struct RopeWorld : DrawingTestWorld
{
    // Makes a rope that runs top, gear, bottom: it meets the gear at (130,101), near its upper
    // edge, and leaves at (130,139), near its lower one. The rope's list of places and the gear's
    // slot, entry and exit arrays describe the same attachment from both sides and are set
    // together.
    RopeWorld()
    {
        pGear = AddGear(100, 100);
        CTool* pTop = AddGear(100, 0);
        CTool* pBottom = AddGear(100, 200);
        pRope = Add<CTestRope>();
        TestRopeData& d = ropes.Data(pRope);
        d.places = {pTop, pGear, pBottom};
        d.placePoints = {GPoint(-1, -1), GPoint(130, 101), GPoint(-1, -1)};
        pGear->m_iMaxRopesAllowed = 2;
        pGear->m_iRopesTo = ROPESTYLE_ROUND;
        pGear->m_alRopedTo[0] = pRope->m_lID;
        pGear->m_agRopeEntryPoint[0] = GPoint(130, 101);
        pGear->m_agRopeExitPoint[0] = GPoint(130, 139);
    }
    // The drawing calls of one paint of the item.
    std::vector<std::string> Paint()
    {
        // The list of recorded calls grows across paints, so it is emptied for the result to hold
        // this paint alone.
        ropes.calls.clear();
        Canvas canvas;
        canvas.Begin();
        pGear->m_pGraphics = &canvas.G();
        pGear->Draw();
        canvas.End();
        return ropes.calls;
    }
    using TestRopeData = kvtest::TestRopeData;
    TestRopes ropes;
    CTool* pGear = nullptr;
    CTestRope* pRope = nullptr;
};

// With both sides in front each is redrawn over the gear; with one, the call depends on the
// contact points. A single contact point or switching points redraw side 1, whereas paired
// vertical or horizontal points ask for the rope at the point (130,101). Wrapping first adds the
// segment between entry and exit.
TEST(ToolDrawing, RopeSegmentsInFrontByTheRopeLayering)
{
    struct Case
    {
        const char* what;
        bool first, second;
        unsigned attribs;
        bool sameEntryAndExit;
        bool wrap;
        std::vector<std::string> calls;   // "ID" stands for the item's ID
    };
    const Case cases[] = {
        {"both in front", true, true, 0, false, false, {"at tool ID side 0", "at tool ID side 1"}},
        {"both behind", false, false, RCA_POINTS_VERTICAL, false, false, {}},
        {"one in front, one contact point", true, false, 0, true, false, {"at tool ID side 1"}},
        {"one in front, points switch", true, false, RCA_AUTO_SWITCH_POINTS, false, false, {"at tool ID side 1"}},
        {"one in front, vertical points", true, false, RCA_POINTS_VERTICAL, false, false, {"at point (130,101)"}},
        {"second only counts as one in front", false, true, RCA_POINTS_HORIZONTAL, false, false,
         {"at point (130,101)"}},
        {"wrapped", true, true, 0, false, true,
         {"segment (130,101) (130,139)", "at tool ID side 0", "at tool ID side 1"}},
    };
    for (const Case& c : cases)
    {
        RopeWorld world;
        world.pGear->m_bFirstRopeInFront = c.first;
        world.pGear->m_bSecondRopeInFront = c.second;
        world.pGear->m_uiRopeAttribs = c.attribs;
        world.pGear->m_bWrap3Pull2 = c.wrap;
        // Moving the exit onto the entry makes one contact point out of two, the condition this
        // case depends on: its attributes are 0, and with separate points the same flags end in
        // the report tested below.
        if (c.sameEntryAndExit)
            world.pGear->m_agRopeExitPoint[0] = world.pGear->m_agRopeEntryPoint[0];
        std::vector<std::string> expected;
        for (std::string s : c.calls)
        {
            // Item IDs are given out at run time, so the table's placeholder is filled in here;
            // strings without it, such as those naming points, pass unchanged.
            if (const size_t at = s.find("ID"); at != std::string::npos)
                s.replace(at, 2, std::to_string(world.pGear->m_lID));
            expected.push_back(s);
        }
        EXPECT_EQ(world.Paint(), expected) << c.what;
        EXPECT_TRUE(world.messages.shown.empty()) << c.what;
    }
    // A one-in-front item whose contact points are neither paired nor switched is a fault.
    RopeWorld world;
    world.pGear->m_bFirstRopeInFront = true;
    world.pGear->m_uiRopeAttribs = 0;
    EXPECT_TRUE(world.Paint().empty());
    EXPECT_TRUE(world.Shown("Unhandled else"));
}

TEST(ToolDrawing, RopePiecesOfTheGearFileInTheRopesStyle)
{
    struct Case
    {
        int style;
        bool inFront;
        bool webbingVertical;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ROPESTYLE_ROUND, false, true, {"rope (110,120) (150,125)"}},
        {ROPESTYLE_HOSE, true, true, {"rope (110,120) (150,125)"}},
        {ROPESTYLE_CHAIN, false, true, {"chain (110,120) (150,125)"}},
        {ROPESTYLE_WEBBING, true, false, {"webbing (110,120) (150,125) across"}},
        {ROPESTYLE_WEBBING, false, true, {"webbing (110,120) (150,125) along"}},
    };
    for (const Case& c : cases)
    {
        RopeWorld world;
        // With both rope flags off no segment at the gear's sides is redrawn, so the recorded
        // calls come from the segment records alone.
        world.pGear->m_bFirstRopeInFront = false;
        world.pGear->m_bSecondRopeInFront = false;
        world.pGear->m_bWebbingVertical = c.webbingVertical;
        // The style is the rope's, not the gear's: the same record is drawn as rope, chain or
        // webbing. Hose uses the same call as round rope, and for webbing the gear's
        // m_bWebbingVertical chooses along (true) or across (false).
        world.ropes.Data(world.pRope).iStyle = c.style;
        CRopeSeg& seg = world.pGear->m_aRopeSegs[3];
        seg.m_bUsed = 1;
        seg.m_bInFront = c.inFront;
        // Record points are relative to the item's box at (100,100): (10,20) becomes (110,120) and
        // (50,25) becomes (150,125).
        seg.m_ptStart = CPoint(10, 20);
        seg.m_ptEnd = CPoint(50, 25);
        world.pGear->m_aRopeSegs[4] = seg;
        world.pGear->m_aRopeSegs[4].m_bUsed = 0;   // unused records draw nothing
        EXPECT_EQ(world.Paint(), c.calls) << c.style << " " << c.inFront;
    }
}

// Handles appear only when a single item is selected, and the side ones only when its aspect ratio
// is free; with two selected the frame turns a lighter grey. In the pixel test the frame's place
// shows white, the canvas colour.
TEST(ToolDrawing, SelectionFrameAndHandles)
{
    struct Case
    {
        const char* what;
        int selected;   // items selected, the first being the one looked at
        bool keepAspect;
        bool pixelTest;
        COLORREF frame;
        bool corners;
        bool sides;
    };
    const Case cases[] = {
        {"alone", 1, true, false, RGB(147, 147, 147), true, false},
        {"alone, free aspect", 1, false, false, RGB(147, 147, 147), true, true},
        {"one of two", 2, true, false, RGB(196, 196, 196), false, false},
        {"pixel test", 1, true, true, RGB(255, 255, 255), false, false},
    };
    for (const Case& c : cases)
    {
        DrawingTestWorld world;
        CTool* p = world.AddGear(100, 100);
        CTool* pOther = world.AddGear(250, 100);
        p->m_bKeepAspectRatio = c.keepAspect;
        p->SetSelected(true);
        if (c.selected > 1)
            pOther->SetSelected(true);
        world.view.m_bDrawingWithoutRopes = c.pixelTest;
        Canvas canvas;
        canvas.DrawAll(world, &CTool::DrawSelection);
        // The top edge between the corner and the middle, the corner's disc and the left side's.
        EXPECT_TRUE(canvas.Is(115, 100, c.frame, 2)) << c.what;
        // The box runs from (100,100) to (160,140), and the handle discs reach outside it: the
        // corner's is sought 4 pixels above the corner, the left side's 4 pixels left of the
        // middle at y 120.
        EXPECT_EQ(AnyNear(canvas, CPoint(100, 96), 1, RGB(153, 153, 153), 20), c.corners) << c.what;
        EXPECT_EQ(AnyNear(canvas, CPoint(96, 120), 1, RGB(153, 153, 153), 20), c.sides) << c.what;
    }

}

// While no multi-rotation runs, painting a selection saves the item's position and angle. Once the
// drag has begun, painting must leave them alone, or the start would be lost and replaced by the
// position and angle of the last paint.
TEST(ToolDrawing, SelectionNotesWhereAMultiRotationStarts)
{
    DrawingTestWorld world;
    // Zoom and scroll are made unusual so that a saved point left in view coordinates would miss
    // (100,100).
    world.view.m_oScaling.m_dZoomScaling = 2.0;
    world.view.m_oScaling.m_iScrolledOffset_X = 50;
    world.view.m_oScaling.m_iScrolledOffset_Y = 20;
    CTool* p = world.AddGear(100, 100);
    p->SetRotation(45);
    p->m_ptPosition.Set(100, 100);
    p->SetSelected(true);
    p->DrawSelection();
    EXPECT_NEAR(p->m_ptSavedPosition.m_dX, 100, 0.5);
    EXPECT_NEAR(p->m_ptSavedPosition.m_dY, 100, 0.5);
    EXPECT_EQ(p->m_iSavedRotation, 45);
    world.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_MULTIROTATOR;
    p->SetRotation(90);
    p->m_ptPosition.Set(300, 300);
    p->DrawSelection();
    EXPECT_NEAR(p->m_ptSavedPosition.m_dX, 100, 0.5);
    EXPECT_EQ(p->m_iSavedRotation, 45);
}

TEST(ToolDrawing, LinkspotMarksWhileDragging)
{
    struct Case
    {
        const char* what;
        bool moved;
        bool locked;
        int zoom;
        bool marked;
        int radius;
    };
    const Case cases[] = {
        {"dragging", true, false, 100, true, 5}, {"not moved yet", false, false, 100, false, 0},
        {"locked", true, true, 100, false, 0},   {"zoomed out", true, false, 25, true, 2},
    };
    for (const Case& c : cases)
    {
        DrawingTestWorld world;
        world.doc.m_iZoomPercent = c.zoom;
        world.view.m_oScaling.m_dZoomScaling = c.zoom / 100.0;
        CTool* p = world.AddGear(100, 100);
        p->RefreshGeometry(true);
        p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
        p->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(30, 0);
        p->m_bLocked = c.locked;
        world.doc.m_pToolRecentlySelected = p;
        world.view.m_oMouseActivity.m_bMoved = c.moved;
        Canvas canvas;
        canvas.DrawAll(world, &CTool::DrawLinkspots);
        const CPoint pt = p->GetLinkspotClientPoint(0);
        EXPECT_EQ(canvas.Is(pt.x, pt.y, MARK, 6), c.marked) << c.what;
        if (c.marked)
        {
            // At 100 % the radius is 5: the pixel 4 above the centre is marked and the one 6 above
            // is white. At 25 % the radius is 2, so the pixels are 1 and 3 above. The pixel at the
            // radius itself is left out, since the edge may be blended.
            EXPECT_TRUE(canvas.Is(pt.x, pt.y - c.radius + 1, MARK, 40)) << c.what;
            EXPECT_TRUE(canvas.IsWhite(pt.x, pt.y - c.radius - 1)) << c.what;
        }
    }
    DrawingTestWorld world;
    CTool* p = world.AddGear(100, 100);
    p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
    world.view.m_oMouseActivity.m_bMoved = true;
    p->DrawLinkspots();
    EXPECT_TRUE(world.Shown("m_pDoc->m_pToolRecentlySelected is null."));
}

TEST(ToolDrawing, LinkedGearLooksInterlocked)
{
    DrawingTestWorld world;
    CTool* pA = world.AddGear(100, 100);
    CTool* pB = world.AddGear(140, 100);   // drawn over A's right third
    CLinkspot& spot = pA->m_oLinkspots.m_aLinkspot[0];
    spot.m_bDefined = true;
    spot.m_ptLocation = CPoint(60, 20);   // the middle of A's right edge
    spot.m_iAngle = 90;                   // facing right

    Canvas canvas;
    canvas.Begin();
    for (CTool* p : {pA, pB})
    {
        p->m_pGraphics = &canvas.G();
        p->Draw();
    }
    // Only the lower half of the overlap: A's green mark comes back over B's plate; B's red
    // mark in the upper half stays on top.
    EXPECT_TRUE(canvas.Is(150, 130, kvtest::kGearBody, 4));
    world.TakeAssertions();
    // The piece of A redrawn lies within both boxes, x 140 to 160, and of that only in the lower
    // half, y 120 to 140. So (150,130) turns to A's mark, while (150,110) in the upper half and
    // (170,130) beyond A's right edge keep B's picture.
    pA->DrawImageLinkingChunk(0, pB);
    canvas.End();
    EXPECT_TRUE(canvas.Is(150, 130, kvtest::kGearMarkBottomRight, 4));
    EXPECT_TRUE(canvas.Is(150, 110, kvtest::kGearMarkTopLeft, 4));
    EXPECT_TRUE(canvas.Is(170, 130, kvtest::kGearBody, 4));   // outside A: B's own
    EXPECT_EQ(world.TakeAssertions(), 0);

    struct Case
    {
        int linkspot;
        bool defined;
        bool other;
        const char* report;
    };
    // Twelve is one past the last index, 11. The second case asks for linkspot 1, which setting
    // linkspot 0 does not define, and the third passes no partner.
    const Case cases[] = {
        {12, true, true, "iThisLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1)."},
        {1, false, true, "Undefined linkspot."},
        {0, true, false, "pOtherTool is null."},
    };
    for (const Case& c : cases)
    {
        DrawingTestWorld w;
        CTool* a = w.AddGear(100, 100);
        a->m_oLinkspots.m_aLinkspot[0].m_bDefined = c.defined;
        a->DrawImageLinkingChunk(c.linkspot, c.other ? a : nullptr);
        EXPECT_TRUE(w.Shown(c.report)) << c.report;
    }
    // A hidden item draws no piece either, and a missing picture is reported.
    Canvas hiddenCanvas;
    hiddenCanvas.Begin();
    // A canvas of its own, as the first already holds ink and the check is that none at all
    // appears.
    pA->m_pGraphics = &hiddenCanvas.G();
    pA->m_bHidden = true;
    pA->DrawImageLinkingChunk(0, pB);
    hiddenCanvas.End();
    EXPECT_EQ(hiddenCanvas.CountInked(0, 0, 400, 300), 0);
    CTool* pBare = world.Add();
    pBare->DrawGearImage();
    EXPECT_TRUE(world.Shown("m_pD2dMainImage is null."));
}

// Red needs a force at or above the strength, yellow a force above a fifth of it. With strength
// 1000 the fifth is 200, so 201 shows yellow and 200 nothing, and 1000 itself is already red. No
// strength, no force or the check switched off gives no badge.
TEST(ToolDrawing, SafetyBadges)
{
    constexpr COLORREF RED = RGB(219, 20, 20);
    constexpr COLORREF YELLOW = RGB(255, 212, 0);
    struct Case
    {
        double strength;
        double force;
        int safetyCheck;
        int zoom;
        COLORREF badge;   // white: none
        int width;        // of the red badge, in pixels
    };
    const Case cases[] = {
        {1000, 1000, 1, 100, RED, 16},      // exactly the strength
        {1000, 1200, 1, 200, RED, 33},      // the badge grows with the zoom
        {1000, 201, 1, 100, YELLOW, 0},     // within the safety factor of 5
        {1000, 200, 1, 100, RGB(255, 255, 255), 0},
        {NO_STRENGTH, 5000, 1, 100, RGB(255, 255, 255), 0},
        {1000, 0, 1, 100, RGB(255, 255, 255), 0},
        {1000, 5000, 0, 100, RGB(255, 255, 255), 0},   // the check is off
    };
    for (const Case& c : cases)
    {
        DrawingTestWorld world;
        world.frame.m_bForcesSafetyCheck = c.safetyCheck;
        world.doc.m_iZoomPercent = c.zoom;
        CTool* p = world.AddGear(100, 100);
        CTool* pOther = world.AddGear(300, 100);
        pOther->m_bHidden = true;
        DrawingTestWorld::Link(p, pOther);
        p->m_dStrength = c.strength;
        world.SetLabelForce(p, c.force);
        p->m_pD2dMainImage.reset();   // the badge alone, on white
        Canvas canvas;
        canvas.Begin();
        p->m_pGraphics = &canvas.G();
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true});
        const CPoint centre = box.GetCenter();
        // The label goes to (380,280), well away from the item's centre, where the badge is
        // painted, so the label's ink cannot be mistaken for it.
        p->DrawForceLabel(CPoint(380, 280), centre, c.force, nullptr, 0, 0);
        canvas.End();
        const bool bBadge = c.badge != RGB(255, 255, 255);
        EXPECT_EQ(AnyNear(canvas, centre, 6, RED, 40) || AnyNear(canvas, centre, 6, YELLOW, 40), bBadge)
            << c.strength << "/" << c.force;
        if (bBadge)
        {
            EXPECT_TRUE(AnyNear(canvas, centre, 6, c.badge, 40)) << c.strength << "/" << c.force;
        }
        if (c.width)
        {
            // The extremes start reversed so that the first red pixel sets both. The right one is
            // kept one past the last red column, so the difference is the width: columns 122 to
            // 137 give 138 - 122 = 16.
            int left = INT_MAX;
            int right = INT_MIN;
            for (int x = centre.x - 30; x < centre.x + 30; ++x)
                for (int y = centre.y - 30; y < centre.y + 30; ++y)
                    if (canvas.Is(x, y, RED, 60))
                    {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                    }
            EXPECT_NEAR(right - left, c.width, 2) << c.zoom;
        }
    }
}

}
