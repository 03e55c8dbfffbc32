// The Gear Manager window on a gear folder of its own, driven with the mouse as a user would:
// an item dragged from the unused list onto the used one, then Close; the preferences file keeps
// the choice.
#include "tests/gear_library/GearLibraryWorld.h"

#include "foundation/Prefs.h"
#include "gear_library/wx/GearManagerDlg.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"
#include "platform/KindCast.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

using namespace kvtest;

namespace {

struct GearManagerDlgTest : ::testing::Test, GearLibraryWorld
{
    static void Settle(int iRounds = 20)
    {
        for (int i = 0; i < iRounds; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
    }
    // The dialog's picture as it stands on the screen. (Under Xvfb a copy of the screen itself
    // can lag behind what GTK has drawn; the window's own surface does not.)
    static void SaveScreenshot(wxWindow* pWindow, const std::string& sPath)
    {
        pWindow->Refresh();
        pWindow->Update();
        Settle(10);
        const wxSize size = pWindow->GetClientSize();
        wxBitmap bitmap(size.x, size.y);
        wxMemoryDC memory(bitmap);
        wxClientDC window(pWindow);
        memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
        memory.SelectObject(wxNullBitmap);
        bitmap.SaveFile(wxString::FromUTF8(sPath), wxBITMAP_TYPE_PNG);
    }
    // The screen point of an entry of a list (found by hit tests down its middle).
    static bool EntryPoint(wxListBox* pList, int iEntry, wxPoint* pPoint)
    {
        const wxSize size = pList->GetClientSize();
        for (int y = 1; y < size.y; ++y)
            if (pList->HitTest(wxPoint(size.x / 3, y)) == iEntry)
            {
                *pPoint = pList->ClientToScreen(wxPoint(size.x / 3, y + 4));
                return true;
            }
        return false;
    }
};

TEST_F(GearManagerDlgTest, AnItemDraggedToTheUsedListIsStoredWhenTheDialogCloses)
{
    GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
    {
        auto gear = MakeGear("Rare Block");
        gear->m_bMightUseByDefault = false;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile("Rare.kqd"))));
    }
    auto* pDlg = new CGearManagerDlg(nullptr, &frame);
    pDlg->Move(20, 20);
    pDlg->Show();
    pDlg->Raise();
    for (int i = 0; i < 200 && !pDlg->GetManager().IsGearLoaded(); ++i)
        Settle(1);
    ASSERT_TRUE(pDlg->GetManager().IsGearLoaded());
    Settle();

    wxListBox* pUnused = pDlg->GetListBox(GM_UNUSED);
    wxListBox* pUsed = pDlg->GetListBox(GM_USED);
    ASSERT_EQ(pUnused->GetCount(), 1u);
    EXPECT_EQ(pUnused->GetString(0), "Rare Block");
    const unsigned nUsedBefore = pUsed->GetCount();

    wxPoint ptFrom;
    ASSERT_TRUE(EntryPoint(pUnused, 0, &ptFrom));
    const wxPoint ptTo = pUsed->GetScreenRect().GetPosition() + wxPoint(60, 60);
    wxUIActionSimulator sim;
    sim.MouseMove(ptFrom);
    Settle(5);
    sim.MouseDown();
    Settle(5);
    for (int i = 1; i <= 10; ++i)
    {
        sim.MouseMove(ptFrom + (ptTo - ptFrom) * i / 10);
        Settle(3);
    }
    SaveScreenshot(pDlg, "gear_manager_dragging.png");
    sim.MouseUp();
    Settle();

    EXPECT_EQ(pUnused->GetCount(), 0u);
    ASSERT_EQ(pUsed->GetCount(), nUsedBefore + 1);
    EXPECT_NE(pUsed->FindString("Rare Block", true), wxNOT_FOUND);
    EXPECT_TRUE(pDlg->ReloadOnClose());
    // The moved entry is selected on its new side and shown in the preview.
    EXPECT_EQ(pDlg->GetManager().GetPreviewIndex(), pDlg->GetManager().GetList(GM_USED).SelectedRows().at(0));
    wxArrayInt selections;
    pUsed->GetSelections(selections);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(pUsed->GetString(selections[0]), "Rare Block");
    SaveScreenshot(pDlg, "gear_manager.png");

    auto* pClose = KindCast<wxButton>(pDlg->FindWindow(wxID_OK));
    ASSERT_NE(pClose, nullptr);
    sim.MouseMove(pClose->GetScreenRect().GetPosition() + wxPoint(pClose->GetSize().x / 2, pClose->GetSize().y / 2));
    Settle(5);
    sim.MouseClick();
    Settle();
    EXPECT_FALSE(pDlg->IsShown());
    pDlg->Destroy();
    Settle();

    CPrefs prefs;
    ASSERT_TRUE(prefs.Init());
    EXPECT_TRUE(prefs.IsGearUsed(ADDIN_TYPE_ID, "Rare.kqd", false));
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Manager-Industry Combo", -1), 0);
}

}
