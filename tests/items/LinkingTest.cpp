/*
 * Checks when two items may link, what a link writes on both sides, and how linked gear then
 * moves, is searched and comes apart. Every test builds a LinkTestWorld or a struct derived from
 * it, adds gear with chosen linkspots, and either probes with LinkIfPossible or carries the link
 * out with the world's Link. The Linking tests ask mostly whether a pair fits and how slack points
 * enter ropes. The LinkedGroups tests use chains of gear and check what follows, what a walk
 * reaches and what unlinking leaves. Walks spend a marks list with one entry per item, so a new
 * one is made for each walk.
 */
#include "items/LinkTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kvtest;

namespace {

const char* const kNotDesigned = "These items are not designed to connect to each other.";
const char* const kNeitherOpens = "These items cannot connect because neither item opens.";

// Looks at the first m_iLinkCount slots alone, so an id lying past the count does not pass for a
// link. It sees one side of the link; to prove both, ask from each item.
bool HoldsLink(const CTool* p, int iLinkspot, const CTool* pOther)
{
    const CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iLinkspot];
    return std::any_of(ls.m_aLink, ls.m_aLink + ls.m_iLinkCount, [&](const CLink& l) { return l.m_iToolID == pOther->m_lID; });
}

// The pair is ordered: rope then click does not match click then rope.
bool Played(const RecordingView& view, int a, int b)
{
    return std::find(view.waves.begin(), view.waves.end(), std::pair{a, b}) != view.waves.end();
}

struct RuleCase
{
    // links is the answer expected from the probe and from the real link alike. candidate is the
    // flag the probe hands back, which can be true for a pair that does not link, as when the
    // kinds fit but the windows miss. refusal is null when no status text may appear.
    const char* what;
    int angleA, angleB;   // the linkspots' own facings
    int window;           // each window runs -window .. window
    bool flipB;
    int rotationB;
    int kindA, kindB;
    bool opensA, opensB, ignoreOpening;
    bool links, candidate;
    const char* refusal;
};

// B is dropped on A; both 40 x 40 at the same place with their linkspots at their middles.
const RuleCase kRules[] = {
    //  what                                          A    B    win flip rot  kinds  opens        ignore links cand  refusal
    {"facing each other",                             0, 180, 15, false, 0, 0, 0, true, true, false, true, true, nullptr},
    {"facing the same way",                           0, 0, 15, false, 0, 0, 0, true, true, false, false, true, nullptr},
    {"200: 195 of the turned window lies in 185..215", 0, 200, 15, false, 0, 0, 0, true, true, false, true, true, nullptr},
    {"220: the windows miss",                         0, 220, 15, false, 0, 0, 0, true, true, false, false, true, nullptr},
    {"windows of 30: 240 meets at the ends",          0, 240, 30, false, 0, 0, 0, true, true, false, true, true, nullptr},
    {"windows of 30: 241 misses",                     0, 241, 30, false, 0, 0, 0, true, true, false, false, true, nullptr},
    {"mirrored, 150 faces 210",                       30, 150, 15, true, 0, 0, 0, true, true, false, true, true, nullptr},
    {"not mirrored, 150 misses",                      30, 150, 15, false, 0, 0, 0, true, true, false, false, true, nullptr},
    {"turned half a turn",                            0, 0, 15, false, 180, 0, 0, true, true, false, true, true, nullptr},
    {"anything and rigging gear",                     0, 180, 15, false, 0, 0, 3, true, true, false, true, true, nullptr},
    {"industrial and industrial gear",                0, 180, 15, false, 0, 2, 2, true, true, false, true, true, nullptr},
    {"fire hose and rigging gear",                    0, 180, 15, false, 0, 1, 3, true, true, false, false, false, kNotDesigned},
    {"neither opens",                                 0, 180, 15, false, 0, 0, 0, false, false, false, false, false, kNeitherOpens},
    {"only one opens",                                0, 180, 15, false, 0, 0, 0, false, true, false, true, true, nullptr},
    {"neither opens, opening ignored",                0, 180, 15, false, 0, 0, 0, false, false, true, true, true, nullptr},
    {"opening ignored, still out of line",            0, 90, 15, false, 0, 0, 0, false, false, true, false, true, nullptr},
};

// A's window is turned by 180 before it is compared with B's, and touching ends count. With
// windows of 30, A at 0 gives 150 .. 210; B at 240 covers 210 .. 270 and meets it at 210, while B
// at 241 starts at 211 and misses. A flipped B faces 360 minus its angle, so 150 becomes 210,
// right opposite A's 30.
TEST(Linking, RulesDecideWhetherTwoLinkspotsLink)
{
    for (const RuleCase& c : kRules)
    {
        SCOPED_TRACE(c.what);
        LinkTestWorld world;
        world.frame.m_bIgnoreGearOpening = c.ignoreOpening;
        CTool* a = world.AddGear("Anchor", 100, 100, c.angleA);
        CTool* b = world.AddGear("Carabiner", 100, 100, c.angleB);
        for (auto [p, kind, opens] : {std::tuple{a, c.kindA, c.opensA}, std::tuple{b, c.kindB, c.opensB}})
        {
            CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
            ls.m_enumConnectsTo = kind;
            ls.m_bOpens = opens;
            ls.m_iAlignmentMin = -c.window;
            ls.m_iAlignmentMax = c.window;
        }
        b->m_bFlipped = c.flipB;
        b->SetRotation(c.rotationB);

        int bCandidate = 0;
        // With false and no marks list this is a probe: it answers without recording a link, so
        // the pair is still free for Link further down.
        EXPECT_EQ(b->LinkIfPossible(a, false, &bCandidate, nullptr), c.links);
        EXPECT_EQ(bCandidate != 0, c.candidate);
        if (c.refusal)
        {
            // Checked before Link runs, because the count of one belongs to the probe alone.
            ASSERT_EQ(world.requests.statusTexts.size(), 1u);
            EXPECT_EQ(world.requests.statusTexts[0].sText, c.refusal);
            EXPECT_TRUE(Played(world.view, SOUND_REFUSED, SOUND_NONE));
        }
        else
            EXPECT_TRUE(world.requests.statusTexts.empty());

        // The real link has to agree with the probe, and the two records have to change together:
        // a refused pair leaves neither side holding the other.
        EXPECT_EQ(world.Link(b, a), c.links);
        EXPECT_EQ(HoldsLink(a, 0, b), c.links);
        EXPECT_EQ(HoldsLink(b, 0, a), c.links);
    }
}

TEST(Linking, LockedItemsTheItemItselfAndFarAwayItemsNeverLink)
{
    LinkTestWorld world;
    CTool* a = world.AddGear("Anchor", 100, 100, 0);
    CTool* b = world.AddGear("Carabiner", 100, 100, 180);
    int bCandidate = 0;
    // One locked item blocks the pair, whichever of the two asks.
    a->m_bLocked = true;
    EXPECT_FALSE(b->LinkIfPossible(a, false, &bCandidate, nullptr));
    EXPECT_FALSE(a->LinkIfPossible(b, false, &bCandidate, nullptr));
    a->m_bLocked = false;
    EXPECT_FALSE(a->LinkIfPossible(a, false, &bCandidate, nullptr));

    // Boxes apart: not even the kinds are looked at.
    b->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    // Fire hose against rigging gear would bring the kNotDesigned text if the kinds were compared,
    // so the empty list of status texts below shows that the boxes are tested first.
    a->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
    b->m_ptPosition.Set(400, 400);
    EXPECT_FALSE(b->LinkIfPossible(a, false, &bCandidate, nullptr));
    EXPECT_EQ(bCandidate, 0);
    EXPECT_TRUE(world.requests.statusTexts.empty());

    // A pair already linked is not linked twice.
    b->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_ANYTHING;
    b->m_ptPosition.Set(100, 100);
    // Room for a second link on both sides, so the refusal below comes from the existing link and
    // not from a full linkspot.
    b->m_oLinkspots.m_aLinkspot[0].m_iMaxLinks = 2;
    a->m_oLinkspots.m_aLinkspot[0].m_iMaxLinks = 2;
    ASSERT_TRUE(world.Link(b, a));
    EXPECT_FALSE(b->LinkIfPossible(a, false, &bCandidate, nullptr));
    EXPECT_EQ(a->m_oLinkspots.m_aLinkspot[0].m_iLinkCount, 1);
}

TEST(Linking, AFullLinkspotIsRefusedOnlyAfterAlignmentAndLeavesNoHalfLink)
{
    LinkTestWorld world;
    CTool* anchor = world.AddGear("Anchor (bolt)", 100, 100, 180);
    CTool* first = world.AddGear("Carabiner", 100, 100, 0);
    CTool* second = world.AddGear("Pulley", 100, 100, 0);
    // Uses up the anchor's one place, as the limit AddGear gave its linkspot is left alone here.
    ASSERT_TRUE(world.Link(first, anchor));

    // Offered to the full anchor, the probe still answers yes: the view then links and hears no.
    int bCandidate = 0;
    EXPECT_TRUE(second->LinkIfPossible(anchor, false, &bCandidate, nullptr));
    // Linking has to find the full side before it writes to either one, or the pulley would name
    // an anchor that does not name it back.
    EXPECT_FALSE(world.Link(second, anchor));
    EXPECT_TRUE(world.Shown("This anchor's connection point cannot link to more gear."));
    EXPECT_EQ(second->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_EQ(anchor->m_oLinkspots.GetLinkCount(), 1);

    // The full side is this item's own.
    world.messages.shown.clear();
    // Passing true with a marks list asks LinkIfPossible for the link itself. The message list was
    // emptied first, so the text found afterwards comes from this call.
    CTool::ToolMarks marks = world.Marks();
    EXPECT_FALSE(anchor->LinkIfPossible(second, true, &bCandidate, &marks));
    EXPECT_TRUE(world.Shown("This anchor's connection point cannot link to more gear."));
    EXPECT_EQ(second->m_oLinkspots.GetLinkCount(), 0);
}

TEST(Linking, RopeTailsOfOneRopeNeverLinkButTailsOfTwoRopesMay)
{
    LinkTestWorld world;
    auto* t1 = world.AddGear<TestRopeTail>("Rope Tail", 100, 100, 0);
    auto* t2 = world.AddGear<TestRopeTail>("Rope Tail", 100, 100, 180);
    auto* t3 = world.AddGear<TestRopeTail>("Rope Tail", 100, 100, 180);
    // The tails face 0 and 180 at one place, so alignment cannot cause the refusal; t2 and t3
    // differ in the rope they sit on.
    world.AddRope({t1, t2});
    world.AddRope({t3});
    int bCandidate = 0;
    EXPECT_FALSE(t2->LinkIfPossible(t1, false, &bCandidate, nullptr));
    ASSERT_FALSE(world.requests.statusTexts.empty());
    EXPECT_EQ(world.requests.statusTexts.back().sText, kNotDesigned);
    EXPECT_TRUE(t3->LinkIfPossible(t1, false, &bCandidate, nullptr));
}

// An anchor with a linkspot under it, a carabiner with one on top and one under it, and a
// pulley and a load the same way; each dropped a few pixels off its partner's linkspot.
struct Chain : LinkTestWorld
{
    // The four items start out unlinked, and a test joins those it needs with DropOn. Their sounds
    // differ, so a recorded pair tells which item played which part.
    Chain()
    {
        anchor = AddGear("Anchor", 100, 100, 180);
        anchor->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(20, 40);
        // Room for the three items that fan out on this linkspot.
        anchor->m_oLinkspots.m_aLinkspot[0].m_iMaxLinks = 3;
        anchor->m_enumConnectionSound = SOUND_IRON;
        carabiner = Hanger("Carabiner", SOUND_CLICK);
        pulley = Hanger("Pulley", SOUND_ROPE);
        load = Hanger("Load", SOUND_CHAIN);
    }
    // Linkspot 0 sits at the top middle of a 20 x 40 item facing 0, linkspot 1 at the bottom
    // middle facing 180. Hung by its top from a partner's lower linkspot, the item lines up
    // without turning.
    CTool* Hanger(const wxString& sName, int iSound)
    {
        CTool* p = AddGear(sName, 300, 300, 0, 20, 40);
        p->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(10, 0);
        AddLinkspot(p, 1, CPoint(10, 40), 180);
        p->m_enumConnectionSound = iSound;
        return p;
    }
    // Puts the item's top linkspot near the point and drops it there.
    bool DropOn(CTool* p, CTool* pOn, int iLinkspot)
    {
        const CPoint target = LinkspotPoint(pOn, iLinkspot);
        const CPoint now = LinkspotPoint(p, 0);
        // Lands 4 right of and 3 above the exact spot, so finding both linkspots at one point
        // afterwards proves that linking moved the item.
        p->m_ptPosition.Offset(target.x - now.x + 4, target.y - now.y - 3);
        return Link(p, pOn);
    }
    CTool* anchor;
    CTool* carabiner;
    CTool* pulley;
    CTool* load;
};

TEST(LinkedGroups, ADroppedItemAndWhatHangsOnItMoveOntoTheGear)
{
    Chain w;
    ASSERT_TRUE(w.DropOn(w.carabiner, w.anchor, 0));
    // The pulley carries the load before it is dropped itself, so the next drop joins two groups:
    // the pulley's side has to move and the anchor's side has to stay.
    ASSERT_TRUE(w.DropOn(w.load, w.pulley, 1));
    const GPoint anchorAt = w.anchor->m_ptPosition;
    const GPoint carabinerAt = w.carabiner->m_ptPosition;

    ASSERT_TRUE(w.DropOn(w.pulley, w.carabiner, 1));
    EXPECT_EQ(LinkspotPoint(w.pulley, 0), LinkspotPoint(w.carabiner, 1));
    EXPECT_EQ(LinkspotPoint(w.load, 0), LinkspotPoint(w.pulley, 1));
    EXPECT_EQ(w.anchor->m_ptPosition.GetPoint(), anchorAt.GetPoint());
    EXPECT_EQ(w.carabiner->m_ptPosition.GetPoint(), carabinerAt.GetPoint());
    // The dropped item's sound comes first, then that of the item it lands on.
    EXPECT_TRUE(Played(w.view, SOUND_ROPE, SOUND_CLICK));
}

TEST(LinkedGroups, FollowAMoveATurnAndASizeOfTheItemTheyHangFrom)
{
    Chain w;
    ASSERT_TRUE(w.DropOn(w.carabiner, w.anchor, 0));
    ASSERT_TRUE(w.DropOn(w.pulley, w.carabiner, 1));
    const CPoint carabinerAt = w.carabiner->m_ptPosition.GetPoint();

    w.anchor->m_ptPosition.Offset(50, 30);
    w.Follow(w.anchor);
    EXPECT_EQ(w.carabiner->m_ptPosition.GetPoint(), CPoint(carabinerAt.x + 50, carabinerAt.y + 30));
    EXPECT_EQ(LinkspotPoint(w.carabiner, 0), LinkspotPoint(w.anchor, 0));
    EXPECT_EQ(LinkspotPoint(w.pulley, 0), LinkspotPoint(w.carabiner, 1));

    // Turning or sizing the anchor shifts its lower linkspot, so hanging gear has to be placed by
    // linkspot; the offset from the move above would no longer fit.
    w.anchor->SetRotation(90);
    w.Follow(w.anchor);
    EXPECT_EQ(LinkspotPoint(w.carabiner, 0), LinkspotPoint(w.anchor, 0));
    EXPECT_EQ(LinkspotPoint(w.pulley, 0), LinkspotPoint(w.carabiner, 1));
    EXPECT_EQ(w.carabiner->m_iRotation, 0) << "only gear marked to turn turns";

    w.anchor->SetUserSizingPercentages(150, 150);
    w.Follow(w.anchor);
    EXPECT_EQ(LinkspotPoint(w.carabiner, 0), LinkspotPoint(w.anchor, 0));
    EXPECT_EQ(LinkspotPoint(w.pulley, 0), LinkspotPoint(w.carabiner, 1));
}

class TestHoseDot : public CTool
{
public:
    bool IsHoseDot() const override { return true; }
    bool IsRopeDot() const override { return true; }
};

TEST(LinkedGroups, GearMarkedToTurnFacesItsPartnersLinkspot)
{
    Chain w;
    auto* connector = w.AddGear<TestHoseDot>("Hose Connector", 300, 300, 0, 20, 40);
    connector->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(10, 0);
    connector->m_bTurnsToLinkedGear = true;
    // Ten degrees off, yet within the alignment windows, so the link is made and there is a turn
    // to correct.
    connector->SetRotation(10);
    ASSERT_TRUE(w.DropOn(connector, w.anchor, 0));
    // The anchor's linkspot faces 180, so its partner must face 0, which is rotation 0 for a
    // linkspot at angle 0. Once the anchor is turned by 90 its linkspot faces 270, the partner
    // must face 90, and the rotation becomes 90.
    EXPECT_EQ(connector->m_iRotation, 0);

    w.anchor->SetRotation(90);
    w.Follow(w.anchor);
    EXPECT_EQ(connector->m_iRotation, 90);
    EXPECT_EQ(LinkspotPoint(connector, 0), LinkspotPoint(w.anchor, 0));
    EXPECT_EQ(w.geometry.m_iBenderMatches, 2);
}

TEST(LinkedGroups, IdenticalGearOnOneLinkspotFansOut)
{
    Chain w;
    CTool* extra = w.Hanger("Carabiner", SOUND_CLICK);
    CTool* items[] = {w.carabiner, w.pulley, extra};
    // The pulley takes the shared name and keeps its own sound, yet fans out with the others.
    for (CTool* p : items)
        p->m_sName = "Carabiner";
    // Gives the sideways distance of each top linkspot from the anchor's, in the order the items
    // were linked. The fan is 6 pixels wide for two items and for three, so the step goes from 6
    // to 3, and a new item moves those already there.
    const auto offsets = [&](int n) {
        std::vector<int> dx;
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(LinkspotPoint(items[i]).y, LinkspotPoint(w.anchor).y);
            dx.push_back(LinkspotPoint(items[i]).x - LinkspotPoint(w.anchor).x);
        }
        return dx;
    };
    ASSERT_TRUE(w.DropOn(items[0], w.anchor, 0));
    EXPECT_EQ(offsets(1), std::vector<int>{0});
    ASSERT_TRUE(w.DropOn(items[1], w.anchor, 0));
    EXPECT_EQ(offsets(2), (std::vector<int>{-3, 3}));
    ASSERT_TRUE(w.DropOn(items[2], w.anchor, 0));
    EXPECT_EQ(offsets(3), (std::vector<int>{-3, 0, 3}));
}

TEST(LinkedGroups, UnlinkRemovesBothSidesWithTheirSounds)
{
    Chain w;
    ASSERT_TRUE(w.DropOn(w.carabiner, w.anchor, 0));
    ASSERT_TRUE(w.DropOn(w.pulley, w.carabiner, 1));
    int before[CTool::LINKSPOT_CHECKSUM_SIZE];
    // The array has MAX_LINKS_PER_LINKSPOT places in a row for each linkspot, holding the linked
    // item's id or 0. The anchor is the first link of linkspot 0, at place 0; the pulley is the
    // first link of linkspot 1, one row further on.
    w.carabiner->GetLinkspotChecksumArray(before);
    EXPECT_EQ(before[0], w.anchor->m_lID);
    EXPECT_EQ(before[MAX_LINKS_PER_LINKSPOT], w.pulley->m_lID);

    w.view.waves.clear();
    const CPoint at = w.carabiner->m_ptPosition.GetPoint();
    CTool::ToolMarks marks = w.Marks();
    // The 0 does not pick linkspot 0: the links on both linkspots go, together with the records
    // the partners hold.
    EXPECT_TRUE(w.carabiner->Unlink(0, {.bOffset = true}, &marks));
    for (CTool* p : {w.anchor, w.carabiner, w.pulley})
        EXPECT_EQ(p->m_oLinkspots.GetLinkCount(), 0) << p->m_sName;
    // Two waves for each link, one from each side with its own sound first: click and iron both
    // ways for the anchor, then click and rope for the pulley.
    const std::vector<std::pair<int, int>> expected = {
        {SOUND_CLICK, SOUND_IRON}, {SOUND_IRON, SOUND_CLICK}, {SOUND_CLICK, SOUND_ROPE}, {SOUND_ROPE, SOUND_CLICK}};
    EXPECT_EQ(w.view.waves, expected);
    EXPECT_EQ(w.carabiner->m_ptPosition.GetPoint(), CPoint(at.x + 38, at.y + 38)) << "37.5 aside, rounded";
    int after[CTool::LINKSPOT_CHECKSUM_SIZE];
    w.carabiner->GetLinkspotChecksumArray(after);
    EXPECT_TRUE(std::all_of(std::begin(after), std::end(after), [](int id) { return id == 0; }));
    EXPECT_FALSE(w.carabiner->Unlink(0, UnlinkOptions{}, &marks));
}

TEST(LinkedGroups, UnlinkingOnlyLockedGearKeepsTheRest)
{
    Chain w;
    ASSERT_TRUE(w.DropOn(w.carabiner, w.anchor, 0));
    ASSERT_TRUE(w.DropOn(w.pulley, w.carabiner, 1));
    w.pulley->m_bLocked = true;
    CTool::ToolMarks marks = w.Marks();
    // The lock that counts is the partner's; the carabiner itself is not locked.
    EXPECT_TRUE(w.carabiner->Unlink(0, {.bOnlyLocked = true}, &marks));
    EXPECT_TRUE(HoldsLink(w.carabiner, 0, w.anchor));
    EXPECT_EQ(w.pulley->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_FALSE(w.carabiner->Unlink(0, {.bOnlyLocked = true}, &marks)) << "no locked gear is linked any more";
}

// anchor - carabiner - pulley - load, linked through their records.
struct Group : LinkTestWorld
{
    Group()
    {
        // Created in chain order, so a marks list reads from the anchor at index 0 to the load at
        // index 3. JoinRecords moves nothing, and the items stay piled at 100, 100.
        for (CTool** pp : {&anchor, &carabiner, &pulley, &load})
            *pp = AddGear("Gear", 100, 100);
        anchor->m_bIsAnchor = true;
        JoinRecords(anchor, 0, carabiner, 0);
        JoinRecords(carabiner, 1, pulley, 0);
        JoinRecords(pulley, 1, load, 0);
    }
    CTool* anchor;
    CTool* carabiner;
    CTool* pulley;
    CTool* load;
};

TEST(LinkedGroups, AnchorsAreFoundThroughLinksOnly)
{
    Group g;
    CTool::ToolMarks marks = g.Marks();
    EXPECT_TRUE(g.load->IsAnchored(&marks));

    g.anchor->m_bIsAnchor = false;
    marks = g.Marks();
    EXPECT_FALSE(g.load->IsAnchored(&marks));

    // A ring of links ends because every item is visited once.
    Group::JoinRecords(g.load, 2, g.anchor, 2);
    marks = g.Marks();
    EXPECT_FALSE(g.pulley->IsAnchored(&marks));

    // A rope neither is nor passes on an anchor.
    TestRope* pRope = g.AddRope({g.anchor, g.load});
    // The rope now has a flagged anchor at its own end, and still must not count as anchored. The
    // new marks list is made after the rope was added, so it has an entry for it.
    g.anchor->m_bIsAnchor = true;
    marks = g.Marks();
    EXPECT_FALSE(pRope->IsAnchored(&marks));
}

TEST(LinkedGroups, GroupFindingStopsAtLockedGearUnlessAskedForIt)
{
    Group g;
    g.pulley->m_bLocked = true;
    CTool::ToolMarks marks = g.Marks();
    g.anchor->FindLinkedTools(&marks, false);
    // The locked pulley is neither marked nor passed through, so the unlocked load behind it is
    // not reached either.
    EXPECT_EQ(marks, (CTool::ToolMarks{1, 1, 0, 0}));
    marks = g.Marks();
    g.anchor->FindLinkedTools(&marks, true);
    EXPECT_EQ(marks, (CTool::ToolMarks{1, 1, 1, 1}));
}

TEST(LinkedGroups, TheSolversWalkCountsLockedMembersAndMovesTheGroupWithItsRopeTails)
{
    Group g;
    g.carabiner->m_bLocked = true;
    g.load->m_bLocked = true;
    auto* tail = g.AddGear<TestRopeTail>("Rope Tail", 200, 200);
    g.AddRope({tail, g.pulley});
    int iLocked = 0;
    CTool::ToolMarks marks = g.Marks();
    // With no shift and 0 as the fourth argument this pass just counts: carabiner and load give 2,
    // and their locks stay on.
    g.anchor->RecurseLinkedTools(0, 0, &marks, 0, &iLocked);
    EXPECT_EQ(iLocked, 2);
    EXPECT_TRUE(g.carabiner->m_bLocked);

    marks = g.Marks();
    std::vector<int> places;
    // With 2 as the fourth argument the walk shifts the members and clears their locks. The order
    // in which it lists them is left open, hence the sort.
    g.anchor->RecurseLinkedTools(10, -5, &marks, 2, nullptr, &places);
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{0, 1, 2, 3})) << "each member the walk marks, listed once";
    // The last two entries are the tail and its rope, which stay unmarked although the tail is
    // moved.
    EXPECT_EQ(marks, (CTool::ToolMarks{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(g.anchor->m_ptPosition.GetPoint(), CPoint(100, 100)) << "the item the walk starts from stays";
    for (CTool* p : {g.carabiner, g.pulley, g.load})
    {
        EXPECT_EQ(p->m_ptPosition.GetPoint(), CPoint(110, 95));
        EXPECT_FALSE(p->m_bLocked);
    }
    // The tail has no link to the group and goes along because it shares a rope with the pulley:
    // 200 + 10 and 200 - 5.
    EXPECT_EQ(tail->m_ptPosition.GetPoint(), CPoint(210, 195));
}

TEST(Linking, ASlackPointDroppedOnASegmentGoesIntoTheRope)
{
    LinkTestWorld world;
    CTool* a = world.AddGear("Anchor", 100, 100);
    CTool* b = world.AddGear("Pulley", 100, 300);
    TestRope* pRope = world.AddRope({a, b});
    CTool* slack = world.AddGear("Slack Point", 100, 200, 0, 10, 10);
    slack->m_bInsertIntoRopeOnDrop = true;
    slack->m_iRopesTo = ROPESTYLE_ROUND;
    slack->m_iMaxRopesAllowed = 1;
    CTool* pTool = pRope;

    // What the test geometry answers for this rope: 0 is a miss, 1 the segment between places 0
    // and 1, and 2 the next one.
    world.geometry.m_hit[pRope] = 0;
    EXPECT_FALSE(slack->RopeConnectIfPossible(&pTool)) << "dropped beside the rope";
    world.geometry.m_hit[pRope] = 1;
    CTool* other = world.AddGear("Carabiner", 100, 200);
    other->m_iRopesTo = ROPESTYLE_ROUND;
    EXPECT_FALSE(other->RopeConnectIfPossible(&pTool)) << "only slack points go into ropes";
    pRope->m_iRopeStyle = ROPESTYLE_WEBBING;
    EXPECT_FALSE(slack->RopeConnectIfPossible(&pTool)) << "a kind the slack point does not take";
    pRope->m_iRopeStyle = ROPESTYLE_ROUND;

    EXPECT_TRUE(slack->RopeConnectIfPossible(&pTool));
    ASSERT_EQ(pRope->m_aPlaces.size(), 3u);
    // Segment 1 ran from the anchor to the pulley, so the new place goes between them at index 1.
    // The slack point records the rope in turn.
    EXPECT_EQ(pRope->m_aPlaces[1].lToolID, slack->m_lID);
    EXPECT_EQ(slack->m_alRopedTo[0], pRope->m_lID);

    world.geometry.m_hit[pRope] = 2;
    EXPECT_FALSE(slack->RopeConnectIfPossible(&pTool)) << "the segment already ends at it";
    EXPECT_EQ(pRope->m_aPlaces.size(), 3u);
}

TEST(Linking, ASlackPointLinkedToGearOnTheRopeIsNotTakenInAgain)
{
    LinkTestWorld world;
    CTool* a = world.AddGear("Anchor", 100, 100);
    CTool* b = world.AddGear("Pulley", 100, 300);
    TestRope* pRope = world.AddRope({a, b});
    CTool* slack = world.AddGear("Slack Point", 100, 200, 0, 10, 10);
    slack->m_bInsertIntoRopeOnDrop = true;
    slack->m_iRopesTo = ROPESTYLE_ROUND;
    slack->m_iMaxRopesAllowed = 1;
    LinkTestWorld::JoinRecords(slack, 0, a, 1);
    world.geometry.m_hit[pRope] = 1;
    CTool* pTool = pRope;
    // True with still two places: the drop counts as dealt with, so a caller cannot take true as a
    // sign that a place was added.
    EXPECT_TRUE(slack->RopeConnectIfPossible(&pTool));
    EXPECT_EQ(pRope->m_aPlaces.size(), 2u);
}

TEST(Linking, TurningAboutTheFirstLinkspotKeepsItInPlace)
{
    LinkTestWorld world;
    CTool* end = world.AddGear("Chain (end)", 100, 100, 0, 40, 20);
    // The middle of the left edge of a 40 x 20 item, so a turn about the item's own middle would
    // swing this point well away.
    end->m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(0, 10);
    const CPoint before = LinkspotPoint(end);
    // The turns follow one another but are measured against the first place, so an error that grew
    // with each turn would pass the one pixel left for rounding.
    for (double angle : {90.0, 33.4, 271.0})
    {
        end->RotateAboutLinkspot(angle);
        EXPECT_EQ(end->m_iRotation, CToskerMath::RoundToInt(angle));
        EXPECT_NEAR(LinkspotPoint(end).x, before.x, 1) << angle;
        EXPECT_NEAR(LinkspotPoint(end).y, before.y, 1) << angle;
    }
    EXPECT_EQ(end->GetLinkspot(0), &end->m_oLinkspots.m_aLinkspot[0]);
    // Linkspots are numbered 0 .. 11, so 12 is the first number out of range.
    EXPECT_EQ(end->GetLinkspot(12), nullptr);
    EXPECT_TRUE(world.Shown("iLinkspotLocation is out of range"));
}

TEST(LinkedGroups, RepositioningRefusesAListOfTheWrongSize)
{
    Chain w;
    ASSERT_TRUE(w.DropOn(w.carabiner, w.anchor, 0));
    w.anchor->m_ptPosition.Offset(50, 0);
    const CPoint at = w.carabiner->m_ptPosition.GetPoint();
    // Two entries for a world of four items: an item's index could lie past the end of such a
    // list, so the call reports both sizes and moves nothing.
    CTool::ToolMarks marks(2, 0);
    w.anchor->RepositionLinkedTools(0, &marks);
    EXPECT_TRUE(w.Shown("Invalid pAlreadyRepositionedList count (2 vs 4)."));
    EXPECT_EQ(w.carabiner->m_ptPosition.GetPoint(), at);
}

}
