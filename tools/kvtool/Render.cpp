// kvtool render: a document drawn into a PNG file the way the workspace paints it, framed on its
// items with a small margin.
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "item_kinds/RopeDrawingPaint.h"
#include "rendering/Graphics.h"
#include "view/ToskerView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvtool {

namespace {
constexpr int MIN_RENDER_ZOOM = 10;
constexpr int MAX_RENDER_ZOOM = 800;
constexpr int RENDER_MARGIN = 20;   // workspace units round the items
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
    pView->m_oScaling.m_dZoomScaling = 1.0;
    pView->m_oScaling.m_iScrolledOffset_X = 0;
    pView->m_oScaling.m_iScrolledOffset_Y = 0;
    pDoc->m_iZoomPercent = 100;
    CRect r = GetDocumentItemsExtent(pDoc);
    if (r.right <= r.left || r.bottom <= r.top)
        r = CRect(0, 0, 100, 100);
    const int x0 = std::max(0, r.left - RENDER_MARGIN);
    const int y0 = std::max(0, r.top - RENDER_MARGIN);
    const double z = lZoom / 100.0;
    const int w = static_cast<int>(std::ceil((r.right + RENDER_MARGIN - x0) * z));
    const int h = static_cast<int>(std::ceil((r.bottom + RENDER_MARGIN - y0) * z));

    pDoc->m_iZoomPercent = static_cast<int>(lZoom);
    pView->m_oScaling.m_dZoomScaling = z;
    pView->m_oScaling.m_iScrolledOffset_X = x0;
    pView->m_oScaling.m_iScrolledOffset_Y = y0;
    for (CTool* p : pDoc->vTools)
        p->RefreshGeometry(true);

    CGraphics& g = pView->m_oGraphics;
    if (!g.StartRenderingToFile(args[1], w, h))
    {
        std::fprintf(stderr, "kvtool: cannot render %d x %d into %s\n", w, h, args[1].utf8_str().data());
        return 1;
    }
    pView->m_bRenderingWorkspaceToFile = true;
    pView->m_iRenderingToFileWidth = w;
    pView->m_iRenderingToFileHeight = h;
    g.BeginDrawing("kvtool render");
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
