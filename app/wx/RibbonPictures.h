#pragma once
// The pictures of the ribbon, its menus and the quick-access toolbar: the desktop's stock
// pictures where one fits, the shipped gear pictures for the insert galleries, and otherwise
// pictograms drawn by the program. A command with none of these gets a tile with its initials,
// and the tiles drawn are kept so that tests can tell which commands still lack a picture.
#include <wx/bitmap.h>

#include <vector>

enum class RibbonPictureSource
{
    Stock,       // the desktop's stock art
    Shipped,     // a picture shipped with the program: a gear picture or an item symbol
    Pictogram,   // drawn by the program
    Initials,    // the stand-in tile
};

RibbonPictureSource GetRibbonPictureSource(int iCommand);

// The command's picture, iSize pixels square at the screen's scale (at dScale when given), the
// tile naming sLabel when the command has no picture.
wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize);
wxBitmap GetRibbonPicture(int iCommand, const wxString& sLabel, int iSize, double dScale);
// The commands given an initials tile since the program started, each once.
std::vector<int> GetRibbonPictureFallbacks();

// The program's icon for the frame.
wxBitmap GetProgramIconBitmap();
