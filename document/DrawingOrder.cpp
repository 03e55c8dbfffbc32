// The drawing order: the automatic sort by class, area and ID, and the four commands that
// arrange the selected items by hand.
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "items/Tool.h"
#include "items/ToolKinds.h"
#include "platform/MessageFacade.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <vector>

namespace {
const int ARRANGE_TIP = 102;

// Rope tails, rope joiners and slack points: the small markers that sit on ropes. A hose
// connector is a rope tail by class but gear by use (it links to firefighting gear), so the
// arranging commands do not step over it.
bool IsDotLike(const CTool* p)
{
    return p && ((p->IsRopeDot() && !p->IsHoseDot()) || IsSlackPoint(*p) || IsRopeJoiner(*p));
}

bool HasLinks(const CTool* p) { return p->m_oLinkspots.GetLinkCount() > 0; }

bool HasRopes(const CTool* p)
{
    return std::any_of(std::begin(p->m_alRopedTo), std::end(p->m_alRopedTo), [](int id) { return id != 0; });
}

std::vector<int> IDsOf(const std::vector<CTool*>& v)
{
    std::vector<int> ids;
    ids.reserve(v.size());
    for (const CTool* p : v)
        ids.push_back(p->m_lID);
    return ids;
}

// Exchanges two places; the view's notice text follows its item.
void Swap(std::vector<CTool*>& vTools, int i, int j)
{
    std::swap(vTools[i], vTools[j]);
    if (CItemView* pView = GetActiveItemView())
    {
        if (pView->m_iCopyrightTextTool == i)
            pView->m_iCopyrightTextTool = j;
        else if (pView->m_iCopyrightTextTool == j)
            pView->m_iCopyrightTextTool = i;
    }
}

void RecordWaitCursorCount(int iNoted, const CHere& here = CHere())
{
    const int iNow = GetWaitCursorCount();
    if (iNow == iNoted)
        return;
    const wxString s =
        wxString::Format("Warning: Cursor count is %d rather than %d in %s.", iNow, iNoted, here.Function());
    PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false, here);
}
}

int CToskerDoc::GetDrawingOrderClass(const CTool* pTool)
{
    if (!pTool)
        return -1;
    if (pTool->m_bIsPicture)
        return 0;
    if (pTool->IsText())
        return 7;
    if (pTool->IsRope())
        return 2;
    if (pTool->IsRopeDot() || pTool->IsHoseDot() || IsSlackPoint(*pTool))
        return 6;
    if (!HasLinks(pTool) && !HasRopes(pTool))
        return 1;
    if (pTool->m_bShowInterlocked)
        return 4;
    if (pTool->m_bDrawInFrontOfLinkedGear)
        return 5;
    return 3;
}

bool CToskerDoc::AutoSortTools(SortOptions options)
{
    const int iCursorCount = GetWaitCursorCount();
    const std::vector<int> before = IDsOf(vTools);
    const bool bWasAutomatic = m_bAutoArrange;
    if (m_bAutoArrange || options.bForce)
    {
        BeginWaitCursor();
        struct Key
        {
            CTool* pTool;
            int iClass;
            double dArea;
        };
        std::vector<Key> keys;
        keys.reserve(vTools.size());
        for (CTool* pTool : vTools)
        {
            CBox box;
            pTool->GetRotatedBox(&box, {.bClient = true, .bRelative = true});
            const double dArea = GetDistance(box.m_pt2, box.m_pt3, true) * GetDistance(box.m_pt1, box.m_pt2, true);
            pTool->m_iSortClass = GetDrawingOrderClass(pTool);
            if (pTool->m_iSortClass < 0)
                PostMsg(false, "Drawing order is undefined.", "Drawing order is undefined.", POSTMSG_BETA, "", false);
            keys.push_back({pTool, pTool->m_iSortClass, dArea});
        }
        // By class, then larger items behind smaller ones, then the older (lower) ID behind.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.iClass != b.iClass)
                return a.iClass < b.iClass;
            if (a.dArea != b.dArea)
                return a.dArea > b.dArea;
            return a.pTool->m_lID < b.pTool->m_lID;
        });
        for (size_t i = 0; i < keys.size(); ++i)
            vTools[i] = keys[i].pTool;
        m_bAutoArrange = true;
        EndWaitCursor();
    }
    const bool bChanged = IDsOf(vTools) != before;
    // While an item is dragged the list waits for the drop, which sorts and shows it again: a
    // drag's first step unlinks the item, and the list is not to be loaded and painted in it.
    const CItemView* pView = GetActiveItemView();
    const bool bDragging =
        pView && pView->m_oMouseActivity.IsDraggingState(DRAGGING_GEAR, DRAGGING_NEW_TOOL, DRAGGING_BENDER);
    if (options.bRefreshSelectionPane && !(bDragging && !options.bSaveUndo))
        GetFrameRequests().UpdateSelectionPaneItems(0);
    if (options.bSaveUndo)
    {
        if (!options.bRefreshSelectionPane)
            PostAssertion("ASSERT() failed.");
        // A drawing order already worked out, and already automatic, is no change to save.
        SaveUndoInfo(false, bChanged || m_bAutoArrange != bWasAutomatic);
        GetDocOpsServices().InvalidateView();
    }
    RecordWaitCursorCount(iCursorCount);
    return bChanged;
}

namespace {
// The steps every order command shares before it moves anything.
void BeginOrderCommand(CToskerDoc& doc)
{
    if (doc.m_bAutoArrange)
        GetFrameRequests().ShowCountedTip(ARRANGE_TIP, "drawing_order.php");
    doc.SelectWholeRopes();
}

void EndOrderCommand(CToskerDoc& doc, int iToolToShow)
{
    doc.m_bAutoArrange = false;
    GetFrameRequests().UpdateSelectionPaneItems(iToolToShow);
    doc.SaveUndoInfo(false, true);
    GetDocOpsServices().InvalidateView();
}
}

void CToskerDoc::BringToFront()
{
    BeginOrderCommand(*this);
    const bool bAnyUnselected = std::any_of(vTools.begin(), vTools.end(), [](const CTool* p) { return !p->m_bSelected; });
    std::stable_partition(vTools.begin(), vTools.end(), [](const CTool* p) { return !p->m_bSelected; });
    if (!bAnyUnselected)
        return;
    // The pane shows the front-most of the items brought forward.
    EndOrderCommand(*this, vTools.empty() ? 0 : vTools.back()->m_lID);
}

void CToskerDoc::SendToBack()
{
    BeginOrderCommand(*this);
    const bool bAnySelected = std::any_of(vTools.begin(), vTools.end(), [](const CTool* p) { return p->m_bSelected; });
    std::stable_partition(vTools.begin(), vTools.end(), [](const CTool* p) { return p->m_bSelected; });
    if (!bAnySelected)
        return;
    EndOrderCommand(*this, vTools.front()->m_lID);
}

void CToskerDoc::BringForward(bool bJumpOverDots)
{
    BeginOrderCommand(*this);
    bool bChanged = false;
    int iFirstMoved = 0;
    const int iLast = GetToolCount() - 1;
    for (int n = iLast; n >= 0;)
    {
        if (!vTools[n]->m_bSelected)
        {
            --n;
            continue;
        }
        CTool* pTool = vTools[n];
        int c = n;
        if (bJumpOverDots)
        {
            const int iJumped = OrderJumpOverDots(n, +1);
            c = n + iJumped;
            bChanged |= iJumped > 0;
        }
        if (c < iLast && !vTools[c + 1]->m_bSelected)
        {
            Swap(vTools, c, c + 1);
            bChanged = true;
            if (iFirstMoved == 0)
                iFirstMoved = pTool->m_lID;
            continue;   // the place now holds the item passed over (or the first dot jumped)
        }
        if (iFirstMoved == 0 && c != n)
            iFirstMoved = pTool->m_lID;
        --n;
    }
    if (bChanged)
        EndOrderCommand(*this, iFirstMoved);
}

void CToskerDoc::SendBackward(bool bJumpOverDots)
{
    BeginOrderCommand(*this);
    bool bChanged = false;
    int iFirstMoved = 0;
    for (int i = 1; i < GetToolCount(); ++i)
    {
        if (!vTools[i]->m_bSelected)
            continue;
        CTool* pTool = vTools[i];
        int c = i;
        if (bJumpOverDots)
        {
            const int iJumped = OrderJumpOverDots(i, -1);
            c = i - iJumped;
            bChanged |= iJumped > 0;
        }
        if (c >= 1 && !vTools[c - 1]->m_bSelected)
        {
            Swap(vTools, c - 1, c);
            bChanged = true;
        }
        if (iFirstMoved == 0 && bChanged)
            iFirstMoved = pTool->m_lID;
    }
    if (bChanged)
        EndOrderCommand(*this, iFirstMoved);
}

int CToskerDoc::OrderJumpOverDots(int p, int iDirection)
{
    if (PostMsg(iDirection == 1 || iDirection == -1, "Invalid iDirection", "Invalid iDirection", POSTMSG_BETA, "",
                false))
        return 0;
    const int iLast = GetToolCount() - 1;
    int c = p;
    int iCount = 0;
    while (c >= 0 && c <= iLast)
    {
        const int d = c + iDirection;
        // The jump never takes the item into the first or the last place.
        if (d < 1 || d > iLast - 1 || !IsDotLike(vTools[d]))
            break;
        Swap(vTools, c, d);
        c = d;
        ++iCount;
    }
    return iCount;
}
