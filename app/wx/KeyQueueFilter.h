#pragma once
// Connects the platform's key queue to the real keyboard. While long work lets events through
// (the solver asks the queue between steps), every key goes into the queue instead of to the
// windows, and mouse presses are dropped, so that nothing else runs in the middle of the work.
// Any key also hides a data tip on screen.
#include <wx/eventfilter.h>

#include <functional>

class CKeyQueueFilter : public wxEventFilter
{
public:
    // Installs the filter and the key pump once, for the application's life.
    static void Install();
    static void Uninstall();
    // True while long work lets events through.
    static bool IsCollecting();
    // Lets waiting events in, keys going to the queue (the platform's pump).
    static void PumpKeys();
    // Called on every key event, whatever runs (the data tip hides).
    static std::function<void()> s_fnAnyKey;

    int FilterEvent(wxEvent& event) override;
};
