// The Update dialog on the screen, driven by mouse clicks, against the tests' own web service.
#include "app/gui/FrameTestSupport.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/wx/UpgradeDialog.h"
#include "editing_ui/wx/OptionsSheetDialog.h"
#include "foundation/LoopbackServer.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "platform/KindCast.h"
#include "support/FrameWindowRecorders.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <atomic>

namespace {

using kvtest::CLoopbackServer;
using kvtest::ShaOfFill;
using kvtest::Span;
using kvtest::SettleFrame;

// The offered hash is computed over this many bytes and both downloads stream this many, so the
// two stay in step. At 16384 bytes every 20 ms it makes 611 pieces, or about 12 seconds, which
// leaves time to cancel the first download.
constexpr std::uint64_t kSetupBytes = 10000001;

// Moves the real pointer to the middle of the window and presses there. The point is taken from
// the window's place on the screen at that moment, so the window must already be shown and in its
// final position. The events are let through between the move and the press, so that the press
// lands on the window under the pointer, and again afterwards, so that the handlers have run when
// this returns.
void Click(wxWindow* pWindow)
{
    wxUIActionSimulator sim;
    sim.MouseMove(pWindow->GetScreenRect().GetPosition() + pWindow->GetSize() / 2);
    SettleFrame(3);
    sim.MouseClick();
    SettleFrame(5);
}

struct UpgradeDialogTest : ::testing::Test
{
    UpgradeDialogTest()
        : server([this](const std::string& target) {
              // Only the check gets the offer; a request for any other target counts as a
              // download.
              if (target.rfind("/redirect?task=check_for_updates", 0) == 0)
                  return CLoopbackServer::Reply{CLoopbackServer::Http(200, answer)};
              // The first download is slow (16 KB every 20 ms), so that it can be cancelled; later ones are quick.
              return ++downloads == 1 ? CLoopbackServer::Streamed(kSetupBytes, kSetupBytes, 20, 16384)
                                      : CLoopbackServer::Streamed(kSetupBytes, kSetupBytes);
          }),
          scope(&frame)
    {
        // Has to be stored before a dialog runs its check, so that the check goes to the loopback
        // server.
        settings.Store().SetString("Settings", "Web Service Host", server.Base());
        frame.m_bSendErrorUsageInfo = 0;
        // Filled in here and not in the initializer list, because the button's address needs the
        // running server. The handler reads the text when a request comes in, and none comes
        // before a test runs its check.
        answer = Span("sUpgrade", "True") +
                 Span("sMessage", "Kelvane 13.2 is ready: rope angles in the data tips and a faster solver.") +
                 Span("sButtonText1", "Download & Install") + Span("sButtonURL1", server.Base() + "/Kelvane_13_2.exe") +
                 Span("sButtonSHA256_1", ShaOfFill(kSetupBytes, 'k')) + Span("sButtonText2", "What's New") +
                 Span("sButtonURL2", "https://quoril.example/whats-new");
        pOwner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(300, 200));
        pOwner->Show();
        SettleFrame();
    }
    ~UpgradeDialogTest() override
    {
        // A top-level window is only queued for deletion by Destroy; letting the events through
        // gives it the chance to go while the frame still exists.
        pOwner->Destroy();
        SettleFrame();
        // Removes what a test downloaded or wrote there, so that no setup file is left for the
        // next test.
        wxArrayString files;
        wxDir::GetAllFiles(CUpgradeDlg::GetDownloadFolder(), &files);
        for (const wxString& f : files)
            wxRemoveFile(f);
    }

    // The server's handler reads this text and the counter through the fixture, so both are
    // declared before the server: they are built first and outlive it. In the same way the frame
    // comes before the scope that takes its address.
    std::string answer;
    std::atomic<int> downloads{0};
    CLoopbackServer server;
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    CScopedMainFrame scope;
    wxFrame* pOwner = nullptr;
    // The dialog lets events through the active loop while it downloads, as it does in its modal run.
    wxEventLoop loop;
    // Declared after the loop, so that the loop stops being the active one before it is destroyed.
    wxEventLoopActivator activeLoop{&loop};
};

TEST_F(UpgradeDialogTest, AnOfferDownloadsOnItsButtonAndCancelAsksFirst)
{
    auto* pDlg = new CUpgradeDialog(pOwner, &frame, false);
    ASSERT_TRUE(pDlg->RunCheck());
    pDlg->SetPosition(wxPoint(120, 120));
    pDlg->Show();
    SettleFrame();
    kvtest::SaveScreenshot(pDlg, "update_dialog_offer");

    EXPECT_EQ(pDlg->GetTitle(), "Kelvane Update");
    EXPECT_TRUE(pDlg->GetMessage()->GetLabel().StartsWith("Kelvane 13.2 is ready"));
    wxButton* pButton1 = pDlg->GetButton(3450);
    wxButton* pButton2 = pDlg->GetButton(3451);
    wxButton* pCancel = pDlg->GetButton(wxID_CANCEL);
    EXPECT_EQ(pButton1->GetLabelText(), "Download & Install");
    EXPECT_EQ(pButton2->GetLabelText(), "What's New");
    EXPECT_TRUE(pButton1->IsShown() && pButton2->IsShown());
    EXPECT_EQ(pCancel->GetLabel(), "Postpone");
    EXPECT_TRUE(pDlg->GetAutoUpdateBox()->IsShown());
    EXPECT_FALSE(pDlg->GetProgress()->IsShown());

    // While the download runs: the progress bar in the check box's place, Cancel, and a click on
    // it asks first.
    bool bClickedCancel = false;
    bool bSawRunning = false;
    // Stays at -1 until the pointer has been sent to Cancel, then counts the pumps since; the
    // click comes on the fifth.
    int iPumpsSinceMove = -1;
    // Runs inside the dialog's own download loop, where the test's code after the click on the
    // button cannot act. It works in three stages over many calls: wait for some progress, check
    // the look and move the pointer, then click once.
    pDlg->m_fnAfterPump = [&] {
        if (bClickedCancel || pDlg->GetModel().m_iProgressPos < 200)
            return;
        wxUIActionSimulator sim;
        if (iPumpsSinceMove < 0)
        {
            bSawRunning = pDlg->GetProgress()->IsShown() && !pDlg->GetAutoUpdateBox()->IsShown() &&
                          !pButton1->IsShown() && !pButton2->IsShown() && pCancel->GetLabel() == "Cancel" &&
                          pDlg->GetMessage()->GetLabel().StartsWith("Downloading: Kelvane_Setup_");
            kvtest::SaveScreenshot(pDlg, "update_dialog_downloading");
            sim.MouseMove(pCancel->GetScreenRect().GetPosition() + pCancel->GetSize() / 2);
            iPumpsSinceMove = 0;
            return;
        }
        // The pointer is over Cancel once the events of the move went through.
        if (++iPumpsSinceMove < 5)
            return;
        bClickedCancel = true;
        // The answer is queued before the click, because the question comes up as a result of it
        // and nothing else could answer it then.
        messages.answers.push_back(IDYES);
        sim.MouseClick();
    };
    Click(pButton1);
    // Bounded, so that a download that fails to stop ends in failed checks and not in a hanging
    // test.
    for (int i = 0; i < 200 && pDlg->GetModel().m_bDownloading; ++i)
        SettleFrame(1);
    EXPECT_TRUE(bClickedCancel);
    EXPECT_TRUE(bSawRunning);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Cancel the downloading?");
    EXPECT_EQ(pDlg->GetMessage()->GetLabel(), "Download canceled.");
    EXPECT_EQ(pCancel->GetLabel(), "Close");
    EXPECT_TRUE(pButton1->IsShown());
    EXPECT_FALSE(pDlg->GetProgress()->IsShown());
    // A cancelled download must leave the frame without a setup program to run.
    EXPECT_EQ(frame.m_sSetupProgramPath, "");
    EXPECT_FALSE(pDlg->HasEnded());

    // Pressed again, the download runs to its end, the dialog ends and the frame holds the file.
    pDlg->m_fnAfterPump = nullptr;
    Click(pButton1);
    for (int i = 0; i < 200 && !pDlg->HasEnded(); ++i)
        SettleFrame(1);
    EXPECT_TRUE(pDlg->HasEnded());
    EXPECT_FALSE(pDlg->IsShown());
    EXPECT_TRUE(frame.m_sSetupProgramPath.Contains("/Kelvane_Setup_")) << frame.m_sSetupProgramPath;
    // One cancelled download and one complete one; the retry starts a new request.
    EXPECT_EQ(downloads.load(), 2);
    pDlg->Destroy();
}

TEST_F(UpgradeDialogTest, TheUpdatesPageChecksWithItsButton)
{
    frame.m_bAutoUpdate = 1;
    auto* pSheet = new COptionsSheetDialog(pOwner, &frame);
    int iChecks = 0;
    // Stands in for the check itself. The frame's value goes 1, then 0 from the cleared box, then
    // 1 from here, so the box can be set again at the end only if the page reads the frame's value
    // after the check.
    pSheet->m_fnRunUpdateCheck = [&] {
        ++iChecks;
        EXPECT_EQ(frame.m_bAutoUpdate, 0) << "the page's box is stored before the check";
        frame.m_bAutoUpdate = 1;
    };
    pSheet->GetBookCtrl()->SetSelection(1);
    pSheet->SetPosition(wxPoint(120, 120));
    pSheet->Show();
    SettleFrame();
    pSheet->GetCheckBox(3047)->SetValue(false);
    auto* pCheck = KindCast<wxButton>(pSheet->FindWindow(3060));
    ASSERT_TRUE(pCheck);
    EXPECT_TRUE(pCheck->IsEnabled());
    kvtest::SaveScreenshot(pSheet, "options_updates_page");
    Click(pCheck);
    EXPECT_EQ(iChecks, 1);
    EXPECT_TRUE(pSheet->GetCheckBox(3047)->GetValue()) << "and read back after it";
    pSheet->Destroy();
}

TEST_F(UpgradeDialogTest, ACheckThatDownloadedEndsTheSheetWithZeroAndTheFileIsOffered)
{
    settings.Store().SetString("Settings", "Download Page Address", "https://quoril.example/download");
    std::vector<wxString> opened;
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [&](const wxString& s) {
        opened.push_back(s);
        return true;
    };
    const wxString sPath = CUpgradeDlg::GetDownloadFolder() + "/Kelvane_Setup_000000ab.exe";
    // Ten bytes of 'k', the same content the hash given with the path below is computed from.
    kvtest::WriteFileBytes(sPath.utf8_string(), std::string(10, 'k'));
    int iResult = -1;
    {
        COptionsSheetDialog sheet(pOwner, &frame);
        // Acts as a check that has finished its download: the frame holds a setup file when the
        // hook returns.
        sheet.m_fnRunUpdateCheck = [&] { frame.SetSetupProgramPath(sPath, ShaOfFill(10, 'k')); };
        sheet.GetBookCtrl()->SetSelection(1);
        // ShowModal does not return until the sheet ends, so the click is queued beforehand and
        // runs from within the modal loop.
        sheet.CallAfter([&] { Click(sheet.FindWindow(3060)); });
        iResult = sheet.ShowModal();
    }
    EXPECT_EQ(iResult, 0);
    // Queued first, since the offer of the file asks its question during the next call.
    messages.answers.push_back(IDOK);
    frame.CheckForAndRunSetupProgram();   // what RunOptionsSheet does with a 0
    // The path is given up once the file has been offered, so the same file is not offered again.
    EXPECT_EQ(frame.m_sSetupProgramPath, "");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().text.Contains(sPath)) << messages.LastText();
    EXPECT_EQ(opened, std::vector<wxString>{"https://quoril.example/download"});
}

}
