// The Text Properties dialog window.
#include "editing_ui/wx/TextPropertiesDialog.h"

#include "app/MainFrame.h"

#include "editing_ui/PropertiesSheet.h"
#include "item_kinds/Text.h"
#include "platform/MessageFacade.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {
// Shows an item's words in one multi-line box and brings the edited words back. Both entry
// functions build the dialog on the stack, run it modally and read its text after it has closed;
// one applies the words to the selected item, the other only hands them out. The buttons and the
// close box lead through OnOK or OnCancel to Finish, while CTextPropertiesForm decides whether a
// text passes, what cancelling does and where the window goes.
const char* const kHelpPage = "text.php";

long AlignmentStyle(int iAlignment)
{
    switch (iAlignment)
    {
    case 1: return wxTE_CENTRE;
    case 2: return wxTE_RIGHT;
    default: return wxTE_LEFT;
    }
}

// The area of every monitor together.
wxSize VirtualScreenSize()
{
    // Starts empty, and Union with an empty rectangle yields the other one, so the first monitor
    // sets the area. Two 1920 x 1080 monitors side by side give 3840 x 1080.
    wxRect all;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        all.Union(wxDisplay(i).GetGeometry());
    return all.IsEmpty() ? wxSize(1024, 768) : all.GetSize();
}
}

CTextPropertiesDialog::CTextPropertiesDialog(wxWindow* pParent, const wxString& sText, int iAlignment)
    : wxDialog(pParent, wxID_ANY, "Text Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "TextPropertiesDialog")
{
    m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(300, 140),
                             wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxHSCROLL | AlignmentStyle(iAlignment),
                             wxDefaultValidator, "text");
    m_pText->ChangeValue(sText);
    // OnCancel passes IsModified to the form, so the text put in here must not count as an edit.
    m_pText->SetModified(false);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pText, 1, wxEXPAND | wxALL, 8);
    pSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(pSizer);
    if (pParent)
        CentreOnParent();

    // The template's size is the smallest the window may be dragged to, three times it the largest.
    const wxRect original = GetRect();
    SetSizeHints(original.GetSize(), original.GetSize() * 3);
    const wxSize screen = VirtualScreenSize();
    // wxRect's right and bottom edges lie inside the rectangle, CRect's just outside, hence the +
    // 1: x 100 and width 300 give GetRight() 399 and a right of 400, and right - left is 300 again
    // below.
    const CRect placed = CTextPropertiesForm::PlaceWindow(
        CRect(original.x, original.y, original.GetRight() + 1, original.GetBottom() + 1), screen.x, screen.y);
    SetSize(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);

    // These handlers do not call Skip, so wxDialog's own closing does not run as well and a
    // refused text can keep the window open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    m_oHelpPage.emplace(this, kHelpPage);
    m_pText->SetFocus();
}

wxString CTextPropertiesDialog::GetText() const
{
    wxString s = m_pText->GetValue();
    s.Replace("\r\n", "\n");
    return s;
}

void CTextPropertiesDialog::OnOK()
{
    // The check comes before anything is stored or closed: a refused text leaves the dialog open
    // with its words, and the remembered window place untouched.
    const wxString sProblem = CTextPropertiesForm::CheckText(GetText());
    if (!sProblem.empty())
    {
        KvMessageBox(sProblem, MB_OK | MB_ICONWARNING);
        m_pText->SetFocus();
        return;
    }
    const wxRect r = GetRect();
    CTextPropertiesForm::StoreWindow(CRect(r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1));
    Finish(wxID_OK);
}

void CTextPropertiesDialog::OnCancel()
{
    switch (CTextPropertiesForm::OnCancel(m_pText->IsModified()))
    {
    // Accepting from here takes the full OK path, so a text that fails the check keeps the window
    // open even though the user was cancelling.
    case CTextPropertiesForm::CancelAction::Accept: OnOK(); break;
    case CTextPropertiesForm::CancelAction::Stay: break;
    case CTextPropertiesForm::CancelAction::Close: Finish(wxID_CANCEL); break;
    }
}

void CTextPropertiesDialog::Finish(int iCode)
{
    // EndModal is valid only inside a modal loop. Shown modeless, the dialog is just hidden with
    // its result stored, and its owner still has to destroy it.
    if (IsModal())
        EndModal(iCode);
    else
    {
        SetReturnCode(iCode);
        Hide();
    }
}

bool RunTextPropertiesDialog(wxWindow* pParent, CMainFrame* pFrame, CToskerDoc* pDoc)
{
    // The cast gives null both when there is no item and when the item is of another kind.
    auto* pText = dynamic_cast<CText*>(GetPropertiesDialogItem(pDoc));
    if (!pText)
        return false;
    wxString sText;
    bool bOk = false;
    {
        CTextPropertiesDialog dialog(pParent, pText->GetText(), pText->m_enumAlignment);
        bOk = dialog.ShowModal() == wxID_OK;
        // The words are copied out before this scope destroys the dialog, so the item is changed
        // only once the window is gone.
        sText = dialog.GetText();
    }
    const bool bChanged = bOk && ApplyTextProperties(pDoc, pFrame, pText, sText);
    if (pParent)
        pParent->Refresh();
    return bChanged;
}

bool AskTextWordsInDialog(wxWindow* pParent, const CText& text, wxString* pWords)
{
    wxString sShown = text.GetText();
    // Trims a copy, so that only wholly blank words become an empty box; words with spaces around
    // them are shown with those spaces.
    if (wxString(sShown).Trim(true).Trim(false).empty())
        sShown.clear();
    CTextPropertiesDialog dialog(pParent, sShown, text.m_enumAlignment);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only on OK, so after a cancel the caller's string keeps its old value. A null pWords
    // is allowed when only the answer matters.
    if (pWords)
        *pWords = dialog.GetText().Left(CTextPropertiesForm::MAX_TEXT);
    return true;
}
