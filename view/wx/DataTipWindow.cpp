/*
 * Gives CDataTip a real window, clock and timer. Pointer moves, timer ticks and program-wide
 * events go to the tip, which answers through the host calls ShowTip, HideTip and WakeAfter.
 * Points passed either way are in the parent's client coordinates. The constructor registers the
 * window with the tip, the event filters and the dialog hook, and the destructor undoes each of
 * these.
 */
#include "view/wx/DataTipWindow.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/time.h>

namespace {
constexpr int TIP_MARGIN = 4;
}

CDataTipWindow::CDataTipWindow(wxWindow* pParent, CDataTip* pTip)
    : wxPopupWindow(pParent, wxBORDER_SIMPLE), m_pParent(pParent), m_pTip(pTip), m_timer(this)
{
    // The buffered paint DC in OnPaint needs this style, which leaves the whole background to the
    // paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    Bind(wxEVT_PAINT, &CDataTipWindow::OnPaint, this);
    Bind(wxEVT_TIMER, &CDataTipWindow::OnTimer, this);
    // The pointer over the tip itself has left the point the tip belongs to.
    const auto onPointer = [this](wxMouseEvent& event) {
        // The event's own position is relative to the popup, so the pointer is read again in the
        // parent's coordinates.
        OnParentMotion(GetCursorPos());
        event.Skip();
    };
    Bind(wxEVT_ENTER_WINDOW, onPointer);
    Bind(wxEVT_MOTION, onPointer);
    if (m_pTip)
        m_pTip->SetHost(this);
    wxEvtHandler::AddFilter(this);
    m_bFiltering = true;
    wxModalDialogHook::Register();
}

// The tip must outlive this window, since it is still used here. The filter and the hook are
// global lists that would otherwise keep a pointer to a destroyed window.
CDataTipWindow::~CDataTipWindow()
{
    m_timer.Stop();
    wxModalDialogHook::Unregister();
    if (m_bFiltering)
        wxEvtHandler::RemoveFilter(this);
    // Another window may have become the tip's host meanwhile, and its registration must stay.
    if (m_pTip && m_pTip->GetHost() == this)
        m_pTip->SetHost(nullptr);
}

void CDataTipWindow::OnParentMotion(CPoint ptClient)
{
    if (m_pTip)
        m_pTip->OnMouseMove(ptClient);
}

long long CDataTipWindow::NowMs() const { return wxGetLocalTimeMillis().GetValue(); }

CPoint CDataTipWindow::GetCursorPos() const
{
    const wxPoint pt = m_pParent->ScreenToClient(wxGetMousePosition());
    return CPoint(pt.x, pt.y);
}

CSize CDataTipWindow::GetParentClientSize() const
{
    const wxSize s = m_pParent->GetClientSize();
    return CSize(s.GetWidth(), s.GetHeight());
}

// Starting the timer again replaces a pending wake, so the latest request counts. The floor of 1
// keeps a zero or negative delay from reaching wxTimer, which needs a positive interval.
void CDataTipWindow::WakeAfter(int iMs) { m_timer.StartOnce(std::max(1, iMs)); }

void CDataTipWindow::ShowTip(const std::vector<wxString>& vLines, CPoint ptClient)
{
    m_vShownLines = vLines;
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    int w = 0;
    int h = 0;
    for (const wxString& s : m_vShownLines)
    {
        // An empty line would measure no height, so a space stands in for it. OnPaint measures the
        // same way, which keeps the drawn lines within this size.
        const wxSize e = dc.GetTextExtent(s.empty() ? wxString(" ") : s);
        w = std::max(w, e.GetWidth());
        h += e.GetHeight();
    }
    SetClientSize(w + 2 * TIP_MARGIN, h + 2 * TIP_MARGIN);
    // Position works in screen coordinates and shifts the popup where it would run off the screen.
    Position(m_pParent->ClientToScreen(wxPoint(ptClient.x, ptClient.y)), wxSize(0, 0));
    Show();
    Refresh();
}

void CDataTipWindow::HideTip()
{
    m_vShownLines.clear();
    Hide();
}

int CDataTipWindow::FilterEvent(wxEvent& event)
{
    if (!m_pTip)
        return Event_Skip;
    const wxEventType t = event.GetEventType();
    // A key hides the tip until the pointer moves, even one that was not up yet: the view
    // refreshes the hover on keys, which would otherwise arm it again.
    if (t == wxEVT_KEY_DOWN || t == wxEVT_CHAR_HOOK)
        m_pTip->OnKey();
    // A menu comes up over the workspace, or the wheel moves the items from under the pointer.
    else if (t == wxEVT_MENU_OPEN || t == wxEVT_MOUSEWHEEL)
        m_pTip->Dismiss();
    else if ((m_pTip->IsShown() || m_pTip->IsWaitingToShow()) &&
             (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN))
        m_pTip->OnClick();
    // Skip lets the event go on to its normal handlers; the filter only watches.
    return Event_Skip;
}

int CDataTipWindow::Enter(wxDialog*)
{
    if (m_pTip)
        m_pTip->Dismiss();
    // wxID_NONE lets the dialog open as usual; any other value would be taken as its result
    // without showing it.
    return wxID_NONE;
}

void CDataTipWindow::Exit(wxDialog*) {}

void CDataTipWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    int y = TIP_MARGIN;
    for (const wxString& s : m_vShownLines)
    {
        dc.DrawText(s, TIP_MARGIN, y);
        y += dc.GetTextExtent(s.empty() ? wxString(" ") : s).GetHeight();
    }
}

// A tick only wakes the tip, which decides for itself whether to show, hide or wait again.
void CDataTipWindow::OnTimer(wxTimerEvent&)
{
    if (m_pTip)
        m_pTip->OnTimer();
}
