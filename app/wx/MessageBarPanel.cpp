/*
 * Shows one line of text beside a picture and an optional button, and sends the user's choices
 * upward as menu command events instead of acting on them. ShowState compares the wanted state
 * with the shown one and changes only what differs, passing text on to SetText. SetColours keeps
 * the normal colours, which ShowState brings back when a hold ends.
 */
#include "app/wx/MessageBarPanel.h"

#include "app/CommandIds.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CMessageBarPanel::CMessageBarPanel(wxWindow* pParent) : wxPanel(pParent, wxID_ANY)
{
    m_pIcon = new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_TIP, wxART_OTHER, wxSize(16, 16)));
    m_pIcon->SetToolTip("Tips\nLook for tips on this message bar as you work with gear");
    // Without auto-resize the label keeps the width the sizer gives it, and a longer text ends in
    // an ellipsis.
    m_pText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    m_pHelp = new wxButton(this, wxID_ANY, "Help...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_pHelp->SetToolTip("Click here for more information");
    m_pHelp->Hide();
    // Command ids lie above the range of window ids: the button sends its command as a menu event.
    m_pHelp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxCommandEvent evt(wxEVT_MENU, ID_MESSAGE_BAR_HELP);
        evt.SetEventObject(this);
        ProcessWindowEvent(evt);
    });
    auto* pSizer = new wxBoxSizer(wxHORIZONTAL);
    pSizer->Add(m_pIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    pSizer->Add(m_pText, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    pSizer->Add(m_pHelp, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    SetSizer(pSizer);
    // Comes after the text control is made, because SetColours also colours that control.
    SetColours(wxColour(0, 0, 0), wxColour(255, 255, 225));
    // A right-click offers to hide the bar.
    const auto menu = [this](wxMouseEvent&) {
        // A menu item's id must stay below SHRT_MAX, where the command's id does not.
        constexpr int kDisplayItem = 1000;
        wxMenu m;
        m.AppendCheckItem(kDisplayItem, "Display Message Bar")->Check(true);
        if (GetPopupMenuSelectionFromUser(m) == kDisplayItem)
        {
            wxCommandEvent evt(wxEVT_MENU, ID_VIEW_MESSAGE_BAR);
            evt.SetEventObject(this);
            ProcessWindowEvent(evt);
        }
    };
    // Mouse events do not travel from a child to its parent, so the text and the picture need the
    // same binding.
    Bind(wxEVT_RIGHT_UP, menu);
    m_pText->Bind(wxEVT_RIGHT_UP, menu);
    m_pIcon->Bind(wxEVT_RIGHT_UP, menu);
}

void CMessageBarPanel::ShowState(const wxString& sText, bool bHelpButton, bool bHoldColours)
{
    // SetText stores a blank for an empty text, so the comparison needs the same blank; otherwise
    // every call with an empty text would lay the bar out again.
    const wxString sShown = sText.empty() ? wxString(" ") : sText;
    if (m_pText->GetLabel() != sShown || m_pHelp->IsShown() != bHelpButton)
        SetText(sShown, bHelpButton);
    if (bHoldColours != m_bHoldColours)
    {
        m_bHoldColours = bHoldColours;
        const wxColour crBack = bHoldColours ? wxColour(255, 236, 130) : m_crBackground;
        const wxColour crText = bHoldColours ? wxColour(0, 0, 0) : m_crText;
        wxPanel::SetBackgroundColour(crBack);
        m_pText->SetForegroundColour(crText);
        Refresh();
    }
}

void CMessageBarPanel::SetText(const wxString& sText, bool bHelpButton)
{
    // An empty text would collapse the bar: it shows one blank.
    m_pText->SetLabel(sText.empty() ? wxString(" ") : sText);
    m_pHelp->Show(bHelpButton);
    // A hidden button takes no room in the sizer, so the text's width has to be worked out again
    // after each change.
    Layout();
}

wxString CMessageBarPanel::GetText() const { return m_pText->GetLabel(); }

bool CMessageBarPanel::IsHelpButtonShown() const { return m_pHelp->IsShown(); }

void CMessageBarPanel::SetColours(const wxColour& crText, const wxColour& crBackground)
{
    m_crText = crText;
    m_crBackground = crBackground;
    // During a hold the new colours are only stored; ShowState paints them when the hold ends.
    if (m_bHoldColours)
        return;
    SetBackgroundColour(crBackground);
    m_pText->SetForegroundColour(crText);
    Refresh();
}
