// The ropes attached to an item: its rope slots, attaching and detaching, and the look-ups.
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/RopeNotices.h"
#include "items/RopeServices.h"
#include "items/RopeSlots.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "items/ToolKinds.h"
#include "items/ToolMessages.h"
#include "platform/MessageFacade.h"
#include "platform/SupportContact.h"

#include <algorithm>

namespace {

const char* const kRopeHelpPage = "rope.php";

// Both coordinates must hold the marker; a point with just one of them at that value counts as
// set.
bool IsUnset(CPoint pt) { return pt.x == TOOL_POINT_UNSET && pt.y == TOOL_POINT_UNSET; }

// Counts by the slots alone. GetRopeCount also looks each ID up in the document and can therefore
// return less.
int UsedRopeSlots(const int (&aSlots)[MAX_ROPES_PER_TOOL])
{
    return static_cast<int>(std::count_if(std::begin(aSlots), std::end(aSlots), [](int id) { return id > 0; }));
}

wxString FileKindText(int iSnippetMode)
{
    switch (iSnippetMode)
    {
    case 1: return "snippet";
    case 2: return "tqf inserted as snippet";
    default: return "tqf";
    }
}

}

// Enters the rope in this item's slots at the given place and returns 1, or returns 0 when it is
// refused. Only this side of the connection is written here; the rope's own list is not touched.
int CTool::AddRope(CRope* pRope, int index)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return 0;
    if (PostMsg(index >= 0 && index < MAX_ROPES_PER_TOOL, "index is out of range (0-MAX_ROPES_PER_TOOL - 1).",
                "index is out of range (0-MAX_ROPES_PER_TOOL - 1).", POSTMSG_BETA, "", true))
        return 0;
    CRopeServices* pRopes = GetRopeServices();
    CTool* pRopeTool = pRopes ? pRopes->AsTool(pRope) : nullptr;
    if (PostMsg(pRopeTool != nullptr, "pRopeTool is null.", "pRopeTool is null.", POSTMSG_BETA, "", true))
        return 0;

    // Hoses count towards the limit like any other rope.
    if (GetRopeCount(false) < m_iMaxRopesAllowed)
    {
        // The slots stay packed: a place beyond the used slots takes the first free one.
        const int iUsed = UsedRopeSlots(m_alRopedTo);
        // With two slots used, a request for place 5 is reported and takes place 2.
        if (index > iUsed)
        {
            PostAssertion("ASSERT() failed.");
            index = iUsed;
        }
        // Moves from the last slot downwards so that no ID is overwritten before it has been
        // copied. Putting 9 at place 1 of 7, 5, 0 gives 7, 9, 5.
        for (int k = MAX_ROPES_PER_TOOL - 1; k > index; --k)
            m_alRopedTo[k] = m_alRopedTo[k - 1];
        m_alRopedTo[index] = pRopeTool->m_lID;
        return 1;
    }

    const wxString sRope = pRopeTool->GetShortName(false);
    const wxString sThis = GetShortName(true);
    // From here on the rope is refused and only the explanation differs. An item that takes no
    // ropes must be handled first, because the last branch expects one to be attached already.
    // Slack points refuse without a message.
    if (m_iMaxRopesAllowed == 0)
        ShowToolMessage(wxString::Format("No %s(s) can be attached to this %s.", sRope, sThis), MB_ICONINFORMATION,
                        kRopeHelpPage);
    else if (IsRopeDot())
    {
        if (pRope == GetRope(0))
            return 0;   // its own rope again: nothing to say
        if (pRopeTool->IsChain())
            KvMessageBox(wxString::Format("Use a \"Chain (end)\" to connect gear to the end of \"%s.\"\n\nFor more "
                                          "information, please refer to the online video lesson that demonstrates "
                                          "how to work with chain.",
                                          pRopeTool->GetShortName(true)),
                         MB_OK);
        else
            ShowToolMessage("Use knots or rope joiners to connect ropes.", MB_ICONINFORMATION, kRopeHelpPage);
    }
    else if (!IsSlackPoint(*this))
    {
        CRope* pExisting = GetRope(0);
        // pRopes cannot be null here: without the services pRopeTool would have been null and the
        // method would have returned above.
        CTool* pExistingTool = pExisting ? pRopes->AsTool(pExisting) : nullptr;
        if (PostMsg(pExistingTool != nullptr, "pRopeExisting is null.", "pRopeExisting is null.", POSTMSG_BETA, "",
                    true))
            return 0;
        KvMessageBox(wxString::Format("A maximum of %d %s%s can be attached to this %s. You can right-click on the %s "
                                      "to detach the existing %s%s.",
                                      m_iMaxRopesAllowed, sRope, CHelpers::GetPluralS(m_iMaxRopesAllowed), sThis, sThis,
                                      pExistingTool->GetShortName(false), CHelpers::GetPluralS(GetRopeCount(false))),
                     MB_OK);
    }
    return 0;
}

// Detaches whatever is in slot 0 until that slot is empty, relying on the slots being packed. The
// result is 1 if a rope let go of the item. A failed check ends the work early with 0 and leaves
// the remaining ropes attached.
int CTool::DetachAllRopes()
{
    CItemDocument* pDoc = m_pDoc;
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return 0;
    CRopeServices* pRopes = GetRopeServices();
    int iResult = 0;
    bool bWasAutoArrange = false;
    {
        // Sorting must stay off while ropes are detached: the code below finds new items by their
        // position at the end of the document. The block limits this to the loop, early returns
        // included.
        const CScopedValue<bool> autoArrangeOff(&pDoc->m_bAutoArrange, false);
        bWasAutoArrange = autoArrangeOff.Old();
        while (m_alRopedTo[0] > 0)
        {
            const int lRopeID = m_alRopedTo[0];
            CRope* pRope = GetRope(0);
            if (PostMsg(pRope != nullptr && pRopes != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "",
                        true))
                return 0;
            // When such an item leaves a rope, the document is expected to gain at least one rope
            // dot at its end, which is checked further down.
            const bool bEndOnly = (m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) && !IsRopeDot();
            // The count before detaching is also the index of the first item added by it: with 12
            // items, the new dot is at index 12.
            const int iToolCount = pDoc->GetToolCount();
            const bool bDetached = pRopes->DetachToolFromRope(pRope, m_lID, false, true) != 0;
            if (bDetached)
                iResult = 1;

            // A rope that does not list this item cannot let it go; the slot alone is wrong.
            if (!bDetached || m_alRopedTo[0] == lRopeID)
            {
                // Slot 0 has to change on every pass, or the loop would go on with the same rope
                // for ever.
                RemoveRopeSlots(m_alRopedTo, lRopeID);
                PostMsg(false,
                        wxString::Format("Rope %d does not list \"%s\"; its rope connection was removed.", lRopeID,
                                         GetName(true)),
                        "", POSTMSG_BETA, "", false);
                continue;
            }
            if (!bEndOnly)
                continue;
            if (PostMsg(pDoc->GetToolCount() >= iToolCount + 1, "m_pDoc->GetToolCount() is less than iToolCount + 1.",
                        "m_pDoc->GetToolCount() is less than iToolCount + 1.", POSTMSG_BETA, "", true))
            {
                PostMsg(false,
                        wxString::Format("  DETAILS: This is a \"%s\". There were %d and are now %d items. Item %s "
                                         "detached.",
                                         GetName(true), iToolCount, pDoc->GetToolCount(), iResult ? "was" : "was NOT"),
                        "", POSTMSG_RECORD_ONLY, "", false);
                return 0;
            }
            const CTool* pNext = pDoc->GetTool(iToolCount);
            if (PostMsg(pNext && pNext->IsRopeDot(), "Next item is not a dot", "Next item is not a dot", POSTMSG_BETA,
                        "", false))
                return 0;
            // Goes through the dots just added, stopping at the first item of another kind, so
            // that they do not join the user's selection.
            for (int i = iToolCount; i < pDoc->GetToolCount(); ++i)
            {
                CTool* pTail = pDoc->GetTool(i);
                if (!pTail || !pTail->IsRopeDot())
                    break;
                pTail->SetSelected(false);
            }
        }
    }
    // Sorting is made up for once, after the loop, and only if it was on before and something was
    // detached.
    if (iResult && bWasAutoArrange)
        pDoc->AutoSortTools({.bRefreshSelectionPane = true});
    return iResult;
}

// Returns null for an empty slot, a missing document, a number out of range, an item that is
// itself a rope, or a slot whose ID belongs to something other than a rope. Callers must be ready
// for null even at a number below GetRopeCount.
CRope* CTool::GetRope(int iRopeNumber)
{
    const auto sInvalid = [&] { return wxString::Format("Invalid iRopeNumber (%d)", iRopeNumber); };
    if (PostMsg(iRopeNumber >= 0 && iRopeNumber < MAX_ROPES_PER_TOOL, sInvalid, sInvalid, POSTMSG_BETA, "", false))
        return nullptr;
    if (PostMsg(!IsRope(), "This is a rope", "This is a rope", POSTMSG_BETA, "", false))
        return nullptr;
    const int iDocIndex = GetRopeDocIndex(iRopeNumber);
    if (iDocIndex < 0 || !m_pDoc)
        return nullptr;
    CTool* pTool = m_pDoc->GetTool(iDocIndex);
    if (!pTool)
        return nullptr;
    if (!pTool->IsRope())
    {
        // A damaged document: the slot names some other item. The lookup changes nothing, since
        // its callers walk the slots by a count taken before; the document's connection repair,
        // which runs when a document is read and before painting, drops such slots.
        PostMsg(false,
                wxString::Format("Rope #%d on this %s in %s is not a rope, it is a %s. File is a %s. Plead displayed.",
                                 iRopeNumber, m_sName, m_pDoc->GetPathName(), pTool->GetName(true),
                                 FileKindText(m_pDoc->m_iSnippetMode)),
                "", POSTMSG_RECORD_ONLY, "", false);
        // Lookups run inside painting and the solver's loops: the plea is shown once, afterwards.
        NoteRopeNoticeOnce(
            wxString::Format("Our apologies! An internal error occurred in Kelvane.\n\n**PLEASE** send an email to "
                             "%s and tell us what you were doing when this message appeared (e.g., \"pasting gear\", "
                             "\"opening a snippet\", etc) so we can prevent this.\n\nWe **REALLY** appreciate you "
                             "taking the time to send this email.\n\nThank you!",
                             GetSupportContact()),
            MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CRopeServices* pRopes = GetRopeServices();
    return pRopes ? pRopes->AsRope(pTool) : nullptr;
}

int CTool::GetRopeDocIndex(int iRopeNumber) const
{
    if (PostMsg(iRopeNumber >= 0 && iRopeNumber < MAX_ROPES_PER_TOOL,
                "iRopeNumber is out of range (0-MAX_ROPES_PER_TOOL - 1).",
                "iRopeNumber is out of range (0-MAX_ROPES_PER_TOOL - 1).", POSTMSG_BETA, "", true))
        return -1;
    const int lID = m_alRopedTo[iRopeNumber];
    if (lID == 0 || !m_pDoc)
        return -1;
    return m_pDoc->GetIndexFromID(lID, false, false);
}

// Counts attachments and not different ropes: a rope held in two slots counts twice. IDs the
// document does not know are reported and left out.
int CTool::GetRopeCount(bool bExcludeHoses) const
{
    int iCount = 0;
    for (int lID : m_alRopedTo)
    {
        if (lID <= 0)
            continue;
        const int iIndex = m_pDoc ? m_pDoc->GetIndexFromID(lID, false, false) : -1;
        const CTool* pTool = iIndex >= 0 ? m_pDoc->GetTool(iIndex) : nullptr;
        if (PostMsg(pTool != nullptr, "pTool is null", "pTool is null", POSTMSG_BETA, "", false))
            continue;
        if (!(bExcludeHoses && pTool->IsHose()))
            ++iCount;
    }
    // A count above the limit is reported but returned unchanged.
    if (iCount > m_iMaxRopesAllowed)
        PostAssertion("ASSERT() failed.");
    return iCount;
}

// Occurrences are counted from 1, for ropes attached to the same item more than once. In slots 7,
// 5, 7 the second occurrence of rope 7 is slot 2. Not finding it is a normal answer here, returned
// as -1 without a report.
int CTool::FindRopeSlot(int iOccurrence, int lRopeID) const
{
    if (iOccurrence < 1)
        PostAssertion("ASSERT() failed.");
    int iFound = 0;
    for (int k = 0; k < MAX_ROPES_PER_TOOL; ++k)
        if (m_alRopedTo[k] == lRopeID && ++iFound == iOccurrence)
            return k;
    return -1;
}

// The same search as FindRopeSlot, for callers that expect the connection to exist: a miss is
// reported together with the number of occurrences that were found.
int CTool::GetRopeIndexNumber(int lRopeID, int iAttachmentToThisRope) const
{
    int iFound = 0;
    for (int k = 0; k < MAX_ROPES_PER_TOOL; ++k)
        if (m_alRopedTo[k] == lRopeID && ++iFound == iAttachmentToThisRope)
            return k;
    const wxString sText = wxString::Format("Rope connection not found in CTool::GetRopeIndexNumber(). "
                                            "iOccurrencesOnRope=%d, iAttachmentToThisRope=%d",
                                            iFound, iAttachmentToThisRope);
    PostMsg(false, sText, sText, POSTMSG_BETA, "", false);
    return -1;
}

bool CTool::CanReverseRopeRouting() const
{
    if (GetFrameRequests().IsCalculatingForces())
        return false;
    // The vertical pair counts as missing when its two points coincide, which covers both being
    // unset. The single point and the horizontal pair must hold the unset marker. One usable point
    // of either sort is enough to go on.
    const bool bNoRopePoints = IsUnset(m_ptSingleRopePoint) && m_ptVerticalRopePoint1 == m_ptVerticalRopePoint2 &&
                               IsUnset(m_ptHorizontalRopePoint1) && IsUnset(m_ptHorizontalRopePoint2);
    if (bNoRopePoints || m_bLocked || IsSlackPoint(*this))
        return false;
    if (m_uiRopeAttribs & (RCA_NO_ROPES_ALLOWED | RCA_AUTO_SWITCH_POINTS | RCA_END_OF_ROPE_ONLY))
        return false;
    // An item without a rope may be reversed; once one is attached, only a hose allows it.
    const CTool* pRope = GetRopeOrDotsRope();
    return !pRope || pRope->IsHose();
}

// Returns true only if the value changed, so that setting it again neither marks the item as
// changed nor refreshes the pane. A locked item is reported but not refused; callers have to test
// the lock first, as CanReverseRopeRouting does.
bool CTool::SetReverseRopeRouting(bool bReverse)
{
    if (m_bLocked)
        PostAssertion("ASSERT() failed.");
    if (bReverse == m_bReverseRopeRouting)
        return false;
    m_bReverseRopeRouting = bReverse;
    MarkChanged();
    RefreshPropertiesPane();
    return true;
}
