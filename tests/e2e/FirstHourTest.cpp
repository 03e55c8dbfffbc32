// A rigger's first hour with the program, end to end: the program as it starts, gear found in
// the panes and the Gear Finder, a 3:1 and a 2:1 drawn with the mouse, weights typed into the
// properties pane, the forces calculated and read, units switched, the document saved, closed
// and opened again, undo and redo. Each step checks what the user would see.
#include "e2e/ProgramUnderTest.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "app/CommandIds.h"
#include "app/StatusBarModel.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/propgrid/propgrid.h>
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

// The text of an item's force label as the workspace draws it.
wxString LabelText(const CTool* pTool)
{
    return pTool->GetForceLabelLook(pTool->GetLabelForce(), &pTool->m_oForceLabelSettings, 0, 0).m_sText;
}

// Dark pixels of a screenshot of the frame in the band right of an item, where its label stands.
int InkRightOf(ProgramUnderTest& p, const wxImage& shot, const CTool* pTool)
{
    const CPoint ptAnchor = pTool->GetForceLabelAnchor();
    const wxPoint ptScreen = p.Workspace()->ClientToScreen(wxPoint(ptAnchor.x, ptAnchor.y));
    const wxPoint ptFrame = ptScreen - p.Window().GetScreenPosition();
    int nInk = 0;
    for (int y = ptFrame.y - 8; y <= ptFrame.y + 8; ++y)
        for (int x = ptFrame.x; x < ptFrame.x + 60; ++x)
            if (x >= 0 && y >= 0 && x < shot.GetWidth() && y < shot.GetHeight() && shot.GetRed(x, y) < 100 &&
                shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100)
                ++nInk;
    return nInk;
}

// Chooses a force unit in the Forces page's Units box: a click opens its list and a click on the
// unit's row takes it. (Arrow keys lose a step on a busy machine: the list opens with the pointer
// over the current unit, and a late entry of the pointer there selects it again.)
void ChooseUnits(ProgramUnderTest& p, const wxString& sUnits)
{
    p.ClickRibbonPage(3);
    wxChoice* pUnits = p.Window().GetRibbonControls().pForceUnits;
    ASSERT_NE(pUnits, nullptr);
    const int iTo = pUnits->FindString(sUnits);
    ASSERT_GE(iTo, 0);
    // A busy machine may still be placing the list when the click comes, which then picks
    // another row: the rigger looks and chooses again, as the test does, up to three times.
    for (int iTry = 0; iTry < 3 && pUnits->GetStringSelection() != sUnits; ++iTry)
    {
        p.ClickWindow(pUnits);
        ASSERT_TRUE(p.SettleUntil([] { return !ProgramUnderTest::ShownPopupRect().IsEmpty(); }));
        p.Settle(10);
        // The rows share the list's height evenly, but for a few pixels of frame.
        const wxRect rcList = ProgramUnderTest::ShownPopupRect();
        const int nRows = static_cast<int>(pUnits->GetCount());
        p.Click({rcList.x + rcList.width / 2, rcList.y + rcList.height * (2 * iTo + 1) / (2 * nRows)});
        p.SettleUntil([&] {
            return ProgramUnderTest::ShownPopupRect().IsEmpty() && pUnits->GetStringSelection() == sUnits;
        });
        p.SettleUntil([] { return ProgramUnderTest::ShownPopupRect().IsEmpty(); });
    }
    EXPECT_EQ(pUnits->GetStringSelection(), sUnits);
}

// The document's first item of that name.
CTool* FindItem(ProgramUnderTest& p, const wxString& sName)
{
    for (int i = 0; i < p.Doc().GetToolCount(); ++i)
        if (p.Doc().GetTool(i)->GetName(true) == sName)
            return p.Doc().GetTool(i);
    return nullptr;
}

// The line kvtool info prints for the item with the ID.
std::string InfoLine(const std::string& sInfo, int lID)
{
    const std::string sKey = " id=" + std::to_string(lID) + " ";
    const size_t at = sInfo.find(sKey);
    if (at == std::string::npos)
        return std::string();
    const size_t begin = sInfo.rfind('\n', at) + 1;
    return sInfo.substr(begin, sInfo.find('\n', at) - begin);
}

// The force kvtool calc prints for an item, in newtons; -1 when it prints none.
double CalcForce(const std::string& sCalc, int lID)
{
    const std::string sKey = "item id=" + std::to_string(lID) + " ";
    const size_t at = sCalc.find(sKey);
    if (at == std::string::npos)
        return -1;
    const size_t force = sCalc.find("force=", at);
    return force == std::string::npos ? -1 : std::atof(sCalc.c_str() + force + 6);
}

// A point of the drawing the rigger makes, laid out at 100% from the workspace window's top-left
// corner; a small screen shows it zoomed out.
wxPoint InWorkspace(ProgramUnderTest& p, int x, int y) { return p.DrawingPoint(x, y); }

// The size of that drawing: what the rigger zooms out to have room for on a small screen.
const wxSize kDrawingSize(900, 880);

// An empty spot of the drawing, clicked to give the workspace the keyboard: beside the Gear Finder
// where the finder, which stays up after a drag from it, covers the spot on a small screen.
wxPoint EmptySpot(ProgramUnderTest& p, int x, int y)
{
    wxPoint pt = InWorkspace(p, x, y);
    if (CGearFinderDlg* pFinder = p.GearFinder(); pFinder && pFinder->IsShown() && pFinder->GetScreenRect().Contains(pt))
        pt.x = pFinder->GetScreenRect().GetRight() + 40;
    return pt;
}

// A nudge of a few pixels of the drawing at 100%, on the screen at the zoom shown.
wxPoint Nudge(ProgramUnderTest& p, int dy) { return p.DrawingPoint(0, dy) - p.DrawingPoint(0, 0); }

} // namespace

TEST(FirstHour, ARiggerDrawsA3To1ZRigCalculatesItAndKeepsIt)
{
    auto& p = Program();
    ASSERT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    // A small screen is zoomed out to leave room for the whole rig.
    p.ZoomOutToFit(kDrawingSize);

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
    p.Click(EmptySpot(p, 700, 600));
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
    // Back to the workspace with a click on an empty spot, then the pulley is dragged.
    p.Click(EmptySpot(p, 800, 700));
    const wxPoint ptGrip = p.ItemOnScreen(pPulleyRun);
    p.DragInWorkspace(ptGrip, ptGrip + (p.LinkspotOnScreen(pBinerGrab, 0) - p.LinkspotOnScreen(pPulleyRun, 0)), pPulleyRun);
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
    p.DragInWorkspace(p.ItemOnScreen(fnTail(false)), p.ItemOnScreen(pTieIn), fnTail(false));
    // The other runs up through the grab, over the anchored pulley, down round the travelling
    // pulley and up to the hand.
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pGrab), fnTail(true));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pPulleyTop) + Nudge(p, 12), fnTail(true));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pPulleyRun) + Nudge(p, -12), fnTail(true));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pHand), fnTail(true));
    std::vector<CTool*> vOnRope;
    for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        vOnRope.push_back(pRope->m_aRopeConnection[i].m_pTool);
    EXPECT_EQ(vOnRope, (std::vector<CTool*>{pTieIn, pGrab, pPulleyTop, pPulleyRun, pHand}));
    // Nothing of the drags stays behind in the panes.
    EXPECT_FALSE(p.GearPane(GEAR_PANE_ICONS)->IsPreviewShown());
    EXPECT_FALSE(p.GearPane(GEAR_PANE_FOLDERS)->IsPreviewShown());
    p.Screenshot("e2e-z-rope");

    // --- The load's weight typed into the properties pane, in the pounds it shows ---
    p.Click(p.ItemOnScreen(pLoad));
    EXPECT_TRUE(pLoad->m_bSelected);
    ASSERT_TRUE(p.TypeIntoProperty(PROP_WEIGHT, "225"));
    EXPECT_EQ(p.PropertyText(PROP_WEIGHT), "225 lb");
    // The rows' names can be read: they have half the pane's width.
    wxPropertyGrid* pGrid = p.PropertiesPane()->GetGrid();
    EXPECT_GE(pGrid->GetSplitterPosition(), pGrid->GetClientSize().x * 2 / 5);
    EXPECT_NEAR(pLoad->m_dWeight, 225 * 4.4482216, 0.5);

    // --- Calculate Forces on the Forces page ---
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    p.Settle(30);
    EXPECT_TRUE(p.Doc().m_bForcesCalculated) << p.MessagesText();
    // The status bar's figures: three to one, the load's 225 lb the largest force.
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "3:1 Ratio");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "225 lb");
    EXPECT_TRUE(p.StatusText(SBP_SAFETY_FACTOR).EndsWith(" SF")) << p.StatusText(SBP_SAFETY_FACTOR);
    EXPECT_EQ(p.StatusText(SBP_GEAR_COUNT), "11 Items (1 selected)");
    // The labels: the load 225 lb, the anchor twice the pull, the hand a third of the load.
    EXPECT_EQ(LabelText(pLoad), "225 lb");
    EXPECT_EQ(LabelText(pAnchor), "150 lb");
    EXPECT_EQ(LabelText(pHand), "75 lb");
    const wxImage shot = p.Screenshot("e2e-z-calculated");
    EXPECT_GT(InkRightOf(p, shot, pLoad), 20);
    EXPECT_GT(InkRightOf(p, shot, pAnchor), 20);

    // --- Units: kilonewtons chosen in the Forces page's Units box ---
    ChooseUnits(p, "Kilonewtons");
    EXPECT_EQ(p.Frame().m_iForceDisplayUnits, UNITS_KN);
    EXPECT_EQ(LabelText(pLoad), "1 kN");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "1 kN");
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "3:1 Ratio");
    ChooseUnits(p, "Kilograms");
    EXPECT_EQ(LabelText(pLoad), "102 kg");
    p.Screenshot("e2e-z-kilograms");
    ChooseUnits(p, "Pounds");
    EXPECT_EQ(LabelText(pLoad), "225 lb");

    // --- Saved with Ctrl+S: an untitled document asks for its name ---
    const std::string sPath = p.WorkFile("z-rig.tqf");
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    p.Click(EmptySpot(p, 800, 700));
    p.Key('S', wxMOD_CONTROL);
    p.Settle(20);
    ASSERT_EQ(p.FileDialogsAsked(), std::vector<wxString>{"Save As"});
    EXPECT_EQ(p.Window().GetTitle(), "z-rig.tqf - Kelvane");
    EXPECT_FALSE(p.Doc().IsModified());
    // The file holds what was drawn: eleven items, the rope through its gear in order, the links.
    const kve2e::ToolRun info = p.KvToolInfo(sPath);
    ASSERT_EQ(info.iExit, 0) << info.sOutput;
    EXPECT_NE(info.sOutput.find(" items 11\n"), std::string::npos) << info.sOutput;
    std::string sRopeItems = "rope=";
    for (const CTool* pOn : vOnRope)
        sRopeItems += std::to_string(pOn->m_lID) + (pOn == vOnRope.back() ? "" : ",");
    EXPECT_NE(InfoLine(info.sOutput, pRope->m_lID).find(sRopeItems), std::string::npos) << info.sOutput;
    EXPECT_NE(InfoLine(info.sOutput, pBinerTop->m_lID).find("links="), std::string::npos) << info.sOutput;
    // The file calculates as the program did.
    const kve2e::ToolRun calc = p.KvToolCalc(sPath);
    ASSERT_EQ(calc.iExit, 0) << calc.sOutput;
    EXPECT_NE(calc.sOutput.find("solved yes"), std::string::npos) << calc.sOutput;
    EXPECT_NE(calc.sOutput.find("figures ma=3.0 "), std::string::npos) << calc.sOutput;
    EXPECT_NEAR(CalcForce(calc.sOutput, pLoad->m_lID), 225 * 4.4482216, 1.0) << calc.sOutput;
    EXPECT_NEAR(CalcForce(calc.sOutput, pHand->m_lID), 75 * 4.4482216, 1.0) << calc.sOutput;

    // --- Closed from the File page, then opened again with Ctrl+O ---
    ASSERT_TRUE(p.ClickRibbonCommand(ID_FILE_CLOSE));
    EXPECT_EQ(p.Doc().GetToolCount(), 0);
    EXPECT_EQ(p.Window().GetTitle(), "Untitled - Kelvane");
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    p.Click(EmptySpot(p, 800, 700));
    p.Key('O', wxMOD_CONTROL);
    p.Settle(20);
    EXPECT_EQ(p.FileDialogsAsked().size(), 2u);
    EXPECT_EQ(p.Window().GetTitle(), "z-rig.tqf - Kelvane");
    ASSERT_EQ(p.Doc().GetToolCount(), 11);
    pLoad = FindItem(p, "Load");
    ASSERT_NE(pLoad, nullptr);
    EXPECT_NEAR(pLoad->m_dWeight, 225 * 4.4482216, 0.5);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    p.Settle(30);
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "3:1 Ratio");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "225 lb");
    p.Screenshot("e2e-z-reopened");

    // --- Undo and redo: the load deleted with the Delete key comes back with Ctrl+Z ---
    p.Click(p.ItemOnScreen(pLoad));
    ASSERT_TRUE(pLoad->m_bSelected);
    p.Key(WXK_DELETE);
    EXPECT_EQ(p.Doc().GetToolCount(), 10);
    EXPECT_EQ(FindItem(p, "Load"), nullptr);
    p.Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(p.Doc().GetToolCount(), 11);
    pLoad = FindItem(p, "Load");
    ASSERT_NE(pLoad, nullptr);
    EXPECT_EQ(pLoad->m_oLinkspots.GetLinkCount(), 1);
    p.Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(p.Doc().GetToolCount(), 10);
    EXPECT_EQ(FindItem(p, "Load"), nullptr);
    // And back once more through the ribbon's Undo, and calculated again.
    ASSERT_TRUE(p.ClickRibbonCommand(ID_EDIT_UNDO));
    EXPECT_EQ(p.Doc().GetToolCount(), 11);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    p.Settle(30);
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "3:1 Ratio");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "225 lb");
    p.Screenshot("e2e-z-undone");

    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(FirstHour, ARiggerDrawsA2To1HaulInKilograms)
{
    auto& p = Program();
    ASSERT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    // A small screen is zoomed out to leave room for the whole rig.
    p.ZoomOutToFit(kDrawingSize);
    // Kilograms first: the weight is typed in the unit the rigger works in.
    ChooseUnits(p, "Kilograms");

    // --- The anchor with a carabiner, and the rope's tie-in knot turned to hang below it ---
    const int iBiner = p.GearIndex("steel carabiner");
    CTool* pAnchor = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, p.GearIndex("anchor bolt")), InWorkspace(p, 300, 80));
    ASSERT_NE(pAnchor, nullptr);
    CTool* pBiner = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iBiner), p.LinkspotOnScreen(pAnchor, 0), 0);
    ASSERT_NE(pBiner, nullptr);
    CTool* pKnot = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, p.GearIndex("figure-eight loop")), InWorkspace(p, 700, 300));
    ASSERT_NE(pKnot, nullptr);
    ASSERT_TRUE(p.TypeIntoProperty(PROP_ROTATION, "180"));
    p.Click(EmptySpot(p, 800, 700));
    wxPoint ptGrip = p.ItemOnScreen(pKnot);
    p.DragInWorkspace(ptGrip, ptGrip + (p.LinkspotOnScreen(pBiner, 1) - p.LinkspotOnScreen(pKnot, 0)), pKnot);
    EXPECT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 2);

    // --- The load with a carabiner and the pulley it hangs from, turned so its ropes run up ---
    CTool* pLoad = p.DragGearIn(GearRow(p, GEAR_PANE_FOLDERS, p.GearIndex("load")), InWorkspace(p, 420, 760));
    ASSERT_NE(pLoad, nullptr);
    ASSERT_TRUE(p.TypeIntoProperty(PROP_WEIGHT, "100"));
    EXPECT_EQ(p.PropertyText(PROP_WEIGHT), "100 kg");
    CTool* pBinerLoad = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iBiner), p.LinkspotOnScreen(pLoad, 0), 1);
    ASSERT_NE(pBinerLoad, nullptr);
    CTool* pPulley = p.DragGearIn(GearRow(p, GEAR_PANE_FOLDERS, p.GearIndex("single pulley")), InWorkspace(p, 700, 500));
    ASSERT_NE(pPulley, nullptr);
    ASSERT_TRUE(p.TypeIntoProperty(PROP_ROTATION, "180"));
    p.Click(EmptySpot(p, 800, 700));
    ptGrip = p.ItemOnScreen(pPulley);
    p.DragInWorkspace(ptGrip, ptGrip + (p.LinkspotOnScreen(pBinerLoad, 0) - p.LinkspotOnScreen(pPulley, 0)), pPulley);
    EXPECT_EQ(pBinerLoad->m_oLinkspots.GetLinkCount(), 2) << p.LinkspotOnScreen(pBinerLoad, 0).x << "," << p.LinkspotOnScreen(pBinerLoad, 0).y << " " << p.LinkspotOnScreen(pPulley, 0).x << "," << p.LinkspotOnScreen(pPulley, 0).y << " grip " << ptGrip.x << "," << ptGrip.y;
    CTool* pHand = p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, p.GearIndex("hand winch")), InWorkspace(p, 560, 100));
    ASSERT_NE(pHand, nullptr);

    // --- The rope from the knot down round the pulley and up to the hand ---
    const int iRope = p.GearIndexWhere([](const CTool* pTool) { return pTool->IsRoundRope(); });
    auto* pRope = dynamic_cast<CRope*>(p.DragGearIn(GearRow(p, GEAR_PANE_ICONS, iRope), InWorkspace(p, 150, 450)));
    ASSERT_NE(pRope, nullptr);
    ASSERT_EQ(pRope->m_iToolsOnRope, 2);
    auto fnTail = [pRope](bool bLast) {
        return pRope->m_aRopeConnection[bLast ? pRope->m_iToolsOnRope - 1 : 0].m_pTool;
    };
    p.DragInWorkspace(p.ItemOnScreen(fnTail(false)), p.ItemOnScreen(pKnot), fnTail(false));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pPulley) + Nudge(p, -12), fnTail(true));
    p.DragInWorkspace(p.ItemOnScreen(fnTail(true)), p.ItemOnScreen(pHand), fnTail(true));
    std::vector<CTool*> vOnRope;
    for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        vOnRope.push_back(pRope->m_aRopeConnection[i].m_pTool);
    EXPECT_EQ(vOnRope, (std::vector<CTool*>{pKnot, pPulley, pHand}));

    // --- Calculated with F9's ribbon button: two to one, the hand holds half the load ---
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    p.Settle(30);
    EXPECT_TRUE(p.Doc().m_bForcesCalculated) << p.MessagesText();
    EXPECT_EQ(p.StatusText(SBP_MECHANICAL_ADVANTAGE), "2:1 Ratio");
    EXPECT_EQ(p.StatusText(SBP_MAXIMUM_FORCE), "100 kg");
    EXPECT_EQ(LabelText(pLoad), "100 kg");
    EXPECT_EQ(LabelText(pHand), "50 kg");
    EXPECT_EQ(LabelText(pAnchor), "50 kg");
    const wxImage shot = p.Screenshot("e2e-haul-2to1");
    EXPECT_GT(InkRightOf(p, shot, pHand), 20);

    // Saved through Save As on the File page; kvtool calculates the file to the same figures.
    const std::string sPath = p.WorkFile("haul.tqf");
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    // The button opens its menu; "Save as Kelvane File" is taken by its underlined letter.
    p.AnswerMenu({'k'});
    ASSERT_TRUE(p.ClickRibbonCommand(ID_FILE_SAVE_AS));
    p.Settle(20);
    EXPECT_EQ(p.FileDialogsAsked(), std::vector<wxString>{"Save As"});
    EXPECT_EQ(p.Window().GetTitle(), "haul.tqf - Kelvane");
    const kve2e::ToolRun calc = p.KvToolCalc(sPath);
    ASSERT_EQ(calc.iExit, 0) << calc.sOutput;
    EXPECT_NE(calc.sOutput.find("solved yes"), std::string::npos) << calc.sOutput;
    EXPECT_NE(calc.sOutput.find("figures ma=2.0 "), std::string::npos) << calc.sOutput;
    EXPECT_NEAR(CalcForce(calc.sOutput, pHand->m_lID), 490.5, 1.0) << calc.sOutput;
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
