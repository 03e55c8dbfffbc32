// The quick PNG writer of exported pictures: the file it writes reads back, in wxWidgets and in a
// reader of its own here (chunks, CRCs, inflate, unfilter), as exactly the pixels wxWidgets' own
// writer gave, with the same chunks around them.
#include "rendering/ImageFileCodec.h"
#include "rendering/PngWriter.h"
#include "ImageTestFiles.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Reads four bytes, highest first. The casts come before the shifts because a byte promotes to
// int, where a high byte such as 0x89 moved up by 24 bits would not fit. The bytes 00 00 01 2C
// give 300.
std::uint32_t BE32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A PNG read without libpng: the chunk types in order, and the pixels as RGB(A) rows.
struct ParsedPng
{
    std::string sError;
    std::vector<std::string> vChunks;
    int iWidth = 0, iHeight = 0, iColourType = -1;
    std::vector<unsigned char> pixels;
};

// Predicts from the byte to the left (a), above (b) and above left (c): the one nearest to a + b -
// c wins, and ties go to a, then b. With a = 10, b = 20, c = 15 the estimate is 15 and the
// distances are 5, 5 and 0, so c is taken.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Walks the chunks, gathers the IDAT data, inflates it in one go and undoes the row filters. An
// empty sError means success; a failing return sets the text through the comma operator and hands
// back what was read so far.
ParsedPng Parse(const std::vector<unsigned char>& file)
{
    ParsedPng png;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (file.size() < 8 || std::memcmp(file.data(), sig, 8) != 0)
        return png.sError = "no signature", png;
    std::vector<unsigned char> idat;
    for (std::size_t at = 8; at < file.size();)
    {
        // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. Testing what is
        // left first keeps the unsigned subtraction below from wrapping.
        if (file.size() - at < 12)
            return png.sError = "chunk cut short", png;
        const std::uint32_t n = BE32(&file[at]);
        if (file.size() - at - 12 < n)
            return png.sError = "chunk data cut short", png;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers the type and the data but not the length, hence n + 4 bytes starting at
        // the type.
        if (libdeflate_crc32(0, &file[at + 4], n + 4) != BE32(&file[at + 8 + n]))
            return png.sError = "bad CRC in " + type, png;
        png.vChunks.push_back(type);
        const unsigned char* data = &file[at + 8];
        if (type == "IHDR")
        {
            png.iWidth = static_cast<int>(BE32(data));
            png.iHeight = static_cast<int>(BE32(data + 4));
            png.iColourType = data[9];
            if (data[8] != 8 || data[10] || data[11] || data[12])
                return png.sError = "not 8-bit, deflated, filtered by rows, uninterlaced", png;
        }
        else if (type == "IDAT")
            idat.insert(idat.end(), data, data + n);
        at += 12 + n;
    }
    // This is also 0 when no IHDR came, since iColourType is then still -1.
    const int bpp = png.iColourType == 6 ? 4 : png.iColourType == 2 ? 3 : 0;
    if (!bpp)
        return png.sError = "not RGB or RGBA", png;
    const std::size_t stride = static_cast<std::size_t>(png.iWidth) * bpp;
    // Each row has one filter byte before its pixels: 64 x 48 in RGB gives a stride of 192 and 193
    // * 48 = 9264 bytes.
    std::vector<unsigned char> raw((stride + 1) * png.iHeight);
    libdeflate_decompressor* pInflater = libdeflate_alloc_decompressor();
    // With no pointer for the actual size, libdeflate succeeds only if the stream fills raw
    // exactly, so a row too few or too many fails here as well.
    const libdeflate_result r =
        libdeflate_zlib_decompress(pInflater, idat.data(), idat.size(), raw.data(), raw.size(), nullptr);
    libdeflate_free_decompressor(pInflater);
    if (r != LIBDEFLATE_SUCCESS)
        return png.sError = "the zlib stream does not inflate to the rows", png;
    png.pixels.resize(stride * png.iHeight);
    for (int y = 0; y < png.iHeight; ++y)
    {
        const unsigned char* in = &raw[y * (stride + 1)];
        unsigned char* out = &png.pixels[y * stride];
        // The filters predict from unfiltered bytes, so the row above is taken from the output,
        // not from raw, and the rows must be done from the top down.
        const unsigned char* up = y ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i)
        {
            const int a = i >= static_cast<std::size_t>(bpp) ? out[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
            const int pred = in[0] == 0 ? 0 : in[0] == 1 ? a : in[0] == 2 ? b : in[0] == 3 ? (a + b) / 2 : Paeth(a, b, c);
            // The sum wraps modulo 256: a stored 250 with a prediction of 10 gives 4.
            out[i] = static_cast<unsigned char>(in[1 + i] + pred);
        }
        if (in[0] > 4)
            return png.sError = "unknown filter", png;
    }
    return png;
}

// The picture's own bytes in the order the file holds them.
std::vector<unsigned char> Interleaved(const wxImage& image)
{
    std::vector<unsigned char> v;
    const std::size_t n = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
    for (std::size_t i = 0; i < n; ++i)
    {
        // wxImage keeps colours and alpha in separate arrays, so pixel i begins at i * 3 in the
        // one and at i in the other.
        v.insert(v.end(), image.GetData() + i * 3, image.GetData() + i * 3 + 3);
        if (image.HasAlpha())
            v.push_back(image.GetAlpha()[i]);
    }
    return v;
}

// What a workspace picture holds: white, thin lines, anti-aliased edges, rows repeated.
wxImage Drawing(int w, int h, bool bAlpha)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
    if (bAlpha)
    {
        image.InitAlpha();
        std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(w) * h);
    }
    for (int x = 0; x < w; ++x)
    {
        // One pixel in each column, with a row skipped now and then: x = 0 to 5 gives y = 0, 1, 2,
        // 4, 5, 7. At h = 97 the line starts again from the top at x = 70, where 98 % 97 = 1.
        const int y = (x * 7 / 5) % h;
        image.SetRGB(x, y, 20, 30, static_cast<unsigned char>(x));
        if (bAlpha)
            image.SetAlpha(x, y, static_cast<unsigned char>(128 + x % 128));
    }
    return image;
}

wxImage Noise(int w, int h, bool bAlpha, unsigned seed)
{
    // The standard fixes the numbers mt19937 gives for a seed, so a failing picture comes out the
    // same on the next run.
    std::mt19937 rng(seed);
    wxImage image(w, h);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i)
        image.GetData()[i] = static_cast<unsigned char>(rng());
    if (bAlpha)
    {
        image.InitAlpha();
        for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
            image.GetAlpha()[i] = static_cast<unsigned char>(rng());
    }
    return image;
}

// Neighbouring bytes differ by fixed steps modulo 256, unlike those of Noise. Red goes from 255 at
// x = 85 to 2 at x = 86.
wxImage Gradient(int w, int h)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 5),
                         static_cast<unsigned char>(x + y));
    return image;
}

} // namespace

// Judges the quick file in two ways: Parse compares its pixels with the picture itself, and
// wxWidgets then decodes both files, whose pixels, alpha and mask must agree.
TEST(PngWriter, ReadsBackAsTheWxWritersFileDoes)
{
    struct Case
    {
        const char* name;
        wxImage image;
    };
    // The single pixel, row and column matter because their filters have no neighbour to the left,
    // above or both.
    const Case cases[] = {
        {"flat quadrants", kvtest::Quadrants(40, 30)},
        {"a drawing", Drawing(301, 97, false)},
        {"a clear drawing", Drawing(123, 45, true)},
        {"noise", Noise(37, 23, false, 1)},
        {"noise with alpha", Noise(29, 31, true, 2)},
        {"a gradient", Gradient(64, 48)},
        {"one pixel", Noise(1, 1, false, 3)},
        {"one pixel with alpha", Noise(1, 1, true, 4)},
        {"one row", Gradient(500, 1)},
        {"one column", Gradient(1, 300)},
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> quick;
        ASSERT_TRUE(WritePngQuickly(c.image, &quick)) << c.name;
        const std::vector<unsigned char> old = kvtest::Encoded(c.image, IMAGE_TYPE_PNG);

        const ParsedPng mine = Parse(quick);
        // Stopping here also protects front() and back() below: without an error an IHDR was read,
        // so the chunk list is not empty.
        ASSERT_EQ(mine.sError, "") << c.name;
        EXPECT_EQ(mine.vChunks.front(), "IHDR") << c.name;
        EXPECT_EQ(mine.vChunks.back(), "IEND") << c.name;
        const ParsedPng theirs = Parse(old);
        ASSERT_EQ(theirs.sError, "") << c.name;
        // The same chunks, however many IDATs each deflates to.
        auto withoutIdat = [](std::vector<std::string> v) {
            std::erase(v, "IDAT");
            return v;
        };
        EXPECT_EQ(withoutIdat(mine.vChunks), withoutIdat(theirs.vChunks)) << c.name;
        EXPECT_EQ(mine.iColourType, theirs.iColourType) << c.name;
        EXPECT_EQ(mine.pixels, Interleaved(c.image)) << c.name;

        const wxImage readQuick = kvtest::DecodedOrEmpty(quick);
        const wxImage readOld = kvtest::DecodedOrEmpty(old);
        ASSERT_TRUE(readQuick.IsOk()) << c.name;
        // Interleaved gives a flat list without dimensions, so 2 x 6 and 3 x 4 pictures could
        // compare equal; the sizes are compared first.
        ASSERT_EQ(readQuick.GetSize(), readOld.GetSize()) << c.name;
        EXPECT_EQ(Interleaved(readQuick), Interleaved(readOld)) << c.name;
        EXPECT_EQ(readQuick.HasAlpha(), readOld.HasAlpha()) << c.name;
        EXPECT_EQ(readQuick.HasMask(), readOld.HasMask()) << c.name;
    }
}

TEST(PngWriter, PicturesItDoesNotTakeGoToTheWxWriter)
{
    wxImage masked = kvtest::Quadrants(8, 6);
    masked.SetMaskColour(255, 255, 0);
    EXPECT_FALSE(CanWritePngQuickly(masked));
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(WritePngQuickly(masked, &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(WritePngQuickly(wxImage(), &bytes));

    // An exported picture with a mask keeps it through the other writer.
    ASSERT_TRUE(EncodeExportedImage(masked, IMAGE_TYPE_PNG, &bytes));
    const wxImage read = kvtest::DecodedOrEmpty(bytes);
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(kvtest::AlphaAt(read, 7, 5), 0);
    EXPECT_TRUE(kvtest::PixelIs(read, 0, 0, 255, 0, 0));

    wxImage dpi = Gradient(4, 4);
    dpi.SetOption(wxIMAGE_OPTION_RESOLUTION, 300);
    EXPECT_FALSE(CanWritePngQuickly(dpi));
    // The same picture without the option is taken, which shows that the resolution alone caused
    // the refusal above.
    EXPECT_TRUE(CanWritePngQuickly(Gradient(4, 4)));
}
