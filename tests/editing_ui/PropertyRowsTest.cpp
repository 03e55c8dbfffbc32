// The catalogue's rows, each walked once: every row is complete for its kind, and every row is
// listed for an item of its kind and not for another, reads the item's value, and puts a
// committed value into the item so that the pane reads it back.
#include "editing_ui/PaneTestWorld.h"

#include "editing_ui/ForceLabelTexts.h"
#include "editing_ui/PropertyRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using kvtest::PaneWorld;

namespace {

// Groups and information rows take no committed value, so the test of the cases stops after their
// listing check.
bool IsEditable(PropKind kind) { return kind != PropKind::Group && kind != PropKind::Info; }

TEST(PropertyRows, EveryRowIsCompleteForItsKind)
{
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        const CPropertyRow& row = *def.m_pRow;
        SCOPED_TRACE(def.m_sLabel);
        // Compared by address: the definition must point at the very row that the lookup by id
        // returns, not at an equal copy.
        EXPECT_EQ(&row, &GetPropertyRow(def.m_id));
        EXPECT_FALSE(def.m_sLabel.empty());
        const bool bOptions = def.m_kind == PropKind::List || def.m_kind == PropKind::RopeColour;
        EXPECT_EQ(row.m_fnOptions != nullptr, bOptions);
        // An initial value that is not among the options could never be picked again from the
        // list. Rows without an initial value are passed over.
        if (bOptions && !def.m_sInitial.empty())
            EXPECT_NE(std::find(def.m_options.begin(), def.m_options.end(), def.m_sInitial), def.m_options.end());
        if (def.m_kind == PropKind::Group)
        {
            // A group decides whether it is listed and does nothing else. A reader or an apply
            // function on a group row would be a mistake in the table.
            EXPECT_TRUE(row.m_fnShows);
            EXPECT_FALSE(row.m_fnRead || row.m_fnReadColour || row.m_fnApply);
        }
        else if (def.m_kind == PropKind::Info)
        {
            // Listed with its sub-group of Information, which fills it.
            EXPECT_TRUE(IsInInformationGroup(def.m_id));
            EXPECT_NE(def.m_parent, GROUP_INFORMATION);
            EXPECT_FALSE(row.m_fnShows || row.m_fnRead || row.m_fnReadColour || row.m_fnApply || row.m_fnDress);
        }
        else
        {
            EXPECT_FALSE(IsInInformationGroup(def.m_id));
            EXPECT_FALSE(def.m_sDescription.empty());
            EXPECT_TRUE(row.m_fnShows);
            EXPECT_TRUE(row.m_fnApply);
            // An editable row has one reader and not both: a colour row gives a colour and the
            // others give text. The pane test below picks the cell's field by the same rule.
            const bool bColour = def.m_kind == PropKind::Colour;
            EXPECT_EQ(row.m_fnReadColour != nullptr, bColour);
            EXPECT_EQ(row.m_fnRead != nullptr, !bColour);
        }
    }
}

CTool* Rectangle(PaneWorld& w)
{
    // The red border of width 1 is set here so that the line rows have known starting values:
    // "ff0000" and "1 pixel" in the cases below.
    auto* p = w.Add<CShapeRectangle>();
    p->m_iBorderColor = 0x0000FF;
    p->m_iBorderWidth = 1;
    return p;
}

CTool* Puller(PaneWorld& w, bool bEndOnly = false)
{
    CTool* p = w.Gear("Hand");
    p->m_bIsPuller = true;
    // The attribute is added to those the item has, so the puller differs from the plain one in
    // this respect only.
    if (bEndOnly)
        p->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
    return p;
}

// A gear item whose ropes may run either way round it, with a rope through it.
CTool* Reversible(PaneWorld& w)
{
    CTool* p = w.Gear();
    // All rope attributes are cleared and two separate vertical rope points are given, so that the
    // ropes can run either way. The rope must be there as well, since the row is checked for an
    // item with a rope through it.
    p->m_uiRopeAttribs = 0;
    p->m_ptVerticalRopePoint1 = CPoint(0, -10);
    p->m_ptVerticalRopePoint2 = CPoint(0, 10);
    w.RopeThrough({p});
    return p;
}

CTool* TextItem(PaneWorld& w)
{
    auto* p = w.Add<CText>();
    p->m_sText = "first";
    return p;
}

using Make = std::function<CTool*(PaneWorld&)>;
const Make kGear = [](PaneWorld& w) { return w.Gear(); };
// The gear item is made only to give the rope something to run through; the rope is what the case
// is about.
const Make kRope = [](PaneWorld& w) -> CTool* { return w.RopeThrough({w.Gear()}); };
const Make kRectangle = Rectangle;
const Make kArrow = [](PaneWorld& w) -> CTool* { return w.Add<CArrow>(); };
const Make kLine = [](PaneWorld& w) -> CTool* { return w.Add<CShapeLine>(); };
const Make kText = TextItem;
const Make kPuller = [](PaneWorld& w) { return Puller(w); };

// Colour cells compare as the pane shows them: "rrggbb".
COLORREF Colour(const char* sHex)
{
    // The text has red first, while a COLORREF has red in its lowest byte, so the bytes change
    // places: "0000ff" becomes RGB(0, 0, 255), which is 0xFF0000. The applied checks compare with
    // values in that second order.
    const unsigned long n = std::stoul(sHex, nullptr, 16);
    return RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

// The members are filled in order. The group cases stop after the second maker, which leaves the
// three texts null and the check empty; the test must not touch those for a group.
struct RowCase
{
    PropId id;
    Make make;        // an item of a kind the row is listed for
    Make other;       // one it is not listed for
    const char* sBefore;   // the cell's value for the item as made
    const char* sTyped;    // the value committed
    const char* sAfter;    // the cell's value afterwards
    std::function<bool(CTool*)> applied;   // the item holds the committed value
};

template <class T>
T* As(CTool* p)
{
    // The cast yields null for an item of another class, and the checks use the result at once. A
    // case that uses As therefore needs a maker that returns that class.
    return dynamic_cast<T*>(p);
}

// Weights and strengths are stored in newtons and shown in whole pounds here: 50 kg is 490.5 N,
// shown as 110 lb, and 2 kN is 2000 N, shown as 450 lb. A bare 1000 for the maximum force is taken
// as pounds and stored as about 4448.22 N. Cells add their own suffix, so a typed 150 reads back
// as 150%, and 3 as "3 pixels".
const RowCase kRowCases[] = {
    // Groups: listed for their kinds only; they hold no value.
    {GROUP_APPEARANCE, kGear, [](PaneWorld& w) { CTool* p = w.Gear(); p->m_bLocked = true; return p; }},
    {GROUP_FORCES, kGear, kText},
    {GROUP_PULL_RELEASE, kPuller, kGear},
    {GROUP_TEXT, kText, kGear},
    {GROUP_INFORMATION, kGear, kArrow},
    {GROUP_FORCE_INFO, kGear, kArrow},
    {GROUP_CONNECTION_INFO, kGear, kArrow},
    {GROUP_ROPE_INFO, kRope, kGear},

    {PROP_SIZE, kGear, kRectangle, "100%", "150%", "150%",
     [](CTool* p) { return p->m_iUserSizingPercentageWidth == 150 && p->m_iUserSizingPercentageHeight == 150; }},
    {PROP_HEIGHT, kRectangle, kGear, "100%", "150", "150%",
     [](CTool* p) { return p->m_iUserSizingPercentageWidth == 100 && p->m_iUserSizingPercentageHeight == 150; }},
    {PROP_WIDTH, kRectangle, kGear, "100%", "120", "120%",
     [](CTool* p) { return p->m_iUserSizingPercentageWidth == 120 && p->m_iUserSizingPercentageHeight == 100; }},
    {PROP_ROPE_SIZE, kRope, kGear, "100%", "150%", "150%",
     [](CTool* p) { return p->m_iUserSizingPercentageWidth == 150; }},
    {PROP_STEM_WIDTH, kArrow, kGear, "Medium", "Widest", "Widest",
     [](CTool* p) { return As<CArrow>(p)->m_enumArrowStemWidth == ARROW_STEM_WIDEST; }},
    {PROP_HEAD_LENGTH, kArrow, kLine, "Medium", "Longest", "Longest",
     [](CTool* p) { return As<CArrow>(p)->m_enumArrowHeadLength == CArrow::GetHeadLengthEnum("Longest"); }},
    {PROP_ARROW_STYLE, kArrow, kRectangle, "Tapered", "Straight", "Straight",
     [](CTool* p) { return As<CArrow>(p)->m_enumArrowStyle == CArrow::GetStyleEnum("Straight"); }},
    {PROP_ROTATION, kGear, kRope, "0\u00b0", "90", "90\u00b0", [](CTool* p) { return p->m_iRotation == 90; }},
    {PROP_FLIPPED, kGear, kRope, "No", "Yes", "Yes", [](CTool* p) { return p->m_bFlipped; }},
    {PROP_REVERSE_ROPES, Reversible, kGear, "No", "Yes", "Yes", [](CTool* p) { return p->m_bReverseRopeRouting; }},
    {PROP_ROPE_COLOR, kRope, [](PaneWorld& w) -> CTool* { return w.RopeThrough<CChain>({w.Gear()}); }, "Green",
     "Red", "Red", [](CTool* p) { return As<CRope>(p)->m_enumRopeColor == ROPECOLOR_RED; }},
    {PROP_LINE_WIDTH, kRectangle, kGear, "1 pixel", "3", "3 pixels",
     [](CTool* p) { return As<CShape>(p)->GetBorderWidth() == 3; }},
    {PROP_LINE_COLOR, kRectangle, kGear, "ff0000", "00ff00", "00ff00",
     [](CTool* p) { return As<CShape>(p)->GetBorderColor() == 0x00FF00; }},
    {PROP_LINE_STYLE, kRectangle, kGear, "Solid", "Dashed", "Dashed",
     [](CTool* p) { return As<CShape>(p)->GetBorderStyle() == 2; }},
    {PROP_FILL_COLOR, kRectangle, kLine, "ffffff", "0000ff", "0000ff",
     [](CTool* p) { return As<CShape>(p)->GetBackgroundColor() == 0xFF0000; }},
    {PROP_ARROWHEADS, kLine, kRectangle, "None", "Both", "Both",
     [](CTool* p) { return As<CShapeLine>(p)->m_enumArrowheads == ARROWHEADS_BOTH; }},
    // Listed where it is not opaque (or with the option): not for an opaque gear item.
    {PROP_OPACITY, [](PaneWorld& w) { CTool* p = w.Gear(); p->m_dOpacity = 0.5; return p; }, kGear, "50%", "25%",
     "25%", [](CTool* p) { return p->m_dOpacity == 0.25; }},
    {PROP_WEIGHT, kGear, kText, "0 lb", "50 kg", "110 lb", [](CTool* p) { return p->m_dWeight == 490.5; }},
    {PROP_STRENGTH, kGear, kText, "22481 lb", "2 kN", "450 lb", [](CTool* p) { return p->m_dStrength == 2000; }},
    {PROP_FRICTION, kGear, kPuller, "10%", "25", "25%", [](CTool* p) { return p->m_dFriction == 0.25; }},
    {PROP_SHOW_FORCES, kGear, kArrow, "Automatic", "Never", "Never",
     [](CTool* p) { return p->m_oForceLabelSettings.m_enumDisplayForces == GetDisplayForcesEnum("Never"); }},
    {PROP_DIRECTION, kPuller, kGear, "Automatic", "Pulling", "Pulling",
     [](CTool* p) { return p->m_iPullerMovement == PULLER_PULLING; }},
    {PROP_DISPLAY_ARROW, kPuller, kGear, "Yes", "No", "No", [](CTool* p) { return !p->m_bDisplayForceDirectionArrow; }},
    // A puller at a rope's end only has no segment to switch.
    {PROP_SWITCH_SEGMENT, kPuller, [](PaneWorld& w) { return Puller(w, true); }, "No", "Yes", "Yes",
     [](CTool* p) { return p->m_bPullerSwapSegment; }},
    {PROP_MAXIMUM_FORCE, kPuller, kGear, "2000 lb", "1000", "1000 lb",
     [](CTool* p) { return std::abs(p->m_dPullersMaxForce - 4448.2216152605) < 1e-6; }},
    // A text linked to gear is edited with the gear.
    {PROP_TEXT, kText,
     [](PaneWorld& w) {
         CTool* p = TextItem(w);
         // The first linkspot is filled in by hand with one link to an id, and no gear item is
         // made for it. The link data on the text alone must be enough to keep the text row off
         // the list.
         p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
         p->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
         p->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 5000;
         return p;
     },
     "first", "one\\ntwo", "one\\ntwo", [](CTool* p) { return As<CText>(p)->GetText() == "one\r\ntwo"; }},
    {PROP_FONT_SIZE, kText, kGear, "12 point", "20", "20 point",
     [](CTool* p) { return As<CText>(p)->m_iFontSize == 20; }},
    {PROP_FONT_WEIGHT, kText, kGear, "Normal", "Bold", "Bold",
     [](CTool* p) { return As<CText>(p)->m_enumFontWeight == CText::GetFontWeightEnum("Bold"); }},
    {PROP_ALIGNMENT, kText, kGear, "Left", "Right", "Right",
     [](CTool* p) { return As<CText>(p)->m_enumAlignment == CText::GetAlignmentEnum("Right"); }},
    {PROP_TEXT_COLOR, kText, kGear, "000000", "ff0000", "ff0000",
     [](CTool* p) { return As<CText>(p)->m_iTextColor == 0x0000FF; }},
    {PROP_BORDER_SIZE, kText, kGear, "0 pixels", "2", "2 pixels",
     [](CTool* p) { return As<CText>(p)->m_iBorderSize == 2; }},
    // A border colour gives a text without a border one.
    {PROP_BORDER_COLOR, kText, kGear, "000000", "00ff00", "00ff00",
     [](CTool* p) { return As<CText>(p)->m_iBorderColor == 0x00FF00 && As<CText>(p)->m_iBorderSize == 1; }},
    {PROP_BACKGROUND_COLOR, kText, kGear, "ffffff", "0000ff", "0000ff",
     [](CTool* p) { return As<CText>(p)->m_iBackgroundColor == 0xFF0000; }},
};

TEST(PropertyRows, EachRowIsListedForItsKindsReadAndApplied)
{
    // Looking up an id that has no case creates a count of 0, so a missing case fails the check
    // just as a doubled one does. A new row in the catalogue therefore needs its case in the
    // table; information rows are exempt.
    std::map<PropId, int> nCases;
    for (const RowCase& c : kRowCases)
        ++nCases[c.id];
    for (const CPropertyDef& def : GetPropertyCatalogue())
        if (def.m_kind != PropKind::Info)
            EXPECT_EQ(nCases[def.m_id], 1) << def.m_sLabel << ": one case for each row";

    for (const RowCase& c : kRowCases)
    {
        const CPropertyDef& def = GetPropertyDef(c.id);
        SCOPED_TRACE(def.m_sLabel);
        PaneWorld w;
        // The unlisted item is made and shown first in the same world. The row must be off for it
        // and then come on for the right item, which also shows that Show refreshes the list of
        // rows.
        CTool* pOther = c.other(w);
        EXPECT_FALSE(w.Show({pOther})[c.id].m_bShown) << "listed for an item of another kind";
        CTool* p = c.make(w);
        // The cell is held by reference through the edit, and the same reference is read for the
        // value before and after. This works only while the view keeps its cells in place; a view
        // that rebuilt its storage on each change would leave it dangling.
        const CPropertyCell& cell = w.Show({p})[c.id];
        ASSERT_TRUE(cell.m_bShown);
        if (!IsEditable(def.m_kind))
            continue;
        const bool bColour = def.m_kind == PropKind::Colour;
        // It reads the cell anew at each call, so the same lambda serves before and after the
        // edit. Colours are turned into text, so one comparison covers all editable kinds.
        auto shown = [&] { return bColour ? FormatColourCell(cell.m_crValue) : cell.m_sValue; };
        // The expected texts are UTF-8, which matters for the degree sign of the rotation cells.
        EXPECT_EQ(shown(), wxString::FromUTF8(c.sBefore));

        CPropertyEdit edit;
        edit.m_id = c.id;
        if (bColour)
            edit.m_crColour = Colour(c.sTyped);
        else
            edit.m_sText = wxString::FromUTF8(c.sTyped);
        // Counted after both items are made and shown, so only the commit can add the one step
        // expected below.
        const int nUndo = w.doc.m_UndoStore.GetUndoCount();
        w.model.OnPropertyChanged(edit);
        // The item is checked apart from the cell: a pane that only echoed the typed text would
        // pass the cell check with the item left unchanged.
        EXPECT_TRUE(c.applied(p));
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nUndo + 1);
        // An edit must not take its own row off the list. The opacity case goes from 50% to 25%
        // for this reason: the item stays translucent, so its row stays listed.
        EXPECT_TRUE(w.model.GetView()[c.id].m_bShown);
        EXPECT_EQ(shown(), wxString::FromUTF8(c.sAfter));
    }
}

}
