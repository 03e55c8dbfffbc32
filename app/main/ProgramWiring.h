#pragma once
// The program's windows joined to the application: the docking panes, the frame's tool windows
// and the start-up steps of the gear library and the updates. The program and its end-to-end
// tests start through this one function, so that both run the same wiring.
class CMainFrame;
class CProgramServices;
class CToskerWxApp;
class wxString;
class wxWindow;

void WireProgram(CToskerWxApp* pApp);
// The request interfaces WireProgram installed (their list of rows among them); null before.
const CProgramServices* GetProgramServices();
// The docking pane of a name with the frame's tool windows and dialog commands that come with
// the panes, as the program makes them; window tests make the real frame through it.
wxWindow* MakeProgramPane(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName);
