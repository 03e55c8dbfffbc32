// What a solved calculation shows: the force on each item's label, with its link and rope sums
// by direction, and the angle, components and tension of every rope segment. An anchor shows the
// whole pull on it; any other item the larger of the pulls on the two sides of its tension
// midline, and nothing at all while a link next to it pushes instead of pulling.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/RopesSeen.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// A label force below this share of the item's combined upward and leftward pull is noise left
// by the iterations.
constexpr double RELATIVE_CUT_OFF = 0.001;

int LinksInUse(const CLinkspot& ls) { return std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); }

struct SegmentAtItem
{
    CRope* pRope;
    int iSegment;
};

// Every rope segment that arrives at or leaves one of the item's places, each rope (hoses left
// out) once. Segments to items outside the item's linked group count as much as those inside it:
// a pushing link at either end makes the pulls on the item doubtful. Dead tails carry nothing and
// are left out unless the item is a rope tail. False when a rope of the item cannot be found.
bool CollectSegmentsAtItem(CTool& tool, std::vector<SegmentAtItem>* pSegs)
{
    CRopesSeen seen;
    const int iRopeCount = tool.GetRopeCount(true);
    for (int iSlot = 0; iSlot < iRopeCount && iSlot < MAX_ROPES_PER_TOOL; ++iSlot)
    {
        CRope* pRope = tool.GetRope(iSlot);
        if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
            return false;
        if (!seen.AddRope(pRope))
            continue;
        const int iPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
        for (int p = 0; p < iPlaces; ++p)
        {
            if (pRope->m_aRopeConnection[p].m_pTool != &tool)
                continue;
            for (const int iSegment : {p - 1, p})
                if (solver::IsSegment(pRope, iSegment) &&
                    (tool.IsRopeDot() || !solver::IsDeadTail(pRope, iSegment, true)))
                    pSegs->push_back({pRope, iSegment});
        }
    }
    return true;
}

enum class Guard
{
    SHOW,       // the pulls on the item can be trusted
    HIDE,       // a link at the item or at the far end of one of its segments pushes
    GIVE_UP,    // a segment lacks one of its items (reported)
};

Guard CheckLinksAround(CToskerDoc* pDoc, CTool* pTool)
{
    std::vector<SegmentAtItem> segs;
    const bool bCollected = CollectSegmentsAtItem(*pTool, &segs);
    // An item without rope segments shows its links' pulls whatever they are.
    if (bCollected && segs.empty())
        return Guard::SHOW;
    if (pTool->HasUnbalancedLinks())
        return Guard::HIDE;
    bool bFarPushes = false;
    for (const SegmentAtItem& s : segs)
    {
        CTool* pTool1 = s.pRope->m_aRopeConnection[s.iSegment].m_pTool;
        CTool* pTool2 = s.pRope->m_aRopeConnection[s.iSegment + 1].m_pTool;
        if (PostMsg(pTool1 != nullptr, "pTool1 is null.", "pTool1 is null.", POSTMSG_BETA, "", true) ||
            PostMsg(pTool2 != nullptr, "pTool2 is null.", "pTool2 is null.", POSTMSG_BETA, "", true))
            return Guard::GIVE_UP;
        if (pTool1 != pTool && pTool2 != pTool)
            PostAssertion("ASSERT() failed.");
        CTool* pFar = pTool1 == pTool ? pTool2 : pTool1;
        if (!pDoc || !pDoc->GetToolFromID(pFar->m_lID))
            PostAssertion("ASSERT() failed.");
        if (pFar->HasUnbalancedLinks())
            bFarPushes = true;
    }
    return bFarPushes ? Guard::HIDE : Guard::SHOW;
}

} // namespace

void CCalcForces::SetDisplayForces()
{
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!CToskerDoc::IsForceRelevantTool(pTool))
            continue;
        if (!pTool->IsRope())
        {
            SetToolDisplayForces(pTool);
            continue;
        }
        CRope* pRope = dynamic_cast<CRope*>(pTool);
        if (!pRope)
        {
            SetRopeSegDisplayForces(nullptr, 0);
            continue;
        }
        for (int s = 0; s <= pRope->m_iToolsOnRope - 2 && s < MAX_TOOLS_ON_ROPE - 1; ++s)
            SetRopeSegDisplayForces(pRope, s);
    }
}

void CCalcForces::SetToolDisplayForces(CTool* pTool)
{
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return;
    if (pTool->IsRope())
        PostAssertion("ASSERT() failed.");
    CForceDisplayTool& d = pTool->m_oDisplayForces;
    d.Reset();

    double aGear[4];   // up, down, left, right
    SumGearForces(pTool, false, aGear);
    d.m_dGearUpForce = aGear[0];
    d.m_dGearDownForce = aGear[1];
    d.m_dGearLeftForce = aGear[2];
    d.m_dGearRightForce = aGear[3];
    pTool->GetRopeForces(&d.m_dRopeUpForce, &d.m_dRopeDownForce, &d.m_dRopeLeftForce, &d.m_dRopeRightForce);

    if (pTool->m_bIsAnchor)
    {
        const double dV = d.m_dRopeUpForce + d.m_dGearUpForce + d.m_dGearDownForce + d.m_dRopeDownForce;
        const double dH = d.m_dGearLeftForce + d.m_dRopeLeftForce + d.m_dGearRightForce + d.m_dRopeRightForce;
        d.m_dMidlineForce = std::sqrt(dH * dH + dV * dV);
        d.m_bValid = 1;
        if (IsDebugLineWanted())
        {
            WriteDebugLine(wxString::Format("Display Forces for %s:", pTool->GetName(true)));
            WriteDebugLine(wxString::Format("  dVForce %f", dV));
            WriteDebugLine(wxString::Format("  dHForce %f", dH));
            WriteDebugLine(wxString::Format("  m_dMidlineForce %f", d.m_dMidlineForce));
        }
    }
    else
    {
        const Guard guard = CheckLinksAround(m_pDoc, pTool);
        if (guard == Guard::GIVE_UP)
            return;
        if (guard == Guard::SHOW)
        {
            double dLV = 0;
            double dLH = 0;
            pTool->GetForceSum(FORCE_BELOW_MIDLINE, &dLV, &dLH);
            double dRLV = 0;
            double dRLH = 0;
            pTool->GetRopeForce(FORCE_BELOW_MIDLINE, nullptr, &dRLV, &dRLH);
            // Links on the right count their horizontal forces whatever the option says.
            double dRV = 0;
            double dRH = 0;
            for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
            {
                const CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[i];
                for (int k = 0; k < LinksInUse(ls); ++k)
                    if (ls.m_aLink[k].m_iToolID != 0 && !pTool->IsPointBelowMidline(pTool->GetLinkspotClientPoint(i)))
                    {
                        dRV += ls.m_aLink[k].m_dForceV;
                        dRH += ls.m_aLink[k].m_dForceH;
                    }
            }
            double dRRV = 0;
            double dRRH = 0;
            pTool->GetRopeForce(FORCE_ABOVE_MIDLINE, nullptr, &dRRV, &dRRH);
            const double dLeft = std::sqrt((dRLH + dLH) * (dRLH + dLH) + (dRLV + dLV) * (dRLV + dLV));
            const double dRight = std::sqrt((dRRH + dRH) * (dRRH + dRH) + (dRRV + dRV) * (dRRV + dRV));
            d.m_dMidlineForce = dLeft > dRight ? dLeft : dRight;
            d.m_bValid = 1;
            if (IsDebugLineWanted())
            {
                WriteDebugLine(wxString::Format("Display Forces for %s:", pTool->GetName(true)));
                WriteDebugLine(wxString::Format("  Midline Linkspots Left V Force %f", dLV));
                WriteDebugLine(wxString::Format("  Midline Linkspots Left H Force %f", dLH));
                WriteDebugLine(wxString::Format("  Midline Rope Left V Force %f", dRLV));
                WriteDebugLine(wxString::Format("  Midline Rope Left H Force %f", dRLH));
                WriteDebugLine(wxString::Format("    Left Midline (vector) %f", dLeft));
                WriteDebugLine(wxString::Format("  Midline Linkspots Right V Force %f", dRV));
                WriteDebugLine(wxString::Format("  Midline Linkspots Right H Force %f", dRH));
                WriteDebugLine(wxString::Format("  Midline Rope Right V Force %f", dRRV));
                WriteDebugLine(wxString::Format("  Midline Rope Right H Force %f", dRRH));
                WriteDebugLine(wxString::Format("    Right Midline (vector) %f", dRight));
                WriteDebugLine(wxString::Format("  Display Force (max) %f", d.m_dMidlineForce));
            }
        }
    }

    const double dUpLeftX = d.m_dRopeLeftForce + d.m_dGearLeftForce;
    const double dUpLeftY = d.m_dRopeUpForce + d.m_dGearUpForce;
    const double w = std::sqrt(dUpLeftX * dUpLeftX + dUpLeftY * dUpLeftY);
    if (w != 0 && d.m_dMidlineForce != 0 && std::fabs(d.m_dMidlineForce / w) < RELATIVE_CUT_OFF)
        d.m_dMidlineForce = 0;
}

void CCalcForces::SetRopeSegDisplayForces(CRope* pRope, int iSegment)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    if (!pRope->IsRope())
        PostAssertion("ASSERT() failed.");
    const char* const kRange = "iSegment is out of range (0-m_iToolsOnRope - 2).";
    if (PostMsg(solver::IsSegment(pRope, iSegment), kRange, kRange, POSTMSG_BETA, "", true))
        return;
    pRope->m_oDisplayForces.Reset();

    CForceDisplayRopeSeg& r = pRope->m_aRopeConnection[iSegment].m_oForceDisplay;
    r.m_dAngle = solver::SegmentAngle(pRope, iSegment, true);
    const double T = solver::Tension(pRope, iSegment);
    r.m_dVForce = 0;
    r.m_dHForce = 0;
    if (T >= 0)
    {
        const bool bHorizontal = IsHorizontal();
        double a = NormalizeAngle(r.m_dAngle);
        if (!bHorizontal)
            a = a <= 90 || a > 270 ? 0 : 180;
        const double rad = DegreesToRadians(NormalizeAngle(450 - a));
        r.m_dVForce = -std::sin(rad) * T;
        r.m_dHForce = bHorizontal ? std::cos(rad) * T : 0;
    }
    r.m_dTension = pRope->GetSegmentTension(iSegment);
    pRope->m_oDisplayForces.m_bValid = 1;
}
