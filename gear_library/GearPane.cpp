/*
 * Answers what a gear pane of a given type offers (title, toolbar, texts, enable and check state,
 * right-click menu) and carries out its commands on the selected gear. The selection is a
 * catalogue index with a generation number, and GetSelectedGear resolves it afresh at each use, so
 * a choice listed before a reload gives null instead of some other item. RunCommand leads toolbar
 * and menu ids to the same handlers. What needs the window or another frame command goes out
 * through callbacks that may be unset, while the icon style and the Gear Builder's start values
 * travel through the settings store.
 */
#include "gear_library/GearPane.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "foundation/Prefs.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <memory>

namespace {

struct ToolbarText
{
    int iCommand;
    const char* sDescription;
    const char* sTip;
};

// Only toolbar ids have texts. The separator 0 and the menu's own ids, such as ID_GP_MENU_INSERT,
// are not found here, and the two getters then return an empty string.
const ToolbarText kToolbarTexts[] = {
    {ID_GP_INSERT,
     "Insert the selected item onto the workspace.\r\rYou can also drag gear from this gear pane onto the workspace.",
     "Insert Item"},
    {ID_GP_REMOVE,
     "Remove the selected item from the gear panes.\r\rGear that you remove from the gear panes is not deleted from "
     "your computer.",
     "Remove Item"},
    {ID_GP_EDIT, "Launch the Gear Builder.", "Edit Item"},
    {ID_GP_SMALL_ICONS, "Display images in this gear panel as small icons.", "Small Icons"},
    {ID_GP_LARGE_ICONS, "Display images in this gear panel as large icons.", "Large Icons"},
    {ID_GP_COLLAPSE_ALL, "Collapse the folder view so only the categories are displayed.", "Collapse All"},
    {ID_GP_EXPAND_ALL, "Expand the folder view so all of the gear are displayed.", "Expand All"},
    {ID_GP_HELP, "Display Help about the gear panes.", "Help (gear pane)"},
};

const ToolbarText* FindToolbarText(int iCommand)
{
    for (const ToolbarText& t : kToolbarTexts)
        if (t.iCommand == iCommand)
            return &t;
    return nullptr;
}

const CGearArray* FrameGear(const CMainFrame* pFrame) { return pFrame ? pFrame->GetGearArray() : nullptr; }
}

CGearPane::CGearPane(int iPaneType, CMainFrame* pFrame) : m_iPaneType(iPaneType), m_pFrame(pFrame)
{
    // A stored value that is neither style, for example 1, becomes small icons here, so
    // m_iListStyle holds one of the two styles from the start.
    if (m_iPaneType == GEAR_PANE_ICONS)
        m_iListStyle = GetStoredListStyle() == GEAR_LIST_LARGE_ICONS ? GEAR_LIST_LARGE_ICONS : GEAR_LIST_SMALL_ICONS;
}

wxString CGearPane::GetTitle() const { return m_iPaneType == GEAR_PANE_ICONS ? "Gear (icons)" : "Gear (folders)"; }

std::vector<wxString> CGearPane::GetCategoryComboEntries()
{
    std::vector<wxString> v{"All Gear"};
    // Begins at 1 because "All Gear" already fills entry 0, which keeps entry k equal to section
    // k.
    for (int k = 1; k < GEARPANE_CATEGORY_COUNT; ++k)
        v.push_back(CGearArray::GetGearPanelCategoryName(k));
    return v;
}

std::vector<int> CGearPane::GetToolbarCommands() const
{
    if (m_iPaneType == GEAR_PANE_ICONS)
        return {ID_GP_INSERT, ID_GP_REMOVE, ID_GP_EDIT, 0, ID_GP_SMALL_ICONS, ID_GP_LARGE_ICONS, 0, ID_GP_HELP};
    return {ID_GP_INSERT, ID_GP_REMOVE, ID_GP_EDIT, 0, ID_GP_COLLAPSE_ALL, ID_GP_EXPAND_ALL, 0, ID_GP_HELP};
}

wxString CGearPane::GetToolbarTip(int iCommand)
{
    const ToolbarText* t = FindToolbarText(iCommand);
    return t ? wxString(t->sTip) : wxString();
}

wxString CGearPane::GetToolbarDescription(int iCommand)
{
    const ToolbarText* t = FindToolbarText(iCommand);
    return t ? wxString(t->sDescription) : wxString();
}

bool CGearPane::SetViewPointer()
{
    if (m_pView)
        return true;
    m_pView = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    // The frame may be missing or have no active view, so the global lookup is tried next. Without
    // the :: the member GetView would be called, which only returns the null m_pView.
    if (!m_pView)
        m_pView = ::GetView();
    // PostMsg returns true when its condition fails, hence the negation.
    return !PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true);
}

CTool* CGearPane::GetSelectedGear() const
{
    const CGearArray* pGear = FrameGear(m_pFrame);
    return pGear ? GetChosenGear(*pGear, m_oSelection) : nullptr;
}

// The selection is resolved first, so a stale index does not leak out: index 5 listed at
// generation 2 gives -1 once the catalogue is at generation 3.
int CGearPane::GetSelectedGearIndex() const { return GetSelectedGear() ? m_oSelection.iGearIndex : -1; }

void CGearPane::ShowStatusText(const wxString& sText) const
{
    if (m_pFrame)
        m_pFrame->SetStatusBarText(sText, false, true, wxString(), false);
}

bool CGearPane::IsCommandEnabled(int iCommand) const
{
    // Insert and Remove stay enabled without a selection because their handlers then tell the user
    // how to select an item. Edit needs a selected add-in, and the view commands depend on the
    // pane type alone.
    switch (iCommand)
    {
    case ID_GP_EDIT:
    case ID_GP_MENU_EDIT:
    {
        const CTool* p = GetSelectedGear();
        return p && p->IsAddin();
    }
    case ID_GP_SMALL_ICONS:
    case ID_GP_LARGE_ICONS: return m_iPaneType == GEAR_PANE_ICONS;
    case ID_GP_COLLAPSE_ALL:
    case ID_GP_EXPAND_ALL: return m_iPaneType == GEAR_PANE_FOLDERS;
    default: return true;
    }
}

bool CGearPane::IsCommandChecked(int iCommand) const
{
    if (m_iPaneType != GEAR_PANE_ICONS)
        return false;
    if (iCommand == ID_GP_SMALL_ICONS)
        return m_iListStyle == GEAR_LIST_SMALL_ICONS;
    if (iCommand == ID_GP_LARGE_ICONS)
        return m_iListStyle == GEAR_LIST_LARGE_ICONS;
    return false;
}

std::vector<CGearPaneMenuEntry> CGearPane::GetContextMenu() const
{
    std::vector<CGearPaneMenuEntry> v;
    const CTool* p = GetSelectedGear();
    if (!p)
        return v;
    const wxString sName = p->GetShortName(true);
    v.push_back({ID_GP_MENU_INSERT, wxString::Format("&Insert %s", sName)});
    v.push_back({ID_GP_MENU_REMOVE, wxString::Format("&Remove %s", sName)});
    if (p->IsAddin())
        v.push_back({ID_GP_MENU_EDIT, wxString::Format("&Edit %s...", sName)});
    return v;
}

void CGearPane::RunCommand(int iCommand)
{
    // IsCommandEnabled is not consulted here, so the cases and handlers check what they need
    // themselves. The callbacks are tested because calling an empty std::function throws.
    switch (iCommand)
    {
    case ID_GP_INSERT:
    case ID_GP_MENU_INSERT: OnInsertItem(); break;
    case ID_GP_REMOVE:
    case ID_GP_MENU_REMOVE:
        if (m_pFrame)
            OnRemoveItem(m_pFrame->GetGearPrefs());
        break;
    case ID_GP_EDIT:
    case ID_GP_MENU_EDIT: OnEditItem(); break;
    case ID_GP_SMALL_ICONS:
        if (m_iPaneType == GEAR_PANE_ICONS)
            SetListStyle(GEAR_LIST_SMALL_ICONS);
        break;
    case ID_GP_LARGE_ICONS:
        if (m_iPaneType == GEAR_PANE_ICONS)
            SetListStyle(GEAR_LIST_LARGE_ICONS);
        break;
    case ID_GP_COLLAPSE_ALL:
        if (m_fnCollapseAll)
            m_fnCollapseAll();
        break;
    case ID_GP_EXPAND_ALL:
        if (m_fnExpandAll)
            m_fnExpandAll();
        break;
    case ID_GP_HELP:
        if (m_pFrame)
            m_pFrame->ShowHelp("gear_panes.php");
        break;
    default: break;
    }
}

void CGearPane::OnInsertItem()
{
    CGearArray* pGear = m_pFrame ? m_pFrame->GetGearArray() : nullptr;
    // Tested before GetSelectedGear, which also returns null for a stale choice and would lead to
    // the "First select an item" box, although the user has selected one. Index 5 from generation
    // 2 against a catalogue at generation 3 ends here with a status text.
    if (m_oSelection.iGearIndex >= 0 && pGear && m_oSelection.uGeneration != pGear->m_uGeneration)
    {
        ShowStatusText(GetStaleChoiceText());
        return;
    }
    if (!GetSelectedGear())
    {
        KvMessageBox("First select an item in the list and then click this button.\n\n(You can also double-click on "
                     "an item, or drag an item, to add it to the workspace.)",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A non-null GetSelectedGear implies a frame, a catalogue and an index in range, so pGear
    // needs no further test.
    pGear->InsertTool(m_oSelection.iGearIndex);
}

void CGearPane::OnRemoveItem(CPrefs& prefs)
{
    CTool* pTool = GetSelectedGear();
    if (!pTool)
    {
        KvMessageBox("First select an item in the list and then click this button to remove the item from the gear "
                     "panes.\n\nYou can also add/remove items from gear panes using the Gear Manager.",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const wxString sName = pTool->GetName(true);
    if (KvMessageBox("Do you want to remove the \"" + sName +
                         "\" from the gear panes (it will still be available in the Gear Manager)?",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Written at once: the choice must survive a crash, and the Gear Manager reads this object.
    prefs.SetToolLoading(pTool, GEAR_LOADING_UNUSED);
    prefs.Write();
    // The catalogue itself is not touched, so the item stays listed and existing choices keep
    // their generation; the next message tells the user so.
    GetSettings().SetInt("Settings", "Gear Manager-Reload on Close", 1);
    // No is the default button. The callback is tested last, so the question is asked even when
    // nothing is set to run the command.
    if (KvMessageBox("To save time, the \"" + sName +
                         "\" will remain in the gear panes until the next time gear is loaded. \n\nWould you like to "
                         "open the Gear Manager to remove other gear from the gear panes?",
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES &&
        m_fnRunFrameCommand)
        m_fnRunFrameCommand(ID_GP_FRAME_GEAR_MANAGER);
}

void CGearPane::OnEditItem()
{
    CTool* pTool = GetSelectedGear();
    if (!pTool)
    {
        KvMessageBox("First select an item in the list and then click this button to launch the Gear Builder.",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!pTool->IsAddin())
    {
        KvMessageBox(wxString::Format("The \"%s\" is built-in gear that cannot be edited.", pTool->GetShortName(true)),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    CSettingsStore& s = GetSettings();
    // These values must be stored before the frame command is sent, so that they are in place when
    // it runs.
    s.SetString("Settings", "GearBuilderLastFilter", "");
    s.SetString("Settings", "GearBuilderLastFilename", pTool->GetGearFilename());
    s.SetInt("Settings", "GearBuilderLastTab", 0);
    if (m_fnRunFrameCommand)
        m_fnRunFrameCommand(ID_GP_FRAME_GEAR_BUILDER);
}

bool CGearPane::SetListStyle(int iStyle)
{
    // The write comes before the check, so a refused value also reaches the settings; the
    // constructor maps it to small icons when an icon pane is next made.
    GetSettings().SetInt("Settings", "Gear Pane Style", iStyle);
    if (iStyle != GEAR_LIST_LARGE_ICONS && iStyle != GEAR_LIST_SMALL_ICONS)
    {
        PostMsg(false, "Unhandled case (iStyle)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return false;
    }
    m_iListStyle = iStyle;
    return true;
}

// Returns the stored number unchecked, so a caller must be ready for a value that is neither
// style.
int CGearPane::GetStoredListStyle() { return GetSettings().GetInt("Settings", "Gear Pane Style", GEAR_LIST_SMALL_ICONS); }
