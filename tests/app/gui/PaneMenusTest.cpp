// The panes' own pop-up menus in the real frame: opened with the right button as a user opens
// them, an item picked from the keyboard runs its command, and no item id trips GTK's limit.
#include "app/gui/ProgramFrame.h"

#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

namespace {

using kvtest::SettleFrame;

struct PaneMenusTest : ::testing::Test, kvtest::ProgramFrame
{
    // Right-clicks at the screen point and picks the first item of the menu that opens.
    static bool RightClickAndPickFirst(wxPoint ptScreen)
    {
        return kvtest::PickFirstItemOfMenuOpenedBy([ptScreen] {
            wxUIActionSimulator sim;
            sim.MouseMove(ptScreen);
            SettleFrame(5);
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
        });
    }
};

TEST_F(PaneMenusTest, TheGearPanesMenuInsertsTheGearUnderTheMouse)
{
    ASSERT_NE(pWindow, nullptr);
    auto* pPane = dynamic_cast<CGearPaneWindow*>(pWindow->GetPane("GearPaneIcons"));
    ASSERT_NE(pPane, nullptr);
    const auto& v = pWindow->GetMainFrame().GetGearArray()->m_vAllGear;
    int iPulley = -1;
    for (size_t i = 0; i < v.size() && iPulley < 0; ++i)
        if (v[i]->GetName(true).Lower().Contains("pulley"))
            iPulley = static_cast<int>(i);
    ASSERT_GE(iPulley, 0);
    const wxRect row = pPane->GetGearRowScreenRect(iPulley);
    ASSERT_FALSE(row.IsEmpty());
    const int nBefore = pWindow->GetDocument().GetToolCount();
    // The menu's first item is "Insert <gear>".
    ASSERT_TRUE(RightClickAndPickFirst(wxPoint(row.x + 30, row.y + row.height / 2)));
    ASSERT_EQ(pWindow->GetDocument().GetToolCount(), nBefore + 1);
    const CTool* pNew = pWindow->GetDocument().GetTool(nBefore);
    EXPECT_EQ(pNew->GetName(true), v[static_cast<size_t>(iPulley)]->GetName(true));
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

}
