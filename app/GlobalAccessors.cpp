#include "app/GlobalAccessors.h"

#include "app/MainFrame.h"
#include "items/ItemView.h"
#include "platform/MessageFacade.h"
#include "platform/Resources.h"
#include "view/ToskerView.h"

namespace {
CMainFrame* g_pMainFrame = nullptr;

class CFrameViewSource final : public CActiveViewSource
{
public:
    CToskerDoc* GetActiveDocument() const override { return g_pMainFrame->GetActiveDocument(); }
    CToskerView* GetActiveView() const override { return g_pMainFrame->GetActiveView(); }
};
const CFrameViewSource g_frameViewSource;

CItemView* FindActiveItemView() { return GetView(); }

// The frame's options and active view are registered below the frame, where the items, the
// document and the solver reach them without linking the frame; its requests are installed apart
// (the program's in WireProgram, the headless ones by tools and tests).
void RegisterMainFrame(CMainFrame* pFrame)
{
    g_pMainFrame = pFrame;
    SetFrameOptions(pFrame);
    SetActiveViewSource(pFrame ? &g_frameViewSource : nullptr);
    SetActiveItemViewFinder(pFrame ? &FindActiveItemView : nullptr);
}
}

void SetMainFrame(CMainFrame* pFrame) { RegisterMainFrame(pFrame); }

CMainFrame* GetMainFrame(EIfMissing eIfMissing, const CHere& here)
{
    if (!g_pMainFrame && eIfMissing == EIfMissing::FatalBox)
        ShowNullObjectFatalBox("pFrame", here.Function());
    return g_pMainFrame;
}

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
