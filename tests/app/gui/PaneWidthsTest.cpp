// The side panes' widths in the real frame: a fresh start opens them at their width (room for the
// longest gear names and every toolbar button), and a layout kept from an earlier run still wins
// over it.
#include "app/wx/MainFrameWindow.h"

#include "app/PaneLayout.h"
#include "app/wx/ToskerWxApp.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

using kvtest::SaveScreenshot;
using kvtest::SettleFrame;

CMainFrameWindow* OpenFrame()
{
    CMainFrameWindow* pWindow = CreateMainFrameWindow();
    if (pWindow)
    {
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        SettleFrame();
    }
    return pWindow;
}

// Closed as the user closes it, which keeps the layout for the next run.
void CloseFrame(CMainFrameWindow* pWindow)
{
    pWindow->Close();
    SettleFrame();
}

struct PaneWidthsTest : ::testing::Test
{
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
};

TEST_F(PaneWidthsTest, AFreshStartOpensTheSidePanesAtTheirBestWidth)
{
    CMainFrameWindow* pWindow = OpenFrame();
    ASSERT_NE(pWindow, nullptr);
    const int iBest = GetSidePaneWidth(pWindow->GetMainFrame().m_iScreenDpiX);
    for (const char* sName : kPaneNames)
    {
        const wxAuiPaneInfo& info = pWindow->GetAuiManager().GetPane(sName);
        if (!info.IsShown())
            continue;
        // The pane's window, inside the dock's sash and border.
        EXPECT_NEAR(pWindow->GetPane(sName)->GetSize().x, iBest, 6) << sName;
    }
    SaveScreenshot(pWindow, "pane-widths-fresh");
    CloseFrame(pWindow);
}

TEST_F(PaneWidthsTest, AWidthDraggedInAnEarlierRunIsKept)
{
    CMainFrameWindow* pWindow = OpenFrame();
    ASSERT_NE(pWindow, nullptr);
    // The sash between the workspace and the Properties pane, dragged 80 pixels to the left.
    wxWindow* pProperties = pWindow->GetPane("Properties");
    const int iBefore = pProperties->GetSize().x;
    const wxRect rc = pProperties->GetScreenRect();
    const wxPoint sash(rc.GetLeft() - 3, rc.GetTop() + rc.height / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(sash);
    SettleFrame();
    sim.MouseDown();
    SettleFrame();
    sim.MouseMove(sash - wxPoint(40, 0));
    SettleFrame();
    sim.MouseMove(sash - wxPoint(80, 0));
    SettleFrame();
    sim.MouseUp();
    SettleFrame();
    const int iDragged = pProperties->GetSize().x;
    ASSERT_GT(iDragged, iBefore + 40);
    CloseFrame(pWindow);

    pWindow = OpenFrame();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_NEAR(pWindow->GetPane("Properties")->GetSize().x, iDragged, 2);
    SaveScreenshot(pWindow, "pane-widths-kept");
    CloseFrame(pWindow);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

}
