/*
 * Makes a rope tail behave as a coupling that turns, sizes and links with its hose. A turn can
 * start from the user's rotator or from the linked gear; in both cases the hose's bender handle is
 * turned afterwards to leave from the connector's back. A new size is passed to the hose, which
 * passes it to the other connector. Drawing is refused, with a queued notice, when the connector
 * has no rope or its lock differs from the rope's.
 */
#include "item_kinds/HoseDot.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Hose.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/RopeNotices.h"
#include "items/ItemDocument.h"
#include "platform/MessageFacade.h"

namespace {


// Faults found while drawing: recorded now, shown once afterwards.
void ReportDrawFault(const char* sText)
{
    PostMsg(false, sText, sText, POSTMSG_RECORD_ONLY, "", false);
    NoteRopeNotice(sText, MB_OK | MB_ICONERROR);
}

}

CHoseDot::CHoseDot(CGraphics* pGraphics) : CRopeDot(pGraphics)
{
    // The kind's row supplies the picture number and size, so it is applied before the main image
    // is created. The link point further down is placed from the width of that image.
    ApplyItemKind(*this, HOSE_DOT_TYPE_ID);
    ReleaseMainImage();
    m_uiIndustries = INDUSTRY_FIREFIGHTING;
    m_bAllowRotation = true;
    m_bAllowSizing = true;
    m_bTurnsToLinkedGear = true;
    // Connectors are gear-like: they stay visible while a bender is dragged.
    m_bHideWhileDraggingBender = false;
    m_bShowInterlocked = false;
    m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY | RCA_CENTERED | RCA_FROM_OR_TO_REQUIRED;
    m_iRopesTo = ROPESTYLE_HOSE;
    m_iMaxRopesAllowed = 1;
    if (CreateMainImage())
        CreateIconImage();

    // The link point sits at half the width, which is a whole pixel only for an even width: 40
    // gives 20, but 41 gives 20.5 and has to be rounded off centre.
    if (m_iImageWidth > 0 && m_iImageWidth % 2 != 0)
        PostMsg(false, "Width is not even", "Width is not even", POSTMSG_BETA, "", false);
    CLinkspot& ls = m_oLinkspots.m_aLinkspot[0];
    ls.m_bDefined = true;
    ls.m_bOpens = true;
    ls.m_iAngle = 0;
    ls.m_iAlignmentMin = 5;
    ls.m_iAlignmentMax = -5;
    ls.m_ptLocation = CPoint(CToskerMath::RoundToInt(m_iImageWidth / 2.0), 1);
    ls.m_iMaxLinks = 1;
    // The connection type is set on every link point, although only the first is defined here.
    for (CLinkspot& each : m_oLinkspots.m_aLinkspot)
        each.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}

CHose* CHoseDot::GetHose() const { return dynamic_cast<CHose*>(GetItemsRope(*this)); }

wxString CHoseDot::GetName(bool bAsWritten) const
{
    const CRope* pRope = GetItemsRope(*this);
    return pRope ? pRope->GetName(bAsWritten) + " connector" : wxString();
}

bool CHoseDot::ShouldDraw() const
{
    const CRope* pRope = GetItemsRope(*this);
    if (GetRopeCount(false) < 1 || !pRope)
    {
        ReportDrawFault("GetRopeCount(false) is less than 1.");
        return false;
    }
    // Hose and connector are locked together; a difference means their states have come apart.
    if (m_bLocked != pRope->m_bLocked)
    {
        ReportDrawFault("Invalid hose dot lock status");
        return false;
    }
    return true;
}

void CHoseDot::Draw()
{
    if (ShouldDraw())
        CTool::Draw();
}

bool CHoseDot::SetUserSizingPercentages(int iWidthPercent, int iHeightPercent)
{
    if (!CTool::SetUserSizingPercentages(iWidthPercent, iHeightPercent))
        return false;
    // Suppose this connector goes from 100 to 150 percent. The hose is still at 100, so it is
    // sized, skips this connector as already equal, and sizes the other one. That one finds the
    // hose at 150 and stops. Without the comparison the calls would go round without end.
    if (GetRopeCount(false) == 1)
        if (CRope* pRope = GetRope(0))
            if (pRope->GetAverageSizingPercent() != GetAverageSizingPercent())
                pRope->SetUserSizingPercentages(iWidthPercent, iHeightPercent);
    return true;
}

void CHoseDot::DragRotator(int iHandle, CPoint pt)
{
    CTool::DragRotator(iHandle, pt);
    MatchBenderRotationToHoseEnd();
}

void CHoseDot::MatchBenderRotationToHoseEnd()
{
    CRope* pRope = GetRope(0);
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    const int n = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    GSegment* pHandle = nullptr;
    // A connector that starts the rope has its handle on the outgoing side, one that ends it on
    // the incoming side. The first place wins if the id stands at both.
    if (n > 0 && pRope->m_aRopeConnection[0].m_lToolID == m_lID)
        pHandle = &pRope->m_aRopeConnection[0].m_gsOut;
    else if (n > 0 && pRope->m_aRopeConnection[n - 1].m_lToolID == m_lID)
        pHandle = &pRope->m_aRopeConnection[n - 1].m_gsIn;
    if (!pHandle)
    {
        PostMsg(false, "Unhandled if() case", "", POSTMSG_BETA, "", false);
        return;
    }
    // A handle without length has no direction to turn, so it is given a length first.
    if (pHandle->m_gEnd.m_dX == pHandle->m_gStart.m_dX && pHandle->m_gEnd.m_dY == pHandle->m_gStart.m_dY)
        pHandle->SetHandleLength();
    // The opposite of the connector's rotation: a connector at 270 puts the handle at 90. The hose
    // uses the same half turn when it derives the rotation from the handle, so the two
    // calculations agree.
    pHandle->RotateEndToAngle(m_iRotation - 180);
}

void CHoseDot::Relink()
{
    for (int iLinkspot = 0; iLinkspot < MAX_LINKSPOTS_PER_TOOL; ++iLinkspot)
    {
        const CLinkspot& ls = m_oLinkspots.m_aLinkspot[iLinkspot];
        if (!ls.m_bDefined || ls.m_iLinkCount < 1)
            continue;
        // A wrong count is reported but does not stop the work; the first link is used.
        if (ls.m_iLinkCount != 1)
            PostMsg(false, "Invalid link count", "Invalid link count", POSTMSG_BETA, "", false);
        const int lOtherID = ls.m_aLink[0].m_iToolID;
        if (lOtherID == 0)
            PostMsg(false, "Invalid lLinkedToolsID", "Invalid lLinkedToolsID", POSTMSG_BETA, "", false);
        CTool* pOther = m_pDoc && lOtherID ? m_pDoc->GetToolFromID(lOtherID) : nullptr;
        if (PostMsg(pOther != nullptr, "pOtherTool is null.", "pOtherTool is null.", POSTMSG_BETA, "", true))
            continue;
        int iOtherLinkspot = -1, iOtherLink = -1;
        // A link is recorded on both items. The gear's side is searched for this connector's id to
        // learn which of its link points is the partner.
        if (!pOther->m_oLinkspots.GetLinkNumbersFromToolID(m_lID, &iOtherLinkspot, &iOtherLink))
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        if (PostMsg(iOtherLinkspot >= 0 && iOtherLinkspot < MAX_LINKSPOTS_PER_TOOL,
                    "iOtherToolsLinkspotToThisHoseDot is less than 0.",
                    "iOtherToolsLinkspotToThisHoseDot is less than 0.", POSTMSG_BETA, "", true))
            continue;
        if (PostMsg(iOtherLink >= 0, "iOtherToolsSingleLink is less than 0.", "iOtherToolsSingleLink is less than 0.",
                    POSTMSG_BETA, "", true))
            continue;
        // The connector stays where it is and turns so that its connection faces the gear's.
        const CLinkspot& lsOther = pOther->m_oLinkspots.m_aLinkspot[iOtherLinkspot];
        // Gear rotated 30 with its connection at 90 faces 120. A connector whose own connection is
        // at 0 gets 90 + 30 + 180 - 0 = 300, exactly half a turn from 120.
        itemchanges::Quietly([&] { SetRotation(lsOther.m_iAngle + pOther->m_iRotation + 180 - ls.m_iAngle); });
        // The handle still has the direction of the old rotation and must follow, or the hose
        // would not leave from the connector's back.
        MatchBenderRotationToHoseEnd();
    }
}
