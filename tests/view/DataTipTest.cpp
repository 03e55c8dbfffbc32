// The hover data tip: when it shows and hides on a fake clock, and the lines it is given.
#include "view/ViewPaintWorld.h"

#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "view/DataTip.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kvtest;

namespace {

struct FakeHost : CDataTip::CHost
{
    long long now = 1000;
    CPoint cursor{100, 100};
    int iWakeAfter = -1;
    int nShown = 0;
    int nHidden = 0;
    CPoint shownAt;
    long long NowMs() const override { return now; }
    CPoint GetCursorPos() const override { return cursor; }
    CSize GetParentClientSize() const override { return CSize(800, 600); }
    void WakeAfter(int iMs) override { iWakeAfter = iMs; }
    void ShowTip(const std::vector<wxString>&, CPoint pt) override
    {
        ++nShown;
        shownAt = pt;
    }
    void HideTip() override { ++nHidden; }
    // The timer runs out after the time asked for.
    void Elapse(CDataTip& tip)
    {
        now += iWakeAfter;
        iWakeAfter = -1;
        tip.OnTimer();
    }
};

}

TEST(DataTip, ShowsAfterTheDelayWhileThePointerStaysAndHidesWhenItLeaves)
{
    FakeHost host;
    CDataTip tip;
    tip.SetHost(&host);
    tip.m_vLines = {"1.2 kN"};
    tip.SetTipPoint(CPoint(100, 100));
    EXPECT_EQ(host.iWakeAfter, CDataTip::DEFAULT_SHOW_DELAY_MS);
    host.now += 200;
    tip.OnTimer();
    EXPECT_EQ(host.nShown, 0) << "too early";
    host.cursor = CPoint(102, 98);   // within the tolerance
    host.Elapse(tip);
    ASSERT_EQ(host.nShown, 1);
    EXPECT_EQ(host.shownAt, CPoint(100, 122));
    tip.OnMouseMove(CPoint(101, 101));
    EXPECT_TRUE(tip.IsShown());
    tip.OnMouseMove(CPoint(104, 100));
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(host.nHidden, 1);

    // A pointer that moved on before the delay ran out shows nothing.
    tip.SetTipPoint(CPoint(300, 300));
    host.cursor = CPoint(310, 300);
    host.Elapse(tip);
    EXPECT_EQ(host.nShown, 1);

    // A key hides at once; a click after a moment.
    host.cursor = CPoint(50, 50);
    tip.SetTipPoint(CPoint(50, 50));
    host.Elapse(tip);
    ASSERT_TRUE(tip.IsShown());
    tip.OnKey();
    EXPECT_FALSE(tip.IsShown());
    host.cursor = CPoint(51, 50);
    tip.SetTipPoint(CPoint(51, 50));
    host.Elapse(tip);
    tip.OnClick();
    EXPECT_TRUE(tip.IsShown());
    host.Elapse(tip);
    EXPECT_FALSE(tip.IsShown());

    // Points outside the window, or a tip turned off, start nothing.
    host.iWakeAfter = -1;
    tip.SetTipPoint(CPoint(900, 50));
    tip.m_bOn = false;
    tip.SetTipPoint(CPoint(50, 50));
    EXPECT_EQ(host.iWakeAfter, -1);
}

TEST(DataTip, PutAwayItStaysAwayUntilThePointerMovesAndShowsOnlyWhatIsStillThere)
{
    FakeHost host;
    CDataTip tip;
    tip.SetHost(&host);
    tip.m_vLines = {"1.2 kN"};
    struct Case
    {
        const char* sName;
        void (CDataTip::*pfnPutAway)();
    };
    const Case cases[] = {{"a key", &CDataTip::OnKey}, {"a menu, a dialog or the wheel", &CDataTip::Dismiss}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sName);
        host.cursor = CPoint(200, 200);
        tip.SetTipPoint(host.cursor);
        host.Elapse(tip);
        ASSERT_TRUE(tip.IsShown());
        (tip.*c.pfnPutAway)();
        EXPECT_FALSE(tip.IsShown());
        // The hover refreshed with the pointer where it was (keys and menus do that): nothing.
        host.iWakeAfter = -1;
        tip.SetTipPoint(host.cursor);
        EXPECT_FALSE(tip.IsWaitingToShow());
        EXPECT_EQ(host.iWakeAfter, -1);
        // Put away while only waiting, it does not come either.
        host.cursor = CPoint(201, 200);
        tip.SetTipPoint(host.cursor);
        ASSERT_TRUE(tip.IsWaitingToShow());
        (tip.*c.pfnPutAway)();
        host.now += CDataTip::GetShowDelay();
        tip.OnTimer();
        EXPECT_FALSE(tip.IsShown());
        // A pointer that moved by a pixel asks for it again.
        host.cursor = CPoint(202, 200);
        tip.SetTipPoint(host.cursor);
        host.Elapse(tip);
        EXPECT_TRUE(tip.IsShown());
        tip.OnMouseMove(CPoint(300, 300));
    }

    // Lines about an item gone by the end of the delay (deleted, undone) are not shown.
    bool bThere = true;
    tip.m_fnStillThere = [&bThere] { return bThere; };
    host.cursor = CPoint(400, 400);
    tip.SetTipPoint(host.cursor);
    bThere = false;
    const int nShown = host.nShown;
    host.Elapse(tip);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_EQ(host.nShown, nShown);
}

namespace {
struct TipWorld : ViewPaintWorld
{
    TipWorld()
    {
        Build(SceneText("haul-3to1-z.txt"));
        view.GetDataTip().SetHost(&host);
    }
    std::vector<wxString> LinesFor(const char* sName)
    {
        view.GetDataTip().m_vLines.clear();
        host.iWakeAfter = -1;
        view.DisplayDataTip(builder.Find(sName), CPoint(100, 100));
        return view.GetDataTip().m_vLines;
    }
    FakeHost host;
};
}

TEST(DataTipLines, ForcesAnchorGroupAndDebugDetails)
{
    TipWorld w;
    // No forces yet: gear has nothing to say, and no tip starts.
    EXPECT_TRUE(w.LinesFor("pulley-top").empty());
    EXPECT_EQ(w.host.iWakeAfter, -1);

    CTool* pAnchor = w.builder.Find("anchor");
    ASSERT_TRUE(pAnchor->m_bIsAnchor);
    w.doc.m_bForcesCalculated = true;
    w.frame.m_bCalcHorizontalForces = 1;
    CForceDisplayTool& f = pAnchor->m_oDisplayForces;
    f.m_bValid = 1;
    f.m_dMidlineForce = 1414.2;
    f.m_dRopeDownForce = 1000;
    f.m_dRopeLeftForce = 1000;
    pAnchor->m_dWeight = 0;
    std::vector<wxString> lines = w.LinesFor("anchor");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].Contains(wxString::FromUTF8("angle=45°)"))) << lines[0];
    EXPECT_TRUE(lines[0].StartsWith(pAnchor->FormatForceText(pAnchor->GetLabelForce(), true) + " (ver="))
        << lines[0];
    EXPECT_EQ(w.host.iWakeAfter, CDataTip::GetShowDelay());

    // Screen tips off: nothing is built.
    w.frame.m_bShowScreenTips = 0;
    EXPECT_TRUE(w.LinesFor("anchor").empty());
    w.frame.m_bShowScreenTips = 1;

    // The debug lines of a locked item end on its not taking part.
    w.frame.m_bShowDebugStatusbar = 1;
    w.builder.Find("hand")->m_bLocked = true;
    lines = w.LinesFor("hand");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "[Debug Info]------------------------------------------------");
    EXPECT_EQ(lines.back(), "(Does not support forces)");
    // An item whose record is not valid says so last.
    f.m_bValid = 0;
    lines = w.LinesFor("anchor");
    EXPECT_EQ(lines.back(), "Possible compressive forces: NOT displayed");
}

TEST(DataTipLines, AnItemDeletedWhileTheTipWaitsHasNone)
{
    TipWorld w;
    CTool* pAnchor = w.builder.Find("anchor");
    w.doc.m_bForcesCalculated = true;
    pAnchor->m_oDisplayForces.m_bValid = 1;
    pAnchor->m_oDisplayForces.m_dMidlineForce = 1000;
    ASSERT_FALSE(w.LinesFor("anchor").empty());
    ASSERT_TRUE(w.view.GetDataTip().IsWaitingToShow());
    w.doc.DeleteTool(w.doc.GetIndexFromID(pAnchor->m_lID, true, false), false);
    w.host.Elapse(w.view.GetDataTip());
    EXPECT_FALSE(w.view.GetDataTip().IsShown());
    EXPECT_EQ(w.host.nShown, 0);

    // Another item's tip still shows (the deletion cleared the forces).
    w.doc.m_bForcesCalculated = true;
    CTool* pPulley = w.builder.Find("pulley-top");
    pPulley->m_oDisplayForces.m_bValid = 1;
    pPulley->m_oDisplayForces.m_dMidlineForce = 500;
    ASSERT_FALSE(w.LinesFor("pulley-top").empty());
    w.host.Elapse(w.view.GetDataTip());
    EXPECT_TRUE(w.view.GetDataTip().IsShown());
}

TEST(DataTipLines, ARopeSegmentsDebugDetailsAndForces)
{
    TipWorld w;
    w.frame.m_bShowDebugStatusbar = 1;
    auto* pRope = dynamic_cast<CRope*>(w.builder.Find("main"));
    ASSERT_NE(pRope, nullptr);
    pRope->m_iSelectedSegment = 1;
    CForceDisplayRopeSeg& seg = pRope->m_aRopeConnection[1].m_oForceDisplay;
    seg.m_dAngle = 30;
    seg.m_dVForce = 500;
    seg.m_dHForce = 250;
    seg.m_dTension = 600;
    const auto force = [&w](double d) {
        return CToskerMath::FormatForce(d, w.frame.m_iForceDisplayUnits, true, false);
    };

    std::vector<wxString> lines = w.LinesFor("main");
    ASSERT_GE(lines.size(), 6u);
    const auto at = [&lines](const wxString& sStart) {
        return std::find_if(lines.begin(), lines.end(), [&](const wxString& s) { return s.StartsWith(sStart); });
    };
    EXPECT_NE(at("    Rope Seg #1"), lines.end());
    EXPECT_NE(at("    Size "), lines.end());
    EXPECT_NE(at(wxString::Format("    Layer #%d", pRope->m_aRopeConnection[1].m_iLayer)), lines.end());
    EXPECT_NE(at("    Enter/Exit ("), lines.end());
    EXPECT_EQ(lines.back(), "(Forces have not been calculated)");

    w.doc.m_bForcesCalculated = true;
    lines = w.LinesFor("main");
    const auto details = at("Force Details");
    ASSERT_NE(details, lines.end());
    ASSERT_EQ(lines.end() - details, 5);
    EXPECT_EQ(details[1],
              wxString::Format("   Angle %s (%s)", CToskerMath::FormatAngle(30), CToskerMath::FormatAngle(150)));
    EXPECT_EQ(details[2], "   V Force " + force(500));
    EXPECT_EQ(details[3], "   H Force " + force(250));
    EXPECT_EQ(details[4], "   Tension " + force(600));
}
