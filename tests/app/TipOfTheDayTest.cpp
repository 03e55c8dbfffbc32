// The tips file, the tip shown and the numbers kept between runs; the About box's texts.
#include "app/AboutBox.h"
#include "app/MainFrame.h"
#include "app/TipOfTheDay.h"
#include "foundation/BuildDate.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

// Three kinds of line: plain text, a topic in angle brackets, and brackets in the wrong order,
// which are ordinary text. The doubled backslash puts a literal \n into the tip, which parsing
// turns into a line break.
const char* const kTips = "First tip\n"
                          "intro <page.php>more\\nlines\n"
                          "b > a < c\n";

struct TipWorld
{
    int Stored(const char* sName, int iDefault = -99)
    {
        // The default of -99 keeps a missing entry apart from a stored 0 or 1.
        return GetSettings().GetInt("Settings", sName, iDefault);
    }
    CScopedMemorySettings settings;
    CMainFrame frame;
};

TEST(TipOfTheDay, LinesKeepTheirEndAndATopicNamesTheHelpPage)
{
    const auto lines = SplitTipLines("one\r\ntwo\nthree");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one\n");
    EXPECT_EQ(lines[2], "three");

    // What stands before the bracket is dropped, the bracket's content becomes the help page, and
    // a hint about the Help button is added.
    const CTip topic = ParseTipLine("intro <page.php>more\\nlines\n");
    EXPECT_EQ(topic.m_sTopic, "page.php");
    EXPECT_EQ(topic.m_sText, "more\nlines\n\nClick the Help button for information on this tip.");
    const CTip whole = ParseTipLine("b > a < c\n");
    EXPECT_TRUE(whole.m_sTopic.empty());
    EXPECT_EQ(whole.m_sText, "b > a < c\n");

    // A line beyond the buffer is cut, its line end kept.
    const auto cut = SplitTipLines(std::string(500, 'x') + "\n");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].length(), MAX_TIP_LINE);
}

TEST(TipOfTheDay, StepsThroughTheTipsAndWrapsPastTheLast)
{
    TipWorld w;
    {
        // The inner block ends the object's life before the stored number is read, because the
        // number is written only by then. From tip 0 three steps go 1, 2, 0, so 1 is kept for the
        // next run.
        CTipOfTheDay tips(&w.frame);
        tips.OpenBytes(kTips);
        EXPECT_EQ(tips.GetTipNumber(), 0);
        EXPECT_FALSE(tips.IsPreviousEnabled());
        EXPECT_FALSE(tips.IsHelpEnabled());
        tips.Next();
        EXPECT_TRUE(tips.IsPreviousEnabled());
        EXPECT_TRUE(tips.IsHelpEnabled());
        EXPECT_EQ(w.frame.m_sCurrentHelpURL, "page.php");
        tips.Next();
        EXPECT_TRUE(w.frame.m_sCurrentHelpURL.empty());
        tips.Next();   // past the last: the first again
        EXPECT_EQ(tips.GetTipNumber(), 0);
    }
    EXPECT_EQ(w.Stored("Next Tip Of Day"), 1);
    EXPECT_TRUE(w.frame.m_sCurrentHelpURL.empty());
}

TEST(TipOfTheDay, AStoredNumberOutsideTheFileShowsTheFirstTip)
{
    // The file has tips 0 to 2, so 3 is the first number past its end. After the fallback to tip 0
    // the next number is 1.
    for (int iStored : {3, 99, -5})
    {
        TipWorld w;
        GetSettings().SetInt("Settings", "Next Tip Of Day", iStored);
        {
            CTipOfTheDay tips(&w.frame);
            tips.OpenBytes(kTips);
            EXPECT_EQ(tips.GetTip().m_sText, "First tip\n");
        }
        EXPECT_EQ(w.Stored("Next Tip Of Day"), 1);
    }
}

TEST(TipOfTheDay, AnEmptyFileShowsNoTipAndCloseKeepsTheOption)
{
    TipWorld w;
    CTipOfTheDay tips(&w.frame);
    tips.OpenBytes("");
    EXPECT_TRUE(tips.IsEmpty());
    EXPECT_TRUE(tips.GetTip().m_sText.empty());
    // With no tips there is nothing to wrap around, and both steps must leave the number at 0.
    tips.Next();
    tips.Previous();
    EXPECT_EQ(tips.GetTipNumber(), 0);
    // Closing passes the check box's state to the frame and the settings at once.
    tips.Close(false);
    EXPECT_EQ(w.frame.m_bShowTipOfDay, 0);
    EXPECT_EQ(w.Stored("Show Tip Of Day"), 0);
    EXPECT_FALSE(tips.Open("/nonexistent/KelvaneTips.dat"));
}

TEST(AboutBox, TextsAndTheHiddenOptionsSquare)
{
    const CAboutTexts texts = GetAboutTexts(true, true, "Sep 30, 2024");
    EXPECT_EQ(texts.m_sVersion, "Version 13.1");
    EXPECT_TRUE(texts.m_sProgramRevision.StartsWith("Program revision: "));
    EXPECT_TRUE(texts.m_sProgramRevision.EndsWith("(64-bit, Beta). Parallels detected.. Wine detected."));
    EXPECT_EQ(texts.m_sGearRevision, "Gear revision: Sep 30, 2024");
    EXPECT_EQ(FormatBuildDateForDisplay("Sep 30 2024"), "Sep 30, 2024");
    // The build date pads a one-digit day with a second blank, which the displayed form drops.
    EXPECT_EQ(FormatBuildDateForDisplay("Oct  1 2024"), "Oct 1, 2024");

    // Text at left 20, top 100, 16 high: the square is 12..28 by 100..116.
    EXPECT_TRUE(WantsHiddenAdvancedOptions(20, 108, 20, 100, 16, true));
    // The corner still counts, since the edges belong to the square, while x = 29 lies one past
    // it. The last argument must be true as well.
    EXPECT_TRUE(WantsHiddenAdvancedOptions(12, 116, 20, 100, 16, true));
    EXPECT_FALSE(WantsHiddenAdvancedOptions(20, 108, 20, 100, 16, false));
    EXPECT_FALSE(WantsHiddenAdvancedOptions(29, 108, 20, 100, 16, true));
}

}
