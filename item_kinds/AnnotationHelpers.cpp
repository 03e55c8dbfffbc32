/*
 * Gives annotation items their stored settings, rounded point arithmetic and box measurements. The
 * box functions work from the bounding rectangle of the four corners, so they also hold for a
 * turned box, and KeepCentreOnWorkspace builds on them to limit an item's position.
 */
#include "item_kinds/AnnotationHelpers.h"

#include "foundation/ToskerMath.h"
#include "item_kinds/KindSettings.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "rendering/Box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace annotation {

int ReadSetting(const wxString& sKey, int iDefault) { return kinds::GetSettingInt(sKey, iDefault); }

void WriteSetting(const wxString& sKey, int iValue) { kinds::WriteSettingInt(sKey, iValue); }

// The mask applies to the default too: -1 comes back as 0xFFFFFF.
int ReadColorSetting(const wxString& sKey, int iDefault) { return ReadSetting(sKey, iDefault) & 0xFFFFFF; }

CPoint PointInDirection(CPoint pt, double dDegrees, double d)
{
    const double r = DegreesToRadians(dDegrees);
    return {CToskerMath::RoundToInt(pt.x + d * std::cos(r)), CToskerMath::RoundToInt(pt.y + d * std::sin(r))};
}

CPoint MidPoint(CPoint a, CPoint b)
{
    // Adding as doubles keeps large coordinates from overflowing an int.
    return {CToskerMath::RoundToInt((static_cast<double>(a.x) + b.x) * 0.5),
            CToskerMath::RoundToInt((static_cast<double>(a.y) + b.y) * 0.5)};
}

void MoveBoxToOrigin(CBox* pBox)
{
    // Measured once before any corner moves, so all four shift equally and the shape is kept.
    const CRect r = pBox->GetBoundingRect();
    for (CPoint* p : {&pBox->m_pt1, &pBox->m_pt2, &pBox->m_pt3, &pBox->m_pt4})
        p->Offset(-r.left, -r.top);
}

int BoxWidth(const CBox& box)
{
    const CRect r = box.GetBoundingRect();
    return r.right - r.left;
}

int BoxHeight(const CBox& box)
{
    const CRect r = box.GetBoundingRect();
    return r.bottom - r.top;
}

void KeepCentreOnWorkspace(CTool* pTool)
{
    // An item whose box is still the default one has no size to work from, so its bounds stay as
    // they are.
    if (pTool->m_box == CBox())
        return;
    CBox bounding;
    pTool->GetRotatedBox(&bounding, {.bRelative = true, .bBoundingRect = true});
    const double hw = BoxWidth(bounding) / 2.0;
    const double hh = BoxHeight(bounding) / 2.0;
    // The position may go half the size past each edge: a 100 x 40 rectangle gets x from -50 to
    // WORKSPACE_SIZE - 50.
    pTool->m_ptPosition.SetBounds(-hw, -hh, WORKSPACE_SIZE - hw, WORKSPACE_SIZE - hh);
}

void DrawLockBadgeIfLocked(CTool* pTool)
{
    if (pTool->m_bLocked)
        pTool->DrawLockBadge();
}

}
