#pragma once
// The Advanced Options dialog without its window: the support options copied from the main
// frame and what OK does with them (window presets, restoring the default settings, the gear
// and debugging switches). The presets go to the main window through CMainWindowLayout.

class CMainFrame;

class CAdvancedOptions
{
public:
    CAdvancedOptions(CMainFrame* pFrame, bool bShowAllOptions);

    bool m_bShowAllOptions;
    int m_bShowDeprecatedGear = 0;
    int m_bRestoreDefaults = 0;
    int m_bEnableIndustryAdmin = 0;
    int m_bDebugCalculations = 0;
    int m_bDebugStatusBar = 0;
    int m_iResizeCorner = 0;   // 0 top-left, 1 bottom-right
    int m_bResizePropertiesPane = 0;
    int m_bResize900 = 0;
    int m_bResize1280 = 0;
    int m_bResize1920 = 0;

    // OK; false when the dialog is to stay open.
    bool Apply();
    // Exports the website files of the gear catalogue.
    void ExportWebsiteFiles();

private:
    CMainFrame* m_pFrame;
};
