#include "app/MainFrame.h"

#include "editing_ui/SelectionPane.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <cmath>

namespace {
const char* const kSection = "Settings";

// Stored values come from outside the program: one outside its range loads the default.
int ReadInt(const CSettingsStore& s, const char* name, int iDefault, int iMin, int iMax)
{
    const int v = s.GetInt(kSection, name, iDefault);
    return v < iMin || v > iMax ? iDefault : v;
}
int ReadFlag(const CSettingsStore& s, const char* name, int iDefault) { return ReadInt(s, name, iDefault, 0, 1); }
}

void CMainFrame::LoadSettings()
{
    CSettingsStore& s = GetSettings();
    m_bAutoUpdate = ReadFlag(s, "AutoUpdate", 1);
    m_bIgnoreGearOpening = ReadFlag(s, "Ignore Gear Opening", 0);
    m_bAlwaysDisplayStickRotator = ReadFlag(s, "Always Display Stick Rotator", 0);
    m_bSendErrorUsageInfo = ReadFlag(s, "Send error/usage info", 1);
    m_bEnableOpacityProperty = ReadFlag(s, "Enable Opacity Property", 0);
    m_bEnableRopeArrangementCommands = ReadFlag(s, "Enable Rope Arrangement Commands", 0);
    m_bEnableSounds = ReadFlag(s, "Enable Sounds", 1);
    m_iUndoOption = ReadInt(s, "Undo State", 1, 0, 2);
    m_bShowCopyright = ReadFlag(s, "Show Copyright", 1);
    m_bReverseShiftKeyDuringRotation = ReadFlag(s, "Reverse Shift Key During Rotation", 0);
    m_bShowTipOfDay = ReadFlag(s, "Show Tip Of Day", 1);
    m_iForceDisplayUnits = ReadInt(s, "Force Display Units", 2, 0, 2);
    m_bEnableFriction = ReadFlag(s, "Enable Friction", 0);
    m_bShowScreenTips = 1;
    m_bShowSafetyFactorInScreenTips = ReadFlag(s, "Show Safety Factor in ScreenTips", 1);
    m_bForcesSafetyCheck = ReadFlag(s, "Forces Safety Check", 1);
    m_dForcesSafetyFactor = ParseLeadingDouble(s.GetString(kSection, "Forces Safety Factor", "5.0"));
    // The Forces tab accepts 1.0 to 100.0; anything else was not written by the program.
    if (!std::isfinite(m_dForcesSafetyFactor) || m_dForcesSafetyFactor < 1.0 || m_dForcesSafetyFactor > 100.0)
        m_dForcesSafetyFactor = 5.0;
    m_iForceLabelWhat = ReadInt(s, "Force Label What", 1, 0, 2);
    m_bCalcHorizontalForces = ReadFlag(s, "Calc Horizontal Forces", 0);
    m_bShowDeprecatedGear = ReadFlag(s, "Show Deprecated Gear", 0);
    m_bHardwareGraphics = ReadFlag(s, "Hardware Graphics", 1);
    m_bShowDebugCalculations = ReadFlag(s, "Show Debug Calculations", 0);
    m_bShowDebugStatusbar = ReadFlag(s, "Show Debug Statusbar", 0);
    m_bEnableIndustryAdmin = ReadFlag(s, "Enable Industry Admin", 0);
    m_bShowRopeAngles = ReadFlag(s, "Show Rope Angles", 0);
    m_bShowRopeBenders = ReadFlag(s, "Show Rope Benders", 0);
    m_bShowGrid = ReadFlag(s, "Show Grid", 0);
    m_bSnapToGrid = ReadFlag(s, "Snap to Grid", 0);
    m_bShowRopeDimensions = ReadFlag(s, "Show Rope Dimensions", 0);
    m_bShowRopeLengths = ReadFlag(s, "Show Rope Lengths", 0);
    m_iLengthUnits = ReadInt(s, "Length Units", 0, 0, 1);
    m_iGridSpacing = ReadInt(s, "Grid Spacing", 5, 1, 500);
}

void CMainFrame::SaveSettings()
{
    CSettingsStore& s = GetSettings();
    s.SetInt(kSection, "AutoUpdate", m_bAutoUpdate);
    s.SetInt(kSection, "Ignore Gear Opening", m_bIgnoreGearOpening);
    s.SetInt(kSection, "Always Display Stick Rotator", m_bAlwaysDisplayStickRotator);
    s.SetInt(kSection, "Send error/usage info", m_bSendErrorUsageInfo);
    s.SetInt(kSection, "Enable Opacity Property", m_bEnableOpacityProperty);
    s.SetInt(kSection, "Enable Rope Arrangement Commands", m_bEnableRopeArrangementCommands);
    s.SetInt(kSection, "Enable Sounds", m_bEnableSounds);
    s.SetInt(kSection, "Undo State", m_iUndoOption);
    s.SetInt(kSection, "Show Copyright", m_bShowCopyright);
    s.SetInt(kSection, "Reverse Shift Key During Rotation", m_bReverseShiftKeyDuringRotation);
    s.SetInt(kSection, "Show Tip Of Day", m_bShowTipOfDay);
    s.SetInt(kSection, "Force Display Units", m_iForceDisplayUnits);
    s.SetInt(kSection, "Enable Friction", m_bEnableFriction);
    s.SetInt(kSection, "Show ScreenTips", m_bShowScreenTips);
    s.SetInt(kSection, "Show Safety Factor in ScreenTips", m_bShowSafetyFactorInScreenTips);
    s.SetInt(kSection, "Forces Safety Check", m_bForcesSafetyCheck);
    s.SetString(kSection, "Forces Safety Factor", FormatDouble(m_dForcesSafetyFactor, 1));
    s.SetInt(kSection, "Force Label What", m_iForceLabelWhat);
    s.SetInt(kSection, "Calc Horizontal Forces", m_bCalcHorizontalForces);
    s.SetInt(kSection, "Show Deprecated Gear", m_bShowDeprecatedGear);
    s.SetInt(kSection, "Hardware Graphics", m_bHardwareGraphics);
    s.SetInt(kSection, "Show Debug Calculations", m_bShowDebugCalculations);
    s.SetInt(kSection, "Show Debug Statusbar", m_bShowDebugStatusbar);
    s.SetInt(kSection, "Enable Industry Admin", m_bEnableIndustryAdmin);
    s.SetInt(kSection, "Show Rope Angles", m_bShowRopeAngles);
    s.SetInt(kSection, "Show Rope Benders", m_bShowRopeBenders);
    s.SetInt(kSection, "Show Grid", m_bShowGrid);
    s.SetInt(kSection, "Snap to Grid", m_bSnapToGrid);
    s.SetInt(kSection, "Show Rope Dimensions", m_bShowRopeDimensions);
    s.SetInt(kSection, "Show Rope Lengths", m_bShowRopeLengths);
    s.SetInt(kSection, "Length Units", m_iLengthUnits);
    s.SetInt(kSection, "Grid Spacing", m_iGridSpacing);
    s.Flush();
}

void CMainFrame::RefreshPropertiesPane() {}

void CMainFrame::UpdateSelectionPaneItems(int iItemToShow)
{
    if (m_pSelectionPane)
        m_pSelectionPane->UpdateItems(iItemToShow);
}
