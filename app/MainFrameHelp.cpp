// Help: the page of the task in front, or of the context (zoom box, the item selected last),
// turned into an address and opened in the browser; and the revision history.
#include "app/MainFrame.h"

#include "app/FrameDialogs.h"
#include "app/HelpAddress.h"
#include "document/ToskerDoc.h"
#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"

namespace {

// The page of the context when no dialog names one; empty for the start page. False when the
// context cannot give one (reported).
bool GetContextHelpPage(CMainFrame& frame, wxString* pPage)
{
    CToskerView* pView = frame.GetActiveView();
    if (pView && pView->m_oMouseActivity.IsDraggingState(DRAGGING_ZOOM_BOX_ARMED, DRAGGING_ZOOM_BOX))
    {
        *pPage = "zooming.php";
        return true;
    }
    CToskerDoc* pDoc = frame.GetActiveDocument();
    CTool* pTool = pDoc ? pDoc->m_pToolRecentlySelected : nullptr;
    if (!pTool)
        return true;
    if (!pTool->IsRopeDot())
    {
        *pPage = pTool->m_sHelpURL;
        return true;
    }
    const auto* pRope = dynamic_cast<const CRope*>(pTool->GetRopeOrDotsRope());
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    switch (pRope->m_iRopeStyle)
    {
    case ROPESTYLE_CHAIN: *pPage = "chain.php"; break;
    case ROPESTYLE_HOSE: *pPage = "fire_hose.php"; break;
    case ROPESTYLE_WEBBING: *pPage = "webbing.php"; break;
    default: *pPage = "rope.php"; break;
    }
    return true;
}

}

void CMainFrame::ShowHelp(const wxString& sHelpURL)
{
    wxString sPage = sHelpURL;
    if (sPage.empty())
    {
        if (!m_sCurrentHelpURL.empty())
            sPage = m_sCurrentHelpURL;
        else if (!GetContextHelpPage(*this, &sPage))
            return;
    }
    const HelpAddress a = MakeHelpAddress(sPage);
    if (a.sAddress.empty())
    {
        // No help site yet is the user's to mend, so it is said; a refused page is only recorded.
        if (a.bNoHelpSite)
            KvMessageBox(GetNoHelpSiteText(), MB_OK | MB_ICONINFORMATION);
        else
            PostAssertion("CMainFrame::ShowHelp: " + a.sRefusal);
        return;
    }
    if (!GetFrameDialogs().OpenBrowser(a.sAddress))
        PostAssertion("CMainFrame::ShowHelp: could not open " + a.sAddress);
}

void CMainFrame::OnHelpViewProgramRevisionHistory()
{
    const wxString sAddress = BuildWebServiceAddress("/redirect?task=history_program_beta");
    if (sAddress.empty())
    {
        KvMessageBox("The list of changes comes from the web service, whose address is not set: enter it as \"Web "
                     "Service Host\" in the \"Settings\" section of Kelvane's settings file.",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!IsBrowserAddress(sAddress) || !GetFrameDialogs().OpenBrowser(sAddress))
    {
        PostAssertion("CMainFrame::OnHelpViewprogramrevisionhistory");
        KvMessageBox(wxString::Format("Error %d opening \"%s\".", 0, sAddress), MB_OK | MB_ICONERROR);
    }
}
