// The About box of the program as it starts: its Updates... button closes the box and opens the
// update check.
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <algorithm>

using kve2e::Program;

TEST(AboutBox, UpdatesClosesTheBoxAndOpensTheUpdateCheck)
{
    auto& p = Program();
    // Both answers are set up before the click, because each modal dialog waits for its answer
    // before the program goes on.
    p.AnswerDialogWithButton("About Kelvane", "Updates...");
    wxString sPage;
    p.AnswerDialogWith("Kelvane Options", [&](const kve2e::ShownDialog& d) {
        auto* pSheet = dynamic_cast<wxPropertySheetDialog*>(d.pDialog);
        // The page title has to be read while the dialog is still open, and a book without a
        // selected page has no title to read.
        if (pSheet && pSheet->GetBookCtrl() && pSheet->GetBookCtrl()->GetSelection() != wxNOT_FOUND)
            sPage = pSheet->GetBookCtrl()->GetPageText(pSheet->GetBookCtrl()->GetSelection());
        // Cancel ends the dialog without confirming any options.
        if (d.pDialog)
            d.pDialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_APP_ABOUT));
    EXPECT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    const auto& answered = p.AnsweredDialogs();
    EXPECT_NE(std::find(answered.begin(), answered.end(), "Kelvane Options"), answered.end());
    EXPECT_EQ(sPage, "Updates");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    // Checks that the About box did not stay open behind the options.
    for (const kve2e::ShownDialog& d : p.ShownDialogs())
        EXPECT_EQ(d.sTitle.Find("About"), wxNOT_FOUND) << d.sTitle;
}
