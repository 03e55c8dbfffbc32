// The Gear Importer window: Import Now clicked with the mouse brings the pending gear in, counts
// it and lists it, with the window live between files.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/wx/GearImporterDlg.h"
#include "item_kinds/Addin.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace kvtest;

namespace {

void Settle(int iRounds = 20)
{
    for (int i = 0; i < iRounds; ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

struct GearImporterDlgTest : ::testing::Test, GearLibraryWorld
{
};

TEST_F(GearImporterDlgTest, ImportNowBringsThePendingGearIn)
{
    for (const char* name : {"_QPX-Block.kqd", "_QPX-Wheel.kqd"})
    {
        auto gear = MakeGear(name[5] == 'B' ? "New Block" : "New Wheel");
        gear->m_dFileDate = 20261219;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile(name))));
    }
    auto* pDlg = new CGearImporterDlg(nullptr, &frame);
    pDlg->Move(20, 20);
    pDlg->Show();
    Settle();
    wxWindow* pImport = pDlg->FindWindow(3274);
    ASSERT_NE(pImport, nullptr);
    wxUIActionSimulator sim;
    sim.MouseMove(pImport->GetScreenRect().GetPosition() + wxPoint(10, 10));
    Settle(5);
    sim.MouseClick();
    for (int i = 0; i < 100 && !pDlg->GetImporter().IsFinished(); ++i)
        Settle(1);
    Settle();
    ASSERT_TRUE(pDlg->GetImporter().IsFinished());
    EXPECT_TRUE(Exists("QPX-Block.kqd"));
    EXPECT_TRUE(Exists("QPX-Wheel.kqd"));
    EXPECT_FALSE(Exists("_QPX-Block.kqd"));
    EXPECT_EQ(static_cast<wxStaticText*>(pDlg->FindWindow(3321))->GetLabel(), "2");
    EXPECT_EQ(static_cast<wxStaticText*>(pDlg->FindWindow(3314))->GetLabel(), "Gear importing completed.");
    auto* pList = static_cast<wxListBox*>(pDlg->FindWindow(3076));
    EXPECT_TRUE(pList->IsShown());
    ASSERT_EQ(pList->GetCount(), 2u);
    EXPECT_EQ(pList->GetString(0), "New Block");
    EXPECT_EQ(pList->GetString(1), "New Wheel");
    EXPECT_TRUE(pDlg->FindWindow(wxID_OK)->IsShown());
    EXPECT_FALSE(pDlg->FindWindow(wxID_CANCEL)->IsShown());
    EXPECT_TRUE(Exists(GEAR_IMPORTER_LOG_NAME));

    pDlg->Refresh();
    pDlg->Update();
    Settle();
    const wxSize size = pDlg->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        wxMemoryDC memory(bitmap);
        wxClientDC window(pDlg);
        memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
    }
    bitmap.SaveFile("gear_importer.png", wxBITMAP_TYPE_PNG);
    pDlg->Destroy();
    Settle();
}

}
