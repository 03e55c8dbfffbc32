#pragma once
// The main frame window: the ribbon, the quick-access row, the message bar, the workspace and
// the five docking panes, the status bar, the keys, and the close sequence. It owns the plain
// frame, the document and the view and only moves events and values between them and its
// controls.
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/WindowPlacement.h"
#include "app/wx/PaneKeySite.h"
#include "app/wx/RibbonBuilder.h"
#include "app/wx/WxFileChooser.h"
#include "document/ToskerDoc.h"
#include "view/ToskerView.h"

#include <wx/accel.h>
#include <wx/aui/framemanager.h>
#include <wx/cmndata.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CMessageBarPanel;
class CWorkspaceHost;
class wxButton;
class wxMenu;
class wxRibbonBar;
class wxRibbonBarEvent;
class wxRibbonButtonBarEvent;
class wxToolBar;

// The docking panes' stable names, in the order they are made.
extern const char* const kPaneNames[5];

class CMainFrameWindow : public wxFrame, public CPaneKeySite
{
public:
    CMainFrameWindow();
    ~CMainFrameWindow() override;

    // Makes the window and everything in it; false, after its report, when any part could not
    // be made (the caller then destroys the window).
    bool Create();

    // Makes the pane of a name; unset, an empty panel. A null answer fails the creation.
    std::function<wxWindow*(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)> m_fnMakePane;

    CMainFrame& GetMainFrame() { return *m_pFrame; }
    CToskerDoc& GetDocument() { return m_oDoc; }
    CToskerView& GetView() { return m_oView; }
    wxRibbonBar* GetRibbonBar() const { return m_pRibbon; }
    const CRibbonControls& GetRibbonControls() const { return m_ribbon; }
    wxAuiManager& GetAuiManager() { return m_oAui; }
    CMessageBarPanel* GetMessageBar() const { return m_pMessageBar; }
    CWorkspaceHost* GetWorkspaceHost() const { return m_pWorkspaceHost; }
    wxWindow* GetPane(const wxString& sName);
    CFrameCommands& GetCommands() { return m_oCommands; }
    CWxFileChooser& GetFileChooser() { return m_oChooser; }

    // A command from the ribbon, a menu or a key.
    void RunCommand(int iCommand);
    // Shows a ribbon menu (a drop-down, the Help or the Style menu) at pt in pWindow and answers
    // the picked item's id, wxID_NONE when none was picked. Unset, the menu pops up on the screen;
    // tests put a stand-in here that picks as a user would.
    std::function<int(wxWindow* pWindow, wxMenu& menu, const wxPoint& pt)> m_fnPopupMenu;
    // Print Setup: the paper, orientation and margins the next print job starts from. Cancelled,
    // nothing changes.
    void RunPrintSetup();
    // Shows the page setup dialog over data and answers whether it was confirmed; unset, the
    // desktop's page setup dialog runs. Tests answer in its place.
    std::function<bool(wxPageSetupDialogData& data)> m_fnRunPageSetup;
    // The print data the next print job starts from, null before the workspace is made.
    wxPrintData* GetPrintData();
    // Shows the visual style of a Style-menu command (Colorful for any other id).
    void ApplyLook(unsigned nAppLook);
    // The enable and check states of the ribbon follow the document.
    void UpdateCommandStates();
    // The five panes' saved visibility, once at start-up.
    void RestorePaneVisibility();
    // Brings the window's title and workspace in line with the document.
    void OnDocumentReplaced();
    // Shows the window at its stored place, maximised when it was closed so or on a first start
    // (bFirstStart), its restored size kept apart.
    void ShowPlaced(bool bFirstStart);
    // The placement the window keeps (loaded at its making, saved at its closing).
    const CWindowPlacement& GetPlacement() const { return m_oPlacement; }
    // Asks the window system to maximise the window; where nothing answers (no window manager)
    // the window takes the work area itself, still counted as maximised.
    void MaximizeFrame();
    // Whether the window counts as maximised: the window system says so, or it stands in the
    // work area in place of a maximised window.
    bool IsFrameMaximized() const;
    // The check state of a command the window carries out.
    bool IsWindowCommandChecked(int iCommand);

    // CPaneKeySite: the panes' keys that belong to the workspace or the frame.
    void FocusWorkspace() override;
    bool PassCharToWorkspace(int iChar) override;
    void PassKeyToFrame(wxKeyEvent& event) override;

private:
    bool CreateRibbon();
    bool CreateStatusBarPanes();
    bool CreateMessageBar();
    bool CreateDockingWindows();
    void CreateAccelerators();
    void RunWindowCommand(int iCommand);
    void TogglePane(const wxString& sName);
    void ShowDropdownMenu(wxRibbonButtonBarEvent& evt);
    void ShowHelpMenu();
    void ShowStyleMenu();
    void EnableRibbonMenu(wxMenu& menu, const CRibbonMenuIds& ids);
    int PopupRibbonMenu(wxWindow* pWindow, wxMenu& menu, const wxPoint& pt);
    void RunRibbonMenuChoice(const CRibbonMenuIds& ids, int iChosen);
    bool OpenRecentFile(int iMenuId);
    bool IsRibbonButtonEnabled(int iCommand) const;
    void OnMenu(wxCommandEvent& evt);
    void OnClose(wxCloseEvent& evt);
    void SaveLayout();
    void RestoreLayout();
    bool ForwardEditingKeyToTextBox(int iCommand);

    std::unique_ptr<CMainFrame> m_pFrame;
    CToskerView m_oView;
    CToskerDoc m_oDoc;
    CWxFileChooser m_oChooser;
    CFileCommands m_oFileCommands;
    CFrameCommands m_oCommands;
    wxAuiManager m_oAui;
    wxFileHistory m_oHistory;
    wxTimer m_oUpdateTimer;
    wxRibbonBar* m_pRibbon = nullptr;
    CRibbonControls m_ribbon;
    wxToolBar* m_pQuickAccess = nullptr;
    wxButton* m_pStyleButton = nullptr;
    wxPanel* m_pDockHost = nullptr;
    CMessageBarPanel* m_pMessageBar = nullptr;
    CWorkspaceHost* m_pWorkspaceHost = nullptr;
    wxWindow* m_apPanes[5] = {};
    std::vector<wxAcceleratorEntry> m_vAccelerators;
    // Set while the enable states are brought up to date: a clipboard query lets events through.
    bool m_bUpdatingStates = false;
    int m_iUpdateTicks = 0;
    // The margins Print Setup last confirmed (the paper and printer are the print job's own).
    wxPageSetupDialogData m_oPageSetup;
    CWindowPlacement m_oPlacement;
    // Set while the window fills the work area in place of a maximised window.
    bool m_bFillsWorkArea = false;

    // --- Bars, help and panes (app/wx/MainFrameBars.cpp, app/wx/MainFramePanes.cpp) ---
public:
    class CZVStatusBar* GetZVStatusBar() const { return m_pStatusBar; }
    // The panes' standard layout: gear panes left and properties right (bBothSides), or every
    // pane hidden on the right.
    void ResetPanes(bool bBothSides);
    // Docks floating panes back through a reset when any but the Snippets pane floats.
    void ResetPanesIfAnyAreFloating();
    // Resets the panes and puts the window at the work area's top left or bottom right.
    void SetMainWindowSize(int cx, int cy, bool bTopLeft);
    // Gives a docked pane that width (or height at the top or bottom) in pixels.
    void SetPaneWidthByPixels(const wxString& sName, int iWidth);
    // Shows the bars' state (texts, colours, progress); at once with bNow.
    void ShowBars(bool bNow);

private:
    void ConnectBars();
    void DisconnectBars();
    void TogglePaneByCommand(int iPane);
    void ToggleMessageBar();
    // The side panes' opening width on this screen.
    int GetSidePaneWidth() const;
    // A gear pane runs one of its own toolbar commands, as a click on its button does.
    void RunGearPaneTool(const wxString& sName, int iTool);
    class CZVStatusBar* m_pStatusBar = nullptr;
    wxTimer m_oHoldTimer;
    // A paint of the workspace asked for fresh status-bar figures; they follow on idle.
    bool m_bStatusFiguresDue = false;
};
