#pragma once
// A drawing layer whose window target paints into an image surface of the test's own, as a
// window's paint would hand over its context, with pixel readers for the checks.
#include "rendering/Graphics.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

namespace kvtest {

// Straight (not premultiplied) 0xAARRGGBB of one pixel of an ARGB32 surface.
inline std::uint32_t SurfacePixel(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    const unsigned a = p >> 24;
    auto un = [a](unsigned c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Whether an opaque pixel has the colour, each channel within the tolerance.
inline bool IsColour(std::uint32_t argb, COLORREF c, int tolerance = 0)
{
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return (argb >> 24) == 0xFF && near((argb >> 16) & 0xFF, GetRValue(c)) && near((argb >> 8) & 0xFF, GetGValue(c)) &&
           near(argb & 0xFF, GetBValue(c));
}

class CTestCanvas
{
public:
    CTestCanvas(int w, int h)
        : m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), m_pContext(cairo_create(m_pSurface))
    {
        m_graphics.Initialize(CRect(0, 0, w, h), false);
        m_graphics.SetWindowContext(m_pContext);
    }
    ~CTestCanvas()
    {
        m_graphics.SetWindowContext(nullptr);
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    CTestCanvas(const CTestCanvas&) = delete;
    CTestCanvas& operator=(const CTestCanvas&) = delete;

    // Opens a drawing on a white background.
    void Begin()
    {
        m_graphics.BeginDrawing();
        m_graphics.Clear(RGB(255, 255, 255));
    }
    void End() { m_graphics.EndDrawing(); }

    std::uint32_t Pixel(int x, int y) const { return SurfacePixel(m_pSurface, x, y); }
    bool Is(int x, int y, COLORREF c, int tolerance = 0) const { return IsColour(Pixel(x, y), c, tolerance); }
    bool IsWhite(int x, int y) const { return Is(x, y, RGB(255, 255, 255)); }
    // Pixels of the rectangle [x0, x1) x [y0, y1) that are not white.
    int CountInked(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += IsWhite(x, y) ? 0 : 1;
        return n;
    }

    CGraphics& G() { return m_graphics; }
    cairo_t* Context() const { return m_pContext; }

private:
    cairo_surface_t* m_pSurface;
    cairo_t* m_pContext;
    CGraphics m_graphics;
};

}
