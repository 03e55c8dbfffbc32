#include "app/GlobalAccessors.h"

#include "app/MainFrame.h"
#include "items/ItemView.h"
#include "platform/MessageFacade.h"
#include "platform/Resources.h"
#include "view/ToskerView.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;

CItemView* FindActiveItemView() { return GetView(); }

// The frame's options and active view are registered below the frame, where the items, the
// document and the solver reach them without linking the frame; its requests are installed apart
// (the program's in WireProgram, the headless ones by tools and tests).
void RegisterMainFrame(CMainFrame* pFrame)
{
    g_pMainFrame = pFrame;
    SetFrameOptions(pFrame);
    SetActiveItemViewFinder(pFrame ? &FindActiveItemView : nullptr);
}
}

void SetMainFrame(CMainFrame* pFrame) { RegisterMainFrame(pFrame); }

CMainFrame* GetMainFrame(const wxString& sCaller)
{
    if (!g_pMainFrame && !sCaller.empty())
        ShowNullObjectFatalBox("pFrame", sCaller);
    return g_pMainFrame;
}

CToskerDoc* GetDoc(const wxString& sCaller)
{
    CMainFrame* pFrame = GetMainFrame(sCaller);
    if (!pFrame)
        return nullptr;
    CToskerDoc* pDoc = pFrame->GetActiveDocument();
    if (!pDoc && !sCaller.empty())
        ShowNullObjectFatalBox("pDoc", sCaller);
    return pDoc;
}

CToskerView* GetView(const wxString& sCaller)
{
    CMainFrame* pFrame = GetMainFrame(sCaller);
    if (!pFrame)
        return nullptr;
    CToskerView* pView = pFrame->GetActiveView();
    if (!pView && !sCaller.empty())
        ShowNullObjectFatalBox("pView", sCaller);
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

CScopedMainFrame::CScopedMainFrame(CMainFrame* pFrame) : m_pPrevious(g_pMainFrame) { RegisterMainFrame(pFrame); }
CScopedMainFrame::~CScopedMainFrame() { RegisterMainFrame(m_pPrevious); }
