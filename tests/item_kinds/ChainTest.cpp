// Chains and chain ends: their defaults, their remembered size, how a chain end follows its
// chain, the link size and layout, and the records they store.
#include "document/DocTestWorld.h"

#include "document/ToolFactory.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

struct ChainWorld : DocTestWorld
{
};

// Returns the bytes the tool's own Serialize writes, with no file header around them. The archive
// is closed before the bytes are taken from the file beneath it.
std::vector<unsigned char> Store(CTool& tool)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(tool.Serialize(ar));
    ar.Close();
    return file.GetBytes();
}

}

TEST(Chain, NewChainsTakeTheirDefaultsAndTheirOwnRememberedSize)
{
    ChainWorld w;
    // Stored before the chain is made, because a new chain reads its remembered values as it is
    // built. The two sizes differ so that the result shows which key was used: the size has a key
    // of its own, while colour and diameter units share the rope's keys.
    w.settings.Store().SetInt("Settings", "Chain Last Size Percent", 150);
    w.settings.Store().SetInt("Settings", "Rope Last Size Percent", 70);
    w.settings.Store().SetInt("Settings", "Last Rope Color Enum", ROPECOLOR_RED);
    CChain* p = w.Add<CChain>();
    EXPECT_EQ(p->GetName(true), "Chain (flexible)");
    EXPECT_EQ(p->m_iRopeStyle, ROPESTYLE_CHAIN);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(p->m_iUserSizingPercentageHeight, 150);
    EXPECT_DOUBLE_EQ(p->m_dStrength, 75619.76745942849);
    EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_RED);
    EXPECT_TRUE(p->IsChain() && p->IsRope());
    EXPECT_FALSE(p->IsRoundRope());
    EXPECT_EQ(p->GetSizePercentSettingName(), "Chain Last Size Percent");
    EXPECT_EQ(p->GetDiameterUnitsSettingName(), "Rope Last Diameter Units");
    EXPECT_EQ(p->GetColorSettingName(), "Last Rope Color Enum");
    EXPECT_DOUBLE_EQ(p->GetNominalDiameter(), 10.96774193548387);

    // Sizing writes the new value back under the chain's key only; the rope's 70 must survive.
    p->SetUserSizingPercentages(80, 80);
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Chain Last Size Percent", 0), 80);
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Rope Last Size Percent", 0), 70);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(ChainEnd, NewChainEndsTakeTheirDefaults)
{
    ChainWorld w;
    CChainEnd* p = w.Add<CChainEnd>();
    EXPECT_FALSE(p->m_bAllowFlipping);
    EXPECT_FALSE(p->m_bAllowRotation);
    EXPECT_TRUE(p->m_bAllowSizing);
    EXPECT_DOUBLE_EQ(p->m_dStrength, 75619.76745942849);
    EXPECT_EQ(p->m_dFriction, 1.0);
    // Equal limits leave 1.0 as the one friction value within the range.
    EXPECT_EQ(p->m_dMinimumFriction, 1.0);
    EXPECT_EQ(p->m_dMaximumFriction, 1.0);
    EXPECT_EQ(p->m_uiRopeAttribs, 0x8048u);
    EXPECT_TRUE(p->m_iRopesTo & ROPESTYLE_CHAIN);
    EXPECT_EQ(p->m_iMaxRopesAllowed, 1);
    const CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
    EXPECT_TRUE(ls.m_bDefined);
    EXPECT_TRUE(ls.m_bOpens);
    EXPECT_EQ(ls.m_iAngle, 0);
    EXPECT_EQ(ls.m_iAlignmentMin, -45);
    EXPECT_EQ(ls.m_iAlignmentMax, 45);
    EXPECT_EQ(ls.m_ptLocation, CPoint(34, 20));
    EXPECT_EQ(ls.m_iMaxLinks, 1);
    EXPECT_FALSE(p->m_bShowInterlocked);
    EXPECT_TRUE(p->m_bDrawInFrontOfLinkedGear);
    // This point at the default size is the base the scaled points in the next test come from.
    EXPECT_EQ(p->m_ptSingleRopePoint, CPoint(9, 19));
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(ChainEnd, TheRopePointFollowsTheSize)
{
    struct Case
    {
        int w, h;
        CPoint pt;
    };
    // Each point is (9, 19) times the percentage, with halves rounded up: 150 percent gives 13.5
    // and 28.5, so (14, 29), and 50 percent gives 4.5 and 9.5, so (5, 10).
    for (const Case& c : {Case{100, 100, {9, 19}}, Case{150, 150, {14, 29}}, Case{50, 50, {5, 10}},
                          Case{20, 20, {2, 4}}, Case{300, 300, {27, 57}}})
    {
        ChainWorld w;
        CChainEnd* p = w.Add<CChainEnd>();
        p->SetUserSizingPercentages(c.w, c.h);
        p->UpdateMidlineAndRopePoints();
        EXPECT_EQ(p->m_ptSingleRopePoint, c.pt) << c.w;
    }
}

TEST(ChainEnd, FollowsItsChainAndSizesIt)
{
    ChainWorld w;
    CChain* chain = w.Add<CChain>();
    CChainEnd* end = w.Add<CChainEnd>();
    CTool* other = w.Add();

    // Off a chain it may be turned.
    end->FollowChain();
    // The default is false, so this shows that FollowChain sets the flag in both directions: true
    // without a chain, false once attached.
    EXPECT_TRUE(end->m_bAllowRotation);

    // Taking the chain's size while it is drawn, it has the workspace drawn again, once.
    struct CountingSite : CToskerView::CWindowSite
    {
        // Counts requests to redraw the whole client area; the other calls are accepted and
        // ignored.
        void InvalidateClient() override { ++nInvalidated; }
        void InvalidateArea(const CRect&) override {}
        void UpdateNow() override {}
        void SetScrollBar(bool, int, int, int) override {}
        void PostCommand(int, bool) override {}
        int nInvalidated = 0;
    } site;
    w.view.SetWindowSite(&site);
    w.Attach(chain, {end, other});
    chain->SetUserSizingPercentages(150, 150);
    end->FollowChain();
    EXPECT_FALSE(end->m_bAllowRotation);
    EXPECT_EQ(end->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(end->m_iUserSizingPercentageHeight, 150);
    // The count covers attaching and sizing the chain too, so the one request is the only one made
    // since the site was set.
    EXPECT_EQ(site.nInvalidated, 1);
    // The sizes now agree, so a second call must ask for nothing. If it did ask, following the
    // chain during a paint would request another paint each time, without end.
    end->FollowChain();
    EXPECT_EQ(site.nInvalidated, 1);
    // The site is declared after the world and destroyed before it, so the view must let go of the
    // pointer first.
    w.view.SetWindowSite(nullptr);

    // Sizing the chain end sizes its chain, and the chain remembers it.
    EXPECT_TRUE(end->SetUserSizingPercentages(80, 80));
    EXPECT_EQ(chain->m_iUserSizingPercentageWidth, 80);
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Chain Last Size Percent", 0), 80);
    // An unchanged size is refused and leaves the chain alone.
    chain->SetUserSizingPercentages(60, 60);
    EXPECT_FALSE(end->SetUserSizingPercentages(80, 80));
    EXPECT_EQ(chain->m_iUserSizingPercentageWidth, 60);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(Chain, LinkSizeFollowsZoomAndSize)
{
    struct Case
    {
        int iZoom, iSize, w, h;
    };
    // Both sides are scaled from unrounded values: at zoom 200 the height is 61, not twice 30. At
    // zoom 10 and size 20 the factor is 0.02, which would leave less than a pixel, yet the link
    // comes back as 2 by 2.
    for (const Case& c : {Case{100, 100, 19, 30}, Case{100, 50, 9, 15}, Case{100, 20, 4, 6}, Case{200, 100, 38, 61},
                          Case{10, 20, 2, 2}})
    {
        ChainWorld w;
        w.doc.m_iZoomPercent = c.iZoom;
        CChain* p = w.Add<CChain>();
        p->SetUserSizingPercentages(c.iSize, c.iSize);
        // Both variables go in with a starting size and are overwritten with the link's size.
        int iw = 125, ih = 200;
        p->GetDesiredChainSize(&iw, &ih);
        EXPECT_EQ(iw, c.w) << c.iZoom << " " << c.iSize;
        EXPECT_EQ(ih, c.h) << c.iZoom << " " << c.iSize;
    }
    ChainWorld w;
    CChain* p = w.Add<CChain>();
    int iw = 125;
    // With either pointer missing nothing is written, so the width keeps its 125, and the call is
    // reported in the log.
    p->GetDesiredChainSize(&iw, nullptr);
    EXPECT_EQ(iw, 125);
    EXPECT_TRUE(w.Logged("Null pointer(s)"));
}

TEST(Chain, LinksAreLaidOutFromTheStartToTheEnd)
{
    struct Case
    {
        CPoint from, to;
        // The step is the length less the pitch, divided by the count: (300 - 30) / 16 = 16.875,
        // (20 - 19) / 1 = 1 and (90 - 22) / 6. The count is the number of steps between links, so
        // there is one link more than it says, 17 for a count of 16.
        int iPitch, iCount;
        double dStep;
    };
    // 300 long at 19 x 30: 17 links; shorter than one link: two; a length that gives an odd count.
    for (const Case& c : {Case{{100, 100}, {400, 100}, 30, 16, 16.875}, Case{{50, 50}, {50, 70}, 19, 1, 1.0},
                          Case{{0, 0}, {0, 90}, 22, 6, 68.0 / 6}})
    {
        const CChain::CLinkLayout o = CChain::LayOutLinks(c.from, c.to, 19, 30);
        EXPECT_EQ(o.m_iPitch, c.iPitch);
        EXPECT_EQ(o.m_iCount, c.iCount);
        EXPECT_DOUBLE_EQ(o.m_dStep, c.dStep);
        // The first link begins at the start, within the rounding of the turned boxes' halves.
        CPoint ptCenter;
        CBox first = CChain::GetLinkBox(o, 19, 0, &ptCenter);
        // GetLinkBox returns the box unturned, so the layout's angle is applied before its corners
        // are compared. Points 3 and 4 then bound the edge at the chain's start, and their middle
        // should fall on the first point.
        first.Rotate(o.m_dAngle);
        const CPoint mid((first.m_pt3.x + first.m_pt4.x) / 2, (first.m_pt3.y + first.m_pt4.y) / 2);
        EXPECT_LE(std::abs(mid.x - c.from.x) + std::abs(mid.y - c.from.y), 2) << c.to.x;
    }
    // Along a horizontal chain the last of 17 links ends at x 400.
    const CChain::CLinkLayout o = CChain::LayOutLinks({100, 100}, {400, 100}, 19, 30);
    CPoint ptCenter;
    // Links are numbered from 0, so the count itself is a valid index and names the last one. Its
    // centre is at 100 + 15 + 16 * 16.875 = 385, and half a link of 30 further on is 400.
    CChain::GetLinkBox(o, 19, o.m_iCount, &ptCenter);
    EXPECT_NEAR(ptCenter.x + 15, 400, 1);
    EXPECT_EQ(ptCenter.y, 100);
}

TEST(ChainRecord, ChainsAndChainEndsStoreNothingBeyondTheirBasesRecords)
{
    ChainWorld w;
    CChain* chain = w.Add<CChain>();
    CChainEnd* end = w.Add<CChainEnd>();
    CTool* other = w.Add();
    w.Attach(chain, {end, other});

    CRope rope;
    rope.m_iToolsOnRope = chain->m_iToolsOnRope;
    // All slots are copied, not just the two in use, so that an unused slot cannot make the
    // records differ.
    for (int i = 0; i < MAX_TOOLS_ON_ROPE; ++i)
        rope.m_aRopeConnection[i] = chain->m_aRopeConnection[i];
    rope.m_iRopeStyle = ROPESTYLE_CHAIN;
    rope.m_enumRopeColor = chain->m_enumRopeColor;
    rope.m_enumLastDiameterUnits = chain->m_enumLastDiameterUnits;
    // The same bytes as a rope with the chain's fields, apart from what the item record holds.
    CMemFile a, b;
    {
        // The inner scope ends the archive before the file's bytes are compared below.
        CArchive ar(&a, CArchive::store);
        chain->SerializeRopeTail(ar);
    }
    {
        CArchive ar(&b, CArchive::store);
        rope.SerializeRopeTail(ar);
    }
    EXPECT_EQ(a.GetBytes(), b.GetBytes());

    // Through the factory, each kind reads back whole from its type id and takes every byte.
    for (CTool* pWritten : {static_cast<CTool*>(chain), static_cast<CTool*>(end)})
    {
        bool bOld = false;
        // The icon's resource id doubles as the type id by which the factory picks the class.
        std::unique_ptr<CTool> pRead = w.doc.CreateToolFromBitmapID(pWritten->m_iBuiltInIconImageResourceID, &bOld);
        ASSERT_TRUE(pRead);
        CMemFile file(Store(*pWritten));
        CArchive ar(&file, CArchive::load);
        // The bytes hold the bare item record, so the version has to be set by hand; it is the
        // current one because Store has just written them.
        ar.SetVersionBeingRead(CURRENT_FILE_VERSION);
        ASSERT_TRUE(pRead->Serialize(ar));
        // A byte left over would mean that writing and reading disagree, and whatever followed the
        // item in a file would be read from the wrong place.
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
        EXPECT_EQ(pRead->IsChain(), pWritten->IsChain());
        EXPECT_EQ(pRead->m_uiRopeAttribs, pWritten->m_uiRopeAttribs);
        // Style and connections exist only on a rope, so a kind that is not a CRope skips these
        // checks.
        if (auto* pRope = dynamic_cast<CRope*>(pRead.get()))
        {
            EXPECT_EQ(pRope->m_iRopeStyle, ROPESTYLE_CHAIN);
            EXPECT_EQ(pRope->m_iToolsOnRope, 2);
            // The connection is stored as the item's id rather than a pointer. Slot 0 is the chain
            // end because it came first in the Attach call.
            EXPECT_EQ(pRope->m_aRopeConnection[0].m_lToolID, end->m_lID);
        }
    }
}

TEST(ChainEnd, TurnsAlongItsChainAboutItsGearConnection)
{
    struct Case
    {
        CPoint other;   // where the chain's other end stands
        // Client y grows downwards, and an unturned end has its chain leaving downwards. Turning
        // clockwise, 90 sends it left, 180 up and 270 right, which is where the other item stands
        // in each case.
        int iRotation;
    };
    for (const Case& c : {Case{{400, 100}, 270}, Case{{100, 400}, 0}, Case{{-200, 100}, 90}, Case{{100, -200}, 180}})
    {
        ChainWorld w;
        CChainEnd* end = w.Add<CChainEnd>();
        end->m_ptPosition.Set(100, 100);
        end->RefreshGeometry(true);
        CTool* other = w.Add();
        other->m_iRopesTo = ROPESTYLE_CHAIN;
        other->m_iMaxRopesAllowed = 2;
        other->m_uiRopeAttribs = RCA_CENTERED;
        other->m_ptPosition.Set(c.other.x, c.other.y);
        other->RefreshGeometry(true);
        CChain* chain = w.Add<CChain>();
        w.Attach(chain, {end, other});
        // Taken once, before the first pass, so that each pass is compared with the original place
        // and a slow drift would add up and show.
        const CPoint ptLinkspot = end->GetLinkspotClientPoint(0);
        // The chain meets the end a little off its middle, so the turn is near the chain's
        // direction and settles over the passes; the gear connection stays where it was.
        const auto Off = [](int a, int b) { return std::min((a - b + 360) % 360, (b - a + 360) % 360); };
        for (int iPass = 0; iPass < 3; ++iPass)
        {
            // Nothing in the test turns the end itself; the chain does so while it works out where
            // it meets its items.
            chain->CalculateConnectionPoints();
            EXPECT_LE(Off(end->m_iRotation, c.iRotation), 4) << c.other.x << ", " << c.other.y;
            const CPoint ptAfter = end->GetLinkspotClientPoint(0);
            EXPECT_LE(std::abs(ptAfter.x - ptLinkspot.x) + std::abs(ptAfter.y - ptLinkspot.y), 2) << c.iRotation;
        }
        EXPECT_EQ(w.TakeAssertions(), 0);
    }
}
