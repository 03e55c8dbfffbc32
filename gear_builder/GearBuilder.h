#pragma once
// CGearBuilder: the Gear Builder's logic without its window. It holds the gear item under edit
// (the master copy of the data), the form with everything the builder's controls hold, and the
// gear file list; it fills the form from the item, reads it back with the checks and questions of
// a save, and keeps every control's shown and enabled state. The dialog window moves values
// between its controls and the form and calls the handlers here.
#include "gear_builder/GearBuilderForm.h"
#include "gear_builder/GearFileList.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class CAddin;

// The rule of one row of the visibility tables: the controls it names are shown on its tab (or,
// for GBTAB_NONE, left as they are) and enabled when every condition holds.
struct CControlRule
{
    enum Needs : unsigned
    {
        F = 0x1,      // a gear file is open
        S = 0x2,      // the file list has a selected entry
        K = 0x4,      // a rope kind is ticked
        N = 0x8,      // the item has a gear connection
        G = 0x10,     // a gear file is open and the item has a main image
        L = 0x20,     // a gear connection is selected
        T = 0x40,     // the item can have forces
        M = 0x80,     // the maximum-ropes text reads more than 1
        NOT_ACTUAL_SIZE = 0x100,   // the zoom is not "Show Actual Size"
        TWO_CONNECTIONS = 0x200,   // at least two gear connections
        NEVER = 0x400,
    };
    enum Show
    {
        SHOW_ON_TAB,   // shown on its tab, hidden on the others
        HIDE,          // hidden on every tab
    };

    int m_iTab = GBTAB_NONE;
    std::vector<int> m_vIds;
    unsigned m_uNeeds = 0;
    std::vector<int> m_vTicked;     // each of these ticked
    std::vector<int> m_vUnticked;   // none of these ticked
    int m_iEnabledLike = IDC_GB_NONE;   // also needs this control enabled
    Show m_eShow = SHOW_ON_TAB;
    bool m_bSetsEnable = true;          // false: the enabled state is left as it is
    bool m_bUntickWhenDisabled = false;
};

// The visibility and enable tables of every tab, in the order they are applied.
const std::vector<CControlRule>& GetControlRules();

// The tab's help page ("gb_general.php" ...; the Admin tab has none) and the control that gets
// the focus when the tab is entered.
wxString GetTabHelpPage(int iTab);
int GetTabFocusControl(int iTab);

// The list texts of the builder, in list order.
const std::vector<wxString>& GetRotationAnchorEntries();
const std::vector<wxString>& GetSizingAnchorEntries();
const std::vector<wxString>& GetSoundEntries();
const std::vector<wxString>& GetShiftEntries();
// The sound of a sound-list entry, and the entry of a sound (-1 for a sound the list lacks).
int GetSoundOfEntry(int iEntry);
int GetEntryOfSound(int iSound);

// A number typed in a plain edit box: leading blanks, an optional sign and the digits up to the
// first other character; text that does not begin with a number reads 0. Kept within an int.
int ReadWholeNumber(const wxString& sText);

class CGearBuilder
{
public:
    // pCurrentHelpPage: the program's current help page, which the tabs set (null: a page of the
    // builder's own). The Admin tab exists while "Enable Industry Admin" is on now.
    explicit CGearBuilder(wxString* pCurrentHelpPage = nullptr);
    virtual ~CGearBuilder();
    CGearBuilder(const CGearBuilder&) = delete;
    CGearBuilder& operator=(const CGearBuilder&) = delete;

    CGearBuilderForm& GetForm() { return m_form; }
    const CGearBuilderForm& GetForm() const { return m_form; }
    CGearFileList& GetFileList() { return m_fileList; }
    CAddin* GetTool() const { return m_pTool.get(); }
    // Replaces the item under edit (the old one is deleted).
    void SetTool(std::unique_ptr<CAddin> pTool);

    // --- Data transfer ------------------------------------------------------------------------

    // Fills every control of every tab from the item; afterwards the builder has no unsaved
    // changes.
    void MoveDataToControls();
    // Reads the controls back into the item, checking them in order; true when an error was
    // shown (the tab and control are selected and the item must not be saved). What was stored
    // before the error stays in the item.
    bool MoveDataFromControls(bool bUnused = true);
    // Moves a force just outside its bounds (less than 1 lbf below, 2 lbf above) onto the bound;
    // -1 when still below, 1 when still above, 0 within (also -1 for a null pointer).
    static int ConstrainForceIfClose(double* pdForce, double dMinimum, double dMaximum);

    // --- Visibility and enable rules -------------------------------------------------------

    void ShowHideControls(int iUnused = -1);
    // Clears the edit state before another item is shown: no changes, no file name, no gear
    // connection selected.
    void ResetEditState();
    // Selects a tab and settles its controls, help page and focus.
    void SelectTab(int iTab);
    void OnSelchangeTabs();
    // The shared change handler of the data controls.
    void OnControlChanged();
    // A text set by the program, which notifies like a typed one (no notice while filling).
    void SetEditText(int iId, const wxString& sText);
    // A weight box shows a new force in its own unit (a text set by the program).
    void SetWeightValue(int iId, double dNewtons);
    // What the dialog calls when the user has typed into an edit box.
    void OnUserEditText(int iId, const wxString& sText);

    // --- Helpers of the connection, rope and admin controls ----------------------------------

    void FillConnectsToCombo();
    void UpdateGearConnectionControls();
    int GetGearConnectionCount() const;
    void FillRopeLayeringCombo(int iEndOnly);
    void SetRopeFillLayerList();
    void OnRopeLayeringChange();
    int CanHaveForces();
    wxString GetDefaultHelpURL(const wxString& sFileName);
    int ValidateHelpURL(CAddin* pTool);

    // --- File list and filter ----------------------------------------------------------------

    bool FilenameListAdd(const wxString& sName, bool bCheckDuplicate);
    bool IsFilenameInList(const wxString& sName) const { return m_fileList.IsFilenameInList(sName); }
    bool FilenameListRemove(const wxString& sName);
    void FilterFilenameList(const wxString& sFilter);
    // Every change of the filter text, typed or set.
    void OnChangeFilterEdit();
    void OnClearFilterButton();
    // The user chose entry iIndex (-1: none) of the file list.
    void OnSelchangeFileList(int iIndex);
    void OnFolderButton();
    // Fills the list from the gear folder; true when it stopped at the limit.
    bool FillFileListFromFolder();

    // --- State, as the builder's members ----------------------------------------------------

    wxString m_sFilename;
    bool m_bModified = false;
    bool m_bLoading = false;
    bool m_bFileSaved = false;
    int m_iZoomMenuValue = -1;
    int m_iGearLinkspotSelected = -1;
    bool m_bHasAdminTab = false;

protected:
    // The help page F1 and Help open while the builder is up; its own dialogs set it too.
    wxString* CurrentHelpPage() const { return m_pCurrentHelpPage; }
    // The work of the file commands, which they give these hooks. The save question (its answer
    // does not stop the caller here), and opening the selected file.
    virtual void SaveChangesPrompt() {}
    virtual void OnFileOpen(const wxString& /*sName*/) {}
    // Redraws the preview.
    virtual void DrawWindow() {}

private:
    friend class CGearBuilderSaveChecks;   // the steps of MoveDataFromControls

    CGearBuilderForm m_form;
    CGearFileList m_fileList;
    std::unique_ptr<CAddin> m_pTool;
    wxString m_sOwnHelpPage;
    wxString* m_pCurrentHelpPage;
    int m_iFilling = 0;             // while above 0, program-set texts notify nobody
    bool m_bLayeringEndOnly = false;

    // The steps of MoveDataToControls, one per page.
    void FillGeneralPage(CAddin& t);
    void FillGraphicsPage(CAddin& t);
    void FillConnectionsPage(CAddin& t);
    void FillRopesPage(CAddin& t);
    void FillForcesPage(CAddin& t);
    void FillForceLabel(CAddin& t);
    void FillAdminPage(CAddin& t);
    bool ShowError(int iTab, int iControl, const wxString& sMessage);
    bool IsIndustryAdminOn() const;
    void UpdateFileCountText();
    void ApplyRules(int iTab, unsigned uHave);
    bool RuleHolds(const CControlRule& rule, unsigned uHave) const;
};
