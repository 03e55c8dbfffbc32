/*
 * Checks which text ends up on the message bar and which on the status pane, and for how long.
 * Texts enter through SetStatusBarText, ShowMessage, ShowHelpTipForTool or ShowPointerHint;
 * whether the message bar is shown, a running hold and the frame's lock flags then decide where
 * they go. The fixture drives the stopwatch by hand and records requested hold timers and message
 * boxes, so no test waits or opens a window. A hold ends when the clock passes its end, when
 * OnMessageHoldTimer is called, or through ClearStatusBarText(true).
 */
#include "app/MainFrame.h"
#include "foundation/Stopwatch.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

std::uint64_t g_ullNow = 1000;
std::uint64_t Now() { return g_ullNow; }

struct StatusTextTest : ::testing::Test
{
    StatusTextTest()
    {
        SetStopwatchClock(&Now);
        // Tests move this counter forward, so each one starts again from 1000; the times in the
        // tables below rely on it.
        g_ullNow = 1000;
        // No timer runs: the requested length is only noted, and a test ends the hold itself.
        frame.m_fnStartHoldTimer = [this](int iMs) { vTimers.push_back(iMs); };
    }
    ~StatusTextTest() override { SetStopwatchClock(nullptr); }

    void Say(const wxString& s, bool bStatusOnly = false, bool bHold = false, const wxString& sPage = wxString())
    {
        frame.SetStatusBarText(s, bStatusOnly, bHold, sPage, false);
    }
    const wxString& Bar() const { return frame.m_oMessageBar.m_sText; }
    const wxString& Pane() const { return frame.m_sStatusPaneText; }

    // The settings store and the message recorder are declared before the frame, so they exist
    // when it is built and outlive it when it is destroyed.
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    std::vector<int> vTimers;
};

// With the bar hidden a hold request has no effect: no timer is asked for and the next text
// replaces the "held" one straight away.
TEST_F(StatusTextTest, WithTheBarHiddenEveryTextGoesToThePaneAndNothingIsHeld)
{
    Say("held", false, true);
    EXPECT_EQ(Pane(), "held");
    EXPECT_TRUE(vTimers.empty());
    Say("next");
    EXPECT_EQ(Pane(), "next");
    EXPECT_TRUE(Bar().empty());
}

TEST_F(StatusTextTest, AHeldTextKeepsTheBarForThreeSecondsAndOrdinaryTextsOffThePane)
{
    frame.m_oMessageBar.m_bShown = true;
    Say("first");
    EXPECT_EQ(Bar(), "first");
    EXPECT_TRUE(Pane().empty());   // shown on the bar alone
    Say("held", false, true);
    EXPECT_EQ(Bar(), "held");
    EXPECT_TRUE(frame.m_oMessageBar.m_bHoldColours);
    ASSERT_EQ(vTimers, std::vector<int>{3000});

    struct Step
    {
        std::uint64_t ullAt;
        const char* sText;
        bool bStatusOnly;
        const char* sBar;
        const char* sPane;
    };
    // Within the hold only status-bar-only texts change the pane; at 3 s the hold is over.
    const Step steps[] = {
        {1100, "ordinary", false, "held", ""},
        {2000, "progress", true, "held", "progress"},
        {3999, "late", false, "held", "progress"},
        {4000, "after", false, "after", "progress"},
    };
    for (const Step& s : steps)
    {
        g_ullNow = s.ullAt;
        Say(s.sText, s.bStatusOnly);
        EXPECT_EQ(Bar(), s.sBar) << s.sText;
        EXPECT_EQ(Pane(), s.sPane) << s.sText;
    }
    EXPECT_FALSE(frame.m_oMessageBar.m_bHoldColours);
}

TEST_F(StatusTextTest, AHelpPageHoldsSixSecondsWithTheButtonUntilTheNextTextReachesTheBar)
{
    frame.m_oMessageBar.m_bShown = true;
    Say("with help", false, true, "rope.php");
    EXPECT_EQ(frame.m_oMessageBar.m_sHelpURL, "rope.php");
    ASSERT_EQ(vTimers, std::vector<int>{6000});
    // The clock is now 6999, one millisecond before the end of the hold that began at 1000.
    g_ullNow += 5999;
    Say("too soon");
    EXPECT_EQ(frame.m_oMessageBar.m_sHelpURL, "rope.php");
    // The timer call ends the hold by itself; the clock still stands at 6999 when the next text
    // arrives.
    frame.OnMessageHoldTimer();
    Say("");
    EXPECT_EQ(Bar(), " ");   // an empty text shows as one blank
    EXPECT_TRUE(frame.m_oMessageBar.m_sHelpURL.empty());
}

TEST_F(StatusTextTest, MisusedHelpPagesAreReportedAndNotShown)
{
    frame.m_oMessageBar.m_bShown = true;
    // A help page needs the message bar and a hold. The first call is for the status pane only and
    // the second asks for no hold, so each is reported in a box and its text dropped.
    Say("a", true, true, "x.php");
    Say("b", false, false, "x.php");
    EXPECT_TRUE(Bar().empty());
    EXPECT_TRUE(Pane().empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text.Find("Help topic without message bar"), wxNOT_FOUND);
    EXPECT_NE(messages.shown[1].text.Find("Help topic with short delay"), wxNOT_FOUND);
}

TEST_F(StatusTextTest, ClearingDuringAHoldEmptiesThePaneOnlyAndEndingItEmptiesTheBar)
{
    frame.m_oMessageBar.m_bShown = true;
    Say("progress", true);
    Say("held", false, true);
    // False clears the pane and respects the hold; true, further down, also ends the hold and
    // leaves the bar with its single blank.
    frame.ClearStatusBarText(false);
    EXPECT_TRUE(Pane().empty());
    EXPECT_EQ(Bar(), "held");
    frame.ClearStatusBarText(true);
    EXPECT_EQ(Bar(), " ");
}

TEST_F(StatusTextTest, TheLockKeepsTheBarAndTheCalculationReplacesUnheldTexts)
{
    frame.m_oMessageBar.m_bShown = true;
    Say("Loading gear...");
    frame.m_bMessageBarLocked = 1;
    // The lock covers the message bar only, so a text for the status pane still gets through.
    Say("Loading: x", true);
    Say("other");
    EXPECT_EQ(Bar(), "Loading gear...");
    EXPECT_EQ(Pane(), "Loading: x");
    // The last argument lets this text reach the bar although the lock flag was set to 1; the Say
    // helper passes false there.
    frame.SetStatusBarText("unlocked", false, false, wxString(), true);
    EXPECT_EQ(Bar(), "unlocked");

    frame.m_bCalculatingForces = 1;
    Say("anything");
    EXPECT_EQ(Bar(), "Calculating forces (press any key to cancel)");
    // While forces are calculated an ordinary text is replaced by the calculation's own line, but
    // a held text is shown as given.
    Say("held", false, true);
    EXPECT_EQ(Bar(), "held");
}

TEST_F(StatusTextTest, ACountedTipShowsFiveTimesAndAnUnknownOneCountsNothing)
{
    frame.m_oMessageBar.m_bShown = true;
    for (int i = 0; i < 7; ++i)
    {
        // Puts the bar back to one blank, so that anything else found there afterwards must be the
        // tip. Passes 0 to 4 show it, passes 5 and 6 do not.
        frame.ClearStatusBarText(true);
        frame.SetStatusBarText(102, "drawing_order.php");
        EXPECT_EQ(Bar() != " ", i < 5) << i;
    }
    EXPECT_EQ(settings.Store().GetInt("Settings", "Status Message Count #102", 0), 5);
    // A number without a tip of its own is reported as an invalid case, and no counter is written
    // for it.
    frame.SetStatusBarText(104, "x.php");
    EXPECT_FALSE(settings.Store().HasValue("Settings", "Status Message Count #104"));
    EXPECT_NE(messages.LastText().Find("invalid case"), wxNOT_FOUND);
}

TEST_F(StatusTextTest, AnItemKindsHelpTipDisplacesAHoldSevenTimesAPage)
{
    frame.m_oMessageBar.m_bShown = true;
    CTool tool;
    tool.m_sHelpURL = "gear/pulleys.php";
    tool.m_bHasHelpURL = true;
    for (int i = 0; i < 8; ++i)
    {
        Say("held", false, true);
        // Both a running hold and the lock stand in the way here, and the tip must get past the
        // two of them.
        frame.m_bMessageBarLocked = 1;
        frame.ShowHelpTipForTool(&tool);
        EXPECT_EQ(frame.m_oMessageBar.m_sHelpURL == "gear/pulleys.php", i < 7) << i;
        frame.ClearStatusBarText(true);
    }
    // The slash in the page's address becomes an underscore in the settings key. The eighth call
    // shows nothing and so leaves the count at 7.
    EXPECT_EQ(settings.Store().GetInt("Help URL Display Counts", "Help URL: gear_pulleys.php", 0), 7);
    tool.m_bHasHelpURL = false;
    // A tool without a help page and a null pointer are both accepted input: the calls just have
    // to return.
    frame.ShowHelpTipForTool(&tool);
    frame.ShowHelpTipForTool(nullptr);
}

TEST_F(StatusTextTest, AMessageGoesToTheShownBarOrElseToABox)
{
    // With the bar hidden the message becomes a box. The later message goes to the shown bar
    // instead, so the number of boxes stays at one.
    frame.ShowMessage("This pulley's connection point cannot link to more gear.", MB_ICONINFORMATION, wxString());
    EXPECT_EQ(messages.LastText(), "This pulley's connection point cannot link to more gear.");
    frame.m_oMessageBar.m_bShown = true;
    frame.ShowMessage("Use knots or rope joiners to connect ropes.", MB_ICONINFORMATION, "rope.php");
    EXPECT_EQ(Bar(), "Use knots or rope joiners to connect ropes.");
    EXPECT_EQ(frame.m_oMessageBar.m_sHelpURL, "rope.php");
    EXPECT_EQ(messages.shown.size(), 1u);
}

}

namespace {

TEST_F(StatusTextTest, WhileLockedNoTextReplacesTheProgressTextOnEitherBarAndNoBoxShows)
{
    for (bool bBarShown : {false, true})
    {
        frame.m_oMessageBar.m_bShown = bBarShown;
        // The progress text is put where it can be seen: on the pane while the bar is hidden,
        // otherwise on the bar.
        Say("Floating gear (press any key to cancel)", !bBarShown);
        const wxString sBar = Bar();
        const wxString sPane = Pane();
        frame.m_bStatusTextLocked = 1;
        Say("These items are not designed to connect to each other.");
        Say("status only", true);
        // The lock also stops clearing, and the ShowMessage after it may not fall back to a box,
        // even with the message bar hidden.
        frame.ClearStatusBarText(false);
        frame.ShowMessage("These items cannot connect because neither item opens.", MB_OK, wxString());
        EXPECT_EQ(Bar(), sBar) << bBarShown;
        EXPECT_EQ(Pane(), sPane) << bBarShown;
        EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
        frame.m_bStatusTextLocked = 0;
        frame.ClearStatusBarText(true);
        Say("after");
        EXPECT_EQ(bBarShown ? Bar() : Pane(), "after");
    }
}

}

namespace {

// The pointer's hint is asked for at every mouse move: the bars repaint with the next paint and
// only when the hint changes what they show, and a held text stays held.
TEST_F(StatusTextTest, APointerHintChangesTheBarsOnlyWhenItsTextDiffersAndNeverForcesAPaint)
{
    // The two callbacks tell the kinds of repaint apart: nForced counts the immediate ones, nQuiet
    // those left to the next paint. Six equal hints and one different one give two quiet repaints
    // and no forced one.
    int nForced = 0;
    int nQuiet = 0;
    frame.m_fnStatusTextsChanged = [&] { ++nForced; };
    frame.m_fnStatusBarChanged = [&] { ++nQuiet; };
    for (bool bBarShown : {false, true})
    {
        SCOPED_TRACE(bBarShown ? "with the message bar" : "without it");
        frame.m_oMessageBar.m_bShown = bBarShown;
        nForced = nQuiet = 0;
        frame.ShowPointerHint("Drag the pulley.");
        EXPECT_EQ(bBarShown ? Bar() : Pane(), "Drag the pulley.");
        for (int i = 0; i < 5; ++i)
            frame.ShowPointerHint("Drag the pulley.");
        EXPECT_EQ(nQuiet, 1);
        frame.ShowPointerHint("Drag the rope.");
        EXPECT_EQ(bBarShown ? Bar() : Pane(), "Drag the rope.");
        EXPECT_EQ(nQuiet, 2);
        EXPECT_EQ(nForced, 0);
        // Other texts still repaint the bars at once.
        Say("Saved.");
        EXPECT_EQ(nForced, 1);
    }
    Say("held", false, true);
    // A hint equal to the held text must not be taken as a new text that ends the hold, or the
    // second hint would replace it.
    frame.ShowPointerHint("held");
    frame.ShowPointerHint("Drag the pulley.");
    EXPECT_EQ(Bar(), "held");
    EXPECT_TRUE(frame.m_oMessageBar.m_bHoldColours);
}

}
