// Rendering a drawing into an image file.
#include "rendering/GraphicsTestCanvas.h"

#include "rendering/Box.h"
#include "rendering/ImageFileCodec.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kvtest::CTestCanvas;

constexpr COLORREF RED = RGB(255, 0, 0);

// Renders a red square on white into the file; the layer's result.
bool RenderSquare(CGraphics& g, const std::string& file, int size = 40)
{
    // A refused start leaves no rendering open, so returning without an end call is correct.
    if (!g.StartRenderingToFile(wxString::FromUTF8(file), size, size))
        return false;
    g.BeginDrawing();
    g.Clear(RGB(255, 255, 255));
    g.DrawBox(CBox(10, 10, 20, 20), RED, 0, RED, 1.0, LINE_STYLE_SOLID);
    g.EndDrawing();
    // The file's success is known here and not earlier, so this result is what callers must check.
    return g.EndRenderingToFile();
}

// A decoding failure is recorded but does not stop the caller, which then gets whatever image the
// decoder left.
wxImage Decode(const std::string& bytes)
{
    wxImage image;
    EXPECT_EQ(DecodeImageBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &image),
              ImageDecodeResult::Ok);
    return image;
}

TEST(GraphicsFile, EachNameGetsDataOfItsKind)
{
    struct Case
    {
        const char* name;
        ImageType kind;
    };
    // The extension picks the format, in capitals or small letters.
    const Case cases[] = {
        {"a.png", IMAGE_TYPE_PNG}, {"b.PNG", IMAGE_TYPE_PNG}, {"c.jpg", IMAGE_TYPE_JPEG}, {"d.JPEG", IMAGE_TYPE_JPEG},
    };
    kvtest::TempDir dir;
    for (const Case& c : cases)
    {
        CGraphics g;
        ASSERT_TRUE(RenderSquare(g, dir.File(c.name))) << c.name;
        // A finished rendering clears both the flag and the file name, leaving the object ready
        // for another one.
        EXPECT_FALSE(g.m_bRenderingToFile);
        EXPECT_TRUE(g.m_sRenderingFilename.empty());
        const std::string bytes = kvtest::ReadFileBytes(dir.File(c.name));
        CImageFileHeader header;
        ASSERT_TRUE(ReadImageFileHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &header));
        // The kind is read from the bytes in the file, so data of one format under the other's
        // name would be caught.
        EXPECT_EQ(header.m_kind, c.kind) << c.name;
        const wxImage image = Decode(bytes);
        ASSERT_EQ(image.GetWidth(), 40);
        // JPEG is lossy, so the colours may be off by up to 4.
        EXPECT_NEAR(image.GetRed(20, 20), 255, 4);
        EXPECT_NEAR(image.GetGreen(20, 20), 0, 4);
        EXPECT_NEAR(image.GetGreen(5, 5), 255, 4);
    }
}

TEST(GraphicsFile, OnlyPngAndJpegNamesAreAcceptedAndTheWindowStaysCurrent)
{
    kvtest::TempDir dir;
    CTestCanvas canvas(20, 20);
    CGraphics& g = canvas.G();
    // The last extension decides, so "x.png.txt" is refused, as is a name without any.
    for (const char* name : {"x.bmp", "x.gif", "x", "x.png.txt"})
    {
        EXPECT_FALSE(g.StartRenderingToFile(wxString::FromUTF8(dir.File(name)), 10, 10)) << name;
        EXPECT_FALSE(g.m_bRenderingToFile);
    }
    // Drawing after the refusals must still reach the canvas; a half-started rendering would have
    // taken it over.
    canvas.Begin();
    g.DrawBox(CBox(0, 0, 20, 20), RED, 0, RED, 1.0, LINE_STYLE_SOLID);
    canvas.End();
    EXPECT_TRUE(canvas.Is(10, 10, RED));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(GraphicsFile, SizesBeyondThePixelBoundAreRefusedBeforeAllocating)
{
    kvtest::TempDir dir;
    CGraphics g;
    const struct
    {
        // The product of 100000 x 100000 is 10000000000, too large for 32 bits. Zero and negative
        // sides are refused. 40000 x 10 is a mere 400000 pixels, so the long side alone rules it
        // out, while 8000 x 8000 comes to 64 million pixels.
        int w, h;
    } sizes[] = {{100000, 100000}, {0, 10}, {10, -1}, {40000, 10}, {8000, 8000}};
    for (const auto& s : sizes)
    {
        EXPECT_FALSE(g.StartRenderingToFile(wxString::FromUTF8(dir.File("big.png")), s.w, s.h)) << s.w << "x" << s.h;
        EXPECT_FALSE(g.m_bRenderingToFile);
        // No target was created, so a refused size costs no memory.
        EXPECT_FALSE(g.m_pFileRenderTarget);
    }
}

TEST(GraphicsFile, AFailedDrawingWritesNothingAndKeepsTheOldFile)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("keep.png");
    kvtest::WriteFileBytes(file, "old contents");
    CGraphics g;
    ASSERT_TRUE(g.StartRenderingToFile(wxString::FromUTF8(file), 10, 10));
    g.BeginDrawing();
    // Simulates a failure in the middle of a drawing. The end then returns false and leaves the
    // existing file alone, yet the rendering is over and the status still names the cause.
    g.PostHresultError(CAIRO_STATUS_NO_MEMORY);
    g.EndDrawing();
    EXPECT_FALSE(g.EndRenderingToFile());
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_OUT_OF_MEMORY);
    EXPECT_FALSE(g.m_bRenderingToFile);
    EXPECT_EQ(kvtest::ReadFileBytes(file), "old contents");

    // A good rendering replaces it whole.
    CGraphics h;
    ASSERT_TRUE(RenderSquare(h, file));
    // A PNG file starts with one other byte followed by these three letters.
    EXPECT_EQ(kvtest::ReadFileBytes(file).substr(1, 3), "PNG");

    // A folder that does not exist: the failure shows in the status.
    CGraphics k;
    // Whichever step fails, the helper returns false and the reason can be read from the status.
    EXPECT_FALSE(RenderSquare(k, dir.File("missing/none.png")));
    EXPECT_EQ(k.m_iErrorStatus, GRAPHICS_ERROR_OTHER);
}

TEST(GraphicsFile, EndWithoutStart)
{
    CGraphics g;
    // With nothing started, ending fails and leaves the flag unset.
    EXPECT_FALSE(g.EndRenderingToFile());
    EXPECT_FALSE(g.m_bRenderingToFile);
}

TEST(GraphicsFile, TheFileTargetIsCurrentBetweenStartAndEnd)
{
    kvtest::TempDir dir;
    CTestCanvas canvas(20, 20);
    CGraphics& g = canvas.G();
    ASSERT_TRUE(g.StartRenderingToFile(wxString::FromUTF8(dir.File("f.png")), 30, 25));
    EXPECT_EQ(g.GetTargetSize(), CSize(30, 25));
    // Has no effect on either target: the file comes out 25 high and the window is still 20 x 20
    // afterwards.
    g.ResizeTarget(5, 5);   // addresses the window target, and not while rendering
    g.BeginDrawing();
    g.Clear(RED);
    g.EndDrawing();
    EXPECT_TRUE(g.EndRenderingToFile());
    EXPECT_EQ(g.GetTargetSize(), CSize(20, 20));
    // An alpha of 0 means the pixel was never painted, so the red Clear went to the file alone.
    EXPECT_EQ(canvas.Pixel(5, 5) >> 24, 0u) << "the window was not drawn on";
    EXPECT_EQ(Decode(kvtest::ReadFileBytes(dir.File("f.png"))).GetHeight(), 25);
}

}

// The picture kept in memory is the PNG file of the same drawing as read back: the same pixels,
// and an alpha channel only where some pixel is not opaque (anti-aliased edges on a transparent
// ground among them).
TEST(GraphicsFile, ARenderingInMemoryIsItsPngFileReadBack)
{
    struct Case
    {
        const char* name;
        bool bGround;
        double dOpacity;
        bool bAlpha;
    };
    // Half-transparent shapes on a white ground still give opaque pixels, so an alpha channel is
    // expected just in the case without a ground.
    const Case cases[] = {
        {"opaque", true, 1.0, false}, {"see-through on white", true, 0.5, false}, {"no ground", false, 0.5, true}};
    kvtest::TempDir dir;
    for (const Case& c : cases)
    {
        // Both renderings run this same function, so any difference in the pixels comes from the
        // way they end and not from the drawing.
        const auto draw = [&c](CGraphics& g) {
            g.BeginDrawing();
            if (c.bGround)
                g.Clear(RGB(255, 255, 255));
            g.DrawBox(CBox(7, 9, 23, 20), RED, 1, RGB(0, 0, 255), c.dOpacity, LINE_STYLE_SOLID);
            g.DrawEllipseInBox(CBox(24, 25, 37, 33), RGB(0, 128, 0), 1, RGB(0, 128, 0), c.dOpacity, LINE_STYLE_SOLID);
            g.EndDrawing();
        };
        CGraphics g;
        // With a width of 41 a row of RGB takes 123 bytes, not a multiple of four, so row padding
        // that slipped into the pixels would shift the later rows and show up.
        ASSERT_TRUE(g.StartRenderingToFile(wxString::FromUTF8(dir.File("a.png")), 41, 37)) << c.name;
        draw(g);
        ASSERT_TRUE(g.EndRenderingToFile()) << c.name;
        const wxImage fromFile = Decode(kvtest::ReadFileBytes(dir.File("a.png")));

        wxImage inMemory;
        // The same object is used again, which works because the file rendering has been ended.
        ASSERT_TRUE(g.StartRenderingToImage(41, 37)) << c.name;
        draw(g);
        ASSERT_TRUE(g.EndRenderingToImage(&inMemory)) << c.name;
        EXPECT_FALSE(g.m_bRenderingToFile);

        ASSERT_TRUE(inMemory.IsOk()) << c.name;
        // The sizes must match before the raw buffers are compared: std::equal checks no lengths
        // and would read past the end of a smaller image.
        ASSERT_EQ(inMemory.GetWidth(), fromFile.GetWidth()) << c.name;
        ASSERT_EQ(inMemory.GetHeight(), fromFile.GetHeight()) << c.name;
        EXPECT_EQ(fromFile.HasAlpha(), c.bAlpha) << c.name;
        EXPECT_EQ(inMemory.HasAlpha(), c.bAlpha) << c.name;
        // 41 x 37 = 1517 pixels, with three colour bytes each and one alpha byte where there is a
        // channel.
        const std::size_t nPixels = static_cast<std::size_t>(41) * 37;
        EXPECT_TRUE(std::equal(inMemory.GetData(), inMemory.GetData() + 3 * nPixels, fromFile.GetData())) << c.name;
        // Without an alpha channel GetAlpha returns null, so there is nothing to compare.
        if (c.bAlpha)
        {
            EXPECT_TRUE(std::equal(inMemory.GetAlpha(), inMemory.GetAlpha() + nPixels, fromFile.GetAlpha())) << c.name;
        }
    }
}

// Each rendering ends the way it began: the other end is refused and leaves it open.
TEST(GraphicsFile, ARenderingEndsOnlyTheWayItBegan)
{
    CGraphics g;
    wxImage image;
    // With no rendering open the call fails and leaves the image invalid.
    EXPECT_FALSE(g.EndRenderingToImage(&image));
    EXPECT_FALSE(image.IsOk());
    kvtest::TempDir dir;
    ASSERT_TRUE(g.StartRenderingToFile(wxString::FromUTF8(dir.File("a.png")), 10, 10));
    // The wrong end returns false without closing anything, which is why the matching end below
    // still succeeds.
    EXPECT_FALSE(g.EndRenderingToImage(&image));
    EXPECT_TRUE(g.EndRenderingToFile());

    // A rendering into memory writes no file of any name, wherever the program stands.
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process. It points at the temporary folder here so
    // that a file written under a relative name would land where the check below looks, and it is
    // set back before that folder is removed.
    std::filesystem::current_path(dir.File(""));
    ASSERT_TRUE(g.StartRenderingToImage(10, 10));
    EXPECT_FALSE(g.EndRenderingToFile());
    std::filesystem::current_path(previous);
    EXPECT_FALSE(std::filesystem::exists(dir.File("memory.image")));
    // The flag is also true for a rendering into memory, so it says that a rendering is open and
    // not which kind.
    EXPECT_TRUE(g.m_bRenderingToFile);
    EXPECT_TRUE(g.EndRenderingToImage(&image));
    EXPECT_TRUE(image.IsOk());
}
