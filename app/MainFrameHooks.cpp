// The frame's hooks, named for the check of the program's wiring.
#include "app/MainFrame.h"

void CMainFrame::ForEachHook(const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const
{
    const auto hook = [&fn](const char* sName, const auto& f, bool bStandIn = false) {
        fn(sName, static_cast<bool>(f), bStandIn);
    };
    hook("m_fnDocumentReplaced", m_fnDocumentReplaced);
    hook("m_fnNow", m_fnNow, true);
    hook("m_fnStatusTextsChanged", m_fnStatusTextsChanged);
    hook("m_fnStartHoldTimer", m_fnStartHoldTimer);
    hook("m_fnStopHoldTimer", m_fnStopHoldTimer);
    hook("m_fnStatusBarChanged", m_fnStatusBarChanged);
}
