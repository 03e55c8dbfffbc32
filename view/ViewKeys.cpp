// The workspace's own keys: characters end or cancel a drag, relink the selection, walk the
// selection, zoom and open the Gear Finder; keys going down and up refresh the hover feedback so
// that the cursor follows the modifiers without a mouse movement.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "view/KeyStates.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"
#include "view/ViewFrameRequests.h"

#include <iterator>
#include <vector>

void CToskerView::RefreshHoverAtPointer()
{
    if (!m_pMouseWindow || !m_pDoc)
        return;
    const unsigned nFlags = m_pMouseWindow->IsPrimaryButtonDown() ? unsigned(MK_LBUTTON) : 0u;
    OnMouseMove(nFlags, m_pMouseWindow->GetPointerPosition());
}

void CToskerView::OnKeyDown(int iKeyCode)
{
    if (iKeyCode == VK_SPACE_KEY)
        m_bSpaceDown = true;
    if (m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        RefreshHoverAtPointer();
}

void CToskerView::OnKeyUp(int iKeyCode)
{
    if (iKeyCode == VK_SPACE_KEY)
    {
        m_bSpaceDown = false;
        // Releasing Space while the zoom box is only armed cancels it.
        if (m_oMouseActivity.IsDraggingState(DRAGGING_ZOOM_BOX_ARMED))
            EndDragging(true);
    }
    RefreshHoverAtPointer();
}

void CToskerView::OnChar(int nChar)
{
    if (nChar > 255 || nChar < 0 || !m_pDoc)
        return;
    CMouseActivity& ma = m_oMouseActivity;
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bButtonDown = m_pMouseWindow && m_pMouseWindow->IsPrimaryButtonDown();
    if (nChar == 27)
    {
        switch (ma.m_enumDraggingState)
        {
        case DRAGGING_NONE: break;
        case DRAGGING_NEW_TOOL:
        case DRAGGING_WORKSPACE:
        case DRAGGING_ZOOM_BOX_ARMED:
        case DRAGGING_ZOOM_BOX: EndDragging(true); break;
        case DRAGGING_GEAR:
        case DRAGGING_SIZER:
        case DRAGGING_ROTATOR:
        case DRAGGING_MULTIROTATOR:
        case DRAGGING_BENDER:
        case DRAGGING_SELECT_BOX:
        {
            const int nSteps = m_pDoc->m_UndoStore.GetStepsSaved();
            EndDragging(true);
            // The drag is taken back to the snapshot before it. A drag that changed nothing
            // took no step, and Undo would take back the change before it.
            if (pOptions && pOptions->m_iUndoOption == 1 && m_pDoc->m_UndoStore.GetStepsSaved() != nSteps)
                OnEditUndo();
            break;
        }
        default: PostAssertion("ASSERT() failed."); break;
        }
        return;
    }
    if (nChar == 13)
    {
        if (ma.IsDraggingState(DRAGGING_NEW_TOOL))
        {
            if (!bButtonDown)
                EndDragging(false);
            return;
        }
        if (m_pDoc->GetSelectedCount(true, false) > 0 && !bButtonDown)
        {
            // A selection linked as before changes nothing and takes no snapshot.
            const auto links = [this] {
                std::vector<int> v;
                for (const CTool* p : m_pDoc->GetTools())
                {
                    int a[CTool::LINKSPOT_CHECKSUM_SIZE];
                    p->GetLinkspotChecksumArray(a);
                    v.insert(v.end(), std::begin(a), std::end(a));
                }
                return v;
            };
            const std::vector<int> before = links();
            bool bForceRelevant = false;
            if (RelinkSelectedTools("", &bForceRelevant) && links() != before)
            {
                Invalidate();
                m_pDoc->SaveUndoInfo(true, true);
                GetFrameRequests().RefreshPropertiesPane();
                return;
            }
        }
    }
    else if (nChar == 9)
    {
        if (!ma.IsDraggingState(DRAGGING_NONE))
            return;
        CTool* pRecent = m_pDoc->m_pToolRecentlySelected;
        const int iFrom = pRecent ? m_pDoc->GetIndexFromID(pRecent->m_lID, true, false) : -1;
        const int iNext = m_pDoc->GetNextUnlockedIndex(iFrom, !IsShiftKeyDown());
        if (iNext < 0 || iNext == iFrom)
            return;
        m_pDoc->SelectAllTools(false, false);
        CTool* pTool = m_pDoc->GetTool(iNext);
        pTool->SetSelected(true);
        m_pDoc->m_pToolRecentlySelected = pTool;
        Invalidate();
        m_pDoc->SaveSelectionInUndoInfo();
        GetFrameRequests().SetStatusBarText(pTool->GetName(true), false, false, "", false);
        return;
    }
    if (nChar >= '1' && nChar <= '9')
        GetViewFrameRequests().SetZoomPercent((nChar - '0') * 100,
                                              {.bCenterTools = true, .bRedrawNow = true, .bSaveUndo = true});
    else if ((nChar >= 'A' && nChar <= 'Z') || (nChar >= 'a' && nChar <= 'z'))
        StartGearSearch(nChar);
}

void CToskerView::StartGearSearch(int ch)
{
    EndDragging(false);
    GetViewFrameRequests().OpenGearFinder(static_cast<wchar_t>(ch));
}

void CToskerView::ArmZoomBox()
{
    m_oMouseActivity.Reset();
    m_oMouseActivity.m_enumDraggingState = DRAGGING_ZOOM_BOX_ARMED;
    ShowCursorAndMessage(DRAGGING_ZOOM_BOX_ARMED, nullptr);
}
