// The workspace's popup menus closed with Escape: the item-choice menu a click on overlapping
// items opens, and the context menu. Closing one changes nothing, trips no check of the library
// (the key's release reaches the workspace as the menu goes) and leaves the keyboard with the
// workspace.
#include "e2e/OutputsSteps.h"

#include "app/MainFrame.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// Two pulleys on one spot, which the hit test cannot choose between, and an anchor beside them.
std::vector<CTool*> OpenOverlappingPulleys(ProgramUnderTest& p)
{
    const std::string sScene = p.WorkFile("overlap.txt");
    std::ofstream(sScene) << "gear lower QPX-Pulley.kqd 400 300\n"
                             "gear upper QPX-Pulley.kqd 400 300\n"
                             "gear anchor QPX-Anchor.kqd 700 300\n";
    if (!kve2e::OpenScene(sScene, "overlap.tqf") || p.Doc().GetToolCount() != 3)
        return {};
    return {p.Doc().GetTool(0), p.Doc().GetTool(1), p.Doc().GetTool(2)};
}

std::vector<bool> Selection(ProgramUnderTest& p)
{
    std::vector<bool> v;
    for (const CTool* pTool : p.Doc().GetTools())
        v.push_back(pTool->m_bSelected);
    return v;
}

struct MenuCase
{
    const char* sName;
    bool bRightButton;
    bool bOnTheOverlap;
};

class EscapeClosesAWorkspaceMenu : public testing::TestWithParam<MenuCase>
{
};

} // namespace

TEST_P(EscapeClosesAWorkspaceMenu, AndChangesNothing)
{
    const MenuCase& c = GetParam();
    ProgramUnderTest& p = Program();
    const std::vector<CTool*> vItems = OpenOverlappingPulleys(p);
    ASSERT_EQ(vItems.size(), 3u) << p.MessagesText();
    const CTool* pUpper = vItems[1];
    const wxPoint ptOverlap = p.ItemOnScreen(pUpper);
    const wxPoint ptEmpty = p.ItemOnScreen(pUpper) + wxPoint(0, 220);
    // A click on an empty spot gives the workspace the keyboard and selects nothing.
    p.Click(ptEmpty);
    // On a busy machine the click and the focus it brings may come a little later.
    ASSERT_TRUE(p.SettleUntil([&] { return wxWindow::FindFocus() == p.Workspace(); }, 5000));
    ASSERT_EQ(Selection(p), std::vector<bool>(3, false));
    std::vector<CPoint> vPlaces;
    for (const CTool* pTool : vItems)
        vPlaces.push_back(ProgramUnderTest::ItemCentre(pTool));
    const bool bModified = p.Doc().IsModified();
    const size_t nAnswered = p.AnsweredDialogs().size();

    // The menu that comes up gets Escape, as a user closes it.
    p.AnswerMenu({WXK_ESCAPE});
    if (c.bRightButton)
        p.RightClick(c.bOnTheOverlap ? ptOverlap : ptEmpty);
    else
        p.Click(c.bOnTheOverlap ? ptOverlap : ptEmpty);
    ASSERT_TRUE(p.SettleUntil([&] { return p.AnsweredDialogs().size() > nAnswered; }, 10000)) << p.MessagesText();
    EXPECT_EQ(p.AnsweredDialogs().back(), "menu");
    p.Settle(20);
    // The pointer moves on, as a hand does after the menu: no drag follows it.
    p.MoveTo(ptEmpty + wxPoint(40, 30));
    p.Settle(10);

    EXPECT_EQ(Selection(p), std::vector<bool>(3, false));
    for (size_t i = 0; i < vItems.size(); ++i)
        EXPECT_EQ(ProgramUnderTest::ItemCentre(vItems[i]), vPlaces[i]) << vItems[i]->GetName(true);
    EXPECT_EQ(p.Doc().IsModified(), bModified);
    EXPECT_EQ(p.View().m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_FALSE(p.View().m_bAmbiguityMenuDisplayed);
    // The keyboard comes back to the workspace once the menu's window is gone.
    EXPECT_TRUE(p.SettleUntil([&] { return wxWindow::FindFocus() == p.Workspace(); }, 5000));
    EXPECT_TRUE(p.ShownDialogs().empty());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(WorkspaceMenus, EscapeClosesAWorkspaceMenu,
                         testing::Values(MenuCase{"ItemChoiceMenuOfAClick", false, true},
                                         MenuCase{"ItemChoiceMenuOfARightClick", true, true},
                                         MenuCase{"ContextMenu", true, false}),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.sName); });

// The menu lists the items from the topmost down; the second entry taken with the keys selects
// the pulley underneath, which stays where it was.
TEST(WorkspaceMenus, TheItemChoiceMenuSelectsTheItemTakenFromIt)
{
    ProgramUnderTest& p = Program();
    const std::vector<CTool*> vItems = OpenOverlappingPulleys(p);
    ASSERT_EQ(vItems.size(), 3u) << p.MessagesText();
    const wxPoint ptOverlap = p.ItemOnScreen(vItems[1]);
    p.Click(ptOverlap + wxPoint(0, 220));
    ASSERT_TRUE(p.SettleUntil([&] { return wxWindow::FindFocus() == p.Workspace(); }, 5000));
    ASSERT_EQ(Selection(p), std::vector<bool>(3, false));
    const CPoint ptLower = ProgramUnderTest::ItemCentre(vItems[0]);
    const size_t nAnswered = p.AnsweredDialogs().size();

    p.AnswerMenu({WXK_DOWN, WXK_DOWN, WXK_RETURN});
    p.Click(ptOverlap);
    ASSERT_TRUE(p.SettleUntil([&] { return p.AnsweredDialogs().size() > nAnswered; }, 10000)) << p.MessagesText();
    ASSERT_TRUE(p.SettleUntil([&] { return vItems[0]->m_bSelected; }, 3000));
    p.MoveTo(ptOverlap + wxPoint(40, 30));
    p.Settle(10);

    EXPECT_EQ(Selection(p), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ProgramUnderTest::ItemCentre(vItems[0]), ptLower);
    EXPECT_EQ(p.View().m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_TRUE(p.SettleUntil([&] { return wxWindow::FindFocus() == p.Workspace(); }, 5000));
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
