// The Forces and View tabs in the real frame: the calculated haul, the units choice, the
// safety-factor box and the gridlines, clicked and typed as a user would.
#include "app/main/ProgramFrameRequests.h"
#include "app/wx/HelpKeyRoute.h"
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/wx/ToskerWxApp.h"
#include "app/ZoomDlgForm.h"
#include "app/wx/WorkspaceHost.h"
#include "app/wx/ZoomDialog.h"
#include "editing_ui/wx/RopeLengthDialog.h"
#include "forces/DocumentFigures.h"
#include "item_kinds/Rope.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

// Runs the main frame window with simulated clicks and typing, then checks the results in the
// document, the frame's fields and the controls. The fixture creates and shows a new window for
// each test, and most tests then build and open the haul scene. Input goes to whatever is on
// screen or has the focus, so a test brings up the right ribbon page or focuses the control first,
// and lets events settle before it reads results. Messages the program shows go to a recorder,
// which tests read to explain a failure or to check the wording.
struct FrameCommandsWindowTest : ::testing::Test
{
    FrameCommandsWindowTest()
    {
        pWindow = CreateMainFrameWindow();
        // A fatal assertion can't be used in a constructor, so a failed creation just leaves the
        // pointer null. Each test therefore begins by asserting that the window exists.
        if (!pWindow)
            return;
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        pWindow->Raise();
        SettleFrame();
    }
    ~FrameCommandsWindowTest() override
    {
        if (pWindow)
        {
            // Tests can leave the document modified, as the gridlines one does, so the flag is
            // cleared before the window goes.
            pWindow->GetDocument().SetModifiedFlag(false);
            pWindow->Destroy();
        }
        // Destroying a top-level window only schedules its deletion. The events run here while the
        // members that the window was using still exist.
        SettleFrame();
    }

    // The 3:1 haul, opened as the command line opens a file.
    bool OpenHaul()
    {
        const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" +
                                   dir.File("haul.tqf") + "' > /dev/null";
        // The file is opened only if the build tool exits with status 0. Either failure gives
        // false, which the tests assert on.
        return std::system(sBuild.c_str()) == 0 && theApp.OpenDocumentFile(wxString::FromUTF8(dir.File("haul.tqf")));
    }
    void ShowPage(const char* sLabel)
    {
        // The page is found by its label, and a label that matches none leaves the active page as
        // it was. A button can be clicked only while its page is the active one.
        wxRibbonBar* pBar = pWindow->GetRibbonBar();
        for (size_t i = 0; i < pBar->GetPageCount(); ++i)
            if (pBar->GetPage(i)->GetLabel() == sLabel)
                pBar->SetActivePage(i);
        SettleFrame();
    }
    // Clicks a ribbon button where it is drawn.
    void ClickButton(int iCommand)
    {
        wxRibbonButtonBar* pBar = pWindow->GetRibbonControls().mButtons.at(iCommand);
        const wxRect rc = pBar->GetItemRect(iCommand);
        // A fatal failure here leaves only this helper, not the test that called it, so the test
        // goes on and its later checks fail too.
        ASSERT_FALSE(rc.IsEmpty());
        wxUIActionSimulator sim;
        // The target is centred across and a third of the way down: in a button 60 wide and 66
        // high it is 30 across and 22 down.
        sim.MouseMove(pBar->ClientToScreen(rc.GetPosition() + wxPoint(rc.width / 2, rc.height / 3)));
        SettleFrame();
        sim.MouseClick();
        SettleFrame();
    }
    CRope* Rope()
    {
        CToskerDoc& doc = pWindow->GetDocument();
        // Gives the first rope in the document's order, or null if it has none.
        for (int i = 0; i < doc.GetToolCount(); ++i)
            if (auto* p = dynamic_cast<CRope*>(doc.GetTool(i)))
                return p;
        return nullptr;
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvtest::TempDir dir;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return pWindow; }};
    // Declared after the object whose address it takes, so it is destroyed first. The lambda above
    // reads the window pointer at each call, so it follows the pointer from null to the created
    // window.
    CScopedFrameRequests frameRequestsScope{&frameRequests};
};

TEST_F(FrameCommandsWindowTest, CalculateForcesLabelsTheHaulAndTheUnitsChangeTheLabels)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    CToskerDoc& doc = pWindow->GetDocument();
    CMainFrame& frame = pWindow->GetMainFrame();
    pWindow->RunCommand(ID_ZOOM_TO_FIT);
    ShowPage("Forces");
    ASSERT_TRUE(pWindow->GetCommands().IsEnabled(ID_CALCULATE_FORCES));
    ClickButton(ID_CALCULATE_FORCES);

    EXPECT_TRUE(doc.m_bForcesCalculated) << messages.LastText();
    EXPECT_EQ(frame.m_bCalculatingForces, 0);
    const CDocumentFigures figures = GetDocumentFigures(&doc, &frame);
    EXPECT_TRUE(figures.m_bHasMechanicalAdvantage);
    EXPECT_DOUBLE_EQ(figures.m_dMechanicalAdvantage, 3.0);
    EXPECT_EQ(figures.m_sMechanicalAdvantage, "3:1 Ratio");
    CRope* pRope = Rope();
    ASSERT_NE(pRope, nullptr);
    // The tensions the command-line calculation prints for the scene.
    EXPECT_NEAR(pRope->m_aRopeConnection[0].m_dTension, 1000.0, 0.5);
    // The load of 1000 splits into three parts of 333.33, which agrees with the 3:1 advantage
    // checked above.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(pRope->m_aRopeConnection[i].m_dTension, 333.33, 0.5) << i;
    // Kept so that the text can be compared after the switch to kilonewtons and again after the
    // switch back.
    const wxString sPounds = pRope->FormatForceText(pRope->m_aRopeConnection[1].m_dTension, true);
    EXPECT_TRUE(sPounds.Contains("lb")) << sPounds;
    SettleFrame();
    SaveScreenshot(pWindow, "forces-calculated-haul");

    // The units choice, chosen from the keyboard.
    wxChoice* pUnits = pWindow->GetRibbonControls().pForceUnits;
    pUnits->SetFocus();
    SettleFrame();
    wxUIActionSimulator sim;
    // Select acts on the control that has the focus, which is why the choice is focused before
    // each use.
    ASSERT_TRUE(sim.Select("Kilonewtons"));
    SettleFrame();
    EXPECT_EQ(frame.m_iForceDisplayUnits, 1);
    const wxString sNewtons = pRope->FormatForceText(pRope->m_aRopeConnection[1].m_dTension, true);
    EXPECT_TRUE(sNewtons.Contains("kN")) << sNewtons;
    EXPECT_NE(sNewtons, sPounds);
    EXPECT_TRUE(GetDocumentFigures(&doc, &frame).m_sMaximumForce.Contains("kN"));
    SettleFrame();
    SaveScreenshot(pWindow, "forces-calculated-haul-kn");
    pUnits->SetFocus();
    ASSERT_TRUE(sim.Select("Pounds"));
    SettleFrame();
    EXPECT_EQ(frame.m_iForceDisplayUnits, 2);
    EXPECT_EQ(pRope->FormatForceText(pRope->m_aRopeConnection[1].m_dTension, true), sPounds);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(FrameCommandsWindowTest, TheSafetyFactorBoxTakesATypedValueAndLimitsIt)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    ShowPage("Forces");
    wxTextCtrl* pBox = pWindow->GetRibbonControls().pSafetyFactor;
    pBox->SetFocus();
    // With the old value selected, the typed digits replace it instead of being added to it.
    pBox->SelectAll();
    SettleFrame();
    wxUIActionSimulator sim;
    sim.Text("250");
    sim.Char(WXK_RETURN);
    SettleFrame();
    // 250 is above the limit, so both the frame's value and the box's text end at 100.
    EXPECT_DOUBLE_EQ(pWindow->GetMainFrame().m_dForcesSafetyFactor, 100.0);
    EXPECT_EQ(pBox->GetValue(), "100.0");
    // The change recalculated the haul, then said what became of the typed value.
    EXPECT_TRUE(pWindow->GetDocument().m_bForcesCalculated);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text,
              "The maximum safety factor is 100.0. The safety factor has been changed from 250.0 to 100.0.");
}

TEST_F(FrameCommandsWindowTest, GridlinesToggleFromTheViewTab)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    ShowPage("View");
    CMainFrame& frame = pWindow->GetMainFrame();
    // The starting state is read, not assumed, so the test holds whether the grid begins shown or
    // hidden. Snapping must be enabled exactly when the grid is shown.
    const int bBefore = frame.m_bShowGrid;
    EXPECT_EQ(pWindow->GetCommands().IsEnabled(ID_SNAP_TO_GRID), bBefore != 0);
    ClickButton(ID_SHOW_GRID);
    EXPECT_NE(frame.m_bShowGrid, bBefore);
    EXPECT_TRUE(pWindow->GetDocument().IsModified());
    EXPECT_EQ(pWindow->GetCommands().IsEnabled(ID_SNAP_TO_GRID), frame.m_bShowGrid != 0);
    pWindow->UpdateCommandStates();
    SettleFrame();
    SaveScreenshot(pWindow, "view-gridlines");
    ClickButton(ID_SHOW_GRID);
    EXPECT_EQ(frame.m_bShowGrid, bBefore);
}

}

namespace {

// Clicks the middle of a control.
void Click(wxWindow* pControl)
{
    wxUIActionSimulator sim;
    // The point lies 8 pixels in from the left edge at half height, so on a wide check box it
    // lands at the box end and not in empty space after the label.
    sim.MouseMove(pControl->GetScreenPosition() + wxPoint(8, pControl->GetSize().y / 2));
    SettleFrame();
    sim.MouseClick();
    SettleFrame();
}

TEST_F(FrameCommandsWindowTest, TheRopeLengthsDialogAppliesEachChangeAtOnce)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    CMainFrame& frame = pWindow->GetMainFrame();
    // Set before the dialog is created, because the dialog is expected to open with its units list
    // enabled and its slider visible.
    frame.m_bShowRopeLengths = 1;
    ASSERT_TRUE(pWindow->GetCommands().IsEnabled(ID_SHOW_ROPE_LENGTHS));
    auto* pDlg = new CRopeLengthDialog(pWindow);
    pDlg->Show();
    SettleFrame();
    EXPECT_TRUE(pDlg->GetUnitsList()->IsEnabled());
    EXPECT_TRUE(pDlg->GetSlider()->IsShown());

    // The slider moves from the keyboard; the scaling follows it before anything is confirmed.
    pDlg->GetSlider()->SetFocus();
    SettleFrame();
    wxUIActionSimulator sim;
    for (int i = 0; i < 4; ++i)
        sim.Char(WXK_RIGHT);
    SettleFrame();
    EXPECT_EQ(pWindow->GetDocument().m_iRopeScaling, 5);
    EXPECT_EQ(pDlg->GetScalingText()->GetLabel(), "5x");
    SaveScreenshot(pDlg, "rope-lengths-dialog");

    // Clearing this box must reach the frame at once and also disable or hide the controls that
    // depend on it.
    Click(pDlg->GetShowBox(CRopeLengthForm::SHOW_LENGTHS));
    EXPECT_EQ(frame.m_bShowRopeLengths, 0);
    EXPECT_FALSE(pDlg->GetUnitsList()->IsEnabled());
    EXPECT_FALSE(pDlg->GetShowBox(CRopeLengthForm::SHOW_DIMENSIONS)->IsEnabled());
    EXPECT_FALSE(pDlg->GetSlider()->IsShown());
    pDlg->Destroy();
    SettleFrame();
}

TEST_F(FrameCommandsWindowTest, TheZoomDialogChecksTheRadioOfATypedPercentAndF1OpensItsPage)
{
    ASSERT_NE(pWindow, nullptr);
    // The dialog writes typed values straight into this form, so the form has to outlive it. That
    // is why the dialog is destroyed and events are settled before the test returns.
    CZoomDlgForm form;
    form.m_iPercent = 100;
    auto* pDlg = new CZoomDialog(pWindow, form);
    pDlg->Show();
    SettleFrame();
    EXPECT_TRUE(pDlg->GetChoiceButton(7)->GetValue());
    EXPECT_FALSE(pDlg->GetChoiceButton(CZoomDlgForm::CHOICE_FIT)->IsEnabled());
    SaveScreenshot(pDlg, "zoom-dialog");

    wxTextCtrl* pBox = pDlg->GetPercentBox();
    pBox->SetFocus();
    SettleFrame();
    wxUIActionSimulator sim;
    // A selection of -1, -1 covers the whole text, so 150 replaces the 100 already there.
    pBox->SetSelection(-1, -1);
    sim.Text("150");
    SettleFrame();
    EXPECT_EQ(form.m_iPercent, 150);
    EXPECT_TRUE(pDlg->GetChoiceButton(8)->GetValue());
    EXPECT_FALSE(pDlg->GetChoiceButton(7)->GetValue());
    // Backspace turns 150 into 15 and the 2 makes it 152, which matches no preset, so no radio
    // button may stay checked.
    sim.Char(WXK_BACK);
    sim.Text("2");
    SettleFrame();
    EXPECT_EQ(form.m_iPercent, 152);
    for (int i = 0; i < CZoomDlgForm::CHOICE_COUNT; ++i)
        EXPECT_FALSE(pDlg->GetChoiceButton(i)->GetValue()) << i;

    // F1 opens the page the frame holds while the dialog is up, through the program's F1 route.
    CHelpKeyRoute helpKeys([this] { return pWindow; });
    CMainFrame& frame = pWindow->GetMainFrame();
    form.m_pFrame = &frame;
    frame.m_sCurrentHelpURL = "zooming.php";
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    // Records the address instead of starting a browser, and returns true as a successful launch
    // would. The vector is declared before the recorder, so it outlives the lambda that refers to
    // it.
    dialogs.fnOpenBrowser = [&vOpened](const wxString& sAddress) {
        vOpened.push_back(sAddress);
        return true;
    };
    settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
    sim.Char(WXK_F1);
    SettleFrame();
    // One key press must open exactly one page. The check below compares only the start of the
    // address, so anything after the page name is accepted.
    ASSERT_EQ(vOpened.size(), 1u);
    EXPECT_TRUE(vOpened[0].StartsWith("https://help.example.org/zooming.php")) << vOpened[0];
    frame.m_sCurrentHelpURL.clear();
    pDlg->Destroy();
    SettleFrame();
}

}
