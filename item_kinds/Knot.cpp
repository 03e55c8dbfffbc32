/*
 * Decides where ropes touch the knots that join them, and sets up the four bend kinds. Each kind
 * gives two contact points as fractions of its picture; GetScaledRopeContactPoints then assigns
 * them to the rope ends by the shortest distance to the neighbouring items. The chosen side is
 * kept in m_iRopeRoutingSide and reused while forces are calculated or shown, so the drawing
 * cannot flip under the results. Contact points are recomputed during painting, so a wrong rope
 * count is recorded and queued as a notice. The rope joiner shares this routing without counting
 * as a knot.
 */
#include "item_kinds/Knot.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeNotices.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"
#include "platform/MessageFacade.h"
#include "rendering/Geometry.h"

#include <cmath>

namespace {

// Files from version 2.0 up to, but not including, 12.07 carry one extra int after the item's
// record. It is read only to get past it.
constexpr double kSkippedIntFrom = 2.0;
constexpr double kSkippedIntBefore = 12.07;
constexpr double kWaterPictureColourBefore = 4.01;
// Converted from pounds-force by 4.4482216: 4550 gives about 20239.41 and 2940 about 13077.77.
constexpr double KNOT_STRENGTH_NS = 20239.408349435274;    // 4550 lbf
constexpr double WATER_STRENGTH_NS = 13077.771548865869;   // 2940 lbf

void ReportRopeCount(char cWhich, int n)
{
    // Recorded only: contact points are recomputed while painting, where no box may be raised.
    PostMsg(false, wxString::Format("Invalid number of ropes %c (%d).", cWhich, n), "", POSTMSG_RECORD_ONLY, "", false);
    // The box is shown once, after the paint.
    NoteRopeNotice(wxString::Format("BETA TESTER: An error just occurred. Please tell us what you were doing (it looks "
                                    "like it had something to do with a \"bend\" knot). Also, please tell us that "
                                    "\"%c%d\" was displayed in this message. Thanks!",
                                    cWhich, n),
                   MB_OK | MB_ICONERROR);
}

// Measured between whole-pixel points, so positions that differ by a fraction of a pixel can come
// out equally far.
double Distance(const GPoint& a, const GPoint& b) { return GetDistance(a.GetPoint(), b.GetPoint(), false); }

// Whether the rope's choice of side is frozen: while forces are calculated or shown.
bool KeepRoutingChoice(const CTool& tool)
{
    return GetFrameRequests().IsCalculatingForces() || (tool.m_pDoc && tool.m_pDoc->m_bForcesCalculated);
}

CRope* RopeInSlot(const CTool& tool, int iSlot)
{
    // Slot -1 is a rope the item does not list, and id 0 is an empty slot. Both give null, as does
    // an id that no longer leads to a rope, so callers have one case to handle.
    if (iSlot < 0 || iSlot >= MAX_ROPES_PER_TOOL || !tool.m_pDoc || tool.m_alRopedTo[iSlot] == 0)
        return nullptr;
    const int iIndex = tool.m_pDoc->GetIndexFromID(tool.m_alRopedTo[iSlot], false, false);
    return iIndex < 0 ? nullptr : dynamic_cast<CRope*>(tool.m_pDoc->GetTool(iIndex));
}

// The neighbour's contact point next to the bend's place on the rope: its in-side point when it
// comes after the bend, its out-side point when before. *pbFirst tells whether the bend starts
// the rope.
bool NeighbourPoint(const CRope& rope, int lBendID, GPoint* pPoint, bool* pbFirst)
{
    // On a rope of four items with the bend last, at place 3, the result is the out-side point of
    // place 2. With the bend first it is the in-side point of place 1.
    const int n = std::min(rope.m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    for (int i = 0; i < n; ++i)
    {
        if (rope.m_aRopeConnection[i].m_lToolID != lBendID)
            continue;
        const bool bFirst = i == 0;
        if (pbFirst)
            *pbFirst = bFirst;
        if (bFirst && n > 1)
            *pPoint = rope.m_aRopeConnection[1].m_gsIn.m_gStart;
        else if (!bFirst)
            *pPoint = rope.m_aRopeConnection[i - 1].m_gsOut.m_gStart;
        // A bend alone on its rope has no neighbour: the result is false and *pPoint is untouched,
        // although *pbFirst has been set. When the bend is not on the rope neither is touched.
        return n > 1;
    }
    return false;
}

}

// --- CKnot ---------------------------------------------------------------------------------------

CKnot::CKnot(CGraphics* pGraphics) : CTool(pGraphics)
{
    // Defaults for knots in general. The derived constructors run later and replace some of them,
    // through their kind's row or directly.
    m_uiGearCategories = GEARCAT_KNOTS_AND_ROPES;
    m_enumConnectionSound = SOUND_ROPE;
    m_bIsKnot = true;
    m_uiRopeAttribs = RCA_POINTS_HORIZONTAL | RCA_TO_REQUIRED | RCA_FROM_REQUIRED;
    m_iRopesTo |= ROPESTYLE_ROUND;
    m_iMaxRopesAllowed = 1;
    m_sHelpURL = "gear_knots.php";
    m_dWeight = 0.0;
    m_dFriction = m_dMinimumFriction = m_dMaximumFriction = 1.0;
    SetStrength(KNOT_STRENGTH_NS);
}

bool CKnot::Serialize(CArchive& ar)
{
    if (!CTool::Serialize(ar))
        return false;
    // Storing adds nothing to the base record; what follows is for loading.
    if (!ar.IsLoading())
        return true;
    const double v = GetVersionBeingRead(ar, m_pDoc);
    try
    {
        // Skipping this read for a file in the range would shift everything after it by four
        // bytes.
        if (v >= kSkippedIntFrom && v < kSkippedIntBefore)
            ar.ReadInt32();
    }
    catch (const CArchiveException& e)
    {
        PostMsg(false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_BETA, "1406", true);
        m_bSerializationError = true;
        return false;
    }
    // The rope joiner is the one kind here that is built on the knot class with m_bIsKnot off, so
    // it is let through by its icon number, which equals its type id.
    if (!m_bIsKnot && m_iBuiltInIconImageResourceID != ROPE_JOINER_TYPE_ID)
        PostAssertion("ASSERT() failed.");
    // The record may name a colour other than the one the picture was made in; the picture is then
    // recoloured to match.
    if (m_enumKnotColor != m_enumKnotImageColor)
        itemchanges::Quietly([&] { SetKnotColor(m_enumKnotColor, true); });
    return true;
}

// --- CKnotBend -----------------------------------------------------------------------------------

CKnotBend::CKnotBend(CGraphics* pGraphics) : CKnot(pGraphics)
{
    SetKeywords("bend");
    m_bAllowFlipping = false;
    m_sHelpURL = "gear_knots.php";
    // A bend joins two ropes, so the single rope allowed by the base is raised to two, and each
    // may be attached only by an end.
    m_iMaxRopesAllowed = 2;
    m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
}

wxString CKnotBend::GetStatusBarTip() const
{
    // The first matching style decides. The rope joiner takes all three and so shows the rope
    // text; the water knot takes webbing alone and gets the second.
    if (m_iRopesTo & ROPESTYLE_ROUND)
        return "Drop the ENDS of a rope on this knot to join two ropes. Right-click on this knot for a menu.";
    if (m_iRopesTo & ROPESTYLE_WEBBING)
        return "Drop the ENDS of webbing on this knot to join two pieces of webbing. Right-click on this knot for a "
               "menu.";
    if (m_iRopesTo & ROPESTYLE_CHAIN)
        return "Drop the ENDS of chain on this knot to join two pieces of chain. Right-click on this knot for a menu.";
    return wxString();
}

void CKnotBend::SetRopePointsFromFractions(double dAx, double dAy, double dBx, double dBy)
{
    // The points are in pixels of the picture as drawn, with both reductions applied. A picture
    // 200 wide at 35 percent, sized by the user to 150, is 105 wide; a fraction of 0.22 then gives
    // 23.1, rounded to 23. They must be worked out again whenever the size changes.
    const double w = m_iImageWidth * m_iBitmapReducedPercentage / 100.0 * m_iUserSizingPercentageWidth / 100.0;
    const double h = m_iImageHeight * m_iBitmapReducedPercentage / 100.0 * m_iUserSizingPercentageHeight / 100.0;
    const auto R = [](double d) { return CToskerMath::RoundToInt(d); };
    m_ptHorizontalRopePoint1 = CPoint(R(w * dAx), R(h * dAy));
    m_ptHorizontalRopePoint2 = CPoint(R(w * dBx), R(h * dBy));
}

void CKnotBend::GetScaledRopeContactPoints(int iRopeNumber, int lFrom, int lTo, CRopeConnection* pConnection)
{
    if (PostMsg(pConnection != nullptr, "pConnection is null.", "pConnection is null.", POSTMSG_BETA, "", true))
        return;
    GSegment& gsIn = pConnection->m_gsIn;
    GSegment& gsOut = pConnection->m_gsOut;
    // The handles' offsets from their contact points are saved before the points move and put back
    // at the end, so a bent rope keeps its bend.
    const double dInX = gsIn.m_gEnd.m_dX - gsIn.m_gStart.m_dX, dInY = gsIn.m_gEnd.m_dY - gsIn.m_gStart.m_dY;
    const double dOutX = gsOut.m_gEnd.m_dX - gsOut.m_gStart.m_dX, dOutY = gsOut.m_gEnd.m_dY - gsOut.m_gStart.m_dY;
    pConnection->m_gpInFront.Set(-1, -1);

    const int n = GetRopeCount(true);
    if (n < 1)
        ReportRopeCount('A', n);
    if (n == 1)
    {
        GPoint ptNeighbour(0, 0);
        // An id of -1 means there is no item on that side. As a bend sits at the end of a rope,
        // exactly one of the two should be set.
        if (lFrom == -1 && lTo == -1)
            PostAssertion("ASSERT() failed.");
        else
        {
            if (lFrom != -1 && lTo != -1)
                PostAssertion("ASSERT() failed.");
            const int lNeighbour = lFrom != -1 ? lFrom : lTo;
            if (!m_pDoc || m_pDoc->GetIndexFromID(lNeighbour, false, false) < 0)
                PostAssertion("ASSERT() failed.");
            const CRope* pRope = RopeInSlot(*this, iRopeNumber);
            if (!pRope || !NeighbourPoint(*pRope, m_lID, &ptNeighbour, nullptr))
                PostAssertion("ASSERT() failed.");
        }
        const GPoint ptA = GetScaledLinkspotPoint(m_ptHorizontalRopePoint1, true);
        const GPoint ptB = GetScaledLinkspotPoint(m_ptHorizontalRopePoint2, true);
        bool bOnA;
        // While frozen, the side chosen in the last free pass is used again and the distances are
        // not consulted.
        if (KeepRoutingChoice(*this))
            bOnA = m_iRopeRoutingSide == 1;
        else
        {
            // The point nearer to the neighbour wins; on a tie it is B.
            bOnA = Distance(ptA, ptNeighbour) < Distance(ptB, ptNeighbour);
            m_iRopeRoutingSide = bOnA ? 1 : 0;
        }
        // The rope ends here, so both sides start at the same point and nothing is drawn across
        // the knot.
        gsIn.m_gStart = bOnA ? ptA : ptB;
        gsOut.m_gStart = bOnA ? ptA : ptB;
    }
    else if (n == 2)
    {
        GPoint ptA = GetScaledLinkspotPoint(m_ptHorizontalRopePoint1, true);
        GPoint ptB = GetScaledLinkspotPoint(m_ptHorizontalRopePoint2, true);
        GPoint pt0(0, 0), pt1(0, 0);
        bool bFirst0 = false, bFirst1 = false;
        // Both ropes are looked up by slot, not by iRopeNumber. The choice below therefore comes
        // out the same whichever rope is being asked about, and the two cannot claim the same
        // point.
        const CRope* pRope0 = RopeInSlot(*this, 0);
        const CRope* pRope1 = RopeInSlot(*this, 1);
        if (!pRope0 || !NeighbourPoint(*pRope0, m_lID, &pt0, &bFirst0))
            PostAssertion("ASSERT() failed.");
        if (!pRope1 || !NeighbourPoint(*pRope1, m_lID, &pt1, &bFirst1))
            PostAssertion("ASSERT() failed.");
        bool bSwap;
        if (KeepRoutingChoice(*this))
            bSwap = m_iRopeRoutingSide == 1;
        else
        {
            // Compares the total distance of the two possible pairings. With A at x 0, B at 10,
            // rope 0's neighbour at -20 and rope 1's at 30, swapping costs 20 + 20 = 40 against 30
            // + 30 = 60, so the points are swapped.
            bSwap = Distance(ptB, pt1) + Distance(ptA, pt0) < Distance(ptA, pt1) + Distance(ptB, pt0);
            // The user's reversal goes into the stored side, so the frozen branch must not apply
            // it a second time.
            if (m_bReverseRopeRouting)
                bSwap = !bSwap;
            m_iRopeRoutingSide = bSwap ? 1 : 0;
        }
        // From here on ptB is where rope 0 meets its neighbour and ptA where rope 1 does. In the
        // example rope 0 gets x 0 and rope 1 gets x 10.
        if (bSwap)
            std::swap(ptA, ptB);
        // The side towards the neighbour is the outgoing one when the bend starts the rope and the
        // incoming one when it ends it. The other side takes the opposite point, so the rope runs
        // through the knot.
        if (iRopeNumber == 0)
        {
            gsIn.m_gStart = bFirst0 ? ptA : ptB;
            gsOut.m_gStart = bFirst0 ? ptB : ptA;
        }
        else if (iRopeNumber == 1)
        {
            gsIn.m_gStart = bFirst1 ? ptB : ptA;
            gsOut.m_gStart = bFirst1 ? ptA : ptB;
        }
        else
            PostMsg(false, "Unhandled else", "", POSTMSG_RECORD_ONLY, "", false);
    }
    // A count below 1 is reported twice, as A and as B; a count above 2 as B alone. In both cases
    // the contact points stay as they came in.
    if (n != 1 && n != 2)
        ReportRopeCount('B', n);

    // A rope the bend does not list (slot -1) has no pair of its own to keep.
    if (iRopeNumber >= 0 && iRopeNumber < MAX_ROPES_PER_TOOL)
    {
        m_agRopeEntryPoint[iRopeNumber] = gsIn.m_gStart;
        m_agRopeExitPoint[iRopeNumber] = gsOut.m_gStart;
    }
    // An incoming handle from (10, 10) to (15, 10) whose contact point moves to (40, 20) now ends
    // at (45, 20).
    gsIn.m_gEnd.Set(gsIn.m_gStart.m_dX + dInX, gsIn.m_gStart.m_dY + dInY);
    gsOut.m_gEnd.Set(gsOut.m_gStart.m_dX + dOutX, gsOut.m_gStart.m_dY + dOutY);
}

// --- The four kinds ------------------------------------------------------------------------------

CKnot8Bend::CKnot8Bend(CGraphics* pGraphics) : CKnotBend(pGraphics)
{
    ApplyItemKind(*this, KNOT_8_BEND_TYPE_ID);
    m_bFirstRopeInFront = true;
    m_bSecondRopeInFront = true;
    m_bIgnoreRopeDropsOnWhitespace = true;
    m_bWebbingVertical = true;
    // Knot and picture colour start out equal, so loading recolours the picture only if the record
    // brings a difference.
    m_enumKnotColor = m_enumKnotImageColor = ROPECOLOR_GREEN;
    if (CreateMainImage())
        CreateIconImage();
}

int CKnot8Bend::UpdateMidlineAndRopePoints()
{
    // The base update runs first and its result is passed on; the rope points are then set for the
    // current picture size.
    const int x = CTool::UpdateMidlineAndRopePoints();
    SetRopePointsFromFractions(0.22, 0.55, 0.63, 0.44);
    return x;
}

CKnotFishermans::CKnotFishermans(CGraphics* pGraphics) : CKnotBend(pGraphics)
{
    ApplyItemKind(*this, KNOT_FISHERMANS_TYPE_ID);
    m_bFirstRopeInFront = false;
    m_bSecondRopeInFront = false;
    m_bWebbingVertical = true;
    m_enumKnotColor = m_enumKnotImageColor = ROPECOLOR_GREEN;
    if (CreateMainImage())
        CreateIconImage();
}

int CKnotFishermans::UpdateMidlineAndRopePoints()
{
    const int x = CTool::UpdateMidlineAndRopePoints();
    SetRopePointsFromFractions(0.27, 0.61, 0.70, 0.61);
    return x;
}

CKnotWater::CKnotWater(CGraphics* pGraphics) : CKnotBend(pGraphics)
{
    ApplyItemKind(*this, KNOT_WATER_TYPE_ID);
    // Assigned, not added, so the round ropes allowed by the knot base are dropped and webbing
    // alone is accepted.
    m_iRopesTo = ROPESTYLE_WEBBING;
    m_bFirstRopeInFront = false;
    m_bSecondRopeInFront = false;
    m_bWebbingVertical = true;
    m_enumKnotColor = m_enumKnotImageColor = ROPECOLOR_DARK_BLUE;
    SetStrength(WATER_STRENGTH_NS);
    if (CreateMainImage())
        CreateIconImage();
}

int CKnotWater::UpdateMidlineAndRopePoints()
{
    const int x = CTool::UpdateMidlineAndRopePoints();
    SetRopePointsFromFractions(0.16, 0.69, 0.99, 0.69);
    return x;
}

bool CKnotWater::Serialize(CArchive& ar)
{
    if (!CKnot::Serialize(ar))
        return false;
    // For files before 4.01 the picture colour is set after the base has read and possibly
    // recoloured; the knot's own colour stays as read.
    if (ar.IsLoading() && GetVersionBeingRead(ar, m_pDoc) < kWaterPictureColourBefore)
        m_enumKnotImageColor = ROPECOLOR_DARK_BLUE;
    return true;
}

CRopeJoiner::CRopeJoiner(CGraphics* pGraphics) : CKnotBend(pGraphics)
{
    ApplyItemKind(*this, ROPE_JOINER_TYPE_ID);
    // Added to the round style already set by the base, unlike the water knot, which replaces it.
    m_iRopesTo |= ROPESTYLE_CHAIN | ROPESTYLE_ROUND | ROPESTYLE_WEBBING;
    m_bFirstRopeInFront = false;
    m_bSecondRopeInFront = false;
    m_bWebbingVertical = true;
    m_enumKnotColor = m_enumKnotImageColor = ROPECOLOR_GREEN;
    SetStrength(NO_STRENGTH);
    // The knot base has switched this on; the joiner clears it and also has no strength of its
    // own.
    m_bIsKnot = false;
    m_bAllowOpacity = false;
    m_bAllowRotation = true;
    m_bAllowSizing = false;
    m_bListInGearReport = false;
    m_bHideWhileDraggingBender = true;
    if (CreateMainImage())
        CreateIconImage();
}

int CRopeJoiner::UpdateMidlineAndRopePoints()
{
    const int x = CTool::UpdateMidlineAndRopePoints();
    // Both points lie in the centre, so the ropes meet there whichever side is chosen.
    SetRopePointsFromFractions(0.5, 0.5, 0.5, 0.5);
    return x;
}

bool CRopeJoiner::ShouldDraw() const
{
    // The joiner is a working aid and is left out of a workspace rendered to a file, even when
    // locked or selected.
    if (m_pView && m_pView->m_bRenderingWorkspaceToFile)
        return false;
    // Once two ropes are joined the marker shows only while it is locked or something in the
    // document is selected. With fewer ropes it stays visible, so that a rope can still be dropped
    // on it.
    if (GetRopeCount(true) > 1)
        return m_bLocked || (m_pDoc && m_pDoc->GetSelectedCount(true, false) > 0);
    return true;
}

void CRopeJoiner::Draw()
{
    if (ShouldDraw())
        CTool::Draw();
}

bool CRopeJoiner::CanRotate() const
{
    if (m_bLocked)
        return false;
    // As part of a selection of two or more items the joiner may turn with the group, whatever
    // ropes it holds.
    if (m_pDoc && m_pDoc->GetSelectedCount(true, false) >= 2)
        return true;
    // On its own it turns only if at least one of its two ropes is webbing.
    for (int iSlot : {0, 1})
        if (const CRope* pRope = RopeInSlot(*this, iSlot))
            if (pRope->m_iRopeStyle == ROPESTYLE_WEBBING)
                return true;
    return false;
}
