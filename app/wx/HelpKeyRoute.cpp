#include "app/wx/HelpKeyRoute.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"

#include <wx/event.h>
#include <wx/toplevel.h>

#include <dlfcn.h>
#include <glib-object.h>

namespace {
constexpr guint kKeyF1 = 0xFFBE;
// Shift, Control, Alt, Super, Hyper and Meta make another key of F1; Caps and Num Lock do not.
constexpr guint kModifierMask = (1u << 0) | (1u << 2) | (1u << 3) | (1u << 26) | (1u << 27) | (1u << 28);

using GetTypeFn = GType (*)();
using EventFieldFn = gboolean (*)(const void* pEvent, guint* pValue);

template <class T>
T GtkFunction(const char* sName)
{
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, sName));
}

// GTK draws its message boxes itself and wx hears none of their keys, so their F1 is heard on
// GTK's own key signal. Other windows are wx's and reach the filter.
gboolean OnNativeKeyPress(GSignalInvocationHint*, guint nValues, const GValue* pValues, gpointer pRoute)
{
    static const auto pfnBoxType = GtkFunction<GetTypeFn>("gtk_message_dialog_get_type");
    static const auto pfnKeyval = GtkFunction<EventFieldFn>("gdk_event_get_keyval");
    static const auto pfnState = GtkFunction<EventFieldFn>("gdk_event_get_state");
    if (nValues < 2 || !pfnBoxType || !pfnKeyval || !pfnState || !G_VALUE_HOLDS_OBJECT(&pValues[0]))
        return TRUE;
    auto* pInstance = static_cast<GTypeInstance*>(g_value_get_object(&pValues[0]));
    const void* pEvent = G_VALUE_HOLDS_BOXED(&pValues[1]) ? g_value_get_boxed(&pValues[1]) : nullptr;
    guint uKey = 0;
    guint uState = 0;
    if (pInstance && pEvent && g_type_check_instance_is_a(pInstance, pfnBoxType()) && pfnKeyval(pEvent, &uKey) &&
        uKey == kKeyF1 && pfnState(pEvent, &uState) && !(uState & kModifierMask))
        static_cast<CHelpKeyRoute*>(pRoute)->OpenHelp();
    return TRUE;   // stays installed
}
}

CHelpKeyRoute::CHelpKeyRoute(std::function<CMainFrameWindow*()> fnMainWindow) : m_fnMainWindow(std::move(fnMainWindow))
{
    wxEvtHandler::AddFilter(this);
    static const auto pfnWidgetType = GtkFunction<GetTypeFn>("gtk_widget_get_type");
    if (!pfnWidgetType)
        return;
    // The signal is known once the widget class is.
    gpointer pClass = g_type_class_ref(pfnWidgetType());
    m_uKeySignal = g_signal_lookup("key-press-event", pfnWidgetType());
    if (m_uKeySignal)
        m_ulNativeHook = g_signal_add_emission_hook(m_uKeySignal, 0, OnNativeKeyPress, this, nullptr);
    g_type_class_unref(pClass);
}

CHelpKeyRoute::~CHelpKeyRoute()
{
    wxEvtHandler::RemoveFilter(this);
    if (m_ulNativeHook)
        g_signal_remove_emission_hook(m_uKeySignal, m_ulNativeHook);
}

int CHelpKeyRoute::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR_HOOK)
        return Event_Skip;
    const auto& key = static_cast<const wxKeyEvent&>(event);
    if (key.GetKeyCode() != WXK_F1 || key.HasAnyModifiers())
        return Event_Skip;
    auto* pWindow = wxDynamicCast(event.GetEventObject(), wxWindow);
    CMainFrameWindow* pMain = m_fnMainWindow ? m_fnMainWindow() : nullptr;
    // The main frame's own F1 is its accelerator's: the view's help on the task at hand.
    if (!pWindow || !pMain || wxGetTopLevelParent(pWindow) == pMain)
        return Event_Skip;
    return OpenHelp() ? Event_Processed : Event_Skip;
}

bool CHelpKeyRoute::OpenHelp()
{
    CMainFrameWindow* pMain = m_fnMainWindow ? m_fnMainWindow() : nullptr;
    if (!pMain)
        return false;
    pMain->GetMainFrame().ShowHelp(wxString());
    return true;
}
