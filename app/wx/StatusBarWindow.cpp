/*
 * Shows a CStatusBarModel in a wxWidgets status bar, with a gauge, a zoom button and static texts
 * laid over its panes. Apply is the way in: it sets the gauge's visibility, works out the widths,
 * places the controls and then updates texts and colours that differ. The last widths are kept in
 * m_aiWidths, which PlaceControls also reads on a resize to decide what is visible. Clicks change
 * nothing here themselves; they go out through the callbacks m_fnZoomClicked and m_fnTogglePane.
 */
#include "app/wx/StatusBarWindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>

namespace {

// Widths at 96 dots per inch of the panes other than the messages, which take the rest. The item
// count's pane holds "143 Items (143 selected)" whole.
const int kWidths[SBP_COUNT] = {-1, 100, 56, 6, 96, 72, 96, 180, 78};

// A COLORREF keeps red in its lowest byte, so the parts are taken out singly instead of passing
// the number on.
wxColour ToColour(COLORREF cr) { return wxColour(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }

}

CZVStatusBar::CZVStatusBar(wxWindow* pParent) : wxStatusBar(pParent, wxID_ANY, wxSTB_DEFAULT_STYLE)
{
    SetFieldsCount(SBP_COUNT);
    m_pGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, FromDIP(wxSize(100, 18)), wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_pGauge->Hide();
    m_pZoom = new wxButton(this, wxID_ANY, "100%", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE);
    m_pZoom->SetToolTip("Zoom Percent");
    // The callback is tested at the click, so it may be set after construction or left empty.
    m_pZoom->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_fnZoomClicked)
            m_fnZoomClicked();
    });
    // Panes from SBP_MECHANICAL_ADVANTAGE to the end each get a static text. PlaceControls and
    // Apply loop over the same range and must keep to it, as Apply uses the pointers untested.
    for (int i = SBP_MECHANICAL_ADVANTAGE; i < SBP_COUNT; ++i)
    {
        m_apFigure[i] = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxST_NO_AUTORESIZE | wxALIGN_CENTRE_HORIZONTAL);
        m_apFigure[i]->SetToolTip(GetStatusBarPaneInfo(i).sLabel);
        m_apFigure[i]->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& e) {
            // Mouse events do not travel up to the parent, so each text passes its right click on.
            // The position is turned from the text's coordinates into the bar's, where the menu
            // opens.
            e.SetPosition(ScreenToClient(static_cast<wxWindow*>(e.GetEventObject())->ClientToScreen(e.GetPosition())));
            OnRightClick(e);
        });
    }
    // A default model gives the bar its first widths. It is gone after the constructor, so
    // m_pModel is not pointed at it.
    CStatusBarModel model;
    SetWidths(model);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        PlaceControls();
        e.Skip();
    });
    Bind(wxEVT_RIGHT_UP, &CZVStatusBar::OnRightClick, this);
}

void CZVStatusBar::SetWidths(const CStatusBarModel& model)
{
    int aiWidths[SBP_COUNT];
    for (int i = 0; i < SBP_COUNT; ++i)
    {
        // A negative width means a share of the remaining space and must not be scaled. At 150
        // percent, 100 becomes 150 while -1 stays -1.
        aiWidths[i] = kWidths[i] < 0 ? -1 : FromDIP(kWidths[i]);
        if (i != SBP_MESSAGES && !model.m_abPaneShown[i])
            aiWidths[i] = 0;
    }
    // The progress bar takes the zoom pane's place while it runs.
    if (model.m_bProgressShown)
        aiWidths[SBP_ZOOM] = 0;
    else
        aiWidths[SBP_PROGRESS] = 0;
    // The comparison uses scaled widths, so a change of resolution counts as a change even when
    // the model is the same.
    if (std::equal(std::begin(aiWidths), std::end(aiWidths), std::begin(m_aiWidths)))
        return;
    std::copy(std::begin(aiWidths), std::end(aiWidths), std::begin(m_aiWidths));
    SetStatusWidths(SBP_COUNT, aiWidths);
    PlaceControls();
}

void CZVStatusBar::PlaceControls()
{
    const auto place = [this](wxWindow* pControl, int iPane) {
        wxRect rc;
        if (!pControl || !GetFieldRect(iPane, rc))
            return;
        // A pane's width decides whether its control shows, except for the gauge, whose visibility
        // Apply sets.
        const bool bVisible = m_aiWidths[iPane] > 0 && (pControl != m_pGauge || m_pGauge->IsShown());
        if (pControl != m_pGauge)
            pControl->Show(m_aiWidths[iPane] > 0);
        if (bVisible || pControl != m_pGauge)
        {
            // The control is centred in height: a best height of 18 in a pane of 22 starts 2
            // pixels down. One pixel is left free on each side, and a pane of width 0 gives 0
            // instead of -2.
            const int h = std::min(rc.height, pControl->GetBestSize().y);
            pControl->SetSize(rc.x + 1, rc.y + (rc.height - h) / 2, std::max(rc.width - 2, 0), h);
        }
    };
    place(m_pGauge, SBP_PROGRESS);
    place(m_pZoom, SBP_ZOOM);
    for (int i = SBP_MECHANICAL_ADVANTAGE; i < SBP_COUNT; ++i)
        place(m_apFigure[i], i);
}

void CZVStatusBar::Apply(const CStatusBarModel& model, bool bNow)
{
    // Only the address is kept, and OnRightClick reads through it later, so the model must live on
    // after this call.
    m_pModel = &model;
    // Must come before SetWidths, because the placing it triggers asks whether the gauge is shown.
    m_pGauge->Show(model.m_bProgressShown);
    SetWidths(model);
    if (model.m_bProgressShown)
    {
        if (m_pGauge->GetRange() != model.m_iProgressMax)
            m_pGauge->SetRange(model.m_iProgressMax);
        // The position is held within the range, which needs a maximum of zero or more.
        m_pGauge->SetValue(std::clamp(model.m_iProgressPos, 0, model.m_iProgressMax));
    }
    // SetWidths returns early when no width has changed, so the controls are placed here in any
    // case.
    PlaceControls();
    // An empty zoom text keeps the last label on the button.
    if (m_pZoom->GetLabel() != model.m_asText[SBP_ZOOM] && !model.m_asText[SBP_ZOOM].empty())
        m_pZoom->SetLabel(model.m_asText[SBP_ZOOM]);
    for (int i = SBP_MECHANICAL_ADVANTAGE; i < SBP_COUNT; ++i)
    {
        wxStaticText* p = m_apFigure[i];
        const wxColour c = ToColour(model.m_acrText[i]);
        if (p->GetForegroundColour() != c)
        {
            p->SetForegroundColour(c);
            p->Refresh();
        }
        if (p->GetLabel() != model.m_asText[i])
            p->SetLabel(model.m_asText[i]);
    }
    // Refresh only marks the bar for painting; Update paints it at once, without waiting for the
    // event loop.
    if (bNow)
    {
        Refresh();
        Update();
    }
}

void CZVStatusBar::SetMessageText(const wxString& sText)
{
    // Setting the text only when it differs avoids needless repainting.
    if (GetStatusText(SBP_MESSAGES) != sText)
        SetStatusText(sText, SBP_MESSAGES);
}

// Returns the index of the pane under the point, in the bar's own coordinates, or -1 when there is
// none.
int CZVStatusBar::HitPane(const wxPoint& pt) const
{
    for (int i = 0; i < SBP_COUNT; ++i)
    {
        wxRect rc;
        if (GetFieldRect(i, rc) && rc.Contains(pt))
            return i;
    }
    return -1;
}

void CZVStatusBar::OnRightClick(wxMouseEvent& evt)
{
    wxMenu menu;
    for (int i = 0; i < SBP_COUNT; ++i)
    {
        if (i == SBP_MESSAGES || i == SBP_SEPARATOR)
            continue;
        menu.AppendCheckItem(1000 + i, GetStatusBarPaneInfo(i).sLabel);
        // Before the first Apply there is no model, and each pane offered is ticked.
        menu.Check(1000 + i, !m_pModel || m_pModel->m_abPaneShown[i]);
    }
    const int iChosen = GetPopupMenuSelectionFromUser(menu, evt.GetPosition());
    // Menu ids are the pane index plus 1000, so 1004 stands for pane 4. Dismissing the menu
    // returns wxID_NONE, which fails the range test.
    if (iChosen >= 1000 && iChosen < 1000 + SBP_COUNT && m_fnTogglePane)
        m_fnTogglePane(iChosen - 1000);
}
