// Which of the view's commands may run now, which show checked, and running them by id.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "view/ViewCommandIds.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>
#include <array>

namespace {
// Decides where a command id goes, whether it may run and what runs it. PostCommand sorts an id by
// the two lists below and sends it to the view or the frame; an id that reaches the view passes
// through OnCommand, which asks IsCommandEnabled and then calls the handler. IsCommandEnabled
// works its answer out afresh from the document, the selection and the drag state, and keeps
// nothing between calls. A new view command needs an entry in this list, a rule in
// IsCommandEnabled and a case in OnCommand; without any one of them it does not run here.
constexpr std::array<int, 36> kViewCommands = {
    VCMD_HELP_TOPIC,     VCMD_SELECT_ALL,         VCMD_COPY,          VCMD_CUT,
    VCMD_PASTE,          VCMD_UNDO,               VCMD_REDO,          VCMD_HELP,
    VCMD_DEFAULT_SIZE,   VCMD_DELETE,             VCMD_DESELECT_ALL,  VCMD_DISCONNECT_ALL_FROM_ROPE,
    VCMD_DISCONNECT_FROM_ALL, VCMD_DISCONNECT_FROM_GEAR, VCMD_DISCONNECT_FROM_ROPE, VCMD_FLIP,
    VCMD_FLOAT_ALL,      VCMD_FLOAT_SELECTED,     VCMD_LOCK,          VCMD_NUDGE_DOWN,
    VCMD_NUDGE_LEFT,     VCMD_NUDGE_RIGHT,        VCMD_NUDGE_UP,      VCMD_REVERSE_ROUTING,
    VCMD_STRAIGHTEN_ALL, VCMD_STRAIGHTEN_THIS,    VCMD_UNLOCK_ALL,    VCMD_WRAP,
    VCMD_PROPERTIES_DIALOG, VCMD_PROPERTIES,      VCMD_SAVE_SNIPPET,
    VCMD_COPY_SMALL_IMAGE, VCMD_COPY_MEDIUM_IMAGE, VCMD_COPY_LARGE_IMAGE, VCMD_SAVE_IMAGE, VCMD_PRINT,
};

// PostCommand looks here first, so an id in both lists would go to the frame. The array's size
// must match its entries: too small a size does not compile, and too large a one leaves zeros at
// the end, which would make 0 count as a command.
constexpr std::array<int, 26> kFrameCommands = {
    VCMD_ALIGN_BOTTOM,  VCMD_ALIGN_CENTER,       VCMD_ALIGN_LEFT,    VCMD_ALIGN_MIDDLE,     VCMD_ALIGN_RIGHT,
    VCMD_ALIGN_TOP,     VCMD_BRING_FORWARD,      VCMD_BRING_TO_FRONT, VCMD_DISTRIBUTE_H,    VCMD_DISTRIBUTE_V,
    VCMD_SEND_BACKWARD, VCMD_SEND_TO_BACK,       VCMD_SEGMENT_BACK,  VCMD_SEGMENT_BEHIND_ALL, VCMD_SEGMENT_FRONT,
    VCMD_SEGMENT_FRONT_OF_ALL, VCMD_SEGMENT_HIDE, VCMD_SEGMENT_MIDDLE, VCMD_SEGMENT_NEAR_BACK,
    VCMD_SEGMENT_NEAR_FRONT, VCMD_SEGMENT_RESET, 34213 /* debug command */,              VCMD_SHOW_ROPE_ANGLES, VCMD_SHOW_ROPE_BENDERS,
    VCMD_ZOOM_TO_FIT,   VCMD_ZOOM_TO_SELECTION,
};

template <class A>
bool Contains(const A& a, int i)
{
    return std::find(a.begin(), a.end(), static_cast<typename A::value_type>(i)) != a.end();
}
}

bool IsFrameCommand(int iCommand) { return Contains(kFrameCommands, iCommand); }

bool CToskerView::IsViewCommand(int iCommand) { return Contains(kViewCommands, iCommand); }

// With a window site the command is only posted to it. Without one it runs before this returns,
// and OnCommand's answer is dropped, so a caller is not told that a command was disabled.
void CToskerView::PostCommand(int iCommand)
{
    // The view's own ids go to the view; the frame's, and any the view does not handle
    // (printing, image copies), to the frame.
    const bool bToFrame = IsFrameCommand(iCommand) || !IsViewCommand(iCommand);
    if (m_pWindowSite)
        m_pWindowSite->PostCommand(iCommand, bToFrame);
    else if (!bToFrame)
        OnCommand(iCommand);
    else
        GetViewFrameRequests().RunFrameCommand(iCommand);
}

// Answers whether the command may run now and, if pbChecked is given, whether it shows checked.
// The mark is cleared before any early return, so a caller can read it whatever the answer; just
// the flip, reverse routing and wrap cases set it again. Without a document everything is
// disabled, help included.
bool CToskerView::IsCommandEnabled(int iCommand, bool* pbChecked)
{
    if (pbChecked)
        *pbChecked = false;
    if (!m_pDoc || !IsViewCommand(iCommand))
        return false;
    // These come before the drag test and the selection rules, so they stay enabled during a drag
    // and with nothing selected.
    if (iCommand == VCMD_HELP || iCommand == VCMD_HELP_TOPIC || iCommand == VCMD_PROPERTIES)
        return true;
    // The straighten commands alone get past this during a drag; their case below then allows them
    // without a further condition.
    if (IsItemBeingDragged() && iCommand != VCMD_STRAIGHTEN_ALL && iCommand != VCMD_STRAIGHTEN_THIS)
        return false;
    const CFrameOptions* pOptions = GetFrameOptions();
    CTool* pRecent = m_pDoc->m_pToolRecentlySelected;
    const int nSelected = m_pDoc->GetSelectedCount(true, false);
    // True as soon as one selected item passes the test, so a mixed selection enables a command
    // even if it suits just one of its items. With nothing selected it is false.
    const auto anySelected = [this](auto pred) {
        for (const CTool* p : m_pDoc->GetTools())
            if (p->m_bSelected && pred(p))
                return true;
        return false;
    };
    switch (iCommand)
    {
    case VCMD_COPY_SMALL_IMAGE:
    case VCMD_COPY_MEDIUM_IMAGE:
    case VCMD_COPY_LARGE_IMAGE:
    case VCMD_SAVE_IMAGE:
    case VCMD_PRINT: return CanMakeWorkspaceImage();
    case VCMD_SELECT_ALL: return !m_pDoc->IsEmpty();
    case VCMD_DESELECT_ALL:
    case VCMD_LOCK:
    case VCMD_DELETE:
    case VCMD_NUDGE_UP:
    case VCMD_NUDGE_DOWN:
    case VCMD_NUDGE_LEFT:
    case VCMD_NUDGE_RIGHT:
    case VCMD_CUT:
    case VCMD_COPY:
    case VCMD_SAVE_SNIPPET: return nSelected > 0;
    case VCMD_UNLOCK_ALL:
        return std::any_of(m_pDoc->GetTools().begin(), m_pDoc->GetTools().end(), [](const CTool* p) { return p->m_bLocked; });
    case VCMD_DEFAULT_SIZE: return anySelected([](const CTool* p) { return !p->IsDefaultSizeAndRotation(); });
    case VCMD_FLIP:
    {
        const bool bMayFlip = pRecent && pRecent->m_bAllowFlipping && !pRecent->m_bLocked;
        // The mark describes a single item, so it stays off for a larger selection: with three
        // items selected, flipping is enabled but never shown checked, even if the recent one is
        // flipped.
        if (pbChecked)
            *pbChecked = nSelected <= 1 && bMayFlip && pRecent->m_bFlipped;
        return nSelected > 1 || bMayFlip;
    }
    // VCMD_PROPERTIES leads to the same handler but was let through above; this id needs exactly
    // one selected item.
    case VCMD_PROPERTIES_DIALOG: return nSelected == 1;
    case VCMD_UNDO:
    case VCMD_REDO:
    {
        // Redo needs something undone, not something to undo: after undoing back to the first
        // state there is nothing left to undo and everything to redo.
        const CUndoStore& store = m_pDoc->m_UndoStore;
        // The state now shown takes up one undo entry itself: a count of 1 leaves nothing to go
        // back to, and 2 allows one step. The redo store holds no such entry, so 1 is enough
        // there.
        const bool bSteps = iCommand == VCMD_UNDO ? store.GetUndoCount() > 1 : store.GetRedoCount() > 0;
        // A bender drag is tested here by itself, so undo and redo stay off during it whatever
        // IsItemBeingDragged answered.
        return pOptions && pOptions->m_iUndoOption == 1 && bSteps && !m_oMouseActivity.IsDraggingState(DRAGGING_BENDER);
    }
    case VCMD_PASTE: return GetGearClipboard().IsGearDataAvailable();
    case VCMD_DISCONNECT_FROM_ROPE: return SelectedToolsHaveRopes(false);
    case VCMD_DISCONNECT_ALL_FROM_ROPE:
        return anySelected([](const CTool* p) { return p->IsRope() || p->IsRopeDot(); });
    case VCMD_DISCONNECT_FROM_GEAR: return SelectedToolsHaveLinks() || SelectedRopesHaveGear();
    // Joins the conditions of the rope and gear commands above; a change to either belongs here
    // too.
    case VCMD_DISCONNECT_FROM_ALL:
        return SelectedToolsHaveLinks() || SelectedRopesHaveGear() || SelectedToolsHaveRopes(false);
    // Looks at the whole document, not the selection: one rope that is not a hose is enough.
    case VCMD_FLOAT_ALL:
        return std::any_of(m_pDoc->GetTools().begin(), m_pDoc->GetTools().end(),
                           [](const CTool* p) { return p->IsRope() && !p->IsHose(); });
    case VCMD_FLOAT_SELECTED: return anySelected([](const CTool* p) { return p->IsFloatable(); });
    case VCMD_REVERSE_ROUTING:
        // The mark follows the recently selected item while the answer follows the whole
        // selection, so the two may speak of different items.
        if (pbChecked)
            *pbChecked = pRecent && pRecent->m_bReverseRopeRouting;
        return anySelected([](const CTool* p) { return p->CanReverseRopeRouting(); });
    case VCMD_WRAP:
        if (!pRecent)
            return false;
        // Set before the answer is known, so a wrapped item shows its mark even while the command
        // is disabled.
        if (pbChecked)
            *pbChecked = pRecent->m_bWrap3Pull2;
        return pRecent->m_bCanWrap3Pull2 && SelectedToolsHaveRopes(true);
    case VCMD_STRAIGHTEN_ALL:
    case VCMD_STRAIGHTEN_THIS: return true;
    default: return false;
    }
}

// Returns true once a handler was called, whatever came of it, and false if the command was
// disabled or has no case.
bool CToskerView::OnCommand(int iCommand)
{
    // Asked again here because a posted command may arrive after the selection or drag state has
    // changed. The handlers are thus reached from here only while their rule holds.
    if (!IsCommandEnabled(iCommand))
        return false;
    switch (iCommand)
    {
    case VCMD_COPY_SMALL_IMAGE:
    case VCMD_COPY_MEDIUM_IMAGE:
    case VCMD_COPY_LARGE_IMAGE: CopyImageToClipboard(iCommand); break;
    case VCMD_SAVE_IMAGE: OnFileSaveAsImageFile(); break;
    case VCMD_PRINT: OnFilePrint(); break;
    case VCMD_SELECT_ALL: OnEditSelectAll(); break;
    case VCMD_DESELECT_ALL: OnEditDeselectAll(); break;
    case VCMD_LOCK: OnEditLock(); break;
    case VCMD_UNLOCK_ALL: OnEditUnlockAll(); break;
    case VCMD_DELETE: OnEditDelete(); break;
    case VCMD_NUDGE_UP: OnEditNudge(0, -1); break;
    case VCMD_NUDGE_DOWN: OnEditNudge(0, 1); break;
    case VCMD_NUDGE_LEFT: OnEditNudge(-1, 0); break;
    case VCMD_NUDGE_RIGHT: OnEditNudge(1, 0); break;
    case VCMD_DEFAULT_SIZE: OnEditDefaultsizeandrotation(); break;
    case VCMD_FLIP: OnEditFlip(); break;
    case VCMD_HELP:
    case VCMD_HELP_TOPIC: OnHelp(); break;
    case VCMD_PROPERTIES:
    case VCMD_PROPERTIES_DIALOG: OnProperties(); break;
    case VCMD_UNDO: OnEditUndo(); break;
    case VCMD_REDO: OnEditRedo(); break;
    case VCMD_CUT: OnEditCut(); break;
    case VCMD_COPY: OnEditCopy(); break;
    case VCMD_PASTE: OnEditPaste(); break;
    case VCMD_SAVE_SNIPPET: SaveSelectionAsSnippet(); break;
    case VCMD_DISCONNECT_FROM_ROPE: OnEditDisconnectFromRope(); break;
    case VCMD_DISCONNECT_ALL_FROM_ROPE: OnEditDisconnectAllFromRope(); break;
    case VCMD_DISCONNECT_FROM_GEAR: OnEditDisconnectFromGear(); break;
    case VCMD_DISCONNECT_FROM_ALL: OnEditDisconnectFromAll(); break;
    case VCMD_FLOAT_ALL: FloatGearOnAllRopes(false); break;
    case VCMD_FLOAT_SELECTED: FloatGearOnAllRopes(true); break;
    case VCMD_REVERSE_ROUTING: OnEditReverseRopeRouting(); break;
    case VCMD_WRAP: OnEditWrap3Pull2(); break;
    case VCMD_STRAIGHTEN_ALL: OnEditStraightenallsections(); break;
    case VCMD_STRAIGHTEN_THIS: OnEditStraightenthissection(); break;
    default: return false;
    }
    return true;
}
