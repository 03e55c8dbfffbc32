/*
 * Fills and empties one place of a rope. The constructor and AddTool both go through Reset, so
 * nothing but the old contact points survives from an earlier item, and AddTool overwrites those
 * once it has a view.
 */
#include "item_kinds/RopeConnection.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/ItemView.h"
#include "items/Tool.h"

CRopeConnection::CRopeConnection() { Reset(); }

void CRopeConnection::Reset()
{
    m_lToolID = 0;
    m_pTool = nullptr;
    m_gpInFront.Set(-1, -1);
    m_iLayer = ROPE_LAYER_DEFAULT;
    m_gsIn.m_gEnd.Set(0, 0);
    m_gsOut.m_gEnd.Set(0, 0);
    m_gsIn.m_iFlag = 1;
    m_gsOut.m_iFlag = 1;
    m_dTension = 0.0;
    m_oForceDisplay.Reset();
}

void CRopeConnection::AddTool(CTool* pTool)
{
    if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", false))
        return;
    Reset();
    m_lToolID = pTool->m_lID;
    m_pTool = pTool;
    const CItemView* pView = GetActiveItemView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", false))
        return;
    const CPoint pt = pView->m_oScaling.GetClientPointFromVirtual(
        CToskerMath::Round(pTool->m_ptPosition.m_dX, 1), CToskerMath::Round(pTool->m_ptPosition.m_dY, 1));
    m_gsIn.m_gStart = pt;
    m_gsOut.m_gStart = m_gsIn.m_gStart;
    // A bender lying on its contact point means an unbent side, which is how the joint code tests
    // for bends.
    m_gsIn.m_gEnd = m_gsIn.m_gStart;
    m_gsOut.m_gEnd = m_gsOut.m_gStart;
}
