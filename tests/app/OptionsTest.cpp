/*
 * Exercises the saving and loading of the options held as members of CMainFrame.
 * CScopedMemorySettings supplies the store that SaveSettings writes and LoadSettings reads, so a
 * test can plant or inspect raw values between the two calls. A missing, malformed or out-of-range
 * value has to come back as the default, never as what the frame held before the load.
 */
#include "app/MainFrame.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

TEST(Options, FreshStoreGivesDefaultsAndSaveLoadRoundTrips)
{
    CScopedMemorySettings settings;
    CMainFrame defaults;
    CMainFrame loaded;
    // 77 is not the default, so the comparison below passes only if LoadSettings overwrites a
    // member that has no stored value.
    loaded.m_iGridSpacing = 77;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_iGridSpacing, defaults.m_iGridSpacing);
    EXPECT_EQ(loaded.m_iForceDisplayUnits, 2);
    EXPECT_DOUBLE_EQ(loaded.m_dForcesSafetyFactor, 5.0);

    CMainFrame changed;
    changed.m_bShowGrid = 1;
    changed.m_iForceDisplayUnits = 1;
    // The factor is stored as text with one decimal: 7.26 becomes "7.3", and the reload yields
    // 7.3, not 7.26.
    changed.m_dForcesSafetyFactor = 7.26;
    changed.m_iGridSpacing = 10;
    changed.m_bShowScreenTips = 0;
    changed.SaveSettings();
    EXPECT_EQ(settings.Store().GetString("Settings", "Forces Safety Factor", ""), "7.3");
    EXPECT_EQ(settings.Store().GetInt("Settings", "Show ScreenTips", -1), 0);

    CMainFrame back;
    back.LoadSettings();
    EXPECT_EQ(back.m_bShowGrid, 1);
    EXPECT_EQ(back.m_iForceDisplayUnits, 1);
    EXPECT_DOUBLE_EQ(back.m_dForcesSafetyFactor, 7.3);
    EXPECT_EQ(back.m_iGridSpacing, 10);
    EXPECT_EQ(back.m_bShowScreenTips, 1);   // always on after a load
}

TEST(Options, StoredValuesOutsideTheirRangeLoadTheDefault)
{
    CScopedMemorySettings settings;
    CSettingsStore& s = settings.Store();
    s.SetInt("Settings", "Force Display Units", 7);
    s.SetInt("Settings", "Force Label What", -1);
    s.SetInt("Settings", "Show Grid", 2);
    // Text without a number counts as unusable just as an out-of-range integer does, and gives 5.
    s.SetString("Settings", "Grid Spacing", "lots");
    s.SetString("Settings", "Forces Safety Factor", "nan");
    CMainFrame f;
    f.LoadSettings();
    EXPECT_EQ(f.m_iForceDisplayUnits, 2);
    EXPECT_EQ(f.m_iForceLabelWhat, 1);
    EXPECT_EQ(f.m_bShowGrid, 0);
    EXPECT_EQ(f.m_iGridSpacing, 5);
    EXPECT_DOUBLE_EQ(f.m_dForcesSafetyFactor, 5.0);
}

TEST(Options, SafetyFactorIsReadByItsLeadingNumber)
{
    struct Case { const char* stored; double loaded; };
    // Both ends of the range 1 to 100 are accepted; 0.5 and 100.1 fall outside it. Leading blanks
    // and trailing words are ignored, and 1e400, too large for a double, ends as the default 5.0.
    const Case cases[] = {
        {"7.5", 7.5}, {" 12.0 and more", 12.0}, {"1.0", 1.0}, {"100", 100.0},
        {"0.5", 5.0}, {"100.1", 5.0}, {"abc", 5.0}, {"", 5.0}, {"inf", 5.0}, {"1e400", 5.0},
    };
    for (const Case& c : cases)
    {
        CScopedMemorySettings settings;
        settings.Store().SetString("Settings", "Forces Safety Factor", c.stored);
        CMainFrame f;
        f.LoadSettings();
        EXPECT_DOUBLE_EQ(f.m_dForcesSafetyFactor, c.loaded) << c.stored;
    }
}
