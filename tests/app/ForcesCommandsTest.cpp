// The Forces tab's commands without a window: the calculation with its labels and refreshes,
// the safety-factor box, labels, units and the enable rules.
#include "app/CommandIds.h"
#include "app/FileCommands.h"
#include "app/CommandTable.h"
#include "support/CommandRowCalls.h"
#include "app/FrameCommands.h"
#include "document/DocTestWorld.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeConnection.h"
#include "item_kinds/Hose.h"
#include "item_kinds/RopeDot.h"
#include "scene/CentredGear.h"

#include <gtest/gtest.h>

namespace {

// Answers for the ribbon from plain fields: a test sets sSafetyFactor or iUnits as if the user had
// typed or picked it, runs the command and reads back what was written. Both getters always report
// success.
class FakeRibbon : public CMainFrame::CRibbonLink
{
public:
    bool IsForcesCategoryActive() const override { return bForcesActive; }
    void ActivateForcesCategory() override { bForcesActive = true; }
    bool GetSafetyFactorText(wxString* pText) const override
    {
        *pText = sSafetyFactor;
        return true;
    }
    void SetSafetyFactorText(const wxString& sText) override { sSafetyFactor = sText; }
    bool GetForceUnitsSelection(int* piIndex) const override
    {
        *piIndex = iUnits;
        return true;
    }
    void SetForceUnitsSelection(int iIndex) override { iUnits = iIndex; }

    bool bForcesActive = false;
    wxString sSafetyFactor;
    int iUnits = 0;
};

// Counts the refreshes asked for and ignores the document passed in.
class CountingPane : public CMainFrame::CPropertiesPaneLink
{
public:
    void UpdateProperties(CToskerDoc*) override { ++m_iUpdates; }
    int m_iUpdates = 0;
};

struct ForcesWorld : kvtest::CommandRowCalls<kvtest::DocTestWorld>
{
    ForcesWorld()
    {
        auto p = std::make_unique<FakeRibbon>();
        // Taken before the move, which leaves p empty; the frame owns the ribbon from then on and
        // this pointer only borrows it.
        ribbon = p.get();
        frame.m_pRibbonLink = std::move(p);
        frame.m_pPropertiesPane = &pane;
    }
    // The pane goes before the document, which may still refresh it as it goes.
    ~ForcesWorld() { frame.m_pPropertiesPane = nullptr; }
    // A load of 1000 N hanging from an anchor on one rope.
    CRope* Hang()
    {
        CTool* pA = AddCentredGear(doc, "anchor", 300, 100, 0, true);
        CTool* pL = AddCentredGear(doc, "load", 300, 400, 1000, false);
        CRope* pRope = Add<CRope>();
        for (CTool* p : {pA, pL})
        {
            // The rope's count doubles as the index of the next connection, so the anchor comes
            // first and the load second, the order pts follows below.
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
            p->m_alRopedTo[0] = pRope->m_lID;
            // Or-ed in, so attributes the gear already has stay set.
            p->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
        }
        const GPoint pts[2] = {GPoint(300, 100), GPoint(300, 400)};
        for (int i = 0; i < 2; ++i)
        {
            CRopeConnection& c = pRope->m_aRopeConnection[i];
            // The in and out points coincide at each end, so the rope is one vertical line at x
            // 300 from y 100 to y 400.
            c.m_gsIn.m_gStart = c.m_gsIn.m_gEnd = c.m_gsOut.m_gStart = c.m_gsOut.m_gEnd = pts[i];
        }
        pHung = pRope;
        return pRope;
    }
    // Whether a calculation ran since the mark was set.
    void Mark() { pHung->m_aRopeConnection[0].m_dTension = -5; }
    // The mark -5 is stored and read back unchanged, so the exact comparison is reliable; a solved
    // hanging load gives about 1000 instead. Hang has to come first, as pHung is null until then.
    bool Calculated() const { return pHung->m_aRopeConnection[0].m_dTension != -5; }

    CRope* pHung = nullptr;
    FakeRibbon* ribbon = nullptr;
    CountingPane pane;
};

TEST(ForcesCommands, CalculatingSolvesShowsLabelsAndRefreshes)
{
    ForcesWorld w;
    CRope* pRope = w.Hang();
    // Starts from 2, the setting for no labels, so the 1 found below must come from the run.
    w.frame.m_iForceLabelWhat = 2;
    ASSERT_TRUE(w.Enabled(ID_CALCULATE_FORCES));
    w.Run(ID_CALCULATE_FORCES);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
    // One vertical rope carries the whole load, so its tension equals the 1000 N within the
    // solver's tolerance of 1.
    EXPECT_NEAR(pRope->m_aRopeConnection[0].m_dTension, 1000, 1);
    // A solved system always shows labels; the Forces tab comes to the front.
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 1);
    EXPECT_TRUE(w.ribbon->bForcesActive);
    EXPECT_EQ(w.frame.m_bCalculatingForces, 0);
    EXPECT_GT(w.pane.m_iUpdates, 0);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(ForcesCommands, SafetyFactorBoxIsLimitedAndRecalculatesOnlyOnChange)
{
    struct Case
    {
        double dBefore;
        const char* sTyped;
        bool bCalculatedBefore;
        double dAfter;
        const char* sShown;
        const char* sMessage;   // empty: none
        bool bCalculates;
    };
    // The limited value, not the typed one, is compared with the factor before: 0.5 over 1.0 ends
    // at 1.0 and calculates nothing, while 250 over 5.0 ends at 100.0 and does. Going from 5 to 7
    // calculates even though no result existed. The limits 1 and 100 themselves are allowed and
    // bring no message.
    const Case cases[] = {
        {1.0, "0.5", true, 1.0, "1.0",
         "The minimum safety factor is 1.0. The safety factor has been changed from 0.5 to 1.0.", false},
        {5.0, "250", true, 100.0, "100.0",
         "The maximum safety factor is 100.0. The safety factor has been changed from 250.0 to 100.0.", true},
        {5.0, "5", true, 5.0, "5.0", "", false},
        {5.0, "7", false, 7.0, "7.0", "", true},
        {5.0, "1", true, 1.0, "1.0", "", true},
        {5.0, "100", true, 100.0, "100.0", "", true},
        {5.0, "  12.5x", true, 12.5, "12.5", "", true},
        // Text that is no plain decimal number reads as 0.
        {5.0, "abc", true, 1.0, "1.0",
         "The minimum safety factor is 1.0. The safety factor has been changed from 0.0 to 1.0.", true},
        {5.0, "nan", true, 1.0, "1.0",
         "The minimum safety factor is 1.0. The safety factor has been changed from 0.0 to 1.0.", true},
        {5.0, "inf", true, 1.0, "1.0",
         "The minimum safety factor is 1.0. The safety factor has been changed from 0.0 to 1.0.", true},
        {5.0, "0x40", true, 1.0, "1.0",
         "The minimum safety factor is 1.0. The safety factor has been changed from 0.0 to 1.0.", true},
    };
    for (const Case& c : cases)
    {
        // A new world for each row keeps messages, factor and tension from carrying over.
        ForcesWorld w;
        w.Hang();
        w.frame.m_dForcesSafetyFactor = c.dBefore;
        // Sets the flag alone; nothing has been solved at this point.
        w.doc.m_bForcesCalculated = c.bCalculatedBefore;
        w.ribbon->sSafetyFactor = c.sTyped;
        // Set last before the command, so only the command's own calculation can overwrite it.
        w.Mark();
        w.Run(ID_SAFETY_FACTOR);
        EXPECT_DOUBLE_EQ(w.frame.m_dForcesSafetyFactor, c.dAfter) << c.sTyped;
        EXPECT_EQ(w.ribbon->sSafetyFactor, c.sShown) << c.sTyped;
        EXPECT_EQ(w.Calculated(), c.bCalculates) << c.sTyped;
        if (*c.sMessage)
        {
            // Stops here on a wrong count, since the next line indexes the first message.
            ASSERT_EQ(w.messages.shown.size(), 1u) << c.sTyped;
            EXPECT_EQ(w.messages.shown[0].text, c.sMessage);
        }
        else
            EXPECT_TRUE(w.messages.shown.empty()) << c.sTyped << ": " << w.messages.LastText();
    }
}

// Reading stops at the first character that doesn't fit a plain decimal number: "2,5" gives 2 and
// "1e5" gives 1. Text without digits gives 0. The sign is kept and no limit is applied, so -3
// comes through as it is.
TEST(ForcesCommands, ParsingTheSafetyFactorIgnoresTheLocale)
{
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText("2,5"), 2.0);
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText("-3"), -3.0);
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText("."), 0.0);
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText("1e5"), 1.0);
    EXPECT_DOUBLE_EQ(ParseSafetyFactorText(""), 0.0);
}

// The settings are 0 for all labels, 1 for the main ones and 2 for none. The order of runs
// matters: None leaves the system unsolved, All then has to solve it, and Main finds it solved and
// only switches the labels.
TEST(ForcesCommands, LabelsCalculateOnlyWhenNotYetCalculated)
{
    ForcesWorld w;
    w.Hang();
    w.Mark();
    w.Run(ID_LABELS_NONE);
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 2);
    EXPECT_FALSE(w.Calculated());
    EXPECT_TRUE(w.Checked(ID_LABELS_NONE));
    EXPECT_TRUE(w.doc.IsModified());

    w.Run(ID_LABELS_ALL);
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 0);
    EXPECT_TRUE(w.Calculated());
    // Set again because the run for all labels replaced the mark with a real tension.
    w.Mark();
    w.Run(ID_LABELS_MAIN);
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 1);
    EXPECT_FALSE(w.Calculated());

    // 3 lies outside the settings 0 to 2, so the call reports it and the 1 from before stays.
    w.frame.SetForcesLabelWhat(3);
    EXPECT_EQ(w.frame.m_iForceLabelWhat, 1);
    EXPECT_TRUE(w.Shown("Invalid force label setting"));
}

TEST(ForcesCommands, FrictionAndAnglesRecalculateOnlyACalculatedSystem)
{
    ForcesWorld w;
    w.Hang();
    w.Mark();
    w.Run(ID_CONSIDER_FRICTION);
    EXPECT_TRUE(w.Checked(ID_CONSIDER_FRICTION));
    EXPECT_FALSE(w.Calculated());
    // The pane is refreshed even though nothing was calculated, and the document stays unmodified,
    // unlike after a change of labels or units.
    EXPECT_EQ(w.pane.m_iUpdates, 1);
    EXPECT_FALSE(w.doc.IsModified());

    // The mark from above still stands, so with the flag set only the next command can clear it.
    w.doc.m_bForcesCalculated = true;
    w.Run(ID_CONSIDER_ANGLES);
    EXPECT_TRUE(w.Checked(ID_CONSIDER_ANGLES));
    EXPECT_TRUE(w.Calculated());
}

TEST(ForcesCommands, UnitsFollowTheChoiceAndMarkTheDrawing)
{
    ForcesWorld w;
    w.frame.m_iForceDisplayUnits = 2;
    w.ribbon->iUnits = 1;
    w.Run(ID_FORCE_UNITS);
    EXPECT_EQ(w.frame.m_iForceDisplayUnits, 1);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(w.pane.m_iUpdates, 1);
    // The ribbon still holds 1, now the frame's own unit, so the repeat doesn't refresh the pane
    // again.
    w.Run(ID_FORCE_UNITS);
    EXPECT_EQ(w.pane.m_iUpdates, 1);

    w.Run(ID_OVERLOAD_SYMBOLS);
    EXPECT_FALSE(w.Checked(ID_OVERLOAD_SYMBOLS));
    w.Run(ID_SAFETY_IN_TIPS);
    EXPECT_FALSE(w.Checked(ID_SAFETY_IN_TIPS));
}

TEST(ForcesCommands, CalculateNeedsAnUnlockedConnectedItemThatCarriesForces)
{
    {
        ForcesWorld w;
        EXPECT_FALSE(w.Enabled(ID_CALCULATE_FORCES));
        CTool* pLone = w.Add();
        // A rope style alone is not enough; no rope is tied to this gear.
        pLone->m_iRopesTo = ROPESTYLE_ROUND;
        EXPECT_FALSE(w.Enabled(ID_CALCULATE_FORCES));   // not connected
    }
    {
        // Hoses, hose connectors and gear that links to fire hoses only.
        ForcesWorld w;
        CHose* pHose = w.Add<CHose>();
        CTool* pGear = w.Add();
        pGear->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
        pGear->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
        // The link is entered on the gear's side only, naming the hose by its ID.
        pGear->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = pHose->m_lID;
        pGear->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
        EXPECT_FALSE(w.Enabled(ID_CALCULATE_FORCES));
        // The link to the hose stays the same; changing what the linkspot connects to is enough to
        // enable the command.
        pGear->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_ANYTHING;
        EXPECT_TRUE(w.Enabled(ID_CALCULATE_FORCES));
        // With the gear locked only the hose is left unlocked, and it doesn't enable the command
        // by itself.
        pGear->m_bLocked = true;
        EXPECT_FALSE(w.Enabled(ID_CALCULATE_FORCES));
    }
    {
        ForcesWorld w;
        w.Hang();
        EXPECT_TRUE(w.Enabled(ID_CALCULATE_FORCES));
        // Either of these drags disables the whole tab, not just the calculation. Dragging a
        // selection box, tried after the loop, leaves the calculation enabled.
        for (int iState : {DRAGGING_NEW_TOOL, DRAGGING_GEAR})
        {
            w.view.m_oMouseActivity.m_enumDraggingState = iState;
            for (int iCommand : {ID_CALCULATE_FORCES, ID_CONSIDER_FRICTION, ID_CONSIDER_ANGLES, ID_LABELS_ALL,
                                 ID_LABELS_MAIN, ID_LABELS_NONE, ID_SAFETY_FACTOR, ID_OVERLOAD_SYMBOLS,
                                 ID_SAFETY_IN_TIPS, ID_FORCE_UNITS})
                EXPECT_FALSE(w.Enabled(iCommand)) << iCommand << " while dragging " << iState;
        }
        w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_SELECT_BOX;
        EXPECT_TRUE(w.Enabled(ID_CALCULATE_FORCES));
    }
}

// Walks through all four combinations of option and key: neither, Ctrl alone, both, and the option
// alone. Only both together ask for a debug run.
TEST(ForcesCommands, ADebugRunNeedsTheOptionAndCtrl)
{
    ForcesWorld w;
    EXPECT_FALSE(w.frame.IsDebugRunWanted());
    w.messages.keysDown = {KvKey::Control};
    EXPECT_FALSE(w.frame.IsDebugRunWanted());
    w.frame.m_bShowDebugCalculations = 1;
    EXPECT_TRUE(w.frame.IsDebugRunWanted());
    w.messages.keysDown.clear();
    EXPECT_FALSE(w.frame.IsDebugRunWanted());
}

}
