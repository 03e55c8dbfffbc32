// What the items, the document and the solver get of the frame through its two small headers:
// the registered frame's own options, and the frame requests that are installed; a process
// without windows installs the headless ones, which keep the document and view it works in and
// show only messages.
#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "app/GlobalAccessors.h"
#include "items/HeadlessFrameRequests.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "platform/MessageFacade.h"

#include <gtest/gtest.h>

namespace {

int g_docObject = 0;
CToskerDoc* const kDoc = reinterpret_cast<CToskerDoc*>(&g_docObject);

TEST(FrameRequests, ARegisteredFrameLendsItsOptions)
{
    CMainFrame frame;
    CScopedMainFrame installed(&frame);
    EXPECT_EQ(GetFrameOptions(), static_cast<CFrameOptions*>(&frame));
    GetFrameOptions()->m_iUndoOption = 2;
    EXPECT_EQ(frame.m_iUndoOption, 2);
}

TEST(FrameRequests, TheInstalledRequestsAnswerUntilTheScopeEnds)
{
    CFrameRequests* pBefore = FindFrameRequests();
    {
        CHeadlessFrameRequests requests;
        CScopedFrameRequests installed(&requests);
        EXPECT_EQ(&GetFrameRequests(), &requests);
    }
    EXPECT_EQ(FindFrameRequests(), pBefore);
}

TEST(FrameRequests, TheHeadlessOnesKeepTheDocumentAndTheFlagAndShowOnlyMessages)
{
    CScopedMainFrame none(nullptr);
    CScopedMessageRecorder rec;
    EXPECT_EQ(GetFrameOptions(), nullptr);
    EXPECT_TRUE(rec.shown.empty());

    CHeadlessFrameRequests requests;
    requests.SetActiveDocument(kDoc);
    requests.SetCalculatingForces(true);
    EXPECT_EQ(requests.GetActiveDocument(), kDoc);
    EXPECT_EQ(requests.GetActiveView(), nullptr);
    EXPECT_TRUE(requests.IsCalculatingForces());
    requests.RefreshPropertiesPane();
    requests.UpdateSelectionPaneItems(3);
    requests.SetStatusBarText("text", false, true, "page.php", false);
    requests.ClearStatusBarText(true);
    requests.StartProgress(10);
    requests.StepProgress(5);
    requests.EndProgress();
    requests.UpdateMemoryStatus();
    requests.BeginReadProgress("Reading File");
    requests.ShowReadProgressModal(100);
    requests.SetReadProgress(1, "Pulley");
    EXPECT_FALSE(requests.IsReadProgressShown());
    requests.EndReadProgress();
    EXPECT_TRUE(rec.shown.empty());

    requests.ShowMessage("A message", MB_OK | MB_ICONINFORMATION, "page.php");
    requests.ShowHelpDialog("Invalid File Type", "Not a document", "files_kelvane.php", MB_OK | MB_ICONERROR);
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0].text, "A message");
    EXPECT_EQ(rec.shown[0].style, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(rec.shown[1].text, "Not a document");
    EXPECT_EQ(rec.shown[1].caption, "Invalid File Type");
    EXPECT_EQ(rec.shown[1].style, unsigned(MB_OK | MB_ICONERROR));
}

// Asking before anything is installed is a wiring fault: the process stops and says so.
TEST(FrameRequestsDeathTest, AskingWithNothingInstalledStopsWithAMessage)
{
    EXPECT_DEATH(
        {
            SetFrameRequests(nullptr);
            GetFrameRequests().RefreshPropertiesPane();
        },
        "before any frame requests were installed");
}

TEST(FrameRequests, ANamedCallerWithoutAFrameGetsTheFatalBox)
{
    CScopedMainFrame none(nullptr);
    CScopedMessageRecorder rec;
    EXPECT_EQ(GetFrameOptions(), nullptr);
    EXPECT_TRUE(rec.shown.empty());
    CToskerDoc doc;
    CCalcForces calc(&doc, false);
    ASSERT_FALSE(rec.shown.empty());
    EXPECT_TRUE(rec.shown[0].text.Contains("pFrame was null when called by CCalcForces::CCalcForces()."))
        << rec.shown[0].text;
}

} // namespace
