/*
 * Paints a spray of water that spreads from a nozzle on the left edge, where a fire hose can link.
 * The constructor sets up that link and takes the opacity that SetOpacity last stored.
 * UpdateMidlineAndRopePoints keeps the nozzle at half height when the box changes. Draw hands the
 * client corners to DrawSpray, which chooses between a fan and a half disc from the length and
 * height it measures.
 */
#include "item_kinds/ShapeWaterSpray.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "items/ItemDocument.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kOpacityKey = "Last Water Spray Opacity";
}

CShapeWaterSpray::CShapeWaterSpray(CGraphics* pGraphics) : CShape(pGraphics)
{
    ApplyItemKind(*this, SHAPE_WATER_SPRAY_TYPE_ID);
    m_uiIndustries = INDUSTRY_FIREFIGHTING;
    m_iRotationAnchor = ANCHOR_LEFT;
    m_iSizingAnchor = ANCHOR_LEFT;
    m_dDefaultOpacity = 0.3;
    // Nothing is drawn interlocked at its nozzle, and of a hose and a spray the spray follows.
    m_bShowInterlocked = false;
    m_bTurnsToLinkedGear = true;

    // The kind of partner is set for each linkspot, but only the first one is defined here as the
    // nozzle.
    for (CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        ls.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
    CLinkspot& nozzle = m_oLinkspots.m_aLinkspot[0];
    nozzle.m_bDefined = true;
    nozzle.m_bOpens = true;
    nozzle.m_iAngle = 270;
    nozzle.m_iAlignmentMin = 5;
    nozzle.m_iAlignmentMax = -5;
    nozzle.m_iMaxLinks = 1;

    // The setting holds whole percent and the item a fraction: 30 becomes 0.3. A value outside the
    // limits is clamped and the clamped percentage written back.
    const double dFraction = std::clamp(annotation::ReadSetting(kOpacityKey, 30) * 0.01, m_dMinimumOpacity,
                                        MAXIMUM_OPACITY);
    annotation::WriteSetting(kOpacityKey, CToskerMath::RoundToInt(dFraction * 100.0));
    // The base method is called directly, because this class's override would write the setting
    // once more.
    if (m_bAllowOpacity)
        CTool::SetOpacity(dFraction);

    if (CreateMainImage())
        CreateIconImage();
}

int CShapeWaterSpray::UpdateMidlineAndRopePoints()
{
    const int iRight = CTool::UpdateMidlineAndRopePoints();
    // In shape box coordinates, so a box 40 high puts the nozzle at (0, 20). The base method's
    // return value is passed on unchanged.
    m_oLinkspots.m_aLinkspot[0].m_ptLocation = CPoint(0, CToskerMath::RoundToInt(GetShapeBoxHeight() * 0.5));
    return iRight;
}

bool CShapeWaterSpray::SetOpacity(double dOpacity)
{
    // The value asked for is remembered whatever the base method then returns.
    annotation::WriteSetting(kOpacityKey, CToskerMath::RoundToInt(dOpacity * 100.0));
    return CTool::SetOpacity(dOpacity);
}

void CShapeWaterSpray::Draw()
{
    if (m_bHidden)
        return;
    DrawSpray(GetClientBox());
    annotation::DrawLockBadgeIfLocked(this);
}

void CShapeWaterSpray::DrawSpray(const CBox& box)
{
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    const CPoint p0 = box.m_pt1;
    const CPoint p1 = box.m_pt2;
    const CPoint p2 = box.m_pt3;
    const CPoint p3 = box.m_pt4;
    // The sides are measured as distances between corners, so they also hold for a rotated box.
    const int L = CToskerMath::RoundToInt(GetDistance(p0, p1, false));
    const int H = CToskerMath::RoundToInt(GetDistance(p1, p2, false));
    const int g = CToskerMath::RoundToInt(H * 0.5);
    // By Pythagoras, R is how far from the left edge a circle of radius L about the nozzle crosses
    // the top and bottom edges. L = 100 and H = 120 give g = 60 and R = 80. With L = 40 and H =
    // 100 the circle misses them and R is -1. The casts keep the squares from overflowing an int.
    const double dSquare = static_cast<double>(L) * L - static_cast<double>(g) * g;
    const int R = dSquare < 0 ? -1 : CToskerMath::RoundToInt(std::sqrt(dSquare));

    const CPoint ptMiddle = annotation::MidPoint(p0, p3);
    const double z = (m_pDoc ? m_pDoc->m_iZoomPercent : 100) / 100.0;
    // Half the nozzle's opening: 5 at 100 percent zoom, so n1 and n2 lie 10 apart. The turn by t
    // makes them follow the item's rotation.
    const int k = CToskerMath::RoundToInt(z * 5.0);
    const double t = NormalizeAngle(GetAngleBetweenPoints(p0, p3) + 270.0) - 90.0;
    const CPoint n1 = RotatePoint(CPoint(ptMiddle.x, ptMiddle.y - k), ptMiddle, t);
    const CPoint n2 = RotatePoint(CPoint(ptMiddle.x, ptMiddle.y + k), ptMiddle, t);

    const COLORREF cr = static_cast<COLORREF>(WATER_SPRAY_COLOR);
    const bool bFan = R >= 0 && 2 * L >= annotation::BoxHeight(box);
    if (bFan)
    {
        // A and B lie on the circle of radius L about the nozzle, on the top and bottom edges.
        const CPoint a = GetPointAlongLine(p1, p0, -R);
        const CPoint b = GetPointAlongLine(p2, p3, -R);
        const CPoint fan[4] = {a, n1, n2, b};
        std::unique_ptr<CGeometricPath> pFan;
        m_pGraphics->CreateGeometricPath(fan, 4, &pFan);
        // The polygon reaches only to the straight line from a to b; the arc below adds the
        // rounded part beyond it, in the same color and opacity.
        m_pGraphics->DrawAndFillGeometry(pFan.get(), cr, 0, m_dOpacity, cr, m_dOpacity);
        m_pGraphics->DrawAndFillArc(a, b, L, cr, 0, cr, m_dOpacity, false);
    }
    else
    {
        // Too short for its height: a half disc of radius L on the spray side of the left edge.
        const int d = L - k;
        const CPoint e1 = GetPointAlongLine(p3, n1, d);
        const CPoint e2 = GetPointAlongLine(e1, n2, d);
        m_pGraphics->DrawAndFillArc(e1, e2, d, cr, 0, cr, m_dOpacity, false);
    }
}
