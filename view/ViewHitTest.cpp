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
#include <cmath>

namespace {
const char* const kHitTest = "CToskerView::HitTest";

// A point this close to the workspace's right or bottom edge, or beyond, lies on no item.
constexpr int kEdgeMargin = 2;
// A small item lies on a large one when the large one's area is more than this many times the
// small one's and it is at least kSizeLead pixels wider and taller.
constexpr double kAreaRatio = 1.5;
constexpr int kSizeLead = 20;

bool IsBenderRope(const CTool* p)
{
    const CRope* pRope = p->IsRope() ? static_cast<const CRope*>(p) : nullptr;
    return pRope && (pRope->m_iRopeStyle == ROPESTYLE_ROUND || pRope->m_iRopeStyle == ROPESTYLE_HOSE);
}

CRect ClientBounds(const CTool* p)
{
    CBox box;
    p->GetRotatedBox(&box, true, false, false);
    return box.GetBoundingRect();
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
        pTool->GetRotatedBox(&relative, true, true, false);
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
    pTool->GetRotatedBox(&bounding, true, false, true);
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
        return -1;

    const CRect ws = GetWorkspaceClientRect();
    if (point.x > ws.right - kEdgeMargin || point.y > ws.bottom - kEdgeMargin)
        return -1;

    const int nSelected = m_pDoc->GetSelectedCount(true, false);
    const CBox& multi = m_oMouseActivity.m_oMultiSelBox;
    if (nSelected >= 2 && !multi.GetBoundingRect().IsRectEmpty() &&
        CTool::GetHandleRegions(point, &multi, true) != 0)
        return -100;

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
            if (PostMsg(__FILE__, __LINE__, kHitTest, pRope != nullptr, "pRope is null.", "pRope is null.",
                        POSTMSG_BETA, "", true))
                return -1;
            iExcludeRope = m_pDoc->GetIndexFromID(pRope->m_lID, false, false);
        }
    }

    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bBenders = pOptions && pOptions->m_bShowRopeBenders;
    std::vector<int> candidates;
    bool bAllSelected = true;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        if (i == iExcludeIndex || i == iExcludeRope)
            continue;
        CTool* p = m_pDoc->GetTool(i);
        if (!p || p->m_bLocked)
            continue;
        if (nSelected <= 1 && p->m_bSelected && !p->IsRope() && p->GetHandleAtPoint(point) != 0)
            return i;
        if (bBenders && IsBenderRope(p) && static_cast<CRope*>(p)->HitTestBender(point) >= 0)
            return i;
        if (!p->HitTest(point))
            continue;
        if (bDroppingDot && (p->m_bIgnoreRopeDropsOnWhitespace || p->m_iRopesTo == 0) &&
            !IsPointOnPicture(p, point))
            continue;
        candidates.push_back(i);
        if (!p->m_bSelected)
            bAllSelected = false;
    }

    int iResult = -1;
    if (candidates.size() == 1)
        iResult = candidates[0];
    else if (candidates.size() > 1)
    {
        const auto topmost = [&](auto pred) {
            for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
                if (pred(m_pDoc->GetTool(*it)))
                    return *it;
            return -1;
        };
        iResult = topmost([](const CTool* p) { return p->IsRopeDot(); });
        if (iResult < 0)
            iResult = topmost([](const CTool* p) { return dynamic_cast<const CSlack*>(p) != nullptr; });
        if (iResult < 0 && bAllSelected)
            iResult = candidates.back();
        if (iResult < 0 && candidates.size() == 2 && !m_pDoc->GetTools()[candidates[0]]->IsRope() &&
            !m_pDoc->GetTools()[candidates[1]]->IsRope())
        {
            const CTool* a = m_pDoc->GetTools()[candidates[0]];
            const CTool* b = m_pDoc->GetTools()[candidates[1]];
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
            (bAIsLarge ? a : b)->GetRotatedBox(&boxLarge, true, false, false);
            (bAIsLarge ? b : a)->GetRotatedBox(&boxSmall, true, false, false);
            if (large > kAreaRatio * small && rLarge.Width() >= rSmall.Width() + kSizeLead &&
                rLarge.Height() >= rSmall.Height() + kSizeLead && boxLarge.ContainsBox(boxSmall))
                iResult = bAIsLarge ? candidates[1] : candidates[0];
        }
        if (iResult < 0)
        {
            int iSelected = -1;
            int nCandidatesSelected = 0;
            for (int i : candidates)
                if (m_pDoc->GetTool(i)->m_bSelected)
                {
                    iSelected = i;
                    ++nCandidatesSelected;
                }
            if (nCandidatesSelected == 1)
                iResult = iSelected;
        }
        if (iResult < 0)
        {
            if (pbAmbiguous)
                *pbAmbiguous = true;
            if (!bShowMenu)
                iResult = candidates.back();
            else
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
                    return -1;
                if (entries.size() == 1)
                    iResult = entries[0].iCommand - 1;
                else
                {
                    ShowHint("Select an item from the menu.");
                    if (PostMsg(__FILE__, __LINE__, kHitTest, !m_bAmbiguityMenuDisplayed,
                                "m_bAmbiguityMenuDisplayed should not be true",
                                "m_bAmbiguityMenuDisplayed should not be true", POSTMSG_BETA, "", true))
                        return -1;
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
                    iResult = iChosen > 0 && iIndex < m_pDoc->GetToolCount() ? iIndex : -1;
                }
            }
        }
    }

    if (bRecordRopeSegment && iResult >= 0 && m_pDoc->GetTool(iResult)->IsRope())
    {
        CRope* pRope = static_cast<CRope*>(m_pDoc->GetTool(iResult));
        pRope->m_iSelectedSegment = std::max(0, pRope->HitTestSegments(point) - 1);
    }
    return iResult;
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
        p->GetRotatedBox(&box, true, false, false);
        if (p->GetLockBadgeRect(&box).PtInBox(point))
            return i;
    }
    return -1;
}
