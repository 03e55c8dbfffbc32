// The frame's hooks, named for the check of the program's wiring.
#include "app/MainFrame.h"

void CMainFrame::ForEachHook(const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const
{
    const auto hook = [&fn](const char* sName, const auto& f, bool bStandIn = false) {
        fn(sName, static_cast<bool>(f), bStandIn);
    };
    hook("m_fnDocumentReplaced", m_fnDocumentReplaced);
    hook("m_fnRunZoomDialog", m_fnRunZoomDialog);
    hook("m_fnRunRopeLengthDialog", m_fnRunRopeLengthDialog);
    hook("m_fnNow", m_fnNow, true);
    hook("m_fnToolsGearBuilder", m_fnToolsGearBuilder);
    hook("m_fnToolsGearFinder", m_fnToolsGearFinder);
    hook("m_fnToolsGearManager", m_fnToolsGearManager);
    hook("m_fnRunGearReport", m_fnRunGearReport);
    hook("m_fnShowGearFinder", m_fnShowGearFinder);
    hook("m_fnShowInsertGallery", m_fnShowInsertGallery);
    hook("m_fnStatusTextsChanged", m_fnStatusTextsChanged);
    hook("m_fnStartHoldTimer", m_fnStartHoldTimer);
    hook("m_fnStopHoldTimer", m_fnStopHoldTimer);
    hook("m_fnOpenBrowser", m_fnOpenBrowser);
    hook("m_fnStatusBarChanged", m_fnStatusBarChanged);
    hook("m_fnRunDialogCommand", m_fnRunDialogCommand);
    hook("m_fnHasGearToImport", m_fnHasGearToImport);
    hook("m_fnRunUpdateDialog", m_fnRunUpdateDialog);
    hook("m_fnRunGearImporter", m_fnRunGearImporter);
}
