/*
 * Edits a set of flags through check boxes built from one table, in which a control id and a
 * caption stand beside a pointer to the member they edit. The constructor copies the flags into
 * the boxes and TransferDataFromWindow() copies them back on OK, so Cancel leaves the caller's
 * options as they were. The options belong to the caller and must outlive the dialog.
 */
#include "gear_builder/wx/ProcessFilesDialog.h"

#include "gear_builder/GearBuilderShell.h"
#include "platform/KindCast.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace {
struct Option
{
    int iId;
    const char* sCaption;
    bool CProcessFilesOptions::*pFlag;
};
const Option kOptions[] = {
    {3327, "Check for duplicate names", &CProcessFilesOptions::m_bCheckDuplicates},
    {3333, "Validate all files", &CProcessFilesOptions::m_bValidate},
    {3334, "Validate help URLs", &CProcessFilesOptions::m_bValidateHelpURLs},
    {3330, "Open help URLs", &CProcessFilesOptions::m_bOpenHelpURLs},
    {3331, "Rename QPX files as _QPX", &CProcessFilesOptions::m_bRename},
    {3332, "Re-save all files", &CProcessFilesOptions::m_bResave},
};
}

CProcessFilesDialog::CProcessFilesDialog(wxWindow* pParent, CProcessFilesOptions* pOptions)
    : wxDialog(pParent, 1033, "Admin Process Files Options"), m_pOptions(pOptions)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    for (const Option& o : kOptions)
    {
        auto* pBox = new wxCheckBox(this, o.iId, o.sCaption);
        // The starting state is the caller's: a flag already set opens with its box ticked.
        pBox->SetValue(m_pOptions->*o.pFlag);
        pSizer->Add(pBox, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    }
    pSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(pSizer);
}

wxCheckBox* CProcessFilesDialog::GetBox(int iId) const { return KindCast<wxCheckBox>(FindWindow(iId)); }

bool CProcessFilesDialog::TransferDataFromWindow()
{
    // The constructor made a box for each id in this table, so the lookup finds them all.
    for (const Option& o : kOptions)
        m_pOptions->*o.pFlag = GetBox(o.iId)->GetValue();
    return true;
}

bool AskProcessFilesOptions(wxWindow* pParent, CProcessFilesOptions* pOptions)
{
    CProcessFilesDialog dlg(pParent, pOptions);
    return dlg.ShowModal() == wxID_OK;
}
