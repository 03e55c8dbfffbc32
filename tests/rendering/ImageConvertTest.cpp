// Reading image files into memory and converting them: round trips through every kind, the
// transparent colour of gear BMPs, resizing, and damaged or oversized files.
#include "rendering/ImageTestFiles.h"

#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "rendering/Graphics.h"
#include "rendering/ImageFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Pictures are encoded in memory, written to a temporary folder and passed to the CToskerGraphics
// conversions, whose results are decoded again and probed at chosen pixels. Paths are std::string
// here and wxString in the calls, so W carries them across as UTF-8. Where a call is to fail, a
// CScopedMessageRecorder is made first so that its message can be read. Files that a conversion
// returns are removed by the test, and listings of the private folder before and after show that
// in-memory conversions leave none behind. Hand-built headers and a small GIF supply oversized and
// damaged data.
wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Only the file's bytes are handed to the decoder, so the name and its extension have no say in
// how the picture is read.
wxImage DecodeFile(const wxString& name)
{
    return kvtest::DecodedOrEmpty(kvtest::AsBytes(kvtest::ReadFileBytes(name.utf8_string())));
}

// Lists the names in the private folder in the order the iterator gives them. Tests take one list
// before a conversion and compare it whole with one taken after, so a file left behind or removed
// shows up as a difference.
std::vector<std::string> PrivateTempFiles()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(GetPrivateTempFolder().utf8_string()))
        names.push_back(e.path().filename().string());
    return names;
}

// A picture with a transparent corner, for the kinds that keep transparency.
wxImage WithTransparentCorner(int w, int h)
{
    wxImage image = kvtest::Quadrants(w, h);
    // The alpha channel has to exist before SetAlpha may be used. It starts opaque, and only the
    // first quarter of the columns and rows is then cleared: for 32 x 24 that is columns 0 to 7
    // and rows 0 to 5.
    image.InitAlpha();
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w / 4; ++x)
            image.SetAlpha(x, y, 0);
    return image;
}

TEST(ImageConvert, RoundTripThroughEveryKind)
{
    struct Case
    {
        ImageType kind;
        const char* ext;
        int tolerance;
        bool keepsTransparency;
    };
    // The tolerance follows from the format: JPEG is lossy and gets 24, GIF goes through a palette
    // and gets 8, and the others must give back the exact colours. BMP and JPEG are expected to
    // lose the transparency.
    const Case cases[] = {
        {IMAGE_TYPE_BMP, "bmp", 0, false}, {IMAGE_TYPE_JPEG, "jpg", 24, false}, {IMAGE_TYPE_PNG, "png", 0, true},
        {IMAGE_TYPE_GIF, "gif", 8, true},  {IMAGE_TYPE_TIFF, "tif", 0, true},
    };
    kvtest::TempDir dir;
    for (const Case& c : cases)
    {
        const std::string file = dir.File(std::string("pic.") + c.ext);
        kvtest::WriteFileBytes(file, kvtest::AsString(kvtest::Encoded(WithTransparentCorner(32, 24), c.kind)));
        CImageFileHeader header;
        const std::vector<unsigned char> bytes = kvtest::AsBytes(kvtest::ReadFileBytes(file));
        // The header is read from the raw bytes first, so the kind and size it reports are checked
        // apart from the decoding.
        ASSERT_TRUE(ReadImageFileHeader(bytes.data(), bytes.size(), &header)) << c.ext;
        EXPECT_EQ(header.m_kind, c.kind);
        EXPECT_EQ(header.m_iWidth, 32);
        EXPECT_EQ(header.m_iHeight, 24);

        // Every kind comes in as PNG bytes through the conversion.
        std::vector<unsigned char> png;
        int w = 0, h = 0;
        // Starts as no kind at all, and width and height as 0, so that nothing is left over from
        // the previous format.
        ImageType kind = IMAGE_TYPE_NONE;
        ASSERT_TRUE(CToskerGraphics::ReadFileToPointer(W(file), &png, &w, &h, true, &kind, false)) << c.ext;
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 24);
        const wxImage back = kvtest::DecodedOrEmpty(png);
        // The red quadrant is probed at (12, 3), not nearer the corner, because its first 8
        // columns and 6 rows are the transparent part checked below.
        EXPECT_TRUE(kvtest::PixelIs(back, 12, 3, 255, 0, 0, c.tolerance)) << c.ext;
        EXPECT_TRUE(kvtest::PixelIs(back, 20, 3, 0, 255, 0, c.tolerance)) << c.ext;
        EXPECT_TRUE(kvtest::PixelIs(back, 3, 20, 0, 0, 255, c.tolerance)) << c.ext;
        EXPECT_TRUE(kvtest::PixelIs(back, 28, 20, 255, 255, 0, c.tolerance)) << c.ext;
        if (c.keepsTransparency)
            EXPECT_EQ(kvtest::AlphaAt(back, 2, 2), 0) << c.ext;
        else
            EXPECT_TRUE(kvtest::PixelIs(back, 2, 2, 255, 255, 255, c.tolerance)) << c.ext << ": laid on white";
    }
}

TEST(ImageConvert, GifsOfManyColoursAreReducedToAPalette)
{
    // Each of the 4096 pixels has a colour of its own, far more than the 256 a GIF palette holds,
    // so the encoder has to choose nearby ones. The pixel at (40, 20) is (160, 80, 128) before
    // that.
    wxImage gradient(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.SetRGB(x, y, x * 4, y * 4, 128);
    gradient.InitAlpha();
    // One transparent pixel is enough to need a palette entry for transparency. It comes back as a
    // mask colour rather than as alpha, which is why (0, 0) is compared with the mask below.
    gradient.SetAlpha(0, 0, 0);
    const wxImage back = kvtest::DecodedOrEmpty(kvtest::Encoded(gradient, IMAGE_TYPE_GIF));
    ASSERT_TRUE(back.IsOk());
    // The limit of 300 only stops the count early; it lies above 256 so that too many colours
    // would still be noticed.
    EXPECT_LE(back.CountColours(300), 256u);
    EXPECT_TRUE(kvtest::PixelIs(back, 40, 20, 160, 80, 128, 24));
    EXPECT_TRUE(back.HasMask());
    EXPECT_TRUE(back.GetRed(0, 0) == back.GetMaskRed() && back.GetGreen(0, 0) == back.GetMaskGreen() &&
                back.GetBlue(0, 0) == back.GetMaskBlue());
}

TEST(ImageConvert, KindsReadWithAndWithoutConversion)
{
    kvtest::TempDir dir;
    const wxImage pic = kvtest::Quadrants(10, 8);
    struct Case
    {
        const char* name;
        ImageType encoded;
        bool convert;
        bool ok;
        ImageType kind;
        bool sameBytes;
    };
    // JPEG and PNG bytes are handed over unchanged, JPEG even when conversion is asked for. A BMP
    // is passed on as it is or converted, depending on the flag. A GIF is refused unless it may be
    // converted, and a converted file is reported as PNG, not as the kind it had on disk.
    const Case cases[] = {
        {"a.png", IMAGE_TYPE_PNG, false, true, IMAGE_TYPE_PNG, true},
        {"a.jpeg", IMAGE_TYPE_JPEG, true, true, IMAGE_TYPE_JPEG, true},   // read as it is
        {"a.bmp", IMAGE_TYPE_BMP, false, true, IMAGE_TYPE_BMP, true},
        {"a.bmp", IMAGE_TYPE_BMP, true, true, IMAGE_TYPE_PNG, false},
        {"a.gif", IMAGE_TYPE_GIF, false, false, IMAGE_TYPE_NONE, false},   // "bConvertToPng is invalid"
        {"a.gif", IMAGE_TYPE_GIF, true, true, IMAGE_TYPE_PNG, false},
        {"a.tiff", IMAGE_TYPE_TIFF, true, true, IMAGE_TYPE_PNG, false},
    };
    for (const Case& c : cases)
    {
        CScopedMessageRecorder rec;
        const std::string file = dir.File(c.name);
        const std::vector<unsigned char> encoded = kvtest::Encoded(pic, c.encoded);
        kvtest::WriteFileBytes(file, kvtest::AsString(encoded));
        std::vector<unsigned char> data = {9, 9, 9};   // a block the call replaces
        // None of the successful cases reports GIF, so a kind that the call failed to set would be
        // noticed.
        ImageType kind = IMAGE_TYPE_GIF;
        EXPECT_EQ(CToskerGraphics::ReadFileToPointer(W(file), &data, nullptr, nullptr, c.convert, &kind, true), c.ok)
            << c.name << " " << c.convert;
        if (!c.ok)
        {
            EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("bConvertToPng is invalid"));
            continue;
        }
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_EQ(data == encoded, c.sameBytes) << c.name;
        // A successful read shows no message.
        EXPECT_TRUE(rec.shown.empty());
    }
    CScopedMessageRecorder rec;
    std::vector<unsigned char> data;
    // The outputs for width, height and kind may be null when the caller has no use for them.
    EXPECT_FALSE(CToskerGraphics::ReadFileToPointer(W(dir.File("none.png")), &data, nullptr, nullptr, false, nullptr, false));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("sFilename doesn't exist"));
}

TEST(ImageConvert, YellowOfGearBmpsBecomesTransparent)
{
    kvtest::TempDir dir;
    const std::string bmpFile = dir.File("gear.bmp");
    const std::vector<unsigned char> bmp = kvtest::Encoded(kvtest::Quadrants(16, 16), IMAGE_TYPE_BMP);
    kvtest::WriteFileBytes(bmpFile, kvtest::AsString(bmp));
    // Taken before the first conversion. The comparisons with it come before ConvertToPngFile is
    // called, since that leaves a file on purpose.
    const std::vector<std::string> tempBefore = PrivateTempFiles();

    // Checks one converted 16 x 16 picture, whichever way it was made: (12, 12) lies in the yellow
    // quadrant, (3, 3) in the red and (3, 12) in the blue. The yellow has to lose its colour as
    // well as its opacity, and the other quadrants stay opaque and exact. A failed ASSERT leaves
    // only this lambda, not the whole test.
    auto check = [](const wxImage& png, const char* what) {
        ASSERT_TRUE(png.IsOk()) << what;
        EXPECT_EQ(kvtest::AlphaAt(png, 12, 12), 0) << what << ": the yellow quadrant";
        EXPECT_TRUE(kvtest::PixelIs(png, 12, 12, 255, 255, 255)) << what << ": transparent white";
        EXPECT_EQ(kvtest::AlphaAt(png, 3, 3), 255) << what;
        EXPECT_TRUE(kvtest::PixelIs(png, 3, 3, 255, 0, 0)) << what;
        EXPECT_TRUE(kvtest::PixelIs(png, 3, 12, 0, 0, 255)) << what;
    };

    std::vector<unsigned char> png;
    ImageType kind = IMAGE_TYPE_NONE;
    // The last argument turns the transparent colour on for a BMP that is converted; the same file
    // is read again with it off at the end of the test.
    ASSERT_TRUE(CToskerGraphics::ReadFileToPointer(W(bmpFile), &png, nullptr, nullptr, true, &kind, true));
    EXPECT_EQ(kind, IMAGE_TYPE_PNG);
    check(kvtest::DecodedOrEmpty(png), "read to memory");
    EXPECT_EQ(PrivateTempFiles(), tempBefore) << "nothing left behind";

    std::vector<unsigned char> fromBytes;
    const COLORREF yellow = GEAR_BMP_TRANSPARENT_COLOR;
    // The same conversion starting from bytes in memory, with the colour passed explicitly. It
    // reports through the output block alone, so the picture is checked there.
    CToskerGraphics::ConvertBmpDataToPngData(bmp.data(), static_cast<int>(bmp.size()), &fromBytes, &yellow);
    check(kvtest::DecodedOrEmpty(fromBytes), "bytes converted");
    EXPECT_EQ(PrivateTempFiles(), tempBefore);

    // The colour is accepted for a BMP named in capitals, too.
    const std::string upper = dir.File("GEAR.BMP");
    kvtest::WriteFileBytes(upper, kvtest::AsString(bmp));
    const wxString converted = CToskerGraphics::ConvertToPngFile(W(upper), &yellow);
    ASSERT_FALSE(converted.empty());
    check(DecodeFile(converted), "file converted");
    // The converted file is the caller's to remove once it has been read.
    fs::remove(converted.utf8_string());

    // Without the flag a BMP keeps its yellow.
    ASSERT_TRUE(CToskerGraphics::ReadFileToPointer(W(bmpFile), &png, nullptr, nullptr, true, &kind, false));
    // The output still held the earlier, transparent picture, so an opaque pixel here also shows
    // that the block was replaced.
    EXPECT_EQ(kvtest::AlphaAt(kvtest::DecodedOrEmpty(png), 12, 12), 255);
}

TEST(ImageConvert, ConvertedFilesAreTheCallersInThePrivateFolder)
{
    // The name of the source file goes into the name of the converted one: anim.gif gives a file
    // that starts with ~Ztanim-.
    kvtest::TempDir dir;
    const std::string gif = dir.File("anim.gif");
    kvtest::WriteFileBytes(gif, kvtest::AsString(kvtest::Encoded(kvtest::Quadrants(12, 12), IMAGE_TYPE_GIF)));
    const wxString png = CToskerGraphics::ConvertToPngFile(W(gif), nullptr);
    ASSERT_FALSE(png.empty());
    const fs::path made = png.utf8_string();
    EXPECT_EQ(made.parent_path(), fs::path(GetPrivateTempFolder().utf8_string()));
    EXPECT_THAT(made.filename().string(), ::testing::StartsWith("~Ztanim-"));
    struct stat st;
    ASSERT_EQ(stat(made.parent_path().c_str(), &st), 0);
    // The mask 077 picks out the permission bits of the group and of others, and all of them have
    // to be off.
    EXPECT_EQ(st.st_mode & 077, 0u) << "no other user can enter the folder";
    EXPECT_TRUE(kvtest::PixelIs(DecodeFile(png), 9, 9, 255, 255, 0, 8));

    // The PNG just made is the source of the second conversion, so neither file is removed until
    // both have been checked.
    const wxString bmp = CToskerGraphics::ConvertPngToBmpFile(png);
    ASSERT_FALSE(bmp.empty());
    const std::string bmpBytes = kvtest::ReadFileBytes(bmp.utf8_string());
    EXPECT_EQ(bmpBytes.substr(0, 2), "BM");
    EXPECT_TRUE(kvtest::PixelIs(DecodeFile(bmp), 2, 2, 255, 0, 0, 8));
    fs::remove(made);
    fs::remove(bmp.utf8_string());
}

TEST(ImageConvert, RefusedConversions)
{
    kvtest::TempDir dir;
    const std::string gif = dir.File("a.gif");
    kvtest::WriteFileBytes(gif, kvtest::AsString(kvtest::Encoded(kvtest::Quadrants(4, 4), IMAGE_TYPE_GIF)));
    const std::string png = dir.File("a.png");
    kvtest::WriteFileBytes(png, kvtest::AsString(kvtest::Encoded(kvtest::Quadrants(4, 4), IMAGE_TYPE_PNG)));
    const COLORREF yellow = GEAR_BMP_TRANSPARENT_COLOR;
    // One refused call: the conversion, its file, the colour to make transparent and a part of the
    // expected message. The conversion is a plain function pointer, which the two lambdas fit
    // because they capture nothing; toBmp ignores the colour just to have the same signature.
    struct Case
    {
        wxString (*convert)(const std::string&, const COLORREF*);
        std::string file;
        const COLORREF* colour;
        const char* text;
    };
    auto toPng = [](const std::string& f, const COLORREF* c) { return CToskerGraphics::ConvertToPngFile(W(f), c); };
    auto toBmp = [](const std::string& f, const COLORREF*) { return CToskerGraphics::ConvertPngToBmpFile(W(f)); };
    // A transparent colour is refused for a GIF, a PNG is no valid source for a conversion to PNG,
    // and the conversion to BMP takes only a PNG. Missing files get a message of their own, which
    // names the parameter of the function called.
    const Case cases[] = {
        {toPng, gif, &yellow, "pRgbTransparentColor should be null"},
        {toPng, png, nullptr, "Invalid file type"},
        {toPng, dir.File("none.bmp"), nullptr, "sSourceFilename doesn't exist"},
        {toBmp, gif, nullptr, "sPngFilename isn't png"},
        {toBmp, dir.File("none.png"), nullptr, "sPngFilename doesn't exist"},
    };
    for (const Case& c : cases)
    {
        CScopedMessageRecorder rec;
        EXPECT_TRUE(c.convert(c.file, c.colour).empty()) << c.text;
        EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr(c.text));
    }

    CScopedMessageRecorder rec;
    const std::vector<std::string> tempBefore = PrivateTempFiles();
    const unsigned char junk[] = "no picture";
    std::vector<unsigned char> out;
    CToskerGraphics::ConvertBmpDataToPngData(junk, sizeof junk, &out, &yellow);
    EXPECT_TRUE(out.empty());
    // Two messages come in a fixed order: first the one for the conversion itself, then the one
    // for the call that asked for it. The output stays empty, and the temporary file of the failed
    // attempt must be gone too.
    ASSERT_EQ(rec.shown.size(), 2u);
    EXPECT_THAT(rec.shown[0].text.utf8_string(), HasSubstr("Error converting file to png."));
    EXPECT_THAT(rec.shown[1].text.utf8_string(), HasSubstr("ConvertToPngFile() failed"));
    EXPECT_EQ(PrivateTempFiles(), tempBefore);
}

TEST(ImageConvert, ResizingFitsAndPads)
{
    kvtest::TempDir dir;
    const std::string small = dir.File("small.png");
    // Smaller than the 32 x 32 asked for in both directions, so it needs no shrinking; whether a
    // new file is made then depends on padding alone.
    wxImage red(20, 10);
    red.SetRGB(wxRect(0, 0, 20, 10), 255, 0, 0);
    kvtest::WriteFileBytes(small, kvtest::AsString(kvtest::Encoded(red, IMAGE_TYPE_PNG)));

    // The name starts with some text so that the test can see it being cleared. Success with an
    // empty name means that no new file was needed.
    wxString made = "stale";
    EXPECT_TRUE(CToskerGraphics::ResizeImageFile(W(small), made, 32, 32, false));
    EXPECT_TRUE(made.empty()) << "it fits: the caller goes on with its own file";

    ASSERT_TRUE(CToskerGraphics::ResizeImageFile(W(small), made, 32, 32, true));
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made.EndsWith(".png"));
    // The picture keeps its size and is centred: (32 - 20) / 2 = 6 from the left and (32 - 10) / 2
    // = 11 from the top. Red covers columns 6 to 25 and rows 11 to 20, and the probes lie just
    // inside and just outside those limits.
    wxImage padded = DecodeFile(made);
    ASSERT_EQ(padded.GetWidth(), 32);
    ASSERT_EQ(padded.GetHeight(), 32);
    EXPECT_TRUE(kvtest::PixelIs(padded, 6, 11, 255, 0, 0, 2)) << "the picture at (6, 11)";
    EXPECT_TRUE(kvtest::PixelIs(padded, 25, 20, 255, 0, 0, 2));
    EXPECT_TRUE(kvtest::PixelIs(padded, 5, 11, 255, 255, 255, 2));
    EXPECT_TRUE(kvtest::PixelIs(padded, 6, 10, 255, 255, 255, 2));
    EXPECT_TRUE(kvtest::PixelIs(padded, 26, 21, 255, 255, 255, 2));
    fs::remove(made.utf8_string());

    // 400 x 100 into 32 x 32: a 32 x 8 picture at (0, 12), in a .jpg that holds JPEG data.
    const std::string wide = dir.File("wide.jpg");
    wxImage blue(400, 100);
    blue.SetRGB(wxRect(0, 0, 400, 100), 0, 0, 255);
    kvtest::WriteFileBytes(wide, kvtest::AsString(kvtest::Encoded(blue, IMAGE_TYPE_JPEG)));
    ASSERT_TRUE(CToskerGraphics::ResizeImageFile(W(wide), made, 32, 32, true));
    EXPECT_TRUE(made.EndsWith(".jpg"));
    const std::string bytes = kvtest::ReadFileBytes(made.utf8_string());
    ASSERT_GE(bytes.size(), 3u);
    // JPEG data begins with the bytes FF D8, so this shows that the contents match the extension
    // and not just the name.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    const wxImage fitted = DecodeFile(made);
    // The picture fills rows 12 to 19, so row 15 is blue while rows 5 and 25 are white padding.
    // JPEG is lossy, hence the wide tolerance.
    EXPECT_TRUE(kvtest::PixelIs(fitted, 16, 15, 0, 0, 255, 24));
    EXPECT_TRUE(kvtest::PixelIs(fitted, 16, 5, 255, 255, 255, 24));
    EXPECT_TRUE(kvtest::PixelIs(fitted, 16, 25, 255, 255, 255, 24));
    fs::remove(made.utf8_string());

    // Without padding the file is as large as the fitted picture.
    ASSERT_TRUE(CToskerGraphics::ResizeImageFile(W(wide), made, 40, 40, false));
    // 400 x 100 is reduced by ten to fit the width of 40, and the height of 10 is kept without
    // filling up to 40.
    EXPECT_EQ(DecodeFile(made).GetWidth(), 40);
    EXPECT_EQ(DecodeFile(made).GetHeight(), 10);
    fs::remove(made.utf8_string());

    CScopedMessageRecorder rec;
    EXPECT_FALSE(CToskerGraphics::ResizeImageFile(W(dir.File("none.png")), made, 32, 32, true));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("does not exist"));
    kvtest::WriteFileBytes(dir.File("a.bmp"), "BM");
    EXPECT_FALSE(CToskerGraphics::ResizeImageFile(W(dir.File("a.bmp")), made, 32, 32, true));
    EXPECT_THAT(rec.LastText().utf8_string(), HasSubstr("is not a jpg or png file"));
    // The name still held the path of the file removed above, so a refused call has to clear it
    // rather than leave it for the caller to open.
    EXPECT_TRUE(made.empty());
}

// Headers that declare far more pixels than any picture the program holds, with no pixels after.
std::vector<unsigned char> HugeHeader(ImageType kind)
{
    // Appends the lowest byte first. le32 is built on it and writes the low half before the high
    // half, while be32 writes the highest byte first, as PNG needs.
    auto le16 = [](std::vector<unsigned char>& v, unsigned x) { v.insert(v.end(), {static_cast<unsigned char>(x), static_cast<unsigned char>(x >> 8)}); };
    auto le32 = [&](std::vector<unsigned char>& v, unsigned x) { le16(v, x & 0xFFFF); le16(v, x >> 16); };
    auto be32 = [](std::vector<unsigned char>& v, unsigned x) {
        v.insert(v.end(), {static_cast<unsigned char>(x >> 24), static_cast<unsigned char>(x >> 16),
                           static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x)});
    };
    std::vector<unsigned char> v;
    switch (kind)
    {
    case IMAGE_TYPE_PNG:
        v = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        // Width and height: ten thousand million pixels stated in a few dozen bytes.
        be32(v, 100000);
        be32(v, 100000);
        v.insert(v.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
        break;
    case IMAGE_TYPE_BMP:
        v = {'B', 'M'};
        le32(v, 54);
        le32(v, 0);
        le32(v, 54);
        le32(v, 40);
        le32(v, 30000);
        // The negative height makes the side 30000 only once its sign is dropped, so a size check
        // that multiplied the raw values would get a negative count.
        le32(v, static_cast<unsigned>(-30000));   // top-down rows
        le16(v, 1);
        le16(v, 24);
        // Fills up to the 54 bytes that the header itself gives as the size of the file, so no
        // pixel data follows.
        v.resize(54, 0);
        break;
    case IMAGE_TYPE_JPEG:
        v = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x03};
        v.resize(40, 0);
        break;
    case IMAGE_TYPE_GIF:
        v = {'G', 'I', 'F', '8', '9', 'a'};
        // The largest width and height that a 16-bit field can hold.
        le16(v, 65535);
        le16(v, 65535);
        v.insert(v.end(), {0, 0, 0, 0x3B});
        break;
    case IMAGE_TYPE_TIFF:
        v = {'I', 'I', 42, 0};
        le32(v, 8);
        le16(v, 2);
        // Each of these two lines is one directory entry of 12 bytes: tag, type, count and value.
        // The tags 256 and 257 are the width and the height.
        le16(v, 256), le16(v, 4), le32(v, 1), le32(v, 100000);
        le16(v, 257), le16(v, 4), le32(v, 1), le32(v, 100000);
        le32(v, 0);
        break;
    // Other kinds yield an empty vector.
    default: break;
    }
    return v;
}

// Fifty-one 1000 x 1000 frames, each with no data: tiny as a file, huge once decoded.
std::vector<unsigned char> FrameFlood()
{
    // The bytes E8 03 are 1000 with the low byte first. The file is 13 bytes of header, 51 frames
    // of 12 bytes and one closing byte, 626 in all, yet its frames add up to 51 million pixels.
    // One frame alone is a mere million, so the size check has to add up the frames.
    std::vector<unsigned char> v = {'G', 'I', 'F', '8', '9', 'a', 0xE8, 0x03, 0xE8, 0x03, 0, 0, 0};
    for (int i = 0; i < 51; ++i)
        v.insert(v.end(), {0x2C, 0, 0, 0, 0, 0xE8, 0x03, 0xE8, 0x03, 0, 2, 0});
    v.push_back(0x3B);
    return v;
}

// Each set of bytes goes through four ways in: the decoder itself, reading a file, making a bitmap
// from file data and making one for drawing. All four have to refuse it, so a new way to load
// pictures should keep to the same limit.
TEST(ImageConvert, OversizedImagesAreRefusedBeforeDecoding)
{
    kvtest::TempDir dir;
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"huge.png", HugeHeader(IMAGE_TYPE_PNG)}, {"huge.bmp", HugeHeader(IMAGE_TYPE_BMP)},
        {"huge.jpg", HugeHeader(IMAGE_TYPE_JPEG)}, {"huge.gif", HugeHeader(IMAGE_TYPE_GIF)},
        {"huge.tif", HugeHeader(IMAGE_TYPE_TIFF)}, {"flood.gif", FrameFlood()},
    };
    for (const Case& c : cases)
    {
        wxImage image;
        EXPECT_EQ(DecodeImageBytes(c.bytes.data(), c.bytes.size(), &image), ImageDecodeResult::TooLarge) << c.name;

        const std::string file = dir.File(c.name);
        kvtest::WriteFileBytes(file, kvtest::AsString(c.bytes));
        CScopedMessageRecorder rec;
        std::vector<unsigned char> data;
        EXPECT_FALSE(CToskerGraphics::ReadFileToPointer(W(file), &data, nullptr, nullptr, true, nullptr, false)) << c.name;
        EXPECT_TRUE(data.empty());
        ASSERT_FALSE(rec.shown.empty()) << c.name;
        // The decoder tells too large from damaged, but the user gets the same message about a
        // damaged file for both.
        EXPECT_THAT(rec.shown[0].text.utf8_string(), HasSubstr("The file might be damaged.")) << c.name;

        CBitmap bmp;
        EXPECT_FALSE(CToskerGraphics::GetBitmapFromFileData(&bmp, c.bytes.data(), c.bytes.size())) << c.name;
        CGraphics g;
        EXPECT_FALSE(g.CreateD2dFromImageData(c.bytes.data(), c.bytes.size(), &bmp)) << c.name;
    }
}

// Headers whose sides are the largest the formats can state: their product is beyond 64 bits.
std::vector<unsigned char> WidestHeader(ImageType kind)
{
    std::vector<unsigned char> v;
    // All bits of both sides are set, so each is 4294967295 and the product is about 1.8e19, twice
    // what a signed 64-bit integer holds. The PNG fields are 8 bytes in a row; in the TIFF they
    // are the values of two directory entries.
    if (kind == IMAGE_TYPE_PNG)
    {
        v = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        v.insert(v.end(), 8, 0xFF);
        v.insert(v.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    }
    else
    {
        // Unlike the TIFF in HugeHeader, this one is marked MM and has its numbers with the
        // highest byte first.
        v = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2};
        for (unsigned char tag : {0, 1})   // 256 and 257: width and height, as 32-bit values
            v.insert(v.end(), {1, tag, 0, 4, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
        v.insert(v.end(), 4, 0);
    }
    return v;
}

TEST(ImageConvert, TheLargestSidesAreRefusedWithoutOverflow)
{
    for (ImageType kind : {IMAGE_TYPE_PNG, IMAGE_TYPE_TIFF})
    {
        const std::vector<unsigned char> bytes = WidestHeader(kind);
        CImageFileHeader header;
        // Reading the header succeeds even for these sizes. The refusal comes from the decoder,
        // which compares the pixel count with the limit.
        ASSERT_TRUE(ReadImageFileHeader(bytes.data(), bytes.size(), &header)) << kind;
        EXPECT_EQ(header.m_kind, kind);
        // The side has to come through as a positive number, which a signed 32-bit field could not
        // hold.
        EXPECT_EQ(header.m_iWidth, 0xFFFFFFFFll);
        // A product that wrapped around could come out small or negative and pass the limit, so
        // the count has to stay above it whatever the sides are.
        EXPECT_GT(header.m_iDecodedPixels, MAX_BITMAP_PIXELS) << kind;
        wxImage image;
        EXPECT_EQ(DecodeImageBytes(bytes.data(), bytes.size(), &image), ImageDecodeResult::TooLarge) << kind;
    }
}

// An 8 x 8 GIF of two colours as the GIF encoder writes it: header, two-colour palette, control
// extension, image descriptor at byte 27, code size 8 at byte 37, one data block, trailer.
std::vector<unsigned char> SmallGif()
{
    static const unsigned char bytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x08, 0x00, 0x80, 0x00, 0x00, 0x0a, 0xc8, 0x1e, 0xc8,
        0x00, 0x1e, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
        0x08, 0x00, 0x00, 0x08, 0x18, 0x00, 0x03, 0x08, 0x0c, 0x00, 0xa0, 0x20, 0x80, 0x81, 0x04, 0x0d, 0x22,
        0x34, 0x78, 0x70, 0x20, 0xc3, 0x87, 0x10, 0x23, 0x4a, 0x84, 0x18, 0x10, 0x00, 0x3b};
    return std::vector<unsigned char>(std::begin(bytes), std::end(bytes));
}

// The GIF decoder looks past stray bytes for a block it knows, reads past the end of data cut
// short, fails unsafely on code sizes no picture has and leaks a frame whose codes it cannot
// take or that ends without its end code: such data is refused before it reaches the decoder.
TEST(ImageConvert, GifsWithStrayBytesOrImpossibleCodeSizesAreDamaged)
{
    wxImage image;
    const std::vector<unsigned char> sound = SmallGif();
    // The unchanged GIF has to decode first. Only then can a refusal further down be put down to
    // the one change made to the copy.
    ASSERT_EQ(DecodeImageBytes(sound.data(), sound.size(), &image), ImageDecodeResult::Ok);
    EXPECT_EQ(image.GetWidth(), 8);

    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    // A GIF states a code size from 2 to 8 for its pixels. The values tried lie on both sides of
    // that range, with 1 and 9 just outside it; the unchanged file has 8.
    for (unsigned char size : {0, 1, 9, 16, 40})
    {
        std::vector<unsigned char> v = sound;
        v[37] = size;
        cases.push_back({"an impossible code size", v});
    }
    std::vector<unsigned char> stray = sound;
    // Put in right before the image descriptor, the two bytes push the rest back without altering
    // it.
    stray.insert(stray.begin() + 27, {0x18, 0x55});
    cases.push_back({"stray bytes before the image", stray});
    // The cuts fall inside the image descriptor (30), just before the code size (37), just after
    // it (38), inside the data block (50) and before the closing byte, so the last one lacks
    // nothing but the trailer.
    for (std::size_t cut : {std::size_t{30}, std::size_t{37}, std::size_t{38}, std::size_t{50}, sound.size() - 1})
        cases.push_back({"cut short", std::vector<unsigned char>(sound.begin(), sound.begin() + cut)});
    // The codes are 256 (clear), 1, 258, ... from byte 39 on, nine bits each, lowest bit first.
    const auto withCode = [&sound](int k, unsigned code) {
        std::vector<unsigned char> v = sound;
        for (int b = 0; b < 9; ++b)
        {
            // Code k starts 9 * k bits after byte 39 and may straddle bytes. For k = 1 the first
            // bit is 321, which is bit 1 of byte 40, and the last is 329, bit 1 of byte 41. Bits
            // are set or cleared one at a time, so the neighbouring codes keep their values.
            const std::size_t bit = 39 * 8 + 9 * k + b;
            const auto mask = static_cast<unsigned char>(1u << (bit & 7));
            v[bit >> 3] = (code >> b) & 1 ? (v[bit >> 3] | mask) : (v[bit >> 3] & ~mask);
        }
        return v;
    };
    // Right after a clear the table holds only the colours, codes 0 to 255, so 300 stands for
    // nothing.
    cases.push_back({"a code after the clear that is no colour", withCode(1, 300)});
    // At the third code the next free entry is 258, which is the highest code allowed there; 400
    // skips ahead of the table.
    cases.push_back({"a code beyond the next table entry", withCode(2, 400)});
    std::vector<unsigned char> noEnd = sound;
    noEnd[38] = 2;   // the data block ends after two bytes, before the end code
    // Takes out 22 of the block's 24 bytes, in step with the new length of 2. The block and what
    // follows it stay well formed, so the missing end code is the only thing wrong.
    noEnd.erase(noEnd.begin() + 41, noEnd.begin() + 63);
    cases.push_back({"frame data without its end code", noEnd});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CImageFileHeader header;
        // The header of a damaged GIF can still be read, and the damage is reported in m_bDamaged.
        // A caller that looks only at the return value would miss it.
        ASSERT_TRUE(ReadImageFileHeader(c.bytes.data(), c.bytes.size(), &header));
        EXPECT_TRUE(header.m_bDamaged);
        wxString sWhy;
        EXPECT_EQ(DecodeImageBytes(c.bytes.data(), c.bytes.size(), &image, &sWhy), ImageDecodeResult::Damaged);
        EXPECT_EQ(sWhy, "The image data is damaged");
    }
}

TEST(ImageConvert, DamagedFilesGetAMessageAndNothingElse)
{
    kvtest::TempDir dir;
    const wxImage pic = kvtest::Quadrants(64, 48);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // An empty file, a text, and the start of a PNG under a .jpg name; the loop adds one picture
    // of each kind cut off after 40 bytes.
    std::vector<Case> cases = {
        {"empty.png", ""},
        {"text.png", "just some text, no picture"},
        {"wrongname.jpg", kvtest::AsString(kvtest::Encoded(pic, IMAGE_TYPE_PNG)).substr(0, 100)},
    };
    for (ImageType kind : {IMAGE_TYPE_BMP, IMAGE_TYPE_JPEG, IMAGE_TYPE_PNG, IMAGE_TYPE_GIF, IMAGE_TYPE_TIFF})
    {
        const std::string cut = kvtest::AsString(kvtest::Encoded(pic, kind)).substr(0, 40);
        cases.push_back({kind == IMAGE_TYPE_GIF ? "cut.gif" : kind == IMAGE_TYPE_TIFF ? "cut.tif" : kind == IMAGE_TYPE_BMP ? "cut.bmp" : kind == IMAGE_TYPE_JPEG ? "cut.jpg" : "cut.png", cut});
    }
    for (const Case& c : cases)
    {
        const std::string file = dir.File(c.name);
        kvtest::WriteFileBytes(file, c.bytes);
        CScopedMessageRecorder rec;
        std::vector<unsigned char> data;
        EXPECT_FALSE(CToskerGraphics::ReadFileToPointer(W(file), &data, nullptr, nullptr, true, nullptr, true)) << c.name;
        // The data must be empty after a failure, so a caller cannot take part of a picture for a
        // whole one.
        EXPECT_TRUE(data.empty()) << c.name;
        ASSERT_FALSE(rec.shown.empty()) << c.name;
        // Only the first message is checked, and before the two calls below add any of their own.
        EXPECT_THAT(rec.shown[0].text.utf8_string(), HasSubstr("The file might be damaged.")) << c.name;
        CBitmap bmp;
        // Loading as a bitmap and converting to a file have to fail on the same damaged file as
        // well, the first by returning false and the second with an empty name.
        EXPECT_FALSE(CToskerGraphics::LoadBitmapFromImageFile(&bmp, W(file), IMAGE_TYPE_PNG)) << c.name;
        EXPECT_TRUE(CToskerGraphics::ConvertToPngFile(W(file), nullptr).empty()) << c.name;
    }
}

}
