// Every drag ends here: the drop of an item (linking, new ropes, rope tails dropped on gear),
// the ends of the size, rotation, bender, select-box and zoom-box drags, and the one common
// ending that takes the drop's single undo snapshot.
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Text.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "view/ViewDialogs.h"
#include "view/ViewDragSupport.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>
#include <memory>

namespace {
// DropItem shows this when a dropped rope would find no room for its two tails.
const char* const kMaximumItems =
    "The maximum number of items has been added to the workspace.\n\nAdditional items cannot be added.";
// A new rope, itself counted, needs room for its two tails.
constexpr int kMaxItemsForNewRope = MAX_TOOL - 2;
// Where a new rope's second tail lies from its first, workspace units.
constexpr double kSecondTailDx = 80.0;
// A rope dropped at (100, 100) gets its tails at (100, 100) and (180, 140), so the two ends do not
// cover each other.
constexpr double kSecondTailDy = 40.0;
// Dropping more items than this shows progress texts while they are relinked.
constexpr int kRelinkProgressCount = 30;

using viewdrag::FindRopeSlot;
using viewdrag::ReportNull;

// "an" before a name that begins with a vowel, else "a".
wxString Article(const wxString& sName)
{
    // The choice goes by the first letter alone: "  Idler" gives "an", "Gear" gives "a". The empty
    // test stands before s[0], so a name of nothing but blanks gives "a" without reading a
    // character that is not there.
    const wxString s = sName.Strip(wxString::leading);
    return !s.empty() && wxString("AEIOUaeiou").Find(s[0]) != wxNOT_FOUND ? "an" : "a";
}
}

// Turns the drag's target from client pixels into workspace units and caps each coordinate at
// WORKSPACE_SIZE, so a drop past the far edge lands on that edge. It reads the drag record, so it
// must be called before the record is reset.
GPoint CToskerView::GetNewToolDropPoint() const
{
    return GPoint(std::min<double>(WORKSPACE_SIZE, m_oScaling.GetVirtualDoubleFromClient_X(m_oMouseActivity.m_iDragToX)),
                  std::min<double>(WORKSPACE_SIZE, m_oScaling.GetVirtualDoubleFromClient_Y(m_oMouseActivity.m_iDragToY)));
}

// Takes an item out of the document together with what hangs on it. The order matters: a rope's
// tails go first, so the marks are sized by the count that is left, and the item's index is looked
// up by ID last, because the earlier deletions may have shifted it. An item the document does not
// know is left undeleted.
void CToskerView::DeleteNewTool(CTool* pTool)
{
    // A new item has no links yet, but a rope dragged in may already list its tails.
    if (pTool->IsRope())
        static_cast<CRope*>(pTool)->DeleteDotsOnRope(true);
    pTool->DetachAllRopes();
    CTool::ToolMarks marks(m_pDoc->GetToolCount(), 0);
    pTool->Unlink(0, {}, &marks);
    const int iIndex = m_pDoc->GetIndexFromID(pTool->m_lID, false, false);
    if (iIndex >= 0)
        m_pDoc->DeleteTool(iIndex, true);
}

// Picks the ending by drag state, then runs the common ending for the cases that do not return
// early. The cases speak to it through four values: bRedraw decides whether there is a repaint and
// an undo snapshot, bModified and bClearForces go into that snapshot, and pNewText names a text
// still waiting for its words.
void CToskerView::EndDragging(bool bCancel)
{
    // An end that arrives while the menu is up changes nothing, so the drag record is still whole
    // when the press goes on after the menu.
    if (m_bAmbiguityMenuDisplayed || !m_pDoc)
        return;
    // Holds for the whole method and is put back on every return. OnMouseCaptureLost reads it:
    // letting go of the mouse in here, as AskForNewTextWords does, must not start a second,
    // cancelling end inside this one.
    const CScopedValue<bool> ending(&m_bEndingDrag, true);
    // The steps left the repair to the drop (OnMouseMove): it comes before anything is linked.
    if (m_bDragRepaired)
        m_pDoc->DeleteInvalidConnectionsAndIDs();
    m_bDragRepaired = false;
    CMouseActivity& ma = m_oMouseActivity;
    // A new item that never reached the workspace is taken back, wherever it lies.
    if (!bCancel && ma.IsDraggingState(DRAGGING_NEW_TOOL) && !m_bNewToolReachedWorkspace)
        bCancel = true;

    bool bRedraw = false;
    // True unless a case says otherwise. Panning, zooming and box selection change no item, so
    // they clear it.
    bool bModified = true;
    bool bClearForces = false;
    CText* pNewText = nullptr;
    switch (ma.m_enumDraggingState)
    {
    case DRAGGING_MULTIROTATOR:
        bRedraw = EndDraggingMultiSelRotator();
        bClearForces = true;
        break;
    case DRAGGING_SIZER:
    case DRAGGING_ROTATOR: bRedraw = EndDraggingSizeOrRotateHandle(&bClearForces); break;
    case DRAGGING_BENDER: bRedraw = EndDraggingBender(); break;
    case DRAGGING_WORKSPACE:
        ma.Reset();
        bModified = false;
        break;
    case DRAGGING_ZOOM_BOX_ARMED:
    case DRAGGING_ZOOM_BOX:
        bRedraw = EndDraggingZoomBox(bCancel);
        bModified = false;
        break;
    case DRAGGING_SELECT_BOX:
        bRedraw = EndDraggingSelectBox(bCancel);
        bModified = false;
        break;
    case DRAGGING_NEW_TOOL:
        // A true answer means the snippet code has dealt with the drop, and the common ending
        // below is skipped.
        if (EndDraggingSnippet(bCancel))
            return;
        if (bCancel)
        {
            CTool* pTool = m_pDoc->m_pToolRecentlySelected;
            if (ReportNull(pTool, "m_pDoc->m_pToolRecentlySelected is null."))
                return;
            // The record is reset before the item is deleted, so that nothing called during the
            // deletion still sees a drag of it.
            ma.Reset();
            ma.m_bMoved = false;
            DeleteNewTool(pTool);
            bRedraw = true;
            break;
        }
        [[fallthrough]];
    case DRAGGING_GEAR:
        if (!DropItem(bCancel, &bRedraw, &bModified, &bClearForces, &pNewText))
            return;
        break;
    case DRAGGING_NONE: break;
    default: PostMsg(false, "Unhandled else", "", POSTMSG_BETA, "", false); break;
    }

    // The common ending.
    ma.Reset();
    m_vMovingItems.clear();
    m_bNewToolReachedWorkspace = false;
    // A new text asks for its words with the drag over; one taken back leaves nothing to undo.
    const bool bSnapshot = !pNewText || AskForNewTextWords(pNewText);
    // Sorting waits until the new text has been kept or taken back, so it works on the final set
    // of items.
    const bool bSorted = m_pDoc->AutoSortTools({.bRefreshSelectionPane = true});
    if (bRedraw)
    {
        Invalidate();
        if (bSnapshot)
            m_pDoc->SaveUndoInfo(bClearForces, bSorted ? true : bModified);
        GetFrameRequests().RefreshPropertiesPane();
    }
    // The pane is refreshed once at most at this point: the redraw branch has done it already, so
    // a due refresh is made up for here when nothing was redrawn.
    if (m_bPropertiesPaneDue && !bRedraw)
        GetFrameRequests().RefreshPropertiesPane();
    m_bPropertiesPaneDue = false;
    GetFrameRequests().ClearStatusBarText(false);
    // Replays a mouse move at the pointer's present place, with the button flag as it is now, so
    // the view catches up without waiting for the user to move. It is left out if another drag has
    // begun in the meantime.
    if (ma.IsDraggingState(DRAGGING_NONE) && m_pMouseWindow)
        OnMouseMove(m_pMouseWindow->IsPrimaryButtonDown() ? unsigned(MK_LBUTTON) : 0u, m_pMouseWindow->GetPointerPosition());
}

// Handles the drop of a new or an existing item in steps: link it, then finish by kind (new text,
// rope without items, rope tail, anything else). False means there was nothing to work on, and
// EndDragging then returns at once; true lets the common ending run with the values set here.
bool CToskerView::DropItem(bool bCancel, bool* pbRedraw, bool* pbModified, bool* pbClearForces, CText** ppNewText)
{
    CMouseActivity& ma = m_oMouseActivity;
    CTool* pTool = m_pDoc->m_pToolRecentlySelected;
    if (ReportNull(pTool, "m_pDoc->m_pToolRecentlySelected is null."))
        return false;
    const bool bNew = ma.IsDraggingState(DRAGGING_NEW_TOOL);
    if (bNew && pTool->IsRope())
        pTool->m_ptPosition.Set(1, 1);
    *pbRedraw = true;
    // A press and release without movement is a click: nothing is linked and nothing counts as
    // modified, but the item is shown again and the view repainted.
    if (!ma.m_bMoved)
    {
        *pbModified = false;
        pTool->m_bHidden = false;
        return true;
    }

    if (!bCancel)
    {
        // Linking: the selection as a whole, or the one item with its ropes.
        if (ma.m_iHandle != HANDLE_NONE)
            PostAssertion("ASSERT() failed.");
        ma.m_oDragStartBox = CBox();
        const int nSelected = m_pDoc->GetSelectedCount(false, false);
        // With 31 selected items the progress text appears, with 30 it does not. Two or more items
        // are relinked together; a single one takes the other branch, where ropes are tried as
        // well.
        if (nSelected >= 2)
            RelinkSelectedTools(nSelected > kRelinkProgressCount ? "Relinking" : "", nullptr);
        else
        {
            const int iIndex = m_pDoc->GetIndexFromID(pTool->m_lID, true, false);
            const bool bLinked = LinkToOtherTools(iIndex);
            if (bLinked && CToskerDoc::IsForceRelevantTool(pTool))
                *pbClearForces = true;
            // Ropes are tried when no link was made and the item either carries no rope or has no
            // links at all. A gear with one rope and no links is tried; a gear with one rope and
            // two remaining links is not.
            if (!bLinked && (pTool->GetRopeCount(false) < 1 || pTool->m_oLinkspots.GetLinkCount() == 0))
                ConnectToRopes(iIndex);
        }
    }

    if (bNew && pTool->IsText())
    {
        // Put down here; its words are asked once the drag is over, so that their box can
        // neither end the drag under itself nor find the text taken back meanwhile.
        pTool->m_ptPosition = GetNewToolDropPoint();
        pTool->m_bHidden = false;
        *pbModified = !bCancel;
        *ppNewText = static_cast<CText*>(pTool);
        return true;
    }

    // A rope without items has no ends to show. A new one gets two tails here; one that was
    // already in the document is just shown again.
    if (pTool->IsRope() && static_cast<CRope*>(pTool)->m_iToolsOnRope == 0)
    {
        if (bNew)
        {
            // The rope is in the document since the start of its drag, so it is part of this
            // count. Without room for both tails the rope is removed instead of being left without
            // ends.
            if (m_pDoc->GetToolCount() >= kMaxItemsForNewRope)
            {
                GetFrameRequests().ShowMaximumItemsHelp(kMaximumItems);
                ma.Reset();
                m_pDoc->DeleteTool(m_pDoc->GetIndexFromID(pTool->m_lID, false, false), false);
                *pbModified = !bCancel;
                return true;
            }
            AddNewRopeDots(static_cast<CRope*>(pTool), GetNewToolDropPoint());
        }
        pTool->m_bHidden = false;
        *pbModified = !bCancel;
        return true;
    }
    // Hose tails skip the tail handling and stay where they were dropped, like ordinary gear.
    if (pTool->IsRopeDot() && !pTool->IsHoseDot())
        return DropRopeDot(pTool, bCancel, pbRedraw, pbModified);
    pTool->m_bHidden = false;
    *pbModified = !bCancel;
    return true;
}

// The drag ends before the mouse is let go. The other way round, a capture loss reported during
// the release would find the drag still running, and OnMouseCaptureLost would cancel it.
void CToskerView::FinishDragBeforeBox()
{
    if (!m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
        EndDragging(false);
    if (m_pMouseWindow)
        m_pMouseWindow->ReleaseMouseAfterDrag();
}

// Returns whether the drop deserves an undo snapshot. Without a box the text stays as it is and
// counts; with words it gets them and counts; with blank words or a cancelled box it is deleted,
// and the modified flag returns to what StartDraggingNewTool noted.
bool CToskerView::AskForNewTextWords(CText* pText)
{
    // The drag record is reset already; the window lets go of the mouse before the box takes it.
    if (m_pMouseWindow)
        m_pMouseWindow->ReleaseMouseAfterDrag();
    wxString sWords;
    const TextWordsAnswer answer = GetViewDialogs().AskTextWords(*pText, &sWords);
    if (answer == TextWordsAnswer::NoBox)
        return true;
    const bool bOk = answer == TextWordsAnswer::Given;
    // The text is looked for by itself, not by its ID: the panes may renumber the items while the
    // box is up (automatic drawing order).
    bool bStillThere = false;
    // Only addresses are compared, so pText is not followed here even if the item was deleted
    // while the box was up.
    for (int i = 0; i < m_pDoc->GetToolCount() && !bStillThere; ++i)
        bStillThere = m_pDoc->GetTool(i) == pText;
    if (!bStillThere)
        return false;
    // The trimmed copy serves the test alone. "   " counts as no words, while "  Hello " is kept
    // with its blanks.
    wxString sTrimmed = sWords;
    sTrimmed.Trim(true).Trim(false);
    if (bOk && !sTrimmed.empty())
    {
        // The Properties pane shows the new text at the end of the drop.
        CItemChangeBatch batch;
        batch.LeavePropertiesPaneToCaller();
        pText->SetText(sWords);
        return true;
    }
    // Without words the text is taken back, as an insert that never happened.
    DeleteNewTool(pText);
    m_pDoc->SetModifiedFlag(m_bModifiedBeforeNewTool);
    return false;
}

// Gives a new rope its two ends: for each one a tail of the matching kind is made, added to the
// document, placed, and then hung on the rope. Placing comes before hanging, so the rope meets its
// tails where they belong.
void CToskerView::AddNewRopeDots(CRope* pRope, GPoint ptDrop)
{
    GPoint ptFirst;
    for (int k = 0; k < 2; ++k)
    {
        std::unique_ptr<CRopeDot> pDot;
        if (pRope->IsHose())
            pDot = std::make_unique<CHoseDot>(GetGraphics());
        else
            pDot = std::make_unique<CRopeDot>(GetGraphics());
        // The plain pointer is taken before the call, because pDot is handed to AddTool and the
        // rest of the loop works with p.
        CRopeDot* p = pDot.get();
        const int iIndex = m_pDoc->AddTool(pDot, false);
        if (iIndex < 0)
        {
            PostAssertion("ASSERT() failed.");
            return;
        }
        p->RefreshGeometry(true);
        if (k == 0)
        {
            p->m_ptPosition.Set(ptDrop.m_dX, ptDrop.m_dY);
            ptFirst = p->m_ptPosition;
        }
        else
        {
            p->m_ptPosition.Set(ptFirst.m_dX, ptFirst.m_dY);
            p->m_ptPosition.Offset(kSecondTailDx, kSecondTailDy);
        }
        pRope->AddToolToRope(p, -1, true, true);
    }
    if (pRope->IsHose())
    {
        // One size is used for both directions: 120 and 150 percent give 135.
        const int n = CToskerMath::RoundToInt(
            (pRope->m_iUserSizingPercentageWidth + pRope->m_iUserSizingPercentageHeight) * 0.5);
        if (n != 100)
        {
            // The way through 100 makes the second call a real change. A rope already at 150 by
            // 150 would otherwise be set to the size it has, although its tails were added after
            // that size was chosen.
            itemchanges::Quietly([&] { pRope->SetUserSizingPercentages(100, 100); });
            itemchanges::Quietly([&] { pRope->SetUserSizingPercentages(n, n); });
        }
    }
    m_pDoc->AutoSortTools({});
}

// Works out what a dropped rope tail landed on. Gear that takes rope ends can replace the tail,
// which is then deleted. Other gear or another tail is put on the rope beside it, and two ends are
// not joined. Unless the tail was replaced, the rope is tidied at the end.
bool CToskerView::DropRopeDot(CTool* pDot, bool bCancel, bool* pbRedraw, bool* pbModified)
{
    CRope* pRope = pDot->GetRope(0);
    if (ReportNull(pRope, "pRope is null."))
        return false;
    // Both IDs are noted now, because the steps below may delete the tail and renumber the items;
    // later lookups go by ID.
    const int lDotID = pDot->m_lID;
    const int lRopeID = pRope->m_lID;
    CBox box;
    pDot->GetRotatedBox(&box, {.bClient = true});
    const int iDot = m_pDoc->GetIndexFromID(lDotID, false, false);
    // The middle of the tail's box decides what was hit, not the mouse pointer, which may hold the
    // tail near a corner.
    const int iHit = HitTest(box.GetCenter(), iDot, true, nullptr, false, nullptr, pRope);
    bool bDone = false;
    if (iHit >= 0)
    {
        CTool* pHit = m_pDoc->GetTool(iHit);
        const int iSlot = FindRopeSlot(pRope, lDotID);
        bool bAttach = true;
        bool bReplace = false;
        const bool bDotOnEnd = static_cast<CRopeDot*>(pDot)->IsOnEndOfRope();
        bool bTidy = false;
        if (pHit->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY)
        {
            // A tail from the middle of the rope cannot serve as an end. If the rope's style is
            // one this gear takes, the attachment is refused and, unless the target is itself a
            // tail, the user is told why.
            if (!bDotOnEnd && (pRope->m_iRopeStyle & pHit->m_iRopesTo))
            {
                bAttach = false;
                if (!pHit->IsRopeDot())
                {
                    const wxString sRope = pRope->GetShortName(true);
                    const wxString sHit = pHit->GetShortName(true);
                    GetFrameRequests().SetStatusBarText(
                        wxString::Format("This %s can only connect to the END of a %s", sHit, sRope), false,
                        false, wxString(), false);
                    wxString s = wxString::Format("This %s was dropped on %s %s. The %s can only connect to the END "
                                                  "of a %s.\n\nYou need to drop the END of the %s on this %s.",
                                                  sRope, Article(pHit->GetName(true)), sHit, sHit, sRope, sRope, sHit);
                    if (pHit->m_iMaxRopesAllowed > 1)
                        s += wxString::Format("\n\n(Note that you can attach the ends of %d %ss to this %s.)",
                                              pHit->m_iMaxRopesAllowed, sRope, sHit);
                    KvMessageBox(s, MB_OK | MB_ICONINFORMATION);
                }
            }
            bReplace = true;
            bTidy = !bAttach;
        }
        else if (pHit->IsRopeDot())
        {
            const CRope* pHitRope = pHit->GetRope(0);
            const int iHitSlot = pHitRope ? FindRopeSlot(pHitRope, pHit->m_lID) : -1;
            if (iHitSlot < 0)
                PostAssertion("ASSERT() failed.");
            // On a rope with five items the ends are slots 0 and 4.
            const bool bHitOnEnd = pHitRope && (iHitSlot == 0 || iHitSlot == pHitRope->m_iToolsOnRope - 1);
            bTidy = bDotOnEnd && bHitOnEnd;
        }
        if (!bTidy && bAttach)
        {
            // Slot 0 asks for position 1, so position 0 is not requested for the target; a tail
            // found in slot 3 asks for 3.
            const int iPosition = iSlot == 0 ? 1 : iSlot;
            // The target is attached first and the tail detached only after that worked, so a
            // refused attachment leaves the tail on its rope. Without bReplace the target still
            // joins, and control goes on to the tidying below.
            if (pRope->AddToolToRope(pHit, iPosition, true, true) && bReplace)
            {
                pRope->DetachToolFromRope(lDotID, false, true);
                // The gear takes the tail's place as the item just dropped before the tail goes:
                // the deletion redraws the panes, and a paint of the drag's end needs that item.
                itemchanges::Quietly([&] { pDot->SetSelected(false); });
                itemchanges::Quietly([&] { pHit->SetSelected(true); });
                m_pDoc->m_pToolRecentlySelected = pHit;
                // The index is looked up again, as iDot was taken before the rope changed.
                const int iNow = m_pDoc->GetIndexFromID(lDotID, false, false);
                if (iNow >= 0)
                    m_pDoc->DeleteTool(iNow, true);
                *pbRedraw = true;
                *pbModified = !bCancel;
                bDone = true;
            }
        }
    }
    if (bDone)
        return true;

    // Tails left in the middle of the rope go; the rope runs straight again or through the gear.
    *pbModified = !bCancel;
    // The rope is found anew by its ID, since the attempt above may have changed the document.
    const int iRope = m_pDoc->GetIndexFromID(lRopeID, false, false);
    CRope* pStill = iRope >= 0 ? dynamic_cast<CRope*>(m_pDoc->GetTool(iRope)) : nullptr;
    if (pStill)
    {
        // If tails were deleted, the dropped one may be among them, so pDot is no longer used: the
        // rope becomes the selected item. If none went, the tail is looked up by ID and shown
        // again.
        if (pStill->DeleteDotsOnRope(false) > 0)
        {
            pStill->SetSelected(true);
            pStill->m_bHidden = false;
        }
        else if (const int iNow = m_pDoc->GetIndexFromID(lDotID, false, false); iNow >= 0)
            m_pDoc->GetTool(iNow)->m_bHidden = false;
    }
    return true;
}

// Relinks the turned selection, whose links to items outside it were cut when the turn began.
// PostMsg answers true when its condition fails, so without a multiple selection this returns
// false, and neither repaint nor snapshot follows.
bool CToskerView::EndDraggingMultiSelRotator()
{
    if (PostMsg(m_pDoc->IsMultipleSelected(false), "There is not a multiple selection",
                "There is not a multiple selection", POSTMSG_BETA, "", false))
        return false;
    if (!m_oMouseActivity.IsDraggingState(DRAGGING_MULTIROTATOR))
        PostAssertion("ASSERT() failed.");
    m_oMouseActivity.m_dMultiSelAngle = 0.0;
    RelinkSelectedTools("", nullptr);
    return true;
}

// PressOnHandle cut the item's links when the drag began, so it is linked again here at its new
// size or angle. False, for a wrong selection or state, means no repaint and no snapshot.
bool CToskerView::EndDraggingSizeOrRotateHandle(bool* pbClearForces)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!m_pDoc->IsOneSelected() || !ma.IsDraggingState(DRAGGING_SIZER, DRAGGING_ROTATOR))
    {
        ma.Reset();
        return false;
    }
    CTool* pTool = m_pDoc->m_pToolRecentlySelected;
    if (ReportNull(pTool, "m_pDoc->m_pToolRecentlySelected is null."))
        return true;
    if (ma.m_iHandle == HANDLE_NONE)
        PostAssertion("ASSERT() failed.");
    if (pbClearForces)
        *pbClearForces = CToskerDoc::IsForceRelevantTool(pTool);
    LinkToOtherTools(m_pDoc->GetIndexFromID(pTool->m_lID, true, false));
    ma.Reset();
    return true;
}

// A bend needs no relinking, so only the record is reset; true leads to the repaint and the
// snapshot.
bool CToskerView::EndDraggingBender()
{
    if (m_oMouseActivity.m_iBender < 0)
        PostAssertion("ASSERT() failed.");
    m_oMouseActivity.Reset();
    return true;
}

bool CToskerView::EndDraggingSelectBox(bool bCancel)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_SELECT_BOX))
        PostAssertion("ASSERT() failed.");
    // The corners may have been dragged in any direction, so the bounding rectangle is used. A
    // cancelled box, or one that touches no gear, leaves the selection alone.
    CRect r = ma.m_oSelectBox.GetBoundingRect();
    if (!bCancel && m_pDoc->IsAnyGearInScreenRect(&r))
    {
        for (CTool* p : m_pDoc->GetTools())
        {
            if (p->IsRope())
                continue;
            CBox box;
            p->GetRotatedBox(&box, {.bClient = true});
            // The middle of the item counts: gear that merely reaches into the box with its edge
            // is deselected. The changes are made quietly, and the pane is refreshed once after
            // the loops.
            itemchanges::Quietly([&] { p->SetSelected(r.PtInRect(box.GetCenter())); });
        }
        bool bAllGear = true;
        bool bRopeLeft = false;
        for (const CTool* p : m_pDoc->GetTools())
        {
            if (p->IsRope())
                bRopeLeft = bRopeLeft || !p->m_bSelected;
            else
                bAllGear = bAllGear && p->m_bSelected;
        }
        // Ropes were passed over above, so a box around all gear would leave them out; in that
        // case everything is selected.
        if (bAllGear && bRopeLeft)
            m_pDoc->SelectAllTools(true, true);
        GetFrameRequests().RefreshPropertiesPane();
    }
    // The recently selected item must fit the new selection: null for several items or none, else
    // the one that is selected. The index is set to -1 first, so the search does not go on from an
    // earlier place.
    if (m_pDoc->GetSelectedCount(true, false) > 1)
        m_pDoc->m_pToolRecentlySelected = nullptr;
    else
    {
        m_pDoc->m_iCurrentSelectedIndex = -1;
        const int i = m_pDoc->GetNextSelectedIndex(false, false);
        m_pDoc->m_pToolRecentlySelected = i >= 0 ? m_pDoc->GetTool(i) : nullptr;
    }
    ma.Reset();
    ShowCursorAndMessage(DRAGGING_NONE, nullptr);
    return true;
}

// Converts the box from client pixels to workspace units, capped at WORKSPACE_SIZE, and asks the
// frame to zoom to it. Cancelled, or with no gear inside, it leaves the zoom as it is. It also
// ends a zoom that was armed but whose box was not yet begun.
bool CToskerView::EndDraggingZoomBox(bool bCancel)
{
    CMouseActivity& ma = m_oMouseActivity;
    if (!ma.IsDraggingState(DRAGGING_ZOOM_BOX_ARMED, DRAGGING_ZOOM_BOX))
        PostAssertion("ASSERT() failed.");
    CRect r = ma.m_oSelectBox.GetBoundingRect();
    if (!bCancel && m_pDoc->IsAnyGearInScreenRect(&r))
    {
        const auto x = [this](int cx) {
            return CToskerMath::RoundToInt(std::min<double>(WORKSPACE_SIZE, m_oScaling.GetVirtualDoubleFromClient_X(cx)));
        };
        const auto y = [this](int cy) {
            return CToskerMath::RoundToInt(std::min<double>(WORKSPACE_SIZE, m_oScaling.GetVirtualDoubleFromClient_Y(cy)));
        };
        const CRect rWorkspace(x(r.left), y(r.top), x(r.right), y(r.bottom));
        GetViewFrameRequests().ZoomToFit(true, &rWorkspace, false, true);
    }
    ma.Reset();
    return true;
}
