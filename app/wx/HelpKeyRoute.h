#pragma once
// F1 in every top-level window the program opens other than the main frame, whose accelerator
// takes it to the view: the dialogs, the Gear Finder, the floating panes and GTK's own message
// boxes. Each opens, through the frame's one Help route, the page the window in front made
// current (its context's page when it made none).
#include <wx/eventfilter.h>

#include <functional>

class CMainFrameWindow;

class CHelpKeyRoute : public wxEventFilter
{
public:
    // Listens from now on, for wx's windows and for the message boxes GTK draws itself.
    explicit CHelpKeyRoute(std::function<CMainFrameWindow*()> fnMainWindow);
    ~CHelpKeyRoute() override;
    CHelpKeyRoute(const CHelpKeyRoute&) = delete;
    CHelpKeyRoute& operator=(const CHelpKeyRoute&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The Help of the window in front; false while there is no main frame to ask.
    bool OpenHelp();

private:
    std::function<CMainFrameWindow*()> m_fnMainWindow;
    unsigned m_uKeySignal = 0;
    unsigned long m_ulNativeHook = 0;
};
