#pragma once
// The Properties dialog: a sheet with the pages the item gets (Forces, Gear or its rope's page,
// Pull/Release), every page made when the sheet opens. The values, checks and what OK writes
// live in CPropertiesSheet; the window moves them between its controls and it.
#include "editing_ui/PropertiesSheet.h"
#include "editing_ui/wx/DialogHelpPage.h"

#include <optional>
#include <wx/propdlg.h>

#include <map>

class CMainFrame;
class CToskerDoc;
class CWeightBox;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CPropertiesDialog : public wxPropertySheetDialog
{
public:
    CPropertiesDialog(wxWindow* pParent, CPropertiesSheet& sheet);

    // The OK and Cancel buttons' work; a dialog shown without its modal loop hides itself with
    // the return code set.
    void OnOK();
    void OnCancel();

    int GetPageIndex(PropsPage page) const;
    // The control a failed check points to, by its id (PropsControl).
    wxWindow* GetControl(int iControl) const;

    CWeightBox* m_pWeight = nullptr;
    CWeightBox* m_pStrength = nullptr;
    CWeightBox* m_pMaxForce = nullptr;
    wxTextCtrl* m_pFriction = nullptr;
    wxTextCtrl* m_pRotation = nullptr;
    wxCheckBox* m_pFlipped = nullptr;
    wxTextCtrl* m_pWidth = nullptr;
    wxTextCtrl* m_pHeight = nullptr;
    wxCheckBox* m_pAutomatic = nullptr;
    wxRadioButton* m_apDirection[3] = {};
    wxCheckBox* m_pShowArrow = nullptr;
    wxChoice* m_pColour = nullptr;
    wxTextCtrl* m_pRopeSize = nullptr;

private:
    std::optional<CDialogHelpPage> m_oHelpPage;
    wxWindow* MakeForcesPage(wxWindow* pBook);
    wxWindow* MakeGearPage(wxWindow* pBook);
    wxWindow* MakePullerPage(wxWindow* pBook);
    wxWindow* MakeRopePage(wxWindow* pBook);
    void EnableDirections();
    // The controls' values into the sheet's data.
    void TakeData();
    void Finish(int iCode);

    CPropertiesSheet& m_sheet;
};

// The Properties command: the dialog for the one selected item (the Text Properties dialog for a
// text), then relink, redraw and one undo snapshot when something changed. True when it did.
bool RunPropertiesDialog(wxWindow* pParent, CMainFrame* pFrame, CToskerDoc* pDoc);
