#pragma once
// The plain gear item hand-built test and benchmark systems are made of: a 20 x 20 item whose
// centre is at (x, y), taking round rope at that centre.
#include "document/ToskerDoc.h"
#include "items/Tool.h"

inline CTool* AddCentredGear(CToskerDoc& doc, const wxString& sName, double x, double y, double dWeight, bool bAnchor)
{
    CTool* p = new CTool();
    doc.AddTool(p, false);
    p->m_sName = sName;
    p->m_iImageWidth = 20;
    p->m_iImageHeight = 20;
    p->UpdateMainImageBox();
    p->m_ptPosition.Set(x - 10, y - 10);
    p->m_iRopesTo = ROPESTYLE_ROUND;
    p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
    p->m_uiRopeAttribs = RCA_SINGLE_POINT;
    p->m_ptSingleRopePoint = CPoint(10, 10);
    p->m_dWeight = dWeight;
    p->m_bIsAnchor = bAnchor;
    return p;
}
