#pragma once
// Small lookups the drag steps and the drag endings share.
#include "foundation/FailureReport.h"
#include "item_kinds/Rope.h"
#include "items/MouseActivity.h"

namespace viewdrag {

// Reports a missing object in beta mode; true when p is null.
inline bool ReportNull(const void* p, const char* sText, const CHere& here = CHere())
{
    return PostMsg(p != nullptr, sText, sText, POSTMSG_BETA, "", true, here);
}

// The place on the rope of the item with the ID, -1 when it is not on the rope.
inline int FindRopeSlot(const CRope* pRope, int lID)
{
    for (int i = 0; i < MAX_TOOLS_ON_ROPE; ++i)
        if (pRope->m_aRopeConnection[i].m_lToolID == lID)
            return i;
    return -1;
}

// Whether the steps of the drag under way repaint by areas: an item (or a new one) dragged once
// it has moved, or a bender.
inline bool RepaintsByAreas(const CMouseActivity& ma)
{
    return ma.IsDraggingState(DRAGGING_BENDER) || (ma.IsDraggingState(DRAGGING_GEAR, DRAGGING_NEW_TOOL) && ma.m_bMoved);
}

} // namespace viewdrag
