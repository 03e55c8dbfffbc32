// What the items, the document and the solver get of the frame through its two small headers:
// the registered frame's own options and answers, and without one no options and the answers of
// no frame, which are what each caller did before on its own when there was no frame.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"

#include <gtest/gtest.h>

namespace {

int g_docObject = 0;
CToskerDoc* const kDoc = reinterpret_cast<CToskerDoc*>(&g_docObject);

TEST(FrameRequests, ARegisteredFrameAnswersItselfAndLendsItsOptions)
{
    CMainFrame frame;
    CScopedMainFrame installed(&frame);
    EXPECT_EQ(GetFrameOptions(), static_cast<CFrameOptions*>(&frame));
    EXPECT_EQ(&GetFrameRequests(), static_cast<CFrameRequests*>(&frame));

    GetFrameOptions()->m_iUndoOption = 2;
    GetFrameRequests().SetActiveDocument(kDoc);
    GetFrameRequests().SetCalculatingForces(true);
    EXPECT_EQ(frame.m_iUndoOption, 2);
    EXPECT_EQ(frame.GetActiveDocument(), kDoc);
    EXPECT_EQ(frame.m_bCalculatingForces, 1);
    EXPECT_TRUE(GetFrameRequests().IsCalculatingForces());
    GetFrameRequests().SetCalculatingForces(false);
    EXPECT_EQ(frame.m_bCalculatingForces, 0);
}

TEST(FrameRequests, WithoutAFrameThereAreNoOptionsAndOnlyMessagesShow)
{
    CScopedMainFrame none(nullptr);
    CScopedMessageRecorder rec;
    EXPECT_EQ(GetFrameOptions(), nullptr);
    EXPECT_TRUE(rec.shown.empty());

    CFrameRequests& requests = GetFrameRequests();
    requests.SetActiveDocument(kDoc);
    requests.SetCalculatingForces(true);
    EXPECT_EQ(requests.GetActiveDocument(), nullptr);
    EXPECT_EQ(requests.GetActiveView(), nullptr);
    EXPECT_FALSE(requests.IsCalculatingForces());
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

TEST(FrameRequests, ANamedCallerWithoutAFrameGetsTheFatalBox)
{
    CScopedMainFrame none(nullptr);
    CScopedMessageRecorder rec;
    EXPECT_EQ(GetFrameOptions("CCalcForces::CCalcForces"), nullptr);
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.Contains("pFrame was null when called by CCalcForces::CCalcForces()."));
}

} // namespace
