// The item's pictures and box: main image and icon, the tension midline, the image box and its
// position bounds, the box in either coordinate space, centring, and knot recolouring.
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemResources.h"
#include "items/ItemView.h"
#include "items/KnotColors.h"
#include "items/Scaling.h"
#include "rendering/Graphics.h"
#include "rendering/ImageFiles.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>

namespace {
// Accepts an empty path or a file that was never written, so callers can clean up without tracking
// which step failed.
void DeleteTempFile(const wxString& sPath)
{
    if (!sPath.empty() && wxFileName::FileExists(sPath))
        CHelpers::DeleteFile(sPath, false);
}

// Decodes picture bytes with the item's drawing layer, or without one when the item has none.
bool MakeBitmap(CGraphics* pGraphics, const std::vector<unsigned char>& bytes, CBitmap* pBitmap, int* piWidth,
                int* piHeight)
{
    if (pGraphics)
        return pGraphics->CreateD2dFromImageData(bytes.data(), bytes.size(), pBitmap, piWidth, piHeight);
    if (!CToskerGraphics::GetBitmapFromFileData(pBitmap, bytes.data(), bytes.size()))
        return false;
    // Callers that need no size pass null for either pointer, as ColorizeKnot does.
    if (piWidth)
        *piWidth = pBitmap->GetWidth();
    if (piHeight)
        *piHeight = pBitmap->GetHeight();
    return true;
}
}

void CTool::ReleaseMainImage() { m_pD2dMainImage.reset(); }

// The midline runs level at half the scaled picture height. Zoom and rotation are left out of it.
// A 200 by 100 picture with a reduced percentage of 50 and user sizing of 100 gives y = 25, end
// points at x = 0 and x = 100, and a result of 100.
int CTool::UpdateMidlineAndRopePoints()
{
    const double b = m_iBitmapReducedPercentage / 100.0;
    const double sw = m_iUserSizingPercentageWidth / 100.0;
    const double sh = m_iUserSizingPercentageHeight / 100.0;
    const int y = CToskerMath::RoundToInt(m_iImageHeight * b * sh * 0.5);
    m_ptMidlineLeft = CPoint(0, y);
    m_ptMidlineRight = CPoint(CToskerMath::RoundToInt(m_iImageWidth * b * sw), y);
    return m_ptMidlineRight.x;
}

// Rebuilds m_box from picture size, both scalings, zoom and rotation, so it has to run again after
// a change to any of them. The position bounds are then derived from the new box.
void CTool::UpdateMainImageBox()
{
    if (IsText() || IsShape())
        PostAssertion("ASSERT() failed.");
    const double b = m_iBitmapReducedPercentage / 100.0;
    const double sw = m_iUserSizingPercentageWidth / 100.0;
    const double sh = m_iUserSizingPercentageHeight / 100.0;
    const double z = GetDocZoomFactor();
    // An item without an image yet (-1 by -1) has no box, as one of 0 by 0.
    const int w = std::max(0, CToskerMath::RoundToInt(m_iImageWidth * b * sw * z));
    const int h = std::max(0, CToskerMath::RoundToInt(m_iImageHeight * b * sh * z));

    CBox box(0, 0, w, h);
    box.Rotate(m_iRotation);
    const CRect r = box.GetBoundingRect();
    // Rotation can move corners to negative coordinates. Shifting by the bounding rectangle's
    // corner puts the box's top left at 0, 0, so GetRotatedBox can place it by adding the position
    // alone.
    for (CPoint* p : {&box.m_pt1, &box.m_pt2, &box.m_pt3, &box.m_pt4})
        p->Offset(-r.left, -r.top);
    m_box = box;
    // An empty box leaves the position bounds as they were.
    if (m_box == CBox())
        return;

    // GetRotatedBox reads m_box, so the new box must be stored before this call.
    CBox bounding;
    GetRotatedBox(&bounding, {.bRelative = true, .bBoundingRect = true});
    const CRect rb = bounding.GetBoundingRect();
    const double hw = (rb.right - rb.left) / 2.0;
    const double hh = (rb.bottom - rb.top) / 2.0;
    // The bounds let the item hang over each edge by half its size, which keeps its centre within
    // the workspace. A bounding box of 80 by 60 allows x from -40 to WORKSPACE_SIZE - 40 and y
    // from -30 to WORKSPACE_SIZE - 30.
    m_ptPosition.SetBounds(-hw, -hh, WORKSPACE_SIZE - hw, WORKSPACE_SIZE - hh);
}

// Starts from m_box, which is zoomed and has its corner at 0, 0. It optionally squares the box to
// its bounding rectangle, adds the position unless bRelative is set, and converts to virtual
// coordinates unless bClient is set. The result is pOut itself, null included.
CBox* CTool::GetRotatedBox(CBox* pOut, BoxPlace place) const
{
    if (PostMsg(pOut != nullptr, "pBox is null.", "pBox is null.", POSTMSG_BETA, "", true))
        return pOut;
    if (IsRope())
    {
        // A rope has no box of its own, except while it is being dragged in as a new item.
        const bool bDraggedIn = m_pView && m_pDoc &&
                                m_pView->m_oMouseActivity.m_enumDraggingState == DRAGGING_NEW_TOOL &&
                                m_pDoc->m_pToolRecentlySelected == this;
        if (!bDraggedIn)
        {
            *pOut = CBox();
            return pOut;
        }
    }
    CBox box = m_box;
    if (place.bBoundingRect)
        box = CBox(box.GetBoundingRect());
    const CScaling& scaling = GetScaling();
    if (!place.bRelative)
    {
        // The position is held in virtual units and must become client pixels before it is added
        // to the client-sized box. With a zoom of 2, a Y of 100 and a vertical scroll of 30, dy is
        // 200 - 60 = 140.
        const int dx = CToskerMath::RoundToInt(scaling.GetClientDoubleFromVirtual_X(m_ptPosition.m_dX));
        const int dy = CToskerMath::RoundToInt(scaling.m_dZoomScaling * m_ptPosition.m_dY -
                                               scaling.m_iScrolledOffset_Y * scaling.m_dZoomScaling);
        for (CPoint* p : {&box.m_pt1, &box.m_pt2, &box.m_pt3, &box.m_pt4})
            p->Offset(dx, dy);
    }
    // Converting comes last because the corners and the offset are both in client pixels up to
    // here.
    if (!place.bClient)
        box = scaling.GetVirtualBoxFromClient(box);
    *pOut = box;
    return pOut;
}

// Add-ins, shapes and texts must carry the resource ID -1 and other items a positive one. A true
// result means the ID was acceptable; a picture that fails to load is reported but still gives
// true.
bool CTool::CreateMainImage()
{
    if (IsAddin() || IsShape() || IsText())
    {
        if (PostMsg(m_iBuiltInMainImageResourceID == -1, "m_iBuiltInMainImageResourceID is not -1",
                    "m_iBuiltInMainImageResourceID is not -1", POSTMSG_BETA, "", false))
            return false;
    }
    else if (PostMsg(m_iBuiltInMainImageResourceID > 0, "m_iBuiltInMainImageResourceID is less than 1.",
                     "m_iBuiltInMainImageResourceID is less than 1.", POSTMSG_BETA, "", true))
        return false;

    // The old picture goes first, so after a failed load the item has none, while its stored width
    // and height stay unchanged.
    m_pD2dMainImage.reset();
    if (m_iBuiltInMainImageResourceID > 0)
    {
        std::vector<unsigned char> png;
        auto pImage = std::make_unique<CBitmap>();
        int iWidth = 0;
        int iHeight = 0;
        if (ReadItemPngResource(static_cast<unsigned>(m_iBuiltInMainImageResourceID), &png) &&
            MakeBitmap(m_pGraphics, png, pImage.get(), &iWidth, &iHeight) && !pImage->IsEmpty())
        {
            m_pD2dMainImage = std::move(pImage);
            m_iImageWidth = iWidth;
            m_iImageHeight = iHeight;
            // The picture just loaded is in m_enumKnotImageColor, so a knot of another colour is
            // recoloured. bForce is needed because m_enumKnotColor already equals the colour asked
            // for, and SetKnotColor would otherwise return at once.
            if (m_bIsKnot && m_enumKnotColor != m_enumKnotImageColor)
                itemchanges::Quietly([&] { SetKnotColor(m_enumKnotColor, true); });
        }
        else
            PostMsg(false, "Loading of main image failed", "Loading of main image failed", POSTMSG_BETA, "", false);
    }
    // Both updates read the image size, so they come after the load has set it.
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    return true;
}

bool CTool::LoadIconFromResource(int iResourceID)
{
    std::vector<unsigned char> bytes;
    if (!ReadItemBitmapResource(static_cast<unsigned>(iResourceID), &bytes))
        return false;
    return CToskerGraphics::GetBitmapFromFileData(&m_bmpIcon, bytes.data(), bytes.size());
}

// Both ID checks come before the old icon is deleted, so a refused ID leaves the present icon in
// place.
bool CTool::CreateIconImage()
{
    if (PostMsg(m_iBuiltInIconImageResourceID > 0, "m_iBuiltInIconImageResourceID is less than 1.",
                "m_iBuiltInIconImageResourceID is less than 1.", POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(m_iBuiltInIconImageResourceID != ADDIN_TYPE_ID, "CAddin ID not allowed", "CAddin ID not allowed",
                POSTMSG_BETA, "", false))
        return false;
    m_bmpIcon.DeleteObject();
    return LoadIconFromResource(m_iBuiltInIconImageResourceID);
}

// Returns false just when the colour is unchanged and bForce is not set. Otherwise the colour is
// stored and the result is true, even if the picture could not be recoloured.
bool CTool::SetKnotColor(int eColor, bool bForce)
{
    PostMsg(m_bIsKnot, "Gear isn't a knot.", "Gear isn't a knot.", POSTMSG_BETA, "", false);
    PostMsg(!IsAddin(), "Unexpected CAddin type.", "Unexpected CAddin type.", POSTMSG_BETA, "", false);
    if (!bForce && eColor == m_enumKnotColor)
        return false;
    m_enumKnotColor = eColor;
    MarkChanged();
    if (m_iBuiltInMainImageResourceID < 1)
        PostAssertion("ASSERT() failed.");

    // ColorizeKnot works from a file, so the built-in PNG is written to a temporary one. Each
    // recolouring starts from that original picture, not from the one now shown, so colour changes
    // do not build up on each other.
    const wxString sOriginal = CHelpers::BuildTempFilename("~Zt-Colorize-Original-*.png");
    std::vector<unsigned char> png;
    const bool bWritten = !sOriginal.empty() && ReadItemPngResource(m_iBuiltInMainImageResourceID, &png) &&
                          CToskerGraphics::WritePointerToFile(sOriginal, png.data(), static_cast<int>(png.size()));
    // ColorizeKnot deletes the temporary file itself; the other branch has to do it here.
    if (bWritten)
        ColorizeKnot(m_pGraphics, sOriginal, &m_pD2dMainImage, m_enumKnotColor, m_enumKnotImageColor);
    else
    {
        PostMsg(false, "WritePointerToFile() failed", "WritePointerToFile() failed", POSTMSG_BETA, "", false);
        DeleteTempFile(sOriginal);
    }

    RefreshPropertiesPane();
    return true;
}

// Takes over the file at sPngPath and deletes it on both ways out, so the caller must not use it
// afterwards. eOldColor is the colour of the picture in that file, not the knot's previous colour.
void CTool::ColorizeKnot(CGraphics* pGraphics, const wxString& sPngPath, std::unique_ptr<CBitmap>* ppImage,
                         int eNewColor, int eOldColor)
{
    // In the picture's own colour the knot shows the picture as it stands, as it does when its
    // document is opened: a recolouring to that colour is near it but not the same.
    if (eNewColor == eOldColor)
    {
        std::vector<unsigned char> bytes;
        ImageType type = IMAGE_TYPE_NONE;
        if (ppImage && CToskerGraphics::ReadFileToPointer(sPngPath, &bytes, nullptr, nullptr, false, &type, false))
        {
            // The new bitmap replaces the old one only after it decodes, so a failure here keeps
            // the present picture.
            auto pNew = std::make_unique<CBitmap>();
            if (MakeBitmap(pGraphics, bytes, pNew.get(), nullptr, nullptr))
                *ppImage = std::move(pNew);
        }
        DeleteTempFile(sPngPath);
        return;
    }
    const int iChannel = GetKnotSourceChannel(eOldColor);
    const wxString sColorized = CHelpers::BuildTempFilename("~Zt-Colorize-Colorized-*.png");
    // Clears a leftover file of that name before the new picture is saved.
    DeleteTempFile(sColorized);

    wxImage image;
    bool bLoaded = false;
    {
        wxLogNull noLog;   // an unreadable file is answered below, not by a log window
        bLoaded = wxFileName::FileExists(sPngPath) && image.LoadFile(sPngPath, wxBITMAP_TYPE_PNG) && image.IsOk();
    }
    RopeColorExtractor pExtractor = GetRopeColorExtractor();
    // A missing extractor is reported only if the picture did load. Clearing bLoaded then skips
    // the recolouring, which would call through the null pointer.
    if (PostMsg(!bLoaded || pExtractor != nullptr, "No rope colours to take the knot colour from", "", POSTMSG_BETA, "",
                false))
        bLoaded = false;
    if (bLoaded && !sColorized.empty())
    {
        int r = 0;
        int g = 0;
        int b = 0;
        pExtractor(eNewColor, 1.0, &r, &g, &b);
        RecolorKnotImage(image, iChannel, RGB(r, g, b));
        bool bSaved = false;
        {
            wxLogNull noLog;
            bSaved = image.SaveFile(sColorized, wxBITMAP_TYPE_PNG);
        }
        if (bSaved)
        {
            std::vector<unsigned char> bytes;
            ImageType type = IMAGE_TYPE_NONE;
            if (CToskerGraphics::ReadFileToPointer(sColorized, &bytes, nullptr, nullptr, false, &type, false))
            {
                if (!PostMsg(type == IMAGE_TYPE_PNG, "Image is not a png", "Image is not a png", POSTMSG_BETA, "",
                             false) &&
                    ppImage)
                {
                    // The old picture is released before the new one is decoded, so a failed
                    // decode leaves the knot without a picture.
                    ppImage->reset();
                    auto pNew = std::make_unique<CBitmap>();
                    if (MakeBitmap(pGraphics, bytes, pNew.get(), nullptr, nullptr))
                        *ppImage = std::move(pNew);
                }
            }
        }
    }
    // Reached whichever step above failed, so neither temporary file is left behind.
    DeleteTempFile(sPngPath);
    DeleteTempFile(sColorized);
}

// Meant for knots and for items that have a rope or dots rope; others raise an assertion but still
// get the stored value.
int CTool::GetKnotColor() const
{
    if (!m_bIsKnot && !GetRopeOrDotsRope())
        PostAssertion("ASSERT() failed.");
    return m_enumKnotColor;
}

// Green is the starting value for a code the lookup does not know; such a code is also reported
// with the item's name.
int CTool::ConvertOldRopeColor(int iCode) const
{
    int eColor = ROPECOLOR_GREEN;
    if (!LookUpOldRopeColor(iCode, &eColor))
        PostMsg(false, wxString::Format("Invalid rope or knot color (%d) in \"%s\".", iCode, GetName(true)), "",
                POSTMSG_BETA, "", false);
    return eColor;
}

// The midline depends on picture size and scaling but not on zoom or rotation, so a change to just
// those two can pass false. The box depends on all of them and is always rebuilt.
void CTool::RefreshGeometry(bool bMidlineAndRopePoints)
{
    if (bMidlineAndRopePoints)
        UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
}

void CTool::CenterInView()
{
    if (!m_pView)
        PostAssertion("ASSERT() failed.");
    // The middle of the workspace serves when there is no view to ask.
    CPoint c(WORKSPACE_SIZE / 2, WORKSPACE_SIZE / 2);
    if (m_pView)
        m_pView->GetVisibleCenter(&c);
    CBox box;
    GetRotatedBox(&box, {.bRelative = true, .bBoundingRect = true});
    const CRect r = box.GetBoundingRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // The position is the box's top left corner, so half the size is taken off the centre. A
    // centre of 500, 400 and a box of 120 by 80 give 440, 360.
    m_ptPosition.Set(c.x - w / 2, c.y - h / 2);
}
