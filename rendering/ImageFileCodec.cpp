/*
 * Turns image bytes into pixels and pixels back into bytes, and reads and writes the files that
 * hold them. Decoding runs in two stages: a small reader per format takes the kind, the sides and
 * the pixel cost from the raw bytes, and wxWidgets gets the data only once those figures pass the
 * limits. Encoding first reshapes the picture to what the target format can hold, then saves it to
 * a memory stream. The stages share no state beyond the header struct handed from the readers to
 * the decoder. File reading and replacing work on plain bytes and know nothing of formats.
 */
#include "rendering/ImageFileCodec.h"

#include "rendering/Bitmap.h"
#include "rendering/PngWriter.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// PNG and JPEG store numbers high byte first, BMP and GIF low byte first, and TIFF either way. The
// bytes 01 2C give 300 here; LE16 needs 2C 01 for the same value. None of these helpers checks a
// length, so the caller must know that the bytes are there.
std::uint32_t BE16(const unsigned char* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }
std::uint32_t LE16(const unsigned char* p) { return (std::uint32_t(p[1]) << 8) | p[0]; }
std::uint32_t BE32(const unsigned char* p)
{
    // Each byte is widened to 32 unsigned bits before the shift, since a top byte of 0x80 or more
    // shifted as a signed int would reach the sign bit.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t LE32(const unsigned char* p)
{
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// The pixels of a picture whose sides a file declares: a side beyond the pixel bound makes the
// picture too large before the product is taken, so that outside values never overflow it.
std::int64_t DeclaredPixels(std::int64_t iWidth, std::int64_t iHeight)
{
    // One more than the bound is enough to fail the size test in DecodeImageBytes, whatever the
    // true product would be.
    if (iWidth > MAX_BITMAP_PIXELS || iHeight > MAX_BITMAP_PIXELS)
        return MAX_BITMAP_PIXELS + 1;
    return iWidth * iHeight;
}

bool ReadPngHeader(const unsigned char* p, std::size_t n, CImageFileHeader* h)
{
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk name (4) and the two
    // sides (4 each). The length test comes first, so the comparisons stay inside the data.
    if (n < 24 || std::memcmp(p, sig, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    h->m_kind = IMAGE_TYPE_PNG;
    h->m_iWidth = BE32(p + 16);
    h->m_iHeight = BE32(p + 20);
    h->m_iDecodedPixels = DeclaredPixels(h->m_iWidth, h->m_iHeight);
    return true;
}

bool ReadBmpHeader(const unsigned char* p, std::size_t n, CImageFileHeader* h)
{
    if (n < 26 || p[0] != 'B' || p[1] != 'M')
        return false;
    // A BMP starts with a 14-byte file header, and the next four bytes give the size of the
    // information header, which tells its layouts apart: size 12 has 16-bit sides, the later ones
    // 32-bit signed sides.
    const std::uint32_t dib = LE32(p + 14);
    std::int64_t w = 0;
    std::int64_t ht = 0;
    if (dib == 12)
    {
        w = LE16(p + 18);
        ht = LE16(p + 20);
    }
    else if (dib >= 16)
    {
        // The cast to 32 signed bits must come before the widening to 64, or a negative side would
        // read as a huge positive one. Negating the height in 64 bits also works for -2147483648,
        // which has no positive counterpart in 32 bits.
        w = static_cast<std::int32_t>(LE32(p + 18));
        ht = static_cast<std::int32_t>(LE32(p + 22));
        if (ht < 0)
            ht = -ht;   // top-down rows
    }
    else
        return false;
    h->m_kind = IMAGE_TYPE_BMP;
    h->m_iWidth = w;
    h->m_iHeight = ht;
    // A negative width is kept as it is and counted as no pixels; DecodeImageBytes then refuses it
    // as an invalid size. The product of two 32-bit sides always fits in 64 bits.
    h->m_iDecodedPixels = w > 0 && ht > 0 ? w * ht : 0;
    return true;
}

// Hops from segment to segment until a frame header gives the sides. Metadata segments of any
// number and size may come first, so the sides have no fixed offset.
bool ReadJpegHeader(const unsigned char* p, std::size_t n, CImageFileHeader* h)
{
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    std::size_t pos = 2;
    while (pos + 4 <= n)
    {
        if (p[pos] != 0xFF)
            return false;
        const unsigned m = p[pos + 1];
        if (m == 0xFF)   // fill byte
        {
            // Moves one byte only, because the next 0xFF may itself be the one that introduces the
            // marker.
            ++pos;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8))   // markers without a length
        {
            pos += 2;
            continue;
        }
        if (m == 0xD9 || m == 0xDA)   // image data or the end before any frame header
            return false;
        const std::size_t len = BE16(p + pos + 2);
        // The length counts its own two bytes, so a smaller value cannot be right.
        if (len < 2)
            return false;
        // The frame markers fill C0 to CF except for three codes: C4 holds Huffman tables, C8 is
        // reserved and CC holds arithmetic coding settings.
        const bool bFrame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (bFrame)
        {
            // From the marker on, a frame header holds the marker (2 bytes), length (2), sample
            // precision (1), height (2) and width (2), which makes 9. Height comes before width.
            if (pos + 9 > n)
                return false;
            h->m_kind = IMAGE_TYPE_JPEG;
            h->m_iHeight = BE16(p + pos + 5);
            h->m_iWidth = BE16(p + pos + 7);
            h->m_iDecodedPixels = h->m_iWidth * h->m_iHeight;
            return true;
        }
        // The marker's two bytes are not part of the length. A segment of length 16 at position 2
        // puts the next marker at 2 + 2 + 16 = 20.
        pos += 2 + len;
    }
    return false;
}

// Walks every block, because the decoder keeps every frame of an animation in memory. The
// decoder looks past bytes that start no block for the next block it knows, reads past the end
// of data cut short, and fails unsafely on a code size outside the format's 2 to 8 bits: each of
// these makes the data damaged here, so that only whole GIFs, counted as they would be decoded,
// reach the decoder.
constexpr unsigned kMinGifCodeSize = 2;
constexpr unsigned kMaxGifCodeSize = 8;
constexpr unsigned kMaxGifCodeBits = 12;

// Whether every LZW code of one frame's data is one the decoder can take: the first after a
// clear code is a colour, none lies beyond the next entry of the table, and the end code comes
// before the data ends. On anything else the decoder gives up and leaks the frame.
bool AreGifCodesSound(const std::vector<unsigned char>& data, unsigned codeSize)
{
    // The caller must have checked codeSize against the 2 to 8 range. For codeSize 2 the colours
    // are 0 to 3, clear is 4, end is 5, the first free table entry is 6, and codes start 3 bits
    // wide.
    const unsigned clear = 1u << codeSize;
    const unsigned end = clear + 1;
    unsigned next = clear + 2;
    unsigned bits = codeSize + 1;
    // Starts true, so data that opens without a clear code is held to the same rule: its first
    // code must be a colour.
    bool bAfterClear = true;
    const std::size_t total = data.size() * 8;
    for (std::size_t bit = 0; bit + bits <= total;)
    {
        unsigned code = 0;
        // GIF packs codes from the lowest bit of each byte upwards, and a code may straddle bytes,
        // so it is gathered bit by bit.
        for (unsigned k = 0; k < bits; ++k)
            if (data[(bit + k) >> 3] & (1u << ((bit + k) & 7)))
                code |= 1u << k;
        bit += bits;
        if (code == clear)
        {
            next = clear + 2;
            bits = codeSize + 1;
            bAfterClear = true;
            continue;
        }
        if (code == end)
            return true;
        // The first code after a clear has no predecessor to extend, so it adds no table entry and
        // next stays put.
        if (bAfterClear)
        {
            if (code >= clear)
                return false;
            bAfterClear = false;
            continue;
        }
        // A code equal to next is allowed: it names the entry that this very code completes, the
        // previous string followed by its own first colour.
        if (code > next)
            return false;
        if (next < (1u << kMaxGifCodeBits))
        {
            ++next;
            // The width grows once the next entry no longer fits. With codeSize 2, next goes 6, 7,
            // 8; at 8 = 1 << 3 the codes become 4 bits wide. At 4096 entries the table is full:
            // next stops growing and the width stays 12 until a clear code.
            if (next == (1u << bits) && bits < kMaxGifCodeBits)
                ++bits;
        }
    }
    return false;
}

// Once the signature matches, the answer is true. Anything wrong further on is recorded in
// m_bDamaged instead, so that the data is still reported as a GIF and not as something unknown.
bool ReadGifHeader(const unsigned char* p, std::size_t n, CImageFileHeader* h)
{
    if (n < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return false;
    const std::int64_t screenW = LE16(p + 6);
    const std::int64_t screenH = LE16(p + 8);
    std::size_t pos = 13;
    // The low three bits give the size of the colour table as a power of two: 0 means 2 colours or
    // 6 bytes, 7 means 256 colours or 768 bytes. The frames' own tables below use the same coding.
    if (p[10] & 0x80)
        pos += 3u * (2u << (p[10] & 7));
    std::int64_t framePixels = 0;
    std::int64_t frames = 0;
    std::int64_t firstW = 0;
    std::int64_t firstH = 0;
    // Steps over a chain of length-prefixed sub-blocks up to the empty one that closes it, and
    // collects their bytes when given a buffer. False means that the data ran out first; pos may
    // then lie beyond n, so callers stop the walk.
    auto skipSubBlocks = [&](std::vector<unsigned char>* pData) {
        while (pos < n)
        {
            const std::size_t len = p[pos++];
            if (len == 0)
                return true;
            // Only a sub-block that lies wholly inside the data is copied. A cut one still moves
            // pos to or past its end, which ends the loop.
            if (pData && len <= n - pos)
                pData->insert(pData->end(), p + pos, p + pos + len);
            pos += len;
        }
        return false;
    };
    bool bTrailer = false;
    while (pos < n)
    {
        const unsigned char b = p[pos];
        if (b == 0x3B)
        {
            bTrailer = true;
            break;
        }
        if (b == 0x21)
        {
            // Skips the introducer and the label. What an extension holds does not matter here, as
            // its sub-blocks have the same form whatever the label.
            pos += 2;
            if (!skipSubBlocks(nullptr))
                break;
        }
        else if (b == 0x2C)
        {
            // An image descriptor takes 10 bytes with its separator. Leaving the loop here, or at
            // the other early exits, keeps bTrailer false, and that marks the data damaged after
            // the loop.
            if (pos + 10 > n)
                break;
            const std::int64_t fx = LE16(p + pos + 1);
            const std::int64_t fy = LE16(p + pos + 3);
            const std::int64_t fw = LE16(p + pos + 5);
            const std::int64_t fh = LE16(p + pos + 7);
            const unsigned packed = p[pos + 9];
            // A frame lies within its logical screen; the decoder writes one placed beyond it
            // outside the picture it made.
            if (fx + fw > screenW || fy + fh > screenH)
                h->m_bDamaged = true;
            if (frames == 0)
            {
                firstW = fw;
                firstH = fh;
            }
            ++frames;
            framePixels += fw * fh;
            pos += 10;
            if (packed & 0x80)
                pos += 3u * (2u << (packed & 7));
            if (pos >= n)
                break;
            // The walk goes on past a damaged frame, so that every frame is counted.
            const unsigned codeSize = p[pos++];
            const bool bCodeSize = codeSize >= kMinGifCodeSize && codeSize <= kMaxGifCodeSize;
            std::vector<unsigned char> data;
            if (!skipSubBlocks(&data))
                break;
            // The order matters: AreGifCodesSound shifts by the code size, so it runs only when
            // the size is in range.
            if (!bCodeSize || !AreGifCodesSound(data, codeSize))
                h->m_bDamaged = true;
        }
        else
        {
            h->m_bDamaged = true;
            break;
        }
    }
    if (!bTrailer)
        h->m_bDamaged = true;
    h->m_kind = IMAGE_TYPE_GIF;
    // The reported size is that of the first frame, which may be smaller than the screen; the
    // screen stands in when there is no frame.
    h->m_iWidth = frames ? firstW : screenW;
    h->m_iHeight = frames ? firstH : screenH;
    // The screen counts once on top of the frames: three 100 x 100 frames on a 100 x 100 screen
    // come to 30000 + 10000 = 40000 pixels.
    h->m_iDecodedPixels = framePixels + screenW * screenH;
    // A flood of tiny frames costs the decoder more than their pixels say.
    if (frames > 10000)
        h->m_iDecodedPixels = MAX_BITMAP_PIXELS + 1;
    return true;
}

bool ReadTiffHeader(const unsigned char* p, std::size_t n, CImageFileHeader* h)
{
    if (n < 8)
        return false;
    // The first two letters set the byte order for all numbers that follow, and the 42 must be
    // stored in that same order. BigTIFF, which carries 43, is not recognised.
    const bool le = p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0;
    const bool be = p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42;
    if (!le && !be)
        return false;
    auto u16 = [&](std::size_t at) { return le ? LE16(p + at) : BE16(p + at); };
    auto u32 = [&](std::size_t at) { return le ? LE32(p + at) : BE32(p + at); };
    const std::size_t ifd = u32(4);
    // Comparing ifd with n first keeps n - ifd from wrapping round, since both are unsigned.
    if (ifd > n || n - ifd < 2)
        return false;
    const std::size_t count = u16(ifd);
    std::int64_t w = -1;
    std::int64_t ht = -1;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A directory is a two-byte count followed by 12-byte entries. With ifd at 8, the entries
        // start at 10, 22, 34 and so on.
        const std::size_t e = ifd + 2 + i * 12;
        if (e + 12 > n)
            return false;
        const unsigned tag = u16(e);
        const unsigned type = u16(e + 2);
        if (tag != 256 && tag != 257)
            continue;
        std::int64_t v = -1;
        // Tag 256 is the width and 257 the height. A value of type 3 (16 bits) sits at the start
        // of the four-byte value field in either byte order, so it is read from the same offset as
        // one of type 4 (32 bits).
        if (type == 3)
            v = u16(e + 8);
        else if (type == 4)
            v = u32(e + 8);
        else
            return false;
        (tag == 256 ? w : ht) = v;
    }
    // Both start at -1 to tell a missing tag from a declared zero. A missing side means no header
    // at all, while a zero goes on and is refused as an invalid size.
    if (w < 0 || ht < 0)
        return false;
    h->m_kind = IMAGE_TYPE_TIFF;
    h->m_iWidth = w;
    h->m_iHeight = ht;
    h->m_iDecodedPixels = DeclaredPixels(w, ht);
    return true;
}

wxBitmapType ToWxType(ImageType kind)
{
    switch (kind)
    {
    case IMAGE_TYPE_BMP: return wxBITMAP_TYPE_BMP;
    case IMAGE_TYPE_JPEG: return wxBITMAP_TYPE_JPEG;
    case IMAGE_TYPE_PNG: return wxBITMAP_TYPE_PNG;
    case IMAGE_TYPE_GIF: return wxBITMAP_TYPE_GIF;
    case IMAGE_TYPE_TIFF: return wxBITMAP_TYPE_TIFF;
    default: return wxBITMAP_TYPE_INVALID;
    }
}

// Lays the image on white and drops its alpha channel and mask.
wxImage Flattened(const wxImage& image)
{
    // Copies of a wxImage share their pixels, so without a deep copy the blending below would
    // write into the caller's picture.
    wxImage flat = image.Copy();
    if (flat.HasAlpha())
    {
        unsigned char* rgb = flat.GetData();
        const unsigned char* alpha = flat.GetAlpha();
        const std::size_t n = static_cast<std::size_t>(flat.GetWidth()) * flat.GetHeight();
        for (std::size_t i = 0; i < n; ++i)
        {
            const unsigned a = alpha[i];
            // Adding 127 rounds to the nearest value instead of down. Black at alpha 128 gives (0
            // + 255 * 127 + 127) / 255 = 127; alpha 255 leaves the colour as it was and alpha 0
            // gives pure white.
            for (int c = 0; c < 3; ++c)
                rgb[i * 3 + c] = static_cast<unsigned char>((rgb[i * 3 + c] * a + 255 * (255 - a) + 127) / 255);
        }
        flat.ClearAlpha();
    }
    if (flat.HasMask())
    {
        flat.Replace(flat.GetMaskRed(), flat.GetMaskGreen(), flat.GetMaskBlue(), 255, 255, 255);
        flat.SetMask(false);
    }
    return flat;
}

// GIF pixels are either opaque or transparent. Alpha below 128 becomes transparent, the rest is
// blended onto white and made opaque. Alpha wins over a mask when both are present. An invalid
// image is returned on failure, which EncodeImage turns into false.
wxImage PalettedForGif(const wxImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const std::size_t n = static_cast<std::size_t>(w) * h;
    // Noted before the flattening, which drops both the alpha channel and the mask.
    std::vector<bool> transparent(n, false);
    bool bAny = false;
    if (image.HasAlpha())
    {
        const unsigned char* alpha = image.GetAlpha();
        for (std::size_t i = 0; i < n; ++i)
            if (alpha[i] < 128)
                transparent[i] = bAny = true;
    }
    else if (image.HasMask())
    {
        const unsigned char* rgb = image.GetData();
        for (std::size_t i = 0; i < n; ++i)
            if (rgb[i * 3] == image.GetMaskRed() && rgb[i * 3 + 1] == image.GetMaskGreen() &&
                rgb[i * 3 + 2] == image.GetMaskBlue())
                transparent[i] = bAny = true;
    }
    wxImage rgbOnly = Flattened(image);
    wxImage out = rgbOnly.Copy();
    // The GIF encoder takes only pictures whose every colour is in their palette, of at most
    // 256 entries: 255 for the picture and one for the transparent colour. Pictures with few
    // colours keep them exactly.
    if (rgbOnly.CountColours(255) > 255 &&
        !wxQuantize::Quantize(rgbOnly, out, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
        return wxImage();
    // The palette is built from the colours really present after the reduction, so no pixel lacks
    // an entry.
    wxImageHistogram used;
    if (out.ComputeHistogram(used) > 255)
        return wxImage();
    std::vector<unsigned char> reds, greens, blues;
    for (const auto& entry : used)   // keys are 0xRRGGBB
    {
        reds.push_back(static_cast<unsigned char>(entry.first >> 16));
        greens.push_back(static_cast<unsigned char>(entry.first >> 8));
        blues.push_back(static_cast<unsigned char>(entry.first));
    }
    if (bAny)
    {
        unsigned char r = 0, g = 0, b = 0;
        // The mask colour must be one that no pixel uses, or opaque pixels of that colour would
        // turn transparent too. It is looked for before the transparent pixels are painted with
        // it.
        if (!out.FindFirstUnusedColour(&r, &g, &b, 1, 0, 0))
            return wxImage();
        unsigned char* rgb = out.GetData();
        for (std::size_t i = 0; i < n; ++i)
            if (transparent[i])
            {
                rgb[i * 3] = r;
                rgb[i * 3 + 1] = g;
                rgb[i * 3 + 2] = b;
            }
        out.SetMaskColour(r, g, b);
        // The mask colour needs its own palette entry as well, which brings the total to 256 at
        // most.
        reds.push_back(r);
        greens.push_back(g);
        blues.push_back(b);
    }
    out.SetPalette(wxPalette(static_cast<int>(reds.size()), reds.data(), greens.data(), blues.data()));
    return out;
}

}

bool ReadImageFileHeader(const unsigned char* pData, std::size_t nBytes, CImageFileHeader* pHeader)
{
    if (!pData || !pHeader)
        return false;
    *pHeader = CImageFileHeader();
    // The formats open with different signatures, so at most one reader accepts. A reader that
    // declines leaves the header at its defaults for the next one.
    return ReadPngHeader(pData, nBytes, pHeader) || ReadJpegHeader(pData, nBytes, pHeader) ||
           ReadBmpHeader(pData, nBytes, pHeader) || ReadGifHeader(pData, nBytes, pHeader) ||
           ReadTiffHeader(pData, nBytes, pHeader);
}

// The checks run from cheap to costly, and pImage is emptied first, so after a failure it never
// holds an earlier picture. A null pImage is answered with NotAnImage.
ImageDecodeResult DecodeImageBytes(const unsigned char* pData, std::size_t nBytes, wxImage* pImage, wxString* psWhy)
{
    auto why = [&](const wxString& s) {
        if (psWhy)
            *psWhy = s;
    };
    if (pImage)
        *pImage = wxImage();
    CImageFileHeader header;
    if (!pImage || !ReadImageFileHeader(pData, nBytes, &header))
    {
        why("The data is not a bmp, jpg, png, gif or tif image");
        return ImageDecodeResult::NotAnImage;
    }
    if (header.m_iWidth < 1 || header.m_iHeight < 1)
    {
        why(wxString::Format("The image declares an invalid size of %lld x %lld pixels",
                             static_cast<long long>(header.m_iWidth), static_cast<long long>(header.m_iHeight)));
        return ImageDecodeResult::Damaged;
    }
    // Both tests are needed: an animated GIF can have a small first frame and still cost too many
    // pixels in total. Size is judged before damage, so data that fails on both counts is reported
    // as too large.
    if (!IsBitmapSizeAllowed(header.m_iWidth, header.m_iHeight) || header.m_iDecodedPixels > MAX_BITMAP_PIXELS)
    {
        why(wxString::Format("The image declares %lld x %lld pixels, more than the %lld allowed",
                             static_cast<long long>(header.m_iWidth), static_cast<long long>(header.m_iHeight),
                             static_cast<long long>(MAX_BITMAP_PIXELS)));
        return ImageDecodeResult::TooLarge;
    }
    if (header.m_bDamaged)
    {
        why("The image data is damaged");
        return ImageDecodeResult::Damaged;
    }
    wxLogNull quiet;   // the decoders' own complaints would otherwise reach the user as log windows
    wxMemoryInputStream stream(pData, nBytes);
    wxImage image;
    // The size is tested again on the decoded picture, because the decoder reads the dimensions
    // for itself.
    if (!image.LoadFile(stream, ToWxType(header.m_kind)) || !image.IsOk() ||
        !IsBitmapSizeAllowed(image.GetWidth(), image.GetHeight()))
    {
        why("The image data is damaged");
        return ImageDecodeResult::Damaged;
    }
    *pImage = image;
    return ImageDecodeResult::Ok;
}

// Past the first check pOut is emptied, and it is filled only when the save succeeds, so a failure
// leaves no partial bytes. Running out of memory as std::bad_alloc is answered with false.
bool EncodeImage(const wxImage& image, ImageType kind, std::vector<unsigned char>* pOut)
{
    if (!pOut || !image.IsOk())
        return false;
    pOut->clear();
    try
    {
        wxImage toSave;
        switch (kind)
        {
        case IMAGE_TYPE_PNG:
        // Shares the pixels with the caller's picture and carries its options along, which is how
        // the PNG settings made in EncodeExportedImage reach the encoder.
        case IMAGE_TYPE_TIFF: toSave = image; break;
        case IMAGE_TYPE_BMP: toSave = Flattened(image); break;
        case IMAGE_TYPE_JPEG:
            toSave = Flattened(image);
            toSave.SetOption(wxIMAGE_OPTION_QUALITY, 90);
            break;
        case IMAGE_TYPE_GIF: toSave = PalettedForGif(image); break;
        default: return false;
        }
        if (!toSave.IsOk())
            return false;
        wxLogNull quiet;
        wxMemoryOutputStream stream;
        if (!toSave.SaveFile(stream, ToWxType(kind)) || stream.GetSize() == 0)
            return false;
        pOut->resize(stream.GetSize());
        stream.CopyTo(pOut->data(), pOut->size());
        return true;
    }
    catch (const std::bad_alloc&)
    {
        pOut->clear();
        return false;
    }
}

bool EncodeExportedImage(wxImage& image, ImageType kind, std::vector<unsigned char>* pOut)
{
    if (kind == IMAGE_TYPE_PNG && CanWritePngQuickly(image))
        return WritePngQuickly(image, pOut);
    // Anything else the quick writer leaves to wxWidgets' (a mask, a palette): deflate level 3
    // with the Sub filter on every row (libpng's PNG_FILTER_SUB), several times as fast as its
    // defaults, which try every filter on every row.
    constexpr int kSubFilterOnly = 0x10;
    if (kind == IMAGE_TYPE_PNG && image.IsOk())
    {
        // The options stay on the caller's image after the call, so a later PNG save of it uses
        // them too.
        image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 3);
        image.SetOption(wxIMAGE_OPTION_PNG_FILTER, kSubFilterOnly);
    }
    return EncodeImage(image, kind, pOut);
}

bool ReadImageFileBytes(const wxString& sFilename, std::vector<unsigned char>* pOut, wxString* psError)
{
    auto fail = [&](const wxString& s) {
        if (psError)
            *psError = s;
        return false;
    };
    if (!pOut)
        return fail("No buffer");
    pOut->clear();
    wxLogNull quiet;
    wxFile file;
    if (!wxFileName::FileExists(sFilename) || !file.Open(sFilename, wxFile::read))
        return fail("Failed to open file");
    const wxFileOffset len = file.Length();
    // The size is checked in full before memory is set aside. The limit is inclusive: 512 * 1024 *
    // 1024 = 536870912 bytes pass and one more is refused.
    if (len < 0)
        return fail("Failed to open file");
    if (len == 0)
        return fail("Size is zero");
    if (static_cast<std::uint64_t>(len) > MAX_IMAGE_FILE_BYTES)
        return fail("File is too large");
    try
    {
        pOut->resize(static_cast<std::size_t>(len));
    }
    catch (const std::bad_alloc&)
    {
        return fail("Memory allocation failed");
    }
    const ssize_t got = file.Read(pOut->data(), pOut->size());
    if (got < 0)
    {
        pOut->clear();
        return fail("Failed to read file");
    }
    // A read may deliver fewer bytes than the length promised, and the unread tail would otherwise
    // remain as zeros.
    pOut->resize(static_cast<std::size_t>(got));
    return true;
}

bool WriteFileReplacing(const wxString& sFilename, const unsigned char* pData, std::size_t nBytes)
{
    if (sFilename.empty() || (!pData && nBytes))
        return false;
    const wxFileName target(sFilename);
    const wxString folder = target.GetPath().empty() ? wxString(".") : target.GetPath();
    // The temporary file sits in the target's folder because a rename cannot cross file systems.
    // For out/a.png the pattern is out/.a.png-XXXXXX, and mkstemp writes the name it chose over
    // the X's in tmpl.
    std::string tmpl = (folder + "/." + target.GetFullName() + "-XXXXXX").utf8_string();
    const int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    // A new file gets the usual mode for the user's umask; a replaced one keeps its own.
    struct stat st;
    mode_t mode;
    if (stat(sFilename.utf8_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else
    {
        // The umask can only be read by setting it, hence the second call that puts it back. A
        // mask of 022 gives 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // Needed because mkstemp creates the file readable and writable by its owner alone, and the
    // rename carries that mode over to the target.
    bool ok = fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (ok && done < nBytes)
    {
        // A write may take only part of the bytes, so the loop goes on from where it stopped; a
        // call interrupted by a signal is simply repeated.
        const ssize_t w = write(fd, pData + done, nBytes - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(w);
    }
    // The system call stands before ok in both lines, so it runs even after a failure and the
    // descriptor is always closed. Syncing before the rename keeps the target name from pointing
    // at data that has not reached the disk.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(tmpl.c_str(), sFilename.utf8_str()) == 0)
        return true;
    // Reached on any failure after mkstemp, so that no temporary file stays behind in the target's
    // folder.
    std::remove(tmpl.c_str());
    return false;
}
