/*
 * Carries the support options between the main frame and the dialog. The constructor copies the
 * frame's switches, the dialog changes the copies, and Apply compares them with the frame and
 * writes them back. PostMsg answers true when its condition fails, so a check on it leaves the
 * function.
 */
#include "editing_ui/AdvancedOptions.h"

#include "editing_ui/MainWindowLayout.h"

#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "gear_library/FrameGear.h"
#include "gear_library/WebsiteExporter.h"
#include "platform/Settings.h"

CAdvancedOptions::CAdvancedOptions(CMainFrame* pFrame, bool bShowAllOptions)
    : m_bShowAllOptions(bShowAllOptions), m_pFrame(pFrame)
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "", 1, "", true))
        return;
    m_pFrame->ClearStatusBarText(true);
    m_bShowDeprecatedGear = m_pFrame->m_bShowDeprecatedGear;
    m_bEnableIndustryAdmin = m_pFrame->m_bEnableIndustryAdmin;
    m_bDebugCalculations = m_pFrame->m_bShowDebugCalculations;
    m_bDebugStatusBar = m_pFrame->m_bShowDebugStatusbar;
}

bool CAdvancedOptions::Apply()
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "", 1, "", true))
        return true;
    CMainFrame& f = *m_pFrame;
    CMainWindowLayout& layout = GetMainWindowLayout();
    if (m_bResizePropertiesPane)
        layout.ResizePropertiesPane();
    // Ticking both 1920 and 1280 gives one call, for 1920.
    if (m_bResize1920)
        layout.SetMainWindowSize(1920, 1080, m_iResizeCorner != 0);
    else if (m_bResize1280)
        layout.SetMainWindowSize(1280, 720, m_iResizeCorner != 0);
    // 900 by 675 wins when ticked with another preset.
    if (m_bResize900)
        layout.SetMainWindowSize(900, 675, m_iResizeCorner != 0);
    if (m_bRestoreDefaults)
    {
        // Done before the switches below, so they are compared with the values just reloaded, not
        // with those the dialog started from.
        GetSettings().DeleteSection("Settings");
        f.LoadSettings();
    }
    bool bReloadGear = false;
    if (m_bShowDeprecatedGear != f.m_bShowDeprecatedGear)
    {
        f.m_bShowDeprecatedGear = m_bShowDeprecatedGear;
        bReloadGear = true;
    }
    if (m_bShowAllOptions)
    {
        f.m_bEnableIndustryAdmin = m_bEnableIndustryAdmin;
        f.m_bShowDebugCalculations = m_bDebugCalculations;
        f.m_bShowDebugStatusbar = m_bDebugStatusBar;
    }
    // Loading waits until the debugging switches are stored too, and happens only when the
    // deprecated-gear switch really changed.
    if (bReloadGear)
    {
        if (PostMsg(f.GetActiveView() != nullptr, "pView is null.", "", 1, "", true))
            return false;
        LoadGear(f);
    }
    return true;
}

void CAdvancedOptions::ExportWebsiteFiles()
{
    CWebsiteExporter exporter;
    exporter.ExportAll();
}
