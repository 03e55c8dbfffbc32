#pragma once
// The rig the drag tests drag in: the 3:1 haul of tools/scenes, and what is dragged in it.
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

}
