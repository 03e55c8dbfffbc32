#pragma once
// The arithmetic of workspace images and prints: the rendered image's size within the caps, and
// where the image lands on a printed page.
#include "platform/Types.h"
#include "view/ImageServices.h"

// Rendered images stay within these sides (the smaller ones while the background is left
// transparent); the area cap is MAX_RENDERED_IMAGE_PIXELS.
constexpr int MAX_RENDERED_IMAGE_SIDE = 6000;
constexpr int MAX_TRANSPARENT_IMAGE_SIDE = 3000;

struct CRenderedImageSize
{
    int iWidth = 0;
    int iHeight = 0;
    int iZoomPercent = 0;   // the zoom actually used
};

// The image of an extent (workspace units) at a zoom percent: scaled, limited by the caps,
// and with the grid shown grown by one grid line's width so the edge lines stay inside.
CRenderedImageSize GetRenderedImageSize(int iExtentWidth, int iExtentHeight, int iZoomPercent, bool bTransparent,
                                        bool bShowGrid);

// The zoom percent of a size command; 0 for a value that names none.
int GetImageZoomFromSizeCommand(int iSize);
// The size command of a print quality, 0 for a value outside 0..2.
int GetSizeCommandFromPrintQuality(int iQuality);
// The fraction of the page a print size fills; 0 for a value outside 0..2.
double GetPrintFraction(int iPrintSize);

// The image's rectangle on the printable area: its aspect kept, filling the fraction in the
// tighter direction, centred on a page whose margins count as equal on both sides.
CRect GetPrintTargetRect(const CPrintPageGeometry& page, int iImageWidth, int iImageHeight, double dFraction);
