// The main window's place between runs: shown maximised when it was closed so (or on a first
// start), with its restored size followed while it is not maximised and kept apart from the
// maximised state.
#include "app/wx/MainFrameWindow.h"

#include <wx/display.h>

#ifdef __WXGTK__
#include <dlfcn.h>

#include <cstring>
#endif

namespace {

// Whether a window manager answers maximise requests. Under a bare X server (the tests' Xvfb)
// none does; the toolkit's calls are looked up in the library wx already runs on.
bool HasWindowManager()
{
#ifdef __WXGTK__
    using Screen = void* (*)();
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Name = const char* (*)(void*);
    const auto pfnScreen = reinterpret_cast<Screen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    const auto pfnX11Type = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gdk_x11_screen_get_type"));
    const auto pfnIsA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto pfnName = reinterpret_cast<Name>(dlsym(RTLD_DEFAULT, "gdk_x11_screen_get_window_manager_name"));
    void* pScreen = pfnScreen ? pfnScreen() : nullptr;
    // Not X11 (a Wayland compositor always manages its windows), or no way to ask: assume one.
    if (!pScreen || !pfnX11Type || !pfnIsA || !pfnName || !pfnIsA(pScreen, pfnX11Type()))
        return true;
    const char* sName = pfnName(pScreen);
    return sName && std::strcmp(sName, "unknown") != 0;
#else
    return true;
#endif
}

wxRect WorkArea(const wxWindow* pWindow)
{
    const int iDisplay = wxDisplay::GetFromWindow(pWindow);
    return wxDisplay(iDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(iDisplay)).GetClientArea();
}

CRect ToCRect(const wxRect& rc) { return CRect(rc.x, rc.y, rc.GetRight() + 1, rc.GetBottom() + 1); }

}

void CMainFrameWindow::ShowPlaced(bool bFirstStart)
{
    // A restored window's moves and sizes are its restored place; a maximised one's are not.
    const auto follow = [this](wxEvent& event) {
        if (IsShown() && !IsFrameMaximized() && !IsIconized() && GetRect() != WorkArea(this))
            m_oPlacement.NoteRestored(ToCRect(GetRect()));
        event.Skip();
    };
    Bind(wxEVT_SIZE, follow);
    Bind(wxEVT_MOVE, follow);
    if (bFirstStart || m_oPlacement.m_bMaximized)
        MaximizeFrame();
    Show();
    Update();
}

void CMainFrameWindow::MaximizeFrame()
{
    Maximize();
    if (HasWindowManager())
        return;
    m_bFillsWorkArea = true;
    SetSize(WorkArea(this));
}

bool CMainFrameWindow::IsFrameMaximized() const { return IsMaximized() || m_bFillsWorkArea; }
