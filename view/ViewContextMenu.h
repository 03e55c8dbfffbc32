#pragma once
// The workspace's context menu as data: the entries for what was right-clicked, with their
// enable and check states, built from the document's selection, the recently selected item, the
// clipboard and the frame's options. The view shows the result through its window and hands the
// chosen command on.
#include "platform/Types.h"
#include "view/ViewMouseWindow.h"

#include <vector>

class CFrameOptions;
class CToskerDoc;

using ContextMenu = std::vector<CViewMouseWindow::ContextMenuEntry>;

struct CContextMenuInputs
{
    CToskerDoc* pDoc = nullptr;
    const CFrameOptions* pOptions = nullptr;   // may be null: every option reads as off
    bool bGearOnClipboard = false;
    CPoint ptClient;                          // where the click was, for the rope's segment
};

// The menu for the recently selected item, or the workspace menu without one. Separators only
// stand between groups: none leads, none trails and none follows another.
ContextMenu BuildContextMenu(const CContextMenuInputs& in);
