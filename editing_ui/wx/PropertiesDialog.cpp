// The Properties dialog window.
#include "editing_ui/wx/PropertiesDialog.h"

#include "app/MainFrame.h"

#include "editing_ui/wx/TextPropertiesDialog.h"
#include "editing_ui/wx/WeightBox.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// Every page of the dialog shares the one help page.
const char* const kHelpPage = "properties_dialog.php";

// A group box with label / value rows.
struct Group
{
    // Lays out a titled box with a two-column grid, labels left and values right, and adds it to
    // the page's sizer. Controls for the group must be created with pParent, the static box, as
    // their parent and not with the page.
    Group(wxWindow* pPage, wxSizer* pPageSizer, const wxString& sTitle)
    {
        pBox = new wxStaticBoxSizer(wxVERTICAL, pPage, sTitle);
        pGrid = new wxFlexGridSizer(2, 6, 10);
        pGrid->AddGrowableCol(1, 1);
        pBox->Add(pGrid, 1, wxEXPAND | wxALL, 6);
        pPageSizer->Add(pBox, 0, wxEXPAND | wxALL, 6);
        pParent = pBox->GetStaticBox();
    }
    // Fills the left cell of a row. The grid fills its cells in the order of adding, so the caller
    // must add exactly one item next, or the following rows shift by a cell.
    wxStaticText* Label(const wxString& s)
    {
        auto* p = new wxStaticText(pParent, wxID_ANY, s);
        pGrid->Add(p, 0, wxALIGN_CENTER_VERTICAL);
        return p;
    }
    wxStaticText* Row(const wxString& sLabel, const wxString& sValue, const wxString& sName = wxString())
    {
        Label(sLabel);
        // The window name lets the value be found by name; without one, the text gets the
        // wxWidgets default.
        auto* p = new wxStaticText(pParent, wxID_ANY, sValue, wxDefaultPosition, wxDefaultSize, 0,
                                   sName.empty() ? wxString(wxStaticTextNameStr) : sName);
        pGrid->Add(p, 0, wxALIGN_CENTER_VERTICAL);
        return p;
    }
    // For a ready-made control, which must already have pParent as its parent.
    void Row(const wxString& sLabel, wxWindow* pValue)
    {
        Label(sLabel);
        pGrid->Add(pValue, 0, wxALIGN_CENTER_VERTICAL);
    }
    // The window and sizer tree owns these, so a Group can be a local that goes away once its rows
    // are made.
    wxStaticBoxSizer* pBox;
    wxFlexGridSizer* pGrid;
    wxWindow* pParent;
};

// A text box followed by a word ("%", "degrees").
wxSizer* WithUnit(wxWindow* pParent, wxWindow* pBox, const wxString& sUnit)
{
    // One sizer around both makes the box and its word take up a single grid cell.
    auto* p = new wxBoxSizer(wxHORIZONTAL);
    p->Add(pBox, 0, wxALIGN_CENTER_VERTICAL);
    p->Add(new wxStaticText(pParent, wxID_ANY, sUnit), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    return p;
}
}

// Makes the pages that the sheet lists, then takes over OK, Cancel and the close box. The weight
// boxes are handed entries that live inside the sheet, so the sheet must outlive the dialog.
CPropertiesDialog::CPropertiesDialog(wxWindow* pParent, CPropertiesSheet& sheet) : m_sheet(sheet)
{
    Create(pParent, wxID_ANY, sheet.GetCaption(), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, "PropertiesDialog");
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    wxBookCtrlBase* pBook = GetBookCtrl();
    // Pages are added in the sheet's order, so a book index is also an index into GetPages;
    // GetPageIndex and the initial selection rely on that.
    for (PropsPage page : sheet.GetPages())
    {
        wxWindow* pPage = nullptr;
        switch (page)
        {
        case PropsPage::Forces: pPage = MakeForcesPage(pBook); break;
        case PropsPage::Gear: pPage = MakeGearPage(pBook); break;
        case PropsPage::Puller: pPage = MakePullerPage(pBook); break;
        case PropsPage::Rope: pPage = MakeRopePage(pBook); break;
        }
        pBook->AddPage(pPage, sheet.GetPageTitle(page));
    }
    LayoutDialog();
    // A book without pages has nothing to select.
    if (pBook->GetPageCount() > 0)
        pBook->SetSelection(sheet.GetInitialPageIndex());

    // None of these handlers skips its event, so the default closing of wxDialog does not run and
    // OnOK can keep the dialog open. The close box goes the same way as Cancel, so the sheet hears
    // of it too.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    m_oHelpPage.emplace(this, kHelpPage);
}

wxWindow* CPropertiesDialog::MakeForcesPage(wxWindow* pBook)
{
    // The sheet must have filled m_forces whenever it lists this page, as it is used here without
    // a test.
    CForcesPageData& d = *m_sheet.m_forces;
    auto* pPage = new wxPanel(pBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ForcesPage");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    Group forces(pPage, pSizer, "Forces");
    forces.Row("Up:", d.m_sUpForce);
    forces.Row("Down:", d.m_sDownForce);
    // Left and right are built by hand instead of with Row, because their labels are greyed
    // together with their values.
    wxStaticText* pLeftLabel = forces.Label("Left:");
    auto* pLeft = new wxStaticText(forces.pParent, wxID_ANY, d.m_sLeftForce);
    forces.pGrid->Add(pLeft);
    wxStaticText* pRightLabel = forces.Label("Right:");
    auto* pRight = new wxStaticText(forces.pParent, wxID_ANY, d.m_sRightForce);
    forces.pGrid->Add(pRight);
    for (wxWindow* p : {static_cast<wxWindow*>(pLeftLabel), static_cast<wxWindow*>(pLeft),
                        static_cast<wxWindow*>(pRightLabel), static_cast<wxWindow*>(pRight)})
        p->Enable(d.m_bHorizontalEnabled);
    forces.Row("Net Force:", d.m_sNetForce);
    // The box gets the address of the sheet's own entry, which is why TakeData copies no weight,
    // strength or maximum force.
    m_pWeight = new CWeightBox(forces.pParent, &d.m_weight, "weight");
    forces.Row("Weight:", m_pWeight);
    m_pWeight->Enable(d.m_bWeightEnabled);

    Group other(pPage, pSizer, "Other");
    m_pStrength = new CWeightBox(other.pParent, &d.m_strength, "strength");
    other.Row("Strength:", m_pStrength);
    m_pStrength->Enable(d.m_bStrengthEnabled);
    m_pFriction = new wxTextCtrl(other.pParent, wxID_ANY, d.m_sFriction, wxDefaultPosition, wxSize(70, -1), 0,
                                 wxDefaultValidator, "friction");
    m_pFriction->Enable(d.m_bFrictionEnabled);
    // Cells follow the order of adding, not of creation, so the label still lands left of the text
    // box made before it.
    other.Label("Friction:");
    other.pGrid->Add(WithUnit(other.pParent, m_pFriction, "%"));
    pPage->SetSizer(pSizer);
    return pPage;
}

wxWindow* CPropertiesDialog::MakeGearPage(wxWindow* pBook)
{
    // As on the forces page, the data must be there when the sheet lists the page.
    CGearPageData& d = *m_sheet.m_gear;
    auto* pPage = new wxPanel(pBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "GearPage");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    Group size(pPage, pSizer, "Size/Rotation");
    m_pRotation = new wxTextCtrl(size.pParent, wxID_ANY, d.m_sRotation, wxDefaultPosition, wxSize(70, -1), 0,
                                 wxDefaultValidator, "rotation");
    m_pRotation->Enable(d.m_bRotationEnabled);
    size.Label("&Rotation:");
    size.pGrid->Add(WithUnit(size.pParent, m_pRotation, "degrees"));
    // The caption is empty because the label column already carries the text.
    m_pFlipped = new wxCheckBox(size.pParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "flipped");
    m_pFlipped->SetValue(d.m_bFlipped);
    m_pFlipped->Enable(d.m_bFlipEnabled);
    size.Row("&Flipped:", m_pFlipped);
    m_pWidth = new wxTextCtrl(size.pParent, wxID_ANY, d.m_sWidth, wxDefaultPosition, wxSize(70, -1), 0,
                              wxDefaultValidator, "width");
    m_pHeight = new wxTextCtrl(size.pParent, wxID_ANY, d.m_sHeight, wxDefaultPosition, wxSize(70, -1), 0,
                               wxDefaultValidator, "height");
    auto* pX = new wxStaticText(size.pParent, wxID_ANY, "x");
    auto* pSizeRow = new wxBoxSizer(wxHORIZONTAL);
    pSizeRow->Add(m_pWidth, 0, wxALIGN_CENTER_VERTICAL);
    pSizeRow->Add(pX, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    pSizeRow->Add(m_pHeight, 0, wxALIGN_CENTER_VERTICAL);
    wxStaticText* pSizeLabel = size.Label("&Size:");
    size.pGrid->Add(pSizeRow);
    // The label goes with the width, and the "x" with the height, so an item with a width alone
    // shows one box and no stray "x". Hidden boxes keep their text, and TakeData reads them like
    // the others.
    m_pWidth->Show(d.m_bShowWidth);
    pSizeLabel->Show(d.m_bShowWidth);
    pX->Show(d.m_bShowHeight);
    m_pHeight->Show(d.m_bShowHeight);

    Group ropes(pPage, pSizer, "Chain/Rope/Webbing Connections");
    ropes.Row("Chain:", d.m_sChain);
    ropes.Row("Round rope:", d.m_sRoundRope);
    ropes.Row("Webbing:", d.m_sWebbing);
    ropes.Row("Maximum:", d.m_sMaxRopes);
    ropes.Row("Current:", d.m_sCurrentRopes);
    Group links(pPage, pSizer, "Gear Links");
    links.Row("Linked:", d.m_sLinks);
    pPage->SetSizer(pSizer);
    return pPage;
}

// Builds the rope direction group and the default force. The check boxes and radio buttons write
// to the sheet's data as soon as they are clicked, and Defaults goes the other way, from the data
// to the controls.
wxWindow* CPropertiesDialog::MakePullerPage(wxWindow* pBook)
{
    CPullerPageData& d = *m_sheet.m_puller;
    auto* pPage = new wxPanel(pBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "PullerPage");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    auto* pDirection = new wxStaticBoxSizer(wxVERTICAL, pPage, "Rope Direction");
    wxWindow* pBox = pDirection->GetStaticBox();
    m_pAutomatic = new wxCheckBox(pBox, wxID_ANY, "&Automatically determine direction", wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "automatic");
    m_pAutomatic->SetValue(d.m_bAutomatic);
    pDirection->Add(m_pAutomatic, 0, wxALL, 4);
    const wxString asLabels[3] = {"Is &pulling rope", "Is &releasing rope", "Is &holding rope"};
    const wxString asNames[3] = {"pulling", "releasing", "holding"};
    for (int i = 0; i < 3; ++i)
    {
        // The index i is the stored direction: 0 pulling, 1 releasing, 2 holding. The first button
        // opens the radio group.
        m_apDirection[i] = new wxRadioButton(pBox, wxID_ANY, asLabels[i], wxDefaultPosition, wxDefaultSize,
                                             i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, asNames[i]);
        m_apDirection[i]->SetValue(d.m_iDirection == i);
        pDirection->Add(m_apDirection[i], 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
        m_apDirection[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_sheet.m_puller->m_iDirection = i; });
    }
    m_pShowArrow = new wxCheckBox(pBox, wxID_ANY, "&Display force direction arrow", wxDefaultPosition, wxDefaultSize,
                                  0, wxDefaultValidator, "arrow");
    m_pShowArrow->SetValue(d.m_bShowArrow);
    pDirection->Add(m_pShowArrow, 0, wxALL, 4);
    pSizer->Add(pDirection, 0, wxEXPAND | wxALL, 6);

    Group force(pPage, pSizer, "Default Pulling/Releasing Force");
    m_pMaxForce = new CWeightBox(force.pParent, &d.m_maxForce, "maxforce");
    force.Row("Max Force:", m_pMaxForce);
    auto* pDefaults = new wxButton(pPage, wxID_ANY, "Defaults", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "defaults");
    pSizer->Add(pDefaults, 0, wxALL, 6);
    pPage->SetSizer(pSizer);

    m_pAutomatic->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The data must be updated first, because EnableDirections asks the sheet and not the
        // check box.
        m_sheet.m_puller->m_bAutomatic = m_pAutomatic->GetValue();
        EnableDirections();
    });
    m_pShowArrow->Bind(wxEVT_CHECKBOX,
                       [this](wxCommandEvent&) { m_sheet.m_puller->m_bShowArrow = m_pShowArrow->GetValue(); });
    pDefaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CPullerPageData& p = *m_sheet.m_puller;
        // The defaults come in the display unit, whatever unit the box was switched to.
        p.SetDefaults(m_sheet.GetDisplayUnits());
        m_pAutomatic->SetValue(p.m_bAutomatic);
        m_pShowArrow->SetValue(p.m_bShowArrow);
        // The defaults were put into the entry behind the box, so the box has to show it again.
        m_pMaxForce->ShowEntry();
        // Setting a check box from code sends no wxEVT_CHECKBOX, so the handler above does not run
        // and the direction buttons need this call.
        EnableDirections();
    });
    // Gives the buttons their first enabled or greyed state, which until now has not followed the
    // automatic setting.
    EnableDirections();
    return pPage;
}

wxWindow* CPropertiesDialog::MakeRopePage(wxWindow* pBook)
{
    CRopePageData& d = *m_sheet.m_rope;
    auto* pPage = new wxPanel(pBook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "RopePage");
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    Group general(pPage, pSizer, "General");
    general.Row("Type:", d.m_sRopeType);
    m_pColour = new wxChoice(general.pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                             wxDefaultValidator, "colour");
    // The order of the texts matters: the position in the list is the colour index used by the
    // data and by SelectRopeColour.
    for (const wxString& s : GetRopeColourListTexts())
        m_pColour->Append(s);
    // A negative index means no colour to preselect, so the list is left without a selection.
    if (d.m_iColourIndex >= 0)
        m_pColour->SetSelection(d.m_iColourIndex);
    // Label and list are added separately so that both can be hidden when the colour is not
    // offered.
    wxStaticText* pColourLabel = general.Label("Color:");
    general.pGrid->Add(m_pColour);
    pColourLabel->Show(d.m_bShowColour);
    m_pColour->Show(d.m_bShowColour);
    general.Row("Segments:", d.m_sSegments, "segments");
    general.Row("Segment:", d.m_sSelectedSegment, "segment");
    Group size(pPage, pSizer, "Size/Rotation");
    m_pRopeSize = new wxTextCtrl(size.pParent, wxID_ANY, d.m_sSize, wxDefaultPosition, wxSize(70, -1), 0,
                                 wxDefaultValidator, "ropesize");
    size.Row("&Size:", m_pRopeSize);
    size.Row("Angle:", d.m_sAngle, "angle");
    pPage->SetSizer(pSizer);
    m_pColour->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The colour goes to the sheet at once instead of through TakeData, and the parent is
        // repainted so that a change can be seen while the dialog is still open.
        m_sheet.SelectRopeColour(m_pColour->GetSelection());
        if (wxWindow* pParent = GetParent())
            pParent->Refresh();
    });
    return pPage;
}

// Enables the three direction buttons only if the sheet has puller data that allows a manual
// choice. Callers must store a changed automatic setting in the data beforehand.
void CPropertiesDialog::EnableDirections()
{
    const bool b = m_sheet.m_puller && m_sheet.m_puller->AreDirectionsEnabled();
    for (wxRadioButton* p : m_apDirection)
        if (p)
            p->Enable(b);
}

// Copies what the controls hold into the page data, each page only if both its data and its
// controls exist. Numbers are handed over as the raw typed text; the sheet's OnOK works from it
// afterwards.
void CPropertiesDialog::TakeData()
{
    if (m_sheet.m_forces && m_pFriction)
        m_sheet.m_forces->m_sFriction = m_pFriction->GetValue();
    if (m_sheet.m_gear && m_pRotation)
    {
        m_sheet.m_gear->m_sRotation = m_pRotation->GetValue();
        m_sheet.m_gear->m_bFlipped = m_pFlipped->GetValue();
        m_sheet.m_gear->m_sWidth = m_pWidth->GetValue();
        m_sheet.m_gear->m_sHeight = m_pHeight->GetValue();
    }
    if (m_sheet.m_puller && m_pAutomatic)
    {
        m_sheet.m_puller->m_bAutomatic = m_pAutomatic->GetValue();
        m_sheet.m_puller->m_bShowArrow = m_pShowArrow->GetValue();
        // At most one button of the group is set; if none is, the stored direction stays.
        for (int i = 0; i < 3; ++i)
            if (m_apDirection[i]->GetValue())
                m_sheet.m_puller->m_iDirection = i;
    }
    if (m_sheet.m_rope && m_pRopeSize)
        m_sheet.m_rope->m_sSize = m_pRopeSize->GetValue();
}

// Finds the book index of a page, or -1 if this dialog does not have it.
int CPropertiesDialog::GetPageIndex(PropsPage page) const
{
    const auto& pages = m_sheet.GetPages();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == page)
            return static_cast<int>(i);
    return -1;
}

// Translates the control id in the sheet's OK result into the window to focus. An id without a
// case gives null, and OnOK then leaves the focus where it is.
wxWindow* CPropertiesDialog::GetControl(int iControl) const
{
    switch (iControl)
    {
    case PROPS_WEIGHT: return m_pWeight;
    case PROPS_STRENGTH: return m_pStrength;
    case PROPS_FRICTION: return m_pFriction;
    case PROPS_WIDTH: return m_pWidth;
    case PROPS_HEIGHT: return m_pHeight;
    case PROPS_MAX_FORCE: return m_pMaxForce;
    case PROPS_ROPE_SIZE: return m_pRopeSize;
    default: return nullptr;
    }
}

void CPropertiesDialog::OnOK()
{
    // The sheet judges its own data, so the controls must be copied into it first.
    TakeData();
    const CPropertiesSheet::COkResult result = m_sheet.OnOK(GetBookCtrl()->GetSelection());
    if (result.m_bClose)
    {
        // OK without a change ends like Cancel, so RunPropertiesDialog returns false and its
        // caller sees no edit.
        Finish(result.m_bChanged ? wxID_OK : wxID_CANCEL);
        return;
    }
    // The page is brought to the front before the focus is set, because a control on a hidden page
    // cannot usefully take it.
    const int iPage = GetPageIndex(result.m_page);
    if (iPage >= 0)
        GetBookCtrl()->SetSelection(iPage);
    if (wxWindow* p = GetControl(result.m_iControl))
    {
        p->SetFocus();
        // GetControl returns a plain window, and only a text box has its content selected, ready
        // to be typed over.
        if (auto* pText = dynamic_cast<wxTextCtrl*>(p))
            pText->SelectAll();
    }
    // Shown last, with the page already in front; the dialog then stays open for another try.
    KvMessageBox(result.m_sMessage, MB_OK | MB_ICONWARNING);
}

void CPropertiesDialog::OnCancel()
{
    // The sheet is told before the dialog ends, for the Cancel button and the close box alike.
    m_sheet.OnCancel();
    Finish(wxID_CANCEL);
}

void CPropertiesDialog::Finish(int iCode)
{
    // EndModal may be called only during a modal run. Shown any other way, the dialog keeps the
    // code for its owner to read and is hidden, not destroyed.
    if (IsModal())
        EndModal(iCode);
    else
    {
        SetReturnCode(iCode);
        Hide();
    }
}

// Picks the item, runs the dialog that suits it and finishes the sheet. Returns true only if the
// dialog ended with a change; without an item, or without pages for it, nothing is shown.
bool RunPropertiesDialog(wxWindow* pParent, CMainFrame* pFrame, CToskerDoc* pDoc)
{
    CTool* pTool = GetPropertiesDialogItem(pDoc);
    if (!pTool)
        return false;
    // Text items have a dialog of their own, so they branch off before a sheet is made.
    if (pTool->IsText())
        return RunTextPropertiesDialog(pParent, pFrame, pDoc);
    CPropertiesSheet sheet(pTool, pFrame);
    if (sheet.GetPages().empty())
        return false;
    bool bChanged = false;
    {
        // The inner block destroys the dialog before the sheet is finished, so by then no box
        // refers to the sheet's entries and the frame has its previous help page back.
        CPropertiesDialog dialog(pParent, sheet);
        bChanged = dialog.ShowModal() == wxID_OK;
    }
    // Runs after Cancel as well, with bChanged false.
    FinishPropertiesSheet(pDoc, pFrame, sheet, bChanged);
    // Repainted whatever the result, since a rope colour may have been picked and drawn before the
    // dialog was cancelled.
    if (pParent)
        pParent->Refresh();
    return bChanged;
}
