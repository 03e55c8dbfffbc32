// Which item a press or the pointer is on: the view's hit test with its preferences among
// overlapping items, the item-choice menu when it cannot choose, and the lock badges.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Slack.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "view/ViewCursors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A point this close to the workspace's right or bottom edge, or beyond, lies on no item.
constexpr int kEdgeMargin = 2;
// A small item lies on a large one when the large one's area is more than this many times the
// small one's and it is at least kSizeLead pixels wider and taller.
constexpr double kAreaRatio = 1.5;
constexpr int kSizeLead = 20;
// What CollectHitCandidates answers when no item wins before the candidates are compared.
constexpr int kNoWinner = INT_MIN;

bool IsBenderRope(const CTool* p)
{
    const CRope* pRope = p->IsRope() ? static_cast<const CRope*>(p) : nullptr;
    return pRope && (pRope->m_iRopeStyle == ROPESTYLE_ROUND || pRope->m_iRopeStyle == ROPESTYLE_HOSE);
}

CRect ClientBounds(const CTool* p)
{
    CBox box;
    p->GetRotatedBox(&box, {.bClient = true});
    return box.GetBoundingRect();
}

// Of two gear items (no ropes) under the point, the small one when it lies wholly on a large one
// (see kAreaRatio); -1 otherwise.
int SmallItemOnLargeOne(const CToskerDoc& doc, int iFirst, int iSecond)
{
    const CTool* a = doc.GetTools()[iFirst];
    const CTool* b = doc.GetTools()[iSecond];
    if (a->IsRope() || b->IsRope())
        return -1;
    const CRect ra = ClientBounds(a);
    const CRect rb = ClientBounds(b);
    const double areaA = static_cast<double>(ra.Width()) * ra.Height();
    const double areaB = static_cast<double>(rb.Width()) * rb.Height();
    const bool bAIsLarge = areaA > areaB;
    const CRect& rLarge = bAIsLarge ? ra : rb;
    const CRect& rSmall = bAIsLarge ? rb : ra;
    const double large = std::max(areaA, areaB);
    const double small = std::min(areaA, areaB);
    CBox boxLarge;
    CBox boxSmall;
    (bAIsLarge ? a : b)->GetRotatedBox(&boxLarge, {.bClient = true});
    (bAIsLarge ? b : a)->GetRotatedBox(&boxSmall, {.bClient = true});
    if (large > kAreaRatio * small && rLarge.Width() >= rSmall.Width() + kSizeLead &&
        rLarge.Height() >= rSmall.Height() + kSizeLead && boxLarge.ContainsBox(boxSmall))
        return bAIsLarge ? iSecond : iFirst;
    return -1;
}

// The one selected item among the candidates; -1 when none or several are.
int OnlySelectedAmong(const CToskerDoc& doc, const std::vector<int>& candidates)
{
    int iSelected = -1;
    int nSelected = 0;
    for (int i : candidates)
        if (doc.GetTool(i)->m_bSelected)
        {
            iSelected = i;
            ++nSelected;
        }
    return nSelected == 1 ? iSelected : -1;
}
}

bool CToskerView::IsPointOnPicture(const CTool* pTool, CPoint point) const
{
    // The picture is placed as the item draws it: unturned at its top-left, then turned about
    // the centre of its bounding rectangle and mirrored within its own rectangle.
    const CBitmap* pImage = pTool->m_pD2dMainImage.get();
    if (!pImage || pImage->IsEmpty())
        return true;
    const CScaling& scaling = pTool->GetScaling();
    const double z = scaling.m_dZoomScaling;
    CPoint ptTopLeft(CToskerMath::RoundToInt(scaling.GetClientDoubleFromVirtual_X(pTool->m_ptPosition.m_dX)),
                     CToskerMath::RoundToInt(z * pTool->m_ptPosition.m_dY - scaling.m_iScrolledOffset_Y * z));
    if (pTool->m_iRotation != 0)
    {
        CBox relative;
        pTool->GetRotatedBox(&relative, {.bClient = true, .bRelative = true});
        relative.Rotate(-pTool->m_iRotation);
        const CRect r = relative.GetBoundingRect();
        ptTopLeft.Offset(r.left, r.top);
    }
    const double b = pTool->m_iBitmapReducedPercentage / 100.0;
    const double w = CToskerMath::RoundToInt(pTool->m_iImageWidth * b * pTool->m_iUserSizingPercentageWidth / 100.0 * z);
    const double h =
        CToskerMath::RoundToInt(pTool->m_iImageHeight * b * pTool->m_iUserSizingPercentageHeight / 100.0 * z);
    if (w <= 0 || h <= 0)
        return true;
    CBox bounding;
    pTool->GetRotatedBox(&bounding, {.bClient = true, .bBoundingRect = true});
    const CPoint c = bounding.GetCenter();
    const GPoint q = RotateGPoint(GPoint(point.x + 0.5, point.y + 0.5), GPoint(c.x, c.y), -pTool->m_iRotation);
    double x = q.m_dX;
    if (pTool->m_bFlipped)
        x = 2.0 * ptTopLeft.x + w - x;
    const int u = static_cast<int>(std::floor((x - ptTopLeft.x) / w * pImage->GetWidth()));
    const int v = static_cast<int>(std::floor((q.m_dY - ptTopLeft.y) / h * pImage->GetHeight()));
    if (u < 0 || v < 0 || u >= pImage->GetWidth() || v >= pImage->GetHeight())
        return false;
    const std::uint32_t argb = pImage->GetPixelARGB(u, v);
    if ((argb >> 24) == 0)
        return false;
    return (argb & 0xFFFFFF) != 0xFFFFFF;
}

int CToskerView::HitTest(CPoint point, int iExcludeIndex, bool bShowMenu, bool* pbMenuShown, bool bRecordRopeSegment,
                         bool* pbAmbiguous, CRope* pRopeFilter)
{
    if (pbAmbiguous)
        *pbAmbiguous = false;
    if (pbMenuShown)
        *pbMenuShown = false;
    if (!m_pDoc)
        return HIT_NOTHING;

    const CRect ws = GetWorkspaceClientRect();
    if (point.x > ws.right - kEdgeMargin || point.y > ws.bottom - kEdgeMargin)
        return HIT_NOTHING;

    const int nSelected = m_pDoc->GetSelectedCount(true, false);
    const CBox& multi = m_oMouseActivity.m_oMultiSelBox;
    if (nSelected >= 2 && !multi.GetBoundingRect().IsRectEmpty() &&
        CTool::GetHandleRegions(point, &multi, true) != HANDLE_NONE)
        return HIT_MULTI_ROTATOR;

    std::vector<int> candidates;
    bool bAllSelected = true;
    if (const int iAtOnce = CollectHitCandidates(point, iExcludeIndex, nSelected, &candidates, &bAllSelected);
        iAtOnce != kNoWinner)
        return iAtOnce;

    int iResult = HIT_NOTHING;
    if (candidates.size() == 1)
        iResult = candidates[0];
    else if (candidates.size() > 1)
        iResult = ChooseAmongHits(candidates, bAllSelected, point, bShowMenu, pbMenuShown, pbAmbiguous, pRopeFilter);

    if (bRecordRopeSegment && iResult >= 0 && m_pDoc->GetTool(iResult)->IsRope())
    {
        CRope* pRope = static_cast<CRope*>(m_pDoc->GetTool(iResult));
        pRope->m_iSelectedSegment = std::max(0, pRope->HitTestSegments(point) - 1);
    }
    return iResult;
}

int CToskerView::CollectHitCandidates(CPoint point, int iExcludeIndex, int nSelected, std::vector<int>* pCandidates,
                                      bool* pbAllSelected) const
{
    // A dropped rope tail passes over its own rope as well as over itself.
    int iExcludeRope = -1;
    bool bDroppingDot = false;
    if (iExcludeIndex >= 0)
    {
        CTool* pExcluded = m_pDoc->GetTool(iExcludeIndex);
        if (pExcluded && pExcluded->IsRopeDot())
        {
            bDroppingDot = true;
            CRope* pRope = pExcluded->GetRope(0);
            // A rope tail without its rope hits nothing rather than the back-most item.
            if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
                return HIT_NOTHING;
            iExcludeRope = m_pDoc->GetIndexFromID(pRope->m_lID, false, false);
        }
    }

    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bBenders = pOptions && pOptions->m_bShowRopeBenders;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        if (i == iExcludeIndex || i == iExcludeRope)
            continue;
        CTool* p = m_pDoc->GetTool(i);
        if (!p || p->m_bLocked)
            continue;
        // A handle of the one selected item, and a rope's bender, win over everything.
        if (nSelected <= 1 && p->m_bSelected && !p->IsRope() && p->GetHandleAtPoint(point) != HANDLE_NONE)
            return i;
        if (bBenders && IsBenderRope(p) && static_cast<CRope*>(p)->HitTestBender(point) >= 0)
            return i;
        if (!p->HitTest(point))
            continue;
        if (bDroppingDot && (p->m_bIgnoreRopeDropsOnWhitespace || p->m_iRopesTo == 0) &&
            !IsPointOnPicture(p, point))
            continue;
        pCandidates->push_back(i);
        if (!p->m_bSelected)
            *pbAllSelected = false;
    }
    return kNoWinner;
}

int CToskerView::ChooseAmongHits(const std::vector<int>& candidates, bool bAllSelected, CPoint point, bool bShowMenu,
                                 bool* pbMenuShown, bool* pbAmbiguous, CRope* pRopeFilter)
{
    // The preferences in their order: a rope tail, then a slack, on top; the top one when all
    // are selected; a small item lying on a large one; the one selected among them.
    const auto topmost = [&](auto pred) {
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            if (pred(m_pDoc->GetTool(*it)))
                return *it;
        return -1;
    };
    int iResult = topmost([](const CTool* p) { return p->IsRopeDot(); });
    if (iResult < 0)
        iResult = topmost([](const CTool* p) { return dynamic_cast<const CSlack*>(p) != nullptr; });
    if (iResult < 0 && bAllSelected)
        iResult = candidates.back();
    if (iResult < 0 && candidates.size() == 2)
        iResult = SmallItemOnLargeOne(*m_pDoc, candidates[0], candidates[1]);
    if (iResult < 0)
        iResult = OnlySelectedAmong(*m_pDoc, candidates);
    if (iResult >= 0)
        return iResult;

    if (pbAmbiguous)
        *pbAmbiguous = true;
    if (!bShowMenu)
        return candidates.back();
    return AskWhichItem(candidates, point, pbMenuShown, pRopeFilter);
}

int CToskerView::AskWhichItem(const std::vector<int>& candidates, CPoint point, bool* pbMenuShown, CRope* pRopeFilter)
{
    std::vector<CViewMouseWindow::MenuEntry> entries;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    {
        const CTool* p = m_pDoc->GetTool(*it);
        if (pRopeFilter && !(p->m_iRopesTo & pRopeFilter->m_iRopeStyle))
            continue;
        entries.push_back({*it + 1, p->GetName(true)});
    }
    ShowCursor(CURSOR_SYSTEM_ARROW);
    if (entries.empty())
        return HIT_NOTHING;
    if (entries.size() == 1)
        return entries[0].iCommand - 1;

    ShowHint("Select an item from the menu.");
    if (PostMsg(!m_bAmbiguityMenuDisplayed, "m_bAmbiguityMenuDisplayed should not be true",
                "m_bAmbiguityMenuDisplayed should not be true", POSTMSG_BETA, "", true))
        return HIT_NOTHING;
    int iChosen = 0;
    {
        const CScopedValue<bool> menuShown(&m_bAmbiguityMenuDisplayed, true);
        if (m_pMouseWindow)
            iChosen = m_pMouseWindow->ChooseFromMenu(entries, point);
    }
    GetFrameRequests().ClearStatusBarText(false);
    if (pbMenuShown)
        *pbMenuShown = true;
    const int iIndex = iChosen - 1;
    return iChosen > 0 && iIndex < m_pDoc->GetToolCount() ? iIndex : HIT_NOTHING;
}

int CToskerView::HitTestLockIcons(CPoint point)
{
    if (!m_pDoc)
        return -1;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        const CTool* p = m_pDoc->GetTool(i);
        if (!p->m_bLocked)
            continue;
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true});
        if (p->GetLockBadgeRect(&box).PtInBox(point))
            return i;
    }
    return -1;
}
