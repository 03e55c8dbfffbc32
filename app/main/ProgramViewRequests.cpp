/*
 * Passes the workspace view's requests on to the main frame, its window and the snippet pane.
 * CProgramViewFrame looks the frame up through Frame() at each call, while CProgramViewDialogs
 * uses the window itself as dialog parent or as the way to the file chooser. Neither class keeps
 * state beyond the getter, so a setter called without a window is lost, not replayed later, and a
 * query then gives a fixed neutral answer.
 */
#include "app/main/ProgramViewRequests.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/WxFileChooser.h"
#include "editing_ui/wx/PrintCustomDlg.h"
#include "editing_ui/wx/PropertiesDialog.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "editing_ui/wx/TextPropertiesDialog.h"

namespace {
// Only Pictures has a folder of its own here; any other ViewFolder value falls to the documents
// folder, so a new enumerator needs its own case.
int FolderKind(ViewFolder folder)
{
    return folder == ViewFolder::Pictures ? CMainFrame::FOLDER_PICTURES : CMainFrame::FOLDER_DOCUMENTS;
}
}

// --- What the view asks of the frame ---

CMainFrame* CProgramViewFrame::Frame() const
{
    // Asked anew each time and not stored, because a kept pointer would dangle once the window has
    // gone. Callers must test the result for null.
    CMainFrameWindow* pWindow = m_fnWindow();
    return pWindow ? &pWindow->GetMainFrame() : nullptr;
}

int CProgramViewFrame::GetNextZoomPercent(bool bZoomIn) const
{
    const CMainFrame* pFrame = Frame();
    // Without a frame the next step is 100 in both directions, that is, unscaled.
    return pFrame ? pFrame->GetNextZoomPercent(bZoomIn) : 100;
}

void CProgramViewFrame::SetZoomPercent(int iPercent, ZoomOptions options)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->SetZoomPercent(iPercent, options);
}

int CProgramViewFrame::ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom)
{
    CMainFrame* pFrame = Frame();
    // -1 marks that no frame was there to work out a zoom, so callers should not take the result
    // for a percentage unchecked.
    return pFrame ? pFrame->ZoomToFit(bRedraw, pRect, bCalculateOnly, bSetZoom) : -1;
}

void CProgramViewFrame::SetStatusBarZoomText(const wxString& sText)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->SetStatusBarZoomText(sText);
}

void CProgramViewFrame::ShowPointerHint(const wxString& sText)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowPointerHint(sText);
}

void CProgramViewFrame::ShowHelpTipForTool(const CTool* pTool)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowHelpTipForTool(pTool);
}

void CProgramViewFrame::ShowHelp(const wxString& sHelpURL)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->ShowHelp(sHelpURL);
}

wxString CProgramViewFrame::GetCurrentHelpPage() const
{
    const CMainFrame* pFrame = Frame();
    return pFrame ? pFrame->m_sCurrentHelpURL : wxString();
}

void CProgramViewFrame::SetCurrentHelpPage(const wxString& sHelpURL)
{
    // The same frame field that GetCurrentHelpPage reads; this only records the page and does not
    // open it, which is ShowHelp's part.
    if (CMainFrame* pFrame = Frame())
        pFrame->m_sCurrentHelpURL = sHelpURL;
}

bool CProgramViewFrame::IsStatusTextLocked() const
{
    const CMainFrame* pFrame = Frame();
    return pFrame && pFrame->m_bStatusTextLocked != 0;
}

void CProgramViewFrame::SetStatusTextLocked(bool bLocked)
{
    // A flag, not a count: after two calls with true, one call with false unlocks the text.
    if (CMainFrame* pFrame = Frame())
        pFrame->m_bStatusTextLocked = bLocked ? 1 : 0;
}

void CProgramViewFrame::OpenGearFinder(wchar_t chFirst)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->OpenGearFinder(chFirst);
}

wxString CProgramViewFrame::GetLastFolder(ViewFolder folder)
{
    CMainFrame* pFrame = Frame();
    return pFrame ? pFrame->GetLastFolder(FolderKind(folder)) : wxString();
}

void CProgramViewFrame::SaveLastFolder(ViewFolder folder, const wxString& sChosenPath)
{
    if (CMainFrame* pFrame = Frame())
        pFrame->SaveLastFolder(FolderKind(folder), sChosenPath);
}

void CProgramViewFrame::RunFrameCommand(int iCommand)
{
    // Goes to the window rather than through Frame(), as the window is what runs commands.
    if (CMainFrameWindow* pWindow = m_fnWindow())
        pWindow->RunCommand(iCommand);
}

// --- The view's dialogs, over the frame window ---

void CProgramViewDialogs::ShowProperties()
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        RunPropertiesDialog(pWindow, &pWindow->GetMainFrame(), pWindow->GetMainFrame().GetActiveDocument());
}

TextWordsAnswer CProgramViewDialogs::AskTextWords(const CText& text, wxString* pWords)
{
    // The same Text Properties dialog the properties commands open.
    CMainFrameWindow* pWindow = m_fnWindow();
    // NoBox is kept apart from Cancelled so that the caller can tell a question that was not asked
    // from one the user turned down.
    if (!pWindow)
        return TextWordsAnswer::NoBox;
    return AskTextWordsInDialog(pWindow, text, pWords) ? TextWordsAnswer::Given : TextWordsAnswer::Cancelled;
}

bool CProgramViewDialogs::AskPrintOptions()
{
    // The quality and size come before the printing system's dialog, which has no room for them.
    CPrintCustomDlg dialog(m_fnWindow());
    return dialog.ShowModal() == wxID_OK;
}

wxString CProgramViewDialogs::ChooseInsertFile(const wxString& sFolder)
{
    CMainFrameWindow* pWindow = m_fnWindow();
    // An empty path stands for no window here, so callers must treat empty as nothing to insert.
    return pWindow ? pWindow->GetFileChooser().ChooseInsertPath(sFolder) : wxString();
}

std::vector<wxString> CProgramViewDialogs::ChoosePictureFiles(const wxString& sFolder)
{
    CMainFrameWindow* pWindow = m_fnWindow();
    return pWindow ? pWindow->GetFileChooser().ChoosePicturePaths(sFolder) : std::vector<wxString>();
}

void CProgramViewDialogs::ReloadSnippets(const wxString& sPath)
{
    // The pane is found through its own static getter, not through m_fnWindow; with no pane there
    // is nothing to reload.
    if (CSnippetPaneWindow* pPane = CSnippetPaneWindow::Get())
        pPane->ReloadSnippets(sPath);
}
