// CGraphics: rendering into an image in memory and writing it to a PNG or JPEG file, or handing
// it over as a wxImage.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "rendering/GraphicsHelpers.h"
#include "rendering/ImageFileCodec.h"

#include <cstdint>
#include <vector>

namespace {

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    try
    {
        out->insert(out->end(), data, data + length);
    }
    catch (const std::bad_alloc&)
    {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Cairo's PNG writer un-premultiplies each colour as (c * 255 + a / 2) / a, and writes nothing
// where a is 0: the table holds every answer, indexed by a * 256 + c.
const unsigned char* UnpremultipliedColours()
{
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> t(256 * 256, 0);
        for (unsigned a = 1; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<unsigned char>((c * 255 + a / 2) / a);
        return t;
    }();
    return table.data();
}

// The picture as a wxImage reads the PNG file cairo writes of it, made here as the writer and
// the reader would make it: an opaque picture (the usual case) is written as RGB, the surface's
// own colours; one with partly transparent pixels as un-premultiplied RGBA, which the reader
// keeps with its alpha channel. Only a picture whose every pixel is fully opaque or fully clear
// goes through the PNG data, because the reader turns that into a mask of a colour it picks.
bool SurfaceAsReadFromPng(cairo_surface_t* surface, wxImage* pImage)
{
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const unsigned char* pData = cairo_image_surface_get_data(surface);
    const int iStride = cairo_image_surface_get_stride(surface);
    if (!pData)
        return false;
    auto rowAt = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::size_t>(y) * iStride);
    };
    wxImage image(w, h, false);
    if (!image.IsOk())
        return false;
    // One pass takes the colours and, in every bit the pixels share, whether all are opaque.
    unsigned char* rgb = image.GetData();
    std::uint32_t shared = 0xFFFFFFFFu;
    for (int y = 0; y < h; ++y)
    {
        const std::uint32_t* row = rowAt(y);
        for (int x = 0; x < w; ++x, rgb += 3)
        {
            const std::uint32_t px = row[x];
            shared &= px;
            rgb[0] = static_cast<unsigned char>(px >> 16);
            rgb[1] = static_cast<unsigned char>(px >> 8);
            rgb[2] = static_cast<unsigned char>(px);
        }
    }
    if ((shared >> 24) != 0xFF)
    {
        bool bPartly = false;
        for (int y = 0; y < h && !bPartly; ++y)
        {
            const std::uint32_t* row = rowAt(y);
            for (int x = 0; x < w; ++x)
            {
                const std::uint32_t a = row[x] >> 24;
                if (a != 0 && a != 0xFF)
                {
                    bPartly = true;
                    break;
                }
            }
        }
        if (!bPartly)
        {
            std::vector<unsigned char> bytes;
            return cairo_surface_write_to_png_stream(surface, AppendToVector, &bytes) == CAIRO_STATUS_SUCCESS &&
                   DecodeImageBytes(bytes.data(), bytes.size(), pImage, nullptr) == ImageDecodeResult::Ok;
        }
        image.SetAlpha();
        if (!image.HasAlpha())
            return false;
        const unsigned char* table = UnpremultipliedColours();
        rgb = image.GetData();
        unsigned char* alpha = image.GetAlpha();
        for (int y = 0; y < h; ++y)
        {
            const std::uint32_t* row = rowAt(y);
            for (int x = 0; x < w; ++x, rgb += 3)
            {
                const std::uint32_t px = row[x];
                const unsigned char* byAlpha = table + (px >> 24) * 256;
                rgb[0] = byAlpha[(px >> 16) & 0xFF];
                rgb[1] = byAlpha[(px >> 8) & 0xFF];
                rgb[2] = byAlpha[px & 0xFF];
                *alpha++ = static_cast<unsigned char>(px >> 24);
            }
        }
    }
    *pImage = image;
    return true;
}

// The name a rendering into memory goes by: its extension keeps it apart from the files.
const char* const kMemoryRendering = "memory.image";

}

bool CGraphics::StartRenderingToImage(int iWidth, int iHeight)
{
    if (!StartRenderingToFile("memory.png", iWidth, iHeight))
        return false;
    m_sRenderingFilename = kMemoryRendering;
    return true;
}

bool CGraphics::EndRenderingToImage(wxImage* pImage)
{
    if (PostMsg(pImage != nullptr && m_sRenderingFilename == kMemoryRendering, "Not rendering into memory", "", 2, "",
                false))
        return false;
    *pImage = wxImage();
    if (m_iErrorStatus == GRAPHICS_ERROR_NONE && m_pFileRenderTarget)
    {
        cairo_surface_t* surface = m_pFileRenderTarget->GetSurface();
        cairo_surface_flush(surface);
        bool bMade = false;
        try
        {
            bMade = SurfaceAsReadFromPng(surface, pImage);
        }
        catch (const std::bad_alloc&)
        {
        }
        if (!bMade)
        {
            *pImage = wxImage();
            PostHresultError(CAIRO_STATUS_NO_MEMORY);
        }
    }
    m_pFileRenderTarget.reset();
    m_sRenderingFilename.clear();
    m_bRenderingToFile = false;
    return m_iErrorStatus == GRAPHICS_ERROR_NONE && pImage->IsOk();
}

bool CGraphics::StartRenderingToFile(const wxString& sFilename, int iWidth, int iHeight)
{
    if (PostMsg(kvdraw::IsExtensionOneOf(sFilename, {"jpg", "jpeg", "png"}),
                "File \"" + sFilename + "\" is not a jpg or png.", "", 2, "", false))
        return false;
    m_bRenderingToFile = true;
    m_sRenderingFilename = sFilename;
    m_pFileRenderTarget.reset();
    // The size is checked before any pixel is allocated.
    if (IsBitmapSizeAllowed(iWidth, iHeight))
    {
        auto target = std::make_unique<CFileTarget>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iWidth, iHeight));
        if (target->IsOk())
            m_pFileRenderTarget = std::move(target);
    }
    if (!m_pFileRenderTarget)
    {
        PostMsg(false, "Error when starting to render to file.", "", 2, "", false);
        m_bRenderingToFile = false;
        m_sRenderingFilename.clear();
        return false;
    }
    return true;
}

bool CGraphics::EndRenderingToFile()
{
    if (PostMsg(m_bRenderingToFile, "m_bRenderingToFile is invalid", "", 2, "", false))
        return false;
    if (PostMsg(!m_sRenderingFilename.empty(), "m_sRenderingFilename is invalid", "", 2, "", false))
        return false;
    // A rendering into memory has no file to write: it stays open for EndRenderingToImage.
    if (PostMsg(m_sRenderingFilename != kMemoryRendering, "Rendering into memory, not to a file", "", 2, "", false))
        return false;
    if (m_iErrorStatus == GRAPHICS_ERROR_NONE && m_pFileRenderTarget)
    {
        cairo_surface_t* surface = m_pFileRenderTarget->GetSurface();
        cairo_surface_flush(surface);
        std::vector<unsigned char> bytes;
        cairo_status_t status = CAIRO_STATUS_SUCCESS;
        // A .jpg or .jpeg name gets JPEG data, so that every program reading it by its name can.
        if (kvdraw::IsExtensionOneOf(m_sRenderingFilename, {"png"}))
            status = cairo_surface_write_to_png_stream(surface, AppendToVector, &bytes);
        else
        {
            const wxImage image = CBitmap::FromSurface(cairo_surface_reference(surface)).ToImage();
            if (!image.IsOk())
                status = CAIRO_STATUS_NO_MEMORY;
            else if (!EncodeImage(image, IMAGE_TYPE_JPEG, &bytes))
                status = CAIRO_STATUS_WRITE_ERROR;
        }
        if (status == CAIRO_STATUS_SUCCESS && !WriteFileReplacing(m_sRenderingFilename, bytes.data(), bytes.size()))
            status = CAIRO_STATUS_WRITE_ERROR;
        if (status != CAIRO_STATUS_SUCCESS)
            PostHresultError(status);
    }
    m_pFileRenderTarget.reset();
    m_sRenderingFilename.clear();
    m_bRenderingToFile = false;
    return m_iErrorStatus == GRAPHICS_ERROR_NONE;
}
