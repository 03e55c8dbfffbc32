#pragma once
// A frame, document and view with no window for the annotation kinds, remembered styles in memory,
// and an image surface the view's drawing layer paints into, with pixel readers for the checks.
#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "items/ItemTestWorld.h"
#include "platform/Settings.h"
#include "rendering/GraphicsTestCanvas.h"
#include "support/TestFolders.h"

#include <cairo.h>

#include <string>

namespace kvtest {

struct AnnotationWorld : ItemTestWorld
{
    AnnotationWorld()
    {
        GetDebugLog().SetFile(wxString::FromUTF8(logDir.File("debug.log")));
        // The default icon and the icons of the annotation kinds, by their type ids.
        for (unsigned id : {515u, 148u, 152u, 153u, 157u, 211u, 277u})
            resources.Add(id, EncodeImage(MakeImage(32, 32, 0, 0, static_cast<unsigned char>(id)), wxBITMAP_TYPE_BMP));
    }
    ~AnnotationWorld() { GetDebugLog() = CDebugLog(); }

    // Whether a report with the text went to the debug log (technical texts go only there).
    bool Logged(const std::string& sText) const
    {
        return ReadFileBytes(logDir.File("debug.log")).find(sText) != std::string::npos;
    }
    std::string Log() const { return ReadFileBytes(logDir.File("debug.log")); }

    // A new item taken into the document, built after the styles of the test are stored.
    template <class T>
    T* Make()
    {
        T* p = new T();
        doc.AddTool(p, false);
        return p;
    }
    // Places the item so that its box's top-left corner is at (x, y) in workspace units.
    static void PlaceAt(CTool* p, double x, double y) { p->m_ptPosition.Set(x, y); }

    int Setting(const char* pszKey, int iMissing = -12345) { return settings.Store().GetInt("Settings", pszKey, iMissing); }
    void Store(const char* pszKey, int iValue) { settings.Store().SetInt("Settings", pszKey, iValue); }

    // The zoom of the document and of the view together, as the view keeps them.
    void Zoom(int iPercent)
    {
        doc.m_iZoomPercent = iPercent;
        view.m_oScaling.m_dZoomScaling = iPercent / 100.0;
    }

    TempDir logDir;
    ScopedItemResources resources;
    CScopedMemorySettings settings;
};

// The view's drawing layer painting into an image surface of its own, as a window's paint would.
class ViewCanvas
{
public:
    ViewCanvas(CToskerView& view, int w, int h, COLORREF crBackground = RGB(255, 255, 255))
        : m_view(view), m_crBackground(crBackground), m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          m_pContext(cairo_create(m_pSurface))
    {
        m_view.m_oGraphics.Initialize(CRect(0, 0, w, h), false);
        m_view.m_oGraphics.SetWindowContext(m_pContext);
        m_view.m_oGraphics.BeginDrawing();
        m_view.m_oGraphics.Clear(crBackground);
    }
    ~ViewCanvas()
    {
        End();
        m_view.m_oGraphics.SetWindowContext(nullptr);
        cairo_destroy(m_pContext);
        cairo_surface_destroy(m_pSurface);
    }
    ViewCanvas(const ViewCanvas&) = delete;
    ViewCanvas& operator=(const ViewCanvas&) = delete;

    // Ends the drawing; pixels are read afterwards.
    void End()
    {
        if (m_view.m_oGraphics.m_bDrawingBegun)
            m_view.m_oGraphics.EndDrawing();
    }
    std::uint32_t Pixel(int x, int y) const { return SurfacePixel(m_pSurface, x, y); }
    bool Is(int x, int y, COLORREF c, int tolerance = 0) const { return IsColour(Pixel(x, y), c, tolerance); }
    bool IsBackground(int x, int y) const { return Is(x, y, m_crBackground); }
    // Pixels of [x0, x1) x [y0, y1) that are not the background.
    int CountInked(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += IsBackground(x, y) ? 0 : 1;
        return n;
    }
    bool WritePng(const std::string& path) const
    {
        cairo_surface_flush(m_pSurface);
        return cairo_surface_write_to_png(m_pSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    CToskerView& m_view;
    COLORREF m_crBackground;
    cairo_surface_t* m_pSurface;
    cairo_t* m_pContext;
};

}
