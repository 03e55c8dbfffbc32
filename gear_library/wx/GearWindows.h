#pragma once
// The gear library's windows in the running program: the two gear panes made for the frame's
// docking panes, the Insert galleries' palettes on the ribbon and the Gear Finder. What the gear
// library asks of the windows is answered by the program's services (app/main/ProgramServices.h).
#include <wx/string.h>

class CMainFrame;
class CMainFrameWindow;
class CGearFinderDlg;
class CGearPaneWindow;
class wxWindow;

// The gear pane of a docking pane's name ("GearPaneIcons", "GearPaneTree"); null for any other.
wxWindow* MakeGearPane(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName);

// Joins the gear windows to a frame window once it is made; undone when the window goes.
void AttachGearWindows(CMainFrameWindow* pWindow);

// The palette of Insert gallery nID, under its button on the ribbon (else under the pointer).
void ShowInsertGalleryPalette(CMainFrameWindow* pWindow, int nID);

// The attached window's gear panes and finder (the finder is made on first use); null when none.
CGearPaneWindow* GetGearPaneWindow(CMainFrameWindow* pWindow, int iPaneType);
CGearFinderDlg* GetGearFinder(CMainFrameWindow* pWindow, bool bCreate);
