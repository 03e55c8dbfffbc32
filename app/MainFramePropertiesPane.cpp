#include "app/MainFrame.h"

#include "view/SelectionPane.h"

void CMainFrame::RefreshPropertiesPane()
{
    // A frame without a document (a tool's, a test's) has nothing to show and reports nothing.
    if (!m_pPropertiesPane || !GetActiveDocument())
        return;
    m_pPropertiesPane->UpdateProperties(GetActiveDocument());
    // The pane shows nothing new while the force calculation runs: it is still to be done.
    if (!IsCalculatingForces())
        m_oShownInProperties = CShownSelection::Of(GetActiveDocument());
}

void CMainFrame::UpdateSelectionPaneItems(int iItemToShow)
{
    if (!m_pSelectionPane)
        return;
    m_pSelectionPane->UpdateItems(iItemToShow);
    m_oShownInSelectionPane = CShownSelection::Of(GetActiveDocument());
}

void CMainFrame::FollowSelectionInPanes()
{
    if (IsCalculatingForces())
        return;
    const CShownSelection now = CShownSelection::Of(GetActiveDocument());
    if (m_pPropertiesPane && !(now == m_oShownInProperties))
        RefreshPropertiesPane();
    if (m_pSelectionPane && !(now == m_oShownInSelectionPane))
    {
        // The pane says "Updating items..." while it reloads and clears the status text after;
        // a reload nobody asked for leaves the text the command that ran before put there.
        const wxString sStatus = m_sStatusPaneText;
        UpdateSelectionPaneItems(0);
        if (m_sStatusPaneText != sStatus)
            SetStatusBarText(sStatus, true, false, wxString(), false);
    }
}
