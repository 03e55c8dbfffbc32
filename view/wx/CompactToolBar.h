#pragma once
// A pane's toolbar with its buttons drawn close together (the Snippets pane uses it). GTK pads
// each button of a toolbar to more than twice its 16-pixel picture, so a pane of the standard
// width (180 pixels) would hide its last buttons behind the toolbar's overflow arrow, where a
// user does not look for them.
class wxToolBar;

// Call before Realize(). Elsewhere than on GTK nothing changes.
void MakeToolBarCompact(wxToolBar* pToolBar);
