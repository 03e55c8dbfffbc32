#pragma once
// The ribbon's own pictograms, drawn in code on a 16-unit grid so that one drawing serves the
// small and the large button and any screen scale.
#include <wx/image.h>

// Whether the command has a pictogram of its own.
bool HasRibbonPictogram(int iCommand);
// The command's pictogram, iPixels square with a transparent ground; an invalid image when the
// command has none.
wxImage DrawRibbonPictogram(int iCommand, int iPixels);
