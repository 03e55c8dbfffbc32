#pragma once
// The two places CGraphics draws to. The window target draws into the cairo context that the
// window hands over while it paints (on GTK the native context of its graphics context); it holds
// no window itself, so the core carries it and tests drive it with a context of their own. The
// file target is an image surface in memory that is written to a file at the end.
#include "platform/Types.h"

#include <cairo.h>

class CWindowTarget
{
public:
    explicit CWindowTarget(CSize size) : m_size(size) {}
    ~CWindowTarget() { SetContext(nullptr); }
    CWindowTarget(const CWindowTarget&) = delete;
    CWindowTarget& operator=(const CWindowTarget&) = delete;

    void Resize(CSize size) { m_size = size; }
    CSize GetSize() const { return m_size; }

    // The window's context for one paint; null when the paint is over. The target keeps a
    // reference while it holds one.
    void SetContext(cairo_t* pContext)
    {
        if (pContext)
            cairo_reference(pContext);
        if (m_pContext)
            cairo_destroy(m_pContext);
        m_pContext = pContext;
    }
    cairo_t* GetContext() const { return m_pContext; }

private:
    CSize m_size;
    cairo_t* m_pContext = nullptr;
};

// A drawing context over an image surface, both owned.
class CFileTarget
{
public:
    // The surface must be an image surface; the target takes its reference.
    explicit CFileTarget(cairo_surface_t* pSurface) : m_pSurface(pSurface), m_pContext(cairo_create(pSurface)) {}
    ~CFileTarget()
    {
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    CFileTarget(const CFileTarget&) = delete;
    CFileTarget& operator=(const CFileTarget&) = delete;

    bool IsOk() const { return cairo_status(m_pContext) == CAIRO_STATUS_SUCCESS; }
    cairo_t* GetContext() const { return m_pContext; }
    cairo_surface_t* GetSurface() const { return m_pSurface; }
    CSize GetSize() const
    {
        return {cairo_image_surface_get_width(m_pSurface), cairo_image_surface_get_height(m_pSurface)};
    }

private:
    cairo_surface_t* m_pSurface;
    cairo_t* m_pContext;
};
