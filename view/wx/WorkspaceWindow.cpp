#include "view/wx/WorkspaceWindow.h"

#include "items/ToolTypes.h"
#include "view/wx/WorkspaceInput.h"
#include "view/wx/WxSoundPlayer.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <dlfcn.h>

#include <memory>

namespace {
constexpr long WORKSPACE_STYLE = wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE;

// GTK draws scroll bars as thin overlays that show only while the pointer is near them; the
// workspace keeps its bars in view, as a map of where the visible part lies. The call is looked
// up in the toolkit already loaded, so that no toolkit header is needed.
void KeepScrollBarsShown(wxWindow& window)
{
#ifdef __WXGTK__
    using SetOverlay = void (*)(void*, int);
    static const auto s_pSetOverlay =
        reinterpret_cast<SetOverlay>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    // A window with scroll bars is a scrolled window in GTK.
    if (s_pSetOverlay && window.GetHandle())
        s_pSetOverlay(window.GetHandle(), 0);
#else
    (void)window;
#endif
}

CSize ClientSizeOf(const wxWindow& window)
{
    const wxSize s = window.GetClientSize();
    return CSize(s.GetWidth(), s.GetHeight());
}
}

CWorkspaceWindow::CWorkspaceWindow(wxWindow* pParent, CToskerView* pView)
    : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, WORKSPACE_STYLE, "Workspace"), m_pView(pView)
{
    // Every paint clears and draws the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    KeepScrollBarsShown(*this);
    InstallWxSoundPlayer();
    if (m_pView)
    {
        m_pView->SetWindowSite(this);
        m_pView->SetWindowState(true, ClientSizeOf(*this));
    }
    Bind(wxEVT_PAINT, &CWorkspaceWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &CWorkspaceWindow::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &CWorkspaceWindow::OnMouseWheel, this);
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CWorkspaceWindow::OnScroll, this);
    BindMouse();
    InstallImageServices();
    BindKeys();
    // Until a document sets them, the bars show the whole workspace at its start.
    SetScrollBar(true, 0, 0, WORKSPACE_SIZE);
    SetScrollBar(false, 0, 0, WORKSPACE_SIZE);
}

CWorkspaceWindow::~CWorkspaceWindow()
{
    if (m_pBackBuffer)
        cairo_surface_destroy(m_pBackBuffer);
    RemoveImageServices();
    if (m_pView && m_pView->GetWindowSite() == this)
    {
        m_pView->SetWindowSite(nullptr);
        m_pView->SetWindowState(false, CSize());
        if (m_pView->m_pMouseWindow == this)
            m_pView->m_pMouseWindow = nullptr;
        // The drawing layer keeps no context of a window that is gone.
        m_pView->m_oGraphics.SetWindowContext(nullptr);
    }
}

void CWorkspaceWindow::InvalidateClient() { Refresh(false); }

void CWorkspaceWindow::InvalidateArea(const CRect& rClient)
{
    const wxRect r(rClient.left, rClient.top, rClient.Width(), rClient.Height());
    Refresh(false, &r);
}

void CWorkspaceWindow::UpdateNow()
{
    Refresh(false);
    Update();
}

void CWorkspaceWindow::SetScrollBar(bool bVertical, int iPosition, int iPage, int iRange)
{
    SetScrollbar(bVertical ? wxVERTICAL : wxHORIZONTAL, iPosition, iPage, iRange, true);
}

void CWorkspaceWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    std::unique_ptr<wxGraphicsContext> pContext(wxGraphicsContext::Create(dc));
    auto* pCairo = pContext ? static_cast<cairo_t*>(pContext->GetNativeContext()) : nullptr;
    if (!m_pView || !m_pView->m_bInitialized || !pCairo)
    {
        // Nothing of the workspace to show yet; the area is not left undrawn.
        dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : *wxWHITE));
        dc.Clear();
        return;
    }
    CGraphics& g = m_pView->m_oGraphics;
    // The target must exist before it can take this paint's context.
    if (!g.m_pRenderTarget)
        m_pView->InitializeGraphics();
    cairo_t* pBuffer = OpenBackBuffer(pCairo);
    g.SetWindowContext(pBuffer ? pBuffer : pCairo);
    m_pView->OnDraw();
    g.SetWindowContext(nullptr);
    if (pBuffer)
    {
        cairo_destroy(pBuffer);
        cairo_surface_flush(m_pBackBuffer);
        cairo_save(pCairo);
        cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(pCairo, m_pBackBuffer, 0, 0);
        cairo_paint(pCairo);
        cairo_restore(pCairo);
    }
    // A box shown now would run an event loop inside the paint: it waits until the paint is done.
    if (m_pView->HasDeferredReports() && !m_bReportsPending)
    {
        m_bReportsPending = true;
        CallAfter([this] {
            m_bReportsPending = false;
            if (m_pView)
                m_pView->ShowDeferredReports();
        });
    }
}

cairo_t* CWorkspaceWindow::OpenBackBuffer(cairo_t* pWindow)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return nullptr;
    // A screen of more device pixels than the window's own is drawn on directly, at its finer
    // pixels.
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(cairo_get_target(pWindow), &sx, &sy);
    if (sx != 1.0 || sy != 1.0)
        return nullptr;
    if (m_pBackBuffer && (cairo_image_surface_get_width(m_pBackBuffer) != size.x ||
                          cairo_image_surface_get_height(m_pBackBuffer) != size.y))
    {
        cairo_surface_destroy(m_pBackBuffer);
        m_pBackBuffer = nullptr;
    }
    if (!m_pBackBuffer)
    {
        m_pBackBuffer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
        if (cairo_surface_status(m_pBackBuffer) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(m_pBackBuffer);
            m_pBackBuffer = nullptr;
            return nullptr;
        }
    }
    cairo_t* cr = cairo_create(m_pBackBuffer);
    // The drawing is limited to what the window system asked to have painted, as on the window.
    for (wxRegionIterator it(GetUpdateRegion()); it; ++it)
        cairo_rectangle(cr, it.GetX(), it.GetY(), it.GetW(), it.GetH());
    cairo_clip(cr);
    return cr;
}

void CWorkspaceWindow::OnSize(wxSizeEvent& event)
{
    if (m_pView)
    {
        m_pView->SetWindowState(true, ClientSizeOf(*this));
        // The pages of the bars follow the visible size.
        if (m_pView->m_bInitialized)
            m_pView->UpdateScrollBars();
    }
    Refresh(false);
    event.Skip();
}

void CWorkspaceWindow::OnScroll(wxScrollWinEvent& event)
{
    const int iCode = GetScrollCodeFromEventType(event.GetEventType());
    if (!m_pView || !m_pView->m_bInitialized || iCode < 0)
        return;
    if (event.GetOrientation() == wxVERTICAL)
        m_pView->OnVScroll(iCode, event.GetPosition());
    else
        m_pView->OnHScroll(iCode, event.GetPosition());
}

void CWorkspaceWindow::OnMouseWheel(wxMouseEvent& event)
{
    if (!m_pView || !m_pView->m_bInitialized)
        return;
    if (event.GetWheelRotation() == 0)
        return;
    const CWheelAction a = GetWheelAction(event.GetWheelRotation(), event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL,
                                          event.ControlDown(), event.ShiftDown());
    switch (a.kind)
    {
    case CWheelAction::SCROLL_SIDEWAYS:
        m_pView->OnMouseHWheel(a.iDelta);
        break;
    case CWheelAction::SCROLL:
        m_pView->OnMouseWheel(false, a.bShift, a.iDelta, CPoint(event.GetX(), event.GetY()));
        break;
    case CWheelAction::ZOOM:
    {
        // The turns of one burst arrive together; the first one zooms, once they are all in.
        if (m_bZoomPending)
            break;
        m_bZoomPending = true;
        const CPoint pt(event.GetX(), event.GetY());
        const int iDelta = a.iDelta;
        CallAfter([this, pt, iDelta] {
            m_bZoomPending = false;
            if (m_pView)
                m_pView->OnMouseWheel(true, false, iDelta, pt);
        });
        break;
    }
    }
}
