// CGraphics: drawing into a kept layer and copying one onto the target.
#include "rendering/DrawingLayer.h"
#include "rendering/Graphics.h"

#include <cmath>

namespace {
bool IsWhole(double d) { return d == std::floor(d); }
}

bool CGraphics::CanKeepLayer() const
{
    cairo_t* cr = DrawingContext();
    if (!cr || m_bRenderingToFile || m_pOpenLayer || m_pClippingLayer)
        return false;
    // A copy is exact only pixel for pixel: no scaling or turning on the way, and an offset of
    // whole pixels.
    const cairo_matrix_t& m = m_baseMatrix;
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 || !IsWhole(m.x0) || !IsWhole(m.y0))
        return false;
    cairo_surface_t* pTarget = cairo_get_group_target(cr);
    double sx = 0, sy = 0, ox = 0, oy = 0;
    cairo_surface_get_device_scale(pTarget, &sx, &sy);
    cairo_surface_get_device_offset(pTarget, &ox, &oy);
    const CSize size = GetTargetSize();
    return sx == 1.0 && sy == 1.0 && IsWhole(ox) && IsWhole(oy) && size.cx > 0 && size.cy > 0;
}

bool CGraphics::BeginLayer(CDrawingLayer* pLayer)
{
    if (!pLayer || !CanKeepLayer())
        return false;
    pLayer->Drop();
    cairo_t* cr = DrawingContext();
    const CSize size = GetTargetSize();
    // A layer of the target's own kind draws as the target would.
    cairo_surface_t* pTarget = cairo_get_group_target(cr);
    const cairo_surface_type_t type = cairo_surface_get_type(pTarget);
    const cairo_content_t content = cairo_surface_get_content(pTarget);
    if (pLayer->m_pSurface &&
        (pLayer->m_size != size || pLayer->m_targetType != type || pLayer->m_content != content))
    {
        cairo_surface_destroy(pLayer->m_pSurface);
        pLayer->m_pSurface = nullptr;
    }
    if (!pLayer->m_pSurface)
    {
        cairo_surface_t* pSurface = cairo_surface_create_similar(pTarget, content, size.cx, size.cy);
        if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pSurface);
            return false;
        }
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
    cairo_paint(pLayerContext);
    m_pOpenLayer = pLayer;
    m_pLayerTargetContext = cr;
    m_layerTargetMatrix = m_baseMatrix;
    // The layer's pixels are the drawing's units, as the target's are after its own offset.
    m_pDrawingContext = pLayerContext;
    cairo_identity_matrix(pLayerContext);
    cairo_get_matrix(pLayerContext, &m_baseMatrix);
    cairo_save(pLayerContext);
    cairo_set_antialias(pLayerContext, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(pLayerContext, CAIRO_OPERATOR_OVER);
    m_bVisibleAreaKnown = false;
    return true;
}

void CGraphics::EndLayer()
{
    if (!m_pOpenLayer)
        return;
    cairo_t* pLayerContext = m_pDrawingContext;
    if (m_pClippingLayer == pLayerContext)
    {
        cairo_restore(pLayerContext);
        m_pClippingLayer = nullptr;
    }
    const cairo_status_t status = cairo_status(pLayerContext);
    cairo_restore(pLayerContext);
    cairo_destroy(pLayerContext);
    CDrawingLayer* pLayer = m_pOpenLayer;
    m_pOpenLayer = nullptr;
    m_pDrawingContext = m_pLayerTargetContext;
    m_pLayerTargetContext = nullptr;
    m_baseMatrix = m_layerTargetMatrix;
    m_bVisibleAreaKnown = false;
    cairo_surface_flush(pLayer->m_pSurface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        PostHresultError(status, "CGraphics::EndLayer");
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
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, layer.m_pSurface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}
