// The Gear Importer window: Import Now clicked with the mouse brings the pending gear in, counts
// it and lists it, with the window live between files.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/wx/GearImporterDlg.h"
#include "item_kinds/Addin.h"

#include "app/wx/DataTip.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace kvtest;

namespace {

// Each round handles the waiting events and then sleeps 10 ms, so the default lasts at least 200
// ms. Simulated input travels through the display's event queue and needs that time to arrive.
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
    // The leading underscore marks gear still waiting to be imported.
    for (const char* name : {"_QPX-Block.kqd", "_QPX-Wheel.kqd"})
    {
        // Index 5 is the first letter after "_QPX-", so it is B for the block and W for the wheel.
        auto gear = MakeGear(name[5] == 'B' ? "New Block" : "New Wheel");
        gear->m_dFileDate = 20261219;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile(name))));
    }
    auto* pDlg = new CGearImporterDlg(nullptr, &frame);
    // The simulator works in screen coordinates, so the window is put at a known place before
    // anything is clicked.
    pDlg->Move(20, 20);
    pDlg->Show();
    Settle();
    wxWindow* pImport = pDlg->FindWindow(3274);
    ASSERT_NE(pImport, nullptr);
    wxUIActionSimulator sim;
    sim.MouseMove(pImport->GetScreenRect().GetPosition() + wxPoint(10, 10));
    Settle(5);
    sim.MouseClick();
    // Waits up to 100 rounds and stops as soon as the import is done. An import that hangs fails
    // the check below instead of blocking the test.
    for (int i = 0; i < 100 && !pDlg->GetImporter().IsFinished(); ++i)
        Settle(1);
    Settle();
    ASSERT_TRUE(pDlg->GetImporter().IsFinished());
    // A finished import leaves each file under its name without the underscore, and the pending
    // name is gone.
    EXPECT_TRUE(Exists("QPX-Block.kqd"));
    EXPECT_TRUE(Exists("QPX-Wheel.kqd"));
    EXPECT_FALSE(Exists("_QPX-Block.kqd"));
    EXPECT_EQ(static_cast<wxStaticText*>(pDlg->FindWindow(3321))->GetLabel(), "2");
    EXPECT_EQ(static_cast<wxStaticText*>(pDlg->FindWindow(3314))->GetLabel(), "Gear importing completed.");
    wxListCtrl* pList = pDlg->GetDetailsList();
    EXPECT_TRUE(pList->IsShown());
    ASSERT_EQ(pList->GetItemCount(), 2);
    EXPECT_EQ(pList->GetItemText(0), "New Block");
    EXPECT_EQ(pList->GetItemText(1), "New Wheel");
    // Each entry shows the picture of what happened to it: both were added.
    ASSERT_NE(pList->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    for (long i = 0; i < 2; ++i)
    {
        wxListItem item;
        item.SetId(i);
        // GetItem fills in only the fields the mask asks for, so without this the image index
        // would not be read from the list.
        item.SetMask(wxLIST_MASK_IMAGE);
        ASSERT_TRUE(pList->GetItem(item));
        EXPECT_EQ(item.GetImage(), 0);
    }
    // Resting on an entry opens its tip soon; a move of a few pixels keeps it, a longer one hides it.
    wxRect rcEntry;
    ASSERT_TRUE(pList->GetItemRect(1, rcEntry));
    // GetItemRect answers in the list's client coordinates, while the simulator needs screen
    // coordinates.
    const wxPoint ptEntry = pList->ClientToScreen(rcEntry.GetPosition() + wxPoint(20, rcEntry.height / 2));
    sim.MouseMove(ptEntry);
    Settle(3);
    // A second, one-pixel move gives the list another motion event on the same entry. The tip is
    // then awaited for up to 50 rounds.
    sim.MouseMove(ptEntry + wxPoint(1, 0));
    for (int i = 0; i < 50 && TFXDataTip::GetShownTip() != pDlg->GetDetailsTip(); ++i)
        Settle(1);
    ASSERT_EQ(TFXDataTip::GetShownTip(), pDlg->GetDetailsTip());
    EXPECT_EQ(pDlg->GetDetailsTip()->GetModel().m_lines, std::vector<wxString>{"New Wheel was added"});
    // Offsets count from ptEntry, not from the last position. The tip opened at +1, so this is 3
    // pixels away and the later +12 is 11 away.
    sim.MouseMove(ptEntry + wxPoint(4, 0));
    Settle(5);
    EXPECT_TRUE(pDlg->GetDetailsTip()->IsShown());
    sim.MouseMove(ptEntry + wxPoint(12, 0));
    Settle(5);
    EXPECT_FALSE(pDlg->GetDetailsTip()->IsShown());
    EXPECT_TRUE(pDlg->FindWindow(wxID_OK)->IsShown());
    EXPECT_FALSE(pDlg->FindWindow(wxID_CANCEL)->IsShown());
    EXPECT_TRUE(Exists(GEAR_IMPORTER_LOG_NAME));

    pDlg->Refresh();
    pDlg->Update();
    Settle();
    const wxSize size = pDlg->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner block ends the memory DC before SaveFile, since a bitmap should not be saved
        // while still selected into a DC.
        wxMemoryDC memory(bitmap);
        wxClientDC window(pDlg);
        memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
    }
    bitmap.SaveFile("gear_importer.png", wxBITMAP_TYPE_PNG);
    pDlg->Destroy();
    Settle();
}

}
