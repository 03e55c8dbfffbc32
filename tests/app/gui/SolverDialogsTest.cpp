// The solver's dialogs as the program shows them: the Calculation Options of a debug run with its
// enabling rules and refusals, the "Unbalanced Forces" list with its Help, a report without a
// list in the help box, and the time question with its seconds.
#include "app/gui/FrameTestSupport.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/main/ProgramSolverWindows.h"
#include "support/ServiceRecorders.h"
#include "app/wx/SolverDialogs.h"
#include "forces/CalcForces.h"
#include "forces/CalcOptions.h"
#include "forces/SolverMessages.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace {

using kvtest::SettleFrame;

// Provides an owner frame, a recorder in place of the browser and the solver windows under test.
// Each test queues its actions with WhenShown and then makes the call that opens the dialog, which
// blocks until those actions close it.
struct SolverDialogsTest : ::testing::Test
{
    // Stands in for the browser (and for a dialog where a test answers it).
    kvtest::CFrameDialogsRecorder dialogs;
    SolverDialogsTest()
    {
        pOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(400, 300));
        pOwner->Show();
        settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
        dialogs.fnOpenBrowser = [this](const wxString& s) {
            opened.push_back(s);
            return true;
        };
        SettleFrame();
    }
    ~SolverDialogsTest() override
    {
        pOwner->Destroy();
        SettleFrame();
    }

    // The dialog the program's windows open next, driven by fn from inside its modal loop.
    static void WhenShown(std::function<void(wxDialog&)> fn)
    {
        // The call that opens the dialog does not return while the dialog is up, so the work is
        // queued first and runs from the modal loop. The function is copied into the queue because
        // WhenShown returns before it is used.
        wxTheApp->CallAfter([fn] {
            // The queued call may run before the dialog is modal, so up to 100 rounds of events
            // are let through while looking for it.
            for (int i = 0; i < 100; ++i)
            {
                for (wxWindow* p : wxTopLevelWindows)
                    if (auto* pDialog = dynamic_cast<wxDialog*>(p); pDialog && pDialog->IsModal())
                    {
                        SettleFrame(5);
                        fn(*pDialog);
                        // Returns at once, because fn has usually closed the dialog and the list
                        // of windows being walked may have changed.
                        return;
                    }
                SettleFrame(1);
            }
            ADD_FAILURE() << "no dialog showed";
        });
    }
    // Sends the button's event straight to its handler, without the mouse. The id must belong to a
    // control in the dialog, since the result of FindWindow is used unchecked.
    static void Click(wxDialog& dlg, int iId)
    {
        wxCommandEvent e(wxEVT_BUTTON, iId);
        e.SetEventObject(dlg.FindWindow(iId));
        dlg.FindWindow(iId)->GetEventHandler()->ProcessEvent(e);
        SettleFrame(2);
    }
    // Setting a check box from code sends no event, so the one a user's click would cause is made
    // by hand. Without it the dialog would not apply its enabling rules.
    static void Tick(wxDialog& dlg, int iId, bool bOn)
    {
        auto* pBox = dynamic_cast<wxCheckBox*>(dlg.FindWindow(iId));
        ASSERT_NE(pBox, nullptr);
        pBox->SetValue(bOn);
        wxCommandEvent e(wxEVT_CHECKBOX, iId);
        e.SetInt(bOn ? 1 : 0);
        e.SetEventObject(pBox);
        pBox->GetEventHandler()->ProcessEvent(e);
    }
    // SetValue replaces the whole text and sends the text event itself, so nothing has to be added
    // here.
    static void Type(wxDialog& dlg, int iId, const wxString& s)
    {
        auto* pBox = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(iId));
        ASSERT_NE(pBox, nullptr);
        pBox->SetValue(s);
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    CScopedMainFrame scope{&frame};
    // The frame's help boxes.
    kvtest::CFrameRequestsRecorder requests;
    // Frame requests go to the recorder while this stands, so a help box becomes an entry in a
    // list instead of a window.
    CScopedFrameRequests requestsScope{&requests};
    std::vector<wxString> opened;
    wxFrame* pOwner = nullptr;
    // Asks for the owner at each call, so it can be built while pOwner is still null.
    CProgramSolverWindows windows{[this] { return static_cast<wxWindow*>(pOwner); }};
};

// Unticks the two options that govern other fields, has one bad value refused, corrects it and
// closes. The results are gathered in locals inside the dialog and checked after it has gone.
TEST_F(SolverDialogsTest, CalculationOptionsFollowTheirRulesAndCloseOnlyWithGoodValues)
{
    CCalcOptions options;
    options.m_sMaxSeconds = "10";
    options.m_bCheckStability = true;
    options.m_bPerformStabilityMinMax = true;
    options.m_bEnableGearMovement = true;
    options.m_sStartingPixelMovement = "0.001000";
    options.m_sDebugStopIteration = "4000";
    // Each flag starts at the opposite of what is expected, so the test fails if the dialog's part
    // never runs.
    bool bEnabledWhileTicked = false, bMinMaxAfter = true, bPixelAfter = true, bFocusInSeconds = false;
    size_t nRefusals = 0;
    WhenShown([&](wxDialog& dlg) {
        EXPECT_EQ(dlg.GetTitle(), "Calculation Options");
        bEnabledWhileTicked =
            dlg.FindWindow(IDC_CALC_MIN_MAX)->IsEnabled() && dlg.FindWindow(IDC_CALC_PIXEL_MOVEMENT)->IsEnabled();
        Tick(dlg, IDC_CALC_CHECK_STABILITY, false);
        Tick(dlg, IDC_CALC_GEAR_MOVEMENT, false);
        bMinMaxAfter = dlg.FindWindow(IDC_CALC_MIN_MAX)->IsEnabled();
        bPixelAfter = dlg.FindWindow(IDC_CALC_PIXEL_MOVEMENT)->IsEnabled();
        SettleFrame(5);
        kvtest::SaveScreenshot(&dlg, "calculation-options");
        // 4 lies just under the lower limit of 5, so this OK must leave the dialog open with one
        // message.
        Type(dlg, IDC_CALC_MAX_SECONDS, "4");
        Click(dlg, wxID_OK);
        // Read between the two OK clicks, so it counts the refusal of the first one alone. The
        // focus is read here for the same reason.
        nRefusals = messages.shown.size();
        bFocusInSeconds = wxWindow::FindFocus() == dlg.FindWindow(IDC_CALC_MAX_SECONDS);
        // 30 is within the limits, so the second OK closes the dialog and writes the fields back
        // to the options.
        Type(dlg, IDC_CALC_MAX_SECONDS, "30");
        Tick(dlg, IDC_CALC_DEBUG_TEXT, true);
        Type(dlg, IDC_CALC_DEBUG_START, "10");
        Click(dlg, wxID_OK);
    });
    // Blocks until the queued function has closed the dialog, so the checks below see final
    // values.
    EXPECT_EQ(windows.ShowCalcOptions(options), CalcOptionsEnd::Closed);
    EXPECT_TRUE(bEnabledWhileTicked);
    EXPECT_FALSE(bMinMaxAfter);
    EXPECT_FALSE(bPixelAfter);
    ASSERT_EQ(nRefusals, 1u);
    EXPECT_EQ(messages.shown[0].text, "The seconds must be between 5 and 600.");
    EXPECT_TRUE(bFocusInSeconds);
    EXPECT_EQ(options.m_sMaxSeconds, "30");
    EXPECT_FALSE(options.m_bCheckStability);
    EXPECT_FALSE(options.m_bEnableGearMovement);
    EXPECT_TRUE(options.m_bDebugText);
    EXPECT_EQ(options.m_sDebugStartIteration, "10");

    // Escape (or the caption's box) dismisses the run.
    WhenShown([](wxDialog& dlg) { dlg.EndModal(wxID_CANCEL); });
    EXPECT_EQ(windows.ShowCalcOptions(options), CalcOptionsEnd::Dismissed);
}

// Follows a report with lines through its list dialog and one without lines through the help box.
// The second is sent twice, before and after the program's own solver windows are installed.
TEST_F(SolverDialogsTest, AnUnbalancedSystemListsItsItemsAndHelpOpensItsPage)
{
    CSolverReport report;
    report.m_sTitle = "Unbalanced Forces";
    report.m_sText = "This system cannot be solved because it is not balanced. Click the Help button for more "
                     "information.";
    report.m_sHelpPage = "forces_unbalanced.php";
    report.m_sListHeading = "It appears that:";
    report.m_asLines = {"first load weighing 1000 N will move down.", "second load weighing 500 N will move up."};
    std::vector<wxString> rows;
    WhenShown([&](wxDialog& dlg) {
        EXPECT_EQ(dlg.GetTitle(), "Unbalanced Forces");
        auto* pList = dynamic_cast<wxListBox*>(dlg.FindWindow(IDC_CALC_UNBALANCED_LIST));
        ASSERT_NE(pList, nullptr);
        // The rows are copied while the dialog is up, because the list box no longer exists when
        // they are compared.
        for (unsigned i = 0; i < pList->GetCount(); ++i)
            rows.push_back(pList->GetString(i));
        kvtest::SaveScreenshot(&dlg, "unbalanced-forces");
        Click(dlg, wxID_HELP);   // the report stays up
        EXPECT_TRUE(dlg.IsModal());
        Click(dlg, wxID_OK);
    });
    windows.ShowReport(report);
    EXPECT_EQ(rows, report.m_asLines);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].StartsWith("https://help.example.org/forces_unbalanced.php")) << opened[0];
    // No page was current before the report, and none may be left behind by it.
    EXPECT_TRUE(frame.m_sCurrentHelpURL.empty());

    // A report without a list is the frame's help box, with its page.
    ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                          "forces_troubleshooting.php");
    EXPECT_TRUE(requests.helpBoxes.empty());   // the headless solver windows: a plain box
    // The call returns the windows installed until now. They are put back before the next ASSERT,
    // so that no pointer to this fixture's member outlives the test.
    CSolverWindows* pHeadless = SetSolverWindows(&windows);
    ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                          "forces_troubleshooting.php");
    SetSolverWindows(pHeadless);
    ASSERT_EQ(requests.helpBoxes.size(), 1u);
    EXPECT_EQ(requests.helpBoxes[0].sTitle, "Calculation Problem");
    EXPECT_EQ(requests.helpBoxes[0].sPage, "forces_troubleshooting.php");
}

// Runs the time question once for each row of a table, covering both limits, the values just
// outside them, an empty field and Cancel.
TEST_F(SolverDialogsTest, TheTimeQuestionKeepsItsSecondsBetweenFiveAndSixHundred)
{
    // One row: the text typed, the button pressed, the answer expected, the seconds read back
    // afterwards and the number of refusals. For "601" the OK is refused once, the emptied field
    // then closes the dialog with true, and the seconds read back are still 10.
    struct Case
    {
        const char* sTyped;
        int iButton;
        bool bGoOn;
        int iStored;
        size_t nRefusals;
    };
    const Case cases[] = {
        {"4", wxID_OK, true, 10, 1},     // refused, then emptied: closes without writing
        {"601", wxID_OK, true, 10, 1},
        {"5", wxID_OK, true, 5, 0},
        {"600", wxID_OK, true, 600, 0},
        {"", wxID_OK, true, 10, 0},
        {"30", wxID_CANCEL, false, 10, 0},
    };
    for (const Case& c : cases)
    {
        // Each case starts without stored seconds. Otherwise the 600 written by the fourth case
        // would be read back in the fifth, which expects 10.
        settings.Store().DeleteSection("Settings");
        messages.shown.clear();
        wxString sShown;
        WhenShown([&](wxDialog& dlg) {
            EXPECT_EQ(dlg.GetTitle(), "Calculation Progress");
            sShown = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(IDC_CALC_TIME_SECONDS))->GetValue();
            if (c.sTyped == std::string("30"))
                kvtest::SaveScreenshot(&dlg, "calculation-progress");
            Type(dlg, IDC_CALC_TIME_SECONDS, c.sTyped);
            if (c.iButton == wxID_CANCEL)
            {
                // Cancel throws the typed 30 away, so the seconds read back stay at 10 and the
                // answer is false.
                dlg.EndModal(wxID_CANCEL);
                return;
            }
            Click(dlg, wxID_OK);
            // Still modal means that OK was refused. The field must then be emptied and OK pressed
            // again, or AskTimeQuestion would never return.
            if (dlg.IsModal())
            {
                Type(dlg, IDC_CALC_TIME_SECONDS, "");
                Click(dlg, wxID_OK);
            }
        });
        // The 10 given here is what the field must show when the dialog opens, before anything is
        // typed.
        CCalcTimeQuestion question(10);
        EXPECT_EQ(windows.AskTimeQuestion(question), c.bGoOn) << c.sTyped;
        EXPECT_EQ(sShown, "10") << c.sTyped;
        EXPECT_EQ(CCalcForces::ReadMaxSeconds(), c.iStored) << c.sTyped;
        EXPECT_EQ(messages.shown.size(), c.nRefusals) << c.sTyped;
    }
}

} // namespace
