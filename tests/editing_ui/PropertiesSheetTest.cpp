// The Properties dialog's pages for each kind of item, what they show, the checks OK runs over
// all of them, and what Cancel and a confirmed change leave in the document.
#include "editing_ui/PaneTestWorld.h"

#include "editing_ui/PropertiesSheet.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using kvtest::PaneWorld;

namespace {

// Fixes the display unit at kilograms, so the force texts below have known values. A test that
// needs pounds or kilonewtons sets m_iForceDisplayUnits again before it builds its sheet.
struct SheetWorld : PaneWorld
{
    SheetWorld() { frame.m_iForceDisplayUnits = UNITS_KG; }
    // Sets the movement to pulling explicitly, which gives OneFailingPageWritesNothing a known
    // direction to find unchanged after a refused OK.
    CTool* Puller()
    {
        CTool* p = Gear("Hand");
        p->m_bIsPuller = true;
        p->m_iPullerMovement = PULLER_PULLING;
        return p;
    }
    // OK on the first page; the messages it showed are left in the recorder.
    CPropertiesSheet::COkResult Ok(CPropertiesSheet& sheet) { return sheet.OnOK(0); }
};

using Pages = std::vector<PropsPage>;

TEST(PropertiesSheet, PagesFollowTheKindOfItem)
{
    // The items differ in one respect at a time: the locked one is the same gear as the first with
    // only m_bLocked set, and the hose runs through no item.
    SheetWorld w;
    CTool* pGear = w.Gear();
    CTool* pHand = w.Puller();
    CRope* pRope = w.RopeThrough<CRope>({pGear});
    CHose* pHose = w.RopeThrough<CHose>({});
    CTool* pPlain = w.Add();
    CTool* pLocked = w.Gear();
    pLocked->m_bLocked = true;
    CText* pText = w.Add<CText>();

    // The order of the pages matters as well as their presence. The index passed to OnOK elsewhere
    // counts along this list, so for a puller 0 is Forces, 1 is Gear and 2 is Puller.
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).GetPages(), (Pages{PropsPage::Forces, PropsPage::Gear}));
    EXPECT_EQ(CPropertiesSheet(pHand, &w.frame).GetPages(),
              (Pages{PropsPage::Forces, PropsPage::Gear, PropsPage::Puller}));
    EXPECT_EQ(CPropertiesSheet(pRope, &w.frame).GetPages(), (Pages{PropsPage::Forces, PropsPage::Rope}));
    EXPECT_EQ(CPropertiesSheet(pHose, &w.frame).GetPages(), (Pages{PropsPage::Rope}));
    EXPECT_EQ(CPropertiesSheet(pPlain, &w.frame).GetPages(), (Pages{PropsPage::Gear}));
    // Locking takes the Forces page away but leaves the Gear page, so a locked item can still open
    // the dialog.
    EXPECT_EQ(CPropertiesSheet(pLocked, &w.frame).GetPages(), (Pages{PropsPage::Gear}));
    EXPECT_TRUE(CPropertiesSheet(pText, &w.frame).GetPages().empty());

    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).GetCaption(), "Pulley Properties");
    // The rope page is titled with the short name of the item itself, so the expected text is
    // asked from the rope and not written out here.
    EXPECT_EQ(CPropertiesSheet(pRope, &w.frame).GetPageTitle(PropsPage::Rope), pRope->GetShortName(true));
}

TEST(PropertiesSheet, TheLastConfirmedPageOpensNextTime)
{
    SheetWorld w;
    CTool* pHand = w.Puller();
    CHose* pHose = w.RopeThrough<CHose>({});
    CTool* pGear = w.Gear();
    // This check has to come before the OK below, because that OK saves a page.
    EXPECT_EQ(CPropertiesSheet(pHand, &w.frame).GetInitialPageIndex(), 1);   // nothing saved: the second
    CPropertiesSheet sheet(pHand, &w.frame);
    EXPECT_TRUE(sheet.OnOK(2).m_bClose);
    // The page is saved by name, not by index. A position of 2 would point past the end for items
    // with fewer pages.
    EXPECT_EQ(GetSettings().GetString("Settings", "Properties Last Page", ""), "CPropsPullerPage");
    EXPECT_EQ(CPropertiesSheet(pHand, &w.frame).GetInitialPageIndex(), 2);
    // The pulley has no Puller page, so the saved name is not found and the second page is used as
    // if nothing were saved. The hose has a single page, so its fallback has to be 0.
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).GetInitialPageIndex(), 1);
    EXPECT_EQ(CPropertiesSheet(pHose, &w.frame).GetInitialPageIndex(), 0);
}

TEST(PropertiesSheet, ForcesPageTexts)
{
    SheetWorld w;
    CTool* pGear = w.Gear();
    // 0.255 is 25.5 %, and the text drops the fraction instead of rounding up to 26.
    pGear->m_dFriction = 0.255;
    // Weights are held in newtons: 1000 / 9.81 is 101.94, shown as 102 kg.
    pGear->m_dWeight = 1000;
    CPropertiesSheet sheet(pGear, &w.frame);
    ASSERT_TRUE(sheet.m_forces);
    // The texts are taken from the item when the sheet is built. After changing the item, the
    // checks further down therefore build a new sheet instead of reading f again.
    const CForcesPageData& f = *sheet.m_forces;
    EXPECT_EQ(f.m_sFriction, "25");
    EXPECT_TRUE(f.m_bFrictionEnabled);
    EXPECT_EQ(f.m_weight.GetText(), "102");
    EXPECT_EQ(f.m_weight.GetUnitsText(), "kg");
    // The strength of items without one of their own reads 100 kN whatever the display unit.
    EXPECT_EQ(f.m_strength.GetText(), "100");
    EXPECT_EQ(f.m_strength.GetUnitsText(), "kN");
    EXPECT_FALSE(f.m_bHorizontalEnabled);
    EXPECT_EQ(f.m_sUpForce, "N/A");

    // With a strength of its own, the item follows the display unit again.
    pGear->m_dStrength = 22000;
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).m_forces->m_strength.GetUnitsText(), "kg");
    // In floating point 0.29 * 100 comes out just below 29, so simply cutting off the fraction
    // would show 28.
    pGear->m_dFriction = 0.29;
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).m_forces->m_sFriction, "29");

    // No friction to edit on a puller or where the limits are one value.
    CTool* pHand = w.Puller();
    EXPECT_EQ(CPropertiesSheet(pHand, &w.frame).m_forces->m_sFriction, "N/A");
    EXPECT_FALSE(CPropertiesSheet(pHand, &w.frame).m_forces->m_bFrictionEnabled);
    // Equal limits leave no range to choose from, so the same pulley that showed 29 now reads N/A.
    pGear->m_dMaximumFriction = pGear->m_dMinimumFriction;
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).m_forces->m_sFriction, "N/A");
}

TEST(PropertiesSheet, GearPageTexts)
{
    SheetWorld w;
    CTool* pGear = w.Gear();
    CPropertiesSheet sheet(pGear, &w.frame);
    const CGearPageData& g = *sheet.m_gear;
    EXPECT_EQ(g.m_sRoundRope, "Supported");
    EXPECT_EQ(g.m_sWebbing, "Supported");
    EXPECT_EQ(g.m_sChain, "Not Supported");
    EXPECT_EQ(g.m_sMaxRopes, "2");
    EXPECT_EQ(g.m_sLinks, "Not linked");
    EXPECT_EQ(g.m_sWidth, "100%");
    EXPECT_TRUE(g.m_bShowWidth);
    EXPECT_FALSE(g.m_bShowHeight);   // keeps its aspect ratio: one box

    // The count is written straight into the first linkspot, so no second item is needed. It also
    // decides the wording: 0 gives "Not linked", 1 the singular and 3 the plural.
    pGear->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).m_gear->m_sLinks, "1 link");
    pGear->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 3;
    EXPECT_EQ(CPropertiesSheet(pGear, &w.frame).m_gear->m_sLinks, "3 links");
    // An item that cannot be linked reads differently from one that merely has no links yet.
    CTool* pPlain = w.Add();
    EXPECT_EQ(CPropertiesSheet(pPlain, &w.frame).m_gear->m_sLinks, "Not Supported");
    // The two permissions act differently on the page: without sizing the width box is hidden,
    // while without rotation the rotation box is disabled.
    pPlain->m_bAllowSizing = false;
    pPlain->m_bAllowRotation = false;
    EXPECT_FALSE(CPropertiesSheet(pPlain, &w.frame).m_gear->m_bShowWidth);
    EXPECT_FALSE(CPropertiesSheet(pPlain, &w.frame).m_gear->m_bRotationEnabled);
}

TEST(PropertiesSheet, RopePageTexts)
{
    SheetWorld w;
    CTool* a = w.Gear();
    CTool* b = w.Gear();
    CRope* pRope = w.RopeThrough<CRope>({a, b});
    pRope->m_enumRopeColor = ROPECOLOR_RED;
    CPropertiesSheet sheet(pRope, &w.frame);
    const CRopePageData& r = *sheet.m_rope;
    // A rope has one segment more than the items it runs through: two items give 3 segments, and
    // the one item of pShort gives 2, with "item" in the singular.
    EXPECT_EQ(r.m_sSegments, "3 (2 items on rope)");
    // This is a position in the colour list, not the ROPECOLOR value. The two are converted by the
    // functions checked at the end of this test, and SelectRopeColour takes the same kind of
    // index.
    EXPECT_EQ(r.m_iColourIndex, 13);
    EXPECT_EQ(GetRopeColourListTexts()[r.m_iColourIndex], "Red");
    EXPECT_TRUE(r.m_bShowColour);
    EXPECT_EQ(r.m_sSize, "100%");
    // Checked on the rope itself and not on the page data, because the Forces page works on the
    // segment the rope holds as selected.
    EXPECT_EQ(pRope->m_iSelectedSegment, 0);   // the Forces page shows the first segment
    EXPECT_TRUE(r.m_sSelectedSegment.StartsWith("1"));

    CRope* pShort = w.RopeThrough<CRope>({a});
    EXPECT_EQ(CPropertiesSheet(pShort, &w.frame).m_rope->m_sSegments, "2 (1 item on rope)");
    CHose* pHose = w.RopeThrough<CHose>({});
    const CPropertiesSheet hose(pHose, &w.frame);
    EXPECT_EQ(hose.m_rope->m_sSegments, "N/A");
    EXPECT_EQ(hose.m_rope->m_sSelectedSegment, "N/A");
    EXPECT_EQ(hose.m_rope->m_sAngle, "N/A");
    CChain* pChain = w.RopeThrough<CChain>({a});
    EXPECT_FALSE(CPropertiesSheet(pChain, &w.frame).m_rope->m_bShowColour);

    // Going from index to colour and back over the whole list also proves that no two rows stand
    // for the same colour.
    for (int i = 0; i < ROPECOLOR_COUNT; ++i)
        EXPECT_EQ(GetListIndexOfRopeColour(GetRopeColourOfListIndex(i)), i);
}

TEST(PropertiesSheet, PullerPageAndItsDefaults)
{
    SheetWorld w;
    CTool* pHand = w.Puller();
    // Holding is chosen so that the checks after SetDefaults can tell a kept direction from a
    // reset one.
    pHand->m_iPullerMovement = PULLER_HOLDING;
    CPropertiesSheet sheet(pHand, &w.frame);
    CPullerPageData& d = *sheet.m_puller;
    EXPECT_FALSE(d.m_bAutomatic);
    EXPECT_EQ(d.m_iDirection, DIRECTION_HOLDING);
    EXPECT_TRUE(d.AreDirectionsEnabled());
    // The default force is the same in either unit: 2000 lbf is about 8896 N, which is 907 kg or
    // 8.9 kN. Choosing the defaults turns automatic on and disables the directions, but the
    // direction picked earlier stays remembered behind them.
    d.SetDefaults(UNITS_KG);
    EXPECT_EQ(d.m_maxForce.GetText(), "907");
    EXPECT_TRUE(d.m_bAutomatic);
    EXPECT_FALSE(d.AreDirectionsEnabled());
    EXPECT_EQ(d.m_iDirection, DIRECTION_HOLDING);
    d.SetDefaults(UNITS_KN);
    EXPECT_EQ(d.m_maxForce.GetText(), "8.9");
    // Nothing reaches the item before OK.
    EXPECT_EQ(pHand->m_iPullerMovement, PULLER_HOLDING);

    // An automatic puller is shown through the separate flag, and its direction must not fall back
    // to holding.
    pHand->m_iPullerMovement = PULLER_AUTOMATIC;
    const CPropertiesSheet automatic(pHand, &w.frame);
    EXPECT_TRUE(automatic.m_puller->m_bAutomatic);
    EXPECT_NE(automatic.m_puller->m_iDirection, DIRECTION_HOLDING);
}

// What one typed value does on OK: refused with its message, or written.
TEST(PropertiesSheet, ChecksOnOk)
{
    // Each row types one text into one control. The expected message is compared by its beginning,
    // so a row may give only the part that identifies it. The limits printed in the messages are
    // rounded: 0.11 lb is about 0.489 N and passes although the message says 0.00049 kN, and 10 lb
    // is about 44.48 N and passes against a printed 0.0445 kN.
    const struct
    {
        int iUnits;
        PropsControl control;
        const char* sTyped;
        const char* sMessage;   // empty: accepted
    } cases[] = {
        {UNITS_KG, PROPS_WEIGHT, "0", ""},
        {UNITS_LB, PROPS_WEIGHT, "0.1",
         "The Pulley's weight cannot be less than 0.00049 kN (unless it is zero) or greater than 100 kN."},
        {UNITS_LB, PROPS_WEIGHT, "0.11", ""},
        {UNITS_KN, PROPS_WEIGHT, "100", ""},
        {UNITS_KN, PROPS_WEIGHT, "100.01", ""},
        {UNITS_KN, PROPS_WEIGHT, "101", "The Pulley's weight cannot"},
        {UNITS_LB, PROPS_WEIGHT, "22480", ""},
        {UNITS_LB, PROPS_WEIGHT, "22481", "The Pulley's weight cannot"},
        {UNITS_KN, PROPS_STRENGTH, "0",
         "The Pulley's strength cannot be less than 0.0445 kN or greater than 100 kN."},
        {UNITS_LB, PROPS_STRENGTH, "5", "The Pulley's strength cannot be less than 0.0445 kN"},
        {UNITS_LB, PROPS_STRENGTH, "10", ""},
        {UNITS_KN, PROPS_STRENGTH, "22", ""},
        {UNITS_KN, PROPS_FRICTION, "25.9", ""},
        {UNITS_KN, PROPS_FRICTION, "-3", "Pulley's friction cannot be less than 0%."},
        {UNITS_KN, PROPS_FRICTION, "150", "Pulley's friction cannot be more than 100%."},
        {UNITS_KN, PROPS_WIDTH, "5%", "Size must be between"},
        {UNITS_KN, PROPS_WIDTH, "150%", ""},
    };
    for (const auto& c : cases)
    {
        // A fresh world for each row keeps an accepted value from becoming the starting value of
        // the next one.
        SheetWorld w;
        w.frame.m_iForceDisplayUnits = c.iUnits;
        CTool* pGear = w.Gear();
        // A weight other than zero makes the typed "0" of the first row a real change, which the
        // m_bChanged check below needs.
        pGear->m_dWeight = 10;
        CPropertiesSheet sheet(pGear, &w.frame);
        switch (c.control)
        {
        case PROPS_WEIGHT: sheet.m_forces->m_weight.OnTextEdited(c.sTyped); break;
        // A strength box for an item without its own strength works in kN whatever the display
        // unit. Showing a value in the row's unit first makes the box read the typed "5" as 5 lb
        // and not as 5 kN.
        case PROPS_STRENGTH: sheet.m_forces->m_strength.Show(MAX_STRENGTH_NS, c.iUnits);
                             sheet.m_forces->m_strength.OnTextEdited(c.sTyped); break;
        case PROPS_FRICTION: sheet.m_forces->m_sFriction = c.sTyped; break;
        case PROPS_WIDTH: sheet.m_gear->m_sWidth = c.sTyped; break;
        default: break;
        }
        // OK is pressed on the first page even for the width rows, whose control is on the Gear
        // page, so these rows also show that pages other than the open one are checked.
        const auto result = w.Ok(sheet);
        const wxString sExpected = c.sMessage;
        SCOPED_TRACE(c.sTyped);
        if (sExpected.empty())
        {
            EXPECT_TRUE(result.m_bClose) << result.m_sMessage;
            EXPECT_TRUE(result.m_bChanged);
            // This holds for the width row too: a new size counts as a change to the forces.
            EXPECT_TRUE(sheet.m_bForcesChanged);
        }
        else
        {
            EXPECT_FALSE(result.m_bClose);
            EXPECT_EQ(result.m_iControl, c.control);
            EXPECT_TRUE(result.m_sMessage.StartsWith(sExpected)) << result.m_sMessage;
        }
    }
}

TEST(PropertiesSheet, AcceptedValuesReachTheItem)
{
    SheetWorld w;
    CTool* pGear = w.Gear();
    pGear->m_dFriction = 0.255;
    CPropertiesSheet untouched(pGear, &w.frame);
    // The friction shown as 25 is taken as 25 % when OK is pressed.
    EXPECT_TRUE(untouched.OnOK(0).m_bChanged);
    // Pressing OK without typing still changes the item, because the shown text is read back:
    // 0.255 became "25" and returns as 0.25.
    EXPECT_DOUBLE_EQ(pGear->m_dFriction, 0.25);

    CPropertiesSheet sheet(pGear, &w.frame);
    // The same sheet stays usable after an OK that changed nothing, and the edits below are made
    // on it.
    EXPECT_FALSE(sheet.OnOK(0).m_bChanged);   // nothing changed: closes as cancelled
    // Cut to 25, which the item already has, so the friction is the same after this OK.
    sheet.m_forces->m_sFriction = "25.9";
    sheet.m_forces->m_strength.OnTextEdited("22");
    sheet.m_gear->m_sRotation = "90";
    // Only the width is typed. The pulley keeps its aspect ratio, so the height has to become 150
    // as well.
    sheet.m_gear->m_sWidth = "150%";
    const auto result = sheet.OnOK(0);
    EXPECT_TRUE(result.m_bClose && result.m_bChanged);
    EXPECT_TRUE(sheet.m_bRelink);
    EXPECT_DOUBLE_EQ(pGear->m_dFriction, 0.25);
    EXPECT_DOUBLE_EQ(pGear->m_dStrength, 22000);   // typed in the box's kN
    EXPECT_EQ(pGear->m_iRotation, 90);
    EXPECT_EQ(pGear->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(pGear->m_iUserSizingPercentageHeight, 150);
}

TEST(PropertiesSheet, OneFailingPageWritesNothing)
{
    SheetWorld w;
    CTool* pHand = w.Puller();
    pHand->m_dWeight = 10;
    CPropertiesSheet sheet(pHand, &w.frame);
    // The first two edits are valid and belong to pages that come before the failing one. If pages
    // were written as they were checked, these two values would already be in the item when the
    // force is refused.
    sheet.m_forces->m_weight.OnTextEdited("50");
    sheet.m_gear->m_sRotation = "45";
    sheet.m_puller->m_iDirection = DIRECTION_RELEASING;
    sheet.m_puller->m_maxForce.OnTextEdited("20000");   // kg: far above 10000 lbf
    // The Gear page is open, yet the result names the Puller page and its control, which tells the
    // caller where to take the user. 20000 kg is about 44100 lbf.
    const auto result = sheet.OnOK(1);
    EXPECT_FALSE(result.m_bClose);
    EXPECT_EQ(result.m_page, PropsPage::Puller);
    EXPECT_EQ(result.m_iControl, PROPS_MAX_FORCE);
    EXPECT_EQ(result.m_sMessage, "The hand's force must be between 100 lb and 10000 lb.");
    EXPECT_EQ(pHand->m_dWeight, 10);
    EXPECT_EQ(pHand->m_iRotation, 0);
    EXPECT_EQ(pHand->m_iPullerMovement, PULLER_PULLING);
    EXPECT_FALSE(sheet.m_bForcesChanged);

    // Mended, the same OK goes through.
    sheet.m_puller->m_maxForce.OnTextEdited("500");
    // The weight, rotation and direction typed before the refusal are still in the sheet and are
    // written now. 500 kg is about 1103 lbf, inside the limits.
    EXPECT_TRUE(sheet.OnOK(1).m_bClose);
    EXPECT_DOUBLE_EQ(pHand->m_dWeight, 50 * 9.81);
    EXPECT_EQ(pHand->m_iRotation, 45);
    EXPECT_EQ(pHand->m_iPullerMovement, PULLER_RELEASING);
}

TEST(PropertiesSheet, ArrowAloneChangesButNotTheForces)
{
    SheetWorld w;
    CTool* pHand = w.Puller();
    CPropertiesSheet sheet(pHand, &w.frame);
    // Inverting the current value makes this a change whatever the item's default is.
    sheet.m_puller->m_bShowArrow = !pHand->m_bDisplayForceDirectionArrow;
    const auto result = sheet.OnOK(2);
    EXPECT_TRUE(result.m_bChanged);
    // The two flags are separate: the arrow is only drawn, so the item has changed while its
    // forces have not.
    EXPECT_FALSE(sheet.m_bForcesChanged);
}

TEST(PropertiesSheet, HeavyWeightIsAcceptedWithARoundingNotice)
{
    SheetWorld w;
    w.frame.m_iForceDisplayUnits = UNITS_LB;
    CTool* pGear = w.Gear();
    CPropertiesSheet sheet(pGear, &w.frame);
    sheet.m_forces->m_weight.OnTextEdited("2775");
    EXPECT_TRUE(sheet.OnOK(0).m_bClose);
    // The notice does not stop the OK. Rounding concerns display only, so the item keeps the full
    // 2775 lb, about 12344 N, and not 2780 lb.
    EXPECT_TRUE(w.Shown("The weight will be rounded from 2775 lb to 2780 lb when displaying forces."));
    EXPECT_NEAR(pGear->m_dWeight, 2775 * CToskerMath::NEWTONS_PER_LB, 1e-9);
}

TEST(PropertiesSheet, CancelTakesTheColourPreviewBack)
{
    SheetWorld w;
    CTool* a = w.Gear();
    CRope* pRope = w.RopeThrough<CRope>({a});
    pRope->m_enumRopeColor = ROPECOLOR_YELLOW;
    // Cleared after the world is built, so that the check after Cancel sees only what the sheet
    // did.
    w.doc.SetModifiedFlag(false);
    const wxString sSetting = pRope->GetColorSettingName();
    // Olive differs from the rope's yellow and from both previewed colours, so a setting restored
    // from the wrong source would be noticed.
    GetSettings().SetInt("Settings", sSetting, ROPECOLOR_OLIVE);
    {
        CPropertiesSheet sheet(pRope, &w.frame);
        // The preview writes to the rope at once, before any OK.
        sheet.SelectRopeColour(13);
        EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_RED);
        // After a second preview, Cancel has to return to the yellow the sheet opened with, not to
        // the red of the preview before.
        sheet.SelectRopeColour(6);
        EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_DARK_BLUE);
        sheet.OnCancel();
        EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_YELLOW);
        // The colour for new ropes is the user's again.
        EXPECT_EQ(GetSettings().GetInt("Settings", sSetting, -1), ROPECOLOR_OLIVE);
        EXPECT_FALSE(w.doc.IsModified());
    }
    CPropertiesSheet sheet(pRope, &w.frame);
    sheet.SelectRopeColour(13);
    const auto result = sheet.OnOK(1);
    // The preview has already made the rope red by the time OK runs, so the change can only be
    // found by comparing with the colour at opening.
    EXPECT_TRUE(result.m_bClose && result.m_bChanged);
    EXPECT_FALSE(sheet.m_bForcesChanged);
    EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_RED);
}

TEST(PropertiesSheet, ConfirmedChangeMarksTheDocument)
{
    SheetWorld w;
    CTool* pGear = w.Gear();
    w.Select({pGear});
    // The dialog's item comes from the selection, and exactly one selected item gives one. With
    // two selected, at the end of this test, the result is null and has to be checked by the
    // caller.
    EXPECT_EQ(GetPropertiesDialogItem(&w.doc), pGear);
    w.doc.SetModifiedFlag(false);
    CPropertiesSheet sheet(pGear, &w.frame);
    // The last argument says whether the dialog was confirmed. With false the document stays
    // unmodified, and the sheet can still be edited and confirmed afterwards.
    FinishPropertiesSheet(&w.doc, &w.frame, sheet, false);
    EXPECT_FALSE(w.doc.IsModified());
    sheet.m_gear->m_sRotation = "30";
    ASSERT_TRUE(sheet.OnOK(1).m_bChanged);
    FinishPropertiesSheet(&w.doc, &w.frame, sheet, true);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(pGear->m_iRotation, 30);

    CTool* pOther = w.Gear();
    w.Select({pGear, pOther});
    EXPECT_EQ(GetPropertiesDialogItem(&w.doc), nullptr);
}

}
