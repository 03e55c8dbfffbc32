// Measuring items: the rectangle round all or the selected items, whether a screen rectangle
// touches any, and the two helpers that place new items off identical ones.
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/ItemView.h"
#include "items/RopeOperations.h"
#include "items/Scaling.h"
#include "items/Tool.h"
#include "platform/SupportContact.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The rectangle's edges are rounded outwards to multiples of this while the grid shows.
constexpr int GRID_STEP = 20;
// Force labels stand to the right of the gear.
constexpr int FORCE_LABEL_MARGIN = 90;
// A coordinate further from zero than this marks the whole rectangle as invalid.
constexpr int MAX_SCREEN_COORDINATE = 32000;

CRect BoundingRectOf(const CBox& box)
{
    CRect r = box.GetBoundingRect();
    // UnionRect ignores an empty rectangle, so an item with no width or height would drop out of
    // the total. One extra pixel keeps it in: left 50 and right 50 become 50 and 51.
    if (r.right == r.left)
        r.right = r.left + 1;
    if (r.bottom == r.top)
        r.bottom = r.top + 1;
    return r;
}

// The comparison is exact; a segment whose two ends coincide has no bend.
bool IsBent(const GSegment& s) { return s.m_gStart.m_dX != s.m_gEnd.m_dX || s.m_gStart.m_dY != s.m_gEnd.m_dY; }

bool HasBentSegments(const CRope& rope)
{
    // The count is checked against the array size too, so a rope with too large a count is not
    // read past its end.
    for (int i = 0; i < rope.m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        if (IsBent(rope.m_aRopeConnection[i].m_gsIn) || IsBent(rope.m_aRopeConnection[i].m_gsOut))
            return true;
    return false;
}

// The scaling of the active view, or 100 % with no scroll without one.
CScaling ActiveScaling()
{
    // A view whose zoom is zero or negative is treated as if there were no view.
    if (const CItemView* pView = GetActiveItemView())
        if (pView->m_oScaling.m_dZoomScaling > 0.0)
            return pView->m_oScaling;
    CScaling s;
    s.m_dZoomScaling = 1.0;
    s.m_iScrolledOffset_X = 0;
    s.m_iScrolledOffset_Y = 0;
    return s;
}

// Takes the point in client pixels and converts it only when workspace units are wanted. A bare
// point would be an empty rectangle and be lost in the union, so a small square stands for it:
// (100, 50) adds 99, 49 to 101, 51.
void AddBenderPoint(CRect* pRect, const GPoint& pt, bool bWorkspaceUnits, const CScaling& scaling)
{
    int x = CToskerMath::RoundToInt(pt.m_dX);
    int y = CToskerMath::RoundToInt(pt.m_dY);
    if (bWorkspaceUnits)
    {
        x = CToskerMath::RoundToInt(scaling.GetVirtualDoubleFromClient_X(x));
        y = CToskerMath::RoundToInt(scaling.GetVirtualDoubleFromClient_Y(y));
    }
    pRect->UnionRect(*pRect, CRect(x - 1, y - 1, x + 1, y + 1));
}

void ReportInvalidRope()
{
    PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true);
    PostMsg(false, "Invalid rope.",
            "An invalid rope error occurred. Please send your .tqf file to " + GetSupportContact() +
                " with a note of what you were doing.",
            POSTMSG_ERROR, "", false);
}
}

// Works in passes: mark the items that count, spread the marks along links, unite the marked
// items' rectangles, then add the margins. Returns false with an empty rectangle when nothing was
// measured or a rope tail has no rope in the list; a null pRect also gives false. pIncluded gets
// one 0 or 1 for each place in vTools, but is left untouched on those two early exits.
bool CToskerDoc::GetRectExtremes(CRect* pRect, ExtentOptions options, std::vector<int>* pIncluded)
{
    if (PostMsg(pRect != nullptr, "pRect is null.", "pRect is null.", POSTMSG_BETA, "", true))
        return false;
    pRect->SetRectEmpty();
    // Without bSelectedOnly the first pass already marks whatever the lock rule admits, so
    // following links could add nothing.
    if (options.bIncludeLinked && !options.bSelectedOnly)
        PostAssertion("ASSERT() failed.");

    const int n = GetToolCount();
    std::vector<int> marks(n, 0);
    for (int i = 0; i < n; ++i)
    {
        const CTool* pTool = vTools[i];
        if ((options.bSelectedOnly && !pTool->m_bSelected) || (pTool->m_bLocked && !options.bIncludeLocked))
            continue;
        marks[i] = 1;
        if (!pTool->IsRopeDot())
            continue;
        // A tail brings its rope along even if the rope itself is unselected or locked. That
        // matters for the bender points and for pIncluded.
        const CTool* pRope = pTool->GetRopeOrDotsRope();
        const int iRope = pRope ? GetIndexFromID(pRope->m_lID, true, false) : -1;
        if (iRope < 0)
        {
            ReportInvalidRope();
            pRect->SetRectEmpty();
            return false;
        }
        marks[iRope] = 1;
    }

    if (options.bIncludeLinked)
    {
        // Everything reachable through links from a marked item, locked items only when asked.
        std::vector<int> stack;
        // A locked rope may have been marked through its tail; it stays marked, but its links are
        // not followed unless locked items count.
        for (int i = 0; i < n; ++i)
            if (marks[i] && (options.bIncludeLocked || !vTools[i]->m_bLocked))
                stack.push_back(i);
        while (!stack.empty())
        {
            const CTool* pTool = vTools[stack.back()];
            stack.pop_back();
            for (const CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
                for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
                {
                    const int j = GetIndexFromID(ls.m_aLink[k].m_iToolID, false, false);
                    // Links to an ID not in the list are skipped, and so are items already marked,
                    // so a ring of links such as A to B to A ends. A locked item also stops the
                    // walk: what hangs behind it is reached only by another way.
                    if (j < 0 || marks[j] || (vTools[j]->m_bLocked && !options.bIncludeLocked))
                        continue;
                    marks[j] = 1;
                    stack.push_back(j);
                }
        }
    }

    const CItemView* pView = GetActiveItemView();
    const bool bDraggingNew = pView && pView->m_oMouseActivity.m_enumDraggingState == DRAGGING_NEW_TOOL;
    const CScaling scaling = ActiveScaling();
    for (int i = 0; i < n; ++i)
    {
        if (!marks[i])
            continue;
        const CTool* pTool = vTools[i];
        // A rope has no box of its own in the total, except one that is just being dragged in as a
        // new item.
        if (!pTool->IsRope() || (bDraggingNew && pTool == m_pToolRecentlySelected))
        {
            CBox box;
            pTool->GetRotatedBox(&box, {.bClient = !options.bWorkspaceUnits, .bBoundingRect = true});
            pRect->UnionRect(*pRect, BoundingRectOf(box));
            continue;
        }
        auto* pRope = dynamic_cast<CRope*>(vTools[i]);
        if (!options.bIncludeRopeBenders || !pRope)
            continue;
        // The connection points are worked out afresh before the bend test and the loop below read
        // them.
        if (CRopeOperations* pOps = GetRopeOperations())
            pOps->CalculateConnectionPoints(pRope);
        if (pRope->m_iToolsOnRope <= 0 || !HasBentSegments(*pRope))
            continue;
        // Each flagged segment adds its end point; its start is not looked at.
        for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
            for (const GSegment* pSeg : {&pRope->m_aRopeConnection[k].m_gsIn, &pRope->m_aRopeConnection[k].m_gsOut})
                if (pSeg->m_iFlag)
                    AddBenderPoint(pRect, pSeg->m_gEnd, options.bWorkspaceUnits, scaling);
    }

    // The margins for labels and the grid belong to the whole drawing; without a frame there are
    // neither labels nor grid to allow for.
    if (const CFrameOptions* pOptions = GetFrameOptions(); pOptions && !options.bSelectedOnly)
    {
        // The label margin comes before the grid rounding, so the right edge still ends on a grid
        // line: 125 becomes 215 and then 220. A left edge of 33 goes down to 20.
        if (m_bForcesCalculated && !pRect->IsRectEmpty() && pOptions->m_iForceLabelWhat != 2)
            pRect->right += FORCE_LABEL_MARGIN;
        if (pOptions->m_bShowGrid)
        {
            pRect->left = static_cast<int>(CToskerMath::RoundDownToMultiple(pRect->left, GRID_STEP));
            pRect->top = static_cast<int>(CToskerMath::RoundDownToMultiple(pRect->top, GRID_STEP));
            pRect->right = static_cast<int>(CToskerMath::RoundUpToMultiple(pRect->right, GRID_STEP));
            pRect->bottom = static_cast<int>(CToskerMath::RoundUpToMultiple(pRect->bottom, GRID_STEP));
        }
    }
    if (pIncluded)
        *pIncluded = marks;
    // A rectangle can count as empty while its edges are not zero, so it is cleared before the
    // caller gets it.
    if (pRect->IsRectEmpty())
    {
        pRect->SetRectEmpty();
        return false;
    }
    return true;
}

// Compares the rectangle with the items' bounding boxes in client pixels, so a hit may lie beside
// a turned item's outline. The pointer is not const because a rectangle with coordinates out of
// range is emptied for the caller as well as reported.
bool CToskerDoc::IsAnyGearInScreenRect(CRect* pRectScreen) const
{
    if (PostMsg(pRectScreen != nullptr, "pRectScreen is null.", "pRectScreen is null.", POSTMSG_BETA, "", true))
        return false;
    if (pRectScreen->IsRectEmpty())
        return false;
    const CRect& r = *pRectScreen;
    if (std::abs(r.left) > MAX_SCREEN_COORDINATE || std::abs(r.top) > MAX_SCREEN_COORDINATE ||
        std::abs(r.right) > MAX_SCREEN_COORDINATE || std::abs(r.bottom) > MAX_SCREEN_COORDINATE)
    {
        const wxString s = wxString::Format("Invalid pRectScreen (%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
        PostMsg(false, s, s, POSTMSG_BETA, "", false);
        pRectScreen->SetRectEmpty();
        return false;
    }
    const CBox screen(r);
    for (const CTool* pTool : vTools)
    {
        // Ropes are passed over, but their tails are tested like other gear.
        if (pTool->IsRope())
            continue;
        CBox box;
        pTool->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        if (screen.IntersectsBox(box))
            return true;
    }
    return false;
}

// True when each selected item other than a rope has an unselected twin lying on it. An empty
// selection, or one of ropes alone, also gives true, after a report.
bool CToskerDoc::AllSelectedGearOverlaps()
{
    const int nSelected = GetSelectedCount(true, false);
    if (nSelected == 0)
        PostMsg(false, "Nothing is selected in AllSelectedGearOverlaps()", "", POSTMSG_BETA, "", false);
    else if (GetSelectedCount(true, true) == 0)
        PostMsg(false, "Only rope(s) are selected in AllSelectedGearOverlaps()", "", POSTMSG_BETA, "", false);
    if (nSelected == 0)
    {
        PostAssertion("ASSERT() failed.");
        return true;
    }
    for (const CTool* pSel : vTools)
    {
        if (!pSel->m_bSelected || pSel->IsRope())
            continue;
        bool bTwin = false;
        for (const CTool* pOther : vTools)
        {
            if (pOther->m_bSelected || pOther->IsRope())
                continue;
            // The shorter way round the circle counts: 359 and 0 degrees differ by 1 and match,
            // while 358 and 0 differ by 2 and do not.
            const int iTurn = std::abs(pSel->m_iRotation - pOther->m_iRotation) % 360;
            const double dRotation = std::min(iTurn, 360 - iTurn);
            // Position and angle may differ slightly, but the name and both sizing percentages
            // must be equal.
            if (CToskerMath::IsNearlyEqual(pSel->m_ptPosition.m_dX, pOther->m_ptPosition.m_dX, 3.0, 0.0) &&
                CToskerMath::IsNearlyEqual(pSel->m_ptPosition.m_dY, pOther->m_ptPosition.m_dY, 3.0, 0.0) &&
                pSel->GetName(true) == pOther->GetName(true) && dRotation < 2.0 &&
                pSel->m_iUserSizingPercentageWidth == pOther->m_iUserSizingPercentageWidth &&
                pSel->m_iUserSizingPercentageHeight == pOther->m_iUserSizingPercentageHeight)
            {
                bTwin = true;
                break;
            }
        }
        // One item without a twin settles the answer.
        if (!bTwin)
            return false;
    }
    return true;
}

// Moves the selected items one by one and stops with false at the first that leaves the workspace.
// Nothing is moved back: that item and those before it keep their new positions, and later ones
// have not moved.
bool CToskerDoc::MoveSelectedTools(int dx, int dy)
{
    for (CTool* pTool : vTools)
    {
        if (!pTool->m_bSelected || pTool->IsRope())
            continue;
        pTool->m_ptPosition.Offset(dx, dy);
        const CPoint pt = pTool->m_ptPosition.GetPoint();
        CBox box;
        // Just the width and height of this box are used; the place comes from the item's
        // position.
        pTool->GetRotatedBox(&box, {.bRelative = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        // Touching the border is allowed: an item 40 wide fits up to x = WORKSPACE_SIZE - 40.
        if (pt.x < 0 || pt.x > WORKSPACE_SIZE || pt.y < 0 || pt.y > WORKSPACE_SIZE ||
            pt.x + r.Width() > WORKSPACE_SIZE || pt.y + r.Height() > WORKSPACE_SIZE)
            return false;
    }
    return true;
}
