#pragma once
// Pictures and image files made on the spot for the image tests.
#include "rendering/ImageFileCodec.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace kvtest {

// Four flat quadrants: red, green / blue, yellow (the transparent colour of gear BMPs).
inline wxImage Quadrants(int w, int h)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w / 2, h / 2), 255, 0, 0);
    image.SetRGB(wxRect(w / 2, 0, w - w / 2, h / 2), 0, 255, 0);
    image.SetRGB(wxRect(0, h / 2, w / 2, h - h / 2), 0, 0, 255);
    image.SetRGB(wxRect(w / 2, h / 2, w - w / 2, h - h / 2), 255, 255, 0);
    return image;
}

inline std::vector<unsigned char> Encoded(const wxImage& image, ImageType kind)
{
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(EncodeImage(image, kind, &bytes)) << kind;
    return bytes;
}

inline std::string AsString(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::vector<unsigned char> AsBytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

inline wxImage DecodedOrEmpty(const std::vector<unsigned char>& bytes)
{
    wxImage image;
    DecodeImageBytes(bytes.data(), bytes.size(), &image);
    return image;
}

// Whether the pixel has the colour within the tolerance (JPEG is lossy).
inline bool PixelIs(const wxImage& image, int x, int y, int r, int g, int b, int tolerance = 0)
{
    auto near = [tolerance](int a, int e) { return std::abs(a - e) <= tolerance; };
    return image.IsOk() && near(image.GetRed(x, y), r) && near(image.GetGreen(x, y), g) &&
           near(image.GetBlue(x, y), b);
}

inline int AlphaAt(const wxImage& image, int x, int y) { return image.HasAlpha() ? image.GetAlpha(x, y) : 255; }

}
