#pragma once
// Named switches of the item calls that take several, so that a call reads as what it asks for:
// GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true}) rather than a row of bool
// literals. A switch left out is off.

// Where and how CTool::GetRotatedBox gives the item's box.
struct BoxPlace
{
    bool bClient = false;         // in client pixels; else in workspace units
    bool bRelative = false;       // relative to the item's position; else at it
    bool bBoundingRect = false;   // the axis-aligned rectangle round the turned box
};

// The handles of a selection frame that CTool::HitTestHandles tests and DrawSelectionFrame draws.
struct HandleSet
{
    bool bCorners = false;         // the four corners
    bool bWidthHandles = false;    // the middles of the left and right edges
    bool bHeightHandles = false;   // the middles of the top and bottom edges
    bool bRotate = false;          // the rotation zones outside the corners
    bool bStick = false;           // with bRotate, the stick rotator above the top edge
};

// How CTool::Unlink undoes links.
struct UnlinkOptions
{
    bool bOffset = false;         // moves this item aside afterwards
    bool bSkipSelected = false;   // keeps the links to selected items
    bool bOnlyLocked = false;     // undoes only the links to locked items
};

// What CItemDocument::AutoSortTools does besides sorting.
struct SortOptions
{
    bool bForce = false;                  // sorts even with automatic arranging off
    bool bRefreshSelectionPane = false;   // the Selection pane shows the new order
    bool bSaveUndo = false;               // a changed order makes an undo point
};
