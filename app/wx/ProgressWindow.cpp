/*
 * Gives CProgressWnd a real window: InstallProgressWindows registers MakeSite, and MakeSite builds
 * a CProgressSite around a small frame that stays on top. The setters push caption, text and
 * position into the controls. The Cancel button and Escape only set a flag; Pump lets waiting
 * events run, then returns that flag and clears it. A cancel is therefore noticed only when the
 * caller pumps, and is reported once.
 */
#include "app/wx/ProgressWindow.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <memory>

namespace {

class CProgressSite : public CProgressWnd::CSite
{
public:
    CProgressSite(const wxString& sTitle, bool bCancelButton)
    {
        // The application may have no top window yet. The frame then has no parent, and the
        // float-on-parent style is dropped with it because that style needs one.
        wxWindow* pOwner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        m_pFrame = new wxFrame(pOwner, wxID_ANY, sTitle, wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxFRAME_TOOL_WINDOW | wxSTAY_ON_TOP | (pOwner ? wxFRAME_FLOAT_ON_PARENT : 0));
        m_pFrame->SetName("ProgressWnd");
        auto* pPanel = new wxPanel(m_pFrame);
        m_pText = new wxStaticText(pPanel, 11, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
        const int iWidth = m_pFrame->FromDIP(250);
        m_pText->SetMinSize(wxSize(iWidth, m_pText->GetCharHeight()));
        m_pGauge = new wxGauge(pPanel, 12, 100, wxDefaultPosition, wxSize(-1, m_pFrame->FromDIP(18)),
                               wxGA_HORIZONTAL | wxGA_SMOOTH);
        auto* pRow = new wxBoxSizer(wxHORIZONTAL);
        pRow->Add(m_pGauge, 1, wxALIGN_CENTER_VERTICAL);
        if (bCancelButton)
        {
            auto* pCancel = new wxButton(pPanel, 10, " Cancel ");
            pCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_bCancelPressed = true; });
            pRow->Add(pCancel, 0, wxLEFT, 10);
            // The char hook sees keys before the focused control does, so Escape works wherever
            // the focus is. Other keys are skipped to let them go on to that control.
            m_pFrame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
                if (e.GetKeyCode() == WXK_ESCAPE)
                    m_bCancelPressed = true;
                else
                    e.Skip();
            });
        }
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        pSizer->Add(m_pText, 0, wxALL | wxEXPAND, 10);
        pSizer->Add(pRow, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
        pPanel->SetSizer(pSizer);
        m_pFrame->SetClientSize(pPanel->GetBestSize());
        if (pOwner)
            m_pFrame->CentreOnParent();
    }
    ~CProgressSite() override
    {
        // The other windows are enabled again before this one goes; in the other order the system
        // could find no enabled window here to activate and turn to another application.
        m_pDisabler.reset();
        m_pFrame->Destroy();
    }

    void SetCaption(const wxString& s) override { m_pFrame->SetTitle(s); }
    void SetText(const wxString& s) override
    {
        if (m_pText->GetLabel() != s)
            m_pText->SetLabel(s);
    }
    void SetBar(int iPos, int iMax) override
    {
        // A maximum of zero or less keeps the former range. The position is clamped to the range:
        // with 100, a position of 130 shows as 100 and -5 as 0.
        if (iMax > 0 && m_pGauge->GetRange() != iMax)
            m_pGauge->SetRange(iMax);
        m_pGauge->SetValue(std::max(0, std::min(iPos, m_pGauge->GetRange())));
        if (m_pFrame->IsShown())
        {
            // Paints at once, since a busy caller may not return to the event loop for a while.
            m_pFrame->Refresh();
            m_pFrame->Update();
        }
    }
    void Show(bool bShow) override
    {
        if (bShow)
            m_pFrame->ShowWithoutActivating();
        else
            m_pFrame->Hide();
        m_pFrame->Update();
    }
    bool IsShown() const override { return m_pFrame->IsShown(); }
    void MakeModal() override
    {
        // A repeated call keeps the first disabler. This frame is exempt from it, so Cancel can
        // still be clicked.
        if (!m_pDisabler)
            m_pDisabler = std::make_unique<wxWindowDisabler>(m_pFrame);
    }
    bool Pump() override
    {
        // Only painting and input events run here, with input to the other windows blocked
        // meanwhile; timer and socket events stay queued.
        if (wxTheApp)
            wxTheApp->SafeYieldFor(m_pFrame, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        const bool b = m_bCancelPressed;
        m_bCancelPressed = false;
        return b;
    }

private:
    wxFrame* m_pFrame = nullptr;
    wxStaticText* m_pText = nullptr;
    wxGauge* m_pGauge = nullptr;
    std::unique_ptr<wxWindowDisabler> m_pDisabler;
    bool m_bCancelPressed = false;
};

std::unique_ptr<CProgressWnd::CSite> MakeSite(const wxString& sTitle, bool bCancelButton)
{
    if (!wxTheApp)
        return nullptr;
    return std::make_unique<CProgressSite>(sTitle, bCancelButton);
}

}

void InstallProgressWindows() { CProgressWnd::SetSiteMaker(&MakeSite); }
