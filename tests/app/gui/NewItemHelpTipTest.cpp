// The help tip of a new item in the real frame: an item dragged in from a gear pane offers its
// help page on the message bar while it is carried, a counted number of times.
#include "foundation/Prefs.h"
#include "app/MainFrame.h"
#include "app/main/ProgramServices.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearFolder.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/GearWindows.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

struct NewItemHelpTipTest : ::testing::Test
{
    NewItemHelpTipTest()
    {
        PlaceShippedGear();
        // The gear choices of the test's gear folder, read as start-up reads the program's.
        prefs.Init();
        pWindow = CreateMainFrameWindow([](wxWindow* pParent, CMainFrame* pFrame, const wxString& sName) {
            wxWindow* p = MakeGearPane(pParent, pFrame, sName);
            return p ? p : new wxPanel(pParent, wxID_ANY);
        });
        if (!pWindow)
            return;
        pWindow->GetMainFrame().m_oGearCatalogue.m_pPrefs = &prefs;
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        SettleFrame();
        AttachGearWindows(pWindow);
        pWindow->GetView().InitializeGraphics();
        LoadGear(pWindow->GetMainFrame());
        SettleFrame();
    }
    ~NewItemHelpTipTest() override
    {
        if (pWindow)
        {
            pWindow->GetDocument().SetModifiedFlag(false);
            pWindow->Destroy();
        }
        SettleFrame();
    }

    int IndexOf(const wxString& sPart)
    {
        const auto& v = pWindow->GetMainFrame().GetGearArray()->m_vAllGear;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]->GetName(true).Lower().Contains(sPart))
                return static_cast<int>(i);
        return -1;
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CPrefs prefs;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to the core's requests, over this frame window.
    CProgramServices services{[this] { return pWindow; }};
    wxUIActionSimulator sim;
};

TEST_F(NewItemHelpTipTest, AnItemDraggedFromAGearPaneOffersItsHelpPage)
{
    ASSERT_NE(pWindow, nullptr);
    CGearPaneWindow* pIcons = GetGearPaneWindow(pWindow, GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    // The arrow is a kind with a help page of its own.
    const int iArrow = IndexOf("arrow");
    ASSERT_GE(iArrow, 0);
    const wxString sPage = pWindow->GetMainFrame().GetGearArray()->m_vAllGear[static_cast<size_t>(iArrow)]->m_sHelpURL;
    ASSERT_EQ(sPage, "gear_arrows.php");
    const wxString kTip = "Click this \"Help\" button for tips about working with a";
    const CMainFrame& frame = pWindow->GetMainFrame();
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();

    for (int iDrag = 1; iDrag <= 2; ++iDrag)
    {
        const wxRect rcRow = pIcons->GetGearRowScreenRect(iArrow);
        ASSERT_FALSE(rcRow.IsEmpty());
        const wxPoint from = rcRow.GetTopLeft() + wxPoint(rcRow.width / 2, rcRow.height / 2);
        const wxPoint to = pWorkspace->ClientToScreen(wxPoint(300 + 100 * iDrag, 300));
        sim.MouseMove(from);
        SettleFrame(3);
        sim.MouseDown();
        SettleFrame(3);
        for (int i = 1; i <= 8; ++i)
        {
            sim.MouseMove(from + (to - from) * i / 12);
            SettleFrame(2);
        }
        // Carried over the workspace: the tip stands on the message bar with the page's button.
        EXPECT_TRUE(frame.m_oMessageBar.m_sText.StartsWith(kTip)) << iDrag << ": " << frame.m_oMessageBar.m_sText;
        EXPECT_EQ(frame.m_oMessageBar.m_sHelpURL, sPage) << iDrag;
        EXPECT_TRUE(pWindow->GetMessageBar()->GetText().StartsWith(kTip)) << iDrag;
        if (iDrag == 1)
            SaveScreenshot(pWindow, "new-item-help-tip");
        sim.MouseMove(to);
        SettleFrame(3);
        sim.MouseUp();
        SettleFrame(5);
        EXPECT_EQ(pWindow->GetDocument().GetToolCount(), iDrag) << messages.LastText();
        // Counted once for each drag.
        EXPECT_EQ(GetSettings().GetInt("Help URL Display Counts", "Help URL: " + sPage, 0), iDrag);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

}
