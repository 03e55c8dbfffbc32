#include "app/GlobalAccessors.h"

#include "app/MainFrame.h"
#include "platform/MessageFacade.h"
#include "platform/Resources.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;

void ShowFatalBox(const wxString& what, const wxString& sCaller)
{
    KvMessageBox(wxString::Format("A fatal error occurred.\n\nPlease send an email to %s stating \"%s was null "
                                  "when called by %s().\"\n\nThank you.",
                                  GetSupportContact(), what, sCaller),
                 MB_OK | MB_ICONERROR);
}
}

void SetMainFrame(CMainFrame* pFrame) { g_pMainFrame = pFrame; }

CMainFrame* GetMainFrame(const wxString& sCaller)
{
    if (!g_pMainFrame && !sCaller.empty())
        ShowFatalBox("pFrame", sCaller);
    return g_pMainFrame;
}

CToskerDoc* GetDoc(const wxString& sCaller)
{
    CMainFrame* pFrame = GetMainFrame(sCaller);
    if (!pFrame)
        return nullptr;
    CToskerDoc* pDoc = pFrame->GetActiveDocument();
    if (!pDoc && !sCaller.empty())
        ShowFatalBox("pDoc", sCaller);
    return pDoc;
}

CToskerView* GetView(const wxString& sCaller)
{
    CMainFrame* pFrame = GetMainFrame(sCaller);
    if (!pFrame)
        return nullptr;
    CToskerView* pView = pFrame->GetActiveView();
    if (!pView && !sCaller.empty())
        ShowFatalBox("pView", sCaller);
    return pView;
}

bool IsAltKeyDown() { return KvIsKeyDown(KvKey::Alt); }
bool IsCtrlKeyDown() { return KvIsKeyDown(KvKey::Control); }
bool IsShiftKeyDown() { return KvIsKeyDown(KvKey::Shift); }
bool IsSpaceKeyDown() { return KvIsKeyDown(KvKey::Space); }

wxString GetResourceString(unsigned int nID)
{
    wxString sText;
    if (FindResourceString(nID, sText))
        return sText;
    KvMessageBox(wxString::Format("The resource string #%u does not exist.", nID));
    return "Undefined";
}

CScopedMainFrame::CScopedMainFrame(CMainFrame* pFrame) : m_pPrevious(g_pMainFrame) { g_pMainFrame = pFrame; }
CScopedMainFrame::~CScopedMainFrame() { g_pMainFrame = m_pPrevious; }
