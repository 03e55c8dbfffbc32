// The rows of the properties pane: each group and property once, with the items that show it,
// how its value is read and how a committed value is applied. The walk over the selection
// (PropertiesView.cpp) and the edit (PropertyEdits.cpp) only look rows up.
#include "editing_ui/PropertyCatalogue.h"

#include "editing_ui/ForceLabelTexts.h"
#include "editing_ui/PropertiesView.h"
#include "editing_ui/PropertyRow.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "platform/Settings.h"

#include <algorithm>
#include <iterator>

// This text is both a value and a list option: RopeColourOptions appends it, MixedText puts it in
// the cell, and ApplyRopeColour compares against it exactly. All of them must go on using this one
// constant.
const char* const ROPE_COLOR_MIXED_TEXT = "     ";

namespace {

using K = PropKind;
using Options = std::vector<wxString>;
// The parent of top-level groups. It lies just past the last valid PropId, which is what ends the
// climb through the parents in IsInInformationGroup.
const PropId kTop = PROP_COUNT;
const char* const kSettings = "Settings";

// enumRopeColor of each list position, dark to light within a hue.
const int kRopeColorOfPosition[ROPE_COLOR_OPTION_COUNT - 1] = {0, 5, 6, 15, 3, 14, 1, 2, 4, 8, 7, 16, 11, 12, 9, 10, 13};

// The leading empty option stands for items that differ, since an empty text is the mixed value of
// a list cell. The other option lists here begin with it for the same reason, except the rope
// colours, which have their own marker.
Options YesNoOptions() { return {"", "Yes", "No"}; }

// The options follow kRopeColorOfPosition, so an index in this list is also an index in that
// table: position 3 holds the name of colour 15. The mixed marker comes last, one past the end of
// the table, and so shifts no colour.
Options RopeColourOptions()
{
    Options options;
    for (int eColor : kRopeColorOfPosition)
        options.push_back(CRope::GetRopeColor(eColor));
    options.push_back(ROPE_COLOR_MIXED_TEXT);
    return options;
}

// The texts come from the same function that the Direction row reads its value with, so a shown
// movement matches its option letter for letter.
Options PullerMovementOptions()
{
    return {"", CTool::GetForcePullerMovement(PULLER_AUTOMATIC), CTool::GetForcePullerMovement(PULLER_PULLING),
            CTool::GetForcePullerMovement(PULLER_RELEASING), CTool::GetForcePullerMovement(PULLER_HOLDING)};
}

// --- Reading --------------------------------------------------------------------------------

wxString YesNo(bool b) { return b ? "Yes" : "No"; }
wxString Pixels(int n) { return wxString::Format("%d pixel%s", n, CHelpers::GetPluralS(n)); }
// The rounding comes before the cast because the cast drops the fraction. An opacity of 0.29 times
// 100 is 28.999999999999996 as a double, which would otherwise show as 28%.
wxString Percent(double d) { return wxString::Format("%d%%", static_cast<int>(CToskerMath::Round(d, 1))); }
// The unit comes from the options, and the rows that parse a typed force take it from the options
// as well. Reading and applying must agree on it, or a value committed unchanged would be taken in
// another unit.
wxString Force(const CPropertyItem& i, double dNewtons)
{
    return CToskerMath::FormatForce(dNewtons, i.m_options.m_iUnits, true, false);
}

// A value the item never holds: reported, and the cell shows the mixed marker.
void ReportUnhandledCase(const char* pszWhat)
{
    PostMsg(false, wxString::Format("Unhandled case (%s)", pszWhat), "An \"invalid case\" error occurred.",
            POSTMSG_ERROR, "", true);
}

// A broken rule of the rows themselves, recorded only.
void CheckConsistent(bool bHolds, const CHere& here = CHere())
{
    if (!bHolds)
        PostAssertion("ASSERT() failed.", here);
}

// The case numbers are the stored style values. The Line Style row turns text back into them
// through the order of its ListIndex list, so both places have to change together. An unknown
// number is reported and gives the empty text.
wxString LineStyleText(int eStyle)
{
    switch (eStyle)
    {
    case 0: return "Solid";
    case 1: return "Dotted";
    case 2: return "Dashed";
    default: ReportUnhandledCase("enumShapeLineStyle"); return "";
    }
}

wxString ArrowheadsText(int eArrowheads)
{
    // The bounds are checked before the lookup, so GetArrowheadsText is asked only for 0 to 3.
    // These are the positions of None, Starting, Ending and Both in the list that the Arrowheads
    // row applies with.
    if (eArrowheads < 0 || eArrowheads > 3)
    {
        ReportUnhandledCase("enumShapeLineArrowheads");
        return "";
    }
    return GetArrowheadsText(eArrowheads);
}

wxString RopeColourText(const CPropertyItem& i)
{
    // A rope gives its own colour and other items their knot colour. The row's show rule lets
    // through just ropes and knots without a rope, so the second case is such a knot.
    const CRope* pColoured = i.m_p->IsRope() ? i.m_pRope : nullptr;
    return CRope::GetRopeColor(pColoured ? pColoured->m_enumRopeColor : i.m_p->GetKnotColor());
}

// --- Which items show a row -----------------------------------------------------------------

bool OnlyWithItsRows(const CPropertyItem&) { return false; }
// A locked item counts as not sizable, which takes Size, Height and Width off the list for it.
bool Sizable(const CTool* p) { return p->m_bAllowSizing && !p->m_bLocked; }
// KeepsAspect and TwoSizes exclude each other for one item. With one item of each sort selected,
// the first rules out Height and Width and the second rules out Size, so none of the three is
// listed.
bool KeepsAspect(const CPropertyItem& i) { return i.m_p->m_bKeepAspectRatio && Sizable(i.m_p); }
bool TwoSizes(const CPropertyItem& i) { return !i.m_p->m_bKeepAspectRatio && Sizable(i.m_p); }
// The typed pointers of CPropertyItem serve as the test of kind. The read functions use them
// without a null check, because the walk calls a reader only after the row's m_fnShows has
// accepted the item. A show rule that is loosened must therefore still cover what its reader
// dereferences.
bool IsArrow(const CPropertyItem& i) { return i.m_pArrow != nullptr; }
bool IsBorderedShape(const CPropertyItem& i) { return i.m_pShape && !i.m_bSpray; }
bool IsLine(const CPropertyItem& i) { return i.m_pLine != nullptr; }
bool IsForceRelevant(const CPropertyItem& i) { return i.m_p->CanHaveStrength(); }
bool IsPuller(const CPropertyItem& i) { return i.m_p->m_bIsPuller; }
// A text linked to gear is the gear's label, edited with the gear.
bool IsFreeText(const CPropertyItem& i) { return i.m_pText && i.m_p->m_oLinkspots.GetLinkCount() == 0; }
// Shared by the show rule, the reading and the applying side of the rope colour: a knot has a
// colour of its own to edit only while no rope runs through it.
bool IsKnotWithoutRope(const CTool* p) { return p->m_bIsKnot && p->GetRopeCount(true) == 0; }
// Every condition must hold. Equal minimum and maximum friction leave nothing to edit, and an item
// whose m_iRopesTo is 0 has no kind of rope to rub against.
bool HasFriction(const CPropertyItem& i)
{
    const CTool* p = i.m_p;
    return p->m_dFriction != NO_FRICTION && p->m_dMinimumFriction != p->m_dMaximumFriction && !p->m_bLocked &&
           !p->m_bIsPuller && p->m_iRopesTo != 0;
}

// --- How the selection dresses a row --------------------------------------------------------

bool AllArrowsOrLines(const CSelectionFacts& s) { return s.m_nItems > 0 && s.m_bAllArrowsOrLines; }

// Arrows and lines are drawn along their length: their width is their length, their height
// their width.
void DressWidth(CPropertyCell& cell, const CSelectionFacts& s)
{
    // Both labels are written on each update because the cell outlives the selection: "Length" set
    // for an arrow would otherwise remain when a carabiner-like item is selected next. The plain
    // description is fetched from the catalogue for the same reason.
    const bool b = AllArrowsOrLines(s);
    cell.m_sLabel = b ? "Length" : "Width";
    cell.m_sDescription = b ? wxString("The length of the selected item.") : GetPropertyDef(PROP_WIDTH).m_sDescription;
}

void DressHeight(CPropertyCell& cell, const CSelectionFacts& s)
{
    // Lines don't show this row at all, so the label "Width" is seen for arrows. A selection of
    // nothing but lines still gets the label, on a hidden cell.
    const bool b = AllArrowsOrLines(s);
    cell.m_sLabel = b ? "Width" : "Height";
    cell.m_sDescription = b ? wxString("The width of the selected item.") : GetPropertyDef(PROP_HEIGHT).m_sDescription;
}

void DressRopeColour(CPropertyCell& cell, const CSelectionFacts& s)
{
    // A hidden cell keeps the value of an earlier update, so neither the strip nor the check below
    // would say anything about the present selection.
    if (!cell.m_bShown)
        return;
    const CTool* pLast = s.m_pLast;
    // The strip for webbing is also used for a knot that takes webbing but not round rope. Just
    // the one item in m_pLast is looked at, and a knot that takes both kinds gets the rope strip.
    const bool bWebbingKnot = pLast && pLast->m_bIsKnot && (pLast->m_iRopesTo & ROPESTYLE_WEBBING) &&
                              !(pLast->m_iRopesTo & ROPESTYLE_ROUND);
    cell.m_iBitmapID = s.m_bAllWebbing || bWebbingKnot ? IDB_WEBBING_COLOR_STRIP : IDB_ROPE_COLOR_STRIP;
    const auto& options = GetPropertyDef(PROP_ROPE_COLOR).m_options;
    // The cell's text has to be one of the list's options. The mixed marker passes too, because it
    // is itself an option.
    CheckConsistent(std::find(options.begin(), options.end(), cell.m_sValue) != options.end());
}

// --- Applying -------------------------------------------------------------------------------

int ClampInt(int v, int lo, int hi) { return static_cast<int>(CToskerMath::Clamp(v, lo, hi)); }

// The result is used as an enum value, so callers must pass the texts in enum order and not in the
// order of the drop-down list. In {"Solid", "Dotted", "Dashed"}, "Dashed" gives 2. A text that is
// not in the list, such as the empty one, gives -1, which callers have to test for.
int ListIndex(const wxString& sText, std::initializer_list<const char*> options)
{
    int k = 0;
    for (const char* o : options)
    {
        if (sText == o)
            return k;
        ++k;
    }
    return -1;
}

// A new size keeps the item centred where its old box was.
void Resize(CPropertyTarget& t, int iWidth, int iHeight)
{
    CTool* p = t.m_p;
    // The box is taken before the percentages change, because afterwards the old centre could no
    // longer be found. The repositioning below works from it.
    CBox old;
    p->GetRotatedBox(&old, {.bClient = true});
    // Links are redone only when the setter reports a change. The repositioning that follows runs
    // either way.
    if (p->SetUserSizingPercentages(iWidth, iHeight))
        t.m_effect.m_bRelink = true;
    p->RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, -5);
}

// The limits belong to the item, so one typed number can end up different across a selection: 500
// becomes 200 for an item with a maximum of 200 and 300 for one with a maximum of 300. The Size
// row passes this result for both directions, which keeps the two percentages equal as the walk
// expects.
int TypedWidth(const CPropertyTarget& t)
{
    return ClampInt(t.m_iTyped, t.m_p->GetMinimumUserSizingPercentageWidth(),
                    t.m_p->GetMaximumUserSizingPercentageWidth());
}

// Height has limits of its own. The Height and Width rows change one direction each and hand the
// other percentage back to Resize as it stands.
int TypedHeight(const CPropertyTarget& t)
{
    return ClampInt(t.m_iTyped, t.m_p->GetMinimumUserSizingPercentageHeight(),
                    t.m_p->GetMaximumUserSizingPercentageHeight());
}

void Rotate(CPropertyTarget& t)
{
    CTool* p = t.m_p;
    // The angle is parsed from the text and not taken from m_iTyped. For a text item 90 is added
    // before storing: an angle of 30 is stored as 120, and the Rotation row subtracts 90 again to
    // show 30. Changing one side alone would turn a text each time its value is committed.
    const int iAngle = ParseRotationEdit(t.m_sText);
    CBox old;
    // As in Resize, the old box must be read before the setter runs, since it is what the new
    // position is worked out from.
    p->GetRotatedBox(&old, {.bClient = true});
    // A text stands upright at 90 degrees.
    if (p->SetRotation(p->IsText() ? iAngle + 90 : iAngle))
        t.m_effect.m_bRelink = true;
    p->RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, -5);
}

// An arrow's look goes straight into its field and is remembered for the next new arrow.
void ApplyArrowLook(CPropertyTarget& t, int CArrow::*pField, int (*fnEnum)(const wxString&), const char* pszSetting)
{
    // One function serves the three arrow rows. Each passes the field to write, the function that
    // turns an option's text into that field's enum, and the name of the setting, and these three
    // must belong together.
    if (!t.m_pArrow)
        return;
    const int v = fnEnum(t.m_sText);
    // When ChangeField reports no change, the remembered setting, the image box and the pane are
    // all left alone.
    if (!t.m_p->ChangeField(t.m_pArrow->*pField, v))
        return;
    GetSettings().SetInt(kSettings, pszSetting, v);
    // The field was written directly, without a setter that would do this, so the image box has to
    // be brought up to date here.
    t.m_p->UpdateMainImageBox();
    t.m_effect.m_bRefreshPane = true;
}

void ApplyRopeColour(CPropertyTarget& t)
{
    const wxString& sText = t.m_sText;
    CTool* p = t.m_p;
    if (sText.empty())
        PostAssertion("ASSERT() failed.");
    // Neither text names a colour. Committing the marker for a black and a red rope thus leaves
    // them black and red.
    if (sText.empty() || sText == ROPE_COLOR_MIXED_TEXT)
        return;
    // GetRopeColor is overloaded: given a text it returns the colour's number, given a number it
    // returns the text, as RopeColourText uses it.
    const int eColor = CRope::GetRopeColor(sText);
    // The cast gives null both when the item has no rope and when what it has is not a CRope, so
    // these cases fall through to the knot test. For an item on a rope the whole rope is
    // recoloured, not the item alone.
    if (auto* pRope = dynamic_cast<CRope*>(p->GetRopeOrDotsRope()))
    {
        // The setter also recolours the rope's knots and remembers the colour under the rope
        // kind's own key for its next new rope.
        pRope->SetRopeColor(eColor);
    }
    else if (IsKnotWithoutRope(p))
        p->SetKnotColor(eColor, /*bForce=*/false);
    else
        PostMsg(false,
                wxString::Format("This item doesn't support rope colors (\"%s\" #%d).", p->GetName(true), p->m_lID), "",
                POSTMSG_BETA, "", false);
}

// A puller's setting changes what the solver finds: shown forces are calculated again.
void ApplyPullerFlag(CPropertyTarget& t, bool CTool::*pFlag)
{
    // A text other than "Yes" counts as false. Only a real change asks for a recalculation, so
    // committing the same value again costs nothing.
    if (t.m_p->ChangeField(t.m_p->*pFlag, t.m_sText == "Yes"))
        t.m_effect.m_bRecalculate = true;
}

// The text grows or shrinks about its alignment point.
void ApplyFontWeight(CPropertyTarget& t)
{
    CText* pText = t.m_pText;
    if (!pText)
        return;
    const int e = CText::GetFontWeightEnum(t.m_sText);
    // Leaving here keeps an unchanged weight from moving the text or refreshing the pane.
    if (e == pText->m_enumFontWeight)
        return;
    CBox old;
    // Has to come before the weight changes, as the text's box depends on its weight.
    pText->GetRotatedBox(&old, {.bClient = true});
    t.m_p->ChangeField(pText->m_enumFontWeight, e);
    // The anchor follows the alignment, so that the edge or centre the text is aligned to stays
    // where it is while the rest gives way.
    const int iAnchor = pText->GetStationaryPointFromTextAlignment();
    // The order matters: the midline and image box are brought up to the new weight first, and the
    // repositioning then compares the new geometry with the old box.
    pText->UpdateMidlineAndRopePoints();
    pText->UpdateMainImageBox();
    pText->RepositionAfterSizingOrRotating(iAnchor, &old, 0);
    t.m_effect.m_bRefreshPane = true;
}

void ApplyTextBorderColour(CPropertyTarget& t)
{
    CText* pText = t.m_pText;
    // With m_bMixed set, the edit carries no meaningful colour, so nothing may be stored from it.
    if (!pText || t.m_edit.m_bMixed)
        return;
    // The colour is remembered in the settings only when it differs from the item's present one.
    // The width check below runs in both cases, so choosing the same colour again still gives a
    // borderless text a border.
    if (t.m_p->ChangeField(pText->m_iBorderColor, static_cast<int>(t.m_edit.m_crColour)))
        GetSettings().SetInt(kSettings, "Text Border Color", pText->m_iBorderColor);
    // A border colour means a border: one of no width gets one.
    if (pText->m_iBorderSize < 1)
        pText->SetBorderSize(1);
}

// The items store colours as int, hence the cast. The value has a meaning only while the edit is
// not mixed, so each caller tests m_bMixed before using it.
int ChosenColour(const CPropertyTarget& t) { return static_cast<int>(t.m_edit.m_crColour); }

// --- The rows -------------------------------------------------------------------------------

// Kept long on purpose: it is the table, one row per cell in display order.
constexpr CPropertyRow kRows[] = {
    {.m_id = GROUP_APPEARANCE, .m_parent = kTop, .m_kind = K::Group, .m_pszLabel = "Appearance",
     .m_fnShows = OnlyWithItsRows},
    {.m_id = PROP_SIZE, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Size",
     .m_pszDescription = "The size of the selected item. You can also drag the item's sizing handles.",
     .m_fnShows = [](const CPropertyItem& i) { return KeepsAspect(i) && !i.m_pLine && !i.m_bSpray; },
     // A rope's size in percent gives way to its size as a diameter.
     .m_fnAlso = [](const CSelectionFacts& s) { return !s.Lists(PROP_ROPE_SIZE); },
     .m_fnDress =
         [](CPropertyCell& cell, const CSelectionFacts& s) {
             // One rope among the items is enough for "Size (%)", which tells this percentage
             // apart from the diameter of the rope size row. The label is set on each update, so
             // it also returns to "Size".
             cell.m_sLabel = s.m_bAnyRope ? "Size (%)" : "Size";
             // Size may not be listed together with a selection that holds Height or Width.
             // KeepsAspect and TwoSizes guarantee this, and the check would record a change that
             // breaks it.
             CheckConsistent(!cell.m_bShown || !(s.m_held[PROP_HEIGHT] || s.m_held[PROP_WIDTH]));
         },
     .m_fnRead =
         [](const CPropertyItem& i) {
             // The two percentages should be equal for an item that keeps its aspect ratio, so the
             // mean is simply that value: 80 and 80 give 80%. The walk records it when they
             // differ.
             return Percent((i.m_p->m_iUserSizingPercentageWidth + i.m_p->m_iUserSizingPercentageHeight) * 0.5);
         },
     .m_fnApply = [](CPropertyTarget& t) { Resize(t, TypedWidth(t), TypedWidth(t)); },
     .m_pszRelinkOperation = "Resizing"},
    {.m_id = PROP_HEIGHT, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Height",
     .m_pszDescription = "The height of the selected item. You can also drag the item's sizing handles.",
     .m_fnShows = [](const CPropertyItem& i) { return TwoSizes(i) && !i.m_pLine && !i.m_bSpray; },
     .m_fnDress = DressHeight,
     .m_fnRead = [](const CPropertyItem& i) { return wxString::Format("%d%%", i.m_p->m_iUserSizingPercentageHeight); },
     .m_fnApply = [](CPropertyTarget& t) { Resize(t, t.m_p->m_iUserSizingPercentageWidth, TypedHeight(t)); },
     .m_pszRelinkOperation = "Resizing"},
    {.m_id = PROP_WIDTH, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Width",
     .m_pszDescription = "The width of the selected item. You can also drag the item's sizing handles.",
     .m_fnShows =
         [](const CPropertyItem& i) { return TwoSizes(i) && !i.m_bSpray && !i.m_p->IsHose() && !i.m_p->IsHoseDot(); },
     .m_fnDress = DressWidth,
     .m_fnRead = [](const CPropertyItem& i) { return wxString::Format("%d%%", i.m_p->m_iUserSizingPercentageWidth); },
     .m_fnApply = [](CPropertyTarget& t) { Resize(t, TypedWidth(t), t.m_p->m_iUserSizingPercentageHeight); },
     .m_pszRelinkOperation = "Resizing"},
    {.m_id = PROP_ROPE_SIZE, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Size (ERROR)",
     .m_pszDescription = "The size of the selected item in percent, mm, inches, etc.",
     .m_fnShows =
         [](const CPropertyItem& i) {
             // The test of m_pRope is what lets the reader below call it without a check of its
             // own.
             return i.m_pRope && (i.m_p->IsWebbing() || i.m_p->IsRoundRope() || i.m_p->IsHose());
         },
     // Diameters of one kind only: rope, webbing or hose.
     .m_fnAlso =
         [](const CSelectionFacts& s) {
             // The flags are added as numbers, so exactly one kind has to cover the whole
             // selection. With a sum of 0 this row is not listed, and the Size row, which gives
             // way only to this one, can appear with its percentage.
             return int(s.m_bAllWebbing) + int(s.m_bAllPlainRopes) + int(s.m_bAllHoses) == 1;
         },
     .m_fnDress =
         [](CPropertyCell& cell, const CSelectionFacts& s) {
             // The catalogue's label is a placeholder that is replaced whenever the cell is shown.
             // The last branch can name webbing without a test, because m_fnAlso has already made
             // sure that exactly one of the three flags is set.
             if (cell.m_bShown)
                 cell.m_sLabel = s.m_bAllHoses ? "Size (hose)" : s.m_bAllPlainRopes ? "Size (rope)" : "Size (webbing)";
         },
     .m_fnRead = [](const CPropertyItem& i) { return i.m_pRope->GetDiameterStringFromSizePercent(); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The reader runs only behind the show rule, whereas this function tests the pointer
             // itself and leaves an item that is not a rope unchanged.
             if (t.m_pRope)
                 t.m_pRope->SetSizePercentFromDiameter(t.m_sText);
         }},
    {.m_id = PROP_STEM_WIDTH, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Stem Width",
     .m_fnOptions = [] { return Options{"", "Narrow", "Medium", "Wide", "Widest"}; },
     .m_pszDescription = "The width of the arrow's \"stem.\"",
     .m_fnShows = IsArrow,
     .m_fnRead = [](const CPropertyItem& i) { return CArrow::GetStemWidthString(i.m_pArrow->m_enumArrowStemWidth); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The enum function must be the inverse of the one the reader uses, so that a shown
             // text can be committed back to the same value.
             ApplyArrowLook(t, &CArrow::m_enumArrowStemWidth, CArrow::GetStemWidthEnum, "Arrow Stem Width");
         }},
    {.m_id = PROP_HEAD_LENGTH, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Head Length",
     .m_fnOptions = [] { return Options{"", "Short", "Medium", "Long", "Longest"}; },
     .m_pszDescription = "The length of the arrow's \"head.\"",
     .m_fnShows = IsArrow,
     .m_fnRead = [](const CPropertyItem& i) { return CArrow::GetHeadLengthString(i.m_pArrow->m_enumArrowHeadLength); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Each arrow look has its own setting name, so changing the head length leaves the
             // remembered stem width as it was.
             ApplyArrowLook(t, &CArrow::m_enumArrowHeadLength, CArrow::GetHeadLengthEnum, "Arrow Head Length");
         }},
    {.m_id = PROP_ARROW_STYLE, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Arrow Style",
     .m_fnOptions = [] { return Options{"", "Straight", "Tapered"}; },
     .m_pszDescription = "The style of the arrow, either straight or tapered.\"",
     .m_fnShows = IsArrow,
     .m_fnRead = [](const CPropertyItem& i) { return CArrow::GetStyleString(i.m_pArrow->m_enumArrowStyle); },
     .m_fnApply =
         [](CPropertyTarget& t) { ApplyArrowLook(t, &CArrow::m_enumArrowStyle, CArrow::GetStyleEnum, "Arrow Style"); }},
    {.m_id = PROP_ROTATION, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Rotation",
     .m_pszDescription =
         "The rotation angle of the selected item. You can also drag the item's blue rotation handle.",
     .m_fnShows = [](const CPropertyItem& i) { return i.m_p->CanRotate(); },
     .m_fnRead =
         [](const CPropertyItem& i) {
             const CTool* p = i.m_p;
             // The counterpart of Rotate: a text stored at 90 shows an angle of 0, other items
             // show the stored angle as it is.
             return CToskerMath::FormatAngle(p->IsText() ? p->m_iRotation - 90 : p->m_iRotation);
         },
     .m_fnApply = Rotate,
     .m_pszRelinkOperation = "Rotating"},
    {.m_id = PROP_FLIPPED, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Flipped",
     .m_fnOptions = YesNoOptions,
     .m_pszDescription = "Whether the selected item is flipped horizontally.",
     .m_fnShows = [](const CPropertyItem& i) { return i.m_p->m_bAllowFlipping && !i.m_p->m_bLocked; },
     .m_fnRead = [](const CPropertyItem& i) { return YesNo(i.m_p->m_bFlipped); },
     // The setter refreshes the pane itself.
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The result of the setter decides on relinking, so setting "Yes" on an item that is
             // reported as unchanged leaves its links alone.
             if (t.m_p->SetFlipped(t.m_sText == "Yes"))
                 t.m_effect.m_bRelink = true;
         },
     .m_pszRelinkOperation = "Flipping"},
    {.m_id = PROP_REVERSE_ROPES, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Reverse Ropes",
     .m_fnOptions = YesNoOptions,
     .m_pszDescription = "Whether the rope routing of the selected item is reversed.",
     .m_fnShows =
         [](const CPropertyItem& i) { return i.m_p->CanReverseRopeRouting() && i.m_p->GetRopeCount(true) != 0; },
     .m_fnRead = [](const CPropertyItem& i) { return YesNo(i.m_p->m_bReverseRopeRouting); },
     .m_fnApply =
         [](CPropertyTarget& t) { t.m_p->SetReverseRopeRouting(t.m_sText == "Yes"); }},
    {.m_id = PROP_ROPE_COLOR, .m_parent = GROUP_APPEARANCE, .m_kind = K::RopeColour, .m_pszLabel = "Color",
     .m_fnOptions = RopeColourOptions,
     .m_pszInitial = "Black",
     .m_pszDescription = "The color of the selected rope or webbing.",
     // A knot on a rope takes the rope's colour.
     .m_fnShows =
         [](const CPropertyItem& i) { return !i.m_p->IsChain() && (i.m_p->IsRope() || IsKnotWithoutRope(i.m_p)); },
     .m_fnDress = DressRopeColour,
     .m_fnRead = RopeColourText,
     .m_fnApply = ApplyRopeColour},
    {.m_id = PROP_LINE_WIDTH, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Line Width",
     .m_pszDescription = "The width of the border surrounding the selected item. (For \"line\" shapes, this is the "
                         "width of the line itself.)",
     .m_fnShows = IsBorderedShape,
     .m_fnRead = [](const CPropertyItem& i) { return Pixels(i.m_pShape->GetBorderWidth()); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The limits are asked of the shape itself, so the same typed width may be cut
             // differently for two selected shapes.
             if (CShape* pShape = t.m_pShape)
                 pShape->SetBorderWidth(
                     ClampInt(t.m_iTyped, pShape->GetMinimumBorderWidth(), pShape->GetMaximumBorderWidth()),
                     kRememberLook);
         }},
    {.m_id = PROP_LINE_COLOR, .m_parent = GROUP_APPEARANCE, .m_kind = K::Colour, .m_pszLabel = "Line Color",
     .m_pszDescription = "The color of the border surrounding the selected item. (For \"line\" shapes, this is the "
                         "color of the line itself.)",
     .m_fnShows = IsBorderedShape,
     .m_fnReadColour = [](const CPropertyItem& i) { return static_cast<COLORREF>(i.m_pShape->GetBorderColor()); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             CShape* pShape = t.m_pShape;
             // Items that differ give an edit without a usable colour. Returning here also skips
             // the width step below, so such an edit doesn't give a line to shapes that have none.
             if (!pShape || t.m_edit.m_bMixed)
                 return;
             // The colour goes in before the width, and both are passed with kRememberLook.
             pShape->SetBorderColor(ChosenColour(t), kRememberLook);
             // A line colour means a line: one of no width gets one.
             if (pShape->GetBorderWidth() < 1)
                 pShape->SetBorderWidth(1, kRememberLook);
         }},
    {.m_id = PROP_LINE_STYLE, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Line Style",
     .m_fnOptions = [] { return Options{"", "Dashed", "Dotted", "Solid"}; },
     .m_pszDescription = "The style of the line or border.",
     .m_fnShows = IsBorderedShape,
     .m_fnRead = [](const CPropertyItem& i) { return LineStyleText(i.m_pShape->GetBorderStyle()); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The list here is in the order of the stored values that LineStyleText reads, while
             // the drop-down list above has its own order. "Dashed" stands first there after the
             // empty entry, but is stored as 2. Sorting this list like the options would swap
             // solid and dashed.
             const int eStyle = ListIndex(t.m_sText, {"Solid", "Dotted", "Dashed"});
             // The empty option gives -1, as does an unknown text. This is recorded and the shape
             // keeps its style, since -1 must not reach the setter.
             if (!t.m_pShape || eStyle < 0)
                 PostAssertion("ASSERT() failed.");
             else
                 t.m_pShape->SetBorderStyle(eStyle);
         }},
    {.m_id = PROP_FILL_COLOR, .m_parent = GROUP_APPEARANCE, .m_kind = K::Colour, .m_pszLabel = "Fill Color",
     .m_pszDescription = "The color of the area inside the shape. Set this to white if you only want an outline.",
     .m_fnShows = [](const CPropertyItem& i) { return IsBorderedShape(i) && !i.m_pLine; },
     .m_fnReadColour = [](const CPropertyItem& i) { return static_cast<COLORREF>(i.m_pShape->GetBackgroundColor()); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // A mixed edit is skipped, which leaves each shape with its own fill.
             if (t.m_pShape && !t.m_edit.m_bMixed)
                 t.m_pShape->SetBackgroundColor(ChosenColour(t), kRememberLook);
         }},
    {.m_id = PROP_ARROWHEADS, .m_parent = GROUP_APPEARANCE, .m_kind = K::List, .m_pszLabel = "Arrowheads",
     .m_fnOptions = [] { return Options{"", "None", "Starting", "Ending", "Both"}; },
     .m_pszDescription = "The style of the line or border.",
     .m_fnShows = IsLine,
     .m_fnRead = [](const CPropertyItem& i) { return ArrowheadsText(i.m_pLine->m_enumArrowheads); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The positions 0 to 3 are the stored values, the same range ArrowheadsText accepts.
             // As with the line style, -1 is recorded and not stored.
             const int e = ListIndex(t.m_sText, {"None", "Starting", "Ending", "Both"});
             if (!t.m_pLine || e < 0)
                 PostAssertion("ASSERT() failed.");
             else
                 t.m_p->ChangeField(t.m_pLine->m_enumArrowheads, e);
         }},
    {.m_id = PROP_OPACITY, .m_parent = GROUP_APPEARANCE, .m_kind = K::Text, .m_pszLabel = "Opacity",
     .m_pszDescription = "The opacity (i.e., transparency) of the selected item.",
     // Listed with the option, for the items that always list it, and wherever it is not opaque.
     .m_fnShows =
         [](const CPropertyItem& i) {
             const CTool* p = i.m_p;
             // GetAllowOpacity is required in every case, and one of the three further conditions
             // is enough. An item at 0.5 thus still lists its opacity with the option switched
             // off, so that it can be made opaque again.
             return p->GetAllowOpacity() &&
                    (i.m_options.m_bOpacity || p->GetAlwaysDisplayOpacityProperty() || p->m_dOpacity != 1.0);
         },
     .m_fnRead = [](const CPropertyItem& i) { return Percent(i.m_p->m_dOpacity * 100); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The cell works in percent and the item in fractions: 50 is stored as 0.5. Typing
             // 100 passes exactly 1.0, which is the value the show rule compares with.
             t.m_p->SetOpacity(CToskerMath::Round(t.m_iTyped, 1) / 100.0);
         }},

    {.m_id = GROUP_FORCES, .m_parent = kTop, .m_kind = K::Group, .m_pszLabel = "Forces", .m_fnShows = IsForceRelevant},
    {.m_id = PROP_WEIGHT, .m_parent = GROUP_FORCES, .m_kind = K::Text, .m_pszLabel = "Weight",
     .m_pszDescription = "The weight of the selected item.",
     .m_fnShows = [](const CPropertyItem& i) { return i.m_p->CanHaveWeight(); },
     .m_fnRead = [](const CPropertyItem& i) { return Force(i, i.m_p->m_dWeight); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The typed text is parsed in the unit that Force shows it in. The result goes
             // through ChangeField directly, where strength and friction use setters.
             t.m_p->ChangeField(t.m_p->m_dWeight, ParseWeightEdit(t.m_sText, t.m_options.m_iUnits));
         }},
    {.m_id = PROP_STRENGTH, .m_parent = GROUP_FORCES, .m_kind = K::Text, .m_pszLabel = "Strength",
     .m_pszDescription = "The strength of the selected item. This only affects overload symbols (which are enabled "
                         "on the Forces toolbar).",
     .m_fnShows = IsForceRelevant,
     .m_fnRead = [](const CPropertyItem& i) { return Force(i, i.m_p->m_dStrength); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Strength is parsed by its own function and not the one for weight, though both take
             // the same unit setting.
             t.m_p->SetStrength(ParseStrengthEdit(t.m_sText, t.m_options.m_iUnits));
         }},
    {.m_id = PROP_FRICTION, .m_parent = GROUP_FORCES, .m_kind = K::Text, .m_pszLabel = "Friction",
     .m_pszDescription = "The friction of the selected item. This is enabled when Consider Friction (on the Forces "
                         "toolbar) has a checkmark.",
     .m_fnShows = HasFriction,
     // A descender's friction is its braking, set whether friction is considered or not.
     .m_fnEnabled = [](const CPropertyItem& i) { return i.m_options.m_bFriction || i.m_p->m_bIsDescendingDevice; },
     .m_fnRead = [](const CPropertyItem& i) { return Percent(i.m_p->m_dFriction * 100); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             CTool* p = t.m_p;
             // The item's own friction limits go to the parser along with the text, so the same
             // text is judged against different bounds for different gear.
             p->SetFriction(ParseFrictionEdit(t.m_sText, p->m_dMinimumFriction, p->m_dMaximumFriction));
         }},
    {.m_id = PROP_SHOW_FORCES, .m_parent = GROUP_FORCES, .m_kind = K::List, .m_pszLabel = "Show Forces",
     .m_fnOptions = [] { return Options{"", "Automatic", "Always", "Never"}; },
     .m_pszInitial = "Automatic",
     .m_pszDescription = "Use this setting to override the \"Labels\" setting on the on the Forces toolbar.",
     .m_fnShows = IsForceRelevant,
     .m_fnRead =
         [](const CPropertyItem& i) {
             return GetDisplayForcesString(i.m_p->m_oForceLabelSettings.m_enumDisplayForces);
         },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The text is turned into the enum by the counterpart of the function the reader
             // uses. No recalculation is requested, since this setting concerns the display of
             // forces and not their size.
             t.m_p->ChangeField(t.m_p->m_oForceLabelSettings.m_enumDisplayForces, GetDisplayForcesEnum(t.m_sText));
         }},

    {.m_id = GROUP_PULL_RELEASE, .m_parent = kTop, .m_kind = K::Group, .m_pszLabel = "Forces (Pull/Release)",
     .m_fnShows = IsPuller},
    {.m_id = PROP_DIRECTION, .m_parent = GROUP_PULL_RELEASE, .m_kind = K::List, .m_pszLabel = "Direction",
     .m_fnOptions = PullerMovementOptions,
     .m_pszInitial = "Automatic",
     .m_pszDescription = "Whether the item is pulling or releasing the rope, webbing, or chain.",
     .m_fnShows = IsPuller,
     .m_fnRead = [](const CPropertyItem& i) { return CTool::GetForcePullerMovement(i.m_p->m_iPullerMovement); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // GetForcePullerMovement is overloaded like GetRopeColor and goes from text to number
             // here. A new direction changes the calculated forces, so an actual change requests a
             // new calculation.
             if (t.m_p->ChangeField(t.m_p->m_iPullerMovement, CTool::GetForcePullerMovement(t.m_sText)))
                 t.m_effect.m_bRecalculate = true;
         }},
    {.m_id = PROP_DISPLAY_ARROW, .m_parent = GROUP_PULL_RELEASE, .m_kind = K::List, .m_pszLabel = "Display Arrow",
     .m_fnOptions = YesNoOptions,
     .m_pszDescription = "Whether the directional arrow should be displayed when pulling or releasing.",
     .m_fnShows = IsPuller,
     .m_fnRead = [](const CPropertyItem& i) { return YesNo(i.m_p->m_bDisplayForceDirectionArrow); },
     .m_fnApply = [](CPropertyTarget& t) { ApplyPullerFlag(t, &CTool::m_bDisplayForceDirectionArrow); }},
    {.m_id = PROP_SWITCH_SEGMENT, .m_parent = GROUP_PULL_RELEASE, .m_kind = K::List,
     .m_pszLabel = "Switch Rope Segment",
     .m_fnOptions = YesNoOptions,
     .m_pszDescription = "Switch the rope segment that is being pulled or released to the other side of the puller.",
     .m_fnShows = IsPuller,
     // A puller at a rope's end has one segment to pull.
     .m_fnAlso = [](const CSelectionFacts& s) { return s.m_bAnySwitchablePuller; },
     .m_fnRead = [](const CPropertyItem& i) { return YesNo(i.m_p->m_bPullerSwapSegment); },
     .m_fnApply = [](CPropertyTarget& t) { ApplyPullerFlag(t, &CTool::m_bPullerSwapSegment); }},
    {.m_id = PROP_MAXIMUM_FORCE, .m_parent = GROUP_PULL_RELEASE, .m_kind = K::Text, .m_pszLabel = "Maximum Force",
     .m_pszDescription = "The maximum force that this item can pull or release.",
     .m_fnShows = IsPuller,
     .m_fnRead = [](const CPropertyItem& i) { return Force(i, i.m_p->m_dPullersMaxForce); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             const double d = ParsePullerForceEdit(t.m_sText, t.m_options.m_iUnits);
             // The value is compared here because the setter's result is not used to detect a
             // change. Without this, committing the same force would start a recalculation.
             if (d == t.m_p->m_dPullersMaxForce)
                 return;
             t.m_p->SetMaxPullersForce(d);
             t.m_effect.m_bRecalculate = true;
         }},

    {.m_id = GROUP_TEXT, .m_parent = kTop, .m_kind = K::Group, .m_pszLabel = "Text", .m_fnShows = IsFreeText},
    {.m_id = PROP_TEXT, .m_parent = GROUP_TEXT, .m_kind = K::TextButton, .m_pszLabel = "Text",
     .m_pszDescription = "Text that will be displayed on the screen. Type \"\\n\" to begin a new line in the text.",
     .m_fnShows = IsFreeText,
     .m_fnRead =
         [](const CPropertyItem& i) {
             wxString s = i.m_pText->GetText();
             // The cell holds one line, so each line break is shown as a backslash followed by n.
             // The replacement works on a local string and leaves the item's text as it is. Two
             // lines "A" and "B" show as A\nB.
             s.Replace("\r\n", "\\n");
             return s;
         },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // ParseTextEdit gets the text in the form the reader shows it, so a change to how
             // line breaks are written has to be made on both sides.
             if (t.m_pText)
                 t.m_pText->SetText(ParseTextEdit(t.m_sText));
         }},
    {.m_id = PROP_FONT_SIZE, .m_parent = GROUP_TEXT, .m_kind = K::Text, .m_pszLabel = "Font Size",
     .m_pszDescription = "The size of the text.",
     .m_fnShows = IsFreeText,
     .m_fnRead = [](const CPropertyItem& i) { return wxString::Format("%d point", i.m_pText->m_iFontSize); },
     // The setter refreshes nothing; it remembers the size for the next new text.
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Sizes outside 6 to 72 are brought to the nearer limit: 2 becomes 6 and 100 becomes
             // 72. These limits are fixed here and not asked of the item.
             if (t.m_pText)
                 t.m_pText->SetFontSize(ClampInt(t.m_iTyped, 6, 72));
         }},
    {.m_id = PROP_FONT_WEIGHT, .m_parent = GROUP_TEXT, .m_kind = K::List, .m_pszLabel = "Font weight",
     .m_fnOptions = [] { return Options{"", "Normal", "Bold", "Extra Bold"}; },
     .m_pszDescription = "The weight (\"boldness\") of the font that is used to display the text.",
     .m_fnShows = IsFreeText,
     .m_fnRead = [](const CPropertyItem& i) { return CText::GetFontWeightText(i.m_pText->m_enumFontWeight); },
     .m_fnApply = ApplyFontWeight},
    {.m_id = PROP_ALIGNMENT, .m_parent = GROUP_TEXT, .m_kind = K::List, .m_pszLabel = "Alignment",
     .m_fnOptions = [] { return Options{"", "Left", "Center", "Right"}; },
     .m_pszDescription = "The alignment of the text (i.e., left, center, or right).",
     .m_fnShows = IsFreeText,
     .m_fnRead = [](const CPropertyItem& i) { return CText::GetAlignmentText(i.m_pText->m_enumAlignment); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // The null test has to stay on the left: && stops there, so the alignment field is
             // not touched for an item without a text.
             if (t.m_pText && t.m_p->ChangeField(t.m_pText->m_enumAlignment, CText::GetAlignmentEnum(t.m_sText)))
                 t.m_effect.m_bRefreshPane = true;
         }},
    {.m_id = PROP_TEXT_COLOR, .m_parent = GROUP_TEXT, .m_kind = K::Colour, .m_pszLabel = "Text Color",
     .m_pszDescription = "The color of the text.",
     .m_fnShows = IsFreeText,
     .m_fnReadColour = [](const CPropertyItem& i) { return static_cast<COLORREF>(i.m_pText->m_iTextColor); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Besides the mixed edit, an unchanged colour is left out as well, so neither the
             // setter nor the refresh of the pane runs for it. The mixed test comes before the
             // comparison because the colour means nothing in that case.
             if (!t.m_pText || t.m_edit.m_bMixed || ChosenColour(t) == t.m_pText->m_iTextColor)
                 return;
             t.m_pText->SetTextColor(ChosenColour(t));
             t.m_effect.m_bRefreshPane = true;
         }},
    {.m_id = PROP_BORDER_SIZE, .m_parent = GROUP_TEXT, .m_kind = K::Text, .m_pszLabel = "Border Size",
     .m_pszDescription = "The size of the border surrounding the text. Set this to 0 if you don't want a border.",
     .m_fnShows = IsFreeText,
     .m_fnRead = [](const CPropertyItem& i) { return Pixels(i.m_pText->m_iBorderSize); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Zero is allowed and means no border, and 15 becomes 10. Choosing a border colour
             // later raises a size of 0 to 1 again, see ApplyTextBorderColour.
             if (t.m_pText)
                 t.m_pText->SetBorderSize(ClampInt(t.m_iTyped, 0, 10));
         }},
    {.m_id = PROP_BORDER_COLOR, .m_parent = GROUP_TEXT, .m_kind = K::Colour, .m_pszLabel = "Border Color",
     .m_pszDescription =
         "The color of the text border. (This is disabled if the \"border size\" is set to 0 pixels.)",
     .m_fnShows = IsFreeText,
     .m_fnReadColour = [](const CPropertyItem& i) { return static_cast<COLORREF>(i.m_pText->m_iBorderColor); },
     .m_fnApply = ApplyTextBorderColour},
    {.m_id = PROP_BACKGROUND_COLOR, .m_parent = GROUP_TEXT, .m_kind = K::Colour, .m_pszLabel = "Background Color",
     .m_pszDescription = "The color of the area behind the text. Set this to white to hide the background.",
     .m_fnShows = IsFreeText,
     .m_fnReadColour = [](const CPropertyItem& i) { return static_cast<COLORREF>(i.m_pText->m_iBackgroundColor); },
     .m_fnApply =
         [](CPropertyTarget& t) {
             // Only the mixed edit is held back here; whether the colour is new is left to the
             // setter.
             if (t.m_pText && !t.m_edit.m_bMixed)
                 t.m_pText->SetBackgroundColor(ChosenColour(t));
         }},

    // The Information group, for one item alone (Information.cpp fills its cells).
    {.m_id = GROUP_INFORMATION, .m_parent = kTop, .m_kind = K::Group, .m_pszLabel = "Information",
     .m_fnShows = OnlyWithItsRows},
    {.m_id = GROUP_FORCE_INFO, .m_parent = GROUP_INFORMATION, .m_kind = K::Group, .m_pszLabel = "Force Info",
     .m_fnShows = IsForceRelevant},
    {.m_id = PROP_FORCE_UP, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Force, Up",
     .m_pszInitial = "N/A", .m_pszDescription = "The force that is pulling upward on this item."},
    {.m_id = PROP_FORCE_DOWN, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Force, Down",
     .m_pszInitial = "N/A", .m_pszDescription = "The force that is pulling downward on this item."},
    {.m_id = PROP_FORCE_LEFT, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Force, Left",
     .m_pszInitial = "N/A",
     .m_pszDescription = "The force that is pulling to the left on this item. This will always be \"N/A\" if the "
                         "Consider Angles checkbox on the Forces toolbar is unselected."},
    {.m_id = PROP_FORCE_RIGHT, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Force, Right",
     .m_pszInitial = "N/A",
     .m_pszDescription = "The force that is pulling to the right on this item. This will always be \"N/A\" if the "
                         "Consider Angles checkbox on the Forces toolbar is unselected."},
    {.m_id = PROP_FORCE_NET, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Force, Net",
     .m_pszInitial = "N/A", .m_pszDescription = "The net force on this item."},
    {.m_id = PROP_SAFETY_FACTOR, .m_parent = GROUP_FORCE_INFO, .m_kind = K::Info, .m_pszLabel = "Safety Factor",
     .m_pszInitial = "N/A", .m_pszDescription = "This item's safety factor."},
    {.m_id = GROUP_CONNECTION_INFO, .m_parent = GROUP_INFORMATION, .m_kind = K::Group,
     .m_pszLabel = "Connection Info",
     .m_fnShows =
         [](const CPropertyItem& i) { return i.m_p->m_oLinkspots.GetUsedCount() > 0 || i.m_p->m_iRopesTo != 0; }},
    {.m_id = PROP_ROPE_CONNECTIONS, .m_parent = GROUP_CONNECTION_INFO, .m_kind = K::Info,
     .m_pszLabel = "Rope Connections",
     .m_pszDescription = "Specifies the types of \"rope\" this gear can connect to."},
    {.m_id = PROP_ROPE_COUNT, .m_parent = GROUP_CONNECTION_INFO, .m_kind = K::Info, .m_pszLabel = "Rope Count",
     .m_pszInitial = "N/A", .m_pszDescription = "The number of connections to chains, rope, and webbing."},
    {.m_id = PROP_GEAR_CONNECTIONS, .m_parent = GROUP_CONNECTION_INFO, .m_kind = K::Info,
     .m_pszLabel = "Gear Connections",
     .m_pszDescription = "Specifies the type of gear this item can connect to."},
    {.m_id = PROP_GEAR_COUNT, .m_parent = GROUP_CONNECTION_INFO, .m_kind = K::Info, .m_pszLabel = "Gear Count",
     .m_pszInitial = "N/A",
     .m_pszDescription = "The number of connections to other pieces of gear. Displays as N/A if the selected item "
                         "cannot link to other gear."},
    {.m_id = GROUP_ROPE_INFO, .m_parent = GROUP_INFORMATION, .m_kind = K::Group, .m_pszLabel = "Rope Info",
     .m_fnShows =
         [](const CPropertyItem& i) { return i.m_p->IsChain() || i.m_p->IsRoundRope() || i.m_p->IsWebbing(); }},
    {.m_id = PROP_ROPE_ITEMS, .m_parent = GROUP_ROPE_INFO, .m_kind = K::Info, .m_pszLabel = "Gear Count",
     .m_pszInitial = "0", .m_pszDescription = "The number of rope segments (i.e., lengths)."},
    {.m_id = PROP_SEGMENT_ANGLE, .m_parent = GROUP_ROPE_INFO, .m_kind = K::Info, .m_pszLabel = "Segment Angle",
     .m_pszInitial = "0", .m_pszDescription = "The angle of the most recently selected rope segment."},
};

// Row k is the row of PropId k: an enum reordered against the rows, or a row added to one
// without the other, stops the build here.
constexpr bool RowsFollowTheEnum()
{
    // Comparing the lengths first means the loop cannot miss a row at the end, and every k it uses
    // is also a valid PropId.
    if (std::size(kRows) != static_cast<std::size_t>(PROP_COUNT))
        return false;
    // This order is what allows a PropId to be used directly as an index into kRows, as
    // GetPropertyRow and IsInInformationGroup do, and into the catalogue, as GetPropertyDef does.
    for (std::size_t k = 0; k < std::size(kRows); ++k)
        if (kRows[k].m_id != static_cast<PropId>(k))
            return false;
    return true;
}
static_assert(RowsFollowTheEnum(), "the rows of kRows must stand in the order of PropId, one for each");

std::vector<CPropertyDef> Build()
{
    // The rows are constexpr and hold plain pointers, so the strings and option lists they
    // describe are made here at run time. Each entry also keeps a pointer to its row, which stays
    // valid because kRows lives as long as the program.
    std::vector<CPropertyDef> defs;
    // The option functions are called once per row here, and their result is fixed from then on. A
    // list that should follow a later change of state could not be described this way.
    for (const CPropertyRow& row : kRows)
        defs.push_back({row.m_id, row.m_parent, row.m_kind, row.m_pszLabel,
                        row.m_fnOptions ? row.m_fnOptions() : Options(), row.m_pszInitial, row.m_pszDescription, &row});
    return defs;
}

}

const std::vector<CPropertyDef>& GetPropertyCatalogue()
{
    // Built on the first call and kept, so references into it stay valid and later calls cost no
    // rebuilding. An option function must not call GetPropertyCatalogue, directly or through
    // GetPropertyDef, because entering the initialisation of a local static again from within it
    // is undefined behaviour.
    static const std::vector<CPropertyDef> catalogue = Build();
    return catalogue;
}

const CPropertyDef& GetPropertyDef(PropId id)
{
    const std::vector<CPropertyDef>& c = GetPropertyCatalogue();
    // An id out of range, including PROP_COUNT as the parent of a top-level group, gives entry 0,
    // the Appearance group. Callers get a valid reference but no sign that the id was wrong.
    return c[id >= 0 && id < PROP_COUNT ? id : 0];
}

// Reads the constant table directly, so it works without the catalogue having been built. Ids out
// of range fall back to row 0 as in GetPropertyDef.
const CPropertyRow& GetPropertyRow(PropId id) { return kRows[id >= 0 && id < PROP_COUNT ? id : 0]; }

bool IsInInformationGroup(PropId id)
{
    // Climbs from parent to parent. PROP_FORCE_UP leads to GROUP_FORCE_INFO and then to
    // GROUP_INFORMATION, so it is inside; PROP_WEIGHT leads to GROUP_FORCES and then to kTop,
    // where the loop ends. The group itself counts as inside. Each chain of parents has to end at
    // kTop, since a cycle would keep the loop running.
    for (PropId k = id; k >= 0 && k < kTop; k = kRows[k].m_parent)
        if (k == GROUP_INFORMATION)
            return true;
    return false;
}

int GetRopeColorOfPosition(int iPosition)
{
    // Position 3 gives colour 15. The position after the last colour belongs to the mixed marker
    // and gives -1, as does a negative one, so callers must test the result before using it as a
    // colour.
    return iPosition >= 0 && iPosition < static_cast<int>(std::size(kRopeColorOfPosition))
               ? kRopeColorOfPosition[iPosition]
               : -1;
}

int GetRopeColorPosition(const wxString& sText)
{
    const std::vector<wxString>& options = GetPropertyDef(PROP_ROPE_COLOR).m_options;
    // The search covers the whole option list, so the mixed marker is found too and gives the last
    // position, which GetRopeColorOfPosition then answers with -1. The comparison is exact, and a
    // text that is no option gives -1 straight away.
    for (std::size_t k = 0; k < options.size(); ++k)
        if (options[k] == sText)
            return static_cast<int>(k);
    return -1;
}
