// The status figures of a calculated system, worked out from the label forces the solver left.
#include "forces/DocumentFigures.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double DEFAULT_WANTED_SAFETY_FACTOR = 5.0;
constexpr double SAFETY_FACTOR_SHOWN_LIMIT = 100.0;
constexpr double SAFETY_FACTOR_WHOLE_FROM = 10.0;

// Rounds down to a multiple of 10^-iDecimals. A quotient such as 4.6 / 0.1 comes out a hair below
// 46 in doubles, which a plain floor would show as 4.5: a factor that is exactly a shown value
// must read as that value.
double RoundDown(double dValue, int iDecimals)
{
    const double dScale = std::pow(10.0, iDecimals);
    const double dScaled = dValue * dScale;
    return std::floor(dScaled + std::fabs(dScaled) * 1e-12) / dScale;
}

} // namespace

bool GetMechanicalAdvantage(CToskerDoc* pDoc, double* pdRatio, bool* pbFailed)
{
    if (pbFailed)
        *pbFailed = false;
    if (!pDoc || !pdRatio || pDoc->GetPullerCount() != 1)
        return false;
    CTool* pLoad = nullptr;
    for (int i = 0; i < pDoc->GetToolCount(); ++i)
    {
        CTool* p = pDoc->GetTool(i);
        if (p && !p->IsUnconnected() && p->m_dWeight > 0 && (!pLoad || p->m_dWeight > pLoad->m_dWeight))
            pLoad = p;
    }
    if (!pLoad)
        return false;
    CTool* pPuller = pDoc->GetFirstPuller();
    if (PostMsg(pPuller != nullptr, "pPuller is null.", "pPuller is null.", POSTMSG_BETA, "", true))
    {
        if (pbFailed)
            *pbFailed = true;
        return false;
    }
    const double dLoad = pLoad->GetLabelForce();
    const double dPuller = pPuller->GetLabelForce();
    if (dLoad == 0 || dPuller == 0)
        return false;
    *pdRatio = CToskerMath::Round(dLoad / dPuller, 0.1);
    return true;
}

bool GetLowestSafetyFactor(CToskerDoc* pDoc, double* pdSafetyFactor)
{
    if (!pDoc || !pdSafetyFactor)
        return false;
    bool bFound = false;
    double dLowest = 0;
    // Items without a strength and forces that are not pulls have no safety factor: a negative
    // quotient would pass for the lowest.
    const auto consider = [&](double dStrength, double dForce) {
        if (dForce <= 0 || dStrength == NO_STRENGTH)
            return;
        const double sf = dStrength / dForce;
        if (!bFound || sf < dLowest)
            dLowest = sf;
        bFound = true;
    };
    for (int i = 0; i < pDoc->GetToolCount(); ++i)
    {
        CTool* p = pDoc->GetTool(i);
        if (!p || p->IsUnconnected() || !p->CanHaveStrength())
            continue;
        if (!p->IsRopeFamily())
        {
            consider(p->m_dStrength, p->GetLabelForce());
            continue;
        }
        // A rope's label shows its selected segment: each segment in turn.
        CRope* pRope = dynamic_cast<CRope*>(p->GetRopeOrDotsRope());
        if (!pRope)
            continue;
        const int iSaved = pRope->m_iSelectedSegment;
        for (int s = 0; s <= pRope->m_iToolsOnRope - 2 && s < MAX_TOOLS_ON_ROPE - 1; ++s)
        {
            pRope->m_iSelectedSegment = s;
            consider(pRope->m_dStrength, pRope->GetLabelForce());
        }
        pRope->m_iSelectedSegment = iSaved;
    }
    if (bFound)
        *pdSafetyFactor = dLowest;
    return bFound;
}

double GetMaximumForce(const CToskerDoc* pDoc)
{
    double dMax = 0;
    for (int i = 0; pDoc && i < pDoc->GetToolCount(); ++i)
        if (const CTool* p = pDoc->GetTool(i))
            dMax = std::max(dMax, p->GetLabelForce());
    return dMax;
}

wxString FormatMechanicalAdvantage(double dRatio)
{
    wxString s = FormatDouble(dRatio, 1);
    while (s.EndsWith("0"))
        s.RemoveLast();
    while (s.EndsWith("."))
        s.RemoveLast();
    return s + ":1 Ratio";
}

wxString FormatSafetyFactor(double dSafetyFactor, double dWanted)
{
    wxString s;
    if (dSafetyFactor > SAFETY_FACTOR_SHOWN_LIMIT)
        s = "100+ SF";
    else if (dSafetyFactor >= SAFETY_FACTOR_WHOLE_FROM)
        s = FormatDouble(RoundDown(dSafetyFactor, 0), 0) + " SF";
    else
        s = FormatDouble(RoundDown(dSafetyFactor, 1), 1) + " SF";
    if (dSafetyFactor < dWanted)
        s += "!";
    return s;
}

CDocumentFigures GetDocumentFigures(CToskerDoc* pDoc, const CFrameOptions* pOptions)
{
    CDocumentFigures f;
    // A document without items has no system to show figures of, whatever its flag says.
    if (!pDoc || !pDoc->m_bForcesCalculated || pDoc->IsEmpty())
        return f;
    bool bFailed = false;
    f.m_bHasMechanicalAdvantage = GetMechanicalAdvantage(pDoc, &f.m_dMechanicalAdvantage, &bFailed);
    if (bFailed)
    {
        f.m_bUpdate = false;
        return f;
    }
    if (f.m_bHasMechanicalAdvantage)
        f.m_sMechanicalAdvantage = FormatMechanicalAdvantage(f.m_dMechanicalAdvantage);

    const double dWanted = pOptions ? pOptions->m_dForcesSafetyFactor : DEFAULT_WANTED_SAFETY_FACTOR;
    f.m_bHasSafetyFactor = GetLowestSafetyFactor(pDoc, &f.m_dSafetyFactor);
    if (f.m_bHasSafetyFactor)
    {
        f.m_bBelowWantedSafetyFactor = f.m_dSafetyFactor < dWanted;
        f.m_sSafetyFactor = FormatSafetyFactor(f.m_dSafetyFactor, dWanted);
    }

    f.m_dMaximumForce = GetMaximumForce(pDoc);
    const int iUnits = pOptions ? pOptions->m_iForceDisplayUnits : CToskerMath::GetDisplayUnits();
    f.m_sMaximumForce = CToskerMath::FormatForce(f.m_dMaximumForce, iUnits, true, true);
    return f;
}
