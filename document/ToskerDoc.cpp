#include "document/ToskerDoc.h"

#include "foundation/FailureReport.h"
#include "item_kinds/KindServices.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "items/Tool.h"

CToskerDoc::CToskerDoc()
{
    // The programs install the kinds' services as they start; a program that makes its document
    // first has them before any item is read into it all the same. Installed once, kept after.
    InstallItemKindServices();
    SetItemDocumentConverter([](CToskerDoc* pDoc) -> CItemDocument* { return pDoc; });
}

CToskerDoc::~CToskerDoc() { DeleteAllTools(); }

bool CToskerDoc::OnNewDocument()
{
    DeleteAllTools();
    // A new document is untitled and unchanged, whoever asks for it.
    SetPathName(wxString());
    SetModifiedFlag(false);
    m_bModifiedAfterLoad = false;
    m_lRecentlySelectedIDAsRead = 0;
    if (CItemView* pView = GetActiveItemView())
    {
        pView->m_oMouseActivity.Reset();
        pView->m_oMouseActivity.m_ptCopyOrigin = CPoint(-1, -1);
    }
    m_bAutoArrange = true;
    m_iScrollPositionX = 0;
    m_iScrollPositionY = 0;
    m_iZoomPercent = 100;
    m_dFileVersion = CURRENT_FILE_VERSION;
    // Calculated forces belong to the items they were calculated for, which are gone: the first
    // gear of the new document would show a calculated 0 lb.
    m_bForcesCalculated = false;
    m_bOfferToDisableUndo = true;
    ResetAssertionCount();
    StartUndoHistory();
    return true;
}

void CToskerDoc::RefreshPanes(bool bSelectionPane)
{
    CFrameRequests& frame = GetFrameRequests();
    if (bSelectionPane)
        frame.UpdateSelectionPaneItems(0);
    frame.RefreshPropertiesPane();
}

int CToskerDoc::GetNextSelectedIndex(bool bRopeDotGivesRope, bool bSkipRopes)
{
    if (GetSelectedCount(true, false) == 0 || m_iCurrentSelectedIndex + 1 >= GetToolCount())
        return -1;
    int iFound = -1;
    for (int i = m_iCurrentSelectedIndex + 1; i < GetToolCount(); ++i)
    {
        const CTool* pTool = vTools[i];
        if (pTool && pTool->m_bSelected && !(bSkipRopes && pTool->IsRope()))
        {
            iFound = i;
            break;
        }
    }
    m_iCurrentSelectedIndex = iFound;
    if (iFound >= 0 && bRopeDotGivesRope && vTools[iFound]->IsRopeDot())
        if (const CTool* pRope = vTools[iFound]->GetRopeOrDotsRope())
        {
            const int iRope = GetIndexFromID(pRope->m_lID, true, false);
            if (iRope < 0)
                PostAssertion("ASSERT() failed.");
            return iRope;
        }
    return iFound;
}

int CToskerDoc::GetSelectedCount(bool bStopAtTwo, bool bSkipRopes) const
{
    int n = 0;
    for (const CTool* pTool : vTools)
    {
        if (!pTool || !pTool->m_bSelected || (bSkipRopes && pTool->IsRope()))
            continue;
        if (++n >= 2 && bStopAtTwo)
            break;
    }
    return n;
}

