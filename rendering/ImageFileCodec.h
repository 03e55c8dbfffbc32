#pragma once
// Image bytes in and out of memory for the five image kinds the program handles. Every decode
// first reads the size the file declares and refuses it before a pixel is allocated when it is
// beyond MAX_BITMAP_PIXELS; only the five kinds are decoded, each by its own decoder.
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The kind of an image file or of image bytes.
enum ImageType
{
    IMAGE_TYPE_NONE = 0,
    IMAGE_TYPE_BMP = 1,
    IMAGE_TYPE_JPEG = 2,
    IMAGE_TYPE_PNG = 3,
    IMAGE_TYPE_GIF = 4,
    IMAGE_TYPE_TIFF = 5,
};

// What the first bytes of an image declare, read without decoding.
struct CImageFileHeader
{
    ImageType m_kind = IMAGE_TYPE_NONE;
    std::int64_t m_iWidth = 0;
    std::int64_t m_iHeight = 0;
    // Pixels the decoder will allocate: the picture, plus every frame of an animated GIF.
    std::int64_t m_iDecodedPixels = 0;
    // The blocks are not laid out as the format says, in a way the decoder would not refuse
    // safely (a GIF with bytes between its blocks, or a code size no picture has).
    bool m_bDamaged = false;
};

// False when the bytes are none of the five kinds or their header is cut short.
bool ReadImageFileHeader(const unsigned char* pData, std::size_t nBytes, CImageFileHeader* pHeader);

enum class ImageDecodeResult
{
    Ok,
    NotAnImage,   // no header of the five kinds
    TooLarge,     // the declared size is beyond the pixel bound
    Damaged,      // the header is sound but the decoder refused the data
};

// Decodes the first picture of the bytes. psWhy (when given) receives a technical reason on failure.
ImageDecodeResult DecodeImageBytes(const unsigned char* pData, std::size_t nBytes, wxImage* pImage,
                                   wxString* psWhy = nullptr);

// Encodes in the kind: JPEG and BMP are laid on white where the image is transparent; GIF is
// reduced to a palette, keeping fully transparent pixels transparent.
bool EncodeImage(const wxImage& image, ImageType kind, std::vector<unsigned char>* pOut);
// The same for a picture exported from the workspace, which may be tens of millions of pixels:
// a PNG of RGB or RGBA goes through the quick writer of rendering/PngWriter.h, any other with a
// quick deflate level and one row filter, set on the image itself so that its pixels are not
// copied for them.
bool EncodeExportedImage(wxImage& image, ImageType kind, std::vector<unsigned char>* pOut);

// Reads a whole file of at most MAX_IMAGE_FILE_BYTES; psError receives the reason on failure.
constexpr std::size_t MAX_IMAGE_FILE_BYTES = 512u * 1024u * 1024u;
bool ReadImageFileBytes(const wxString& sFilename, std::vector<unsigned char>* pOut, wxString* psError);

// Writes the bytes to a new file in the target's folder and renames it over the target, so a
// failed write leaves an existing file whole.
bool WriteFileReplacing(const wxString& sFilename, const unsigned char* pData, std::size_t nBytes);
