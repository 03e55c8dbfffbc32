#pragma once
// The "Admin Process Files Options" dialog: the six things the batch can do to every shipped gear
// file, each a check box, all off when it opens.
#include <wx/dialog.h>

struct CProcessFilesOptions;
class wxCheckBox;

class CProcessFilesDialog : public wxDialog
{
public:
    CProcessFilesDialog(wxWindow* pParent, CProcessFilesOptions* pOptions);
    // The box of an option's control id (3327 duplicates ... 3332 re-save), null for others.
    wxCheckBox* GetBox(int iId) const;

private:
    bool TransferDataFromWindow() override;

    CProcessFilesOptions* m_pOptions;
};

// Shows the dialog; true after OK, with the options chosen.
bool AskProcessFilesOptions(wxWindow* pParent, CProcessFilesOptions* pOptions);
