/*
 * Ties the plain frame to the ribbon's controls in both directions. The frame reads and sets the
 * controls through a link object it owns, while their events go back as commands that the window
 * runs. The workspace's size events also adjust the frame's minimum size. Controls and workspace
 * are looked up once, at binding, so they must exist by then.
 */
#include "app/wx/FrameCommandBindings.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/WorkspaceHost.h"
#include "platform/Numbers.h"

#include <wx/choice.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {

class CWxRibbonLink : public CMainFrame::CRibbonLink
{
public:
    CWxRibbonLink(wxRibbonBar* pBar, wxRibbonPage* pForces, wxTextCtrl* pSafety, wxChoice* pUnits)
        : m_pBar(pBar), m_pForces(pForces), m_pSafety(pSafety), m_pUnits(pUnits)
    {
    }
    bool IsForcesCategoryActive() const override
    {
        // With no bar or page left, the category counts as active.
        return !m_pBar || !m_pForces || m_pBar->GetPage(static_cast<size_t>(m_pBar->GetActivePage())) == m_pForces;
    }
    void ActivateForcesCategory() override
    {
        if (m_pBar && m_pForces)
            m_pBar->SetActivePage(m_pForces.get());
    }
    // On false *pText is left untouched, so the caller must test the result first.
    bool GetSafetyFactorText(wxString* pText) const override
    {
        if (!m_pSafety)
            return false;
        *pText = m_pSafety->GetValue();
        return true;
    }
    void SetSafetyFactorText(const wxString& sText) override
    {
        // ChangeValue sends no text event, which SetValue would.
        if (m_pSafety)
            m_pSafety->ChangeValue(sText);
    }
    bool GetForceUnitsSelection(int* piIndex) const override
    {
        if (!m_pUnits)
            return false;
        *piIndex = m_pUnits->GetSelection();
        return true;
    }
    void SetForceUnitsSelection(int iIndex) override
    {
        if (m_pUnits)
            m_pUnits->SetSelection(iIndex);
    }

private:
    // Weak references turn null when their window is destroyed, so the frame may keep the link
    // longer than the ribbon; hence the test in each method.
    wxWeakRef<wxRibbonBar> m_pBar;
    wxWeakRef<wxRibbonPage> m_pForces;
    wxWeakRef<wxTextCtrl> m_pSafety;
    wxWeakRef<wxChoice> m_pUnits;
};

}

void BindFrameCommandControls(CMainFrameWindow& window)
{
    CMainFrame& frame = window.GetMainFrame();
    const CRibbonControls& controls = window.GetRibbonControls();
    frame.m_pRibbonLink = std::make_unique<CWxRibbonLink>(window.GetRibbonBar(), controls.pForcesCategory,
                                                          controls.pSafetyFactor, controls.pForceUnits);
    CMainFrameWindow* pWindow = &window;
    if (wxTextCtrl* pSafety = controls.pSafetyFactor)
    {
        // A confirmed entry: Enter, or leaving the box with a text other than the one shown.
        pSafety->Bind(wxEVT_TEXT_ENTER, [pWindow](wxCommandEvent&) { pWindow->RunCommand(ID_SAFETY_FACTOR); });
        pSafety->Bind(wxEVT_KILL_FOCUS, [pWindow, pSafety](wxFocusEvent& evt) {
            evt.Skip();
            // The comparison is of text, so the same number spelled differently still runs the
            // command. CallAfter delays it until the focus change is over.
            if (pSafety->GetValue() != FormatDouble(pWindow->GetMainFrame().m_dForcesSafetyFactor, 1))
                pWindow->CallAfter([pWindow] { pWindow->RunCommand(ID_SAFETY_FACTOR); });
        });
    }
    if (wxChoice* pUnits = controls.pForceUnits)
        pUnits->Bind(wxEVT_CHOICE, [pWindow](wxCommandEvent&) { pWindow->RunCommand(ID_FORCE_UNITS); });
    // Resizing the frame never squeezes the workspace below 20 x 20 pixels.
    if (window.GetWorkspaceHost())
        if (wxWindow* pWorkspace = window.GetWorkspaceHost()->GetWorkspaceWindow())
        {
            const wxSize minimum = window.GetMinSize();
            pWorkspace->Bind(wxEVT_SIZE, [pWindow, pWorkspace, minimum](wxSizeEvent& evt) {
                evt.Skip();
                // What surrounds the workspace, plus 20 pixels: a client area of 800 x 600 with a
                // workspace of 500 x 400 gives 320 x 220.
                const wxSize room = pWindow->GetClientSize() - pWorkspace->GetClientSize() + wxSize(20, 20);
                const wxSize frame = pWindow->ClientToWindowSize(room);
                // The minimum taken at binding is the floor. Reading the current one here instead
                // would let the limit grow but never shrink again.
                pWindow->SetMinSize(wxSize(std::max(minimum.x, frame.x), std::max(minimum.y, frame.y)));
            });
        }
}
