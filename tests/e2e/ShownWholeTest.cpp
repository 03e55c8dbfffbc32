// What the ribbon, the panes and the smaller windows show, measured on the screen in the layout a
// first start makes at 1600 x 1000: texts stand whole in their boxes and cells, buttons that stand
// for a state look pressed while it is on, the lists gear is dragged from show the hands, and the
// windows that change their contents as the user works keep them in view.
#include "e2e/OutputsSteps.h"
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/StatusBarModel.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/RopeLengthDialog.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearIconGrid.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/KindCast.h"
#include "view/ToskerView.h"
#include "view/ViewCursors.h"
#include "view/wx/CursorService.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// The layout a first start makes, in the window size the measures are taken at.
void DefaultLayout(ProgramUnderTest& p)
{
    p.Window().SetSize(0, 0, 1600, 1000);
    p.Settle(30);
}

void OpenScene(ProgramUnderTest& p, const char* sScene)
{
    const std::string sPath = p.WorkFile("scene.tqf");
    ASSERT_TRUE(p.BuildScene(sScene, sPath));
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    p.Key('O', wxMOD_CONTROL);
    ASSERT_TRUE(p.SettleUntil([&p] { return p.Doc().GetToolCount() > 3; }));
    p.Settle(20);
}

// The mean brightness (0 to 255) of a screen rectangle in a shot of the frame.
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

// Clicks an item until it is selected, as a user clicks again when the first click went to
// bringing the window forward.
void ClickToSelect(ProgramUnderTest& p, CTool* pTool)
{
    for (int i = 0; i < 3; ++i)
    {
        p.Click(p.ItemOnScreen(pTool));
        if (p.SettleUntil([pTool] { return pTool->m_bSelected; }, 2000))
            return;
    }
    ADD_FAILURE() << "the item was not selected";
}

// The toolbar of a pane.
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

// Moves the pointer off the ribbon, so that no button is drawn hot.
void RestPointer(ProgramUnderTest& p)
{
    p.MoveTo(p.Workspace()->GetScreenRect().GetBottomRight() - wxPoint(40, 40));
    p.Settle(10);
}

} // namespace

TEST(ShownWhole, TheForcesBoxesShowTheirValuesWhole)
{
    auto& p = Program();
    DefaultLayout(p);
    p.ClickRibbonPage(3);
    p.Settle(10);
    const CRibbonControls& controls = p.Window().GetRibbonControls();
    wxTextCtrl* pSafety = controls.pSafetyFactor;
    wxChoice* pUnits = controls.pForceUnits;
    ASSERT_NE(pSafety, nullptr);
    ASSERT_NE(pUnits, nullptr);

    // The largest factor the box takes, typed as a user types it, comes back as the box shows it.
    p.Click(ProgramUnderTest::CentreOf(pSafety));
    p.Key('A', wxMOD_CONTROL);
    p.Type("100");
    p.Key(WXK_RETURN);
    p.Settle(10);
    EXPECT_EQ(pSafety->GetValue(), "100.0");
    p.Screenshot("shows-safety-factor", pSafety->GetParent());
    // The text with the theme's frame and padding around it fits the box as it stands.
    const int iSafetyNeeds = pSafety->GetSizeFromTextSize(pSafety->GetTextExtent(pSafety->GetValue())).x;
    EXPECT_LE(iSafetyNeeds, pSafety->GetSize().x) << pSafety->GetSize().x;

    // Every unit the box offers fits beside its arrow; "Kilonewtons" is the longest.
    for (unsigned i = 0; i < pUnits->GetCount(); ++i)
    {
        const int iNeeds = pUnits->GetSizeFromTextSize(pUnits->GetTextExtent(pUnits->GetString(i))).x;
        EXPECT_LE(iNeeds, pUnits->GetSize().x) << pUnits->GetString(i) << " in " << pUnits->GetSize().x;
    }
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(ShownWhole, AutoArrangeStaysPressedWhileItIsOn)
{
    auto& p = Program();
    OpenScene(p, "haul-2to1.txt");
    const wxRect rcButton = p.RibbonButtonRect(ID_AUTO_ARRANGE);
    ASSERT_FALSE(rcButton.IsEmpty());
    // A gear brought to the front puts the drawing order in the user's hands: Auto Arrange is off.
    CTool* pGear = nullptr;
    for (int i = 0; i < p.Doc().GetToolCount() && !pGear; ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->IsAddin())
            pGear = pTool;
    ASSERT_NE(pGear, nullptr);
    // Zoomed to fit (F5), so that the gear is on a small screen too.
    p.Workspace()->SetFocus();
    p.Key(WXK_F5);
    const wxRect rcWork = p.Workspace()->GetScreenRect();
    ASSERT_TRUE(p.SettleUntil([&] { return rcWork.Contains(p.ItemOnScreen(pGear)); }));
    p.SettleItem(pGear);
    ClickToSelect(p, pGear);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_BRING_TO_FRONT));
    RestPointer(p);
    ASSERT_FALSE(p.Doc().m_bAutoArrange);
    EXPECT_FALSE(p.Window().IsWindowCommandChecked(ID_AUTO_ARRANGE));
    const double dOff = Brightness(p, p.Screenshot("shows-auto-arrange-off"), rcButton);

    ASSERT_TRUE(p.ClickRibbonCommand(ID_AUTO_ARRANGE));
    RestPointer(p);
    ASSERT_TRUE(p.Doc().m_bAutoArrange);
    EXPECT_TRUE(p.Window().IsWindowCommandChecked(ID_AUTO_ARRANGE));
    const double dOn = Brightness(p, p.Screenshot("shows-auto-arrange-on"), rcButton);
    EXPECT_GT(std::abs(dOn - dOff), 2.0) << dOn << " against " << dOff;
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

namespace {

CSnippetPaneWindow* SnippetPane(ProgramUnderTest& p)
{
    return dynamic_cast<CSnippetPaneWindow*>(p.Window().GetPane("Snippets"));
}

// The opened scene saved as a snippet through the pane's button, and a copy of it under a second
// name: the pane lists both.
void SaveTwoSnippets(ProgramUnderTest& p)
{
    CSnippetPaneWindow* pPane = SnippetPane(p);
    ASSERT_NE(pPane, nullptr);
    if (!pPane->IsShownOnScreen())
        ASSERT_TRUE(p.ClickRibbonCommand(ID_PANE_SNIPPETS));
    const wxRect rcWork = p.Workspace()->GetScreenRect();
    p.Click(wxPoint(rcWork.GetRight() - 30, rcWork.GetBottom() - 30));
    p.Key('A', wxMOD_CONTROL);
    p.AnswerDialogWith("Save Snippet", [&p](const kve2e::ShownDialog&) {
        p.Type("First haul");
        p.Key(WXK_RETURN);
    });
    const wxPoint ptSave = kve2e::ToolOnScreen(pPane->GetToolBar(), ID_SNIPPET_SAVE);
    ASSERT_NE(ptSave, wxDefaultPosition);
    p.Click(ptSave);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    std::filesystem::copy_file(p.GearFolder() / "First haul.kqn", p.GearFolder() / "Second haul.kqn");
    pPane->ReloadSnippets(wxString());
    p.Settle();
    ASSERT_EQ(pPane->GetListBox()->GetCount(), 2u);
}

} // namespace

TEST(ShownWhole, PanesOnRightLeaveTheSnippetsRoomForRows)
{
    auto& p = Program();
    DefaultLayout(p);
    OpenScene(p, "haul-2to1.txt");
    SaveTwoSnippets(p);

    // View > Reset Panes, from the arrow of its button: Panes on Right.
    const wxRect rc = p.RibbonButtonRect(ID_PANES_SIDES);
    ASSERT_FALSE(rc.IsEmpty());
    p.AnswerMenu({'g'});
    p.Click(wxPoint(rc.x + rc.width / 2, rc.GetBottom() - 6));
    ASSERT_TRUE(p.WaitForAnswers());
    p.Settle(30);
    p.Screenshot("shows-panes-right");

    // The second snippet shows under the first, in the list's own room.
    wxListBox* pList = SnippetPane(p)->GetListBox();
    ASSERT_TRUE(pList->IsShownOnScreen());
    const int iHeight = pList->GetClientSize().y;
    int iSecondRowFrom = -1;
    for (int y = 0; y < iHeight && iSecondRowFrom < 0; ++y)
        if (pList->HitTest(wxPoint(10, y)) == 1)
            iSecondRowFrom = y;
    ASSERT_GT(iSecondRowFrom, 0) << iHeight;
    // The whole of it: as tall below its top as the first row is.
    EXPECT_LE(2 * iSecondRowFrom, iHeight) << iHeight;
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(ShownWhole, LargeIconsShowNamesOnTwoLines)
{
    auto& p = Program();
    DefaultLayout(p);
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    const wxPoint ptLarge = kve2e::ToolOnScreen(ToolBarOf(pIcons), ID_GP_LARGE_ICONS);
    ASSERT_NE(ptLarge, wxDefaultPosition);
    p.Click(ptLarge);
    p.Settle(20);
    CGearIconGrid* pGrid = pIcons->GetIconGrid();
    ASSERT_TRUE(pGrid->IsLarge());

    // A name wider than its cell is drawn on two lines, each within the cell; one that fits on
    // two is whole there (the lines are its words in order), and a longer one ends in an ellipsis.
    wxClientDC dc(pGrid);
    dc.SetFont(pGrid->GetFont());
    int nWholeOnTwo = 0;
    for (int i = 0; i < pGrid->GetItemCount(); ++i)
    {
        const wxString& sName = pGrid->GetItemText(i);
        const std::vector<wxString>& lines = pGrid->GetLabelLines(i);
        const int iWidth = pGrid->GetItemRect(i).width;
        for (const wxString& sLine : lines)
            EXPECT_LT(dc.GetTextExtent(sLine).x, iWidth) << sName;
        if (dc.GetTextExtent(sName).x < iWidth - 6)
        {
            EXPECT_EQ(lines, std::vector<wxString>{sName});
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << sName;
        const auto cut = [](const wxString& sLine) { return sLine.EndsWith("...") || sLine.EndsWith(L"\u2026"); };
        if (cut(lines[0]) || cut(lines[1]))
            continue;
        EXPECT_EQ(lines[0] + " " + lines[1], sName);
        ++nWholeOnTwo;
    }
    EXPECT_GT(nWholeOnTwo, 0);
    // The second line stands under the first inside the cell, above the next row.
    pGrid->SetSelection(0, true);
    p.Settle(10);
    p.Screenshot("shows-large-icons", pIcons);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(ShownWhole, TheGearAndSnippetListsShowTheHandsAndEndTheirDragText)
{
    auto& p = Program();
    DefaultLayout(p);
    OpenScene(p, "haul-2to1.txt");
    SaveTwoSnippets(p);
    wxUIActionSimulator sim;
    const wxCursor& open = CCursorService::Get(CURSOR_OPEN_HAND);
    const wxCursor& closed = CCursorService::Get(CURSOR_CLOSED_HAND);
    ASSERT_TRUE(CCursorService::HasPicture(CURSOR_OPEN_HAND));
    ASSERT_TRUE(CCursorService::HasPicture(CURSOR_CLOSED_HAND));

    // Over a gear of the icon pane the open hand, with the button down the closed one.
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    CGearIconGrid* pGrid = pIcons->GetIconGrid();
    ASSERT_GT(pGrid->GetItemCount(), 0);
    p.MoveTo(ProgramUnderTest::CentreOf(pGrid->GetScreenRect().Intersect(
        wxRect(pGrid->ClientToScreen(pGrid->GetIconRect(0).GetPosition()), pGrid->GetIconRect(0).GetSize()))));
    EXPECT_TRUE(p.SettleUntil([&] { return pGrid->GetCursor().IsSameAs(open); }));
    sim.MouseDown();
    EXPECT_TRUE(p.SettleUntil([&] { return pGrid->GetCursor().IsSameAs(closed); }));
    sim.MouseUp();
    p.Settle(10);

    // The same over a snippet, with the pane's texts: a press says how to drag, and letting go
    // without a drag ends that text.
    wxListBox* pList = SnippetPane(p)->GetListBox();
    const wxPoint ptRow = p.ScreenPoint(pList, wxPoint(40, 8));
    p.MoveTo(ptRow);
    EXPECT_TRUE(p.SettleUntil([&] { return pList->GetCursor().IsSameAs(open); }));
    sim.MouseDown();
    EXPECT_TRUE(p.SettleUntil([&] { return pList->GetCursor().IsSameAs(closed); }));
    EXPECT_EQ(p.StatusText(SBP_MESSAGES), "Drag the snippet onto the workspace");
    p.Screenshot("shows-snippet-pressed");
    sim.MouseUp();
    p.Settle(10);
    EXPECT_NE(p.StatusText(SBP_MESSAGES), "Drag the snippet onto the workspace");

    // A snippet dragged into the workspace: once it is dropped the text is gone too.
    const int nBefore = p.Doc().GetToolCount();
    const wxRect rcWork = p.Workspace()->GetScreenRect();
    p.Drag(ptRow, wxPoint(rcWork.x + rcWork.width / 3, rcWork.y + rcWork.height / 2), 20);
    ASSERT_TRUE(p.SettleUntil([&] { return p.Doc().GetToolCount() > nBefore; })) << p.MessagesText();
    p.Settle(20);
    EXPECT_NE(p.StatusText(SBP_MESSAGES), "Drag the snippet onto the workspace");
    p.Screenshot("shows-snippet-dropped");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(ShownWhole, TickingRopeLengthsFitsTheDialogToItsSlider)
{
    auto& p = Program();
    OpenScene(p, "haul-2to1.txt");
    ASSERT_FALSE(p.Frame().m_bShowRopeLengths);
    bool bChecked = false;
    p.AnswerDialogWith("Show Rope Lengths", [&p, &bChecked](const kve2e::ShownDialog& d) {
        auto* pDialog = dynamic_cast<CRopeLengthDialog*>(d.pDialog);
        ASSERT_NE(pDialog, nullptr);
        wxCheckBox* pLengths = pDialog->GetShowBox(CRopeLengthForm::SHOW_LENGTHS);
        ASSERT_FALSE(pDialog->GetSlider()->IsShown());
        p.Click(ProgramUnderTest::CentreOf(pLengths));
        p.SettleUntil([&] { return pDialog->GetSlider()->IsShown(); });
        p.Settle(10);
        p.Screenshot("shows-rope-lengths-ticked", pDialog);
        bChecked = pLengths->IsChecked();
        // The slider and its "1x" stand whole inside the dialog.
        const wxRect rcClient(pDialog->GetClientSize());
        for (wxWindow* pShown : {static_cast<wxWindow*>(pDialog->GetSlider()), static_cast<wxWindow*>(pDialog->GetScalingText())})
        {
            const wxRect rc(pDialog->ScreenToClient(pShown->GetScreenPosition()), pShown->GetSize());
            EXPECT_TRUE(rcClient.Contains(rc)) << rc.GetRight() << " in " << rcClient.GetRight();
        }
        const wxStaticText* pScaling = pDialog->GetScalingText();
        EXPECT_EQ(pScaling->GetLabel(), "1x");
        EXPECT_LE(pScaling->GetTextExtent("1x").x, pScaling->GetSize().x);
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_SHOW_ROPE_LENGTHS));
    ASSERT_TRUE(p.WaitForAnswers());
    EXPECT_TRUE(bChecked);
    // Cancel leaves the lengths as they were.
    EXPECT_FALSE(p.Frame().m_bShowRopeLengths);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(ShownWhole, TheGearBuilderShowsItsAnchorListsWhole)
{
    auto& p = Program();
    bool bMeasured = false;
    p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
        auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d.pDialog);
        ASSERT_NE(pBuilder, nullptr);
        kve2e::CGearBuilderSteps steps(*pBuilder);
        steps.ShowTab(GBTAB_GRAPHICS);
        p.Settle(10);
        p.Screenshot("shows-gear-builder-graphics", pBuilder);
        // Every entry of both anchor lists fits its box beside the arrow.
        for (int iId : {IDC_GB_ROTATION_ANCHOR, IDC_GB_SIZING_ANCHOR})
        {
            auto* pList = KindCast<wxChoice>(pBuilder->GetControlWindow(iId));
            ASSERT_NE(pList, nullptr);
            ASSERT_GT(pList->GetCount(), 0u);
            for (unsigned i = 0; i < pList->GetCount(); ++i)
            {
                const int iNeeds = pList->GetSizeFromTextSize(pList->GetTextExtent(pList->GetString(i))).x;
                EXPECT_LE(iNeeds, pList->GetSize().x) << pList->GetString(i);
            }
        }
        bMeasured = true;
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
    p.WaitForAnswers(30000);
    EXPECT_TRUE(bMeasured);
}

TEST(ShownWhole, ThePropertiesPaneShowsARopesColourWhole)
{
    auto& p = Program();
    DefaultLayout(p);
    OpenScene(p, "haul-2to1.txt");
    CTool* pRope = nullptr;
    for (int i = 0; i < p.Doc().GetToolCount() && !pRope; ++i)
        if (CTool* pTool = p.Doc().GetTool(i); pTool && pTool->IsRope() && !pTool->IsHose())
            pRope = pTool;
    ASSERT_NE(pRope, nullptr);
    // A click on the middle of the rope's longest straight run, clear of the gear at its ends.
    const auto& rope = static_cast<const CRope&>(*pRope);
    CPoint ptMiddle;
    double dLongest = -1;
    for (int k = 0; k + 1 < rope.m_iToolsOnRope; ++k)
    {
        const CPoint a = rope.m_aRopeConnection[k].m_gsOut.m_gStart.GetPoint();
        const CPoint b = rope.m_aRopeConnection[k + 1].m_gsIn.m_gEnd.GetPoint();
        if (const double d = std::hypot(b.x - a.x, b.y - a.y); d > dLongest)
        {
            dLongest = d;
            ptMiddle = CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
        }
    }
    for (int i = 0; i < 3 && !pRope->m_bSelected; ++i)
    {
        p.Click(p.Workspace()->ClientToScreen(wxPoint(ptMiddle.x, ptMiddle.y)));   // view coordinates
        p.SettleUntil([pRope] { return pRope->m_bSelected; }, 2000);
    }
    ASSERT_TRUE(pRope->m_bSelected);
    p.Settle(20);
    CPropertiesPaneWindow* pPane = p.PropertiesPane();
    ASSERT_NE(pPane, nullptr);
    wxPropertyGrid* pGrid = pPane->GetGrid();
    wxPGProperty* pRow = pPane->GetProperty(PROP_ROPE_COLOR);
    ASSERT_NE(pRow, nullptr);
    ASSERT_TRUE(pRow->IsVisible());
    p.Screenshot("shows-rope-colour", pPane);

    // The rope's colour stands whole beside its swatch in the value column, as do the other
    // short names of the list.
    const wxString sShown = p.PropertyText(PROP_ROPE_COLOR);
    EXPECT_EQ(sShown, "Green");
    const int iImage = pRow->OnMeasureImage(-1).x;
    const int iTextX = pGrid->GetSplitterPosition() + wxCC_CUSTOM_IMAGE_MARGIN1 + iImage + wxCC_CUSTOM_IMAGE_MARGIN2 +
                       wxPG_XBEFORETEXT;
    for (const char* sColour : {"Green", "Black", "Yellow", "Purple", "Brown"})
        EXPECT_LE(iTextX + pGrid->GetTextExtent(sColour).x, pGrid->GetClientSize().x) << sColour;
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
