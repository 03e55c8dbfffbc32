#include "document/ToskerDoc.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"

CToskerDoc::CToskerDoc() { vTools.reserve(MAX_TOOL); }

CToskerDoc::~CToskerDoc() { DeleteAllTools(); }

bool CToskerDoc::OnNewDocument()
{
    DeleteAllTools();
    ResetAssertionCount();
    return true;
}

CTool* CToskerDoc::GetTool(int iIndex) const
{
    if (iIndex >= 0 && iIndex < GetToolCount() && vTools[iIndex])
        return vTools[iIndex];
    PostMsg(__FILE__, __LINE__, "CToskerDoc::GetTool", false, wxString::Format("Invalid iIndex (%d)", iIndex),
            wxString::Format("Invalid iIndex (%d)", iIndex), POSTMSG_BETA, "", false);
    return nullptr;
}

int CToskerDoc::AddTool(CTool* pTool, bool /*bPlace*/, const wxString& /*sCalledBy*/)
{
    if (PostMsg(__FILE__, __LINE__, "CToskerDoc::AddTool", pTool != nullptr, "pTool is null.", "pTool is null.",
                POSTMSG_BETA, "", true))
        return -1;
    if (PostMsg(__FILE__, __LINE__, "CToskerDoc::AddTool", GetToolCount() < MAX_TOOL, "vTools is full",
                "vTools is full", POSTMSG_BETA, "", false))
        return -1;
    vTools.push_back(pTool);
    return GetToolCount() - 1;
}

void CToskerDoc::DeleteTool(int iIndex, bool bRefreshSelectionPane)
{
    CTool* pTool = GetTool(iIndex);
    if (!pTool)
        return;
    if (m_pToolRecentlySelected == pTool)
        m_pToolRecentlySelected = nullptr;
    vTools.erase(vTools.begin() + iIndex);
    delete pTool;
    if (bRefreshSelectionPane)
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->UpdateSelectionPaneItems(0);
}

void CToskerDoc::DeleteAllTools()
{
    if (vTools.empty())
        return;
    for (CTool* pTool : vTools)
        delete pTool;
    vTools.clear();
    m_pToolRecentlySelected = nullptr;
    if (CMainFrame* pFrame = GetMainFrame())
    {
        pFrame->UpdateSelectionPaneItems(0);
        pFrame->RefreshPropertiesPane();
    }
}

void CToskerDoc::AutoSortTools(bool, bool, bool) {}

CTool* CToskerDoc::CreateToolFromBitmapID(int iToolBitmapID)
{
    PostMsg(__FILE__, __LINE__, "CToskerDoc::CreateToolFromBitmapID", false,
            wxString::Format("Unhandled case (%d)", iToolBitmapID), "An \"invalid case\" error occurred.",
            POSTMSG_BETA, "", true);
    return nullptr;
}

int CToskerDoc::GetIndexFromID(int iID, bool bReport, bool bOnlySelected) const
{
    for (int i = 0; i < GetToolCount(); ++i)
        if (vTools[i] && vTools[i]->m_lID == iID && (!bOnlySelected || vTools[i]->m_bSelected))
            return i;
    if (bReport)
        PostMsg(__FILE__, __LINE__, "CToskerDoc::GetIndexFromID", false, "", "error locating item on the workspace",
                POSTMSG_ERROR, "1205", true);
    return -1;
}

CTool* CToskerDoc::GetToolFromID(int iID) const
{
    for (CTool* pTool : vTools)
        if (pTool && pTool->m_lID == iID)
            return pTool;
    PostMsg(__FILE__, __LINE__, "CToskerDoc::GetToolFromID", false, "", "error locating item on the workspace",
            POSTMSG_ERROR, "1205", true);
    return nullptr;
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
                PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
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

int CToskerDoc::GetPullerCount() const
{
    int n = 0;
    for (const CTool* pTool : vTools)
    {
        if (!pTool || !pTool->m_bIsPuller || pTool->m_iPullerMovement == PULLER_HOLDING)
            continue;
        if (!pTool->IsUnconnected())
            ++n;
    }
    return n;
}
