// The Ropes and Forces tabs: what ticking a rope kind, the same-location and end-only boxes, the
// ratchet, knot, descender and puller boxes, the extra rope segments, the default midline and the
// force-label controls do to the other controls and to the item.
#include "gear_builder/GearBuilderShell.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Text.h"
#include "items/RopeSeg.h"
#include "foundation/ToskerMath.h"

#include <algorithm>

namespace {

// Ties the two check boxes of one extra rope segment together, so one loop can serve the four
// segments.
struct SegmentBoxes
{
    int draw;
    int inFront;
};
// The position in this table is also the index into the item's m_aRopeSegs, so the order must
// match. OnRopeSegmentBox walks four rows.
constexpr SegmentBoxes kSegments[] = {{IDC_GB_SEGMENT1, IDC_GB_SEGMENT1_IN_FRONT},
                                      {IDC_GB_SEGMENT2, IDC_GB_SEGMENT2_IN_FRONT},
                                      {IDC_GB_SEGMENT3, IDC_GB_SEGMENT3_IN_FRONT},
                                      {IDC_GB_SEGMENT4, IDC_GB_SEGMENT4_IN_FRONT}};
}

void CGearBuilderShell::SetDefaultRopeSegmentPoints(CRopeSeg& seg, int n)
{
    // A negative coordinate marks a segment that has not been placed yet. Once the four values are
    // 0 or more the points are the user's and are kept.
    if (!seg.m_bUsed ||
        (seg.m_ptStart.x >= 0 && seg.m_ptStart.y >= 0 && seg.m_ptEnd.x >= 0 && seg.m_ptEnd.y >= 0))
        return;
    const CRect& rc = m_preview.m_rectPreview;
    // Each segment starts 25 preview pixels below the one before, so they don't cover each other.
    // In a 360 by 360 preview the heights are 180, 205, 230 and 255, running from about x 119 to
    // 238, before conversion to image coordinates.
    const int y = CToskerMath::RoundToInt(rc.Height() * 0.5) + 25 * n;
    seg.m_ptStart = CPoint(m_preview.PreviewToImageX(CToskerMath::RoundToInt(rc.Width() * 0.33)), m_preview.PreviewToImageY(y));
    seg.m_ptEnd = CPoint(m_preview.PreviewToImageX(CToskerMath::RoundToInt(rc.Width() * 0.66)), m_preview.PreviewToImageY(y));
}

// The default force label: its boxes set back, and the label in the item with them.
void CGearBuilderShell::ResetForceLabel(CAddin& tool)
{
    CGearBuilderForm& f = GetForm();
    // The three lists must already hold these entries. A missing one posts an assertion, and the
    // rest of the reset still happens.
    if (!f.SelectText(IDC_GB_LABEL_ALIGNMENT, "Left") || !f.SelectText(IDC_GB_LABEL_SIZE, "10") ||
        !f.SelectText(IDC_GB_LABEL_COLOR, "Black"))
        PostAssertion("ASSERT() failed.");
    f.SetCheck(IDC_GB_LABEL_UNITS, true);
    f.SetCheck(IDC_GB_LABEL_RESIZE, false);
    f.SetCheck(IDC_GB_LABEL_ROTATE, false);
    // The item gets the same values as the boxes above, so form and item agree without a save: 10
    // for the size, 0 for black, units on.
    CForceLabel& label = tool.m_oForceLabelSettings;
    label.m_bDefaultLabel = true;
    label.m_ptLabelPosition = CPoint(0, 0);
    label.m_crTextColor = 0;
    label.m_iTextSize = 10;
    label.m_bShowUnits = true;
    label.m_bResizeWithGear = false;
    label.m_bRotateWithGear = false;
    label.m_enumDisplayForces = 0;
    label.m_enumTextAlignment = 0;
    for (CPoint& pt : m_preview.m_aForceLabelBox)
        pt = CPoint(0, 0);
}

// The label's alignment, size and colour as the lists show them.
void CGearBuilderShell::ReadForceLabelLook(CAddin& tool)
{
    const CGearBuilderForm& f = GetForm();
    CForceLabel& label = tool.m_oForceLabelSettings;
    label.m_enumTextAlignment = CText::GetAlignmentEnum(f.GetSelectedText(IDC_GB_LABEL_ALIGNMENT));
    const int iSize = ReadWholeNumber(f.GetSelectedText(IDC_GB_LABEL_SIZE));
    // A size outside 1 to 20 is ignored and the label keeps its former one; 25, for instance,
    // changes nothing.
    if (iSize >= 1 && iSize <= 20)
        label.m_iTextSize = iSize;
    const wxString sColour = f.GetSelectedText(IDC_GB_LABEL_COLOR);
    // Colours are matched by their list text, so a new list entry needs its own branch here. An
    // unknown text posts a message and leaves the colour alone.
    if (sColour == "Black")
        label.m_crTextColor = 0;
    else if (sColour == "White")
        label.m_crTextColor = 0xFFFFFF;
    else
        PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", false);
}

// The draw and in-front boxes of the extra rope segments; false for a control that is none of them.
bool CGearBuilderShell::OnRopeSegmentBox(CAddin& tool, int iId)
{
    const CGearBuilderForm& f = GetForm();
    bool bSegment = false;
    for (int n = 0; n < 4; ++n)
    {
        CRopeSeg& seg = tool.m_aRopeSegs[n];
        if (iId == kSegments[n].draw)
        {
            seg.m_bUsed = f.IsChecked(iId);
            // Unticking returns early in there and keeps the points, so ticking the box again
            // brings the segment back where it was.
            SetDefaultRopeSegmentPoints(seg, n);
            bSegment = true;
        }
        else if (iId == kSegments[n].inFront)
        {
            seg.m_bInFront = f.IsChecked(iId);
            bSegment = true;
        }
    }
    return bSegment;
}

// True tells the dialog that the control was dealt with here; on false it tries its other
// handlers. Cases that end in break share the tail, which marks the gear modified, updates the
// controls and redraws.
bool CGearBuilderShell::OnRopeForceControl(int iId)
{
    CAddin* p = GetTool();
    if (!p)
        return false;
    CGearBuilderForm& f = GetForm();
    // This just reports a control used on gear that can't have forces; the case then carries on.
    auto forcesCheck = [this] {
        if (!CanHaveForces())
            PostAssertion("ASSERT() failed.");
    };
    switch (iId)
    {
    case IDC_GB_TO_CHAIN:
    case IDC_GB_TO_ROPE:
    case IDC_GB_TO_WEBBING:
        // One ticked rope kind is enough to need room for a rope: a maximum of 0 becomes 1, while
        // 2 stays. With none ticked, friction has no meaning and reads "N/A".
        if (f.IsChecked(IDC_GB_TO_CHAIN) || f.IsChecked(IDC_GB_TO_ROPE) || f.IsChecked(IDC_GB_TO_WEBBING))
        {
            if (ReadWholeNumber(f.GetText(IDC_GB_MAX_ROPES)) <= 0)
                f.SetText(IDC_GB_MAX_ROPES, "1");
        }
        else
            f.SetText(IDC_GB_FRICTION, "N/A");
        break;
    case IDC_GB_SAME_LOCATION:
        // Ticking copies the first point over the second. Unticking moves them apart if they still
        // coincide, so (50, 80) becomes (70, 100) and both can be grabbed; points that already
        // differ are left.
        if (f.IsChecked(IDC_GB_SAME_LOCATION))
            p->m_ptRopePoint2 = p->m_ptRopePoint1;
        else if (p->m_ptRopePoint2 == p->m_ptRopePoint1)
            p->m_ptRopePoint2 = CPoint(p->m_ptRopePoint2.x + 20, p->m_ptRopePoint2.y + 20);
        break;
    case IDC_GB_END_ONLY:
        // The layering choices depend on this box, so they are refilled before the list is set
        // again. Unticking leaves the friction as it stands.
        FillRopeLayeringCombo(f.IsChecked(IDC_GB_END_ONLY));
        SetRopeFillLayerList();
        if (f.IsChecked(IDC_GB_END_ONLY))
            f.SetText(IDC_GB_FRICTION, "100");
        break;
    // The Ropes and Forces pages each show a ratchet box for one fact, so a change to either is
    // copied to the other.
    case IDC_GB_ROPES_RATCHET: f.SetCheck(IDC_GB_FORCES_RATCHET, f.IsChecked(IDC_GB_ROPES_RATCHET)); break;
    case IDC_GB_FORCES_RATCHET:
        forcesCheck();
        f.SetCheck(IDC_GB_ROPES_RATCHET, f.IsChecked(IDC_GB_FORCES_RATCHET));
        break;
    case IDC_GB_DESCENDING:
        forcesCheck();
        // A descender excludes ratchet, puller and knot, and a knot excludes descender, ratchet
        // and puller. Unticking restores none of them.
        if (f.IsChecked(IDC_GB_DESCENDING))
            for (int id : {IDC_GB_ROPES_RATCHET, IDC_GB_FORCES_RATCHET, IDC_GB_PULLER, IDC_GB_KNOT})
                f.SetCheck(id, false);
        break;
    case IDC_GB_KNOT:
        forcesCheck();
        if (f.IsChecked(IDC_GB_KNOT))
        {
            for (int id : {IDC_GB_ROPES_RATCHET, IDC_GB_FORCES_RATCHET, IDC_GB_PULLER, IDC_GB_DESCENDING})
                f.SetCheck(id, false);
            f.SetText(IDC_GB_FRICTION, "100");
        }
        break;
    case IDC_GB_PULLER:
        forcesCheck();
        if (f.IsChecked(IDC_GB_PULLER))
        {
            // A puller is also an anchor with full friction. It clears descender and knot but
            // leaves the ratchet boxes, so a pulling ratchet is possible.
            f.SetCheck(IDC_GB_ANCHOR, true);
            f.SetCheck(IDC_GB_DESCENDING, false);
            f.SetCheck(IDC_GB_KNOT, false);
            f.SetText(IDC_GB_FRICTION, "100");
        }
        break;
    case IDC_GB_DEFAULT_MIDLINE:
        if (f.IsChecked(IDC_GB_DEFAULT_MIDLINE))
            p->SetDefaultTensionMidline();
        break;
    case IDC_GB_DEFAULT_LABEL: ResetForceLabel(*p); break;
    case IDC_GB_LABEL_ALIGNMENT:
    case IDC_GB_LABEL_SIZE:
    case IDC_GB_LABEL_COLOR:
        forcesCheck();
        ReadForceLabelLook(*p);
        break;
    case IDC_GB_CENTER_LABEL_H:
        forcesCheck();
        // Half the image width in whole pixels: 301 gives 150. A negative width counts as 0.
        p->m_oForceLabelSettings.m_ptLabelPosition.x = std::max(p->m_iImageWidth, 0) / 2;
        break;
    case IDC_GB_CENTER_LABEL_V:
        forcesCheck();
        p->m_oForceLabelSettings.m_ptLabelPosition.y = std::max(p->m_iImageHeight, 0) / 2;
        m_bModified = true;
        DrawWindow();
        return true;
    default:
        if (!OnRopeSegmentBox(*p, iId))
            return false;
    }
    m_bModified = true;
    // The handlers above may have changed other boxes, so what is shown or enabled is worked out
    // after them and before the redraw.
    ShowHideControls(-1);
    DrawWindow();
    return true;
}
