#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

using kvtest::ItemTestWorld;

namespace {

// A rope slot must name a rope: the document holds no other item a rope slot could mean.
struct StandInRope : CTool
{
    bool IsRope() const override { return true; }
};

std::vector<int> Slots(const CTool& t) { return {std::begin(t.m_alRopedTo), std::end(t.m_alRopedTo)}; }

void Link(CTool& t, int iLinkspot, std::initializer_list<int> ids)
{
    CLinkspot& ls = t.m_oLinkspots.m_aLinkspot[iLinkspot];
    ls.m_iMaxLinks = 4;
    ls.m_iLinkCount = 0;
    for (int id : ids)
        ls.m_aLink[ls.m_iLinkCount++] = {id, 1.0, 2.0};
}

std::vector<int> Links(const CTool& t, int iLinkspot)
{
    const CLinkspot& ls = t.m_oLinkspots.m_aLinkspot[iLinkspot];
    std::vector<int> ids;
    for (int k = 0; k < ls.m_iLinkCount; ++k)
        ids.push_back(ls.m_aLink[k].m_iToolID);
    return ids;
}

TEST(ToolIds, ReplaceChangesEveryReferenceToTheOldID)
{
    ItemTestWorld world;
    CTool* t = world.Add();
    t->m_alRopedTo[0] = t->m_alRopedTo[1] = 1005;
    Link(*t, 7, {1006});   // an undefined linkspot is walked like any other
    EXPECT_EQ(t->ReplaceToolID(1005, 1002), 2);
    EXPECT_EQ(t->ReplaceToolID(1006, 1003), 1);
    EXPECT_EQ(Slots(*t), (std::vector<int>{1002, 1002, 0, 0, 0, 0}));
    EXPECT_EQ(Links(*t, 7), (std::vector<int>{1003}));
    EXPECT_EQ(t->m_oLinkspots.m_aLinkspot[7].m_aLink[0].m_dForceV, 1.0);
    EXPECT_EQ(t->ReplaceToolID(4242, 1), 0);
}

TEST(ToolIds, ReferencesToMissingItemsGoAndAreCountedOncePerItem)
{
    ItemTestWorld world;
    CTool* t = world.Add();
    CTool* rope = world.Add<StandInRope>();   // stands in for rope 1007 and for a linked item
    t->m_alRopedTo[0] = t->m_alRopedTo[1] = 1005;
    t->m_alRopedTo[2] = rope->m_lID;
    Link(*t, 0, {1010, rope->m_lID, 1011});
    world.frame.m_bEnableSounds = 1;
    world.TakeAssertions();
    EXPECT_EQ(t->DeleteInvalidToolIDs(nullptr, false, true), 3);
    EXPECT_EQ(world.TakeAssertions(), 4) << "three removals and the total";
    EXPECT_EQ(Slots(*t), (std::vector<int>{rope->m_lID, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Links(*t, 0), (std::vector<int>{rope->m_lID}));
    EXPECT_EQ(world.frame.m_bEnableSounds, 1) << "the sounds come back on";
    EXPECT_TRUE(world.messages.shown.empty()) << "reports are records only";
    EXPECT_EQ(t->DeleteInvalidToolIDs(nullptr, false, true), 0);
}

TEST(ToolIds, WithOnlySelectedAnUnselectedItemCountsAsMissing)
{
    ItemTestWorld world;
    CTool* t = world.Add();
    CTool* selected = world.Add();
    CTool* unselected = world.Add();
    selected->m_bSelected = true;
    Link(*t, 2, {unselected->m_lID, selected->m_lID});
    world.TakeAssertions();
    EXPECT_EQ(t->DeleteInvalidToolIDs(&world.doc, true, false), 1);
    EXPECT_EQ(world.TakeAssertions(), 0) << "nothing reported without bReport";
    EXPECT_EQ(Links(*t, 2), (std::vector<int>{selected->m_lID}));
}

TEST(ToolIds, AKnotThatLosesARopeShowsTheColourOfItsImage)
{
    ItemTestWorld world;
    CTool* knot = world.Add();
    knot->m_bIsKnot = true;
    knot->m_enumKnotImageColor = ROPECOLOR_GREEN;
    knot->m_enumKnotColor = ROPECOLOR_RED;
    knot->m_alRopedTo[0] = 4000;
    EXPECT_EQ(knot->DeleteInvalidToolIDs(nullptr, false, false), 1);
    EXPECT_EQ(knot->m_enumKnotColor, ROPECOLOR_GREEN);
}

}
