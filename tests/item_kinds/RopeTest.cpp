/*
 * Checks how a rope behaves on its own in a test document: the defaults and remembered styles a
 * new rope takes, its names and tips, sizing, changes of id, bender scaling and clearing of
 * forces. RopeWorld fills rope places directly, so tests can set up a rope without going through
 * the attaching code. Settings go into the world's store before a rope is made, because a new rope
 * reads them at that moment. CCountingSettings wraps that store to show that making an item of a
 * rope kind writes nothing. Several tests walk a table of cases, and some of these reuse one rope,
 * so a row then inherits whatever it does not set itself.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Chain.h"
#include "item_kinds/Hose.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Webbing.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::DocTestWorld;

namespace {

// Items given to RopeOver get no rope id in their own slots, so it suits tests that look only at
// the rope's places. Tests that detach or insert need both sides filled.
struct RopeWorld : DocTestWorld
{
    // A rope in the document whose places hold the given items, without their side of it.
    CRope* RopeOver(const std::vector<CTool*>& items)
    {
        CRope* pRope = Add<CRope>();
        // The count serves as the index and is raised afterwards, so the items fill places 0 to n
        // - 1 in order and m_iToolsOnRope ends as n. An item listed twice gets two places.
        for (CTool* p : items)
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
        return pRope;
    }
};

TEST(Rope, NewRopesTakeTheirDefaultsAndTheRememberedStyle)
{
    RopeWorld w;
    // These must be stored before Add, since a rope picks up the remembered values while it is
    // being made.
    w.settings.Store().SetInt("Settings", "Last Rope Color Enum", ROPECOLOR_RED);
    w.settings.Store().SetInt("Settings", "Rope Last Size Percent", 150);
    w.settings.Store().SetInt("Settings", "Rope Last Diameter Units", DIAMETER_UNITS_CM);
    CRope* p = w.Add<CRope>();
    EXPECT_FALSE(p->m_bAllowFlipping);
    EXPECT_FALSE(p->m_bAllowRotation);
    EXPECT_TRUE(p->m_bAllowSizing);
    EXPECT_EQ(p->m_ptPosition.m_dX, 1.0);
    EXPECT_EQ(p->m_ptPosition.m_dY, 1.0);
    EXPECT_EQ(p->m_oForceLabelSettings.m_enumTextAlignment, 1);
    EXPECT_DOUBLE_EQ(p->m_dStrength, 28913.440499193246);
    EXPECT_EQ(p->m_iToolsOnRope, 0);
    EXPECT_EQ(p->m_iRopeStyle, ROPESTYLE_ROUND);
    EXPECT_EQ(p->m_iSelectedSegment, -1);
    EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_RED);
    // One stored percentage feeds both directions, so width and height start equal.
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(p->m_iUserSizingPercentageHeight, 150);
    EXPECT_EQ(p->m_enumLastDiameterUnits, DIAMETER_UNITS_CM);
    // The loop runs over the whole array although the rope has no items: unused places must also
    // start cleared, with id 0 as the mark of an empty place.
    for (const CRopeConnection& c : p->m_aRopeConnection)
    {
        EXPECT_EQ(c.m_lToolID, 0);
        EXPECT_EQ(c.m_gsIn.m_iFlag, 1);
        EXPECT_EQ(c.m_gpInFront.m_dX, -1.0);
    }
    EXPECT_TRUE(p->IsRope() && p->IsRopeFamily() && p->IsRoundRope());
    EXPECT_FALSE(p->CanHaveWeight());
    EXPECT_EQ(p->GetHandleAtPoint(CPoint(1, 1)), 0);
    // Covers all the calls above, including the handle lookup on a rope that has no places yet.
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(Rope, RememberedStylesOutOfRangeGiveTheDefaults)
{
    RopeWorld w;
    // Each value is checked on its own and falls back to its own default: 17 gives green, 5000
    // percent gives 100, and unit 0 gives percent.
    w.settings.Store().SetInt("Settings", "Last Rope Color Enum", 17);
    w.settings.Store().SetInt("Settings", "Rope Last Size Percent", 5000);
    w.settings.Store().SetInt("Settings", "Rope Last Diameter Units", 0);
    CRope* p = w.Add<CRope>();
    EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_GREEN);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(p->m_enumLastDiameterUnits, DIAMETER_UNITS_PERCENT);
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Rope Last Size Percent", 0), 5000);   // read, not rewritten
}

// The settings of the test world, with every change counted.
class CCountingSettings final : public CSettingsStore
{
public:
    // The current store is saved in the initialiser list, before the body installs this object.
    // Reading it any later would save the wrapper itself, and the destructor could then not bring
    // the old store back.
    explicit CCountingSettings(CSettingsStore& inner) : m_inner(inner), m_pPrevious(&GetSettings())
    {
        SetSettingsStore(this);
    }
    // The wrapper must go out of scope before the store it wraps. The test ensures this by
    // declaring it after the world, as locals are destroyed in reverse order.
    ~CCountingSettings() override { SetSettingsStore(m_pPrevious); }
    bool HasValue(const wxString& s, const wxString& n) const override { return m_inner.HasValue(s, n); }
    int GetInt(const wxString& s, const wxString& n, int i) const override { return m_inner.GetInt(s, n, i); }
    wxString GetString(const wxString& s, const wxString& n, const wxString& d) const override
    {
        return m_inner.GetString(s, n, d);
    }
    bool GetBinary(const wxString& s, const wxString& n, std::vector<std::uint8_t>& o) const override
    {
        return m_inner.GetBinary(s, n, o);
    }
    // The comma operator raises the count first and then returns the inner store's result, so an
    // attempted change counts even when the inner store reports failure.
    bool SetInt(const wxString& s, const wxString& n, int i) override { return ++m_nChanges, m_inner.SetInt(s, n, i); }
    bool SetString(const wxString& s, const wxString& n, const wxString& v) override
    {
        return ++m_nChanges, m_inner.SetString(s, n, v);
    }
    bool SetBinary(const wxString& s, const wxString& n, const std::vector<std::uint8_t>& d) override
    {
        return ++m_nChanges, m_inner.SetBinary(s, n, d);
    }
    bool DeleteValue(const wxString& s, const wxString& n) override { return ++m_nChanges, m_inner.DeleteValue(s, n); }
    bool DeleteSection(const wxString& s) override { return ++m_nChanges, m_inner.DeleteSection(s); }
    // Forwarded without counting, since a flush sets or deletes no value.
    bool Flush() override { return m_inner.Flush(); }
    int m_nChanges = 0;

private:
    CSettingsStore& m_inner;
    CSettingsStore* m_pPrevious;
};

// A gear list makes one item of every kind at each start: a new item reads the remembered
// styles and writes none; the size the user gives it later is remembered under its own name.
TEST(Rope, NewItemsOfEveryRopeKindReadTheirRememberedSizeAndWriteNoSetting)
{
    // fnMake returns the base pointer, so a single loop can make all four kinds and check them in
    // the same way.
    struct Case
    {
        const char* sKey;
        std::function<CRope*(DocTestWorld&)> fnMake;
    };
    const Case cases[] = {
        {"Rope Last Size Percent", [](DocTestWorld& w) -> CRope* { return w.Add<CRope>(); }},
        {"Chain Last Size Percent", [](DocTestWorld& w) -> CRope* { return w.Add<CChain>(); }},
        {"Webbing Last Size Percent", [](DocTestWorld& w) -> CRope* { return w.Add<CWebbing>(); }},
        {"Hose Last Size Percent", [](DocTestWorld& w) -> CRope* { return w.Add<CHose>(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sKey);
        RopeWorld w;
        // Written straight to the inner store before the counter exists, so the preparation is not
        // counted. The new item still reads 140, because the wrapper forwards reads.
        w.settings.Store().SetInt("Settings", c.sKey, 140);
        CCountingSettings counting(w.settings.Store());
        CRope* p = c.fnMake(w);
        EXPECT_EQ(p->m_iUserSizingPercentageWidth, 140);
        EXPECT_EQ(counting.m_nChanges, 0);
        // Sizing does write a setting, so it has to come after the check for zero changes. The
        // value passes through the wrapper and can be read from the inner store.
        p->SetUserSizingPercentages(90, 90);
        EXPECT_EQ(w.settings.Store().GetInt("Settings", c.sKey, 0), 90);
    }
}

TEST(Rope, NamesCarryTheColourExceptOnChains)
{
    struct Case
    {
        int iStyle;
        const char* sName;
        int eColor;
        const char* sAsIs;
        const char* sLower;
        const char* sWithArticle;
    };
    // The chain row sets red on purpose: the name must leave the colour out even when one is set.
    // Webbing is the row whose form with an article has none, while the others get "a".
    const Case cases[] = {
        {ROPESTYLE_ROUND, "Rope", ROPECOLOR_GREEN, "Rope (green)", "rope (green)", "a rope (green)"},
        {ROPESTYLE_ROUND, "Rope", ROPECOLOR_DARK_BLUE, "Rope (dark blue)", "rope (dark blue)", "a rope (dark blue)"},
        {ROPESTYLE_CHAIN, "Chain (flexible)", ROPECOLOR_RED, "Chain (flexible)", "chain (flexible)",
         "a chain (flexible)"},
        {ROPESTYLE_WEBBING, "Webbing", ROPECOLOR_BLACK, "Webbing (black)", "webbing (black)", "webbing (black)"},
        {ROPESTYLE_HOSE, "Hose", ROPECOLOR_YELLOW, "Hose (yellow)", "hose (yellow)", "a hose (yellow)"},
    };
    RopeWorld w;
    CRope* p = w.Add<CRope>();
    for (const Case& c : cases)
    {
        // The name follows m_iRopeStyle and not the class of the object, so one plain CRope can
        // stand in for every kind.
        p->m_iRopeStyle = c.iStyle;
        p->m_sName = c.sName;
        p->m_enumRopeColor = c.eColor;
        EXPECT_EQ(p->GetName(true), c.sAsIs);
        EXPECT_EQ(p->GetName(false), c.sLower);
        EXPECT_EQ(p->GetNameWithArticle(), c.sWithArticle);
    }
}

TEST(Rope, TypicalConnectorsAndTipByKind)
{
    struct Case
    {
        int iStyle;
        const char* sConnectors;
    };
    const Case cases[] = {
        {ROPESTYLE_CHAIN, " (e.g., an anchor or load)"},
        {ROPESTYLE_ROUND, " (e.g., a carabiner, knot, pulley, etc)"},
        {ROPESTYLE_WEBBING, " (e.g., an anchor, eye, water knot, etc)"},
        {ROPESTYLE_HOSE, " (i.e., a slack point)"},
        {7, ""},
    };
    RopeWorld w;
    CRope* p = w.Add<CRope>();
    // The last row, 7, matches none of the styles above it. It must give an empty text and also
    // raise the error box checked after the loop.
    for (const Case& c : cases)
    {
        p->m_iRopeStyle = c.iStyle;
        EXPECT_EQ(p->GetTypicalConnectors(), c.sConnectors);
    }
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));

    // The loop left the style at 7, so it has to be set back before the tip, which includes the
    // connector text, is read.
    p->m_iRopeStyle = ROPESTYLE_ROUND;
    EXPECT_EQ(p->GetStatusBarTip(), "Drag and drop this rope onto other item (e.g., a carabiner, knot, pulley, etc). "
                                    "Right-click for the Rope menu.");
    w.frame.m_bShowDebugStatusbar = 1;
    // The rope was added first and so has index 0. This second item stays unselected: the tip
    // shows -1 while nothing is selected, then 0 once the rope is.
    w.Add();
    p->m_iSelectedSegment = 2;
    EXPECT_TRUE(p->GetStatusBarTip().EndsWith(" Tool #-1 Seg #2"));
    p->m_bSelected = true;
    EXPECT_TRUE(p->GetStatusBarTip().EndsWith(" Tool #0 Seg #2"));
}

TEST(Rope, SizingIsRememberedEvenWhenLimited)
{
    RopeWorld w;
    CRope* p = w.Add<CRope>();
    // The wish is stored as given while the size in use is limited: 500 is remembered, but the
    // rope gets 300.
    EXPECT_TRUE(p->SetUserSizingPercentages(500, 500));
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Rope Last Size Percent", 0), 500);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 300);
    // A locked rope refuses the change and keeps 300, yet the 40 asked for still replaces the
    // remembered 500.
    p->m_bLocked = true;
    EXPECT_FALSE(p->SetUserSizingPercentages(40, 40));
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Rope Last Size Percent", 0), 40);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 300);
}

TEST(Rope, ReplacingAnIDChangesEveryPlaceNamingIt)
{
    RopeWorld w;
    CTool* a = w.Add();
    CTool* b = w.Add();
    CRope* p = w.RopeOver({a, b, a});
    p->m_aRopeConnection[3].m_lToolID = a->m_lID;   // beyond the rope: not a place
    // The result counts changed places, not items: item a stands at places 0 and 2, which gives 2.
    // Place 3 holds the same id but lies past m_iToolsOnRope, so it is neither changed nor
    // counted.
    EXPECT_EQ(p->ReplaceToolID(a->m_lID, 7777), 2);
    EXPECT_EQ(p->m_aRopeConnection[0].m_lToolID, 7777);
    EXPECT_EQ(p->m_aRopeConnection[1].m_lToolID, b->m_lID);
    EXPECT_EQ(p->m_aRopeConnection[2].m_lToolID, 7777);
    EXPECT_EQ(p->m_aRopeConnection[0].m_pTool, a);   // the pointer is resolved again later
    EXPECT_EQ(p->m_aRopeConnection[3].m_lToolID, a->m_lID);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(Rope, PlacesStartAtTheItemsPositionInViewCoordinates)
{
    RopeWorld w;
    w.view.m_oScaling.m_dZoomScaling = 2.0;
    w.view.m_oScaling.m_iScrolledOffset_X = 10;
    CTool* a = w.Add();
    // The expected point shows that the position is rounded before it is scaled. 100.4 becomes 100
    // and (100 - 10) * 2 = 180, while 50.5 becomes 51 and 51 * 2 = 102. Scaling first would give
    // 101 for y.
    a->m_ptPosition.Set(100.4, 50.5);
    CRopeConnection c;
    // Leftover layer and tension values, there to show that AddTool resets a reused place.
    c.m_iLayer = 3;
    c.m_dTension = 5;
    c.AddTool(a);
    EXPECT_EQ(c.m_lToolID, a->m_lID);
    EXPECT_EQ(c.m_pTool, a);
    EXPECT_EQ(c.m_iLayer, 0);
    EXPECT_EQ(c.m_dTension, 0);
    // Start and end coincide on both sides, so a fresh place has benders of zero length until they
    // are moved.
    EXPECT_EQ(c.m_gsIn.m_gStart.GetPoint(), CPoint(180, 102));
    EXPECT_EQ(c.m_gsOut.m_gStart.GetPoint(), CPoint(180, 102));
    EXPECT_EQ(c.m_gsIn.m_gEnd.GetPoint(), CPoint(180, 102));
    EXPECT_EQ(c.m_gsOut.m_gEnd.GetPoint(), CPoint(180, 102));
    // A null item is reported and leaves the place as it was, still naming the earlier item.
    c.AddTool(nullptr);
    EXPECT_EQ(c.m_lToolID, a->m_lID);
    EXPECT_TRUE(w.Shown("pTool is null."));
}

TEST(Rope, ScalingBendersFollowsTheirFlags)
{
    struct Case
    {
        int iInFlag;
        int iOutFlag;
        double dRatio;
        GPoint inEnd;
        GPoint outEnd;
    };
    // In side: contact (100, 100), bender (110, 90); out side: contact (200, 100), bender (180, 120).
    const Case cases[] = {
        {1, 1, 2.0, {120, 80}, {160, 140}},
        {1, 1, 0.5, {105, 95}, {190, 110}},
        {0, 1, 2.0, {110, 90}, {160, 140}},
        {1, 0, 2.0, {100, 100}, {200, 100}},   // a clear out-side flag straightens both
    };
    for (const Case& c : cases)
    {
        RopeWorld w;
        CRope* p = w.RopeOver({w.Add()});
        CRopeConnection& rc = p->m_aRopeConnection[0];
        rc.m_gsIn.m_gStart.Set(100, 100);
        rc.m_gsIn.m_gEnd.Set(110, 90);
        rc.m_gsOut.m_gStart.Set(200, 100);
        rc.m_gsOut.m_gEnd.Set(180, 120);
        rc.m_gsIn.m_iFlag = c.iInFlag;
        rc.m_gsOut.m_iFlag = c.iOutFlag;
        // The rope has one item, so only place 0 counts.
        p->m_aRopeConnection[1].m_gsIn.m_gEnd.Set(5, 5);   // not a place: left alone
        // A bender's offset from its contact is multiplied by the ratio. With 2.0 the in side goes
        // from (10, -10) to (20, -20), which gives (120, 80), and the out side from (-20, 20) to
        // (-40, 40), which gives (160, 140). A clear in-side flag only leaves the in bender where
        // it is.
        p->ScaleBenders(c.dRatio);
        EXPECT_DOUBLE_EQ(rc.m_gsIn.m_gEnd.m_dX, c.inEnd.m_dX);
        EXPECT_DOUBLE_EQ(rc.m_gsIn.m_gEnd.m_dY, c.inEnd.m_dY);
        EXPECT_DOUBLE_EQ(rc.m_gsOut.m_gEnd.m_dX, c.outEnd.m_dX);
        EXPECT_DOUBLE_EQ(rc.m_gsOut.m_gEnd.m_dY, c.outEnd.m_dY);
        EXPECT_EQ(p->m_aRopeConnection[1].m_gsIn.m_gEnd.m_dX, 5.0);
    }
}

TEST(Rope, ForceResultsAreClearedAndClamped)
{
    RopeWorld w;
    CRope* p = w.Add<CRope>();
    p->m_aRopeConnection[0].m_dTension = -3;
    p->m_aRopeConnection[1].m_dTension = 8;
    // The rope has no items, so clamping must cover the whole array rather than stop at
    // m_iToolsOnRope, unlike the scaling of benders.
    p->m_aRopeConnection[39].m_dTension = -1;
    p->ClampNegativeTensions();
    EXPECT_EQ(p->m_aRopeConnection[0].m_dTension, 0);
    EXPECT_EQ(p->m_aRopeConnection[1].m_dTension, 8);
    EXPECT_EQ(p->m_aRopeConnection[39].m_dTension, 0);

    // Place 1 still has the tension 8 that clamping kept. The reset must clear it along with the
    // display angle and the rope's own valid flag.
    p->m_aRopeConnection[1].m_oForceDisplay.m_dAngle = 12;
    p->m_oDisplayForces.m_bValid = 1;
    p->ResetRopeForces();
    EXPECT_EQ(p->m_aRopeConnection[1].m_dTension, 0);
    EXPECT_EQ(p->m_aRopeConnection[1].m_oForceDisplay.m_dAngle, 0);
    EXPECT_EQ(p->m_oDisplayForces.m_bValid, 0);
}

}
