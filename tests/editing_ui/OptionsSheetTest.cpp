// What the Options sheet applies on OK, its questions and messages, and what Cancel keeps.
#include "items/ItemTestWorld.h"

#include "support/ServiceRecorders.h"
#include "document/ToskerDoc.h"
#include "editing_ui/OptionsSheet.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The frame's help box, recorded: the reminder must come with its Help page.
struct HelpBoxRequests : kvtest::CFrameRequestsRecorder
{
    struct Box
    {
        wxString sTitle, sText, sPage;
        int bShowCopyrightWhenShown;
    };
    void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sPage, unsigned) override
    {
        // The option is copied at the moment the box is asked for. That is how a test can tell
        // whether the box came before or after the new value was stored.
        boxes.push_back({sTitle, sText, sPage, GetFrameOptions()->m_bShowCopyright});
    }
    std::vector<Box> boxes;
};

struct OptionsWorld : kvtest::BasicItemWorld<CMainFrame, CToskerView, HelpBoxRequests>
{
    // -99 stands for "never stored", which a default of 0 or 1 could not be told apart from.
    int Stored(const char* sName) { return GetSettings().GetInt("Settings", sName, -99); }
    size_t Shown() const { return messages.shown.size(); }
};

TEST(OptionsSheet, OpensOnTheGeneralPageOrChecksForUpdatesAtOnce)
{
    OptionsWorld w;
    EXPECT_EQ(COptionsSheetModel(&w.frame).GetStartPage(), COptionsSheetModel::PAGE_GENERAL);
    // 100 is not a page but a request to open on the updates page and check at once. Opening the
    // sheet replaces it with 1, so the next opening does not check again.
    GetSettings().SetInt("Settings", "Options Last Page", 100);
    COptionsSheetModel sheet(&w.frame);
    EXPECT_EQ(sheet.GetStartPage(), COptionsSheetModel::PAGE_UPDATES);
    EXPECT_TRUE(sheet.m_bCheckOnOpen);
    EXPECT_EQ(w.Stored("Options Last Page"), 1);
    EXPECT_EQ(sheet.GetVersionText(), "Version 13.1");
}

TEST(OptionsSheet, UntickingErrorReportsAsksFirst)
{
    struct Case
    {
        int bBefore, bBox, iAnswer, bAfter;
        size_t nQuestions;
    };
    // Only going from 1 to 0 asks. Yes keeps the reports on and No lets them go off, so the first
    // row ends at 1 despite the cleared box. Ticking the box or leaving it ticked asks nothing.
    const Case cases[] = {
        {1, 0, IDYES, 1, 1},
        {1, 0, IDNO, 0, 1},
        {0, 1, 0, 1, 0},
        {1, 1, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        OptionsWorld w;
        w.frame.m_bSendErrorUsageInfo = c.bBefore;
        COptionsSheetModel sheet(&w.frame);
        sheet.m_general.m_bSendErrorUsageInfo = c.bBox;
        // An answer of 0 marks the rows where no question is expected, so none is queued for them.
        if (c.iAnswer)
            w.messages.answers = {c.iAnswer};
        sheet.Apply(0);
        EXPECT_EQ(w.frame.m_bSendErrorUsageInfo, c.bAfter);
        EXPECT_EQ(w.Shown(), c.nQuestions);
    }
}

TEST(OptionsSheet, HardwareGraphicsAndTheCopyrightNoticeTellTheUserOnce)
{
    OptionsWorld w;
    {
        COptionsSheetModel sheet(&w.frame);
        sheet.Apply(0);   // nothing changed: nothing shown
        EXPECT_EQ(w.Shown(), 0u);
    }
    COptionsSheetModel sheet(&w.frame);
    sheet.m_general.m_bHardwareGraphics = 0;
    // The help page's address is built from this stored host, so it has to be set before Apply.
    GetSettings().SetString("Settings", "Web Service Host", "https://service.example.org");
    sheet.m_general.m_bShowCopyright = 0;
    sheet.Apply(0);
    ASSERT_EQ(w.requests.boxes.size(), 1u);
    EXPECT_EQ(w.requests.boxes[0].sTitle, "Reminder");
    EXPECT_TRUE(w.requests.boxes[0].sText.Contains("Illustration created using Kelvane"));
    EXPECT_TRUE(w.requests.boxes[0].sText.Contains("Click the Help button"));
    EXPECT_EQ(w.requests.boxes[0].sPage, "https://service.example.org/redirect?task=license_credit");
    EXPECT_EQ(w.requests.boxes[0].bShowCopyrightWhenShown, 1);   // shown before the option is stored
    EXPECT_EQ(w.frame.m_bShowCopyright, 0);
    EXPECT_EQ(w.frame.m_bHardwareGraphics, 0);
    EXPECT_EQ(w.Stored("Tell No Hardware Graphics"), 1);
    EXPECT_EQ(w.Stored("Hardware Graphics"), 0);
    // The reminder goes through the frame's help box and is not counted here; the one message is
    // the request to restart.
    ASSERT_EQ(w.Shown(), 1u);
    EXPECT_TRUE(w.messages.LastText().Contains("restart Kelvane"));
}

TEST(OptionsSheet, TheUndoStoreIsClearedOnlyWhenTheUndoOptionEndsChanged)
{
    OptionsWorld w;
    w.frame.m_iUndoOption = 1;
    w.Add();
    w.doc.StartUndoHistory();
    w.doc.SaveUndoInfo(false, true);
    const int nBefore = w.doc.m_UndoStore.GetUndoCount();
    // Without a step in the store, the unchanged count checked next would hold even if nothing had
    // been kept or cleared properly.
    ASSERT_GT(nBefore, 0);
    {
        COptionsSheetModel sheet(&w.frame);
        sheet.m_general.m_iUndoState = 0;
        sheet.m_general.m_iUndoState = 1;   // and back within the run
        sheet.Apply(0);
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), nBefore);
    }
    // Set to false by hand, so that the true expected below can only come from applying the
    // changed undo option.
    w.doc.m_bOfferToDisableUndo = false;
    COptionsSheetModel sheet(&w.frame);
    sheet.m_general.m_iUndoState = 2;
    sheet.Apply(0);
    EXPECT_EQ(w.frame.m_iUndoOption, 2);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 0);
    EXPECT_TRUE(w.doc.m_bOfferToDisableUndo);
}

TEST(OptionsSheet, DefaultsThenCancelChangesNothingAndOkStoresThePage)
{
    OptionsWorld w;
    // These values differ from the defaults, so a Defaults() that wrote straight to the frame
    // would be noticed.
    w.frame.m_bEnableSounds = 0;
    w.frame.m_bShowCopyright = 0;
    w.frame.m_iForceDisplayUnits = 1;
    {
        COptionsSheetModel sheet(&w.frame);
        // Changes the sheet's own copy of the options only; the frame and the settings wait for
        // Apply.
        sheet.Defaults();
        EXPECT_EQ(sheet.m_general.m_bEnableSounds, 1);
        EXPECT_EQ(sheet.m_general.m_iUndoState, 1);
    }   // cancelled: never applied
    EXPECT_EQ(w.frame.m_bEnableSounds, 0);
    EXPECT_EQ(w.Stored("Options Last Page"), -99);

    COptionsSheetModel sheet(&w.frame);
    sheet.m_general.m_iForceDisplayUnits = 0;
    // The page passed in is the one stored for the next opening, and it is stored as 1.
    sheet.Apply(COptionsSheetModel::PAGE_UPDATES);
    EXPECT_EQ(w.frame.m_iForceDisplayUnits, 0);
    EXPECT_EQ(w.Stored("Force Display Units"), 0);
    EXPECT_EQ(w.Stored("Options Last Page"), 1);
}

}
