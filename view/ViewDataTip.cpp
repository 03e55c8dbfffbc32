// The hover data tip's lines: an item's force figures after a calculation, and with the debug
// option its internal details; then the tip is asked to show after its delay.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Linkspot.h"
#include "items/Tool.h"
#include "rendering/Box.h"
#include "view/DataTip.h"

#include <cmath>

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

bool IsRopeDotOrHose(const CTool* p) { return p->IsRopeDot() || p->IsHose() || p->IsHoseDot(); }

// Gear that takes part in forces: ropes, gear that takes ropes, and gear linked at linkspots
// that are not made for fire hoses.
bool SupportsForces(const CTool* p)
{
    if (IsRopeDotOrHose(p) || p->m_bLocked)
        return false;
    if (p->IsRope() || p->m_iRopesTo != 0)
        return true;
    return p->m_oLinkspots.GetUsedCount() > 0 &&
           p->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}

// An angle folded to its distance from the vertical, 0..90.
double FoldAngle(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360.0;
    while (a > 180.0)
        a -= 180.0;
    if (a > 90.0)
        a = std::fabs(180.0 - a);
    return a;
}

void Append(wxString& sLine, const wxString& sItem)
{
    if (!sLine.empty())
        sLine += ", ";
    sLine += sItem;
}

}

CDataTip& CToskerView::GetDataTip()
{
    if (!m_pDataTip)
        m_pDataTip = std::make_shared<CDataTip>();
    return *m_pDataTip;
}

void CToskerView::DisplayDataTip(CTool* pTool, CPoint pt)
{
    const char* const kFn = "CToskerView::DisplayDataTip";
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pTool || !pOptions || !m_pDoc || !pOptions->m_bShowScreenTips)
        return;
    CDataTip& tip = GetDataTip();
    tip.ClearTipPoint();
    std::vector<wxString>& lines = tip.m_vLines;
    lines.clear();
    // The lines are built now and shown after the delay: an item deleted or replaced by then
    // (Delete, Undo) has no tip.
    tip.m_fnStillThere = [this, pTool, lID = pTool->m_lID] {
        const int i = m_pDoc ? m_pDoc->GetIndexFromID(lID, false, false) : -1;
        return i >= 0 && m_pDoc->GetTool(i) == pTool;
    };
    const int iUnits = pOptions->m_iForceDisplayUnits;
    const bool bSupports = SupportsForces(pTool);
    const bool bUnconnected = pTool->IsUnconnected();
    auto* pRope = pTool->IsRope() ? dynamic_cast<CRope*>(pTool) : nullptr;
    const int s = pRope ? pRope->m_iSelectedSegment : -1;
    const bool bSegment = pRope && s >= 0 && s + 1 < pRope->m_iToolsOnRope && s + 1 < MAX_TOOLS_ON_ROPE;

    wxString sLine;
    if (pTool->m_oDisplayForces.m_bValid || (bSupports && bUnconnected))
        sLine = pTool->FormatForceText(pTool->GetLabelForce(), true);
    const bool bC = !sLine.empty() && !bUnconnected && bSupports;
    if (bC)
    {
        const CForceDisplayTool& f = pTool->m_oDisplayForces;
        if (pOptions->m_bCalcHorizontalForces && pTool->m_bIsAnchor)
        {
            const double dV = f.m_dRopeUpForce + f.m_dGearUpForce + f.m_dGearDownForce + f.m_dRopeDownForce;
            const double dH = f.m_dRopeLeftForce + f.m_dGearLeftForce + f.m_dGearRightForce + f.m_dRopeRightForce;
            const double dAngle = FoldAngle(std::atan2(dH, dV) * DEGREES_PER_RADIAN);
            sLine += " " + wxString::Format("(ver=%s, hor=%s, angle=%s)",
                                            CToskerMath::FormatForce(dV + pTool->m_dWeight, iUnits, true, true),
                                            CToskerMath::FormatForce(dH, iUnits, true, true),
                                            CToskerMath::FormatAngle(dAngle));
            lines.push_back(sLine);
            sLine.clear();
        }
        if (pTool->m_dFriction != 0 && pTool->m_dFriction != -1 &&
            (pOptions->m_bEnableFriction || pTool->m_bIsDescendingDevice) && pTool->GetRopeCount(true) >= 1 &&
            pTool->m_dMinimumFriction != pTool->m_dMaximumFriction && !pTool->m_bLocked && !pTool->m_bIsPuller &&
            pTool->m_iRopesTo != 0)
            Append(sLine, wxString::Format("Friction=%0.0f%%", pTool->m_dFriction * 100.0));
    }
    if (pOptions->m_bShowSafetyFactorInScreenTips && bC && pTool->GetLabelForce() != 0)
    {
        wxString sFactor;
        pTool->GetSafetyFactorString(&sFactor);
        Append(sLine, "SF=" + sFactor);
    }
    if ((pOptions->m_bShowRopeAngles || pOptions->m_bCalcHorizontalForces) && pRope && !pRope->IsHose() && bSegment &&
        !pRope->IsSegmentBent(s))
    {
        const double dAngle = m_pDoc->m_bForcesCalculated ? pRope->m_aRopeConnection[s].m_oForceDisplay.m_dAngle
                                                          : pRope->GetSegmentAngle(s, true);
        Append(sLine, CToskerMath::FormatAngle(FoldAngle(dAngle)));
    }
    if (!sLine.empty())
        lines.push_back(sLine);

    if (pOptions->m_bShowDebugStatusbar)
    {
        int iIndex = -1;
        for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
            if (m_pDoc->GetTools()[i] == pTool)
                iIndex = i;
        lines.push_back("[Debug Info]------------------------------------------------");
        lines.push_back(wxString::Format("%s (tool #%d of %d, ID=%d)", pTool->GetName(true), iIndex,
                                         m_pDoc->GetToolCount(), pTool->m_lID));
        if (pTool->IsRope())
        {
            if (PostMsg(__FILE__, __LINE__, kFn, pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "",
                        true))
            {
                lines.clear();
                return;
            }
            lines.push_back(wxString::Format("    Rope Seg #%d", s));
            lines.push_back(wxString::Format(
                "    Size %s (%d%%)", pRope->GetDiameterStringFromSizePercent(),
                CToskerMath::RoundToInt(
                    (pRope->m_iUserSizingPercentageWidth + pRope->m_iUserSizingPercentageHeight) * 0.5)));
            if (bSegment)
            {
                const GPoint& a = pRope->m_aRopeConnection[s].m_gsOut.m_gStart;
                const GPoint& b = pRope->m_aRopeConnection[s + 1].m_gsIn.m_gStart;
                const double dx = CToskerMath::RoundToInt(b.m_dX) - CToskerMath::RoundToInt(a.m_dX);
                const double dy = CToskerMath::RoundToInt(b.m_dY) - CToskerMath::RoundToInt(a.m_dY);
                lines.push_back(wxString::Format("    Layer #%d", pRope->m_aRopeConnection[s].m_iLayer));
                lines.push_back(wxString::Format("    Enter/Exit (%f,%f),(%f,%f) len=%0.2f", a.m_dX, a.m_dY, b.m_dX,
                                                 b.m_dY, std::sqrt(dx * dx + dy * dy)));
            }
        }
        else
        {
            lines.push_back(wxString::Format("    Location: (%f,%f)", pTool->m_ptPosition.m_dX,
                                             pTool->m_ptPosition.m_dY));
            CBox box;
            pTool->GetRotatedBox(&box, true, true, true);
            const CRect r = box.GetBoundingRect();
            lines.push_back(wxString::Format("      Width/Height: (%d,%d)", r.Width(), r.Height()));
        }
        if (!bSupports)
            lines.push_back("(Does not support forces)");
        else if (!m_pDoc->m_bForcesCalculated)
            lines.push_back("(Forces have not been calculated)");
        else
        {
            lines.push_back("Force Details");
            const auto force = [iUnits](double d) { return CToskerMath::FormatForce(d, iUnits, true, false); };
            if (pRope)
            {
                if (bSegment)
                {
                    const CForceDisplayRopeSeg& seg = pRope->m_aRopeConnection[s].m_oForceDisplay;
                    lines.push_back(wxString::Format("   Angle %s (%s)", CToskerMath::FormatAngle(seg.m_dAngle),
                                                     CToskerMath::FormatAngle(std::fabs(180.0 - seg.m_dAngle))));
                    lines.push_back("   V Force " + force(seg.m_dVForce));
                    lines.push_back("   H Force " + force(seg.m_dHForce));
                    lines.push_back("   Tension " + force(seg.m_dTension));
                }
            }
            else
            {
                const CForceDisplayTool& f = pTool->m_oDisplayForces;
                lines.push_back("    Rope Forces:");
                if (pTool->GetRopeCount(true) < 1)
                    lines.push_back("        No ropes");
                else
                    lines.push_back(wxString::Format("        Up %s, Dn %s, Lf %s, Rt %s", force(f.m_dRopeUpForce),
                                                     force(f.m_dRopeDownForce), force(f.m_dRopeLeftForce),
                                                     force(f.m_dRopeRightForce)));
                lines.push_back("    Gear Forces:");
                if (pTool->m_oLinkspots.GetLinkCount() == 0)
                    lines.push_back("        No gear connections");
                else
                    lines.push_back(wxString::Format("        Up %s, Dn %s, Lf %s, Rt %s", force(f.m_dGearUpForce),
                                                     force(f.m_dGearDownForce), force(f.m_dGearLeftForce),
                                                     force(f.m_dGearRightForce)));
                lines.push_back("    Mass " + force(pTool->m_dWeight));
                lines.push_back(wxString::Format("    Midline %f", f.m_dMidlineForce));
                if (!f.m_bValid)
                    lines.push_back("Possible compressive forces: NOT displayed");
            }
        }
    }
    if (!lines.empty())
        tip.SetTipPoint(pt);
}
