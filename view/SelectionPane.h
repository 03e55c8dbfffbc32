#pragma once
// The Selection pane as the rest of the program sees it. The pane's window derives from it;
// nothing else does, so with no pane every call is skipped by its callers.

class CSelectionPane
{
public:
    virtual ~CSelectionPane() = default;
    // Reloads the pane's list of the document's items, showing the row given (0 for none).
    virtual void UpdateItems(int iItemToShow) = 0;
};
