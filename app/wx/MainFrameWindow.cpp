/*
 * Builds the main window and carries out what the user asks of it. The constructor loads settings
 * and links frame, document, view and commands; Create then makes the windows, in an order where
 * later steps use what earlier ones left. Ribbon clicks, menu choices and accelerator keys end in
 * RunCommand, which goes through m_oCommands, or in RunWindowCommand for the window's own parts. A
 * timer has UpdateCommandStates bring buttons and check marks into line. RestoreLayout reads the
 * pane layout and window place at the start, and SaveLayout writes them once OnClose lets the
 * window go.
 */
#include "app/wx/MainFrameWindow.h"

#include "app/Accelerators.h"
#include "app/AppLook.h"
#include "app/CommandIds.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/PaneLayout.h"
#include "app/RibbonTable.h"
#include "app/ToskerApp.h"
#include "app/wx/DockPaintGuard.h"
#include "app/wx/FrameCommandBindings.h"
#include "app/wx/FrameKeyHook.h"
#include "app/wx/HelpDlg.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/RibbonPictures.h"
#include "app/wx/StatusBarWindow.h"
#include "app/wx/WorkspaceHost.h"
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "view/wx/WorkspaceWindow.h"

#include <algorithm>

#include <wx/aui/dockart.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

// The index into this array is shared: m_apPanes, kPaneDisplayed, kPaneCommands, the pane specs
// and the captions follow the same order. The names are also written into the saved AUI layout, so
// a renamed pane would no longer match its stored place.
const char* const kPaneNames[5] = {"GearPaneIcons", "GearPaneTree", "Properties", "Snippets", "Selection"};

namespace {

// UpdateCommandStates divides 1000 by this, so at 250 it asks for the clipboard on one call in
// four. A value above 1000 would make that divisor zero.
constexpr int kUpdateIntervalMs = 250;
// Where the window, the panes and the look of this build are kept.
const char* const kPaneLayout = "Pane Layout";
// Settings keys for the visibility of the panes, in the order of kPaneNames; SaveLayout writes
// them and RestorePaneVisibility reads them.
const char* const kPaneDisplayed[5] = {"Gear Pane Icon Displayed", "Gear Pane Tree Displayed",
                                       "Property Pane Displayed", "Snippet Pane Displayed",
                                       "Selection Pane Displayed"};
// Commands that show or hide the panes, in the order of kPaneNames, so the index of a match is the
// pane's index.
const int kPaneCommands[5] = {ID_PANE_ICONS, ID_PANE_FOLDERS, ID_PANE_PROPERTIES, ID_PANE_SNIPPETS, ID_PANE_SELECTION};

wxColour ToColour(COLORREF cr) { return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

}

// No window is made here, only the objects behind it. m_oFileCommands is built from *m_pFrame and
// m_oChooser, and m_oCommands from m_oFileCommands, so the class must declare them in that order:
// members are initialised as declared, not as listed.
CMainFrameWindow::CMainFrameWindow()
    : m_pFrame(std::make_unique<CMainFrame>()),
      m_oChooser(this),
      m_oFileCommands(*m_pFrame, m_oChooser),
      m_oCommands(*m_pFrame, m_oFileCommands),
      m_oHistory(10),
      m_oUpdateTimer(this),
      m_oHoldTimer(this)
{
    m_pFrame->LoadSettings();
    if (!m_pFrame->m_bSendErrorUsageInfo)
    {
        KvMessageBox("The BETA version of Kelvane must be able to send error and usage information. This option has "
                     "been enabled. You can turn this option off (for this session) in the Options dialog.",
                     MB_OK | MB_ICONINFORMATION);
        m_pFrame->m_bSendErrorUsageInfo = 1;
    }
    // The look is only remembered here; Create applies it once there is a ribbon to colour.
    theApp.m_nAppLook = static_cast<unsigned>(
        GetSettings().GetInt(CToskerApp::GetWorkspaceRegistryBase(), "Application Look", ID_LOOK_DEFAULT));
    // A stored value of 2 is taken as 1; other values stay as loaded.
    if (m_pFrame->m_iUndoOption == 2)
        m_pFrame->m_iUndoOption = 1;

    // The frame and the view receive plain pointers to members of this object, and the callbacks
    // below capture this. The destructor therefore has to clear the callbacks before the members
    // go.
    m_pFrame->SetActiveDocument(&m_oDoc);
    m_pFrame->SetActiveView(&m_oView);
    m_oView.m_pDoc = &m_oDoc;
    m_oDoc.m_fnChooseSavePath = [this] { return m_oFileCommands.ChooseSavePath(); };
    m_pFrame->m_fnDocumentReplaced = [this] { OnDocumentReplaced(); };
    m_oCommands.m_fnWindowCommand = [this](int iCommand) { RunWindowCommand(iCommand); };
    // The panes catch up with the selection when the event queue runs empty. Skip lets the other
    // idle handlers run as well.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        m_pFrame->FollowSelectionInPanes();
        e.Skip();
    });
}

CMainFrameWindow::~CMainFrameWindow()
{
    // Those who hooked the frame's destruction reach it whole, not from wxWindow's destructor
    // after this object and its members have gone.
    SendDestroyEvent();
    // m_pFrame outlives the child windows during this teardown, so timers and callbacks are cut
    // first; a late tick or status change would otherwise reach bars already destroyed.
    m_oUpdateTimer.Stop();
    m_oHoldTimer.Stop();
    m_pFrame->m_fnStatusTextsChanged = nullptr;
    m_pFrame->m_fnStatusBarChanged = nullptr;
    m_pFrame->m_fnStartHoldTimer = nullptr;
    m_pFrame->m_fnStopHoldTimer = nullptr;
    DisconnectBars();
    // The AUI manager has hooked itself into m_pDockHost as an event handler and must let go
    // before DestroyChildren deletes that panel.
    m_oAui.UnInit();
    // The child windows look at the view and the splash, which go with this object's members:
    // they go first. The status bar goes with them, so the frame forgets it.
    SetStatusBar(nullptr);
    DestroyChildren();
    // Cleared only while it still points to this frame, so another frame registered since then
    // keeps its place.
    if (::GetMainFrame() == m_pFrame.get())
        SetMainFrame(nullptr);
    m_pFrame->m_fnDocumentReplaced = nullptr;
    m_oDoc.m_fnChooseSavePath = nullptr;
}

// Returns false at the first part that can't be made. CreateRibbon must come before the message
// bar and the panes because it also makes m_pDockHost, their parent, and the message bar must
// exist before CreateDockingWindows moves it.
bool CMainFrameWindow::Create()
{
    // The one frame every part of the program reaches, from here until the window goes.
    SetMainFrame(m_pFrame.get());
    // The qualified name is needed: this class's own Create hides the one in wxFrame.
    if (!wxFrame::Create(nullptr, wxID_ANY, GetFrameTitle(&m_oDoc), wxDefaultPosition, wxSize(1280, 860)))
        return false;
    SetMinSize(FromDIP(wxSize(640, 480)));
    const wxBitmap icon = GetProgramIconBitmap();
    if (icon.IsOk())
    {
        wxIcon i;
        i.CopyFromBitmap(icon);
        SetIcon(i);
    }
    if (!CreateRibbon())
        return false;
    ApplyLook(theApp.m_nAppLook);
    if (!CreateStatusBarPanes() || !CreateMessageBar())
        return false;
    if (!CreateDockingWindows())
    {
        PostMsg(false, "Error creating docking windows.", "Error creating docking windows.", 0, "", true);
        return false;
    }
    // The first argument is the condition that ought to hold, and a true result means it did not,
    // so creation stops before the null pointer is used.
    if (PostMsg(m_ribbon.pForceUnits != nullptr, "pForceUnitsComboCtrl is null.", "pForceUnitsComboCtrl is null.", 1,
                "", false))
        return false;
    m_ribbon.pForceUnits->SetSelection(m_pFrame->m_iForceDisplayUnits);
    if (PostMsg(m_ribbon.pSafetyFactor != nullptr, "pSafetyFactorEditCtrl is null.", "pSafetyFactorEditCtrl is null.",
                1, "", false))
        return false;
    // ChangeValue sends no text event, unlike SetValue, so filling in the stored factor doesn't
    // look like typing by the user.
    m_ribbon.pSafetyFactor->ChangeValue(FormatDouble(m_pFrame->m_dForcesSafetyFactor, 1));
    BindFrameCommandControls(*this);

    CreateAccelerators();
    ConnectBars();
    // Read from the oldest to the newest, since AddFileToHistory puts its file at the front. With
    // File1 = a and File2 = b, adding b and then a leaves a on top. Files that no longer exist are
    // dropped from the list.
    for (int i = 10; i >= 1; --i)
    {
        const wxString sFile = GetSettings().GetString("Recent File List", wxString::Format("File%d", i), "");
        if (!sFile.empty() && wxFileExists(sFile))
            m_oHistory.AddFileToHistory(sFile);
    }
    Bind(wxEVT_MENU, &CMainFrameWindow::OnMenu, this);
    BindFrameKeyHook(*this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWindow::OnClose, this);
    Bind(wxEVT_DROP_FILES, [](wxDropFilesEvent& evt) {
        // One document at a time: the first file dropped is opened.
        if (evt.GetNumberOfFiles() > 0)
            theApp.OpenDocumentFile(evt.GetFiles()[0]);
    });
    // The frame owns two timers, so the handler is bound to this timer's id; without it the hold
    // timer's ticks would land here too.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateCommandStates(); }, m_oUpdateTimer.GetId());
    m_oUpdateTimer.Start(kUpdateIntervalMs);
    // The program starts with an empty document.
    m_oDoc.OnNewDocument();
    // Called directly so that the title, view and buttons show the new document from the start.
    OnDocumentReplaced();
    UpdateCommandStates();
    return true;
}

// Stacks the quick-access row, the ribbon and the dock host from top to bottom. The first two keep
// their own height and the dock host takes the rest.
bool CMainFrameWindow::CreateRibbon()
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    // The quick-access row: the commands of the quick-access toolbar and the Style menu.
    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    m_pQuickAccess = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    m_pQuickAccess->SetToolBitmapSize(FromDIP(wxSize(16, 16)));
    for (int iCommand : GetQuickAccessCommands())
    {
        // A quick-access command may have no ribbon element; its tool then gets an empty label and
        // tip.
        const RibbonElement* e = FindRibbonElement(iCommand);
        const wxString sLabel = e ? StripAccelerators(e->GetLabel()) : wxString();
        m_pQuickAccess->AddTool(iCommand, sLabel, GetRibbonPicture(iCommand, sLabel, 16), e ? ScreenTipText(*e) : sLabel);
    }
    // Tools added to a wxToolBar take effect only after Realize, so it must follow the loop.
    m_pQuickAccess->Realize();
    pRow->Add(m_pQuickAccess, 0, wxALIGN_CENTER_VERTICAL);
    pRow->AddStretchSpacer(1);
    const RibbonElement& style = GetRibbonStyleButton();
    m_pStyleButton = new wxButton(this, wxID_ANY, style.GetLabel() + " \u25BE", wxDefaultPosition, wxDefaultSize,
                                  wxBU_EXACTFIT | wxBORDER_NONE);
    m_pStyleButton->SetToolTip(ScreenTipText(style));
    m_pStyleButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowStyleMenu(); });
    pRow->Add(m_pStyleButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    pSizer->Add(pRow, 0, wxEXPAND);

    m_pRibbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                    wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON |
                                    wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // Fills m_ribbon with the buttons, toggles, labels and controls by command.
    // UpdateCommandStates, ApplyLook and Create work from these lists later.
    BuildRibbon(m_pRibbon, m_ribbon);
    pSizer->Add(m_pRibbon, 0, wxEXPAND);

    // AUI manages this panel rather than the frame, which keeps the ribbon and the quick-access
    // row out of the docking area.
    m_pDockHost = new wxPanel(this, wxID_ANY);
    pSizer->Add(m_pDockHost, 1, wxEXPAND);
    SetSizer(pSizer);

    m_pRibbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& evt) { RunCommand(evt.GetId()); });
    m_pRibbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrameWindow::ShowDropdownMenu, this);
    m_pRibbon->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) { ShowHelpMenu(); });
    // wxEVT_TOOL is the same event type as wxEVT_MENU and would travel up to OnMenu. Handling it
    // here without Skip runs the command once, and straight from the toolbar even when a text box
    // has the focus.
    m_pQuickAccess->Bind(wxEVT_TOOL, [this](wxCommandEvent& evt) { RunCommand(evt.GetId()); });
    // Settled once here: UpdateCommandStates refreshes the buttons, toggles and quick-access tools
    // but not these embedded controls.
    for (const auto& [iCommand, pControl] : m_ribbon.mControls)
        pControl->Enable(CFrameCommands::IsBuilt(iCommand));
    return m_pRibbon != nullptr;
}

bool CMainFrameWindow::CreateStatusBarPanes()
{
    m_pStatusBar = new CZVStatusBar(this);
    // From here the frame lays the bar out along its bottom edge, and GetStatusBar finds it for
    // the show and hide command.
    SetStatusBar(m_pStatusBar);
    return true;
}

bool CMainFrameWindow::CreateMessageBar()
{
    // The dock host is only a first parent; CreateDockingWindows moves the bar into the centre
    // panel above the workspace.
    m_pMessageBar = new CMessageBarPanel(m_pDockHost);
    m_pFrame->m_oMessageBar.m_bShown = true;
    m_pFrame->m_oMessageBar.m_sText = "Drag gear from a gear pane onto the workspace, then link it with ropes.";
    m_pMessageBar->ShowState(m_pFrame->m_oMessageBar.m_sText, false, false);
    return m_pMessageBar != nullptr;
}

// Needs the dock host and the message bar. The panes are all made first and docked afterwards,
// since they are docked in a different order from the one they are indexed in.
bool CMainFrameWindow::CreateDockingWindows()
{
    m_oAui.SetManagedWindow(m_pDockHost);
    m_oAui.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE);
    CDockPaintGuard::Install(m_pDockHost);

    // The centre: the message bar over the workspace.
    auto* pCentre = new wxPanel(m_pDockHost, wxID_ANY);
    m_pMessageBar->Reparent(pCentre);
    m_pWorkspaceHost = new CWorkspaceHost(pCentre, &m_oView, &m_pFrame->m_oSplashScreen);
    Bind(wxEVT_ACTIVATE, &CWorkspaceHost::OnFrameActivated, m_pWorkspaceHost);
    auto* pCentreSizer = new wxBoxSizer(wxVERTICAL);
    pCentreSizer->Add(m_pMessageBar, 0, wxEXPAND);
    pCentreSizer->Add(m_pWorkspaceHost, 1, wxEXPAND);
    pCentre->SetSizer(pCentreSizer);
    // The centre pane takes whatever space the docked panes leave, so the workspace grows when
    // they are hidden.
    m_oAui.AddPane(pCentre, wxAuiPaneInfo().Name("Workspace").CenterPane().PaneBorder(false));

    // What differs between the side panes: caption, message on failure, side and row. The table
    // below is indexed like kPaneNames.
    struct PaneSpec
    {
        wxString sTitle;
        const char* sFailure;
        int iDirection;
        int iRow;
    };
    const PaneSpec specs[5] = {
        {"Gear (icons)", "Failed to create Gear Pane (icon) window", wxAUI_DOCK_LEFT, 0},
        {"Gear (folders)", "Failed to create Gear Pane (folder) window", wxAUI_DOCK_LEFT, 0},
        {GetResourceString(2504), "Failed to create Properties pane", wxAUI_DOCK_RIGHT, 0},
        {"Snippets", "Failed to create Snippet pane", wxAUI_DOCK_LEFT, 0},
        {"Selection", "Failed to create Selection pane", wxAUI_DOCK_RIGHT, 0},
    };
    const int iWidth = GetSidePaneWidth();
    for (int i = 0; i < 5; ++i)
    {
        // m_fnMakePane supplies the real contents when it is set; otherwise an empty panel holds
        // the place. A null result from it ends the creation of the window.
        wxWindow* pPane = m_fnMakePane ? m_fnMakePane(m_pDockHost, m_pFrame.get(), kPaneNames[i])
                                       : new wxPanel(m_pDockHost, wxID_ANY);
        if (!pPane)
        {
            // The splash screen goes first so that it can't cover the message.
            m_pFrame->HideSplashScreen();
            KvMessageBox(specs[i].sFailure, MB_OK | MB_ICONERROR);
            return false;
        }
        m_apPanes[i] = pPane;
    }
    // Docked in the order icons, folders, Snippets, properties, Selection.
    const int order[5] = {0, 1, 3, 2, 4};
    // Each side counts its own positions. With the order above, the left column gets icons 0,
    // folders 1 and Snippets 2, and the right one gets properties 0 and Selection 1.
    int iLeft = 0;
    int iRight = 0;
    for (int i : order)
    {
        const PaneSpec& s = specs[i];
        wxAuiPaneInfo info;
        info.Name(kPaneNames[i]).Caption(s.sTitle).Direction(s.iDirection).Layer(0).Row(s.iRow);
        info.Position(s.iDirection == wxAUI_DOCK_LEFT ? iLeft++ : iRight++);
        // The close button only hides a pane, as AUI destroys a closed one only when told to, so
        // the pointers in m_apPanes stay good and the View commands can bring it back.
        info.BestSize(iWidth, FromDIP(200)).MinSize(FromDIP(120), FromDIP(80)).CloseButton(true).Floatable(true);
        m_oAui.AddPane(m_apPanes[i], info);
    }
    // AUI gives a new dock its panes' best width only up to a third of the managed window, and
    // the window is still at its first small size until the frame lays it out.
    Layout();
    // Comes after the AddPane calls because a stored layout is matched by name to panes already
    // managed. It does not refresh the display itself, hence the Update that follows.
    RestoreLayout();
    m_oAui.Update();
    return true;
}

// Turns the program's own key table into wx entries. The same entries go to the frame's
// accelerator table and to m_vAccelerators, which PassKeyToFrame searches.
void CMainFrameWindow::CreateAccelerators()
{
    std::vector<wxAcceleratorEntry> entries;
    for (const AcceleratorEntry& a : GetAccelerators())
    {
        int iFlags = wxACCEL_NORMAL;
        if (a.iModifiers & ACCEL_MOD_CTRL)
            iFlags |= wxACCEL_CTRL;
        if (a.iModifiers & ACCEL_MOD_SHIFT)
            iFlags |= wxACCEL_SHIFT;
        if (a.iModifiers & ACCEL_MOD_ALT)
            iFlags |= wxACCEL_ALT;
        // Only the keys named below need translating; other codes pass through unchanged, so the
        // table must hold them as wx expects them, letters as capitals.
        int iKey = a.iKey;
        switch (a.iKey)
        {
        case ACCEL_KEY_DELETE: iKey = WXK_DELETE; break;
        case ACCEL_KEY_INSERT: iKey = WXK_INSERT; break;
        case ACCEL_KEY_BACK: iKey = WXK_BACK; break;
        case ACCEL_KEY_F6: iKey = WXK_F6; break;
        case ACCEL_KEY_F8: iKey = WXK_F8; break;
        case ACCEL_KEY_F9: iKey = WXK_F9; break;
        default: break;
        }
        entries.emplace_back(iFlags, iKey, a.iCommand);
    }
    // F1: help on the current task.
    entries.emplace_back(wxACCEL_NORMAL, WXK_F1, ID_HELP_TOPIC);
    // The table copies the entries, so they can be moved into the member afterwards. The other way
    // round, it would be built from an emptied vector.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
    m_vAccelerators = std::move(entries);
}

void CMainFrameWindow::FocusWorkspace()
{
    wxWindow* pWorkspace = m_pWorkspaceHost ? m_pWorkspaceHost->GetWorkspaceWindow() : nullptr;
    if (!pWorkspace)
        return;
    // From a pane floated out of the frame, the frame comes forward to take the keyboard.
    if (wxWindow* pFocus = wxWindow::FindFocus(); pFocus && wxGetTopLevelParent(pFocus) != this)
        Raise();
    pWorkspace->SetFocus();
}

// Replays a typed character in the workspace as if it had been typed there, after moving the focus
// to it. Returns whether the workspace handled it, and false when there is no workspace window.
bool CMainFrameWindow::PassCharToWorkspace(int iChar)
{
    wxWindow* pWorkspace = m_pWorkspaceHost ? m_pWorkspaceHost->GetWorkspaceWindow() : nullptr;
    if (!pWorkspace)
        return false;
    FocusWorkspace();
    wxKeyEvent key(wxEVT_CHAR);
    // The character goes into both fields, since a handler may read either the key code or the
    // Unicode value.
    key.m_keyCode = iChar;
    key.m_uniChar = static_cast<wxChar>(iChar);
    key.SetEventObject(pWorkspace);
    return pWorkspace->GetEventHandler()->ProcessEvent(key);
}

// A pane's grid or list would take the key for itself before the accelerators see it.
void CMainFrameWindow::PassKeyToFrame(wxKeyEvent& event)
{
    // The accelerator entries hold capitals, so small letters are folded first: 'c' is 99, and 99
    // - 97 + 65 gives 67, 'C'.
    const int iKey = event.GetKeyCode() >= 'a' && event.GetKeyCode() <= 'z' ? event.GetKeyCode() - 'a' + 'A'
                                                                             : event.GetKeyCode();
    for (const wxAcceleratorEntry& a : m_vAccelerators)
    {
        // All three modifiers must match exactly, pressed or not: an entry for Ctrl+S does not
        // answer to Ctrl+Shift+S.
        const int iFlags = a.GetFlags();
        if (a.GetKeyCode() != iKey || ((iFlags & wxACCEL_CTRL) != 0) != event.RawControlDown() ||
            ((iFlags & wxACCEL_ALT) != 0) != event.AltDown() || ((iFlags & wxACCEL_SHIFT) != 0) != event.ShiftDown())
            continue;
        // Sent as a menu event, the command takes the same way through OnMenu as a real
        // accelerator. Returning without Skip keeps the key from the pane's own control.
        wxCommandEvent command(wxEVT_MENU, a.GetCommand());
        command.SetEventObject(this);
        ProcessWindowEvent(command);
        return;
    }
    // The frame's key hook sees the key next.
    event.Skip();
}

// Gives the pane's window, or null for an unknown name. The method of the same name on m_oAui
// gives the docking record instead.
wxWindow* CMainFrameWindow::GetPane(const wxString& sName)
{
    for (int i = 0; i < 5; ++i)
        if (sName == kPaneNames[i])
            return m_apPanes[i];
    return nullptr;
}

// Refreshes the buttons at once, so the effect of the command doesn't wait for the next timer
// tick.
void CMainFrameWindow::RunCommand(int iCommand)
{
    m_oCommands.Run(iCommand);
    UpdateCommandStates();
}

void CMainFrameWindow::ShowDropdownMenu(wxRibbonButtonBarEvent& evt)
{
    const RibbonElement* e = FindBuiltElement(evt.GetId());
    wxRibbonButtonBar* pBar = evt.GetBar();
    if (!e || !pBar)
        return;
    // Maps the ids in this menu to commands and is needed again after the popup closes, to
    // translate the choice.
    CRibbonMenuIds ids;
    std::unique_ptr<wxMenu> pMenu(MakeRibbonMenu(*e, ids));
    // The File menu also carries the recent documents. Their ids are not in the map, so
    // RunRibbonMenuChoice tries OpenRecentFile first.
    if (evt.GetId() == wxID_FILE)
    {
        if (m_oHistory.GetCount() == 0)
            pMenu->Append(wxID_ANY, "No recent documents")->Enable(false);
        m_oHistory.AddFilesToMenu(pMenu.get());
    }
    EnableRibbonMenu(*pMenu, ids);
    // Under the button, as the ribbon's own drop-downs open.
    const wxRect rc = pBar->GetItemRect(evt.GetId());
    RunRibbonMenuChoice(ids, PopupRibbonMenu(pBar, *pMenu, wxPoint(rc.GetLeft(), rc.GetBottom() + 1)));
}

void CMainFrameWindow::ShowHelpMenu()
{
    CRibbonMenuIds ids;
    std::unique_ptr<wxMenu> pMenu(MakeRibbonMenu(GetRibbonHelpButton(), ids));
    EnableRibbonMenu(*pMenu, ids);
    const wxSize size = m_pRibbon->GetSize();
    RunRibbonMenuChoice(ids, PopupRibbonMenu(m_pRibbon, *pMenu, wxPoint(size.x - FromDIP(200), FromDIP(24))));
}

void CMainFrameWindow::ShowStyleMenu()
{
    CRibbonMenuIds ids;
    std::unique_ptr<wxMenu> pMenu(MakeRibbonMenu(GetRibbonStyleButton(), ids, true));
    // Compares each item with the current look, so the check mark follows theApp.m_nAppLook with
    // no state of its own.
    for (const RibbonMenuItem& m : GetRibbonStyleButton().vMenu)
        pMenu->Check(ids.MenuIdOf(m.iCommand), m.iCommand == static_cast<int>(theApp.m_nAppLook));
    pMenu->AppendSeparator();
    // Adding the command to the same map lets RunRibbonMenuChoice recognise it and pass it to
    // RunWindowCommand.
    pMenu->AppendCheckItem(ids.Add(ID_MINIMIZE_RIBBON), "Minimize the Ribbon")
        ->Check(IsWindowCommandChecked(ID_MINIMIZE_RIBBON));
    // Aligned to the button's right edge.
    const wxSize size = m_pStyleButton->GetSize();
    RunRibbonMenuChoice(ids, PopupRibbonMenu(m_pStyleButton, *pMenu, wxPoint(size.x - FromDIP(140), size.y)));
}

// Minimizing the ribbon is left out because this window runs it, not m_oCommands, so its item
// stays enabled.
void CMainFrameWindow::EnableRibbonMenu(wxMenu& menu, const CRibbonMenuIds& ids)
{
    for (const auto& [iId, iCommand] : ids.GetCommands())
        if (iCommand != ID_MINIMIZE_RIBBON)
            menu.Enable(iId, m_oCommands.IsEnabled(iCommand));
}

// Shows the menu and waits, returning the chosen id, or wxID_NONE if the user dismisses it. When
// m_fnPopupMenu is set, it makes the choice instead of the real popup.
int CMainFrameWindow::PopupRibbonMenu(wxWindow* pWindow, wxMenu& menu, const wxPoint& pt)
{
    // The highlighted item's description stands in the status bar while the menu is open.
    menu.Bind(wxEVT_MENU_HIGHLIGHT, [this, &menu](wxMenuEvent& event) {
        // wxID_NONE means that no item is highlighted; the empty text then clears the last
        // description.
        const wxMenuItem* pItem = event.GetMenuId() != wxID_NONE ? menu.FindItem(event.GetMenuId()) : nullptr;
        m_pFrame->SetStatusBarText(pItem ? pItem->GetHelp() : wxString(), true, false, wxString(), false);
    });
    menu.Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        m_pFrame->SetStatusBarText(wxString(), true, false, wxString(), false);
        event.Skip();
    });
    if (m_fnPopupMenu)
        return m_fnPopupMenu(pWindow, menu, pt);
    return pWindow->GetPopupMenuSelectionFromUser(menu, pt);
}

void CMainFrameWindow::RunRibbonMenuChoice(const CRibbonMenuIds& ids, int iChosen)
{
    if (OpenRecentFile(iChosen))
        return;
    // A result of 0 stands for no command, as when the menu was dismissed, and nothing is run.
    const int iCommand = ids.CommandOf(iChosen);
    if (iCommand == ID_MINIMIZE_RIBBON)
        RunWindowCommand(iCommand);
    else if (iCommand != 0)
        RunCommand(iCommand);
}

// Answers whether the id belongs to the recent files, not whether a file was opened. wxID_FILE3
// gives n = 2, the third entry; an id past the end of the history opens nothing but still counts
// as handled.
bool CMainFrameWindow::OpenRecentFile(int iMenuId)
{
    if (iMenuId < wxID_FILE1 || iMenuId > wxID_FILE9)
        return false;
    const size_t n = static_cast<size_t>(iMenuId - wxID_FILE1);
    if (n < m_oHistory.GetCount())
        theApp.OpenDocumentFile(m_oHistory.GetHistoryFile(n));
    return true;
}

// Lets a focused text box take the editing commands, so that Copy there copies text and not gear.
// Returns false when the focus is elsewhere or the command is not one of these, and the caller
// goes on to run it.
bool CMainFrameWindow::ForwardEditingKeyToTextBox(int iCommand)
{
    auto* pText = dynamic_cast<wxTextCtrl*>(FindFocus());
    if (!pText)
        return false;
    switch (iCommand)
    {
    case ID_EDIT_COPY: pText->Copy(); return true;
    case ID_EDIT_CUT: pText->Cut(); return true;
    case ID_EDIT_PASTE: pText->Paste(); return true;
    case ID_EDIT_UNDO: pText->Undo(); return true;
    case ID_EDIT_REDO: pText->Redo(); return true;
    case ID_EDIT_SELECT_ALL: pText->SelectAll(); return true;
    case ID_EDIT_DELETE:
    {
        long from = 0;
        long to = 0;
        pText->GetSelection(&from, &to);
        // With nothing selected, Delete takes the character after the caret: at position 3 of a
        // ten-character text it removes 3 to 4. At the end of the text the range stays empty.
        if (from == to && to < pText->GetLastPosition())
            ++to;
        pText->Remove(from, to);
        return true;
    }
    default: return false;
    }
}

// The order of the tests matters. Recent files come first, then a focused text box may claim an
// editing command, and only then does the command reach the document. An id that none of them
// knows is skipped for other handlers.
void CMainFrameWindow::OnMenu(wxCommandEvent& evt)
{
    const int iCommand = evt.GetId();
    if (OpenRecentFile(iCommand))
        return;
    if (ForwardEditingKeyToTextBox(iCommand))
        return;
    if (CFrameCommands::IsBuilt(iCommand) || iCommand == ID_MINIMIZE_RIBBON)
    {
        if (iCommand == ID_MINIMIZE_RIBBON)
            RunWindowCommand(iCommand);
        else
            RunCommand(iCommand);
        return;
    }
    evt.Skip();
}

// Pane commands answer from the AUI record and the bars from their real visibility, so a pane
// closed by its own button shows up here as well. The rest is left to m_oCommands.
bool CMainFrameWindow::IsWindowCommandChecked(int iCommand)
{
    for (int i = 0; i < 5; ++i)
        if (iCommand == kPaneCommands[i])
            return IsPaneCommandChecked(iCommand, m_oAui.GetPane(kPaneNames[i]).IsShown(), false);
    switch (iCommand)
    {
    case ID_VIEW_STATUS_BAR: return GetStatusBar() && GetStatusBar()->IsShown();
    case ID_VIEW_MESSAGE_BAR: return m_pMessageBar && m_pMessageBar->IsShown();
    // Judged by the ribbon's height on the screen, so it is right however the ribbon was folded.
    case ID_MINIMIZE_RIBBON: return m_pRibbon && m_pRibbon->GetSize().y < RIBBON_MINIMIZED_HEIGHT;
    default: return m_oCommands.IsChecked(iCommand);
    }
}

// Flips the visibility and leaves the place alone, while TogglePaneByCommand docks a newly shown
// Selection pane afresh. RestorePaneVisibility uses this one so that stored places survive.
void CMainFrameWindow::TogglePane(const wxString& sName)
{
    wxAuiPaneInfo& info = m_oAui.GetPane(sName);
    if (!info.IsOk())
        return;
    info.Show(!info.IsShown());
    m_oAui.Update();
}

// Runs the commands that act on the window's own parts. m_oCommands reaches it through
// m_fnWindowCommand, and the ribbon's minimize command comes here directly.
void CMainFrameWindow::RunWindowCommand(int iCommand)
{
    for (int i = 0; i < 5; ++i)
        if (iCommand == kPaneCommands[i])
        {
            TogglePaneByCommand(i);
            return;
        }
    switch (iCommand)
    {
    case ID_APP_EXIT: Close(); break;
    case ID_MINIMIZE_RIBBON:
        m_pRibbon->ShowPanels(!m_pRibbon->ArePanelsShown());
        // The ribbon's height has changed, so the sizer must hand the difference to the dock host.
        Layout();
        break;
    case ID_VIEW_STATUS_BAR:
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        // The frame works out its client area again only on a size event; without one, the bar's
        // strip would stay empty or covered.
        SendSizeEvent();
        break;
    case ID_VIEW_MESSAGE_BAR: ToggleMessageBar(); break;
    case ID_PANES_RIGHT: ResetPanes(false); break;
    case ID_PANES_SIDES: ResetPanes(true); break;
    case ID_FILE_PRINT_SETUP: RunPrintSetup(); break;
    default:
        if (IsAppLookMenuId(static_cast<unsigned>(iCommand)))
            ApplyLook(static_cast<unsigned>(iCommand));
        break;
    }
}

// Points into the workspace's own printer, so RunPrintSetup can write the new settings through it.
// Null when there is no workspace window.
wxPrintData* CMainFrameWindow::GetPrintData()
{
    auto* pWorkspace = m_pWorkspaceHost ? dynamic_cast<CWorkspaceWindow*>(m_pWorkspaceHost->GetWorkspaceWindow())
                                        : nullptr;
    return pWorkspace ? &pWorkspace->GetPrinter().GetPrintData() : nullptr;
}

void CMainFrameWindow::RunPrintSetup()
{
    wxPrintData* pPrintData = GetPrintData();
    if (!pPrintData)
        return;
    // The dialog works on a copy, with the printer's present settings put in, so cancelling
    // changes neither m_oPageSetup nor the printer.
    wxPageSetupDialogData data(m_oPageSetup);
    data.SetPrintData(*pPrintData);
    bool bConfirmed = false;
    if (m_fnRunPageSetup)
        bConfirmed = m_fnRunPageSetup(data);
    else
    {
        wxPageSetupDialog dlg(this, &data);
        bConfirmed = dlg.ShowModal() == wxID_OK;
        if (bConfirmed)
            data = dlg.GetPageSetupDialogData();
    }
    if (!bConfirmed)
        return;
    m_oPageSetup = data;
    *pPrintData = data.GetPrintData();
}

void CMainFrameWindow::ApplyLook(unsigned nAppLook)
{
    BeginWaitCursor();
    // Taken after BeginWaitCursor and checked before EndWaitCursor, so the expected count includes
    // this method's own wait cursor.
    const int iCount = GetWaitCursorCount();
    theApp.m_nAppLook = nAppLook;
    const AppLookColours colours = GetAppLookColours(nAppLook);
    if (m_pRibbon)
    {
        m_pRibbon->GetArtProvider()->SetColourScheme(ToColour(colours.crPrimary), ToColour(colours.crSecondary),
                                                     ToColour(colours.crTertiary));
        // Read only after SetColourScheme, which works this colour out from the new scheme.
        const wxColour label = m_pRibbon->GetArtProvider()->GetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR);
        for (wxWindow* pLabel : m_ribbon.vLabels)
            pLabel->SetForegroundColour(label);
        m_pRibbon->Refresh();
    }
    const wxColour background = ToColour(colours.crBackground);
    if (m_pQuickAccess)
    {
        m_pQuickAccess->SetBackgroundColour(background);
        m_pStyleButton->SetBackgroundColour(background);
        SetBackgroundColour(background);
    }
    // The message bar keeps black on pale yellow whatever the look.
    if (m_pMessageBar)
        m_pMessageBar->SetColours(wxColour(0, 0, 0), wxColour(255, 255, 225));
    if (m_oAui.GetManagedWindow())
    {
        wxAuiDockArt* pArt = m_oAui.GetArtProvider();
        pArt->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, background);
        pArt->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, ToColour(colours.crPrimary));
        // ChangeLightness leaves a colour as it is at 100, so 90 makes inactive captions slightly
        // darker than the background.
        pArt->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, background.ChangeLightness(90));
        m_oAui.Update();
    }
    Refresh();
    Update();
    CToskerApp::ConfirmWaitCursorCount(iCount);
    EndWaitCursor();
}

void CMainFrameWindow::UpdateCommandStates()
{
    if (!m_pRibbon || m_bUpdatingStates)
        return;
    // While this is set, a nested call returns at the test above instead of starting the loops
    // again.
    m_bUpdatingStates = true;
    // The clipboard is asked about every second while the program is in front.
    if (m_iUpdateTicks++ % (1000 / kUpdateIntervalMs) == 0 && IsActive())
        m_oCommands.RefreshClipboardState();
    for (const auto& [iCommand, pBar] : m_ribbon.mButtons)
        pBar->EnableButton(iCommand, IsRibbonButtonEnabled(iCommand));
    // A command in vToggles must also be in mButtons: operator[] would add a null bar for a
    // missing one, and the call would go through it.
    for (int iCommand : m_ribbon.vToggles)
        m_ribbon.mButtons[iCommand]->ToggleButton(iCommand, IsWindowCommandChecked(iCommand));
    for (int iCommand : GetQuickAccessCommands())
        m_pQuickAccess->EnableTool(iCommand, m_oCommands.IsEnabled(iCommand));
    m_bUpdatingStates = false;
}

bool CMainFrameWindow::IsRibbonButtonEnabled(int iCommand) const
{
    // The File button stays enabled so that its menu, with the recent documents, can be opened at
    // all times.
    if (iCommand == wxID_FILE || m_oCommands.IsEnabled(iCommand))
        return true;
    // A button that only opens its menu stays open to any item that may run (Print Setup with
    // nothing to print).
    const RibbonElement* e = FindBuiltElement(iCommand);
    if (!e || e->eKind != RibbonKind::MenuButton)
        return false;
    // Items without a positive command number are passed over, as they have nothing to run.
    return std::any_of(e->vMenu.begin(), e->vMenu.end(),
                       [this](const RibbonMenuItem& m) { return m.iCommand > 0 && m_oCommands.IsEnabled(m.iCommand); });
}

// Brings the window into line with the document now in m_oDoc. Create calls it once, and
// m_fnDocumentReplaced calls it whenever the frame reports another document.
void CMainFrameWindow::OnDocumentReplaced()
{
    SetTitle(GetFrameTitle(&m_oDoc));
    m_oView.OnInitialUpdate();
    // A document never saved has no path and stays out of the list. One already listed moves to
    // the front.
    if (!m_oDoc.GetPathName().empty())
        m_oHistory.AddFileToHistory(m_oDoc.GetPathName());
    if (m_pWorkspaceHost)
        m_pWorkspaceHost->GetWorkspaceWindow()->Refresh();
    UpdateCommandStates();
}

void CMainFrameWindow::RestorePaneVisibility()
{
    for (int i = 0; i < 5; ++i)
    {
        // A pane without a stored value counts as shown. It is toggled only where its present
        // state differs.
        const bool bSaved = GetSettings().GetInt("Settings", kPaneDisplayed[i], 1) != 0;
        if (m_oAui.GetPane(kPaneNames[i]).IsShown() != bSaved)
            TogglePane(kPaneNames[i]);
    }
}

// Puts back the stored pane layout and window rectangle. With no stored layout, or one AUI
// rejects, the panes stay as CreateDockingWindows docked them.
void CMainFrameWindow::RestoreLayout()
{
    const wxString sBase = CToskerApp::GetWorkspaceRegistryBase();
    const wxString sLayout = GetSettings().GetString(sBase, kPaneLayout, "");
    if (!sLayout.empty() && m_oAui.LoadPerspective(sLayout, false))
    {
        // A stored layout keeps no captions of ours.
        m_oAui.GetPane(kPaneNames[2]).Caption(GetResourceString(2504));
        // The null entry keeps the index in step with kPaneNames; that pane's caption has just
        // been set from the resource string.
        const char* const captions[] = {"Gear (icons)", "Gear (folders)", nullptr, "Snippets", "Selection"};
        for (int i = 0; i < 5; ++i)
            if (captions[i])
                m_oAui.GetPane(kPaneNames[i]).Caption(captions[i]);
    }
    m_oPlacement = CWindowPlacement::Load(sBase);
    if (m_oPlacement.m_bHasRestored)
    {
        // The test point lies 40 pixels in from the corner, so a window at (-8, -8) is tested at
        // (32, 32) and still counts as on the screen.
        const CRect& r = m_oPlacement.m_rcRestored;
        const wxRect rc(r.left, r.top, r.Width(), r.Height());
        // A placement off every screen (a display that has gone) is not restored.
        if (wxDisplay::GetFromPoint(rc.GetTopLeft() + wxPoint(40, 40)) != wxNOT_FOUND)
            SetSize(rc);
        else
            m_oPlacement.m_bHasRestored = false;
    }
}

void CMainFrameWindow::SaveLayout()
{
    CSettingsStore& s = GetSettings();
    const wxString sBase = CToskerApp::GetWorkspaceRegistryBase();
    // Floating panes dock back before the layout is kept.
    ResetPanesIfAnyAreFloating();
    // Read after the repair above, which may have shown or hidden panes, so these flags agree with
    // the layout string saved next.
    for (int i = 0; i < 5; ++i)
        s.SetInt("Settings", kPaneDisplayed[i], m_oAui.GetPane(kPaneNames[i]).IsShown() ? 1 : 0);
    m_oAui.Update();
    s.SetString(sBase, kPaneLayout, m_oAui.SavePerspective());
    const wxRect rc = GetRect();
    // GetRight gives the last pixel inside, while CRect wants the edge just past it. For x = 100
    // and a width of 800, GetRight is 899 and the stored right edge 900.
    m_oPlacement.NoteClosing(IsFrameMaximized(), IsIconized(), CRect(rc.x, rc.y, rc.GetRight() + 1, rc.GetBottom() + 1));
    m_oPlacement.Save(sBase);
    // Cleared first so that a list shorter than last time leaves no old entries behind. File1 is
    // the newest, the order Create relies on.
    s.DeleteSection("Recent File List");
    for (size_t i = 0; i < m_oHistory.GetCount(); ++i)
        s.SetString("Recent File List", wxString::Format("File%u", static_cast<unsigned>(i + 1)),
                    m_oHistory.GetHistoryFile(i));
    s.Flush();
}

void CMainFrameWindow::OnClose(wxCloseEvent& evt)
{
    // The frame is asked even when the close can't be refused, but its refusal then no longer
    // stops the window from going.
    if (!m_pFrame->CanCloseFrame() && evt.CanVeto())
    {
        evt.Veto();
        return;
    }
    // Must run while the panes and the AUI manager still exist. Destroy only marks the frame for
    // deletion, so the timer is stopped to keep ticks from reaching a window on its way out.
    SaveLayout();
    m_oUpdateTimer.Stop();
    Destroy();
}
