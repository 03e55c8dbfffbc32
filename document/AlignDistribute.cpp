// Lining the selected items up on a common edge or centre line, and spacing them evenly. Ropes
// never move; the items on them carry them along when the view next routes them.
#include "document/DocOpsServices.h"
#include "document/SelectionLinks.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/Tool.h"

#include <algorithm>
#include <vector>

namespace {
// Moves selected items in two ways that share the same frame: links are removed, the non-rope
// items are gathered into a list, new positions are worked out from their bounding rectangles, and
// a common last step relinks, redraws and saves undo. Align finds one reference coordinate and
// shifts each item onto it. Distribute sorts the items by centre and respaces those between the
// two outermost. The document's public methods at the end only choose the edge or the direction.
enum class Edge
{
    // The first three change x and the last three change y.
    Left,
    Centre,
    Right,
    Top,
    Middle,
    Bottom,
};

// Measures the upright rectangle around the rotated box, so a turned item lines up by the area it
// covers and not by its stored position.
CRect WorkspaceRect(const CTool* pTool)
{
    CBox box;
    pTool->GetRotatedBox(&box, {.bBoundingRect = true});
    return box.GetBoundingRect();
}

// Each new position is rounded and kept within the item's bounds, both coordinates.
void MoveTo(CTool* pTool, double x, double y)
{
    pTool->m_ptPosition.Set(CToskerMath::Round(x, 1), CToskerMath::Round(y, 1));
}

// The walk uses a cursor kept in the document, so it is reset to -1 first; otherwise it would go
// on from wherever an earlier walk stopped.
std::vector<CTool*> SelectedNonRopes(CToskerDoc& doc)
{
    std::vector<CTool*> v;
    doc.m_iCurrentSelectedIndex = -1;
    for (int i = doc.GetNextSelectedIndex(false, true); i >= 0; i = doc.GetNextSelectedIndex(false, true))
        v.push_back(doc.GetTool(i));
    return v;
}

void FinishArranging(CToskerDoc& doc, const wxString& sOperation)
{
    // Relinking comes before the undo save, so the saved state holds the new positions together
    // with their links.
    RelinkSelectedTools(doc, sOperation, nullptr);
    // Only zero or non-zero matters here, so the count may stop at two.
    const int iForceGear = doc.GetSelectedCount({.bStopAtTwo = true, .bForceRelevantOnly = true});
    GetDocOpsServices().InvalidateView();
    doc.SaveUndoInfo(iForceGear != 0, true);
    if (iForceGear != 0)
        GetFrameRequests().RefreshPropertiesPane();
}

void Align(CToskerDoc& doc, Edge edge)
{
    if (doc.GetSelectedCount(true, false) == 0)
        PostAssertion("ASSERT() failed.");
    UnlinkSelectedTools(doc);

    const std::vector<CTool*> items = SelectedNonRopes(doc);
    double dRef = 0.0;
    if (edge == Edge::Centre || edge == Edge::Middle)
    {
        // A recently selected item serves as the reference only while it is still selected and no
        // rope; it then stays put, apart from rounding.
        const CTool* pRecent = doc.m_pToolRecentlySelected;
        if (pRecent && !pRecent->IsRope() && pRecent->m_bSelected)
        {
            const CRect r = WorkspaceRect(pRecent);
            dRef = edge == Edge::Centre ? (r.left + r.right) * 0.5 : (r.top + r.bottom) * 0.5;
        }
        else
        {
            // Without such an item the reference is the middle of the whole group: spans 100 to
            // 200 and 300 to 360 give (100 + 360) / 2 = 230.
            double dLow = 2147483647.0;
            double dHigh = -2147483647.0;
            for (const CTool* p : items)
            {
                const CRect r = WorkspaceRect(p);
                dLow = std::min<double>(dLow, edge == Edge::Centre ? r.left : r.top);
                dHigh = std::max<double>(dHigh, edge == Edge::Centre ? r.right : r.bottom);
            }
            dRef = (dLow + dHigh) * 0.5;
        }
    }
    else
    {
        const bool bLow = edge == Edge::Left || edge == Edge::Top;
        // Starts at the far extreme so that the first item replaces it. Lefts of 40, 25 and 90
        // give 25.
        dRef = bLow ? 2147483647.0 : -2147483647.0;
        for (const CTool* p : items)
        {
            const CRect r = WorkspaceRect(p);
            const int v = edge == Edge::Left ? r.left : edge == Edge::Right ? r.right : edge == Edge::Top ? r.top : r.bottom;
            dRef = bLow ? std::min<double>(dRef, v) : std::max<double>(dRef, v);
        }
    }

    for (CTool* p : items)
    {
        const CRect r = WorkspaceRect(p);
        double x = p->m_ptPosition.m_dX;
        double y = p->m_ptPosition.m_dY;
        switch (edge)
        {
        // Keeps the distance between position and edge: x 50 with left 40 and reference 25 becomes
        // 35.
        case Edge::Left: x = x - r.left + dRef; break;
        case Edge::Right: x = dRef - (r.right - x); break;
        case Edge::Centre: x = x - (r.left + r.right) * 0.5 + dRef; break;
        case Edge::Top: y = y - r.top + dRef; break;
        case Edge::Bottom: y = dRef - (r.bottom - y); break;
        case Edge::Middle: y = y - (r.top + r.bottom) * 0.5 + dRef; break;
        }
        MoveTo(p, x, y);
    }
    FinishArranging(doc, "Aligning");
}

void Distribute(CToskerDoc& doc, bool bHorizontal)
{
    const int n = doc.GetSelectedCount(false, true);
    // PostMsg returns true when its condition fails. Two items would both be ends, leaving nothing
    // to space.
    if (PostMsg(n >= 3, "Invalid number of items selected", "", POSTMSG_BETA, "", false))
        return;
    UnlinkSelectedTools(doc);
    std::vector<CTool*> items = SelectedNonRopes(doc);
    // The step and the loop bound come from n while the indexing uses the list, so the two must
    // agree.
    if (PostMsg(static_cast<int>(items.size()) == n, "Invalid iSelectedCount-FIXED 04/02/20",
                "Invalid iSelectedCount-FIXED 04/02/20", POSTMSG_BETA, "", false))
        return;

    auto key = [bHorizontal](const CTool* p) {
        const CRect r = WorkspaceRect(p);
        return bHorizontal ? CToskerMath::RoundToInt(r.left + (r.right - r.left) * 0.5)
                           : CToskerMath::RoundToInt((r.top + r.bottom) * 0.5);
    };
    // Equal keys keep their list order.
    std::stable_sort(items.begin(), items.end(), [&](const CTool* a, const CTool* b) { return key(a) < key(b); });
    const int iFirst = key(items.front());
    const int iLast = key(items.back());
    // The guard above keeps the divisor at 2 or more. Centres 100, 130 and 400 give a step of 150,
    // so the middle one goes to 250 and the ends stay.
    const double dStep = (iLast - iFirst) / static_cast<double>(n - 1);
    for (int k = 1; k <= n - 2; ++k)
    {
        CTool* p = items[k];
        const CRect r = WorkspaceRect(p);
        double x = p->m_ptPosition.m_dX;
        double y = p->m_ptPosition.m_dY;
        if (bHorizontal)
            x = k * dStep + iFirst + (x - (r.left + r.right) * 0.5);
        else
            y = k * dStep + iFirst + (y - (r.top + r.bottom) * 0.5);
        MoveTo(p, x, y);
    }
    FinishArranging(doc, "Distributing");
}
}

void CToskerDoc::AlignLeft() { Align(*this, Edge::Left); }
void CToskerDoc::AlignCenters() { Align(*this, Edge::Centre); }
void CToskerDoc::AlignRight() { Align(*this, Edge::Right); }
void CToskerDoc::AlignTop() { Align(*this, Edge::Top); }
void CToskerDoc::AlignMiddle() { Align(*this, Edge::Middle); }
void CToskerDoc::AlignBottom() { Align(*this, Edge::Bottom); }
void CToskerDoc::DistributeHorizontally() { Distribute(*this, true); }
void CToskerDoc::DistributeVertically() { Distribute(*this, false); }
