// The print quality and size dialog on a real display: it shows the stored choice, OK stores
// the new one, and Escape stores nothing.
#include "editing_ui/wx/PrintCustomDlg.h"

#include "platform/Settings.h"
#include "platform/KindCast.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {
// Handles the waiting window events and sleeps 10 ms a round, so that the display has time to
// deliver simulated input.
void Settle(int iRounds)
{
    for (int i = 0; i < iRounds; ++i)
    {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Shows the dialog modally and runs the user's steps once it is up.
int RunModal(CPrintCustomDlg& dialog, std::function<void()> steps)
{
    // The timer fires from the event loop that ShowModal runs, which is how the steps reach a
    // dialog that blocks its caller. The timer and the steps are locals and outlive that loop. The
    // steps have to close the dialog, as ShowModal returns only then.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { steps(); });
    timer.StartOnce(500);
    return dialog.ShowModal();
}
}

TEST(PrintDialogWindow, ShowsTheStoredChoiceAndStoresOnOk)
{
    CScopedMemorySettings settings;
    settings.Store().SetInt("Settings", "Print Quality", 2);
    // The size -3 is no valid choice, and the dialog must fall back to the first entry; the
    // quality 2 is shown as stored.
    settings.Store().SetInt("Settings", "Print Size", -3);
    CPrintCustomDlg dialog(nullptr);
    wxUIActionSimulator sim;
    const int iAnswer = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.m_pQuality->GetSelection(), 2);
        EXPECT_EQ(dialog.m_pSize->GetSelection(), 0);
        EXPECT_EQ(dialog.m_pQuality->GetString(2), "Draft (fast)");
        dialog.m_pSize->SetSelection(2);
        auto* pOk = KindCast<wxButton>(dialog.FindWindow(wxID_OK));
        ASSERT_NE(pOk, nullptr);
        // The pointer goes 5 pixels inside the button's corner and is given time to arrive before
        // the click.
        sim.MouseMove(pOk->GetScreenRect().GetPosition() + wxPoint(5, 5));
        Settle(5);
        sim.MouseClick();
    });
    EXPECT_EQ(iAnswer, wxID_OK);
    EXPECT_EQ(settings.Store().GetInt("Settings", "Print Quality", -1), 2);
    EXPECT_EQ(settings.Store().GetInt("Settings", "Print Size", -1), 2);

    // New settings with nothing stored, so a missing value afterwards shows that Escape wrote
    // nothing.
    CScopedMemorySettings fresh;
    CPrintCustomDlg again(nullptr);
    const int iCancelled = RunModal(again, [&] {
        again.m_pQuality->SetSelection(1);
        // The simulated key goes to the window with the focus, so the dialog must have it first.
        again.SetFocus();
        sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(iCancelled, wxID_CANCEL);
    EXPECT_FALSE(fresh.Store().HasValue("Settings", "Print Quality"));
}
