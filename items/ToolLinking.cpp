// Linking gear to gear: the rules that decide whether two linkspots may link, making and
// breaking links on both items, keeping linked gear on its partners' linkspots as items move,
// turn and resize, the walks over a linked group, and taking a dropped slack point into a rope.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RopeOperations.h"
#include "items/RopeServices.h"
#include "items/RopesSeen.h"
#include "items/Scaling.h"
#include "items/ToolMessages.h"
#include "platform/MessageFacade.h"

#include <algorithm>

namespace {

const char* const kLinkspotRange = "iThisToolsLinkSpot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).";
const char* const kNotDesigned = "These items are not designed to connect to each other.";
const char* const kNeitherOpens = "These items cannot connect because neither item opens.";
// The %s takes the short name of whichever of the two items has the full linkspot.
const char* const kLinkspotFull = "This %s's connection point cannot link to more gear.";

// How far (workspace units) an item that is unlinked on request steps aside.
constexpr double UNLINK_OFFSET = 37.5;

// Callers test with this before indexing m_aLinkspot, which has no bounds check of its own.
bool IsLinkspotIndex(int i) { return i >= 0 && i < MAX_LINKSPOTS_PER_TOOL; }

// Links in use, as far as the slots go: a damaged count never reads past the four slots.
int LinksInUse(const CLinkspot& ls) { return std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); }

// Looks at all the slots, not just the ones in use, so an ID left in a slot past the count also
// answers true.
bool HoldsLinkTo(const CLinkspot& ls, int lID)
{
    return std::any_of(std::begin(ls.m_aLink), std::end(ls.m_aLink), [&](const CLink& l) { return l.m_iToolID == lID; });
}

// The place of the item in its document's list, -1 when it is not there.
int DocIndexOf(const CTool& tool, bool bReport)
{
    return tool.m_pDoc ? tool.m_pDoc->GetIndexFromID(tool.m_lID, bReport, false) : -1;
}

// An index outside the list reads as unmarked. A caller that goes on to use the index must
// therefore test its range separately, as the walks below do.
bool IsMarked(const CTool::ToolMarks& marks, int iIndex)
{
    return iIndex >= 0 && iIndex < static_cast<int>(marks.size()) && marks[iIndex] != 0;
}

// An index outside the list, such as the -1 from DocIndexOf, is ignored, so an item that is not in
// the document leaves no mark.
void Mark(CTool::ToolMarks& marks, int iIndex)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(marks.size()))
        marks[iIndex] = 1;
}

// The direction a linkspot faces on the workspace: mirrored with the item, then turned with it.
double GetFacing(const CLinkspot& ls, const CTool& tool)
{
    // Mirroring reverses the sense of the angle: a linkspot at 90 on a flipped item counts as 270,
    // and with the item turned by 30 it faces 300.
    const int a = tool.m_bFlipped ? 360 - ls.m_iAngle : ls.m_iAngle;
    return NormalizeAngle(a + tool.m_iRotation);
}

// Windows run clockwise from lo to hi and may wrap through 0.
bool IsAngleInWindow(double x, double lo, double hi)
{
    // Unwraps the window: 350 to 10 becomes 350 to 370. An x of 5 is then lifted to 365 and falls
    // inside, while an x of 20 becomes 380 and stays outside.
    if (lo > hi)
        hi += 360;
    if (lo > x)
        x += 360;
    return lo <= x && x <= hi;
}

// Two linkspots line up when their windows overlap once one of them is turned half a turn, so
// that linkspots facing each other meet.
bool AreAligned(const CLinkspot& ls1, const CTool& t1, const CLinkspot& ls2, const CTool& t2)
{
    const double f1 = GetFacing(ls1, t1);
    const double f2 = GetFacing(ls2, t2);
    // Only the first window gets the half turn. With both windows -10 to 10, a linkspot facing 90
    // gives 80 to 100, turned to 260 to 280, which matches the window of a linkspot facing 270.
    const double a = NormalizeAngle(NormalizeAngle(ls1.m_iAlignmentMin + f1) + 180);
    const double b = NormalizeAngle(NormalizeAngle(ls1.m_iAlignmentMax + f1) + 180);
    const double c = NormalizeAngle(ls2.m_iAlignmentMin + f2);
    const double d = NormalizeAngle(ls2.m_iAlignmentMax + f2);
    // Ends of both windows are tested because one may lie wholly inside the other: with 200 to 300
    // against 240 to 260, neither a nor b is inside c to d, but c is inside a to b.
    return IsAngleInWindow(a, c, d) || IsAngleInWindow(b, c, d) || IsAngleInWindow(c, a, b) ||
           IsAngleInWindow(d, a, b);
}

// The square a linkspot's mark covers on the screen.
CBox MarkSquare(CPoint pt, int iHalfSide) { return CBox(pt.x - iHalfSide, pt.y - iHalfSide, 2 * iHalfSide, 2 * iHalfSide); }

void PlayWave(const CTool& tool, int iSoundA, int iSoundB)
{
    if (tool.m_pView)
        tool.m_pView->PlayWave(iSoundA, iSoundB);
}

// Uses the status bar rather than a message box, since one search in LinkIfPossible can refuse
// several pairs in a row.
void RefuseLink(const CTool& tool, const wxString& sText)
{
    GetFrameRequests().SetStatusBarText(sText, false, true, wxString(), false);
    PlayWave(tool, SOUND_REFUSED, SOUND_NONE);
}

// Writes one side of a link only; the caller must record the other side or take this one back. The
// limit is the linkspot's own maximum or the number of slots, whichever is smaller, and a negative
// count is refused too.
bool AppendLink(CLinkspot& ls, int lID)
{
    if (ls.m_iLinkCount < 0 || ls.m_iLinkCount >= std::min(ls.m_iMaxLinks, MAX_LINKS_PER_LINKSPOT))
        return false;
    // The slot is reset first so that nothing from an earlier link stays beside the new ID.
    ls.m_aLink[ls.m_iLinkCount] = CLink();
    ls.m_aLink[ls.m_iLinkCount].m_iToolID = lID;
    ++ls.m_iLinkCount;
    return true;
}

// Whether pMarks is a list of one int per item of pDoc; reported when not.
bool IsMarkListOf(const CTool::ToolMarks* pMarks, const CItemDocument* pDoc, const char* kName,
                  const CHere& here = CHere())
{
    const auto nullText = [&] { return wxString(kName) + " is null."; };
    // PostMsg answers true when its condition does not hold, so here and below "if (PostMsg(...))"
    // is the failure branch.
    if (PostMsg(pMarks != nullptr, nullText, nullText, POSTMSG_BETA, "", true, here))
        return false;
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true, here))
        return false;
    const int iSize = static_cast<int>(pMarks->size());
    const auto sCount = [&] {
        return wxString::Format("Invalid %s count (%d vs %d).", kName, iSize, pDoc->GetToolCount());
    };
    // Marks are found by document index, so a list of another length cannot belong to the
    // document's present items.
    return !PostMsg(iSize == pDoc->GetToolCount(), sCount, sCount, POSTMSG_ERROR, "", false, here);
}

// The item just before or after the first place of lToolID on the rope, or null.
CTool* GetAdjacentTool(CRope* pRope, int lToolID, bool bPrevious)
{
    CRopeServices* pRopes = GetRopeServices();
    if (!pRopes || !pRope)
        return nullptr;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    for (int p = 0; p < iPlaces; ++p)
    {
        const CTool* pTool = pRopes->GetToolOnSegmentEnd(pRope, p);
        if (!pTool || pTool->m_lID != lToolID)
            continue;
        // A place at either end of the rope has one neighbour: at place 0 the previous one would
        // be -1, which gives null.
        const int q = bPrevious ? p - 1 : p + 1;
        return q >= 0 && q < iPlaces ? pRopes->GetToolOnSegmentEnd(pRope, q) : nullptr;
    }
    return nullptr;
}

}

// Searches for the first pair of linkspots that touch, suit each other and line up, and with bLink
// set records the link on both items and moves this item into place. pbCandidate is only ever set
// to 1 here, so the caller must clear it beforehand. Without a match the result is false.
bool CTool::LinkIfPossible(CTool* pOther, bool bLink, int* pbCandidate, ToolMarks* pAlreadyRepositionedList)
{
    if (!pOther || pOther == this || m_bLocked || pOther->m_bLocked)
        return false;

    // A quick test on whole items before the pairs of linkspots are compared. The boxes grow by
    // the mark size because a mark centred on an item's edge reaches that far beyond it.
    const int m1 = GetLinkspotMarkSize();
    const int m2 = pOther->GetLinkspotMarkSize();
    CBox box1;
    CBox box2;
    GetRotatedBox(&box1, {.bClient = true});
    pOther->GetRotatedBox(&box2, {.bClient = true});
    box1.Inflate(m1);
    box2.Inflate(m2);
    if (!box1.IntersectsBox(box2))
        return false;

    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bIgnoreOpening = pOptions && pOptions->m_bIgnoreGearOpening;
    int iFound = -1;
    int jFound = -1;
    // The first match ends both loops, so the lowest linkspot of this item wins, and then the
    // lowest on pOther.
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL && iFound < 0; ++i)
    {
        const CLinkspot& ls1 = m_oLinkspots.m_aLinkspot[i];
        // One linkspot holds at most one link to the same partner; another linkspot of this item
        // may still link to it.
        if (!ls1.m_bDefined || HoldsLinkTo(ls1, pOther->m_lID))
            continue;
        const CBox mark1 = MarkSquare(GetLinkspotClientPoint(i), m1);
        for (int j = 0; j < MAX_LINKSPOTS_PER_TOOL; ++j)
        {
            const CLinkspot& ls2 = pOther->m_oLinkspots.m_aLinkspot[j];
            if (!ls2.m_bDefined)
                continue;
            if (!mark1.IntersectsBox(MarkSquare(pOther->GetLinkspotClientPoint(j), m2)))
                continue;
            // A linkspot that connects to anything suits every kind; otherwise both sides must
            // name the same kind.
            if (ls1.m_enumConnectsTo != LINKSPOT_CONNECTS_TO_ANYTHING &&
                ls2.m_enumConnectsTo != LINKSPOT_CONNECTS_TO_ANYTHING && ls1.m_enumConnectsTo != ls2.m_enumConnectsTo)
            {
                RefuseLink(*this, kNotDesigned);
                continue;
            }
            // Two dots of one rope may not link to each other, while dots of different ropes pass
            // this test.
            if (IsRopeDot() && pOther->IsRopeDot())
            {
                const CRope* pRope = GetRope(0);
                if (pRope && pRope == pOther->GetRope(0))
                {
                    RefuseLink(*this, kNotDesigned);
                    continue;
                }
            }
            // One opening side is enough, and the frame option waives the rule altogether.
            if (!bIgnoreOpening && !ls1.m_bOpens && !ls2.m_bOpens)
            {
                RefuseLink(*this, kNeitherOpens);
                continue;
            }
            // Set before the alignment test, so a caller can tell a pair that only needs turning
            // from a pair that cannot link at all.
            if (pbCandidate)
                *pbCandidate = 1;
            if (!AreAligned(ls1, *this, ls2, *pOther))
                continue;
            iFound = i;
            jFound = j;
            break;
        }
    }
    if (iFound < 0)
        return false;
    // A trial call ends here with neither item changed, though refused pairs may already have put
    // up their message and sound.
    if (!bLink)
        return true;

    CLinkspot& ls1 = m_oLinkspots.m_aLinkspot[iFound];
    CLinkspot& ls2 = pOther->m_oLinkspots.m_aLinkspot[jFound];
    // Room on the linkspots is tested only now, after the search has settled on a pair.
    if (!AppendLink(ls1, pOther->m_lID))
    {
        ShowToolMessage(wxString::Format(kLinkspotFull, GetShortName(false)), MB_OK | MB_ICONINFORMATION, wxString());
        return false;
    }
    if (!AppendLink(ls2, m_lID))
    {
        // Takes back the half already written, so that a full partner does not leave a link known
        // to one item only.
        ls1.DeleteLink(pOther->m_lID, false, false);
        ShowToolMessage(wxString::Format(kLinkspotFull, pOther->GetShortName(false)), MB_OK | MB_ICONINFORMATION,
                        wxString());
        return false;
    }

    PlayWave(*this, m_enumConnectionSound, pOther->m_enumConnectionSound);
    RefreshPropertiesPane();
    if (!pAlreadyRepositionedList)
    {
        // Linked all the same: the next move of either item puts the two on one point.
        PostAssertion("ASSERT() failed.");
        return true;
    }
    // The mark pins pOther: a walk that comes back to it through a ring of links will not shift
    // it.
    Mark(*pAlreadyRepositionedList, DocIndexOf(*pOther, true));
    // This item is not marked yet, so it is the one that moves onto pOther's linkspot, and what
    // hangs on it follows.
    pOther->RepositionLinkedTools(jFound, pAlreadyRepositionedList);
    return true;
}

// Puts every item linked at this linkspot onto it, then does the same from the other linkspots of
// each item it moved. The marks say which items are already placed, which also ends the walk in a
// ring of links. This item is not marked here; a caller that wants it to stay put marks it first,
// as LinkIfPossible does.
void CTool::RepositionLinkedTools(int iThisToolsLinkSpot, ToolMarks* pAlreadyRepositionedList)
{
    if (!IsMarkListOf(pAlreadyRepositionedList, m_pDoc, "pAlreadyRepositionedList"))
        return;
    if (PostMsg(IsLinkspotIndex(iThisToolsLinkSpot), kLinkspotRange, kLinkspotRange, POSTMSG_BETA, "", true))
        return;
    ToolMarks& marks = *pAlreadyRepositionedList;
    const CLinkspot& ls = m_oLinkspots.m_aLinkspot[iThisToolsLinkSpot];
    for (int k = 0; k < LinksInUse(ls); ++k)
    {
        CTool* pLinked = GetLinkedTool(iThisToolsLinkSpot, k);
        if (!pLinked)
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        // n becomes the linkspot on the partner that holds the link back to this item; it is the
        // point to be brought onto ours.
        int n = -1;
        if (!pLinked->m_oLinkspots.GetLinkNumbersFromToolID(m_lID, &n, nullptr))
            continue;   // a link recorded on one side only; the other side has nothing to line up

        // Turning comes before the mark test, so an item that is pinned in place can still turn,
        // and before the positions are read, because a turn moves the linkspots. If both items
        // turn to linked gear, the partner is the one that turns.
        if (m_bTurnsToLinkedGear || pLinked->m_bTurnsToLinkedGear)
        {
            CTool* pTurning = pLinked->m_bTurnsToLinkedGear ? pLinked : this;
            const CTool* pStationary = pTurning == pLinked ? this : pLinked;
            const int iTurning = pTurning == pLinked ? n : iThisToolsLinkSpot;
            const int iStationary = pTurning == pLinked ? iThisToolsLinkSpot : n;
            const char* const kRotated = "iRotatedLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).";
            const char* const kStationary = "iStationaryLinkspot is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).";
            if (PostMsg(IsLinkspotIndex(iTurning), kRotated, kRotated, POSTMSG_BETA, "", true) ||
                PostMsg(IsLinkspotIndex(iStationary), kStationary, kStationary, POSTMSG_BETA, "", true))
                return;
            const CLinkspot& s = pStationary->m_oLinkspots.m_aLinkspot[iStationary];
            const CLinkspot& t = pTurning->m_oLinkspots.m_aLinkspot[iTurning];
            // Makes the two linkspots face each other. With the stationary linkspot at 90 on an
            // unturned item and the turning linkspot also at 90, the result is 90 + 0 + 180 - 90 =
            // 180, so the turning linkspot ends up facing 270.
            const double dAngle = NormalizeAngle(s.m_iAngle + pStationary->m_iRotation + 180 - t.m_iAngle);
            pTurning->SetRotation(CToskerMath::RoundToInt(dAngle));
            if (pTurning->IsHoseDot())
                if (CRopeOperations* pOps = GetRopeOperations())
                    pOps->MatchBenderRotationToHoseEnd(pTurning);
        }

        const int iLinkedIndex = DocIndexOf(*pLinked, true);
        // Skips the move for an item that is not in the document or has already been placed; what
        // hangs on it is not walked again either.
        if (iLinkedIndex < 0 || IsMarked(marks, iLinkedIndex))
            continue;

        // Both points are in client pixels, so the gap is divided by the zoom to get workspace
        // units. With p.x at 130, q.x at 100 and a zoom of 2, the partner moves by -15.
        const CPoint p = pLinked->GetLinkspotClientPoint(n);
        const CPoint q = GetLinkspotClientPoint(iThisToolsLinkSpot);
        const double z = GetDocZoomFactor();
        pLinked->m_ptPosition.Offset(-CToskerMath::Round((p.x - q.x) / z, 0), -CToskerMath::Round((p.y - q.y) / z, 0));

        // Identical gear on one linkspot fans out a little so that each piece can be seen.
        if (LinksInUse(ls) > 1)
        {
            // A stop ID of 0 matches no real link, so this counts the whole set of like pieces;
            // the call below gives this piece's place within it.
            const int iSame = CountIdenticalLinks(pLinked, iThisToolsLinkSpot, 0);
            if (iSame > 1)
            {
                const int iNumber = CountIdenticalLinks(pLinked, iThisToolsLinkSpot, pLinked->m_lID);
                // Spreads the pieces evenly from -3 to 3: two stand at -3 and 3, three at -3, 0
                // and 3, four at -3, -1, 1 and 3. The test for more than one piece also keeps the
                // divisor from being zero.
                const int s = (iNumber - 1) * (6 / (iSame - 1)) - 3;
                const int r = pLinked->m_iRotation;
                // Gear within 45 degrees of 0 or 180 fans out sideways; gear lying nearer to 90 or
                // 270 fans out up and down.
                const bool bAcross = (r >= 0 && r <= 45) || (r >= 135 && r <= 225) || (r >= 315 && r <= 359);
                pLinked->m_ptPosition.Offset(bAcross ? s : 0, bAcross ? 0 : s);
            }
        }

        // Marked before going deeper, so that a ring of links leading back here finds the item
        // already placed. Linkspot n is left out below because it leads back to this item.
        Mark(marks, iLinkedIndex);
        for (int j = 0; j < MAX_LINKSPOTS_PER_TOOL; ++j)
            if (j != n)
                pLinked->RepositionLinkedTools(j, pAlreadyRepositionedList);
    }
}

// Alike means the same rotation and the same mirroring; nothing else is compared. A slot number
// out of range is treated like an empty slot: it is reported and answers false.
bool CTool::IsIdenticalLink(const CTool* pItem, int iThisToolsLinkSpot, int iLink) const
{
    if (PostMsg(IsLinkspotIndex(iThisToolsLinkSpot), kLinkspotRange, kLinkspotRange, POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(pItem != nullptr, "pItem is null.", "pItem is null.", POSTMSG_BETA, "", true))
        return false;
    const int lLinkedID = iLink >= 0 && iLink < MAX_LINKS_PER_LINKSPOT
                              ? m_oLinkspots.m_aLinkspot[iThisToolsLinkSpot].m_aLink[iLink].m_iToolID
                              : 0;
    if (PostMsg(lLinkedID != 0, "lLinkedToolsID is 0", "lLinkedToolsID is 0", POSTMSG_BETA, "", false))
        return false;
    const CTool* pOther = GetLinkedTool(iThisToolsLinkSpot, iLink);
    if (PostMsg(pOther != nullptr, "pOtherTool is null.", "pOtherTool is null.", POSTMSG_BETA, "", true))
        return false;
    return pOther->m_iRotation == pItem->m_iRotation && pOther->m_bFlipped == pItem->m_bFlipped;
}

// Gives the place, counted from 1, of iStopID among the links that are like pItem, or the number
// of such links when iStopID is not met. With three like links A, B and C, stopping at B gives 2
// and a stop ID of 0 gives 3. A bad linkspot number gives -1.
int CTool::CountIdenticalLinks(const CTool* pItem, int iThisToolsLinkSpot, int iStopID) const
{
    if (PostMsg(IsLinkspotIndex(iThisToolsLinkSpot), kLinkspotRange, kLinkspotRange, POSTMSG_BETA, "", true))
        return -1;
    const CLinkspot& ls = m_oLinkspots.m_aLinkspot[iThisToolsLinkSpot];
    int iCount = 0;
    for (int k = 0; k < LinksInUse(ls); ++k)
    {
        if (!IsIdenticalLink(pItem, iThisToolsLinkSpot, k))
            continue;
        ++iCount;
        if (ls.m_aLink[k].m_iToolID == iStopID)
            return iCount;
    }
    return iCount;
}

// Removes the matching links from every linkspot of this item together with the partners' halves,
// and answers whether anything was removed. The options decide which links DeleteLink may take.
bool CTool::Unlink(int iToolID, UnlinkOptions options, ToolMarks* pAlreadyRepositionedList)
{
    if (m_oLinkspots.GetLinkCount() == 0)
        return false;
    bool bRemoved = false;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        CLinkspot& ls = m_oLinkspots.m_aLinkspot[i];
        // DeleteLink hands back the partner's ID for each link it removes and 0 when nothing more
        // matches, so the loop empties the linkspot of matching links.
        for (int lID = ls.DeleteLink(iToolID, options.bSkipSelected, options.bOnlyLocked); lID != 0;
             lID = ls.DeleteLink(iToolID, options.bSkipSelected, options.bOnlyLocked))
        {
            bRemoved = true;
            CTool* pLinked = m_pDoc ? m_pDoc->GetToolFromID(lID) : nullptr;
            if (PostMsg(pLinked != nullptr, "pLinkedTool is null.", "pLinkedTool is null.", POSTMSG_BETA, "", true))
                return true;
            PlayWave(*this, m_enumConnectionSound, pLinked->m_enumConnectionSound);
            // The partner removes its half through this same method and calls back here, where the
            // link is already gone, so the calls end. It gets default options, so the caller's
            // filters are not applied to its side.
            pLinked->Unlink(m_lID, UnlinkOptions{}, pAlreadyRepositionedList);
            // The spread of like pieces depends on how many share the linkspot, so those that
            // remain are placed again: going from three to two changes -3, 0, 3 into -3, 3.
            RepositionLinkedTools(i, pAlreadyRepositionedList);
        }
    }
    if (!bRemoved)
        return false;
    RefreshPropertiesPane();
    // Applied once after all the links are gone, however many there were, and to this item only.
    if (options.bOffset)
        m_ptPosition.Offset(UNLINK_OFFSET, UNLINK_OFFSET);
    if (m_pDoc)
        m_pDoc->AutoSortTools({.bRefreshSelectionPane = true});
    return true;
}

// Walks the linked group depth first, doing one of two jobs. With piLockedCount it counts locked
// items and moves nothing, so dx, dy and iMode should be 0; otherwise it shifts the group and, in
// mode 2, unlocks it. The starting item itself is not shifted, so the caller must move it.
// pPlaces, if given, collects document indices in the order visited.
void CTool::RecurseLinkedTools(double dx, double dy, ToolMarks* pVisited, int iMode, int* piLockedCount,
                               std::vector<int>* pPlaces)
{
    if (piLockedCount && (dx != 0 || dy != 0 || iMode != 0))
        PostAssertion("ASSERT() failed.");
    if (!pVisited)
    {
        PostAssertion("ASSERT() failed.");
        return;   // nothing to keep the walk from going round a cycle of links
    }
    const int iDocIndex = DocIndexOf(*this, false);
    if (PostMsg(iDocIndex >= 0 && iDocIndex < static_cast<int>(pVisited->size()), "iDocIndex is invalid",
                "iDocIndex is invalid", POSTMSG_BETA, "", false))
        return;
    Mark(*pVisited, iDocIndex);
    if (pPlaces)
        pPlaces->push_back(iDocIndex);

    // Linked items were already unlocked before the walk entered them, so in mode 2 the unlocking
    // here serves the item the walk starts from. The counting applies to every item reached.
    if (m_bLocked)
    {
        if (piLockedCount)
            ++*piLockedCount;
        else if (iMode == 2)
            itemchanges::Quietly([&] { SetLocked(false); });
        else
            PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", false);
    }

    // The free ends of ropes through this item go with it.
    if (!IsRopeDot())
    {
        // The same rope can stand in more than one of the item's slots; handling it once keeps its
        // dots from being shifted twice by this item.
        CRopesSeen seen;
        const int iRopes = GetRopeCount(true);
        for (int i = 0; i < iRopes && i < MAX_ROPES_PER_TOOL; ++i)
        {
            CRope* pRope = m_alRopedTo[i] != 0 ? GetRope(i) : nullptr;
            if (!pRope || !seen.AddRope(pRope))
                continue;
            for (bool bPrevious : {true, false})
            {
                CTool* pAdjacent = GetAdjacentTool(pRope, m_lID, bPrevious);
                if (pAdjacent && pAdjacent->IsRopeDot())
                    pAdjacent->m_ptPosition.Offset(dx, dy);
            }
        }
    }

    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = m_oLinkspots.m_aLinkspot[i];
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            const int lID = ls.m_aLink[k].m_iToolID;
            if (lID == 0)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            const int iLinkedIndex = m_pDoc ? m_pDoc->GetIndexFromID(lID, true, false) : -1;
            if (PostMsg(iLinkedIndex >= 0 && iLinkedIndex < static_cast<int>(pVisited->size()),
                        "iLinkedToolsDocIndex is invalid", "iLinkedToolsDocIndex is invalid", POSTMSG_BETA, "", false))
                return;
            if (IsMarked(*pVisited, iLinkedIndex))
                continue;
            // m_pDoc cannot be null at this point: without a document the index is -1 and the
            // check above has returned.
            CTool* pLinked = m_pDoc->GetTool(iLinkedIndex);
            if (PostMsg(pLinked != nullptr, "pLinkedTool is null.", "pLinkedTool is null.", POSTMSG_BETA, "", true))
                return;
            // A counting walk must leave positions and locks as they are, so this whole step is
            // skipped for it.
            if (!piLockedCount)
            {
                if (pLinked->m_bLocked)
                {
                    if (iMode == 2)
                        itemchanges::Quietly([&] { pLinked->SetLocked(false); });
                    else
                        PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_ERROR, "", false);
                }
                // The partner is shifted here and not in its own call, which is why each item
                // reached moves once: the mark set on entry keeps other paths from reaching it
                // again.
                pLinked->m_ptPosition.Offset(dx, dy);
            }
            pLinked->RecurseLinkedTools(dx, dy, pVisited, iMode, piLockedCount, pPlaces);
        }
    }
}

// Answers whether an anchor can be reached through links, stopping at the first one found. The
// list must start unmarked, because a marked item is taken as already searched and is not asked
// again. An item that is itself an anchor answers true even without a list.
bool CTool::IsAnchored(ToolMarks* pVisited) const
{
    if (m_bIsAnchor)
        return true;
    // A rope that is no anchor itself ends the search along this path; its links are not followed.
    if (IsRope())
        return false;
    if (!pVisited)
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }
    Mark(*pVisited, DocIndexOf(*this, false));
    for (const CLinkspot& ls : m_oLinkspots.m_aLinkspot)
    {
        if (!ls.m_bDefined)
            continue;
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            const int lID = ls.m_aLink[k].m_iToolID;
            if (lID == 0)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            const int iLinkedIndex = m_pDoc ? m_pDoc->GetIndexFromID(lID, true, false) : -1;
            if (PostMsg(iLinkedIndex >= 0 && iLinkedIndex < static_cast<int>(pVisited->size()),
                        "iLinkedToolsDocIndex is invalid", "iLinkedToolsDocIndex is invalid", POSTMSG_BETA, "", false))
                return false;
            if (IsMarked(*pVisited, iLinkedIndex))
                continue;
            const CTool* pLinked = m_pDoc->GetTool(iLinkedIndex);
            if (PostMsg(pLinked != nullptr, "pLinkedTool is null.", "pLinkedTool is null.", POSTMSG_BETA, "", true))
                return false;
            if (pLinked->m_lID != lID)
                PostAssertion("ASSERT() failed.");
            if (pLinked->IsAnchored(pVisited))
                return true;
        }
    }
    return false;
}

// The marks are the result: afterwards they show the items reached, including this one even if it
// is locked. Without bIncludeLocked a locked partner is neither marked nor passed through, so in a
// chain A, B, C with B locked, a walk from A marks only A.
void CTool::FindLinkedTools(ToolMarks* pVisited, bool bIncludeLocked) const
{
    const int iDocIndex = DocIndexOf(*this, false);
    if (!pVisited || iDocIndex < 0 || iDocIndex >= static_cast<int>(pVisited->size()))
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    Mark(*pVisited, iDocIndex);
    for (const CLinkspot& ls : m_oLinkspots.m_aLinkspot)
    {
        if (!ls.m_bDefined)
            continue;
        for (int k = 0; k < LinksInUse(ls); ++k)
        {
            const int lID = ls.m_aLink[k].m_iToolID;
            if (lID < 1)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            // Needs no null test for m_pDoc, as DocIndexOf gives -1 without a document and the
            // method would have returned above.
            const int iLinkedIndex = m_pDoc->GetIndexFromID(lID, true, false);
            if (PostMsg(iLinkedIndex >= 0 && iLinkedIndex < static_cast<int>(pVisited->size()),
                        "iLinkedToolsDocIndex is invalid", "iLinkedToolsDocIndex is invalid", POSTMSG_BETA, "", false))
                return;
            if (IsMarked(*pVisited, iLinkedIndex))
                continue;
            const CTool* pLinked = m_pDoc->GetTool(iLinkedIndex);
            if (!pLinked)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            if (bIncludeLocked || !pLinked->m_bLocked)
                pLinked->FindLinkedTools(pVisited, bIncludeLocked);
        }
    }
}

// Tries to take this item into the rope it was dropped on. True means it landed on a suitable
// segment, which includes the case where linked gear already carries the rope and nothing is
// added.
bool CTool::RopeConnectIfPossible(CTool** ppTool)
{
    if (!m_bInsertIntoRopeOnDrop || !ppTool || !*ppTool || !(*ppTool)->IsRope())
        return false;
    CRopeServices* pRopes = GetRopeServices();
    CRopeOperations* pOps = GetRopeOperations();
    CRope* pRope = pRopes ? pRopes->AsRope(*ppTool) : nullptr;
    // The rope's style and the item's m_iRopesTo are bit sets; one shared bit is enough for the
    // two to go together.
    if (!pRope || !pOps || !(pRopes->GetRopeStyle(pRope) & m_iRopesTo))
        return false;

    CBox box;
    GetRotatedBox(&box, BoxPlace{});
    // The centre of the item's box decides the segment, not its edges. A result of 0 or less means
    // no segment was hit.
    const int c = pOps->HitTestSegment(pRope, box.GetCenter());
    if (c <= 0)
        return false;
    const int iPlaces = pRopes->GetToolsOnRope(pRope);
    // Segment c runs between places c - 1 and c, so segment 3 joins places 2 and 3. If this item
    // is already at one of them, inserting it would put it on the rope twice in a row.
    for (int iPlace : {std::max(c - 1, 0), c})
        if (iPlace < iPlaces && pRopes->GetToolOnSegmentEnd(pRope, iPlace) == this)
            return false;

    if (m_uiRopeAttribs & RCA_FROM_OR_TO_REQUIRED)
        PostAssertion("ASSERT() failed.");

    // Gear linked to this item that already carries the rope keeps it; the rope goes through
    // the group once.
    const int lRopeID = (*ppTool)->m_lID;
    bool bCarried = false;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL && !bCarried; ++i)
    {
        const CLinkspot& ls = m_oLinkspots.m_aLinkspot[i];
        for (int k = 0; k < LinksInUse(ls) && !bCarried; ++k)
        {
            if (ls.m_aLink[k].m_iToolID == 0)
            {
                PostAssertion("ASSERT() failed.");
                continue;
            }
            const CTool* pLinked = GetLinkedTool(i, k);
            // Only gear linked directly to this item is looked at, by searching its rope slots for
            // the rope's ID.
            bCarried = pLinked && std::find(std::begin(pLinked->m_alRopedTo), std::end(pLinked->m_alRopedTo),
                                            lRopeID) != std::end(pLinked->m_alRopedTo);
        }
    }
    if (!bCarried)
        pOps->AddToolToRope(pRope, this, c, true, true);
    return true;
}

// Sets the item's rotation to dAngle, which is the new angle and not an amount to add, while
// linkspot 0 stays where it was on the workspace.
void CTool::RotateAboutLinkspot(double dAngle)
{
    if (!m_oLinkspots.m_aLinkspot[0].m_bDefined)
        PostAssertion("ASSERT() failed.");
    const CScaling& scaling = GetScaling();
    // Converts from client pixels to workspace units, the units m_ptPosition is kept in, so the
    // two readings can be subtracted directly.
    const auto workspacePoint = [&] {
        const CPoint pt = GetLinkspotClientPoint(0);
        return GPoint(scaling.GetVirtualDoubleFromClient_X(pt.x), scaling.GetVirtualDoubleFromClient_Y(pt.y));
    };
    const GPoint before = workspacePoint();
    itemchanges::Quietly([&] { SetRotation(CToskerMath::RoundToInt(dAngle)); });
    const GPoint after = workspacePoint();
    // Moves the item back by however far the turn carried the linkspot: from 100 before to 112
    // after gives a shift of -12. Each reading is rounded by itself, so the shift is a whole
    // number.
    m_ptPosition.Offset(CToskerMath::Round(before.m_dX, 0) - CToskerMath::Round(after.m_dX, 0),
                        CToskerMath::Round(before.m_dY, 0) - CToskerMath::Round(after.m_dY, 0));
}

// The pointer leads into the item's own array, so changes made through it change the item, and it
// must not outlive the item. A linkspot that is not defined is returned like any other; only a bad
// index gives null.
CLinkspot* CTool::GetLinkspot(int iLinkspotLocation)
{
    const char* const kRange = "iLinkspotLocation is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).";
    if (PostMsg(IsLinkspotIndex(iLinkspotLocation), kRange, kRange, POSTMSG_BETA, "", true))
        return nullptr;
    return &m_oLinkspots.m_aLinkspot[iLinkspotLocation];
}

// Lays out the partner IDs linkspot by linkspot, unused slots included, so each slot has a fixed
// place: with four slots, slot 1 of linkspot 2 goes to 2 * 4 + 1 = 9. The loops do not check n, so
// LINKSPOT_CHECKSUM_SIZE has to cover every slot of every linkspot.
void CTool::GetLinkspotChecksumArray(int (&aiLinks)[LINKSPOT_CHECKSUM_SIZE]) const
{
    int n = 0;
    for (const CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        for (const CLink& link : ls.m_aLink)
            aiLinks[n++] = link.m_iToolID;
}
