#pragma once
// Stand-in pictures for the ribbon until its own picture strips exist: stock pictures where the
// desktop has a fitting one, otherwise a small drawn tile with the command's initials.
#include <wx/bitmap.h>

wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize);
// The program's icon for the frame.
wxBitmap GetProgramIconBitmap();
