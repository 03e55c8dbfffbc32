#pragma once
// Knot pictures are drawn in one rope colour and recoloured to the colour of the rope they sit
// on: each pixel's shade in the source channel becomes the same shade of the new colour.
#include "platform/Types.h"

#include <wx/image.h>

// The rope kinds own the rope colours (a dark and a light value for each); they install their
// lookup here, and knots take the light value (shade 1.0).
using RopeColorExtractor = COLORREF (*)(int eColor, double dShade, int* piRed, int* piGreen, int* piBlue);
void SetRopeColorExtractor(RopeColorExtractor pExtractor);
RopeColorExtractor GetRopeColorExtractor();

// The channel a knot picture drawn in eOldColor keeps its shades in: 0 blue, 1 green, 2 red.
// Colours other than Dark Blue, Green and Red are reported and read the blue channel.
int GetKnotSourceChannel(int eOldColor);

// Rewrites every pixel from its shade v in the source channel: each new component is
// int(C / 255 * v), truncated; alpha stays.
void RecolorKnotImage(wxImage& image, int iSourceChannel, COLORREF crNew);

// A colour code of an old file in today's colours; false (and Green) for a code not in the table.
bool LookUpOldRopeColor(int iCode, int* peColor);
