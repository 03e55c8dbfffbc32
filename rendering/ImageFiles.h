#pragma once
// Image work outside the drawing layer: bitmaps for panes and menus (sizing, copying, loading),
// image kinds and their extensions, the pixel limit of rendered images, PNG resources, writing
// image bytes to files, and the conversions between image kinds. Static functions only.
//
// Image bytes travel as std::vector<unsigned char>; a function that fills one replaces what it
// held. Nothing here throws: failures are reported through PostMsg and answered with false or
// an empty name. Files handed to the caller are made in the private temporary folder.
#include "platform/Types.h"
#include "rendering/Box.h"
#include "rendering/Bitmap.h"
#include "rendering/ImageFileCodec.h"

#include <cairo.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

// Gear images in BMP form use this solid colour as their transparent colour.
constexpr COLORREF GEAR_BMP_TRANSPARENT_COLOR = RGB(255, 255, 0);

// Rendered workspace images stay within this many pixels.
constexpr unsigned MAX_RENDERED_IMAGE_PIXELS = 20'000'000;

class CToskerGraphics
{
public:
    CToskerGraphics() = delete;

    // Kinds and extensions. A ".gif" name maps to no kind; GIF files are read only by conversion.
    static ImageType GetImageTypeFromFilename(const wxString& sFilename);
    static wxString GetImageExtFromType(ImageType type);
    static void GetLimitedDimensions(int iMaxWidth, int iMaxHeight, int* piWidth, int* piHeight);

    // Bitmaps. SizeBitmap stretches in place (a size below 1 keeps that side) and returns the
    // box (0, 0, width, height) of the result.
    static CBox SizeBitmap(CBitmap* pBitmap, int iWidth, int iHeight);
    static void DrawBitmap(cairo_t* pDC, const CBitmap* pBitmap, CPoint pt);
    static void CopyBitmap(const CBitmap* pSource, CBitmap* pDest);
    static bool LoadBitmapFromImageFile(CBitmap* pBitmap, const wxString& sFilename, ImageType type);
    static bool GetBitmapFromFileData(CBitmap* pBitmap, const void* pData, std::size_t nBytes);

    // PNG resources (by resource id) and image bytes on disk.
    static bool CreatePngFromPngResource(unsigned nResourceID, std::vector<unsigned char>* pPngFileData);
    static bool CreatePngFromPngResource(unsigned nResourceID, const wxString& sFilename);
    static bool WritePointerToFile(const wxString& sFilename, const unsigned char* pData, int nBytes);

    // Conversions.
    static bool ReadFileToPointer(const wxString& sFilename, std::vector<unsigned char>* pData, int* piWidth,
                                  int* piHeight, bool bConvertToPng, ImageType* pImageType, bool bMakeTransparent);
    static bool ResizeImageFile(const wxString& sFilename, wxString& sNewFilename, int iMaxWidth, int iMaxHeight,
                                bool bPadToSize);
    static wxString ConvertToPngFile(const wxString& sSourceFilename, const COLORREF* pRgbTransparentColor);
    static wxString ConvertPngToBmpFile(const wxString& sPngFilename);
    static void MakeColorTransparent(wxImage* pImage, COLORREF crTransparent);
    static void ConvertBmpDataToPngData(const unsigned char* pBmpData, int nBmpBytes,
                                        std::vector<unsigned char>* pPngData, const COLORREF* pRgbTransparentColor);

    // The bytes of an embedded resource that holds a PNG picture; false when there is none.
    // (Kept apart so the lookup can move to the platform's resource service.)
    static bool GetPngResourceBytes(unsigned nResourceID, const unsigned char** ppData, std::size_t* pnBytes);
    // The checks and the copy of CreatePngFromPngResource for bytes already found.
    static bool CopyPngResourceBytes(const unsigned char* pData, std::size_t nBytes,
                                     std::vector<unsigned char>* pPngFileData);

    // --- Image lists ---
    // The picture at iImage of the list, as a bitmap of its own in place of what pBitmap held;
    // pBitmap is left as it was when the list has no such picture.
    static void GetBitmapFromImageListIcon(CBitmap* pBitmap, const class CImageList* pImageList, int iImage);
};
