#include "gear_library/ViewDragRoad.h"

#include "view/ToskerView.h"
#include "view/ViewMouseWindow.h"

bool StartDraggingNewToolInView(CToskerView* pView, CTool* pTool)
{
    return pView && pView->StartDraggingNewTool(pTool);
}

void EndDraggingInView(CToskerView* pView, bool bCancel)
{
    if (!pView)
        return;
    pView->EndDragging(bCancel);
    // The workspace lets the mouse go once no drag runs.
    if (pView->m_pMouseWindow)
        pView->m_pMouseWindow->ReleaseMouseAfterDrag();
    pView->Invalidate();
}
