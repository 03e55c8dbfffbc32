#pragma once
// Sees, while it lives, every event that reaches a window (its show and paints among them) and
// hands the window's top-level window over: a test reads what a window showed at the moment it
// showed it, however briefly it stood there.
#include "platform/KindCast.h"

#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace kve2e {

class CTopWindowEventWatch : public wxEventFilter
{
public:
    CTopWindowEventWatch() { wxEvtHandler::AddFilter(this); }
    ~CTopWindowEventWatch() override { wxEvtHandler::RemoveFilter(this); }
    CTopWindowEventWatch(const CTopWindowEventWatch&) = delete;
    CTopWindowEventWatch& operator=(const CTopWindowEventWatch&) = delete;

    int FilterEvent(wxEvent& event) final
    {
        auto* pWindow = KindCast<wxWindow>(event.GetEventObject());
        if (wxWindow* pTop = pWindow ? wxGetTopLevelParent(pWindow) : nullptr)
            OnTopWindowEvent(pTop);
        return Event_Skip;
    }

protected:
    virtual void OnTopWindowEvent(wxWindow* pTop) = 0;
};

} // namespace kve2e
