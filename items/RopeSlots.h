#pragma once
// The rope slots of an item are kept packed at the front, in the order of the rope's places.
#include "items/ToolTypes.h"

#include <algorithm>

// Clears every slot naming lRopeID and closes the gaps; the number of slots cleared.
inline int RemoveRopeSlots(int (&aSlots)[MAX_ROPES_PER_TOOL], int lRopeID)
{
    int* pEnd = std::remove(std::begin(aSlots), std::end(aSlots), lRopeID);
    const int iRemoved = static_cast<int>(std::end(aSlots) - pEnd);
    std::fill(pEnd, std::end(aSlots), 0);
    return iRemoved;
}

// Moves the used slots to the front, keeping their order.
inline void PackRopeSlots(int (&aSlots)[MAX_ROPES_PER_TOOL])
{
    int* pEnd = std::stable_partition(std::begin(aSlots), std::end(aSlots), [](int id) { return id != 0; });
    std::fill(pEnd, std::end(aSlots), 0);
}
