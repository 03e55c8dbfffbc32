// The drawing cycle, the error status, targets, image placement and bitmaps from image bytes.
#include "rendering/GraphicsTestCanvas.h"

#include "platform/MessageFacade.h"
#include "rendering/ImageFileCodec.h"

#include <gmock/gmock.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using kvtest::CTestCanvas;
using ::testing::HasSubstr;

// Encodes a picture of one colour as PNG bytes in memory, giving the tests valid input without any
// file.
std::vector<unsigned char> PngOf(int w, int h, COLORREF c)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), GetRValue(c), GetGValue(c), GetBValue(c));
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(EncodeImage(image, IMAGE_TYPE_PNG, &bytes));
    return bytes;
}

TEST(GraphicsCycle, SecondBeginWithFlagResetsStatusAndCallerWithoutBeginningAgain)
{
    CTestCanvas canvas(10, 10);
    CGraphics& g = canvas.G();
    g.BeginDrawing();
    g.PostHresultError(CAIRO_STATUS_NO_MEMORY);
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_OUT_OF_MEMORY);

    // With the flag passed, a begin inside an open drawing is allowed: it sets the flag, clears
    // the error status and records the new caller, while the drawing stays open.
    bool bAlready = false;
    // The BeginDrawing call must stay on the line directly after this one, because its recorded
    // line is compared with this number. Even a comment between them would break the test.
    const int iSecondLine = __LINE__ + 1;
    g.BeginDrawing(&bAlready);
    EXPECT_TRUE(bAlready);
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_NONE);
    EXPECT_EQ(g.m_oDrawingCaller.Line(), iSecondLine);
    EXPECT_TRUE(g.m_bDrawingBegun);

    g.BeginDrawing();   // reported, record only
    EXPECT_TRUE(g.m_bDrawingBegun);
    // Begins do not nest: one end closes the drawing although begin was called three times.
    g.EndDrawing();
    EXPECT_FALSE(g.m_bDrawingBegun);
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_NONE);
}

TEST(GraphicsCycle, OneFailurePerDrawingKeepsTheFirstStatus)
{
    struct Case
    {
        cairo_status_t first;
        cairo_status_t second;
        int expected;
    };
    // The first report of a drawing decides the status and later ones are ignored. In the third
    // case a reported success already counts as GRAPHICS_ERROR_OTHER, so the memory failure after
    // it cannot change that.
    const Case cases[] = {
        {CAIRO_STATUS_NO_MEMORY, CAIRO_STATUS_INVALID_MATRIX, GRAPHICS_ERROR_OUT_OF_MEMORY},
        {CAIRO_STATUS_INVALID_MATRIX, CAIRO_STATUS_NO_MEMORY, GRAPHICS_ERROR_OTHER},
        {CAIRO_STATUS_SUCCESS, CAIRO_STATUS_NO_MEMORY, GRAPHICS_ERROR_OTHER},   // a needless call still counts
    };
    for (const Case& c : cases)
    {
        CTestCanvas canvas(4, 4);
        CGraphics& g = canvas.G();
        g.BeginDrawing();
        g.PostHresultError(c.first);
        g.PostHresultError(c.second);
        EXPECT_EQ(g.m_iErrorStatus, c.expected) << c.first;
        EXPECT_FALSE(g.Flush("after"));   // flushing stops after the first failure
        g.EndDrawing();
        EXPECT_EQ(g.m_iErrorStatus, c.expected) << "the status outlives the drawing";
    }
}

TEST(GraphicsCycle, EndWithoutBeginIsTheTargetsFailureToo)
{
    CTestCanvas canvas(4, 4);
    // Ending without a begin sets an error status in CGraphics but must not reach the cairo
    // context, whose errors are permanent.
    canvas.G().EndDrawing();
    EXPECT_EQ(canvas.G().m_iErrorStatus, GRAPHICS_ERROR_OTHER);
    EXPECT_EQ(cairo_status(canvas.Context()), CAIRO_STATUS_SUCCESS) << "the window's context is left sound";
}

TEST(GraphicsCycle, FailedCairoCallIsSeenAtTheNextFlush)
{
    CTestCanvas canvas(4, 4);
    CGraphics& g = canvas.G();
    g.BeginDrawing();
    EXPECT_TRUE(g.Flush("before"));
    cairo_matrix_t singular;
    // A matrix of zeros cannot be inverted, so cairo_transform puts the context into a lasting
    // error state. No CGraphics call has failed yet; the line drawn next is what discovers it.
    cairo_matrix_init(&singular, 0, 0, 0, 0, 0, 0);
    cairo_transform(canvas.Context(), &singular);   // puts the context in error, as a failed call would
    EXPECT_FALSE(g.DrawLine(CPoint(0, 0), CPoint(3, 3), 0, 1, 1.0, LINE_STYLE_SOLID));
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_OTHER);
    g.EndDrawing();
}

TEST(GraphicsCycle, WithoutTargetOrWindowContextNothingIsDrawn)
{
    // Having no target is not an error: the size is (0, 0), resizing has no effect and drawing
    // returns false, but the status stays GRAPHICS_ERROR_NONE.
    CGraphics none;
    EXPECT_FALSE(none.m_pRenderTarget);
    none.ResizeTarget(100, 100);
    EXPECT_EQ(none.GetTargetSize(), CSize(0, 0));
    none.BeginDrawing();
    none.Clear(0);
    EXPECT_FALSE(none.DrawLine(CPoint(0, 0), CPoint(5, 5), 0, 1, 1.0, LINE_STYLE_SOLID));
    none.EndDrawing();
    EXPECT_EQ(none.m_iErrorStatus, GRAPHICS_ERROR_NONE);

    CGraphics windowGone;
    // There is a target here but no window context. The size comes from the right and bottom
    // edges, 300 x 200, not from the 290 x 180 between the edges. Size and resizing work without a
    // context; flushing fails.
    windowGone.Initialize(CRect(10, 20, 300, 200), true);
    EXPECT_EQ(windowGone.GetTargetSize(), CSize(300, 200)) << "as large as the rectangle's far edges";
    windowGone.ResizeTarget(40, 30);
    EXPECT_EQ(windowGone.GetTargetSize(), CSize(40, 30));
    windowGone.BeginDrawing();
    EXPECT_FALSE(windowGone.Flush("no context"));
    windowGone.EndDrawing();
}

TEST(GraphicsCycle, AnglesThatAreNoNumberLeaveTheWindowsContextSound)
{
    CTestCanvas canvas(20, 20);
    const CBitmap bmp = CBitmap::FromImage(wxImage(2, 2));
    // A NaN that got into a cairo matrix would leave the window's context in error, and everything
    // drawn on it afterwards would be lost. The three calls may skip their drawing, so what counts
    // is that the flush and both statuses stay good.
    canvas.Begin();
    canvas.G().DrawTextG("x", CPoint(2, 2), 10, FONT_WEIGHT_NORMAL, NAN, 0, ALIGNMENT_LEFT, nullptr, nullptr, false, "Arial");
    canvas.G().DrawBitmap(&bmp, CPoint(0, 0), 4, 4, CPoint(2, 2), NAN, false, 1.0);
    canvas.G().DrawEllipse(CEllipse{NAN, 5, 3, 3}, 0, 1, 0, 1.0, LINE_STYLE_SOLID);
    EXPECT_TRUE(canvas.G().Flush("after"));
    canvas.End();
    EXPECT_EQ(canvas.G().m_iErrorStatus, GRAPHICS_ERROR_NONE);
    EXPECT_EQ(cairo_status(canvas.Context()), CAIRO_STATUS_SUCCESS);
}

TEST(GraphicsCycle, CallersTransformIsTheOriginAndIsGivenBack)
{
    CTestCanvas canvas(40, 40);
    // Set before the drawing begins, so it must act as the drawing's origin: column 3, row 1 of
    // the drawing lands on canvas pixel (23, 11). EndDrawing has to hand back the same offset.
    cairo_translate(canvas.Context(), 20, 10);   // as a window drawn inside a larger surface
    cairo_matrix_t before;
    cairo_get_matrix(canvas.Context(), &before);
    canvas.Begin();
    canvas.G().DrawRectangle(1, 1, 4, 4, RGB(255, 0, 0), 0);
    canvas.End();
    cairo_matrix_t after;
    cairo_get_matrix(canvas.Context(), &after);
    EXPECT_EQ(after.x0, before.x0);
    EXPECT_EQ(after.y0, before.y0);
    EXPECT_TRUE(canvas.Is(20 + 3, 10 + 1, RGB(255, 0, 0)));   // the right edge, column 3 of the drawing
}

TEST(GraphicsCycle, ImageTopLeft)
{
    struct Case
    {
        CPoint centre;
        int w, h;
        double angle;
        CPoint expected;
    };
    // At angle 0 half of 5 is 2.5, rounded to 3, so 100 - 3 = 97. At 90 the half is the integer 2:
    // the box runs from 98 to 103 and its centre 100.5 rounds to 101. Turning about (101, 101)
    // moves the corner (98, 98) to (104, 98) and (103, 103) to (99, 103), so the top left is (99,
    // 98).
    const Case cases[] = {
        {{100, 100}, 5, 5, 0, {97, 97}},       // halves away from zero at angle 0
        {{100, 100}, 4, 6, 0, {98, 97}},
        {{100, 100}, 5, 5, 90, {99, 98}},      // integer halves, then turned about its rounded centre
        {{100, 100}, 20, 10, 90, {95, 90}},    // the turned box's bounding rectangle
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGraphics::GetImageTopLeft(c.centre, c.w, c.h, c.angle), c.expected) << c.w << "x" << c.h << " at " << c.angle;
}

TEST(GraphicsCycle, StrokeStylesForTheThreeLineStylesOnly)
{
    CGraphics g;
    for (int style : {LINE_STYLE_SOLID, LINE_STYLE_DOTTED, LINE_STYLE_DASHED})
    {
        std::unique_ptr<CStrokeStyle> s = g.GetID2D1StrokeStyle(style);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->m_cap, CAIRO_LINE_CAP_ROUND);
        EXPECT_EQ(s->m_enumDash, style);
    }
    // Numbers outside the three styles, above or below, give a null pointer, so callers must test
    // the result.
    EXPECT_FALSE(g.GetID2D1StrokeStyle(3));
    EXPECT_FALSE(g.GetID2D1StrokeStyle(-1));
}

TEST(GraphicsCycle, BitmapFromImageBytes)
{
    CScopedMessageRecorder rec;
    CGraphics g;
    const std::vector<unsigned char> png = PngOf(7, 3, RGB(0, 128, 255));
    CBitmap bmp;
    // Neither -1 can be a real size, so leftovers would be noticed.
    int w = -1, h = -1;
    ASSERT_TRUE(g.CreateD2dFromImageData(png.data(), png.size(), &bmp, &w, &h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 3);
    // The far corner of the 7 x 3 picture, so rows and columns cannot be swapped unnoticed. The
    // bytes are alpha FF, red 00, green 80 (128) and blue FF.
    EXPECT_EQ(bmp.GetPixelARGB(6, 2), 0xFF0080FFu);

    // The out bitmap must be empty: a filled one is refused, not overwritten.
    EXPECT_FALSE(g.CreateD2dFromImageData(png.data(), png.size(), &bmp, &w, &h));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("*ppBitmap is not null."));
}

TEST(GraphicsCycle, BadImageBytes)
{
    CGraphics g;
    {
        // No image at all: recorded only, nothing shown.
        CScopedMessageRecorder rec;
        const unsigned char junk[] = "this is not a picture";
        CBitmap bmp;
        int w = -1;
        // The height pointer may be null. On failure the width is set to 0, not left at -1, and
        // the bitmap stays empty.
        EXPECT_FALSE(g.CreateD2dFromImageData(junk, sizeof junk, &bmp, &w, nullptr));
        EXPECT_EQ(w, 0);
        EXPECT_TRUE(bmp.IsEmpty());
        EXPECT_TRUE(rec.shown.empty());
    }
    {
        // A sound header over damaged data: the decoder refuses it, and the user is told once.
        CScopedMessageRecorder rec;
        std::vector<unsigned char> png = PngOf(8, 8, 0);
        // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size
        // readable and break off 7 bytes into the next chunk. The failure therefore comes from
        // decoding, not from recognising the format.
        png.resize(40);
        CBitmap bmp;
        EXPECT_FALSE(g.CreateD2dFromImageData(png.data(), png.size(), &bmp));
        // Fatal on a mismatch, because shown[0] is read next.
        ASSERT_EQ(rec.shown.size(), 1u);
        EXPECT_THAT(rec.shown[0].text.utf8_string(), HasSubstr("Unable to create image."));
    }
}

}
