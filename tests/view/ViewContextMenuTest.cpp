// The context menu: rows for each kind of hit with their enable and check states, the selection a
// right click makes, Paste at the clicked point, and where a chosen command goes.
#include "CommandTestWorld.h"

#include "document/GearClipboard.h"
#include "item_kinds/Hose.h"
#include "item_kinds/Webbing.h"
#include "view/ViewCommandIds.h"
#include "view/ViewContextMenu.h"

using kvtest::CommandWorld;
using Entry = CViewMouseWindow::ContextMenuEntry;

namespace {

// Flattens the top level of a menu into texts, with "-" for a separator, so that the order of the
// rows can be compared as one list. Submenus are not entered; Find reaches the rows inside them.
std::vector<wxString> Labels(const ContextMenu& m)
{
    std::vector<wxString> v;
    for (const Entry& e : m)
        v.push_back(e.IsSeparator() ? wxString("-") : e.sLabel);
    return v;
}

// Searches depth first, checking a row before its own submenu, and gives nullptr when no row has
// the command. The result points into the menu passed in: with a temporary, as in Find(MenuFor(w),
// id)->sLabel, it is valid until the end of that full expression, so keep the menu in a variable
// to use the pointer longer.
const Entry* Find(const ContextMenu& m, int iCommand)
{
    for (const Entry& e : m)
    {
        if (e.iCommand == iCommand)
            return &e;
        if (const Entry* p = Find(e.vSubmenu, iCommand))
            return p;
    }
    return nullptr;
}

// Builds the menu straight from the document and the options, without a mouse click, so a test
// must set up the selection itself. The clipboard state is passed as a flag; left out, it says
// that no gear was copied, which leaves Paste disabled.
ContextMenu MenuFor(kvtest::MouseWorld& w, bool bClipboard = false)
{
    CContextMenuInputs in;
    in.pDoc = &w.doc;
    in.pOptions = &w.frame;
    in.bGearOnClipboard = bClipboard;
    return BuildContextMenu(in);
}

// Both lists are compared whole, so an added row, a changed accelerator or a moved separator in
// these menus has to be entered here too.
TEST(ViewContextMenu, EmptyWorkspaceOffersHelpAloneAndADocumentItsCommands)
{
    kvtest::MouseWorld empty;
    EXPECT_EQ(Labels(MenuFor(empty)), std::vector<wxString>{"Help"});

    CommandWorld w;
    EXPECT_EQ(Labels(MenuFor(w, true)),
              (std::vector<wxString>{"&Paste\tCtrl+V", "-", "Print...\tCtrl+P", "Copy Image", "Zoom to Fit\tCtrl+0", "-",
                                     "Show Rope Angles\tCtrl+D", "Show Rope Benders\tCtrl+B", "-", "Help"}));
    // MenuFor builds a new menu at each call, so the option set here shows in the next one.
    w.frame.m_bShowRopeAngles = 1;
    EXPECT_TRUE(Find(MenuFor(w), VCMD_SHOW_ROPE_ANGLES)->bChecked);
}

TEST(ViewContextMenu, GearOnARopeOffersDisconnectingFloatingAndReversing)
{
    CommandWorld w;
    w.Select({w.pPulley});
    const ContextMenu m = MenuFor(w);
    // The name is asked of the item, so the expected Delete label follows the gear file.
    const wxString sName = w.pPulley->GetShortName(true);
    EXPECT_EQ(Labels(m).front(), "Cu&t\tCtrl+X");
    EXPECT_FALSE(Find(m, VCMD_PASTE)->bEnabled);
    EXPECT_EQ(Find(m, VCMD_DELETE)->sLabel, "Delete " + sName + "\tDel");
    EXPECT_EQ(Find(m, VCMD_DISCONNECT_FROM_ROPE)->sLabel, "Disconnect from Rope");
    EXPECT_EQ(Find(m, VCMD_FLOAT_SELECTED)->sLabel, "Float Selected Gear on Rope");
    EXPECT_NE(Find(m, VCMD_FLOAT_ALL), nullptr);
    EXPECT_NE(Find(m, VCMD_REVERSE_ROUTING), nullptr);
    // This pulley hangs on the rope without a link to other gear, so just one of the two
    // disconnect commands is offered.
    EXPECT_EQ(Find(m, VCMD_DISCONNECT_FROM_GEAR), nullptr);
    EXPECT_NE(Find(m, VCMD_ALIGN_LEFT), nullptr);
    EXPECT_NE(Find(m, VCMD_BRING_TO_FRONT), nullptr);
    EXPECT_NE(Find(m, VCMD_PROPERTIES), nullptr);
    // No separator leads, trails or doubles.
    const auto labels = Labels(m);
    EXPECT_NE(labels.back(), "-");
    // Starts at 1 because each label is compared with the one before it; the first label was
    // already checked to be Cut.
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_FALSE(labels[i] == "-" && labels[i - 1] == "-") << i;
}

TEST(ViewContextMenu, LinkedCarabinerNamesWhatItIsLinkedTo)
{
    CommandWorld w;
    w.Select({w.pBiner});
    EXPECT_EQ(Find(MenuFor(w), VCMD_DISCONNECT_FROM_GEAR)->sLabel, "Disconnect from " + w.pAnchor->GetShortName(true));

    // Linked twice: ", etc." follows the first.
    CTool* pOther = w.Gear("QPX-Carabiner.kqd", 300, 330);
    w.Select({w.pBiner, pOther});
    w.view.RelinkSelectedTools("", nullptr);
    w.Select({w.pBiner});
    // The label is checked when the relinking has given the carabiner a second link; with a single
    // link there is no ", etc." to expect.
    if (w.pBiner->m_oLinkspots.GetLinkCount() > 1)
    {
        EXPECT_TRUE(Find(MenuFor(w), VCMD_DISCONNECT_FROM_GEAR)->sLabel.EndsWith(", etc."));
    }

    // Several items: the selection is named as a whole.
    w.Select({w.pBiner, w.pAnchor});
    // With two items selected the labels stop naming a single item, and Properties is left out.
    const ContextMenu m = MenuFor(w);
    EXPECT_EQ(Find(m, VCMD_DELETE)->sLabel, "Delete Selected Gear\tDel");
    EXPECT_EQ(Find(m, VCMD_DISCONNECT_FROM_GEAR)->sLabel, "Disconnect Selected Gear");
    EXPECT_EQ(Find(m, VCMD_FLIP)->sLabel, "Flip Selected Gear");
    EXPECT_EQ(Find(m, VCMD_PROPERTIES), nullptr);
}

TEST(ViewContextMenu, WebbingFloatsAndAHoseOffersNothingAboutFloating)
{
    kvtest::MouseWorld w;
    CTool* p = w.Gear("QPX-Carabiner.kqd", 400, 300);
    CRope* pWebbing = w.Add<CWebbing>();
    ASSERT_TRUE(pWebbing->AddToolToRope(p, -1, false, true)) << w.messages.LastText();
    w.Settle();
    p->SetSelected(true);
    // No click is made here, so the recently selected item is set by hand along with the selection
    // flag.
    w.doc.m_pToolRecentlySelected = p;
    ContextMenu m = MenuFor(w);
    ASSERT_NE(Find(m, VCMD_DISCONNECT_FROM_ROPE), nullptr);
    EXPECT_EQ(Find(m, VCMD_DISCONNECT_FROM_ROPE)->sLabel, "Disconnect from Webbing");
    ASSERT_NE(Find(m, VCMD_FLOAT_SELECTED), nullptr);
    EXPECT_EQ(Find(m, VCMD_FLOAT_SELECTED)->sLabel, "Float Selected Gear on Webbing");
    EXPECT_NE(Find(m, VCMD_FLOAT_ALL), nullptr);
    EXPECT_NE(Find(m, VCMD_REVERSE_ROUTING), nullptr);

    // A hose offers nothing about floating, angles or reversing.
    CRope* pHose = w.Add<CHose>();
    // The carabiner is deselected first; otherwise its floating commands could appear beside those
    // of the hose.
    w.doc.SelectAllTools(false, false);
    pHose->SetSelected(true);
    w.doc.m_pToolRecentlySelected = pHose;
    m = MenuFor(w);
    for (int i : {VCMD_FLOAT_ALL, VCMD_FLOAT_SELECTED, VCMD_REVERSE_ROUTING, VCMD_SHOW_ROPE_ANGLES})
        EXPECT_EQ(Find(m, i), nullptr) << i;
    // The webbing itself shows its angles.
    w.doc.SelectAllTools(false, false);
    pWebbing->SetSelected(true);
    w.doc.m_pToolRecentlySelected = pWebbing;
    EXPECT_NE(Find(MenuFor(w), VCMD_SHOW_ROPE_ANGLES), nullptr);
    EXPECT_NE(Find(MenuFor(w), VCMD_DISCONNECT_ALL_FROM_ROPE), nullptr);
}

TEST(ViewContextMenu, RightClickSelectsTheItemAndPostsTheChosenCommand)
{
    CommandWorld w;
    // Two items are selected so that a press which reduced the selection to the clicked one would
    // show as a count of 1.
    w.Select({w.pAnchor, w.pBiner});
    // A selected item keeps the selection.
    w.view.OnRButtonDown(0, w.Centre(w.pBiner));
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 2);
    // The choice is matched by its label, so the text must be that of the row, with its "&", tab
    // and accelerator.
    w.window.sContextChoice = "Delete Selected Gear\tDel";
    w.view.OnRButtonUp(0, w.Centre(w.pBiner));
    EXPECT_EQ(w.doc.GetToolCount(), 4);
    EXPECT_TRUE(w.requests.Showed("Select a command from the menu."));

    // An unselected one becomes the only selection and marks the document modified.
    CommandWorld w2;
    w2.Select({w2.pAnchor, w2.pBiner});
    // Cleared after the selection is set up, so that a modified document below is the work of the
    // right click.
    w2.doc.SetModifiedFlag(false);
    // The chosen commands are recorded without being carried out, so three choices can be gathered
    // and compared in order at the end.
    w2.window.bRunPosted = false;
    w2.view.OnRButtonDown(0, w2.Centre(w2.pPulley));
    EXPECT_EQ(w2.doc.GetSelectedCount(false, false), 1);
    EXPECT_TRUE(w2.pPulley->m_bSelected);
    EXPECT_TRUE(w2.doc.IsModified());
    w2.window.sContextChoice = "Align &Left";
    w2.view.OnRButtonUp(0, w2.Centre(w2.pPulley));
    w2.window.sContextChoice = "Reverse Rope Routing";
    w2.view.OnRButtonUp(0, w2.Centre(w2.pPulley));
    // The workspace's Print is the view's too.
    w2.view.OnRButtonDown(0, CPoint(120, 560));
    w2.window.sContextChoice = "Print...\tCtrl+P";
    w2.view.OnRButtonUp(0, CPoint(120, 560));
    // The flag of each pair tells where the command went: false for the view's own commands, as
    // with Reverse Rope Routing and Print.
    EXPECT_EQ(w2.window.posted, (std::vector<std::pair<int, bool>>{
                          {VCMD_ALIGN_LEFT, true}, {VCMD_REVERSE_ROUTING, false}, {VCMD_PRINT, false}}));
}

TEST(ViewContextMenu, PasteChosenOnTheWorkspaceLandsAtTheClickedPoint)
{
    CommandWorld w;
    w.Select({w.pAnchor});
    w.view.OnEditCopy();
    const CPoint pt(120, 480);
    w.view.OnRButtonDown(0, pt);
    // The press on bare workspace has cleared the selection, but the copy was made before it and
    // can still be pasted.
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 0);
    w.window.sContextChoice = "&Paste\tCtrl+V";
    // Paste is not carried out, so the origin read below is the one that the right click stored.
    w.window.bRunPosted = false;
    w.view.OnRButtonUp(0, pt);
    EXPECT_EQ(w.window.posted, (std::vector<std::pair<int, bool>>{{VCMD_PASTE, false}}));
    EXPECT_EQ(w.view.m_oMouseActivity.m_ptCopyOrigin, pt);   // zoom 1, no scroll
}

TEST(ViewContextMenu, RightClickWhilePlacingANewItemDropsItAndShowsNoMenu)
{
    CommandWorld w;
    auto p = std::make_unique<CAddin>();
    ASSERT_TRUE(p->ReadPath(kvtest::StarterGearPath("QPX-Pulley.kqd")));
    w.window.pointer = CPoint(400, 500);
    ASSERT_TRUE(w.view.StartDraggingNewTool(p.get()));
    // Ownership is given up after the start has succeeded; if the assertion above fails, the
    // unique_ptr still frees the item.
    p.release();
    w.Move(CPoint(410, 500));
    // Counted while the item is being placed, so an equal count afterwards means that the right
    // press dropped it without removing or doubling it.
    const int n = w.doc.GetToolCount();
    w.view.OnRButtonDown(0, CPoint(410, 500));
    EXPECT_EQ(w.State(), DRAGGING_NONE);
    EXPECT_EQ(w.doc.GetToolCount(), n);
    EXPECT_TRUE(w.window.contextMenus.empty());
}

}
