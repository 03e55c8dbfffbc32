#pragma once
// What the Gear Builder's controls hold, held without any window: the text of every edit box and
// label, the tick of every check box and radio button, the entries and selection of every list,
// and whether each control is shown and enabled. The builder's logic reads and writes only this;
// the dialog moves these values to and from its real controls.
#include "gear_builder/GearBuilderIds.h"

#include <wx/string.h>

#include <vector>

enum class FormControlKind
{
    Label,        // static texts, group boxes
    Edit,
    WeightEdit,   // an edit box for a force with its unit button
    Check,
    Radio,
    List,
    Button,
    Other,        // list box, tab control, preview, scroll bars
};

struct CFormControl
{
    int m_iId = IDC_GB_NONE;
    FormControlKind m_eKind = FormControlKind::Other;
    int m_iTab = GBTAB_NONE;   // GBTAB_NONE: outside the tabs, always shown
    wxString m_sText;
    bool m_bChecked = false;
    std::vector<wxString> m_vEntries;
    int m_iSelection = -1;
    bool m_bEnabled = true;
    bool m_bShown = true;

    // Weight boxes only: the force in newtons, the unit it is shown and typed in (enumUnits), and
    // whether the user has typed since the value was last read back.
    double m_dValue = 0.0;
    int m_iUnits = 0;
    bool m_bTextEdited = false;

    bool IsEditBox() const { return m_eKind == FormControlKind::Edit || m_eKind == FormControlKind::WeightEdit; }

    // Weight boxes: the text of m_dValue in m_iUnits, three significant digits (whole numbers from
    // 100 up); ShowWeight puts it in the box and leaves the edited flag as it was.
    wxString FormatWeight() const;
    void ShowWeight() { m_sText = FormatWeight(); }
    // The value in newtons; text typed since the last read is taken first (a number in m_iUnits,
    // rounded like a shown value; unit words are not recognised).
    double ReadWeight();
    // The unit button: kg, kN, lb and round again, keeping the force.
    void SwitchWeightUnits();
    // What the user's typing does to the box.
    void TypeText(const wxString& sText);
};

class CGearBuilderForm
{
public:
    CGearBuilderForm();

    // Every control of the builder, in id table order.
    const std::vector<CFormControl>& Controls() const { return m_vControls; }
    bool Has(int iId) const;
    // An id the builder does not have is recorded and answers a scratch control.
    CFormControl& Control(int iId);
    const CFormControl& Control(int iId) const;

    const wxString& GetText(int iId) const { return Control(iId).m_sText; }
    // True when the text changed.
    bool SetText(int iId, const wxString& sText);
    bool IsChecked(int iId) const { return Control(iId).m_bChecked; }
    void SetCheck(int iId, bool bChecked) { Control(iId).m_bChecked = bChecked; }
    bool IsEnabled(int iId) const { return Control(iId).m_bEnabled; }
    void Enable(int iId, bool bEnable) { Control(iId).m_bEnabled = bEnable; }
    bool IsShown(int iId) const { return Control(iId).m_bShown; }
    void Show(int iId, bool bShow) { Control(iId).m_bShown = bShow; }

    // Lists: a selection outside the entries clears it and answers false, as a list box does.
    void SetEntries(int iId, std::vector<wxString> vEntries);
    int GetSelection(int iId) const { return Control(iId).m_iSelection; }
    bool SetSelection(int iId, int iIndex);
    // Selects the entry equal to sText; false (and no selection) when there is none.
    bool SelectText(int iId, const wxString& sText);
    wxString GetSelectedText(int iId) const;

    // The tabs: how many there are (the Admin tab only for administrators) and which is current.
    int m_iTabCount = GBTAB_ADMIN;
    int m_iCurrentTab = GBTAB_GENERAL;
    // The control that should have the keyboard focus, and whether an edit box's text is to be
    // selected with it; the dialog applies and clears them.
    int m_iFocusControl = IDC_GB_NONE;
    bool m_bSelectAllOnFocus = false;

    // Sets the focus request.
    void Focus(int iId, bool bSelectAll);

private:
    std::vector<CFormControl> m_vControls;
    CFormControl m_scratch;
    int IndexOf(int iId) const;
};

// The data controls whose change runs the builder's shared change handler.
bool IsSharedChangeControl(int iId);
