#pragma once
// The frame's command groups with their enable and check rules: forces, view toggles and zoom,
// arrange and align, and the tool commands. CFrameCommands asks the group that carries a
// command before its own lists.
#include <wx/string.h>

class CMainFrame;

struct CFrameCommandGroup
{
    bool (*fnCarries)(int iCommand);
    bool (*fnEnabled)(const CMainFrame& frame, int iCommand);
    bool (*fnChecked)(const CMainFrame& frame, int iCommand);
    void (*fnRun)(CMainFrame& frame, int iCommand);
};

// The group that carries the command, or null.
const CFrameCommandGroup* FindFrameCommandGroup(int iCommand);

// Each group's table (its own file).
const CFrameCommandGroup& GetForcesCommandGroup();
const CFrameCommandGroup& GetViewCommandGroup();
const CFrameCommandGroup& GetArrangeCommandGroup();
const CFrameCommandGroup& GetToolCommandGroup();

// The safety factor's text read as a plain decimal number: blanks, an optional sign, digits
// with one optional point; what follows is ignored, and a text that does not begin with such a
// number (among them "nan", "inf" and hexadecimal) gives 0.
double ParseSafetyFactorText(const wxString& sText);
