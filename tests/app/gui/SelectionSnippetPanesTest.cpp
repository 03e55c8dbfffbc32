// The Selection and Snippets panes in the real frame over the 3:1 haul: rows list the scene's
// items, a click selects, the padlock unlocks; a selection saved as a snippet appears in the
// Snippets pane and dragging it onto the workspace inserts a copy listed at the top of the
// Selection pane. The Options sheet changes the force units.
#include "app/main/ProgramServices.h"
#include "app/wx/HelpKeyRoute.h"
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/wx/AboutDialog.h"
#include "app/wx/TipOfTheDayDialog.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/DialogCommands.h"
#include "editing_ui/wx/OptionsSheetDialog.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "editing_ui/wx/SnippetNameDialog.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "view/SnippetPlaceholder.h"
#include "view/ToskerView.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

// Runs fn on the next modal dialog of the type once it is up. The timer owns its handler, so it
// is deleted (after the handler has returned) rather than kept by the handler it holds.
template <class Dialog, class F>
void WhenShown(F fn)
{
    // Call this before the command that opens the dialog: the command blocks in the dialog's own
    // event loop, and the timer ticks inside that loop, which is how fn gets to run.
    auto* pTimer = new wxTimer;
    auto tries = std::make_shared<int>(0);
    auto finish = [pTimer] { wxTheApp->CallAfter([pTimer] { delete pTimer; }); };
    pTimer->Bind(wxEVT_TIMER, [pTimer, tries, fn, finish](wxTimerEvent&) mutable {
        for (wxWindow* pTop : wxTopLevelWindows)
            if (auto* pDlg = dynamic_cast<Dialog*>(pTop); pDlg && pDlg->IsShown())
            {
                // Stopped before fn, because fn may pump events itself, and another tick would
                // then find the same dialog still shown and run fn a second time.
                pTimer->Stop();
                fn(*pDlg);
                finish();   // after fn: it may run a nested event loop
                return;
            }
        // With a tick every 50 ms, the 201st unsuccessful one gives up after about ten seconds; fn
        // is then not called.
        if (++*tries > 200)
        {
            pTimer->Stop();
            finish();
        }
    });
    pTimer->Start(50);
}

// Takes a rectangle in the window's client coordinates and returns its middle on the screen, which
// is what the mouse simulator expects. A rectangle at (0, 40) sized 200 by 20 gives client point
// (100, 50) before the conversion.
wxPoint CenterOf(wxWindow* pWindow, const wxRect& rcClient)
{
    return pWindow->ClientToScreen(wxPoint(rcClient.x + rcClient.width / 2, rcClient.y + rcClient.height / 2));
}

// Each test gets a fresh frame, document and temporary folder. A constructor cannot use the fatal
// ASSERT macros, so a failed setup leaves the pointers null, and every test begins by asserting
// the ones it needs.
struct PanesTest : ::testing::Test
{
    PanesTest()
    {
        // Only the two panes under test are real; any other pane name gets an empty panel.
        pWindow = CreateMainFrameWindow([](wxWindow* pParent, CMainFrame* pFrame, const wxString& sName) -> wxWindow* {
            if (sName == "Selection")
                return new CSelectionPaneWindow(pParent, pFrame);
            if (sName == "Snippets")
                return new CSnippetPaneWindow(pParent, pFrame);
            return new wxPanel(pParent, wxID_ANY);
        });
        if (!pWindow)
            return;
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        SettleFrame();
        // The document is built from a text scene by running the command-line tool through the
        // shell, with the paths in single quotes so that spaces in them survive.
        const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" +
                                   dir.File("haul.tqf") + "' > /dev/null";
        EXPECT_EQ(std::system(sBuild.c_str()), 0);
        EXPECT_TRUE(theApp.OpenDocumentFile(wxString::FromUTF8(dir.File("haul.tqf")))) << messages.LastText();
        pWindow->RunCommand(ID_ZOOM_TO_FIT);
        pSelection = dynamic_cast<CSelectionPaneWindow*>(pWindow->GetPane("Selection"));
        pSnippets = dynamic_cast<CSnippetPaneWindow*>(pWindow->GetPane("Snippets"));
        if (pSelection)
            pSelection->UpdateItems(0);
        ReloadSnippetPane();
        SettleFrame();
    }
    // Destroy on a top-level window is deferred, so events are pumped here, while the settings,
    // message recorder and services the frame may still use exist; members are destroyed only
    // after this body.
    ~PanesTest() override
    {
        if (pWindow)
            pWindow->Destroy();
        SettleFrame();
    }
    CToskerDoc& Doc() { return pWindow->GetDocument(); }
    void Click(wxPoint ptScreen)
    {
        sim.MouseMove(ptScreen);
        SettleFrame(3);
        sim.MouseClick();
        SettleFrame(5);
    }

    // Members are initialised before the constructor body runs, so the in-memory settings, the
    // recorder and the services are already in place when the frame is created. The services'
    // lambda reads pWindow when called, so its being null at first does no harm.
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvtest::TempDir dir;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to the core's requests, over this frame window.
    CProgramServices services{[this] { return pWindow; }};
    CSelectionPaneWindow* pSelection = nullptr;
    CSnippetPaneWindow* pSnippets = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(PanesTest, SelectionPaneListsClicksAndUnlocks)
{
    ASSERT_TRUE(pWindow && pSelection);
    const auto& rows = pSelection->GetList().GetRows();
    // Fatal, because row index 2 is used below for both the row and its padlock.
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows.size(), pSelection->GetListBox()->GetItemCount());
    // The first row is the item drawn last.
    CToskerDoc& doc = Doc();
    EXPECT_EQ(rows.front().m_iID, doc.GetTools().back()->m_lID);

    Click(CenterOf(pSelection->GetListBox(), pSelection->GetRowRect(2)));
    CTool* pChosen = doc.GetToolFromID(rows[2].m_iID);
    ASSERT_NE(pChosen, nullptr);
    EXPECT_TRUE(pChosen->m_bSelected);
    EXPECT_EQ(doc.GetSelectedCount(false, true), 1);
    SaveScreenshot(pWindow, "selection-pane");

    // Lock it; its padlock unlocks it.
    doc.DeselectAllTools(false);
    // The lock is set directly on the item, so the pane is updated before its padlock is clicked.
    // The click uses index 2 again and relies on locking not moving the row.
    pChosen->SetLocked(true);
    pSelection->UpdateItems(0);
    SettleFrame();
    SaveScreenshot(pSelection, "selection-pane-locked");
    Click(CenterOf(pSelection->GetListBox(), pSelection->GetPadlockRect(2)));
    EXPECT_FALSE(pChosen->m_bLocked);
}

TEST_F(PanesTest, ASavedSnippetIsListedAndDraggedOntoTheWorkspace)
{
    ASSERT_TRUE(pWindow && pSelection && pSnippets);
    CToskerDoc& doc = Doc();
    // Select the anchor's row and save it as a snippet through the frame's command.
    const auto rowsBefore = pSelection->GetList().GetRows();
    Click(CenterOf(pSelection->GetListBox(), pSelection->GetRowRect(static_cast<int>(rowsBefore.size()) - 1)));
    ASSERT_GT(doc.GetSelectedCount(false, false), 0);
    WhenShown<CSnippetNameDialog>([this](CSnippetNameDialog& dlg) {
        // Simulated text goes to whichever window has the keyboard focus, so the edit field is
        // focused and given time to settle before typing.
        dlg.GetEdit()->SetFocus();
        SettleFrame(3);
        sim.Text("Anchor piece");
        SettleFrame(3);
        SaveScreenshot(&dlg, "snippet-name-dialog");
        sim.Char(WXK_RETURN);
    });
    pWindow->RunCommand(ID_SAVE_AS_SNIPPET);
    SettleFrame();
    ASSERT_EQ(pSnippets->GetList().GetNames().size(), 1u) << messages.LastText();
    EXPECT_EQ(pSnippets->GetList().GetNames()[0], "Anchor piece");
    EXPECT_EQ(pSnippets->GetListBox()->GetStringSelection(), "Anchor piece");

    // Drag the row onto the workspace.
    doc.DeselectAllTools(true);
    const int nBefore = doc.GetToolCount();
    wxListBox* pList = pSnippets->GetListBox();
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
    // A point just inside the top left of the list, which falls on the first row, the only one
    // there is.
    const wxPoint ptRow = pList->ClientToScreen(wxPoint(30, 10));
    const wxRect rcWork = pWorkspace->GetScreenRect();
    const wxPoint ptDrop(rcWork.x + rcWork.width / 3, rcWork.y + rcWork.height / 3);
    sim.MouseMove(ptRow);
    SettleFrame(3);
    sim.MouseDown();
    SettleFrame(3);
    // The pointer travels in twenty steps so that motion events arrive along the way, as in a real
    // drag. Multiplying before dividing keeps the integer arithmetic exact at the end: for an
    // offset of (410, 200), step 1 adds (20, 10) and step 20 adds the full (410, 200).
    for (int k = 1; k <= 20; ++k)
    {
        sim.MouseMove(ptRow + (ptDrop - ptRow) * k / 20);
        SettleFrame(2);
    }
    SaveScreenshot(pWindow, "snippet-dragging");
    sim.MouseUp();
    SettleFrame();
    EXPECT_GT(doc.GetToolCount(), nBefore) << messages.LastText();
    // A placeholder left behind would also raise the item count, so the check above does not prove
    // a real insertion by itself.
    for (CTool* p : doc.GetTools())
        EXPECT_FALSE(IsSnippetPlaceholder(p));
    // The inserted copy is listed at the top.
    pSelection->UpdateItems(0);
    SettleFrame();
    EXPECT_EQ(pSelection->GetList().GetRows().front().m_iID, doc.GetTools().back()->m_lID);
    SaveScreenshot(pWindow, "snippet-dropped");
}

TEST_F(PanesTest, OptionsSheetChangesTheForceUnits)
{
    ASSERT_TRUE(pWindow);
    CMainFrame& frame = pWindow->GetMainFrame();
    // Starts from a value other than the one chosen below, so that the change to 1 can be seen.
    frame.m_iForceDisplayUnits = 2;
    WhenShown<COptionsSheetDialog>([this](COptionsSheetDialog& dlg) {
        SaveScreenshot(&dlg, "options-general");
        wxChoice* pUnits = dlg.GetUnitsChoice();
        // SetSelection sends no choice event, so the new unit has to be picked up from the control
        // when OK is pressed.
        pUnits->SetSelection(1);
        wxWindow* pOK = dlg.FindWindow(wxID_OK);
        ASSERT_NE(pOK, nullptr);
        Click(CenterOf(pOK, wxRect(pOK->GetClientSize())));
        SettleFrame(5);
        // A sheet that is still modal would keep RunCommand from returning, so the failure is
        // recorded and the sheet is closed by hand.
        if (dlg.IsModal())
        {
            ADD_FAILURE() << "OK did not close the sheet";
            dlg.EndModal(wxID_CANCEL);
        }
    });
    pWindow->RunCommand(ID_OPTIONS);
    SettleFrame();
    EXPECT_EQ(frame.m_iForceDisplayUnits, 1);
    // The default of -1 tells a missing entry apart from a stored 1.
    EXPECT_EQ(settings.Store().GetInt("Settings", "Force Display Units", -1), 1);
}

TEST_F(PanesTest, AboutAndTipOfTheDayShowTheirTexts)
{
    ASSERT_TRUE(pWindow);
    WhenShown<CAboutDialog>([](CAboutDialog& dlg) {
        EXPECT_EQ(dlg.GetVersionText()->GetLabel(), "Version 13.1");
        SaveScreenshot(&dlg, "about-box");
        dlg.EndModal(wxID_OK);
    });
    pWindow->RunCommand(ID_APP_ABOUT);
    SettleFrame();

    // One tip per line, the second starting with its help page in angle brackets. The temporary
    // stream closes at the end of this statement, so the text is on disk before the dialog reads
    // it.
    std::ofstream(dir.File("KelvaneTips.dat")) << "First tip\n<page.php>Second tip\n";
    CTipOfTheDayDialog tips(pWindow, &pWindow->GetMainFrame(), wxString::FromUTF8(dir.File("KelvaneTips.dat")));
    ASSERT_TRUE(tips.IsUsable());
    // Shown without a modal loop, so the test can drive it directly instead of through WhenShown.
    tips.Show();
    SettleFrame();
    EXPECT_FALSE(tips.GetButton(3326)->IsEnabled());
    Click(CenterOf(tips.GetButton(3323), wxRect(tips.GetButton(3323)->GetClientSize())));
    EXPECT_TRUE(tips.GetTipText()->GetLabel().StartsWith("Second tip"));
    EXPECT_TRUE(tips.GetButton(3271)->IsEnabled());
    // Help opens the tip's own page.
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    // Records the address instead of starting a browser, and reports success.
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    // Set after the dialog is already showing, so the check below also requires the address to be
    // looked up at the time of the click.
    settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
    Click(CenterOf(tips.GetButton(3271), wxRect(tips.GetButton(3271)->GetClientSize())));
    ASSERT_EQ(vOpened.size(), 1u);
    EXPECT_TRUE(vOpened[0].StartsWith("https://help.example.org/page.php")) << vOpened[0];
    // F1 opens the same page, through the program's F1 route.
    CHelpKeyRoute helpKeys([this] { return pWindow; });
    // Puts the keyboard focus inside the tip dialog, so that F1 is pressed there and not in the
    // frame.
    tips.GetButton(3323)->SetFocus();
    SettleFrame();
    wxUIActionSimulator().Char(WXK_F1);
    SettleFrame();
    ASSERT_EQ(vOpened.size(), 2u);
    EXPECT_TRUE(vOpened[1].StartsWith("https://help.example.org/page.php")) << vOpened[1];
    SaveScreenshot(&tips, "tip-of-the-day");
    tips.Hide();
}

}
