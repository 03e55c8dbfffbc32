/*
 * Sets up an ellipse item and paints it within its rotated client box. Drawing first makes sure
 * the style can be seen, since that step may change the colours and width read after it, then
 * insets the outline and adds the lock badge last.
 */
#include "item_kinds/ShapeEllipse.h"

#include "foundation/FailureReport.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/ItemKinds.h"
#include "rendering/Graphics.h"

#include <cmath>

CShapeEllipse::CShapeEllipse(CGraphics* pGraphics) : CShape(pGraphics)
{
    ApplyItemKind(*this, SHAPE_ELLIPSE_TYPE_ID);
    m_iRotationAnchor = ANCHOR_CENTER;
    m_iSizingAnchor = ANCHOR_CENTER;
    m_dMinimumOpacity = 0.0;
    if (CreateMainImage())
        CreateIconImage();
}

void CShapeEllipse::Draw()
{
    if (m_bHidden)
        return;
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    EnsureVisibleStyle();
    const double dFillOpacity = GetBorderColor() == COLOR_WHITE ? 0.0 : m_dOpacity;
    int crOutline = GetBorderColor();
    const CBox rotated = GetClientBox();
    const int w = GetScaledBorderWidth();

    // The outline lies inside the item's box: it shrinks by half the width, rounded down.
    CBox box = rotated;
    box.Inflate(-1);
    if (w < 1 && dFillOpacity > 0)
        crOutline = GetBackgroundColor();
    // Together with the first call this insets by 1 for width 3, by 2 for width 4 and by nothing
    // for width 0.
    box.Inflate(static_cast<int>(std::ceil(-w * 0.5)) + 1);
    // A shape too small for the inset is drawn in its full box.
    if (annotation::BoxWidth(box) == 0 || annotation::BoxHeight(box) == 0)
        box = rotated;

    m_pGraphics->DrawEllipseInBox(box, static_cast<COLORREF>(crOutline), w,
                                  static_cast<COLORREF>(GetBackgroundColor()), dFillOpacity, GetBorderStyle());
    annotation::DrawLockBadgeIfLocked(this);
}
