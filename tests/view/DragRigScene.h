#pragma once
// The rig the drag tests drag in: the 3:1 haul of tools/scenes, what is dragged in it, and where a
// press takes an item of it alone.
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "rendering/Box.h"
#include "view/ToskerView.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/tokenzr.h>

namespace kvtest {

enum class Dragged { Pulley, Bender, RopeEnd };

// For a rope end the pulling end is left free (the hand taken away), so that the rope ends in its
// own tail there.
inline wxString RigScene(Dragged what)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
    wxString sScene;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&sScene));
    if (what != Dragged::RopeEnd)
        return sScene;
    wxString sOut;
    for (wxString sLine : wxSplit(sScene, '\n', 0))
    {
        if (sLine.StartsWith("gear hand"))
            continue;
        if (sLine.StartsWith("rope "))
            sLine.Replace(" hand", "");
        sOut += sLine + "\n";
    }
    return sOut;
}

// A point of the item where a press takes it alone (not the rope running through it), searched
// outward from its centre; the centre when there is none.
inline CPoint PlainPointOn(CToskerView& view, CToskerDoc& doc, const CTool* pItem, bool* pbFound = nullptr)
{
    CBox box;
    pItem->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    const CPoint c = box.GetCenter();
    const int iIndex = doc.GetIndexFromID(pItem->m_lID, false, false);
    for (int dy = 0; dy <= r.Height() / 2; dy += 2)
        for (int dx = 0; dx <= r.Width() / 2; dx += 2)
            for (const CPoint pt : {CPoint(c.x + dx, c.y + dy), CPoint(c.x - dx, c.y - dy)})
            {
                bool bAmbiguous = false;
                if (view.HitTest(pt, -1, false, nullptr, false, &bAmbiguous, nullptr) == iIndex && !bAmbiguous)
                {
                    if (pbFound)
                        *pbFound = true;
                    return pt;
                }
            }
    if (pbFound)
        *pbFound = false;
    return c;
}

}
