/*
 * Supplies the view's client size and the workspace point at its centre, and lends the active
 * view's zoom and vertical scroll to the handle scaling. SetWindowState stores the size that
 * GetClientRect returns, unless a rendering to a file puts the image's size in its place.
 * GetVisibleCenter builds on GetClientRect, so it follows the same switch.
 */
#include "view/ToskerView.h"

#include "view/ActiveView.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/ToolTypes.h"
#include "rendering/GSegment.h"

#include <algorithm>

namespace {
// Rope bender handles keep their on-screen length at the active view's zoom.
bool ActiveViewHandleScaling(double& dZoomScaling, int& iScrolledOffsetY)
{
    const CToskerView* pView = GetView();
    // On false both outputs are left untouched.
    if (!pView || pView->m_oScaling.m_dZoomScaling <= 0.0)
        return false;
    dZoomScaling = pView->m_oScaling.m_dZoomScaling;
    iScrolledOffsetY = pView->m_oScaling.m_iScrolledOffset_Y;
    return true;
}
// The comma expression installs the callback during static initialization and yields true; nothing
// reads the constant.
[[maybe_unused]] const bool g_bHandleScalingInstalled = (SetHandleScalingSource(&ActiveViewHandleScaling), true);
}

void CToskerView::SetWindowState(bool bHasWindow, CSize sizeClient)
{
    m_bHasWindow = bHasWindow;
    // Without a window the size is zero, so GetClientRect gives an empty rectangle.
    m_sizeClient = bHasWindow ? sizeClient : CSize();
}

void CToskerView::GetClientRect(CRect* pRect) const
{
    if (PostMsg(pRect != nullptr, "pRect is null.", "pRect is null.", POSTMSG_BETA, "", true))
        return;
    if (m_bRenderingWorkspaceToFile)
    {
        // Filled in before the checks: a size of zero or less is reported but still reaches the
        // caller.
        pRect->SetRect(0, 0, m_iRenderingToFileWidth, m_iRenderingToFileHeight);
        PostMsg(
            m_iRenderingToFileWidth > 0,
            [this] { return wxString::Format("m_iRenderingToFileWidth <= 0 (%i)", m_iRenderingToFileWidth); },
            "A \"width\" error occurred when rendering the image.", POSTMSG_ERROR, "", true);
        PostMsg(
            m_iRenderingToFileHeight > 0,
            [this] { return wxString::Format("m_iRenderingToFileHeight <= 0 (%i)", m_iRenderingToFileHeight); },
            "A \"height\" error occurred when rendering the image.", POSTMSG_ERROR, "", true);
        return;
    }
    pRect->SetRect(0, 0, m_sizeClient.cx, m_sizeClient.cy);
}

void CToskerView::GetVisibleCenter(CPoint* pPoint) const
{
    if (PostMsg(pPoint != nullptr, "pPoint is null.", "pPoint is null.", POSTMSG_BETA, "", true))
        return;
    CRect r;
    GetClientRect(&r);
    const double z = m_oScaling.m_dZoomScaling;
    // The edge lambda divides by z, so zero must not get past here.
    if (z <= 0.0)
    {
        // Before the first initial update there is no visible area to speak of.
        *pPoint = CPoint(WORKSPACE_SIZE / 2, WORKSPACE_SIZE / 2);
        return;
    }
    const int bx = static_cast<int>(m_oScaling.m_iScrolledOffset_X * z);
    const int by = static_cast<int>(m_oScaling.m_iScrolledOffset_Y * z);
    // Turns a client pixel into a workspace coordinate, capped at the workspace's far edge. At
    // zoom 2, scroll 100 and a client width of 800, bx is 200, left 100 and right 500 (if the cap
    // is higher), so the centre is 300.
    const auto edge = [z](int b, int client) {
        return CToskerMath::RoundToInt(std::min<double>(WORKSPACE_SIZE, (client + b) / z));
    };
    const int left = edge(bx, 0);
    const int right = edge(bx, r.right);
    const int top = edge(by, 0);
    const int bottom = edge(by, r.bottom);
    *pPoint = CPoint((left + right) / 2, (top + bottom) / 2);
}
