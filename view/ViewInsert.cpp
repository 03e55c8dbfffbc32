// The view's commands that bring outside material onto the workspace or take a piece of it out:
// snippets dropped from the Snippets pane, Save As Snippet, Insert (a document) and Insert
// Picture.
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "view/SnippetPlaceholder.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>

bool CToskerView::EndDraggingSnippet(bool bCancel)
{
    CMouseActivity& ma = m_oMouseActivity;
    CTool* pTool = m_pDoc ? m_pDoc->m_pToolRecentlySelected : nullptr;
    if (!IsSnippetPlaceholder(pTool))
        return false;
    const wxString sPath = static_cast<CSnippet*>(pTool)->m_sFilename;
    CBox box;
    pTool->GetRotatedBox(&box, {.bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    const bool bDrop = !bCancel && ma.m_bMoved && m_bNewToolReachedWorkspace;
    ma.Reset();
    m_bNewToolReachedWorkspace = false;
    m_pDoc->m_pToolRecentlySelected = nullptr;
    DeleteNewTool(pTool);
    Invalidate();
    if (bDrop && !sPath.empty())
        m_pDoc->LoadSnippetFile(sPath, CPoint(std::max(0, r.left), std::max(0, r.top)));
    GetFrameRequests().ClearStatusBarText(false);
    return true;
}

wxString CToskerView::SaveSelectionAsSnippet()
{
    if (!m_pDoc || m_pDoc->GetSelectedCount(true, false) == 0)
        return wxString();
    const wxString sPath = m_pDoc->SaveSnippetFile(wxString());
    GetViewDialogs().ReloadSnippets(sPath);
    GetDocOpsServices().FocusView();
    return sPath;
}

// The dialogs open in the folder used last for their kind of file, and the folder chosen is
// remembered for the next one. The busy cursor waits for the choice: it must not cover the dialog.
void CToskerView::OnFileInsert()
{
    if (!m_pDoc)
        return;
    CViewFrameRequests& frame = GetViewFrameRequests();
    const wxString sPath = GetViewDialogs().ChooseInsertFile(frame.GetLastFolder(ViewFolder::Documents));
    if (sPath.empty())
        return;
    frame.SaveLastFolder(ViewFolder::Documents, sPath);
    m_pDoc->LoadSnippetFile(sPath, CPoint(-1, -1));
}

void CToskerView::InsertPicture()
{
    if (!m_pDoc)
        return;
    GetFrameRequests().ClearStatusBarText(true);
    CViewFrameRequests& frame = GetViewFrameRequests();
    const std::vector<wxString> vFiles = GetViewDialogs().ChoosePictureFiles(frame.GetLastFolder(ViewFolder::Pictures));
    if (vFiles.empty())
        return;
    frame.SaveLastFolder(ViewFolder::Pictures, vFiles.front());
    const CScopedWaitCursor wait;
    InsertPictureFiles(vFiles);
}
