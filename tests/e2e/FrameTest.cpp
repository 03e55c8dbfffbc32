// The frame as a user meets it: the default layout, the ribbon's label and zoom-box buttons that
// show which one is on, the side panes with every toolbar button in view and gear names uncut,
// the old menu keys, a calculation that any key offers to cancel, and the reset of the panes to
// the right.
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/StatusBarModel.h"
#include "app/wx/ZoomDialog.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "items/Tool.h"
#include "platform/KindCast.h"
#include "rendering/Box.h"
#include "view/ToskerView.h"
#include "app/ToskerApp.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <X11/keysym.h>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// The mean brightness of a screen rectangle in a screenshot of the frame.
double Brightness(ProgramUnderTest& p, const wxImage& shot, const wxRect& rcScreen)
{
    const wxPoint origin = p.Window().GetScreenPosition();
    double dSum = 0;
    int n = 0;
    for (int y = rcScreen.y; y < rcScreen.GetBottom(); ++y)
        for (int x = rcScreen.x; x < rcScreen.GetRight(); ++x)
        {
            const int fx = x - origin.x;
            const int fy = y - origin.y;
            if (fx < 0 || fy < 0 || fx >= shot.GetWidth() || fy >= shot.GetHeight())
                continue;
            dSum += shot.GetRed(fx, fy) + shot.GetGreen(fx, fy) + shot.GetBlue(fx, fy);
            ++n;
        }
    return n ? dSum / (3.0 * n) : -1;
}

wxToolBar* ToolBarOf(wxWindow* pWindow)
{
    for (wxWindow* pChild : pWindow->GetChildren())
    {
        if (auto* p = KindCast<wxToolBar>(pChild))
            return p;
        if (wxToolBar* p = ToolBarOf(pChild))
            return p;
    }
    return nullptr;
}

bool IsKeySequenceTipShown(ProgramUnderTest& p)
{
    for (wxWindow* pChild : p.Window().GetChildren())
        if (KindCast<wxPopupWindow>(pChild) && pChild->IsShown())
            return true;
    return false;
}

} // namespace

TEST(Frame, TheDefaultLayoutShowsEveryPaneButtonAndWholeGearNames)
{
    auto& p = Program();
    // The layout a first start makes, in a 1600 x 1000 window.
    p.Window().SetSize(0, 0, 1600, 1000);
    p.Settle(30);
    p.Screenshot("e2e-frame-1600x1000");

    // Every side pane's toolbar has room for all its buttons: none waits behind the overflow arrow.
    const char* const shown[] = {"GearPaneIcons", "GearPaneTree", "Properties", "Snippets"};
    for (const char* sName : shown)
    {
        wxWindow* pPane = p.Window().GetPane(sName);
        ASSERT_NE(pPane, nullptr) << sName;
        EXPECT_TRUE(pPane->IsShownOnScreen()) << sName;
        wxToolBar* pToolBar = ToolBarOf(pPane);
        ASSERT_NE(pToolBar, nullptr) << sName;
        EXPECT_LE(pToolBar->GetBestSize().x, pToolBar->GetSize().x) << sName;
        EXPECT_LE(pToolBar->GetSize().x, pPane->GetSize().x) << sName;
    }

    // The longest gear names stand whole in the folder pane.
    CGearPaneWindow* pFolders = p.GearPane(GEAR_PANE_FOLDERS);
    ASSERT_NE(pFolders, nullptr);
    wxTreeCtrl* pTree = pFolders->GetTree();
    ASSERT_NE(pTree, nullptr);
    wxTreeItemId found;
    std::vector<wxTreeItemId> stack{pTree->GetRootItem()};
    while (!stack.empty() && !found.IsOk())
    {
        const wxTreeItemId id = stack.back();
        stack.pop_back();
        if (!id.IsOk())
            continue;
        if (pTree->GetItemText(id) == "Arrow (customizable)")
            found = id;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = pTree->GetFirstChild(id, cookie); c.IsOk(); c = pTree->GetNextChild(id, cookie))
            stack.push_back(c);
    }
    ASSERT_TRUE(found.IsOk());
    pTree->EnsureVisible(found);
    p.Settle(5);
    wxRect rcText;
    ASSERT_TRUE(pTree->GetBoundingRect(found, rcText, true));
    EXPECT_LE(rcText.GetRight(), pTree->GetClientSize().x) << rcText.GetRight();
    p.Screenshot("e2e-gear-folders-arrow", pFolders);
    pTree->CollapseAll();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(Frame, TheLabelAndZoomBoxButtonsShowWhichIsOn)
{
    auto& p = Program();
    const std::string sDocument = p.WorkFile("haul.tqf");
    ASSERT_TRUE(p.BuildScene("haul-2to1.txt", sDocument));
    theApp.OpenDocumentFile(sDocument);
    p.Settle();
    ASSERT_GT(p.Doc().GetToolCount(), 0);

    const wxRect rcNone = p.RibbonButtonRect(ID_LABELS_NONE);
    const wxRect rcMain = p.RibbonButtonRect(ID_LABELS_MAIN);
    ASSERT_FALSE(rcNone.IsEmpty());
    ASSERT_EQ(p.Frame().m_iForceLabelWhat, 1);
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
    const wxImage before = p.Screenshot("e2e-labels-main-on");
    const double dNoneOff = Brightness(p, before, rcNone);
    const double dMainOn = Brightness(p, before, rcMain);

    ASSERT_TRUE(p.ClickRibbonCommand(ID_LABELS_NONE));
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
    EXPECT_EQ(p.Frame().m_iForceLabelWhat, 2);
    const wxImage after = p.Screenshot("e2e-labels-none-on");
    // The button pressed stays pressed, the one that was on comes up.
    EXPECT_GT(std::abs(Brightness(p, after, rcNone) - dNoneOff), 2.0);
    EXPECT_GT(std::abs(Brightness(p, after, rcMain) - dMainOn), 2.0);
    EXPECT_NEAR(Brightness(p, after, rcNone), dMainOn, 8.0);

    // Zoom Box stays pressed while the box is armed, and comes up when it is cancelled.
    const wxRect rcZoomBox = p.RibbonButtonRect(ID_ZOOM_BOX);
    ASSERT_FALSE(rcZoomBox.IsEmpty());
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
    const double dOff = Brightness(p, p.Screenshot("e2e-zoom-box"), rcZoomBox);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_ZOOM_BOX));
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
    EXPECT_TRUE(p.Window().IsWindowCommandChecked(ID_ZOOM_BOX));
    const double dOn = Brightness(p, p.Screenshot("e2e-zoom-box-on"), rcZoomBox);
    EXPECT_GT(std::abs(dOn - dOff), 2.0);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_ZOOM_BOX));
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
    EXPECT_FALSE(p.Window().IsWindowCommandChecked(ID_ZOOM_BOX));
    EXPECT_NEAR(Brightness(p, p.Screenshot("e2e-zoom-box"), rcZoomBox), dOff, 2.0);

    // The properties pane of a selected item, at the pane's opening width.
    p.Click(p.ItemOnScreen(p.Doc().GetTool(p.Doc().GetToolCount() - 1)));
    p.Settle(20);
    p.Screenshot("e2e-properties-pane", p.Window().GetPane("Properties"));
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

namespace {

// Where the text of a properties row's name ends on the screen: the first dark pixel of the row's
// name cell plus the width the name's text takes in the grid's font; -1 when nothing is drawn.
int NameTextEnd(const wxImage& shot, wxPropertyGrid* pGrid, wxPGProperty* pRow, int* piInkRight)
{
    const wxRect rcLogical = pGrid->GetPropertyRect(pRow, pRow);
    int x = 0, y = 0;
    pGrid->CalcScrolledPosition(rcLogical.x, rcLogical.y, &x, &y);
    const int iSplitter = pGrid->GetSplitterPosition();
    int iFirst = -1;
    *piInkRight = -1;
    for (int yy = y + 2; yy < y + rcLogical.height - 2 && yy < shot.GetHeight(); ++yy)
        for (int xx = pGrid->GetMarginWidth(); xx < iSplitter - 1 && xx < shot.GetWidth(); ++xx)
        {
            const int iMax = std::max({shot.GetRed(xx, yy), shot.GetGreen(xx, yy), shot.GetBlue(xx, yy)});
            if (iMax >= 170)
                continue;
            if (iFirst < 0 || xx < iFirst)
                iFirst = xx;
            *piInkRight = std::max(*piInkRight, xx);
        }
    if (iFirst < 0)
        return -1;
    wxClientDC dc(pGrid);
    dc.SetFont(pGrid->GetFont());
    return iFirst + dc.GetTextExtent(pRow->GetLabel()).x;
}

// A point of an item's picture on the screen where no other item lies, so that a click there
// selects it without the item-choice menu; the centre when there is none.
wxPoint PlainPointOf(ProgramUnderTest& p, const CTool* pItem)
{
    CBox box;
    pItem->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    const CRect rc = box.GetBoundingRect();
    const int iIndex = p.Doc().GetIndexFromID(pItem->m_lID, true, false);
    for (int iy = 1; iy < 8; ++iy)
        for (int ix = 1; ix < 8; ++ix)
        {
            const CPoint pt(rc.left + (rc.right - rc.left) * ix / 8, rc.top + (rc.bottom - rc.top) * iy / 8);
            bool bAmbiguous = true;
            if (p.View().HitTest(pt, -1, false, nullptr, false, &bAmbiguous, nullptr) == iIndex && !bAmbiguous)
                return p.Workspace()->ClientToScreen(wxPoint(pt.x, pt.y));
        }
    return p.ItemOnScreen(pItem);
}

} // namespace

// The ribbon's Zoom opens the zoom dialog over the frame: a typed percent with OK is the
// document's zoom, shown on the status bar; with Cancel the zoom before it comes back.
TEST(Frame, TheZoomDialogKeepsATypedPercentOnOkAndPutsTheZoomBackOnCancel)
{
    auto& p = Program();
    const std::string sDocument = p.WorkFile("zoom.tqf");
    ASSERT_TRUE(p.BuildScene("haul-2to1.txt", sDocument));
    theApp.OpenDocumentFile(sDocument);
    p.Settle();
    ASSERT_GT(p.Doc().GetToolCount(), 0);
    const int iBefore = p.Doc().m_iZoomPercent;
    const struct
    {
        const char* sTyped;
        bool bOk;
        int iZoomAfter;   // 0: the zoom before the dialog
    } kRows[] = {
        {"250", true, 250},
        {"60", false, 0},
    };
    int iExpected = iBefore;
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(row.sTyped);
        bool bShown = false;
        p.AnswerDialogWith("Zoom", [&](const kve2e::ShownDialog& d) {
            auto* pDialog = dynamic_cast<CZoomDialog*>(d.pDialog);
            ASSERT_NE(pDialog, nullptr);
            bShown = true;
            wxTextCtrl* pBox = pDialog->GetPercentBox();
            p.ClickWindow(pBox);
            pBox->SelectAll();
            p.Type(row.sTyped);
            p.Settle(5);
            p.ClickWindow(pDialog->FindWindow(row.bOk ? wxID_OK : wxID_CANCEL));
        });
        ASSERT_TRUE(p.ClickRibbonCommand(ID_ZOOM_DIALOG));
        ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
        EXPECT_TRUE(bShown);
        if (row.iZoomAfter)
            iExpected = row.iZoomAfter;
        EXPECT_EQ(p.Doc().m_iZoomPercent, iExpected);
        EXPECT_EQ(p.Frame().GetStatusBarModel().m_asText[SBP_ZOOM], wxString::Format("%d%%", iExpected));
    }
    EXPECT_NE(iBefore, 250);
}

TEST(Frame, ThePropertiesPaneShowsEveryNameWholeAtItsOpeningWidth)
{
    auto& p = Program();
    const std::string sDocument = p.WorkFile("z rig.tqf");
    ASSERT_TRUE(p.BuildScene("haul-3to1-z.txt", sDocument));
    theApp.OpenDocumentFile(sDocument);
    p.Settle();
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    ASSERT_TRUE(p.SettleUntil([&] { return p.Doc().m_bForcesCalculated; })) << p.MessagesText();
    CPropertiesPaneWindow* pPane = p.PropertiesPane();
    ASSERT_NE(pPane, nullptr);
    wxPropertyGrid* pGrid = pPane->GetGrid();

    // The puller (its pull/release rows among them) and a pulley, each selected as a user does.
    for (const wxString& sKind : {wxString("Winch"), wxString("Pulley")})
    {
        CTool* pItem = nullptr;
        for (int i = 0; i < p.Doc().GetToolCount() && !pItem; ++i)
            if (p.Doc().GetTool(i)->GetName(true).Contains(sKind))
                pItem = p.Doc().GetTool(i);
        ASSERT_NE(pItem, nullptr) << sKind;
        const auto shown = [&] {
            wxPGProperty* pSafety = pPane->GetProperty(PROP_SAFETY_FACTOR);
            return pItem->m_bSelected && pSafety && pSafety->IsVisible();
        };
        // Clicked again when a busy machine lost the first click, as a user clicks again.
        for (int i = 0; i < 3 && !pItem->m_bSelected; ++i)
        {
            p.Click(PlainPointOf(p, pItem));
            p.SettleUntil([pItem] { return pItem->m_bSelected; }, 2000);
        }
        ASSERT_TRUE(p.SettleUntil(shown)) << sKind;
        p.Settle(10);
        // The names' column is what its longest name needs: the values keep the rest.
        EXPECT_GE(pGrid->GetClientSize().x - pGrid->GetSplitterPosition(), 60) << sKind;

        int nRows = 0;
        bool bSafetyFactor = false;
        for (wxPropertyGridIterator it = pGrid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
        {
            wxPGProperty* pRow = *it;
            if (pRow->IsCategory())
                continue;
            pGrid->EnsureVisible(pRow);
            const wxImage shot = p.Screenshot("e2e-properties-names", pGrid);
            int iInkRight = -1;
            const int iEnd = NameTextEnd(shot, pGrid, pRow, &iInkRight);
            ASSERT_GT(iEnd, 0) << pRow->GetLabel();
            // The whole text stands left of the splitter, with the cell's own space before it.
            EXPECT_LT(iEnd, pGrid->GetSplitterPosition()) << sKind << ": " << pRow->GetLabel();
            EXPECT_LT(iInkRight, pGrid->GetSplitterPosition() - 2) << sKind << ": " << pRow->GetLabel();
            bSafetyFactor |= pRow->GetLabel() == "Safety Factor";
            ++nRows;
        }
        EXPECT_GT(nRows, 8) << sKind;
        EXPECT_TRUE(bSafetyFactor) << sKind;
    }
    pGrid->Scroll(0, 0);
    p.Screenshot("e2e-properties-pane-names", pPane);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(Frame, AStrayLetterEndsAnAltSequenceAndOpensNoGearFinder)
{
    auto& p = Program();
    // A click in the workspace gives it the keyboard (as a window manager would).
    p.Click(p.Workspace()->GetScreenRect().GetTopLeft() + wxPoint(200, 200));
    p.Workspace()->SetFocus();
    p.Settle();
    ASSERT_EQ(wxWindow::FindFocus(), p.Workspace());
    p.Key('e', wxMOD_ALT);
    EXPECT_TRUE(IsKeySequenceTipShown(p));
    p.Key('x');
    p.Settle(20);
    EXPECT_FALSE(IsKeySequenceTipShown(p));
    EXPECT_TRUE(p.GearFinder() == nullptr || !p.GearFinder()->IsShown());
    EXPECT_TRUE(p.ShownDialogs().empty());

    // A letter alone still opens the Gear Finder with it; Escape closes the finder.
    p.AnswerDialog("Gear Finder", WXK_ESCAPE);
    p.Key('x');
    EXPECT_TRUE(p.WaitForAnswers());

    // A right click ends a sequence too; its menu is closed with Escape, which the menu takes.
    p.Workspace()->SetFocus();
    p.Key('v', wxMOD_ALT);
    EXPECT_TRUE(IsKeySequenceTipShown(p));
    p.AnswerMenu({WXK_ESCAPE});
    p.RightClick(p.Workspace()->GetScreenRect().GetTopLeft() + wxPoint(200, 200));
    EXPECT_TRUE(p.WaitForAnswers());
    EXPECT_FALSE(IsKeySequenceTipShown(p));
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

// The program has just started: the click that opens the calculation's way may land on the splash
// (still up for its two seconds), which hides the workspace. The keyboard has to follow to
// whichever window stands in the centre, or the toolkit drops the Escape before any window sees
// it.
TEST(Frame, EscapeDuringACalculationAsksWhetherToCancelIt)
{
    auto& p = Program();
    const std::string sDocument = p.WorkFile("z rig.tqf");
    ASSERT_TRUE(p.BuildScene("haul-3to1-z.txt", sDocument));
    theApp.OpenDocumentFile(sDocument);
    p.Settle();
    p.Click(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
    p.Settle();
    // The user presses Escape as the calculation starts; No lets it go on to its end.
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    p.KeyOnTheServer(XK_Escape);
    p.Window().RunCommand(ID_CALCULATE_FORCES);
    EXPECT_TRUE(p.WaitForAnswers());
    bool bAsked = false;
    for (const kve2e::AskedMessage& m : p.Messages())
        bAsked |= m.sText == "Cancel calculations?";
    EXPECT_TRUE(bAsked) << p.MessagesText();
    EXPECT_TRUE(p.Doc().m_bForcesCalculated);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(Frame, ResetPanesToTheRightKeepsEveryPaneShownThere)
{
    auto& p = Program();
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    CGearPaneWindow* pFolders = p.GearPane(GEAR_PANE_FOLDERS);
    ASSERT_NE(pIcons, nullptr);
    ASSERT_NE(pFolders, nullptr);
    // The user had large icons and an open folder.
    pIcons->GetPane().RunCommand(ID_GP_LARGE_ICONS);
    pFolders->GetTree()->ExpandAll();
    p.Settle();

    // View > Reset Panes, from the arrow of its button: Panes on Right.
    const wxRect rc = p.RibbonButtonRect(ID_PANES_SIDES);
    ASSERT_FALSE(rc.IsEmpty());
    p.AnswerMenu({'g'});
    p.Click(wxPoint(rc.x + rc.width / 2, rc.GetBottom() - 6));
    EXPECT_TRUE(p.WaitForAnswers());
    p.Settle(20);
    p.Screenshot("e2e-panes-right");

    const char* const names[] = {"GearPaneIcons", "GearPaneTree", "Properties", "Snippets"};
    const int commands[] = {ID_PANE_ICONS, ID_PANE_FOLDERS, ID_PANE_PROPERTIES, ID_PANE_SNIPPETS};
    const wxRect rcWorkspace = p.Workspace()->GetScreenRect();
    for (int i = 0; i < 4; ++i)
    {
        wxWindow* pPane = p.Window().GetPane(names[i]);
        EXPECT_TRUE(pPane->IsShownOnScreen()) << names[i];
        EXPECT_GE(pPane->GetScreenRect().x, rcWorkspace.GetRight()) << names[i];
        EXPECT_TRUE(p.Window().IsWindowCommandChecked(commands[i])) << names[i];
    }
    EXPECT_FALSE(p.Window().GetPane("Selection")->IsShownOnScreen());
    // The icon pane shows small icons again and the folder tree is closed.
    EXPECT_EQ(pIcons->GetPane().GetListStyle(), GEAR_LIST_SMALL_ICONS);
    wxTreeCtrl* pTree = pFolders->GetTree();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = pTree->GetFirstChild(pTree->GetRootItem(), cookie); c.IsOk();
         c = pTree->GetNextChild(pTree->GetRootItem(), cookie))
        EXPECT_FALSE(pTree->IsExpanded(c)) << pTree->GetItemText(c);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
