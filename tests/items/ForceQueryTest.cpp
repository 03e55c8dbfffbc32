#include "items/LinkTestWorld.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// A load hanging from an anchor on one rope segment of 500 N; the contact points are given.
struct Hanging : LinkTestWorld
{
    // Both contact points have x = 120, so the segment is exactly vertical: seen from the load it
    // runs at 0 degrees, up, and seen from the anchor at 180 degrees, down.
    Hanging()
    {
        anchor = AddGear("Anchor", 100, 0);
        load = AddGear("Load", 100, 200);
        rope = AddRope({anchor, load});
        SetContact(rope, 0, {120, 20}, {120, 20});
        SetContact(rope, 1, {120, 220}, {120, 220});
        // The key is the rope and the segment number. A segment with no entry here has tension 0.
        geometry.m_tensions[{rope, 0}] = 500;
    }
    CTool* anchor;
    CTool* load;
    TestRope* rope;
};

TEST(ForceQueries, ASegmentPullsTheItemsAtItsEndsTowardsEachOther)
{
    Hanging h;
    // The first argument picks the direction: 0 up, 1 down, 2 left, 3 right. Pulls up and left are
    // negative, so the same 500 N reads -500 at the load and 500 at the anchor.
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(0, nullptr, nullptr, nullptr), -500);
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(1, nullptr, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(h.anchor->GetRopeForce(1, nullptr, nullptr, nullptr), 500);

    // Slanted, the segment pulls sideways only while horizontal forces are calculated.
    LinkTestWorld::SetContact(h.rope, 1, {170, 220}, {170, 220});
    // With horizontal forces off the slant is ignored: the segment counts as vertical and passes
    // on its full 500 N instead of the vertical part.
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(0, nullptr, nullptr, nullptr), -500);
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(2, nullptr, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(3, nullptr, nullptr, nullptr), 0);
    h.frame.m_bCalcHorizontalForces = 1;
    // The segment runs 50 across and 200 up from the load, a length of about 206.16. The 500 N
    // therefore split into about -121.27 to the left and -485.07 upwards.
    EXPECT_NEAR(h.load->GetRopeForce(2, nullptr, nullptr, nullptr), -500 * 50 / std::hypot(50.0, 200.0), 1e-9);
    EXPECT_NEAR(h.load->GetRopeForce(0, nullptr, nullptr, nullptr), -500 * 200 / std::hypot(50.0, 200.0), 1e-9);
    EXPECT_DOUBLE_EQ(h.load->GetRopeForce(3, nullptr, nullptr, nullptr), 0);
}

TEST(ForceQueries, SegmentsThatCarryLoadAreCountedUpAndDown)
{
    Hanging h;
    int iUp = -1;
    int iDown = -1;
    // The return value is the total, and the two pointers receive the share running up and the
    // share running down. Both may be null, as in the last call of this test.
    EXPECT_EQ(h.load->GetRopeSegmentCount(&iUp, &iDown), 1);
    EXPECT_EQ(iUp, 1);
    EXPECT_EQ(iDown, 0);
    EXPECT_EQ(h.anchor->GetRopeSegmentCount(&iUp, &iDown), 1);
    EXPECT_EQ(iUp, 0);
    EXPECT_EQ(iDown, 1);
    // The segment keeps its 500 N in the tension table, so it is the dead tail mark alone that
    // takes it out of the count.
    h.geometry.m_deadTails.insert({h.rope, 0});
    EXPECT_EQ(h.load->GetRopeSegmentCount(nullptr, nullptr), 0);
}

TEST(ForceQueries, ItemsHoldingOnlyHosesCountAsUnconnected)
{
    LinkTestWorld world;
    CTool* connector = world.AddGear("Hose Connector", 100, 100);
    TestRope* hose = world.AddRope({connector});
    // The style changes only after the rope is attached, because AddRope prepares the items for
    // round rope.
    hose->m_iRopeStyle = ROPESTYLE_HOSE;
    EXPECT_TRUE(connector->IsUnconnected());
    // This second rope is not turned into a hose, and that is enough to make the connector count
    // as connected although the hose is still on it.
    world.AddRope({connector});
    EXPECT_FALSE(connector->IsUnconnected());
    EXPECT_FALSE(hose->IsUnconnected()) << "a rope is never unconnected";
}

// Gear linked to an item above it at its top linkspot and to one below at its bottom linkspot,
// with the forces a calculation left on its two links.
struct Linked : LinkTestWorld
{
    Linked()
    {
        top = AddGear("Anchor", 100, 0);
        gear = AddGear("Plate", 100, 100);
        bottom = AddGear("Load", 100, 200);
        // AddGear puts linkspot 0 in the middle of the 40 x 40 picture, at (20, 20). It moves to
        // the top edge here and the second one goes to the bottom edge, so that one lies on each
        // side of the midline.
        gear->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(20, 0);
        AddLinkspot(gear, 1, CPoint(20, 40), 180);
        gear->UpdateMidlineAndRopePoints();
        // The link records are written directly on both items, without the probing a real link
        // goes through. Each linkspot used here had no link before, so the new record lands at
        // index 0, where Up() and Down() look for it.
        JoinRecords(gear, 0, top, 0);
        JoinRecords(gear, 1, bottom, 0);
        // The whole record is replaced, so the partner's ID has to be given again. The vertical
        // force follows it, then the horizontal one.
        Up() = {top->m_lID, -100, -20};
        Down() = {bottom->m_lID, 50, 30};
    }
    // Returns a reference into the gear's own record, so a test that assigns through it changes
    // what the queries read.
    CLink& Up() { return gear->m_oLinkspots.m_aLinkspot[0].m_aLink[0]; }
    CLink& Down() { return gear->m_oLinkspots.m_aLinkspot[1].m_aLink[0]; }
    CTool* top;
    CTool* gear;
    CTool* bottom;
};

TEST(ForceQueries, LinkForcesAreSummedByDirection)
{
    Linked l;
    // Directions are numbered and signed as for rope forces. The link above gives -100 up and -20
    // left, the link below 50 down and 30 right, so each sum here comes from a single link.
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(0, nullptr, nullptr), -100);
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(1, nullptr, nullptr), 50);
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(2, nullptr, nullptr), 0) << "horizontal forces are off";
    l.frame.m_bCalcHorizontalForces = 1;
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(2, nullptr, nullptr), -20);
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(3, nullptr, nullptr), 30);

    double v = 0;
    double h = 0;
    // Directions 4 and 5 deliver their result through the two pointers: 4 sums the linkspots below
    // the midline, 5 those above it. The return value for 4 stays 0 even though v and h are
    // filled.
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(4, &v, &h), 0);
    EXPECT_DOUBLE_EQ(v, 50) << "the bottom linkspot lies below the midline";
    EXPECT_DOUBLE_EQ(h, 30);
    l.gear->GetForceSum(5, &v, &h);
    EXPECT_DOUBLE_EQ(v, -100);
    EXPECT_DOUBLE_EQ(h, -20);

    // The link still holds -100 while the item is locked; the lock only makes the sum read 0. It
    // is taken off again so that the next check shows the effect of the fire hose setting alone.
    l.gear->m_bLocked = true;
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(0, nullptr, nullptr), 0);
    l.gear->m_bLocked = false;
    l.gear->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    EXPECT_DOUBLE_EQ(l.gear->GetForceSum(0, nullptr, nullptr), 0) << "fire hose gear carries no forces";
}

TEST(ForceQueries, ALinkIsBalancedOnlyWhileItPullsTowardsItsPartner)
{
    // The link above keeps its -100, which pulls towards its partner, so the link below decides
    // each case. A force of 0 already counts as unbalanced, not only one that points away.
    struct
    {
        double dDownForce;
        bool bUnbalanced;
    } cases[] = {{50, false}, {0, true}, {-10, true}};
    for (const auto& c : cases)
    {
        Linked l;
        l.Down().m_dForceV = c.dDownForce;
        EXPECT_EQ(l.gear->HasUnbalancedLinks(), c.bUnbalanced) << c.dDownForce;
    }
}

TEST(ForceQueries, TinyLinkForcesFallToZero)
{
    Linked l;
    // Each component is compared by magnitude and on its own: 0.99 and 0.5 are below 1.0 and
    // become 0, while 1.0 and -3 in the same records stay.
    l.Up() = {l.top->m_lID, -0.99, 1.0};
    l.Down() = {l.bottom->m_lID, 0.5, -3};
    l.gear->ApplyLinkForceTolerance(1.0);
    EXPECT_EQ(l.Up().m_dForceV, 0);
    EXPECT_EQ(l.Up().m_dForceH, 1.0) << "the tolerance itself stays";
    EXPECT_EQ(l.Down().m_dForceV, 0);
    EXPECT_EQ(l.Down().m_dForceH, -3);
}

TEST(ForceQueries, TheAngleToLinkedGearRunsBetweenTheBoxCentres)
{
    Linked l;
    // The start value 1 differs from the expected results, so a call that left the outputs
    // untouched would fail.
    int dx = 1;
    int dy = 1;
    // The boxes are equally large, so their centres differ as their positions do: 0 - 100 = -100
    // in y, which is straight up, or 0 degrees.
    EXPECT_DOUBLE_EQ(l.gear->GetAngleToLinkedTool(0, 0, &dx, &dy), 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -100);
    EXPECT_DOUBLE_EQ(l.gear->GetAngleToLinkedTool(1, 0, &dx, &dy), 180);
    EXPECT_EQ(dy, 100);
}

// Two linked items, a rope through one of them from outside the pair, and a rope between them.
TEST(ForceQueries, AGroupHangsByTheSegmentsLeavingIt)
{
    LinkTestWorld world;
    // All positions are (0, 0) because the angles below come only from the contact points set by
    // hand.
    CTool* outside1 = world.AddGear("Anchor", 0, 0);
    CTool* member1 = world.AddGear("Plate", 0, 0);
    CTool* member2 = world.AddGear("Pulley", 0, 0);
    CTool* outside2 = world.AddGear("Load", 0, 0);
    LinkTestWorld::JoinRecords(member1, 0, member2, 0);
    // Only member2 is on this rope. Asking member1 about it below shows that the query goes
    // through the links to the whole group.
    TestRope* through = world.AddRope({outside1, member2, outside2});
    TestRope* inside = world.AddRope({member1, member2});
    LinkTestWorld::SetContact(through, 0, {0, 0}, {0, 0});
    LinkTestWorld::SetContact(through, 1, {0, 100}, {0, 100});
    LinkTestWorld::SetContact(through, 2, {100, 100}, {100, 100});
    LinkTestWorld::SetContact(inside, 0, {0, 50}, {0, 50});
    LinkTestWorld::SetContact(inside, 1, {0, 100}, {0, 100});

    RopeSegGroupInfo info[MAX_ROPE_SEG_GROUP_INFO];
    // An assertion, since the records read next are only meaningful with this count. The rope
    // between the members has both ends in the group and adds nothing.
    ASSERT_EQ(member1->GetRopeSegmentGroupCount(info, false), 2);
    EXPECT_EQ(info[0].m_pRope, TestRopeServices::Handle(through));
    EXPECT_EQ(info[0].m_iSegment, 0);
    EXPECT_DOUBLE_EQ(info[0].m_dSegmentAngle, 0) << "up, towards the anchor";
    EXPECT_NEAR(info[0].m_dVStiffness, 1, 1e-12);
    EXPECT_NEAR(info[0].m_dHStiffness, 0, 1e-12);
    EXPECT_EQ(info[1].m_iSegment, 1);
    EXPECT_DOUBLE_EQ(info[1].m_dSegmentAngle, 90);
    EXPECT_NEAR(info[1].m_dVStiffness, 0, 1e-12);
    EXPECT_NEAR(info[1].m_dHStiffness, 1, 1e-12);
    // The record after the last one is marked by a null rope and segment -1, so a reader can stop
    // there without knowing the count.
    EXPECT_EQ(info[2].m_pRope, nullptr);
    EXPECT_EQ(info[2].m_iSegment, -1);

    // With true the query turns to the segments within the group. Only the rope between the two
    // members has one, and its outer neighbours no longer count.
    ASSERT_EQ(member2->GetRopeSegmentGroupCount(info, true), 1);
    EXPECT_EQ(info[0].m_pRope, TestRopeServices::Handle(inside));
    EXPECT_EQ(info[0].m_iSegment, 0);

    world.geometry.m_deadTails.insert({through, 1});
    EXPECT_EQ(member1->GetRopeSegmentGroupCount(info, false), 1) << "a free tail holds nothing";
    EXPECT_EQ(info[1].m_pRope, nullptr) << "the record after the last is empty, though filled before";

    // The group walked by the caller gives the same records as the walk of its own.
    CTool::ToolMarks group = world.Marks();
    // The marks hold one entry per item of the document, at the item's index. The walk marks the
    // linked items, and the same list is then handed to the query.
    member1->FindLinkedTools(&group, true);
    RopeSegGroupInfo given[MAX_ROPE_SEG_GROUP_INFO];
    ASSERT_EQ(member1->GetRopeSegmentGroupCount(given, false, &group), 1);
    EXPECT_EQ(given[0].m_pRope, info[0].m_pRope);
    EXPECT_EQ(given[0].m_iSegment, info[0].m_iSegment);

    // So do the group's places, listed instead of scanned for.
    std::vector<int> places;
    for (int k = 0; k < static_cast<int>(group.size()); ++k)
        if (group[k])
            places.push_back(k);
    // Both members are marked, including the one the walk started from, and neither the ropes nor
    // the outside gear.
    ASSERT_EQ(places.size(), 2u);
    RopeSegGroupInfo listed[MAX_ROPE_SEG_GROUP_INFO];
    ASSERT_EQ(member1->GetRopeSegmentGroupCount(listed, false, &group, &places), 1);
    EXPECT_EQ(listed[0].m_pRope, info[0].m_pRope);
    EXPECT_EQ(listed[0].m_iSegment, info[0].m_iSegment);
    EXPECT_EQ(listed[1].m_pRope, nullptr);
}

TEST(ForceQueries, AGroupWithTooManySegmentsIsReported)
{
    LinkTestWorld world;
    std::vector<CTool*> members;
    for (int i = 0; i < 10; ++i)
    {
        members.push_back(world.AddGear("Plate", 0, 0));
        if (i > 0)
            LinkTestWorld::JoinRecords(members[i - 1], 1, members[i], 0);
    }
    // Four ropes of 31 places, each member on them six times between gear of its own.
    TestRope* pRope = nullptr;
    // Takes pRope by reference, so it attaches to whichever rope is current. The raised rope limit
    // is needed because a member is attached six times. A failed ASSERT_TRUE leaves only this
    // lambda, not the test.
    const auto attach = [&](CTool* p) {
        p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        p->m_iRopesTo = ROPESTYLE_ROUND;
        ASSERT_TRUE(world.ropes.Attach(pRope, p));
    };
    // A member stands between two anchors, so both segments at it leave the group. That makes 15 *
    // 2 = 30 segments per rope and 120 over the four ropes, more than the record array takes.
    for (int k = 0; k < 60; ++k)
    {
        if (k % 15 == 0)
        {
            // Closes the previous rope with an anchor before a new one starts, so its last member
            // also has a segment on both sides. The final rope gets its closing anchor after the
            // loop.
            if (pRope)
                attach(world.AddGear("Anchor", 0, 0));
            pRope = world.Add<TestRope>();
        }
        attach(world.AddGear("Anchor", 0, 0));
        attach(members[k % 10]);
    }
    attach(world.AddGear("Anchor", 0, 0));
    RopeSegGroupInfo info[MAX_ROPE_SEG_GROUP_INFO];
    // On overflow the count is 0 rather than a shortened one, and the message is the only sign
    // that segments exist.
    EXPECT_EQ(members[0]->GetRopeSegmentGroupCount(info, false), 0);
    EXPECT_TRUE(world.Shown("A \"too many rope segments\" error occurred."));
}

TEST(ForceQueries, APullersForceLimitIncludesBothEnds)
{
    LinkTestWorld world;
    CTool* p = world.Add();
    // SetMaxPullersForce returns true when it refuses a value. The first two cases are the limits
    // themselves, the next two lie just outside them.
    struct
    {
        double value;
        bool bRefused;
    } cases[] = {{444.82216152604997, false}, {44482.216152605, false}, {444.8, true}, {44482.3, true}, {2000, false}};
    // One item goes through all the cases, so a refused value has to leave the last accepted one
    // in place: 44482.216152605 survives both refusals until 2000 replaces it.
    double dLast = p->m_dPullersMaxForce;
    for (const auto& c : cases)
    {
        EXPECT_EQ(p->SetMaxPullersForce(c.value), c.bRefused) << c.value;
        if (!c.bRefused)
            dLast = c.value;
        EXPECT_EQ(p->m_dPullersMaxForce, dLast) << c.value;
    }
}

TEST(ForceQueries, PullerMovementTextsMatchExactly)
{
    LinkTestWorld world;
    const char* names[] = {"Automatic", "Pulling", "Releasing", "Holding"};
    // The numbers start at 1, hence names[i - 1], and each text leads back to its number. Texts
    // are compared with case, and an unknown one gives -1.
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_EQ(CTool::GetForcePullerMovement(i), names[i - 1]);
        EXPECT_EQ(CTool::GetForcePullerMovement(wxString(names[i - 1])), i);
    }
    EXPECT_EQ(CTool::GetForcePullerMovement(wxString("pulling")), -1);
    EXPECT_EQ(CTool::GetForcePullerMovement(5), "");
    EXPECT_TRUE(world.Shown("An \"invalid case\" error occurred."));
}

// An item that pulls, on a rope between what holds the rope and a free end, the contact points
// straight down the screen.
struct Pulling : LinkTestWorld
{
    CTool* Place(const wxString& sName, double y)
    {
        CTool* p = AddGear(sName, 100, y);
        p->m_uiRopeAttribs = RCA_SINGLE_POINT;
        return p;
    }
    // Places lie 200 apart on x = 120, at y = 20, 220, 420. The puller's entry and exit points get
    // y = 219 and 221, so a result tells which side was used. MakePuller has to run first, since
    // the puller is used here.
    void Contacts(TestRope* pRope)
    {
        for (std::size_t i = 0; i < pRope->m_aPlaces.size(); ++i)
            SetContact(pRope, static_cast<int>(i), {120, 20 + 200.0 * i}, {120, 20 + 200.0 * i});
        puller->m_agRopeEntryPoint[0].Set(120, 219);
        puller->m_agRopeExitPoint[0].Set(120, 221);
    }
    CTool* MakePuller(double y)
    {
        puller = Place("Winch", y);
        puller->m_bIsPuller = true;
        return puller;
    }
    CTool* puller = nullptr;
};

TEST(ForceQueries, APullerPullsOnTheSegmentTowardsWhatHoldsTheRope)
{
    struct
    {
        const char* what;
        int movement;
        bool swap;
        int segment;
        bool reverse;
        double angle;
        CPoint contact;
    } cases[] = {
        {"towards the anchor", PULLER_AUTOMATIC, false, 0, true, 180, {120, 219}},
        {"releasing runs the other way", PULLER_RELEASING, false, 0, false, 0, {120, 219}},
        {"switched to the other side", PULLER_AUTOMATIC, true, 1, true, 360, {120, 221}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Pulling w;
        CTool* anchor = w.Place("Anchor", 0);
        anchor->m_dFriction = 1.0;
        w.MakePuller(200);
        CTool* end = w.Place("Rope Tail", 400);
        TestRope* pRope = w.AddRope({anchor, w.puller, end});
        w.Contacts(pRope);
        w.puller->m_iPullerMovement = c.movement;
        w.puller->m_bPullerSwapSegment = c.swap;
        // The outputs start with values no case expects, including the opposite of the expected
        // flag, so a result that was not written shows up.
        int iSegment = -2;
        bool bReverse = !c.reverse;
        double dAngle = 0;
        CPoint pt;
        EXPECT_TRUE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, &pt));
        EXPECT_EQ(iSegment, c.segment);
        EXPECT_EQ(bReverse, c.reverse);
        // Pulling in reverse adds half a turn to the segment's direction from the puller. Segment
        // 0 runs up, 0 + 180 = 180; segment 1 runs down, 180 + 180 = 360, which is not brought
        // back to 0. Releasing leaves the 0 as it is.
        EXPECT_DOUBLE_EQ(dAngle, c.angle);
        EXPECT_EQ(pt, c.contact);
    }
}

TEST(ForceQueries, APullerLooksForwardPastAFreeTailAndFindsNothingOnAFreeRope)
{
    Pulling w;
    CTool* tail = w.Place("Rope Tail", 0);
    w.MakePuller(200);
    CTool* descender = w.Place("Descender", 400);
    TestRope* pRope = w.AddRope({tail, w.puller, descender});
    w.Contacts(pRope);
    // With segment 0 a free tail, the puller turns to segment 1 on its other side.
    w.geometry.m_deadTails.insert({pRope, 0});
    int iSegment = -2;
    bool bReverse = true;
    double dAngle = 0;
    EXPECT_FALSE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr)) << "nothing holds the rope";
    // Even when the answer is false the segment is filled in, and the angle is set to -1, so a
    // caller has to check the return value before using them.
    EXPECT_EQ(iSegment, 1);
    EXPECT_EQ(dAngle, -1);

    descender->m_bIsDescendingDevice = true;
    EXPECT_TRUE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr));
    EXPECT_EQ(iSegment, 1);
    EXPECT_FALSE(bReverse) << "automatic does not pull through a descender";
    w.puller->m_iPullerMovement = PULLER_PULLING;
    EXPECT_TRUE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr));
    EXPECT_TRUE(bReverse);

    // Holding gives no direction to pull in, so the query fails with a message although the
    // descender still holds the rope.
    w.puller->m_iPullerMovement = PULLER_HOLDING;
    EXPECT_FALSE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr));
    EXPECT_TRUE(w.Shown("Invalid pulling direction"));
}

TEST(ForceQueries, APullerAtARopeEndPullsItsOneSegmentEvenWhenSwitched)
{
    Pulling w;
    w.MakePuller(0);
    w.puller->m_uiRopeAttribs = RCA_SINGLE_POINT | RCA_END_OF_ROPE_ONLY;
    // A rope with two places has only segment 0, so there is no other side to switch to and the
    // setting has no effect.
    w.puller->m_bPullerSwapSegment = true;
    CTool* load = w.Place("Load", 200);
    TestRope* pRope = w.AddRope({w.puller, load});
    w.Contacts(pRope);
    int iSegment = -2;
    bool bReverse = false;
    double dAngle = 0;
    EXPECT_TRUE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr));
    EXPECT_EQ(iSegment, 0);
    EXPECT_TRUE(bReverse);
    EXPECT_DOUBLE_EQ(dAngle, 360);

    // A second puller that pulls leaves neither knowing which to follow.
    CTool* other = w.Place("Winch", 400);
    other->m_bIsPuller = true;
    // The second puller is alone on a rope of its own, so it affects the first one's answer
    // without sharing its rope.
    w.AddRope({other});
    EXPECT_FALSE(w.puller->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr));
}

TEST(ForceQueries, ARatchetLocksOneWayAndSlipsTheOther)
{
    // A normal ratchet on side 0 locks, with friction 1.0, when the second tension is the greater;
    // on side 1 when the first is. The reversed kind swaps the two. Equal tensions, 15 and 15, do
    // not lock.
    struct
    {
        int kind, side;
        double tA, tB;
        bool bFriction;
        double expect;
    } cases[] = {
        {RATCHET_NORMAL, 0, 10, 20, true, 1.0},   {RATCHET_NORMAL, 1, 10, 20, true, 0.3},
        {RATCHET_NORMAL, 1, 10, 20, false, 0.0},  {RATCHET_NORMAL, 1, 20, 10, false, 1.0},
        {RATCHET_REVERSED, 1, 10, 20, true, 1.0}, {RATCHET_REVERSED, 0, 20, 10, true, 1.0},
        {RATCHET_REVERSED, 0, 10, 20, true, 0.3}, {RATCHET_NORMAL, 0, 15, 15, true, 0.3},
    };
    for (const auto& c : cases)
    {
        LinkTestWorld world;
        CTool* before = world.AddGear("Anchor", 0, 0);
        CTool* ratchet = world.AddGear("Ratchet", 0, 0);
        CTool* after = world.AddGear("Load", 0, 0);
        TestRope* pRope = world.AddRope({before, ratchet, after});
        ratchet->m_iRatchetKind = c.kind;
        ratchet->m_iRopeRoutingSide = c.side;
        ratchet->m_dFriction = 0.3;
        // This minimum appears in none of the results: a slipping ratchet gives its own 0.3 with
        // friction on and 0 with friction off. Locking does not depend on that option, as the case
        // 20 to 10 on side 1 shows.
        ratchet->m_dMinimumFriction = 0.1;
        world.frame.m_bEnableFriction = c.bFriction;
        world.geometry.m_tensions[{pRope, 0}] = c.tA;
        world.geometry.m_tensions[{pRope, 1}] = c.tB;
        EXPECT_DOUBLE_EQ(ratchet->GetRatchetFriction(TestRopeServices::Handle(pRope), 0, 1), c.expect)
            << c.kind << " side " << c.side << " " << c.tA << " -> " << c.tB;
    }
}

}
