// The force label of an item or rope segment: a red or yellow badge when the force reaches or
// nears the strength, and the force text beside it, shown by the option "Force Label What" and
// the label's own Automatic, Always or Never.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "rendering/Graphics.h"

#include <cmath>

namespace {
// The badges are 63 pixels wide; at 100 % zoom they show about 16 pixels wide.
constexpr double BADGE_SCALE_AT_100_PERCENT = 0.26;
// Under "main gear only", a load heavier than this (5 kg in newtons) counts as main gear.
constexpr double MAIN_GEAR_MIN_WEIGHT_NS = 49.050000000000004;
// A label turned within this many degrees of a quarter turn is drawn on the quarter turn.
constexpr double SNAP_TO_QUARTER_TURN = 5.0;
constexpr double DEFAULT_LABEL_SIZE = 10.0;

enum
{
    LABEL_WHAT_ALL_GEAR = 0,
    LABEL_WHAT_MAIN_GEAR = 1,
    LABEL_WHAT_NONE = 2,
};
}

// The badge and the text are decided separately: a badge can appear while the label's settings
// hide the text, and the text can appear with no badge. The badge goes at ptCentre, the text at
// ptAnchor.
void CTool::DrawForceLabel(CPoint ptAnchor, CPoint ptCentre, double dForce, const CForceLabel* pSettings, double dAngle,
                           int iLength)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (pOptions && pOptions->m_bForcesSafetyCheck && m_pDoc && m_pDoc->m_bForcesCalculated && dForce != 0 &&
        !IsUnconnected() && m_dStrength != NO_STRENGTH)
    {
        // NO_FORCE_VALUE is a marker and not a force, so the badge compares the item's label force
        // instead; the text shows "?" for the same marker.
        const double f = dForce == NO_FORCE_VALUE ? GetLabelForce() : dForce;
        int iBadge = 0;
        // With a strength of 20000 and a safety factor of 10, a force of 20000 gives the
        // over-strength badge and 2500 the near one, as 25000 exceeds the strength. Exactly 2000
        // gives none, because the second test is strict.
        if (f >= m_dStrength)
            iBadge = IDB_FORCE_OVER_STRENGTH;
        else if (f * pOptions->m_dForcesSafetyFactor > m_dStrength)
            iBadge = IDB_FORCE_NEAR_STRENGTH;
        if (iBadge && m_pGraphics)
            m_pGraphics->DrawPngResource(iBadge, ptCentre, true, 0,
                                         m_pDoc->m_iZoomPercent * BADGE_SCALE_AT_100_PERCENT / 100, 1.0);
    }

    const CForceLabelLook look = GetForceLabelLook(dForce, pSettings, dAngle, iLength);
    // Leaving here first means that a label with nothing to show does not report a missing view.
    if (look.m_sText.empty())
        return;
    if (PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    m_pView->DrawTextV(m_pGraphics, look.m_sText, ptAnchor, look.m_dSize, FONT_WEIGHT_NORMAL, look.m_dAngle,
                       look.m_crColor, look.m_iAlignment, look.m_iFlags);
}

// Two settings objects are at work: pSettings gives units, size, colour and turning, and only when
// it is a custom label, while the item's own m_oForceLabelSettings decides the display choice,
// alignment and flags.
CTool::CForceLabelLook CTool::GetForceLabelLook(double dForce, const CForceLabel* pSettings, double dAngle,
                                                int iLength) const
{
    CForceLabelLook look;
    const bool bCustom = pSettings && !pSettings->m_bDefaultLabel;
    const CFrameOptions* pOptions = GetFrameOptions();

    if (m_oDisplayForces.m_bValid && !IsUnconnected())
    {
        const int iWhat = pOptions ? pOptions->m_iForceLabelWhat : LABEL_WHAT_MAIN_GEAR;
        const int iDisplay = m_oForceLabelSettings.m_enumDisplayForces;
        bool bShow = false;
        // Always wins over each of the three options and Never hides the force under each of them;
        // Automatic follows the option. An option value outside the three shows no force.
        switch (iWhat)
        {
        case LABEL_WHAT_NONE: bShow = iDisplay == DISPLAY_FORCES_ALWAYS; break;
        case LABEL_WHAT_ALL_GEAR: bShow = iDisplay != DISPLAY_FORCES_NEVER; break;
        case LABEL_WHAT_MAIN_GEAR:
            if (iDisplay == DISPLAY_FORCES_ALWAYS)
                bShow = true;
            else if (iDisplay == DISPLAY_FORCES_AUTOMATIC)
                bShow = m_bIsAnchor || IsRope() || m_dWeight > MAIN_GEAR_MIN_WEIGHT_NS || bCustom;
            break;
        default: break;
        }
        if (bShow)
            look.m_sText = FormatForceText(dForce, bCustom ? pSettings->m_bShowUnits : true);
    }
    // The length does not depend on calculated forces, so a rope can show "(length)" alone, or
    // after the force with a space between.
    if (IsRope() && pOptions && pOptions->m_bShowRopeLengths && iLength != 0 && m_pView)
    {
        if (!look.m_sText.empty())
            look.m_sText += " ";
        look.m_sText += wxString::Format("(%s)", m_pView->GetLengthString(iLength));
    }

    look.m_dSize = DEFAULT_LABEL_SIZE;
    look.m_crColor = RGB(0, 0, 0);
    look.m_dAngle = dAngle;
    if (bCustom)
    {
        look.m_dSize = pSettings->m_iTextSize;
        // The size follows the mean of the two sizing percentages: text size 10 on an item sized
        // 120 by 100 percent gives 10 * 110 / 100 = 11.
        if (pSettings->m_bResizeWithGear)
            look.m_dSize = CToskerMath::Round(
                look.m_dSize *
                    CToskerMath::Round((m_iUserSizingPercentageWidth + m_iUserSizingPercentageHeight) * 0.5, 1) / 100,
                1);
        look.m_crColor = pSettings->GetTextColor();
        if (pSettings->m_bRotateWithGear)
            look.m_dAngle = m_iRotation;
    }
    // An angle of 87 is nearest to 90 and only 3 away, so it becomes 90; 84 is 6 away and stays as
    // it is, and so does 85, since the limit itself is excluded.
    const double dQuarter = CToskerMath::Round(look.m_dAngle / 90, 1) * 90;
    if (std::fabs(dQuarter - look.m_dAngle) < SNAP_TO_QUARTER_TURN)
        look.m_dAngle = dQuarter;
    // This comes after the snapping, so a rope at 87 is first taken to 90 and then drawn at 0.
    if (IsRope())
        look.m_dAngle -= 90;
    look.m_iAlignment = m_oForceLabelSettings.GetTextAlignment();
    look.m_iFlags = m_oForceLabelSettings.m_bResizeWithGear ? DTV_UPRIGHT | DTV_MIDDLE
                                                            : DTV_UPRIGHT | DTV_TINY | DTV_MIDDLE;
    return look;
}

CPoint CTool::GetForceLabelAnchor() const
{
    if (!m_oForceLabelSettings.m_bDefaultLabel)
        return GetScaledLinkspotPoint(m_oForceLabelSettings.m_ptLabelPosition, false).GetPoint();
    // The default label starts at the middle of the right edge of the box round the turned item: a
    // box 40 wide centred at x = 100 gives x = 120.
    CBox bounding;
    GetRotatedBox(&bounding, {.bClient = true, .bBoundingRect = true});
    const CRect r = bounding.GetBoundingRect();
    const CPoint c = bounding.GetCenter();
    return CPoint(c.x + (r.right - r.left) / 2, c.y);
}
