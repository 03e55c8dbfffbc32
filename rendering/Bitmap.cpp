/*
 * Keeps a picture as one reference to a cairo ARGB32 image surface and converts it to and from
 * wxImage. A null m_pSurface is the empty state; creations and conversions that fail end in it, so
 * callers test for emptiness. The surface holds premultiplied colours: FromImage multiplies alpha
 * in, GetPixelARGB and ToImage divide it out again. Code that reaches the pixels through Row
 * flushes the surface before reading and marks it dirty after writing, because cairo may hold
 * drawing back or keep cached copies.
 */
#include "rendering/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

inline std::uint32_t* Row(cairo_surface_t* s, int y)
{
    // Rows are found by the stride, which cairo chooses and which may exceed width * 4. The offset
    // is widened before the multiplication so that it is not computed as an int.
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

// Adding 127 rounds to the nearest value: c = 200 at a = 128 gives (25600 + 127) / 255 = 100.
inline unsigned Premultiply(unsigned c, unsigned a) { return (c * a + 127) / 255; }
// Undoes Premultiply up to rounding: 100 at a = 128 gives (25500 + 64) / 128 = 199, not the 200 it
// came from. Alpha 0 has no colour left to recover and would divide by zero; the cap at 255 covers
// pixels whose colour exceeds their alpha.
inline unsigned Unpremultiply(unsigned c, unsigned a) { return a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a); }

}

CBitmap::~CBitmap() { DeleteObject(); }

CBitmap::CBitmap(CBitmap&& other) noexcept : m_pSurface(std::exchange(other.m_pSurface, nullptr)) {}

CBitmap& CBitmap::operator=(CBitmap&& other) noexcept
{
    // Without this test a self-assignment would release the surface and then go on holding the
    // pointer to it.
    if (this != &other)
    {
        DeleteObject();
        m_pSurface = std::exchange(other.m_pSurface, nullptr);
    }
    return *this;
}

bool CBitmap::Create(int iWidth, int iHeight)
{
    // The old picture goes before the size is checked, so a refused size also leaves the bitmap
    // empty.
    DeleteObject();
    if (!IsBitmapSizeAllowed(iWidth, iHeight))
        return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iWidth, iHeight);
    // cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return false;
    }
    m_pSurface = s;   // cairo clears new image surfaces to transparent black
    return true;
}

void CBitmap::DeleteObject()
{
    // This gives up one reference; the pixels live on while a bitmap made by Share still holds
    // them.
    if (m_pSurface)
        cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
}

int CBitmap::GetWidth() const { return m_pSurface ? cairo_image_surface_get_width(m_pSurface) : 0; }
int CBitmap::GetHeight() const { return m_pSurface ? cairo_image_surface_get_height(m_pSurface) : 0; }

std::uint32_t CBitmap::GetPixelARGB(int x, int y) const
{
    if (!m_pSurface || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return 0;
    // Drawing that cairo has not finished must reach the memory before it is read directly.
    cairo_surface_flush(m_pSurface);
    const std::uint32_t p = Row(m_pSurface, y)[x];
    // For p = 0x80640000, alpha is 128 and the stored red 100 becomes 199, so the answer is
    // 0x80C70000.
    const unsigned a = p >> 24;
    const unsigned r = Unpremultiply((p >> 16) & 0xFF, a);
    const unsigned g = Unpremultiply((p >> 8) & 0xFF, a);
    const unsigned b = Unpremultiply(p & 0xFF, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

CBitmap CBitmap::Share() const
{
    CBitmap shared;
    // Only the reference count grows, so drawing into either bitmap shows in both, and whichever
    // is destroyed last frees the pixels.
    shared.m_pSurface = m_pSurface ? cairo_surface_reference(m_pSurface) : nullptr;
    return shared;
}

CBitmap CBitmap::Clone() const
{
    CBitmap copy;
    if (!m_pSurface)
        return copy;
    const int w = GetWidth();
    const int h = GetHeight();
    if (!IsBitmapSizeAllowed(w, h))
        return copy;
    // Every pixel of the copy is written below, so its memory is not cleared first as a new
    // surface's is (pictures are copied out of the decoded ones at every read of a document).
    const int iStride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    auto* pPixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(iStride) * h));
    if (!pPixels)
        return copy;
    static cairo_user_data_key_t s_pixelsKey;
    cairo_surface_t* s = cairo_image_surface_create_for_data(pPixels, CAIRO_FORMAT_ARGB32, w, h, iStride);
    // Attaching the buffer as user data hands it to the surface, which then calls std::free on it
    // when destroyed. If either step fails the buffer is still ours, hence the separate free
    // below, after the surface that points at it is gone.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &s_pixelsKey, pPixels, std::free) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        std::free(pPixels);
        return copy;
    }
    cairo_surface_flush(m_pSurface);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // Copied row by row because the two surfaces may have different strides; the padding after
    // each row is left unset.
    for (int y = 0; y < h; ++y)
        std::memcpy(Row(s, y), Row(m_pSurface, y), rowBytes);
    cairo_surface_mark_dirty(s);
    copy.m_pSurface = s;
    return copy;
}

CBitmap CBitmap::FromImage(const wxImage& image)
{
    CBitmap bmp;
    if (!image.IsOk() || !bmp.Create(image.GetWidth(), image.GetHeight()))
        return bmp;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // A mask colour (GIF transparency) counts as transparent as well.
    const bool bMask = !alpha && image.HasMask();
    const unsigned char mr = bMask ? image.GetMaskRed() : 0;
    const unsigned char mg = bMask ? image.GetMaskGreen() : 0;
    const unsigned char mb = bMask ? image.GetMaskBlue() : 0;
    for (int y = 0; y < h; ++y)
    {
        std::uint32_t* row = Row(bmp.m_pSurface, y);
        for (int x = 0; x < w; ++x)
        {
            // wxImage packs its rows without padding, so a running index serves there while Row
            // follows the cairo stride.
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const unsigned r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
            unsigned a = alpha ? alpha[i] : 255;
            if (bMask && r == mr && g == mg && b == mb)
                a = 0;
            // With a = 0 each channel comes out as 127 / 255 = 0, so masked pixels are stored as
            // fully transparent black.
            row[x] = (a << 24) | (Premultiply(r, a) << 16) | (Premultiply(g, a) << 8) | Premultiply(b, a);
        }
    }
    cairo_surface_mark_dirty(bmp.m_pSurface);
    return bmp;
}

wxImage CBitmap::ToImage() const
{
    if (!m_pSurface)
        return wxImage();
    const int w = GetWidth();
    const int h = GetHeight();
    // The false skips clearing the image, since the loop writes each pixel's colour and alpha.
    wxImage image(w, h, false);
    if (!image.IsOk())
        return wxImage();
    // The alpha channel has to exist before GetAlpha is asked for its buffer.
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    cairo_surface_flush(m_pSurface);
    for (int y = 0; y < h; ++y)
    {
        const std::uint32_t* row = Row(m_pSurface, y);
        for (int x = 0; x < w; ++x)
        {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            rgb[i * 3] = static_cast<unsigned char>(Unpremultiply((p >> 16) & 0xFF, a));
            rgb[i * 3 + 1] = static_cast<unsigned char>(Unpremultiply((p >> 8) & 0xFF, a));
            rgb[i * 3 + 2] = static_cast<unsigned char>(Unpremultiply(p & 0xFF, a));
            alpha[i] = static_cast<unsigned char>(a);
        }
    }
    return image;
}

// The caller's reference is used up either way: a surface that is in error, not an image or not
// ARGB32 is destroyed here and an empty bitmap returned, so the caller must not destroy it again.
CBitmap CBitmap::FromSurface(cairo_surface_t* pSurface)
{
    CBitmap bmp;
    if (pSurface && cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(pSurface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(pSurface) == CAIRO_FORMAT_ARGB32)
        bmp.m_pSurface = pSurface;
    else if (pSurface)
        cairo_surface_destroy(pSurface);
    return bmp;
}
