// Image kinds, the pixel limit of rendered images, PNG resources and writing image bytes.
#include "rendering/ImageFiles.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "platform/Resources.h"
#include "rendering/GraphicsHelpers.h"

#include <wx/filename.h>

#include <cstring>

using kvdraw::IsExtensionOneOf;

// Judges by the extension alone; the file is neither opened nor required to exist.
ImageType CToskerGraphics::GetImageTypeFromFilename(const wxString& sFilename)
{
    if (IsExtensionOneOf(sFilename, {"bmp"}))
        return IMAGE_TYPE_BMP;
    if (IsExtensionOneOf(sFilename, {"jpeg", "jpg"}))
        return IMAGE_TYPE_JPEG;
    if (IsExtensionOneOf(sFilename, {"png"}))
        return IMAGE_TYPE_PNG;
    if (IsExtensionOneOf(sFilename, {"tiff", "tif"}))
        return IMAGE_TYPE_TIFF;
    return IMAGE_TYPE_NONE;
}

// Gives one spelling per kind. An unknown kind is reported and answered with an empty string, so
// callers must not append the result unchecked.
wxString CToskerGraphics::GetImageExtFromType(ImageType type)
{
    switch (type)
    {
    case IMAGE_TYPE_BMP: return "bmp";
    case IMAGE_TYPE_JPEG: return "jpg";
    case IMAGE_TYPE_PNG: return "png";
    case IMAGE_TYPE_GIF: return "gif";
    case IMAGE_TYPE_TIFF: return "tif";
    default: break;
    }
    PostMsg(false, "Unknown image type", "Unknown image type", 0, "", false);
    return wxString();
}

void CToskerGraphics::GetLimitedDimensions(int iMaxWidth, int iMaxHeight, int* piWidth, int* piHeight)
{
    // PostMsg serves as a guard throughout: its first argument is the condition that must hold,
    // and the branch is taken when it does not. On each of these exits the caller's sizes stay
    // unchanged.
    if (PostMsg(piWidth != nullptr, "piWidth is null.", "piWidth is null.", 1, "", true))
        return;
    if (PostMsg(piHeight != nullptr, "piHeight is null.", "piHeight is null.", 1, "", true))
        return;
    if (PostMsg(*piWidth >= 1 && *piHeight >= 1, "piWidth or piHeight are invalid", "piWidth or piHeight are invalid",
                1, "", false))
        return;
    if (PostMsg(iMaxWidth >= 1 && iMaxHeight >= 1, "iMaxWidth or iMaxHeight are invalid",
                "iMaxWidth or iMaxHeight are invalid", 1, "", false))
        return;
    int w = *piWidth;
    int h = *piHeight;
    // Taken once from the original sides. Every later side is derived from it, so rounding errors
    // do not build up over the steps.
    const double ratio = static_cast<double>(w) / h;
    // The product is taken in 64 bits: a 32-bit one wraps for sides above 65535 and would let a
    // huge size through unshrunk.
    while (static_cast<std::int64_t>(w) * h > MAX_RENDERED_IMAGE_PIXELS && w > 1)
    {
        // Each step takes 5% off the width. 5000 x 4100 is 20.5 million pixels; one step gives
        // 4750 x 3895, about 18.5 million, which is within the limit.
        w = static_cast<int>(w * 0.95);
        h = CToskerMath::RoundToInt(w / ratio);
    }
    // Only a picture already 1 pixel wide can still be too large here. 1 x 30000000 skips the
    // loop, and its height is cut to 20000000 at the cost of the ratio.
    if (static_cast<std::int64_t>(w) * h > MAX_RENDERED_IMAGE_PIXELS)
        h = static_cast<int>(MAX_RENDERED_IMAGE_PIXELS / w);
    if (w > iMaxWidth)
    {
        w = iMaxWidth;
        h = CToskerMath::RoundToInt(iMaxWidth / ratio);
    }
    // Runs after the width limit and on its result. With limits of 1000 x 1000, 2000 x 3000 first
    // becomes 1000 x 1500 and then 667 x 1000. Sizes within the limits are never enlarged.
    if (h > iMaxHeight)
    {
        h = iMaxHeight;
        w = CToskerMath::RoundToInt(iMaxHeight * ratio);
    }
    *piWidth = std::max(w, 1);
    *piHeight = std::max(h, 1);
}

// Hands out a pointer into the resource's own bytes, not a copy, so the caller must not free it.
// On failure both outputs stay untouched.
bool CToskerGraphics::GetPngResourceBytes(unsigned nResourceID, const unsigned char** ppData, std::size_t* pnBytes)
{
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    const std::span<const unsigned char> bytes = GetResourceBytes(nResourceID);
    // Only PNG pictures count; the table also holds sounds, cursors and texts.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), sig, 8) != 0)
        return false;
    *ppData = bytes.data();
    *pnBytes = bytes.size();
    return true;
}

bool CToskerGraphics::CreatePngFromPngResource(unsigned nResourceID, std::vector<unsigned char>* pPngFileData)
{
    const unsigned char* pData = nullptr;
    std::size_t nBytes = 0;
    const bool bFound = GetPngResourceBytes(nResourceID, &pData, &nBytes);
    // A missing resource is reported here only when the buffer itself is usable; otherwise
    // CopyPngResourceBytes reports the buffer, so each call names one cause.
    if (pPngFileData && pPngFileData->empty() && PostMsg(bFound, "hRes is null.", "hRes is null.", 1, "", true))
        return false;
    return CopyPngResourceBytes(pData, nBytes, pPngFileData);
}

bool CToskerGraphics::CopyPngResourceBytes(const unsigned char* pData, std::size_t nBytes,
                                           std::vector<unsigned char>* pPngFileData)
{
    if (PostMsg(pPngFileData != nullptr, "ppPngFileData is null.", "ppPngFileData is null.", 1, "", true))
        return false;
    // The buffer must arrive empty, so bytes the caller still holds are not overwritten by
    // mistake.
    if (PostMsg(pPngFileData->empty(), "*ppPngFileData is not null.", "*ppPngFileData is not null.", 1, "", true))
        return false;
    if (PostMsg(pData != nullptr, "pResData is null.", "pResData is null.", 1, "", true))
        return false;
    // The smallest whole PNG file (signature, header, one data chunk, end) has 67 bytes.
    if (PostMsg(nBytes >= 67, "*pwPngDataBytes is less than 67.", "*pwPngDataBytes is less than 67.", 1, "", true))
        return false;
    try
    {
        pPngFileData->assign(pData, pData + nBytes);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool CToskerGraphics::CreatePngFromPngResource(unsigned nResourceID, const wxString& sFilename)
{
    std::vector<unsigned char> bytes;
    if (PostMsg(CreatePngFromPngResource(nResourceID, &bytes), "CreatePngFromPngResource() failed", "", 1, "", false))
        return false;
    // PostMsg answers true on failure, hence the negation.
    return !PostMsg(WritePointerToFile(sFilename, bytes.data(), static_cast<int>(bytes.size())),
                    "WritePointerToFile() failed", "", 1, "", false);
}

bool CToskerGraphics::WritePointerToFile(const wxString& sFilename, const unsigned char* pData, int nBytes)
{
    if (sFilename.empty() || !pData || nBytes <= 0)
    {
        PostAssertion("ASSERT() failed.");
        // Zero bytes with a valid name is reported as an assertion but still carried out, and it
        // leaves an empty file. The other bad arguments stop here.
        if (sFilename.empty() || (!pData && nBytes > 0) || nBytes < 0)
            return false;
    }
    // Written beside the target and renamed over it: a failed write keeps the old file whole and
    // reports false rather than leaving a cut-short one.
    return WriteFileReplacing(sFilename, pData, static_cast<std::size_t>(nBytes));
}
