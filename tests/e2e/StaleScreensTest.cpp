// What the screen shows after the thing it showed went or changed, in the program as it starts:
// the workspace's data tip after a key, a Delete, a context menu and a dialog; the gear pane's
// picture under the wheel; a ribbon button's tip over the dialog it opened; the Selection and
// Properties panes after Undo, Redo, Delete, a right click on nothing and Lock; the properties
// pane's description box after another item is chosen.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "editing_ui/PropertiesView.h"
#include "editing_ui/SelectionList.h"
#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "editing_ui/wx/SelectionPaneWindow.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearIconGrid.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "view/ViewCommandIds.h"
#include "view/ViewContextMenu.h"
#include "view/wx/DataTipWindow.h"
#include "view/wx/WorkspaceWindow.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// Long enough for a tip that was going to come back to have come (its delay is half a second).
constexpr int kTipWouldShowMs = 1500;

// The 2:1 haul with a spare carabiner beside it (linked to nothing, it takes no part in the
// forces), its forces calculated, opened as a user opens it.
bool OpenCalculatedHaul()
{
    ProgramUnderTest& p = Program();
    const std::string sScene = p.WorkFile("haul.txt");
    {
        std::ifstream haul(std::string(KV_SCENES_DIR) + "/haul-2to1.txt");
        std::ofstream scene(sScene);
        scene << haul.rdbuf() << "\ngear spare QPX-Aluminum-Carabiner.kqd 640 300\n";
    }
    const std::string sPath = p.WorkFile("haul.tqf");
    if (!p.BuildScene(sScene, sPath) || p.KvTool("calc '" + sPath + "' --out '" + sPath + "'").iExit != 0)
        return false;
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    if (!p.ClickRibbonCommand(ID_FILE_OPEN))
        return false;
    p.Settle();
    p.NewItems();
    if (p.Doc().GetToolCount() == 0 || !p.Doc().m_bForcesCalculated)
        return false;
    // Zoomed to fit (F5), as a user on a small screen brings the whole rig into view.
    p.Workspace()->SetFocus();
    p.Key(WXK_F5);
    const wxRect rc = p.Workspace()->GetScreenRect();
    return p.SettleUntil([&] {
        for (const CTool* pTool : p.Doc().GetTools())
            if (!pTool->IsRope() && !rc.Contains(p.ItemOnScreen(pTool)))
                return false;
        return true;
    });
}

CTool* ItemNamed(const wxString& sName)
{
    for (CTool* pTool : Program().Doc().GetTools())
        if (pTool->GetName(true) == sName)
            return pTool;
    return nullptr;
}

const CDataTipWindow* TipWindow()
{
    auto* pWorkspace = dynamic_cast<CWorkspaceWindow*>(Program().Workspace());
    return pWorkspace ? pWorkspace->GetDataTipWindow() : nullptr;
}

bool IsTipShown()
{
    const CDataTipWindow* pTip = TipWindow();
    return pTip && pTip->IsShown() && !pTip->GetShownLines().empty();
}

// Rests the pointer on a point until the data tip shows; GTK may hold a still pointer's last
// motion, so the pointer trembles by a pixel while the tip is awaited.
bool RestUntilTip(wxPoint ptScreen)
{
    ProgramUnderTest& p = Program();
    p.MoveTo(ptScreen + wxPoint(-6, 0));
    for (int i = 0; i < 10; ++i)
    {
        p.MoveTo(ptScreen + wxPoint(i % 2, 0));
        if (p.SettleUntil(IsTipShown, 1000))
            return true;
    }
    return IsTipShown();
}

// Whether the data tip comes up within the time it would take, with the pointer left still.
bool TipComesBack() { return Program().SettleUntil(IsTipShown, kTipWouldShowMs); }

// A check made while a popup menu is up (its loop runs inside the click that opened it), after
// the tip's delay has run out twice; then the menu is closed with Escape.
void CheckWhileMenuIsUp(const std::function<void()>& fnCheck)
{
    auto pTimer = std::make_shared<wxTimer>();
    pTimer->Bind(wxEVT_TIMER, [fnCheck](wxTimerEvent&) {
        fnCheck();
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
    });
    pTimer->StartOnce(1200);
    Program().RightClick(wxGetMousePosition());
    Program().SettleUntil([] { return ProgramUnderTest::ShownPopupRect().IsEmpty(); }, 5000);
    pTimer->Stop();
}

// The keys that pick the entry of a command in the workspace's context menu at a screen point
// (the arrow keys over the enabled entries above it, then Enter); empty when it has none.
std::vector<int> KeysToContextMenuEntry(wxPoint ptScreen, int iCommand)
{
    ProgramUnderTest& p = Program();
    CContextMenuInputs in;
    in.pDoc = &p.Doc();
    in.pOptions = &p.Frame();
    in.bGearOnClipboard = GetGearClipboard().IsGearDataAvailable();
    const wxPoint ptClient = p.Workspace()->ScreenToClient(ptScreen);
    in.ptClient = CPoint(ptClient.x, ptClient.y);
    std::vector<int> vKeys;
    for (const auto& e : BuildContextMenu(in))
    {
        if (e.IsSeparator() || !e.bEnabled)
            continue;
        vKeys.push_back(WXK_DOWN);
        if (e.iCommand == iCommand)
        {
            vKeys.push_back(WXK_RETURN);
            return vKeys;
        }
    }
    return {};
}

// The GTK tooltip windows on the screen (they tell window managers their type).
int CountShownTooltips()
{
    int n = 0;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return 0;
    ::Window root = DefaultRootWindow(pDisplay), parent = 0;
    ::Window* pChildren = nullptr;
    unsigned nChildren = 0;
    const Atom aType = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False);
    const Atom aTooltip = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    if (XQueryTree(pDisplay, root, &root, &parent, &pChildren, &nChildren))
    {
        for (unsigned i = 0; i < nChildren; ++i)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(pDisplay, pChildren[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom aActual = 0;
            int iFormat = 0;
            unsigned long nItems = 0, nAfter = 0;
            unsigned char* pData = nullptr;
            if (XGetWindowProperty(pDisplay, pChildren[i], aType, 0, 8, False, XA_ATOM, &aActual, &iFormat, &nItems,
                                   &nAfter, &pData) == Success &&
                pData)
            {
                for (unsigned long k = 0; k < nItems; ++k)
                    n += reinterpret_cast<const Atom*>(pData)[k] == aTooltip ? 1 : 0;
                XFree(pData);
            }
        }
        if (pChildren)
            XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
    return n;
}

// One notch of the wheel towards the user (X button 5) through the X server's test extension.
bool TurnWheelDown()
{
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    const auto pfnFake = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pfnFake || !pDisplay)
    {
        if (pDisplay)
            XCloseDisplay(pDisplay);
        return false;
    }
    pfnFake(pDisplay, 5, True, CurrentTime);
    pfnFake(pDisplay, 5, False, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return true;
}

// What the two panes show of the selection: the Properties pane's caption and which of its rows
// are listed; the Selection pane's rows, which of them are chosen and which carry a padlock.
struct PanesShow
{
    wxString sPropertiesCaption;
    std::vector<int> vPropertyRows;
    std::vector<CSelectionRow> vSelectionRows;
};

bool SameRows(const std::vector<CSelectionRow>& a, const std::vector<CSelectionRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].m_iID != b[k].m_iID || a[k].m_bSelected != b[k].m_bSelected || a[k].m_bLocked != b[k].m_bLocked)
            return false;
    return true;
}

bool operator==(const PanesShow& a, const PanesShow& b)
{
    return a.sPropertiesCaption == b.sPropertiesCaption && a.vPropertyRows == b.vPropertyRows &&
           SameRows(a.vSelectionRows, b.vSelectionRows);
}

CSelectionPaneWindow* SelectionPane()
{
    return dynamic_cast<CSelectionPaneWindow*>(Program().Window().GetPane("Selection"));
}

PanesShow WhatThePanesShow()
{
    ProgramUnderTest& p = Program();
    PanesShow show;
    if (CPropertiesPaneWindow* pProperties = p.PropertiesPane())
    {
        show.sPropertiesCaption = pProperties->GetCaption();
        for (const CPropertyDef& def : GetPropertyCatalogue())
            if (def.m_kind != PropKind::Group && pProperties->GetProperty(def.m_id)->IsVisible())
                show.vPropertyRows.push_back(static_cast<int>(def.m_id));
    }
    if (CSelectionPaneWindow* pSelection = SelectionPane())
    {
        show.vSelectionRows = pSelection->GetList().GetRows();
        // Chosen is what the list box shows chosen.
        for (size_t k = 0; k < show.vSelectionRows.size(); ++k)
            show.vSelectionRows[k].m_bSelected = k < pSelection->GetListBox()->GetItemCount() &&
                                                 pSelection->GetListBox()->IsSelected(k);
    }
    return show;
}

// What the panes would show were they filled afresh from the document as it is.
PanesShow WhatTheDocumentHolds()
{
    ProgramUnderTest& p = Program();
    PanesShow show;
    CPropertiesView view;
    UpdatePropertiesView(view, p.Doc(), &p.Frame());
    show.sPropertiesCaption = view.m_sCaption;
    for (const CPropertyDef& def : GetPropertyCatalogue())
        if (def.m_kind != PropKind::Group && view[def.m_id].m_bShown)
            show.vPropertyRows.push_back(static_cast<int>(def.m_id));
    CSelectionList list(&p.Frame());
    if (CSelectionPaneWindow* pSelection = SelectionPane())
        list.m_bShowRopeDots = pSelection->GetList().m_bShowRopeDots;
    list.Load();
    show.vSelectionRows = list.GetRows();
    return show;
}

std::string Describe(const PanesShow& s)
{
    std::string sOut = "caption \"" + std::string(s.sPropertiesCaption.utf8_str()) + "\" with " +
                       std::to_string(s.vPropertyRows.size()) + " rows; chosen rows";
    for (const CSelectionRow& row : s.vSelectionRows)
        if (row.m_bSelected)
            sOut += " " + std::string(row.m_sName.utf8_str());
    sOut += "; padlocks";
    for (const CSelectionRow& row : s.vSelectionRows)
        if (row.m_bLocked)
            sOut += " " + std::string(row.m_sName.utf8_str());
    return sOut;
}

bool PanesShowTheDocument() { return WhatThePanesShow() == WhatTheDocumentHolds(); }

// A click on the workspace where nothing lies, near its bottom right.
wxPoint EmptyWorkspacePoint()
{
    const wxRect rc = Program().Workspace()->GetScreenRect();
    return wxPoint(rc.GetRight() - 40, rc.GetBottom() - 40);
}

// The texts of the properties pane's description box (the row's name, then its help), one line.
wxString DescriptionBoxText(CPropertiesPaneWindow* pPane)
{
    wxString s;
    for (wxWindow* pChild : pPane->GetGridManager()->GetChildren())
        if (auto* pText = dynamic_cast<wxStaticText*>(pChild); pText && pText->IsShown())
            s += (s.empty() ? "" : " | ") + pText->GetLabel();
    // The box wraps its lines to its width.
    s.Replace("\n", " ");
    return s;
}

// The middle of a rope's longest segment as the workspace last drew it, in its client pixels.
CPoint RopeSegmentMiddle(const CRope& rope)
{
    CPoint ptMiddle;
    double dLongest = -1;
    for (int k = 0; k + 1 < rope.m_iToolsOnRope; ++k)
    {
        const CPoint a = rope.m_aRopeConnection[k].m_gsOut.m_gStart.GetPoint();
        const CPoint b = rope.m_aRopeConnection[k + 1].m_gsIn.m_gEnd.GetPoint();
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        if (d > dLongest)
        {
            dLongest = d;
            ptMiddle = CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
        }
    }
    return ptMiddle;
}

// The screen point of a row's name in the properties grid.
wxPoint PropertyRowOnScreen(CPropertiesPaneWindow* pPane, PropId id)
{
    wxPropertyGrid* pGrid = pPane->GetGrid();
    wxPGProperty* pRow = pPane->GetProperty(id);
    pGrid->EnsureVisible(pRow);
    Program().Settle(5);
    const wxRect rc = pGrid->GetPropertyRect(pRow, pRow);
    return pGrid->ClientToScreen(wxPoint(rc.x + 20, rc.y + rc.height / 2));
}

} // namespace

TEST(StaleScreens, AKeyPutsTheDataTipAwayUntilThePointerMoves)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(OpenCalculatedHaul()) << p.MessagesText();
    CTool* pPulley = ItemNamed("Single Pulley");
    ASSERT_NE(pPulley, nullptr);
    const wxPoint ptPulley = p.ItemOnScreen(pPulley);
    // A click on the workspace gives it the keyboard.
    p.Click(EmptyWorkspacePoint());
    ASSERT_TRUE(RestUntilTip(ptPulley));

    // Ctrl pressed and let go (the cursor follows the modifiers): the tip goes and stays away.
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    p.Settle(5);
    sim.KeyUp(WXK_CONTROL);
    p.Settle(5);
    EXPECT_FALSE(IsTipShown());
    EXPECT_FALSE(TipComesBack());

    // Moved a little, the pointer asks for it again.
    EXPECT_TRUE(RestUntilTip(ptPulley + wxPoint(2, 1)));
}

TEST(StaleScreens, TheDataTipOfADeletedItemDoesNotShowOverItsPlace)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(OpenCalculatedHaul()) << p.MessagesText();
    CTool* pLoad = ItemNamed("Load");
    ASSERT_NE(pLoad, nullptr);
    const wxPoint ptLoad = p.ItemOnScreen(pLoad);
    p.Click(ptLoad);
    ASSERT_TRUE(p.SettleUntil([&] { return pLoad->m_bSelected; }));
    ASSERT_TRUE(RestUntilTip(ptLoad));

    // Delete (the items are numbered afresh: the load is known by its name).
    p.Key(WXK_DELETE);
    ASSERT_TRUE(p.SettleUntil([] { return ItemNamed("Load") == nullptr; }));
    EXPECT_FALSE(TipComesBack()) << (TipWindow() && !TipWindow()->GetShownLines().empty()
                                         ? std::string(TipWindow()->GetShownLines()[0].utf8_str())
                                         : std::string());
    p.Screenshot("e2e-data-tip-after-delete");
}

TEST(StaleScreens, TheDataTipStaysAwayWhileTheContextMenuAndThePropertiesDialogAreUp)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(OpenCalculatedHaul()) << p.MessagesText();
    CTool* pPulley = ItemNamed("Single Pulley");
    ASSERT_NE(pPulley, nullptr);
    const wxPoint ptPulley = p.ItemOnScreen(pPulley);

    // The item chosen, the pointer rests on it; its menu, looked at while it is up, then closed
    // with Escape.
    p.Click(ptPulley);
    ASSERT_TRUE(p.SettleUntil([&] { return pPulley->m_bSelected; }));
    ASSERT_TRUE(RestUntilTip(ptPulley));
    bool bMenuUp = false;
    bool bTipOverMenu = true;
    CheckWhileMenuIsUp([&] {
        bMenuUp = !ProgramUnderTest::ShownPopupRect().IsEmpty();
        bTipOverMenu = IsTipShown();
        p.Screenshot("e2e-context-menu-without-data-tip");
    });
    EXPECT_TRUE(bMenuUp);
    EXPECT_FALSE(bTipOverMenu);
    // The menu gone, the pointer where it was: the tip does not come back by itself.
    EXPECT_FALSE(TipComesBack());

    // Properties chosen from the menu: the dialog comes up with no tip over it; Cancel.
    ASSERT_TRUE(RestUntilTip(ptPulley + wxPoint(1, 1)));
    bool bDialogUp = false;
    bool bTipOverDialog = true;
    const std::vector<int> vKeys = KeysToContextMenuEntry(wxGetMousePosition(), VCMD_PROPERTIES);
    ASSERT_FALSE(vKeys.empty());
    p.AnswerMenu(vKeys);
    p.AnswerDialogWith("Properties", [&](const kve2e::ShownDialog& d) {
        bDialogUp = d.pDialog != nullptr;
        bTipOverDialog = p.SettleUntil(IsTipShown, kTipWouldShowMs);
        p.Screenshot("e2e-properties-dialog-without-data-tip");
        if (d.pDialog)
            d.pDialog->EndModal(wxID_CANCEL);
    });
    p.RightClick(wxGetMousePosition());
    EXPECT_TRUE(p.WaitForAnswers());
    EXPECT_TRUE(bDialogUp);
    EXPECT_FALSE(bTipOverDialog);
    EXPECT_FALSE(TipComesBack());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(StaleScreens, TheGearPanesPictureGoesWhenTheWheelScrollsTheList)
{
    ProgramUnderTest& p = Program();
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    CGearIconGrid* pGrid = pIcons->GetIconGrid();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pIcons->GetPane().GetListStyle(), GEAR_LIST_SMALL_ICONS);
    const wxPoint ptFirst = pGrid->ClientToScreen(ProgramUnderTest::CentreOf(pGrid->GetIconRect(0)));
    p.MoveTo(ptFirst + wxPoint(-3, 0));
    bool bShown = false;
    for (int i = 0; i < 10 && !bShown; ++i)
    {
        p.MoveTo(ptFirst + wxPoint(i % 2, 0));
        bShown = p.SettleUntil([&] { return pIcons->IsPreviewShown(); }, 500);
    }
    ASSERT_TRUE(bShown);

    ASSERT_TRUE(TurnWheelDown());
    EXPECT_TRUE(p.SettleUntil([&] { return !pIcons->IsPreviewShown(); }, 2000));
    // With the pointer still, no picture of whatever the wheel brought under it.
    EXPECT_FALSE(p.SettleUntil([&] { return pIcons->IsPreviewShown(); }, 1000));
    p.Screenshot("e2e-icon-pane-after-wheel", pIcons);
}

TEST(StaleScreens, ARibbonButtonsTipGoesWhenTheDialogItOpensComesUp)
{
    ProgramUnderTest& p = Program();
    const wxRect rcButton = p.RibbonButtonRect(ID_GEAR_BUILDER);
    ASSERT_FALSE(rcButton.IsEmpty());
    const wxPoint ptButton = ProgramUnderTest::CentreOf(rcButton);

    // Clicked at once, and clicked after its tip came up: no tip over the Gear Builder.
    for (const bool bWaitForTip : {false, true})
    {
        SCOPED_TRACE(bWaitForTip ? "after the tip" : "at once");
        p.MoveTo(ptButton + wxPoint(-4, 0));
        bool bTip = false;
        for (int i = 0; bWaitForTip && i < 10 && !bTip; ++i)
        {
            p.MoveTo(ptButton + wxPoint(i % 2, 0));
            bTip = p.SettleUntil([] { return CountShownTooltips() > 0; }, 1500);
        }
        ASSERT_TRUE(bTip || !bWaitForTip) << "the button's tip never came up";

        bool bBuilderUp = false;
        bool bTipOverBuilder = true;
        p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
            bBuilderUp = d.pDialog != nullptr;
            // Gone, and not back while the pointer rests where it clicked.
            bTipOverBuilder = !p.SettleUntil([] { return CountShownTooltips() == 0; }, 2000) ||
                              p.SettleUntil([] { return CountShownTooltips() > 0; }, 2000);
            p.Screenshot(bWaitForTip ? "e2e-gear-builder-after-ribbon-tip" : "e2e-gear-builder-clicked-at-once");
            if (d.pDialog)
                d.pDialog->EndModal(wxID_CANCEL);
        });
        p.Click(ptButton);
        EXPECT_TRUE(p.WaitForAnswers());
        EXPECT_TRUE(bBuilderUp);
        EXPECT_FALSE(bTipOverBuilder);
        p.MoveTo(ptButton + wxPoint(0, 200));
        p.SettleUntil([] { return CountShownTooltips() == 0; }, 2000);
    }
}

TEST(StaleScreens, BothPanesFollowEveryChangeOfTheSelection)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(OpenCalculatedHaul()) << p.MessagesText();
    ASSERT_NE(ItemNamed("Single Pulley"), nullptr);
    // Undo makes the items afresh and Delete numbers them afresh: the pulley is known by its name.
    const auto pulley = [] { return ItemNamed("Single Pulley"); };
    const auto selectPulley = [&] {
        p.Click(p.ItemOnScreen(pulley()));
        const bool b = p.SettleUntil([&] { return pulley() && pulley()->m_bSelected && PanesShowTheDocument(); });
        if (!b)
            ADD_FAILURE() << "after a click on the pulley the panes show: " << Describe(WhatThePanesShow())
                          << "\nthe document holds: " << Describe(WhatTheDocumentHolds());
        return b;
    };

    struct Step
    {
        const char* sName;
        std::function<bool()> fnDo;   // the user's steps; false when they could not be taken
        std::function<bool()> fnHolds;   // what the document holds afterwards
    };
    const Step steps[] = {
        {"Undo with the item still selected",
         [&] {
             // Turned in the Properties pane, then the turn taken back: the pulley was selected
             // before it and stays so.
             if (!selectPulley() || !p.TypeIntoProperty(PROP_ROTATION, "170"))
                 return false;
             if (!p.SettleUntil([&] { return pulley()->m_iRotation == 170; }))
                 return false;
             return p.ClickRibbonCommand(ID_EDIT_UNDO);
         },
         [&] { return pulley() && pulley()->m_bSelected && pulley()->m_iRotation == 180; }},
        {"Redo with the item still selected", [&] { return p.ClickRibbonCommand(ID_EDIT_REDO); },
         [&] { return pulley() && pulley()->m_bSelected && pulley()->m_iRotation == 170; }},
        {"Delete selects the next item",
         [&] {
             // The spare carabiner, which carries no force.
             CTool* pSpare = ItemNamed("Aluminum Carabiner");
             if (!pSpare)
                 return false;
             p.Click(p.ItemOnScreen(pSpare));
             if (!p.SettleUntil([&] { return pSpare->m_bSelected && PanesShowTheDocument(); }))
                 return false;
             p.Key(WXK_DELETE);
             return true;
         },
         [] { return !ItemNamed("Aluminum Carabiner") && Program().Doc().GetSelectedCount(false, false) == 1; }},
        {"a right click on nothing deselects",
         [&] {
             if (p.Doc().GetSelectedCount(false, false) == 0)
                 return false;
             // The workspace's own menu comes up as well: Escape closes it.
             p.AnswerMenu({WXK_ESCAPE});
             p.RightClick(EmptyWorkspacePoint());
             return p.WaitForAnswers();
         },
         [&] { return p.Doc().GetSelectedCount(false, false) == 0; }},
        {"Lock Item locks the selected item",
         [&] {
             CTool* pAnchor = ItemNamed("Anchor Bolt Hanger");
             if (!pAnchor)
                 return false;
             p.Click(p.ItemOnScreen(pAnchor));
             if (!p.SettleUntil([&] { return pAnchor->m_bSelected && PanesShowTheDocument(); }))
                 return false;
             return p.ClickRibbonCommand(ID_LOCK);
         },
         [&] {
             CTool* pAnchor = ItemNamed("Anchor Bolt Hanger");
             return pAnchor && pAnchor->m_bLocked && !pAnchor->m_bSelected;
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.sName);
        ASSERT_TRUE(step.fnDo());
        ASSERT_TRUE(p.SettleUntil(step.fnHolds)) << Describe(WhatTheDocumentHolds());
        p.Settle();
        EXPECT_TRUE(p.SettleUntil(PanesShowTheDocument, 2000))
            << "the panes show: " << Describe(WhatThePanesShow())
            << "\nthe document holds: " << Describe(WhatTheDocumentHolds());
    }
    p.Screenshot("e2e-panes-after-lock");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(StaleScreens, TheDescriptionBoxTellsOfTheRowOfTheItemNowChosen)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(OpenCalculatedHaul()) << p.MessagesText();
    CPropertiesPaneWindow* pPane = p.PropertiesPane();
    ASSERT_NE(pPane, nullptr);
    CRope* pRope = nullptr;
    for (CTool* pTool : p.Doc().GetTools())
        if (pTool->IsRope() && !pTool->IsHose())
            pRope = static_cast<CRope*>(pTool);
    CTool* pAnchor = ItemNamed("Anchor Bolt Hanger");
    ASSERT_NE(pRope, nullptr);
    ASSERT_NE(pAnchor, nullptr);

    // The rope chosen, then its Color row: the box tells of the rope's colour.
    const CPoint ptRope = RopeSegmentMiddle(*pRope);
    p.Click(p.Workspace()->ClientToScreen(wxPoint(ptRope.x, ptRope.y)));
    ASSERT_TRUE(p.SettleUntil([&] { return pRope->m_bSelected && pPane->GetProperty(PROP_ROPE_COLOR)->IsVisible(); }));
    p.Click(PropertyRowOnScreen(pPane, PROP_ROPE_COLOR));
    ASSERT_TRUE(p.SettleUntil([&] { return pPane->GetGrid()->GetSelection() == pPane->GetProperty(PROP_ROPE_COLOR); }));
    const wxString sRopeColour = pPane->GetProperty(PROP_ROPE_COLOR)->GetHelpString();
    ASSERT_FALSE(sRopeColour.empty());
    ASSERT_TRUE(p.SettleUntil([&] { return DescriptionBoxText(pPane).Contains(sRopeColour); }))
        << DescriptionBoxText(pPane);

    // The anchor chosen instead: no word of the rope's row stays under its caption.
    p.Click(p.ItemOnScreen(pAnchor));
    ASSERT_TRUE(p.SettleUntil([&] { return pAnchor->m_bSelected && pPane->GetCaption().StartsWith("Anchor"); }));
    p.Settle();
    const wxPGProperty* pCurrent = pPane->GetGrid()->GetSelection();
    const wxString sBox = DescriptionBoxText(pPane);
    EXPECT_FALSE(sBox.Contains(sRopeColour)) << sBox;
    if (pCurrent)
    {
        EXPECT_TRUE(sBox.Contains(pCurrent->GetHelpString())) << sBox;
    }
    else
    {
        EXPECT_TRUE(wxString(sBox).Trim().empty() || sBox == " | ") << sBox;
    }
    p.Screenshot("e2e-description-box-after-another-item", pPane);
}
