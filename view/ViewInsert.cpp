// The view's commands that bring outside material onto the workspace or take a piece of it out:
// snippets dropped from the Snippets pane, Save As Snippet, Insert (a document) and Insert
// Picture.
#include "view/ToskerView.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "view/SnippetPlaceholder.h"

#include <algorithm>

bool CToskerView::EndDraggingSnippet(bool bCancel)
{
    CMouseActivity& ma = m_oMouseActivity;
    CTool* pTool = m_pDoc ? m_pDoc->m_pToolRecentlySelected : nullptr;
    if (!IsSnippetPlaceholder(pTool))
        return false;
    const wxString sPath = static_cast<CSnippet*>(pTool)->m_sFilename;
    CBox box;
    pTool->GetRotatedBox(&box, false, false, true);
    const CRect r = box.GetBoundingRect();
    const bool bDrop = !bCancel && ma.m_bMoved && m_bNewToolReachedWorkspace;
    ma.Reset();
    m_bNewToolReachedWorkspace = false;
    m_pDoc->m_pToolRecentlySelected = nullptr;
    DeleteNewTool(pTool);
    Invalidate();
    if (bDrop && !sPath.empty())
        m_pDoc->LoadSnippetFile(sPath, CPoint(std::max(0, r.left), std::max(0, r.top)));
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->ClearStatusBarText(false);
    return true;
}

wxString CToskerView::SaveSelectionAsSnippet()
{
    if (!m_pDoc || m_pDoc->GetSelectedCount(true, false) == 0)
        return wxString();
    const wxString sPath = m_pDoc->SaveSnippetFile(wxString());
    if (m_fnReloadSnippets)
        m_fnReloadSnippets(sPath);
    GetDocOpsServices().FocusView();
    return sPath;
}

// The dialogs open in the folder used last for their kind of file, and the folder chosen is
// remembered for the next one. The busy cursor waits for the choice: it must not cover the dialog.
void CToskerView::OnFileInsert()
{
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame || !m_pDoc || !m_fnChooseInsertFile)
        return;
    const wxString sPath = m_fnChooseInsertFile(pFrame->GetLastFolder(CMainFrame::FOLDER_DOCUMENTS));
    if (sPath.empty())
        return;
    pFrame->SaveLastFolder(CMainFrame::FOLDER_DOCUMENTS, sPath);
    m_pDoc->LoadSnippetFile(sPath, CPoint(-1, -1));
}

void CToskerView::InsertPicture()
{
    if (!m_pDoc || !m_fnChoosePictureFiles)
        return;
    CMainFrame* pFrame = GetMainFrame();
    if (pFrame)
        pFrame->ClearStatusBarText(true);
    const std::vector<wxString> vFiles =
        m_fnChoosePictureFiles(pFrame ? pFrame->GetLastFolder(CMainFrame::FOLDER_PICTURES) : wxString());
    if (vFiles.empty())
        return;
    if (pFrame)
        pFrame->SaveLastFolder(CMainFrame::FOLDER_PICTURES, vFiles.front());
    const CScopedWaitCursor wait;
    InsertPictureFiles(vFiles);
}
