// The program with a web service that does not answer well: one that never answers, one that
// answers garbage and one that answers 100 MB. Start-up, Help, Check for Updates and an error
// report leave the window answering the user all along, no box follows another, and File > Exit
// ends the program at once.
#include "e2e/OutputsSteps.h"
#include "e2e/ProgramUnderTest.h"
#include "e2e/TopWindowEventWatch.h"

#include "app/CommandIds.h"
#include "items/FrameRequests.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/UpgradeDialog.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/LoopbackServer.h"
#include "foundation/WebRequests.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using kve2e::Program;
using kvtest::CLoopbackServer;
using Clock = std::chrono::steady_clock;

namespace {

// The first text the Update dialog's message showed while events reached the dialog (its show and
// first paint among them): a service that answers at once may have ended the check, and its
// result be shown, before the answer to the dialog runs.
class CUpdateMessageWatch : public kve2e::CTopWindowEventWatch
{
public:
    void OnTopWindowEvent(wxWindow* pTop) override
    {
        auto* pDlg = m_sFirst.empty() ? dynamic_cast<CUpgradeDialog*>(pTop) : nullptr;
        if (pDlg && pDlg->IsShown() && pDlg->GetMessage())
            m_sFirst = pDlg->GetMessage()->GetLabel();
    }
    wxString m_sFirst;
};

long long MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// How long the window keeps the user waiting: a timer that must fire every 20 ms, and its longest
// gap while simulated pointer moves come in. A window held by a transfer would show gaps of the
// transfer's 15 to 60 s time-outs.
class Responsiveness : public wxTimer
{
public:
    Responsiveness() { Start(20); }
    void Notify() override
    {
        if (m_bStarted)
            m_llMaxGapMs = std::max(m_llMaxGapMs, MsSince(m_last));
        m_bStarted = true;
        m_last = Clock::now();
    }
    // Lets the program run for a while, the pointer moving over the window as a user's does.
    void RunFor(wxWindow* pWindow, int iMilliseconds)
    {
        const auto t0 = Clock::now();
        const wxSize size = pWindow->GetClientSize();
        while (MsSince(t0) < iMilliseconds)
        {
            m_bAlternate = !m_bAlternate;
            Program().MoveTo(pWindow->ClientToScreen(wxPoint(size.x / 2 + (m_bAlternate ? 5 : -5), size.y / 3)));
            Program().Settle(5);
        }
    }
    long long m_llMaxGapMs = 0;

private:
    bool m_bStarted = false;
    bool m_bAlternate = false;
    Clock::time_point m_last;
};

// Generous for a loaded machine, and far below what a held window shows (seconds to minutes).
constexpr long long kAnswerBoundMs = 5000;

enum class Service
{
    NeverAnswers,
    Garbage,
    HundredMegabytes,
};

CLoopbackServer::Reply ReplyOf(Service s)
{
    switch (s)
    {
    case Service::NeverAnswers: return {CLoopbackServer::Http(200, "late"), 10 * 60 * 1000};
    case Service::Garbage: return {"\x01\x02garbage, not HTTP\r\n\r\n\xFF\xFE"};
    case Service::HundredMegabytes: break;
    }
    return CLoopbackServer::Streamed(100ull << 20, -1);
}

// The run of the program the parent started with a service; checked there.
void UseTheProgramAgainstTheService(Service service)
{
    auto& p = Program();
    Responsiveness watch;
    const bool bNever = service == Service::NeverAnswers;

    // Start-up sent the new-version notice and the automatic update check, and did not wait.
    if (bNever)
        EXPECT_GE(CWebRequests::Get().GetOutstandingCount(), 2u);
    watch.RunFor(p.Workspace(), 800);

    // Help (the command F1 runs): with no help site its box says so, and the user reads it.
    p.AnswerDialog("Kelvane", WXK_RETURN);
    p.Window().RunCommand(ID_HELP_TOPIC);
    ASSERT_TRUE(p.WaitForAnswers());
    watch.RunFor(p.Workspace(), 300);

    // Check for Updates (what the Options sheet's button runs): the Update dialog shows at once
    // and says it checks, answers the user while it waits, and Cancel ends it at once.
    CUpdateMessageWatch firstMessage;
    p.AnswerDialogWith("Kelvane Update", [&](const kve2e::ShownDialog& shown) {
        auto* pDlg = dynamic_cast<CUpgradeDialog*>(shown.pDialog);
        ASSERT_NE(pDlg, nullptr);
        watch.RunFor(pDlg, 1500);
        p.ClickWindow(pDlg->GetButton(wxID_CANCEL));
    });
    const auto tCheck = Clock::now();
    RunUpgradeDialog(&p.Window(), &p.Frame(), false);
    EXPECT_TRUE(p.WaitForAnswers(30000));
    EXPECT_EQ(firstMessage.m_sFirst, "Checking for updates...");
    std::printf("e2e-web: the Update dialog was up and closed after %lld ms\n", MsSince(tCheck));
    p.Settle();

    // An error report goes to the service; its failure is never shown.
    p.Frame().m_bSendErrorUsageInfo = 1;
    PostMsg(false, "a report for the service", "", POSTMSG_RECORD_ONLY, "", false);
    watch.RunFor(p.Workspace(), bNever ? 800 : 3000);
    if (!bNever)
        EXPECT_TRUE(HasReportPostFailed());

    EXPECT_LT(watch.m_llMaxGapMs, kAnswerBoundMs);
    std::printf("e2e-web: longest timer gap %lld ms\n", watch.m_llMaxGapMs);
    // Only Help's box was shown: no box of a failed transfer, and none after another.
    EXPECT_EQ(p.Messages().size(), 1u) << p.MessagesText();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();

    // File > Exit, with transfers still waiting when the service never answers.
    if (bNever)
        EXPECT_GE(CWebRequests::Get().GetOutstandingCount(), 1u);
    std::printf("e2e-web: exit\n");
    std::fflush(stdout);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_APP_EXIT));
    const auto t0 = Clock::now();
    while (p.App().GetMainFrameWindow() && MsSince(t0) < 10000)
    {
        p.Settle(1);
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(p.App().GetMainFrameWindow(), nullptr);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}

TEST(WebService, AServiceThatAnswersBadlyNeverHoldsTheWindowAndExitEndsAtOnce)
{
    if (const char* sMode = std::getenv("KELVANE_E2E_SERVICE"))
    {
        UseTheProgramAgainstTheService(static_cast<Service>(std::atoi(sMode)));
        return;
    }
    // This process started without a service: each kind of service gets a program of its own,
    // started with the service's address in its settings from the first moment.
    const std::string sSelf = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const Service service : {Service::NeverAnswers, Service::Garbage, Service::HundredMegabytes})
    {
        SCOPED_TRACE(static_cast<int>(service));
        CLoopbackServer server([service](const std::string&) { return ReplyOf(service); });
        setenv("KELVANE_E2E_SETTINGS", ("[Settings]\nWeb Service Host=" + server.Base() + "\n").c_str(), 1);
        setenv("KELVANE_E2E_SERVICE", std::to_string(static_cast<int>(service)).c_str(), 1);
        const std::string sCommand =
            Quoted(sSelf) + " --gtest_filter=WebService.AServiceThatAnswersBadlyNeverHoldsTheWindowAndExitEndsAtOnce 2>&1";
        FILE* pipe = popen(sCommand.c_str(), "r");
        unsetenv("KELVANE_E2E_SETTINGS");
        unsetenv("KELVANE_E2E_SERVICE");
        ASSERT_NE(pipe, nullptr);
        std::string sOutput;
        Clock::time_point exitAt{};
        char line[4096];
        while (std::fgets(line, sizeof line, pipe))
        {
            sOutput += line;
            if (std::string(line).rfind("e2e-web: exit", 0) == 0)
                exitAt = Clock::now();
            else if (std::string(line).rfind("e2e-web: ", 0) == 0)
                std::printf("service %d: %s", static_cast<int>(service), line);
        }
        const int iStatus = pclose(pipe);
        const long long llExitMs = exitAt == Clock::time_point{} ? -1 : MsSince(exitAt);
        std::printf("e2e-web: service %d: the program ended %lld ms after File > Exit\n", static_cast<int>(service),
                    llExitMs);
        EXPECT_EQ(iStatus, 0) << sOutput;
        EXPECT_NE(sOutput.find("[  PASSED  ] 1 test"), std::string::npos) << sOutput;
        ASSERT_GE(llExitMs, 0) << sOutput;
        // The program's own end (its folders removed, wx cleaned up) is part of this; a transfer
        // that held it would add its time-out of 30 s or more.
        EXPECT_LT(llExitMs, 10000) << sOutput;
    }
}

namespace {

bool AnUpdateDialogLives()
{
    for (wxWindow* pTop : wxTopLevelWindows)
        if (dynamic_cast<CUpgradeDialog*>(pTop))
            return true;
    return false;
}

}

// The automatic check that start-up runs often ends while a later box of start-up is up (the
// gear's near-limit warning, with its help page): that box keeps its page, so its Help opens it.
// An offer shown over the box has Help open the updates page while it is up, and gives the box
// its page back when it goes.
TEST(WebService, TheAutomaticCheckEndingBehindAHelpBoxLeavesTheBoxItsPage)
{
    auto& p = Program();
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example.org/");
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [&vOpened](const wxString& sAddress) {
        vOpened.push_back(sAddress);
        return true;
    };
    const std::string upToDate = kvtest::Span("sUpgrade", "False");
    const std::string offer = kvtest::Span("sUpgrade", "True") + kvtest::Span("sMessage", "Version 13.2 is out.") +
                              kvtest::Span("sButtonText1", "Get it") +
                              kvtest::Span("sButtonURL1", "https://quoril.example/new");
    for (const bool bOffer : {false, true})
    {
        SCOPED_TRACE(bOffer ? "an offer" : "up to date");
        // The service answers once the box is up.
        std::atomic<bool> bAnswerNow{false};
        CLoopbackServer server([&](const std::string&) {
            for (int i = 0; i < 2000 && !bAnswerNow; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return CLoopbackServer::Reply{CLoopbackServer::Http(200, bOffer ? offer : upToDate)};
        });
        GetSettings().SetString("Settings", "Web Service Host", server.Base());
        GetFrameDialogs().RunUpdateDialog(true);
        EXPECT_TRUE(AnUpdateDialogLives());
        EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());

        wxString sPageWhileOffered;
        kve2e::CNestedAnswer postpone("Kelvane Update", [&](const kve2e::ShownDialog& d) {
            sPageWhileOffered = p.Frame().m_sCurrentHelpURL;
            ASSERT_NE(d.pDialog, nullptr);
            p.ClickWindow(d.pDialog->FindWindow(wxID_CANCEL));
        });
        bool bAnswered = false;
        p.AnswerDialogWith("Warning", [&](const kve2e::ShownDialog& d) {
            ASSERT_NE(d.pDialog, nullptr);
            EXPECT_EQ(p.Frame().m_sCurrentHelpURL, "gear_manager.php");
            // The check ends behind the box: its answer comes, and its dialog goes at idle.
            bAnswerNow = true;
            EXPECT_TRUE(p.SettleUntil([] { return !AnUpdateDialogLives(); }, 20000));
            EXPECT_EQ(postpone.WasAnswered(), bOffer);
            vOpened.clear();
            p.ClickWindow(d.pDialog->FindWindow(wxID_HELP));
            ASSERT_EQ(vOpened.size(), 1u);
            EXPECT_TRUE(vOpened[0].Contains("/gear_manager.php")) << vOpened[0];
            bAnswered = true;
            p.ClickWindow(d.pDialog->FindWindow(wxID_OK));
        });
        GetFrameRequests().ShowHelpDialog("Warning", "You are using 140 gear items, close to the limit.", "gear_manager.php", 0);
        bAnswerNow = true;
        EXPECT_TRUE(p.WaitForAnswers());
        EXPECT_TRUE(bAnswered);
        if (bOffer)
            EXPECT_EQ(sPageWhileOffered, "options_updates.php");
        // Both gone, nothing of theirs is left for Help.
        EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty()) << p.Frame().m_sCurrentHelpURL;
        EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    }
}

