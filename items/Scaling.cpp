/*
 * Turns workspace units into client pixels and back, using one zoom factor and one scroll offset
 * that the two setters store. The setters report and change nothing when the active view is
 * missing. The box mapping goes through the single-coordinate mappings, so rounding happens only
 * once a result becomes a pixel or a box corner. The mappings back divide by the zoom, which must
 * therefore be above 0 by then.
 */
#include "items/Scaling.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/ItemView.h"
#include "items/ToolTypes.h"
#include "rendering/Box.h"
#include "rendering/GPoint.h"

#include <algorithm>

void CScaling::SetZoomScaling(int iZoomPercent)
{
    // PostMsg answers true when its condition fails, so a missing view leaves the old zoom in
    // place.
    if (PostMsg(GetActiveItemView() != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(GetFrameOptions(EIfMissing::FatalBox) != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA,
                "", true))
        return;
    m_dZoomScaling = iZoomPercent / 100.0;
}

void CScaling::SetScrolledOffset(int x, int y)
{
    if (PostMsg(GetActiveItemView() != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return;
    // An offset of -5 is stored as 0 and one of 3200 as 3000, so after this call neither offset is
    // negative.
    m_iScrolledOffset_X = std::clamp(x, 0, WORKSPACE_SIZE);
    m_iScrolledOffset_Y = std::clamp(y, 0, WORKSPACE_SIZE);
}

namespace {
int PageLength(int iClientLength, double dZoom)
{
    // A client width of 800 pixels at zoom 2.0 shows 400 units. The zoom is 0 until the view sets
    // it, and the test then gives 0 instead of dividing by it.
    return dZoom > 0.0 ? CToskerMath::ToInt(iClientLength / dZoom) : 0;
}
}

int CScaling::GetScrollbarPageLength_X() const
{
    const CItemView* pView = GetActiveItemView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return 0;
    CRect r;
    pView->GetClientRect(&r);
    return PageLength(r.right - r.left, m_dZoomScaling);
}

int CScaling::GetScrollbarPageLength_Y() const
{
    const CItemView* pView = GetActiveItemView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return 0;
    CRect r;
    pView->GetClientRect(&r);
    return PageLength(r.bottom - r.top, m_dZoomScaling);
}

double CScaling::GetClientDoubleFromVirtual_X(double x) const
{
    // These three checks only report; the result is worked out whatever they find. The Y offset is
    // checked here as well because GetClientPointFromVirtual comes through this method for its x
    // alone.
    PostMsg(m_dZoomScaling != 0.0, "m_dZoomScaling is zero.", "m_dZoomScaling is zero.", POSTMSG_BETA, "", true);
    PostMsg(m_iScrolledOffset_X >= 0, "m_iScrolledOffset_X is less than 0.", "m_iScrolledOffset_X is less than 0.",
            POSTMSG_BETA, "", true);
    PostMsg(m_iScrolledOffset_Y >= 0, "m_iScrolledOffset_Y is less than 0.", "m_iScrolledOffset_Y is less than 0.",
            POSTMSG_BETA, "", true);
    return m_dZoomScaling * x - m_iScrolledOffset_X * m_dZoomScaling;
}

CPoint CScaling::GetClientPointFromVirtual(double x, double y) const
{
    const double cx = GetClientDoubleFromVirtual_X(x);
    const double cy = m_dZoomScaling * y - m_iScrolledOffset_Y * m_dZoomScaling;
    return CPoint(CToskerMath::RoundToInt(cx), CToskerMath::RoundToInt(cy));
}

CPoint CScaling::GetClientPointFromVirtual(const GPoint& pt) const { return GetClientPointFromVirtual(pt.m_dX, pt.m_dY); }

double CScaling::GetVirtualDoubleFromClient_X(int cx) const
{
    // The offset is cut to whole pixels before the division: at zoom 1.5 and offset 33, 49.5
    // becomes 49, and client 0 maps to 32.67, not 33. Only the upper end is capped, so a pixel far
    // enough to the left gives a negative result.
    return std::min<double>(WORKSPACE_SIZE,
                            (cx + static_cast<int>(m_iScrolledOffset_X * m_dZoomScaling)) / m_dZoomScaling);
}

double CScaling::GetVirtualDoubleFromClient_Y(int cy) const
{
    return std::min<double>(WORKSPACE_SIZE,
                            (cy + static_cast<int>(m_iScrolledOffset_Y * m_dZoomScaling)) / m_dZoomScaling);
}

CBox* CScaling::GetVirtualBoxFromClient(CBox* pOut, const CBox* pIn) const
{
    if (PostMsg(pOut != nullptr && pIn != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return pOut;
    const auto map = [this](CPoint pt) {
        return CPoint(CToskerMath::RoundToInt(GetVirtualDoubleFromClient_X(pt.x)),
                      CToskerMath::RoundToInt(GetVirtualDoubleFromClient_Y(pt.y)));
    };
    // Copied first so that pIn and pOut may be the same box.
    const CBox in = *pIn;
    pOut->m_pt1 = map(in.m_pt1);
    pOut->m_pt2 = map(in.m_pt2);
    pOut->m_pt3 = map(in.m_pt3);
    pOut->m_pt4 = map(in.m_pt4);
    return pOut;
}

CBox CScaling::GetVirtualBoxFromClient(const CBox& box) const
{
    CBox out;
    GetVirtualBoxFromClient(&out, &box);
    return out;
}
