/*
 * Works out pane widths, check marks, floating counts and the window's corner from the arguments
 * alone. No state is shared, so the functions can be called in any order.
 */
#include "app/PaneLayout.h"

#include "app/CommandIds.h"

#include <cmath>

// At 144 dpi this gives 180 * 144 / 96 = 270.
int GetStandardPaneWidth(int iDpiX) { return static_cast<int>(std::lround(180.0 * iDpiX / 96.0)); }

int GetSidePaneWidth(int iDpiX) { return static_cast<int>(std::lround(240.0 * iDpiX / 96.0)); }

bool IsPaneCommandChecked(int iCommand, bool bVisible, bool bAutoHidden)
{
    if (iCommand == ID_PANE_SELECTION)
        return bVisible;
    return bVisible || bAutoHidden;
}

int CountFloatingPanes(const FloatingPanes& f)
{
    return int(f.bMessageBar) + int(f.bStatusBar) + int(f.bFolders) + int(f.bIcons) + int(f.bProperties) +
           int(f.bSelection);
}

wxString GetFloatingPanesRecord(int iCount)
{
    if (iCount < 1)
        return wxString();
    return wxString::Format("Resetting pane positions due to %d floating pane%s.", iCount, iCount == 1 ? "" : "s");
}

CPoint GetMainWindowPosition(const CRect& rcWorkArea, int cx, int cy, bool bTopLeft)
{
    if (bTopLeft)
        return CPoint(rcWorkArea.left, rcWorkArea.top);
    // Right 1920, bottom 1040 and a size of 800 by 600 give (1120, 440).
    return CPoint(rcWorkArea.right - cx, rcWorkArea.bottom - cy);
}
