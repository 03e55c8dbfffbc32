/*
 * Builds a column of check boxes from one table that ties each control id and label to an int
 * member of CAdvancedOptions; the same table fills the boxes and reads them back. Controls that
 * are not to be shown are still created and only hidden, so that OK can look up each one by its
 * id. OK copies the controls into the model and closes the dialog only when the model's Apply
 * returns true.
 */
#include "editing_ui/wx/AdvancedOptionsDialog.h"
#include "platform/KindCast.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {
struct CBox
{
    // The id must be unique in the dialog, because the OK handler finds the box through it.
    int iId;
    const char* sText;
    int CAdvancedOptions::*pValue;
    bool bAlways;
};
const CBox kBoxes[] = {
    {3041, "Restore default &registry settings", &CAdvancedOptions::m_bRestoreDefaults, true},
    {3034, "Resize properties pane", &CAdvancedOptions::m_bResizePropertiesPane, false},
    {3037, "Resize window (900x675)", &CAdvancedOptions::m_bResize900, false},
    {3040, "Resize window (1280x720)", &CAdvancedOptions::m_bResize1280, false},
    {3036, "Resize window (1920x1080)", &CAdvancedOptions::m_bResize1920, false},
    {3042, "Show &deprecated gear (if there is any in the future)", &CAdvancedOptions::m_bShowDeprecatedGear, false},
    {3027, "Enable debugging &calculations", &CAdvancedOptions::m_bDebugCalculations, false},
    {3030, "Enable debugging &status bar and screen tips", &CAdvancedOptions::m_bDebugStatusBar, false},
    {3032, "Enable &industry administration features", &CAdvancedOptions::m_bEnableIndustryAdmin, false},
};
}

CAdvancedOptionsDialog::CAdvancedOptionsDialog(wxWindow* pParent, CMainFrame* pFrame, bool bShowAllOptions)
    : wxDialog(pParent, 1022, "Advanced Options"), m_model(pFrame, bShowAllOptions)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    for (const CBox& b : kBoxes)
    {
        auto* pBox = new wxCheckBox(this, b.iId, b.sText);
        // The model keeps its flags as ints: any nonzero value ticks the box, and OK writes back
        // exactly 1 or 0.
        pBox->SetValue(m_model.*b.pValue != 0);
        pBox->Show(b.bAlways || bShowAllOptions);
        pSizer->Add(pBox, 0, wxALL, 4);
        // The two corner buttons belong under the last of the resize boxes. wxRB_GROUP on the
        // first starts their group, and k is the stored corner: 0 for top-left, 1 for
        // bottom-right.
        if (b.iId == 3036)
            for (int k = 0; k < 2; ++k)
            {
                auto* pRadio = new wxRadioButton(this, k == 0 ? 3035 : 3033,
                                                 k == 0 ? "Resize to top-left corner" : "Resize to bottom-right corner",
                                                 wxDefaultPosition, wxDefaultSize, k == 0 ? wxRB_GROUP : 0);
                pRadio->SetValue(m_model.m_iResizeCorner == k);
                pRadio->Show(bShowAllOptions);
                pSizer->Add(pRadio, 0, wxLEFT | wxBOTTOM, 16);
            }
    }
    auto* pExport = new wxButton(this, 3043, "Export &Website Files");
    pExport->Show(bShowAllOptions);
    pSizer->Add(pExport, 0, wxALL, 4);
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(pSizer);
    pExport->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.ExportWebsiteFiles(); });
    // The handler does not skip the event, so wxDialog's own OK handling does not close the
    // dialog; it stays open when Apply returns false.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (const CBox& b : kBoxes)
            m_model.*b.pValue = KindCast<wxCheckBox>(FindWindow(b.iId))->GetValue() ? 1 : 0;
        // One button of the pair is enough: if bottom-right is not set, the corner is 0, top-left.
        m_model.m_iResizeCorner = KindCast<wxRadioButton>(FindWindow(3033))->GetValue() ? 1 : 0;
        if (m_model.Apply())
            EndModal(wxID_OK);
    }, wxID_OK);
}

bool RunAdvancedOptions(wxWindow* pParent, CMainFrame* pFrame, bool bShowAllOptions)
{
    CAdvancedOptionsDialog dlg(pParent, pFrame, bShowAllOptions);
    return dlg.ShowModal() == wxID_OK;
}
