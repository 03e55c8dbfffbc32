// Sizing by handle and the reset to default size of the shapes and the arrow.
#include "foundation/ToskerMath.h"
#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Shape.h"
#include "platform/MessageFacade.h"

void CShape::DragSizer(int iHandle, CPoint pt)
{
    ApplySizingToShapeBox();
    if (KvIsKeyDown(KvKey::Shift) && iHandle >= HANDLE_CORNER_FIRST && iHandle <= HANDLE_CORNER_LAST && !m_bLocked)
    {
        // Shift on a corner: first a square of the mean side, keeping the top-left corner.
        CBox old = GetClientBox();
        CBox& b = m_oShapeBox;
        const int e = CToskerMath::RoundToInt((b.m_pt2.x - b.m_pt1.x + b.m_pt4.y - b.m_pt1.y) * 0.5);
        b.m_pt2.x = b.m_pt1.x + e;
        b.m_pt3.x = b.m_pt1.x + e;
        b.m_pt3.y = b.m_pt1.y + e;
        b.m_pt4.y = b.m_pt1.y + e;
        UpdateMidlineAndRopePoints();
        UpdateMainImageBox();
        RepositionAfterSizingOrRotating(m_iSizingAnchor, &old, iHandle);
    }
    CTool::DragSizer(iHandle, pt);
    ApplySizingToShapeBox();
}

void CArrow::DragSizer(int iHandle, CPoint pt) { CTool::DragSizer(iHandle, pt); }

void CArrow::SetDefaultSizeAndRotation()
{
    // The properties pane is refreshed once, at the end, for all the defaults.
    CItemChangeBatch batch;
    const CBox old = GetClientBox();
    SetRotation(m_iDefaultRotation);
    SetFlipped(false);
    SetUserSizingPercentages(100, 100);
    SetOpacity(m_dDefaultOpacity);
    RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, -5);
    if (m_enumArrowStemWidth != ARROW_STEM_MEDIUM)
    {
        m_enumArrowStemWidth = ARROW_STEM_MEDIUM;
        annotation::WriteSetting("Arrow Stem Width", ARROW_STEM_MEDIUM);
        RefreshPropertiesPane();
    }
    if (m_enumArrowHeadLength != ARROW_HEAD_MEDIUM)
    {
        m_enumArrowHeadLength = ARROW_HEAD_MEDIUM;
        annotation::WriteSetting("Arrow Head Length", ARROW_HEAD_MEDIUM);
        RefreshPropertiesPane();
    }
}
