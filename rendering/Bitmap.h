#pragma once
// A picture in memory: 32-bit pixels with premultiplied alpha in a cairo image surface. Items
// draw them through CGraphics, the panes and menus turn them into window bitmaps, and the image
// functions load, size and convert them. It needs no display.
#include <cairo.h>
#include <wx/image.h>

#include <cstdint>

class CBitmap
{
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(CBitmap&& other) noexcept;
    CBitmap& operator=(CBitmap&& other) noexcept;
    // Copies are made on purpose only (CToskerGraphics::CopyBitmap, Clone).
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A transparent picture of the size; false (and empty) when the size is not within
    // 1..MAX_BITMAP_PIXELS pixels or the memory cannot be had.
    bool Create(int iWidth, int iHeight);
    // Drops the picture; the bitmap is empty afterwards.
    void DeleteObject();
    bool IsEmpty() const { return m_pSurface == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    int GetWidth() const;
    int GetHeight() const;
    // The surface for drawing into or from; null when empty. The bitmap keeps ownership.
    cairo_surface_t* GetSurface() const { return m_pSurface; }

    // One pixel as straight (not premultiplied) 0xAARRGGBB; 0 outside the picture.
    std::uint32_t GetPixelARGB(int x, int y) const;

    CBitmap Clone() const;
    // Another bitmap of these very pixels, not a copy: only for pictures nobody draws into.
    CBitmap Share() const;

    // wxImage holds straight colours and an optional alpha channel; an image without alpha
    // becomes opaque. FromImage gives an empty bitmap for an invalid or oversized image.
    static CBitmap FromImage(const wxImage& image);
    wxImage ToImage() const;

    // Takes over a surface of format ARGB32 (the reference passes to the bitmap).
    static CBitmap FromSurface(cairo_surface_t* pSurface);

private:
    cairo_surface_t* m_pSurface = nullptr;
};

// Pixel bound of any picture the program holds or renders in memory (about 200 MB at 4 bytes a
// pixel, room for the photographs users insert), checked as a 64-bit product before pixels are
// allocated. A side is bounded by what cairo's image surfaces take.
constexpr std::int64_t MAX_BITMAP_PIXELS = 50'000'000;
constexpr std::int64_t MAX_BITMAP_SIDE = 32767;

inline bool IsBitmapSizeAllowed(std::int64_t iWidth, std::int64_t iHeight)
{
    return iWidth >= 1 && iHeight >= 1 && iWidth <= MAX_BITMAP_SIDE && iHeight <= MAX_BITMAP_SIDE &&
           iWidth * iHeight <= MAX_BITMAP_PIXELS;
}
