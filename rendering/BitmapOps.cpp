// Bitmaps for the panes, menus and editing windows: copying, blitting and loading.
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "rendering/DecodedPictures.h"
#include "rendering/ImageFiles.h"

#include <wx/filename.h>

// Replaces the target's pixels, alpha included, so transparent parts of the bitmap erase what was
// there instead of letting it show through. The rectangle limits this to the bitmap's own area,
// and save/restore gives the caller back its operator and source.
void CToskerGraphics::DrawBitmap(cairo_t* pDC, const CBitmap* pBitmap, CPoint pt)
{
    if (!pDC || !pBitmap || pBitmap->IsEmpty())
        return;
    cairo_save(pDC);
    cairo_set_operator(pDC, CAIRO_OPERATOR_SOURCE);   // a straight copy, as a block transfer does
    cairo_set_source_surface(pDC, pBitmap->GetSurface(), pt.x, pt.y);
    cairo_rectangle(pDC, pt.x, pt.y, pBitmap->GetWidth(), pBitmap->GetHeight());
    cairo_fill(pDC);
    // The status is read before the restore so that it reports on the drawing itself.
    const cairo_status_t status = cairo_status(pDC);
    cairo_restore(pDC);
    if (status != CAIRO_STATUS_SUCCESS)
        PostAssertion("ASSERT() failed.");
}

// Gives pDest pixels of its own, so later drawing into one bitmap does not show in the other.
// PostMsg takes the condition that ought to hold and answers true when it does not, which is why
// each check returns on true.
void CToskerGraphics::CopyBitmap(const CBitmap* pSource, CBitmap* pDest)
{
    if (PostMsg(pSource != nullptr, "pSource is null.", "pSource is null.", 1, "", true))
        return;
    if (PostMsg(pDest != nullptr, "pDest is null.", "pDest is null.", 1, "", true))
        return;
    if (PostMsg(!pSource->IsEmpty(), "pSource->m_hObject is zero.", "pSource->m_hObject is zero.", 1, "", true))
        return;
    // Copying onto itself would cost a full clone, and would lose the picture if that clone
    // failed.
    if (pSource == pDest)
        return;
    *pDest = pSource->Clone();   // empty when the copy could not be made
}

// Reads the whole file and decodes it from memory. The type takes no part in the decoding: it only
// decides whether a failure is reported, and an unexpected type is asserted but still loaded. On
// failure *pBitmap is empty, since the old picture is dropped before reading.
bool CToskerGraphics::LoadBitmapFromImageFile(CBitmap* pBitmap, const wxString& sFilename, ImageType type)
{
    const CScopedWaitCursor wait;
    if (PostMsg(pBitmap != nullptr, "pBitmap is null.", "pBitmap is null.", 1, "", true))
        return false;
    if (type != IMAGE_TYPE_BMP && type != IMAGE_TYPE_JPEG && type != IMAGE_TYPE_PNG)
        PostAssertion("ASSERT() failed.");
    pBitmap->DeleteObject();

    std::vector<unsigned char> bytes;
    wxString sError;
    wxImage image;
    ImageDecodeResult result = ImageDecodeResult::NotAnImage;
    const bool bRead = ReadImageFileBytes(sFilename, &bytes, &sError);
    if (bRead)
    {
        result = DecodeImageBytes(bytes.data(), bytes.size(), &image, &sError);
        if (result == ImageDecodeResult::Ok)
        {
            *pBitmap = CBitmap::FromImage(image);
            if (!pBitmap->IsEmpty())
                return true;
            // Decoding worked but FromImage came back empty, so sError has no text from the reader
            // or decoder and gets its own.
            sError = "Memory allocation failed";
        }
    }
    // Pictures other than BMP that cannot be read fail quietly; a BMP names what went wrong.
    if (type != IMAGE_TYPE_BMP)
        return false;
    // The size is asked only of a file that exists; a missing one is reported with size 0.
    const bool bExists = wxFileName::FileExists(sFilename);
    const unsigned long long size = bExists ? static_cast<unsigned long long>(wxFileName::GetSize(sFilename).GetValue()) : 0;
    PostMsg(false,
            wxString::Format("Error loading bitmap (bmp, file \"%s\" %s, size is %llu). %s",
                             wxFileName(sFilename).GetFullName(), bExists ? "exists" : "does not exist", size, sError),
            "Error loading bitmap.", 0, "", true);
    return false;
}

// Looks for the picture among those decoded before, and decodes and keeps it otherwise. *pBitmap
// is assigned only on success, so after a failure it still holds its earlier picture, unlike in
// LoadBitmapFromImageFile.
bool CToskerGraphics::GetBitmapFromFileData(CBitmap* pBitmap, const void* pData, std::size_t nBytes)
{
    if (PostMsg(pBitmap != nullptr, "pBitmap is null.", "pBitmap is null.", 1, "", true))
        return false;
    // A null pointer with zero bytes passes here; the look-up then answers false and the decoder
    // decides.
    if (PostMsg(pData != nullptr || nBytes == 0, "pData is null.", "pData is null.", 1, "", true))
        return false;
    // Icons are decoded for every item made and every item read again (undo and redo): a picture
    // decoded before is copied instead.
    CBitmap decoded;
    // The look-up fills only an empty bitmap, hence the local one. It hands out a clone, so
    // drawing into the result leaves the kept picture as it was.
    if (kvdraw::FindDecodedPicture(pData, nBytes, &decoded))
    {
        *pBitmap = std::move(decoded);
        return true;
    }
    // Undecodable bytes answer false here rather than escaping to the caller as an exception.
    wxImage image;
    if (DecodeImageBytes(static_cast<const unsigned char*>(pData), nBytes, &image) != ImageDecodeResult::Ok)
        return false;
    decoded = CBitmap::FromImage(image);
    if (decoded.IsEmpty())
        return false;
    // This must come before the move below, which empties decoded; an empty bitmap would not be
    // kept. Pictures above the keeping limit are passed over and decoded anew next time.
    kvdraw::KeepDecodedPicture(pData, nBytes, decoded);
    *pBitmap = std::move(decoded);
    return true;
}

// Replaces the bitmap by a stretched one and returns a box at the origin with the size it then
// has. If resizing fails the original stays, and the box gives its old size.
CBox CToskerGraphics::SizeBitmap(CBitmap* pBitmap, int iWidth, int iHeight)
{
    if (PostMsg(pBitmap != nullptr, "pBitmap is null.", "pBitmap is null.", 1, "", true))
        return CBox(0, 0, 0, 0);
    if (pBitmap->IsEmpty())
    {
        PostAssertion("ASSERT() failed.");
        return CBox(0, 0, 0, 0);
    }
    const int w0 = pBitmap->GetWidth();
    const int h0 = pBitmap->GetHeight();
    // A side below 1 keeps its present length, independently of the other: 200 x 100 sized to (50,
    // 0) becomes 50 x 100, with no regard for proportions.
    const int w = iWidth < 1 ? w0 : iWidth;
    const int h = iHeight < 1 ? h0 : iHeight;
    CBitmap sized;
    if (!sized.Create(w, h))
    {
        PostMsg(false, "Error resizing a bitmap.", "Error resizing a bitmap.", 0, "", true);
        return CBox(0, 0, pBitmap->GetWidth(), pBitmap->GetHeight());
    }
    cairo_t* cr = cairo_create(sized.GetSurface());
    // The scale must be set before the source, because cairo ties a source to the coordinates in
    // force when it is set. For 200 x 100 to 50 x 100 the factors are 0.25 and 1.
    cairo_scale(cr, static_cast<double>(w) / w0, static_cast<double>(h) / h0);
    cairo_set_source_surface(cr, pBitmap->GetSurface(), 0, 0);
    // Every source pixel weighs in, as a halftone stretch does, and the edges do not fade.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Filter and extend belong to the pattern that cairo_set_source_surface has just made, so they
    // can only be set after it. Padding repeats the border pixels where the filter reaches past
    // the edge, instead of mixing in transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // The status has to be fetched while the context still exists.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(sized.GetSurface());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        PostMsg(false, "Error resizing a bitmap.", "Error resizing a bitmap.", 0, "", true);
        return CBox(0, 0, pBitmap->GetWidth(), pBitmap->GetHeight());
    }
    *pBitmap = std::move(sized);
    return CBox(0, 0, pBitmap->GetWidth(), pBitmap->GetHeight());
}
