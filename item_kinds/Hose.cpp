/*
 * Keeps the two end connectors of a hose in step with the hose itself. The rope base works out the
 * contact points; after that pass the unlinked connectors are turned to suit the end handles,
 * while linked ones are turned by their own Relink when the hose is resized. Sizing runs both ways
 * between hose and connector, and comparing the two sizes is what ends the exchange. Faults met
 * while points are recomputed are recorded and queued as notices, because that work happens during
 * painting.
 */
#include "item_kinds/Hose.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/KindSettings.h"
#include "item_kinds/RopeNotices.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"
#include "platform/MessageFacade.h"
#include "rendering/Geometry.h"

namespace {

constexpr double kHoseUnitFrom = 10.33;
constexpr double kHoseUnitInRopeFrom = 10.54;

bool SamePoint(const GPoint& a, const GPoint& b) { return a.m_dX == b.m_dX && a.m_dY == b.m_dY; }

// Null for an empty place and for an item that is not a hose connector, so callers need one test
// for both.
CHoseDot* AsHoseDot(CTool* pTool) { return pTool && pTool->IsHoseDot() ? dynamic_cast<CHoseDot*>(pTool) : nullptr; }

bool IsLinked(const CTool& tool) { return tool.m_oLinkspots.GetLinkCount() > 0; }

// A fault of the hose found while its points are recomputed (inside painting): recorded now and
// shown to the user once, afterwards.
void ReportHoseFault(const char* sText)
{
    PostMsg(false, sText, sText, POSTMSG_RECORD_ONLY, "", false);
    NoteRopeNotice(sText, MB_OK | MB_ICONERROR);
}

// Turns the connector at one end of the hose: gsHandle is the hose's handle there and gsOther
// the handle at the segment's other end.
void TurnConnector(CTool& dot, GSegment& gsHandle, const GSegment& gsOther)
{
    // The connector looks along the hose end, from contact point C to target T. T is the handle's
    // end if the handle has length, otherwise the other contact point if the segment is straight
    // at that end too.
    const CPoint ptC = gsHandle.m_gStart.GetPoint();
    const CPoint ptB = gsHandle.m_gEnd.GetPoint();
    CPoint ptT;
    if (ptB != ptC)
        ptT = ptB;
    else if (SamePoint(gsOther.m_gEnd, gsOther.m_gStart))
        ptT = gsOther.m_gStart.GetPoint();
    else
    {
        // The far end is bent but this handle has no length, so there is no direction to read. The
        // handle is made from the connector's present rotation instead: at 30 it points to 210,
        // and the turn below gives 210 + 180 = 390, which is 30 again after a full turn.
        gsHandle.SetHandleLength();
        ptT = gsHandle.RotateEndToAngle(dot.m_iRotation + 180).GetPoint();
    }
    // Adding 180 makes the connector face away from the hose: a target at angle 90 gives a
    // rotation of 270.
    itemchanges::Quietly([&] { dot.SetRotation(CToskerMath::RoundToInt(GetAngleBetweenPoints(ptC, ptT)) + 180); });
}

}

CHose::CHose(CGraphics* pGraphics) : CRope(pGraphics)
{
    ApplyItemKind(*this, HOSE_TYPE_ID);
    ReleaseMainImage();
    m_uiIndustries = INDUSTRY_FIREFIGHTING;
    m_iRopeStyle = ROPESTYLE_HOSE;
    // A stored colour outside the known range falls back to yellow, so the value can be used as a
    // colour without another check.
    m_enumRopeColor = kinds::GetSettingIntInRange("Last Hose Color Enum", ROPECOLOR_YELLOW, 0, ROPECOLOR_COUNT - 1);
    const int p = kinds::GetSettingIntInRange("Hose Last Size Percent", 100, MIN_USER_SIZING_PERCENTAGE,
                                              MAX_USER_SIZING_PERCENTAGE);
    // Read, not remembered again; a new hose holds no dots, so only the base operation acts.
    itemchanges::Quietly([&] { CTool::SetUserSizingPercentages(p, p); });
    m_enumLastDiameterUnits = kinds::GetSettingIntInRange("Hose Last Diameter Units", DIAMETER_UNITS_INCH,
                                                          DIAMETER_UNITS_MM, DIAMETER_UNITS_PERCENT);
    if (CreateMainImage())
        CreateIconImage();
}

bool CHose::Serialize(CArchive& ar)
{
    if (!CRope::Serialize(ar))
        return false;
    try
    {
        if (ar.IsStoring())
        {
            ar << std::int32_t(-1);
            return true;
        }
        const double v = GetVersionBeingRead(ar, m_pDoc);
        if (v < kHoseUnitFrom)
            return true;
        // The int has to be read even when its value is ignored, or whatever follows in the
        // archive would be read four bytes early. Version 10.2 has no int, 10.4 has a unit, and
        // 12.13 has -1.
        const std::int32_t iUnits = ar.ReadInt32();
        if (v < kHoseUnitInRopeFrom)
        {
            // Outside input: only a unit this program knows is taken.
            if (iUnits >= DIAMETER_UNITS_MM && iUnits <= DIAMETER_UNITS_PERCENT)
                m_enumLastDiameterUnits = iUnits;
        }
        else if (iUnits != -1)
            PostAssertion("ASSERT() failed.");
        return true;
    }
    catch (const CArchiveException& e)
    {
        PostMsg(false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_BETA, "1406", true);
    }
    m_bSerializationError = true;
    return false;
}

bool CHose::SetUserSizingPercentages(int iWidthPercent, int iHeightPercent)
{
    if (!CRope::SetUserSizingPercentages(iWidthPercent, iHeightPercent))
        return false;
    if (m_iToolsOnRope <= 1)
        return true;
    // The hose already has its new size here. A connector sized below therefore finds the hose
    // equal to itself and does not size it again.
    const int iPercent = GetAverageSizingPercent();
    const int aiEnds[2] = {0, m_iToolsOnRope - 1};
    for (int k = 0; k < 2; ++k)
    {
        CHoseDot* pDot = AsHoseDot(m_aRopeConnection[aiEnds[k]].m_pTool);
        if (!pDot)
        {
            PostMsg(false, k == 0 ? "Invalid pHoseDot (1)" : "Invalid pHoseDot (2)", "", POSTMSG_BETA, "", false);
            continue;
        }
        if (pDot->GetAverageSizingPercent() == iPercent)
            continue;
        // The box is taken before sizing, because repositioning needs the old outline to keep the
        // connector's anchor in place.
        CBox box;
        pDot->GetRotatedBox(&box, {.bClient = true});
        if (itemchanges::Quietly([&] { return pDot->SetUserSizingPercentages(iWidthPercent, iHeightPercent); }))
            pDot->RepositionAfterSizingOrRotating(pDot->m_iSizingAnchor, &box, 0);
    }
    RelinkHoseDots();
    return true;
}

void CHose::CalculateConnectionPoints()
{
    // The base must run first: the turning below reads the contact points and handles it has just
    // set.
    CRope::CalculateConnectionPoints();
    MatchHoseEndRotationsToBenders();
}

void CHose::MatchHoseEndRotationsToBenders()
{
    if (m_bLocked || m_iToolsOnRope < 1 || m_aRopeConnection[0].m_lToolID == 0)
        return;
    const int iLast = std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE) - 1;

    CTool* pFirst = m_aRopeConnection[0].m_pTool;
    CHoseDot* pFirstDot = AsHoseDot(pFirst);
    if (!pFirstDot || pFirstDot->m_bLocked)
        PostAssertion("ASSERT() failed.");
    // Only a connector is turned: gear standing at the end keeps its rotation.
    if (pFirstDot && !IsLinked(*pFirstDot) && iLast >= 1)
        TurnConnector(*pFirstDot, m_aRopeConnection[0].m_gsOut, m_aRopeConnection[1].m_gsIn);

    CTool* pLast = m_aRopeConnection[iLast].m_pTool;
    if (!pLast)
        return;
    CHoseDot* pLastDot = AsHoseDot(pLast);
    if (!pLastDot)
    {
        ReportHoseFault("Invalid item on end of hose.");
        return;
    }
    if (pLastDot->m_bLocked)
    {
        ReportHoseFault("Item on end of hose is locked.");
        return;
    }
    // A linked connector takes its direction from the gear, and a hose with a single item has no
    // segment to face along.
    if (IsLinked(*pLastDot) || iLast < 1)
        return;
    TurnConnector(*pLastDot, m_aRopeConnection[iLast].m_gsIn, m_aRopeConnection[iLast - 1].m_gsOut);
}

void CHose::RelinkHoseDots()
{
    if (m_iToolsOnRope < 1)
        return;
    // With one item on the hose both places are 0, and the same connector is relinked twice with
    // the same result.
    for (int iPlace : {0, std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE) - 1})
    {
        CHoseDot* pDot = AsHoseDot(m_aRopeConnection[iPlace].m_pTool);
        if (!pDot)
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        pDot->Relink();
    }
}
