#pragma once
// The gear library's windows in the running program: the two gear panes made for the frame's
// docking panes, the Insert galleries' palettes on the ribbon, the Gear Finder, and the gear
// library's services over the real frame and view (the view's road for a new item dragged in,
// the panes and galleries refilled after each catalogue load, the view's focus and repaint).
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

// The attached window's gear panes and finder (the finder is made on first use); null when none.
CGearPaneWindow* GetGearPaneWindow(CMainFrameWindow* pWindow, int iPaneType);
CGearFinderDlg* GetGearFinder(CMainFrameWindow* pWindow, bool bCreate);
