// The Arrange and Align panels and the drawing layer of one rope segment. The work on the items
// is the document's; here are the rules for when each command may run, and the one case done
// in full: aligning a single text item changes the text's own alignment.
#include "app/FrameCommandGroups.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeConnection.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "view/ToskerView.h"

#include <array>

namespace {

struct LayerCommand
{
    int iCommand;
    int iLayer;
};
constexpr std::array kLayerCommands = {
    LayerCommand{ID_ROPE_LAYER_FRONT_OF_ALL_GEAR, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR},
    LayerCommand{ID_ROPE_LAYER_FRONT_OF_SEGMENTS, ROPE_LAYER_IN_FRONT_OF_SEGMENTS},
    LayerCommand{ID_ROPE_LAYER_NEAR_FRONT, ROPE_LAYER_NEAR_FRONT},
    LayerCommand{ID_ROPE_LAYER_MIDDLE, ROPE_LAYER_DEFAULT},
    LayerCommand{ID_ROPE_LAYER_NEAR_BACK, ROPE_LAYER_NEAR_BACK},
    LayerCommand{ID_ROPE_LAYER_BACK_OF_SEGMENTS, ROPE_LAYER_BEHIND_SEGMENTS},
    LayerCommand{ID_ROPE_LAYER_BEHIND_ALL_GEAR, ROPE_LAYER_BEHIND_ALL_GEAR},
    LayerCommand{ID_ROPE_LAYER_HIDE, ROPE_LAYER_HIDDEN},
};

int LayerOfCommand(int iCommand)
{
    for (const LayerCommand& c : kLayerCommands)
        if (c.iCommand == iCommand)
            return c.iLayer;
    return ROPE_LAYER_DEFAULT - 1000;
}

bool IsLayerCommand(int iCommand)
{
    for (const LayerCommand& c : kLayerCommands)
        if (c.iCommand == iCommand)
            return true;
    return false;
}

// The layers the view knows how to draw.
bool IsKnownLayer(int iLayer)
{
    for (const LayerCommand& c : kLayerCommands)
        if (c.iLayer == iLayer)
            return true;
    return false;
}

bool Carries(int iCommand)
{
    switch (iCommand)
    {
    case ID_AUTO_ARRANGE:
    case ID_BRING_TO_FRONT:
    case ID_BRING_FORWARD:
    case ID_SEND_TO_BACK:
    case ID_SEND_BACKWARD:
    case ID_ALIGN_MENU:
    case ID_ALIGN_LEFT:
    case ID_ALIGN_CENTER:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_MIDDLE:
    case ID_ALIGN_BOTTOM:
    case ID_DISTRIBUTE_H:
    case ID_DISTRIBUTE_V:
    case ID_ROPE_LAYER_RESET: return true;
    default: return IsLayerCommand(iCommand);
    }
}

int CountItemsThatAreNotRopeDots(const CToskerDoc& doc, int iStopAt)
{
    int n = 0;
    for (int i = 0; i < doc.GetToolCount() && n < iStopAt; ++i)
        if (const CTool* p = doc.GetTool(i); p && !p->IsRopeDot())
            ++n;
    return n;
}

// The only selected item, when exactly one is selected.
CTool* SingleSelected(CToskerDoc& doc)
{
    if (doc.IsEmpty() || doc.GetSelectedCount(false, false) != 1)
        return nullptr;
    doc.m_iCurrentSelectedIndex = -1;
    return doc.GetTool(doc.GetNextSelectedIndex(false, false));
}

bool SingleSelectedIsText(const CToskerDoc& doc)
{
    if (doc.GetSelectedCount(false, false) != 1)
        return false;
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (const CTool* p = doc.GetTool(i); p && p->m_bSelected)
            return p->IsText();
    return false;
}

bool Enabled(const CMainFrame& frame, int iCommand)
{
    if (IsLayerCommand(iCommand))
        return true;
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    if (!pDoc || !frame.IsNotDragging())
        return false;
    const int nGearSelected = pDoc->GetSelectedCount(false, true);
    switch (iCommand)
    {
    case ID_AUTO_ARRANGE: return !pDoc->IsEmpty();
    case ID_BRING_TO_FRONT:
    case ID_BRING_FORWARD:
    case ID_SEND_TO_BACK:
    case ID_SEND_BACKWARD: return CountItemsThatAreNotRopeDots(*pDoc, 2) >= 2 && pDoc->GetSelectedCount(true, false) > 0;
    case ID_ALIGN_MENU:
    case ID_ALIGN_LEFT:
    case ID_ALIGN_CENTER:
    case ID_ALIGN_RIGHT: return SingleSelectedIsText(*pDoc) || nGearSelected >= 2;
    case ID_ALIGN_TOP:
    case ID_ALIGN_MIDDLE:
    case ID_ALIGN_BOTTOM: return nGearSelected >= 2;
    case ID_DISTRIBUTE_H:
    case ID_DISTRIBUTE_V: return nGearSelected >= 3;
    case ID_ROPE_LAYER_RESET: return frame.CanResetRopeDrawingLayers();
    default: return false;
    }
}

bool Checked(const CMainFrame& frame, int iCommand)
{
    return iCommand == ID_AUTO_ARRANGE && frame.GetActiveDocument() && frame.GetActiveDocument()->m_bAutoArrange;
}

// Align Left, Center or Right on one text item sets its alignment; on a selection, the
// document aligns the items.
void AlignHorizontally(CMainFrame& frame, CToskerDoc& doc, int iAlignment)
{
    CTool* pOne = SingleSelected(doc);
    auto* pText = pOne && pOne->IsText() ? dynamic_cast<CText*>(pOne) : nullptr;
    if (!pText)
    {
        if (iAlignment == 0)
            doc.AlignLeft();
        else if (iAlignment == 1)
            doc.AlignCenters();
        else
            doc.AlignRight();
        return;
    }
    if (pText->m_enumAlignment != iAlignment)
    {
        pText->m_enumAlignment = iAlignment;
        // A changed text is a step the user can undo and save.
        doc.SaveUndoInfo(false, true);
        frame.RefreshPropertiesPane();
    }
    if (CToskerView* pView = frame.GetActiveView())
        pView->Invalidate();
}

void Run(CMainFrame& frame, int iCommand)
{
    if (IsLayerCommand(iCommand))
    {
        frame.SetRopeSegmentDrawingLayer(LayerOfCommand(iCommand));
        return;
    }
    if (iCommand == ID_ROPE_LAYER_RESET)
    {
        frame.OnRopeDrawingLayerReset();
        return;
    }
    CToskerDoc* pDoc = frame.GetActiveDocument();
    if (!pDoc)
        return;
    switch (iCommand)
    {
    case ID_AUTO_ARRANGE: pDoc->AutoSortTools(true, true, true); break;
    case ID_BRING_TO_FRONT: pDoc->BringToFront(); break;
    case ID_BRING_FORWARD: pDoc->BringForward(false); break;
    case ID_SEND_TO_BACK: pDoc->SendToBack(); break;
    case ID_SEND_BACKWARD: pDoc->SendBackward(false); break;
    case ID_ALIGN_LEFT: AlignHorizontally(frame, *pDoc, 0); break;
    case ID_ALIGN_CENTER: AlignHorizontally(frame, *pDoc, 1); break;
    case ID_ALIGN_RIGHT: AlignHorizontally(frame, *pDoc, 2); break;
    case ID_ALIGN_TOP: pDoc->AlignTop(); break;
    case ID_ALIGN_MIDDLE: pDoc->AlignMiddle(); break;
    case ID_ALIGN_BOTTOM: pDoc->AlignBottom(); break;
    case ID_DISTRIBUTE_H: pDoc->DistributeHorizontally(); break;
    case ID_DISTRIBUTE_V: pDoc->DistributeVertically(); break;
    default: break;   // the Align button only opens its menu
    }
}

CRope* RecentRope(const CMainFrame& frame)
{
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    if (!pDoc || !pDoc->m_pToolRecentlySelected)
        return nullptr;
    return dynamic_cast<CRope*>(pDoc->m_pToolRecentlySelected->GetRopeOrDotsRope());
}

}

const CFrameCommandGroup& GetArrangeCommandGroup()
{
    static const CFrameCommandGroup group{&Carries, &Enabled, &Checked, &Run};
    return group;
}

void CMainFrame::SetRopeSegmentDrawingLayer(int iLayer)
{
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::SetRopeSegmentDrawingLayer", IsKnownLayer(iLayer),
                "Strange parameters", "Strange parameters", POSTMSG_BETA, "", false))
        return;
    CRope* pRope = RecentRope(*this);
    if (!pRope)
        return;
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::SetRopeSegmentDrawingLayer",
                pRope->m_iSelectedSegment >= 0 && pRope->m_iSelectedSegment < MAX_TOOLS_ON_ROPE,
                "pRope->m_iSelectedSegment is out of range (0-MAX_TOOLS_ON_ROPE - 1).",
                "pRope->m_iSelectedSegment is out of range (0-MAX_TOOLS_ON_ROPE - 1).", POSTMSG_BETA, "", true))
        return;
    pRope->m_aRopeConnection[pRope->m_iSelectedSegment].m_iLayer = iLayer;
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    GetActiveDocument()->SaveUndoInfo(false, true);
}

void CMainFrame::OnRopeDrawingLayerReset()
{
    CRope* pRope = RecentRope(*this);
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::OnRopeDrawingLayerReset", pRope != nullptr, "pRope is null.",
                "pRope is null.", POSTMSG_BETA, "", true))
        return;
    for (CRopeConnection& c : pRope->m_aRopeConnection)
        c.m_iLayer = ROPE_LAYER_DEFAULT;
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    GetActiveDocument()->SaveUndoInfo(false, true);
}

bool CMainFrame::CanResetRopeDrawingLayers() const
{
    const CRope* pRope = RecentRope(*this);
    if (!pRope || !IsNotDragging())
        return false;
    for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        if (pRope->m_aRopeConnection[i].m_iLayer != ROPE_LAYER_DEFAULT)
            return true;
    return false;
}
