/*
 * Checks how the status bar's panes get their texts and colours. The first two tests fill a
 * CStatusBarModel directly and read its two arrays, which hold text and colour under the same pane
 * index. The progress test runs the stopwatch from a counter moved by hand, and the last test
 * reaches the model through a CMainFrame.
 */
#include "app/MainFrame.h"
#include "app/StatusBarModel.h"
#include "foundation/Stopwatch.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

std::uint64_t g_ullNow = 100;
std::uint64_t Now() { return g_ullNow; }

TEST(StatusBarModel, MemoryColoursAndTexts)
{
    struct Case
    {
        double dMB;
        bool bGearManager;
        COLORREF cr;
        const char* sText;
    };
    // The colour follows the exact value and the text the rounded one: 300.4 still reads "300 MB"
    // but is already orange. Above 800 the text gains " !", and with the gear manager the pane
    // turns grey while that mark stays.
    const Case cases[] = {
        {-1, false, SB_GREEN, "-1 MB"},       {300.0, false, SB_GREEN, "300 MB"},
        {300.4, false, SB_ORANGE, "300 MB"},  {600.0, false, SB_ORANGE, "600 MB"},
        {600.2, false, SB_RED, "600 MB"},     {800.0, false, SB_RED, "800 MB"},
        {800.1, false, SB_RED, "800 MB !"},   {900.0, true, SB_GREY, "900 MB !"},
    };
    for (const Case& c : cases)
    {
        CStatusBarModel m;
        m.ShowMemoryUsage(c.dMB, c.bGearManager);
        EXPECT_EQ(m.m_acrText[SBP_MEMORY], c.cr) << c.dMB;
        EXPECT_EQ(m.m_asText[SBP_MEMORY], c.sText) << c.dMB;
    }
}

TEST(StatusBarModel, ItemCountAndSafetyFactorPanes)
{
    struct Case
    {
        int iTotal;
        int iItems;
        int iSelected;
        COLORREF cr;
        const char* sText;
    };
    // Rope tails count towards the colour, not towards the number shown.
    const Case cases[] = {
        {1, 1, 0, SB_BLACK, "1 Item"},          {75, 70, 2, SB_BLACK, "70 Items (2 selected)"},
        {76, 60, 0, SB_ORANGE, "60 Items"},     {100, 99, 0, SB_ORANGE, "99 Items"},
        {101, 90, 1, SB_RED, "90 Items (1 selected)"}, {0, 0, 0, SB_BLACK, "0 Items"},
    };
    for (const Case& c : cases)
    {
        CStatusBarModel m;
        // The "!" at the end of "4.9 SF!" is a signal, not text: it is cut off and turns the pane
        // red.
        m.ShowItemCount("3:1 Ratio", "4.9 SF!", "1.2 kN", c.iTotal, c.iItems, c.iSelected);
        EXPECT_EQ(m.m_asText[SBP_GEAR_COUNT], c.sText);
        EXPECT_EQ(m.m_acrText[SBP_GEAR_COUNT], c.cr) << c.sText;
        EXPECT_EQ(m.m_asText[SBP_SAFETY_FACTOR], "4.9 SF");
        EXPECT_EQ(m.m_acrText[SBP_SAFETY_FACTOR], SB_RED);
        EXPECT_EQ(m.m_asText[SBP_MECHANICAL_ADVANTAGE], "3:1 Ratio");
    }
    CStatusBarModel m;
    m.ShowItemCount("", "12 SF", "", 3, 3, 0);
    EXPECT_EQ(m.m_acrText[SBP_SAFETY_FACTOR], SB_BLACK);
    EXPECT_EQ(m.m_asText[SBP_SAFETY_FACTOR], "12 SF");
}

TEST(StatusBarModel, AnIndeterminateBarMovesAtMostOnceAMillisecondAndCyclesBelowItsTop)
{
    SetStopwatchClock(&Now);
    CStatusBarModel m;
    m.StartProgress(0);
    EXPECT_TRUE(m.m_bProgressShown);
    EXPECT_EQ(m.m_iProgressMax, 100);
    // The clock stands still since StartProgress, so none of these 50 calls may move the bar.
    for (int i = 0; i < 50; ++i)
        m.StepProgress(7);
    EXPECT_EQ(m.m_iProgressPos, 0);
    for (int i = 1; i <= 81; ++i)
    {
        ++g_ullNow;
        m.StepProgress(0);
        m.StepProgress(0);
    }
    EXPECT_EQ(m.m_iProgressPos, 0);   // 80, then back to the start
    m.EndProgress();
    EXPECT_FALSE(m.m_bProgressShown);
    m.StartProgress(10);
    // With a real maximum the position is set at once, although the clock has not moved since the
    // last step.
    m.StepProgress(7);
    EXPECT_EQ(m.m_iProgressPos, 7);
    SetStopwatchClock(nullptr);
}

TEST(StatusBarModel, AFrameWithoutAnyDocumentStillShowsCountAndMemory)
{
    CScopedMemorySettings settings;
    CMainFrame frame;
    int iChanges = 0;
    frame.m_fnStatusBarChanged = [&] { ++iChanges; };
    frame.UpdateStatusBarStats();
    EXPECT_EQ(iChanges, 1);
    const CStatusBarModel& m = frame.GetStatusBarModel();
    EXPECT_EQ(m.m_asText[SBP_GEAR_COUNT], "0 Items");
    EXPECT_TRUE(m.m_asText[SBP_MECHANICAL_ADVANTAGE].empty());
    // The figure varies between runs, so only its unit is checked. Above 800 MB the text would end
    // in " !" instead.
    EXPECT_TRUE(m.m_asText[SBP_MEMORY].EndsWith(" MB"));
    EXPECT_GT(CMainFrame::GetMemoryUsed(), 0.0);
}

}
