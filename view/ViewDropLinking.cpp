// Connecting dropped gear to what it now touches: gear to gear at linkspots, the relinking of a
// whole selection, and gear to the ropes it lies on.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "items/FrameRequests.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>
#include <iterator>

namespace {
// One link slot's IDs before and after: any difference is a change.
using LinkChecksum = int[CTool::LINKSPOT_CHECKSUM_SIZE];

// The items of the document as the walk began; one taken out meanwhile is skipped, and the walk
// neither ends early nor skips the item behind it.
std::vector<int> IDsOf(const CToskerDoc& doc)
{
    // Reserving and then copying only the IDs means that no pointer into the document outlives
    // this walk. Callers turn each ID back into an item with FindByID just before they use it.
    std::vector<int> ids;
    ids.reserve(doc.GetTools().size());
    for (const CTool* p : doc.GetTools())
        ids.push_back(p->m_lID);
    return ids;
}

// An ID without an index any more gives null, which the loops below take as a sign to skip that
// item.
CTool* FindByID(const CToskerDoc& doc, int lID)
{
    const int i = doc.GetIndexFromID(lID, false, false);
    return i >= 0 ? doc.GetTool(i) : nullptr;
}

// Puts the document's selection cursor back on every way out.
class CScopedSelectionCursor
{
public:
    // The cursor is saved because walking with GetNextSelectedIndex goes on from
    // m_iCurrentSelectedIndex and moves it. A caller in the middle of such a walk of its own would
    // otherwise lose its place.
    explicit CScopedSelectionCursor(CToskerDoc& doc) : m_doc(doc), m_iSaved(doc.m_iCurrentSelectedIndex) {}
    ~CScopedSelectionCursor() { m_doc.m_iCurrentSelectedIndex = m_iSaved; }
    CScopedSelectionCursor(const CScopedSelectionCursor&) = delete;
    CScopedSelectionCursor& operator=(const CScopedSelectionCursor&) = delete;

private:
    CToskerDoc& m_doc;
    int m_iSaved;
};
}

// Works in two passes. The first calls LinkIfPossible with false and only collects the IDs of the
// items that answer yes; the second calls it with true, and only that pass decides the result.
// True means at least one link was made.
bool CToskerView::LinkToOtherTools(int iIndex)
{
    CTool* pTool = m_pDoc ? m_pDoc->GetTool(iIndex) : nullptr;
    // PostMsg answers true when its condition fails, so this branch is the one for a null item.
    if (PostMsg(pTool != nullptr, "pThisTool is null.", "pThisTool is null.", POSTMSG_BETA, "", true))
        return false;
    int bOutOfAlignment = 0;
    std::vector<int> candidates;
    for (const int lID : IDsOf(*m_pDoc))
    {
        CTool* pOther = FindByID(*m_pDoc, lID);
        if (pOther && pTool->LinkIfPossible(pOther, false, &bOutOfAlignment, nullptr))
            candidates.push_back(lID);
    }
    bool bResult = false;
    CTool::ToolMarks marks(m_pDoc->GetToolCount(), 0);
    for (const int lID : candidates)
    {
        CTool* pOther = FindByID(*m_pDoc, lID);
        if (!pOther)
            continue;
        // The item count can differ from the last turn. Resizing keeps the marks already set and
        // fills new places with 0.
        marks.resize(m_pDoc->GetToolCount(), 0);
        if (pTool->LinkIfPossible(pOther, true, &bOutOfAlignment, &marks))
            bResult = true;
    }
    // The note appears only when nothing was linked at all: an item that is out of line with one
    // neighbour but links to another stays quiet. With two or more items selected it is left out
    // as well.
    if (bOutOfAlignment && !bResult && m_pDoc->GetSelectedCount(true, false) <= 1)
    {
        GetFrameRequests().SetStatusBarText(
            wxString::Format("These items cannot connect because they are out of alignment. Try rotating the %s.",
                             pTool->GetShortName(false)),
            false, true, "connecting.php#problems_connecting_gear", false);
        PlayWave(SOUND_REFUSED, SOUND_NONE);
    }
    return bResult;
}

// Unlinks, repositions and relinks each selected item in turn. A sOperation that is not empty
// gives the wait cursor and a progress text per item; an empty one clears the status bar first.
// The result tells whether any item was linked, and pbForceRelevant, which may be null, whether
// any was force relevant.
bool CToskerView::RelinkSelectedTools(wxString sOperation, bool* pbForceRelevant)
{
    if (!m_pDoc)
        return false;
    CFrameOptions* pOptions = GetFrameOptions();
    const int nTotal = m_pDoc->GetSelectedCount(false, false);
    bool bResult = false;
    int nChanged = 0;
    bool bForceRelevant = false;
    {
        // Sounds, the automatic order and the selection cursor come back on every way out.
        const CScopedValue<int> soundsOff(pOptions ? &pOptions->m_bEnableSounds : nullptr, 0);
        // With the automatic order off, items are not rearranged between the steps; AutoSortTools
        // does it once after the scope.
        const CScopedValue<bool> autoOff(&m_pDoc->m_bAutoArrange, false);
        const CScopedSelectionCursor cursor(*m_pDoc);
        const CScopedWaitCursor wait(!sOperation.empty());
        if (!sOperation.empty())
            sOperation += " ";
        else
            GetFrameRequests().SetStatusBarText(wxString(), false, false, wxString(), false);

        CTool::ToolMarks marks(m_pDoc->GetToolCount(), 0);
        std::vector<int> selected;
        // Starting at -1 makes the walk begin at the front. The IDs are gathered in full before
        // the first item is unlinked, so later changes cannot disturb the selection walk.
        m_pDoc->m_iCurrentSelectedIndex = -1;
        for (int i = m_pDoc->GetNextSelectedIndex(true, false); i >= 0; i = m_pDoc->GetNextSelectedIndex(true, false))
            selected.push_back(m_pDoc->GetTool(i)->m_lID);
        int k = 0;
        for (const int lID : selected)
        {
            CTool* pTool = FindByID(*m_pDoc, lID);
            if (!pTool)
                continue;
            ++k;
            if (!sOperation.empty())
            {
                // With "Rotating" as operation, the second of five items reads "Rotating", its
                // name and " (2 of 5)"; a single item gets no count.
                wxString s = sOperation + pTool->GetName(true);
                if (nTotal >= 2)
                    s += wxString::Format(" (%d of %d)", k, nTotal);
                GetFrameRequests().SetStatusBarText(s, false, false, wxString(), false);
            }
            CBox box;
            // Measured before anything changes, because RepositionAfterSizingOrRotating below
            // needs the box as it was, together with the sizing anchor.
            pTool->GetRotatedBox(&box, {.bClient = true});
            LinkChecksum before;
            // Taken before Unlink, so an item that is unlinked and then linked again to the same
            // partners compares equal and does not count as changed.
            pTool->GetLinkspotChecksumArray(before);
            marks.resize(m_pDoc->GetToolCount(), 0);
            pTool->Unlink(0, {}, &marks);
            pTool->UpdateMidlineAndRopePoints();
            pTool->UpdateMainImageBox();
            pTool->RepositionAfterSizingOrRotating(pTool->m_iSizingAnchor, &box, 0);
            {
                // What linking says (a refusal, the out-of-alignment note) leaves the progress text.
                const CScopedStatusTextLock locked;
                // The call stands left of the || so that it runs for every item, even once bResult
                // is true. The index is looked up from the ID again because the steps above may
                // have moved the item in the list.
                bResult = LinkToOtherTools(m_pDoc->GetIndexFromID(lID, true, false)) || bResult;
            }
            LinkChecksum after;
            pTool->GetLinkspotChecksumArray(after);
            if (!std::equal(std::begin(before), std::end(before), std::begin(after)))
                ++nChanged;
            bForceRelevant = bForceRelevant || CToskerDoc::IsForceRelevantTool(pTool);
        }
        GetFrameRequests().SetStatusBarText("Updating...", false, false, wxString(), false);
    }
    // Runs after the scope has closed, when the automatic order and the sounds have their own
    // settings back. For the same reason the click below can be heard, once for the whole
    // selection however many items changed.
    m_pDoc->AutoSortTools({.bRefreshSelectionPane = true});
    if (nChanged != 0)
        PlayWave(SOUND_CLICK, SOUND_NONE);
    if (pbForceRelevant)
        *pbForceRelevant = bForceRelevant;
    return bResult;
}

// Unlinks the selected items and leaves them where they are. True when at least one Unlink
// reported true; one set of marks serves the whole walk.
bool CToskerView::UnlinkSelectedTools()
{
    if (!m_pDoc)
        return false;
    CTool::ToolMarks marks(m_pDoc->GetToolCount(), 0);
    bool bResult = false;
    const CScopedSelectionCursor cursor(*m_pDoc);
    m_pDoc->m_iCurrentSelectedIndex = -1;
    for (int i = m_pDoc->GetNextSelectedIndex(false, false); i >= 0; i = m_pDoc->GetNextSelectedIndex(false, false))
        bResult = m_pDoc->GetTool(i)->Unlink(0, {}, &marks) || bResult;
    return bResult;
}

bool CToskerView::ConnectToRopes(int iIndex)
{
    if (!m_pDoc || iIndex < 0 || iIndex >= m_pDoc->GetToolCount())
        PostAssertion("ASSERT() failed.");
    CTool* pTool = m_pDoc ? m_pDoc->GetTool(iIndex) : nullptr;
    if (PostMsg(pTool != nullptr, "pThisTool is null.", "pThisTool is null.", POSTMSG_BETA, "", true))
        return false;
    const int lThisID = pTool->m_lID;
    const std::vector<int> ids = IDsOf(*m_pDoc);
    // Offers the item to each other item that fn accepts and tells whether any connected. It does
    // not stop at the first success. The address passed is that of a local pointer, so whatever is
    // written there is gone by the next turn.
    const auto others = [&](auto fn) {
        bool bAny = false;
        for (const int lID : ids)
        {
            CTool* pOther = lID == lThisID ? nullptr : FindByID(*m_pDoc, lID);
            if (pOther && fn(pOther))
                bAny = pTool->RopeConnectIfPossible(&pOther) || bAny;
        }
        return bAny;
    };
    // Gear that may only sit at a rope's end tries the rope dots first. Only when none of them
    // takes it does the walk below offer it to all items, as it does at once for other gear.
    if ((pTool->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) && others([](const CTool* p) { return p->IsRopeDot(); }))
        return true;
    return others([](const CTool*) { return true; });
}
