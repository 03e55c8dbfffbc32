// CGraphics: drawing into a kept layer and copying one onto the target.
#include "rendering/DrawingLayer.h"
#include "rendering/Graphics.h"

#include <cmath>

namespace {
// A NaN is unequal to its own floor, so it counts as not whole and the pixel test below fails for
// it.
bool IsWhole(double d) { return d == std::floor(d); }
}

// True when one drawing unit is exactly one pixel and the drawing starts on a pixel boundary. An
// offset of 12.0 passes, 12.5 fails, and so does a target with a device scale of 2.
// DrawShadedPoint relies on this as well as the layers, since both copy images that must not be
// resampled.
bool CGraphics::DrawsInWholePixels() const
{
    cairo_t* cr = DrawingContext();
    if (!cr)
        return false;
    const cairo_matrix_t& m = m_baseMatrix;
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 || !IsWhole(m.x0) || !IsWhole(m.y0))
        return false;
    // The group target is the surface that drawing reaches now, so a pushed group's own device
    // offset is what gets tested.
    cairo_surface_t* pTarget = cairo_get_group_target(cr);
    double sx = 0, sy = 0, ox = 0, oy = 0;
    cairo_surface_get_device_scale(pTarget, &sx, &sy);
    cairo_surface_get_device_offset(pTarget, &ox, &oy);
    return sx == 1.0 && sy == 1.0 && IsWhole(ox) && IsWhole(oy);
}

// Layers do not nest, and none may start while a clipping layer is open, because EndLayer unwinds
// only the saves made on the layer's own context.
bool CGraphics::CanKeepLayer() const
{
    if (!DrawingContext() || m_bRenderingToFile || m_pOpenLayer || m_pClippingLayer)
        return false;
    // A copy is exact only pixel for pixel.
    const CSize size = GetTargetSize();
    return DrawsInWholePixels() && size.cx > 0 && size.cy > 0;
}

// Starts a fresh layer and turns drawing to it until EndLayer. When it returns false the drawing
// context is unchanged and EndLayer must not be counted on to copy anything.
bool CGraphics::BeginLayer(CDrawingLayer* pLayer)
{
    if (!pLayer || !CanKeepLayer())
        return false;
    // Comes after the checks, so a refused call leaves the layer as it was.
    pLayer->Drop();
    cairo_t* cr = DrawingContext();
    const CSize size = GetTargetSize();
    // A layer of the target's own kind draws as the target would.
    cairo_surface_t* pTarget = cairo_get_group_target(cr);
    const cairo_surface_type_t type = cairo_surface_get_type(pTarget);
    const cairo_content_t content = cairo_surface_get_content(pTarget);
    // The surface is reused while size, surface type and content all match; going from 800x600 to
    // 801x600 makes a new one.
    if (pLayer->m_pSurface &&
        (pLayer->m_size != size || pLayer->m_targetType != type || pLayer->m_content != content))
    {
        cairo_surface_destroy(pLayer->m_pSurface);
        pLayer->m_pSurface = nullptr;
    }
    if (!pLayer->m_pSurface)
    {
        cairo_surface_t* pSurface = cairo_surface_create_similar(pTarget, content, size.cx, size.cy);
        // Cairo reports failure through an error surface, not a null pointer, so even a failed
        // surface has to be destroyed.
        if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pSurface);
            return false;
        }
        // The four fields are set together and only on success, since later calls compare them to
        // decide whether m_pSurface still fits.
        pLayer->m_pSurface = pSurface;
        pLayer->m_size = size;
        pLayer->m_targetType = type;
        pLayer->m_content = content;
    }
    cairo_t* pLayerContext = cairo_create(pLayer->m_pSurface);
    if (cairo_status(pLayerContext) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(pLayerContext);
        return false;
    }
    // Nothing of the drawing before shows through.
    cairo_set_operator(pLayerContext, CAIRO_OPERATOR_CLEAR);
    // Needed because a reused surface still carries its last drawing. DrawIntoLayer then sets the
    // operator back to OVER.
    cairo_paint(pLayerContext);
    DrawIntoLayer(pLayer, cr, pLayerContext);
    return true;
}

// Shared by BeginLayer and ReopenLayer: remembers the target's context and base matrix for
// EndLayer, then puts the layer's in their place.
void CGraphics::DrawIntoLayer(CDrawingLayer* pLayer, cairo_t* pTarget, cairo_t* pLayerContext)
{
    m_pOpenLayer = pLayer;
    m_pLayerTargetContext = pTarget;
    m_layerTargetMatrix = m_baseMatrix;
    // The layer's pixels are the drawing's units, as the target's are after its own offset.
    m_pDrawingContext = pLayerContext;
    // With an identity base, unit (10, 20) is layer pixel (10, 20). If the target's base is offset
    // by 30 across, CopyLayer's use of that matrix brings it to 40.
    cairo_identity_matrix(pLayerContext);
    cairo_get_matrix(pLayerContext, &m_baseMatrix);
    // Undone by EndLayer. A clip set before this save, as in ReopenLayer, is outside it and
    // outlasts it.
    cairo_save(pLayerContext);
    cairo_set_antialias(pLayerContext, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(pLayerContext, CAIRO_OPERATOR_OVER);
    // The cached visible area belongs to the other context and must be worked out anew, here and
    // again in EndLayer.
    m_bVisibleAreaKnown = false;
}

void CGraphics::EndLayer()
{
    if (!m_pOpenLayer)
        return;
    cairo_t* pLayerContext = m_pDrawingContext;
    // A clipping layer still open on this context has its own save on top, so it is unwound first.
    if (m_pClippingLayer == pLayerContext)
    {
        cairo_restore(pLayerContext);
        m_pClippingLayer = nullptr;
    }
    // Read before the context is destroyed; a cairo error sticks, so this one check covers
    // everything drawn into the layer.
    const cairo_status_t status = cairo_status(pLayerContext);
    cairo_restore(pLayerContext);
    cairo_destroy(pLayerContext);
    CDrawingLayer* pLayer = m_pOpenLayer;
    m_pOpenLayer = nullptr;
    // The target must be back in place before CopyLayer, which draws on the current context.
    m_pDrawingContext = m_pLayerTargetContext;
    m_pLayerTargetContext = nullptr;
    m_baseMatrix = m_layerTargetMatrix;
    m_bVisibleAreaKnown = false;
    cairo_surface_flush(pLayer->m_pSurface);
    // After a failed drawing the layer is not marked held and nothing is copied to the target.
    if (status != CAIRO_STATUS_SUCCESS)
    {
        PostHresultError(status);
        return;
    }
    pLayer->m_bHeld = true;
    CopyLayer(*pLayer);
}

void CGraphics::CopyLayer(const CDrawingLayer& layer)
{
    cairo_t* cr = DrawingContext();
    if (!cr || layer.IsEmpty())
        return;
    cairo_save(cr);
    cairo_set_matrix(cr, &m_baseMatrix);
    cairo_rectangle(cr, 0, 0, layer.m_size.cx, layer.m_size.cy);
    // The SOURCE operator also clears wherever the source has no pixels, so without this clip the
    // paint would wipe the target beyond the layer.
    cairo_clip(cr);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, layer.m_pSurface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Redraws part of a held layer. Unlike BeginLayer it clears nothing: the earlier pixels inside
// rArea stay beneath whatever is drawn next. EndLayer then copies the whole layer, not just the
// area.
bool CGraphics::ReopenLayer(CDrawingLayer* pLayer, const CRect& rArea)
{
    if (!pLayer || pLayer->IsEmpty() || !pLayer->m_pSurface || rArea.IsRectEmpty() || !CanKeepLayer())
        return false;
    cairo_t* cr = DrawingContext();
    cairo_surface_t* pTarget = cairo_get_group_target(cr);
    // A layer that no longer matches is refused, not recreated, as a new surface would lack the
    // pixels outside rArea.
    if (pLayer->m_size != GetTargetSize() || pLayer->m_targetType != cairo_surface_get_type(pTarget) ||
        pLayer->m_content != cairo_surface_get_content(pTarget))
        return false;
    cairo_t* pLayerContext = cairo_create(pLayer->m_pSurface);
    if (cairo_status(pLayerContext) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(pLayerContext);
        return false;
    }
    // The clip stays for the whole drawing: a clip of whole pixels leaves every pixel inside it
    // as the drawing without it gives, and those outside as they were.
    cairo_rectangle(pLayerContext, rArea.left, rArea.top, rArea.Width(), rArea.Height());
    cairo_clip(pLayerContext);
    // Not held again until EndLayer finds the redraw succeeded.
    pLayer->m_bHeld = false;
    DrawIntoLayer(pLayer, cr, pLayerContext);
    return true;
}

// Sends drawing to a recording surface, which keeps the operations without pixels, so that
// EndMeasuring can tell which area they mark. Refused while a drawing or another measurement is
// under way.
bool CGraphics::BeginMeasuring(const CRect& rBounds)
{
    if (m_bDrawingBegun || m_pMeasuringSurface || rBounds.IsRectEmpty())
        return false;
    const cairo_rectangle_t extents{double(rBounds.left), double(rBounds.top), double(rBounds.Width()),
                                    double(rBounds.Height())};
    cairo_surface_t* pSurface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(pSurface);
    // A context made on a failed surface is itself in error, so this check covers both.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(cr);
        cairo_surface_destroy(pSurface);
        return false;
    }
    m_pMeasuringSurface = pSurface;
    m_rMeasuringBounds = rBounds;
    // Cleared so that EndMeasuring sees only errors raised during the measurement.
    m_iErrorStatus = GRAPHICS_ERROR_NONE;
    m_bDrawingBegun = true;
    m_pDrawingContext = cr;
    m_bVisibleAreaKnown = false;
    cairo_save(cr);
    cairo_get_matrix(cr, &m_baseMatrix);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return true;
}

// Returns an empty rectangle when nothing was marked, but the full bounds when anything failed, so
// a failure never gives too small an area.
CRect CGraphics::EndMeasuring()
{
    if (!m_pMeasuringSurface)
        return CRect();
    cairo_t* cr = m_pDrawingContext;
    if (m_pClippingLayer == cr)
    {
        cairo_restore(cr);
        m_pClippingLayer = nullptr;
    }
    // Both states must be read here: the context is destroyed next and m_iErrorStatus is reset
    // further down.
    const bool bFailed = cairo_status(cr) != CAIRO_STATUS_SUCCESS || m_iErrorStatus != GRAPHICS_ERROR_NONE;
    cairo_restore(cr);
    cairo_destroy(cr);
    m_pDrawingContext = nullptr;
    m_bDrawingBegun = false;
    m_bVisibleAreaKnown = false;
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(m_pMeasuringSurface, &x, &y, &w, &h);
    const bool bSurfaceFailed = cairo_surface_status(m_pMeasuringSurface) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_pMeasuringSurface);
    m_pMeasuringSurface = nullptr;
    m_iErrorStatus = GRAPHICS_ERROR_NONE;
    if (bFailed || bSurfaceFailed)
        return m_rMeasuringBounds;
    if (w <= 0 || h <= 0)
        return CRect();
    // Smoothed edges reach into the pixels the extents end in.
    CRect r(static_cast<int>(std::floor(x)) - 1, static_cast<int>(std::floor(y)) - 1,
            static_cast<int>(std::ceil(x + w)) + 1, static_cast<int>(std::ceil(y + h)) + 1);
    CRect within;
    // Ink from x = 10.3 with width 5.4 gives left 10 - 1 = 9 and right 16 + 1 = 17, then cut to
    // the bounds asked for.
    within.IntersectRect(r, m_rMeasuringBounds);
    return within;
}
