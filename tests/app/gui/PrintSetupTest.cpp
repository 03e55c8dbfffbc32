// Print Setup in the real frame: reached from the File page's Print menu, the confirmed page
// setup becomes the paper and orientation the next print job starts from; cancelled, nothing
// changes. The desktop's own page setup dialog comes up over the frame and goes with Escape.
#include "app/gui/ProgramFrame.h"

#include "app/CommandIds.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>

namespace {

using kvtest::SettleFrame;

struct PrintSetupTest : ::testing::Test, kvtest::ProgramFrame
{
    // Picks "Print Setup" from the File page's Print menu as a user would.
    void PickPrintSetup()
    {
        pWindow->m_fnPopupMenu = [](wxWindow*, wxMenu& menu, const wxPoint&) {
            for (const wxMenuItem* pItem : menu.GetMenuItems())
                if (pItem->GetItemLabelText() == "Print Setup")
                    return pItem->GetId();
            return static_cast<int>(wxID_NONE);
        };
        ClickRibbonButton(ID_FILE_PRINT);
    }
};

TEST_F(PrintSetupTest, TheConfirmedPageSetupIsWhatTheNextPrintStartsFrom)
{
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(CFrameCommands::IsBuilt(ID_FILE_PRINT_SETUP));
    ASSERT_TRUE(pWindow->GetCommands().IsEnabled(ID_FILE_PRINT_SETUP));
    ASSERT_NE(pWindow->GetPrintData(), nullptr);
    int nRuns = 0;
    pWindow->m_fnRunPageSetup = [&](wxPageSetupDialogData& data) {
        ++nRuns;
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.GetPrintData().SetPaperId(wxPAPER_A5);
        data.SetMarginTopLeft(wxPoint(30, 30));
        return true;
    };
    PickPrintSetup();
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(pWindow->GetPrintData()->GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(pWindow->GetPrintData()->GetPaperId(), wxPAPER_A5);

    // The next setup starts from the last one; a cancelled one keeps it.
    pWindow->m_fnRunPageSetup = [&](wxPageSetupDialogData& data) {
        ++nRuns;
        EXPECT_EQ(data.GetPrintData().GetPaperId(), wxPAPER_A5);
        EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(30, 30));
        data.GetPrintData().SetOrientation(wxPORTRAIT);
        return false;
    };
    PickPrintSetup();
    EXPECT_EQ(nRuns, 2);
    EXPECT_EQ(pWindow->GetPrintData()->GetOrientation(), wxLANDSCAPE);
    EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
}

TEST(PrintSetupWindow, TheDesktopsPageSetupDialogComesUpAndEscapeChangesNothing)
{
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrameWindow* pWindow = CreateMainFrameWindow();
    ASSERT_NE(pWindow, nullptr);
    pWindow->SetSize(kvtest::TestFrameRect());
    pWindow->Show();
    SettleFrame();
    const int iOrientation = pWindow->GetPrintData()->GetOrientation();
    // While the dialog runs its own loop, a timer takes the picture and presses Escape.
    wxImage shot;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        shot = kvtest::ScreenImage(wxPoint(0, 0), kvtest::TestFrameRect().GetSize());
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    timer.StartOnce(1500);
    pWindow->RunCommand(ID_FILE_PRINT_SETUP);
    SettleFrame();
    ASSERT_TRUE(shot.IsOk());
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder)
        shot.SaveFile(wxString(sFolder) + "/print-setup.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(pWindow->GetPrintData()->GetOrientation(), iOrientation);
    pWindow->Destroy();
    SettleFrame();
}

}
