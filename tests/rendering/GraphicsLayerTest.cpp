// Kept layers: a drawing made in a layer and copied onto the target leaves the very bytes the
// same drawing leaves when made on the target, with the window's offset, and a copy over a later
// drawing gives them back; a target that would not take an exact copy keeps no layer.
#include "rendering/DrawingLayer.h"
#include "rendering/GraphicsTestCanvas.h"

#include "rendering/Box.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kvtest;

namespace {

constexpr int kSize = 120;

std::vector<unsigned char> Bytes(cairo_t* cr)
{
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    const unsigned char* p = cairo_image_surface_get_data(s);
    return {p, p + static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s)};
}

// Edges at every angle, half-transparent fills and a curve: whatever is smoothed.
void DrawSome(CGraphics& g)
{
    g.Clear(RGB(255, 125, 125));
    g.DrawLine(CPoint(5, 7), CPoint(90, 61), RGB(20, 90, 200), 7, 1.0, LINE_STYLE_SOLID);
    g.DrawCircle(CPoint(60, 60), 41, RGB(0, 0, 0), 3, RGB(10, 200, 30), 0.4);
    CBox curve;
    curve.m_pt1 = CPoint(3, 100);
    curve.m_pt2 = CPoint(40, 20);
    curve.m_pt3 = CPoint(80, 110);
    curve.m_pt4 = CPoint(117, 30);
    g.DrawBezierCurve(curve, RGB(120, 60, 0), 9, true, 0.7);
}

}

TEST(GraphicsLayer, ADrawingInALayerLeavesTheBytesOfOneOnTheTarget)
{
    // The second offset is a window's place inside the surface its paint is handed: the context
    // is moved there and clipped to the window, as large as the target.
    for (const CPoint offset : {CPoint(0, 0), CPoint(7, 3)})
    {
        CTestCanvas direct(kSize, kSize);
        CTestCanvas layered(kSize, kSize);
        for (CTestCanvas* c : {&direct, &layered})
        {
            cairo_translate(c->Context(), offset.x, offset.y);
            cairo_rectangle(c->Context(), 0, 0, kSize - offset.x, kSize - offset.y);
            cairo_clip(c->Context());
            c->G().ResizeTarget(kSize - offset.x, kSize - offset.y);
        }
        direct.G().BeginDrawing();
        DrawSome(direct.G());
        direct.G().EndDrawing();

        CDrawingLayer layer;
        layered.G().BeginDrawing();
        ASSERT_TRUE(layered.G().CanKeepLayer());
        ASSERT_TRUE(layered.G().BeginLayer(&layer));
        EXPECT_FALSE(layered.G().CanKeepLayer());   // not one inside another
        DrawSome(layered.G());
        layered.G().EndLayer();
        layered.G().EndDrawing();
        ASSERT_FALSE(layer.IsEmpty());
        EXPECT_EQ(layer.GetSize(), CSize(kSize - offset.x, kSize - offset.y));
        EXPECT_TRUE(Bytes(layered.Context()) == Bytes(direct.Context())) << offset.x;

        // Drawn over, then the copy: the layer's bytes again.
        layered.G().BeginDrawing();
        layered.G().Clear(RGB(0, 0, 255));
        layered.G().CopyLayer(layer);
        layered.G().EndDrawing();
        EXPECT_TRUE(Bytes(layered.Context()) == Bytes(direct.Context())) << offset.x;
    }
}

TEST(GraphicsLayer, NoLayerWhereACopyWouldNotBeExact)
{
    struct Case
    {
        const char* sName;
        void (*fnSet)(cairo_t*);
    };
    const Case cases[] = {
        {"scaled", [](cairo_t* cr) { cairo_scale(cr, 2, 2); }},
        {"half a pixel off", [](cairo_t* cr) { cairo_translate(cr, 0.5, 0); }},
        {"turned", [](cairo_t* cr) { cairo_rotate(cr, 0.1); }},
        {"a display's scale",
         [](cairo_t* cr) { cairo_surface_set_device_scale(cairo_get_target(cr), 2, 2); }},
    };
    for (const Case& c : cases)
    {
        CTestCanvas canvas(kSize, kSize);
        c.fnSet(canvas.Context());
        CDrawingLayer layer;
        canvas.G().BeginDrawing();
        EXPECT_FALSE(canvas.G().CanKeepLayer()) << c.sName;
        EXPECT_FALSE(canvas.G().BeginLayer(&layer)) << c.sName;
        canvas.G().EndDrawing();
        EXPECT_TRUE(layer.IsEmpty()) << c.sName;
    }

    // Nor with no drawing open, nor while a clipping mask is applied.
    CTestCanvas canvas(kSize, kSize);
    EXPECT_FALSE(canvas.G().CanKeepLayer());
    canvas.G().BeginDrawing();
    const CPoint pts[4] = {CPoint(0, 0), CPoint(50, 0), CPoint(50, 50), CPoint(0, 50)};
    std::unique_ptr<CGeometricPath> pPath;
    canvas.G().CreateGeometricPath(pts, 4, &pPath);
    canvas.G().BeginClipping();
    canvas.G().CombineClippingPath(pPath.get(), COMBINE_MODE_UNION);
    canvas.G().ApplyClipping();
    EXPECT_FALSE(canvas.G().CanKeepLayer());
    canvas.G().EndClipping();
    EXPECT_TRUE(canvas.G().CanKeepLayer());
    canvas.G().EndDrawing();
}

// A layer left open when the drawing ends goes back to the target with it.
TEST(GraphicsLayer, EndingTheDrawingClosesAnOpenLayer)
{
    CTestCanvas direct(kSize, kSize);
    direct.G().BeginDrawing();
    DrawSome(direct.G());
    direct.G().EndDrawing();

    CTestCanvas canvas(kSize, kSize);
    CDrawingLayer layer;
    canvas.G().BeginDrawing();
    ASSERT_TRUE(canvas.G().BeginLayer(&layer));
    DrawSome(canvas.G());
    canvas.G().EndDrawing();
    EXPECT_FALSE(layer.IsEmpty());
    EXPECT_EQ(canvas.G().m_iErrorStatus, GRAPHICS_ERROR_NONE);
    EXPECT_TRUE(Bytes(canvas.Context()) == Bytes(direct.Context()));
}
