// What the solver asks of an item: the sums of its link forces, the rope segments that meet it
// and its linked group, the segment a pulling item acts on, a ratchet's friction, the puller's
// force limit and movement texts, and the links' tolerance and balance.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/GroupPlaces.h"
#include "items/ItemDocument.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"
#include "items/RopeServices.h"
#include "items/RopesSeen.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Keeps the count inside m_aLink, so the loops over links can index without a check of their own:
// a negative count becomes 0, one too large becomes the array's limit.
int LinksInUse(const CLinkspot& ls) { return std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); }

// A segment pulls up when its direction at the item is at most 90 or above 270 degrees.
bool PullsUp(double dAngle) { return dAngle <= 90 || dAngle > 270; }

// Calls fn(pRope, iPlace, iPlaces, iOccurrence) for every place of the item on each of its ropes
// (hoses left out), each rope once. False, with a report, when a slot's rope cannot be found.
template <class Fn>
bool ForEachRopePlace(CTool& tool, Fn fn, const CHere& here = CHere())
{
    CRopeServices* pRopes = GetRopeServices();
    CRopesSeen seen;
    const int iRopeCount = tool.GetRopeCount(true);
    for (int iSlot = 0; iSlot < iRopeCount && iSlot < MAX_ROPES_PER_TOOL; ++iSlot)
    {
        CRope* pRope = tool.GetRope(iSlot);
        // A failure in a later slot comes after fn has already run for earlier ones, so callers
        // must discard what they gathered when the answer is false.
        if (PostMsg(pRope != nullptr && pRopes != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true,
                    here))
            return false;
        // A rope that fills two slots is walked once. The walk finds all its places of the item,
        // and a second round would count them twice.
        if (!seen.AddRope(pRope))
            continue;
        const int iPlaces = pRopes->GetToolsOnRope(pRope);
        int iOccurrence = 0;
        // Ends early once the item has been met as often as it has ropes.
        for (int p = 0; p < iPlaces && iOccurrence < iRopeCount; ++p)
            if (pRopes->GetToolOnSegmentEnd(pRope, p) == &tool)
                fn(pRope, p, iPlaces, iOccurrence++);
    }
    return true;
}

// Without rope operations no segment counts as a dead tail, so none is left out.
bool IsDeadTail(CRope* pRope, int iSegment, bool bStrict)
{
    CRopeOperations* pOps = GetRopeOperations();
    return pOps && pOps->IsRopeSegmentDeadTail(pRope, iSegment, bStrict);
}

// The direction in which the segment leaves the item at its start (bAtStart) or at its end.
double SegmentAngle(CRope* pRope, int iSegment, bool bAtStart)
{
    CRopeDrawing* pDrawing = GetRopeDrawing();
    return pDrawing ? pDrawing->GetSegmentAngle(pRope, iSegment, bAtStart) : 0.0;
}

double SegmentTension(CRope* pRope, int iSegment)
{
    CRopeDrawing* pDrawing = GetRopeDrawing();
    return pDrawing ? pDrawing->GetSegmentTension(pRope, iSegment) : 0.0;
}

// The centres of the two items' boxes on the screen.
void GetCentres(const CTool& a, const CTool& b, CPoint* pA, CPoint* pB)
{
    // Box centres rather than linkspots stand for the items. In client pixels Y grows downwards,
    // so a partner below has the larger Y.
    CBox boxA;
    CBox boxB;
    a.GetRotatedBox(&boxA, {.bClient = true, .bBoundingRect = true});
    b.GetRotatedBox(&boxB, {.bClient = true, .bBoundingRect = true});
    *pA = boxA.GetCenter();
    *pB = boxB.GetCenter();
}

}

// Each component is judged alone and by its size, whatever its sign. With a tolerance of 0.5, a
// vertical force of 0.4 becomes 0, while a horizontal one of -0.5 stays because the comparison is
// strict.
void CTool::ApplyLinkForceTolerance(double dTolerance)
{
    for (CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            CLink& link = ls.m_aLink[k];
            if (std::fabs(link.m_dForceV) < dTolerance)
                link.m_dForceV = 0;
            if (std::fabs(link.m_dForceH) < dTolerance)
                link.m_dForceH = 0;
        }
}

// Stops at the first link that does not pull; an item without links has none and gives false. A
// link whose two components were set to 0 by ApplyLinkForceTolerance counts as unbalanced.
bool CTool::HasUnbalancedLinks() const
{
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = m_oLinkspots.m_aLinkspot[i];
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            const CTool* pLinked = GetLinkedTool(i, k);
            if (!pLinked)
            {
                // A link whose partner cannot be found is reported and passed over, without
                // counting as unbalanced.
                PostAssertion("ASSERT() failed.");
                continue;
            }
            // The sign of the dot product of direction and force decides. For a partner 30 to the
            // right and 40 below, a force of H 1 and V 2 gives 30 + 80 = 110 and holds; H 0 and V
            // -1 gives -40 and does not.
            CPoint a;
            CPoint b;
            GetCentres(*this, *pLinked, &a, &b);
            // A link holds the item only while it pulls it towards its partner.
            const double dPull = (b.x - a.x) * ls.m_aLink[k].m_dForceH + (b.y - a.y) * ls.m_aLink[k].m_dForceV;
            if (dPull <= 0)
                return true;
        }
    }
    return false;
}

// Works in two ways. The four directions return their sum, with its sign: vertical forces of -5, 3
// and -2 give -7 for FORCE_UP and 3 for FORCE_DOWN. The two midline cases return 0 and deliver
// their sums through the pointers.
double CTool::GetForceSum(int iDirection, double* pdSumV, double* pdSumH) const
{
    // Leaves the pointers' targets untouched, so a caller that reads them must have set them
    // beforehand.
    if (IsUnconnected() || !CanHaveStrength())
        return 0;
    const bool bSides = iDirection == FORCE_BELOW_MIDLINE || iDirection == FORCE_ABOVE_MIDLINE;
    if (!bSides && (pdSumV || pdSumH))
        PostAssertion("ASSERT() failed.");
    const CFrameOptions* pOptions = GetFrameOptions();
    // Switches off the left and right sums only; the midline sums take in horizontal forces
    // regardless.
    const bool bHorizontal = pOptions && pOptions->m_bCalcHorizontalForces;

    double dSum = 0;
    double dSumV = 0;
    double dSumH = 0;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = m_oLinkspots.m_aLinkspot[i];
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            const CLink& link = ls.m_aLink[k];
            // An ID of 0 marks a link without a partner.
            if (link.m_iToolID == 0)
                continue;
            switch (iDirection)
            {
            case FORCE_UP: dSum += link.m_dForceV < 0 ? link.m_dForceV : 0; break;
            case FORCE_DOWN: dSum += link.m_dForceV > 0 ? link.m_dForceV : 0; break;
            case FORCE_LEFT: dSum += bHorizontal && link.m_dForceH < 0 ? link.m_dForceH : 0; break;
            case FORCE_RIGHT: dSum += bHorizontal && link.m_dForceH > 0 ? link.m_dForceH : 0; break;
            case FORCE_BELOW_MIDLINE:
            case FORCE_ABOVE_MIDLINE:
                // The linkspot's place on the screen picks the side. Whatever is not below counts
                // as above, so each linkspot falls into exactly one of the two cases.
                if (IsPointBelowMidline(GetLinkspotClientPoint(i)) == (iDirection == FORCE_BELOW_MIDLINE))
                {
                    dSumV += link.m_dForceV;
                    dSumH += link.m_dForceH;
                }
                break;
            default:
                PostMsg(false, "Unhandled case (iDirection)", "An \"invalid case\" error occurred.", POSTMSG_BETA, "",
                        true);
                return 0;
            }
        }
    }
    if (bSides)
    {
        if (pdSumV)
            *pdSumV = dSumV;
        if (pdSumH)
            *pdSumH = dSumH;
        return 0;
    }
    return dSum;
}

// Counts the segments on both sides of each place of the item, dead tails left out, and sorts them
// by their direction as seen from the item.
int CTool::GetRopeSegmentCount(int* piUp, int* piDown)
{
    int iUp = 0;
    int iDown = 0;
    const bool bOk = ForEachRopePlace(*this, [&](CRope* pRope, int p, int iPlaces, int) {
        const auto count = [&](int iSegment, bool bAtStart) {
            if (IsDeadTail(pRope, iSegment, true))
                return;
            // The conditional yields the counter itself, not a copy, so the increment reaches iUp
            // or iDown.
            ++(PullsUp(SegmentAngle(pRope, iSegment, bAtStart)) ? iUp : iDown);
        };
        // Segment n joins places n and n + 1. At place 1 of four, segment 0 ends at the item and
        // segment 1 starts there; the first and last place have a single segment.
        if (p > 0)
            count(p - 1, false);
        if (p < iPlaces - 1)
            count(p, true);
    });
    // The outputs keep their old values, and the 0 looks the same as an item without segments.
    if (!bOk)
        return 0;
    if (piUp)
        *piUp = iUp;
    if (piDown)
        *piDown = iDown;
    return iUp + iDown;
}

// With bInternal, collects this item's own segments that lead to members of its group; without it,
// the segments of all members that lead out of the group. The group comes as one mark per document
// item, in document order, and is worked out here when the caller has none. The result is the
// number of records filled, or the walk's failure answer.
int CTool::GetRopeSegmentGroupCount(RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], bool bInternal,
                                     const ToolMarks* pGroup, const std::vector<int>* pPlaces)
{
    // The solver asks this of every item in every iteration and reads only the records counted:
    // instead of clearing all of them, the one after the last filled is kept empty.
    aInfo[0] = RopeSegGroupInfo();
    int iCount = 0;
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return -1;
    ToolMarks ownMarks;
    if (!pGroup)
    {
        ownMarks.assign(static_cast<std::size_t>(m_pDoc->GetToolCount()), 0);
        FindLinkedTools(&ownMarks, true);
    }
    const ToolMarks& marks = pGroup ? *pGroup : ownMarks;

    // The members in list order: with bInternal this item alone. A member that ends the walk
    // leaves its answer: -1 a failure, 0 too many segments.
    int iEnded = -1;
    // Returning false ends the walk over the group. iEnded already says failure, so only the
    // overflow case has to change it.
    const auto addMember = [&](CTool* pTool) {
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            return false;
        bool bFull = false;
        const bool bOk = ForEachRopePlace(*pTool, [&](CRope* pRope, int iPlace, int iPlaces, int) {
            if (bFull)
                return;
            // One place adds two records at most, so asking for four free ones ends the walk
            // before the array is full. If the limit were 20, a count of 16 would still pass and
            // 17 would not. The callback cannot stop the rope walk; bFull makes the remaining
            // calls do nothing.
            if (iCount + 4 > MAX_ROPE_SEG_GROUP_INFO)
            {
                bFull = true;
                return;
            }
            // The count rises only when a segment was stored. A refused one leaves its record
            // empty, because StoreRopeSegmentAtPlace writes nothing until all its tests have
            // passed. The size test keeps the clearing inside the array.
            for (bool bBefore : {true, false})
                if (StoreRopeSegmentAtPlace(iCount, pTool, pRope, bBefore, iPlace, iPlaces, aInfo, marks, bInternal) &&
                    ++iCount < MAX_ROPE_SEG_GROUP_INFO)
                    aInfo[iCount] = RopeSegGroupInfo();
        });
        if (!bOk)
            return false;
        if (bFull)
        {
            PostMsg(false, "A \"too many rope segments\" error occurred.",
                    "A \"too many rope segments\" error occurred.", POSTMSG_ERROR, "", true);
            iEnded = 0;
            return false;
        }
        return true;
    };
    // The caller's places go with the caller's marks; with marks made here they are not passed on.
    const bool bWalked = bInternal ? addMember(this) : ForEachGroupPlace(marks, pGroup ? pPlaces : nullptr, [&](int i) {
        return addMember(m_pDoc->GetTool(i));
    });
    return bWalked ? iCount : iEnded;
}

// The entry for callers that know which occurrence they mean but not its place; it finds the place
// and hands over to StoreRopeSegmentAtPlace.
bool CTool::StoreRopeSegmentGroupInfo(int iIndex, CTool* pTool, CRope* pRope, bool bBefore, int iOccurrence,
                                      RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], const ToolMarks& marks,
                                      bool bInternal)
{
    CRopeServices* pRopes = GetRopeServices();
    if (PostMsg(pRope != nullptr && pRopes != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    if (!pTool || iIndex < 0 || iIndex >= MAX_ROPE_SEG_GROUP_INFO)
        return false;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    int iPlace = -1;
    // The occurrence counter moves only at places that hold the item, thanks to the order of the
    // two tests. For an item at places 1 and 4, occurrence 1 gives place 4.
    for (int p = 0, n = 0; p < iPlaces && iPlace < 0; ++p)
        if (pRopes->GetToolOnSegmentEnd(pRope, p) == pTool && n++ == iOccurrence)
            iPlace = p;
    if (iPlace < 0)
        return false;
    return StoreRopeSegmentAtPlace(iIndex, pTool, pRope, bBefore, iPlace, iPlaces, aInfo, marks, bInternal);
}

// False means that nothing was stored, which is often no error: there may be no segment on that
// side, it may be a dead tail, or its other end may lie on the wrong side of the group's border.
bool CTool::StoreRopeSegmentAtPlace(int iIndex, CTool* pTool, CRope* pRope, bool bBefore, int iPlace, int iPlaces,
                                    RopeSegGroupInfo (&aInfo)[MAX_ROPE_SEG_GROUP_INFO], const ToolMarks& marks,
                                    bool bInternal)
{
    // The caller found the place on the rope, and reported a missing rope.
    CRopeServices* pRopes = GetRopeServices();
    if (!pRope || !pRopes || !pTool || iIndex < 0 || iIndex >= MAX_ROPE_SEG_GROUP_INFO)
        return false;
    // A rope with four places has segments 0 to 2. Before place 0 this gives -1 and after place 3
    // it gives 3, and both are turned away.
    const int iSegment = bBefore ? iPlace - 1 : iPlace;
    if (iSegment < 0 || iSegment > iPlaces - 2)
        return false;
    // The exception asks this item, the one the count was called on, and not pTool.
    if (IsDeadTail(pRope, iSegment, true) && !IsRopeDot())
        return false;

    const int iOther = bBefore ? iPlace - 1 : iPlace + 1;
    const char* const kRange = "iOtherToolsConnection is out of range (0-MAX_TOOLS_ON_ROPE - 1).";
    // The segment test above already keeps iOther between 0 and iPlaces - 1, so the check can fail
    // only at MAX_TOOLS_ON_ROPE.
    if (PostMsg(iOther >= 0 && iOther < MAX_TOOLS_ON_ROPE && iOther < iPlaces, kRange, kRange, POSTMSG_BETA, "", true))
        return false;
    const CTool* pOther = pRopes->GetToolOnSegmentEnd(pRope, iOther);
    const char* const kNull = "pRope->m_aRopeConnection[iOtherToolsConnection].m_pTool is null.";
    if (PostMsg(pOther != nullptr, kNull, kNull, POSTMSG_BETA, "", true))
        return false;
    if (pOther == pTool)
        PostAssertion("ASSERT() failed.");
    const int iOtherIndex = m_pDoc ? m_pDoc->GetIndexFromID(pOther->m_lID, false, false) : -1;
    // A neighbour that is not in the document, or lies beyond the end of the marks, counts as
    // outside the group.
    const bool bInside = iOtherIndex >= 0 && iOtherIndex < static_cast<int>(marks.size()) && marks[iOtherIndex] != 0;
    if (bInside != bInternal)
        return false;

    // The stiffnesses are the squared cosine and sine of the segment's direction; which end it
    // is seen from does not change them.
    const double dAngle = SegmentAngle(pRope, iSegment, !bBefore);
    // Angle 0 is vertical: it gives a vertical stiffness of 1 and a horizontal one of 0. At 60
    // degrees they are 0.25 and 0.75; the two add up to 1.
    const double rad = DegreesToRadians(dAngle);
    RopeSegGroupInfo& info = aInfo[iIndex];
    info.m_pRope = pRope;
    info.m_iSegment = iSegment;
    info.m_dSegmentAngle = dAngle;
    info.m_dVStiffness = std::cos(rad) * std::cos(rad);
    info.m_dHStiffness = std::sin(rad) * std::sin(rad);
    return true;
}

// The offsets run from this item to its partner, in client pixels, and either pointer may be null.
// Without a partner the answer is 0 and the offsets stay unwritten.
double CTool::GetAngleToLinkedTool(int iLinkspot, int iLink, int* pdx, int* pdy) const
{
    const CTool* pLinked = GetLinkedTool(iLinkspot, iLink);
    if (!pLinked)
    {
        PostAssertion("ASSERT() failed.");
        return 0;
    }
    CPoint a;
    CPoint b;
    GetCentres(*this, *pLinked, &a, &b);
    if (pdx)
        *pdx = b.x - a.x;
    if (pdy)
        *pdy = b.y - a.y;
    return NormalizeAngle(GetAngleBetweenPoints(a, b));
}

// Returns true on failure, as PostMsg does. Both limits are allowed values, and a force out of
// range leaves the old one in place.
bool CTool::SetMaxPullersForce(double dPullersMaxForce)
{
    const char* const kRange = "dPullersMaxForce is out of range (MIN_PULLER_LOAD_NS-MAX_PULLER_LOAD_NS).";
    const bool bFailed = PostMsg(dPullersMaxForce >= MIN_PULLER_LOAD_NS && dPullersMaxForce <= MAX_PULLER_LOAD_NS,
                                 kRange, kRange, POSTMSG_BETA, "", true);
    if (!bFailed)
        m_dPullersMaxForce = dPullersMaxForce;
    return bFailed;
}

// True means that all results hold. It needs a puller that is not holding, exactly one rope apart
// from hoses, and no second puller in the document.
bool CTool::GetPullerSegmentInfo(int* piSegment, bool* pbPulling, double* pdAngle, CPoint* pPoint)
{
    // An item that is no puller is merely reported, and the work goes on; a missing output ends
    // it. pPoint is optional.
    if (!m_bIsPuller || !piSegment || !pbPulling || !pdAngle)
    {
        PostAssertion("ASSERT() failed.");
        if (!piSegment || !pbPulling || !pdAngle)
            return false;
    }
    // Holding has no direction to tell. This returns before the outputs are preset, so they keep
    // the caller's values.
    if (PostMsg(m_iPullerMovement != PULLER_HOLDING, "Invalid pulling direction", "Invalid pulling direction",
                POSTMSG_BETA, "", false))
        return false;
    *piSegment = -1;
    *pbPulling = false;
    *pdAngle = -1;
    if (!m_pDoc || m_pDoc->GetPullerCount() > 1 || GetRopeCount(true) != 1)
        return false;
    CRope* pRope = GetRope(0);
    CRopeServices* pRopes = GetRopeServices();
    if (PostMsg(pRope != nullptr && pRopes != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    int p = -1;
    for (int q = 0; q < iPlaces && p < 0; ++q)
        if (pRopes->GetToolOnSegmentEnd(pRope, q) == this)
            p = q;
    if (p < 0)
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }

    // What holds the rope decides which way pulling runs: a descending device, or gear that
    // does not pull and grips the rope fully.
    const auto holds = [&](const CTool* pTool) {
        if (!pTool)
            return false;
        // Comes before the friction test, so a descending device follows this rule whatever its
        // friction. Here automatic movement counts as not pulling, whereas below it counts as
        // pulling.
        if (pTool->m_bIsDescendingDevice)
        {
            *pbPulling = m_iPullerMovement == PULLER_PULLING;
            return true;
        }
        if (!pTool->m_bIsPuller && pTool->m_dFriction == 1.0)
        {
            *pbPulling = m_iPullerMovement != PULLER_RELEASING;
            return true;
        }
        return false;
    };

    bool bFound = false;
    // An item that can only end a rope has one segment: 0 at the start, or 3 at the last of five
    // places.
    if (m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY)
    {
        *piSegment = p == 0 ? 0 : p - 1;
        *pbPulling = m_iPullerMovement != PULLER_RELEASING;
        bFound = true;
    }
    else
    {
        // Looks towards the rope's start first, nearest item first, and a holder found there wins
        // over any on the other side. A dead tail segment rules out the item at its far end but
        // does not stop the search.
        for (int n = p - 1; n >= 0 && !bFound; --n)
            if (!IsDeadTail(pRope, n, false) && holds(pRopes->GetToolOnSegmentEnd(pRope, n)))
            {
                *piSegment = p - 1;
                bFound = true;
            }
        for (int q = p + 1; q < iPlaces && !bFound; ++q)
            if (!IsDeadTail(pRope, q - 1, false) && holds(pRopes->GetToolOnSegmentEnd(pRope, q)))
            {
                *piSegment = p;
                bFound = true;
            }
        // The caller still gets a segment number here, although the answer will be false.
        if (!bFound)
            *piSegment = p;
    }
    // The other segment beside the puller, when there is one.
    if (m_bPullerSwapSegment)
    {
        // At place 2, segments 1 and 2 change places. At place 0 the swap would give -1, so
        // segment 0 stays. The pulling flag is not touched.
        const int iSwapped = *piSegment == p - 1 ? p : p - 1;
        if (iSwapped >= 0 && iSwapped <= iPlaces - 2)
            *piSegment = iSwapped;
    }
    if (!bFound)
        return false;

    // Segment p starts at the puller and goes with the exit point; p - 1 ends there and goes with
    // the entry point. Pulling turns the direction round, and the sum is not brought back below
    // 360: 200 becomes 380.
    const bool bLeaves = *piSegment == p;
    *pdAngle = SegmentAngle(pRope, *piSegment, bLeaves) + (*pbPulling ? 180 : 0);
    if (pPoint)
    {
        const char* const kRange = "*piSegment is out of range (0-MAX_TOOLS_ON_ROPE - 1).";
        // Still true: segment, flag and angle stand, and only the point is left unwritten.
        if (PostMsg(*piSegment < MAX_TOOLS_ON_ROPE, kRange, kRange, POSTMSG_BETA, "", true))
            return true;
        *pPoint = (bLeaves ? m_agRopeExitPoint[0] : m_agRopeEntryPoint[0]).GetPoint();
    }
    return true;
}

// Gives 1.0 when the ratchet locks and the item's ordinary friction otherwise. Segment A must come
// before B on the rope, and B must start at this item; a breach is reported but does not stop the
// calculation.
double CTool::GetRatchetFriction(CRope* pRope, int iSegA, int iSegB)
{
    CRopeServices* pRopes = GetRopeServices();
    if (PostMsg(pRope != nullptr && pRopes != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    // The range tests come first so that the rope is not asked about a place it does not have.
    const bool bAtStartOfB = iSegB >= 0 && iSegB < pRopes->GetToolsOnRope(pRope) &&
                             pRopes->GetToolOnSegmentEnd(pRope, iSegB) == this;
    if (m_iRatchetKind == RATCHET_NONE || m_dMinimumFriction == 1.0 || m_bIsDescendingDevice || !(iSegA < iSegB) ||
        !bAtStartOfB)
        PostAssertion("ASSERT() failed.");

    const double tA = SegmentTension(pRope, iSegA);
    const double tB = SegmentTension(pRope, iSegB);
    const bool bPlain = m_iRatchetKind == RATCHET_NORMAL;
    const bool bReversed = m_iRatchetKind == RATCHET_REVERSED;
    const int side = m_iRopeRoutingSide;
    // A normal ratchet with routing side 1 locks when A is tighter than B, so tensions of 5 and 3
    // give 1.0; with side 0 it locks when B is tighter. A reversed ratchet swaps the two. Equal
    // tensions never lock.
    const bool bLocks = (tA < tB && ((bReversed && side == 1) || (bPlain && side == 0))) ||
                        (tA > tB && ((bPlain && side == 1) || (bReversed && side == 0)));
    if (bLocks)
        return 1.0;
    // The friction option governs only the unlocked case; a locked ratchet has returned 1.0
    // already. Without options the friction is 0.
    const CFrameOptions* pOptions = GetFrameOptions();
    return pOptions && pOptions->m_bEnableFriction ? m_dFriction : 0;
}

// The overload below compares against these texts, so rewording one also changes which text is
// recognised there.
wxString CTool::GetForcePullerMovement(int iPullerMovement)
{
    switch (iPullerMovement)
    {
    case PULLER_AUTOMATIC: return "Automatic";
    case PULLER_PULLING: return "Pulling";
    case PULLER_RELEASING: return "Releasing";
    case PULLER_HOLDING: return "Holding";
    default:
        PostMsg(false, "Unhandled case (iPullerMovement)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "",
                true);
        return wxString();
    }
}

int CTool::GetForcePullerMovement(const wxString& sPullerMovement)
{
    // The match is exact, including case: "pulling" is not found, gives a report and returns -1. A
    // new movement has to be added to this list as well as to the switch above.
    for (int i : {PULLER_AUTOMATIC, PULLER_PULLING, PULLER_RELEASING, PULLER_HOLDING})
        if (sPullerMovement == GetForcePullerMovement(i))
            return i;
    PostMsg(false, "if() failed", "if() failed", POSTMSG_BETA, "", false);
    return -1;
}
