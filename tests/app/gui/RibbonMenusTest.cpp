// The ribbon's menus in the real frame: a drop-down opened by a click shows its items with ids a
// menu may carry, and the picked item runs its command; the Help and Style menus and the File
// page's recent documents the same.
#include "app/gui/ProgramFrame.h"

#include "app/CommandIds.h"
#include "app/wx/MessageBarPanel.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "view/ImageServices.h"
#include "platform/KindCast.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/timer.h>

#include <climits>

namespace {

using kvtest::CRecordingImageClipboard;
using kvtest::SettleFrame;

// Opens the ribbon's menus by mouse in a real frame and checks the labels they show and what the
// picked command did. Each test gets a frame of its own through the inherited fixture. PickByLabel
// must come before the click: it swaps the window's pop-up function for one that returns an id at
// once, and the swap holds until the next call. The tests then read nShown, vLabels and the state
// of the document or window. Two tests use the real pop-up with keyboard input instead. Each test
// ends by requiring that no debugging check failed.
struct RibbonMenusTest : ::testing::Test, kvtest::ProgramFrame
{
    // Menus open through a stand-in that keeps their labels and picks the item of sLabel (or,
    // with bEnding, the item whose label ends so).
    void PickByLabel(const wxString& sLabel, bool bEnding = false)
    {
        // The label is captured by value because the function runs at a later click, after
        // PickByLabel has returned. nShown adds up over the whole test, while vLabels holds the
        // last menu alone.
        pWindow->m_fnPopupMenu = [this, sLabel, bEnding](wxWindow*, wxMenu& menu, const wxPoint&) {
            ++nShown;
            vLabels.clear();
            // A menu without the label gives wxID_NONE, the same answer as a real pop-up the user
            // dismissed.
            int iPicked = wxID_NONE;
            for (const wxMenuItem* pItem : menu.GetMenuItems())
            {
                if (pItem->IsSeparator())
                    continue;
                // GTK takes no item id above SHRT_MAX; the commands' own ids lie above it.
                EXPECT_LT(pItem->GetId(), SHRT_MAX) << pItem->GetItemLabelText();
                vLabels.push_back(pItem->GetItemLabelText());
                const wxString sItem = pItem->GetItemLabelText();
                // The loop goes on after a match so that vLabels gets the whole menu.
                if (sItem == sLabel || (bEnding && sItem.EndsWith(sLabel)))
                {
                    // A user cannot pick a greyed item, so a match that is disabled fails the
                    // test.
                    EXPECT_TRUE(pItem->IsEnabled()) << sLabel;
                    iPicked = pItem->GetId();
                }
            }
            return iPicked;
        };
    }
    int CountSelected() { return pWindow->GetDocument().GetSelectedCount(false, false); }

    std::vector<wxString> vLabels;
    int nShown = 0;
};

TEST_F(RibbonMenusTest, TheCopyImageDropDownCopiesThePickedSize)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    CRecordingImageClipboard clipboard;
    pWindow->GetView().m_pImageClipboard = &clipboard;
    // The document and the clipboard have just changed, so the command states are worked out again
    // before one is read.
    pWindow->UpdateCommandStates();
    ASSERT_TRUE(pWindow->GetCommands().IsEnabled(ID_COPY_IMAGE));
    PickByLabel("Copy Small Image");
    ClickRibbonButton(ID_COPY_IMAGE);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(vLabels, (std::vector<wxString>{"Copy Small Image", "Copy Medium Image", "Copy Large Image"}));
    ASSERT_TRUE(clipboard.m_image.IsOk()) << messages.LastText();
    // The two widths are compared with each other, so the test holds whatever the sizes in pixels
    // are.
    const int iSmall = clipboard.m_image.GetWidth();

    PickByLabel("Copy Large Image");
    ClickRibbonButton(ID_COPY_IMAGE);
    EXPECT_GT(clipboard.m_image.GetWidth(), iSmall);
    // The frame is destroyed with the fixture, after this local clipboard, so the view has to let
    // go of the pointer first.
    pWindow->GetView().m_pImageClipboard = nullptr;
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

TEST_F(RibbonMenusTest, TheSelectDropDownShowsOnScreenAndTheKeyboardPicksSelectAll)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    // Starting from nothing selected, the count at the end can only come from the picked item.
    ASSERT_EQ(CountSelected(), 0);
    // The real popup; while it runs its own loop, a timer takes the picture and picks the first
    // item from the keyboard.
    wxImage shot;
    // The timer is bound here but started inside the pop-up function, because the call that shows
    // the menu does not return until the menu closes.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The picture comes before the keys, since Return closes the menu. A valid picture also
        // tells the test that the timer has fired.
        shot = kvtest::ScreenImage(wxPoint(0, 0), kvtest::TestFrameRect().GetSize());
        wxUIActionSimulator sim;
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    bool bShown = false;
    pWindow->m_fnPopupMenu = [&](wxWindow* pOwner, wxMenu& menu, const wxPoint& pt) {
        bShown = true;
        timer.StartOnce(700);
        return pOwner->GetPopupMenuSelectionFromUser(menu, pt);
    };
    ClickRibbonButton(ID_SELECT_MENU);
    // Should the click return before the timer fires, this waits at most 20 rounds, so a menu that
    // never opens fails the test instead of hanging it.
    for (int i = 0; i < 20 && !shot.IsOk(); ++i)
        SettleFrame();
    SettleFrame();
    EXPECT_TRUE(bShown);
    ASSERT_TRUE(shot.IsOk());
    // With the variable unset or empty the picture is not written, and the test checks the same
    // things.
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder)
        shot.SaveFile(wxString(sFolder) + "/ribbon-select-dropdown.png", wxBITMAP_TYPE_PNG);
    EXPECT_GT(CountSelected(), 3);
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

TEST_F(RibbonMenusTest, ASplitButtonsArrowOpensItsMenuAndItsFaceRunsItsCommand)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    PickByLabel("Panes on Right");
    ClickRibbonButton(ID_PANES_SIDES, true);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(vLabels, (std::vector<wxString>{"Panes on Sides", "Panes on Right"}));
    // On the right, the gear panes stay shown there; the face puts them back on the left.
    EXPECT_TRUE(pWindow->GetAuiManager().GetPane("GearPaneIcons").IsShown());
    EXPECT_EQ(pWindow->GetAuiManager().GetPane("GearPaneIcons").dock_direction, wxAUI_DOCK_RIGHT);
    ClickRibbonButton(ID_PANES_SIDES);
    EXPECT_EQ(nShown, 1) << "the face runs the command without its menu";
    EXPECT_TRUE(pWindow->GetAuiManager().GetPane("GearPaneIcons").IsShown());
    EXPECT_EQ(pWindow->GetAuiManager().GetPane("GearPaneIcons").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

TEST_F(RibbonMenusTest, TheHelpAndStyleMenusRunTheirPickedCommands)
{
    ASSERT_NE(pWindow, nullptr);
    PickByLabel("About Kelvane");
    // The help click is sent to the bar as an event, so this part does not depend on where the
    // help button is drawn.
    wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, pWindow->GetRibbonBar()->GetId());
    help.SetEventObject(pWindow->GetRibbonBar());
    pWindow->GetRibbonBar()->ProcessWindowEvent(help);
    SettleFrame();
    EXPECT_EQ(nShown, 1);
    EXPECT_NE(std::find(vLabels.begin(), vLabels.end(), "Tip of The Day"), vLabels.end());
    EXPECT_EQ(modals.LastTitle(), "About Kelvane");

    wxButton* pStyle = nullptr;
    // The Style button is looked for among the frame's direct children, by the start of its label.
    for (wxWindow* p : pWindow->GetChildren())
        if (auto* pButton = KindCast<wxButton>(p); pButton && pButton->GetLabel().StartsWith("Style"))
            pStyle = pButton;
    ASSERT_NE(pStyle, nullptr);
    const auto clickStyle = [&] {
        wxUIActionSimulator sim;
        sim.MouseMove(pStyle->GetScreenRect().GetPosition() + wxPoint(8, pStyle->GetSize().y / 2));
        SettleFrame(5);
        sim.MouseClick();
        SettleFrame();
    };
    PickByLabel("Dark Gray");
    clickStyle();
    // The count runs on from the Help menu: one menu there and one here make 2.
    EXPECT_EQ(nShown, 2);
    EXPECT_EQ(vLabels.back(), "Minimize the Ribbon");
    EXPECT_EQ(theApp.m_nAppLook, static_cast<unsigned>(ID_LOOK_DARK_GRAY));
    PickByLabel("Minimize the Ribbon");
    clickStyle();
    EXPECT_FALSE(pWindow->GetRibbonBar()->ArePanelsShown());
    clickStyle();
    EXPECT_TRUE(pWindow->GetRibbonBar()->ArePanelsShown());
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

TEST_F(RibbonMenusTest, TheFilePagesRecentDocumentsOpenThePickedFile)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(OpenHaul()) << messages.LastText();
    // The path is kept before New empties it. The empty path checked next proves that the pick
    // reopened the file.
    const wxString sHaul = pWindow->GetDocument().GetPathName();
    pWindow->RunCommand(ID_FILE_NEW);
    ASSERT_TRUE(pWindow->GetDocument().GetPathName().empty());
    // Only the end of the label is compared, so whatever stands before the file name does not
    // matter.
    PickByLabel("haul.tqf", true);
    ClickRibbonButton(wxID_FILE);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(pWindow->GetDocument().GetPathName(), sHaul) << (vLabels.empty() ? wxString() : vLabels.back());
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

}

namespace {

TEST_F(RibbonMenusTest, TheMessageBarsOwnMenuHidesTheBar)
{
    ASSERT_NE(pWindow, nullptr);
    CMessageBarPanel* pBar = pWindow->GetMessageBar();
    // Without this check, a bar that was hidden from the start would pass the last one.
    ASSERT_TRUE(pBar->IsShown());
    // The real popup, its one item picked from the keyboard.
    EXPECT_TRUE(kvtest::PickFirstItemOfMenuOpenedBy([pBar] {
        wxUIActionSimulator sim;
        sim.MouseMove(pBar->GetScreenPosition() + wxPoint(pBar->GetSize().x / 2, pBar->GetSize().y / 2));
        SettleFrame(5);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
    }));
    EXPECT_FALSE(pBar->IsShown());
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

}
