// Whether two forces are the same within the document's precision, and how far an item or a
// group of linked gear is from balance.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/TextFile.h"
#include "items/GroupPlaces.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>

// Decides when two forces count as the same and measures how far an item or a group is from
// balance. InitPrecision sets the two tolerances from the gear's weights and GetEqual reads them,
// so it has to run first. GetNetForce joins the rope forces, the link forces gathered by
// SumGearForces and the item's weight into one magnitude. The group figures build on it:
// GetLinkedNetForce marks the linked gear and GetGroupNetForce adds up the members. Forces are
// signed, with up and left negative, so opposite pulls cancel by plain addition.
bool CCalcForces::GetEqual(double a, double b)
{
    bool bEqual = false;
    const double dDiff = std::fabs(a - b);
    // Exact equality is tested first, so the relative test never divides by zero: two different
    // values cannot both be 0. With a ratio of 1e-4, 1000 and 1000.05 are equal, since 0.05 /
    // 1000.025 is about 0.00005.
    if (a == b)
        bEqual = true;
    else if (dDiff < m_dPrecisionConstant)
        bEqual = true;
    else if (m_dPrecisionPercent != 0 && dDiff / ((std::fabs(a) + std::fabs(b)) * 0.5) < m_dPrecisionPercent)
        bEqual = true;
    if (IsDebugLineWanted())
        SOLVER_DEBUG_LINE(wxString::Format("      GetEqual( %f==%f, %fN, %f%%) is %s", a, b, m_dPrecisionConstant,
                                           m_dPrecisionPercent, bEqual ? "EQUAL" : "NOT EQUAL"));
    return bEqual;
}

// Runs once per calculation, before the first test. The percent is a plain ratio, not a figure out
// of 100, while the constant is a force that scales with the lightest weighted item.
void CCalcForces::InitPrecision()
{
    m_dPrecisionPercent = 1e-4;
    // Stays -1 when there is no document or no item with a weight above zero.
    double dLightest = -1;
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        const CTool* pTool = m_pDoc->GetTool(i);
        if (pTool && pTool->m_dWeight > 0 && (dLightest < 0 || pTool->m_dWeight < dLightest))
            dLightest = pTool->m_dWeight;
    }
    // A lightest item of 100 gives 0.0005; one of 10 would give 0.00005 and is raised to the floor
    // of 0.0001. Without weighted gear there is nothing to scale by and the constant is 1.0.
    m_dPrecisionConstant = dLightest > 0 ? std::max(5e-6 * dLightest, 1e-4) : 1.0;
    if (m_bDebugText)
    {
        // Both tolerances are already set here, so a missing debug file costs only the report.
        if (!m_pDebugFile)
        {
            PostAssertion("ASSERT() failed.");
            return;
        }
        m_pDebugFile->AddLine("Precision Information:");
        m_pDebugFile->AddLine(wxString::Format("  Precision percent    %0.8f", m_dPrecisionPercent));
        m_pDebugFile->AddLine(wxString::Format("  Precision constant   %0.8f", m_dPrecisionConstant));
        m_pDebugFile->AddLine(wxString::Format("  Lightest gear w/mass %0.8f (-1 means N/A)", dLightest));
    }
}

// Sorts the link forces by sign into up, down, left and right, in that order. The array is cleared
// before the relevance test, so an irrelevant item yields zeros and not the caller's old values.
void CCalcForces::SumGearForces(const CTool* pTool, bool bNoteMissingPartners, double aGear[4]) const
{
    aGear[0] = aGear[1] = aGear[2] = aGear[3] = 0;
    if (!CToskerDoc::IsForceRelevantTool(pTool))
        return;
    // In a vertical calculation the left and right sums stay 0, whatever the links hold.
    const bool bHorizontal = IsHorizontal();
    for (int k = 0; k < MAX_LINKSPOTS_PER_TOOL; ++k)
    {
        const CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[k];
        for (int j = 0; j < ls.m_iLinkCount && j < MAX_LINKS_PER_LINKSPOT; ++j)
        {
            const CLink& link = ls.m_aLink[j];
            if (link.m_iToolID == 0)
                continue;
            // A missing partner is only reported; the force stored on the link still counts.
            if (bNoteMissingPartners && !pTool->GetLinkedTool(k, j))
                PostAssertion("ASSERT() failed.");
            aGear[link.m_dForceV < 0 ? 0 : 1] += link.m_dForceV;
            if (bHorizontal)
                aGear[link.m_dForceH < 0 ? 2 : 3] += link.m_dForceH;
        }
    }
}

// Returns the length of the leftover force, 0 meaning balance. Each output pointer may be null,
// and the totals written through them keep their signs.
double CCalcForces::GetNetForce(CTool* pTool, double* pdUp, double* pdDown, double* pdLeft, double* pdRight,
                                double* pdRopeLeft, double* pdRopeRight)
{
    if (!pTool && PostMsg(false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return 0;
    double dRopeUp = 0;
    double dRopeDown = 0;
    double dRopeLeft = 0;
    double dRopeRight = 0;
    pTool->GetRopeForces(&dRopeUp, &dRopeDown, &dRopeLeft, &dRopeRight);

    double aGear[4];
    SumGearForces(pTool, true, aGear);
    const double dGearUp = aGear[0];
    const double dGearDown = aGear[1];
    const double dGearLeft = aGear[2];
    const double dGearRight = aGear[3];
    const double dUp = dGearUp + dRopeUp;
    // Weight pulls down, so it joins the positive side here and is not part of the link sums.
    const double dDown = dGearDown + dRopeDown + pTool->m_dWeight;
    const double dLeft = dGearLeft + dRopeLeft;
    const double dRight = dGearRight + dRopeRight;
    const double dNetV = dUp + dDown;
    const double dNetH = dLeft + dRight;
    if (pdUp)
        *pdUp = dUp;
    if (pdDown)
        *pdDown = dDown;
    if (pdLeft)
        *pdLeft = dLeft;
    if (pdRight)
        *pdRight = dRight;
    if (pdRopeLeft)
        *pdRopeLeft = dRopeLeft;
    if (pdRopeRight)
        *pdRopeRight = dRopeRight;
    // With a weight of 100, links pulling -60 and a rope -37, the vertical rest is 3; with -4 to
    // the left and nothing to the right, the result is 5.
    const double dNet = std::sqrt(dNetH * dNetH + dNetV * dNetV);
    if (IsDebugLineWanted())
    {
        const wxString aLines[] = {
            "*** NET FORCE DETAILS *** ",
            wxString::Format("  GetNetForce( %s ).", pTool->GetName(true)),
            "    Up Forces",
            wxString::Format("      Up Force Rope %f", dRopeUp),
            wxString::Format("      Down Force Rope %f", dRopeDown),
            wxString::Format("      Up Force Gear %f", dGearUp),
            wxString::Format("      Down Force Gear %f", dGearDown),
            wxString::Format("      Total Up Force %f", dUp),
            wxString::Format("      Total Down Force %f", dDown),
            wxString::Format("    Net V Force %f", dNetV),
            "    Down Forces",
            wxString::Format("      Left Force Rope %f", dRopeLeft),
            wxString::Format("      Right Force Rope %f", dRopeRight),
            wxString::Format("      Left Force Gear %f", dGearLeft),
            wxString::Format("      Right Force Gear %f", dGearRight),
            wxString::Format("      Total Left Force %f", dLeft),
            wxString::Format("      Total Right Force %f", dRight),
            wxString::Format("    Net H Force %f", dNetH),
            wxString::Format("  Net Force %f", dNet),
            "************************* ",
        };
        for (const wxString& sLine : aLines)
            WriteDebugLine(sLine);
    }
    return dNet;
}

double CCalcForces::GetLinkedNetForce(CTool* pTool, double* pdUp, double* pdDown, double* pdLeft, double* pdRight,
                                      double* pdRopeLeft, double* pdRopeRight)
{
    if (!pTool && PostMsg(false, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return 0;
    if (!m_pDoc)
        return 0;
    CTool::ToolMarks& marks = FreshMarks(MARKS_LINKED_NET, m_pDoc->GetToolCount());
    // The marks must be fresh, or gear marked by an earlier search would be counted in this group.
    pTool->FindLinkedTools(&marks, true);
    return GetGroupNetForce(marks, pdUp, pdDown, pdLeft, pdRight, pdRopeLeft, pdRopeRight);
}

double CCalcForces::GetGroupNetForce(const CTool::ToolMarks& members, double* pdUp, double* pdDown, double* pdLeft,
                                     double* pdRight, double* pdRopeLeft, double* pdRopeRight,
                                     const std::vector<int>* pPlaces)
{
    if (!m_pDoc)
        return 0;
    double aSums[6] = {};
    double dResult = 0;
    ForEachGroupPlace(members, pPlaces, [&](int i) {
        CTool* pMember = m_pDoc->GetTool(i);
        if (!pMember)
        {
            PostAssertion("ASSERT() failed.");
            return true;
        }
        double a[6] = {};
        // Magnitudes are added, not the signed forces, so members cannot hide each other's
        // imbalance: one off by 5 upward and one by 5 downward give 10, not 0.
        dResult += GetNetForce(pMember, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
        for (int k = 0; k < 6; ++k)
            aSums[k] += a[k];
        return true;
    });
    double* aOut[6] = {pdUp, pdDown, pdLeft, pdRight, pdRopeLeft, pdRopeRight};
    // The directional totals are signed sums over the members, written only where the caller asked
    // for them.
    for (int k = 0; k < 6; ++k)
        if (aOut[k])
            *aOut[k] = aSums[k];
    return dResult;
}
