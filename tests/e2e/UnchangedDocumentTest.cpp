// A document the user only looked at, selected in or wrote out stays unchanged: nothing asks to
// save it at exit and Undo has nothing to take back. What the status bar counts matches what the
// document holds, an empty document shows no force figures, and the redo keys bring back what
// the undo keys took, wherever the keyboard is. Each row runs in a program of its own.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/StatusBarModel.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "editing_ui/wx/PrintCustomDlg.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "items/Tool.h"
#include "view/wx/WorkspaceWindow.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// --- Steps the rows share ---

void OpenHaul(ProgramUnderTest& p)
{
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    ASSERT_FALSE(p.Doc().IsModified());
}

// The keyboard given to the workspace as a click gives it, without the click.
void FocusWorkspace(ProgramUnderTest& p)
{
    p.Workspace()->SetFocus();
    p.SettleUntil([&p] { return wxWindow::FindFocus() == p.Workspace(); }, 2000);
}

// The start-up splash stands where the workspace is for its two seconds, and a click there
// only sends it away: a click meant for the workspace waits for it to go.
void WaitForTheSplashToGo(ProgramUnderTest& p)
{
    wxWindow* pSplash = p.Window().GetWorkspaceHost()->GetSplashWindow();
    ASSERT_TRUE(p.SettleUntil([pSplash] { return !pSplash->IsShown(); }, 10000));
    ASSERT_TRUE(p.Workspace()->IsShown());
}

// A corner of the workspace where the haul has no item.
wxPoint EmptySpot(ProgramUnderTest& p)
{
    const wxRect rc = p.Workspace()->GetScreenRect();
    return wxPoint(rc.GetRight() - 40, rc.GetBottom() - 40);
}

bool UndoEnabled(ProgramUnderTest& p) { return p.Window().GetCommands().IsEnabled(ID_EDIT_UNDO); }
bool RedoEnabled(ProgramUnderTest& p) { return p.Window().GetCommands().IsEnabled(ID_EDIT_REDO); }

int AskedToSave(ProgramUnderTest& p)
{
    int n = 0;
    for (const kve2e::AskedMessage& m : p.Messages())
        n += m.sText.StartsWith("Save changes") ? 1 : 0;
    return n;
}

// File > Exit as the user chooses it. A question to save is answered with Cancel, so the
// program stays for the test to report it.
void Exit(ProgramUnderTest& p)
{
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_APP_EXIT));
    p.SettleUntil([&p] { return p.App().GetMainFrameWindow() == nullptr || AskedToSave(p) > 0; }, 10000);
}

// The items the status bar counts: every one but rope tails and hose connectors.
int CountedItems(ProgramUnderTest& p)
{
    int n = 0;
    for (const CTool* pTool : p.Doc().GetTools())
        n += pTool->IsRopeDot() ? 0 : 1;
    return n;
}

// The x of every item, to see the nudges come and go.
std::vector<double> Positions(ProgramUnderTest& p)
{
    std::vector<double> v;
    for (const CTool* pTool : p.Doc().GetTools())
        v.push_back(pTool->m_ptPosition.m_dX);
    return v;
}

// A gear of the icon pane put into the workspace with a double click.
void InsertAGear(ProgramUnderTest& p)
{
    const int iGear = p.GearIndexWhere([](const CTool* t) { return !t->IsRope() && !t->IsText(); });
    ASSERT_GE(iGear, 0);
    CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pPane, nullptr);
    pPane->GetGearRowScreenRect(iGear);
    p.Settle(5);
    const wxRect rc = pPane->GetGearRowScreenRect(iGear);
    ASSERT_FALSE(rc.IsEmpty());
    p.DoubleClick(ProgramUnderTest::CentreOf(rc));
    ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetToolCount() == 1; }));
    p.Settle(10);
}

// --- Commands that change nothing in the document ---

struct UnchangingCommand
{
    const char* sName;
    std::function<void(ProgramUnderTest&)> fnRun;
};

const UnchangingCommand kUnchangingCommands[] = {
    {"SaveAs",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         const std::string sCopy = p.WorkFile("haul-copy.tqf");
         p.AnswerFileDialog(wxString::FromUTF8(sCopy));
         ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_SAVE_AS, 0));
         p.Settle();
         ASSERT_FALSE(p.FileDialogsAsked().empty());
         EXPECT_EQ(p.FileDialogsAsked().back(), "Save As");
         EXPECT_TRUE(std::filesystem::exists(sCopy));
         EXPECT_EQ(p.Doc().GetPathName(), wxString::FromUTF8(sCopy));
     }},
    {"SelectAllWithCtrlA",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         FocusWorkspace(p);
         p.Key('A', wxMOD_CONTROL);
         ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetSelectedCount(false, false) == p.Doc().GetToolCount(); }));
     }},
    {"SaveAsImage",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         kve2e::CAnsweredImageChooser chooser;
         const std::string sPng = p.WorkFile("haul.png");
         p.AnswerFileDialog(wxString::FromUTF8(sPng));
         p.AnswerDialog("Kelvane", WXK_ESCAPE);
         ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_SAVE_AS, 1));
         ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
         p.Settle();
         EXPECT_TRUE(std::filesystem::exists(sPng));
     }},
    {"PrintToAPdf",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         kve2e::OfferOnlyTheFilePrinter();
         const std::string sPdf = p.WorkFile("haul.pdf");
         auto* pWorkspace = dynamic_cast<CWorkspaceWindow*>(p.Workspace());
         ASSERT_NE(pWorkspace, nullptr);
         pWorkspace->GetPrinter().PreselectPdfFile(wxString::FromUTF8(sPdf));
         p.AnswerDialogWith("Print", [&p](const kve2e::ShownDialog& d) {
             auto* pDialog = dynamic_cast<CPrintCustomDlg*>(d.pDialog);
             ASSERT_NE(pDialog, nullptr) << d.sTitle;
             p.ClickWindow(pDialog->FindWindow(wxID_OK));
         });
         p.AnswerDialogWith("Print", [&p](const kve2e::ShownDialog& d) {
             wxUIActionSimulator sim;
             sim.MouseMove(d.rcScreen.GetTopLeft() + wxPoint(d.rcScreen.width / 2, 60));
             p.Settle(20);
             sim.Char(WXK_RETURN);
         });
         ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_PRINT, 0));
         ASSERT_TRUE(p.WaitForAnswers(30000)) << p.MessagesText();
         p.SettleUntil([&sPdf] { return std::filesystem::exists(sPdf); }, 5000);
         p.Settle();
         EXPECT_TRUE(std::filesystem::exists(sPdf));
     }},
    {"TabToTheNextItem",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         FocusWorkspace(p);
         p.Key(WXK_TAB);
         ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetSelectedCount(false, false) == 1; }));
     }},
    {"AClickOnTheEmptyWorkspaceOfANewDocument",
     [](ProgramUnderTest& p) {
         ASSERT_TRUE(p.Doc().IsEmpty());
         WaitForTheSplashToGo(p);
         FocusWorkspace(p);
         p.Click(ProgramUnderTest::CentreOf(p.Workspace()));
         p.Settle(20);
     }},
    {"AClickOnTheEmptyWorkspaceBesideTheRig",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         WaitForTheSplashToGo(p);
         ASSERT_EQ(p.Doc().GetSelectedCount(false, false), 0);
         FocusWorkspace(p);
         p.Click(EmptySpot(p));
         p.Settle(20);
     }},
};

void PrintTo(const UnchangingCommand& c, std::ostream* pOut) { *pOut << c.sName; }

struct UnchangingCommandTest : ::testing::TestWithParam<UnchangingCommand>
{
};

TEST_P(UnchangingCommandTest, LeavesNothingToUndoAndNothingToSaveAtExit)
{
    ProgramUnderTest& p = Program();
    GetParam().fnRun(p);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_FALSE(p.Doc().IsModified());
    EXPECT_FALSE(UndoEnabled(p));
    Exit(p);
    EXPECT_EQ(AskedToSave(p), 0) << p.MessagesText();
    EXPECT_EQ(p.App().GetMainFrameWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(UnchangedDocument, UnchangingCommandTest, ::testing::ValuesIn(kUnchangingCommands),
                         [](const ::testing::TestParamInfo<UnchangingCommand>& info) { return std::string(info.param.sName); });

// --- The status bar's counts and figures ---

// A rope that ends on a carabiner keeps its tail there: the tail is part of the rope, not an
// item of its own.
const char* const kRopeWithATail = R"(gear anchor     QPX-Anchor.kqd          200 60
gear biner-top  QPX-Carabiner.kqd       200 140
link biner-top anchor
gear load       QPX-Load.kqd            300 700 weight=1000N
gear biner-load QPX-Carabiner.kqd       300 620
gear pulley     QPX-Pulley.kqd          300 520 rotation=180 friction=0
link biner-load load
link pulley biner-load
gear hand       QPX-Hand-Winch.kqd      420 80   puller=pulling
rope main biner-top pulley hand
)";

TEST(UnchangedDocument, SelectingEverythingCountsEachItemOnce)
{
    ProgramUnderTest& p = Program();
    const std::string sScene = p.WorkFile("tail.txt");
    std::filesystem::create_directories(p.WorkFolder());
    std::ofstream(sScene) << kRopeWithATail;
    ASSERT_TRUE(kve2e::OpenScene(sScene, "tail.tqf")) << p.MessagesText();
    const int nItems = CountedItems(p);
    ASSERT_LT(nItems, p.Doc().GetToolCount());
    FocusWorkspace(p);
    p.Key('A', wxMOD_CONTROL);
    p.SettleUntil([&p] { return p.StatusText(SBP_GEAR_COUNT).Contains("selected"); });
    EXPECT_EQ(p.StatusText(SBP_GEAR_COUNT), wxString::Format("%d Items (%d selected)", nItems, nItems));
    p.Screenshot("e2e-unchanged-all-selected");
    // The tail alone, clicked, stands for its rope.
    const CTool* pTail = nullptr;
    for (const CTool* pTool : p.Doc().GetTools())
        pTail = pTool->IsRopeDot() ? pTool : pTail;
    ASSERT_NE(pTail, nullptr);
    p.Key('U', wxMOD_CONTROL);
    p.Click(p.ItemOnScreen(pTail));
    p.SettleUntil([pTail] { return pTail->m_bSelected; });
    ASSERT_EQ(p.Doc().GetSelectedCount(false, false), 1);
    p.Settle(10);
    EXPECT_EQ(p.StatusText(SBP_GEAR_COUNT), wxString::Format("%d Items (1 selected)", nItems));
}

struct EmptyDocumentRoute
{
    const char* sName;
    std::function<void(ProgramUnderTest&)> fnRun;
};

const EmptyDocumentRoute kEmptyDocumentRoutes[] = {
    {"ACalculatedRigClosed",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         p.Key(WXK_F8);
         ASSERT_TRUE(p.SettleUntil([&p] { return p.StatusText(SBP_MAXIMUM_FORCE).EndsWith("lb"); }));
         // Saved with its forces, so that closing asks nothing.
         FocusWorkspace(p);
         p.Key('S', wxMOD_CONTROL);
         ASSERT_TRUE(p.SettleUntil([&p] { return !p.Doc().IsModified(); }));
         ASSERT_TRUE(p.ClickRibbonCommand(ID_FILE_CLOSE));
         p.SettleUntil([&p] { return p.Doc().IsEmpty(); });
     }},
    {"AllGearLabels", [](ProgramUnderTest& p) { ASSERT_TRUE(p.ClickRibbonCommand(ID_LABELS_ALL)); }},
    {"MainGearLabels", [](ProgramUnderTest& p) { ASSERT_TRUE(p.ClickRibbonCommand(ID_LABELS_MAIN)); }},
};

void PrintTo(const EmptyDocumentRoute& r, std::ostream* pOut) { *pOut << r.sName; }

struct EmptyDocumentTest : ::testing::TestWithParam<EmptyDocumentRoute>
{
};

TEST_P(EmptyDocumentTest, ShowsNoForceFigures)
{
    ProgramUnderTest& p = Program();
    GetParam().fnRun(p);
    if (::testing::Test::HasFatalFailure())
        return;
    p.Settle(20);
    ASSERT_TRUE(p.Doc().IsEmpty());
    EXPECT_EQ(p.StatusText(SBP_GEAR_COUNT), "0 Items");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "");
    EXPECT_EQ(p.StatusText(SBP_SAFETY_FACTOR), "");
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "");
    // A gear put in afterwards is not shown as calculated either.
    InsertAGear(p);
    p.Settle(20);
    EXPECT_FALSE(p.Doc().m_bForcesCalculated);
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(UnchangedDocument, EmptyDocumentTest, ::testing::ValuesIn(kEmptyDocumentRoutes),
                         [](const ::testing::TestParamInfo<EmptyDocumentRoute>& info) { return std::string(info.param.sName); });

// --- The redo keys ---

struct RedoKey
{
    const char* sName;
    int iKey;
    int iModifiers;
    bool bFocusOnWorkspace;   // else the gear pane has the keyboard, as after a double click there
};

const RedoKey kRedoKeys[] = {
    {"CtrlYInTheWorkspace", 'Y', wxMOD_CONTROL, true},
    {"CtrlShiftZInTheWorkspace", 'Z', wxMOD_CONTROL | wxMOD_SHIFT, true},
    {"CtrlYInTheGearPane", 'Y', wxMOD_CONTROL, false},
    {"CtrlShiftZInTheGearPane", 'Z', wxMOD_CONTROL | wxMOD_SHIFT, false},
};

void PrintTo(const RedoKey& k, std::ostream* pOut) { *pOut << k.sName; }

struct RedoKeyTest : ::testing::TestWithParam<RedoKey>
{
    void GiveTheKeyboard(ProgramUnderTest& p)
    {
        if (GetParam().bFocusOnWorkspace)
        {
            FocusWorkspace(p);
            return;
        }
        CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
        ASSERT_NE(pPane, nullptr);
        pPane->SetFocus();
        p.Settle(10);
        ASSERT_NE(wxWindow::FindFocus(), p.Workspace());
    }
    void Press(ProgramUnderTest& p) { p.Key(GetParam().iKey, GetParam().iModifiers); }
};

TEST_P(RedoKeyTest, BringsBackAnItemUndoneToAnEmptyWorkspace)
{
    ProgramUnderTest& p = Program();
    InsertAGear(p);
    GiveTheKeyboard(p);
    p.Key('Z', wxMOD_CONTROL);
    ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().IsEmpty(); }));
    EXPECT_TRUE(RedoEnabled(p));
    Press(p);
    EXPECT_TRUE(p.SettleUntil([&p] { return p.Doc().GetToolCount() == 1; }));
    EXPECT_FALSE(RedoEnabled(p));
}

TEST_P(RedoKeyTest, BringsBackEachOfFiveNudgesUndone)
{
    ProgramUnderTest& p = Program();
    OpenHaul(p);
    // The arrows nudge in the workspace only.
    FocusWorkspace(p);
    p.Key('A', wxMOD_CONTROL);
    ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetSelectedCount(false, false) == p.Doc().GetToolCount(); }));
    const std::vector<double> vBefore = Positions(p);
    for (int i = 0; i < 5; ++i)
    {
        p.Key(WXK_RIGHT);
        p.Settle(5);
    }
    p.Settle(10);
    const std::vector<double> vNudged = Positions(p);
    ASSERT_NE(vNudged, vBefore);
    GiveTheKeyboard(p);
    for (int i = 0; i < 5; ++i)
    {
        p.Key('Z', wxMOD_CONTROL);
        p.Settle(5);
    }
    ASSERT_TRUE(p.SettleUntil([&] { return Positions(p) == vBefore; }));
    // Undone to where the nudges began: every item still selected.
    EXPECT_EQ(p.Doc().GetSelectedCount(false, false), p.Doc().GetToolCount());
    EXPECT_FALSE(UndoEnabled(p));
    for (int i = 0; i < 5; ++i)
    {
        Press(p);
        p.Settle(5);
    }
    EXPECT_TRUE(p.SettleUntil([&] { return Positions(p) == vNudged; }));
    EXPECT_FALSE(RedoEnabled(p));
    EXPECT_TRUE(UndoEnabled(p));
}

INSTANTIATE_TEST_SUITE_P(UnchangedDocument, RedoKeyTest, ::testing::ValuesIn(kRedoKeys),
                         [](const ::testing::TestParamInfo<RedoKey>& info) { return std::string(info.param.sName); });

} // namespace
