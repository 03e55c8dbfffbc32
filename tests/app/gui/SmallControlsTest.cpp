/*
 * Checks three small pieces of the interface: the data tip that opens after a delay, the help
 * dialog that opens its page in the browser, and the rule for separator lines in a combo box. The
 * first two run on a plain owner frame with the key filter installed, while the separator rule is
 * a plain function that needs no window.
 */
#include "app/gui/FrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/wx/ComboBoxSeparator.h"
#include "app/wx/DataTip.h"
#include "app/wx/HelpDlg.h"
#include "app/wx/KeyQueueFilter.h"
#include "app/GlobalAccessors.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {

using kvtest::SettleFrame;

// The key filter is installed before the owner frame exists and removed only after the frame's
// queued deletion has had its chance to run, so it covers the frame's whole life.
struct SmallControlsTest : ::testing::Test
{
    SmallControlsTest()
    {
        CKeyQueueFilter::Install();
        pOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(100, 100), wxSize(400, 300));
        pOwner->Show();
        SettleFrame();
    }
    ~SmallControlsTest() override
    {
        pOwner->Destroy();
        SettleFrame();
        CKeyQueueFilter::Uninstall();
    }
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    wxFrame* pOwner = nullptr;
};

TEST_F(SmallControlsTest, TheDataTipOpensAfterTheDelayBelowThePointAndAKeyHidesIt)
{
    wxUIActionSimulator sim;
    sim.MouseMove(pOwner->ClientToScreen(wxPoint(50, 40)));
    SettleFrame();
    auto* pTip = new TFXDataTip(pOwner);
    pTip->GetModel().m_szSurround = CSize(4, 4);
    pTip->GetModel().m_lines = {"Rescue Pulley", "Force: 74.9 lb"};
    // The delay is shared by all tips, so it is shortened before the tip point starts the wait and
    // set to 500 again at the end.
    CDataTipModel::s_nShowDelay = 100;
    pTip->SetTipPoint(wxPoint(50, 40));
    EXPECT_FALSE(pTip->IsShown());
    // Polls for a limited number of rounds and stops as soon as the tip is up, so a slow machine
    // gets more time without slowing a fast one.
    for (int i = 0; i < 30 && !pTip->IsShown(); ++i)
        SettleFrame(2);
    ASSERT_TRUE(pTip->IsShown());
    EXPECT_EQ(TFXDataTip::GetShownTip(), pTip);
    const wxRect rc = pTip->GetScreenRect();
    const wxPoint pt = pOwner->ClientToScreen(wxPoint(50, 40));
    // The surround of 4 moves the tip 4 to the left of the point, and its top lies 20 below. A
    // point at (150, 170) on the screen gives a tip at (146, 190).
    EXPECT_EQ(rc.x, pt.x - 4);
    EXPECT_EQ(rc.y, pt.y + 20);
    // A key anywhere in the program hides it (the event filter sees every event first).
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'A';
    key.SetEventObject(pOwner);
    // The key goes to the owner and not to the tip, which shows that the tip need not have the
    // focus to be hidden.
    pOwner->ProcessWindowEvent(key);
    SettleFrame();
    EXPECT_FALSE(pTip->IsShown());
    EXPECT_EQ(TFXDataTip::GetShownTip(), nullptr);
    CDataTipModel::s_nShowDelay = 500;
    pTip->Destroy();
}

TEST_F(SmallControlsTest, HelpDialogOwnsTheCurrentPageWhileItIsUp)
{
    CMainFrame frame;
    CScopedMainFrame scope(&frame);
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [&](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
    frame.m_sCurrentHelpURL = "options.php";
    {
        // The inner block ends the dialog's life before the checks, because the earlier help page
        // is expected back only once the dialog is gone.
        CHelpDlg dlg(pOwner);
        dlg.SetText("Warning", "The number of gear items (540) is approaching the maximum of 550.", "gear_manager.php");
        EXPECT_EQ(dlg.GetTitle(), "Warning");
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        dlg.ProcessWindowEvent(help);
    }
    ASSERT_EQ(vOpened.size(), 1u);
    // Only the start of the address is compared, so the value after "bd=" is left open.
    EXPECT_TRUE(vOpened[0].StartsWith("https://help.example.org/gear_manager.php?bd="));
    // The page of the window under the dialog is the current one again.
    EXPECT_EQ(frame.m_sCurrentHelpURL, "options.php");
}

TEST(ComboBoxSeparator, LinesStandAfterChosenItemsButNeverAfterTheLast)
{
    // With 4 items, 0 puts a line after the first, -1 puts one before the last, which is after
    // index 2, and 3 names the last item itself.
    const std::vector<int> v = {0, -1, 3};
    EXPECT_TRUE(CComboBoxSeparator::HasSeparatorAfter(v, 0, 4));
    EXPECT_TRUE(CComboBoxSeparator::HasSeparatorAfter(v, 2, 4));    // -1 counts from the end
    EXPECT_FALSE(CComboBoxSeparator::HasSeparatorAfter(v, 3, 4));   // after the last: not yet
    EXPECT_TRUE(CComboBoxSeparator::HasSeparatorAfter(v, 3, 5));    // drawn once another follows
    EXPECT_FALSE(CComboBoxSeparator::HasSeparatorAfter(v, 1, 4));
}

}
