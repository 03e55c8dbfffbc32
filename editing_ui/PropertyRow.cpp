// The rows' view of a selected item, of the selection and of a committed value.
#include "editing_ui/PropertyRow.h"

#include "app/MainFrame.h"
#include "forces/CalcOptions.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"

CPropertyOptions::CPropertyOptions(const CMainFrame* pFrame)
{
    if (!pFrame)
        return;
    m_iUnits = pFrame->m_iForceDisplayUnits;
    m_bOpacity = pFrame->m_bEnableOpacityProperty;
    m_bFriction = pFrame->m_bEnableFriction;
}

// pTool must not be null, since its kind tests are called here. Shape, text and rope pointers need
// both the kind test and the cast to succeed; arrow, line and spray rely on the cast alone.
CPropertyItem::CPropertyItem(CTool* pTool, const CPropertyOptions& options)
    : m_p(pTool), m_pArrow(dynamic_cast<CArrow*>(pTool)), m_pLine(dynamic_cast<CShapeLine*>(pTool)),
      m_pShape(pTool->IsShape() ? dynamic_cast<CShape*>(pTool) : nullptr),
      m_pText(pTool->IsText() ? dynamic_cast<CText*>(pTool) : nullptr),
      m_pRope(pTool->IsRopeFamily() ? dynamic_cast<CRope*>(pTool) : nullptr),
      m_bSpray(dynamic_cast<CShapeWaterSpray*>(pTool) != nullptr), m_options(options)
{
}

// Called once per selected item. The "all" flags start true and one misfit clears them for good,
// so they also hold for an empty selection. m_held is not touched here.
void CSelectionFacts::Take(const CPropertyItem& item)
{
    const CTool* p = item.m_p;
    ++m_nItems;
    m_pLast = p;
    m_bAnyRope |= p->IsRope();
    m_bAllArrowsOrLines &= item.m_pArrow != nullptr || item.m_pLine != nullptr;
    m_bAllHoses &= p->IsHose();
    m_bAllPlainRopes &= p->IsRoundRope();
    m_bAllWebbing &= p->IsWebbing();
    if (p->m_bIsPuller && !(p->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY))
        m_bAnySwitchablePuller = true;
}

bool CSelectionFacts::Lists(PropId id) const
{
    const CPropertyRow& row = GetPropertyRow(id);
    // id indexes m_held, so it must be a row below PROP_COUNT.
    return m_held[id] && (!row.m_fnAlso || row.m_fnAlso(*this));
}

// m_edit and m_sText are references into the caller's edit, which must outlive this target. Only
// the units are passed on, so m_bOpacity and m_bFriction stay false while a value is applied.
CPropertyTarget::CPropertyTarget(CTool* pTool, const CPropertyEdit& edit, int iUnits)
    : CPropertyItem(pTool, [iUnits] {
          CPropertyOptions options;
          options.m_iUnits = iUnits;
          return options;
      }()),
      m_edit(edit), m_sText(edit.m_sText), m_iTyped(ParseLeadingInt(edit.m_sText))
{
}
