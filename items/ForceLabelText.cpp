// The force texts of an item after a calculation: its label text, its safety factor, and the up,
// down, left, right and net forces of the properties pane. Nothing shows until the document's
// forces belong to the system drawn, and only for items that can carry a force.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/RopeDrawing.h"
#include "items/RopeServices.h"
#include "platform/Numbers.h"

#include <cmath>
#include <numbers>

namespace {
// Safety factors are shown to one decimal up to this value, whole above it, and as "100+" once
// they pass 100.
constexpr double SAFETY_FACTOR_ONE_DECIMAL_LIMIT = 10.0;
constexpr double SAFETY_FACTOR_SHOWN_LIMIT = 100.0;

const char* const kNotApplicable = "N/A";

bool ForcesCalculated(const CItemDocument* pDoc) { return pDoc && pDoc->m_bForcesCalculated; }

bool CalcHorizontalForces()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    return pOptions && pOptions->m_bCalcHorizontalForces;
}

// Adding 0.0 turns a negative zero into zero, so that no force text reads "-0".
wxString ForceText(double dNewtons)
{
    return CToskerMath::FormatForce(dNewtons + 0.0, CToskerMath::GetDisplayUnits(), true, true);
}
}

wxString CTool::FormatForceText(double dForce, bool bShowUnits) const
{
    // The test of an item that can carry a force is the one that lets it have a strength.
    if (!ForcesCalculated(m_pDoc) || !CanHaveStrength())
        return wxString();
    if (dForce == NO_FORCE_VALUE)
        return "?";
    return CToskerMath::FormatForce(dForce, CToskerMath::GetDisplayUnits(), bShowUnits, true);
}

double CTool::GetSafetyFactorString(wxString* psText) const
{
    wxString sText = "NA";
    double dResult = 0;
    const double dForce = ForcesCalculated(m_pDoc) && !IsUnconnected() && CanHaveStrength() ? GetLabelForce() : 0;
    // An item with no strength has no safety factor (its -1 would give a negative one).
    if (dForce != 0 && m_dStrength != NO_STRENGTH)
    {
        const double sf = m_dStrength / dForce;
        if (sf <= SAFETY_FACTOR_ONE_DECIMAL_LIMIT)
        {
            dResult = CToskerMath::Round(sf, -1);
            sText = FormatDouble(dResult, 1);
        }
        else
        {
            dResult = CToskerMath::Round(sf, 1);
            sText = FormatDouble(dResult, 0);
        }
        if (dResult > SAFETY_FACTOR_SHOWN_LIMIT)
            sText = "100+";
    }
    if (psText)
        *psText = sText;
    return dResult;
}

void CTool::GetForceStrings(wxString* psUpForce, wxString* psDownForce, wxString* psLeftForce, wxString* psRightForce,
                            wxString* psNetForce)
{
    const struct
    {
        const wxString* p;
        const char* text;
    } pointers[] = {{psUpForce, "psUpForce is null."},
                    {psDownForce, "psDownForce is null."},
                    {psLeftForce, "psLeftForce is null."},
                    {psRightForce, "psRightForce is null."},
                    {psNetForce, "psNetForce is null."}};
    for (const auto& ptr : pointers)
        if (PostMsg(ptr.p != nullptr, ptr.text, ptr.text, POSTMSG_BETA, "", true))
            return;

    for (wxString* p : {psUpForce, psDownForce, psLeftForce, psRightForce, psNetForce})
        *p = kNotApplicable;
    if (!ForcesCalculated(m_pDoc) || !m_oDisplayForces.m_bValid || !CanHaveStrength())
        return;
    const bool bHorizontal = CalcHorizontalForces();

    if (IsRope())
    {
        CRopeServices* pRopes = GetRopeServices();
        CRope* pRope = pRopes ? pRopes->AsRope(this) : nullptr;
        CRopeDrawing* pDrawing = GetRopeDrawing();
        if (PostMsg(pRope != nullptr && pDrawing != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "",
                    true))
            return;
        const int iSegment = pDrawing->GetSelectedSegment(pRope);
        // A rope with no segment chosen has no one force to show: every text stays "N/A".
        if (iSegment < 0 || iSegment > pRopes->GetToolsOnRope(pRope) - 2)
            return;
        double a = pDrawing->GetSegmentAngle(pRope, iSegment, true);
        const double t = pDrawing->GetSegmentTension(pRope, iSegment);
        double v = 0;
        double h = 0;
        if (t >= 0)
        {
            a = NormalizeAngle(a);
            if (!bHorizontal)
                a = (a <= 90 || a > 270) ? 0 : 180;
            const double r = DegreesToRadians(NormalizeAngle(450 - a));
            v = -std::sin(r) * t;
            h = bHorizontal ? std::cos(r) * t : 0;
        }
        *psUpForce = ForceText(std::fabs(v));
        *psDownForce = ForceText(std::fabs(v));
        if (bHorizontal)
        {
            *psLeftForce = ForceText(std::fabs(h));
            *psRightForce = ForceText(std::fabs(h));
        }
        *psNetForce = ForceText(pDrawing->GetSegmentTension(pRope, iSegment));
        return;
    }

    double dUp = 0;
    double dDown = 0;
    double dLeft = 0;
    double dRight = 0;
    if (!IsUnconnected())
    {
        for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
        {
            const CLinkspot& spot = m_oLinkspots.m_aLinkspot[i];
            for (int j = 0; j < spot.m_iLinkCount && j < MAX_LINKS_PER_LINKSPOT; ++j)
            {
                const CLink& link = spot.m_aLink[j];
                if (link.m_iToolID == 0)
                    continue;
                if (!GetLinkedTool(i, j))
                    PostAssertion("ASSERT() failed.");
                if (link.m_dForceV < 0)
                    dUp += link.m_dForceV;
                else
                    dDown += link.m_dForceV;
                if (link.m_dForceH < 0)
                    dLeft += link.m_dForceH;
                else
                    dRight += link.m_dForceH;
            }
        }
    }
    double dRopeUp = 0;
    double dRopeDown = 0;
    double dRopeLeft = 0;
    double dRopeRight = 0;
    GetRopeForces(&dRopeUp, &dRopeDown, &dRopeLeft, &dRopeRight);
    *psUpForce = ForceText(-(dRopeUp + dUp));
    *psDownForce = ForceText(dRopeDown + dDown);
    if (bHorizontal)
    {
        *psLeftForce = ForceText(-(dRopeLeft + dLeft));
        *psRightForce = ForceText(dRopeRight + dRight);
    }
    *psNetForce = ForceText(GetLabelForce());
}

double CTool::GetLabelForce() const
{
    if (IsRope())
        PostAssertion("ASSERT() failed.");
    if (ForcesCalculated(m_pDoc) && m_oDisplayForces.m_bValid)
        return m_oDisplayForces.m_dMidlineForce;
    return 0;
}
