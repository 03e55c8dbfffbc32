// Reading image files into memory and converting them between kinds. Conversions run in memory;
// the files handed to callers are made in the private temporary folder, which no other user can
// enter, under names nobody can guess.
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "rendering/Graphics.h"
#include "rendering/GraphicsHelpers.h"
#include "rendering/ImageFiles.h"

#include <wx/filename.h>

#include <cstdio>

using kvdraw::IsExtensionOneOf;

namespace {

// Strips the folder, so messages name the file without its path.
wxString FullName(const wxString& sFilename) { return wxFileName(sFilename).GetFullName(); }

// A source name inside a temporary name, kept short enough for any file system.
wxString NamePart(const wxString& sFilename) { return wxFileName(sFilename).GetName().Left(80); }

void RemoveFile(const wxString& sFilename)
{
    // An empty name means no file was made. The result of the removal is ignored: cleaning up is
    // best effort and must not hide the failure that led here.
    if (!sFilename.empty())
        std::remove(sFilename.utf8_str());
}

// Reads and decodes a file; psError receives why it could not.
bool LoadImageFile(const wxString& sFilename, std::vector<unsigned char>* pBytes, wxImage* pImage, wxString* psError)
{
    // The encoded bytes stay in pBytes beside the decoded image, so a caller can pass the file on
    // as it is, or look at its header, without reading it twice.
    if (!ReadImageFileBytes(sFilename, pBytes, psError))
        return false;
    return DecodeImageBytes(pBytes->data(), pBytes->size(), pImage, psError) == ImageDecodeResult::Ok;
}

// Encodes into a new file of the private temporary folder; empty when that fails.
wxString WriteTempImage(const wxImage& image, ImageType kind, const wxString& sPrefix, const wxString& sExtension)
{
    // Encoding comes before the file is created, so an image that can't be encoded leaves nothing
    // on disk.
    std::vector<unsigned char> bytes;
    if (!EncodeImage(image, kind, &bytes))
        return wxString();
    const wxString sTemp = CreatePrivateTempFile(sPrefix, sExtension);
    if (sTemp.empty())
        return wxString();
    // From here a temporary name exists. A failed write has to remove the file, because the caller
    // gets only an empty string and could not find it.
    if (!WriteFileReplacing(sTemp, bytes.data(), bytes.size()))
    {
        RemoveFile(sTemp);
        return wxString();
    }
    return sTemp;
}

}

// Every file is decoded, which proves it readable and gives its size, but jpg, jpeg and png are
// handed back as the bytes read, even with bConvertToPng. A bmp becomes PNG only when
// bConvertToPng is set. Other kinds, such as gif, are refused without that flag.
bool CToskerGraphics::ReadFileToPointer(const wxString& sFilename, std::vector<unsigned char>* pData, int* piWidth,
                                        int* piHeight, bool bConvertToPng, ImageType* pImageType,
                                        bool bMakeTransparent)
{
    // PostMsg gives true when its condition is false, so each guard of this form reads "if this
    // had to be reported, leave".
    if (PostMsg(pData != nullptr, "ppData is null.", "ppData is null.", 1, "", true))
        return false;
    const bool bPlain = IsExtensionOneOf(sFilename, {"bmp", "jpg", "jpeg", "png"});
    if (PostMsg(bPlain || bConvertToPng, "bConvertToPng is invalid", "bConvertToPng is invalid", 1, "", false))
        return false;
    if (PostMsg(wxFileName::FileExists(sFilename), "sFilename doesn't exist", "sFilename doesn't exist", 1, "", false))
        return false;
    // Set before the file is read, so a later failure leaves the caller with IMAGE_TYPE_NONE and
    // not an old value.
    if (pImageType)
        *pImageType = IMAGE_TYPE_NONE;

    std::vector<unsigned char> bytes;
    wxImage image;
    wxString sWhy;
    if (!LoadImageFile(sFilename, &bytes, &image, &sWhy))
    {
        const wxString sMsg = wxString::Format(
            "An error occurred reading the file named \"%s\". The file might be damaged.", FullName(sFilename));
        PostMsg(false, sMsg, sMsg, 0, "", true);
        PostMsg(false, wxString::Format("Uncaught error loading \"%s\". %s", FullName(sFilename), sWhy), "", 1, "",
                false);
        return false;
    }
    if (piWidth)
        *piWidth = image.GetWidth();
    if (piHeight)
        *piHeight = image.GetHeight();

    // The caller's buffer is untouched up to here: when the file can't be loaded it keeps its old
    // content, when encoding fails below it is left empty.
    pData->clear();
    ImageType kind = GetImageTypeFromFilename(sFilename);
    if (!IsExtensionOneOf(sFilename, {"jpg", "jpeg", "png"}) && bConvertToPng)
    {
        // Only a bmp gets the fixed transparent colour. For other kinds bMakeTransparent has no
        // effect.
        if (bMakeTransparent && IsExtensionOneOf(sFilename, {"bmp"}))
            MakeColorTransparent(&image, GEAR_BMP_TRANSPARENT_COLOR);
        if (!EncodeImage(image, IMAGE_TYPE_PNG, &bytes))
        {
            const wxString sMsg =
                wxString::Format("Error #%s occurred reading the file named \"%s\".", "1114", FullName(sFilename));
            PostMsg(false, sMsg + ". Error saving png data", sMsg, 0, "", true);
            return false;
        }
        // The data no longer matches the file's extension, so the reported kind must follow the
        // data.
        kind = IMAGE_TYPE_PNG;
    }
    *pData = std::move(bytes);
    if (pImageType)
        *pImageType = kind;
    return true;
}

// Three outcomes: false is a failure; true with an empty sNewFilename means the picture already
// fits and no file was made; true with a name means a new temporary file, which the caller must
// remove, since nothing here does so after success.
bool CToskerGraphics::ResizeImageFile(const wxString& sFilename, wxString& sNewFilename, int iMaxWidth, int iMaxHeight,
                                      bool bPadToSize)
{
    sNewFilename.clear();
    if (PostMsg(wxFileName::FileExists(sFilename),
                wxString::Format("The file named \"%s\" does not exist", FullName(sFilename)), "", 1, "", false))
        return false;
    if (PostMsg(IsExtensionOneOf(sFilename, {"jpg", "jpeg", "png"}),
                wxString::Format("\"%s\" is not a jpg or png file", FullName(sFilename)), "", 1, "", false))
        return false;
    if (PostMsg(iMaxWidth >= 1 && iMaxHeight >= 1, "iMaxWidth or iMaxHeight are invalid",
                "iMaxWidth or iMaxHeight are invalid", 1, "", false))
        return false;
    std::vector<unsigned char> bytes;
    wxImage image;
    wxString sWhy;
    if (PostMsg(LoadImageFile(sFilename, &bytes, &image, &sWhy),
                "CImage::Load() failed. Invalid file? Out of memory? " + sWhy, "", 1, "", false))
        return false;
    int w = image.GetWidth();
    int h = image.GetHeight();
    if (w <= iMaxWidth && h <= iMaxHeight && !bPadToSize)
        return true;   // nothing to do: the caller goes on with the file it has

    // Shrink to fit, keeping the proportions; a smaller picture is never enlarged.
    const double ratio = static_cast<double>(w) / h;
    // 4000x3000 into 800x500: the ratio is 1.333, the width step gives 800x600, and the height
    // step then finds 600 > 500 and gives 667x500. The second test must see the height changed by
    // the first. The ratio stays that of the source, so the second step does not build on a
    // rounded size.
    if (w > iMaxWidth)
    {
        h = CToskerMath::RoundToInt(iMaxWidth / ratio);
        w = iMaxWidth;
    }
    if (h > iMaxHeight)
    {
        h = iMaxHeight;
        w = CToskerMath::RoundToInt(iMaxHeight * ratio);
    }
    // A very long, thin picture can round to nothing: 5000x2 into 100x100 gives a height of 0.04,
    // rounded to 0 and raised to 1 here.
    w = std::max(w, 1);
    h = std::max(h, 1);

    CImageFileHeader header;
    // The output's extension follows the content, not the source's name: a JPEG named .png gets a
    // .jpg file. Whatever is not JPEG is named png, as the check below reports but does not stop.
    ReadImageFileHeader(bytes.data(), bytes.size(), &header);
    PostMsg(header.m_kind == IMAGE_TYPE_JPEG || header.m_kind == IMAGE_TYPE_PNG, "File must be jpg or png.", "", 0, "",
            true);
    const wxString sExt = header.m_kind == IMAGE_TYPE_JPEG ? "jpg" : "png";
    // With padding the canvas is the whole box and the picture lies inside it. Without padding the
    // canvas is the picture's own size, so the offset further down is 0.
    const int iTargetWidth = bPadToSize ? iMaxWidth : w;
    const int iTargetHeight = bPadToSize ? iMaxHeight : h;

    const wxString sTemp = CreatePrivateTempFile("~Zt-ResizeImageFile-", "." + sExt);
    if (PostMsg(!sTemp.empty(), "CreatePrivateTempFile() failed", "", 1, "", false))
        return false;
    // A layer of its own: it draws into memory and needs no window.
    CGraphics graphics;
    if (!graphics.StartRenderingToFile(sTemp, iTargetWidth, iTargetHeight))
    {
        RemoveFile(sTemp);
        return false;
    }
    CBitmap bitmap = CBitmap::FromImage(image);
    if (bitmap.IsEmpty())
    {
        // The file target writes its file when it ends, so it is ended before the file is removed.
        // The other order could leave a file behind.
        graphics.EndRenderingToFile();
        RemoveFile(sTemp);
        return false;
    }
    graphics.BeginDrawing();
    // The margins of a padded picture keep this white.
    graphics.Clear(RGB(255, 255, 255));
    // Centred with whole-number division: 667x500 padded to 800x500 starts at x = 66, leaving 66
    // columns on the left and 67 on the right.
    graphics.DrawBitmap(&bitmap, CPoint((iTargetWidth - w) / 2, (iTargetHeight - h) / 2), w, h, CPoint(0, 0), 0,
                        false, 1.0);
    bitmap.DeleteObject();
    graphics.EndDrawing();
    graphics.EndRenderingToFile();
    // Looked at once, after rendering has ended, and before the name is given out: a caller never
    // receives a file whose drawing reported an error.
    if (graphics.m_iErrorStatus != GRAPHICS_ERROR_NONE)
    {
        const wxString sMsg =
            wxString::Format("%s error occurred when resizing the file.",
                             graphics.m_iErrorStatus == GRAPHICS_ERROR_OUT_OF_MEMORY ? "A graphic card memory"
                                                                                      : "An unexpected graphic");
        PostMsg(false, sMsg, sMsg, 0, "", false);
        RemoveFile(sTemp);
        return false;
    }
    sNewFilename = sTemp;
    return true;
}

// Returns the name of a new temporary PNG, which the caller must remove, or an empty string on
// failure. The source file stays as it is.
wxString CToskerGraphics::ConvertToPngFile(const wxString& sSourceFilename, const COLORREF* pRgbTransparentColor)
{
    if (PostMsg(wxFileName::FileExists(sSourceFilename), "sSourceFilename doesn't exist",
                "sSourceFilename doesn't exist", 1, "", false))
        return wxString();
    if (PostMsg(IsExtensionOneOf(sSourceFilename, {"bmp", "gif", "tif", "tiff"}), "Invalid file type",
                "Invalid file type", 1, "", false))
        return wxString();
    const bool bBmp = IsExtensionOneOf(sSourceFilename, {"bmp"});
    // No colour is fine for each accepted kind; a colour is accepted only with a bmp.
    if (PostMsg(!pRgbTransparentColor || bBmp, "pRgbTransparentColor should be null",
                "pRgbTransparentColor should be null", 1, "", false))
        return wxString();
    std::vector<unsigned char> bytes;
    wxImage image;
    wxString sWhy;
    if (PostMsg(LoadImageFile(sSourceFilename, &bytes, &image, &sWhy), "Error converting file to png.",
                "Error converting file to png.", 0, "", true))
        return wxString();
    if (bBmp && pRgbTransparentColor)
        MakeColorTransparent(&image, *pRgbTransparentColor);
    const wxString sTemp = WriteTempImage(image, IMAGE_TYPE_PNG, "~Zt" + NamePart(sSourceFilename) + "-", ".png");
    // Only reports. The empty name itself tells the caller of the failure.
    PostMsg(!sTemp.empty(), "Error saving png file", "", 1, "", false);
    return sTemp;
}

wxString CToskerGraphics::ConvertPngToBmpFile(const wxString& sPngFilename)
{
    if (PostMsg(wxFileName::FileExists(sPngFilename), "sPngFilename doesn't exist", "sPngFilename doesn't exist", 1, "",
                false))
        return wxString();
    if (PostMsg(IsExtensionOneOf(sPngFilename, {"png"}), "sPngFilename isn't png", "sPngFilename isn't png", 1, "",
                false))
        return wxString();
    CBitmap bitmap;
    // Neither this failure nor one in writing the BMP is reported here; the caller has to test for
    // an empty name.
    if (!LoadBitmapFromImageFile(&bitmap, sPngFilename, IMAGE_TYPE_PNG))
        return wxString();
    // BMP holds no transparency: transparent parts are laid on white.
    return WriteTempImage(bitmap.ToImage(), IMAGE_TYPE_BMP, "~Zt-" + NamePart(sPngFilename) + "-", ".bmp");
}

// Changes the image in place. The match is exact, so a shade one step off stays opaque. Alpha the
// image already had is lost: each pixel ends at 0 or 255.
void CToskerGraphics::MakeColorTransparent(wxImage* pImage, COLORREF crTransparent)
{
    if (PostMsg(pImage != nullptr && pImage->IsOk(), "pImage is null.", "pImage is null.", 1, "", true))
        return;
    const CScopedWaitCursor wait;
    // Without an alpha channel GetAlpha() below would give null.
    if (!pImage->HasAlpha())
        pImage->InitAlpha();
    // A mask would be a second source of transparency beside the alpha channel.
    pImage->SetMask(false);
    const unsigned char tr = static_cast<unsigned char>(GetRValue(crTransparent));
    const unsigned char tg = static_cast<unsigned char>(GetGValue(crTransparent));
    const unsigned char tb = static_cast<unsigned char>(GetBValue(crTransparent));
    // Fetched after InitAlpha() and SetMask(), since these may give the image new buffers and
    // leave earlier pointers stale.
    unsigned char* rgb = pImage->GetData();
    unsigned char* alpha = pImage->GetAlpha();
    // Widened before multiplying, so the product of a large picture is not formed in int.
    const std::size_t n = static_cast<std::size_t>(pImage->GetWidth()) * pImage->GetHeight();
    for (std::size_t i = 0; i < n; ++i)
    {
        // Colour takes three bytes a pixel and alpha, in its own array, one: pixel 10 has its
        // colour at bytes 30 to 32 and its alpha at 10.
        unsigned char* p = rgb + i * 3;
        if (p[0] == tr && p[1] == tg && p[2] == tb)
        {
            p[0] = p[1] = p[2] = 255;   // transparent white
            alpha[i] = 0;
        }
        else
            alpha[i] = 255;
    }
}

// Works in memory alone and returns no status: an empty pPngData afterwards is the sign of
// failure.
void CToskerGraphics::ConvertBmpDataToPngData(const unsigned char* pBmpData, int nBmpBytes,
                                              std::vector<unsigned char>* pPngData,
                                              const COLORREF* pRgbTransparentColor)
{
    if (PostMsg(pPngData != nullptr, "ppPngData is null.", "ppPngData is null.", 1, "", true))
        return;
    pPngData->clear();
    wxImage image;
    // The length is tested before the cast, as a negative one would turn into a huge size.
    const bool bDecoded = pBmpData && nBmpBytes > 0 &&
                          DecodeImageBytes(pBmpData, static_cast<std::size_t>(nBmpBytes), &image) ==
                              ImageDecodeResult::Ok;
    if (!bDecoded)
    {
        PostMsg(false, "Error converting file to png.", "Error converting file to png.", 0, "", true);
        PostMsg(false, "ConvertToPngFile() failed", "ConvertToPngFile() failed", 1, "", false);
        return;
    }
    if (pRgbTransparentColor)
        MakeColorTransparent(&image, *pRgbTransparentColor);
    // Encoded into a local buffer and moved out only on success, so the caller never sees partial
    // data.
    std::vector<unsigned char> png;
    if (!EncodeImage(image, IMAGE_TYPE_PNG, &png))
    {
        PostMsg(false, "Error saving png file", "", 1, "", false);
        PostMsg(false, "ConvertToPngFile() failed", "ConvertToPngFile() failed", 1, "", false);
        return;
    }
    *pPngData = std::move(png);
}
