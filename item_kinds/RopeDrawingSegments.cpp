// Drawing and hit-testing the segments of the rope kinds: round rope and hose as shaded curves,
// webbing as a flat band, chain as links, each segment in its layer and inside its own clip.
#include "item_kinds/Rope.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Chain.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "platform/Paths.h"
#include "rendering/Box.h"
#include "rendering/Geometry.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
// A COLORREF holds red in its lowest byte and blue in its third, so 0xFF0000 is blue and 0x0000FF
// is red, the reverse of the usual web order.
constexpr COLORREF BENDER_BLUE = 0xFF0000;
constexpr COLORREF BENDER_RED = 0x0000FF;

int Round(double d) { return CToskerMath::RoundToInt(d); }

CPoint RoundPoint(const GPoint& g) { return CPoint(Round(g.m_dX), Round(g.m_dY)); }

bool IsDragging(const CItemView* pView, int iState)
{
    return pView && pView->m_oMouseActivity.m_enumDraggingState == iState;
}

const CFrameOptions* Options() { return GetFrameOptions(); }

// The program's resident memory in MB, for the drawing layer's failure reports; 0 when unknown.
double GetWorkingMemoryMB()
{
    // The second field of statm is the resident size in pages, so it is multiplied by the page
    // size: 25600 pages of 4096 bytes give 100 MB. A file that can't be opened or read fails the
    // extraction and gives 0.
    std::ifstream statm("/proc/self/statm");
    long lTotal = 0;
    long lResident = 0;
    if (!(statm >> lTotal >> lResident))
        return 0.0;
    return static_cast<double>(lResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The marker a failed drawing leaves for the next start-up.
bool GraphicsErrorMarkerExists()
{
    const wxString sFolder = GetGearFolder();
    return !sFolder.empty() && CHelpers::FileExists(sFolder + "/ParallelsError.txt");
}

// A client point in whole workspace units, as lengths are measured.
CPoint WorkspacePoint(const CItemView* pView, CPoint pt, double dZoom)
{
    // The view's own scaling is preferred. Without a view, or with a scaling that isn't positive,
    // the point is divided by the zoom passed in, which is held at 0.01 or more so that a zoom of
    // zero can't divide by zero.
    if (pView && pView->m_oScaling.m_dZoomScaling > 0)
        return CPoint(Round(pView->m_oScaling.GetVirtualDoubleFromClient_X(pt.x)),
                      Round(pView->m_oScaling.GetVirtualDoubleFromClient_Y(pt.y)));
    const double z = std::max(dZoom, 0.01);
    return CPoint(Round(pt.x / z), Round(pt.y / z));
}

// The rounded distance between two client points measured in workspace units.
int WorkspaceDistance(const CItemView* pView, CPoint a, CPoint b, double dZoom)
{
    // Both points are rounded to whole workspace units before the distance is taken, and the
    // distance is rounded again. At zoom 2 without a view, (0,0) and (60,80) become (0,0) and
    // (30,40), which gives 50.
    return Round(GetDistance(WorkspacePoint(pView, a, dZoom), WorkspacePoint(pView, b, dZoom), false));
}

// Starts the clip of one segment: the box, or the whole client area.
void BeginSegmentClip(CGraphics* pG, CItemView* pView, const CBox* pClip)
{
    // The clip is left open on return. The caller may still add joints to it, then has to call
    // ApplyClipping before drawing and EndClipping afterwards.
    CBox box;
    if (pClip)
        box = *pClip;
    else
    {
        CRect r(0, 0, 0, 0);
        if (pView)
            pView->GetClientRect(&r);
        else
        {
            const CSize size = pG->GetTargetSize();
            r = CRect(0, 0, size.cx, size.cy);
        }
        box = CBox(r);
    }
    const CPoint pts[4] = {box.m_pt1, box.m_pt2, box.m_pt3, box.m_pt4};
    std::unique_ptr<CGeometricPath> pPath;
    pG->BeginClipping();
    pG->CreateGeometricPath(pts, 4, &pPath);
    pG->CombineClippingPath(pPath.get(), COMBINE_MODE_UNION);
}

}

// Segment iSeg joins place iSeg - 1 to place iSeg, so it leaves by the first place's m_gsOut and
// arrives by the second's m_gsIn. In both, m_gStart is the contact and m_gEnd the bender. iSeg
// isn't checked here and must lie between 1 and m_iToolsOnRope - 1.
void CRope::GetSegmentPoints(int iSeg, CPoint* pFrom, CPoint* pFromBender, CPoint* pToBender, CPoint* pTo) const
{
    const CRopeConnection& a = m_aRopeConnection[iSeg - 1];
    const CRopeConnection& b = m_aRopeConnection[iSeg];
    *pFrom = RoundPoint(a.m_gsOut.m_gStart);
    *pFromBender = RoundPoint(a.m_gsOut.m_gEnd);
    *pToBender = RoundPoint(b.m_gsIn.m_gEnd);
    *pTo = RoundPoint(b.m_gsIn.m_gStart);
}

void CRope::Draw()
{
    // A rope that is still being dragged in as a new tool has no segments to show, so it is drawn
    // through CTool::Draw with its sizing held at 100 percent for that one call.
    if (IsDragging(m_pView, DRAGGING_NEW_TOOL) && m_pDoc && m_pDoc->m_pToolRecentlySelected == this)
    {
        const int iSaved = m_iUserSizingPercentageHeight;
        itemchanges::Quietly([&] { SetUserSizingPercentages(100, 100); });
        CTool::Draw();
        itemchanges::Quietly([&] { SetUserSizingPercentages(iSaved, iSaved); });
        return;
    }
    // Segments in the layer behind all gear are left out here, as they are in DrawSegmentsAtTool
    // and DrawSegmentsAtPoint. A caller that wants that layer has to call DrawSegments without the
    // exclusion.
    if (m_iToolsOnRope > 0)
        DrawSegments(1, m_iToolsOnRope - 1, false, nullptr, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
}

bool CRope::HitTest(CPoint pt) const
{
    // Testing recomputes the contact points, which the rope owns as drawing state.
    return const_cast<CRope*>(this)->HitTestSegments(pt) > 0;
}

// Runs each segment through DrawSegments alone with a point to test, so hits follow the same
// geometry as painting. The lowest numbered segment under the point wins. Segments count from 1,
// which leaves 0 free to mean no hit. No layer is excluded, so segments behind the gear can be hit
// too.
int CRope::HitTestSegments(CPoint pt)
{
    CalculateConnectionPoints();
    for (int s = 1; s < m_iToolsOnRope; ++s)
    {
        bool bHit = false;
        DrawSegments(s, s, false, nullptr, 0, 0, &pt, &bHit);
        if (bHit)
            return s;
    }
    return 0;
}

// One routine serves painting, labels and hit-testing, so the three agree on which segments exist
// and where. It makes one pass for each layer, going through the segments in each pass, and hands
// each one to DrawSegmentLabels or DrawOrHitSegment. pbHit is cleared first, so every early return
// reads as a miss.
void CRope::DrawSegments(int iFirstSeg, int iLastSeg, bool bDrawLabels, const CBox* pClippingBox,
                         int iOnlyDrawThisLayer, int iDontDrawThisLayer, const CPoint* pPointTest, bool* pbHit)
{
    if (pbHit)
        *pbHit = false;
    if (!AreSegmentsToDrawSound(iFirstSeg, iLastSeg, bDrawLabels, pClippingBox, iOnlyDrawThisLayer, iDontDrawThisLayer,
                                pPointTest))
        return;

    const CFrameOptions* pOptions = Options();
    const bool bForces = m_pDoc && m_pDoc->m_bForcesCalculated;
    const bool bLengths = pOptions && pOptions->m_bShowRopeLengths;
    // Hoses carry no labels. Other ropes need at least one of calculated forces, lengths or angles
    // to be on, otherwise a label pass would have nothing to write.
    if (bDrawLabels && (IsHose() || (!bForces && !bLengths && !(pOptions && pOptions->m_bShowRopeAngles))))
        return;
    if ((m_pView && m_pView->m_bDrawingWithoutRopes) || m_bHidden)
        return;
    CGraphics* pG = m_pGraphics;
    if (!pG)
        return;

    // One place with a layer other than 0 makes the whole rope layered. Labels ignore layers, so
    // they take the single pass with L at 0, as an unlayered rope does.
    bool bLayered = false;
    if (!bDrawLabels)
        for (int i = 0; i < m_iToolsOnRope; ++i)
            if (m_aRopeConnection[i].m_lToolID != 0 && m_aRopeConnection[i].m_iLayer != 0)
                bLayered = true;
    int iFirstLayer = 0;
    int iLastLayer = 0;
    if (bLayered)
    {
        iFirstLayer = ROPE_LAYER_BEHIND_ALL_GEAR;
        iLastLayer = ROPE_LAYER_IN_FRONT_OF_ALL_GEAR;
    }
    // A request for one layer draws nothing of an unlayered rope, whose segments belong to the
    // ordinary pass. Without this return they would be painted a second time in front of the gear.
    if (iOnlyDrawThisLayer != 0)
    {
        if (!bLayered)
            return;
        iFirstLayer = iLastLayer = iOnlyDrawThisLayer;
    }

    bool bAlreadyDrawing = false;
    int iItems = 0;
    // Items are counted only when this call begins the drawing, since the count is used just in
    // that drawing's failure text. Rope dots are left out of it.
    if (m_pDoc && !pG->m_bDrawingBegun)
        for (const CTool* p : m_pDoc->GetTools())
            iItems += p && !p->IsRopeDot() ? 1 : 0;
    // The caller text only matters for a drawing this call begins, and only once it has failed:
    // the memory figure and the marker file are read then.
    if (pG->m_bDrawingBegun)
        pG->BeginDrawing(&bAlreadyDrawing);
    else
        pG->BeginDrawing(
            [iItems](const wxString& sFunction) {
                return wxString::Format("%s (%d items, %0.0f MB%s)", sFunction, iItems, GetWorkingMemoryMB(),
                                        GraphicsErrorMarkerExists() ? ", is Mac" : "");
            },
            &bAlreadyDrawing);
    const double z = GetDocZoomFactor();

    bool bStop = false;
    for (int L = iFirstLayer; L <= iLastLayer && !bStop && pG->m_iErrorStatus == GRAPHICS_ERROR_NONE; ++L)
    {
        // Segments go from last to first, so where two of the same layer cross, the lower numbered
        // one ends on top. A drawing error ends both loops.
        for (int s = iLastSeg; s >= iFirstSeg && pG->m_iErrorStatus == GRAPHICS_ERROR_NONE; --s)
        {
            // A bad end stops the remaining segments and layers as well, and bStop also keeps the
            // puller arrows from being drawn after it.
            if (!AreSegmentEndsSound(s))
            {
                bStop = true;
                break;
            }
            // A segment's layer is kept at the place it starts from, so segment 3 uses the layer
            // of place 2.
            const int iLayer = m_aRopeConnection[s - 1].m_iLayer;
            if (bLayered && iLayer != L)
                continue;
            // An unlayered rope runs with L at 0 and the excluded layer is tested for being
            // nonzero, so this never drops a segment of such a rope.
            if (iDontDrawThisLayer != 0 && L == iDontDrawThisLayer)
                continue;
            // Hidden segments are never drawn nor hit; their labels still show.
            if (!bDrawLabels && iLayer == ROPE_LAYER_HIDDEN)
                continue;

            CPoint from, fromBender, toBender, to;
            GetSegmentPoints(s, &from, &fromBender, &toBender, &to);
            if (bDrawLabels)
                DrawSegmentLabels(s, from, fromBender, toBender, to, bForces, bLengths, z);
            else if (DrawOrHitSegment(s, from, fromBender, toBender, to, pClippingBox, pPointTest))
            {
                if (pbHit)
                    *pbHit = true;
                bStop = true;
                break;
            }
        }
    }
    // The arrows belong to the rope as a whole, so they are drawn once after the labels and not
    // once for each segment.
    if (bDrawLabels && !bStop && bForces && pG->m_iErrorStatus == GRAPHICS_ERROR_NONE)
        DrawPullerArrows();
    // Only the call that opened the drawing closes it. When the rope is painted inside a drawing
    // already begun, the outer caller still needs it open.
    if (!bAlreadyDrawing)
        pG->EndDrawing();
}

// Each PostMsg is read as true when its condition fails, so the chain stops at the first failure
// and the caller draws nothing. A clip can't be combined with a point test or with labels, only
// the front layer can be asked for alone, and only the layer behind all gear can be left out.
bool CRope::AreSegmentsToDrawSound(int iFirstSeg, int iLastSeg, bool bDrawLabels, const CBox* pClippingBox,
                                   int iOnlyDrawThisLayer, int iDontDrawThisLayer, const CPoint* pPointTest)
{
    if (PostMsg(iOnlyDrawThisLayer == 0 || iOnlyDrawThisLayer == ROPE_LAYER_IN_FRONT_OF_ALL_GEAR,
                "iOnlyDrawThisLayer is invalid", "iOnlyDrawThisLayer is invalid", POSTMSG_BETA, "", false) ||
        PostMsg(iDontDrawThisLayer == 0 || iDontDrawThisLayer == ROPE_LAYER_BEHIND_ALL_GEAR,
                "iDontDrawThisLayer is invalid", "iDontDrawThisLayer is invalid", POSTMSG_BETA, "", false) ||
        PostMsg(!(pClippingBox && pPointTest), "pClippingBox/pPointTest are invalid",
                "pClippingBox/pPointTest are invalid", POSTMSG_BETA, "", false) ||
        PostMsg(!(pClippingBox && bDrawLabels), "pClippingBox/bDrawLabels are invalid",
                "pClippingBox/bDrawLabels are invalid", POSTMSG_BETA, "", false))
        return false;
    // A rope without items has nothing to draw, and that is no fault.
    if (m_iToolsOnRope == 0)
        return false;
    // From here the rope must have at least 2 places and fewer than MAX_TOOLS_ON_ROPE. A rope of 5
    // places has segments 1 to 4. A first segment above the last isn't refused; it just makes the
    // caller's loop empty.
    return !(
        PostMsg(m_iToolsOnRope >= 2, "m_iToolsOnRope is less than 2.", "m_iToolsOnRope is less than 2.", POSTMSG_BETA,
                "", true) ||
        PostMsg(m_iToolsOnRope < MAX_TOOLS_ON_ROPE, "m_iToolsOnRope is too big", "m_iToolsOnRope is too big",
                POSTMSG_BETA, "", false) ||
        PostMsg(iFirstSeg >= 1, "iFirstSeg is less than 1.", "iFirstSeg is less than 1.", POSTMSG_BETA, "", true) ||
        PostMsg(iLastSeg <= m_iToolsOnRope - 1, "iLastSeg is invalid", "iLastSeg is invalid", POSTMSG_BETA, "",
                false) ||
        PostMsg(!(pPointTest && bDrawLabels), "Invalid combination of point testing and drawing labels",
                "Invalid combination of point testing and drawing labels", POSTMSG_BETA, "", false));
}

// The range test has to stay first: the || chain stops there for a bad s, before s - 1 or s is
// used as an index for the two tool pointers.
bool CRope::AreSegmentEndsSound(int s)
{
    return !(PostMsg(s >= 1 && s <= m_iToolsOnRope - 1, "iConnectionLp is out of range (1-m_iToolsOnRope - 1).",
                     "iConnectionLp is out of range (1-m_iToolsOnRope - 1).", POSTMSG_BETA, "", true) ||
             PostMsg(m_aRopeConnection[s - 1].m_pTool != nullptr,
                     "m_aRopeConnection[iConnectionLp - 1].m_pTool is null.",
                     "m_aRopeConnection[iConnectionLp - 1].m_pTool is null.", POSTMSG_BETA, "", true) ||
             PostMsg(m_aRopeConnection[s].m_pTool != nullptr, "m_aRopeConnection[iConnectionLp].m_pTool is null.",
                     "m_aRopeConnection[iConnectionLp].m_pTool is null.", POSTMSG_BETA, "", true));
}

bool CRope::DrawOrHitSegment(int s, CPoint from, CPoint fromBender, CPoint toBender, CPoint to,
                             const CBox* pClippingBox, const CPoint* pPointTest)
{
    // A point test needs no target, so that ropes can be hit-tested outside a paint; only
    // drawing is clipped.
    CGraphics* pG = m_pGraphics;
    // Style 3 needs neither a joint clip nor a joint dot. Chain and webbing keep this value, and
    // so does a point test, because they skip the lookup below.
    int iStartStyle = 3;
    int iEndStyle = 3;
    if (!pPointTest)
    {
        // The order matters: the clip is begun, joints of style 1 alter it, and ApplyClipping puts
        // it in force. A joint clip added after that call would come too late for this segment.
        // Style 0 is reported, but the segment is still drawn.
        BeginSegmentClip(pG, m_pView, pClippingBox);
        if (IsHose() || IsRoundRope())
        {
            iStartStyle = GetSegmentConnectionStyle(s, true);
            if (iStartStyle == 0)
                PostAssertion("ASSERT() failed.");
            else if (iStartStyle == 1)
                ClipSegmentJoint(true, s);
            iEndStyle = GetSegmentConnectionStyle(s, false);
            if (iEndStyle == 0)
                PostAssertion("ASSERT() failed.");
            else if (iEndStyle == 1)
                ClipSegmentJoint(false, s);
        }
        pG->ApplyClipping();
        // Dots of style 2 are drawn once the clip is in force, so they are cut by it too, and
        // before the segment, which then covers them where they overlap.
        if (iStartStyle == 2)
            DrawRoundJoint(from);
        if (iEndStyle == 2)
            DrawRoundJoint(to);
    }
    bool bHit = false;
    // DrawSegment takes the end contact before the end bender, the opposite of this method's own
    // order. All four are CPoint, so the compiler wouldn't notice a swap.
    DrawSegment(from, fromBender, to, toBender, m_aRopeConnection[s - 1].m_pTool, m_aRopeConnection[s].m_pTool, false,
                pPointTest, &bHit);
    if (!pPointTest)
        pG->EndClipping();
    return pPointTest && bHit;
}

void CRope::DrawSegmentLabels(int s, CPoint from, CPoint fromBender, CPoint toBender, CPoint to, bool bForces,
                              bool bLengths, double z)
{
    if (!bForces && !bLengths)
    {
        DrawRopeConnectionAngle(s - 1);
        return;
    }
    // Angles above 180 are turned by half a turn, so a segment gets the same text slope whichever
    // way it runs: 270 becomes 90.
    double a = GetSegmentAngle(s - 1, true);
    if (a > 180)
        a -= 180;
    const CPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
    int len = 0;
    // The length is the straight distance between the contacts, so it is worked out just for a
    // segment whose benders lie on its contacts. An unselected rope dot at either end suppresses
    // it, except while gear is being dragged.
    const bool bStraight = from == fromBender && to == toBender;
    CTool* pEnds[2] = {m_aRopeConnection[s - 1].m_pTool, m_aRopeConnection[s].m_pTool};
    bool bHideLength = false;
    if (!IsDragging(m_pView, DRAGGING_GEAR))
        for (CTool* p : pEnds)
            if (p && p->IsRopeDot() && !p->m_bSelected && !IsHose())
                bHideLength = true;
    if (bLengths && bStraight && !bHideLength)
        len = WorkspaceDistance(m_pView, from, to, z);
    // A dead tail gets a label only if it has a length to show. A bent segment gets none, since
    // the label is placed at the middle of the straight line.
    const bool bLabel = len != 0 || !IsRopeSegmentDeadTail(s - 1, false);
    if (bLabel && !IsSegmentBent(s - 1))
    {
        CGraphics* pG = m_pGraphics;
        int iTextHeight = 0;
        if (m_pView)
            m_pView->DrawTextV(pG, "1", CPoint(0, 0), 10, FONT_WEIGHT_NORMAL, 0, BLACK,
                               m_oForceLabelSettings.m_enumTextAlignment, DTV_MIDDLE, nullptr, &iTextHeight, true);
        // The label is moved off the line at a right angle by half the text height plus half the
        // rope's drawn width. With text 14 high, zoom 2 and a rope 7 wide, that is 7 + 7 = 14, so
        // the text clears the rope's edge.
        const CPoint ptLabel =
            GetPointAtAngle(mid, a + 90, Round(Round(iTextHeight * 0.5) + z * GetUsersizedRopeWidth() * 0.5));
        DrawForceLabel(ptLabel, mid, m_aRopeConnection[s - 1].m_dTension, nullptr, a, len);
    }
    // Lengths are shown only with the frame's options, which hold the dimensions' switch too.
    if (bLengths && Options()->m_bShowRopeDimensions)
        DrawDimensions(from, to);
    DrawRopeConnectionAngle(s - 1);
}

void CRope::DrawDimensions(CPoint ptFrom, CPoint ptTo)
{
    CGraphics* pG = m_pGraphics;
    if (!pG || !m_pView)
        return;
    constexpr COLORREF GREY = 0x808080;
    // U is the upper end, L the lower, and K the corner level with U and in line with L, which
    // makes a right triangle with the segment as its long side. From (10,100) to (50,20), U is
    // (50,20), L is (10,100) and K is (10,20), giving legs of 40 and 80 at zoom 1.
    const CPoint U = ptTo.y < ptFrom.y ? ptTo : ptFrom;
    const CPoint L = ptTo.y < ptFrom.y ? ptFrom : ptTo;
    const CPoint K(L.x, U.y);
    const double z = GetDocZoomFactor();
    const int hx = WorkspaceDistance(m_pView, K, U, z);
    const int vy = WorkspaceDistance(m_pView, K, L, z);
    // A level or upright segment has one leg of zero, so there is no triangle to draw.
    if (hx == 0 || vy == 0)
        return;
    pG->DrawLine(U, K, GREY, 1, 1.0, 0);
    pG->DrawLine(L, K, GREY, 1, 1.0, 0);
    const wxString sH = m_pView->GetLengthString(hx);
    int th = 0;
    // This first call obtains the text height th, which the placing of both texts below depends
    // on.
    m_pView->DrawTextV(pG, sH, CPoint(0, 0), 10, FONT_WEIGHT_NORMAL, 0, GREY, ALIGNMENT_CENTER, 19, nullptr, &th, true);
    m_pView->DrawTextV(pG, sH, CPoint((U.x + L.x) / 2, U.y - th / 2), 10, FONT_WEIGHT_NORMAL, 0, GREY,
                       ALIGNMENT_CENTER, 19);
    const wxString sV = m_pView->GetLengthString(vy);
    // The vertical leg stands at L.x. The text goes on the side away from U, outside the triangle,
    // and is turned to run along the leg.
    if (U.x < L.x)
        m_pView->DrawTextV(pG, sV, CPoint(L.x + Round(th * 0.5), (U.y + L.y) / 2), 10, FONT_WEIGHT_NORMAL, 270, GREY,
                           ALIGNMENT_CENTER, 19);
    else
        m_pView->DrawTextV(pG, sV, CPoint(L.x - Round(th * 0.5), (U.y + L.y) / 2), 10, FONT_WEIGHT_NORMAL, 90, GREY,
                           ALIGNMENT_CENTER, 19);
}

// Picks the drawing routine by style. The benders and bRoundCaps matter just to round rope and
// hose, and the two tools just to webbing. An unlisted style draws nothing and leaves pbHit as it
// was.
void CRope::DrawSegment(CPoint ptFrom, CPoint ptFromBender, CPoint ptTo, CPoint ptToBender, CTool* pToolFrom,
                        CTool* pToolTo, bool bRoundCaps, const CPoint* pPointTest, bool* pbHit)
{
    switch (m_iRopeStyle)
    {
    case ROPESTYLE_CHAIN:
        if (auto* pChain = dynamic_cast<CChain*>(this))
            pChain->DrawChainLine(ptFrom, ptTo, pPointTest, pbHit);
        break;
    case ROPESTYLE_ROUND:
    case ROPESTYLE_HOSE:
        DrawRopeSegment(ptFrom, ptFromBender, ptTo, ptToBender, bRoundCaps, pPointTest, pbHit);
        break;
    case ROPESTYLE_WEBBING:
        DrawWebbingSegment(ptFrom, ptTo, pToolFrom, pToolTo, pPointTest, pbHit);
        break;
    default:
        break;
    }
}

// Builds the shaded look by laying strokes over each other, from the full width W down to 1, each
// narrower and in its own shade. Measuring and point tests need just the outer extent, and the
// screen may replace the strokes by a dot image or a single shaded stroke.
void CRope::DrawRopeSegment(CPoint ptFrom, CPoint ptFromBender, CPoint ptTo, CPoint ptToBender, bool bRoundCaps,
                            const CPoint* pPointTest, bool* pbHit)
{
    CGraphics* pG = m_pGraphics;
    if (!pG)
        return;
    const bool bBent = ptFromBender != ptFrom || ptToBender != ptTo;
    const int W = std::max(1, Round(GetUsersizedRopeWidth() * GetDocZoomFactor()));
    const int t = pPointTest ? W : 1;
    // The integer division gives how far the outer strokes stop short: 2 for W = 40, 3 for W = 45,
    // and 0 up to W = 30. Bent segments, dots and round caps aren't shortened.
    const int u = W > 30 ? W / 15 : 0;
    const bool bShorten = ptFrom != ptTo && !bRoundCaps && !bBent;
    const int iFull = Round(0.9 * W);
    CBox whole;
    whole.m_pt1 = ptFrom;
    whole.m_pt2 = ptFromBender;
    whole.m_pt3 = ptToBender;
    whole.m_pt4 = ptTo;
    // The outer tenth of a wide straight rope's strokes stops short of its ends: those keep the
    // strokes.
    const bool bOuterShortened = bShorten && u > 0;
    // The shade factor falls as the stroke widens: with W = 10, the widest stroke gets 0.0 and the
    // narrowest 0.9.
    const auto Shade = [this, W](int i) {
        return ExtractRopeColors(m_enumRopeColor, 1.0 - static_cast<double>(i) / W, nullptr, nullptr, nullptr);
    };
    double dOpacity = 1.0;
    // Translucent strokes lie on top of each other and add up, so each gets a share of the
    // opacity. At W = 21 and opacity 0.5 that is 0.5 / (0.25 * 20) = 0.1. Narrow ropes are capped
    // at 1.0, and W = 1 is set apart because its divisor would be zero.
    if (!pPointTest && m_dOpacity < 1.0)
        dOpacity = W > 1 ? std::min(1.0, m_dOpacity / (0.25 * (W - 1))) : 1.0;
    if (!pPointTest && pG->IsMeasuring())
    {
        // Only the area drawn is kept: the widest stroke covers every narrower one along the same
        // curve, and where the outer strokes stop short of the ends, the widest full one the rest.
        CBox curve = whole;
        if (bOuterShortened)
        {
            curve.m_pt1 = curve.m_pt2 = GetPointAlongLine(ptTo, ptFrom, -u);
            curve.m_pt4 = curve.m_pt3 = GetPointAlongLine(ptFrom, ptTo, -u);
        }
        pG->DrawBezierCurve(curve, Shade(W), W, bRoundCaps, dOpacity);
        if (bOuterShortened)
            pG->DrawBezierCurve(whole, Shade(iFull), iFull, bRoundCaps, dOpacity);
        return;
    }
    // The screen shades in fewer strokes than files, images and prints, which keep one per unit
    // of width: stroking each unit made every paint of a large rig slow when zoomed in, and each
    // drag step slow at any zoom. The shortened outer strokes of the widest keep the strokes.
    if (!pPointTest && pG->ShadesInOneStroke() && !bOuterShortened)
    {
        // Entry i - 1 holds the shade of the stroke of width i, so the list runs from the middle
        // of the rope to its edge.
        std::vector<COLORREF> shades(W);
        for (int i = 1; i <= W; ++i)
            shades[i - 1] = Shade(i);
        // A dot where segments meet, from the image made for it.
        if (!bBent && ptFrom == ptTo && bRoundCaps && pG->DrawShadedPoint(ptFrom, W, shades, dOpacity))
            return;
        // A wide straight rope in one stroke. Below this width the strokes are quicker than the
        // stroke's gradient and the strokes drawn about its ends.
        constexpr int kOneStrokeWidth = 12;
        // The single stroke takes no opacity, so a translucent rope keeps to the strokes below.
        // When either shortcut returns false, the loop draws the rope instead.
        if (m_dOpacity >= 1.0 && W >= kOneStrokeWidth && pG->CanShadeInOneStroke(whole, bRoundCaps) &&
            pG->DrawShadedBezierCurve(whole, W, shades, bRoundCaps))
            return;
    }
    bool bShortened = false;
    // Wide strokes must come first, or they would cover the narrow ones. For W = 40 on a straight
    // rope, strokes 40 to 37 are shortened by 2 and those from 36 down run the full length. A
    // point test returns after the first stroke, which is the widest.
    for (int i = W; i >= t; --i)
    {
        if (bShorten && i == W)
            bShortened = true;
        if (bShorten && i == iFull)
            bShortened = false;
        CBox curve;
        curve.m_pt1 = ptFrom;
        curve.m_pt2 = ptFromBender;
        curve.m_pt3 = ptToBender;
        curve.m_pt4 = ptTo;
        if (bShortened && u > 0)
        {
            curve.m_pt1 = GetPointAlongLine(ptTo, ptFrom, -u);
            curve.m_pt4 = GetPointAlongLine(ptFrom, ptTo, -u);
            curve.m_pt2 = curve.m_pt1;
            curve.m_pt3 = curve.m_pt4;
        }
        pG->DrawBezierCurve(curve, Shade(i), i, bRoundCaps, dOpacity, pPointTest, pbHit);
        if (pPointTest)
            return;
    }
}

void CRope::DrawWebbingSegment(CPoint ptFrom, CPoint ptTo, CTool* pToolFrom, CTool* pToolTo, const CPoint* pPointTest,
                               bool* pbHit)
{
    if (PostMsg(pToolFrom != nullptr, "pToolFrom is null.", "pToolFrom is null.", POSTMSG_BETA, "", true) ||
        PostMsg(pToolTo != nullptr, "pToolTo is null.", "pToolTo is null.", POSTMSG_BETA, "", true))
        return;
    CGraphics* pG = m_pGraphics;
    if (!pG)
        return;
    const int W = Round(std::max(1.0, GetDocZoomFactor() * GetUsersizedRopeWidth()));
    CPoint p[4];
    // The end's pair is stored in reverse, so p[0] to p[3] go round the band: p[0]-p[1] and
    // p[2]-p[3] are its short ends, p[1]-p[2] and p[3]-p[0] its long edges.
    pToolFrom->GetRopeExitPoints(W, ptFrom, &p[0], &p[1]);
    pToolTo->GetRopeExitPoints(W, ptTo, &p[3], &p[2]);
    // The two items may give their points in opposite order, which would twist the band into a bow
    // tie. With p[0] to p[3] at (0,0), (0,10), (100,0), (100,10) the long edges cross; after the
    // swap they run level at 0 and 10.
    if (SegmentsIntersect(p[3], p[0], p[1], p[2]))
        std::swap(p[2], p[3]);

    std::unique_ptr<CGeometricPath> pPath;
    pG->CreateGeometricPath(p, 4, &pPath);
    const COLORREF crFill = ExtractRopeColors(m_enumRopeColor, 0.7, nullptr, nullptr, nullptr);
    pG->DrawAndFillGeometry(pPath.get(), crFill, 0, 0.0, crFill, m_dOpacity, pPointTest, pbHit);
    // The filled band alone decides a hit; the edge and centre lines below are for painting.
    if (pPointTest)
        return;
    // The lines are 3 percent of the width, at least 1: a band 100 wide gets 3, and one 16 wide
    // gets 1.
    const int w = std::max(1, Round(W * 0.03));
    pG->DrawLine(p[3], p[0], BLACK, w, 1.0, 0);
    pG->DrawLine(p[1], p[2], BLACK, w, 1.0, 0);
    CPoint x;
    if (GetSegmentIntersection(p[3], p[0], p[1], p[2], &x))
    {
        pG->DrawLine(ptFrom, x, BLACK, w, m_dOpacity, 0);
        pG->DrawLine(ptTo, x, BLACK, w, m_dOpacity, 0);
    }
    else
        pG->DrawLine(ptFrom, ptTo, BLACK, w, m_dOpacity, 0);
}

void CRope::DrawSegmentsAtTool(int lToolID, bool bInSide, const CBox* pClippingBox)
{
    int aSlots[MAX_TOOLS_ON_ROPE];
    int n = 0;
    // A rope may pass the same item more than once, so all its places there are collected. ID 0
    // marks a place without an item and never matches.
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        if (m_aRopeConnection[i].m_lToolID != 0 && m_aRopeConnection[i].m_lToolID == lToolID)
            aSlots[n++] = i;
    for (int k = n - 1; k >= 0; --k)
    {
        const int j = aSlots[k];
        // Place j has segment j coming in and segment j + 1 going out, and their layers are kept
        // at places j - 1 and j. If the incoming one lies lower, the side is switched, and the
        // switched value carries on to the earlier passes still to be handled.
        if (j > 0 && m_aRopeConnection[j - 1].m_iLayer < m_aRopeConnection[j].m_iLayer)
            bInSide = !bInSide;
        int s = j + 1;
        // The first place has just an outgoing segment and the last just an incoming one, whatever
        // side was asked for. With 4 places, j = 0 gives segment 1, j = 3 gives 3, and j = 2 gives
        // 2 on the in side or 3 on the other.
        if ((bInSide && j > 0) || j == m_iToolsOnRope - 1)
            s = j;
        if (s < 1 || s > m_iToolsOnRope - 1)
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        DrawSegments(s, s, false, pClippingBox, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
    }
}

void CRope::DrawSegmentsAtPoint(const GPoint& pt, const CBox* pClippingBox)
{
    // The comparison is exact, so pt has to be a stored contact point passed on unchanged. A point
    // that was rounded or worked out again can miss its segments.
    const auto Same = [](const GPoint& a, const GPoint& b) { return a.m_dX == b.m_dX && a.m_dY == b.m_dY; };
    const int n = std::min(m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    bool bLayered = false;
    for (int i = 0; i < n; ++i)
        if (m_aRopeConnection[i].m_lToolID != 0 && m_aRopeConnection[i].m_iLayer != 0)
            bLayered = true;
    // A layered rope keeps its layers here too: the segments at the point go back to front.
    const int iFirstLayer = bLayered ? ROPE_LAYER_BEHIND_ALL_GEAR : 0;
    const int iLastLayer = bLayered ? ROPE_LAYER_IN_FRONT_OF_ALL_GEAR : 0;
    for (int L = iFirstLayer; L <= iLastLayer; ++L)
        for (int s = n - 1; s >= 1; --s)
        {
            // DrawSegments goes through the layers itself for the one segment it is given. Without
            // this test each segment would be drawn again in every outer pass, and the order
            // between segments would be lost.
            if (bLayered && m_aRopeConnection[s - 1].m_iLayer != L)
                continue;
            if (!m_aRopeConnection[s - 1].m_pTool || !m_aRopeConnection[s].m_pTool)
                PostAssertion("ASSERT() failed.");
            if (Same(m_aRopeConnection[s - 1].m_gsOut.m_gStart, pt) || Same(m_aRopeConnection[s].m_gsIn.m_gStart, pt))
                DrawSegments(s, s, false, pClippingBox, 0, ROPE_LAYER_BEHIND_ALL_GEAR);
        }
}

void CRope::DrawRoundJoint(CPoint pt)
{
    if (m_iRopeStyle != ROPESTYLE_ROUND && m_iRopeStyle != ROPESTYLE_HOSE)
        PostAssertion("ASSERT() failed.");
    // Four equal points with round caps make a dot as wide as the rope, shaded like the segments
    // it joins.
    DrawRopeSegment(pt, pt, pt, pt, true);
}

void CRope::DrawBenderHandle(CPoint ptBender, CPoint ptContact)
{
    CGraphics* pG = m_pGraphics;
    if (!pG)
        return;
    pG->DrawLine(ptContact, ptBender, BENDER_BLUE, 1, 0.3, 2);
    // The square reaches 4 units each way from the bender, the same reach HitTestBender uses.
    // Change both together, or the handle will no longer be grabbed where it is seen.
    pG->DrawPolygon(CPoint(ptBender.x - 4, ptBender.y - 4), CPoint(ptBender.x + 4, ptBender.y - 4),
                    CPoint(ptBender.x + 4, ptBender.y + 4), CPoint(ptBender.x - 4, ptBender.y + 4), BENDER_BLUE, 0.9);
    if (IsDragging(m_pView, DRAGGING_BENDER))
        pG->DrawCircle(ptContact, 8, BENDER_RED, 1, BENDER_RED, 0.0);
}
