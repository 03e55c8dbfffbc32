// Image kinds, pixel limits, bitmaps for panes and menus, PNG resources and writing image bytes.
#include "rendering/ImageTestFiles.h"

#include "platform/MessageFacade.h"
#include "rendering/DecodedPictures.h"
#include "rendering/ImageFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ::testing::HasSubstr;

// Name to kind and kind to extension are checked separately because they are not mirror images:
// "a.gif" gives IMAGE_TYPE_NONE, yet value 4 still has the extension "gif".
TEST(ImageFiles, KindsAndExtensions)
{
    struct Case
    {
        const char* name;
        ImageType kind;
    };
    // Case is ignored, both spellings of JPEG and TIFF count, and only a dot in the last path part
    // matters: in "dir.png/file" the dot belongs to the folder, so no kind is found.
    const Case cases[] = {
        {"a.bmp", IMAGE_TYPE_BMP},  {"a.JPEG", IMAGE_TYPE_JPEG}, {"a.jpg", IMAGE_TYPE_JPEG},
        {"a.Png", IMAGE_TYPE_PNG},  {"a.tiff", IMAGE_TYPE_TIFF}, {"a.TIF", IMAGE_TYPE_TIFF},
        {"a.gif", IMAGE_TYPE_NONE}, {"noext", IMAGE_TYPE_NONE},  {"dir.png/file", IMAGE_TYPE_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CToskerGraphics::GetImageTypeFromFilename(c.name), c.kind) << c.name;

    // The index is the numeric value of ImageType, so this table also pins the order of the
    // enumerators. Slot 0 is a filler, since the loop starts at 1.
    const char* exts[] = {"", "bmp", "jpg", "png", "gif", "tif"};
    for (int t = 1; t <= 5; ++t)
        EXPECT_EQ(CToskerGraphics::GetImageExtFromType(static_cast<ImageType>(t)), exts[t]);
    // Created after the valid lookups, so the count of two below stands for exactly the two bad
    // values, one message each.
    CScopedMessageRecorder rec;
    EXPECT_EQ(CToskerGraphics::GetImageExtFromType(IMAGE_TYPE_NONE), "");
    EXPECT_EQ(CToskerGraphics::GetImageExtFromType(static_cast<ImageType>(6)), "");
    EXPECT_EQ(rec.shown.size(), 2u);
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("Unknown image type"));
}

TEST(ImageFiles, LimitedDimensions)
{
    struct Case
    {
        int maxW, maxH, w, h;
        int expectW, expectH;
    };
    // Two rules act here: the box given by maxW and maxH, and a cap on the pixel count. In the
    // first row 6000x4000 fits the box but has 24,000,000 pixels; one step gives 5700x3800
    // (21,660,000), the next 5415x3610 (19,548,150), which is under the cap. In the second row the
    // width halves to 400 and the height follows to 300. The last row fits already and is not
    // enlarged.
    const Case cases[] = {
        {10000, 10000, 6000, 4000, 5415, 3610},   // shrunk by 5 % steps below 20,000,000 pixels
        {400, 400, 800, 600, 400, 300},
        {3000, 3000, 24000, 24000, 3000, 3000},
        {100, 100, 50, 20, 50, 20},
    };
    for (const Case& c : cases)
    {
        int w = c.w, h = c.h;
        CToskerGraphics::GetLimitedDimensions(c.maxW, c.maxH, &w, &h);
        EXPECT_EQ(w, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.expectH) << c.w << "x" << c.h;
    }
    // A product that wraps 32 bits (65536 x 65536 is 2^32) is still shrunk.
    int w = 65536, h = 65536;
    // The box is larger than the picture, so only the pixel cap can shrink it. A 32-bit product
    // would come out as 0 and seem small enough.
    CToskerGraphics::GetLimitedDimensions(100000, 100000, &w, &h);
    // Widened before multiplying, so that the check itself cannot overflow.
    EXPECT_LE(static_cast<long long>(w) * h, 20'000'000);
    EXPECT_EQ(w, h);

    CScopedMessageRecorder rec;
    struct Bad
    {
        int maxW, maxH, w, h;
        const char* text;
    };
    // Each row breaks one rule only, a zero width and then a zero maximum height, so the message
    // text shows which check refused it.
    const Bad bad[] = {
        {100, 100, 0, 10, "piWidth or piHeight are invalid"},
        {100, 0, 10, 10, "iMaxWidth or iMaxHeight are invalid"},
    };
    for (const Bad& b : bad)
    {
        int bw = b.w, bh = b.h;
        CToskerGraphics::GetLimitedDimensions(b.maxW, b.maxH, &bw, &bh);
        // Refused input leaves both dimensions as the caller passed them.
        EXPECT_EQ(bw, b.w);
        EXPECT_EQ(bh, b.h);
        EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr(b.text));
    }
    CToskerGraphics::GetLimitedDimensions(10, 10, nullptr, &h);
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("piWidth is null."));
}

TEST(ImageFiles, SizingAndCopyingBitmaps)
{
    CBitmap bmp = CBitmap::FromImage(kvtest::Quadrants(10, 20));
    // A zero width means "leave this side alone". The height grows from 20 to 50, so the border
    // between the colours moves from row 10 to row 25, and the probes near two opposite corners
    // stay well inside red and yellow.
    const CBox box = CToskerGraphics::SizeBitmap(&bmp, 0, 50);   // keeps the width
    EXPECT_EQ(box, CBox(0, 0, 10, 50));
    EXPECT_EQ(bmp.GetWidth(), 10);
    EXPECT_EQ(bmp.GetHeight(), 50);
    EXPECT_EQ(bmp.GetPixelARGB(1, 1), 0xFFFF0000u);
    EXPECT_EQ(bmp.GetPixelARGB(8, 48), 0xFFFFFF00u);

    CBitmap copy;
    CToskerGraphics::CopyBitmap(&bmp, &copy);
    // Resizing the source after the copy would show up in the copy if the two shared pixels.
    CToskerGraphics::SizeBitmap(&bmp, 3, 3);
    EXPECT_EQ(copy.GetWidth(), 10) << "the copy stands alone";
    EXPECT_EQ(copy.GetPixelARGB(8, 1), 0xFF00FF00u);

    CScopedMessageRecorder rec;
    CBitmap empty;
    CToskerGraphics::CopyBitmap(&empty, &copy);
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("pSource->m_hObject is zero."));
    EXPECT_EQ(copy.GetWidth(), 10) << "unchanged";
    EXPECT_EQ(CToskerGraphics::SizeBitmap(&empty, 5, 5), CBox(0, 0, 0, 0));
    CBitmap huge = CBitmap::FromImage(kvtest::Quadrants(4, 4));
    // When the resize fails, the returned box gives the size the bitmap still has, not the one
    // asked for.
    EXPECT_EQ(CToskerGraphics::SizeBitmap(&huge, 40000, 40000), CBox(0, 0, 4, 4));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("Error resizing a bitmap."));
}

TEST(ImageFiles, BlitCopiesPixelsAsTheyAre)
{
    wxImage image(2, 1);
    // The alpha channel has to exist before SetAlpha can be used. It starts out opaque, so only
    // pixel 0 becomes transparent and pixel 1 keeps 255.
    image.InitAlpha();
    image.SetRGB(0, 0, 0, 0, 255);
    image.SetAlpha(0, 0, 0);
    image.SetRGB(1, 0, 0, 0, 255);
    const CBitmap src = CBitmap::FromImage(image);
    CBitmap dest;
    ASSERT_TRUE(dest.Create(4, 4));
    cairo_t* cr = cairo_create(dest.GetSurface());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    // Drawn at (1, 2), the two source pixels land on (1, 2) and (2, 2), while (3, 2) lies just
    // outside and must stay red. Blending would leave the red visible under the transparent pixel,
    // with alpha 255 instead of 0.
    CToskerGraphics::DrawBitmap(cr, &src, CPoint(1, 2));
    cairo_destroy(cr);
    EXPECT_EQ(dest.GetPixelARGB(1, 2) >> 24, 0u) << "a transparent pixel replaces what was there";
    EXPECT_EQ(dest.GetPixelARGB(2, 2), 0xFF0000FFu);
    EXPECT_EQ(dest.GetPixelARGB(3, 2), 0xFFFF0000u);
}

TEST(ImageFiles, LoadingBitmaps)
{
    kvtest::TempDir dir;
    const std::string png = dir.File("pic.png");
    kvtest::WriteFileBytes(png, kvtest::AsString(kvtest::Encoded(kvtest::Quadrants(8, 6), IMAGE_TYPE_PNG)));
    const std::string junk = dir.File("junk.png");
    kvtest::WriteFileBytes(junk, "not a picture at all");

    CScopedMessageRecorder rec;
    CBitmap bmp;
    // bmp is reused through the whole test on purpose: the failed load that follows has to find a
    // picture in it to clear.
    ASSERT_TRUE(CToskerGraphics::LoadBitmapFromImageFile(&bmp, wxString::FromUTF8(png), IMAGE_TYPE_PNG));
    EXPECT_EQ(bmp.GetWidth(), 8);
    EXPECT_EQ(bmp.GetPixelARGB(7, 5), 0xFFFFFF00u);
    EXPECT_FALSE(CToskerGraphics::LoadBitmapFromImageFile(&bmp, wxString::FromUTF8(junk), IMAGE_TYPE_PNG));
    EXPECT_TRUE(bmp.IsEmpty()) << "the old picture goes first";
    EXPECT_TRUE(rec.shown.empty()) << "pictures other than BMP fail quietly";

    // A missing BMP, unlike the broken PNG above, is reported, and with one message only.
    EXPECT_FALSE(CToskerGraphics::LoadBitmapFromImageFile(&bmp, wxString::FromUTF8(dir.File("none.bmp")), IMAGE_TYPE_BMP));
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_THAT(rec.shown[0].text.utf8_string(), HasSubstr("Error loading bitmap."));
    EXPECT_GT(rec.waitCursorShows, 0);
    // The wait cursor was shown during the loads, and its count must return to zero even when a
    // load fails.
    EXPECT_EQ(GetWaitCursorCount(), 0);

    // Bytes in memory: refused without throwing, and a good decode replaces the bitmap.
    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // No kind is passed with bytes in memory, so it has to be found from the bytes themselves.
    EXPECT_FALSE(CToskerGraphics::GetBitmapFromFileData(&bmp, garbage, sizeof garbage));
    const std::vector<unsigned char> bytes = kvtest::Encoded(kvtest::Quadrants(3, 3), IMAGE_TYPE_BMP);
    EXPECT_TRUE(CToskerGraphics::GetBitmapFromFileData(&bmp, bytes.data(), bytes.size()));
    EXPECT_EQ(bmp.GetWidth(), 3);
}

// A picture kept once it was decoded is found by its bytes: each find is a copy with every pixel
// the same, a copy of its own (painting into it changes neither the kept picture nor the next
// copy), or on request the kept pixels themselves; bytes of another picture are not taken for it.
TEST(ImageFiles, KeptPicturesAreCopiedPixelForPixel)
{
    // The kept pictures outlive a single test, so start with none, or one kept earlier could
    // satisfy the checks below.
    kvdraw::ForgetDecodedPictures();
    const std::vector<unsigned char> bytes = kvtest::Encoded(kvtest::Quadrants(5, 4), IMAGE_TYPE_PNG);
    const std::vector<unsigned char> other = kvtest::Encoded(kvtest::Quadrants(4, 5), IMAGE_TYPE_PNG);
    CBitmap decoded;
    ASSERT_TRUE(CToskerGraphics::GetBitmapFromFileData(&decoded, bytes.data(), bytes.size()));
    EXPECT_TRUE(kvdraw::HasDecodedPicture(bytes.data(), bytes.size()));   // decoding keeps it
    // Drops the entry that decoding made, so that the finds below rest on the explicit
    // KeepDecodedPicture call.
    kvdraw::ForgetDecodedPictures();
    EXPECT_FALSE(kvdraw::HasDecodedPicture(bytes.data(), bytes.size()));
    kvdraw::KeepDecodedPicture(bytes.data(), bytes.size(), decoded);
    EXPECT_TRUE(kvdraw::HasDecodedPicture(bytes.data(), bytes.size()));
    EXPECT_FALSE(kvdraw::HasDecodedPicture(other.data(), other.size()));
    const auto samePixels = [](const CBitmap& a, const CBitmap& b) {
        // Sizes are compared first, which keeps the loops inside both bitmaps.
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
            return false;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (a.GetPixelARGB(x, y) != b.GetPixelARGB(x, y))
                    return false;
        return true;
    };
    CBitmap first;
    ASSERT_TRUE(kvdraw::FindDecodedPicture(bytes.data(), bytes.size(), &first));
    EXPECT_TRUE(samePixels(decoded, first));
    EXPECT_NE(decoded.GetSurface(), first.GetSurface());

    cairo_t* pDC = cairo_create(first.GetSurface());
    // This colour is in none of the four quadrants, so painting it changes every pixel of the
    // copy.
    cairo_set_source_rgba(pDC, 0.2, 0.4, 0.6, 1.0);
    cairo_paint(pDC);
    cairo_destroy(pDC);
    // Cairo may hold back drawing, so flush before the pixels are read directly.
    cairo_surface_flush(first.GetSurface());
    EXPECT_FALSE(samePixels(decoded, first));
    CBitmap second;
    ASSERT_TRUE(kvdraw::FindDecodedPicture(bytes.data(), bytes.size(), &second));
    EXPECT_TRUE(samePixels(decoded, second));

    CBitmap none;
    EXPECT_FALSE(kvdraw::FindDecodedPicture(other.data(), other.size(), &none));
    EXPECT_TRUE(none.IsEmpty());

    // Shared, the pixels are the kept picture's own, and outlive the forgetting of it.
    CBitmap shared;
    CBitmap sharedAgain;
    ASSERT_TRUE(kvdraw::ShareDecodedPicture(bytes.data(), bytes.size(), &shared));
    ASSERT_TRUE(kvdraw::ShareDecodedPicture(bytes.data(), bytes.size(), &sharedAgain));
    // The same surface twice means nothing was copied, so painting into a shared bitmap would
    // change the kept picture for everyone.
    EXPECT_EQ(shared.GetSurface(), sharedAgain.GetSurface());
    EXPECT_FALSE(kvdraw::ShareDecodedPicture(other.data(), other.size(), &none));
    kvdraw::ForgetDecodedPictures();
    EXPECT_TRUE(samePixels(decoded, shared));
    EXPECT_FALSE(kvdraw::HasDecodedPicture(bytes.data(), bytes.size()));
}

TEST(ImageFiles, PngResources)
{
    CScopedMessageRecorder rec;
    std::vector<unsigned char> out;
    EXPECT_FALSE(CToskerGraphics::CreatePngFromPngResource(4000000u, &out));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("hRes is null."));

    std::vector<unsigned char> png = kvtest::Encoded(kvtest::Quadrants(2, 2), IMAGE_TYPE_PNG);
    // Without this check, resize would pad a shorter encoding with zeros instead of cutting it.
    ASSERT_GE(png.size(), 67u);
    png.resize(67);
    EXPECT_TRUE(CToskerGraphics::CopyPngResourceBytes(png.data(), 67, &out));
    EXPECT_EQ(out.size(), 67u);
    // The vector still holds the bytes of the first call, and a target that is not empty is
    // refused.
    EXPECT_FALSE(CToskerGraphics::CopyPngResourceBytes(png.data(), 67, &out));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("*ppPngFileData is not null.")) << "not overwritten";
    // Emptied so that the next refusal comes from the length, one byte short, and not from the
    // filled target.
    out.clear();
    EXPECT_FALSE(CToskerGraphics::CopyPngResourceBytes(png.data(), 66, &out));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("*pwPngDataBytes is less than 67."));

    kvtest::TempDir dir;
    // The overload that writes to a file reports its own failure, and that message is the last one
    // recorded.
    EXPECT_FALSE(CToskerGraphics::CreatePngFromPngResource(4000000u, wxString::FromUTF8(dir.File("r.png"))));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("CreatePngFromPngResource() failed"));
}

TEST(ImageFiles, WritingBytesReplacesTheFileWholeOrNotAtAll)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("out.bin");
    const unsigned char data[] = {'n', 'e', 'w'};
    // Longer than the new data, so any old bytes left behind the three new ones would show in the
    // comparison.
    kvtest::WriteFileBytes(file, "previous contents");
    EXPECT_TRUE(CToskerGraphics::WritePointerToFile(wxString::FromUTF8(file), data, 3));
    EXPECT_EQ(kvtest::ReadFileBytes(file), "new");
    EXPECT_FALSE(CToskerGraphics::WritePointerToFile(wxString::FromUTF8(dir.File("no/such/folder.bin")), data, 3));
    EXPECT_FALSE(CToskerGraphics::WritePointerToFile("", data, 3));
    // Aimed at the existing file, so the read that follows proves a refused write leaves its
    // contents alone.
    EXPECT_FALSE(CToskerGraphics::WritePointerToFile(wxString::FromUTF8(file), nullptr, 3));
    EXPECT_EQ(kvtest::ReadFileBytes(file), "new");
    // The failed writes count too: a leftover temporary file in this folder would raise the number
    // above one.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1) << "no half-written file is left beside it";
}

}
