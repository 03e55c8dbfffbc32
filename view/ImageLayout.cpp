/*
 * Works out image sizes and print positions by plain arithmetic, with no state kept between calls.
 * A print quality becomes a size command, that command a zoom percent, and the zoom a pixel size;
 * the finished image is then placed on the page. Unusable input gives zeros or an empty rectangle,
 * which callers must test for.
 */
#include "view/ImageLayout.h"

#include "foundation/ToskerMath.h"
#include "rendering/ImageFiles.h"

#include <algorithm>

CRenderedImageSize GetRenderedImageSize(int iExtentWidth, int iExtentHeight, int iZoomPercent, bool bTransparent,
                                        bool bShowGrid)
{
    CRenderedImageSize r;
    if (iExtentWidth < 1 || iExtentHeight < 1 || iZoomPercent < 1)
        return r;
    int w = CToskerMath::RoundToInt(CToskerMath::Round(iExtentWidth * iZoomPercent / 100.0, 1.0));
    int h = CToskerMath::RoundToInt(CToskerMath::Round(iExtentHeight * iZoomPercent / 100.0, 1.0));
    // A small extent can round away: 3 units at 10 % come to 0.3, so 0, and the result stays all
    // zero.
    if (w < 1 || h < 1)
        return r;
    const int iMaxSide = bTransparent ? MAX_TRANSPARENT_IMAGE_SIDE : MAX_RENDERED_IMAGE_SIDE;
    CToskerGraphics::GetLimitedDimensions(iMaxSide, iMaxSide, &w, &h);
    // Taken from the limited width before the grid is added: an extent of 10000 at 100 % limited
    // to 6000 reports 60.
    r.iZoomPercent = static_cast<int>(CToskerMath::Round(static_cast<double>(w) / iExtentWidth * 100.0, 1.0));
    if (bShowGrid)
    {
        // The grid line on the extent's right and bottom edge is as wide as one unit.
        const int t = CToskerMath::RoundToInt(CToskerMath::Round(r.iZoomPercent / 100.0, 1.0));
        w += t;
        h += t;
    }
    r.iWidth = w;
    r.iHeight = h;
    return r;
}

int GetImageZoomFromSizeCommand(int iSize)
{
    switch (iSize)
    {
    case 34011: return 50;
    case 34010: return 100;
    case 34007: return 800;
    default: return 0;
    }
}

int GetSizeCommandFromPrintQuality(int iQuality)
{
    switch (iQuality)
    {
    case 0: return 34007;
    case 1: return 34010;
    case 2: return 34011;
    default: return 0;
    }
}

double GetPrintFraction(int iPrintSize)
{
    switch (iPrintSize)
    {
    case 0: return 0.8;
    case 1: return 0.6;
    case 2: return 0.3;
    default: return 0.0;
    }
}

CRect GetPrintTargetRect(const CPrintPageGeometry& page, int iImageWidth, int iImageHeight, double dFraction)
{
    if (iImageWidth < 1 || iImageHeight < 1 || dFraction <= 0.0)
        return CRect();
    // The paper less twice the offset of the printable area on each axis.
    const int iOffsetX = std::max(0, -page.rcPaper.left);
    const int iOffsetY = std::max(0, -page.rcPaper.top);
    const int pw = page.rcPaper.Width() - 2 * iOffsetX;
    const int ph = page.rcPaper.Height() - 2 * iOffsetY;
    if (pw < 1 || ph < 1)
        return CRect();
    // The smaller scale wins, so neither side passes its fraction. With pw 2400, ph 3150, an image
    // of 960 x 600 and 0.8, the scales are 2.0 and 4.2; 2.0 gives 1920 x 1200 at left 240, top
    // 975.
    const double s = std::min(pw * dFraction / iImageWidth, ph * dFraction / iImageHeight);
    const int w = static_cast<int>(s * iImageWidth);
    const int h = static_cast<int>(s * iImageHeight);
    const int left = (pw - w) / 2;
    const int top = (ph - h) / 2;
    return CRect(left, top, left + w, top + h);
}
