#pragma once
// The context menu's entries as a wxMenu: labels, separators, submenus, enable and check states.
#include "view/ViewMouseWindow.h"

#include <vector>

class wxMenu;

void FillContextMenu(wxMenu& menu, const std::vector<CViewMouseWindow::ContextMenuEntry>& entries);
