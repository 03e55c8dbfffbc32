// The Arrange and Align panels and the drawing layer of one rope segment. The work on the items
// is the document's; here are the rules for when each command may run, and the one case done
// in full: aligning a single text item changes the text's own alignment.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeConnection.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "view/ToskerView.h"

#include <array>

namespace {

// Pairs a layer command's id with the layer it sets. The pairs are read in both directions:
// LayerOfCommand goes from id to layer, IsKnownLayer looks for the layer alone.
struct LayerCommand
{
    int iCommand;
    int iLayer;
};
// One entry here gives a layer its command row, its translation from the id and its place among
// the layers SetRopeSegmentDrawingLayer accepts, so a new layer needs no other change in this
// table's users.
constexpr std::array kLayerCommands = {
    LayerCommand{ID_ROPE_LAYER_FRONT_OF_ALL_GEAR, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR},
    LayerCommand{ID_ROPE_LAYER_FRONT_OF_SEGMENTS, ROPE_LAYER_IN_FRONT_OF_SEGMENTS},
    LayerCommand{ID_ROPE_LAYER_NEAR_FRONT, ROPE_LAYER_NEAR_FRONT},
    LayerCommand{ID_ROPE_LAYER_MIDDLE, ROPE_LAYER_DEFAULT},
    LayerCommand{ID_ROPE_LAYER_NEAR_BACK, ROPE_LAYER_NEAR_BACK},
    LayerCommand{ID_ROPE_LAYER_BACK_OF_SEGMENTS, ROPE_LAYER_BEHIND_SEGMENTS},
    LayerCommand{ID_ROPE_LAYER_BEHIND_ALL_GEAR, ROPE_LAYER_BEHIND_ALL_GEAR},
    LayerCommand{ID_ROPE_LAYER_HIDE, ROPE_LAYER_HIDDEN},
};

int LayerOfCommand(int iCommand)
{
    for (const LayerCommand& c : kLayerCommands)
        if (c.iCommand == iCommand)
            return c.iLayer;
    // The answer for an id without an entry, a number 1000 below the default layer. RunLayer does
    // not meet it through the rows made below, since those take their ids from the same table.
    return ROPE_LAYER_DEFAULT - 1000;
}

// The layers the view knows how to draw.
bool IsKnownLayer(int iLayer)
{
    for (const LayerCommand& c : kLayerCommands)
        if (c.iLayer == iLayer)
            return true;
    return false;
}

// Counts only up to iStopAt, because the caller asks whether there are enough items and not how
// many. Empty slots and rope dots are passed over.
int CountItemsThatAreNotRopeDots(const CToskerDoc& doc, int iStopAt)
{
    int n = 0;
    for (int i = 0; i < doc.GetToolCount() && n < iStopAt; ++i)
        if (const CTool* p = doc.GetTool(i); p && !p->IsRopeDot())
            ++n;
    return n;
}

// The only selected item, when exactly one is selected.
CTool* SingleSelected(CToskerDoc& doc)
{
    if (doc.IsEmpty() || doc.GetSelectedCount(false, false) != 1)
        return nullptr;
    // This writes to the document, which is why the function needs a non-const one. The enabling
    // rules hold a const document, so SingleSelectedIsText walks the items itself instead.
    doc.m_iCurrentSelectedIndex = -1;
    return doc.GetTool(doc.GetNextSelectedIndex(false, false));
}

bool SingleSelectedIsText(const CToskerDoc& doc)
{
    if (doc.GetSelectedCount(false, false) != 1)
        return false;
    // The count above was exactly one, so the first selected item found is the one meant and the
    // walk can end there.
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (const CTool* p = doc.GetTool(i); p && p->m_bSelected)
            return p->IsText();
    return false;
}

// Align Left, Center or Right on one text item sets its alignment; on a selection, the
// document aligns the items.
void AlignHorizontally(CMainFrame& frame, CToskerDoc& doc, int iAlignment)
{
    CTool* pOne = SingleSelected(doc);
    auto* pText = pOne && pOne->IsText() ? dynamic_cast<CText*>(pOne) : nullptr;
    // Null covers three cases alike: no single selection, a single item of another kind, and a
    // failed cast. All of them go to the document's aligning of the selection.
    if (!pText)
    {
        // 0 is left, 1 is center and anything else right. The same number is stored in a text's
        // m_enumAlignment above the repaint below, so the rows' template arguments must keep
        // matching that field's values.
        if (iAlignment == 0)
            doc.AlignLeft();
        else if (iAlignment == 1)
            doc.AlignCenters();
        else
            doc.AlignRight();
        return;
    }
    // The undo step and the refreshed pane depend on ChangeField's answer, while the repaint below
    // runs either way.
    if (pText->ChangeField(pText->m_enumAlignment, iAlignment))
    {
        // A changed text is a step the user can undo and save.
        doc.SaveUndoInfo(false, true);
        frame.RefreshPropertiesPane();
    }
    if (CToskerView* pView = frame.GetActiveView())
        pView->Invalidate();
}

// Drawing order and aligning change the document's items: nothing while an item is dragged.
bool HasDocument(const CCommandContext& c, bool (*fnTest)(const CToskerDoc&))
{
    const CToskerDoc* pDoc = c.frame.GetActiveDocument();
    // The null test has to come first, since fnTest takes a reference. fnTest is a plain function
    // pointer, so the lambdas handed in cannot capture anything and see the document only.
    return pDoc && c.frame.IsNotDragging() && fnTest(*pDoc);
}

bool OrderEnabled(const CCommandContext& c)
{
    return HasDocument(c, [](const CToskerDoc& d) {
        // Order means something only between two items. A document with three rope dots and one
        // other item counts 1 and leaves the command disabled, even when that item is selected.
        return CountItemsThatAreNotRopeDots(d, 2) >= 2 && d.GetSelectedCount(true, false) > 0;
    });
}

bool HorizontalAlignEnabled(const CCommandContext& c)
{
    // One selected text is enough here because AlignHorizontally then changes the text's own
    // alignment. Otherwise two items are needed, as one has nothing to line up with.
    return HasDocument(
        c, [](const CToskerDoc& d) { return SingleSelectedIsText(d) || d.GetSelectedCount(false, true) >= 2; });
}

bool VerticalAlignEnabled(const CCommandContext& c)
{
    // No single-text case here: the vertical commands go straight to the document, which aligns
    // items with each other.
    return HasDocument(c, [](const CToskerDoc& d) { return d.GetSelectedCount(false, true) >= 2; });
}

bool DistributeEnabled(const CCommandContext& c)
{
    // Even spacing needs at least one item between two outer ones, hence three.
    return HasDocument(c, [](const CToskerDoc& d) { return d.GetSelectedCount(false, true) >= 3; });
}

// The document's own operation on the selection.
template <void (CToskerDoc::*Operation)()> bool RunOnDocument(CCommandContext& c)
{
    // The operation is a template argument, so each use becomes a plain function that fits
    // CommandRun. Without a document nothing happens, yet the answer is still true.
    if (CToskerDoc* pDoc = c.frame.GetActiveDocument())
        (pDoc->*Operation)();
    return true;
}

// The alignment is a template argument for the same reason: three rows get three plain functions,
// and none has to look at its command id.
template <int iAlignment> bool RunAlignHorizontally(CCommandContext& c)
{
    if (CToskerDoc* pDoc = c.frame.GetActiveDocument())
        AlignHorizontally(c.frame, *pDoc, iAlignment);
    return true;
}

bool RunLayer(CCommandContext& c)
{
    // The layer rows share this one function, so the id in the context is what tells them apart.
    c.frame.SetRopeSegmentDrawingLayer(LayerOfCommand(c.iCommand));
    return true;
}

constexpr int C = ACCEL_MOD_CTRL;
constexpr int A = ACCEL_MOD_ALT;
constexpr CommandGroup G = CommandGroup::Arrange;

std::vector<CommandRow> MakeRows()
{
    // Designated initialisers must follow the order of CommandRow's fields. A field left out keeps
    // its default, so a row without fnChecked never shows checked, and one without vKeys adds no
    // accelerator.
    std::vector<CommandRow> v = {
        {.iCommand = ID_AUTO_ARRANGE,
         .eGroup = G,
         .sLabel = "Auto Arrange",
         .sTipTitle = "Auto Arrange Gear",
         .sTip = "Automatically determine the order that the gear is drawn.",
         .fnEnabled =
             [](const CCommandContext& c) { return HasDocument(c, [](const CToskerDoc& d) { return !d.IsEmpty(); }); },
         .fnChecked =
             [](const CCommandContext& c) {
                 return c.frame.GetActiveDocument() && c.frame.GetActiveDocument()->m_bAutoArrange;
             },
         .fnRun =
             [](CCommandContext& c) {
                 // Choosing the command forces a sort and asks for an undo step through the
                 // options, so no SaveUndoInfo call follows here.
                 if (CToskerDoc* pDoc = c.frame.GetActiveDocument())
                     pDoc->AutoSortTools({.bForce = true, .bRefreshSelectionPane = true, .bSaveUndo = true});
                 return true;
             }},
        {.iCommand = ID_BRING_TO_FRONT,
         .eGroup = G,
         .sLabel = "Bring to &Front",
         .sTipTitle = "Bring to Front",
         .sTip = "Move the selected gear to the front so it is drawn on top of other gear.",
         .fnEnabled = OrderEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::BringToFront>},
        {.iCommand = ID_BRING_FORWARD,
         .eGroup = G,
         .sLabel = "Bring Fo&rward",
         .sTipTitle = "Bring Forward",
         .sTip = "Move the selected gear forward so it is drawn on top of other gear.",
         .fnEnabled = OrderEnabled,
         .fnRun =
             [](CCommandContext& c) {
                 // BringForward takes an argument, so it cannot go through RunOnDocument, whose
                 // template parameter is a member function without any. SendBackward below is
                 // called the same way.
                 if (CToskerDoc* pDoc = c.frame.GetActiveDocument())
                     pDoc->BringForward(false);
                 return true;
             }},
        {.iCommand = ID_SEND_TO_BACK,
         .eGroup = G,
         .sLabel = "Send to &Back",
         .sTipTitle = "Send to Back",
         .sTip = "Move the selected gear to the back so it is drawn behind other gear.",
         .fnEnabled = OrderEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::SendToBack>},
        {.iCommand = ID_SEND_BACKWARD,
         .eGroup = G,
         .sLabel = "Send Back&ward",
         .sTipTitle = "Send Backward",
         .sTip = "Move the selected item backward so it is drawn behind other gear.",
         .fnEnabled = OrderEnabled,
         .fnRun =
             [](CCommandContext& c) {
                 if (CToskerDoc* pDoc = c.frame.GetActiveDocument())
                     pDoc->SendBackward(false);
                 return true;
             }},
        // The Align button only opens its menu.
        {.iCommand = ID_ALIGN_MENU,
         .eGroup = G,
         .sLabel = "Align",
         .sTipTitle = "Align",
         .sTip = "Align the edges of multiple selected objects.",
         .fnEnabled = HorizontalAlignEnabled,
         .fnRun = [](CCommandContext&) { return true; }},
        {.iCommand = ID_ALIGN_LEFT,
         .eGroup = G,
         .sLabel = "Align Left",
         .sTip = "Align the left edges of the selected gear",
         .vKeys = {{C | A, 'L'}},
         .fnEnabled = HorizontalAlignEnabled,
         .fnRun = RunAlignHorizontally<0>},
        {.iCommand = ID_ALIGN_CENTER,
         .eGroup = G,
         .sLabel = "Align Center",
         .sTip = "Align the horizontal centers of the selected gear",
         .vKeys = {{C | A, 'C'}},
         .fnEnabled = HorizontalAlignEnabled,
         .fnRun = RunAlignHorizontally<1>},
        {.iCommand = ID_ALIGN_RIGHT,
         .eGroup = G,
         .sLabel = "Align Right",
         .sTip = "Align the right edges of the selected gear",
         .vKeys = {{C | A, 'R'}},
         .fnEnabled = HorizontalAlignEnabled,
         .fnRun = RunAlignHorizontally<2>},
        {.iCommand = ID_ALIGN_TOP,
         .eGroup = G,
         .sLabel = "Align Top",
         .sTip = "Align the top edges of the selected gear",
         .vKeys = {{C | A, 'T'}},
         .fnEnabled = VerticalAlignEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::AlignTop>},
        {.iCommand = ID_ALIGN_MIDDLE,
         .eGroup = G,
         .sLabel = "Align Middle",
         .sTip = "Align the vertical middle of the selected gear",
         .vKeys = {{C | A, 'M'}},
         .fnEnabled = VerticalAlignEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::AlignMiddle>},
        {.iCommand = ID_ALIGN_BOTTOM,
         .eGroup = G,
         .sLabel = "Align Bottom",
         .sTip = "Align the bottom edges of the selected gear",
         .vKeys = {{C | A, 'B'}},
         .fnEnabled = VerticalAlignEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::AlignBottom>},
        {.iCommand = ID_DISTRIBUTE_H,
         .eGroup = G,
         .sLabel = "Distribute Horizontally",
         .sTip = "Evenly distribute the selected gear horizontally",
         .vKeys = {{C | A, 'H'}},
         .fnEnabled = DistributeEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::DistributeHorizontally>},
        {.iCommand = ID_DISTRIBUTE_V,
         .eGroup = G,
         .sLabel = "Distribute Vertically",
         .sTip = "Evenly distribute the selected gear vertically",
         .vKeys = {{C | A, 'V'}},
         .fnEnabled = DistributeEnabled,
         .fnRun = RunOnDocument<&CToskerDoc::DistributeVertically>},
        // The rope segment's layers stand in its context menu, which has its own texts.
        {.iCommand = ID_ROPE_LAYER_RESET,
         .eGroup = G,
         .fnEnabled =
             [](const CCommandContext& c) {
                 // The last test is false without a recently selected rope, which keeps the
                 // command from reaching OnRopeDrawingLayerReset in the state that method reports
                 // as a failure.
                 return c.frame.GetActiveDocument() && c.frame.IsNotDragging() && c.frame.CanResetRopeDrawingLayers();
             },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.OnRopeDrawingLayerReset();
                 return true;
             }},
    };
    // These rows are always enabled, so the checks for a rope and a valid segment are left to
    // SetRopeSegmentDrawingLayer, which runs when one is chosen.
    for (const LayerCommand& l : kLayerCommands)
        v.push_back({.iCommand = l.iCommand, .eGroup = G, .fnEnabled = AlwaysEnabled, .fnRun = RunLayer});
    return v;
}

// Finds the rope through the item selected most recently, not through the current selection. The
// item is asked for its rope, or its dot's rope, and the cast turns a null or another kind of
// object into null.
CRope* RecentRope(const CMainFrame& frame)
{
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    if (!pDoc || !pDoc->m_pToolRecentlySelected)
        return nullptr;
    return dynamic_cast<CRope*>(pDoc->m_pToolRecentlySelected->GetRopeOrDotsRope());
}

}

std::span<const CommandRow> ArrangeCommandRows()
{
    // The span returned points into this vector. Being static, it is built on the first call and
    // outlives the callers' use; a local one would leave the span dangling.
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}

void CMainFrame::SetRopeSegmentDrawingLayer(int iLayer)
{
    // PostMsg answers true when its condition does not hold, so each such block reads as a check
    // followed by leaving. An unknown layer is stopped before it can be stored in a connection.
    if (PostMsg(IsKnownLayer(iLayer), "Strange parameters", "Strange parameters", POSTMSG_BETA, "", false))
        return;
    CRope* pRope = RecentRope(*this);
    // No rope is an ordinary case here and passes without a report, because the layer commands
    // stay enabled whatever is selected. The reset below does report it, as its rule has already
    // looked for a rope.
    if (!pRope)
        return;
    // The segment is used as an array index just below, so both ends are checked: 0 and
    // MAX_TOOLS_ON_ROPE - 1 pass, -1 and MAX_TOOLS_ON_ROPE do not.
    if (PostMsg(pRope->m_iSelectedSegment >= 0 && pRope->m_iSelectedSegment < MAX_TOOLS_ON_ROPE,
                "pRope->m_iSelectedSegment is out of range (0-MAX_TOOLS_ON_ROPE - 1).",
                "pRope->m_iSelectedSegment is out of range (0-MAX_TOOLS_ON_ROPE - 1).", POSTMSG_BETA, "", true))
        return;
    pRope->m_aRopeConnection[pRope->m_iSelectedSegment].m_iLayer = iLayer;
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    // Saved after the change, so the step holds the new layer. The document cannot be null at this
    // point, because RecentRope found the rope through it.
    GetActiveDocument()->SaveUndoInfo(false, true);
}

void CMainFrame::OnRopeDrawingLayerReset()
{
    CRope* pRope = RecentRope(*this);
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return;
    // Every connection is reset, including those past m_iToolsOnRope that
    // CanResetRopeDrawingLayers does not look at, so no old layer is left in an unused slot.
    for (CRopeConnection& c : pRope->m_aRopeConnection)
        c.m_iLayer = ROPE_LAYER_DEFAULT;
    if (CToskerView* pView = GetActiveView())
        pView->Invalidate();
    GetActiveDocument()->SaveUndoInfo(false, true);
}

bool CMainFrame::CanResetRopeDrawingLayers() const
{
    const CRope* pRope = RecentRope(*this);
    if (!pRope || !IsNotDragging())
        return false;
    // Only the connections in use count: with m_iToolsOnRope 3, entries 0 to 2 are read, and a
    // layer set on entry 3 does not enable the reset. The second bound keeps the index inside the
    // array whatever the count says.
    for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        if (pRope->m_aRopeConnection[i].m_iLayer != ROPE_LAYER_DEFAULT)
            return true;
    return false;
}
