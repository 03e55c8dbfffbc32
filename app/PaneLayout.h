#pragma once
// The plain rules of the docking panes and the main window's place: the standard pane width, the
// pane commands' check marks, which panes count as floating when the frame closes, and where the
// window goes when its size is set.
#include "platform/Types.h"

#include <wx/string.h>

// 180 pixels at 96 dots per inch, scaled and rounded.
int GetStandardPaneWidth(int iDpiX);
// The width the side panes open at: 240 pixels at 96 dots per inch, scaled and rounded, so that
// the longest gear names ("Arrow (customizable)", two levels deep in the folder tree), the
// property names beside their values and every toolbar button fit.
int GetSidePaneWidth(int iDpiX);

// A pane command's check mark: a shown pane, or an auto-hidden one except the Selection pane's
// (command 34246).
bool IsPaneCommandChecked(int iCommand, bool bVisible, bool bAutoHidden);

// The windows ResetPanesIfAnyAreFloating looks at, and the record it writes; an empty text when
// none floats (the Snippets pane is not counted).
struct FloatingPanes
{
    bool bMessageBar = false;
    bool bStatusBar = false;
    bool bFolders = false;
    bool bIcons = false;
    bool bProperties = false;
    bool bSelection = false;
    bool bSnippets = false;
};
int CountFloatingPanes(const FloatingPanes& f);
wxString GetFloatingPanesRecord(int iCount);

// The window's top-left for a size: the work area's top-left with bTopLeft, else its bottom
// right less the size.
CPoint GetMainWindowPosition(const CRect& rcWorkArea, int cx, int cy, bool bTopLeft);
