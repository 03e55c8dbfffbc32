#pragma once
// The view's zoom and scroll: the zoom factor and the workspace point shown at the client area's
// top-left corner, and every mapping between workspace units and client pixels.
//
//   workspace -> client: z * x - x0 * z
//   client -> workspace: min(3000, (cx + int(x0 * z)) / z)
//
// The two are not exact inverses: the offset term is truncated on the way back, as the stored
// scroll positions and every hit test expect.
#include "platform/Types.h"

class CBox;
class GPoint;

class CScaling
{
public:
    CScaling() = default;
    virtual ~CScaling() = default;

    // Sets the zoom from a percent the caller has already limited. Needs the active view and main
    // frame. The view's SetViewZoom (view/ViewZoom.h) also carries the ropes' benders along and
    // refreshes the items and the status bar.
    void SetZoomScaling(int iZoomPercent);
    // Both offsets, each limited to 0..3000. Needs the active view.
    void SetScrolledOffset(int x, int y);

    // The visible width and height in workspace units (0 without an active view).
    int GetScrollbarPageLength_X() const;
    int GetScrollbarPageLength_Y() const;

    double GetClientDoubleFromVirtual_X(double x) const;
    CPoint GetClientPointFromVirtual(double x, double y) const;
    CPoint GetClientPointFromVirtual(const GPoint& pt) const;
    double GetVirtualDoubleFromClient_X(int cx) const;
    double GetVirtualDoubleFromClient_Y(int cy) const;
    // Each corner mapped to the workspace, capped at 3000 and rounded.
    CBox* GetVirtualBoxFromClient(CBox* pOut, const CBox* pIn) const;
    CBox GetVirtualBoxFromClient(const CBox& box) const;

    // 0 and -1 until the view's first initial update sets them; no mapping is meant to be used
    // before that.
    double m_dZoomScaling = 0.0;
    int m_iScrolledOffset_X = -1;
    int m_iScrolledOffset_Y = -1;
};
