// The Gear Manager window on a gear folder of its own, driven with the mouse as a user would:
// an item dragged from the unused list onto the used one, then Close; the preferences file keeps
// the choice.
#include "tests/gear_library/GearLibraryWorld.h"

#include "foundation/Prefs.h"
#include "app/wx/ComboBoxSeparator.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearManagerDlg.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"
#include "platform/KindCast.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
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
    // The screen point of an entry of a list, on its text.
    static bool EntryPoint(wxListCtrl* pList, int iEntry, wxPoint* pPoint)
    {
        wxRect rc;
        if (!pList->GetItemRect(iEntry, rc, wxLIST_RECT_LABEL))
            return false;
        *pPoint = GetListMouseWindow(pList)->ClientToScreen(rc.GetPosition() + wxPoint(10, rc.height / 2));
        return true;
    }
    static std::vector<wxString> Names(wxListCtrl* pList)
    {
        std::vector<wxString> v;
        for (long i = 0; i < pList->GetItemCount(); ++i)
            v.push_back(pList->GetItemText(i));
        return v;
    }
    static bool Contains(wxListCtrl* pList, const wxString& sName)
    {
        const auto v = Names(pList);
        return std::find(v.begin(), v.end(), sName) != v.end();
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

    wxListCtrl* pUnused = pDlg->GetList(GM_UNUSED);
    wxListCtrl* pUsed = pDlg->GetList(GM_USED);
    ASSERT_EQ(pUnused->GetItemCount(), 1);
    EXPECT_EQ(pUnused->GetItemText(0), "Rare Block");
    const int nUsedBefore = pUsed->GetItemCount();
    // Every entry shows its gear's icon.
    for (wxListCtrl* pList : {pUnused, pUsed})
    {
        ASSERT_NE(pList->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
        EXPECT_EQ(pList->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), pList->GetItemCount());
    }
    // The category box draws its lines after "All Gear" and "Other".
    const std::vector<int> separators = pDlg->GetCategoryBox()->GetSeparators();
    ASSERT_EQ(separators.size(), 2u);
    EXPECT_EQ(pDlg->GetCategoryBox()->GetString(separators[0]), "All Gear");
    EXPECT_EQ(pDlg->GetCategoryBox()->GetString(separators[1]), "Other");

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
    // The dragged entry's picture follows the pointer.
    ASSERT_NE(pDlg->GetDragImage(), nullptr);
    EXPECT_TRUE(pDlg->GetDragImage()->IsShown());
    EXPECT_LT(wxGetMousePosition().x - pDlg->GetDragImage()->GetScreenRect().GetLeft(), 4);
    SaveScreenshot(pDlg, "gear_manager_dragging.png");
    sim.MouseUp();
    Settle();
    EXPECT_EQ(pDlg->GetDragImage(), nullptr);

    EXPECT_EQ(pUnused->GetItemCount(), 0);
    ASSERT_EQ(pUsed->GetItemCount(), nUsedBefore + 1);
    EXPECT_TRUE(Contains(pUsed, "Rare Block"));
    EXPECT_TRUE(pDlg->ReloadOnClose());
    // The moved entry is selected on its new side and shown in the preview.
    EXPECT_EQ(pDlg->GetManager().GetPreviewIndex(), pDlg->GetManager().GetList(GM_USED).SelectedRows().at(0));
    ASSERT_EQ(pUsed->GetSelectedItemCount(), 1);
    EXPECT_EQ(pUsed->GetItemText(pUsed->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)), "Rare Block");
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
