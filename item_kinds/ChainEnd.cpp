/*
 * Sets up gear that holds a single chain and keeps the two at one size, whichever of them is
 * resized. Each paint goes through FollowChain, which takes over the chain's size, while
 * SetUserSizingPercentages passes a new size on to the chain. Both compare sizes first, so the
 * exchange ends once they agree.
 */
#include "item_kinds/ChainEnd.h"

#include "foundation/ToskerMath.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/Rope.h"
#include "items/ItemView.h"

namespace {
constexpr double CHAIN_END_STRENGTH_NS = 75619.76745942849;   // 17000 lbf
constexpr unsigned int CHAIN_END_ROPE_ATTRIBS = RCA_END_OF_ROPE_ONLY | RCA_SINGLE_POINT | RCA_FROM_OR_TO_REQUIRED;
}

CChainEnd::CChainEnd(CGraphics* pGraphics) : CTool(pGraphics)
{
    ApplyItemKind(*this, CHAIN_END_TYPE_ID);
    SetAllowFlipping(false);
    SetAllowRotation(false);
    SetAllowSizing(true);
    SetStrength(CHAIN_END_STRENGTH_NS);
    m_dFriction = 1.0;
    m_dMinimumFriction = 1.0;
    m_dMaximumFriction = 1.0;
    m_uiRopeAttribs = CHAIN_END_ROPE_ATTRIBS;
    m_iRopesTo |= ROPESTYLE_CHAIN;
    m_iMaxRopesAllowed = 1;

    if (CreateMainImage())
        CreateIconImage();

    // After the picture, so that the connection sits at the middle of the picture as loaded.
    CLinkspot& ls = m_oLinkspots.m_aLinkspot[0];
    ls.m_bDefined = true;
    ls.m_bOpens = true;
    ls.m_iAngle = 0;
    ls.m_iAlignmentMin = -45;
    ls.m_iAlignmentMax = 45;
    ls.m_ptLocation = CPoint(CToskerMath::RoundToInt(m_iImageWidth / 2.0), 20);
    m_bShowInterlocked = false;
    m_bDrawInFrontOfLinkedGear = true;
}

int CChainEnd::UpdateMidlineAndRopePoints()
{
    // The point is 9 across and 19 down at 100 percent and scales with each percentage: at 200
    // percent it is 18 and 38.
    m_ptSingleRopePoint = CPoint(CToskerMath::RoundToInt(m_iUserSizingPercentageWidth / 100.0 * 9),
                                 CToskerMath::RoundToInt(m_iUserSizingPercentageHeight / 100.0 * 19));
    return m_ptMidlineRight.x;
}

void CChainEnd::FollowChain()
{
    // Checked at each paint, so rotation comes back once the last rope is gone.
    SetAllowRotation(GetRopeCount(true) == 0);
    for (int i = 0; i < MAX_ROPES_PER_TOOL; ++i)
    {
        if (m_alRopedTo[i] <= 0)
            continue;
        CRope* pRope = GetRope(i);
        if (!pRope || !pRope->IsChain())
            continue;
        const int c = pRope->GetAverageSizingPercent();
        if (c != GetAverageSizingPercent())
        {
            // The base version is called so that the size is not handed back to the chain it came
            // from.
            itemchanges::Quietly([&] { CTool::SetUserSizingPercentages(c, c); });
            // What was drawn before this item at its old size is drawn again.
            if (m_pView)
                m_pView->Invalidate();
        }
        break;
    }
}

void CChainEnd::Draw()
{
    FollowChain();
    CTool::Draw();
}

bool CChainEnd::SetUserSizingPercentages(int iWidth, int iHeight)
{
    if (!CTool::SetUserSizingPercentages(iWidth, iHeight))
        return false;
    // The size is passed on when exactly one rope is attached, and after the base has accepted it.
    if (GetRopeCount(false) == 1)
        for (int i = 0; i < MAX_ROPES_PER_TOOL; ++i)
        {
            if (m_alRopedTo[i] <= 0)
                continue;
            CRope* pRope = GetRope(i);
            if (pRope && pRope->GetAverageSizingPercent() != iWidth)
                pRope->SetUserSizingPercentages(iWidth, iHeight);
            break;
        }
    return true;
}
