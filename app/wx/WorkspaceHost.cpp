#include "app/wx/WorkspaceHost.h"

#include "app/SplashScreen.h"
#include "rendering/Graphics.h"
#include "view/wx/WorkspaceWindow.h"

#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/timer.h>

// Paints the splash through its own drawing layer on the window's cairo context.
class CSplashWindow : public wxWindow
{
public:
    CSplashWindow(wxWindow* pParent, CSplashScreen* pSplash) : wxWindow(pParent, wxID_ANY), m_pSplash(pSplash)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_oGraphics.Initialize(CRect(0, 0, 1, 1), true);
        Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
        // A click on the splash sends it away (it still keeps its two seconds).
        for (const auto& t : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
            Bind(t, [this](wxMouseEvent& event) {
                if (m_pSplash->IsDisplayed())
                    m_pSplash->SetDisplay(false, nullptr);
                event.Skip();
            });
    }
    CGraphics m_oGraphics;

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
        if (!cr || size.x <= 0 || size.y <= 0)
            return;
        const int iDisplay = wxDisplay::GetFromWindow(this);
        const int iScreenHeight = wxDisplay(iDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(iDisplay)).GetGeometry().height;
        m_pSplash->Place(CSize(size.x, size.y), iScreenHeight);
        m_oGraphics.SetWindowContext(cr);
        m_oGraphics.ResizeTarget(size.x, size.y);
        m_oGraphics.BeginDrawing();
        if (m_pSplash->IsDisplayed())
            m_pSplash->Paint(m_oGraphics);
        else
            m_oGraphics.Clear(RGB(255, 255, 255));
        m_oGraphics.EndDrawing();
        m_oGraphics.SetWindowContext(nullptr);
    }

    CSplashScreen* m_pSplash;
};

wxWindow* CreateWorkspaceWindow(wxWindow* pParent, CToskerView* pView) { return new CWorkspaceWindow(pParent, pView); }

CWorkspaceHost::CWorkspaceHost(wxWindow* pParent, CToskerView* pView, CSplashScreen* pSplash)
    : wxPanel(pParent, wxID_ANY), m_pSplash(pSplash)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    m_pWorkspace = CreateWorkspaceWindow(this, pView);
    m_pSplashPainter = new CSplashWindow(this, pSplash);
    m_pSplashWindow = m_pSplashPainter;
    pSizer->Add(m_pWorkspace, 1, wxEXPAND);
    pSizer->Add(m_pSplashWindow, 1, wxEXPAND);
    SetSizer(pSizer);
    m_pSplashWindow->Hide();

    m_oHideTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_pSplash->OnHideTimer(); }, m_oHideTimer.GetId());
    m_pSplash->m_fnStartHideTimer = [this](int ms) { m_oHideTimer.StartOnce(ms); };
    m_pSplash->m_fnRefresh = [this] { FollowSplash(); };
}

CWorkspaceHost::~CWorkspaceHost()
{
    m_oHideTimer.Stop();
    m_pSplash->m_fnStartHideTimer = nullptr;
    m_pSplash->m_fnRefresh = nullptr;
    // The splash's drawing layer goes with its window.
    m_pSplash->m_bDisplay = false;
    m_pSplash->m_pGraphics = nullptr;
}

void CWorkspaceHost::ShowSplash()
{
    m_pSplash->SetDisplay(true, &m_pSplashPainter->m_oGraphics);
    FollowSplash();
}

void CWorkspaceHost::FollowSplash()
{
    const bool bSplash = m_pSplash->IsDisplayed();
    if (m_pSplashWindow->IsShown() != bSplash)
    {
        // The keyboard goes with the window that stands in the frame's centre: the toolkit takes
        // it from a window it hides and gives it to nobody, and a frame where nothing holds it
        // drops every key (a calculation's "press any key to cancel" among them). A text box or
        // a pane keeps the keyboard it has.
        const bool bCentreHadKeyboard = HoldsFrameKeyboard(wxWindow::FindFocus());
        m_pSplashWindow->Show(bSplash);
        m_pWorkspace->Show(!bSplash);
        Layout();
        if (bCentreHadKeyboard)
            CentreWindow()->SetFocus();
    }
    CentreWindow()->Refresh();
}

wxWindow* CWorkspaceHost::CentreWindow() const { return m_pSplash->IsDisplayed() ? m_pSplashWindow : m_pWorkspace; }

// True when the keyboard is in the centre (the workspace or the splash) or nowhere at all. In a
// dialog it stays there: the frame takes it back when it comes to the front again.
bool CWorkspaceHost::HoldsFrameKeyboard(wxWindow* pFocus) const
{
    return !pFocus || pFocus == m_pSplashWindow || pFocus == m_pWorkspace || m_pWorkspace->IsDescendant(pFocus);
}

void CWorkspaceHost::OnFrameActivated(wxActivateEvent& event)
{
    event.Skip();
    // Back in front with nothing holding the keyboard (it was in a window hidden meanwhile): the
    // centre takes it, as the toolkit gives it back to the widget that last had it.
    if (event.GetActive())
        CallAfter([this] {
            if (!wxWindow::FindFocus() && CentreWindow()->IsShownOnScreen())
                CentreWindow()->SetFocus();
        });
}
