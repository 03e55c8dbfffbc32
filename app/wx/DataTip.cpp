/*
 * Shows a small popup of text lines near a point of its parent window after a delay. SetTipPoint
 * offers the point to m_oModel and starts the show timer; OnShowTimer asks the model again, sizes
 * the popup to its lines and shows it. HideTip ends it after a key, a mouse move the model judges
 * to be outside, or the delay after a click. The instances share one pointer to the shown tip, so
 * at most one is up at a time.
 */
#include "app/wx/DataTip.h"

#include "app/wx/KeyQueueFilter.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>

namespace {
TFXDataTip* g_pShownTip = nullptr;
// The key hook is shared: the first instance installs it and the last one removes it.
int g_nInstances = 0;
}

TFXDataTip::TFXDataTip(wxWindow* pParent)
    : wxPopupWindow(pParent, wxBORDER_SIMPLE), m_pParent(pParent), m_oShowTimer(this), m_oHideTimer(this)
{
    m_oModel.m_bOn = true;
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    if (g_nInstances++ == 0)
        CKeyQueueFilter::s_fnAnyKey = [] {
            if (g_pShownTip)
                g_pShownTip->HideTip();
        };
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnShowTimer(); }, m_oShowTimer.GetId());
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideTip(); }, m_oHideTimer.GetId());
    Bind(wxEVT_PAINT, &TFXDataTip::OnPaint, this);
    Bind(wxEVT_MOTION, &TFXDataTip::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &TFXDataTip::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &TFXDataTip::OnMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &TFXDataTip::OnMouse, this);
}

TFXDataTip::~TFXDataTip()
{
    m_oShowTimer.Stop();
    m_oHideTimer.Stop();
    // Cleared so that the key hook cannot reach a destroyed tip.
    if (g_pShownTip == this)
        g_pShownTip = nullptr;
    if (--g_nInstances == 0)
        CKeyQueueFilter::s_fnAnyKey = nullptr;
}

TFXDataTip* TFXDataTip::GetShownTip() { return g_pShownTip; }

void TFXDataTip::SetTipPoint(const wxPoint& pt)
{
    const wxSize client = m_pParent->GetClientSize();
    const wxPoint ptScreen = m_pParent->ClientToScreen(pt);
    const wxPoint ptCursor = wxGetMousePosition();
    if (!m_oModel.SetTipPoint(CPoint(pt.x, pt.y), CSize(client.x, client.y), CPoint(ptScreen.x, ptScreen.y),
                              CPoint(ptCursor.x, ptCursor.y)))
        return;
    // Starting a running timer restarts it, so each accepted point begins the delay afresh.
    m_oShowTimer.StartOnce(CDataTipModel::s_nShowDelay);
}

void TFXDataTip::OnShowTimer()
{
    const wxPoint ptCursor = wxGetMousePosition();
    // The cursor may have moved during the delay, so the model decides again.
    if (!m_oModel.OnShowTimer(CPoint(ptCursor.x, ptCursor.y)))
        return;
    if (g_pShownTip && g_pShownTip != this)
        g_pShownTip->HideTip();
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    int w = 0;
    int h = 0;
    for (const wxString& s : m_oModel.m_lines)
    {
        // An empty line is measured as a space for its height but adds no width.
        const wxSize size = dc.GetTextExtent(s.empty() ? wxString(" ") : s);
        w = std::max(w, s.empty() ? 0 : size.x);
        h += size.y;
    }
    int iScreenWidth = 0;
    // GetRight() is inclusive, hence the 1: screens of 1920 and 1280 side by side from 0 give
    // 3200, the right edge of the whole desktop.
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        iScreenWidth = std::max(iScreenWidth, wxDisplay(i).GetGeometry().GetRight() + 1);
    const CRect rc = m_oModel.GetTipRect(CSize(w, h), iScreenWidth);
    SetSize(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    Show();
    Raise();
    g_pShownTip = this;
}

void TFXDataTip::HideTip()
{
    // Stopping the show timer also cancels a tip still waiting to appear.
    m_oShowTimer.Stop();
    m_oHideTimer.Stop();
    m_oModel.Hide();
    if (IsShown())
        Hide();
    if (g_pShownTip == this)
        g_pShownTip = nullptr;
}

void TFXDataTip::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    int y = 1;
    for (const wxString& s : m_oModel.m_lines)
    {
        dc.DrawText(s, 2, y);
        // Steps by the same heights OnShowTimer added up, so the lines fit the popup.
        y += dc.GetTextExtent(s.empty() ? wxString(" ") : s).y;
    }
}

void TFXDataTip::OnMouse(wxMouseEvent& evt)
{
    const wxPoint ptScreen = ClientToScreen(evt.GetPosition());
    if (evt.GetEventType() == wxEVT_MOTION)
    {
        if (m_oModel.HasLeftSurround(CPoint(ptScreen.x, ptScreen.y)))
            HideTip();
        return;
    }
    // A click on the tip acts on the owner below it.
    wxMouseEvent forwarded(evt);
    forwarded.SetEventObject(m_pParent);
    forwarded.SetPosition(m_pParent->ScreenToClient(ptScreen));
    // The event is queued as a copy, so the owner handles it after this handler has returned.
    m_pParent->GetEventHandler()->AddPendingEvent(forwarded);
    // Further clicks do not postpone the hiding. A double-click time of 500 gives 600 ms, and an
    // unknown one (-1) also gives 600.
    if (!m_oHideTimer.IsRunning())
        m_oHideTimer.StartOnce(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) > 0
                                   ? wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100
                                   : 600);
}
