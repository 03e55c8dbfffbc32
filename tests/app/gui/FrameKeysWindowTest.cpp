// The keyboard on the real main frame window: a 3:1 rig opened, the edit keys on the workspace
// (select all, copy, paste, undo, redo), a pulley clicked and deleted with its rope mended, arrows
// nudging, Alt+E then D, and the context menu of a right click, chosen and shown.
#include "app/main/ProgramFrameRequests.h"
#include "app/wx/MainFrameWindow.h"

#include "app/GlobalAccessors.h"
#include "app/ToskerApp.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "document/GearClipboard.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "view/ViewCommandIds.h"
#include "app/gui/FrameTestSupport.h"
#include "view/wx/WorkspaceWindow.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

using kvtest::SettleFrame;

// Sends simulated keys and clicks to the workspace of a main frame window and checks the gear in
// the document afterwards. The fixture builds and opens the haul scene and gives the workspace the
// focus, since keys go to the focused window. Tests then find an item by name, click a point that
// hits it alone, and compare item counts and IDs before and after. The popup menu is reached
// through a replaceable function on the workspace, so a test can choose an entry itself or show
// the real menu. Pictures are saved only when an environment variable names a folder.
void SaveForPeople(const wxImage& shot, const char* sName)
{
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder && shot.IsOk())
        shot.SaveFile(wxString(sFolder) + "/" + sName + ".png", wxBITMAP_TYPE_PNG);
}

struct FrameKeysWindowTest : ::testing::Test
{
    FrameKeysWindowTest()
    {
        // The system clipboard is no part of these tests.
        SetGearClipboard(nullptr);
        pWindow = CreateMainFrameWindow();
        if (!pWindow)
            return;
        // Destroy events also travel up from child windows, so the pointer is cleared only when
        // the frame itself is going. The destructor then never touches a frame that a test has
        // already closed.
        pWindow->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == pWindow)
                pWindow = nullptr;
            e.Skip();
        });
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        SettleFrame();
        const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" +
                                   dir.File("haul.tqf") + "' > /dev/null";
        EXPECT_EQ(std::system(sBuild.c_str()), 0);
        EXPECT_TRUE(theApp.OpenDocumentFile(wxString::FromUTF8(dir.File("haul.tqf")))) << messages.LastText();
        SettleFrame();
        // The cast gives null if the host holds another kind of window. Each test asserts on this
        // pointer first, which also covers a frame that was never created.
        pWorkspace = dynamic_cast<CWorkspaceWindow*>(pWindow->GetWorkspaceHost()->GetWorkspaceWindow());
        pWindow->Raise();
        if (pWorkspace)
            pWorkspace->SetFocus();
        SettleFrame();
    }
    ~FrameKeysWindowTest() override
    {
        if (pWindow)
        {
            pWindow->GetDocument().SetModifiedFlag(false);
            pWindow->Destroy();
        }
        SettleFrame();
    }
    CToskerDoc& Doc() { return pWindow->GetDocument(); }
    CTool* Named(const wxString& sName)
    {
        for (CTool* p : Doc().GetTools())
            if (p->GetName(true) == sName)
                return p;
        return nullptr;
    }
    int Count() { return Doc().GetToolCount(); }
    // A point on the item in screen coordinates where a click hits it alone.
    wxPoint ClearPointOn(CTool* pTool)
    {
        // Scans the item's bounding rectangle in client coordinates, row by row in steps of 2
        // pixels and 2 pixels inside the edges. With left 100 and right 130, x runs from 102 to
        // 126. The first point where the hit test gives this item without ambiguity is returned,
        // because overlapping gear or rope could otherwise take the click.
        CBox box;
        pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        CToskerView& view = pWindow->GetView();
        const int iIndex = Doc().GetIndexFromID(pTool->m_lID, false, false);
        for (int y = r.top + 2; y < r.bottom - 2; y += 2)
            for (int x = r.left + 2; x < r.right - 2; x += 2)
            {
                bool bAmbiguous = false;
                if (view.HitTest(CPoint(x, y), -1, false, nullptr, false, &bAmbiguous, nullptr) == iIndex && !bAmbiguous)
                    return pWorkspace->ClientToScreen(wxPoint(x, y));
            }
        // The failure is recorded but doesn't stop the test, so the centre of the box is returned
        // to give the caller a usable point.
        ADD_FAILURE() << "no clear point on " << pTool->GetName(true);
        return pWorkspace->ClientToScreen(wxPoint(box.GetCenter().x, box.GetCenter().y));
    }
    void Click(wxPoint pt, int iButton = wxMOUSE_BTN_LEFT)
    {
        sim.MouseMove(pt);
        // The pointer's move is handled before the button goes down, so the workspace sees the two
        // in order.
        SettleFrame();
        sim.MouseClick(iButton);
        SettleFrame();
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    kvtest::TempDir dir;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return pWindow; }};
    CScopedFrameRequests frameRequestsScope{&frameRequests};
    CWorkspaceWindow* pWorkspace = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(FrameKeysWindowTest, CopyPasteUndoAndRedoFromTheKeys)
{
    ASSERT_NE(pWorkspace, nullptr);
    const int n = Count();
    // Makes sure there is real content, since doubling an empty document would prove nothing.
    ASSERT_GT(n, 10);
    sim.Char('a', wxMOD_CONTROL);
    SettleFrame();
    EXPECT_EQ(Doc().GetSelectedCount(false, false), n);
    sim.Char('c', wxMOD_CONTROL);
    SettleFrame();
    sim.Char('v', wxMOD_CONTROL);
    SettleFrame();
    // Pasting adds one copy of each item: 12 would become 24. A single undo must take the whole
    // paste back and a single redo must restore it.
    EXPECT_EQ(Count(), 2 * n);
    sim.Char('z', wxMOD_CONTROL);
    SettleFrame();
    EXPECT_EQ(Count(), n);
    sim.Char('y', wxMOD_CONTROL);
    SettleFrame();
    EXPECT_EQ(Count(), 2 * n);
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(FrameKeysWindowTest, AClickedPulleyIsDeletedWithItsRopeMendedAndComesBackWithUndo)
{
    ASSERT_NE(pWorkspace, nullptr);
    CTool* pPulley = nullptr;
    // There is no early exit, so if several pulleys are turned by 180 the last one is used.
    for (CTool* p : Doc().GetTools())
        if (p->GetName(true).Contains("Pulley") && p->m_iRotation == 180)
            pPulley = p;
    ASSERT_NE(pPulley, nullptr);
    // The ID is kept because the pointer must not be used once the pulley is deleted. The later
    // checks look the pulley up by this ID, also after undo.
    const int lPulley = pPulley->m_lID;
    const int n = Count();
    Click(ClearPointOn(pPulley));
    ASSERT_TRUE(pPulley->m_bSelected);
    ASSERT_EQ(Doc().GetSelectedCount(false, false), 1);

    sim.Char(WXK_DELETE);
    SettleFrame();
    EXPECT_EQ(Count(), n - 1);
    EXPECT_EQ(Doc().GetToolFromID(lPulley), nullptr);
    // The rope runs on from the top pulley to the hand, every place held.
    wxString sProblem;
    EXPECT_TRUE(Doc().AreToolIDsValid(&sProblem)) << sProblem;
    for (const CTool* p : Doc().GetTools())
    {
        if (!p->IsRope())
            continue;
        // Only the first m_iToolsOnRope connections are in use, so the search for the deleted
        // pulley's ID stops there.
        for (int i = 0; i < static_cast<const CRope*>(p)->m_iToolsOnRope; ++i)
            EXPECT_NE(static_cast<const CRope*>(p)->m_aRopeConnection[i].m_lToolID, lPulley);
    }

    sim.Char('z', wxMOD_CONTROL);
    SettleFrame();
    EXPECT_EQ(Count(), n);
    EXPECT_NE(Doc().GetToolFromID(lPulley), nullptr);
}

TEST_F(FrameKeysWindowTest, ArrowsNudgeAndAltEThenDDeletes)
{
    ASSERT_NE(pWorkspace, nullptr);
    CTool* pHand = nullptr;
    for (CTool* p : Doc().GetTools())
        if (p->GetName(true).Contains("Winch"))
            pHand = p;
    ASSERT_NE(pHand, nullptr);
    Click(ClearPointOn(pHand));
    ASSERT_TRUE(pHand->m_bSelected);
    const int lHand = pHand->m_lID;
    // Each arrow press moves the item by one unit, and y grows downwards: from (100, 50), two
    // presses right and one up lead to (102, 49).
    const double x = pHand->m_ptPosition.m_dX, y = pHand->m_ptPosition.m_dY;
    sim.Char(WXK_RIGHT);
    SettleFrame();
    sim.Char(WXK_RIGHT);
    SettleFrame();
    sim.Char(WXK_UP);
    SettleFrame();
    EXPECT_DOUBLE_EQ(pHand->m_ptPosition.m_dX, x + 2);
    EXPECT_DOUBLE_EQ(pHand->m_ptPosition.m_dY, y - 1);

    // Alt+E only starts the sequence, so the winch must still be there until the plain D arrives.
    sim.Char('e', wxMOD_ALT);
    SettleFrame();
    EXPECT_NE(Doc().GetToolFromID(lHand), nullptr);
    sim.Char('d');
    SettleFrame();
    // The winch held the rope's end: a new tail takes its place.
    EXPECT_EQ(Doc().GetToolFromID(lHand), nullptr);

    // A letter with no sequence started is the view's own: nothing is deleted.
    ASSERT_EQ(Doc().GetSelectedCount(false, false), 1);
    // One item is still selected here, so a D wrongly taken as a delete command would have
    // something to remove and the count would show it.
    const int n = Count();
    sim.Char('d');
    SettleFrame();
    EXPECT_EQ(Count(), n);
}

TEST_F(FrameKeysWindowTest, RightClickShowsTheMenuForTheItemAndRunsTheChoice)
{
    ASSERT_NE(pWorkspace, nullptr);
    CTool* pPulley = nullptr;
    for (CTool* p : Doc().GetTools())
        if (p->GetName(true).Contains("Pulley") && p->m_iRotation == 180)
            pPulley = p;
    ASSERT_NE(pPulley, nullptr);
    std::vector<wxString> labels;
    // Stands in for the popup: it notes the labels and returns the ID of the entry to run. Nothing
    // blocks, so the click helper returns as usual.
    pWorkspace->m_fnPopupMenu = [&labels](wxMenu& menu, wxPoint) {
        // Every item id is one a menu may carry.
        for (const wxMenuItem* pItem : menu.GetMenuItems())
            EXPECT_LT(pItem->GetId(), 0x7fff);
        // Stays at this value if no delete entry is found, and the count check at the end then
        // fails.
        int iDelete = wxID_NONE;
        for (const wxMenuItem* pItem : menu.GetMenuItems())
        {
            labels.push_back(pItem->GetItemLabel());
            if (pItem->GetItemLabel().StartsWith("Delete "))
                iDelete = pItem->GetId();
        }
        return iDelete;
    };
    const int n = Count();
    Click(ClearPointOn(pPulley), wxMOUSE_BTN_RIGHT);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "Cu&t\tCtrl+X");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Float Selected Gear on Rope"), labels.end());
    // No left click came before, so the drop by one shows that the right click itself made the
    // pulley the target of the chosen command.
    EXPECT_EQ(Count(), n - 1);
}

TEST_F(FrameKeysWindowTest, TheContextMenuShowsOnScreen)
{
    ASSERT_NE(pWorkspace, nullptr);
    CTool* pPulley = nullptr;
    for (CTool* p : Doc().GetTools())
        if (p->GetName(true).Contains("Pulley") && p->m_iRotation == 180)
            pPulley = p;
    ASSERT_NE(pPulley, nullptr);
    // The real popup; while it runs its own loop, a timer takes the picture and dismisses it.
    wxImage shot;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The picture is taken from the screen and not from the frame, because a popup menu is a
        // window of its own.
        shot = kvtest::ScreenImage(wxPoint(0, 0), kvtest::TestFrameRect().GetSize());
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    bool bShown = false;
    pWorkspace->m_fnPopupMenu = [&](wxMenu& menu, wxPoint pt) {
        bShown = true;
        // Started just before the popup call, which blocks until the menu closes. The 700
        // milliseconds give the menu time to be drawn, and the timer still fires inside the menu's
        // own loop.
        timer.StartOnce(700);
        return pWorkspace->GetPopupMenuSelectionFromUser(menu, pt);
    };
    const int n = Count();
    Click(ClearPointOn(pPulley), wxMOUSE_BTN_RIGHT);
    // If the popup call returns before the timer has fired, up to ten more rounds of events give
    // it the chance to take the picture.
    for (int i = 0; i < 10 && !shot.IsOk(); ++i)
        SettleFrame();
    EXPECT_TRUE(bShown);
    ASSERT_TRUE(shot.IsOk());
    SaveForPeople(shot, "context-menu");
    // Escape chooses nothing, so the document must hold as many items as before.
    EXPECT_EQ(Count(), n);
}

}
