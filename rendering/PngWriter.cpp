#include "rendering/PngWriter.h"

#include <wx/imagpng.h>

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Level 1 of libdeflate deflates a workspace picture (white, with thin lines) to a file smaller
// than libpng's level 3 made of it, in a fifth of the time; the higher levels gain a tenth in size
// for twice the time.
constexpr int kDeflateLevel = 1;
// Readers take IDAT chunks of any length; a bounded one keeps each CRC pass short.
constexpr std::size_t kMaxIdatBytes = 1u << 20;

enum RowFilter : unsigned char
{
    FILTER_NONE = 0,
    FILTER_SUB = 1,
    FILTER_UP = 2,
};

// The bytes as the filter heuristic weighs them: each one's distance from zero as a signed byte,
// of the difference from the byte in ref when there is one. Summed in blocks short enough for
// 32 bits, so that the loop stays one the compiler vectorizes.
std::uint64_t SumWeights(const unsigned char* p, const unsigned char* ref, std::size_t n)
{
    constexpr std::size_t kBlock = 1u << 20;
    std::uint64_t total = 0;
    for (std::size_t start = 0; start < n; start += kBlock)
    {
        const std::size_t end = std::min(n, start + kBlock);
        std::uint32_t sum = 0;
        if (ref)
            for (std::size_t i = start; i < end; ++i)
            {
                const unsigned char v = static_cast<unsigned char>(p[i] - ref[i]);
                sum += std::min<unsigned char>(v, static_cast<unsigned char>(-v));
            }
        else
            for (std::size_t i = start; i < end; ++i)
                sum += std::min<unsigned char>(p[i], static_cast<unsigned char>(-p[i]));
        total += sum;
    }
    return total;
}

// The filter whose output has the smallest sum of weights, libpng's choice; a row equal to the one
// above is all zeros under Up. The first row has no Up: it would be the row itself.
RowFilter ChooseFilter(const unsigned char* row, const unsigned char* above, std::size_t stride, int bpp)
{
    if (above && std::memcmp(row, above, stride) == 0)
        return FILTER_UP;
    const std::uint64_t sumNone = SumWeights(row, nullptr, stride);
    const std::uint64_t sumSub = SumWeights(row, nullptr, bpp) + SumWeights(row + bpp, row, stride - bpp);
    const std::uint64_t sumUp = above ? SumWeights(row, above, stride) : sumNone;
    if (sumSub < sumNone && sumSub <= sumUp)
        return FILTER_SUB;
    if (sumUp < sumNone)
        return FILTER_UP;
    return FILTER_NONE;
}

void FilterRow(RowFilter filter, const unsigned char* row, const unsigned char* above, std::size_t stride, int bpp,
               unsigned char* out)
{
    *out++ = filter;
    switch (filter)
    {
    case FILTER_NONE: std::memcpy(out, row, stride); break;
    case FILTER_SUB:
        std::memcpy(out, row, bpp);
        for (std::size_t i = bpp; i < stride; ++i)
            out[i] = static_cast<unsigned char>(row[i] - row[i - bpp]);
        break;
    case FILTER_UP:
        for (std::size_t i = 0; i < stride; ++i)
            out[i] = static_cast<unsigned char>(row[i] - above[i]);
        break;
    }
}

// The rows one after another, each with its filter byte: RGB as the picture holds it, or RGBA
// with the alpha channel woven in.
bool FilteredRows(const wxImage& image, std::unique_ptr<unsigned char[]>* pRows, std::size_t* pBytes)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const bool bAlpha = image.HasAlpha();
    const int bpp = bAlpha ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    const std::size_t nBytes = (stride + 1) * static_cast<std::size_t>(h);
    // Left unset: every byte is written below, and a zeroed buffer would touch each page twice.
    std::unique_ptr<unsigned char[]> rows(new (std::nothrow) unsigned char[nBytes]);
    std::unique_ptr<unsigned char[]> woven;
    if (!rows)
        return false;
    if (bAlpha)
    {
        // Two rows of RGBA: the current one and the one above.
        woven.reset(new (std::nothrow) unsigned char[stride * 2]);
        if (!woven)
            return false;
    }
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    const unsigned char* above = nullptr;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* row = rgb + static_cast<std::size_t>(y) * w * 3;
        if (bAlpha)
        {
            unsigned char* dst = woven.get() + (y % 2) * stride;
            const unsigned char* src = row;
            const unsigned char* a = alpha + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x, src += 3, dst += 4)
            {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = a[x];
            }
            row = woven.get() + (y % 2) * stride;
        }
        unsigned char* out = rows.get() + static_cast<std::size_t>(y) * (stride + 1);
        FilterRow(ChooseFilter(row, above, stride, bpp), row, above, stride, bpp, out);
        above = row;
    }
    *pRows = std::move(rows);
    *pBytes = nBytes;
    return true;
}

void PutBE32(std::vector<unsigned char>& out, std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    out.insert(out.end(), b, b + 4);
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t n)
{
    PutBE32(out, static_cast<std::uint32_t>(n));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (n)
        out.insert(out.end(), data, data + n);
    PutBE32(out, libdeflate_crc32(0, out.data() + start, n + 4));
}

}

bool CanWritePngQuickly(const wxImage& image)
{
    return image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0 && !image.HasMask() &&
           !image.HasPalette() && !image.HasOption(wxIMAGE_OPTION_PNG_FORMAT) &&
           !image.HasOption(wxIMAGE_OPTION_PNG_BITDEPTH) && !image.HasOption(wxIMAGE_OPTION_RESOLUTION) &&
           !image.HasOption(wxIMAGE_OPTION_RESOLUTIONX) && !image.HasOption(wxIMAGE_OPTION_RESOLUTIONY);
}

bool WritePngQuickly(const wxImage& image, std::vector<unsigned char>* pOut)
{
    if (!pOut)
        return false;
    pOut->clear();
    if (!CanWritePngQuickly(image))
        return false;
    std::unique_ptr<unsigned char[]> rows;
    std::size_t nRows = 0;
    if (!FilteredRows(image, &rows, &nRows))
        return false;

    libdeflate_compressor* pCompressor = libdeflate_alloc_compressor(kDeflateLevel);
    if (!pCompressor)
        return false;
    const std::size_t nBound = libdeflate_zlib_compress_bound(pCompressor, nRows);
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[nBound]);
    const std::size_t nPacked = packed ? libdeflate_zlib_compress(pCompressor, rows.get(), nRows, packed.get(), nBound) : 0;
    libdeflate_free_compressor(pCompressor);
    rows.reset();
    if (nPacked == 0)
        return false;

    const bool bAlpha = image.HasAlpha();
    try
    {
        std::vector<unsigned char>& out = *pOut;
        out.reserve(nPacked + nPacked / kMaxIdatBytes * 12 + 128);
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        out.insert(out.end(), kSignature, kSignature + 8);
        std::vector<unsigned char> header;
        PutBE32(header, static_cast<std::uint32_t>(image.GetWidth()));
        PutBE32(header, static_cast<std::uint32_t>(image.GetHeight()));
        // 8 bits a sample; colour type 2 (RGB) or 6 (RGBA); deflate; adaptive filters; no interlace.
        const unsigned char rest[5] = {8, static_cast<unsigned char>(bAlpha ? 6 : 2), 0, 0, 0};
        header.insert(header.end(), rest, rest + 5);
        PutChunk(out, "IHDR", header.data(), header.size());
        // Every sample carries all its eight bits, as wxWidgets' writer says of its pictures.
        const unsigned char sigBits[4] = {8, 8, 8, 8};
        PutChunk(out, "sBIT", sigBits, bAlpha ? 4 : 3);
        for (std::size_t done = 0; done < nPacked; done += kMaxIdatBytes)
            PutChunk(out, "IDAT", packed.get() + done, std::min(kMaxIdatBytes, nPacked - done));
        PutChunk(out, "IEND", nullptr, 0);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        pOut->clear();
        return false;
    }
}
