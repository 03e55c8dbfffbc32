#pragma once
// A gear pane's plain part: the category box's entries, the toolbar and its enable and check
// rules, the right-click menu, and Insert, Remove and Edit on the selected gear. The pane window
// (gear_library/wx) shows one and tells it the selection; tests drive it without a display.
#include "gear_library/GearPaneViews.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CMainFrame;
class CPrefs;
class CToskerView;

enum : int
{
    GEAR_PANE_ICONS = 0,
    GEAR_PANE_FOLDERS = 1,
};

// The pane's commands.
enum : int
{
    ID_GP_CATEGORY_COMBO = 34081,
    ID_GP_LARGE_ICONS = 34082,
    ID_GP_SMALL_ICONS = 34084,
    ID_GP_MENU_EDIT = 34085,
    ID_GP_MENU_INSERT = 34086,
    ID_GP_MENU_REMOVE = 34087,
    ID_GP_EDIT = 34090,
    ID_GP_HELP = 34091,
    ID_GP_INSERT = 34092,
    ID_GP_REMOVE = 34093,
    ID_GP_COLLAPSE_ALL = 34094,
    ID_GP_EXPAND_ALL = 34095,
};

// The frame commands a pane sends on.
enum : int
{
    ID_GP_FRAME_GEAR_BUILDER = 34210,
    ID_GP_FRAME_GEAR_MANAGER = 34212,
};

// Icon-list styles, as "Gear Pane Style" stores them.
enum : int
{
    GEAR_LIST_LARGE_ICONS = 0,
    GEAR_LIST_SMALL_ICONS = 2,
};

struct CGearPaneMenuEntry
{
    int iCommand = 0;
    wxString sLabel;
};

class CGearPane
{
public:
    CGearPane(int iPaneType, CMainFrame* pFrame);

    int GetPaneType() const { return m_iPaneType; }
    // "Gear (icons)" or "Gear (folders)".
    wxString GetTitle() const;
    // The category box's entries: the entry's index is the section it shows.
    static std::vector<wxString> GetCategoryComboEntries();
    // The toolbar's commands in order, 0 for a separator.
    std::vector<int> GetToolbarCommands() const;
    // A toolbar button's tooltip (the tip after the description) and its description.
    static wxString GetToolbarTip(int iCommand);
    static wxString GetToolbarDescription(int iCommand);

    // The view the pane's gear goes to; false, reported, while there is none.
    bool SetViewPointer();
    CToskerView* GetView() const { return m_pView; }

    // The selection of the pane's view: a gear row, or nothing (a folder, the root, no row).
    void SetSelection(const CGearChoice& choice) { m_oSelection = choice; }
    void ClearSelection() { m_oSelection = CGearChoice(); }
    // The catalogue index of the selected gear, or -1 (nothing, or listed before a reload).
    int GetSelectedGearIndex() const;

    bool IsCommandEnabled(int iCommand) const;
    bool IsCommandChecked(int iCommand) const;
    // The right-click menu for the selection; empty when no gear is selected.
    std::vector<CGearPaneMenuEntry> GetContextMenu() const;
    // Runs a toolbar or menu command (not the category box).
    void RunCommand(int iCommand);

    void OnInsertItem();
    // Marks the selected gear unused in prefs (the program's) and writes the file.
    void OnRemoveItem(CPrefs& prefs);
    void OnEditItem();

    // The icon list's style: stored in "Gear Pane Style"; a value other than large or small
    // icons is stored but refused, reported, and the style stays.
    bool SetListStyle(int iStyle);
    int GetListStyle() const { return m_iListStyle; }
    // The style stored in the settings (small icons by default).
    static int GetStoredListStyle();

    // The section the view shows after its next fill.
    int m_iCategory = 0;

    // A frame command (the Gear Manager, the Gear Builder); unset, nothing happens.
    std::function<void(int iCommand)> m_fnRunFrameCommand;
    // The view's folders close (Collapse All) or open (Expand All); the window sets these.
    std::function<void()> m_fnCollapseAll;
    std::function<void()> m_fnExpandAll;

private:
    CTool* GetSelectedGear() const;
    void ShowStatusText(const wxString& sText) const;

    int m_iPaneType;
    CMainFrame* m_pFrame;
    CToskerView* m_pView = nullptr;
    CGearChoice m_oSelection;
    int m_iListStyle = GEAR_LIST_SMALL_ICONS;
};
