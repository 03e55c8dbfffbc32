/*
 * Passes the core's requests on to the frame that GetMainFrame returns at that moment. With no
 * frame, requests that carry an answer, a state or a message mostly go to m_noFrame, while those
 * that only refresh panes, the status bar or progress are dropped. Status bar progress takes two
 * steps: the frame's status bar model is changed first, then ShowBarsNow has the window show it.
 * The help dialog needs both the window, as its parent, and the frame.
 */
#include "app/main/ProgramFrameRequests.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/wx/HelpDlg.h"
#include "app/wx/MainFrameWindow.h"

// Nothing is cached, so a frame registered or removed between two requests counts from the next
// request on.
CMainFrame* CProgramFrameRequests::Frame() { return GetMainFrame(); }

void CProgramFrameRequests::ShowBarsNow() const
{
    // A frame can be registered while the getter still gives no window; the model then keeps its
    // new state and nothing is shown here.
    if (CMainFrameWindow* pWindow = m_fnWindow())
        pWindow->ShowBars(true);
}

CToskerDoc* CProgramFrameRequests::GetActiveDocument() const
{
    const CMainFrame* pFrame = Frame();
    return pFrame ? pFrame->GetActiveDocument() : m_noFrame.GetActiveDocument();
}

void CProgramFrameRequests::SetActiveDocument(CToskerDoc* pDoc)
{
    // Whichever side answers now keeps the document. Nothing here copies a document held by
    // m_noFrame into a frame registered later, and GetActiveDocument then reads the frame's.
    if (CMainFrame* pFrame = Frame())
        pFrame->SetActiveDocument(pDoc);
    else
        m_noFrame.SetActiveDocument(pDoc);
}

CToskerView* CProgramFrameRequests::GetActiveView() const
{
    const CMainFrame* pFrame = Frame();
    return pFrame ? pFrame->GetActiveView() : m_noFrame.GetActiveView();
}

bool CProgramFrameRequests::IsCalculatingForces() const
{
    const CMainFrame* pFrame = Frame();
    return pFrame ? pFrame->IsCalculatingForces() : m_noFrame.IsCalculatingForces();
}

void CProgramFrameRequests::SetCalculatingForces(bool bCalculating)
{
    // The flag is kept by the side that answers at this moment, and IsCalculatingForces reads it
    // back by the same choice.
    if (CMainFrame* pFrame = Frame())
        pFrame->SetCalculatingForces(bCalculating);
    else
        m_noFrame.SetCalculatingForces(bCalculating);
}

void CProgramFrameRequests::RefreshPropertiesPane()
{
    if (CMainFrame* pFrame = Frame())
        pFrame->RefreshPropertiesPane();
}

void CProgramFrameRequests::UpdateSelectionPaneItems(int iItemToShow)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->UpdateSelectionPaneItems(iItemToShow);
}

void CProgramFrameRequests::SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold,
                                             const wxString& sHelpPage, bool bEndHold)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->SetStatusBarText(sText, bStatusOnly, bHold, sHelpPage, bEndHold);
}

void CProgramFrameRequests::ClearStatusBarText(bool bEndHold)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ClearStatusBarText(bEndHold);
}

void CProgramFrameRequests::ShowCountedTip(int iStatusMessage, const wxString& sHelpPage)
{
    // Uses the frame's overload that takes a message number instead of a text.
    if (CMainFrame* pFrame = Frame())
        pFrame->SetStatusBarText(iStatusMessage, sHelpPage);
}

void CProgramFrameRequests::StartProgress(int iRange)
{
    if (CMainFrame* pFrame = Frame())
    {
        pFrame->GetStatusBarModel().StartProgress(iRange);
        // Comes after the model's change, so that the bar is shown with the new range.
        ShowBarsNow();
    }
}

void CProgramFrameRequests::StepProgress(int iPosition)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame)
        return;
    // A step that leaves the bar where it is costs no repaint.
    const int iBefore = pFrame->GetStatusBarModel().m_iProgressPos;
    pFrame->GetStatusBarModel().StepProgress(iPosition);
    // Compares the model's own position before and after, not iPosition: 40 before and 40 after
    // shows nothing, 40 and then 41 shows the bars once.
    if (pFrame->GetStatusBarModel().m_iProgressPos != iBefore)
        ShowBarsNow();
}

void CProgramFrameRequests::EndProgress()
{
    if (CMainFrame* pFrame = Frame())
    {
        pFrame->GetStatusBarModel().EndProgress();
        // Without this the ended progress could stay on screen until something else repaints the
        // bar.
        ShowBarsNow();
    }
}

void CProgramFrameRequests::UpdateMemoryStatus()
{
    if (CMainFrame* pFrame = Frame())
        pFrame->UpdateMemoryStatus();
}

// The read progress is apart from the status bar progress above: its four calls go to the frame's
// own operations and never through ShowBarsNow.
void CProgramFrameRequests::BeginReadProgress(const wxString& sTitle)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->BeginReadProgress(sTitle);
}

void CProgramFrameRequests::ShowReadProgressModal(int iCount)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowReadProgressModal(iCount);
}

void CProgramFrameRequests::SetReadProgress(int iPos, const wxString& sText)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->SetReadProgress(iPos, sText);
}

void CProgramFrameRequests::EndReadProgress()
{
    if (CMainFrame* pFrame = Frame())
        pFrame->EndReadProgress();
}

bool CProgramFrameRequests::IsReadProgressShown() const
{
    const CMainFrame* pFrame = Frame();
    // No frame means false here, without asking m_noFrame.
    return pFrame && pFrame->IsReadProgressShown();
}

void CProgramFrameRequests::ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowMessage(sText, nType, sHelpURL);
    else
        m_noFrame.ShowMessage(sText, nType, sHelpURL);
}

void CProgramFrameRequests::ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL,
                                           unsigned nType)
{
    CMainFrameWindow* pWindow = m_fnWindow();
    CMainFrame* pFrame = Frame();
    // The window is the dialog's parent and the frame owns the splash screen, so lacking either
    // one sends the request to m_noFrame. Only that path uses nType.
    if (!pWindow || !pFrame)
    {
        m_noFrame.ShowHelpDialog(sTitle, sMessage, sHelpURL, nType);
        return;
    }
    // The splash screen goes first, so that it cannot cover a dialog that waits for the user.
    pFrame->HideSplashScreen();
    CHelpDlg dlg(pWindow);
    // The text must be in place before ShowModal, which returns only once the dialog is closed.
    dlg.SetText(sTitle, sMessage, sHelpURL);
    dlg.ShowModal();
}

void CProgramFrameRequests::ShowMaximumItemsHelp(const wxString& sText)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowMaximumItemsHelp(sText);
    else
        m_noFrame.ShowMaximumItemsHelp(sText);
}

void CProgramFrameRequests::NoteActiveTime()
{
    if (CMainFrame* pFrame = Frame())
        pFrame->NoteActiveTime();
}
