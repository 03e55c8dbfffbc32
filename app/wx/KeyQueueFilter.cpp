#include "app/wx/KeyQueueFilter.h"

#include "platform/KeyQueue.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <memory>

namespace {
std::unique_ptr<CKeyQueueFilter> g_pFilter;
int g_iCollecting = 0;

bool IsKeyEvent(wxEventType t)
{
    return t == wxEVT_CHAR_HOOK || t == wxEVT_KEY_DOWN || t == wxEVT_KEY_UP || t == wxEVT_CHAR;
}

bool IsMousePress(wxEventType t)
{
    return t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_UP || t == wxEVT_LEFT_DCLICK || t == wxEVT_RIGHT_DOWN ||
           t == wxEVT_RIGHT_UP || t == wxEVT_RIGHT_DCLICK || t == wxEVT_MIDDLE_DOWN || t == wxEVT_MIDDLE_UP ||
           t == wxEVT_MOUSEWHEEL;
}

// The character a key types, 0 for none. Escape, Enter, Tab and Backspace type their control
// characters, as the cancel notes ("press any key to cancel") promise them an answer.
wchar_t TypedCharacter(const wxKeyEvent& key)
{
    if (key.ControlDown() || key.AltDown())
        return 0;
    switch (key.GetKeyCode())
    {
    case WXK_ESCAPE: return 27;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return 13;
    case WXK_TAB:
    case WXK_NUMPAD_TAB: return 9;
    case WXK_BACK: return 8;
    default: break;
    }
    const wxChar c = key.GetUnicodeKey();
    if (c == WXK_NONE || c < 32 || c == 127)
        return 0;
    return key.ShiftDown() || c < 'A' || c > 'Z' ? static_cast<wchar_t>(c) : static_cast<wchar_t>(c - 'A' + 'a');
}
}

std::function<void()> CKeyQueueFilter::s_fnAnyKey;

void CKeyQueueFilter::Install()
{
    if (g_pFilter)
        return;
    g_pFilter = std::make_unique<CKeyQueueFilter>();
    wxEvtHandler::AddFilter(g_pFilter.get());
    KvSetKeyPump(&CKeyQueueFilter::PumpKeys);
}

void CKeyQueueFilter::Uninstall()
{
    if (!g_pFilter)
        return;
    KvSetKeyPump(nullptr);
    wxEvtHandler::RemoveFilter(g_pFilter.get());
    g_pFilter.reset();
}

bool CKeyQueueFilter::IsCollecting() { return g_iCollecting > 0; }

void CKeyQueueFilter::PumpKeys()
{
    if (!wxTheApp || g_iCollecting > 0)
        return;
    // Work started before the main loop (a file opened at start-up) has no loop yet: one is
    // made for the while.
    std::unique_ptr<wxEventLoopBase> pTemporary;
    std::unique_ptr<wxEventLoopActivator> pActivator;
    wxEventLoopBase* pLoop = wxEventLoopBase::GetActive();
    if (!pLoop)
    {
        pTemporary.reset(wxTheApp->GetTraits()->CreateEventLoop());
        pActivator = std::make_unique<wxEventLoopActivator>(pTemporary.get());
        pLoop = pTemporary.get();
    }
    if (pLoop->IsYielding())
        return;
    ++g_iCollecting;
    pLoop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
    --g_iCollecting;
}

int CKeyQueueFilter::FilterEvent(wxEvent& event)
{
    const wxEventType t = event.GetEventType();
    if (IsKeyEvent(t) && s_fnAnyKey)
        s_fnAnyKey();
    if (g_iCollecting == 0)
        return Event_Skip;
    if (IsMousePress(t))
        return Event_Processed;
    if (!IsKeyEvent(t))
        return Event_Skip;
    // A key going down is taken at the frame's hook (which GTK sends first; swallowed, no other
    // key event follows), or else as a key going down; a key that types a character without Ctrl
    // or Alt counts as a typed character.
    const auto& key = static_cast<const wxKeyEvent&>(event);
    KvKeyMessage msg;
    if (t == wxEVT_CHAR_HOOK || t == wxEVT_KEY_DOWN || t == wxEVT_CHAR)
    {
        const wchar_t c = TypedCharacter(key);
        if (c != 0)
        {
            msg.bCharacter = true;
            msg.cChar = c;
        }
        else
            msg.iKeyCode = key.GetKeyCode();
    }
    else
        msg.iKeyCode = key.GetKeyCode();
    KvQueueKeyMessage(msg);
    return Event_Processed;
}
