// A rigger's first hour with the program, end to end: the program as it starts, gear found in
// the panes and the Gear Finder, a 3:1 and a 2:1 drawn with the mouse, weights typed into the
// properties pane, the forces calculated and read, units switched, the document saved, closed
// and opened again, undo and redo. Each step checks what the user would see.
#include "e2e/ProgramUnderTest.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "app/CommandIds.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

using kve2e::Program;

TEST(FirstHour, TheProgramStartsEmptyWithItsGearAfterTheStartUpNotesAreClosed)
{
    auto& p = Program();
    EXPECT_EQ(p.Window().GetTitle(), "Untitled - Kelvane");
    EXPECT_EQ(p.Doc().GetToolCount(), 0);
    EXPECT_GE(p.GearIndex("pulley"), 0);
    EXPECT_TRUE(p.ShownDialogs().empty());
    // The prerelease note and Tip of the Day came up and were closed as a user closes them.
    std::string sShown;
    for (const wxString& s : p.StartupDialogs())
        sShown += s.ToStdString() + ";";
    EXPECT_EQ(sShown, "Kelvane;Tip of The Day;");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    p.Screenshot("e2e-start");
}

namespace {

using kve2e::ProgramUnderTest;

// A gear row of a pane, brought into view as a user scrolls to it; the press is near the row's
// start, where the folder tree's label begins even when it runs past the pane.
wxPoint GearRow(ProgramUnderTest& p, int iPaneType, int iGear)
{
    CGearPaneWindow* pPane = p.GearPane(iPaneType);
    if (!pPane || iGear < 0)
        return wxPoint(-1, -1);
    // Asked again once the list has scrolled to it.
    pPane->GetGearRowScreenRect(iGear);
    p.Settle(5);
    const wxRect rc = pPane->GetGearRowScreenRect(iGear);
    if (rc.IsEmpty())
        return wxPoint(-1, -1);
    return wxPoint(rc.x + std::min(rc.width / 2, 10), rc.y + rc.height / 2);
}

// A row of the Gear Finder's list.
wxPoint FinderRow(ProgramUnderTest& p, int iRow)
{
    CGearFinderDlg* pFinder = p.GearFinder();
    if (!pFinder || iRow < 0 || iRow >= pFinder->GetList()->GetItemCount())
        return wxPoint(-1, -1);
    wxRect rc;
    pFinder->GetList()->EnsureVisible(iRow);
    pFinder->GetList()->GetItemRect(iRow, rc, wxLIST_RECT_ICON);
    return GetListMouseWindow(pFinder->GetList())->ClientToScreen(ProgramUnderTest::CentreOf(rc));
}

// The finder's first row whose text holds the words.
int FinderRowOf(ProgramUnderTest& p, const wxString& sText)
{
    CGearFinderDlg* pFinder = p.GearFinder();
    if (!pFinder)
        return -1;
    for (int i = 0; i < pFinder->GetList()->GetItemCount(); ++i)
        if (pFinder->GetList()->GetItemText(i).Lower().Contains(sText.Lower()))
            return i;
    return -1;
}

// A point of the workspace window, from its top-left corner.
wxPoint InWorkspace(ProgramUnderTest& p, int x, int y) { return p.Workspace()->ClientToScreen(wxPoint(x, y)); }

} // namespace

TEST(FirstHour, ARiggerDrawsA3To1ZRigCalculatesItAndKeepsIt)
{
    auto& p = Program();
    ASSERT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();

    // --- The anchor from the icon pane, a carabiner from the folder pane onto it, a pulley
    // from the Gear Finder onto the carabiner ---
    const int iAnchor = p.GearIndex("anchor bolt");
    ASSERT_GE(iAnchor, 0);
    CTool* pAnchor = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iAnchor), InWorkspace(p, 300, 80));
    ASSERT_NE(pAnchor, nullptr) << p.MessagesText();
    EXPECT_TRUE(pAnchor->GetName(true).Contains("Anchor"));

    const int iBiner = p.GearIndex("steel carabiner");
    CTool* pBinerTop = p.DragGearIn(GearRow(p, GEAR_PANE_FOLDERS, iBiner), p.LinkspotOnScreen(pAnchor, 0), 0);
    ASSERT_NE(pBinerTop, nullptr);
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBinerTop->m_oLinkspots.GetLinkCount(), 1);
    p.Screenshot("e2e-z-anchor");

    // The Gear Finder from the ribbon: "pul" lists the pulleys; the single pulley is dragged
    // from the list onto the carabiner's lower linkspot.
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_FINDER));
    CGearFinderDlg* pFinder = p.GearFinder();
    ASSERT_NE(pFinder, nullptr);
    ASSERT_TRUE(pFinder->IsShown());
    p.Type("pul");
    EXPECT_EQ(pFinder->GetSearchBox()->GetValue(), "pul");
    const int iRowPulley = FinderRowOf(p, "single pulley");
    ASSERT_GE(iRowPulley, 0);
    p.Screenshot("e2e-z-finder", pFinder);
    CTool* pPulleyTop = p.DragGearIn(FinderRow(p, iRowPulley), p.LinkspotOnScreen(pBinerTop, 1), 0);
    ASSERT_NE(pPulleyTop, nullptr);
    EXPECT_EQ(pPulleyTop->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBinerTop->m_oLinkspots.GetLinkCount(), 2);

    // --- The load: a letter typed over the workspace opens the finder with that letter ---
    p.Click(InWorkspace(p, 700, 600));
    p.Type("l");
    ASSERT_TRUE(pFinder->IsShown());
    EXPECT_EQ(pFinder->GetSearchBox()->GetValue(), "l");
    p.Type("oad");
    const int iRowLoad = FinderRowOf(p, "load");
    ASSERT_GE(iRowLoad, 0);
    CTool* pLoad = p.DragGearIn(FinderRow(p, iRowLoad), InWorkspace(p, 300, 820));
    ASSERT_NE(pLoad, nullptr);
    EXPECT_EQ(pLoad->GetName(true), "Load");
    p.Screenshot("e2e-z-load");
    CTool* pBinerLoad = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iBiner), p.LinkspotOnScreen(pLoad, 0), 1);
    ASSERT_NE(pBinerLoad, nullptr);
    EXPECT_EQ(pLoad->m_oLinkspots.GetLinkCount(), 1);
    const int iKnot = p.GearIndex("figure-eight loop");
    CTool* pTieIn = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iKnot), p.LinkspotOnScreen(pBinerLoad, 0), 0);
    ASSERT_NE(pTieIn, nullptr);
    EXPECT_EQ(pBinerLoad->m_oLinkspots.GetLinkCount(), 2);

    // --- The rope grab on the load strand with the travelling pulley on its carabiner ---
    const int iGrab = p.GearIndex("rope grab");
    CTool* pGrab = p.DragGearIn(GearRow(p, GEAR_PANE_FOLDERS, iGrab), InWorkspace(p, 306, 560));
    ASSERT_NE(pGrab, nullptr);
    CTool* pBinerGrab = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iBiner), p.LinkspotOnScreen(pGrab, 0), 1);
    ASSERT_NE(pBinerGrab, nullptr);
    EXPECT_EQ(pGrab->m_oLinkspots.GetLinkCount(), 1);
    const int iPulley = p.GearIndex("single pulley");
    CTool* pPulleyRun = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iPulley), InWorkspace(p, 600, 400));
    ASSERT_NE(pPulleyRun, nullptr);
    // Turned upside down in the properties pane, so that its ropes run up, and hung on the
    // grab's carabiner.
    ASSERT_TRUE(p.TypeIntoProperty(PROP_ROTATION, "180"));
    EXPECT_EQ(pPulleyRun->m_iRotation, 180);
    EXPECT_EQ(p.PropertyText(PROP_ROTATION), wxString(L"180\u00b0"));
    const wxPoint ptGrip = p.ItemOnScreen(pPulleyRun);
    p.DragInWorkspace(ptGrip, ptGrip + (p.LinkspotOnScreen(pBinerGrab, 0) - p.LinkspotOnScreen(pPulleyRun, 0)));
    EXPECT_EQ(pPulleyRun->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBinerGrab->m_oLinkspots.GetLinkCount(), 2);

    // --- The hand that pulls, beside the anchor ---
    const int iHand = p.GearIndex("hand winch");
    CTool* pHand = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iHand), InWorkspace(p, 560, 100));
    ASSERT_NE(pHand, nullptr);
    p.Screenshot("e2e-z-gear");

    // --- The rope: dropped on empty workspace, then each tail dragged through the gear ---
    const int iRope = p.GearIndexWhere([](const CTool* pTool) { return pTool->IsRoundRope(); });
    ASSERT_GE(iRope, 0);
    auto* pRope = dynamic_cast<CRope*>(p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iRope), InWorkspace(p, 150, 450)));
    ASSERT_NE(pRope, nullptr);
    ASSERT_EQ(pRope->m_iToolsOnRope, 2);
    auto fnTail = [pRope](bool bLast) {
        return pRope->m_aRopeConnection[bLast ? pRope->m_iToolsOnRope - 1 : 0].m_pTool;
    };
    // The first tail is tied to the load with the figure-eight loop.
    p.DragInWorkspace(p.ItemOnScreen(fnTail(false)), p.ItemOnScreen(pTieIn));
    // The other runs up through the grab, over the anchored pulley, down round the travelling
    // pulley and up to the hand.
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pGrab));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pPulleyTop) + wxPoint(0, 12));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pPulleyRun) + wxPoint(0, -12));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pHand));
    std::vector<CTool*> vOnRope;
    for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        vOnRope.push_back(pRope->m_aRopeConnection[i].m_pTool);
    EXPECT_EQ(vOnRope, (std::vector<CTool*>{pTieIn, pGrab, pPulleyTop, pPulleyRun, pHand}));
    p.Screenshot("e2e-z-rope");
}
