// Committed values of the properties pane: how each text is read, and what an edit does to every
// selected item, to the settings of the next new item, to calculated forces and to undo.
#include "editing_ui/PaneTestWorld.h"

#include "forces/CalcOptions.h"

#include <gtest/gtest.h>

#include <cmath>

using kvtest::PaneWorld;

namespace {

TEST(PropertyEdits, ReadingTypedValues)
{
    // The number is read from the front after leading spaces, and what follows it is ignored; a
    // text that starts with no number gives 0.
    EXPECT_EQ(ParseLeadingInt("150%"), 150);
    EXPECT_EQ(ParseLeadingInt("2 pixel"), 2);
    EXPECT_EQ(ParseLeadingInt("  -7x"), -7);
    EXPECT_EQ(ParseLeadingInt("pixels"), 0);

    // Degrees are rounded and then brought into 0 to 359: 359.6 rounds to 360 and becomes 0, -90
    // becomes 270 and 370 becomes 10. A lone 0.5 comes out as 50, a hundred times the number
    // typed, while 1e2 is read as 100.
    const struct
    {
        const char* sText;
        int iDegrees;
    } rotations[] = {{"0.5", 50}, {"-90", 270}, {"370", 10}, {" 45.4 ", 45}, {"359.6", 0}, {"1e2", 100}, {"x", 0}};
    for (const auto& r : rotations)
        EXPECT_EQ(ParseRotationEdit(r.sText), r.iDegrees) << r.sText;

    // Results are in newtons. A unit in the text wins over the one passed in: "50 kg" under
    // UNITS_LB is 50 * 9.81 = 490.5. A bare number takes the passed unit, so 10 under UNITS_KN is
    // 10000. Results are held within limits: 200 kN ends at 100000 and -5 at MIN_WEIGHT_NS.
    const struct
    {
        const char* sText;
        int iUnits;
        double dNewtons;
    } weights[] = {
        {"-5", UNITS_KG, MIN_WEIGHT_NS}, {"0", UNITS_KG, 0.0},      {"50 kg", UNITS_LB, 490.5},
        {"10", UNITS_KN, 10000.0},       {"200", UNITS_KN, 100000.0}, {"nothing", UNITS_KG, 0.0},
    };
    for (const auto& r : weights)
        EXPECT_DOUBLE_EQ(ParseWeightEdit(r.sText, r.iUnits), r.dNewtons) << r.sText;
    // One pound, about 4.4 N, is raised to the lowest strength, and 50 kN is cut to the largest
    // puller force. The limits apply after the conversion to newtons.
    EXPECT_DOUBLE_EQ(ParseStrengthEdit("1", UNITS_LB), MIN_STRENGTH_NS);
    EXPECT_DOUBLE_EQ(ParsePullerForceEdit("50", UNITS_KN), MAX_PULLER_LOAD_NS);

    // Numbers below 1 are taken as the coefficient itself and numbers from 1 up as a percentage,
    // so 0.25 and 25 both give 0.25 but 1 gives 0.01. The result is then held between the two
    // limits: 90% with a maximum of 0.5 gives 0.5, and limits of -1 and -1 leave only -1.
    EXPECT_DOUBLE_EQ(ParseFrictionEdit("25", 0, 1), 0.25);
    EXPECT_DOUBLE_EQ(ParseFrictionEdit("0.25", 0, 1), 0.25);
    EXPECT_DOUBLE_EQ(ParseFrictionEdit("1", 0, 1), 0.01);
    EXPECT_DOUBLE_EQ(ParseFrictionEdit("90%", 0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(ParseFrictionEdit("25", -1, -1), -1);
    // A text that is no finite number is no friction: the lowest the item allows.
    for (const char* s : {"nan", "NAN", "inf", "-inf", "infinity"})
        EXPECT_DOUBLE_EQ(ParseFrictionEdit(s, 0.1, 0.5), 0.1) << s;

    // The user types a backslash and an n for a line break, since the cell has one line; the item
    // stores a carriage return and line feed. Longer texts are cut to MAX_TEXT_LENGTH, not
    // refused.
    EXPECT_EQ(ParseTextEdit("first\\nsecond"), "first\r\nsecond");
    EXPECT_EQ(ParseTextEdit(wxString('x', 2000)).length(), static_cast<std::size_t>(MAX_TEXT_LENGTH));
}

TEST(PropertyEdits, SizeReachesEverySelectedItemWithOneSnapshot)
{
    PaneWorld w;
    CTool* a = w.Gear();
    CTool* b = w.Gear();
    w.Show({a, b});
    // Counted after both items exist and are shown, so the difference below comes from the edit
    // alone. Two items changed in one commit must still be undone by one step.
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    w.Edit(PROP_SIZE, "150%");
    EXPECT_EQ(a->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(b->m_iUserSizingPercentageHeight, 150);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(w.doc.IsModified());
    // The view is read again after the edit, with no new Show, so the model itself must refresh
    // its cells when it applies a value.
    EXPECT_EQ(w.model.GetView()[PROP_SIZE].m_sValue, "150%");
}

// A size or rotation relinks the selection through the view's one walk, which names the edit
// under a wait cursor of its own before the drawing order is sorted again under another; an edit
// that needs no relinking shows none.
TEST(PropertyEdits, ShapeEditsRelinkThroughTheViewsWalk)
{
    const struct
    {
        PropId id;
        const char* sText;
        bool bRelinks;
    } cases[] = {{PROP_SIZE, "150%", true}, {PROP_ROTATION, "90", true}, {PROP_WEIGHT, "5", false}};
    for (const auto& c : cases)
    {
        PaneWorld w;
        CTool* a = w.Gear();
        w.Show({a});
        // Showing the selection may use wait cursors too, so the count starts after it and only
        // those of the edit are compared.
        const int nShows = w.messages.waitCursorShows;
        w.Edit(c.id, c.sText);
        EXPECT_EQ(w.messages.waitCursorShows - nShows, c.bRelinks ? 2 : 0) << c.sText;
        // Each cursor shown must have been taken down again by the time the edit returns, or the
        // application would stay in its waiting state.
        EXPECT_EQ(GetWaitCursorCount(), 0);
    }
}

TEST(PropertyEdits, NothingChosenChangesNothing)
{
    PaneWorld w;
    CTool* a = w.Gear();
    CTool* b = w.Gear();
    // The two items now differ in this property. Committing the empty option must not level them:
    // a stays unflipped, b stays flipped, and no undo step is left for an edit that did nothing.
    b->m_bFlipped = true;
    w.Show({a, b});
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    w.Edit(PROP_FLIPPED, "");
    EXPECT_FALSE(a->m_bFlipped);
    EXPECT_TRUE(b->m_bFlipped);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo);

    auto* pText = w.Add<CText>();
    // An empty text is no way to clear a text item: the commit is dropped and the old words stay.
    pText->m_sText = "keep";
    w.Show({pText});
    w.Edit(PROP_TEXT, "");
    EXPECT_EQ(pText->m_sText, "keep");

    // A colour cell still showing that the items differ applies nothing.
    auto* r1 = w.Add<CShapeRectangle>();
    auto* r2 = w.Add<CShapeRectangle>();
    r1->m_iBorderColor = 0x0000FF;
    r2->m_iBorderColor = 0xFF0000;
    w.Show({r1, r2});
    // Built by hand, because the mixed flag travels in the edit beside the colour and has to be
    // set here.
    CPropertyEdit edit;
    edit.m_id = PROP_LINE_COLOR;
    // The same colour value is sent twice. Only m_bMixed tells the two cases apart, so code that
    // applies colours must test the flag and must not treat a colour value as meaning "items
    // differ".
    edit.m_crColour = 0x10000;
    edit.m_bMixed = true;
    w.model.OnPropertyChanged(edit);
    EXPECT_EQ(r1->m_iBorderColor, 0x0000FF);
    EXPECT_EQ(r2->m_iBorderColor, 0xFF0000);
    // ... while 0x10000 chosen as a colour is that colour, and a border appears to show it.
    r1->m_iBorderWidth = 0;
    w.Show({r1});
    edit.m_bMixed = false;
    // The width was set to 0 above, where a new line colour could not be seen, so applying the
    // colour also raises the width to 1.
    w.model.OnPropertyChanged(edit);
    EXPECT_EQ(r1->m_iBorderColor, 0x10000);
    EXPECT_EQ(r1->m_iBorderWidth, 1);
}

TEST(PropertyEdits, ForcesInTheDisplayUnitOrTheTypedOne)
{
    PaneWorld w;
    CTool* p = w.Gear();
    // With kilonewtons on display a bare 2 means 2 kN and is stored as 2000 N, and the cell reads
    // back in the same unit. The weight typed with its own kg ignores the display unit: 50 kg is
    // stored as 490.5 N.
    w.frame.m_iForceDisplayUnits = UNITS_KN;
    w.Show({p});
    w.Edit(PROP_STRENGTH, "2");
    EXPECT_DOUBLE_EQ(p->m_dStrength, 2000);
    EXPECT_EQ(w.model.GetView()[PROP_STRENGTH].m_sValue, "2 kN");
    w.Edit(PROP_WEIGHT, "50 kg");
    EXPECT_DOUBLE_EQ(p->m_dWeight, 490.5);
    w.Edit(PROP_FRICTION, "25");
    EXPECT_DOUBLE_EQ(p->m_dFriction, 0.25);
    w.Edit(PROP_ROTATION, "-90");
    EXPECT_EQ(p->m_iRotation, 270);
}

TEST(PropertyEdits, TextItemsStoreTheirRotationUprightAndTheirTextCut)
{
    PaneWorld w;
    auto* p = w.Add<CText>();
    w.Show({p});
    // A text item stores the typed angle plus 90, so 30 becomes 120. Code that reads m_iRotation
    // of a text directly has to allow for this offset; a gear item stores the angle as typed.
    w.Edit(PROP_ROTATION, "30");
    EXPECT_EQ(p->m_iRotation, 120);
    w.Edit(PROP_TEXT, "one\\ntwo");
    EXPECT_EQ(p->GetText(), "one\r\ntwo");
    // The stored line break is turned back into backslash and n for the cell, so committing the
    // shown text again gives the same text.
    EXPECT_EQ(w.model.GetView()[PROP_TEXT].m_sValue, "one\\ntwo");
    w.Edit(PROP_TEXT, wxString('y', 2000));
    EXPECT_EQ(p->GetText().length(), static_cast<std::size_t>(MAX_TEXT_LENGTH));
}

TEST(PropertyEdits, EditsRememberTheLookOfTheNextNewItem)
{
    PaneWorld w;
    auto* pArrow = w.Add<CArrow>();
    w.Show({pArrow});
    w.Edit(PROP_STEM_WIDTH, "Widest");
    EXPECT_EQ(pArrow->m_enumArrowStemWidth, ARROW_STEM_WIDEST);
    // The default of -1 is none of the expected values, so the check fails if the edit wrote
    // nothing to the settings.
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Arrow Stem Width", -1), ARROW_STEM_WIDEST);

    auto* pText = w.Add<CText>();
    w.Show({pText});
    CPropertyEdit edit;
    edit.m_id = PROP_BORDER_COLOR;
    // A new text has no border, so choosing a border colour also gives it a size of 1, as the
    // checks below show.
    edit.m_crColour = 0x123456;
    w.model.OnPropertyChanged(edit);
    EXPECT_EQ(pText->m_iBorderColor, 0x123456);
    EXPECT_EQ(pText->m_iBorderSize, 1);
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Text Border Color", -1), 0x123456);

    // Each rope kind keeps its own colour for its next rope.
    CRope* pRope = w.RopeThrough({w.Gear()});
    CWebbing* pWebbing = w.RopeThrough<CWebbing>({w.Gear()});
    // Both kinds are selected together, so one commit has to colour both and write the setting of
    // each. The names must differ, or the next rope of one kind would take the colour last given
    // to the other.
    w.Show({pRope, pWebbing});
    w.Edit(PROP_ROPE_COLOR, "Red");
    EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_RED);
    EXPECT_EQ(pWebbing->m_enumRopeColor, ROPECOLOR_RED);
    EXPECT_NE(pRope->GetColorSettingName(), pWebbing->GetColorSettingName());
    EXPECT_EQ(w.settings.Store().GetInt("Settings", pWebbing->GetColorSettingName(), -1), ROPECOLOR_RED);
    // The five spaces of ropes that differ choose nothing.
    w.Edit(PROP_ROPE_COLOR, ROPE_COLOR_MIXED_TEXT);
    EXPECT_EQ(pRope->m_enumRopeColor, ROPECOLOR_RED);
}

TEST(PropertyEdits, ForceRelevantEditsDropTheCalculatedForces)
{
    PaneWorld w;
    CTool* pGear = w.Gear();
    w.RopeThrough({pGear});
    auto* pShape = w.Add<CShapeRectangle>();
    // The flag is set by hand to act as if forces were on show; no calculation runs. The fill
    // colour of a shape must leave it alone, while the edit of the gear item further down must
    // clear it.
    w.doc.m_bForcesCalculated = true;
    w.Show({pShape});
    CPropertyEdit edit;
    edit.m_id = PROP_FILL_COLOR;
    edit.m_crColour = 0x00FF00;
    w.model.OnPropertyChanged(edit);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);

    // The opacity row is listed for a fully opaque item only with this option on, and the gear
    // item is still opaque here.
    w.frame.m_bEnableOpacityProperty = 1;
    w.Show({pGear});
    w.Edit(PROP_OPACITY, "50%");
    EXPECT_DOUBLE_EQ(pGear->m_dOpacity, 0.5);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
}

TEST(PropertyEdits, APullerSettingRecalculatesShownForcesInOneSnapshot)
{
    PaneWorld w;
    CTool* pHand = w.Gear("Hand");
    pHand->m_bIsPuller = true;
    w.RopeThrough({pHand});
    int nRuns = 0;
    int iUndoDuringRun = -1;
    // This stands in for the real calculation. It counts its runs, notes the undo option in force
    // while it runs, and sets the calculated flag again as a finished run would, which the check
    // after the edit relies on.
    w.model.m_fnCalculateForces = [&](CToskerDoc& doc) {
        ++nRuns;
        iUndoDuringRun = w.frame.m_iUndoOption;
        doc.m_bForcesCalculated = true;
    };
    w.Show({pHand});
    // Without shown forces nothing is recalculated.
    w.Edit(PROP_DIRECTION, "Pulling");
    EXPECT_EQ(pHand->m_iPullerMovement, PULLER_PULLING);
    EXPECT_EQ(nRuns, 0);

    w.doc.m_bForcesCalculated = true;
    // Taken after the first direction edit, so that edit's own undo step is not counted.
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    w.Edit(PROP_DIRECTION, "Releasing");
    EXPECT_EQ(nRuns, 1);
    // The undo option is 0 while forces are recalculated and back to 1 afterwards. The edit and
    // its recalculation thus share one snapshot, and one undo takes back both. A path that left
    // the option at 0 would fail the next check.
    EXPECT_EQ(iUndoDuringRun, 0);
    EXPECT_EQ(w.frame.m_iUndoOption, 1);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
    // The same value again changes nothing to recalculate.
    w.Edit(PROP_DIRECTION, "Releasing");
    EXPECT_EQ(nRuns, 1);
}

TEST(PropertiesPane, ToolbarEnablingFollowsTheSelection)
{
    PaneWorld w;
    CTool* a = w.Gear();
    CTool* b = w.Gear();
    // The columns follow the order of the checks below. With nothing selected only the
    // default-size and help buttons are enabled; a second item takes away the dialog but not the
    // lock.
    const struct
    {
        std::vector<CTool*> items;
        bool bCategorized, bAlphabetical, bDefault, bDialog, bLock, bHelp;
    } rows[] = {
        {{}, false, false, true, false, false, true},
        {{a}, false, true, true, true, true, true},
        {{a, b}, false, true, true, false, true, true},
    };
    for (const auto& r : rows)
    {
        w.Select({});
        // The flags are set on the items directly, with no Show in between, so the model has to
        // work out the enabling from the document's present selection and not from its last loaded
        // grid.
        for (CTool* p : r.items)
            p->m_bSelected = true;
        const CPropertiesPaneModel& m = w.model;
        SCOPED_TRACE(r.items.size());
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_CATEGORIZED), r.bCategorized);
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_ALPHABETICAL), r.bAlphabetical);
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_DEFAULT_SIZE), r.bDefault);
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_DIALOG), r.bDialog);
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_LOCK), r.bLock);
        EXPECT_EQ(m.IsCommandEnabled(ID_PROPS_HELP), r.bHelp);
    }
    // In alphabetical order the other order button is the one enabled.
    w.model.OnCommand(ID_PROPS_ALPHABETICAL);
    EXPECT_TRUE(w.model.IsCommandEnabled(ID_PROPS_CATEGORIZED));
    EXPECT_FALSE(w.model.IsCommandEnabled(ID_PROPS_ALPHABETICAL));
}

TEST(PropertiesPane, LockHelpAndDefaults)
{
    PaneWorld w;
    CTool* pGear = w.Gear();
    w.Show({pGear});
    // The first request comes while the item has no page set and opens the pane's own page. The
    // second comes after the item got one. The list checks both the pages and their order.
    w.model.OnCommand(ID_PROPS_HELP);
    // With one item selected that has its own page, the item's page opens.
    pGear->m_sHelpURL = "pulley.php";
    w.model.OnCommand(ID_PROPS_HELP);
    EXPECT_EQ(w.model.helpPages, (std::vector<wxString>{"properties_pane.php", "pulley.php"}));
    w.model.OnCommand(ID_PROPS_DIALOG);
    EXPECT_EQ(w.model.dialogs, 1);

    pGear->m_iRotation = 30;
    pGear->m_iUserSizingPercentageWidth = pGear->m_iUserSizingPercentageHeight = 150;
    const int nUndo = w.doc.m_UndoStore.GetUndoCount();
    // The default-size command takes back the rotation as well as the size, and the whole reset is
    // one undo step.
    w.model.OnCommand(ID_PROPS_DEFAULT_SIZE);
    EXPECT_EQ(pGear->m_iRotation, 0);
    EXPECT_EQ(pGear->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);

    // Locking deselects: the grid empties.
    w.model.OnCommand(ID_PROPS_LOCK);
    // Locking through the toolbar also changes the selection, so code that runs after this command
    // cannot count on the item still being selected.
    EXPECT_TRUE(pGear->m_bLocked);
    EXPECT_FALSE(w.model.GetView()[GROUP_APPEARANCE].m_bShown);
}

TEST(PropertiesPane, KeysForTheWorkspace)
{
    // A true first argument moves the focus to the view. Otherwise the code in the second decides:
    // 2 and 12 go on to the view, 1 and 13 stay with the pane. A code of 0 goes on only when the
    // third argument is true.
    EXPECT_EQ(ClassifyPaneKey(true, 0, false), PaneKeyAction::FocusView);
    EXPECT_EQ(ClassifyPaneKey(false, 1, false), PaneKeyAction::Keep);
    EXPECT_EQ(ClassifyPaneKey(false, 2, false), PaneKeyAction::PassToView);
    EXPECT_EQ(ClassifyPaneKey(false, 12, false), PaneKeyAction::PassToView);
    EXPECT_EQ(ClassifyPaneKey(false, 13, false), PaneKeyAction::Keep);
    EXPECT_EQ(ClassifyPaneKey(false, 0, true), PaneKeyAction::PassToView);
    EXPECT_EQ(ClassifyPaneKey(false, 0, false), PaneKeyAction::Keep);
}

}
