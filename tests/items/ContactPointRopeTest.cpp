// Contact points computed on the rope kinds' own places: the item reads and writes a rope's
// connections through the table the rope kinds install, here filled in as they hold them.
#include "item_kinds/Rope.h"
#include "items/KnotColors.h"
#include "items/LinkTestWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace kvtest;

namespace {

// What a rope asks of its items once per geometry pass, on the rope's connection records.
class RopeKindOperations : public CRopeOperations
{
public:
    RopeKindOperations() : m_pPrevious(GetRopeOperations()) { SetRopeOperations(this); }
    ~RopeKindOperations() override { SetRopeOperations(m_pPrevious); }
    CRopeOperations* m_pPrevious;

    int HitTestSegment(CRope*, CPoint) override { return 0; }
    bool AddToolToRope(CRope*, CTool*, int, bool, bool) override { return false; }
    bool IsRopeSegmentDeadTail(CRope*, int, bool) override { return false; }
    void StraightenSegment(CRope*, int) override {}
    void CalculateConnectionPoints(CRope* pRope) override
    {
        std::map<int, int> seen;
        for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        {
            CRopeConnection& c = pRope->m_aRopeConnection[i];
            const int iSlot = c.m_pTool->FindRopeSlot(++seen[c.m_lToolID], pRope->m_lID);
            const int lFrom = i == 0 ? -1 : pRope->m_aRopeConnection[i - 1].m_lToolID;
            const int lTo = i + 1 == pRope->m_iToolsOnRope ? -1 : pRope->m_aRopeConnection[i + 1].m_lToolID;
            c.m_pTool->GetScaledRopeContactPoints(iSlot, lFrom, lTo, &c);
        }
    }
    bool GetConnectionContacts(CRopeConnection* pConn, GSegment** ppIn, GSegment** ppOut, GPoint** ppMarker) override
    {
        *ppIn = &pConn->m_gsIn;
        *ppOut = &pConn->m_gsOut;
        *ppMarker = &pConn->m_gpInFront;
        return true;
    }
    void MatchBenderRotationToHoseEnd(CTool*) override {}
};

// The rope kinds install their tables when the first rope is made; the test puts back what
// was there before.
struct RopeKindWorld : LinkFrameWorld
{
    RopeKindWorld() : pOldServices(GetRopeServices()), pOldExtractor(GetRopeColorExtractor()) {}
    ~RopeKindWorld()
    {
        doc.DeleteAllTools();
        SetRopeServices(pOldServices);
        SetRopeColorExtractor(pOldExtractor);
    }

    CTool* Gear(double x, double y, unsigned attribs)
    {
        CTool* p = AddGear("Gear", x, y);
        p->m_uiRopeAttribs = attribs;
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        p->m_ptSingleRopePoint = CPoint(20, 20);
        p->m_ptVerticalRopePoint1 = CPoint(20, 0);
        p->m_ptVerticalRopePoint2 = CPoint(20, 40);
        return p;
    }
    // As the rope takes an item in at its end: the item first counts the times it already stands
    // on the rope, then the rope opens a place.
    CRope* MakeRope(std::initializer_list<CTool*> items)
    {
        CRope* pRope = Add<CRope>();
        messages.shown.clear();   // the rope's picture is not among the test's resources
        for (CTool* p : items)
        {
            int n = 0;
            for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
                n += pRope->m_aRopeConnection[i].m_lToolID == p->m_lID;
            EXPECT_EQ(p->AddRope(pRope, n), 1);
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
        }
        return pRope;
    }
    void Calculate(CRope* pRope)
    {
        operations.CalculateConnectionPoints(pRope);
        operations.CalculateConnectionPoints(pRope);
    }

    CRopeServices* pOldServices;
    RopeColorExtractor pOldExtractor;
    RopeKindOperations operations;
};

TEST(ContactPointsOnRopes, ARopesConnectionsTakeTheContactPointsAndMarker)
{
    RopeKindWorld w;
    CTool* left = w.Gear(0, 200, RCA_SINGLE_POINT);
    CTool* pulley = w.Gear(200, 100, RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL);
    pulley->m_bFirstRopeInFront = true;
    CTool* right = w.Gear(400, 0, RCA_SINGLE_POINT);
    CRope* pRope = w.MakeRope({left, pulley, right});
    w.Calculate(pRope);

    const CRopeConnection& c = pRope->m_aRopeConnection[1];
    EXPECT_EQ(c.m_gsIn.m_gStart.GetPoint(), CPoint(220, 140)) << "entering at the bottom is shorter";
    EXPECT_EQ(c.m_gsOut.m_gStart.GetPoint(), CPoint(220, 100));
    EXPECT_EQ(c.m_gpInFront.GetPoint(), CPoint(220, 100));
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_gpInFront.GetPoint(), CPoint(-1, -1));
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_gsOut.m_gStart.GetPoint(), CPoint(20, 220));
    EXPECT_EQ(pRope->m_aRopeConnection[2].m_gsIn.m_gStart.GetPoint(), CPoint(420, 20));
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(ContactPointsOnRopes, ARopePassingAnItemTwiceUsesItsSecondSlotAndNeighbours)
{
    RopeKindWorld w;
    CTool* a = w.Gear(0, 0, RCA_SINGLE_POINT);
    CTool* pulley = w.Gear(200, 200, RCA_FROM_REQUIRED | RCA_TO_REQUIRED | RCA_POINTS_VERTICAL | RCA_SHIFT_DOWN);
    CTool* b = w.Gear(400, 0, RCA_SINGLE_POINT);
    CTool* c = w.Gear(400, 400, RCA_SINGLE_POINT);
    CRope* pRope = w.MakeRope({a, pulley, b, pulley, c});
    EXPECT_EQ(pulley->m_alRopedTo[0], pRope->m_lID);
    EXPECT_EQ(pulley->m_alRopedTo[1], pRope->m_lID);
    w.Calculate(pRope);

    // The second pass runs 8 pixels lower and is routed between b and c, not a and b.
    const CRopeConnection& first = pRope->m_aRopeConnection[1];
    const CRopeConnection& second = pRope->m_aRopeConnection[3];
    EXPECT_EQ(first.m_gsIn.m_gStart.GetPoint(), CPoint(220, 200));
    EXPECT_EQ(first.m_gsOut.m_gStart.GetPoint(), CPoint(220, 240));
    EXPECT_EQ(second.m_gsIn.m_gStart.GetPoint(), CPoint(220, 208)) << "from b above on the right: the top";
    EXPECT_EQ(second.m_gsOut.m_gStart.GetPoint(), CPoint(220, 248));
    EXPECT_EQ(pulley->m_agRopeEntryPoint[1].GetPoint(), CPoint(220, 208));
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

}
