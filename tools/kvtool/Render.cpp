// kvtool render: a document drawn into a PNG file the way the workspace paints it, framed with a
// small margin round everything drawn: the items, and what reaches past them (force and rope
// labels, arrowheads, the ends of thick ropes).
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "item_kinds/RopeDrawingPaint.h"
#include "rendering/Graphics.h"
#include "view/ToskerView.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kvtool {

namespace {
constexpr int MIN_RENDER_ZOOM = 10;
constexpr int MAX_RENDER_ZOOM = 800;
constexpr int RENDER_MARGIN = 20;   // workspace units round the items
// Room round the items in which labels are looked for, and the largest surface searched.
constexpr int INK_SEARCH_MARGIN = 300;
constexpr int MAX_INK_SEARCH_SIZE = 8000;

// The zoom and the scrolled corner of the view and the document together, every item's box after.
void SetScale(CToskerDoc* pDoc, CToskerView* pView, int iZoomPercent, int x0, int y0)
{
    pDoc->m_iZoomPercent = iZoomPercent;
    pView->m_oScaling.m_dZoomScaling = iZoomPercent / 100.0;
    pView->m_oScaling.m_iScrolledOffset_X = x0;
    pView->m_oScaling.m_iScrolledOffset_Y = y0;
    for (CTool* p : pDoc->GetTools())
        p->RefreshGeometry(true);
}

// The workspace rectangle holding every inked pixel of a paint at 100 % into a surface of its own
// with room round the items; the items' rectangle when nothing is inked.
CRect GetInkExtent(CToskerDoc* pDoc, CToskerView* pView, const CRect& rItems)
{
    const int x0 = std::max(0, rItems.left - INK_SEARCH_MARGIN);
    const int y0 = std::max(0, rItems.top - INK_SEARCH_MARGIN);
    const int w = std::min(rItems.right + INK_SEARCH_MARGIN - x0, MAX_INK_SEARCH_SIZE);
    const int h = std::min(rItems.bottom + INK_SEARCH_MARGIN - y0, MAX_INK_SEARCH_SIZE);
    // Painted as into the file, so that what files leave out is left out here too.
    pView->m_bRenderingWorkspaceToFile = true;
    pView->m_iRenderingToFileWidth = w;
    pView->m_iRenderingToFileHeight = h;
    SetScale(pDoc, pView, 100, x0, y0);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* pContext = cairo_create(pSurface);
    CGraphics& g = pView->m_oGraphics;
    g.Initialize(CRect(0, 0, w, h), false);
    g.SetWindowContext(pContext);
    g.BeginDrawing();
    g.Clear(RGB(255, 255, 255));
    PaintDocumentItems(pDoc);
    g.EndDrawing();
    g.SetWindowContext(nullptr);
    pView->m_bRenderingWorkspaceToFile = false;
    cairo_surface_flush(pSurface);

    CRect r(w, h, -1, -1);
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int iStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; pData && y < h; ++y)
    {
        const auto* pRow = reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::ptrdiff_t>(y) * iStride);
        for (int x = 0; x < w; ++x)
        {
            const std::uint32_t p = pRow[x];
            // The surface is opaque white under the paint: anything darker in a channel is ink.
            if (((p >> 16) & 0xFF) >= 250 && ((p >> 8) & 0xFF) >= 250 && (p & 0xFF) >= 250)
                continue;
            r.left = std::min<int>(r.left, x);
            r.top = std::min<int>(r.top, y);
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    }
    cairo_destroy(pContext);
    cairo_surface_destroy(pSurface);
    if (r.right < 0)
        return rItems;
    r.OffsetRect(x0, y0);
    return r;
}
}

int RunRender(const Args& args)
{
    if (args.size() != 2 && args.size() != 4)
        return 2;
    long lZoom = 100;
    if (args.size() == 4)
    {
        if (args[2] != "--zoom" || !args[3].ToLong(&lZoom) || lZoom < MIN_RENDER_ZOOM || lZoom > MAX_RENDER_ZOOM)
        {
            std::fprintf(stderr, "kvtool: --zoom takes a whole percent from %d to %d\n", MIN_RENDER_ZOOM,
                         MAX_RENDER_ZOOM);
            return 2;
        }
    }
    CToskerDoc* pDoc = GetDoc();
    CToskerView* pView = GetView();
    if (!pDoc || !pView || !pDoc->OnOpenDocument(args[0]))
        return 1;

    // Framed at 100 % first, in workspace units, then scaled.
    SetScale(pDoc, pView, 100, 0, 0);
    CRect r = GetDocumentItemsExtent(pDoc);
    if (r.right <= r.left || r.bottom <= r.top)
        r = CRect(0, 0, 100, 100);
    const CRect ink = GetInkExtent(pDoc, pView, r);
    r = CRect(std::min(r.left, ink.left), std::min(r.top, ink.top), std::max(r.right, ink.right),
              std::max(r.bottom, ink.bottom));
    const int x0 = std::max(0, r.left - RENDER_MARGIN);
    const int y0 = std::max(0, r.top - RENDER_MARGIN);
    const double z = lZoom / 100.0;
    const int w = static_cast<int>(std::ceil((r.right + RENDER_MARGIN - x0) * z));
    const int h = static_cast<int>(std::ceil((r.bottom + RENDER_MARGIN - y0) * z));

    pView->m_bRenderingWorkspaceToFile = true;
    pView->m_iRenderingToFileWidth = w;
    pView->m_iRenderingToFileHeight = h;
    SetScale(pDoc, pView, static_cast<int>(lZoom), x0, y0);

    CGraphics& g = pView->m_oGraphics;
    if (!g.StartRenderingToFile(args[1], w, h))
    {
        std::fprintf(stderr, "kvtool: cannot render %d x %d into %s\n", w, h, args[1].utf8_str().data());
        return 1;
    }
    g.BeginDrawing();
    g.Clear(RGB(255, 255, 255));
    PaintDocumentItems(pDoc);
    g.EndDrawing();
    pView->m_bRenderingWorkspaceToFile = false;
    if (!g.EndRenderingToFile() || g.m_iErrorStatus != GRAPHICS_ERROR_NONE)
        return 1;
    // Where the picture lies on the workspace, for callers that look for items in it.
    std::printf("frame %d %d size %d %d\n", x0, y0, w, h);
    return 0;
}

}
