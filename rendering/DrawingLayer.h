#pragma once
// Pixels a drawing kept aside: what the target showed at one point of a paint, so that a later
// paint can begin from them instead of drawing the same things again. CGraphics draws into one
// (BeginLayer / EndLayer) and copies one onto its target (CopyLayer); its owner decides when
// the pixels still stand for what would be drawn.
#include "platform/Types.h"

#include <cairo.h>

class CDrawingLayer
{
public:
    CDrawingLayer() = default;
    ~CDrawingLayer()
    {
        if (m_pSurface)
            cairo_surface_destroy(m_pSurface);
    }
    CDrawingLayer(const CDrawingLayer&) = delete;
    CDrawingLayer& operator=(const CDrawingLayer&) = delete;

    // Whether the layer holds a drawing.
    bool IsEmpty() const { return !m_bHeld; }
    CSize GetSize() const { return m_size; }
    // The drawing is gone; the memory stays for the next one of the same size.
    void Drop() { m_bHeld = false; }

private:
    friend class CGraphics;
    cairo_surface_t* m_pSurface = nullptr;
    cairo_surface_type_t m_targetType = CAIRO_SURFACE_TYPE_IMAGE;
    cairo_content_t m_content = CAIRO_CONTENT_COLOR_ALPHA;
    CSize m_size;
    bool m_bHeld = false;
};
