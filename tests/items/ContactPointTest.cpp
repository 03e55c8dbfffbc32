/*
 * Checks where ropes touch an item and how a weightless item floats onto its rope. Some tests call
 * one step directly: SetRopeRoutingSide for the choice between two points, PlaceRopeContactPoints
 * for one rope slot, MoveToBalancePoint for the final position. Others build a rope through
 * several items and run CalculateConnectionPoints, which fills the items' entry and exit points
 * and the rope's places. That pass is run twice, since routing an item uses its next neighbour's
 * point from the pass before. The items and the rope are built in code, and refusals are read from
 * the messages the world collects.
 */
#include "items/LinkTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kvtest;

namespace {

// GetPoint rounds to whole units, so comparisons through At say nothing about fractions; tests of
// exact positions read m_dX and m_dY.
CPoint At(const GPoint& pt) { return pt.GetPoint(); }

// The four points stand in the order SetRopeRoutingSide takes them. Side 0 keeps the points as
// given and side 1 exchanges them; with bAutoSwitch both points become one, the first for side 0
// and the second for side 1.
struct RoutingCase
{
    const char* what;
    bool bAutoSwitch;
    bool bReverse;
    GPoint prev, in, next, out;
    CPoint expectIn, expectOut;
    int side;
};

const RoutingCase kRouting[] = {
    // Two points one above the other, the rope arriving from the left and leaving to the right.
    {"the crossed path is shorter", false, false, {0, 0}, {60, 50}, {100, 0}, {40, 50}, {40, 50}, {60, 50}, 1},
    {"equal paths keep the points", false, false, {0, 0}, {50, 40}, {100, 0}, {50, 60}, {50, 40}, {50, 60}, 0},
    {"reversed routing, equal paths", false, true, {0, 0}, {50, 40}, {100, 0}, {50, 60}, {50, 60}, {50, 40}, 1},
    {"reversed routing, crossed shorter", false, true, {0, 0}, {60, 50}, {100, 0}, {40, 50}, {60, 50}, {40, 50}, 0},
    {"points are taken rounded", false, false, {0, 0}, {49.6, 40.4}, {100, 0}, {50.2, 59.5}, {50, 40}, {50, 60}, 0},
    // A carabiner between an anchor above and a load below: the rope lies on one point.
    {"a tie takes the second point", true, false, {50, 0}, {40, 100}, {50, 200}, {60, 100}, {60, 100}, {60, 100}, 1},
    {"the first point is shorter", true, false, {50, 0}, {50, 90}, {50, 200}, {80, 100}, {50, 90}, {50, 90}, 0},
    {"the second point is shorter", true, false, {50, 0}, {80, 100}, {50, 200}, {50, 90}, {50, 90}, {50, 90}, 1},
    {"reversed routing does not move a carabiner", true, true, {50, 0}, {50, 90}, {50, 200}, {80, 100}, {50, 90},
     {50, 90}, 0},
};

TEST(ContactPoints, RoutingTakesTheSideWithTheShorterPath)
{
    for (const RoutingCase& c : kRouting)
    {
        SCOPED_TRACE(c.what);
        LinkTestWorld world;
        CTool* p = world.Add();
        p->m_bReverseRopeRouting = c.bReverse;
        // Starts on the wrong side, so a call that leaves the side unset fails.
        p->m_iRopeRoutingSide = 1 - c.side;
        // Copies, because the call writes its result back through the in and out pointers.
        GPoint prev = c.prev, in = c.in, next = c.next, out = c.out;
        p->SetRopeRoutingSide(&prev, &in, &next, &out, c.bAutoSwitch);
        EXPECT_EQ(At(in), c.expectIn);
        EXPECT_EQ(At(out), c.expectOut);
        EXPECT_EQ(p->m_iRopeRoutingSide, c.side);
    }
}

// The side is chosen on whole units, but the rope meets the item exactly where its points are,
// so that gear sliding by a fraction of a unit takes its ropes with it.
TEST(ContactPoints, RoutingKeepsTheExactPoints)
{
    LinkTestWorld world;
    CTool* p = world.Add();
    GPoint prev(0, 0), in(60.25, 50.5), next(100, 0), out(40.75, 49.5);
    p->SetRopeRoutingSide(&prev, &in, &next, &out, false);
    EXPECT_EQ(p->m_iRopeRoutingSide, 1);
    EXPECT_EQ(in.m_dX, 40.75);
    EXPECT_EQ(in.m_dY, 49.5);
    EXPECT_EQ(out.m_dX, 60.25);
    EXPECT_EQ(out.m_dY, 50.5);
    EXPECT_EQ(prev.m_dX, 0);
    // As a carabiner the path by the first point is shorter, about 200 against 209, so the second
    // point must become an exact copy of the first, fractions included.
    GPoint above(50, 0), first(50.4, 90.3), below(50, 200), second(80.6, 100.2);
    p->SetRopeRoutingSide(&above, &first, &below, &second, true);
    EXPECT_EQ(first.m_dX, 50.4);
    EXPECT_EQ(second.m_dX, 50.4);
    EXPECT_EQ(second.m_dY, 90.3);
}

TEST(ContactPoints, WhileForcesAreShownTheRoutingStaysAsDecided)
{
    LinkTestWorld world;
    CTool* p = world.Add();
    world.doc.m_bForcesCalculated = true;
    // Left free, both modes would choose side 0 here: the ordinary paths are equal, and the
    // carabiner's first point gives 128 against 156. The two rows with side 1 therefore prove that
    // the stored side is used and no new choice is made.
    for (auto [bAuto, side, expectIn, expectOut] : {std::tuple{false, 1, CPoint(50, 60), CPoint(50, 40)},
                                                    std::tuple{false, 0, CPoint(50, 40), CPoint(50, 60)},
                                                    std::tuple{true, 0, CPoint(50, 40), CPoint(50, 40)},
                                                    std::tuple{true, 1, CPoint(50, 60), CPoint(50, 60)}})
    {
        p->m_iRopeRoutingSide = side;
        GPoint prev(0, 0), in(50, 40), next(100, 0), out(50, 60);
        p->SetRopeRoutingSide(&prev, &in, &next, &out, bAuto);
        EXPECT_EQ(At(in), expectIn) << bAuto << side;
        EXPECT_EQ(At(out), expectOut) << bAuto << side;
        EXPECT_EQ(p->m_iRopeRoutingSide, side);
    }
}

// A pulley with a rope point at the top and one at the bottom of its 40 x 40 image, between
// two anchors that each hold the rope at one point.
struct PulleyOnRope : LinkTestWorld
{
    // Rope points are relative to the image corner, so the pulley's lie at (220, 100) and (220,
    // 140) and the anchors' at (20, 220) and (420, 20). The order given to AddRope makes the
    // pulley place 1 on the rope.
    PulleyOnRope()
    {
        left = Anchor(0, 200);
        pulley = AddGear("Pulley", 200, 100);
        pulley->m_uiRopeAttribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL;
        pulley->m_ptVerticalRopePoint1 = CPoint(20, 0);
        pulley->m_ptVerticalRopePoint2 = CPoint(20, 40);
        right = Anchor(400, 0);
        rope = AddRope({left, pulley, right});
    }
    CTool* Anchor(double x, double y)
    {
        CTool* p = AddGear("Anchor", x, y);
        p->m_uiRopeAttribs = RCA_SINGLE_POINT;
        p->m_ptSingleRopePoint = CPoint(20, 20);
        return p;
    }
    // The far neighbour's entry point is the one of the pass before.
    void Calculate()
    {
        // On the first pass the pulley is routed before the right anchor's point is brought up to
        // date; the second pass repeats the choice with the right one. The same holds after a test
        // has moved an item.
        geometry.CalculateConnectionPoints(TestRopeServices::Handle(rope));
        geometry.CalculateConnectionPoints(TestRopeServices::Handle(rope));
    }
    CTool* left;
    CTool* pulley;
    CTool* right;
    TestRope* rope;
};

TEST(ContactPoints, APulleyTakesTheRopeOnTheSideThatGivesTheShorterPath)
{
    PulleyOnRope w;
    const CPoint top(220, 100);
    const CPoint bottom(220, 140);
    // From below on the left to above on the right: entering at the bottom is shorter.
    w.rope->m_aPlaces[1].in.m_gStart.Set(10, 10);
    // The end lies (-5, +7) from the start. When the start moves to (220, 140) the end must follow
    // to (215, 147).
    w.rope->m_aPlaces[1].in.m_gEnd.Set(5, 17);
    w.Calculate();
    EXPECT_EQ(At(w.left->m_agRopeExitPoint[0]), CPoint(20, 220));
    // Entering at the bottom costs 215.4 + 215.4 = 430.8, against 233.2 + 233.2 = 466.4 by the
    // top.
    EXPECT_EQ(At(w.pulley->m_agRopeEntryPoint[0]), bottom);
    EXPECT_EQ(At(w.pulley->m_agRopeExitPoint[0]), top);
    EXPECT_EQ(w.pulley->m_iRopeRoutingSide, 1);
    EXPECT_EQ(At(w.rope->m_aPlaces[1].in.m_gStart), bottom);
    EXPECT_EQ(At(w.rope->m_aPlaces[1].out.m_gStart), top);
    EXPECT_EQ(At(w.rope->m_aPlaces[1].in.m_gEnd), CPoint(215, 147)) << "the bender keeps its offset";

    // To below on the right: the points stay as they are; reversed routing turns that round.
    w.right->m_ptPosition.Set(400, 300);
    // The right anchor now holds the rope at (420, 320). Entering at the top costs 233.2 + 269.1 =
    // 502.3 and at the bottom 215.4 + 297.3 = 512.7, so the top wins.
    w.Calculate();
    EXPECT_EQ(At(w.pulley->m_agRopeEntryPoint[0]), top);
    EXPECT_EQ(w.pulley->m_iRopeRoutingSide, 0);
    w.pulley->m_bReverseRopeRouting = true;
    w.Calculate();
    EXPECT_EQ(At(w.pulley->m_agRopeEntryPoint[0]), bottom);

    // Once forces are shown the decision holds, wherever the gear goes.
    w.doc.m_bForcesCalculated = true;
    // With reversing off again, a free choice would go back to the top. Entry staying at the
    // bottom shows that the side from the last pass is held.
    w.pulley->m_bReverseRopeRouting = false;
    w.Calculate();
    EXPECT_EQ(At(w.pulley->m_agRopeEntryPoint[0]), bottom);
    EXPECT_EQ(w.pulley->m_iRopeRoutingSide, 1);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(ContactPoints, GearWithOneRopeInFrontMarksWhereTheRopeEnters)
{
    PulleyOnRope w;
    w.pulley->m_bFirstRopeInFront = true;
    w.pulley->m_bSecondRopeInFront = false;
    w.Calculate();
    // Routing then exchanges the points and the rope really enters at (220, 140), but the marker
    // keeps the entry as it was before that exchange. The anchor at place 0 has no rope in front,
    // which (-1, -1) stands for.
    EXPECT_EQ(At(w.geometry.m_markers[&w.rope->m_aPlaces[1]]), CPoint(220, 100)) << "the entry as placed";
    EXPECT_EQ(At(w.geometry.m_markers[&w.rope->m_aPlaces[0]]), CPoint(-1, -1));
}

// iRopeNumber counts from 0 and is also the number of spacings to shift: at 8 units each, rope 2
// moves 16, from 120 to 136. For the knot at 150 % the spacing grows to 12, so rope 2 moves 24, to
// 144, while its x stays at 120.
struct ShiftCase
{
    const char* what;
    unsigned shift;
    int iRopeNumber;
    bool bKnot;
    int iSizing;
    CPoint expect;
};

// A 40 x 40 item at (100, 100) holding its ropes at the single point (20, 20) of its image.
const ShiftCase kShifts[] = {
    {"first rope, no shift", RCA_SHIFT_DOWN, 0, false, 100, {120, 120}},
    {"third rope two spacings lower", RCA_SHIFT_DOWN, 2, false, 100, {120, 136}},
    {"second rope higher", RCA_SHIFT_UP, 1, false, 100, {120, 112}},
    {"second rope further left", RCA_SHIFT_LEFT, 1, false, 100, {112, 120}},
    {"fourth rope further right", RCA_SHIFT_RIGHT, 3, false, 100, {144, 120}},
    {"inward is ignored on a single point", RCA_SHIFT_INWARD, 2, false, 100, {120, 120}},
    {"a knot at 150 % spaces by 12", RCA_SHIFT_DOWN, 2, true, 150, {120, 144}},
};

TEST(ContactPoints, FurtherRopesShiftBySpacingsOfTheirRopeNumber)
{
    for (const ShiftCase& c : kShifts)
    {
        SCOPED_TRACE(c.what);
        LinkTestWorld world;
        CTool* p = world.AddGear("Knot", 100, 100);
        p->m_bIsKnot = c.bKnot;
        p->SetUserSizingPercentages(c.iSizing, c.iSizing);
        p->UpdateMainImageBox();
        // Set again after the sizing, so that the expected points count from the corner (100, 100)
        // whatever the new size did to the position.
        p->m_ptPosition.Set(100, 100);
        p->m_uiRopeAttribs = RCA_SINGLE_POINT | c.shift;
        p->m_ptSingleRopePoint = CPoint(20, 20);
        // Without an allowed rope kind and enough allowed ropes the call would be refused and
        // place nothing, as the refusal cases below show.
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        GSegment in;
        GSegment out;
        GPoint marker;
        // -1 means no neighbour on that side, which is accepted here because none of the
        // attributes asks for one.
        p->PlaceRopeContactPoints(c.iRopeNumber, -1, -1, &in, &out, &marker);
        EXPECT_EQ(At(in.m_gStart), c.expect);
        EXPECT_EQ(At(out.m_gStart), c.expect);
        EXPECT_EQ(At(p->m_agRopeExitPoint[c.iRopeNumber]), c.expect);
    }
}

struct RefusalCase
{
    const char* what;
    unsigned attribs;
    int iRopesTo;
    int iMaxRopes;
    int iRopeNumber;
    int lFrom, lTo;
    const char* text;
};

// Each row breaks one condition and keeps the others valid, so the text shows which check refused.
// The seventh rope has number 6 with 6 ropes allowed: it is not above the maximum, so only the
// range check on the slots stops it.
const RefusalCase kRefusals[] = {
    {"no ropes allowed", RCA_NO_ROPES_ALLOWED | RCA_SINGLE_POINT, 8, 2, 0, -1, -1, "RCA_NO_ROPES_ALLOWED"},
    {"no rope kinds", RCA_SINGLE_POINT, 0, 2, 0, -1, -1, "m_iRopesTo is less than 1."},
    {"a rope number above the most ropes", RCA_SINGLE_POINT, 8, 2, 3, -1, -1, "iRopeNumber > m_iMaxRopesAllowed"},
    {"the rope's 'not found' number", RCA_SINGLE_POINT, 8, 2, -1, -1, -1, "iRopeNumber is out of range"},
    {"a seventh rope", RCA_SINGLE_POINT, 8, 6, 6, -1, -1, "iRopeNumber is out of range"},
    {"first on the rope, a previous item needed", RCA_FROM_REQUIRED | RCA_SINGLE_POINT, 8, 2, 0, -1, 1001,
     "Invalid lFrom (RCA_FROM_REQUIRED)"},
    {"last on the rope, a next item needed", RCA_TO_REQUIRED | RCA_SINGLE_POINT, 8, 2, 0, 1001, -1,
     "Invalid lTo (RCA_TO_REQUIRED)"},
    {"alone on the rope, a neighbour needed", RCA_FROM_OR_TO_REQUIRED | RCA_SINGLE_POINT, 8, 2, 0, -1, -1,
     "Invalid lTo and/or lFrom"},
    {"no placement", RCA_SHIFT_DOWN, 8, 2, 0, -1, -1, "Unhandled m_uiRopeAttribs if()"},
};

TEST(ContactPoints, RefusedCallsLeaveTheContactPointsAsTheyWere)
{
    for (const RefusalCase& c : kRefusals)
    {
        SCOPED_TRACE(c.what);
        LinkTestWorld world;
        CTool* p = world.AddGear("Pulley", 100, 100);
        p->m_uiRopeAttribs = c.attribs;
        p->m_iRopesTo = c.iRopesTo;
        p->m_iMaxRopesAllowed = c.iMaxRopes;
        p->m_ptSingleRopePoint = CPoint(20, 20);
        GSegment in;
        GSegment out;
        // Values that no placement would give here, so any write to the segments shows.
        in.m_gStart.Set(7, 7);
        out.m_gStart.Set(7, 7);
        GPoint marker(3, 3);
        p->PlaceRopeContactPoints(c.iRopeNumber, c.lFrom, c.lTo, &in, &out, &marker);
        EXPECT_TRUE(world.Shown(c.text)) << world.messages.LastText();
        EXPECT_EQ(At(in.m_gStart), CPoint(7, 7));
        EXPECT_EQ(At(out.m_gStart), CPoint(7, 7));
        // The marker is the exception: it is cleared even when the call is refused, so no old
        // marker stays behind.
        EXPECT_EQ(At(marker), CPoint(-1, -1));
        for (int i = 0; i < MAX_ROPES_PER_TOOL; ++i)
            EXPECT_EQ(At(p->m_agRopeEntryPoint[i]), CPoint(0, 0));
    }
}

TEST(ContactPoints, CentredGearTakesTheRopeAtTheMiddleOfItsBox)
{
    LinkTestWorld world;
    CTool* p = world.AddGear("Rope Tail", 100, 100, 0, 40, 20);
    p->m_uiRopeAttribs = RCA_CENTERED | RCA_FROM_OR_TO_REQUIRED | RCA_END_OF_ROPE_ONLY;
    p->m_iRopesTo = ROPESTYLE_ROUND;
    p->m_iMaxRopesAllowed = 1;
    GSegment in;
    GSegment out;
    GPoint marker;
    // The item's own id serves as the next neighbour, only to meet RCA_FROM_OR_TO_REQUIRED. The
    // expected point is the corner plus half of 40 x 20.
    p->PlaceRopeContactPoints(0, -1, p->m_lID, &in, &out, &marker);
    EXPECT_EQ(At(in.m_gStart), CPoint(120, 110));
    EXPECT_EQ(At(out.m_gStart), CPoint(120, 110));
}

TEST(ContactPoints, WebbingLeavesAcrossOrAlongTheItem)
{
    LinkTestWorld world;
    CTool* p = world.Add();
    // The two points lie half the width of 20 to either side of the centre and then turn clockwise
    // with the item. At 45 degrees the 10 units become 7.07 on each axis, which rounds to 93 and
    // 107.
    struct
    {
        bool bVertical;
        int iRotation;
        CPoint p1, p2;
    } cases[] = {
        {true, 0, {100, 90}, {100, 110}},
        {false, 0, {90, 100}, {110, 100}},
        {true, 90, {110, 100}, {90, 100}},
        {false, 45, {93, 93}, {107, 107}},
    };
    for (const auto& c : cases)
    {
        p->m_bWebbingVertical = c.bVertical;
        p->m_iRotation = c.iRotation;
        CPoint p1;
        CPoint p2;
        p->GetRopeExitPoints(20, CPoint(100, 100), &p1, &p2);
        EXPECT_EQ(p1, c.p1) << c.bVertical << " " << c.iRotation;
        EXPECT_EQ(p2, c.p2) << c.bVertical << " " << c.iRotation;
    }
}

TEST(Floating, AWeightlessItemFloatsOntoTheLineBetweenItsNeighbours)
{
    for (bool bTwoPoints : {false, true})
    {
        SCOPED_TRACE(bTwoPoints ? "a pulley with two rope points turns to the line" : "a ring with one rope point");
        LinkTestWorld world;
        const auto anchor = [&](double x) {
            CTool* p = world.AddGear("Anchor", x, 0);
            p->m_uiRopeAttribs = RCA_SINGLE_POINT;
            p->m_ptSingleRopePoint = CPoint(20, 20);
            return p;
        };
        CTool* a1 = anchor(0);
        CTool* item = world.AddGear("Pulley", 150, 200);
        CTool* a2 = anchor(400);
        if (bTwoPoints)
        {
            item->m_uiRopeAttribs = RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL;
            item->m_ptVerticalRopePoint1 = CPoint(20, 0);
            item->m_ptVerticalRopePoint2 = CPoint(20, 40);
        }
        else
        {
            item->m_uiRopeAttribs = RCA_SINGLE_POINT;
            item->m_ptSingleRopePoint = CPoint(20, 20);
        }
        TestRope* pRope = world.AddRope({a1, item, a2});
        CRope* pHandle = TestRopeServices::Handle(pRope);
        world.geometry.CalculateConnectionPoints(pHandle);
        world.geometry.CalculateConnectionPoints(pHandle);

        EXPECT_TRUE(item->IsFloatable());
        // The rope points' middle goes from y 220 to the anchors' line at y 20, which matches the
        // 200 returned.
        EXPECT_EQ(item->Float(), 200);
        // Points one above the other must turn by 90 degrees to lie along the level line; a single
        // point gives no direction to turn to.
        EXPECT_EQ(item->m_iRotation, bTwoPoints ? 90 : 0);
        // Float moves and turns the item, so its contact points need another pass before they are
        // read.
        world.geometry.CalculateConnectionPoints(pHandle);
        const GPoint& entry = item->m_agRopeEntryPoint[0];
        const GPoint& exit = item->m_agRopeExitPoint[0];
        // Along the line the item lands at 20 + 400 * 222 / 546, about 182.5. The tolerance of 1
        // allows for rounding.
        EXPECT_NEAR((entry.m_dY + exit.m_dY) / 2, 20, 1) << "the midpoint lies on the line";
        // At its share of the way from the top-left corner's distances: 222 of 222 + 324.
        EXPECT_NEAR((entry.m_dX + exit.m_dX) / 2, 183, 1);
        // Segments 0 and 1 are those before and after the item, each straightened once.
        EXPECT_EQ(world.geometry.straightened, (std::vector<int>{0, 1}));
        EXPECT_TRUE(world.messages.shown.empty()) << world.messages.LastText();
    }
}

TEST(Floating, OnlyWeightlessUnlinkedUnlockedGearOnOneRopeFloats)
{
    struct
    {
        // Each change gets the item in the middle of the rope and the first anchor, and spoils
        // just one condition for floating.
        const char* what;
        void (*change)(CTool*, CTool*);
    } cases[] = {
        {"a weight", [](CTool* p, CTool*) { p->m_dWeight = 10; }},
        {"a link", [](CTool* p, CTool* other) { LinkTestWorld::JoinRecords(p, 0, other, 1); }},
        {"an anchor", [](CTool* p, CTool*) { p->m_bIsAnchor = true; }},
        {"locked", [](CTool* p, CTool*) { p->m_bLocked = true; }},
        {"end-only gear on one rope", [](CTool* p, CTool*) { p->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LinkTestWorld world;
        CTool* a1 = world.AddGear("Anchor", 0, 0);
        CTool* item = world.AddGear("Pulley", 150, 200);
        CTool* a2 = world.AddGear("Anchor", 400, 0);
        world.AddRope({a1, item, a2});
        c.change(item, a1);
        EXPECT_FALSE(item->IsFloatable());
        // Float makes the check itself: called on such an item it returns 0 and leaves the
        // position alone.
        EXPECT_EQ(item->Float(), 0);
        EXPECT_EQ(item->m_ptPosition.GetPoint(), CPoint(150, 200));
    }
}

TEST(Floating, GearAtARopesEndHasNoLineToFloatOntoAndStays)
{
    LinkTestWorld world;
    CTool* item = world.AddGear("Pulley", 150, 200);
    item->m_uiRopeAttribs = RCA_SINGLE_POINT;
    item->m_ptSingleRopePoint = CPoint(20, 20);
    CTool* anchor = world.AddGear("Anchor", 400, 0);
    anchor->m_uiRopeAttribs = RCA_SINGLE_POINT;
    anchor->m_ptSingleRopePoint = CPoint(20, 20);
    world.AddRope({item, anchor});
    // IsFloatable does not ask for a neighbour on both sides. Float finds that one is lacking,
    // shows the message and returns 1, so a result other than 0 does not prove that the item
    // moved.
    ASSERT_TRUE(item->IsFloatable());
    EXPECT_EQ(item->Float(), 1);
    EXPECT_TRUE(world.Shown("iAdjacentToolsNumberOnRope0 is out of range"));
    EXPECT_EQ(item->m_ptPosition.GetPoint(), CPoint(150, 200));
}

TEST(Floating, TheBalancePointKeepsTheShareOfTheWay)
{
    LinkTestWorld world;
    CTool* p = world.Add();
    // In the first row the distances to the ends are 47.2 and 85, a share of 0.357, which lands at
    // 36. In the second the share is 1 % and is raised to 3 %. In the last both distances are 0,
    // so there is no total to divide by.
    struct
    {
        const char* what;
        GPoint pos;
        CPoint p0, p1, expect;
    } cases[] = {
        {"a third of the way", {25, 40}, {0, 0}, {100, 0}, {36, 0}},
        {"at least 3 %", {1, 0}, {0, 0}, {100, 0}, {3, 0}},
        {"both ends on the item: it stays", {50, 50}, {50, 50}, {50, 50}, {50, 50}},
    };
    for (const auto& c : cases)
    {
        p->m_ptPosition.Set(c.pos.m_dX, c.pos.m_dY);
        p->MoveToBalancePoint(c.p0, c.p1);
        EXPECT_EQ(p->m_ptPosition.GetPoint(), c.expect) << c.what;
        // Checked apart from the rounded point, since converting a NaN to whole units could give
        // any number.
        EXPECT_TRUE(std::isfinite(p->m_ptPosition.m_dX)) << c.what;
    }
}

}
