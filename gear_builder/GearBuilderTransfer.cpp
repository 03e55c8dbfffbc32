// Filling the builder's controls from the gear item under edit, tab by tab.
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilderTables.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Text.h"
#include "platform/Numbers.h"

namespace {

// Fills an anchor list and selects the value's entry; a value the list lacks selects nothing.
void FillAnchorList(CGearBuilderForm& form, int iId, const std::vector<wxString>& entries, int iValue)
{
    form.SetEntries(iId, entries);
    // PostMsg returns true when its condition fails, so a value outside 0 to 3 is reported and
    // nothing is selected here. ReadRotationAndSizing allows for this: on a negative selection it
    // leaves the item's anchor as it is.
    if (PostMsg(iValue >= 0 && iValue <= 3, "Unhandled else", "", POSTMSG_BETA, "", false))
        return;
    form.SetSelection(iId, iValue);
}

// Both ends are included: 1 and 20 give the texts "1" to "20". A first number above the last gives
// an empty list.
std::vector<wxString> NumberEntries(int iFirst, int iLast)
{
    std::vector<wxString> v;
    for (int i = iFirst; i <= iLast; ++i)
        v.push_back(wxString::Format("%d", i));
    return v;
}
}

// The General page.
void CGearBuilder::FillGeneralPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    SetEditText(IDC_GB_NAME, t.GetName(true));
    SetEditText(IDC_GB_SEARCH_TERMS, t.m_sKeywords);
    // A category bit with no row in the table is not shown, and ReadCategories rebuilds the set
    // from the boxes alone, so a new category needs a row there to survive a save.
    for (const CBitBox& b : GetCategoryBoxes())
        f.SetCheck(b.m_iId, (t.m_uiGearCategories & b.m_uBit) != 0);
    f.SetCheck(IDC_GB_MIGHT_USE, t.m_bMightUseByDefault);
    SetEditText(IDC_GB_NOTES, t.m_sDeveloperNotes);
}

// The Graphics page: sizing, modifying, anchors and opacity.
void CGearBuilder::FillGraphicsPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    // The box shows what is taken off while the item holds what is left: 80 stored shows 20, and
    // 150 stored shows -50. ReadImageReduction turns it back with the same subtraction.
    SetEditText(IDC_GB_REDUCE, wxString::Format("%d", 100 - t.m_iBitmapReducedPercentage));
    SetEditText(IDC_GB_DEFAULT_ROTATION, wxString::Format("%d", t.m_iDefaultRotation));
    // A locked item shows flipping, sizing and the kept aspect ratio unticked whatever its own
    // flags say.
    f.SetCheck(IDC_GB_CAN_FLIP, t.m_bAllowFlipping && !t.m_bLocked);
    f.SetCheck(IDC_GB_CAN_ROTATE, t.CanRotate());
    f.SetCheck(IDC_GB_CAN_RESIZE, t.m_bAllowSizing && !t.m_bLocked);
    f.SetCheck(IDC_GB_KEEP_ASPECT, t.m_bKeepAspectRatio && !t.m_bLocked);

    FillAnchorList(f, IDC_GB_ROTATION_ANCHOR, GetRotationAnchorEntries(), t.m_iRotationAnchor);
    FillAnchorList(f, IDC_GB_SIZING_ANCHOR, GetSizingAnchorEntries(), t.m_iSizingAnchor);
    f.SetCheck(IDC_GB_ALWAYS_OPACITY, t.GetAlwaysDisplayOpacityProperty());
    // The product is rounded, not cut: 0.29 * 100 comes out just under 29 in floating point and
    // would show as 28 if truncated.
    SetEditText(IDC_GB_DEFAULT_OPACITY,
                wxString::Format("%d", CToskerMath::RoundToInt(CToskerMath::Round(t.m_dDefaultOpacity * 100, 1))));
}

// The Connections page: the connections, their drawing and their sound.
void CGearBuilder::FillConnectionsPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    FillConnectsToCombo();
    UpdateGearConnectionControls();
    f.SetCheck(IDC_GB_INTERLOCKED, t.m_bShowInterlocked);
    // Two boxes show one flag, so exactly one of them is ticked. ReadConnectionDrawing reads back
    // only the "in front" one.
    f.SetCheck(IDC_GB_IN_FRONT, t.m_bDrawInFrontOfLinkedGear);
    f.SetCheck(IDC_GB_BEHIND, !t.m_bDrawInFrontOfLinkedGear);
    f.SetEntries(IDC_GB_SOUND, GetSoundEntries());
    // This writes to the item, not to a control: without a used connection the sound is reset
    // first, so that the lookup below finds the entry for no sound.
    if (t.m_oLinkspots.GetUsedCount() == 0)
        t.m_enumConnectionSound = SOUND_NONE;
    // A negative entry means the stored sound has no place in the list; the error is shown and no
    // entry is selected.
    const int iSoundEntry = GetEntryOfSound(t.m_enumConnectionSound);
    if (!PostMsg(iSoundEntry >= 0, "Unhandled case (m_enumConnectionSound)", "An \"invalid case\" error occurred.",
                 POSTMSG_ERROR, "", true))
        f.SetSelection(IDC_GB_SOUND, iSoundEntry);
}

// The Ropes page.
void CGearBuilder::FillRopesPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    for (const CBitBox& b : GetRopeKindBoxes())
        f.SetCheck(b.m_iId, (t.m_iRopesTo & static_cast<int>(b.m_uBit)) != 0);
    f.SetEntries(IDC_GB_WEBBING_ORIENTATION, {"Horizontally", "Vertically"});
    f.SetSelection(IDC_GB_WEBBING_ORIENTATION, t.m_bWebbingVertical ? 1 : 0);
    FillRopeLayeringCombo((t.m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) ? 1 : 0);
    SetRopeFillLayerList();
    f.SetCheck(IDC_GB_WRAP3_PULL2, t.m_bCanWrap3Pull2);
    f.SetCheck(IDC_GB_IGNORE_DROPS, t.m_bIgnoreRopeDropsOnWhitespace);
    f.SetCheck(IDC_GB_END_ONLY, (t.m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) != 0);
    SetEditText(IDC_GB_MAX_ROPES, wxString::Format("%d", t.m_iMaxRopesAllowed));
    f.SetEntries(IDC_GB_SHIFT, GetShiftEntries());
    // Entry 0 is "None" and entry i + 1 stands for kShiftBits[i], so RCA_SHIFT_LEFT at index 2
    // selects entry 3. The list holds one choice: with several bits set, the first in table order
    // wins. ReadRopeAttributes undoes the offset.
    int iShift = 0;
    for (int i = 0; i < static_cast<int>(std::size(kShiftBits)); ++i)
        if (t.m_uiRopeAttribs & kShiftBits[i])
        {
            iShift = i + 1;
            break;
        }
    if (!f.SetSelection(IDC_GB_SHIFT, iShift))
        PostAssertion("ASSERT() failed.");
    f.SetCheck(IDC_GB_AUTO_SWITCH, (t.m_uiRopeAttribs & RCA_AUTO_SWITCH_POINTS) != 0);
    f.SetCheck(IDC_GB_REVERSE_ROUTING, t.m_bReverseRopeRouting);
    // Equal points count as one shared location except at (0, 0): two points at (12, 40) tick the
    // box, two at the origin do not.
    f.SetCheck(IDC_GB_SAME_LOCATION, t.m_ptRopePoint1 == t.m_ptRopePoint2 && !(t.m_ptRopePoint1 == CPoint(0, 0)));
    // One stored kind drives both ratchet boxes here and the one on the Forces page; a reversed
    // ratchet ticks all three.
    f.SetCheck(IDC_GB_ROPES_RATCHET, t.m_iRatchetKind != RATCHET_NONE);
    f.SetCheck(IDC_GB_REVERSE_RATCHET, t.m_iRatchetKind == RATCHET_REVERSED);
    // ReadRopeKinds asserts that these boxes agree with the item and does not copy them, so the
    // two must stay in step while the form is open.
    for (int i = 0; i < kExtraRopeSegments; ++i)
    {
        f.SetCheck(kSegmentBoxes[i].m_iDraw, t.m_aRopeSegs[i].m_bUsed != 0);
        f.SetCheck(kSegmentBoxes[i].m_iInFront, t.m_aRopeSegs[i].m_bInFront != 0);
    }
}

// The Forces page; the midline box is ticked when the item's midline is the default one.
void CGearBuilder::FillForcesPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    f.SetCheck(IDC_GB_ANCHOR, t.m_bIsAnchor);
    f.SetCheck(IDC_GB_PULLER, t.m_bIsPuller);
    f.SetCheck(IDC_GB_DESCENDING, t.m_bIsDescendingDevice);
    f.SetCheck(IDC_GB_KNOT, t.m_bIsKnot);
    f.SetCheck(IDC_GB_FORCES_RATCHET, t.m_iRatchetKind != RATCHET_NONE);
    SetWeightValue(IDC_GB_WEIGHT, t.m_dWeight);
    // Friction is stored as a fraction: 0.25 shows 25. The stored -1.0 gives -100 and shows as
    // "N/A", which ReadFriction turns back into -100.
    const int iFriction = CToskerMath::RoundToInt(CToskerMath::Round(t.m_dFriction * 100, 1));
    SetEditText(IDC_GB_FRICTION, iFriction == -100 ? wxString("N/A") : wxString::Format("%d", iFriction));
    SetWeightValue(IDC_GB_STRENGTH, t.m_dStrength);
    SetWeightValue(IDC_GB_PULLING, t.m_dPullersMaxForce);
    {
        // The default midline is found by setting it on the item itself and comparing. Both ends
        // must be put back afterwards, or merely filling the page would replace a custom midline.
        const CPoint ptStart = t.m_ptMidlineStart;
        const CPoint ptEnd = t.m_ptMidlineEnd;
        t.SetDefaultTensionMidline();
        f.SetCheck(IDC_GB_DEFAULT_MIDLINE, t.m_ptMidlineStart == ptStart && t.m_ptMidlineEnd == ptEnd);
        t.m_ptMidlineStart = ptStart;
        t.m_ptMidlineEnd = ptEnd;
    }
}

// The force label's boxes and lists.
void CGearBuilder::FillForceLabel(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    const CForceLabel& label = t.m_oForceLabelSettings;
    f.SetCheck(IDC_GB_DEFAULT_LABEL, label.m_bDefaultLabel);
    f.SetCheck(IDC_GB_CUSTOM_LABEL, !label.m_bDefaultLabel);
    f.SetEntries(IDC_GB_LABEL_ALIGNMENT, {"Left", "Center", "Right"});
    if (!f.SelectText(IDC_GB_LABEL_ALIGNMENT, CText::GetAlignmentText(label.m_enumTextAlignment)))
        PostAssertion("ASSERT() failed.");
    // A text size outside 1 to 20 has no entry to match, so the list and the sizes an item may
    // hold must change together.
    f.SetEntries(IDC_GB_LABEL_SIZE, NumberEntries(1, 20));
    if (!f.SelectText(IDC_GB_LABEL_SIZE, wxString::Format("%d", label.m_iTextSize)))
        PostAssertion("ASSERT() failed.");
    f.SetEntries(IDC_GB_LABEL_COLOR, {"Black", "White"});
    const COLORREF crText = label.GetTextColor();
    // Only pure black and pure white have an entry. Any other color is reported and stays at -1,
    // which skips the selection.
    int iColor = -1;
    if (crText == 0)
        iColor = 0;
    else if (crText == 0xFFFFFF)
        iColor = 1;
    else
        PostMsg(false, "Unhandled case (GetTextColor())", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
                true);
    if (iColor >= 0 && !f.SetSelection(IDC_GB_LABEL_COLOR, iColor))
        PostAssertion("ASSERT() failed.");
    f.SetCheck(IDC_GB_LABEL_UNITS, label.m_bShowUnits);
    f.SetCheck(IDC_GB_LABEL_RESIZE, label.m_bResizeWithGear);
    f.SetCheck(IDC_GB_LABEL_ROTATE, label.m_bRotateWithGear);
}

// The Admin page.
void CGearBuilder::FillAdminPage(CAddin& t)
{
    CGearBuilderForm& f = m_form;
    for (const CBitBox& b : GetIndustryBoxes())
        f.SetCheck(b.m_iId, (t.m_uiIndustries & b.m_uBit) != 0);
    f.SetText(IDC_GB_FILE_DATE, "Date saved: " + t.GetFileDateString());
    f.SetText(IDC_GB_FILE_VERSION, "File version: " + FormatDouble(t.m_dGearFileVersion, 2));
    SetEditText(IDC_GB_HELP_URL, t.m_sHelpURL);
}

// Does nothing but report when there is no item. The return comes before the counter is raised, so
// m_iFilling stays balanced.
void CGearBuilder::MoveDataToControls()
{
    if (PostMsg(m_pTool != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true))
        return;
    CAddin& t = *m_pTool;
    // m_iFilling is above zero from here until the controls have been shown or hidden. A return
    // added in between would have to lower it again.
    ++m_iFilling;

    FillGeneralPage(t);
    FillGraphicsPage(t);
    FillConnectionsPage(t);
    FillRopesPage(t);
    FillForcesPage(t);
    FillForceLabel(t);
    FillAdminPage(t);

    // The filling counts as no change; the controls follow the new values.
    ShowHideControls(-1);
    --m_iFilling;
    DrawWindow();
    // Cleared last, so that a change flagged by any step above does not count as an edit by the
    // user.
    m_bModified = false;
}
