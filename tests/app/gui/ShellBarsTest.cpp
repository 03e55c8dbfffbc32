/*
 * Drives the real main frame window on a live X display and checks its status bar, message bar,
 * docking panes, and the way a running calculation reacts to the keyboard. The fixture builds the
 * window over in-memory settings and a message recorder. The tests mostly open a scene made by the
 * command line tool, change frame state or run a command, let events settle, and read the controls
 * or the pixels on the screen. Progress tests swap the stopwatch for one of two fake clocks that
 * share a counter, and wrap the frame's callbacks to record what shows in the middle of a read. A
 * swapped clock or callback must be put back before the test can return.
 */
#include "app/main/ProgramFrameRequests.h"
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/PaneLayout.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/StatusBarWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "forces/CalcForces.h"
#include "foundation/Stopwatch.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <wx/utils.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {
// Waits until a key press has reached the program's own X connection and waits there, unread by
// the windows, as a key typed during a long piece of work does. The search takes nothing off the
// queue.
bool KeyPressWaitsInTheQueue()
{
    // The search has to use the connection the program itself opened, because a second connection
    // would have an event queue of its own.
    Display* pDisplay = wxGetX11Display();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end)
    {
        // GTK takes its keys through the input extension, as generic events of its own.
        struct Search
        {
            // The input extension gets its opcode from the X server at run time, so it is looked
            // up and handed to the predicate together with the result.
            int iInputOpcode = -1;
            bool bFound = false;
        } search;
        int iEvent = 0;
        int iError = 0;
        XQueryExtension(pDisplay, "XInputExtension", &search.iInputOpcode, &iEvent, &iError);
        XEvent event;
        // XCheckIfEvent also flushes the output and takes in what has arrived from the server, so
        // each round of the loop sees newly delivered events.
        XCheckIfEvent(
            pDisplay, &event,
            [](Display*, XEvent* pEvent, XPointer pSearch) -> Bool {
                auto* p = reinterpret_cast<Search*>(pSearch);
                const bool bInputKey = pEvent->type == GenericEvent &&
                                       pEvent->xgeneric.extension == p->iInputOpcode && pEvent->xgeneric.evtype == 2;
                // An earlier hit is kept, since events behind the key press in the queue are
                // visited too and would otherwise clear it.
                p->bFound = p->bFound || pEvent->type == KeyPress || bInputKey;
                // Refusing every event keeps the whole queue in place for the windows and makes
                // the return value of XCheckIfEvent useless here. The result travels in the Search
                // struct instead.
                return False;
            },
            reinterpret_cast<XPointer>(&search));
        if (search.bFound)
            return true;
        wxMilliSleep(5);
    }
    // Five seconds without a key press give false, which the callers assert on, so a lost key
    // fails the test instead of hanging it.
    return false;
}


using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

// Pixels of a colour inside a window, on the screen.
int CountPixels(wxWindow* pWindow, const wxColour& c)
{
    // The picture is taken from the screen at the window's place, so anything lying over the
    // window is counted as well.
    const wxRect rc = pWindow->GetScreenRect();
    const wxImage shot = kvtest::ScreenImage(rc.GetTopLeft(), rc.GetSize());
    // Each channel may differ by up to 39, so for pure red a pixel of (216, 39, 39) counts and one
    // of (215, 0, 0) does not.
    int n = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            if (std::abs(shot.GetRed(x, y) - c.Red()) < 40 && std::abs(shot.GetGreen(x, y) - c.Green()) < 40 &&
                std::abs(shot.GetBlue(x, y) - c.Blue()) < 40)
                ++n;
    return n;
}

// The time both fake clocks advance. It is not set back between tests, so only differences between
// two readings mean anything.
std::uint64_t g_ullNow = 0;
// Every reading moves the time on by 1500, so any two readings lie at least that far apart,
// however quickly the code really runs.
std::uint64_t SlowClock() { return g_ullNow += 1500; }
// A read that starts slowly (so that it counts as slow) and then reads many items a second.
int g_nSteadyTicks = 0;
// The first three readings after g_nSteadyTicks is set to 0 step by 1500 and later ones by 10. A
// test must reset the counter before installing this clock, or the slow start is already used up.
std::uint64_t SlowThenQuickClock() { return g_ullNow += g_nSteadyTicks++ < 3 ? 1500 : 10; }

struct ShellBarsTest : ::testing::Test
{
    ShellBarsTest()
    {
        // The window may come back null. The constructor then does nothing more, and each test
        // asserts on the pointer before using it.
        pWindow = CreateMainFrameWindow();
        if (pWindow)
        {
            pWindow->SetSize(kvtest::TestFrameRect());
            pWindow->Show();
            SettleFrame();
        }
    }
    ~ShellBarsTest() override
    {
        // Destroy on a top-level window only queues its deletion, so the events are settled
        // afterwards while the scoped members still stand.
        if (pWindow)
            pWindow->Destroy();
        SettleFrame();
    }

    // The 3:1 scene, built and calculated by kvtool, saved calculated.
    wxString CalculatedScene()
    {
        const std::string sIn = dir.File("in.tqf");
        const std::string sOut = dir.File("haul.tqf");
        // The paths are put in single quotes for the shell, and the tool's ordinary output is
        // dropped to keep the test log short.
        const std::string sBuild =
            std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" + sIn + "' > /dev/null";
        const std::string sCalc = std::string(KVTOOL_PATH) + " calc '" + sIn + "' --out '" + sOut + "' > /dev/null";
        // ASSERT macros need a function that returns void, so a failing tool run is only recorded
        // here and the path is returned all the same. The caller's assertion on opening the file
        // then ends the test.
        EXPECT_EQ(std::system(sBuild.c_str()), 0);
        EXPECT_EQ(std::system(sCalc.c_str()), 0);
        return wxString::FromUTF8(sOut);
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvtest::TempDir dir;
    // Declared ahead of frameRequests, whose lambda reads it at each call. The lambda can
    // therefore be made while the pointer is still null.
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return pWindow; }};
    // Declared last so that it is destroyed first, before the object whose address it holds.
    CScopedFrameRequests frameRequestsScope{&frameRequests};
};

// Reads the panes of a freshly opened scene, then raises only the wanted safety factor. The figure
// of 14 stays as it is while its colour must turn from black to red, because 14 is less than 20.
TEST_F(ShellBarsTest, TheCalculatedThreeToOneSceneShowsItsRatioAndSafetyFactorInTheirColours)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(theApp.OpenDocumentFile(CalculatedScene())) << messages.LastText();
    pWindow->RunCommand(ID_ZOOM_TO_FIT);
    SettleFrame();
    CZVStatusBar* pBar = pWindow->GetZVStatusBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetFieldsCount(), SBP_COUNT);
    EXPECT_EQ(pBar->GetFigure(SBP_MECHANICAL_ADVANTAGE)->GetLabel(), "3:1 Ratio");
    // The lowest safety factor lies just below 15 and shows rounded down.
    EXPECT_EQ(pBar->GetFigure(SBP_SAFETY_FACTOR)->GetLabel(), "14 SF");
    EXPECT_EQ(pBar->GetFigure(SBP_SAFETY_FACTOR)->GetForegroundColour(), wxColour(0, 0, 0));
    EXPECT_FALSE(pBar->GetFigure(SBP_MAXIMUM_FORCE)->GetLabel().empty());
    EXPECT_TRUE(pBar->GetFigure(SBP_GEAR_COUNT)->GetLabel().EndsWith("Items"));
    EXPECT_EQ(pBar->GetFigure(SBP_MEMORY)->GetForegroundColour(), wxColour(0, 170, 0));
    EXPECT_TRUE(pBar->GetZoomButton()->IsShown());
    EXPECT_FALSE(pBar->GetGauge()->IsShown());
    SaveScreenshot(pWindow, "bars-3to1");

    // Wanting more than the system has turns the pane red, and red it shows on the screen.
    pWindow->GetMainFrame().m_dForcesSafetyFactor = 20.0;
    // The figures are brought up to date following a paint of the workspace, so a refresh carries
    // the new limit to the bar without another calculation.
    pWindow->GetWorkspaceHost()->GetWorkspaceWindow()->Refresh();
    SettleFrame();
    EXPECT_EQ(pBar->GetFigure(SBP_SAFETY_FACTOR)->GetLabel(), "14 SF");
    EXPECT_EQ(pBar->GetFigure(SBP_SAFETY_FACTOR)->GetForegroundColour(), wxColour(255, 0, 0));
    // A label can report a colour it does not draw with, so the pixels on the screen are counted
    // as well.
    EXPECT_GT(CountPixels(pBar->GetFigure(SBP_SAFETY_FACTOR), wxColour(255, 0, 0)), 10);
    EXPECT_GT(CountPixels(pBar->GetFigure(SBP_MEMORY), wxColour(0, 170, 0)), 10);
    SaveScreenshot(pBar, "statusbar-3to1-red");
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

// Stands first in a window's chain of handlers and knows when the window's own paint runs.
class PaintWatch : public wxEvtHandler
{
public:
    // Puts itself ahead of the window's own handler. The window must outlive the watch, which
    // keeps a plain pointer to it.
    explicit PaintWatch(wxWindow* pWindow) : m_pWindow(pWindow)
    {
        // The event is not skipped, so it ends here and the window's own paint has to be called by
        // hand. The flag is true for exactly the length of that call.
        Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            m_bInPaint = true;
            GetNextHandler()->ProcessEventLocally(e);
            m_bInPaint = false;
            ++m_nPaints;
        });
        m_pWindow->PushEventHandler(this);
    }
    // RemoveEventHandler unhooks the watch without deleting it, as a watch on the stack needs. A
    // window must not be destroyed with a pushed handler still in place.
    ~PaintWatch() override { m_pWindow->RemoveEventHandler(this); }
    bool m_bInPaint = false;
    int m_nPaints = 0;

private:
    wxWindow* m_pWindow;
};

// Wraps the status bar callback and sorts its calls by whether the workspace is painting at that
// moment. Calls inside the paint must number zero, and at least one must come outside it.
TEST_F(ShellBarsTest, TheFiguresFollowAPaintOfTheWorkspaceButNeverChangeTheStatusBarInsideIt)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(theApp.OpenDocumentFile(CalculatedScene())) << messages.LastText();
    SettleFrame();
    CMainFrame& frame = pWindow->GetMainFrame();
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
    // Lives until the end of the test body, so it is unhooked before the fixture destroys the
    // window.
    PaintWatch watch(pWorkspace);
    int nInside = 0;
    int nAfter = 0;
    // A copy of the frame's own callback, both to pass each call on to the real bar and to put it
    // back afterwards.
    const std::function<void()> fnShow = frame.m_fnStatusBarChanged;
    frame.m_fnStatusBarChanged = [&] {
        ++(watch.m_bInPaint ? nInside : nAfter);
        fnShow();
    };
    frame.m_dForcesSafetyFactor = 20.0;
    pWorkspace->Refresh();
    SettleFrame();
    // The wrapper refers to locals of this test, so it must be gone before they are.
    frame.m_fnStatusBarChanged = fnShow;
    // Without a single paint, the count of zero inside paints would prove nothing.
    ASSERT_GT(watch.m_nPaints, 0);
    EXPECT_EQ(nInside, 0);
    EXPECT_GT(nAfter, 0);
    CZVStatusBar* pBar = pWindow->GetZVStatusBar();
    EXPECT_EQ(pBar->GetFigure(SBP_SAFETY_FACTOR)->GetForegroundColour(), wxColour(255, 0, 0));
}

// Samples the message pane and the gauge from inside the status text callback, because both are
// cleared again by the time the open has finished and events have settled.
TEST_F(ShellBarsTest, ReadingASlowDocumentShowsItsProgressAndItemCounts)
{
    ASSERT_NE(pWindow, nullptr);
    const wxString sPath = CalculatedScene();
    pWindow->RunCommand(ID_VIEW_MESSAGE_BAR);   // the texts go to the status bar
    ASSERT_FALSE(pWindow->GetMessageBar()->IsShown());
    CMainFrame& frame = pWindow->GetMainFrame();
    CZVStatusBar* pBar = pWindow->GetZVStatusBar();
    std::vector<wxString> vTexts;
    int iMaxGauge = -1;
    bool bGaugeShown = false;
    const auto fnShow = frame.m_fnStatusTextsChanged;
    // The real callback runs first, so the bar already shows the new text when it is read.
    frame.m_fnStatusTextsChanged = [&] {
        fnShow();
        vTexts.push_back(pBar->GetStatusText(SBP_MESSAGES));
        if (pBar->GetGauge()->IsShown())
        {
            bGaugeShown = true;
            iMaxGauge = std::max(iMaxGauge, pBar->GetGauge()->GetValue());
        }
    };
    // The fake clock stands only around the open, where its leaps of 1500 make even a small file
    // count as a slow read.
    SetStopwatchClock(&SlowClock);
    const bool bOpened = theApp.OpenDocumentFile(sPath);
    // Clock and callback are put back before the next ASSERT, since a failing ASSERT returns from
    // the test at once.
    SetStopwatchClock(nullptr);
    frame.m_fnStatusTextsChanged = fnShow;
    ASSERT_TRUE(bOpened) << messages.LastText();
    const int n = pWindow->GetDocument().GetToolCount();
    EXPECT_NE(std::find(vTexts.begin(), vTexts.end(), "Loading"), vTexts.end());
    EXPECT_NE(std::find(vTexts.begin(), vTexts.end(), wxString::Format("Loading (%d of %d)", n, n)), vTexts.end());
    EXPECT_TRUE(bGaugeShown);
    // The gauge runs to 10, so it must have reached at least the integer share of the last item
    // but one. With 7 items that is 10 * 6 / 7 = 8.
    EXPECT_GE(iMaxGauge, 10 * (n - 1) / n);
    EXPECT_EQ(pBar->GetGauge()->GetRange(), 10);
    SettleFrame();
    EXPECT_FALSE(pBar->GetGauge()->IsShown());   // gone once the read is over
    EXPECT_TRUE(pBar->GetStatusText(SBP_MESSAGES).empty());
}

// Records each counting text with the fake time at which it appeared, then checks that items were
// left out, that the texts keep their distance, and that the last item was named.
TEST_F(ShellBarsTest, ASlowReadNamesItsItemsAtMostFourTimesASecondAndAlwaysTheLast)
{
    ASSERT_NE(pWindow, nullptr);
    const wxString sPath = CalculatedScene();
    pWindow->RunCommand(ID_VIEW_MESSAGE_BAR);
    CMainFrame& frame = pWindow->GetMainFrame();
    CZVStatusBar* pBar = pWindow->GetZVStatusBar();
    std::vector<std::pair<wxString, std::uint64_t>> vCounts;
    const auto fnShow = frame.m_fnStatusTextsChanged;
    frame.m_fnStatusTextsChanged = [&] {
        fnShow();
        const wxString sText = pBar->GetStatusText(SBP_MESSAGES);
        // The plain "Loading" text carries no count and is left out, so that only the counting
        // texts are timed.
        if (sText.StartsWith("Loading ("))
            vCounts.emplace_back(sText, g_ullNow);
    };
    g_nSteadyTicks = 0;
    SetStopwatchClock(&SlowThenQuickClock);
    const bool bOpened = theApp.OpenDocumentFile(sPath);
    SetStopwatchClock(nullptr);
    frame.m_fnStatusTextsChanged = fnShow;
    ASSERT_TRUE(bOpened) << messages.LastText();
    const int n = pWindow->GetDocument().GetToolCount();
    ASSERT_GE(vCounts.size(), 2u);
    // Fewer texts than items shows that some items went by unnamed.
    EXPECT_LT(static_cast<int>(vCounts.size()), n);
    EXPECT_EQ(vCounts.back().first, wxString::Format("Loading (%d of %d)", n, n));
    // The last gap is not checked, because the final item is named even when it follows closely on
    // the text before. With 5 texts the gaps ending at indexes 1, 2 and 3 are checked and the one
    // ending at 4 is not.
    for (std::size_t i = 1; i + 1 < vCounts.size(); ++i)
        EXPECT_GE(vCounts[i].second - vCounts[i - 1].second, 200u) << vCounts[i].first;
}

// Runs the calculation twice with a key already waiting in the queue, first a space and then a
// letter. Only the letter may raise the question.
TEST_F(ShellBarsTest, ACharacterTypedDuringTheCalculationAsksToCancelAndSpaceAsksNothing)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(theApp.OpenDocumentFile(CalculatedScene())) << messages.LastText();
    SettleFrame();
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
    pWorkspace->SetFocus();
    SettleFrame();
    KvTakeHeldKeyMessages();
    CToskerDoc& doc = pWindow->GetDocument();

    // The keys wait in the window system until the work lets events through.
    wxUIActionSimulator sim;
    int iHooks = 0;
    // Counts the keys that reach the window as ordinary events. Skip lets them go on, so that
    // counting changes nothing.
    pWindow->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& e) {
        ++iHooks;
        e.Skip();
    });
    sim.Char(' ');
    // A simulated key travels through the X server and arrives some time later. Without this wait
    // the calculation could be over before the key is there to be found.
    ASSERT_TRUE(KeyPressWaitsInTheQueue());
    {
        CCalcForces calc(&doc, false);
        calc.CalculateForces();
        EXPECT_TRUE(calc.m_bSolved);
    }
    // The key went to the queue, never to the windows.
    EXPECT_EQ(iHooks, 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();

    // Cleared so that the modified flag checked at the end can only come from the second
    // calculation.
    doc.SetModifiedFlag(false);
    sim.Char('x');
    ASSERT_TRUE(KeyPressWaitsInTheQueue());
    // The answer is laid ready beforehand, because the question comes up inside CalculateForces,
    // where the test has no chance to act.
    messages.answers = {IDNO};
    {
        CCalcForces calc(&doc, false);
        calc.CalculateForces();
        // No goes on with the work.
        EXPECT_TRUE(calc.m_bSolved);
    }
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text, "Cancel calculations?");
    EXPECT_TRUE(doc.IsModified());   // the answer leaves the document marked modified
    KvTakeHeldKeyMessages();
    SettleFrame();
}

// Shows that a held text with a help page outlasts an ordinary one until it is cleared, and that
// texts move to the status bar once the message bar is hidden.
TEST_F(ShellBarsTest, AHeldTextWithAHelpPageShowsTheButtonInTheHoldColours)
{
    ASSERT_NE(pWindow, nullptr);
    CMainFrame& frame = pWindow->GetMainFrame();
    CMessageBarPanel* pBar = pWindow->GetMessageBar();
    frame.SetStatusBarText("Click this \"Help\" button for tips about working with a Pulley.", false, true,
                           "gear/pulley.php", false);
    SettleFrame();
    EXPECT_TRUE(pBar->IsHelpButtonShown());
    EXPECT_TRUE(pBar->HasHoldColours());
    EXPECT_EQ(pBar->GetBackgroundColour(), wxColour(255, 236, 130));
    EXPECT_GT(CountPixels(pBar, wxColour(255, 236, 130)), 500);
    SaveScreenshot(pWindow, "bars-message-held");
    // An ordinary text does not displace the held one, so the bar must still begin with the
    // earlier words.
    frame.SetStatusBarText("ordinary", false, false, wxString(), false);
    EXPECT_TRUE(pBar->GetText().StartsWith("Click this"));
    // Lets go of the held text. The button and the hold colours go with it, and the next ordinary
    // text is shown again.
    frame.ClearStatusBarText(true);
    SettleFrame();
    EXPECT_FALSE(pBar->IsHelpButtonShown());
    EXPECT_FALSE(pBar->HasHoldColours());
    frame.SetStatusBarText("Drag the box to select gear", false, false, wxString(), false);
    SettleFrame();
    EXPECT_EQ(pBar->GetText(), "Drag the box to select gear");

    // Hidden, texts go to the status bar's message pane.
    pWindow->RunCommand(ID_VIEW_MESSAGE_BAR);
    frame.SetStatusBarText("Drag the workspace.", false, false, wxString(), false);
    EXPECT_EQ(pWindow->GetZVStatusBar()->GetStatusText(SBP_MESSAGES), "Drag the workspace.");
    EXPECT_FALSE(pWindow->IsWindowCommandChecked(ID_VIEW_MESSAGE_BAR));
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

// Starts from panes that all float, resets them to both sides and then to the right, and compares
// the docking manager's records with the windows and the state of the commands.
TEST_F(ShellBarsTest, ResetPanesDocksFloatingPanesAndHidesTheSelectionPane)
{
    ASSERT_NE(pWindow, nullptr);
    wxAuiManager& aui = pWindow->GetAuiManager();
    for (const char* sName : kPaneNames)
        aui.GetPane(sName).Float().FloatingPosition(200, 200);
    // Changes to the pane records take effect on the windows only when the manager updates.
    aui.Update();
    SettleFrame();
    pWindow->RunCommand(ID_PANES_SIDES);
    SettleFrame();
    for (const char* sName : kPaneNames)
        EXPECT_TRUE(aui.GetPane(sName).IsDocked()) << sName;
    EXPECT_FALSE(aui.GetPane("Selection").IsShown());
    EXPECT_EQ(aui.GetPane("GearPaneIcons").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(aui.GetPane("Snippets").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(aui.GetPane("Properties").dock_direction, wxAUI_DOCK_RIGHT);
    // The Snippets pane takes a quarter of the left column.
    const int hSnippets = pWindow->GetPane("Snippets")->GetSize().y;
    const int hIcons = pWindow->GetPane("GearPaneIcons")->GetSize().y;
    // Counts the rest of the left column as two panes as tall as the icons pane. Heights of 200
    // and 300 give 200 / (200 + 600) = 0.25, and the tolerance leaves room for captions and
    // borders.
    EXPECT_NEAR(static_cast<double>(hSnippets) / (hSnippets + 2 * hIcons), 0.25, 0.06);
    const int iWidth = GetSidePaneWidth(pWindow->GetMainFrame().m_iScreenDpiX);
    EXPECT_NEAR(pWindow->GetPane("Properties")->GetSize().x, iWidth, 12);
    SaveScreenshot(pWindow, "panes-reset");

    // Reset to the right: every pane docked there and shown with its command checked, but the
    // Selection pane, which a reset hides.
    pWindow->RunCommand(ID_PANES_RIGHT);
    SettleFrame();
    // Must stand in the same order as kPaneNames, because the loop pairs the two by index.
    const int commands[5] = {ID_PANE_ICONS, ID_PANE_FOLDERS, ID_PANE_PROPERTIES, ID_PANE_SNIPPETS, ID_PANE_SELECTION};
    for (int i = 0; i < 5; ++i)
    {
        const bool bSelection = commands[i] == ID_PANE_SELECTION;
        EXPECT_EQ(aui.GetPane(kPaneNames[i]).dock_direction, wxAUI_DOCK_RIGHT) << kPaneNames[i];
        EXPECT_EQ(aui.GetPane(kPaneNames[i]).IsShown(), !bSelection) << kPaneNames[i];
        // IsShownOnScreen also asks the parents, so a pane marked as shown inside a hidden parent
        // would fail here.
        EXPECT_EQ(pWindow->GetPane(kPaneNames[i])->IsShownOnScreen(), !bSelection) << kPaneNames[i];
        EXPECT_EQ(pWindow->IsWindowCommandChecked(commands[i]), !bSelection) << kPaneNames[i];
    }
    // A pane hidden by the reset must still come back through its own command.
    pWindow->RunCommand(ID_PANE_SELECTION);
    SettleFrame();
    EXPECT_TRUE(aui.GetPane("Selection").IsShown());
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

}

namespace {

// Sets the drag state directly instead of moving the mouse, then checks which commands are off
// meanwhile. The second half places the window in two opposite corners of the display's work area.
TEST_F(ShellBarsTest, PaneCommandsWaitForADragAndTheWindowGoesToTheWorkAreasCorner)
{
    ASSERT_NE(pWindow, nullptr);
    CToskerView& view = pWindow->GetView();
    view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    EXPECT_FALSE(pWindow->GetCommands().IsEnabled(ID_PANE_ICONS));
    EXPECT_FALSE(pWindow->GetCommands().IsEnabled(ID_VIEW_MESSAGE_BAR));
    // The reset of the panes stays available during a drag, unlike the commands for single panes
    // and the message bar.
    EXPECT_TRUE(pWindow->GetCommands().IsEnabled(ID_PANES_SIDES));
    view.m_oMouseActivity.Reset();
    EXPECT_TRUE(pWindow->GetCommands().IsEnabled(ID_PANE_ICONS));

    pWindow->SetMainWindowSize(900, 675, false);
    SettleFrame();
    const wxRect rcWork = wxDisplay(0u).GetClientArea();
    const wxRect rc = pWindow->GetRect();
    EXPECT_EQ(rc.GetSize(), wxSize(900, 675));
    // GetRight is the last column inside a rectangle, on both sides of the comparison. A window
    // 900 wide in an area from 0 to 1919 starts at 1020 and also ends at 1919.
    EXPECT_EQ(rc.GetRight(), rcWork.GetRight());
    EXPECT_EQ(rc.GetBottom(), rcWork.GetBottom());
    pWindow->SetMainWindowSize(900, 675, true);
    SettleFrame();
    EXPECT_EQ(pWindow->GetRect().GetTopLeft(), rcWork.GetTopLeft());
}

}
