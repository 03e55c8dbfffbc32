// The builder's controls: which exist, on which tab, of which kind; and the behaviour every list
// box and weight box has whatever window shows it.
#include "gear_builder/GearBuilderForm.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <iterator>

namespace {

using K = FormControlKind;

// One row of the table below: the fixed facts of a control. The constructor copies them into a
// CFormControl, whose other fields keep their defaults.
struct ControlDef
{
    int id;
    K kind;
    int tab;
};

// The one list of controls the form knows. Its order is the order of Controls(), and each id
// should stand here once, because IndexOf stops at the first match. An id that is missing here is
// answered by the scratch control, so what is written to it is not kept. The kind matters as well
// as the id: only a WeightEdit row makes TypeText mark the text as typed, and only the two edit
// kinds can ask for their text to be selected on focus.
constexpr ControlDef kControls[] = {
    // Outside the tabs.
    {IDC_GB_CLOSE, K::Button, GBTAB_NONE},
    {IDC_GB_FILTER, K::Edit, GBTAB_NONE},
    {IDC_GB_CLEAR_FILTER, K::Button, GBTAB_NONE},
    {IDC_GB_FILE_COUNT, K::Label, GBTAB_NONE},
    {IDC_GB_FILE_LIST, K::Other, GBTAB_NONE},
    {IDC_GB_DELETE, K::Button, GBTAB_NONE},
    {IDC_GB_NEW, K::Button, GBTAB_NONE},
    {IDC_GB_RENAME, K::Button, GBTAB_NONE},
    {IDC_GB_SAVE, K::Button, GBTAB_NONE},
    {IDC_GB_SAVE_AS, K::Button, GBTAB_NONE},
    {IDC_GB_FOLDER, K::Button, GBTAB_NONE},
    {IDC_GB_HELP, K::Button, GBTAB_NONE},
    {IDC_GB_INSTRUCTIONS, K::Label, GBTAB_NONE},
    {IDC_GB_PREVIEW, K::Other, GBTAB_NONE},
    {IDC_GB_PREVIEW_HSCROLL, K::Other, GBTAB_NONE},
    {IDC_GB_PREVIEW_VSCROLL, K::Other, GBTAB_NONE},
    {IDC_GB_ZOOM, K::Button, GBTAB_NONE},
    {IDC_GB_TABS, K::Other, GBTAB_NONE},
    // General.
    {IDC_GB_NAME_LABEL, K::Label, GBTAB_GENERAL},
    {IDC_GB_NAME, K::Edit, GBTAB_GENERAL},
    {IDC_GB_SEARCH_TERMS_LABEL, K::Label, GBTAB_GENERAL},
    {IDC_GB_SEARCH_TERMS, K::Edit, GBTAB_GENERAL},
    {IDC_GB_CATEGORIES_GROUP, K::Label, GBTAB_GENERAL},
    {IDC_GB_CAT_ANCHORS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_CONNECTORS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_DESCENDING, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_FIREFIGHTING, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_KNOTS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_LOADS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_PEOPLE, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_PULLEYS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_RATCHETS, K::Check, GBTAB_GENERAL},
    {IDC_GB_CAT_OTHER, K::Check, GBTAB_GENERAL},
    {IDC_GB_MIGHT_USE, K::Check, GBTAB_GENERAL},
    {IDC_GB_NOTES_LABEL, K::Label, GBTAB_GENERAL},
    {IDC_GB_NOTES, K::Edit, GBTAB_GENERAL},
    // Graphics.
    {IDC_GB_LOAD_MAIN_IMAGE, K::Button, GBTAB_GRAPHICS},
    {IDC_GB_LOAD_ICON, K::Button, GBTAB_GRAPHICS},
    {IDC_GB_SIZING_GROUP, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_REDUCE_LABEL, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_REDUCE, K::Edit, GBTAB_GRAPHICS},
    {IDC_GB_REDUCE_PERCENT, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_GRID, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_GEAR_HEIGHT_LABEL, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_GEAR_HEIGHT, K::Edit, GBTAB_GRAPHICS},
    {IDC_GB_INCHES, K::Radio, GBTAB_GRAPHICS},
    {IDC_GB_CENTIMETERS, K::Radio, GBTAB_GRAPHICS},
    {IDC_GB_CALCULATE_REDUCTION, K::Button, GBTAB_GRAPHICS},
    {IDC_GB_MODIFYING_GROUP, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_ROTATION_LABEL, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_DEFAULT_ROTATION, K::Edit, GBTAB_GRAPHICS},
    {IDC_GB_DEGREES, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_CAN_FLIP, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_CAN_ROTATE, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_ROTATION_ANCHOR, K::List, GBTAB_GRAPHICS},
    {IDC_GB_CAN_RESIZE, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_SIZING_ANCHOR, K::List, GBTAB_GRAPHICS},
    {IDC_GB_KEEP_ASPECT, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_OPACITY_GROUP, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_ALWAYS_OPACITY, K::Check, GBTAB_GRAPHICS},
    {IDC_GB_OPACITY_LABEL, K::Label, GBTAB_GRAPHICS},
    {IDC_GB_DEFAULT_OPACITY, K::Edit, GBTAB_GRAPHICS},
    {IDC_GB_OPACITY_PERCENT, K::Label, GBTAB_GRAPHICS},
    // Connections.
    {IDC_GB_CONNECTS_TO_LABEL, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_CONNECTS_TO, K::List, GBTAB_CONNECTIONS},
    {IDC_GB_ADD_CONNECTION, K::Button, GBTAB_CONNECTIONS},
    {IDC_GB_DELETE_CONNECTION, K::Button, GBTAB_CONNECTIONS},
    {IDC_GB_NEXT_CONNECTION, K::Button, GBTAB_CONNECTIONS},
    {IDC_GB_CONNECTION_COUNT, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_CONNECTION_GROUP, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_CONNECTION_OPENS, K::Check, GBTAB_CONNECTIONS},
    {IDC_GB_ALIGNMENT_LABEL, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_ALIGNMENT, K::List, GBTAB_CONNECTIONS},
    {IDC_GB_MAX_LINKS_LABEL, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_MAX_LINKS, K::List, GBTAB_CONNECTIONS},
    {IDC_GB_MIRROR_ANGLES, K::Check, GBTAB_CONNECTIONS},
    {IDC_GB_DRAWING_GROUP, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_INTERLOCKED, K::Check, GBTAB_CONNECTIONS},
    {IDC_GB_IN_FRONT, K::Radio, GBTAB_CONNECTIONS},
    {IDC_GB_BEHIND, K::Radio, GBTAB_CONNECTIONS},
    {IDC_GB_SOUND_LABEL, K::Label, GBTAB_CONNECTIONS},
    {IDC_GB_SOUND, K::List, GBTAB_CONNECTIONS},
    {IDC_GB_CONNECTION_LOCATION, K::Label, GBTAB_CONNECTIONS},
    // Ropes.
    {IDC_GB_ROPE_CONNECTIONS_GROUP, K::Label, GBTAB_ROPES},
    {IDC_GB_TO_CHAIN, K::Check, GBTAB_ROPES},
    {IDC_GB_TO_ROPE, K::Check, GBTAB_ROPES},
    {IDC_GB_TO_WEBBING, K::Check, GBTAB_ROPES},
    {IDC_GB_WEBBING_ORIENTATION, K::List, GBTAB_ROPES},
    {IDC_GB_LAYERING_LABEL, K::Label, GBTAB_ROPES},
    {IDC_GB_LAYERING, K::List, GBTAB_ROPES},
    {IDC_GB_ROPE_OPTIONS_GROUP, K::Label, GBTAB_ROPES},
    {IDC_GB_WRAP3_PULL2, K::Check, GBTAB_ROPES},
    {IDC_GB_IGNORE_DROPS, K::Check, GBTAB_ROPES},
    {IDC_GB_END_ONLY, K::Check, GBTAB_ROPES},
    {IDC_GB_MAX_ROPES_LABEL, K::Label, GBTAB_ROPES},
    {IDC_GB_MAX_ROPES, K::Edit, GBTAB_ROPES},
    {IDC_GB_SHIFT_LABEL, K::Label, GBTAB_ROPES},
    {IDC_GB_SHIFT, K::List, GBTAB_ROPES},
    {IDC_GB_ROPE_SEGMENTS_GROUP, K::Label, GBTAB_ROPES},
    {IDC_GB_SEGMENT1, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT1_IN_FRONT, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT2, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT2_IN_FRONT, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT3, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT3_IN_FRONT, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT4, K::Check, GBTAB_ROPES},
    {IDC_GB_SEGMENT4_IN_FRONT, K::Check, GBTAB_ROPES},
    {IDC_GB_AUTO_SWITCH, K::Check, GBTAB_ROPES},
    {IDC_GB_REVERSE_ROUTING, K::Check, GBTAB_ROPES},
    {IDC_GB_SAME_LOCATION, K::Check, GBTAB_ROPES},
    {IDC_GB_ROPES_RATCHET, K::Check, GBTAB_ROPES},
    {IDC_GB_REVERSE_RATCHET, K::Check, GBTAB_ROPES},
    // Forces.
    {IDC_GB_GENERAL_OPTIONS_GROUP, K::Label, GBTAB_FORCES},
    {IDC_GB_ROPE_FORCE_OPTIONS_GROUP, K::Label, GBTAB_FORCES},
    {IDC_GB_VALUES_GROUP, K::Label, GBTAB_FORCES},
    {IDC_GB_ANCHOR, K::Check, GBTAB_FORCES},
    {IDC_GB_DEFAULT_MIDLINE, K::Check, GBTAB_FORCES},
    {IDC_GB_DESCENDING, K::Check, GBTAB_FORCES},
    {IDC_GB_KNOT, K::Check, GBTAB_FORCES},
    {IDC_GB_FORCES_RATCHET, K::Check, GBTAB_FORCES},
    {IDC_GB_PULLER, K::Check, GBTAB_FORCES},
    {IDC_GB_FRICTION_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_FRICTION, K::Edit, GBTAB_FORCES},
    {IDC_GB_WEIGHT_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_WEIGHT, K::WeightEdit, GBTAB_FORCES},
    {IDC_GB_STRENGTH_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_STRENGTH, K::WeightEdit, GBTAB_FORCES},
    {IDC_GB_PULLING_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_PULLING, K::WeightEdit, GBTAB_FORCES},
    {IDC_GB_FORCE_LABEL_GROUP, K::Label, GBTAB_FORCES},
    {IDC_GB_DEFAULT_LABEL, K::Radio, GBTAB_FORCES},
    {IDC_GB_CUSTOM_LABEL, K::Radio, GBTAB_FORCES},
    {IDC_GB_LABEL_ALIGNMENT_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_LABEL_ALIGNMENT, K::List, GBTAB_FORCES},
    {IDC_GB_LABEL_SIZE_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_LABEL_SIZE, K::List, GBTAB_FORCES},
    {IDC_GB_LABEL_COLOR_LABEL, K::Label, GBTAB_FORCES},
    {IDC_GB_LABEL_COLOR, K::List, GBTAB_FORCES},
    {IDC_GB_LABEL_UNITS, K::Check, GBTAB_FORCES},
    {IDC_GB_LABEL_RESIZE, K::Check, GBTAB_FORCES},
    {IDC_GB_LABEL_ROTATE, K::Check, GBTAB_FORCES},
    {IDC_GB_CENTER_LABEL_H, K::Button, GBTAB_FORCES},
    {IDC_GB_CENTER_LABEL_V, K::Button, GBTAB_FORCES},
    // Admin.
    {IDC_GB_INDUSTRIES_GROUP, K::Label, GBTAB_ADMIN},
    {IDC_GB_IND_GENERAL, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_FIREFIGHTING, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_INDUSTRIAL, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_ROPE_ACCESS, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_ROPE_RESCUE, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_THEATRICAL, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED4, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED6, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED8, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED10, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED11, K::Check, GBTAB_ADMIN},
    {IDC_GB_IND_RESERVED12, K::Check, GBTAB_ADMIN},
    {IDC_GB_FILE_INFO_GROUP, K::Label, GBTAB_ADMIN},
    {IDC_GB_FILE_DATE, K::Label, GBTAB_ADMIN},
    {IDC_GB_FILE_VERSION, K::Label, GBTAB_ADMIN},
    {IDC_GB_HELP_URL_LABEL, K::Label, GBTAB_ADMIN},
    {IDC_GB_HELP_URL, K::Edit, GBTAB_ADMIN},
    {IDC_GB_DEFAULT_HELP_URL, K::Button, GBTAB_ADMIN},
    {IDC_GB_OPEN_HELP_URL, K::Button, GBTAB_ADMIN},
    {IDC_GB_PROCESS_FILES, K::Button, GBTAB_ADMIN},
    {IDC_GB_EXPORT_IMAGES, K::Button, GBTAB_ADMIN},
};

// The typed number of a weight box: leading blanks, then as much of a decimal number as there is.
double TypedNumber(const wxString& s) { return ParseLeadingDouble(s); }

}

wxString CFormControl::FormatWeight() const
{
    // The stored force stays in newtons and is converted for display only, so the rounding below
    // never reaches m_dValue.
    const double a = CToskerMath::ConvertUnits(m_dValue, UNITS_N, m_iUnits);
    const int d = CToskerMath::GetDecimalPlaces(a, 5);
    // Round takes the digit position with the opposite sign of a count of decimals: two decimals
    // are passed as -2. The same count is then given to FormatDouble so that text and rounding
    // agree.
    const double r = CToskerMath::Round(a, -d);
    wxString s = FormatDouble(r, d);
    // A number with no decimals, such as 100, gets a point first. The trim then works on "100.",
    // where the zeros stand before the point and not at the end of a bare whole number.
    if (!s.Contains("."))
        s += ".";
    return CToskerMath::TrimTrailingZeros(s);
}

// Reading has a side effect: the first call after typing converts the text and clears the edited
// flag, and later calls return the stored force. The text in the box is left as typed.
double CFormControl::ReadWeight()
{
    // Without typing, the shown text is not parsed. It is a rounded form of the force, so reading
    // it back would make the stored value lose digits each time.
    if (m_bTextEdited)
    {
        m_bTextEdited = false;
        double n = TypedNumber(m_sText);
        n = CToskerMath::Round(n, -CToskerMath::GetDecimalPlaces(n, 5));
        // The typed number counts in the unit the box has now: 10 typed in kilonewtons is stored
        // as 10000 newtons.
        m_dValue = CToskerMath::ConvertUnits(n, m_iUnits, UNITS_N);
    }
    return m_dValue;
}

void CFormControl::SwitchWeightUnits()
{
    // The old unit is kept because text still waiting to be read was typed in it, while m_iUnits
    // moves on in the next line.
    const int iOld = m_iUnits;
    // Stepping by one relies on the unit constants being consecutive from UNITS_KG up to UNITS_LB;
    // from the last one the button goes back to the first.
    m_iUnits = iOld < UNITS_LB ? iOld + 1 : UNITS_KG;
    // Pending text must be taken into m_dValue before ShowWeight overwrites the box, or the user's
    // number would be lost. With 5 typed in kilograms, the force of 5 kg is stored first and then
    // shown in kilonewtons.
    if (m_bTextEdited)
    {
        m_bTextEdited = false;
        m_dValue = CToskerMath::ConvertUnits(TypedNumber(m_sText), iOld, UNITS_N);
    }
    ShowWeight();
}

void CFormControl::TypeText(const wxString& sText)
{
    m_sText = sText;
    // Only marks the text as newer than m_dValue; the force itself changes at the next ReadWeight
    // or SwitchWeightUnits. CGearBuilderForm::SetText does not set this flag, so a text the
    // program puts in does not count as typed.
    if (m_eKind == FormControlKind::WeightEdit)
        m_bTextEdited = true;
}

// Builds the controls once from the table. The vector is not resized afterwards, so a reference
// that Control returns for a known id stays good for as long as the form lives.
CGearBuilderForm::CGearBuilderForm()
{
    m_vControls.reserve(std::size(kControls));
    for (const ControlDef& def : kControls)
    {
        CFormControl c;
        c.m_iId = def.id;
        c.m_eKind = def.kind;
        c.m_iTab = def.tab;
        // The starting state matches m_iCurrentTab, which begins at the General tab: that page and
        // the controls outside the tabs are shown, the other pages hidden.
        c.m_bShown = def.tab == GBTAB_NONE || def.tab == GBTAB_GENERAL;
        m_vControls.push_back(c);
    }
}

// A plain scan from the front, run again on each access by id; -1 tells Has and Control that the
// id is not in the table.
int CGearBuilderForm::IndexOf(int iId) const
{
    for (size_t i = 0; i < m_vControls.size(); ++i)
        if (m_vControls[i].m_iId == iId)
            return static_cast<int>(i);
    return -1;
}

bool CGearBuilderForm::Has(int iId) const { return IndexOf(iId) >= 0; }

// Gives a reference for any id, so callers need no null test.
CFormControl& CGearBuilderForm::Control(int iId)
{
    const int i = IndexOf(iId);
    if (i < 0)
    {
        PostMsg(
            false, [&] { return wxString::Format("Unknown control id (%d)", iId); }, "", POSTMSG_BETA, "", false);
        // The scratch control is reset on each unknown id, so values written under one such id are
        // not read back under the next. There is only one, so a reference to it from an earlier
        // call sees the reset too.
        m_scratch = CFormControl();
        return m_scratch;
    }
    return m_vControls[i];
}

const CFormControl& CGearBuilderForm::Control(int iId) const
{
    // Forwards to the other overload so that lookup and report exist once. An unknown id therefore
    // resets m_scratch even when the form is reached through a const reference.
    return const_cast<CGearBuilderForm*>(this)->Control(iId);
}

bool CGearBuilderForm::SetText(int iId, const wxString& sText)
{
    CFormControl& c = Control(iId);
    // An equal text is not written again, and the false result lets a caller tell a real change
    // from a repeated one.
    if (c.m_sText == sText)
        return false;
    c.m_sText = sText;
    return true;
}

void CGearBuilderForm::SetEntries(int iId, std::vector<wxString> vEntries)
{
    CFormControl& c = Control(iId);
    c.m_vEntries = std::move(vEntries);
    // An index into the old entries would point at some other text in the new ones, so it is
    // dropped. Callers select after filling, never before.
    c.m_iSelection = -1;
}

bool CGearBuilderForm::SetSelection(int iId, int iIndex)
{
    CFormControl& c = Control(iId);
    // Valid indexes run from 0 to one less than the number of entries: with four entries, 3 is
    // accepted and 4 clears the selection. The test for a negative index lets callers pass -1 for
    // "nothing".
    if (iIndex < 0 || iIndex >= static_cast<int>(c.m_vEntries.size()))
    {
        c.m_iSelection = -1;
        return false;
    }
    c.m_iSelection = iIndex;
    return true;
}

bool CGearBuilderForm::SelectText(int iId, const wxString& sText)
{
    const CFormControl& c = Control(iId);
    const auto it = std::find(c.m_vEntries.begin(), c.m_vEntries.end(), sText);
    // A text that is not found becomes -1, which SetSelection turns into a cleared selection and
    // false. The comparison is exact, case included, and the first of several equal entries wins.
    return SetSelection(iId, it == c.m_vEntries.end() ? -1 : static_cast<int>(it - c.m_vEntries.begin()));
}

wxString CGearBuilderForm::GetSelectedText(int iId) const
{
    const CFormControl& c = Control(iId);
    // m_iSelection is a public field that can be set without SetSelection, so the upper bound is
    // tested here again before indexing. With nothing selected the answer is an empty text.
    if (c.m_iSelection < 0 || c.m_iSelection >= static_cast<int>(c.m_vEntries.size()))
        return wxString();
    return c.m_vEntries[c.m_iSelection];
}

// Only records the request, so a later call replaces an earlier one that has not been applied yet.
void CGearBuilderForm::Focus(int iId, bool bSelectAll)
{
    m_iFocusControl = iId;
    // Selecting the text makes sense for edit boxes alone; for a button or list the wish is
    // dropped although the caller passed true.
    m_bSelectAllOnFocus = bSelectAll && Control(iId).IsEditBox();
}

bool IsSharedChangeControl(int iId)
{
    // The ids are written as plain numbers and not as the IDC_GB_ names, so renumbering a control
    // in the id header does not reach this list; the two have to be kept in step by hand. The
    // order within the list has no effect on the result.
    static constexpr int kIds[] = {
        // Edit boxes.
        3174, 3192, 3194, 3242, 3236, 3365, 3101, 3136, 3133, 3126, 3006, 3261,
        // Check boxes and radio buttons.
        3177, 3180, 3181, 3182, 3183, 3184, 3186, 3187, 3190, 3185, 3191, 3233, 3235, 3234, 3253, 3255, 3171, 3163,
        3154, 3155, 3354, 3355, 3361, 3370, 3371, 3103, 3117, 3125, 3123, 3124,
        // Lists.
        3257, 3264, 3391, 3384};
    return std::find(std::begin(kIds), std::end(kIds), iId) != std::end(kIds);
}
