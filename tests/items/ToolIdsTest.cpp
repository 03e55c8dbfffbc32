#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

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

namespace {

// Every look-up by ID the list can be asked, answered by walking the list as without an index.
std::vector<int> WalkedAnswers(const CToskerDoc& doc, const std::vector<int>& ids)
{
    std::vector<int> answers;
    for (int id : ids)
    {
        int iFound = -1;
        for (int i = 0; i < doc.GetToolCount() && iFound < 0; ++i)
            if (doc.GetTool(i)->m_lID == id)
                iFound = i;
        answers.push_back(iFound);
    }
    return answers;
}

std::vector<int> IndexedAnswers(const CToskerDoc& doc, const std::vector<int>& ids)
{
    std::vector<int> answers;
    for (int id : ids)
    {
        const int i = doc.GetIndexFromID(id, false, false);
        const CTool* p = doc.GetToolFromID(id);
        EXPECT_EQ(p, i >= 0 ? doc.GetTool(i) : nullptr) << id;
        answers.push_back(i);
    }
    return answers;
}

} // namespace

// An index taken for a calculation answers as walking the list does, also after the list
// changed under it, and the first of two items with one ID is the one found: with IDs close
// together (a table by ID) and with one far off (a search of the sorted IDs).
TEST(ToolIds, AnIdIndexAnswersAsTheListDoesWhateverChangedSince)
{
    for (const bool bFarApart : {false, true})
    {
        SCOPED_TRACE(bFarApart ? "IDs far apart" : "IDs close together");
        ItemTestWorld world;
        for (int i = 0; i < 6; ++i)
            world.Add();
        world.doc.GetTool(4)->m_lID = world.doc.GetTool(1)->m_lID;   // a damaged document's twin
        if (bFarApart)
            world.doc.GetTool(3)->m_lID = 1500000000;
        std::vector<int> ids{4242, 999, 1499999999};
        for (const CTool* p : world.doc.GetTools())
            ids.push_back(p->m_lID);
        const CItemDocument::CIdIndexScope scope(world.doc);
        const CItemDocument::CIdIndexScope inner(world.doc);   // a second scope changes nothing
        const std::function<void()> changes[] = {
            [] {},
            [&] { world.doc.DeleteTool(0, false); },                 // every place moves up one
            [&] { ids.push_back(world.Add()->m_lID); },              // one is added after the index
            [&] { world.doc.GetTool(2)->m_lID = 4243; },             // one renumbered meanwhile
            [&] { world.doc.GetTool(0)->m_bSelected = true; },
        };
        for (const auto& change : changes)
        {
            change();
            EXPECT_EQ(IndexedAnswers(world.doc, ids), WalkedAnswers(world.doc, ids));
        }
        EXPECT_EQ(world.doc.GetIndexFromID(world.doc.GetTool(1)->m_lID, false, true), -1) << "only selected ones";
        EXPECT_EQ(world.doc.GetIndexFromID(world.doc.GetTool(0)->m_lID, false, true), 0);
        world.TakeAssertions();
    }
}
