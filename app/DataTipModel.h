#pragma once
// The rules of the data tip, a tooltip-like popup of text lines that opens when the mouse has
// rested at a point: when it arms, when it shows, where it goes, and what hides it. The popup
// window only carries these out.
#include "platform/Types.h"

#include <wx/string.h>

#include <vector>

class CDataTipModel
{
public:
    // Milliseconds before a tip opens, shared by every tip: 500 at start; the gear importer sets 100.
    static int s_nShowDelay;

    std::vector<wxString> m_lines;
    CSize m_szSurround{2, 2};   // the owners set 4 by 4
    bool m_bOn = false;
    bool m_bArmed = false;
    bool m_bShown = false;
    CPoint m_ptTip;      // screen
    CPoint m_ptCursor;   // screen

    // Arms the show timer for a point inside the parent's client area (ptClient in client
    // coordinates, ptScreen the same point on the screen, ptCursor the cursor); false when the
    // tip is off or the point lies outside.
    bool SetTipPoint(CPoint ptClient, CSize sizeClient, CPoint ptScreen, CPoint ptCursor);
    // The show timer fired with the cursor at ptCursor: whether the tip is to show now.
    bool OnShowTimer(CPoint ptCursor);
    // Where it shows: the text size widened 4 a side and 2 above and below, 22 below the point,
    // moved left by its own width when it would pass the screen's right edge.
    CRect GetTipRect(CSize sizeText, int iScreenWidth) const;
    // The cursor moved over or near the tip: whether it left the surround, which hides the tip.
    bool HasLeftSurround(CPoint ptCursor) const;
    void Hide();
};
