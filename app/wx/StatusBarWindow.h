#pragma once
// The status bar: the message pane, the progress bar (a child gauge standing in the zoom pane's
// place while it runs), the zoom button, and the figure panes as child texts in their colours
// (GTK's bar draws every pane in one colour). A right-click lists the panes to hide and show.
#include "app/StatusBarModel.h"

#include <wx/statusbr.h>

#include <functional>

class wxButton;
class wxGauge;
class wxStaticText;

class CZVStatusBar : public wxStatusBar
{
public:
    explicit CZVStatusBar(wxWindow* pParent);

    // Shows the model's panes; redraws at once when bNow.
    void Apply(const CStatusBarModel& model, bool bNow);
    // The message pane's text.
    void SetMessageText(const wxString& sText);

    wxGauge* GetGauge() const { return m_pGauge; }
    wxButton* GetZoomButton() const { return m_pZoom; }
    wxStaticText* GetFigure(int iPane) const { return m_apFigure[iPane]; }
    // The right-click menu's choices land here (the model keeps them).
    std::function<void(int iPane)> m_fnTogglePane;
    // The zoom button.
    std::function<void()> m_fnZoomClicked;
    // The pane a window point lies in, or -1.
    int HitPane(const wxPoint& pt) const;

private:
    void PlaceControls();
    void SetWidths(const CStatusBarModel& model);
    void OnRightClick(wxMouseEvent& evt);

    wxGauge* m_pGauge = nullptr;
    wxButton* m_pZoom = nullptr;
    wxStaticText* m_apFigure[SBP_COUNT] = {};
    const CStatusBarModel* m_pModel = nullptr;
    int m_aiWidths[SBP_COUNT] = {};
};
