// Documents (.tqf) from damaged bytes: read as File Open reads them, and when the read succeeds,
// used as an opened document is: geometry, extents, a paint, the sides of the midline the force
// queries ask about, and a save.
#include "FuzzWorld.h"

#include "document/ToskerDoc.h"
#include "item_kinds/RopeDrawingPaint.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "rendering/Graphics.h"
#include "view/ToskerView.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace {

// Takes one input through load, geometry, extents, paint and save, all on the one document and
// view that live as long as the process. Everything after the load hangs on its result, so a
// refused input goes straight to the final emptying. The paint goes to an off-screen cairo image
// of this size.
constexpr int kPaintSize = 160;

void Paint(CToskerDoc& doc, CToskerView& view)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPaintSize, kPaintSize);
    cairo_t* pContext = cairo_create(pSurface);
    CGraphics& g = view.m_oGraphics;
    g.Initialize(CRect(0, 0, kPaintSize, kPaintSize), false);
    g.SetWindowContext(pContext);
    g.BeginDrawing();
    g.Clear(RGB(255, 255, 255));
    PaintDocumentItems(&doc);
    g.EndDrawing();
    // The graphics object belongs to the view and outlives this call, so it lets go of the context
    // before cairo destroys it.
    g.SetWindowContext(nullptr);
    cairo_destroy(pContext);
    cairo_surface_destroy(pSurface);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CToskerDoc& doc = kvfuzz::FreshDocument();
    CToskerView& view = kvfuzz::View();
    bool bRead = false;
    {
        CMemFile file(pData, nSize);
        CArchive ar(&file, CArchive::load);
        doc.sSerializingDescription = "Loading";
        // The result is kept outside the block, so archive and file are gone before the document
        // is used.
        bRead = doc.ReadFromArchive(ar);
    }
    if (bRead)
    {
        for (CTool* p : doc.GetTools())
        {
            // Geometry comes first, since the midline queries, the extents and the paint below
            // work on the refreshed items.
            p->RefreshGeometry(true);
            for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
                if (p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
                    p->IsPointBelowMidline(p->GetLinkspotClientPoint(i));
        }
        CRect r;
        doc.GetRectExtremes(
            &r, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bIncludeLinked = true, .bIncludeLocked = true},
            nullptr);
        GetDocumentItemsExtent(&doc);
        Paint(doc, view);
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        doc.sSerializingDescription = "Saving";
        doc.Serialize(ar);
        ar.Close();
    }
    // Runs after a failed read too, so items from a broken file do not stay in the shared
    // document.
    doc.DeleteAllTools();
    return 0;
}
