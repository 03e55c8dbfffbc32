// The Gear Builder dialog driven as a user drives it: a starter gear file opened from a private
// gear folder, a new strength typed, saved under a new name, read back; a gear connection dragged
// in the preview; screenshots of the dialog and the preview.
#include "support/MainFrameRequests.h"
#include "support/ServiceRecorders.h"
#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilderShell.h"
#include "foundation/Prefs.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_builder/wx/GearFileNameWindow.h"
#include "gear_builder/wx/GearPreviewPanel.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "view/ToskerView.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kvtest {
namespace {

// Climbs from the folder of the running test program until a parent holds the starter pulley, so
// the result does not depend on the working directory. The nearest match wins.
std::filesystem::path SourceGearFolder()
{
    // With the error code a failed read gives an empty path instead of an exception, and the loop
    // below then ends at once.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    // The root folder is its own parent, which is what ends the climb when nothing is found.
    for (; !p.empty() && p != p.parent_path(); p = p.parent_path())
        if (std::filesystem::exists(p / "resources" / "gear" / "QPX-Pulley.kqd"))
            return p / "resources" / "gear";
    return {};
}

// Runs the event loop in rounds with a 10 ms sleep after each, so the default takes at least 50
// ms. Simulated input comes back through the window system some time after it is sent, and a
// single yield could run before it arrives.
void Pump(int iTimes = 5)
{
    for (int i = 0; i < iTimes; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// Blits the window's screen rectangle into a PNG under the test's build folder.
void SaveScreenshot(wxWindow* pWindow, const std::string& sName)
{
    // GTK paints on its frame clock: ask for a whole repaint and give it time to land.
    pWindow->Refresh();
    pWindow->Update();
    for (int i = 0; i < 10; ++i)
    {
        wxYield();
        wxMilliSleep(30);
    }
    // The pixels are read from the screen, not from the window, so anything lying over the window
    // ends up in the picture too.
    const wxRect rc = pWindow->GetScreenRect();
    wxBitmap bmp(rc.width, rc.height);
    {
        // The inner scope ends the memory DC before the save: a bitmap has to be released by its
        // DC before it is used elsewhere.
        wxMemoryDC mem(bmp);
        wxScreenDC screen;
        mem.Blit(0, 0, rc.width, rc.height, &screen, rc.x, rc.y);
    }
    // The path is relative to the working directory. A folder that already exists is no error
    // here.
    std::filesystem::create_directories("screenshots");
    bmp.SaveFile(wxString::FromUTF8("screenshots/" + sName), wxBITMAP_TYPE_PNG);
}

// One dialog with everything it needs around it. Members are built in the order written and
// destroyed in reverse after the destructor body, so the settings, the message recorder and the
// folder exist before the frame, document and view and outlast them. Keep that order when adding a
// member.
struct DialogWorld
{
    // Forwards to the constructor below; the extra leading int there serves just to tell the two
    // overloads apart. Without arguments the dialog opens the pulley on the Forces tab.
    explicit DialogWorld(int iTab = GBTAB_FORCES, const char* sFile = "QPX-Pulley.kqd") : DialogWorld(0, iTab, sFile) {}
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    TempDir dir;
    // Read while the members are initialised, before the constructor body overwrites the variable.
    std::string sPrevious = std::getenv("KELVANE_GEAR_DIR") ? std::getenv("KELVANE_GEAR_DIR") : "";
    CMainFrame frame;
    CToskerDoc doc;
    CToskerView view;
    CScopedMainFrame scope{&frame};
    // What the core asks of the frame, done by this frame.
    kvtest::CMainFrameRequests frameRequests{frame};
    kvtest::CFrameRequestsRecorder requests;
    CScopedFrameRequests requestsScope{&requests};
    // The gear choices of this test's gear folder, in place of the program's.
    CPrefs prefs;
    // Not held by a smart pointer: a wx top-level window is ended with Destroy(), which the
    // destructor calls.
    CGearBuilderDialog* pDialog = nullptr;

    DialogWorld(int, int iTab, const char* sFile)
    {
        // Set before the preferences are read and the dialog is built, so that both work on the
        // private folder.
        setenv("KELVANE_GEAR_DIR", dir.Path().c_str(), 1);
        requests.pFrame = &frameRequests;
        prefs.Init();
        frame.m_oGearCatalogue.m_pPrefs = &prefs;
        // The tests change these copies, never the source files. The filter test also counts on
        // there being exactly three.
        for (const char* f : {"QPX-Pulley.kqd", "QPX-Anchor.kqd", "QPX-Carabiner.kqd"})
            std::filesystem::copy_file(SourceGearFolder() / f, dir.Path() / f);
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        view.m_pDoc = &doc;
        // File and tab are chosen through the remembered settings, so both must be written before
        // the dialog is constructed.
        GetSettings().SetString("Settings", "GearBuilderLastFilename", sFile);
        GetSettings().SetInt("Settings", "GearBuilderLastTab", iTab);
        pDialog = new CGearBuilderDialog(nullptr, &frame);
        pDialog->Show();
        pDialog->Raise();
        Pump(20);
    }
    ~DialogWorld()
    {
        // Destroy() puts off the real deletion to the event loop. The pump lets it happen while
        // the frame, document and view the dialog uses are still alive.
        pDialog->Destroy();
        Pump();
        setenv("KELVANE_GEAR_DIR", sPrevious.c_str(), 1);
    }
    CGearBuilderShell& Shell() { return pDialog->GetShell(); }
    // The simulator takes screen coordinates. For a 200 by 24 client area this is the point 100,12
    // inside it, moved to its place on the screen.
    wxPoint Centre(wxWindow* pWindow) const
    {
        return pWindow->ClientToScreen(wxPoint(pWindow->GetClientSize().x / 2, pWindow->GetClientSize().y / 2));
    }
};

TEST(GearBuilderDialog, StarterPulleyGetsANewStrengthSavedUnderANewName)
{
    DialogWorld w;
    // Asserted, not expected: with another file or tab in front, the typing below would go to the
    // wrong place.
    ASSERT_EQ(w.Shell().m_sFilename, "QPX-Pulley.kqd");
    ASSERT_EQ(w.Shell().GetForm().m_iCurrentTab, GBTAB_FORCES);
    SaveScreenshot(w.pDialog, "gear-builder-forces.png");

    wxUIActionSimulator sim;
    auto* pStrength = static_cast<wxTextCtrl*>(w.pDialog->GetControlWindow(IDC_GB_STRENGTH));
    auto* pFriction = static_cast<wxTextCtrl*>(w.pDialog->GetControlWindow(IDC_GB_FRICTION));
    ASSERT_TRUE(pStrength && pStrength->IsShownOnScreen());
    for (auto [pBox, sText] : {std::pair{pStrength, "30"}, std::pair{pFriction, "12"}})
    {
        // The mouse brings the pointer and focus to the box as a user would. SelectAll then makes
        // the typed text replace the old value instead of being inserted into it.
        sim.MouseMove(w.Centre(pBox));
        Pump();
        sim.MouseDblClick();
        Pump();
        pBox->SetFocus();
        pBox->SelectAll();
        Pump();
        sim.Text(sText);
        Pump();
        EXPECT_EQ(pBox->GetValue(), sText);
    }
    EXPECT_TRUE(w.Shell().m_bModified);

    // Save As: the file-name window opens inside the click; the name is typed there once it shows.
    bool bNameTyped = false;
    // Keeps typeTheName from running twice. Its own Pump runs the event loop, so the 50 ms timer
    // can fire again in the middle of the typing; the flag is set first and never cleared.
    bool bTyping = false;
    auto typeTheName = [&] {
        // The name window is found among all top-level windows, since the test gets no pointer to
        // it from the dialog.
        for (wxWindow* pTop : wxTopLevelWindows)
            if (auto* pName = dynamic_cast<CGearFileNameWindow*>(pTop); pName && pName->IsShown() && !bTyping)
            {
                bTyping = true;
                pName->GetNameBox()->SetFocus();
                pName->GetNameBox()->SelectAll();
                wxUIActionSimulator typing;
                typing.Text("Strong Pulley");
                Pump();
                bNameTyped = pName->GetNameBox()->GetValue() == "Strong Pulley";
                // Sent straight to the window's handler, so the confirmation does not hang on the
                // pointer position or on which control has the focus.
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                pName->GetEventHandler()->ProcessEvent(ok);
            }
    };
    // The click's handler does not return until the file-name window closes, so code after the
    // click would come too late to type the name. The timer still fires inside that nested event
    // loop and does the typing.
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { typeTheName(); });
    watch.Start(50);
    wxWindow* pSaveAs = w.pDialog->GetControlWindow(IDC_GB_SAVE_AS);
    sim.MouseMove(w.Centre(pSaveAs));
    Pump();
    sim.MouseClick();
    Pump(20);
    watch.Stop();
    EXPECT_TRUE(bNameTyped);
    EXPECT_EQ(w.Shell().m_sFilename, "Strong Pulley.kqd");
    EXPECT_TRUE(w.Shell().m_bFileSaved);
    ASSERT_TRUE(std::filesystem::exists(w.dir.Path() / "Strong Pulley.kqd"));
    // A fresh object read from disk, so the checks below see what the file holds and not what the
    // dialog has in memory.
    CAddin saved(nullptr, wxString(), true);
    ASSERT_TRUE(saved.ReadPath(wxString::FromUTF8((w.dir.Path() / "Strong Pulley.kqd").string())));
    // The typed 30 is in the unit the strength box shows, while the file's value is in newtons. It
    // is converted to the box's unit first, so the tolerance of 0.05 is in that unit too.
    const int iUnits = w.Shell().GetForm().Control(IDC_GB_STRENGTH).m_iUnits;
    EXPECT_NEAR(CToskerMath::ConvertUnits(saved.m_dStrength, UNITS_N, iUnits), 30.0, 0.05);
    // Friction is typed as a percentage and stored as a fraction: 12 becomes 0.12.
    EXPECT_NEAR(saved.m_dFriction, 0.12, 1e-9);
    // Kept beside the screenshots, for a look with the gear tool.
    std::filesystem::copy_file(w.dir.Path() / "Strong Pulley.kqd", "screenshots/Strong Pulley.kqd",
                               std::filesystem::copy_options::overwrite_existing);
    // The shipped original is untouched.
    CAddin original(nullptr, wxString(), true);
    ASSERT_TRUE(original.ReadPath(wxString::FromUTF8((w.dir.Path() / "QPX-Pulley.kqd").string())));
    // Holds as long as the starter pulley itself does not come with a friction of 12 percent.
    EXPECT_NE(original.m_dFriction, 0.12);
}

// Help opens the page of the tab in front through the frame's Help, as F1 does: the browser
// with a help site set, the frame's "no help site" box without one.
TEST(GearBuilderDialog, HelpOpensTheTabsPageThroughTheFramesHelp)
{
    DialogWorld w(GBTAB_CONNECTIONS, "QPX-Carabiner.kqd");
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    // Takes the address in place of a browser and reports success, so nothing is launched.
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    EXPECT_EQ(w.frame.m_sCurrentHelpURL, GetTabHelpPage(GBTAB_CONNECTIONS));
    wxUIActionSimulator sim;
    wxWindow* pHelp = w.pDialog->GetControlWindow(IDC_GB_HELP);
    ASSERT_TRUE(pHelp && pHelp->IsShownOnScreen());
    const auto clickHelp = [&] {
        sim.MouseMove(w.Centre(pHelp));
        Pump();
        sim.MouseClick();
        Pump(10);
    };
    // Counts by message text, so another box shown in between would not upset the numbers.
    const auto noSiteBoxes = [&w] {
        return std::count_if(w.messages.shown.begin(), w.messages.shown.end(),
                             [](const auto& m) { return m.text == GetNoHelpSiteText(); });
    };
    clickHelp();
    EXPECT_TRUE(vOpened.empty());
    EXPECT_EQ(noSiteBoxes(), 1);

    // Changed while the dialog is open: the address must be looked up at each click, not once when
    // the dialog is built.
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv");
    clickHelp();
    ASSERT_EQ(vOpened.size(), 1u);
    EXPECT_EQ(vOpened[0], MakeHelpAddress(GetTabHelpPage(GBTAB_CONNECTIONS)).sAddress);
    // Still one, the box from the first click; the second click must not add another.
    EXPECT_EQ(noSiteBoxes(), 1);
}

TEST(GearBuilderDialog, TheRopesTabShowsTheSampleRopesThroughTheGear)
{
    DialogWorld w(GBTAB_ROPES, "QPX-Carabiner.kqd");
    // The checks cover the tab and one of its controls. How the ropes are drawn is left to the
    // screenshot.
    ASSERT_EQ(w.Shell().GetForm().m_iCurrentTab, GBTAB_ROPES);
    EXPECT_TRUE(w.pDialog->GetControlWindow(IDC_GB_TO_ROPE)->IsShownOnScreen());
    SaveScreenshot(w.pDialog, "gear-builder-ropes.png");
}

TEST(GearBuilderDialog, TheGraphicsTabShowsTheMeasurementGrid)
{
    DialogWorld w(GBTAB_GRAPHICS, "QPX-Anchor.kqd");
    wxUIActionSimulator sim;
    wxWindow* pGrid = w.pDialog->GetControlWindow(IDC_GB_GRID);
    // Eight pixels in from the left edge, at half height, is where the tick box sits; the middle
    // of a wide control could miss both box and label.
    sim.MouseMove(pGrid->ClientToScreen(wxPoint(8, pGrid->GetClientSize().y / 2)));
    Pump();
    sim.MouseClick();
    Pump(10);
    EXPECT_TRUE(w.Shell().GetForm().IsChecked(IDC_GB_GRID));
    // The default of 0 makes the check fail if the click ticked the box without storing the
    // setting.
    EXPECT_EQ(GetSettings().GetInt("Settings", "GearBuilderDisplayGrid", 0), 1);
    EXPECT_FALSE(w.Shell().GetForm().GetText(IDC_GB_GEAR_HEIGHT).empty());
    SaveScreenshot(w.pDialog, "gear-builder-graphics.png");
}

TEST(GearBuilderDialog, TheGeneralTabShowsTheNameAndCategories)
{
    DialogWorld w(GBTAB_GENERAL, "QPX-Carabiner.kqd");
    EXPECT_TRUE(w.pDialog->GetControlWindow(IDC_GB_NAME)->IsShownOnScreen());
    SaveScreenshot(w.pDialog, "gear-builder-general.png");

    // Escape in the filter box empties it and keeps the dialog; Enter in the name box closes it.
    wxUIActionSimulator sim;
    auto* pFilter = static_cast<wxTextCtrl*>(w.pDialog->GetControlWindow(IDC_GB_FILTER));
    sim.MouseMove(w.Centre(pFilter));
    Pump();
    sim.MouseClick();
    Pump();
    sim.Text("carab");
    Pump();
    // Of the three files in the folder just the carabiner matches "carab".
    EXPECT_EQ(w.Shell().GetFileList().GetShownFilenames().size(), 1u);
    // Enter is tried first while the filter still has text, to show that it does not reach the
    // dialog's default button from here.
    sim.Char(WXK_RETURN);
    Pump();
    EXPECT_TRUE(w.pDialog->IsShown());
    sim.Char(WXK_ESCAPE);
    Pump();
    EXPECT_TRUE(pFilter->GetValue().empty());
    // With the filter emptied the list must be back to all three files.
    EXPECT_EQ(w.Shell().GetFileList().GetShownFilenames().size(), 3u);
    EXPECT_TRUE(w.pDialog->IsShown());
    sim.MouseMove(w.Centre(w.pDialog->GetControlWindow(IDC_GB_NAME)));
    Pump();
    sim.MouseClick();
    Pump();
    sim.Char(WXK_RETURN);
    Pump();
    EXPECT_FALSE(w.pDialog->IsShown());
    // Filtering changes no gear, so the dialog closes without a save question.
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(GearBuilderDialog, DraggingAGearConnectionInThePreview)
{
    DialogWorld w;
    auto* pTabs = static_cast<wxNotebook*>(w.pDialog->GetControlWindow(IDC_GB_TABS));
    // SetSelection sends the page-change events, unlike ChangeSelection, so the form's current tab
    // follows as it does after a click.
    pTabs->SetSelection(GBTAB_CONNECTIONS);
    Pump(10);
    ASSERT_EQ(w.Shell().GetForm().m_iCurrentTab, GBTAB_CONNECTIONS);
    ASSERT_EQ(pTabs->GetSelection(), GBTAB_CONNECTIONS);
    CAddin& tool = *w.Shell().GetTool();
    // Takes the first defined connection. If there is none the index stays -1 and the assertion
    // stops the test before it is used.
    int iLinkspot = -1;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL && iLinkspot < 0; ++i)
        if (tool.m_oLinkspots.m_aLinkspot[i].m_bDefined)
            iLinkspot = i;
    ASSERT_GE(iLinkspot, 0);
    // Copied by value, because the drag changes the location in the tool itself.
    const CPoint start = tool.m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation;
    CGearPreview& pv = w.Shell().Preview();
    CGearPreviewPanel* pPanel = w.pDialog->GetPreviewPanel();
    // Three coordinate systems in a row: image pixels to preview pixels, then panel to screen for
    // the simulator.
    const wxPoint from = pPanel->ClientToScreen(wxPoint(pv.ImageToPreviewX(start.x), pv.ImageToPreviewY(start.y)));

    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Pump();
    sim.MouseDown();
    Pump();
    // Moves in four steps so that the panel sees a drag and not one jump. The last step is 24
    // right and 16 down from the start.
    for (int step = 1; step <= 4; ++step)
    {
        sim.MouseMove(from + wxPoint(6 * step, 4 * step));
        Pump();
    }
    // Checked while the button is still down: the location text must follow the drag and not wait
    // for its end.
    EXPECT_TRUE(w.Shell().GetForm().GetText(IDC_GB_CONNECTION_LOCATION).StartsWith("Connection center is at"));
    SaveScreenshot(pPanel, "gear-builder-preview-drag.png");
    sim.MouseUp();
    Pump();
    const CPoint end = tool.m_oLinkspots.m_aLinkspot[iLinkspot].m_ptLocation;
    // Preview pixels per image pixel. With a zoom of 150 and an image scale of 50 this is 0.75, so
    // 24 pixels on the screen are 32 in the image. The tolerance allows two screen pixels and one
    // image pixel of rounding, here about 3.7.
    const double S = pv.GetZoom() / 100.0 * pv.GetImageScalePercent() / 100.0;
    EXPECT_NEAR(end.x - start.x, 24 / S, 2.0 / S + 1);
    EXPECT_NEAR(end.y - start.y, 16 / S, 2.0 / S + 1);
    EXPECT_TRUE(w.Shell().m_bModified);
    SaveScreenshot(w.pDialog, "gear-builder-connections.png");
    // A tab the builder selects itself (as the checks of a save do) shows in the window too.
    w.Shell().SelectTab(GBTAB_ROPES);
    // SelectTab changes the builder's state; this call carries it over to the window's controls.
    w.pDialog->TransferToWindow();
    Pump(10);
    EXPECT_EQ(pTabs->GetSelection(), GBTAB_ROPES);
    EXPECT_TRUE(pTabs->GetPage(GBTAB_ROPES)->IsShownOnScreen());
    EXPECT_TRUE(w.pDialog->GetControlWindow(IDC_GB_TO_ROPE)->IsShownOnScreen());
    EXPECT_FALSE(w.pDialog->GetControlWindow(IDC_GB_ANCHOR)->IsShownOnScreen());

    // Escape closes with the save question; No lets it close and writes the tab.
    // The preview took the focus with the press; the save question is answered No.
    w.messages.answers.push_back(IDNO);
    sim.Char(WXK_ESCAPE);
    Pump();
    EXPECT_FALSE(w.pDialog->IsShown());
    // The default of -1 tells a setting that was never written from a stored tab.
    EXPECT_EQ(GetSettings().GetInt("Settings", "GearBuilderLastTab", -1), GBTAB_ROPES);
    bool bAsked = false;
    for (const auto& m : w.messages.shown)
        bAsked |= m.text.Contains("Save changes to \"QPX-Pulley.kqd\"?");
    EXPECT_TRUE(bAsked);
}

}
}
