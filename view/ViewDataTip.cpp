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

// The hovered item as the tip's lines look at it.
struct TipSubject
{
    TipSubject(CTool* p, const CFrameOptions& options)
        : pTool(p),
          pRope(p->IsRope() ? dynamic_cast<CRope*>(p) : nullptr),
          s(pRope ? pRope->m_iSelectedSegment : -1),
          bSegment(pRope && s >= 0 && s + 1 < pRope->m_iToolsOnRope && s + 1 < MAX_TOOLS_ON_ROPE),
          bSupports(SupportsForces(p)),
          bUnconnected(p->IsUnconnected()),
          iUnits(options.m_iForceDisplayUnits)
    {
    }
    CTool* pTool;
    CRope* pRope;     // the item as a rope, else null
    int s;            // the rope's selected segment, -1 for none
    bool bSegment;    // the selected segment runs between two items of the rope
    bool bSupports;   // the item takes part in forces
    bool bUnconnected;
    int iUnits;
};

// The first lines: the item's force with, for an anchor under horizontal forces, its parts; its
// friction, safety factor and, for a rope segment, its angle.
void AppendForceLine(const TipSubject& t, const CFrameOptions& options, const CToskerDoc& doc,
                     std::vector<wxString>* pLines)
{
    CTool* pTool = t.pTool;
    CRope* pRope = t.pRope;
    const int s = t.s;
    const int iUnits = t.iUnits;
    wxString sLine;
    if (pTool->m_oDisplayForces.m_bValid || (t.bSupports && t.bUnconnected))
        sLine = pTool->FormatForceText(pTool->GetLabelForce(), true);
    const bool bC = !sLine.empty() && !t.bUnconnected && t.bSupports;
    if (bC)
    {
        const CForceDisplayTool& f = pTool->m_oDisplayForces;
        if (options.m_bCalcHorizontalForces && pTool->m_bIsAnchor)
        {
            const double dV = f.m_dRopeUpForce + f.m_dGearUpForce + f.m_dGearDownForce + f.m_dRopeDownForce;
            const double dH = f.m_dRopeLeftForce + f.m_dGearLeftForce + f.m_dGearRightForce + f.m_dRopeRightForce;
            const double dAngle = FoldAngle(std::atan2(dH, dV) * DEGREES_PER_RADIAN);
            sLine += " " + wxString::Format("(ver=%s, hor=%s, angle=%s)",
                                            CToskerMath::FormatForce(dV + pTool->m_dWeight, iUnits, true, true),
                                            CToskerMath::FormatForce(dH, iUnits, true, true),
                                            CToskerMath::FormatAngle(dAngle));
            pLines->push_back(sLine);
            sLine.clear();
        }
        if (pTool->m_dFriction != 0 && pTool->m_dFriction != -1 &&
            (options.m_bEnableFriction || pTool->m_bIsDescendingDevice) && pTool->GetRopeCount(true) >= 1 &&
            pTool->m_dMinimumFriction != pTool->m_dMaximumFriction && !pTool->m_bLocked && !pTool->m_bIsPuller &&
            pTool->m_iRopesTo != 0)
            Append(sLine, wxString::Format("Friction=%0.0f%%", pTool->m_dFriction * 100.0));
    }
    if (options.m_bShowSafetyFactorInScreenTips && bC && pTool->GetLabelForce() != 0)
    {
        wxString sFactor;
        pTool->GetSafetyFactorString(&sFactor);
        Append(sLine, "SF=" + sFactor);
    }
    if ((options.m_bShowRopeAngles || options.m_bCalcHorizontalForces) && pRope && !pRope->IsHose() && t.bSegment &&
        !pRope->IsSegmentBent(s))
    {
        const double dAngle = doc.m_bForcesCalculated ? pRope->m_aRopeConnection[s].m_oForceDisplay.m_dAngle
                                                      : pRope->GetSegmentAngle(s, true);
        Append(sLine, CToskerMath::FormatAngle(FoldAngle(dAngle)));
    }
    if (!sLine.empty())
        pLines->push_back(sLine);
}

// The debug option's lines of a rope: its selected segment, size, layer and ends.
void AppendRopeDetails(const TipSubject& t, std::vector<wxString>* pLines)
{
    CRope* pRope = t.pRope;
    const int s = t.s;
    pLines->push_back(wxString::Format("    Rope Seg #%d", s));
    pLines->push_back(wxString::Format(
        "    Size %s (%d%%)", pRope->GetDiameterStringFromSizePercent(),
        CToskerMath::RoundToInt((pRope->m_iUserSizingPercentageWidth + pRope->m_iUserSizingPercentageHeight) * 0.5)));
    if (!t.bSegment)
        return;
    const GPoint& a = pRope->m_aRopeConnection[s].m_gsOut.m_gStart;
    const GPoint& b = pRope->m_aRopeConnection[s + 1].m_gsIn.m_gStart;
    const double dx = CToskerMath::RoundToInt(b.m_dX) - CToskerMath::RoundToInt(a.m_dX);
    const double dy = CToskerMath::RoundToInt(b.m_dY) - CToskerMath::RoundToInt(a.m_dY);
    pLines->push_back(wxString::Format("    Layer #%d", pRope->m_aRopeConnection[s].m_iLayer));
    pLines->push_back(wxString::Format("    Enter/Exit (%f,%f),(%f,%f) len=%0.2f", a.m_dX, a.m_dY, b.m_dX, b.m_dY,
                                       std::sqrt(dx * dx + dy * dy)));
}

// The debug option's force details: a rope segment's angle and forces, or an item's rope and
// gear forces, mass and midline.
void AppendForceDetails(const TipSubject& t, const CToskerDoc& doc, std::vector<wxString>* pLines)
{
    const CTool* pTool = t.pTool;
    const CRope* pRope = t.pRope;
    if (!t.bSupports)
    {
        pLines->push_back("(Does not support forces)");
        return;
    }
    if (!doc.m_bForcesCalculated)
    {
        pLines->push_back("(Forces have not been calculated)");
        return;
    }
    pLines->push_back("Force Details");
    const auto force = [iUnits = t.iUnits](double d) { return CToskerMath::FormatForce(d, iUnits, true, false); };
    if (pRope)
    {
        if (t.bSegment)
        {
            const CForceDisplayRopeSeg& seg = pRope->m_aRopeConnection[t.s].m_oForceDisplay;
            pLines->push_back(wxString::Format("   Angle %s (%s)", CToskerMath::FormatAngle(seg.m_dAngle),
                                               CToskerMath::FormatAngle(std::fabs(180.0 - seg.m_dAngle))));
            pLines->push_back("   V Force " + force(seg.m_dVForce));
            pLines->push_back("   H Force " + force(seg.m_dHForce));
            pLines->push_back("   Tension " + force(seg.m_dTension));
        }
        return;
    }
    const CForceDisplayTool& f = pTool->m_oDisplayForces;
    pLines->push_back("    Rope Forces:");
    if (pTool->GetRopeCount(true) < 1)
        pLines->push_back("        No ropes");
    else
        pLines->push_back(wxString::Format("        Up %s, Dn %s, Lf %s, Rt %s", force(f.m_dRopeUpForce),
                                           force(f.m_dRopeDownForce), force(f.m_dRopeLeftForce),
                                           force(f.m_dRopeRightForce)));
    pLines->push_back("    Gear Forces:");
    if (pTool->m_oLinkspots.GetLinkCount() == 0)
        pLines->push_back("        No gear connections");
    else
        pLines->push_back(wxString::Format("        Up %s, Dn %s, Lf %s, Rt %s", force(f.m_dGearUpForce),
                                           force(f.m_dGearDownForce), force(f.m_dGearLeftForce),
                                           force(f.m_dGearRightForce)));
    pLines->push_back("    Mass " + force(pTool->m_dWeight));
    pLines->push_back(wxString::Format("    Midline %f", f.m_dMidlineForce));
    if (!f.m_bValid)
        pLines->push_back("Possible compressive forces: NOT displayed");
}

// The debug option's lines: the item's place in the list and ID, its rope or box details and its
// force details. False, reported, when a rope item is not a rope.
bool AppendDebugLines(const TipSubject& t, const CToskerDoc& doc, std::vector<wxString>* pLines)
{
    CTool* pTool = t.pTool;
    int iIndex = -1;
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (doc.GetTools()[i] == pTool)
            iIndex = i;
    pLines->push_back("[Debug Info]------------------------------------------------");
    pLines->push_back(
        wxString::Format("%s (tool #%d of %d, ID=%d)", pTool->GetName(true), iIndex, doc.GetToolCount(), pTool->m_lID));
    if (pTool->IsRope())
    {
        if (PostMsg(t.pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        AppendRopeDetails(t, pLines);
    }
    else
    {
        pLines->push_back(
            wxString::Format("    Location: (%f,%f)", pTool->m_ptPosition.m_dX, pTool->m_ptPosition.m_dY));
        CBox box;
        pTool->GetRotatedBox(&box, {.bClient = true, .bRelative = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        pLines->push_back(wxString::Format("      Width/Height: (%d,%d)", r.Width(), r.Height()));
    }
    AppendForceDetails(t, doc, pLines);
    return true;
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
    const TipSubject subject(pTool, *pOptions);
    AppendForceLine(subject, *pOptions, *m_pDoc, &lines);
    if (pOptions->m_bShowDebugStatusbar && !AppendDebugLines(subject, *m_pDoc, &lines))
    {
        lines.clear();
        return;
    }
    if (!lines.empty())
        tip.SetTipPoint(pt);
}
