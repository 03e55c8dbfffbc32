#pragma once
// The print dialog of our own, shown before the printing system's dialog (which takes no extra
// controls): the print quality and the print size. Its values live in CPrintForm.
#include "editing_ui/PrintForm.h"

#include <wx/dialog.h>

class wxRadioBox;

class CPrintCustomDlg : public wxDialog
{
public:
    explicit CPrintCustomDlg(wxWindow* pParent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    CPrintForm m_form;
    wxRadioBox* m_pQuality = nullptr;
    wxRadioBox* m_pSize = nullptr;
};
