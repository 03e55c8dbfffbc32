// The workspace window's part in images, prints and the data tip: it gives the view the
// desktop's clipboard, Save dialog, printer and the tip's popup.
#include "view/wx/WorkspaceWindow.h"

void CWorkspaceWindow::InstallImageServices()
{
    if (!m_pView)
        return;
    m_pView->m_pImageClipboard = &m_clipboard;
    m_pView->m_pImageFileChooser = &m_chooser;
    m_pView->m_pViewPrinter = &m_printer;
    m_pDataTipWindow = new CDataTipWindow(this, &m_pView->GetDataTip());
    m_pView->GetDataTip().m_iTolerance = CDataTip::WORKSPACE_TOLERANCE;
}

void CWorkspaceWindow::RemoveImageServices()
{
    if (m_pDataTipWindow)
    {
        delete m_pDataTipWindow;
        m_pDataTipWindow = nullptr;
    }
    if (!m_pView)
        return;
    if (m_pView->m_pImageClipboard == &m_clipboard)
        m_pView->m_pImageClipboard = nullptr;
    if (m_pView->m_pImageFileChooser == &m_chooser)
        m_pView->m_pImageFileChooser = nullptr;
    if (m_pView->m_pViewPrinter == &m_printer)
        m_pView->m_pViewPrinter = nullptr;
}
