// Keys typed where the workspace does not have the keyboard, as a user meets them: the control
// keys that end a started Alt sequence, a floated properties pane, the Selection and Snippets
// lists, the Selection pane's padlock and a gear pane's category box. One row per key and place;
// each row runs in a program of its own.
#include "e2e/HaulSteps.h"
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "items/Tool.h"
#include "platform/KindCast.h"
#include "view/ToskerView.h"
#include "view/ViewCommandIds.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/popupwin.h>
#include <wx/propgrid/propgrid.h>
#include <wx/vlbox.h>

#include <X11/keysym.h>

#include <functional>
#include <ostream>
#include <string>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

using kve2e::FirstGear;
using kve2e::OpenHaul;

std::vector<CTool*> SelectedItems(ProgramUnderTest& p)
{
    std::vector<CTool*> v;
    for (int i = 0; i < p.Doc().GetToolCount(); ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->m_bSelected)
            v.push_back(pTool);
    return v;
}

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

bool HasKeyboard(wxWindow* pWindow)
{
    for (wxWindow* pFocus = wxWindow::FindFocus(); pFocus; pFocus = pFocus->GetParent())
        if (pFocus == pWindow)
            return true;
    return false;
}

// Clicks a window until it has the keyboard.
void ClickUntilFocused(ProgramUnderTest& p, wxPoint ptScreen, wxWindow* pWindow)
{
    for (int i = 0; i < 5; ++i)
    {
        p.Click(ptScreen);
        if (p.SettleUntil([pWindow] { return HasKeyboard(pWindow); }, 1000))
            return;
    }
    ADD_FAILURE() << "the window did not take the keyboard";
}

bool WorkspaceHasKeyboard(ProgramUnderTest& p)
{
    return p.SettleUntil([&p] { return wxWindow::FindFocus() == p.Workspace(); }, 2000);
}

bool IsKeySequenceTipShown(ProgramUnderTest& p)
{
    for (wxWindow* pChild : p.Window().GetChildren())
        if (KindCast<wxPopupWindow>(pChild) && pChild->IsShown())
            return true;
    return false;
}

template <class Pane>
Pane* ShownPane(ProgramUnderTest& p, const char* sName, int iCommand)
{
    auto* pPane = dynamic_cast<Pane*>(p.Window().GetPane(sName));
    if (pPane && !pPane->IsShownOnScreen())
        p.Window().RunCommand(iCommand);
    p.Settle(20);
    return pPane && pPane->IsShownOnScreen() ? pPane : nullptr;
}

// Alt+E starts the Edit sequence on the workspace, the key ends it, and a digit typed next
// zooms as it does with no sequence started (inside one it would be a stray letter of it).
std::function<void(ProgramUnderTest&)> AltSequenceEndsOn(int iKey)
{
    return [iKey](ProgramUnderTest& p) {
        p.Click(p.Workspace()->GetScreenRect().GetTopLeft() + wxPoint(200, 200));
        p.Workspace()->SetFocus();
        ASSERT_TRUE(WorkspaceHasKeyboard(p));
        p.Key('e', wxMOD_ALT);
        ASSERT_TRUE(IsKeySequenceTipShown(p));
        p.Key(iKey);
        p.Settle(20);
        EXPECT_FALSE(IsKeySequenceTipShown(p));
        p.Key('3');
        p.Settle(20);
        EXPECT_EQ(p.Doc().m_iZoomPercent, 300);
    };
}

// The properties pane floated out of the frame, showing the first gear's rows, its grid with the
// keyboard in the pane's own frame.
void FloatPropertiesPaneWithTheKeyboard(ProgramUnderTest& p)
{
    OpenHaul(p);
    CTool* pGear = FirstGear(p);
    ASSERT_NE(pGear, nullptr);
    ClickToSelect(p, pGear);
    wxAuiManager& aui = p.Window().GetAuiManager();
    aui.GetPane("Properties").Float().FloatingPosition(700, 100).FloatingSize(300, 600).Show();
    aui.Update();
    ASSERT_TRUE(p.SettleUntil([&p] { return p.PropertiesPane()->IsShownOnScreen(); }));
    wxPropertyGrid* pGrid = p.PropertiesPane()->GetGrid();
    wxWindow* pFloating = wxGetTopLevelParent(pGrid);
    ASSERT_NE(pFloating, &p.Window());
    unsigned long ulXWindow = 0;
    ASSERT_TRUE(p.SettleUntil([&] {
        for (const kve2e::ShownDialog& d : p.ShownDialogs())
            if (d.sTitle == pFloating->GetLabel())
                ulXWindow = d.ulXWindow;
        return ulXWindow != 0;
    }));
    const wxRect rc = pGrid->GetPropertyRect(p.PropertiesPane()->GetProperty(PROP_SIZE), nullptr);
    p.Click(pGrid->ClientToScreen(wxPoint(rc.x + 20, rc.y + rc.height / 2)));
    pGrid->SetFocus();
    p.Settle(10);
    // The floated frame takes the keyboard, as a window manager gives it to the window clicked
    // (a Shift alone types nothing).
    p.KeyOnTheServer(XK_Shift_L, ulXWindow);
    p.Settle(10);
}

// The Selection pane's list with the keyboard, its first row chosen.
CSelectionPaneWindow* SelectionListWithTheKeyboard(ProgramUnderTest& p)
{
    OpenHaul(p);
    auto* pPane = ShownPane<CSelectionPaneWindow>(p, "Selection", ID_PANE_SELECTION);
    if (!pPane)
        return nullptr;
    // A short pane shows the end of the list: the first row is scrolled to, as a user scrolls up.
    pPane->GetListBox()->ScrollToRow(0);
    p.Settle(5);
    const wxRect rcRow = pPane->GetRowRect(0);
    ClickUntilFocused(p, pPane->GetListBox()->ClientToScreen(ProgramUnderTest::CentreOf(rcRow)), pPane);
    p.SettleUntil([&p] { return SelectedItems(p).size() == 1; });
    return pPane;
}

struct Row
{
    const char* sName;
    std::function<void(ProgramUnderTest&)> fnRun;   // acts and checks
};

const Row kRows[] = {
    {"TabEndsAnAltSequence", AltSequenceEndsOn(WXK_TAB)},
    {"EnterEndsAnAltSequence", AltSequenceEndsOn(WXK_RETURN)},
    {"BackspaceEndsAnAltSequence", AltSequenceEndsOn(WXK_BACK)},
    {"EscapeInAFloatingPropertiesPaneGivesTheWorkspaceTheKeyboard",
     [](ProgramUnderTest& p) {
         FloatPropertiesPaneWithTheKeyboard(p);
         p.Key(WXK_ESCAPE);
         EXPECT_TRUE(WorkspaceHasKeyboard(p));
     }},
    {"TabInTheSelectionListSelectsTheNextItem",
     [](ProgramUnderTest& p) {
         CSelectionPaneWindow* pPane = SelectionListWithTheKeyboard(p);
         ASSERT_NE(pPane, nullptr);
         const std::vector<CTool*> before = SelectedItems(p);
         ASSERT_EQ(before.size(), 1u);
         p.Key(WXK_TAB);
         EXPECT_TRUE(WorkspaceHasKeyboard(p));
         const std::vector<CTool*> after = SelectedItems(p);
         ASSERT_EQ(after.size(), 1u);
         EXPECT_NE(after.front(), before.front());
     }},
    {"EnterInTheSelectionListReachesTheWorkspace",
     [](ProgramUnderTest& p) {
         CSelectionPaneWindow* pPane = SelectionListWithTheKeyboard(p);
         ASSERT_NE(pPane, nullptr);
         const std::vector<CTool*> before = SelectedItems(p);
         p.Key(WXK_RETURN);
         EXPECT_TRUE(WorkspaceHasKeyboard(p));
         // Relinking the chosen item leaves it chosen.
         EXPECT_EQ(SelectedItems(p), before);
     }},
    {"TabInTheSnippetsListSelectsTheNextItem",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         ClickToSelect(p, pGear);
         auto* pPane = ShownPane<CSnippetPaneWindow>(p, "Snippets", ID_PANE_SNIPPETS);
         ASSERT_NE(pPane, nullptr);
         wxListBox* pList = pPane->GetListBox();
         ClickUntilFocused(p, ProgramUnderTest::CentreOf(pList), pList);
         ASSERT_EQ(SelectedItems(p).size(), 1u);
         p.Key(WXK_TAB);
         EXPECT_TRUE(WorkspaceHasKeyboard(p));
         const std::vector<CTool*> after = SelectedItems(p);
         ASSERT_EQ(after.size(), 1u);
         EXPECT_NE(after.front(), pGear);
     }},
    {"AClickOnTheSelectionPadlockUnlocksAndChoosesTheRow",
     [](ProgramUnderTest& p) {
         OpenHaul(p);
         CTool* pGear = FirstGear(p);
         ASSERT_NE(pGear, nullptr);
         auto* pPane = ShownPane<CSelectionPaneWindow>(p, "Selection", ID_PANE_SELECTION);
         ASSERT_NE(pPane, nullptr);
         ClickToSelect(p, pGear);
         p.View().OnCommand(VCMD_LOCK);
         p.Settle(10);
         ASSERT_TRUE(pGear->m_bLocked);
         ASSERT_FALSE(pGear->m_bSelected);
         // The pane reloads, so that the row shows its padlock.
         pPane->UpdateItems(0);
         p.Settle(10);
         const int iRow = pPane->GetList().FindRow(pGear->m_lID);
         ASSERT_GE(iRow, 0);
         ASSERT_TRUE(pPane->GetList().GetRows()[iRow].m_bLocked);
         pPane->GetListBox()->ScrollToRow(iRow);
         p.Settle(10);
         const wxRect rcPadlock = pPane->GetPadlockRect(iRow);
         p.Click(pPane->GetListBox()->ClientToScreen(ProgramUnderTest::CentreOf(rcPadlock)));
         EXPECT_TRUE(p.SettleUntil([pGear] { return !pGear->m_bLocked && pGear->m_bSelected; }))
             << "locked " << pGear->m_bLocked << " selected " << pGear->m_bSelected;
         EXPECT_EQ(SelectedItems(p), std::vector<CTool*>{pGear});
     }},
    {"EscapeInAGearPanesCategoryBoxGivesTheWorkspaceTheKeyboard",
     [](ProgramUnderTest& p) {
         CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
         ASSERT_NE(pPane, nullptr);
         ASSERT_TRUE(pPane->IsShownOnScreen());
         wxChoice* pCategory = pPane->GetCategoryBox();
         pCategory->SetFocus();
         ASSERT_TRUE(p.SettleUntil([pCategory] { return HasKeyboard(pCategory); }));
         p.Key(WXK_ESCAPE);
         EXPECT_TRUE(WorkspaceHasKeyboard(p));
     }},
};

void PrintTo(const Row& row, std::ostream* pOut) { *pOut << row.sName; }

struct KeysTest : ::testing::TestWithParam<Row>
{
};

TEST_P(KeysTest, ReachWhereTheUserExpects)
{
    auto& p = Program();
    GetParam().fnRun(p);
    p.Screenshot((std::string("e2e-keys-") + GetParam().sName).c_str());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.sName); });

}
