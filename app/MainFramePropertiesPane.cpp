#include "app/MainFrame.h"

void CMainFrame::RefreshPropertiesPane()
{
    // The document is fetched without a caller name: a frame with none shows no box.
    if (m_pPropertiesPane)
        m_pPropertiesPane->UpdateProperties(GetActiveDocument());
}
