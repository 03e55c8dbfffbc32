/*
 * Builds the right-click menu as a plain list of entries and carries out no command itself.
 * BuildContextMenu chooses between the menu of a pressed item and that of the empty workspace. For
 * an item, ItemMenuFacts first reads the selection and the rope concerned once, and the Add
 * functions then append their groups from those facts. Dividers go in between groups as the list
 * grows, and a last pass drops one left at the end.
 */
#include "view/ViewContextMenu.h"

#include "foundation/FrameOptions.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "view/ViewCommandIds.h"

namespace {
using Entry = CViewMouseWindow::ContextMenuEntry;

Entry Item(int iCommand, const wxString& sLabel, bool bEnabled = true, bool bChecked = false)
{
    Entry e;
    e.iCommand = iCommand;
    e.sLabel = sLabel;
    e.bEnabled = bEnabled;
    e.bChecked = bChecked;
    return e;
}

// Takes the entries by value so that a caller can move a finished list in. The command keeps
// Entry's default, since only the entries inside are meant to be chosen.
Entry Submenu(const wxString& sLabel, ContextMenu vItems)
{
    Entry e;
    e.sLabel = sLabel;
    e.vSubmenu = std::move(vItems);
    return e;
}

// Can be called without knowing whether the group before it added anything: it does nothing on an
// empty menu or after another divider. A default Entry serves as the divider.
void Separator(ContextMenu& m)
{
    if (!m.empty() && !m.back().IsSeparator())
        m.push_back(Entry());
}

// Separator can't know whether anything will follow it, so the end is trimmed once the menu is
// complete. Only the top level is trimmed; submenus must be built without a trailing divider.
void Tidy(ContextMenu& m)
{
    while (!m.empty() && m.back().IsSeparator())
        m.pop_back();
}

// The static_cast relies on IsRope() being true for CRope objects only. Null and other items give
// null.
CRope* AsRope(CTool* p) { return p && p->IsRope() ? static_cast<CRope*>(p) : nullptr; }

// A null item, an item that is not a CRope and a locked rope all answer false.
bool IsBenderRope(const CTool* p)
{
    const CRope* r = dynamic_cast<const CRope*>(p);
    return r && !r->m_bLocked && (r->m_iRopeStyle == ROPESTYLE_ROUND || r->m_iRopeStyle == ROPESTYLE_HOSE);
}

ContextMenu AlignMenu()
{
    return {Item(VCMD_ALIGN_LEFT, "Align &Left"),   Item(VCMD_ALIGN_CENTER, "Align &Center"),
            Item(VCMD_ALIGN_RIGHT, "Align &Right"), Entry(),
            Item(VCMD_ALIGN_TOP, "Align &Top"),     Item(VCMD_ALIGN_MIDDLE, "Align &Middle"),
            Item(VCMD_ALIGN_BOTTOM, "Align &Bottom"), Entry(),
            Item(VCMD_DISTRIBUTE_H, "Distribute &Horizontally"), Item(VCMD_DISTRIBUTE_V, "Distribute &Vertically")};
}

ContextMenu OrderMenu()
{
    return {Item(VCMD_BRING_TO_FRONT, "Bring to &Front"), Item(VCMD_BRING_FORWARD, "Bring Fo&rward"),
            Item(VCMD_SEND_BACKWARD, "Send Back&ward"), Item(VCMD_SEND_TO_BACK, "Send to &Back")};
}

// The rope-segment order menu, checked on the layer the segment is drawn in (none checked for
// a point on no segment); empty when there is none to offer.
ContextMenu SegmentMenu(CRope* pRope, bool bDotClicked, CPoint ptClient, bool bArrangement)
{
    // A pressed tail singles out no segment, so only the reset is offered, and only if some
    // segment has left the default layer 0. Layers 0, 0, -2 give the reset entry; 0, 0, 0 give an
    // empty menu, which the caller then leaves out.
    if (bDotClicked)
    {
        for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
            if (pRope->m_aRopeConnection[i].m_iLayer != 0)
                return {Item(VCMD_SEGMENT_RESET, "Reset Segment Drawing Order")};
        return {};
    }
    // The hit is used as a 1-based number: 3 reads connection 2, and anything below 1 means no
    // segment. The upper bound keeps the index inside the connection array.
    const int iSegment = pRope->HitTestSegments(ptClient);
    const bool bOnSegment = iSegment >= 1 && iSegment - 1 < MAX_TOOLS_ON_ROPE;
    // 0x7fff equals none of the layers compared below (-3 to 4), so no entry is checked when the
    // point is off every segment.
    const int L = bOnSegment ? pRope->m_aRopeConnection[iSegment - 1].m_iLayer : 0x7fff;
    if (!bOnSegment || bArrangement)
        return {Item(VCMD_SEGMENT_RESET, "Reset Segment Drawing Order"),
                Entry(),
                Item(VCMD_SEGMENT_FRONT_OF_ALL, "Draw in Front of All Gear", true, L == 4),
                Entry(),
                Item(VCMD_SEGMENT_FRONT, "In &Front of Rope Segments", true, L == 2),
                Item(VCMD_SEGMENT_NEAR_FRONT, "Near Front of Rope Segments", true, L == 1),
                Item(VCMD_SEGMENT_MIDDLE, "Middle of Rope Segments (default)", true, L == 0),
                Item(VCMD_SEGMENT_NEAR_BACK, "Near Back of Rope Segments", true, L == -1),
                Item(VCMD_SEGMENT_BACK, "In &Back of Rope Segments", true, L == -2),
                Entry(),
                Item(VCMD_SEGMENT_BEHIND_ALL, "Draw Behind All Gear", true, L == -3)};
    // The short menu, for a segment hit while the arrangement option is off. A segment on a layer
    // from -2 to 2 shows no check mark here.
    return {Item(VCMD_SEGMENT_RESET, "Reset Segment Drawing Order"), Entry(),
            Item(VCMD_SEGMENT_FRONT_OF_ALL, "Draw in Front of All Gear", true, L == 4),
            Item(VCMD_SEGMENT_BEHIND_ALL, "Draw Behind All Gear", true, L == -3)};
}

// Paste is left out when the clipboard has no gear, whereas the item menu shows it disabled. Help
// is added unconditionally, so this menu is never empty.
ContextMenu WorkspaceMenu(const CContextMenuInputs& in)
{
    CToskerDoc* pDoc = in.pDoc;
    ContextMenu m;
    const bool bItems = !pDoc->IsEmpty();
    if (in.bGearOnClipboard)
        m.push_back(Item(VCMD_PASTE, "&Paste\tCtrl+V"));
    if (bItems)
    {
        Separator(m);
        m.push_back(Item(VCMD_PRINT, "Print...\tCtrl+P"));
        m.push_back(Submenu("Copy Image", {Item(VCMD_COPY_SMALL_IMAGE, "Copy &Small Image"),
                                           Item(VCMD_COPY_MEDIUM_IMAGE, "Copy &Medium Image"),
                                           Item(VCMD_COPY_LARGE_IMAGE, "Copy &Large Image")}));
        m.push_back(Item(VCMD_ZOOM_TO_FIT, "Zoom to Fit\tCtrl+0"));
        Separator(m);
    }
    bool bRope = false, bHoseBenders = false, bRopeBenders = false;
    for (const CTool* p : pDoc->GetTools())
    {
        if (p->IsRope() && !p->IsHose())
            bRope = true;
        // The conditional yields one of the two flags itself, and the assignment sets that one.
        // Both can end up true over the loop, which gives the "Hose/Rope" label below.
        if (IsBenderRope(p))
            (p->IsHose() ? bHoseBenders : bRopeBenders) = true;
    }
    if (bRope)
        m.push_back(Item(VCMD_SHOW_ROPE_ANGLES, "Show Rope Angles\tCtrl+D", true,
                         in.pOptions && in.pOptions->m_bShowRopeAngles));
    if (bHoseBenders || bRopeBenders)
    {
        const wxString s = bHoseBenders && bRopeBenders ? "Hose/Rope" : bHoseBenders ? "Hose" : "Rope";
        m.push_back(Item(VCMD_SHOW_ROPE_BENDERS, wxString::Format("Show %s Benders\tCtrl+B", s), true,
                         in.pOptions && in.pOptions->m_bShowRopeBenders));
    }
    Separator(m);
    m.push_back(Item(VCMD_HELP, "Help"));
    return m;
}

// What the item menu's entries depend on: the item pressed (or its rope), how many are
// selected, and what the selection carries.
struct ItemMenuFacts
{
    // Needs a recently selected item, because the initializers already call through pTool;
    // BuildContextMenu checks this beforehand.
    explicit ItemMenuFacts(const CContextMenuInputs& in)
        : pDoc(in.pDoc),
          pTool(in.pDoc->m_pToolRecentlySelected),
          nSelected(in.pDoc->GetSelectedCount(true, false)),
          bMany(nSelected > 1),
          R(AsRope(pTool->GetRopeOrDotsRope()))
    {
        // A tail is named after its rope, so that Delete and Flip speak of the rope and not of its
        // end.
        sName = bMany ? wxString("Selected Gear") : (R && pTool->IsRopeDot() ? R : pTool)->GetShortName(true);
        // The flags cover the whole selection: one selected item that qualifies is enough, even if
        // it is not the one pressed.
        for (const CTool* p : pDoc->GetTools())
        {
            if (!p->m_bSelected)
                continue;
            if (!p->IsRopeDot() && p->GetRopeCount(false) > 0)
                P1 = true;
            if (!p->IsRopeDot() && p->GetRopeCount(true) > 0)
                P2 = true;
            if (p->m_oLinkspots.GetLinkCount() > 0)
                P3 = true;
        }
        // The rope's own tails are among its connections, so they are passed over; a rope with
        // nothing but tails carries no gear.
        if (R)
            for (int i = 0; i < R->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                if (R->m_aRopeConnection[i].m_pTool && !R->m_aRopeConnection[i].m_pTool->IsRopeDot())
                    bRCarriesGear = true;
    }
    // Members are initialized in the order declared here. bMany reads nSelected and R reads pTool,
    // so those must stay ahead of them.
    CToskerDoc* pDoc;
    CTool* pTool;
    int nSelected;
    bool bMany;
    CRope* R;   // the rope pressed, or the rope of the tail pressed
    wxString sName;
    bool P1 = false;   // a selected item (not a tail) is on a rope or hose
    bool P2 = false;   // a selected item (not a tail) is on a rope that is not a hose
    bool P3 = false;   // a selected item is linked to gear
    bool bRCarriesGear = false;
};

void AddDisconnectEntries(const ItemMenuFacts& f, ContextMenu& m)
{
    if (f.P3)
    {
        wxString s = "Disconnect Selected Gear";
        if (!f.bMany)
        {
            // The first link whose ID leads to an item supplies the name, and "Gear" stands in if
            // none does. With three links, the first to X, the label reads "Disconnect from X,
            // etc.".
            const CTool* pLinked = nullptr;
            for (const CLinkspot& ls : f.pTool->m_oLinkspots.m_aLinkspot)
            {
                for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT && !pLinked; ++k)
                    if (ls.m_aLink[k].m_iToolID != 0)
                        pLinked = f.pDoc->GetToolFromID(ls.m_aLink[k].m_iToolID);
                if (pLinked)
                    break;
            }
            s = "Disconnect from " + (pLinked ? pLinked->GetShortName(true) : wxString("Gear"));
            if (f.pTool->m_oLinkspots.GetLinkCount() > 1)
                s += ", etc.";
        }
        m.push_back(Item(VCMD_DISCONNECT_FROM_GEAR, s));
    }
    // P1 may come from another selected item, so the pressed one is tested separately: a rope or
    // tail gets the entry for the whole rope below instead.
    if (f.P1 && !f.pTool->IsRope() && !f.pTool->IsRopeDot())
    {
        wxString sKind;
        m.push_back(
            Item(VCMD_DISCONNECT_FROM_ROPE, f.bMany ? wxString("Disconnect Ropes from Selected Gear")
                                                    : "Disconnect from " + f.pTool->GetRopeConnectionString(sKind)));
    }
    if (f.R && f.bRCarriesGear)
        m.push_back(Item(VCMD_DISCONNECT_ALL_FROM_ROPE, "Disconnect All Gear from " + f.R->GetShortName(true)));
}

void AddRopeEntries(const ItemMenuFacts& f, const CContextMenuInputs& in, ContextMenu& m)
{
    CTool* pTool = f.pTool;
    CRope* R = f.R;
    if (f.P2 || (R && !R->IsHose() && f.bRCarriesGear && !pTool->IsHose()))
        m.push_back(Item(VCMD_FLOAT_ALL, "Float All Gear on Ropes\tF9"));
    if (f.P2)
    {
        wxString sKind;
        m.push_back(Item(VCMD_FLOAT_SELECTED, "Float Selected Gear on " + pTool->GetRopeConnectionString(sKind)));
        m.push_back(Item(VCMD_REVERSE_ROUTING, "Reverse Rope Routing", true, pTool->m_bReverseRopeRouting));
    }
    if (R && !R->IsHose() && !pTool->IsHose())
        m.push_back(Item(VCMD_SHOW_ROPE_ANGLES, "Show Rope Angles\tCtrl+D", true,
                         in.pOptions && in.pOptions->m_bShowRopeAngles));
    if (R && IsBenderRope(R) && std::any_of(f.pDoc->GetTools().begin(), f.pDoc->GetTools().end(), [](const CTool* p) {
            return IsBenderRope(p);
        }))
        m.push_back(Item(VCMD_SHOW_ROPE_BENDERS, "Show " + R->GetShortName(true) + " Benders\tCtrl+B", true,
                         in.pOptions && in.pOptions->m_bShowRopeBenders));
    // Three items on a rope make two sections. With only two there is a single section, which the
    // entry for THIS section already covers.
    if (R && R->HasBentSegments() && R->m_iToolsOnRope > 2)
        m.push_back(Item(VCMD_STRAIGHTEN_ALL, "    Straighten ALL " + R->GetShortName(true) + " Sections"));
    // A tail is not a point on a section, so the hit test is made only when the rope itself was
    // pressed.
    if (R && !pTool->IsRopeDot())
    {
        const int iSegment = R->HitTestSegments(in.ptClient);
        if (iSegment >= 1 && R->IsSegmentBent(iSegment - 1))
            m.push_back(Item(VCMD_STRAIGHTEN_THIS, "    Straighten THIS " + R->GetShortName(true) + " Section"));
    }
    // Shown for gear capable of it, but enabled only while a selected item is on a rope that is
    // not a hose.
    if (pTool->m_bCanWrap3Pull2)
        m.push_back(Item(VCMD_WRAP, "&Wrap-3-Pull-2", f.P2, pTool->m_bWrap3Pull2));
}

void AddArrangeEntries(const ItemMenuFacts& f, const CContextMenuInputs& in, ContextMenu& m)
{
    m.push_back(Submenu("Align Gear", AlignMenu()));
    ContextMenu order = OrderMenu();
    if (f.R && !f.bMany)
    {
        ContextMenu seg = SegmentMenu(f.R, f.pTool->IsRopeDot(), in.ptClient,
                                      in.pOptions && in.pOptions->m_bEnableRopeArrangementCommands);
        if (!seg.empty())
        {
            // Both go in at the front, so the divider is inserted first and ends up below the
            // submenu.
            order.insert(order.begin(), Entry());
            order.insert(order.begin(), Submenu("Arrange Rope Segments", std::move(seg)));
        }
    }
    m.push_back(Submenu("Arrange Gear", std::move(order)));
}

void AddShapeEntries(const ItemMenuFacts& f, ContextMenu& m)
{
    const CTool* pTool = f.pTool;
    const bool bMayFlip = pTool->m_bAllowFlipping && !pTool->m_bLocked;
    // With several items selected, Flip is offered regardless of the pressed item's own settings
    // and is never checked, as one mark could not speak for them all.
    if (f.bMany || bMayFlip)
        m.push_back(Item(VCMD_FLIP, "Flip " + f.sName, true, !f.bMany && bMayFlip && pTool->m_bFlipped));
    // For a tail, the rope decides what can be sized or rotated. The label becomes "Size",
    // "Rotation" or "Size and Rotation"; a locked item that can rotate gets "Rotation" alone.
    const CTool* x = f.R ? static_cast<const CTool*>(f.R) : pTool;
    wxString t;
    if (x->m_bAllowSizing && !x->m_bLocked)
        t = "Size";
    if (!t.empty() && x->CanRotate())
        t += " and ";
    if (x->CanRotate())
        t += "Rotation";
    if (!pTool->IsDefaultSizeAndRotation() && !t.empty())
        m.push_back(Item(VCMD_DEFAULT_SIZE, "Default " + t));
}

ContextMenu ItemMenu(const CContextMenuInputs& in)
{
    const ItemMenuFacts f(in);
    ContextMenu m;
    m.push_back(Item(VCMD_CUT, "Cu&t\tCtrl+X"));
    m.push_back(Item(VCMD_COPY, "&Copy\tCtrl+C"));
    m.push_back(Item(VCMD_PASTE, "&Paste\tCtrl+V", in.bGearOnClipboard));
    m.push_back(Item(VCMD_DELETE, "Delete " + f.sName + "\tDel"));
    m.push_back(Item(VCMD_SAVE_SNIPPET, "Save Snippet..."));
    // Any of the following groups may add nothing; the next Separator call then has no effect, so
    // the calls need no conditions.
    Separator(m);
    AddDisconnectEntries(f, m);
    Separator(m);
    AddRopeEntries(f, in, m);
    Separator(m);
    AddArrangeEntries(f, in, m);
    Separator(m);
    AddShapeEntries(f, m);
    Separator(m);
    if (!f.pTool->m_sHelpURL.empty())
        m.push_back(Item(VCMD_HELP, wxString::Format("Help (on %s)", f.pTool->GetShortName(true))));
    if (f.nSelected == 1)
        m.push_back(Item(VCMD_PROPERTIES, "&Properties"));
    return m;
}
}

ContextMenu BuildContextMenu(const CContextMenuInputs& in)
{
    if (!in.pDoc)
        return {};
    ContextMenu m = in.pDoc->m_pToolRecentlySelected ? ItemMenu(in) : WorkspaceMenu(in);
    // Needed, for example, when several items are selected and the pressed one has no help page:
    // nothing follows the item menu's last divider.
    Tidy(m);
    return m;
}
