/*
 * Sets up a box annotation that turns about its center, and paints it as one outlined and filled
 * box with the lock badge on top.
 */
#include "item_kinds/ShapeRectangle.h"

#include "foundation/FailureReport.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "rendering/Graphics.h"

CShapeRectangle::CShapeRectangle(CGraphics* pGraphics) : CShape(pGraphics)
{
    ApplyItemKind(*this, SHAPE_RECTANGLE_TYPE_ID);
    m_iRotationAnchor = ANCHOR_CENTER;
    m_iSizingAnchor = ANCHOR_OPPOSITE;
    m_dMinimumOpacity = 0.0;
    if (CreateMainImage())
        CreateIconImage();
}

void CShapeRectangle::Draw()
{
    if (m_bHidden)
        return;
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    // Comes before the colors and the width are fetched, so the box is drawn with whatever style
    // this call leaves.
    EnsureVisibleStyle();
    m_pGraphics->DrawBox(GetClientBox(), static_cast<COLORREF>(GetBorderColor()), GetScaledBorderWidth(),
                         static_cast<COLORREF>(GetBackgroundColor()), m_dOpacity, GetBorderStyle());
    annotation::DrawLockBadgeIfLocked(this);
}
