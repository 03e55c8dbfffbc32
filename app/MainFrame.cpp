/*
 * Loads and saves the frame's options in the "Settings" section of the settings store. Two tables
 * tie each integer option's stored name to its member, default and range, and the same tables
 * drive both directions, so a new entry is loaded and saved without further code. The safety
 * factor is a decimal number kept as text, so it is handled by hand between the tables. Loading
 * replaces unusable values by defaults; saving writes the members as they stand.
 */
#include "app/MainFrame.h"

#include "app/ToskerApp.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "view/SelectionPane.h"

#include <cmath>
#include <iterator>

namespace {
const char* const kSection = "Settings";

struct IntOption
{
    // The stored key, spaces included: after a change here the user's earlier value is no longer
    // found and the default loads.
    const char* name;
    // A pointer to an int member, so on/off options must be declared int as well; a bool member
    // would not compile in the tables.
    int CMainFrame::*member;
    // Must itself lie within iMin..iMax, as it is assigned without a further test.
    int iDefault;
    int iMin;
    int iMax;
};

// Integer options in stored order; "Show ScreenTips" and "Forces Safety Factor" stand between
// the two groups.
const IntOption kOptionsBeforeSafetyFactor[] = {
    {"AutoUpdate", &CMainFrame::m_bAutoUpdate, 1, 0, 1},
    {"Ignore Gear Opening", &CMainFrame::m_bIgnoreGearOpening, 0, 0, 1},
    {"Always Display Stick Rotator", &CMainFrame::m_bAlwaysDisplayStickRotator, 0, 0, 1},
    {"Send error/usage info", &CMainFrame::m_bSendErrorUsageInfo, 1, 0, 1},
    {"Enable Opacity Property", &CMainFrame::m_bEnableOpacityProperty, 0, 0, 1},
    {"Enable Rope Arrangement Commands", &CMainFrame::m_bEnableRopeArrangementCommands, 0, 0, 1},
    {"Enable Sounds", &CMainFrame::m_bEnableSounds, 1, 0, 1},
    {"Undo State", &CMainFrame::m_iUndoOption, 1, 0, 2},
    {"Show Copyright", &CMainFrame::m_bShowCopyright, 1, 0, 1},
    {"Reverse Shift Key During Rotation", &CMainFrame::m_bReverseShiftKeyDuringRotation, 0, 0, 1},
    {"Show Tip Of Day", &CMainFrame::m_bShowTipOfDay, 1, 0, 1},
    {"Force Display Units", &CMainFrame::m_iForceDisplayUnits, 2, 0, 2},
    {"Enable Friction", &CMainFrame::m_bEnableFriction, 0, 0, 1},
    {"Show Safety Factor in ScreenTips", &CMainFrame::m_bShowSafetyFactorInScreenTips, 1, 0, 1},
    {"Forces Safety Check", &CMainFrame::m_bForcesSafetyCheck, 1, 0, 1},
};
// Ranges here include both ends. Grid Spacing starts at 1, so a stored 0 never becomes the spacing
// but loads as 5.
const IntOption kOptionsAfterSafetyFactor[] = {
    {"Force Label What", &CMainFrame::m_iForceLabelWhat, 1, 0, 2},
    {"Calc Horizontal Forces", &CMainFrame::m_bCalcHorizontalForces, 0, 0, 1},
    {"Show Deprecated Gear", &CMainFrame::m_bShowDeprecatedGear, 0, 0, 1},
    {"Hardware Graphics", &CMainFrame::m_bHardwareGraphics, 1, 0, 1},
    {"Show Debug Calculations", &CMainFrame::m_bShowDebugCalculations, 0, 0, 1},
    {"Show Debug Statusbar", &CMainFrame::m_bShowDebugStatusbar, 0, 0, 1},
    {"Enable Industry Admin", &CMainFrame::m_bEnableIndustryAdmin, 0, 0, 1},
    {"Show Rope Angles", &CMainFrame::m_bShowRopeAngles, 0, 0, 1},
    {"Show Rope Benders", &CMainFrame::m_bShowRopeBenders, 0, 0, 1},
    {"Show Grid", &CMainFrame::m_bShowGrid, 0, 0, 1},
    {"Snap to Grid", &CMainFrame::m_bSnapToGrid, 0, 0, 1},
    {"Show Rope Dimensions", &CMainFrame::m_bShowRopeDimensions, 0, 0, 1},
    {"Show Rope Lengths", &CMainFrame::m_bShowRopeLengths, 0, 0, 1},
    {"Length Units", &CMainFrame::m_iLengthUnits, 0, 0, 1},
    {"Grid Spacing", &CMainFrame::m_iGridSpacing, 5, 1, 500},
};

// Stored values come from outside the program: one outside its range loads the default.
void LoadOptions(CMainFrame& frame, const CSettingsStore& s, const IntOption* begin, const IntOption* end)
{
    for (const IntOption* o = begin; o != end; ++o)
    {
        const int v = s.GetInt(kSection, o->name, o->iDefault);
        // An outside value is not moved to the nearest limit: "Undo State" allows 0 to 2, and a
        // stored 7 loads as 1, not 2.
        frame.*(o->member) = v < o->iMin || v > o->iMax ? o->iDefault : v;
    }
}

// No range test here: a member set outside its range is stored as it is, and the next load turns
// it into the default.
void SaveOptions(const CMainFrame& frame, CSettingsStore& s, const IntOption* begin, const IntOption* end)
{
    for (const IntOption* o = begin; o != end; ++o)
        s.SetInt(kSection, o->name, frame.*(o->member));
}
}

// Every new frame starts on the program's preferences, one built by a test too, until its m_pPrefs
// is pointed elsewhere.
CMainFrame::CGearCatalogue::CGearCatalogue() : m_pPrefs(&theApp.m_oPrefs) {}

void CMainFrame::LoadSettings()
{
    CSettingsStore& s = GetSettings();
    LoadOptions(*this, s, std::begin(kOptionsBeforeSafetyFactor), std::end(kOptionsBeforeSafetyFactor));
    m_bShowScreenTips = 1;
    m_dForcesSafetyFactor = ParseLeadingDouble(s.GetString(kSection, "Forces Safety Factor", "5.0"));
    // The Forces options accept 1.0 to 100.0; anything else stored is not ours.
    if (!std::isfinite(m_dForcesSafetyFactor) || m_dForcesSafetyFactor < 1.0 || m_dForcesSafetyFactor > 100.0)
        m_dForcesSafetyFactor = 5.0;
    LoadOptions(*this, s, std::begin(kOptionsAfterSafetyFactor), std::end(kOptionsAfterSafetyFactor));
}

void CMainFrame::SaveSettings()
{
    CSettingsStore& s = GetSettings();
    SaveOptions(*this, s, std::begin(kOptionsBeforeSafetyFactor), std::end(kOptionsBeforeSafetyFactor));
    s.SetInt(kSection, "Show ScreenTips", m_bShowScreenTips);
    s.SetString(kSection, "Forces Safety Factor", FormatDouble(m_dForcesSafetyFactor, 1));
    SaveOptions(*this, s, std::begin(kOptionsAfterSafetyFactor), std::end(kOptionsAfterSafetyFactor));
    // Comes last so that it covers every value set above.
    s.Flush();
}

