// New items from the catalogue: made from a prototype's kind (a gear file read again), and
// inserted in the middle of the visible area, nudged off gear they would cover.
#include "gear_library/GearArray.h"
#include "document/DocOpsServices.h"
#include "items/FrameRequests.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToolFactory.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_library/GearLibraryServices.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/Rope.h"
#include "view/ToskerView.h"

#include <memory>
#include <new>

namespace {
constexpr int kNudgeStep = 20;
constexpr int kMaxSideOffset = 200;
constexpr int kArrowTip = 103;

// A new item of the built-in kind the command inserts, made as the document's factory makes it.
CTool* MakeBuiltIn(const CItemKind& kind)
{
    const ToolKind* pMaker = FindToolKind(kind.iTypeID);
    return pMaker ? pMaker->pMake().release() : nullptr;
}

// The rope's first and last items when they are rope ends.
std::vector<CTool*> RopeEnds(CToskerDoc& doc, CTool* pTool)
{
    std::vector<CTool*> ends;
    auto* pRope = dynamic_cast<CRope*>(pTool);
    if (!pRope || pRope->m_iToolsOnRope <= 0)
        return ends;
    for (int i : {0, pRope->m_iToolsOnRope - 1})
    {
        CTool* p = doc.GetIndexFromID(pRope->m_aRopeConnection[i].m_lToolID, false, false) >= 0
                       ? doc.GetToolFromID(pRope->m_aRopeConnection[i].m_lToolID)
                       : nullptr;
        if (p && p->IsRopeDot() && (ends.empty() || ends.front() != p))
            ends.push_back(p);
    }
    return ends;
}
}

CTool* CGearArray::CreateNewTool(int iIndex, bool bFocusView)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_vAllGear.size()) || !m_vAllGear[iIndex])
    {
        PostAssertion("ASSERT() failed.");
        return nullptr;
    }
    const CTool* pPrototype = m_vAllGear[iIndex];
    const int iCmd = pPrototype->m_iInsertIDCmd;
    CTool* pNew = nullptr;
    if (iCmd == ADDIN_INSERT_COMMAND)
    {
        CAddin* pAddin = new (std::nothrow) CAddin(nullptr, wxString(), true);
        if (PostMsg(pAddin != nullptr, "pAddin is null.", "pAddin is null.", POSTMSG_BETA, "", true))
            return nullptr;
        ShowGearRead(pAddin->ReadFromGearFolder(pPrototype->GetGearFilename()));
        if (pAddin->m_bSerializationError)
            delete pAddin;
        else
            pNew = pAddin;
    }
    else if (const CItemKind* pKind = FindItemKindByInsertCommand(iCmd))
    {
        pNew = MakeBuiltIn(*pKind);
        if (!pNew)
            PostAssertion("ASSERT() failed.");
        else if (pKind->iTypeID == ARROW_TYPE_ID && m_pView && GetMainFrame())
            GetFrameRequests().ShowCountedTip(kArrowTip, "gear_arrows.php");
    }
    else
        PostMsg(
            false, [&] { return wxString::Format("Invalid m_vAllGear[%d]->m_iInsertIDCmd (%d).", iIndex, iCmd); }, "",
            POSTMSG_BETA, "", false);
    if (bFocusView && m_pView)
        GetDocOpsServices().FocusView();
    return pNew;
}

void CGearArray::InsertTool(int iIndex)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_vAllGear.size()))
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    const CTool* pPrototype = m_vAllGear[iIndex];
    if (PostMsg(pPrototype != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(!pPrototype->IsRopeDot(), "Attempting to insert a rope dot", "Attempting to insert a rope dot",
                POSTMSG_BETA, "", false))
        return;
    m_pView = GetView();
    if (PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    CToskerDoc* pDoc = m_pView->m_pDoc;
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    CGearLibraryServices& services = GetGearLibraryServices();
    if (pDoc->GetToolCount() >= MAX_TOOL)
    {
        GetFrameRequests().ShowMaximumItemsHelp(
            "The maximum number of items has been added to the workspace.\n\nAdditional items cannot be added.");
        return;
    }
    services.EndDragging(m_pView, true);
    CTool* pTool = CreateNewTool(iIndex, true);
    if (!pTool)
    {
        PostMsg(false, "An unknown error occurred creating gear.", "An unknown error occurred creating gear.",
                POSTMSG_ERROR, "", true);
        return;
    }
    CPoint ptCenter;
    m_pView->GetVisibleCenter(&ptCenter);
    pDoc->SelectAllTools(false, false);

    std::vector<CTool*> ropeEnds;
    if (pTool->IsRope() || pTool->IsText())
    {
        // The drag-and-drop road, so that ropes and text come out as if dragged in.
        if (!services.StartDraggingNewTool(m_pView, pTool))
        {
            delete pTool;
            return;
        }
        CMouseActivity& drag = m_pView->m_oMouseActivity;
        const CScaling& s = m_pView->m_oScaling;
        drag.m_bMoved = true;
        // The item is put down inside the workspace, as a drag that crossed it would be; else
        // the drop takes it for one let go outside and takes it back.
        m_pView->m_bNewToolReachedWorkspace = true;
        drag.m_iDragToX = CToskerMath::RoundToInt(s.GetClientDoubleFromVirtual_X(ptCenter.x));
        drag.m_iDragToY = CToskerMath::RoundToInt((ptCenter.y - s.m_iScrolledOffset_Y) * s.m_dZoomScaling);
        pTool->m_ptPosition.Set(1, 1);
        services.EndDragging(m_pView, false);
        if (pDoc->m_pToolRecentlySelected != pTool)
            return;
        ropeEnds = RopeEnds(*pDoc, pTool);
        for (CTool* p : ropeEnds)
            itemchanges::Quietly([&] { p->SetSelected(true); });
    }
    else
    {
        CMainFrame* pFrame = GetMainFrame(EIfMissing::FatalBox);
        if (PostMsg(pFrame != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA, "", true))
        {
            delete pTool;
            return;
        }
        pFrame->ShowHelpTipForTool(pTool);
        services.EndDragging(m_pView, true);
        if (pDoc->AddTool(pTool, true) < 0)
        {
            delete pTool;
            return;
        }
        pTool->CenterInView();
        pTool->SetSelected(true);
    }

    // Only selected gear can overlap (a rope alone has nothing to nudge), and every nudge moves
    // the gear on, so the walk is bounded by the workspace; the cap only guards against a hang.
    int nOffset = 0;
    int nSteps = 0;
    constexpr int kMaxSteps = 2 * WORKSPACE_SIZE / kNudgeStep + kMaxSideOffset / kNudgeStep + 2;
    while (pDoc->GetSelectedCount(true, true) > 0 && ++nSteps <= kMaxSteps && pDoc->AllSelectedGearOverlaps())
    {
        if (pDoc->MoveSelectedTools(kNudgeStep, kNudgeStep))
            continue;
        pTool->m_ptPosition.Set(ptCenter.x + nOffset, ptCenter.y);
        nOffset += kNudgeStep;
        if (nOffset > kMaxSideOffset)
        {
            pTool->m_ptPosition.Set(ptCenter.x, ptCenter.y);
            break;
        }
    }
    for (CTool* p : ropeEnds)
        itemchanges::Quietly([&] { p->SetSelected(false); });
    pDoc->SetModifiedFlag(true);
    m_pView->Invalidate();
    pDoc->SaveUndoInfo(false, true);
}
