/*
 * Checks how an item keeps the IDs of its ropes in the slots of m_alRopedTo, and what it answers,
 * shows or logs when a rope is added, looked up, detached or bent. Tests build a RopeWorld, fill
 * it through Gear and Rope, and attach ropes through the world's TestRopeServices. Faulty states
 * are made by writing IDs straight into the slots. Results are read back as slot lists, return
 * values, shown messages and log text. Rope notices live outside the world, so the tests that
 * count them reset them before and after.
 */
#include "items/TestRopes.h"
#include "items/ReportLog.h"
#include "items/RopeNotices.h"
#include "items/ToolKinds.h"

#include <gtest/gtest.h>

#include <cmath>

using kvtest::ItemTestWorld;
using kvtest::TestRope;
using kvtest::TestRopeServices;
using kvtest::TestRopeTail;

namespace {

struct RopeWorld : ItemTestWorld
{
    // The document belongs to the base class, so it exists before the rope services are tied to it
    // and outlives them.
    RopeWorld() : ropes(doc) {}

    // The item accepts all four rope styles listed here, which leaves iMaxRopes to decide whether
    // a rope is refused; 0 gives an item that takes no rope at all.
    CTool* Gear(const char* pszName, int iMaxRopes)
    {
        CTool* p = Add();
        p->m_sName = pszName;
        p->m_iMaxRopesAllowed = iMaxRopes;
        p->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_CHAIN | ROPESTYLE_HOSE;
        p->m_uiRopeAttribs = RCA_SINGLE_POINT;
        return p;
    }
    TestRope* Rope(int iStyle = ROPESTYLE_ROUND, const char* pszName = "Rope")
    {
        auto* p = Add<TestRope>();
        p->m_iRopeStyle = iStyle;
        p->m_sName = pszName;
        return p;
    }
    // Returns a copy, so a list taken before a call can be compared with the slots after it.
    // Unused slots read 0.
    std::vector<int> Slots(const CTool* p) const { return {std::begin(p->m_alRopedTo), std::end(p->m_alRopedTo)}; }

    TestRopeServices ropes;
};

// Adding beyond the limit must return 0, leave the slots as they were and show the reason.
TEST(ToolRopes, RopesTakeSlotsUpToTheMostAllowedAndTheNextIsRefusedWithTheReason)
{
    RopeWorld world;
    CTool* pulley = world.Gear("Pulley (Single)", 2);
    TestRope* a = world.Rope();
    TestRope* b = world.Rope();
    TestRope* c = world.Rope();
    EXPECT_TRUE(world.ropes.Attach(a, pulley));
    EXPECT_TRUE(world.ropes.Attach(b, pulley));
    // The pulley already holds two ropes of the two allowed. AddRope is called directly here
    // because its return value, 0 for a refusal, is what counts.
    EXPECT_EQ(pulley->AddRope(TestRopeServices::Handle(c), 0), 0);
    // Each rope's first pass takes slot 0: only the order of one rope's passes counts.
    EXPECT_EQ(world.Slots(pulley), (std::vector<int>{b->m_lID, a->m_lID, 0, 0, 0, 0}));
    // The item is named "Pulley (Single)", yet the message says "Pulley": the part in brackets is
    // left out of the text.
    EXPECT_EQ(world.messages.LastText(), "A maximum of 2 ropes can be attached to this Pulley. You can right-click on "
                                         "the Pulley to detach the existing ropes.");

    // A slot in front moves the later ones up.
    CTool* block = world.Gear("Block", 3);
    // Two passes of the same rope use two of the block's three slots, so c still fits as the
    // third. Put in at slot 1, it turns a, a into a, c, a.
    world.ropes.Attach(a, block);
    world.ropes.Attach(a, block);
    EXPECT_EQ(block->AddRope(TestRopeServices::Handle(c), 1), 1);
    EXPECT_EQ(world.Slots(block), (std::vector<int>{a->m_lID, c->m_lID, a->m_lID, 0, 0, 0}));
}

// A refusal returns 0 in each row; the rows differ in the wording, or in there being no message.
TEST(ToolRopes, RefusalsNameTheKindOfItemAndRope)
{
    struct Case
    {
        const char* what;
        int iRopeStyle;
        bool bTail;
        bool bSlack;
        const char* message;   // null: refused without a word
    };
    const Case cases[] = {
        {"an item that takes no rope", ROPESTYLE_WEBBING, false, false,
         "No webbing(s) can be attached to this Anchor."},
        {"a rope tail offered another rope", ROPESTYLE_ROUND, true, false, "Use knots or rope joiners to connect ropes."},
        {"a rope tail offered a chain", ROPESTYLE_CHAIN, true, false,
         "Use a \"Chain (end)\" to connect gear to the end of \"Chain.\""},
        {"a slack point", ROPESTYLE_ROUND, false, true, nullptr},
    };
    for (const Case& c : cases)
    {
        RopeWorld world;
        TestRope* first = world.Rope();
        CTool* item = nullptr;
        if (c.bTail)
        {
            // The tail must already hold a rope, as the refusal is about offering it a second one.
            item = world.Add<TestRopeTail>();
            world.ropes.Attach(first, item);
        }
        else
        {
            // A limit of 0 makes the plain anchor refuse its first rope, while the slack point has
            // room for one, which the rope attached below takes up.
            item = world.Gear("Anchor", c.bSlack ? 1 : 0);
            if (c.bSlack)
            {
                // The resource ID is what turns ordinary gear into a slack point, so it is set
                // before the first rope is attached.
                item->m_iBuiltInIconImageResourceID = TOOL_TYPE_SLACK_POINT;
                world.ropes.Attach(first, item);
            }
        }
        TestRope* other = world.Rope(c.iRopeStyle, c.iRopeStyle == ROPESTYLE_CHAIN ? "Chain" : "Webbing");
        // Drops whatever the preparation showed, so that the checks below see the messages of this
        // one AddRope call.
        world.messages.shown.clear();
        EXPECT_EQ(item->AddRope(TestRopeServices::Handle(other), 0), 0) << c.what;
        // Only the start of the text is compared, so a message may go on after the expected words.
        if (c.message)
            EXPECT_TRUE(world.messages.LastText().StartsWith(c.message)) << c.what << ": " << world.messages.LastText();
        else
            EXPECT_TRUE(world.messages.shown.empty()) << c.what;
    }
    // A tail offered the rope it already holds refuses as well, but without the advice on knots
    // that another rope brings.
    RopeWorld world;
    TestRope* rope = world.Rope();
    CTool* tail = world.Add<TestRopeTail>();
    world.ropes.Attach(rope, tail);
    world.messages.shown.clear();
    EXPECT_EQ(tail->AddRope(TestRopeServices::Handle(rope), 1), 0);
    EXPECT_TRUE(world.messages.shown.empty()) << "its own rope again: silent";
}

// Slots are counted from 0 but the passes of a rope from 1, and both kinds of lookup have to agree
// on that.
TEST(ToolRopes, ARopePassingTwiceFillsTwoSlotsThatFindTheirOccurrence)
{
    RopeWorld world;
    CTool* pulley = world.Gear("Pulley", 4);
    TestRope* a = world.Rope();
    TestRope* hose = world.Rope(ROPESTYLE_HOSE, "Hose");
    world.ropes.Attach(a, pulley);
    world.ropes.Attach(hose, pulley);
    world.ropes.Attach(a, pulley);
    // Traced: a gives [a]; the hose's first pass takes slot 0, giving [hose, a]; a's second pass
    // goes behind its first, giving [hose, a, a].
    EXPECT_EQ(world.Slots(pulley), (std::vector<int>{hose->m_lID, a->m_lID, a->m_lID, 0, 0, 0}));
    EXPECT_EQ(pulley->FindRopeSlot(1, a->m_lID), 1);
    EXPECT_EQ(pulley->FindRopeSlot(2, a->m_lID), 2);
    EXPECT_EQ(pulley->FindRopeSlot(3, a->m_lID), -1);
    // The arguments are the other way round from FindRopeSlot: first the rope's ID, then the pass.
    EXPECT_EQ(pulley->GetRopeIndexNumber(hose->m_lID, 1), 0);
    // With false every pass counts, so a, a and the hose make 3; with true a rope counts once,
    // which makes 2.
    EXPECT_EQ(pulley->GetRopeCount(false), 3);
    EXPECT_EQ(pulley->GetRopeCount(true), 2);
    EXPECT_EQ(pulley->GetRopeDocIndex(0), world.doc.GetIndexFromID(hose->m_lID, false, false));
    EXPECT_EQ(pulley->GetRope(1), TestRopeServices::Handle(a));

    // Asking for a third pass when there are two gives -1 and also a message carrying both
    // numbers.
    EXPECT_EQ(pulley->GetRopeIndexNumber(a->m_lID, 3), -1);
    EXPECT_TRUE(world.Shown("Rope connection not found in CTool::GetRopeIndexNumber(). iOccurrencesOnRope=2, "
                            "iAttachmentToThisRope=3"));
    // There are six slots, 0 to 5, so 6 is the first number out of range.
    EXPECT_EQ(pulley->GetRope(6), nullptr);
    EXPECT_TRUE(world.Shown("Invalid iRopeNumber (6)"));
    EXPECT_EQ(a->GetRope(0), nullptr);
    EXPECT_TRUE(world.Shown("This is a rope"));
}

// A lookup that meets a wrong ID must answer null for that slot alone and change nothing; removing
// the ID is left to DeleteInvalidToolIDs.
TEST(ToolRopes, ASlotNamingAnItemThatIsNotARopeIsLeftToTheRepairAndTheLaterRopesAreFound)
{
    RopeWorld world;
    kvtest::ReportLog log;
    ResetRopeNotices();
    CTool* pulley = world.Gear("Pulley", 3);
    CTool* notARope = world.Gear("Carabiner", 0);
    TestRope* a = world.Rope();
    TestRope* b = world.Rope();
    // Written directly rather than attached, so that slot 0 holds the ID of a carabiner in front
    // of two real ropes.
    pulley->m_alRopedTo[0] = notARope->m_lID;
    pulley->m_alRopedTo[1] = a->m_lID;
    pulley->m_alRopedTo[2] = b->m_lID;
    const std::vector<int> slots = world.Slots(pulley);

    // Callers walk the slots by a count taken before: the lookup must not move them.
    ResetAssertionCount();
    std::vector<CRope*> found;
    for (int i = 0; i < 3; ++i)
        found.push_back(pulley->GetRope(i));
    // The null keeps its place in the list, so a and b are still found under their own slot
    // numbers 1 and 2.
    EXPECT_EQ(found, (std::vector<CRope*>{nullptr, TestRopeServices::Handle(a), TestRopeServices::Handle(b)}));
    EXPECT_EQ(world.Slots(pulley), slots);
    const std::string sReport =
        "Rope 0 on this Pulley in  is not a rope, it is a Carabiner. File is a tqf. Plead displayed.";
    EXPECT_NE(log.Text().find(sReport), std::string::npos) << log.Text();
    // No box from inside a lookup; the plea is shown once, afterwards, however often it arises.
    EXPECT_TRUE(world.messages.shown.empty());
    pulley->GetRope(0);
    // The bad slot has been looked up twice by now, yet one notice is waiting. Once it has been
    // shown, a further lookup queues no other.
    EXPECT_EQ(ShowPendingRopeNotices(), 1);
    EXPECT_TRUE(world.Shown("Our apologies! An internal error occurred"));
    pulley->GetRope(0);
    EXPECT_EQ(CountPendingRopeNotices(), 0);

    // The document's repair drops the slot.
    EXPECT_EQ(pulley->DeleteInvalidToolIDs(&world.doc, false, false), 1);
    // The repair closes the gap: a and b move from slots 1 and 2 to 0 and 1.
    EXPECT_EQ(world.Slots(pulley), (std::vector<int>{a->m_lID, b->m_lID, 0, 0, 0, 0}));
    ResetRopeNotices();
}

// A tail whose rope cannot be found answers null and leaves a single notice for later, however
// many times it is asked.
TEST(ToolRopes, ARopeTailWithoutItsRopeIsReportedAndTheBetaTesterAskedOnceAfterwards)
{
    RopeWorld world;
    kvtest::ReportLog log;
    ResetRopeNotices();
    auto* tail = world.Add<TestRopeTail>();
    tail->m_sName = "Rope Tail";
    // The slot names a rope the document does not hold: it is no rope attached.
    tail->m_alRopedTo[0] = 9999;
    ResetAssertionCount();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tail->GetRopeOrDotsRope(), nullptr);
    const std::string sLog = log.Text();
    EXPECT_NE(sLog.find("pRope is null. This is a Rope Tail connected to 0 ropes."), std::string::npos) << sLog;
    EXPECT_NE(sLog.find("Prompting beta tester tell us about this error."), std::string::npos) << sLog;
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.LastText();
    EXPECT_EQ(ShowPendingRopeNotices(), 1);
    EXPECT_TRUE(world.Shown("Hello Beta Tester!\n\nPLEASE, PLEASE send an email to "));
    EXPECT_TRUE(world.Shown(" telling us what you were just doing. Also mention that you saw error T8509. Thanks!"));
    tail->GetRopeOrDotsRope();
    EXPECT_EQ(CountPendingRopeNotices(), 0);

    // With a rope the document does hold in the slot, the same tail finds it. A rope asked the
    // same question answers with itself.
    TestRope* rope = world.Rope();
    tail->m_alRopedTo[0] = rope->m_lID;
    EXPECT_EQ(tail->GetRopeOrDotsRope(), rope);
    EXPECT_EQ(rope->GetRopeOrDotsRope(), rope);
    ResetRopeNotices();
}

// End-only gear is where a rope ends, so detaching it must leave something in its place to end the
// rope; other gear is simply dropped from the route.
TEST(ToolRopes, DetachingEndOnlyGearLeavesUnselectedRopeTailsAndRestoresTheDrawingOrder)
{
    RopeWorld world;
    CTool* anchor = world.Gear("Anchor", 2);
    anchor->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
    TestRope* a = world.Rope();
    TestRope* b = world.Rope();
    CTool* middle = world.Gear("Pulley", 2);
    // The order of attaching is the route: a runs from anchor to middle and b from middle to
    // anchor, so the anchor is an end of both.
    world.ropes.Attach(a, anchor);
    world.ropes.Attach(a, middle);
    world.ropes.Attach(b, middle);
    world.ropes.Attach(b, anchor);
    const int iCount = world.doc.GetToolCount();
    EXPECT_EQ(anchor->DetachAllRopes(), 1);
    EXPECT_EQ(world.Slots(anchor), std::vector<int>(6, 0));
    // One tail for each of the two ropes, added at the end of the document, which is why the loop
    // starts at the old count.
    ASSERT_EQ(world.doc.GetToolCount(), iCount + 2);
    for (int i = iCount; i < iCount + 2; ++i)
    {
        EXPECT_TRUE(world.doc.GetTool(i)->IsRopeDot());
        EXPECT_FALSE(world.doc.GetTool(i)->m_bSelected);
    }
    EXPECT_TRUE(world.doc.m_bAutoArrange);

    // Gear that is not end-only just leaves the rope.
    EXPECT_EQ(middle->DetachAllRopes(), 1);
    // The rope had two places and loses only the one at middle. No tail is added, so the item
    // count stays the same.
    EXPECT_EQ(a->m_aPlaces.size(), 1u);
    EXPECT_EQ(world.doc.GetToolCount(), iCount + 2);
    EXPECT_EQ(middle->DetachAllRopes(), 0);
}

// Detaching has to come to an end and clear the slots even when a rope and the item disagree about
// being connected.
TEST(ToolRopes, DetachingEndsWhenARopeDoesNotListTheItem)
{
    RopeWorld world;
    CTool* pulley = world.Gear("Pulley", 3);
    TestRope* listed = world.Rope();
    TestRope* unlisted = world.Rope();
    world.ropes.Attach(listed, pulley);
    pulley->m_alRopedTo[1] = unlisted->m_lID;   // the rope knows nothing of it
    // Switched off here and on for the second call, so both checks together show that the earlier
    // value is put back rather than a fixed one.
    world.doc.m_bAutoArrange = false;
    EXPECT_EQ(pulley->DetachAllRopes(), 1);
    EXPECT_EQ(world.Slots(pulley), std::vector<int>(6, 0));
    // One call for each rope: the one that fails is not tried again.
    EXPECT_EQ(world.ropes.m_iDetachCalls, 2);
    EXPECT_TRUE(world.Shown("does not list \"Pulley\""));
    EXPECT_FALSE(world.doc.m_bAutoArrange);

    // A slot naming a rope the document does not hold ends the call, the order restored.
    world.doc.m_bAutoArrange = true;
    pulley->m_alRopedTo[0] = 9999;
    EXPECT_EQ(pulley->DetachAllRopes(), 0);
    EXPECT_TRUE(world.doc.m_bAutoArrange);
    EXPECT_TRUE(world.Shown("pRope is null."));
}

TEST(ToolRopes, ReverseRoutingAppliesToFreeGearWithRopePoints)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing; each
        // gets the item and the frame to change.
        void (*prepare)(CTool&, kvtest::CWorldFrame&);
        bool bCan;
    };
    const Case cases[] = {
        {"gear with a rope point", [](CTool&, kvtest::CWorldFrame&) {}, true},
        {"no rope points",
         [](CTool& t, kvtest::CWorldFrame&) { t.m_ptSingleRopePoint = CPoint(TOOL_POINT_UNSET, TOOL_POINT_UNSET); }, false},
        {"a vertical pair", [](CTool& t, kvtest::CWorldFrame&) {
             // The single point is cleared first, so that the answer can only come from the
             // vertical pair.
             t.m_ptSingleRopePoint = CPoint(TOOL_POINT_UNSET, TOOL_POINT_UNSET);
             t.m_ptVerticalRopePoint1 = CPoint(1, 2);
         },
         true},
        {"while calculating", [](CTool&, kvtest::CWorldFrame& f) { f.m_bCalculatingForces = 1; }, false},
        {"locked", [](CTool& t, kvtest::CWorldFrame&) { t.m_bLocked = true; }, false},
        {"end-only", [](CTool& t, kvtest::CWorldFrame&) { t.m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY; }, false},
        {"switching points", [](CTool& t, kvtest::CWorldFrame&) { t.m_uiRopeAttribs = RCA_AUTO_SWITCH_POINTS; }, false},
        {"no ropes allowed", [](CTool& t, kvtest::CWorldFrame&) { t.m_uiRopeAttribs = RCA_NO_ROPES_ALLOWED; }, false},
        {"a slack point", [](CTool& t, kvtest::CWorldFrame&) { t.m_iBuiltInIconImageResourceID = TOOL_TYPE_SLACK_POINT; }, false},
    };
    for (const Case& c : cases)
    {
        RopeWorld world;
        CTool* t = world.Gear("Pulley", 2);
        // Every row starts from gear that can be reversed, so the one change made by prepare
        // decides the answer.
        t->m_ptSingleRopePoint = CPoint(10, 10);
        c.prepare(*t, world.frame);
        EXPECT_EQ(t->CanReverseRopeRouting(), c.bCan) << c.what;
    }
    RopeWorld world;
    CTool* t = world.Gear("Pulley", 2);
    // The return value tells whether the setting changed: true the first time, false when it is
    // set to the same value again.
    EXPECT_TRUE(t->SetReverseRopeRouting(true));
    EXPECT_FALSE(t->SetReverseRopeRouting(true));
    EXPECT_TRUE(t->m_bReverseRopeRouting);
}

TEST(ToolRopes, BendersAtTheItemAreMirroredOrTurned)
{
    RopeWorld world;
    CTool* pulley = world.Gear("Pulley", 2);
    TestRope* rope = world.Rope();
    // Attached twice, so the rope has two places at this item and both must be treated.
    world.ropes.Attach(rope, pulley);
    world.ropes.Attach(rope, pulley);
    // A bender 30 degrees right of straight up from its contact point, at both places.
    const CPoint contact(100, 100);
    const CPoint bender = GetPointAtAngle(contact, 30, 50);
    for (auto& place : rope->m_aPlaces)
    {
        place.out.m_gStart = contact;
        place.out.m_gEnd = bender;
        place.in.m_gStart = contact;
        place.in.m_gEnd = contact;   // straight: left alone
    }
    // FLIP_BENDERS is passed where the angle normally goes and mirrors left to right: 30 degrees
    // becomes 330. The straight end, with no length, stays on the contact point.
    pulley->RotateRopeBenders(CTool::FLIP_BENDERS);
    for (const auto& place : rope->m_aPlaces)
    {
        EXPECT_NEAR(GetAngleBetweenPoints(contact, place.out.m_gEnd.GetPoint()), 330.0, 1.0);
        EXPECT_EQ(place.in.m_gEnd.GetPoint(), contact);
    }
    // An ordinary angle is added to the present direction: 330 + 90 = 420, which is 60 after a
    // full turn. The tolerance allows for whole pixels, as one pixel at a distance of 50 is a
    // little over a degree.
    pulley->RotateRopeBenders(90);
    EXPECT_NEAR(GetAngleBetweenPoints(contact, rope->m_aPlaces[0].out.m_gEnd.GetPoint()), 60.0, 1.5);
}

}
