// Where two thick segments meet at an item: the joint style of each end, the cut-away overlap,
// and the angle between the two segments with its arc and label.
#include "item_kinds/Rope.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr COLORREF GREY = 0x808080;
constexpr COLORREF RED = 0x0000FF;
constexpr COLORREF BLACK = 0;

int Round(double d) { return CToskerMath::RoundToInt(d); }

bool SamePoint(const GPoint& a, const GPoint& b) { return a.m_dX == b.m_dX && a.m_dY == b.m_dY; }

// Whether the item meets the rope at one point for both sides.
bool HasOneContactPoint(const CTool* pTool)
{
    return SamePoint(pTool->m_agRopeEntryPoint[0], pTool->m_agRopeExitPoint[0]);
}


}

// Picks the style of one end of segment s. Segments count from 1 here: segment s runs from place s
// - 1, which holds its layer and out-side bender, to place s, which holds its in-side bender. The
// angle between the segments is consulted only when rope ends, contact points, bends and layers
// haven't decided. Invalid input gives 0.
int CRope::GetSegmentConnectionStyle(int s, bool bStart)
{
    if (PostMsg(!IsWebbing() && !IsChain(), "Invalid rope style", "Invalid rope style", POSTMSG_BETA, "", false) ||
        PostMsg(s >= 1 && s <= MAX_TOOLS_ON_ROPE - 1, "iSegment is out of range (1-MAX_TOOLS_ON_ROPE - 1).",
                "iSegment is out of range (1-MAX_TOOLS_ON_ROPE - 1).", POSTMSG_BETA, "", true) ||
        PostMsg(s <= m_iToolsOnRope - 1, "iSegment > m_iToolsOnRope-1", "iSegment > m_iToolsOnRope-1", POSTMSG_BETA, "",
                false))
        return 0;
    CTool* T = m_aRopeConnection[bStart ? s - 1 : s].m_pTool;
    if (PostMsg(T != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true) ||
        PostMsg(m_iRopeStyle == ROPESTYLE_ROUND || m_iRopeStyle == ROPESTYLE_HOSE, "Invalid rope style",
                "Invalid rope style", POSTMSG_ERROR, "", true))
        return 0;

    // With three items the rope ends are the start of segment 1 and the end of segment 2.
    // Returning for them here also keeps c[s - 2] and the next segment's layer in c[s] valid
    // below.
    const bool bRopeEnd = (s == 1 && bStart) || (s == m_iToolsOnRope - 1 && !bStart);
    if (bRopeEnd)
        return m_iRopeStyle == ROPESTYLE_HOSE ? 3 : 2;
    if (m_iRopeStyle == ROPESTYLE_ROUND && !HasOneContactPoint(T))
        return 2;

    const CRopeConnection* c = m_aRopeConnection;
    // At a joint the end of one segment tests <= and the start of the next tests <, so exactly one
    // of the two counts as in front. With equal layers it is the earlier segment.
    const bool bFront = bStart ? c[s - 2].m_iLayer < c[s - 1].m_iLayer : c[s].m_iLayer <= c[s - 1].m_iLayer;
    bool bBent = !SamePoint(c[s - 1].m_gsOut.m_gEnd, c[s - 1].m_gsOut.m_gStart) ||
                 !SamePoint(c[s].m_gsIn.m_gEnd, c[s].m_gsIn.m_gStart);
    if (!bStart && HasOneContactPoint(T) && s + 1 < m_iToolsOnRope &&
        !SamePoint(c[s + 1].m_gsIn.m_gEnd, c[s + 1].m_gsIn.m_gStart))
        bBent = true;
    if (bBent)
        return bFront ? 3 : 2;
    if (!bFront)
        return 2;

    // A result of -1, meaning no angle, fails both range tests below and gives 1. At 60 degrees,
    // equal front flags on the item give 1 and differing flags give 2.
    const double W = GetRopeConnectionAngle(bStart ? s - 1 : s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (HasOneContactPoint(T))
    {
        if (T->m_bFirstRopeInFront == T->m_bSecondRopeInFront)
            return W >= 0 && W <= 20 ? 2 : 1;
        return W >= 0 && W <= 90 ? 2 : 1;
    }
    // Left for a hose whose item has separate entry and exit points; round rope has already
    // returned 2 for that case.
    PostMsg(false, "Case not found", "Case not found", POSTMSG_BETA, "", false);
    return 0;
}

// Cuts a triangle at the joint out of the clipping path, so that what is drawn afterwards leaves
// part of the overlap with the neighbouring segment free. The exclusion is still in force on
// return.
void CRope::ClipSegmentJoint(bool bStart, int s)
{
    if (m_iRopeStyle != ROPESTYLE_ROUND && m_iRopeStyle != ROPESTYLE_HOSE)
        PostAssertion("ASSERT() failed.");
    if (s < 1)
        PostAssertion("ASSERT() failed.");
    if (s > m_iToolsOnRope - 1)
        PostAssertion("ASSERT() failed.");
    // Outlines are counted from 0, so segment s is outline s - 1. For s = 2 the start meets
    // outline 0 and the end meets outline 2.
    const int iNeighbour = bStart ? s - 2 : s;
    if (!m_pGraphics || s < 1 || iNeighbour < 0 || iNeighbour > m_iToolsOnRope - 2)
        return;

    CBox A;
    CPoint a[4];
    GetSegmentOutline(a, s - 1);
    A.m_pt1 = a[0];
    A.m_pt2 = a[1];
    A.m_pt3 = a[2];
    A.m_pt4 = a[3];
    A.Inflate(2);
    const CPoint A0 = A.m_pt1, A1 = A.m_pt2, A2 = A.m_pt3, A3 = A.m_pt4;
    CPoint B[4];
    GetSegmentOutline(B, iNeighbour);

    CPoint tri[3];
    CPoint X;
    bool bCut = false;
    if (!bStart)
    {
        // Corners 0 and 1 lie at the segment's end, 2 and 3 at its start. The triangle joins the
        // middle of that edge, one of its corners and the point where the long sides of the two
        // outlines cross; the second pair of sides is tried only if the first doesn't cross.
        const CPoint M(Round((A0.x + A1.x) * 0.5), Round((A0.y + A1.y) * 0.5));
        if (GetSegmentIntersection(A0, A3, B[0], B[3], &X))
            tri[0] = M, tri[1] = A0, tri[2] = X, bCut = true;
        else if (GetSegmentIntersection(A1, A2, B[1], B[2], &X))
            tri[0] = M, tri[1] = A1, tri[2] = X, bCut = true;
    }
    else
    {
        const CPoint M(Round((A2.x + A3.x) * 0.5), Round((A2.y + A3.y) * 0.5));
        if (GetSegmentIntersection(A1, A2, B[1], B[2], &X))
            tri[0] = M, tri[1] = A2, tri[2] = X, bCut = true;
        else if (GetSegmentIntersection(A0, A3, B[0], B[3], &X))
            tri[0] = M, tri[1] = A3, tri[2] = X, bCut = true;
    }
    if (!bCut)
        return;
    std::unique_ptr<CGeometricPath> pPath;
    m_pGraphics->CreateGeometricPath(tri, 3, &pPath);
    m_pGraphics->CombineClippingPath(pPath.get(), COMBINE_MODE_EXCLUDE);
}

// Gives the angle in degrees between the two segments meeting at place k, or -1 where there is
// none, and fills the label and arc values for whoever passes pointers. An out-of-range k sets
// those to defaults, but the other -1 returns leave them untouched, so check the result before
// using them.
double CRope::GetRopeConnectionAngle(int k, CPoint* pptLabel, double* pdLabelAngle, CPoint* pptArcStart,
                                     CPoint* pptArcEnd, CPoint* pptCenter, int* piRadius)
{
    const double z = GetDocZoomFactor();
    const int r = Round(z * 60);
    if (k < 1 || k >= m_iToolsOnRope)
    {
        for (CPoint* p : {pptLabel, pptArcStart, pptArcEnd, pptCenter})
            if (p)
                *p = CPoint(0, 0);
        if (pdLabelAngle)
            *pdLabelAngle = 0;
        if (piRadius)
            *piRadius = r;
        return -1;
    }
    // The last place has no outgoing segment.
    if (k >= m_iToolsOnRope - 1 || IsSegmentBent(k - 1) || IsSegmentBent(k))
        return -1;
    const CPoint A = m_aRopeConnection[k].m_gsIn.m_gStart.GetPoint();
    const CPoint B = m_aRopeConnection[k].m_gsOut.m_gStart.GetPoint();
    const double h = GetSegmentAngle(k - 1, false);
    const double l = GetSegmentAngle(k, true);
    const double diff = h - l;
    // Probes 200 along each segment. If their ends are no further apart than the contact points,
    // or the probes cross, the segments don't open away from the item and there is no angle.
    const CPoint P1 = GetPointAtAngle(A, h, 200);
    const CPoint P2 = GetPointAtAngle(B, l, 200);
    if (GetDistance(P1, P2, true) <= GetDistance(A, B, true) || SegmentsIntersect(A, P1, B, P2))
        return -1;

    const CPoint C(A.x - (A.x - B.x) / 2, A.y - (A.y - B.y) / 2);
    // Subtracting 90 puts 0 degrees straight up and 90 to the right, since y grows downward.
    CPoint arcStart(Round(A.x + r * std::cos(DegreesToRadians(h - 90))), Round(A.y + r * std::sin(DegreesToRadians(h - 90))));
    CPoint arcEnd(Round(B.x + r * std::cos(DegreesToRadians(l - 90))), Round(B.y + r * std::sin(DegreesToRadians(l - 90))));
    const bool bSwapped = (l > h && diff < -180) || (h > l && diff < 180);
    if (bSwapped)
        std::swap(arcStart, arcEnd);
    // g is the mean of the two directions. The half turn and sgn work together, so the label lands
    // between the segments whichever angle is larger.
    double g = NormalizeAngle(h - diff * 0.5);
    if (l > h)
        g = NormalizeAngle(g + 180);
    const double q = r + z * 7;
    const double sgn = bSwapped ? -1.0 : 1.0;
    const CPoint label(Round(C.x + sgn * q * std::cos(DegreesToRadians(g + 90))), Round(C.y + sgn * q * std::sin(DegreesToRadians(g + 90))));

    // Both orders give the same angle. For h = 150 and l = 30 the ends are swapped and diff is
    // 120. For h = 30 and l = 150, -120 normalises to 240, drops to 60 and is turned into 180 - 60
    // = 120.
    double result = NormalizeAngle(diff);
    if (result > 180)
        result -= 180;
    if (!bSwapped && result != 180)
        result = 180 - result;

    if (pptLabel)
        *pptLabel = label;
    if (pdLabelAngle)
        *pdLabelAngle = g;
    if (pptArcStart)
        *pptArcStart = arcStart;
    if (pptArcEnd)
        *pptArcEnd = arcEnd;
    if (pptCenter)
        *pptCenter = C;
    if (piRadius)
        *piRadius = r;
    return result;
}

void CRope::DrawRopeConnectionAngle(int k)
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions || !pOptions->m_bShowRopeAngles || !m_pGraphics)
        return;
    CPoint label, arcStart, arcEnd, centre;
    double dLabelAngle = 0;
    int r = 0;
    const double dAngle = GetRopeConnectionAngle(k, &label, &dLabelAngle, &arcStart, &arcEnd, &centre, &r);
    if (dAngle < 0)
        return;
    const int iDrag = m_pView ? m_pView->m_oMouseActivity.m_enumDraggingState : 0;
    if (iDrag != 1 && iDrag != 2)
    {
        // A non-negative angle means k lies between 1 and m_iToolsOnRope - 2, so the rope has at
        // least three items and both end places exist.
        const CTool* pFirst = m_aRopeConnection[0].m_pTool;
        const CTool* pLast = m_aRopeConnection[m_iToolsOnRope - 1].m_pTool;
        if ((k == 1 && pFirst && pFirst->IsRopeDot()) || (k == m_iToolsOnRope - 2 && pLast && pLast->IsRopeDot()))
            return;
    }
    const double z = GetDocZoomFactor();
    m_pGraphics->DrawAndFillArc(arcStart, arcEnd, r, GREY, static_cast<int>(std::max(1.0, z)), GREY, 0.0, false);
    const bool bForces = m_pDoc && m_pDoc->m_bForcesCalculated;
    const wxString sText = bForces && pOptions->m_iForceLabelWhat != 2
                               ? wxString::Format(L"%0.1f\u00b0", dAngle)
                               : wxString::Format(L"%d\u00b0", Round(dAngle));
    CTool* pTool = m_aRopeConnection[k].m_pTool;
    if (PostMsg(pTool != nullptr, "pToolAtAngle is null.", "pToolAtAngle is null.", POSTMSG_BETA, "", true))
        return;
    CTool::ToolMarks visited(m_pDoc ? m_pDoc->GetToolCount() : 0, 0);
    const bool bAnchored = pTool->IsAnchored(&visited);
    const COLORREF cr = !bAnchored && CToskerMath::Round(dAngle, -1) > 120 ? RED : BLACK;
    if (m_pView)
        m_pView->DrawTextV(m_pGraphics, sText, label, 10, FONT_WEIGHT_NORMAL, dLabelAngle, cr, ALIGNMENT_CENTER,
                           DTV_MIDDLE | DTV_TINY | DTV_UPRIGHT);
}
