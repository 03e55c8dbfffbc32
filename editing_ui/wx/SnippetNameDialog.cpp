/*
 * Asks for a snippet name and turns it into a full path. The checks are made by
 * GetSnippetDialogStep, which answers with one of three steps: refuse with a message, ask whether
 * to replace, or accept. OnOK acts on that step and ends the dialog only when a path has been
 * settled. The two free functions wrap the dialog: one returns the path, the other just the name.
 */
#include "editing_ui/wx/SnippetNameDialog.h"

#include "editing_ui/SnippetName.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSnippetNameDialog::CSnippetNameDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt,
                                       bool bMustBeNew, const wxString& sName)
    : wxDialog(pParent, 1041, sTitle), m_bMustBeNew(bMustBeNew)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(new wxStaticText(this, 3340, sPrompt), 0, wxALL, 10);
    m_pEdit = new wxTextCtrl(this, 3071, sName, wxDefaultPosition, wxSize(320, -1), wxTE_PROCESS_ENTER);
    pSizer->Add(m_pEdit, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->AddStretchSpacer();
    pButtons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    pButtons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
    pButtons->Add(new wxButton(this, wxID_HELP, "Help"), 0);
    pSizer->Add(pButtons, 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(pSizer);
    m_oHelpPage.emplace(this, "snippets.php");
    Bind(wxEVT_BUTTON, &CSnippetNameDialog::OnOK, this, wxID_OK);
    // wxTE_PROCESS_ENTER makes the edit box send this event, so Enter runs the same checks as the
    // OK button.
    m_pEdit->Bind(wxEVT_TEXT_ENTER, &CSnippetNameDialog::OnOK, this);
    m_pEdit->SetFocus();
    m_pEdit->SelectAll();
}

// Leaves the dialog open by returning early, after a refusal or when the user does not agree to
// replace. Only the paths that reach the end store m_sPath and close.
void CSnippetNameDialog::OnOK(wxCommandEvent&)
{
    const CSnippetDialogStep step = GetSnippetDialogStep(m_pEdit->GetValue(), GetGearFolder(), m_bMustBeNew);
    switch (step.m_kind)
    {
    case CSnippetDialogStep::Refuse:
        KvMessageBox(step.m_sMessage, MB_OK | (step.m_bInformation ? MB_ICONINFORMATION : MB_ICONWARNING));
        m_pEdit->SetFocus();
        if (step.m_iBadCharAt >= 0)
        {
            // The offending character in the untrimmed text.
            wxString sText = m_pEdit->GetValue();
            // The reported position counts from the first character that is not a blank, so the
            // leading blanks are added. For two blanks followed by "a?b" with position 1, the
            // selection runs from 3 to 4 and covers the "?".
            const long iLead = static_cast<long>(sText.length() - wxString(sText).Trim(false).length());
            m_pEdit->SetSelection(iLead + step.m_iBadCharAt, iLead + step.m_iBadCharAt + 1);
        }
        return;
    case CSnippetDialogStep::AskReplace:
        if (KvMessageBox(step.m_sMessage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        break;
    case CSnippetDialogStep::Accept: break;
    }
    // The path is stored before the modal loop ends, as RunSnippetNameDialog reads it right after
    // ShowModal returns.
    m_sPath = step.m_sPath;
    EndModal(wxID_OK);
}

wxString RunSnippetNameDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt, bool bMustBeNew,
                              const wxString& sName)
{
    CSnippetNameDialog dlg(pParent, sTitle, sPrompt, bMustBeNew, sName);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

bool AskSnippetNameInDialog(wxWindow* pParent, const wxString& sTitle, const wxString& sPrompt, wxString* pName)
{
    // Called with bMustBeNew false and an empty starting name. An empty path means Cancel, and
    // *pName is then left untouched.
    const wxString sPath = RunSnippetNameDialog(pParent, sTitle, sPrompt, false, "");
    if (sPath.empty())
        return false;
    // The document joins the name to the gear folder again.
    *pName = wxFileName(sPath).GetName();
    return true;
}
