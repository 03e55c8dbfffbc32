// The arrow a pulling item shows on the rope segment it pulls or releases, drawn with the labels
// once the forces are calculated.
#include "item_kinds/Rope.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

namespace {

constexpr int IDB_PULLER_ARROW = 503;   // 29 x 42, pointing up
constexpr int PULLER_ARROW_WIDTH = 29;
constexpr int PULLER_ARROW_HEIGHT = 42;

int Round(double d) { return CToskerMath::RoundToInt(d); }

}

void CRope::GetPullerArrowPlacement(CPoint ptContact, double dAngle, bool bPulling, double dZoom,
                                    int iWidthPercent, CPoint* pptCenter, CRect* pBox)
{
    // The arrow grows with the item it belongs to, a little smaller than the item itself.
    const double f = dZoom * iWidthPercent / 100.0 * 0.9;
    const int w = Round(PULLER_ARROW_WIDTH * f);
    const int h = Round(PULLER_ARROW_HEIGHT * f);
    // Pulled toward the gear it stands away from the contact point on the segment; released, it
    // lies back on the other side, so that either way it points the way the rope runs.
    const int d = bPulling ? -h : h;
    const CPoint c = GetPointAtAngle(ptContact, dAngle, Round(d / 1.5));
    if (pptCenter)
        *pptCenter = c;
    if (pBox)
    {
        pBox->left = Round(c.x - w * 0.5);
        pBox->top = Round(c.y - h * 0.5);
        pBox->right = pBox->left + w;
        pBox->bottom = pBox->top + h;
    }
}

void CRope::DrawPullerArrows()
{
    CGraphics* pG = m_pGraphics;
    if (!pG)
        return;
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        if (m_aRopeConnection[i].m_lToolID == 0)
            continue;
        CTool* pTool = m_aRopeConnection[i].m_pTool;
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return;
        if (!pTool->m_bIsPuller || !pTool->m_bDisplayForceDirectionArrow || !pTool->m_bPullerSegmentFound)
            continue;
        // Looked up again: the rope may have changed since the calculation found the segment.
        pTool->m_bPullerSegmentFound =
            pTool->GetPullerSegmentInfo(&pTool->m_iPullerLoadedSegmentNumber, &pTool->m_bPullerSegmentPulling,
                                        &pTool->m_dPullerSegmentAngle, &pTool->m_ptPullerContact);
        if (!pTool->m_bPullerSegmentFound)
            continue;
        CPoint c;
        CRect box;
        GetPullerArrowPlacement(pTool->m_ptPullerContact, pTool->m_dPullerSegmentAngle,
                                pTool->m_bPullerSegmentPulling, GetDocZoomFactor(),
                                pTool->m_iUserSizingPercentageWidth, &c, &box);
        CBitmap arrow;
        if (!pG->CreateD2dFromPngResource(IDB_PULLER_ARROW, &arrow))
            return;
        pG->DrawBitmap(&arrow, CPoint(box.left, box.top), box.Width(), box.Height(), c,
                       pTool->m_dPullerSegmentAngle, false, 1.0);
    }
}
