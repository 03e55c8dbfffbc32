// The status bar's figures, memory and pane width, and the cancel question of long operations.
#include "app/MainFrame.h"

#include "app/GlobalAccessors.h"
#include "app/PaneLayout.h"
#include "app/ToskerApp.h"
#include "document/ToskerDoc.h"
#include "forces/DocumentFigures.h"
#include "items/Tool.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

void CMainFrame::UpdateStatusBarStats()
{
    CToskerDoc* pDoc = GetActiveDocument();
    const CDocumentFigures f = GetDocumentFigures(pDoc, this);
    if (!f.m_bUpdate)
        return;
    m_oStatusBarModel.ShowMemoryUsage(GetMemoryUsed(), m_bGearManagerOpen != 0);
    int iTotal = 0;
    int iItems = 0;
    int iSelected = 0;
    if (pDoc)
    {
        iTotal = pDoc->GetToolCount();
        // The selected items are counted among the items shown: a rope's tails are not, so a
        // selected tail counts as its rope, once, and not at all beside its selected rope.
        std::vector<const CTool*> vRopesOfTails;
        for (int i = 0; i < iTotal; ++i)
        {
            const CTool* pTool = pDoc->GetTool(i);
            if (!pTool)
                continue;
            if (!pTool->IsRopeDot())
            {
                ++iItems;
                iSelected += pTool->m_bSelected ? 1 : 0;
                continue;
            }
            const CTool* pRope = pTool->m_bSelected ? pTool->GetRopeOrDotsRope() : nullptr;
            if (pRope && !pRope->m_bSelected &&
                std::find(vRopesOfTails.begin(), vRopesOfTails.end(), pRope) == vRopesOfTails.end())
                vRopesOfTails.push_back(pRope);
        }
        iSelected += static_cast<int>(vRopesOfTails.size());
    }
    m_oStatusBarModel.ShowItemCount(f.m_sMechanicalAdvantage, f.m_sSafetyFactor, f.m_sMaximumForce, iTotal, iItems,
                                    iSelected);
    if (m_fnStatusBarChanged)
        m_fnStatusBarChanged();
}

void CMainFrame::SetStatusBarZoomText(const wxString& sText)
{
    m_oStatusBarModel.m_asText[SBP_ZOOM] = sText;
    if (m_fnStatusTextsChanged)
        m_fnStatusTextsChanged();
}

void CMainFrame::UpdateMemoryStatus()
{
    m_oStatusBarModel.ShowMemoryUsage(GetMemoryUsed(), m_bGearManagerOpen != 0);
    if (m_fnStatusBarChanged)
        m_fnStatusBarChanged();
}

double CMainFrame::GetMemoryUsed()
{
    // The process's private resident memory; the whole resident set where the kernel does not
    // tell them apart.
    std::ifstream in("/proc/self/status");
    std::string sLine;
    double dRss = -1;
    double dAnon = -1;
    while (std::getline(in, sLine))
    {
        std::istringstream line(sLine);
        std::string sKey;
        double dKb = 0;
        if (!(line >> sKey >> dKb))
            continue;
        if (sKey == "RssAnon:")
            dAnon = dKb;
        else if (sKey == "VmRSS:")
            dRss = dKb;
    }
    const double dKb = dAnon >= 0 ? dAnon : dRss;
    return dKb >= 0 ? dKb / 1024.0 : -1.0;
}

int CMainFrame::GetStandardPaneWidth() const { return ::GetStandardPaneWidth(m_iScreenDpiX); }

bool CMainFrame::GetCancelOnKeypress(const wxString& sQuestion)
{
    const int iWaitCount = GetWaitCursorCount();
    if (!KvTakeTypedCharacters())
        return false;
    const bool bYes = KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (CToskerDoc* pDoc = GetDoc())
        pDoc->SetModifiedFlag(true);
    if (CToskerView* pView = GetView())
    {
        pView->Invalidate();
        pView->UpdateWindowNow();
    }
    CToskerApp::ConfirmWaitCursorCount(iWaitCount);
    return bYes;
}

// The window is made only once a read turns out slow: most reads (undo snapshots among them)
// never show it.
void CMainFrame::BeginReadProgress(const wxString& sTitle)
{
    m_pReadProgress.reset();
    m_sReadProgressTitle = sTitle;
}

void CMainFrame::ShowReadProgressModal(int iCount)
{
    if (!m_pReadProgress)
        m_pReadProgress = std::make_unique<CProgressWnd>(m_sReadProgressTitle);
    m_pReadProgress->SetRange(0, iCount);
    m_pReadProgress->StartModal();
    m_pReadProgress->Show();
}

void CMainFrame::SetReadProgress(int iPos, const wxString& sText)
{
    if (!m_pReadProgress || !m_pReadProgress->HasWindow())
        return;
    m_pReadProgress->SetPos(iPos);
    m_pReadProgress->SetText(sText);
}

void CMainFrame::EndReadProgress() { m_pReadProgress.reset(); }
