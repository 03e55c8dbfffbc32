// The frame's status text. The window side shows it; the plain frame has nowhere to put it.
#include "app/MainFrame.h"

void CMainFrame::SetStatusBarText(const wxString& /*sText*/, bool /*bStatusOnly*/, bool /*bHold*/,
                                  const wxString& /*sHelpPage*/, bool /*bEndHold*/)
{
}

void CMainFrame::ClearStatusBarText(bool bEndHold) { SetStatusBarText(wxString(), false, false, wxString(), bEndHold); }
