#include "app/MainFrame.h"

void CMainFrame::RefreshPropertiesPane()
{
    // A frame without a document (a tool's, a test's) has nothing to show and reports nothing.
    if (m_pPropertiesPane && GetActiveDocument())
        m_pPropertiesPane->UpdateProperties(GetActiveDocument());
}
