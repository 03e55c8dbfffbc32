// The gear panes, the Gear Finder and an Insert gallery in the real frame window over the
// starter gear, driven with the mouse and keys as a user would.
#include "foundation/Prefs.h"
#include "app/MainFrame.h"
#include "app/main/ProgramServices.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "gear_library/GearArray.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearFolder.h"
#include "gear_library/InsertGalleries.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearIconGrid.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/GearWindows.h"
#include "gear_library/wx/InsertGalleryPopup.h"
#include "app/CommandIds.h"
#include "items/Tool.h"
#include "rendering/Box.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

// Yield(true) returns quietly when a yield is already running, and the inner loop then dispatches
// what is still pending. The sleep gives simulated input and redraws time to arrive: 20 rounds
// take at least 200 ms.
void Settle(int iRounds = 20)
{
    for (int i = 0; i < iRounds; ++i)
    {
        wxTheApp->Yield(true);
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxMilliSleep(10);
    }
}

// Keeps a picture of a window where KELVANE_SCREENSHOTS points, for people to look at. (Under
// Xvfb a copy of the screen can lag behind what GTK has drawn; the window's own surface does not.)
void SaveScreenshot(wxWindow* pWindow, const char* sName)
{
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (!sFolder || !*sFolder || !pWindow)
        return;
    // Refresh marks the window for painting and Update paints it at once, so the copy below shows
    // its current state.
    pWindow->Refresh();
    pWindow->Update();
    Settle(5);
    const wxSize size = pWindow->GetClientSize();
    // A bitmap cannot be made with no width or height, as for a pane that is folded away.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC memory(bitmap);
    wxClientDC window(pWindow);
    memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
    // The bitmap is released from the DC before it is saved.
    memory.SelectObject(wxNullBitmap);
    bitmap.SaveFile(wxString(sFolder) + "/" + sName + ".png", wxBITMAP_TYPE_PNG);
}

struct GearWindowsTest : ::testing::Test
{
    // The order matters: the gear is placed on disk and the preferences read before the window
    // exists, and the gear is loaded last, once the panes and graphics can receive it. If no
    // window can be made the constructor stops early, so each test first checks pWindow.
    GearWindowsTest()
    {
        PlaceShippedGear();
        // The gear choices of the test's gear folder, read as start-up reads the program's.
        prefs.Init();
        pWindow = CreateMainFrameWindow([](wxWindow* pParent, CMainFrame* pFrame, const wxString& sName) {
            wxWindow* p = MakeGearPane(pParent, pFrame, sName);
            // MakeGearPane gives null for a name it does not serve. A plain panel fills that
            // place, so the frame still gets a window for it.
            return p ? p : new wxPanel(pParent, wxID_ANY);
        });
        if (!pWindow)
            return;
        // The catalogue keeps a pointer to the fixture's preferences, so this is set before
        // LoadGear, and prefs must outlive the window.
        pWindow->GetMainFrame().m_oGearCatalogue.m_pPrefs = &prefs;
        pWindow->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            // Destroy events of child windows travel up to the frame as well, so only the frame's
            // own event clears the pointer. The destructor then does not destroy a window that has
            // already gone.
            if (e.GetEventObject() == pWindow)
                pWindow = nullptr;
            e.Skip();
        });
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        Settle();
        AttachGearWindows(pWindow);
        pWindow->GetView().InitializeGraphics();
        LoadGear(pWindow->GetMainFrame());
        Settle();
    }
    // Destroy only schedules the deletion of a top-level window. Settle lets it happen here, while
    // the members the window refers to still exist.
    ~GearWindowsTest() override
    {
        if (pWindow)
            pWindow->Destroy();
        Settle();
    }

    CMainFrame& Frame() { return pWindow->GetMainFrame(); }
    CToskerDoc& Doc() { return pWindow->GetDocument(); }
    // The first catalogue item whose name holds the text.
    int IndexOf(const wxString& sPart)
    {
        // The catalogue name is lowered but sPart is not, so callers must pass lower case:
        // "Pulley" would find nothing. No match gives -1.
        const auto& v = Frame().GetGearArray()->m_vAllGear;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]->GetName(true).Lower().Contains(sPart))
                return static_cast<int>(i);
        return -1;
    }
    wxWindow* Workspace() { return pWindow->GetWorkspaceHost()->GetWorkspaceWindow(); }
    // A client point of the workspace in workspace units.
    CPoint ToWorkspace(wxPoint ptClient)
    {
        // Undoes the zoom first and then adds the scroll offset. At zoom 2 with an offset of 100,
        // client x 400 becomes 400 / 2 + 100 = 300. Fractions are cut off.
        const CScaling& s = pWindow->GetView().m_oScaling;
        return CPoint(static_cast<int>(ptClient.x / s.m_dZoomScaling + s.m_iScrolledOffset_X),
                      static_cast<int>(ptClient.y / s.m_dZoomScaling + s.m_iScrolledOffset_Y));
    }
    static CPoint CentreOf(const CTool* p)
    {
        // The box is taken after rotation, so the centre is that of the item as it lies on the
        // workspace.
        CBox box;
        p->GetRotatedBox(&box, {.bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Whether a workspace point lies on the item's box, give or take a few units.
    static bool IsOnItem(const CTool* p, CPoint pt)
    {
        CBox box;
        p->GetRotatedBox(&box, {.bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        return pt.x >= r.left - 5 && pt.x <= r.right + 5 && pt.y >= r.top - 5 && pt.y <= r.bottom + 5;
    }
    static wxPoint Centre(const wxRect& rc) { return rc.GetTopLeft() + wxPoint(rc.width / 2, rc.height / 2); }
    // Presses at one screen point, moves in steps to another and lets go there.
    void Drag(wxPoint from, wxPoint to)
    {
        // The press, the moves and the release are separated by event handling, so the source sees
        // a gradual drag and not one jump.
        sim.MouseMove(from);
        Settle(3);
        sim.MouseDown();
        Settle(3);
        for (int i = 1; i <= 12; ++i)
        {
            // Multiplying before dividing makes step 12 land exactly on the target. Over 100
            // pixels, 100 / 12 first would give 8 and end at 96.
            sim.MouseMove(from + (to - from) * i / 12);
            Settle(2);
        }
        Settle(3);
        sim.MouseUp();
        Settle(5);
    }

    // Members are destroyed in reverse order after the destructor body has run, so the settings,
    // the message recorder and the preferences are all still there while the window closes.
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CPrefs prefs;
    // Null when creation failed or the frame has been destroyed. The helpers above use it
    // unchecked.
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to the core's requests, over this frame window.
    CProgramServices services{[this] { return pWindow; }};
    wxUIActionSimulator sim;
};

TEST_F(GearWindowsTest, APulleyDraggedFromTheIconPaneLandsWhereTheMouseIsReleased)
{
    ASSERT_NE(pWindow, nullptr);
    CGearPaneWindow* pIcons = GetGearPaneWindow(pWindow, GEAR_PANE_ICONS);
    CGearPaneWindow* pFolders = GetGearPaneWindow(pWindow, GEAR_PANE_FOLDERS);
    ASSERT_NE(pIcons, nullptr);
    ASSERT_NE(pFolders, nullptr);
    ASSERT_GT(pIcons->GetIconGrid()->GetItemCount(), 10);
    SaveScreenshot(pIcons, "gear-pane-icons");
    SaveScreenshot(pFolders, "gear-pane-folders");
    SaveScreenshot(pWindow, "gear-frame");

    const int iPulley = IndexOf("pulley");
    ASSERT_GE(iPulley, 0);
    // The pane is asked by catalogue index, the same number that picks the item from m_vAllGear.
    // An empty rectangle would leave nothing to press on.
    const wxRect rcRow = pIcons->GetGearRowScreenRect(iPulley);
    ASSERT_FALSE(rcRow.IsEmpty());
    // One client point serves twice: turned into a screen point for the mouse, and into workspace
    // units to check where the item landed.
    const wxPoint ptDropClient(400, 300);
    Drag(Centre(rcRow), Workspace()->ClientToScreen(ptDropClient));

    ASSERT_EQ(Doc().GetToolCount(), 1) << messages.LastText();
    CTool* pTool = Doc().GetTool(0);
    EXPECT_EQ(pTool->GetName(true), Frame().GetGearArray()->m_vAllGear[static_cast<size_t>(iPulley)]->GetName(true));
    const CPoint ptDrop = ToWorkspace(ptDropClient);
    EXPECT_TRUE(IsOnItem(pTool, ptDrop)) << CentreOf(pTool).x << "," << CentreOf(pTool).y;
    // A drag that ended properly leaves no mouse capture behind on the workspace.
    EXPECT_FALSE(Workspace()->HasCapture());
}

TEST_F(GearWindowsTest, ACarabinerDraggedFromTheFolderPaneIsDroppedOnTheWorkspace)
{
    ASSERT_NE(pWindow, nullptr);
    CGearPaneWindow* pFolders = GetGearPaneWindow(pWindow, GEAR_PANE_FOLDERS);
    const int iCarabiner = IndexOf("carabiner");
    ASSERT_GE(iCarabiner, 0);
    // The rigger opens the connectors: the other folders close.
    pFolders->SelectCategory(GEARPANE_CONNECTORS);
    Settle();
    const wxRect rcRow = pFolders->GetGearRowScreenRect(iCarabiner);
    ASSERT_FALSE(rcRow.IsEmpty());
    // The label may run past the narrow pane: the press is on its start.
    const wxPoint ptPress(rcRow.x + 6, rcRow.y + rcRow.height / 2);
    // The press must fall inside the tree's own area, or the drag would start on another window.
    ASSERT_TRUE(pFolders->GetTree()->GetScreenRect().Contains(ptPress));
    const wxPoint ptDropClient(500, 200);
    Drag(ptPress, Workspace()->ClientToScreen(ptDropClient));
    ASSERT_EQ(Doc().GetToolCount(), 1) << messages.LastText();
    EXPECT_TRUE(Doc().GetTool(0)->GetName(true).Lower().Contains("carabiner"));
    const CPoint ptDrop = ToWorkspace(ptDropClient);
    EXPECT_TRUE(IsOnItem(Doc().GetTool(0), ptDrop));
}

TEST_F(GearWindowsTest, TypingInAPaneOpensTheFinderWhereArrowsAndEnterInsertAPulley)
{
    ASSERT_NE(pWindow, nullptr);
    CGearPaneWindow* pIcons = GetGearPaneWindow(pWindow, GEAR_PANE_ICONS);
    // The letter goes to whichever window has the focus, so the grid needs it before the key is
    // sent.
    pIcons->GetIconGrid()->SetFocus();
    Settle(3);
    sim.Char('p');
    Settle();
    CGearFinderDlg* pFinder = GetGearFinder(pWindow, false);
    ASSERT_NE(pFinder, nullptr);
    ASSERT_TRUE(pFinder->IsShown());
    EXPECT_EQ(pFinder->GetSearchBox()->GetValue(), "p");
    // These letters are typed without touching the search box. They join the first one only if the
    // finder took the focus when it opened.
    sim.Text("ull");
    Settle();
    EXPECT_EQ(pFinder->GetSearchBox()->GetValue(), "pull");
    // Every pulley of the starter set is listed.
    const auto& v = Frame().GetGearArray()->m_vAllGear;
    int nPulleys = 0;
    for (const CTool* p : v)
        nPulleys += p->GetName(true).Lower().Contains("pulley");
    ASSERT_GE(nPulleys, 2);
    // At least, not exactly: the search text is "pull", which can match more than the names that
    // contain "pulley".
    EXPECT_GE(pFinder->GetList()->GetItemCount(), nPulleys);
    SaveScreenshot(pFinder, "gear-finder");

    sim.Char(WXK_DOWN);
    Settle(5);
    // Read before Return is pressed, as the finder closes on it. After one Down the first row is
    // the one inserted.
    const wxString sChosen = pFinder->GetList()->GetItemText(0);
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_FALSE(pFinder->IsShown());
    ASSERT_EQ(Doc().GetToolCount(), 1) << messages.LastText();
    EXPECT_EQ(Doc().GetTool(0)->GetName(true), sChosen);
    CPoint ptCentre;
    pWindow->GetView().GetVisibleCenter(&ptCentre);
    // With no drop point, the item goes to the middle of the visible workspace, give or take 30
    // units.
    EXPECT_NEAR(CentreOf(Doc().GetTool(0)).x, ptCentre.x, 30);
    EXPECT_NEAR(CentreOf(Doc().GetTool(0)).y, ptCentre.y, 30);

    // The next letter starts a new search with only that letter.
    Frame().OpenGearFinder(L'r');
    Settle();
    // The same pointer is used again: the finder was hidden after the insert, not destroyed.
    EXPECT_TRUE(pFinder->IsShown());
    EXPECT_EQ(pFinder->GetSearchBox()->GetValue(), "r");
    sim.Char(WXK_ESCAPE);
    Settle();
    EXPECT_FALSE(pFinder->IsShown());
}

TEST_F(GearWindowsTest, APulleyChosenInThePulleysGalleryIsInsertedAtTheVisibleCentre)
{
    ASSERT_NE(pWindow, nullptr);
    wxRibbonBar* pRibbon = pWindow->GetRibbonBar();
    // The button is clicked with the real mouse, so its page has to be in front before its
    // rectangle is read.
    pRibbon->SetActivePage(2);   // Gear
    Settle();
    wxRibbonButtonBar* pBar = pWindow->GetRibbonControls().mButtons.at(ID_INSERT_PULLEYS);
    const wxRect rcButton = pBar->GetItemRect(ID_INSERT_PULLEYS);
    ASSERT_FALSE(rcButton.IsEmpty());
    sim.MouseMove(pBar->ClientToScreen(Centre(rcButton)));
    Settle(3);
    sim.MouseClick();
    Settle();
    CInsertGalleryPopup* pPopup = CInsertGalleryPopup::GetOpenPopup();
    ASSERT_NE(pPopup, nullptr);
    const CZVRibbonGallery* pGallery = Frame().GetInsertGalleries()->Find(ID_INSERT_PULLEYS);
    ASSERT_GE(pGallery->GetItemCount(), 2);
    // Position 1 is the second entry, which is why the gallery must hold at least two.
    const wxRect rcItem = pPopup->GetItemScreenRect(1);
    ASSERT_FALSE(rcItem.IsEmpty());
    sim.MouseMove(Centre(rcItem));
    Settle(5);
    SaveScreenshot(pPopup, "gear-gallery-pulleys");
    sim.MouseClick();
    Settle();
    EXPECT_EQ(CInsertGalleryPopup::GetOpenPopup(), nullptr);
    ASSERT_EQ(Doc().GetToolCount(), 1) << messages.LastText();
    // A gallery position is not a catalogue index. GetGearIndexes turns one into the other, so the
    // inserted item can be compared with the right gear.
    const int iGear = pGallery->GetGearIndexes()[1];
    EXPECT_EQ(Doc().GetTool(0)->GetName(true),
              Frame().GetGearArray()->m_vAllGear[static_cast<size_t>(iGear)]->GetName(true));
    CPoint ptCentre;
    pWindow->GetView().GetVisibleCenter(&ptCentre);
    EXPECT_NEAR(CentreOf(Doc().GetTool(0)).x, ptCentre.x, 30);
}

}
