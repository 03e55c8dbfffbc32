/*
 * Drives the real main frame on a real display and checks what it shows, stores and asks. The
 * fixture opens a frame over in-memory settings and a recorder that takes message boxes and
 * supplies scripted answers, so a test can read both once the frame is gone. Actions go in as
 * commands, window events, simulated input or Close, and SettleFrame must run before an effect
 * that arrives through the event loop is checked. The creation and placement tests build their own
 * frame, because their hooks or stored settings have to be in place before it is created.
 */
#include "app/main/ProgramFrameRequests.h"
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

struct MainFrameWindowTest : ::testing::Test
{
    // The members below are initialised before this body runs, so the window already starts on the
    // in-memory settings and the message recorder. A failed creation leaves pWindow null, which is
    // why tests assert it first.
    MainFrameWindowTest()
    {
        pWindow = CreateMainFrameWindow();
        if (pWindow)
        {
            // Destroy events of child windows propagate up to the frame, so the handler compares
            // the event's object before it clears the pointer. Clearing it lets a test see that a
            // close went through, and keeps the destructor from destroying the window twice.
            pWindow->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
                if (e.GetEventObject() == pWindow)
                    pWindow = nullptr;
                e.Skip();
            });
            pWindow->SetSize(kvtest::TestFrameRect());
            pWindow->Show();
            SettleFrame();
        }
    }
    ~MainFrameWindowTest() override
    {
        // Destroy skips the close event, so a document left modified by a test raises no question
        // here.
        if (pWindow)
            pWindow->Destroy();
        // A frame is deleted later, from the event loop. Running events here lets that happen
        // while pWindow, which the destroy handler writes, still exists.
        SettleFrame();
    }

    // Declared first and therefore destroyed last, after the frame request objects below.
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return pWindow; }};
    // Takes the address of frameRequests, so it must stay declared after it. The lambda there
    // reads pWindow at each call, so it follows the window from null to open and back to null.
    CScopedFrameRequests frameRequestsScope{&frameRequests};
};

TEST_F(MainFrameWindowTest, ComesUpWithEveryRibbonPagePaneAndBar)
{
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(GetMainFrame(), &pWindow->GetMainFrame());
    EXPECT_EQ(GetDoc(), &pWindow->GetDocument());
    EXPECT_EQ(pWindow->GetTitle(), "Untitled - Kelvane");

    wxRibbonBar* pRibbon = pWindow->GetRibbonBar();
    // The count is asserted, not just expected, because the loop below indexes five pages.
    ASSERT_EQ(pRibbon->GetPageCount(), 5u);
    const char* pages[] = {"File", "Home", "Gear", "Forces", "View"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(pRibbon->GetPage(i)->GetLabel(), pages[i]);
    // Index 1 is Home: the frame does not open on its first page, File.
    EXPECT_EQ(pRibbon->GetActivePage(), 1);

    for (const char* sName : kPaneNames)
    {
        const wxAuiPaneInfo& info = pWindow->GetAuiManager().GetPane(sName);
        ASSERT_TRUE(info.IsOk()) << sName;
        EXPECT_TRUE(info.IsShown()) << sName;
        EXPECT_NE(pWindow->GetPane(sName), nullptr) << sName;
    }
    EXPECT_EQ(pWindow->GetAuiManager().GetPane("Properties").caption, "Properties");
    EXPECT_EQ(pWindow->GetStatusBar()->GetFieldsCount(), 9);
    EXPECT_TRUE(pWindow->GetMessageBar()->IsShown());
    EXPECT_FALSE(pWindow->GetMessageBar()->GetText().empty());
    EXPECT_EQ(pWindow->GetRibbonControls().pForceUnits->GetStringSelection(), "Pounds");
    EXPECT_EQ(pWindow->GetRibbonControls().pSafetyFactor->GetValue(), "5.0");
    // Built commands are enabled, the others show disabled.
    EXPECT_TRUE(pWindow->GetCommands().IsEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(pWindow->GetCommands().IsEnabled(ID_CALCULATE_FORCES));
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

// The same fixture with a page index as parameter, so each page is shown in a newly created frame.
struct MainFrameWindowPage : MainFrameWindowTest, ::testing::WithParamInterface<int>
{
};

TEST_P(MainFrameWindowPage, ShowsItsPanels)
{
    ASSERT_NE(pWindow, nullptr);
    const char* pages[] = {"File", "Home", "Gear", "Forces", "View"};
    const size_t i = static_cast<size_t>(GetParam());
    pWindow->GetRibbonBar()->SetActivePage(i);
    SettleFrame();
    EXPECT_GT(pWindow->GetRibbonBar()->GetPage(i)->GetChildren().GetCount(), 0u) << pages[i];
    // The temporary string and its buffer live until the call returns, so passing the pointer is
    // sound. Index 1 gives the name frame-Home.
    SaveScreenshot(pWindow, (wxString("frame-") + pages[i]).mb_str());
}

// The end of the range is exclusive: the indexes run from 0 to 4, matching the five labels in the
// test.
INSTANTIATE_TEST_SUITE_P(Pages, MainFrameWindowPage, ::testing::Range(0, 5));

TEST_F(MainFrameWindowTest, AnOpenedDocumentShowsInTheWorkspaceAndTitle)
{
    ASSERT_NE(pWindow, nullptr);
    kvtest::TempDir dir;
    const wxString sPath = wxString::FromUTF8(dir.File("haul.tqf"));
    // The document is built from a scene text by the command line tool at test time. The single
    // quotes keep a path with spaces as one shell argument.
    const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" +
                               dir.File("haul.tqf") + "' > /dev/null";
    ASSERT_EQ(std::system(sBuild.c_str()), 0);
    ASSERT_TRUE(theApp.OpenDocumentFile(sPath)) << messages.LastText();
    EXPECT_EQ(pWindow->GetTitle(), "haul.tqf - Kelvane");
    EXPECT_GT(pWindow->GetDocument().GetToolCount(), 5);
    pWindow->RunCommand(ID_ZOOM_TO_FIT);
    SettleFrame();
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
    const wxImage shot = SaveScreenshot(pWindow, "frame-document");
    ASSERT_TRUE(shot.IsOk());
    // The rigging shows as ink in the workspace.
    const wxRect rc = pWorkspace->GetScreenRect();
    // Turns the workspace's screen position into a position within the screenshot, which starts at
    // the frame's corner. A workspace at (250, 180) in a frame at (10, 20) starts at pixel (240,
    // 160) of the shot.
    const wxPoint origin = rc.GetTopLeft() - pWindow->GetScreenRect().GetTopLeft();
    // Every second pixel of every second row is sampled, so one hit stands for about four pixels
    // and the 500 asked for below mean roughly 2000 dark ones. A pixel counts as ink when its red
    // is under 200; samples beyond the shot's right or bottom edge are skipped.
    int nInk = 0;
    for (int y = 0; y < rc.height; y += 2)
        for (int x = 0; x < rc.width; x += 2)
        {
            const int px = origin.x + x;
            const int py = origin.y + y;
            if (px < shot.GetWidth() && py < shot.GetHeight() && shot.GetRed(px, py) < 200)
                ++nInk;
        }
    EXPECT_GT(nInk, 500);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(MainFrameWindowTest, ClosingAModifiedDocumentAsksAndCancelKeepsItOpen)
{
    ASSERT_NE(pWindow, nullptr);
    CToskerDoc& doc = pWindow->GetDocument();
    doc.AddTool(new CTool(), false);
    // Set explicitly, so the question on closing does not depend on whether adding a tool marks
    // the document.
    doc.SetModifiedFlag(true);

    // The recorder gives this answer in place of the user. Cancel must veto the close, leaving the
    // window alive and the document still modified.
    messages.answers = {IDCANCEL};
    pWindow->Close();
    SettleFrame();
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Save changes to Untitled?");
    EXPECT_TRUE(doc.IsModified());
    // The options were saved before the question.
    EXPECT_TRUE(settings.Store().HasValue("Settings", "AutoUpdate"));

    // No lets the close go on without saving. The destroy handler of the fixture then nulls
    // pWindow, which is what the check below relies on.
    messages.answers = {IDNO};
    pWindow->Close();
    SettleFrame();
    EXPECT_EQ(pWindow, nullptr);
    // The settings belong to the fixture, not the window, so the layout written during the close
    // can still be read.
    EXPECT_FALSE(settings.Store().GetString(CToskerApp::GetWorkspaceRegistryBase(), "Pane Layout", "").empty());
}

TEST_F(MainFrameWindowTest, AKeyRunsItsCommand)
{
    ASSERT_NE(pWindow, nullptr);
    CToskerDoc& doc = pWindow->GetDocument();
    doc.AddTool(new CTool(), false);
    // Simulated keys go to whatever window has the focus, so the frame is raised and the workspace
    // focused, with events run, before the first key.
    pWindow->Raise();
    pWindow->GetWorkspaceHost()->GetWorkspaceWindow()->SetFocus();
    SettleFrame();
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    SettleFrame();
    // The document holds one tool, so Ctrl+A brings the selected count to 1 and Ctrl+U takes it
    // back to 0.
    EXPECT_EQ(doc.GetSelectedCount(false, false), 1);
    sim.Char('u', wxMOD_CONTROL);
    SettleFrame();
    EXPECT_EQ(doc.GetSelectedCount(false, false), 0);
}

TEST_F(MainFrameWindowTest, TheStyleMenuRecoloursTheRibbon)
{
    ASSERT_NE(pWindow, nullptr);
    pWindow->RunCommand(ID_LOOK_BLACK);
    EXPECT_EQ(theApp.m_nAppLook, static_cast<unsigned>(ID_LOOK_BLACK));
    wxColour primary;
    pWindow->GetRibbonBar()->GetArtProvider()->GetColourScheme(&primary, nullptr, nullptr);
    pWindow->RunCommand(ID_LOOK_LIGHT_BLUE);
    wxColour blue;
    pWindow->GetRibbonBar()->GetArtProvider()->GetColourScheme(&blue, nullptr, nullptr);
    EXPECT_NE(primary, blue);
    SettleFrame();
    SaveScreenshot(pWindow, "frame-light-blue");
    // theApp outlives this window, so the light blue look is not left behind in it.
    pWindow->RunCommand(ID_LOOK_COLORFUL);

    // The ribbon shrinks to its tabs and comes back.
    EXPECT_FALSE(pWindow->IsWindowCommandChecked(ID_MINIMIZE_RIBBON));
    // Sent as a menu event through the frame's own handlers. The command is a toggle, so the same
    // event object sent a second time brings the ribbon back.
    wxCommandEvent minimise(wxEVT_MENU, ID_MINIMIZE_RIBBON);
    pWindow->ProcessWindowEvent(minimise);
    pWindow->Layout();
    SettleFrame();
    EXPECT_TRUE(pWindow->IsWindowCommandChecked(ID_MINIMIZE_RIBBON));
    pWindow->ProcessWindowEvent(minimise);
    pWindow->Layout();
    SettleFrame();
    EXPECT_FALSE(pWindow->IsWindowCommandChecked(ID_MINIMIZE_RIBBON));
}

TEST(MainFrameWindowCreation, APaneThatCannotBeMadeFailsTheFrame)
{
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    auto* pWindow = new CMainFrameWindow();
    // The hook has to be set before Create, which makes the panes. It refuses Properties alone;
    // other names get a plain panel.
    pWindow->m_fnMakePane = [](wxWindow* pParent, CMainFrame*, const wxString& sName) -> wxWindow* {
        return sName == "Properties" ? nullptr : new wxPanel(pParent);
    };
    EXPECT_FALSE(pWindow->Create());
    // A failed Create leaves the object to its caller, so the test destroys it.
    pWindow->Destroy();
    SettleFrame();
    // The failure is reported twice, first for the pane by name and then for the docking windows
    // as a whole.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Failed to create Properties pane");
    EXPECT_TRUE(messages.shown[1].text.StartsWith("Error creating docking windows."));
}

}

namespace {

// A window closed maximised comes back maximised, and its restored place is kept apart from the
// maximised state. There is no window manager under the test server: the frame then stands in
// the work area itself, and what counts is the placement it keeps and writes.
TEST(MainFrameWindowPlacement, AMaximisedWindowComesBackMaximisedWithItsRestoredPlaceKept)
{
    struct Case
    {
        const char* sWhat;
        int iShowCmd;        // -1: nothing stored (a first start)
        bool bMaximised;
    };
    const Case cases[] = {
        {"closed maximised", CWindowPlacement::SHOW_MAXIMIZED, true},
        {"closed restored", CWindowPlacement::SHOW_NORMAL, false},
        {"first start", -1, true},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so the placement one window writes on closing is not read by
        // the next.
        CScopedMemorySettings settings;
        CScopedMessageRecorder messages;
        const wxString sPlacement = CToskerApp::GetWorkspaceRegistryBase() + "\\WindowPlacement";
        CSettingsStore& s = GetSettings();
        // The first start stores nothing. The other cases must be written before the window is
        // created and placed.
        if (c.iShowCmd >= 0)
        {
            s.SetInt(sPlacement, "ShowCmd", c.iShowCmd);
            s.SetInt(sPlacement, "Left", 120);
            s.SetInt(sPlacement, "Top", 90);
            s.SetInt(sPlacement, "Width", 900);
            s.SetInt(sPlacement, "Height", 640);
        }
        CMainFrameWindow* pWindow = CreateMainFrameWindow();
        ASSERT_NE(pWindow, nullptr) << c.sWhat;
        // The argument is true only for the first start, where no stored state exists and the
        // window is expected to fill the work area.
        pWindow->ShowPlaced(c.iShowCmd < 0);
        SettleFrame();
        EXPECT_EQ(pWindow->IsFrameMaximized(), c.bMaximised) << c.sWhat;
        const wxRect rcWork = wxDisplay(0u).GetClientArea();
        if (c.bMaximised)
            EXPECT_EQ(pWindow->GetRect(), rcWork) << c.sWhat;
        else
            EXPECT_EQ(pWindow->GetRect(), wxRect(120, 90, 900, 640)) << c.sWhat;
        pWindow->Close();
        SettleFrame();
        // The window is gone by now and only the store is read. A maximised close leaves 3, a
        // restored one 1, and the default of -1 would show that nothing was written.
        EXPECT_EQ(s.GetInt(sPlacement, "ShowCmd", -1), c.bMaximised ? 3 : 1) << c.sWhat;
        if (c.iShowCmd >= 0)
        {
            // The restored place is the one stored, not the work area the window filled.
            EXPECT_EQ(s.GetInt(sPlacement, "Left", -1), 120) << c.sWhat;
            EXPECT_EQ(s.GetInt(sPlacement, "Width", -1), 900) << c.sWhat;
            EXPECT_EQ(s.GetInt(sPlacement, "Height", -1), 640) << c.sWhat;
        }
        else
            EXPECT_FALSE(s.HasValue(sPlacement, "Width")) << c.sWhat;
        EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
    }
}

TEST_F(MainFrameWindowTest, AKeyOrAClickSendsTheSplashAway)
{
    ASSERT_NE(pWindow, nullptr);
    CSplashScreen& splash = pWindow->GetMainFrame().m_oSplashScreen;
    wxUIActionSimulator sim;
    // The splash is shown again on each pass, so the key and the click are each tried on a visible
    // one.
    for (bool bKey : {true, false})
    {
        pWindow->GetWorkspaceHost()->ShowSplash();
        SettleFrame();
        ASSERT_TRUE(splash.IsDisplayed());
        if (bKey)
        {
            pWindow->GetWorkspaceHost()->SetFocus();
            SettleFrame();
            sim.Char(WXK_ESCAPE);
        }
        else
        {
            // The point lies 60 pixels inside the workspace host, so the click lands on it and not
            // on the frame's border.
            sim.MouseMove(pWindow->GetWorkspaceHost()->GetScreenRect().GetTopLeft() + wxPoint(60, 60));
            SettleFrame();
            sim.MouseClick();
        }
        SettleFrame();
        // It still keeps its two seconds on the screen before it goes.
        for (int i = 0; i < 300 && splash.IsDisplayed(); ++i)
            SettleFrame(1);
        // The wait above gives up after 300 rounds of at least 10 ms, about three seconds, so a
        // splash that never goes fails here instead of hanging the test.
        EXPECT_FALSE(splash.IsDisplayed()) << (bKey ? "key" : "click");
    }
}

}
