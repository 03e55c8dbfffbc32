#pragma once
// The context menu's entries as a wxMenu: labels, separators, submenus, enable and check states.
// Menu item ids must stay below 0x7fff, which the command ids do not: each item gets an id of its
// own, and the table maps it back to its command.
#include "view/ViewMouseWindow.h"

#include <map>
#include <vector>

class wxMenu;

// Fills the menu; *pCommands maps each item's menu id to its command.
void FillContextMenu(wxMenu& menu, const std::vector<CViewMouseWindow::ContextMenuEntry>& entries,
                     std::map<int, int>* pCommands);
