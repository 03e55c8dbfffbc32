// The fixture's answers to dialogs meet the program as a user does. A dialog whose own work
// keeps a pump of its own going (a progress window's, which lets only drawing and input through)
// is answered once that work is over: an answer given inside the pump would run under the work
// and wait for it in vain, as the Gear Manager's answer once did while every gear file loaded.
#include "e2e/ProgramUnderTest.h"

#include "app/wx/MainFrameWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>

using kve2e::Program;

TEST(DialogAnswers, ComeAfterTheWorkADialogPumpsMessagesFor)
{
    auto& p = Program();
    // The dialog takes the title the answer looks for only once its work has begun.
    wxDialog dialog(&p.Window(), wxID_ANY, "Preparing", wxDefaultPosition, wxSize(300, 200));
    bool bWorkDone = false;
    bool bAnsweredAfterTheWork = false;
    dialog.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || bWorkDone)
            return;
        // Work started from the dialog's own loop that lets it draw and take input meanwhile.
        dialog.CallAfter([&] {
            dialog.SetTitle("Pumping Work");
            for (int i = 0; i < 20; ++i)
            {
                wxTheApp->SafeYieldFor(&dialog, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
                wxMilliSleep(10);
            }
            bWorkDone = true;
        });
    });
    p.AnswerDialogWith("Pumping Work", [&](const kve2e::ShownDialog&) {
        bAnsweredAfterTheWork = bWorkDone;
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    EXPECT_TRUE(p.WaitForAnswers());
    EXPECT_TRUE(bWorkDone);
    EXPECT_TRUE(bAnsweredAfterTheWork);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
