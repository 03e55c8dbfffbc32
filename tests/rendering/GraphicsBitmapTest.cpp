// Bitmaps drawn placed, scaled, mirrored, turned and faded.
#include "rendering/GraphicsTestCanvas.h"

#include "platform/MessageFacade.h"
#include "rendering/Box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kvtest::CTestCanvas;

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// Two by two: red, green on top; blue, black below.
CBitmap Quadrants()
{
    wxImage image(2, 2);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 255, 0);
    image.SetRGB(0, 1, 0, 0, 255);
    image.SetRGB(1, 1, 0, 0, 0);
    return CBitmap::FromImage(image);
}

// One probe: a canvas pixel and the colour it should have.
struct Expect
{
    CPoint at;
    COLORREF colour;
};

TEST(GraphicsBitmap, DrawnScaledMirroredAndTurned)
{
    const CBitmap bmp = Quadrants();
    ASSERT_FALSE(bmp.IsEmpty());
    struct Case
    {
        const char* what;
        bool mirror;
        double angle;
        Expect checks[4];
    };
    // Drawn at (10, 10) as 40 x 40, turned about its centre; checked well inside each quadrant.
    const Case cases[] = {
        {"scaled", false, 0, {{{15, 15}, RED}, {{45, 15}, GREEN}, {{15, 45}, BLUE}, {{45, 45}, BLACK}}},
        {"mirrored in place", true, 0, {{{15, 15}, GREEN}, {{45, 15}, RED}, {{15, 45}, BLACK}, {{45, 45}, BLUE}}},
        {"turned 90 clockwise", false, 90, {{{15, 15}, BLUE}, {{45, 15}, RED}, {{15, 45}, BLACK}, {{45, 45}, GREEN}}},
        {"mirrored, then turned", true, 90, {{{15, 15}, BLACK}, {{45, 15}, GREEN}, {{15, 45}, BLUE}, {{45, 45}, RED}}},
    };
    for (const Case& c : cases)
    {
        CTestCanvas canvas(60, 60);
        canvas.Begin();
        // The turning centre is passed separately from the position: (30, 30) is 10 plus half of
        // 40 on both axes, so the turned square covers the same area.
        EXPECT_TRUE(canvas.G().DrawBitmap(&bmp, CPoint(10, 10), 40, 40, CPoint(30, 30), c.angle, c.mirror, 1.0));
        canvas.End();
        for (const Expect& e : c.checks)
            EXPECT_TRUE(canvas.Is(e.at.x, e.at.y, e.colour, 2)) << c.what << " at " << e.at.x << "," << e.at.y;
        // The drawing spans 10 to 50, so columns 5 and 52 lie just outside it on either side.
        EXPECT_TRUE(canvas.IsWhite(5, 30)) << c.what;
        EXPECT_TRUE(canvas.IsWhite(52, 30)) << c.what << ": nothing beyond the rectangle";
    }
}

TEST(GraphicsBitmap, OwnSizeOpacityAndBox)
{
    wxImage image(6, 4);
    image.SetRGB(wxRect(0, 0, 6, 4), 0, 0, 255);
    const CBitmap bmp = CBitmap::FromImage(image);

    CTestCanvas canvas(60, 60);
    canvas.Begin();
    // A width of 0 and a height of -1 both select the bitmap's own 6 x 4, covering columns 2 to 7
    // and rows 2 to 5. Hence (7, 5) is its last pixel, while (8, 5) and (3, 6) stay white.
    canvas.G().DrawBitmap(&bmp, CPoint(2, 2), 0, -1, CPoint(), 0, false, 1.0);   // its own size
    canvas.G().DrawBitmap(&bmp, CPoint(20, 2), 12, 8, CPoint(), 0, false, 0.5);
    // The box supplies the size, 30 x 10, and the point the position, so the last pixel is (39,
    // 49).
    const CBox box(0, 0, 30, 10);
    canvas.G().DrawBitmapInBox(&bmp, CPoint(10, 40), &box, CPoint(), 0, 1.0);
    canvas.End();
    EXPECT_TRUE(canvas.Is(7, 5, BLUE));
    EXPECT_TRUE(canvas.IsWhite(8, 5));
    EXPECT_TRUE(canvas.IsWhite(3, 6));
    // Red and green are halfway between 0 and 255, about 128; blue is 255 in both layers.
    EXPECT_TRUE(canvas.Is(25, 5, RGB(128, 128, 255), 2)) << "half-faded over white";
    EXPECT_TRUE(canvas.Is(39, 49, BLUE)) << "the box's size";
    EXPECT_TRUE(canvas.IsWhite(40, 45));
}

TEST(GraphicsBitmap, TransparentPixelsLeaveTheBackground)
{
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
    // The alpha channel must exist before SetAlpha. It starts opaque, so clearing columns 0 and 1
    // leaves 2 and 3 solid.
    image.InitAlpha();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            image.SetAlpha(x, y, 0);
    const CBitmap bmp = CBitmap::FromImage(image);
    EXPECT_EQ(bmp.GetPixelARGB(0, 0) >> 24, 0u);
    // GetPixelARGB puts alpha in the top byte and red next, unlike a COLORREF, which has red
    // lowest.
    EXPECT_EQ(bmp.GetPixelARGB(3, 0), 0xFFFF0000u);
    CTestCanvas canvas(40, 40);
    canvas.Begin();
    // Enlarged ten times, the transparent half ends at column 20; the probes at 5 and 35 keep
    // clear of that seam, where scaling may blend.
    canvas.G().DrawBitmap(&bmp, CPoint(0, 0), 40, 40, CPoint(), 0, false, 1.0);
    canvas.End();
    EXPECT_TRUE(canvas.IsWhite(5, 20));
    EXPECT_TRUE(canvas.Is(35, 20, RED));
}

TEST(GraphicsBitmap, ResourcesThatAreNotThereDrawNothing)
{
    // Captures the reported message, so the test can tell a missing resource from some other
    // reason for returning false.
    CScopedMessageRecorder rec;
    CTestCanvas canvas(10, 10);
    canvas.Begin();
    EXPECT_FALSE(canvas.G().DrawPngResource(999999, CPoint(5, 5), true, 0, 1.0, 1.0));
    canvas.End();
    EXPECT_THAT(rec.LastText().utf8_string(), ::testing::HasSubstr("hRes is null."));
    EXPECT_EQ(canvas.CountInked(0, 0, 10, 10), 0);
}

}
