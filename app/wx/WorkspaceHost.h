#pragma once
// The frame's centre: the workspace window, with the splash in its place while the program
// starts. CreateWorkspaceWindow is the one place that picks the workspace window's class.
#include <wx/panel.h>
#include <wx/timer.h>

class CSplashScreen;
class wxActivateEvent;
class CToskerView;

wxWindow* CreateWorkspaceWindow(wxWindow* pParent, CToskerView* pView);

class CWorkspaceHost : public wxPanel
{
public:
    CWorkspaceHost(wxWindow* pParent, CToskerView* pView, CSplashScreen* pSplash);
    ~CWorkspaceHost() override;

    wxWindow* GetWorkspaceWindow() const { return m_pWorkspace; }
    wxWindow* GetSplashWindow() const { return m_pSplashWindow; }
    // Shows the splash or the workspace, whichever the splash's state asks for, and repaints.
    void FollowSplash();
    // Turns the splash on, painted by the splash window's own drawing layer.
    void ShowSplash();

    // The frame's activation: the workspace's keyboard comes back (the frame binds it).
    void OnFrameActivated(wxActivateEvent& event);

private:
    wxWindow* CentreWindow() const;
    bool HoldsFrameKeyboard(wxWindow* pFocus) const;

    CSplashScreen* m_pSplash;
    wxWindow* m_pWorkspace = nullptr;
    wxWindow* m_pSplashWindow = nullptr;
    class CSplashWindow* m_pSplashPainter = nullptr;
    // Finishes a splash hide that waits for the splash's two seconds.
    wxTimer m_oHideTimer;
};
