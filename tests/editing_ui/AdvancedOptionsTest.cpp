// The Advanced Options' restore of the default settings and its window presets.
#include "items/ItemTestWorld.h"

#include "editing_ui/AdvancedOptions.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(AdvancedOptions, RestoreEmptiesTheSettingsAndKeepsTheDialogsOwnValues)
{
    kvtest::ItemTestWorld w;
    GetSettings().SetInt("Settings", "Selection Pane Rope Dots", 1);
    GetSettings().SetInt("Settings", "Options Last Page", 1);
    w.frame.m_bEnableSounds = 0;
    w.frame.SaveSettings();
    CAdvancedOptions options(&w.frame, true);
    options.m_bRestoreDefaults = 1;
    options.m_bDebugCalculations = 1;
    EXPECT_TRUE(options.Apply());
    EXPECT_FALSE(GetSettings().HasValue("Settings", "Selection Pane Rope Dots"));
    EXPECT_FALSE(GetSettings().HasValue("Settings", "Options Last Page"));
    EXPECT_EQ(w.frame.m_bEnableSounds, 1);
    EXPECT_EQ(w.frame.m_bShowDebugCalculations, 1);
}

TEST(AdvancedOptions, ConcealedOptionsChangeNothingAndTheSmallPresetWins)
{
    kvtest::ItemTestWorld w;
    w.frame.m_bShowDebugStatusbar = 1;
    {
        CAdvancedOptions options(&w.frame, false);
        options.m_bDebugStatusBar = 0;   // hidden: not stored
        EXPECT_TRUE(options.Apply());
        EXPECT_EQ(w.frame.m_bShowDebugStatusbar, 1);
    }
    CAdvancedOptions options(&w.frame, true);
    std::vector<std::pair<int, int>> sizes;
    options.m_fnSetMainWindowSize = [&](int iW, int iH, bool) { sizes.emplace_back(iW, iH); };
    options.m_bResize1920 = 1;
    options.m_bResize900 = 1;
    options.Apply();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(900, 675));
}

}
