#include "app/StartupSequence.h"

#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "document/ToskerDoc.h"
#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/DebugLog.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::string>;

// The windows of start-up as a record of what was asked of them.
struct FakeWindows : CStartupWindows
{
    // Holds a reference to the fixture's step list, so the list has to outlive this object.
    explicit FakeWindows(Steps& steps) : steps(steps) {}
    // The global main frame points at the member below, so it is cleared before that member is
    // destroyed.
    ~FakeWindows() override { SetMainFrame(nullptr); }

    bool HasWindowServices() override { return bServicesInstalled; }
    bool CreateMainFrame() override
    {
        // Recorded before the flag is looked at, so a failed attempt also leaves its step.
        steps.push_back("create frame");
        if (!bFrameCanBeMade)
            return false;
        // The document is attached before the frame becomes the global one, as the real start
        // would find it; a held file is then opened into this document.
        frame.SetActiveDocument(&doc);
        SetMainFrame(&frame);
        return true;
    }
    void AcceptDroppedFiles() override { steps.push_back("accept dropped files"); }
    void ShowMainFrame(bool bMaximized) override { steps.push_back(bMaximized ? "show maximized" : "show"); }
    void ShowHelpDialog(const wxString& sTitle, const wxString&, const wxString& sPage) override
    {
        steps.push_back("help dialog " + sTitle.ToStdString());
        // Kept so that a test can hand the page to ShowHelp, as the dialog's Help button would.
        sHelpPage = sPage;
    }
    void DispatchOnePendingEvent() override { steps.push_back("one event"); }
    void InitializeGraphics() override { steps.push_back("graphics and splash"); }
    void RestorePaneVisibility() override { steps.push_back("pane visibility"); }
    void FocusMainFrame() override { steps.push_back("focus"); }

    Steps& steps;
    bool bFrameCanBeMade = true;
    bool bServicesInstalled = true;
    wxString sHelpPage;   // of the last help dialog
    CMainFrame frame;
    CToskerDoc doc;
};

// Sets up the sequence with all its outside work replaced by notes in the step list. The members
// are declared in the order they depend on each other: settings and recorder first, then the list,
// the windows that refer to it, and the sequence that refers to the windows. They are destroyed in
// reverse.
struct StartupTest : ::testing::Test
{
    StartupTest() : windows(steps), sequence(windows)
    {
        // Makes a hook that does nothing but add its name. It keeps the pointer, not a copy of the
        // text, which is enough for the string literals passed here.
        auto note = [this](const char* s) { return [this, s] { steps.push_back(s); }; };
        sequence.m_fnVersionConsiderations = note("version work");
        sequence.m_fnLoadGear = note("load gear");
        sequence.m_fnReloadSnippets = note("snippets");
        sequence.m_fnWarnIfNearMaxGearItems = note("gear count warning");
        sequence.m_fnShowTipOfDay = note("tip of the day");
        sequence.m_fnCheckForAndRunSetupProgram = note("setup program");
        // Boxes are noted where they come in the order.
        recorder.answers.push_back(IDOK);
    }
    // The debug log is global, so a fresh one replaces it and nothing carries over to the next
    // test.
    ~StartupTest() override { GetDebugLog() = CDebugLog(); }

    bool Ran(const std::string& s) const { return std::find(steps.begin(), steps.end(), s) != steps.end(); }
    std::string DebugLogText() const { return kvtest::ReadFileBytes(GetGearFolder().ToStdString() + "/debug.log"); }

    CScopedMemorySettings settings;
    CScopedMessageRecorder recorder;
    Steps steps;
    FakeWindows windows;
    CStartupSequence sequence;
};

TEST_F(StartupTest, RunsEveryStepInOrderAndOpensTheHeldFileLast)
{
    kvtest::TempDir dir;
    const wxString sFile = wxString::FromUTF8(dir.File("held.tqf"));
    {
        // Saving needs a main frame. The scope ends before Run(), where CreateMainFrame() sets the
        // frame itself.
        CScopedMainFrame scope(&windows.frame);
        CToskerDoc saved;
        ASSERT_TRUE(saved.OnSaveDocument(sFile)) << recorder.LastText();
    }
    sequence.m_sHeldFileName = sFile;
    ASSERT_TRUE(sequence.Run());
    // The full list is compared, so an added, missing or moved step fails.
    const Steps expected = {"create frame",      "accept dropped files", "show maximized", "one event",
                            "graphics and splash", "version work",       "pane visibility", "load gear",
                            "snippets",          "gear count warning",   "tip of the day",  "focus",
                            "setup program"};
    EXPECT_EQ(steps, expected);
    // Opening the held file leaves no step of its own; the document's path shows that it was
    // loaded.
    EXPECT_EQ(windows.doc.GetPathName(), sFile);
    ASSERT_FALSE(recorder.shown.empty());
    // Both name the build by the program's revision text, as About does.
    EXPECT_TRUE(recorder.shown[0].text.StartsWith("This is a prerelease version of Kelvane.\n\nVersion 13.1. Built " +
                                                  GetProgramRevisionString() + ".\n\n"))
        << recorder.shown[0].text;
    // The text is followed by a time that differs on each run, so the search stops at the "@".
    EXPECT_NE(DebugLogText().find("Launched Kelvane version 13.1. Built " + GetProgramRevisionString().ToStdString() +
                                  " @ "),
              std::string::npos)
        << DebugLogText();
}

TEST_F(StartupTest, AWaitingSetupProgramLoadsNoGearTipOrFile)
{
    sequence.m_sHeldFileName = "/nowhere/held.tqf";
    // The path is set from inside the run, at the version step. That comes after the frame is made
    // and before the gear would be loaded, so the rest of the sequence sees a waiting setup
    // program.
    sequence.m_fnVersionConsiderations = [this] { windows.frame.m_sSetupProgramPath = "/tmp/Kelvane_setup"; };
    ASSERT_TRUE(sequence.Run());
    for (const char* s : {"pane visibility", "load gear", "snippets", "tip of the day"})
        EXPECT_FALSE(Ran(s)) << s;
    EXPECT_TRUE(Ran("setup program"));
    // The held file named above must not be opened either, so the document keeps its empty path.
    EXPECT_TRUE(windows.doc.GetPathName().empty());
}

TEST_F(StartupTest, AnOfferedSetupProgramLeavesTheProgramRunningWithItsGear)
{
    sequence.m_fnVersionConsiderations = [this] { windows.frame.m_sSetupProgramPath = "/tmp/Kelvane_setup"; };
    // Clearing the path in this hook is what sets this test apart from the one above: no setup
    // program is waiting any more, so the steps passed over earlier are made up for after it.
    sequence.m_fnCheckForAndRunSetupProgram = [this] {
        steps.push_back("setup program");
        windows.frame.m_sSetupProgramPath.clear();
    };
    ASSERT_TRUE(sequence.Run());
    const Steps tail = {"focus", "setup program", "pane visibility", "load gear", "snippets", "gear count warning",
                        "tip of the day"};
    // Stepping back from the end by more entries than the list has would be undefined, so the
    // length is checked first.
    ASSERT_GE(steps.size(), tail.size());
    // Only the end of the list is compared. It shows the postponed steps coming after "setup
    // program" and in their usual order.
    EXPECT_EQ(Steps(steps.end() - static_cast<long>(tail.size()), steps.end()), tail);
}

TEST_F(StartupTest, TipOfTheDayOnlyWhenItsOptionIsOn)
{
    // The option is cleared during the run, after the frame exists and before the tip's turn
    // comes.
    sequence.m_fnVersionConsiderations = [this] { windows.frame.m_bShowTipOfDay = 0; };
    ASSERT_TRUE(sequence.Run());
    EXPECT_FALSE(Ran("tip of the day"));
}

TEST_F(StartupTest, EndsWhenTheFrameCannotBeMadeOrTheGearFolderIsClosed)
{
    // Windows that would meet a missing service: nothing is made, and the user is told.
    windows.bServicesInstalled = false;
    EXPECT_FALSE(sequence.Run());
    // This check comes before the frame is attempted, so even "create frame" is missing.
    EXPECT_TRUE(steps.empty());
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_TRUE(recorder.shown[0].text.StartsWith("Kelvane cannot start"));
    windows.bServicesInstalled = true;

    windows.bFrameCanBeMade = false;
    EXPECT_FALSE(sequence.Run());
    // The attempt is the last thing noted: nothing is shown and no later step follows a failed
    // frame.
    EXPECT_EQ(steps.back(), "create frame");

    // The list still holds the run before, which would blur the checks that follow.
    steps.clear();
    windows.bFrameCanBeMade = true;
    // An unusable gear folder is found out after the frame is made but before the graphics, and
    // ends the run with a help dialog.
    sequence.m_fnMakeSureGearFolderExists = [] { return false; };
    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(steps.back(), "help dialog Permissions Error");
    EXPECT_FALSE(Ran("graphics and splash"));
}

TEST_F(StartupTest, ThePermissionsErrorsHelpIsTheHelpSitesPermissionsPage)
{
    sequence.m_fnMakeSureGearFolderExists = [] { return false; };
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    // Catches the address instead of opening a browser; true reports that the opening worked.
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    // No help site: its Help says so, as every Help does.
    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(steps.back(), "help dialog Permissions Error");
    // Drops the boxes of the run itself, so the single box counted below comes from ShowHelp.
    recorder.shown.clear();
    windows.frame.ShowHelp(windows.sHelpPage);
    EXPECT_TRUE(vOpened.empty());
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, GetNoHelpSiteText());

    // A help site: the whole address of its page, opened as it stands.
    settings.Store().SetString("Settings", "Help Site Address", "https://help.example/kv/");
    // A second run is needed because the address is built when the dialog is shown. The page name
    // joins the stored address, which already ends in a slash.
    EXPECT_FALSE(sequence.Run());
    windows.frame.ShowHelp(windows.sHelpPage);
    EXPECT_EQ(vOpened, std::vector<wxString>{"https://help.example/kv/permissions"});
}

TEST_F(StartupTest, ANewBuildStartsWithAFreshLayoutAndShowsItsTipsAgain)
{
    CSettingsStore& s = settings.Store();
    const wxString sBase = CToskerApp::GetWorkspaceRegistryBase();
    // The same version number with another build date, so the run sees a new build but not a new
    // version.
    s.SetString("Settings", "Version", "13.1 (Jan  1 2020)");
    // A layout value under the older build's own key; the new build must remove it.
    s.SetInt("BCGWorkspace\\BCG-20200101", "Application Look", 34217);
    // Count 102 goes from 5 to 0, and 103, never stored, is written as 0. Count 101 is not among
    // those reset and keeps its 5.
    s.SetInt("Settings", "Status Message Count #102", 5);
    s.SetInt("Settings", "Status Message Count #101", 5);
    sequence.m_fnVersionConsiderations = nullptr;   // the program's own bookkeeping of the version
    ASSERT_TRUE(sequence.Run());
    EXPECT_FALSE(s.HasValue("BCGWorkspace\\BCG-20200101", "Application Look"));
    EXPECT_EQ(s.GetInt("Settings", "Status Message Count #102", -1), 0);
    EXPECT_EQ(s.GetInt("Settings", "Status Message Count #103", -1), 0);
    EXPECT_EQ(s.GetInt("Settings", "Status Message Count #101", -1), 5);
    EXPECT_EQ(s.GetString("Settings", "Version", ""), CToskerApp::GetVersionString());
    // The same number in a new build asks no new-version questions.
    EXPECT_EQ(s.GetInt("Settings", "Version Messages Pending", -1), 0);

    // The same build again keeps its layout, and a saved window placement is restored rather than maximised.
    s.SetString(sBase, "Pane Layout", "layout");
    // With a saved placement the step is "show"; without one, as in the first test, it is "show
    // maximized".
    s.SetInt(sBase + "\\WindowPlacement", "ShowCmd", 1);
    steps.clear();
    // The fixture queues one answer; this one is for the second run.
    recorder.answers.push_back(IDOK);
    ASSERT_TRUE(sequence.Run());
    EXPECT_EQ(s.GetString(sBase, "Pane Layout", ""), "layout");
    EXPECT_TRUE(Ran("show"));
}

TEST_F(StartupTest, ThePreferencesFileReportsToTheDebugLog)
{
    // Text that is not XML makes the file exist but fail to load. The run still succeeds and the
    // failure shows in the debug log alone.
    kvtest::WriteFileBytes(GetGearFolder().ToStdString() + "/Kelvane-Prefs.xml", "not a preferences file <<<");
    recorder.answers.push_back(IDOK);
    ASSERT_TRUE(sequence.Run());
    EXPECT_NE(DebugLogText().find("The preference file exists but there was an error loading it."), std::string::npos);
    // The file lies in the gear folder, not in a temporary one, so it is removed to keep later
    // runs from reading it.
    wxRemoveFile(GetGearFolder() + "/Kelvane-Prefs.xml");
}

}
