#include "item_kinds/Chain.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/KindSettings.h"
#include "items/ItemDocument.h"
#include "items/Scaling.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>

namespace {
constexpr double CHAIN_STRENGTH_NS = 75619.76745942849;   // 17000 lbf
constexpr int kWhite = RGB(255, 255, 255);

int RoundInt(double d) { return CToskerMath::RoundToInt(d); }
}

CChain::CChain(CGraphics* pGraphics) : CRope(pGraphics)
{
    ApplyItemKind(*this, CHAIN_TYPE_ID);
    ReleaseMainImage();
    m_iRopeStyle = ROPESTYLE_CHAIN;

    const int p = kinds::GetSettingIntInRange(GetSizePercentSettingName(), 100, MIN_USER_SIZING_PERCENTAGE,
                                              MAX_USER_SIZING_PERCENTAGE);
    // Read, not remembered again: the base operation, as the rope's constructor does.
    itemchanges::Quietly([&] { CTool::SetUserSizingPercentages(p, p); });
    SetStrength(CHAIN_STRENGTH_NS);

    if (CreateMainImage())
        CreateIconImage();
}

wxString CChain::GetSizePercentSettingName() const { return "Chain Last Size Percent"; }

void CChain::CalculateConnectionPoints()
{
    CRope::CalculateConnectionPoints();
    if (m_iToolsOnRope < 2 || m_iToolsOnRope > MAX_TOOLS_ON_ROPE)
        return;
    // The ends turn to the contact points just found; where the turn moves the point the chain
    // meets, the next pass (every paint makes one) takes it up, and the turn settles.
    for (const bool bFirst : {true, false})
    {
        const int iPlace = bFirst ? 0 : m_iToolsOnRope - 1;
        auto* pEnd = dynamic_cast<CChainEnd*>(m_aRopeConnection[iPlace].m_pTool);
        // A locked chain end keeps its place and its turn, as every locked item does.
        if (!pEnd || pEnd->m_bLocked)
            continue;
        // The picture's up side holds the gear connection, so it faces away from the chain.
        const double dToChain = GetSegmentAngle(bFirst ? 0 : m_iToolsOnRope - 2, bFirst);
        const int iRotation = static_cast<int>(NormalizeAngle(CToskerMath::Round(dToChain + 180, 0)));
        if (iRotation != pEnd->m_iRotation)
            pEnd->RotateAboutLinkspot(iRotation);
    }
}

void CChain::GetDesiredChainSize(int* pWidth, int* pHeight) const
{
    if (PostMsg(pWidth && pHeight, "Null pointer(s)", "Null pointer(s)", POSTMSG_BETA, "", false))
        return;
    const double z = m_pDoc ? m_pDoc->m_iZoomPercent / 100.0 : 1.0;
    // Across the chain the link follows the height percentage, along it the width percentage.
    *pWidth = std::max(2, RoundInt(z * *pWidth / 6.6 * m_iUserSizingPercentageHeight / 100.0));
    *pHeight = std::max(2, RoundInt(z * *pHeight / 6.6 * m_iUserSizingPercentageWidth / 100.0));
}

CChain::CLinkLayout CChain::LayOutLinks(CPoint ptFrom, CPoint ptTo, int W, int H)
{
    CLinkLayout o;
    const int L = static_cast<int>(GetDistance(ptFrom, ptTo, true));
    o.m_dAngle = GetAngleBetweenPoints(ptFrom, ptTo);
    int n = H > 0 ? RoundInt(static_cast<double>(L) / H) : 0;
    if (n % 2 != 0 || n == 0)
        ++n;
    o.m_iPitch = L / n;
    if (o.m_iPitch <= W)
        o.m_iPitch = W;
    const int R = L - o.m_iPitch;
    int c = o.m_iPitch > 0 && R > 0 ? RoundInt(R / (o.m_iPitch * 0.6)) : 0;
    if (c % 2 != 0 || c == 0)
        ++c;
    o.m_iCount = c;
    o.m_dStep = static_cast<double>(R) / c;

    CBox box;
    box.m_pt1 = CPoint(0, 0);
    box.m_pt2 = CPoint(W, 0);
    box.m_pt3 = CPoint(W, o.m_iPitch);
    box.m_pt4 = CPoint(0, o.m_iPitch);
    box.Rotate(o.m_dAngle);
    const CPoint mid(RoundInt((box.m_pt3.x + box.m_pt4.x) / 2.0), RoundInt((box.m_pt3.y + box.m_pt4.y) / 2.0));
    o.m_ptStart = CPoint(ptFrom.x - mid.x, ptFrom.y - mid.y);
    return o;
}

CBox CChain::GetLinkBox(const CLinkLayout& o, int W, int j, CPoint* pCenter)
{
    const CPoint q = GetPointAtAngle(o.m_ptStart, o.m_dAngle, RoundInt(j * o.m_dStep));
    CBox box;
    box.m_pt1 = q;
    box.m_pt2 = CPoint(q.x + W, q.y);
    box.m_pt3 = CPoint(q.x + W, q.y + o.m_iPitch);
    box.m_pt4 = CPoint(q.x, q.y + o.m_iPitch);
    if (pCenter)
        *pCenter = box.GetCenter();
    return box;
}

void CChain::DrawChainLine(CPoint ptFrom, CPoint ptTo, const CPoint* pHitPoint, bool* pHit)
{
    CGraphics* pG = m_pGraphics;
    if (pHit)
        *pHit = false;
    if (PostMsg(pG != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", false))
        return;

    CBitmap front;
    CBitmap side;
    int wf = 0, hf = 0, ws = 0, hs = 0;
    const bool bFront = pG->CreateD2dFromPngResource(IDB_CHAIN_LINK_FRONT, &front, &wf, &hf);
    PostMsg(bFront, "Loading front image failed", "", POSTMSG_BETA, "", false);
    const bool bSide = pG->CreateD2dFromPngResource(IDB_CHAIN_LINK_SIDE, &side, &ws, &hs);
    PostMsg(bSide, "Loading side image failed", "", POSTMSG_BETA, "", false);
    if (bFront && bSide)
    {
        PostMsg(wf == ws, "Widths must be identical", "Widths must be identical", POSTMSG_BETA, "", false);
        PostMsg(hf == hs, "Heights must be identical", "Heights must be identical", POSTMSG_BETA, "", false);
    }
    // Without the front picture there is no size to lay the links out by; the hit band still
    // needs one, so it takes the pictures' intended size.
    if (!bFront)
    {
        wf = 125;
        hf = 200;
    }
    int W = wf;
    int H = hf;
    GetDesiredChainSize(&W, &H);
    const double theta = GetAngleBetweenPoints(ptFrom, ptTo);

    if (pHitPoint)
    {
        const int d = W / 2;
        const CPoint a = GetPointAtAngle(ptTo, theta - 90, d);
        const CPoint b = GetPointAtAngle(ptTo, theta + 90, d);
        const CPoint c = GetPointAtAngle(ptFrom, theta + 90, d);
        const CPoint e = GetPointAtAngle(ptFrom, theta - 90, d);
        bool bHit = false;
        pG->DrawPolygon(a, b, c, e, kWhite, 0.01, pHitPoint, &bHit);
        if (pHit)
            *pHit = bHit;
        return;
    }

    // A segment whose pictures are missing shows no links rather than wrong ones.
    if (!bFront || !bSide)
        return;
    const CLinkLayout o = LayOutLinks(ptFrom, ptTo, W, H);
    for (int iPass = 0; iPass < 2; ++iPass)
        for (int j = iPass; j <= o.m_iCount; j += 2)
        {
            CPoint ptCenter;
            const CBox box = GetLinkBox(o, W, j, &ptCenter);
            pG->DrawBitmapInBox(iPass == 0 ? &front : &side, box.m_pt1, &box, ptCenter, o.m_dAngle, m_dOpacity);
        }
}
