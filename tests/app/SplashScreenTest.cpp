#include "app/SplashScreen.h"

#include "rendering/Graphics.h"

#include <gtest/gtest.h>

namespace {

std::uint64_t g_ullNow = 0;
std::uint64_t Now() { return g_ullNow; }

struct SplashTest : ::testing::Test
{
    SplashTest()
    {
        g_ullNow = 1000;
        SetStopwatchClock(&Now);
        splash.m_fnStartHideTimer = [this](int ms) { timers.push_back(ms); };
        splash.m_fnRefresh = [this] { ++nRefreshed; };
    }
    ~SplashTest() override { SetStopwatchClock(nullptr); }

    CGraphics graphics;
    CSplashScreen splash;
    std::vector<int> timers;
    int nRefreshed = 0;
};

TEST_F(SplashTest, AnEarlyHideWaitsForTheTimerWithoutBlocking)
{
    splash.SetDisplay(true, &graphics);
    g_ullNow += 500;
    splash.SetDisplay(false, nullptr);
    // Still shown, with "Processing...", until the one-shot timer of the remaining 1.5 s fires.
    EXPECT_TRUE(splash.IsDisplayed());
    EXPECT_EQ(splash.GetText(), "Processing...");
    EXPECT_EQ(timers, std::vector<int>{1500});
    splash.Draw("Loading gear...");   // texts while waiting do not replace it
    EXPECT_EQ(splash.GetText(), "Processing...");
    splash.SetDisplay(false, nullptr);   // a second hide starts no second timer
    EXPECT_EQ(timers.size(), 1u);
    g_ullNow += 1500;
    splash.OnHideTimer();
    EXPECT_FALSE(splash.IsDisplayed());
    EXPECT_EQ(splash.m_pGraphics, nullptr);

    // Hiding a hidden splash does nothing and does not wait.
    splash.SetDisplay(false, nullptr);
    EXPECT_EQ(timers.size(), 1u);
}

TEST_F(SplashTest, ALateHideIsImmediateAndTwentySecondsEndIt)
{
    splash.SetDisplay(true, &graphics);
    g_ullNow += 2500;
    splash.SetDisplay(false, nullptr);
    EXPECT_FALSE(splash.IsDisplayed());
    EXPECT_TRUE(timers.empty());

    splash.SetDisplay(true, &graphics);
    splash.Draw("Loading gear...");
    EXPECT_EQ(splash.GetText(), "Loading gear...");
    g_ullNow += 20000;
    splash.Draw("Still loading");
    EXPECT_FALSE(splash.IsDisplayed());
    EXPECT_GT(nRefreshed, 0);
}

TEST_F(SplashTest, PlacementFollowsTheScreenAndTheView)
{
    // 1080 pixels: 410 of 685; 900 pixels: the 400-pixel floor; a low view limits it.
    splash.Place(CSize(1600, 902), 1080);
    EXPECT_NEAR(splash.m_dScale, 410.0 / 685, 1e-9);
    EXPECT_EQ(splash.m_ptImageCenter, CPoint(800, 451 - 123));
    EXPECT_EQ(splash.m_ptText, CPoint(800 - 136, 451 - 123 - 13));
    splash.Place(CSize(1600, 900), 900);
    EXPECT_NEAR(splash.m_dScale, 400.0 / 685, 1e-9);
    splash.Place(CSize(800, 400), 1080);
    EXPECT_NEAR(splash.m_dScale, 0.9 * 400 / 685, 1e-9);
}

}
