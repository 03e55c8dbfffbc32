// The Advanced Options' restore of the default settings and its window presets.
#include "items/ItemTestWorld.h"

#include "editing_ui/AdvancedOptions.h"
#include "editing_ui/MainWindowLayout.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The main window's layout requests of one test, in order.
struct LayoutRecorder : CMainWindowLayout
{
    // SetMainWindowLayout hands back the layout installed before, and the destructor puts it back.
    // Recorders that overlap must therefore end in reverse order, or a finished one stays
    // installed.
    LayoutRecorder() : pPrevious(SetMainWindowLayout(this)) {}
    ~LayoutRecorder() override { SetMainWindowLayout(pPrevious); }
    CMainWindowLayout* pPrevious;
    void ResizePropertiesPane() override { calls.push_back("properties pane"); }
    void SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight) override
    {
        // Size and corner go into one string, so 1920, 1080, true gives "1920x1080 bottom right"
        // and a single comparison checks values and order together.
        calls.push_back(std::to_string(iWidth) + "x" + std::to_string(iHeight) + (bBottomRight ? " bottom right" : ""));
    }
    std::vector<std::string> calls;
};

TEST(AdvancedOptions, RestoreEmptiesTheSettingsAndKeepsTheDialogsOwnValues)
{
    kvtest::ItemTestWorld w;
    GetSettings().SetInt("Settings", "Selection Pane Rope Dots", 1);
    GetSettings().SetInt("Settings", "Options Last Page", 1);
    // Saved as off first, so the 1 expected after Apply can only come from the restored defaults.
    w.frame.m_bEnableSounds = 0;
    w.frame.SaveSettings();
    CAdvancedOptions options(&w.frame, true);
    options.m_bRestoreDefaults = 1;
    // Ticked in the same run as the restore: the dialog's own value has to outlast the emptied
    // settings.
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
    LayoutRecorder layout;
    CAdvancedOptions options(&w.frame, true);
    options.m_bResizePropertiesPane = 1;
    options.m_bResize1920 = 1;
    options.m_bResize900 = 1;
    options.m_iResizeCorner = 1;
    options.Apply();
    // Both size presets are ticked and both are requested. The small one wins only because it
    // comes last, so the order of the calls matters here.
    EXPECT_EQ(layout.calls,
              (std::vector<std::string>{"properties pane", "1920x1080 bottom right", "900x675 bottom right"}));
}

}
