// F1 in the program's windows beside the workspace: the Gear Finder, the gear importer, the Gear
// Report, the Gear Builder and GTK's own question box of Save as Image. Each opens the page the
// window made current through the frame's Help; with no help site set, the one box that says so.
// And the help boxes whose Help opens their own page.
#include "e2e/OutputsSteps.h"
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "gear_library/GearImporter.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

std::vector<wxString>& Opened()
{
    static std::vector<wxString> v;
    return v;
}

int NoHelpSiteBoxes(ProgramUnderTest& p)
{
    int n = 0;
    for (const kve2e::AskedMessage& m : p.Messages())
        n += m.sText == GetNoHelpSiteText();
    return n;
}

// F1 as a user presses it in the window in front. It reaches the window through the X server and
// the answer returns at once, so that the box it may bring up comes in the window's own loop.
void PressF1In(ProgramUnderTest& p, const kve2e::ShownDialog& d) { p.KeyOnTheServer(XK_F1, d.ulXWindow); }

// The answers a modal window gets: F1 once it is up, the "no help site" box when it comes, then
// fnClose's answers, which close the window (and whatever closing it brings up).
void AnswerWithF1(ProgramUnderTest& p, const wxString& sTitle, bool bBoxComes, const std::function<void()>& fnClose)
{
    p.AnswerDialogWith(sTitle, [&p](const kve2e::ShownDialog& d) { PressF1In(p, d); });
    if (bBoxComes)
        p.AnswerDialog("Kelvane", WXK_RETURN);
    fnClose();
}

struct F1Window
{
    const char* sName;
    const char* sPage;   // the page F1 opens while the window is in front
    bool bNeedsRig;      // the window pictures or reports a rig
    // Opens the window as a user does, presses F1 in it and closes it; bBoxComes: the "no help
    // site" box is to be answered on the way.
    std::function<void(ProgramUnderTest&, bool bBoxComes)> fnRun;
};

const F1Window kWindows[] = {
    {"GearFinder", "gear_finder.php", false,
     [](ProgramUnderTest& p, bool bBoxComes) {
         ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_FINDER));
         ASSERT_TRUE(p.SettleUntil([&p] { return p.GearFinder() && p.GearFinder()->IsShown(); }));
         p.GearFinder()->GetSearchBox()->SetFocus();
         p.Settle(5);
         if (bBoxComes)
             p.AnswerDialog("Kelvane", WXK_RETURN);
         p.Key(WXK_F1);
         p.Settle(20);
         if (p.GearFinder()->IsShown())
             p.GearFinder()->Close();
     }},
    {"GearImporter", "importing.php", false,
     [](ProgramUnderTest& p, bool bBoxComes) {
         // Shipped gear waiting in the gear folder under its pending name, as a setup leaves it.
         const std::filesystem::path gear = p.GearFolder();
         for (const auto& e : std::filesystem::directory_iterator(gear))
             if (e.path().filename().string().rfind("QPX-", 0) == 0)
             {
                 std::filesystem::copy_file(e.path(), gear / ("_" + e.path().filename().string()),
                                            std::filesystem::copy_options::overwrite_existing);
                 break;
             }
         ASSERT_TRUE(CGearImporter::HasGearToImport());
         AnswerWithF1(p, "Gear Importer", bBoxComes, [&p] {
             p.AnswerDialogWith("Gear Importer", [&p](const kve2e::ShownDialog& d) {
                 p.ClickWindow(d.pDialog->FindWindow(IMPORTER_ASK_LATER));
             });
             // "You will have the opportunity to import gear the next time ..."
             p.AnswerDialog("Kelvane", WXK_RETURN);
         });
         GetFrameTools().RunGearImporter();
     }},
    {"GearReport", "gear_report.php", true,
     [](ProgramUnderTest& p, bool bBoxComes) {
         AnswerWithF1(p, "Gear Report", bBoxComes, [&p] { p.AnswerDialog("Gear Report", WXK_ESCAPE); });
         ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_REPORT));
     }},
    {"GearBuilder", "gb_general.php", false,
     [](ProgramUnderTest& p, bool bBoxComes) {
         AnswerWithF1(p, "Gear Builder", bBoxComes, [&p] {
             p.AnswerDialogWith("Gear Builder", [](const kve2e::ShownDialog& d) { d.pDialog->Close(); });
         });
         ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
     }},
    {"SaveAsImageTransparentQuestion", "files_image.php", true,
     [](ProgramUnderTest& p, bool bBoxComes) {
         kve2e::CAnsweredImageChooser chooser;
         p.AnswerFileDialog(wxString::FromUTF8(p.WorkFile("rig.png")));
         // The question is GTK's own box; No closes it.
         AnswerWithF1(p, "Kelvane", bBoxComes, [&p] { p.AnswerDialog("Kelvane", WXK_ESCAPE); });
         ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_SAVE_AS, 1));
         ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
         ASSERT_FALSE(p.Messages().empty());
         EXPECT_NE(p.MessagesText().find("transparent background"), std::string::npos) << p.MessagesText();
         // The page in front before the question is current again after it.
         EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty()) << p.Frame().m_sCurrentHelpURL;
     }},
};

void PrintTo(const F1Window& w, std::ostream* pOut) { *pOut << w.sName; }

struct HelpKeyTest : ::testing::TestWithParam<F1Window>
{
};

TEST_P(HelpKeyTest, F1ShowsTheNoHelpSiteBoxThenOpensTheWindowsPage)
{
    ProgramUnderTest& p = Program();
    const F1Window& w = GetParam();
    if (w.bNeedsRig)
        ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [](const wxString& sAddress) {
        Opened().push_back(sAddress);
        return true;
    };

    // No help site: the one box that says so, and nothing opened.
    w.fnRun(p, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_EQ(NoHelpSiteBoxes(p), 1) << p.MessagesText();
    EXPECT_TRUE(Opened().empty());

    // With a help site: the window's page, once.
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv/");
    w.fnRun(p, false);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    ASSERT_EQ(Opened().size(), 1u) << p.MessagesText();
    EXPECT_EQ(Opened()[0], MakeHelpAddress(w.sPage).sAddress);
    EXPECT_EQ(NoHelpSiteBoxes(p), 1);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpKeyTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<F1Window>& info) { return std::string(info.param.sName); });

// A paste that would go past the item limit: the frame's help box, whose Help opens its page.
TEST(HelpBoxes, TheMaximumItemsBoxHasItsHelpButtonAndPage)
{
    ProgramUnderTest& p = Program();
    // A workspace of 80 carabiners: pasting a copy of them all would go past the limit.
    const std::string sScene = p.WorkFile("many.txt");
    {
        std::ofstream scene(sScene);
        for (int i = 0; i < 80; ++i)
            scene << "gear b" << i << " QPX-Carabiner.kqd " << 150 + (i % 10) * 200 << " " << 150 + (i / 10) * 250 << "\n";
    }
    ASSERT_TRUE(kve2e::OpenScene(sScene, "many.tqf")) << p.MessagesText();
    ASSERT_EQ(p.Doc().GetToolCount(), 80);
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv/");
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [](const wxString& sAddress) {
        Opened().push_back(sAddress);
        return true;
    };
    p.Click(p.Workspace()->ClientToScreen(wxPoint(8, 8)));
    p.Settle(10);
    p.Key('A', wxMOD_CONTROL);
    p.Key('C', wxMOD_CONTROL);
    p.Settle(10);

    bool bHelpBox = false;
    p.AnswerDialogWith("Maximum Items", [&](const kve2e::ShownDialog& d) {
        ASSERT_NE(d.pDialog, nullptr) << "a plain box, without Help";
        wxWindow* pHelp = d.pDialog->FindWindow(wxID_HELP);
        ASSERT_NE(pHelp, nullptr);
        bHelpBox = true;
        p.Screenshot("maximum-items-box", d.pDialog);
        p.ClickWindow(pHelp);
        EXPECT_TRUE(d.pDialog->IsShown());
        p.ClickWindow(d.pDialog->FindWindow(wxID_OK));
    });
    p.Key('V', wxMOD_CONTROL);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(bHelpBox);
    EXPECT_EQ(p.Doc().GetToolCount(), 80);
    EXPECT_EQ(Opened(), std::vector<wxString>{MakeHelpAddress("troubleshooting_max_items.php").sAddress});
    // The page was the box's alone.
    EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

} // namespace
