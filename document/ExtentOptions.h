#pragma once
// Named switches of CToskerDoc::GetRectExtremes, so that a call reads as what it takes in:
// GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr). A switch left
// out is off.

struct ExtentOptions
{
    bool bWorkspaceUnits = false;       // the rectangle in workspace units; else in client pixels
    bool bIncludeRopeBenders = false;   // round ropes' and hoses' bender points count too
    bool bSelectedOnly = false;         // only the selected items (and their tails' ropes)
    bool bIncludeLinked = false;        // with bSelectedOnly, what hangs on them through links too
    bool bIncludeLocked = false;        // locked items count too
};
