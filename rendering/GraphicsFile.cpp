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

// The picture as a wxImage reads the PNG file cairo writes of it. An opaque picture, the usual
// case, is read without an alpha channel and its colours are the surface's own; any other goes
// through the PNG data, so that transparent pixels come out exactly as the reader makes them.
bool SurfaceAsReadFromPng(cairo_surface_t* surface, wxImage* pImage)
{
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const unsigned char* pData = cairo_image_surface_get_data(surface);
    const int iStride = cairo_image_surface_get_stride(surface);
    bool bOpaque = pData != nullptr;
    for (int y = 0; y < h && bOpaque; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::size_t>(y) * iStride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF)
            {
                bOpaque = false;
                break;
            }
    }
    if (!bOpaque)
    {
        std::vector<unsigned char> bytes;
        return cairo_surface_write_to_png_stream(surface, AppendToVector, &bytes) == CAIRO_STATUS_SUCCESS &&
               DecodeImageBytes(bytes.data(), bytes.size(), pImage, nullptr) == ImageDecodeResult::Ok;
    }
    wxImage image(w, h, false);
    if (!image.IsOk())
        return false;
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::size_t>(y) * iStride);
        for (int x = 0; x < w; ++x, rgb += 3)
        {
            rgb[0] = static_cast<unsigned char>(row[x] >> 16);
            rgb[1] = static_cast<unsigned char>(row[x] >> 8);
            rgb[2] = static_cast<unsigned char>(row[x]);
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
    if (PostMsg(__FILE__, __LINE__, "CGraphics::EndRenderingToImage",
                pImage != nullptr && m_sRenderingFilename == kMemoryRendering, "Not rendering into memory", "", 2, "",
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
            PostHresultError(CAIRO_STATUS_NO_MEMORY, "CGraphics::EndRenderingToImage");
        }
    }
    m_pFileRenderTarget.reset();
    m_sRenderingFilename.clear();
    m_bRenderingToFile = false;
    return m_iErrorStatus == GRAPHICS_ERROR_NONE && pImage->IsOk();
}

bool CGraphics::StartRenderingToFile(const wxString& sFilename, int iWidth, int iHeight)
{
    const wxString fn = "CGraphics::StartRenderingToFile";
    if (PostMsg(__FILE__, __LINE__, fn, kvdraw::IsExtensionOneOf(sFilename, {"jpg", "jpeg", "png"}),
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
        PostMsg(__FILE__, __LINE__, fn, false, "Error when starting to render to file.", "", 2, "", false);
        m_bRenderingToFile = false;
        m_sRenderingFilename.clear();
        return false;
    }
    return true;
}

bool CGraphics::EndRenderingToFile()
{
    const wxString fn = "CGraphics::EndRenderingToFile";
    if (PostMsg(__FILE__, __LINE__, fn, m_bRenderingToFile, "m_bRenderingToFile is invalid", "", 2, "", false))
        return false;
    if (PostMsg(__FILE__, __LINE__, fn, !m_sRenderingFilename.empty(), "m_sRenderingFilename is invalid", "", 2, "",
                false))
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
            PostHresultError(status, "CGraphics::EndRenderingToFile");
    }
    m_pFileRenderTarget.reset();
    m_sRenderingFilename.clear();
    m_bRenderingToFile = false;
    return m_iErrorStatus == GRAPHICS_ERROR_NONE;
}
