// The program's wiring as a user meets it: every request the core makes of the windows is
// answered by the program's own services, every hook is set, and each route a user takes to Help,
// a snippet, a repaint, a key or a tip ends where it should. One row per route; each row runs in a
// program of its own.
#include "e2e/HaulSteps.h"
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/StatusBarModel.h"
#include "app/main/ProgramServices.h"
#include "app/main/ProgramSolverWindows.h"
#include "app/main/ProgramWiring.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "editing_ui/SnippetList.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/KindCast.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewContextMenu.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/dialog.h>
#include <wx/propgrid/propgrid.h>
#include <wx/toolbar.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// --- Steps the rows share ---

using kve2e::FirstGear;
using kve2e::OpenHaul;

// Clicks an item of the workspace until it is selected, as a user clicks again when the first
// click went to bringing the window forward.
void ClickToSelect(ProgramUnderTest& p, CTool* pTool)
{
    for (int i = 0; i < 3; ++i)
    {
        p.Click(p.ItemOnScreen(pTool));
        if (p.SettleUntil([pTool] { return pTool->m_bSelected; }, 2000))
            return;
    }
    ADD_FAILURE() << "the item was not selected";
}

// An empty spot of the workspace, away from the haul.
wxPoint EmptySpot(ProgramUnderTest& p) { return p.Workspace()->ClientToScreen(wxPoint(20, 20)); }

// A row's label in the properties pane, on the screen: a click there gives the grid the keyboard
// without opening the row's editor.
wxPoint PropertyLabel(ProgramUnderTest& p, PropId id)
{
    wxPropertyGrid* pGrid = p.PropertiesPane()->GetGrid();
    const wxRect rc = pGrid->GetPropertyRect(p.PropertiesPane()->GetProperty(id), nullptr);
    return pGrid->ClientToScreen(wxPoint(rc.x + 20, rc.y + rc.height / 2));
}

// Clicks a window until it has the keyboard, as a user clicks again when the first click only
// brought the window to the front.
void ClickUntilFocused(ProgramUnderTest& p, wxPoint ptScreen, wxWindow* pWindow)
{
    for (int i = 0; i < 5; ++i)
    {
        p.Click(ptScreen);
        p.Settle(20);
        for (wxWindow* pFocus = wxWindow::FindFocus(); pFocus; pFocus = pFocus->GetParent())
            if (pFocus == pWindow)
                return;
    }
    ADD_FAILURE() << "the window did not take the keyboard";
}

// A toolbar button pressed: the tool's event, as the toolbar sends it when clicked.
void PressTool(wxToolBar* pBar, int iCommand)
{
    ASSERT_NE(pBar, nullptr);
    wxCommandEvent e(wxEVT_TOOL, iCommand);
    e.SetEventObject(pBar);
    pBar->ProcessWindowEvent(e);
}

// The popup menu's entry with a command, picked with the arrow keys as a user picks it: the
// enabled entries above it are passed over.
std::vector<int> KeysToEntry(const std::vector<CViewMouseWindow::ContextMenuEntry>& menu, int iCommand)
{
    std::vector<int> vKeys;
    for (const auto& e : menu)
    {
        if (e.IsSeparator() || !e.bEnabled)
            continue;
        vKeys.push_back(WXK_DOWN);
        if (e.iCommand == iCommand)
        {
            vKeys.push_back(WXK_RETURN);
            return vKeys;
        }
    }
    return {};
}

// The workspace's context menu at a screen point, with the entry of a command chosen.
void ChooseFromContextMenu(ProgramUnderTest& p, wxPoint ptScreen, int iCommand, bool bGearOnClipboard)
{
    CContextMenuInputs in;
    in.pDoc = &p.Doc();
    in.pOptions = &p.Frame();
    in.bGearOnClipboard = bGearOnClipboard;
    in.ptClient = CPoint(p.Workspace()->ScreenToClient(ptScreen).x, p.Workspace()->ScreenToClient(ptScreen).y);
    const std::vector<int> vKeys = KeysToEntry(BuildContextMenu(in), iCommand);
    ASSERT_FALSE(vKeys.empty());
    p.AnswerMenu(vKeys);
    p.RightClick(ptScreen);
    p.Settle(20);
}

bool ShowedNoHelpSiteBox(ProgramUnderTest& p)
{
    for (const kve2e::AskedMessage& m : p.Messages())
        if (m.sText == GetNoHelpSiteText())
            return true;
    return false;
}

// The document's first rope (not a hose).
CRope* FirstRope(ProgramUnderTest& p)
{
    for (int i = 0; i < p.Doc().GetToolCount(); ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->IsRope() && !pTool->IsHose())
            return static_cast<CRope*>(pTool);
    return nullptr;
}

// The middle of a rope's longest segment, in view (client) coordinates: the segment is straight,
// and its middle clear of the gear at its ends.
CPoint RopeSegmentMiddle(const CRope& rope)
{
    CPoint ptMiddle;
    double dLongest = -1;
    for (int k = 0; k + 1 < rope.m_iToolsOnRope; ++k)
    {
        const CPoint a = rope.m_aRopeConnection[k].m_gsOut.m_gStart.GetPoint();
        const CPoint b = rope.m_aRopeConnection[k + 1].m_gsIn.m_gEnd.GetPoint();
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        if (d > dLongest)
        {
            dLongest = d;
            ptMiddle = CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
        }
    }
    return ptMiddle;
}

// How many pixels differ between two pictures of the same size.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight();
    int n = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; i += 3)
        n += pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2];
    return n;
}

// --- (a) The services and hooks ---

TEST(Wiring, EveryServiceIsTheProgramsAndEveryHookIsSet)
{
    auto& p = Program();
    // Every request interface the wiring installs, read from its own list.
    const CProgramServices* pServices = GetProgramServices();
    ASSERT_NE(pServices, nullptr);
    EXPECT_FALSE(pServices->GetRequestRows().empty());
    for (const CProgramServices::CRequestRow& row : pServices->GetRequestRows())
        EXPECT_TRUE(row.fnIsTheProgram()) << row.sName << " is not the program's";
    EXPECT_TRUE(pServices->FindNotTheProgram().empty());
    std::vector<std::string> vUnset;
    const auto note = [&vUnset](const char* sClass) {
        return [&vUnset, sClass](const char* sName, bool bSet, bool bStandIn) {
            if (!bSet && !bStandIn)
                vUnset.push_back(std::string(sClass) + "::" + sName);
        };
    };
    p.Frame().ForEachHook(note("CMainFrame"));
    ASSERT_NE(p.PropertiesPane(), nullptr);
    p.PropertiesPane()->ForEachHook(note("CPropertiesPaneModel"));
    std::string sUnset;
    for (const std::string& s : vUnset)
        sUnset += s + " ";
    EXPECT_TRUE(vUnset.empty()) << sUnset;
}

// --- (b) Help: every route reaches the frame's one help route with its window's page ---

struct HelpRoute
{
    const char* sName;
    // The page the route opens once a help site is set ("" the site's start page; "item" the
    // page of the gear item the route selected).
    const char* sPage;
    bool bNeedsHaul;
    // Asks for Help as a user does; fnExpectBox gives the answer to the box Help shows, at the
    // moment the box can come (inside a dialog, once the dialog is up).
    std::function<void(ProgramUnderTest&, const std::function<void()>& fnExpectBox)> fnAsk;
};

// Opens a dialog from the ribbon and clicks its Help button inside it, then closes it.
void HelpInDialog(ProgramUnderTest& p, int iRibbonCommand, const wxString& sTitle,
                  std::function<wxWindow*(wxDialog*)> fnHelpButton, const std::function<void()>& fnExpectBox)
{
    // The Gear Manager's questions of a first run were answered in an earlier session.
    GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
    // The Help button is pressed once the answer has returned, so that the box it shows is
    // answered in the dialog's own loop; the dialog is closed by the answer after that.
    p.AnswerDialogWith(sTitle, [&p, sTitle, fnHelpButton, fnExpectBox](const kve2e::ShownDialog& d) {
        ASSERT_NE(d.pDialog, nullptr);
        p.Settle(20);
        wxWindow* pHelp = fnHelpButton(d.pDialog);
        ASSERT_NE(pHelp, nullptr);
        fnExpectBox();
        p.AnswerDialogWith(sTitle, [](const kve2e::ShownDialog& shown) { shown.pDialog->Close(); });
        pHelp->CallAfter([pHelp] {
            wxCommandEvent click(wxEVT_BUTTON, pHelp->GetId());
            click.SetEventObject(pHelp);
            pHelp->GetEventHandler()->ProcessEvent(click);
        });
    });
    ASSERT_TRUE(p.ClickRibbonCommand(iRibbonCommand));
    p.Settle(30);
    EXPECT_TRUE(p.WaitForAnswers());
}

const HelpRoute kHelpRoutes[] = {
    {"F1OnTheWorkspace", "", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         ClickUntilFocused(p, EmptySpot(p), p.Workspace());
         fnExpectBox();
         p.Key(WXK_F1);
     }},
    {"F1InThePropertiesPane", "item", true,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         p.Click(PropertyLabel(p, PROP_SIZE));
         p.PropertiesPane()->GetGrid()->SetFocus();
         p.Settle(10);
         fnExpectBox();
         p.Key(WXK_F1);
     }},
    {"ContextMenuHelp", "", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         ClickUntilFocused(p, EmptySpot(p), p.Workspace());
         fnExpectBox();
         ChooseFromContextMenu(p, EmptySpot(p), VCMD_HELP, false);
     }},
    {"GearPaneHelp", "gear_panes.php", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         fnExpectBox();
         PressTool(p.GearPane(GEAR_PANE_ICONS)->GetToolBar(), ID_GP_HELP);
     }},
    {"GearManagerHelp", "gear_manager.php", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         HelpInDialog(p, ID_GEAR_MANAGER, "Gear Manager", [](wxDialog* d) { return d->FindWindow(wxID_HELP); }, fnExpectBox);
     }},
    {"SelectionPaneHelp", "selection_pane.php", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         auto* pPane = dynamic_cast<CSelectionPaneWindow*>(p.Window().GetPane("Selection"));
         ASSERT_NE(pPane, nullptr);
         fnExpectBox();
         PressTool(pPane->GetToolBar(), ID_SELECTION_HELP);
     }},
    {"SnippetsPaneHelp", "snippets.php", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         auto* pPane = dynamic_cast<CSnippetPaneWindow*>(p.Window().GetPane("Snippets"));
         ASSERT_NE(pPane, nullptr);
         fnExpectBox();
         PressTool(pPane->GetToolBar(), ID_SNIPPET_HELP);
     }},
    {"GearBuilderHelp", "gb_general.php", false,
     [](ProgramUnderTest& p, const std::function<void()>& fnExpectBox) {
         HelpInDialog(p, ID_GEAR_BUILDER, "Gear Builder", [](wxDialog* d) {
             auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d);
             return pBuilder ? pBuilder->GetControlWindow(IDC_GB_HELP) : nullptr;
         }, fnExpectBox);
     }},
};

void PrintTo(const HelpRoute& route, std::ostream* pOut) { *pOut << route.sName; }

struct HelpRouteTest : ::testing::TestWithParam<HelpRoute>
{
};

TEST_P(HelpRouteTest, ShowsTheNoHelpSiteBoxThenOpensTheWindowsPage)
{
    auto& p = Program();
    const HelpRoute& route = GetParam();
    if (route.bNeedsHaul)
        OpenHaul(p);
    if (::testing::Test::HasFatalFailure())
        return;

    // No help site: the one box that says so.
    route.fnAsk(p, [&p] { p.AnswerDialog("Kelvane", WXK_RETURN); });
    p.Settle(30);
    EXPECT_TRUE(ShowedNoHelpSiteBox(p)) << p.MessagesText();
    EXPECT_TRUE(p.WaitForAnswers()) << "no help box was shown";

    // With a help site: the window's page, opened through the frame's browser route.
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv/");
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    route.fnAsk(p, [] {});
    p.Settle(30);
    wxString sPage = route.sPage;
    if (sPage == "item")
        sPage = FirstGear(p)->m_sHelpURL;
    ASSERT_EQ(vOpened.size(), 1u) << p.MessagesText();
    EXPECT_EQ(vOpened[0], MakeHelpAddress(sPage).sAddress);
    EXPECT_TRUE(vOpened[0].StartsWith("https://help.example/kv/")) << vOpened[0];
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(Wiring, HelpRouteTest, ::testing::ValuesIn(kHelpRoutes),
                         [](const ::testing::TestParamInfo<HelpRoute>& info) { return std::string(info.param.sName); });

// --- (b) The other routes, each with what the user sees ---

struct Route
{
    const char* sName;
    std::function<void(ProgramUnderTest&)> fnRun;   // acts and checks
};

const Route kRoutes[] = {
    {"ContextSaveSnippetOpensTheNameDialog",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         p.AnswerDialog("Save Snippet", WXK_ESCAPE);
         ChooseFromContextMenu(p, p.ItemOnScreen(pGear), VCMD_SAVE_SNIPPET, false);
         EXPECT_TRUE(p.WaitForAnswers());
         ASSERT_FALSE(p.AnsweredDialogs().empty());
         EXPECT_NE(p.AnsweredDialogs().back().Find("Save Snippet"), wxNOT_FOUND);
     }},
    {"PasteRepaintsTheWorkspace",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         p.Key('C', wxMOD_CONTROL);
         p.Settle(20);
         const wxImage before = p.Screenshot("e2e-wiring-before-paste", p.Workspace());
         const int nBefore = p.Doc().GetToolCount();
         p.Key('V', wxMOD_CONTROL);
         p.Settle(30);
         EXPECT_GT(p.Doc().GetToolCount(), nBefore);
         EXPECT_GT(DifferentPixels(before, p.Screenshot("e2e-wiring-pasted", p.Workspace())), 100);
     }},
    {"APropertiesPaneEditOfSizeRepaintsTheWorkspace",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         const wxImage before = p.Screenshot("e2e-wiring-before-size", p.Workspace());
         ASSERT_TRUE(p.TypeIntoProperty(PROP_SIZE, "250"));
         EXPECT_TRUE(p.SettleUntil([&p, &before] {
             return DifferentPixels(before, p.Screenshot("e2e-wiring-sized", p.Workspace())) > 100;
         }));
     }},
    {"ARopeColourPreviewedInItsPropertiesShowsAndCancelShowsTheRopeAsItWas",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CRope* pRope = FirstRope(p);
         ASSERT_NE(pRope, nullptr);
         const int iColour = pRope->m_enumRopeColor;
         const CPoint ptMiddle = RopeSegmentMiddle(*pRope);
         const wxPoint ptRope = p.Workspace()->ClientToScreen(wxPoint(ptMiddle.x, ptMiddle.y));
         wxImage selected, previewed;
         bool bChoice = false;
         int iClearWidth = 0;   // of the workspace, left of the dialog
         p.AnswerDialogWith("Properties", [&](const kve2e::ShownDialog& d) {
             // Out of the rope's way: the screen's right edge, over the panes.
             const wxRect rcScreen = wxDisplay(0u).GetGeometry();
             d.pDialog->Move(rcScreen.GetRight() - d.pDialog->GetSize().x, rcScreen.y);
             p.Settle(20);
             iClearWidth = p.Workspace()->ScreenToClient(d.pDialog->GetScreenPosition()).x;
             selected = p.Screenshot("e2e-wiring-rope-selected", p.Workspace());
             auto* pColour = KindCast<wxChoice>(d.pDialog->FindWindow("colour"));
             bChoice = pColour && pColour->IsShownOnScreen();
             if (bChoice)
             {
                 pColour->SetFocus();
                 p.Settle(5);
                 p.Key(WXK_DOWN);
                 p.SettleUntil([&] { return pRope->m_enumRopeColor != iColour; });
                 p.Settle(20);
                 previewed = p.Screenshot("e2e-wiring-rope-previewed", p.Workspace());
             }
             p.Key(WXK_ESCAPE);
         });
         // Selected first, as a user clicks again when the first click brought the window forward.
         for (int i = 0; i < 3 && !pRope->m_bSelected; ++i)
         {
             p.Click(ptRope);
             p.SettleUntil([pRope] { return pRope->m_bSelected; }, 2000);
         }
         ASSERT_TRUE(pRope->m_bSelected);
         p.DoubleClick(ptRope);
         ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
         ASSERT_TRUE(bChoice) << "no colour box in the rope's properties";
         p.Settle(30);
         const wxImage cancelled = p.Screenshot("e2e-wiring-rope-cancelled", p.Workspace());
         EXPECT_EQ(pRope->m_enumRopeColor, iColour);
         // The preview shows on the rope; the cancelled dialog leaves the workspace as it was.
         ASSERT_GT(iClearWidth, 0);
         ASSERT_LE(ptRope.x, p.Workspace()->ClientToScreen(wxPoint(iClearWidth, 0)).x);
         const wxRect rcClear(0, 0, iClearWidth, cancelled.GetHeight());
         EXPECT_GT(DifferentPixels(selected.GetSubImage(rcClear), previewed.GetSubImage(rcClear)), 50);
         EXPECT_EQ(DifferentPixels(selected.GetSubImage(rcClear), cancelled.GetSubImage(rcClear)), 0);
         // Uncovered again (the About box over it closed), the workspace shows the same, drawn
         // from what its last paint kept.
         p.AnswerDialog("About", WXK_ESCAPE);
         ASSERT_TRUE(p.ClickRibbonCommand(ID_APP_ABOUT));
         ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
         p.Settle(30);
         EXPECT_EQ(DifferentPixels(cancelled, p.Screenshot("e2e-wiring-rope-uncovered", p.Workspace())), 0);
         EXPECT_TRUE(p.View().HasPaintLayer());
         EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
     }},
    {"KeysInThePropertiesPaneReachTheFrameAndTheWorkspace",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         // The grid takes the keyboard as a click on a row gives it.
         p.Click(PropertyLabel(p, PROP_SIZE));
         p.PropertiesPane()->GetGrid()->SetFocus();
         p.Settle(10);
         ASSERT_NE(wxWindow::FindFocus(), p.Workspace());
         // F8 calculates from the pane.
         p.Key(WXK_F8);
         p.Settle(40);
         EXPECT_TRUE(p.Doc().m_bForcesCalculated);
         EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "3:1 Ratio");
         // Escape gives the workspace the keyboard.
         p.Click(PropertyLabel(p, PROP_SIZE));
         p.PropertiesPane()->GetGrid()->SetFocus();
         p.Settle(10);
         ASSERT_NE(wxWindow::FindFocus(), p.Workspace());
         p.Key(WXK_ESCAPE);
         p.Settle(10);
         EXPECT_EQ(wxWindow::FindFocus(), p.Workspace());
     }},
    {"ADigitTypedInTheSelectionPaneZooms",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         auto* pPane = dynamic_cast<CSelectionPaneWindow*>(p.Window().GetPane("Selection"));
         ASSERT_NE(pPane, nullptr);
         if (!pPane->IsShownOnScreen())
             p.Window().RunCommand(ID_PANE_SELECTION);
         p.Settle(20);
         ASSERT_TRUE(pPane->IsShownOnScreen());
         ClickUntilFocused(p, ProgramUnderTest::CentreOf(pPane->GetListBox()), pPane);
         p.Key('3');
         p.Settle(20);
         EXPECT_EQ(p.Doc().m_iZoomPercent, 300);
         EXPECT_EQ(wxWindow::FindFocus(), p.Workspace());
     }},
    {"InsertingFromAGearPaneShowsTheItemsHelpTip",
     [](ProgramUnderTest& p) {
         // An item with a help page of its own that is not dragged in (ropes and texts are) and
         // brings no tip of its own (arrows do).
         const int iGear = p.GearIndexWhere([](const CTool* t) {
             return t->m_bHasHelpURL && !t->m_sHelpURL.empty() && !t->IsRope() && !t->IsText() &&
                    !t->GetName(true).Lower().Contains("arrow");
         });
         ASSERT_GE(iGear, 0);
         CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
         ASSERT_NE(pPane, nullptr);
         pPane->GetGearRowScreenRect(iGear);
         p.Settle(5);
         const wxRect rc = pPane->GetGearRowScreenRect(iGear);
         ASSERT_FALSE(rc.IsEmpty());
         p.DoubleClick(ProgramUnderTest::CentreOf(rc));
         p.Settle(30);
         EXPECT_EQ(p.Doc().GetToolCount(), 1);
         EXPECT_EQ(p.Frame().m_oMessageBar.m_sHelpURL, p.GearPrototype(iGear)->m_sHelpURL);
         EXPECT_TRUE(p.Frame().m_oMessageBar.m_sText.StartsWith("Click this \"Help\" button"))
             << p.Frame().m_oMessageBar.m_sText;
     }},
    {"BringToFrontWithAutomaticOrderShowsTip102",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         p.Doc().m_bAutoArrange = true;
         ClickToSelect(p, pGear);
         ASSERT_TRUE(p.ClickRibbonCommand(ID_BRING_TO_FRONT));
         p.SettleUntil([&p] { return p.Frame().m_oMessageBar.m_sHelpURL == "drawing_order.php"; });
         EXPECT_TRUE(p.Frame().m_oMessageBar.m_sText.StartsWith("TIP: It is helpful to finish designing"))
             << p.Frame().m_oMessageBar.m_sText;
         EXPECT_EQ(p.Frame().m_oMessageBar.m_sHelpURL, "drawing_order.php");
     }},
    {"OpeningTheGearManagerGreysTheMemoryPane",
     [](ProgramUnderTest& p) {
         GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
         COLORREF crOpen = SB_BLACK;
         p.AnswerDialogWith("Gear Manager", [&p, &crOpen](const kve2e::ShownDialog& d) {
             p.Settle(10);
             crOpen = p.Frame().GetStatusBarModel().m_acrText[SBP_MEMORY];
             d.pDialog->Close();
         });
         ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_MANAGER));
         p.Settle(30);
         EXPECT_TRUE(p.WaitForAnswers());
         EXPECT_EQ(crOpen, GetMemoryPaneColour(10, true));
         EXPECT_NE(p.Frame().GetStatusBarModel().m_acrText[SBP_MEMORY], GetMemoryPaneColour(10, true));
     }},
};

void PrintTo(const Route& route, std::ostream* pOut) { *pOut << route.sName; }

struct RouteTest : ::testing::TestWithParam<Route>
{
};

TEST_P(RouteTest, EndsWhereTheUserExpects)
{
    auto& p = Program();
    GetParam().fnRun(p);
    p.Screenshot((std::string("e2e-wiring-") + GetParam().sName).c_str());
}

INSTANTIATE_TEST_SUITE_P(Wiring, RouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.sName); });

}
