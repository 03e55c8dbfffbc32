// The view's paint: the whole workspace drawn again in a fixed order of passes, for the window
// and for image files alike. Painting only draws: connections are repaired where documents are
// read and edited, and the boxes a paint raises wait until it is over.
#include "view/ToskerView.h"

#include "foundation/AppServices.h"
#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "document/ToskerDoc.h"
#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/MessageBoxDepth.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "rendering/Box.h"
#include "view/PaintReportDeferral.h"

#include <algorithm>

namespace {

constexpr COLORREF OUTSIDE_WORKSPACE_COLOR = RGB(255, 125, 125);
constexpr COLORREF GRID_COLOR = RGB(230, 230, 255);
constexpr int GRID_STEP = 20;
constexpr COLORREF MULTI_SELECTION_COLOR = RGB(147, 147, 147);
constexpr COLORREF SELECT_BOX_BORDER = RGB(126, 191, 255);
constexpr COLORREF SELECT_BOX_FILL = RGB(202, 229, 255);
// Rounds in which ropes that meet ropes (knots, joiners) settle their contact points.
constexpr int CONTACT_POINT_ROUNDS = 4;

int Round(double d) { return CToskerMath::RoundToInt(d); }

CBox BoxFromRect(const CRect& r)
{
    CBox box;
    box.m_pt1 = CPoint(r.left, r.top);
    box.m_pt2 = CPoint(r.right, r.top);
    box.m_pt3 = CPoint(r.right, r.bottom);
    box.m_pt4 = CPoint(r.left, r.bottom);
    return box;
}

const char* const kNoHardwareNotice =
    "Hardware-accelerated graphics have been disabled. This improves compatibility on some computers including Mac "
    "computers that are running Windows, but it MIGHT result in slower graphics.\n\nSelect File > Kelvane Options "
    "to change this option.\n\n(This message is only displayed when you first disable hardware-accelerated "
    "graphics.)";

}

void CToskerView::Invalidate()
{
    DropPaintLayer();
    if (m_pWindowSite)
        m_pWindowSite->InvalidateClient();
}

void CToskerView::UpdateWindowNow()
{
    DropPaintLayer();
    if (m_pWindowSite)
        m_pWindowSite->UpdateNow();
}

void CToskerView::ShowDeferredReports()
{
    // A box's own loop paints, and the paint asks for this again: the reports it raises join
    // the queue this call is working through, so boxes come one after another, never one
    // inside another. A question was answered safely when it was raised, so it comes now with
    // OK alone.
    // Nor from inside any other box: they wait for the paint after it has closed.
    if (m_bShowingDeferredReports || GetMessageBoxesUp() > 0)
        return;
    m_bShowingDeferredReports = true;
    while (!m_vDeferredReports.empty())
    {
        const CDeferredReport r = m_vDeferredReports.front();
        m_vDeferredReports.erase(m_vDeferredReports.begin());
        KvMessageBox(r.sText, (r.uStyle & ~(MB_TYPEMASK | MB_DEFBUTTON2 | MB_DEFBUTTON3)) | MB_OK, r.sCaption);
    }
    m_bShowingDeferredReports = false;
}

void CToskerView::OnDraw()
{
    if (!m_bInitialized)
        return;
    CPaintReportDeferral deferral(*this);
    CRect r;
    GetClientRect(&r);
    if (!m_oGraphics.m_pRenderTarget)
        InitializeGraphics();
    const int iWaitCursorCount = GetWaitCursorCount();
    m_oGraphics.ResizeTarget(r.Width(), r.Height());
    m_oGraphics.BeginDrawing();
    // An emptied workspace returns to the automatic drawing order.
    if (m_pDoc && m_pDoc->IsEmpty() && !m_pDoc->m_bAutoArrange)
        m_pDoc->m_bAutoArrange = true;
    SettleRopeContactPoints();
    // The background, the grid and the items' passes, drawn or copied from the kept layer.
    if (DrawItemsLayer())
        DrawGearMarks();
    const CFrameOptions* pOptions = GetFrameOptions();
    DrawMultiSelectionFrame();
    if (!m_bRenderingWorkspaceToFile && pOptions && pOptions->m_bShowRopeBenders)
        DrawBenders();
    DrawSelectOrZoomBox();
    m_oGraphics.EndDrawing();
    if (GetWaitCursorCount() != iWaitCursorCount)
        GetDebugLog().WriteLine(wxString::Format("Warning: Cursor count is %d rather than %d in %s.",
                                                 GetWaitCursorCount(), iWaitCursorCount, CHere().Function()));
}

void CToskerView::DrawBackground()
{
    if (!m_oGraphics.m_pRenderTarget && !m_oGraphics.m_bRenderingToFile)
        PostAssertion("ASSERT() failed.");
    if (m_bTransparentBackground && !m_bRenderingWorkspaceToFile)
        PostAssertion("ASSERT() failed.");
    if (m_bRenderingWorkspaceToFile && m_bTransparentBackground)
        return;
    const CRect r = GetWorkspaceClientRect();
    const CRect rWhite(r.left, r.top, r.right + 1, r.bottom + 1);
    // The white, opaque, sets every pixel it covers whatever was there: a paint of an area within
    // the workspace (a drag step's) has none of the colour about it to show.
    if (m_bRenderingWorkspaceToFile || !m_oGraphics.IsVisibleAreaWithin(rWhite))
        m_oGraphics.Clear(OUTSIDE_WORKSPACE_COLOR);
    m_oGraphics.DrawBox(BoxFromRect(rWhite), RGB(255, 255, 255), 0, RGB(255, 255, 255), 1.0, LINE_STYLE_SOLID);
}

void CToskerView::DrawGridlines()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions || !pOptions->m_bShowGrid)
        return;
    const double z = m_oScaling.m_dZoomScaling;
    const int x0 = m_oScaling.m_iScrolledOffset_X;
    const int y0 = m_oScaling.m_iScrolledOffset_Y;
    const int iWidth = m_bRenderingWorkspaceToFile ? std::max(1, static_cast<int>(std::max(1.0, z))) : 1;
    // The grid hangs from the visible area's top-left corner, so it moves with the scroll.
    const int iBottom = Round(z * WORKSPACE_SIZE - y0 * z);
    for (int x = x0; x < WORKSPACE_SIZE; x += GRID_STEP)
    {
        const int cx = Round(m_oScaling.GetClientDoubleFromVirtual_X(x));
        m_oGraphics.DrawLine(CPoint(cx, 0), CPoint(cx, iBottom), GRID_COLOR, iWidth, 1.0, LINE_STYLE_SOLID);
    }
    const int iLeft = Round(m_oScaling.GetClientDoubleFromVirtual_X(x0));
    const int iRight = Round(m_oScaling.GetClientDoubleFromVirtual_X(WORKSPACE_SIZE));
    for (int y = y0; y < WORKSPACE_SIZE; y += GRID_STEP)
    {
        const int cy = Round(z * y - y0 * z);
        m_oGraphics.DrawLine(CPoint(iLeft, cy), CPoint(iRight, cy), GRID_COLOR, iWidth, 1.0, LINE_STYLE_SOLID);
    }
}

void CToskerView::SettleRopeContactPoints()
{
    if (!m_pDoc || m_pDoc->IsEmpty())
        return;
    for (int iRound = 0; iRound < CONTACT_POINT_ROUNDS; ++iRound)
        for (CTool* p : m_pDoc->GetTools())
            if (p->IsRope())
                static_cast<CRope*>(p)->CalculateConnectionPoints();
}

namespace {
// The loops read the list afresh: an item's drawing never adds or removes items, but the
// count is checked at every step all the same.
template <typename Fn>
void ForEachRope(const std::vector<CTool*>& tools, const CGraphics& g, Fn&& fn)
{
    for (std::size_t i = 0; i < tools.size() && g.m_iErrorStatus == GRAPHICS_ERROR_NONE; ++i)
        if (tools[i]->IsRope())
            fn(static_cast<CRope*>(tools[i]));
}
}

bool CToskerView::DrawGear()
{
    if (!m_pDoc || m_pDoc->IsEmpty())
        return true;
    const std::vector<CTool*>& tools = m_pDoc->GetTools();
    const auto failed = [this] { return m_oGraphics.m_iErrorStatus != GRAPHICS_ERROR_NONE; };
    const auto eachRope = [&](auto&& fn) { ForEachRope(tools, m_oGraphics, fn); };

    // A paint of a drag step's area leaves out the items whose drawing lies wholly outside it.
    if (!m_bDrawingWithoutRopes)
        eachRope([this](CRope* pRope) {
            if (!IsLeftOutOfArea(pRope))
                PaintRopeSegments(pRope, false, 0, 0);
        });

    for (std::size_t i = 0; i < tools.size() && !failed(); ++i)
    {
        CTool* p = tools[i];
        if (m_bDrawingWithoutRopes)
            if (const CTool* pRope = p->GetRopeOrDotsRope(); pRope && !pRope->IsHose())
                continue;
        if (!IsLeftOutOfArea(p))
            PaintTool(p);
    }
    // The notice of an image being rendered stands after the items, as the last one would.
    if (m_pRenderingNotice && !failed())
        PaintTool(m_pRenderingNotice);

    // Linking pieces: each interlocked pair once, from the item earlier in the list.
    for (std::size_t i = 0; i < tools.size() && !failed(); ++i)
    {
        CTool* p = tools[i];
        if (!p->m_bShowInterlocked || p->m_oLinkspots.GetLinkCount() == 0)
            continue;
        for (int l = 0; l < MAX_LINKSPOTS_PER_TOOL; ++l)
        {
            const CLinkspot& spot = p->m_oLinkspots.m_aLinkspot[l];
            for (int k = 0; k < spot.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
            {
                const int iID = spot.m_aLink[k].m_iToolID;
                const int j = m_pDoc->GetIndexFromID(iID, true, false);
                if (PostMsg(j >= 0, "Can't locate other gear. Aborting.", "Can't locate other gear. Aborting.",
                            POSTMSG_BETA, "", false))
                    return false;
                if (j <= static_cast<int>(i))
                    continue;
                CTool* pOther = m_pDoc->GetToolFromID(iID);
                if (PostMsg(pOther != nullptr, "Can't get other tool's pointer.", "Can't get other tool's pointer.",
                            POSTMSG_ERROR, "", true))
                    return false;
                if (pOther->m_bShowInterlocked && pOther->m_oLinkspots.GetLinkCount() > 0)
                    PaintLinkingChunk(p, l, pOther);
            }
        }
    }

    if (!m_bDrawingWithoutRopes)
        eachRope([this](CRope* pRope) {
            if (!IsLeftOutOfArea(pRope))
                PaintRopeSegments(pRope, false, ROPE_LAYER_IN_FRONT_OF_ALL_GEAR, ROPE_LAYER_BEHIND_ALL_GEAR);
        });
    return true;
}

void CToskerView::DrawGearMarks()
{
    if (!m_pDoc || m_pDoc->IsEmpty())
        return;
    const std::vector<CTool*>& tools = m_pDoc->GetTools();
    for (std::size_t i = 0; i < tools.size() && m_oGraphics.m_iErrorStatus == GRAPHICS_ERROR_NONE; ++i)
        PaintSelection(tools[i]);

    if (!m_bDrawingWithoutRopes)
        ForEachRope(tools, m_oGraphics,
                    [this](CRope* pRope) { PaintRopeSegments(pRope, true, 0, ROPE_LAYER_BEHIND_ALL_GEAR); });
}

void CToskerView::DrawMultiSelectionFrame()
{
    if (!m_pDoc)
        return;
    int nSelected = 0;
    for (const CTool* p : m_pDoc->GetTools())
        if (p->m_bSelected && !p->IsRope() && ++nSelected == 2)
            break;
    if (nSelected < 2)
        return;
    if (m_oMouseActivity.m_enumDraggingState != DRAGGING_MULTIROTATOR)
    {
        CRect r;
        if (m_pDoc->GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr))
        {
            m_oMouseActivity.m_oMultiSelBox = BoxFromRect(r);
            m_oMouseActivity.m_oMultiSelStartBox = m_oMouseActivity.m_oMultiSelBox;
        }
    }
    const bool bRotationHandle = !m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR);
    CTool::DrawSelectionFrame(&m_oGraphics, &m_oMouseActivity.m_oMultiSelBox,
                              {.bRotate = true, .bStick = bRotationHandle}, MULTI_SELECTION_COLOR);
}

void CToskerView::DrawBenders()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions || !pOptions->m_bShowRopeBenders || !m_pDoc)
        return;
    m_pDoc->m_iCurrentSelectedIndex = -1;
    const int iFirst = m_pDoc->GetNextSelectedIndex(false, false);
    // Bender handles hide while a tail in the middle of a rope is dragged.
    if (iFirst >= 0 && iFirst < m_pDoc->GetToolCount())
        if (const auto* pDot = dynamic_cast<const CRopeDot*>(m_pDoc->GetTool(iFirst));
            pDot && m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR) && !pDot->IsOnEndOfRope())
            return;
    const std::vector<CTool*>& tools = m_pDoc->GetTools();
    for (std::size_t i = 0; i < tools.size() && m_oGraphics.m_iErrorStatus == GRAPHICS_ERROR_NONE; ++i)
    {
        if (!tools[i]->IsRope())
            continue;
        auto* pRope = static_cast<CRope*>(tools[i]);
        if ((pRope->m_iRopeStyle != ROPESTYLE_ROUND && pRope->m_iRopeStyle != ROPESTYLE_HOSE) || pRope->m_bLocked)
            continue;
        for (int k = 1; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
        {
            const CRopeConnection& before = pRope->m_aRopeConnection[k - 1];
            const CRopeConnection& after = pRope->m_aRopeConnection[k];
            PaintBenderHandle(pRope, before.m_gsOut.m_gEnd.GetPoint(), before.m_gsOut.m_gStart.GetPoint());
            PaintBenderHandle(pRope, after.m_gsIn.m_gEnd.GetPoint(), after.m_gsIn.m_gStart.GetPoint());
        }
    }
}

void CToskerView::DrawSelectOrZoomBox()
{
    switch (m_oMouseActivity.m_enumDraggingState)
    {
    case DRAGGING_SELECT_BOX:
        m_oGraphics.DrawBox(m_oMouseActivity.m_oSelectBox, SELECT_BOX_BORDER, 1, SELECT_BOX_FILL, 0.5,
                            LINE_STYLE_SOLID);
        break;
    case DRAGGING_ZOOM_BOX:
        m_oGraphics.DrawBox(m_oMouseActivity.m_oSelectBox, RGB(0, 0, 0), 1, RGB(0, 0, 0), 0.05, LINE_STYLE_SOLID);
        break;
    default:
        break;
    }
}

void CToskerView::PaintRopeSegments(CRope* pRope, bool bLabels, int iOnlyLayer, int iExcludedLayer)
{
    if (pRope->m_iToolsOnRope >= 2)
        pRope->DrawSegments(1, pRope->m_iToolsOnRope - 1, bLabels, nullptr, iOnlyLayer, iExcludedLayer);
}

void CToskerView::PaintTool(CTool* pTool) { pTool->Draw(); }

void CToskerView::PaintLinkingChunk(CTool* pTool, int iLinkspot, CTool* pOther)
{
    pTool->DrawImageLinkingChunk(iLinkspot, pOther);
}

void CToskerView::PaintSelection(CTool* pTool)
{
    pTool->DrawSelection();
    pTool->DrawLinkspots();
}

void CToskerView::PaintBenderHandle(CRope* pRope, CPoint ptBender, CPoint ptContact)
{
    pRope->DrawBenderHandle(ptBender, ptContact);
}

void CToskerView::InitializeGraphics()
{
    if (m_oGraphics.m_pRenderTarget)
        return;
    CRect r;
    GetClientRect(&r);
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bHardware = !pOptions || pOptions->m_bHardwareGraphics;
    m_oGraphics.Initialize(r, bHardware);
    Invalidate();
    if (!bHardware && GetSettings().GetInt("Settings", "Tell No Hardware Graphics", 0) != 0)
    {
        GetSettings().SetInt("Settings", "Tell No Hardware Graphics", 0);
        KvMessageBox(kNoHardwareNotice, MB_OK | MB_ICONINFORMATION);
    }
}

void CToskerView::RecreateToolImages()
{
    if (!m_pDoc)
        return;
    for (CTool* p : m_pDoc->GetTools())
        p->CreateMainImage();
}

CRect CToskerView::GetWorkspaceClientRect() const
{
    CRect r;
    GetClientRect(&r);
    const double z = m_oScaling.m_dZoomScaling;
    const int y0 = m_oScaling.m_iScrolledOffset_Y;
    CRect w;
    w.right = std::min(r.Width(), Round(m_oScaling.GetClientDoubleFromVirtual_X(WORKSPACE_SIZE)) + 1);
    w.bottom = std::min(r.Height(), Round(z * WORKSPACE_SIZE - y0 * z) + 1);
    w.left = std::max(0, Round(m_oScaling.GetClientDoubleFromVirtual_X(0)));
    w.top = std::max(0, Round(-y0 * z));
    return w;
}

void CToskerView::RedrawWorkspace(bool bSaveUndo, bool bClearForces, bool bSetModified)
{
    Invalidate();
    if (!m_pDoc)
        return;
    if (bSaveUndo)
    {
        m_pDoc->SaveUndoInfo(bClearForces, bSetModified);
        if (bClearForces)
            GetFrameRequests().RefreshPropertiesPane();
    }
    else if (bClearForces)
    {
        m_pDoc->m_bForcesCalculated = false;
        GetFrameRequests().RefreshPropertiesPane();
    }
    else if (bSetModified)
        m_pDoc->SetModifiedFlag(true);
}
