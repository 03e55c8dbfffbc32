#pragma once
// The workspace's road for a new item from the catalogue: the view's own drag start and drop, as
// a drag from a gear pane takes it. The program's gear-library requests answer StartDraggingNewTool
// and EndDragging with it (CGearLibraryServices); a process without windows drags nothing.
class CTool;
class CToskerView;

// Adds pTool to the view's document, selected, as a new item being dragged in; false when the
// view did not take it (it stays the caller's).
bool StartDraggingNewToolInView(CToskerView* pView, CTool* pTool);
// Ends any drag of the view (a cancel takes a new item back, a drop puts it down) and lets the
// workspace's mouse go.
void EndDraggingInView(CToskerView* pView, bool bCancel);
