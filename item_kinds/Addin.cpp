// The gear item itself: construction, the gear folder, its two images, knot recolouring, the
// scaling of its midline and rope points, and the helpers for shipped names and dates.
#include "item_kinds/Addin.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/GearRead.h"
#include "items/ItemResources.h"
#include "items/ItemView.h"
#include "platform/Paths.h"
#include "rendering/Graphics.h"
#include "rendering/ImageFiles.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <new>

namespace {

// Sends a POSTMSG_BETA report; unless bUserText is false, the same text is also passed as the
// user's text.
void Beta(const wxString& sText, bool bSupport, bool bUserText = true, const CHere& here = CHere())
{
    PostMsg(false, sText, bUserText ? sText : wxString(), POSTMSG_BETA, "", bSupport, here);
}
}

// The defaults are set before the file is read; set afterwards, they would overwrite what the read
// had stored.
CAddin::CAddin(CGraphics* pGraphics, const wxString& sFileName, bool bLoadImages) : CTool(pGraphics)
{
    m_iBuiltInIconImageResourceID = ADDIN_TYPE_ID;
    m_iInsertIDCmd = ADDIN_INSERT_COMMAND;
    m_bLoadImages = bLoadImages;
    SetBitmapReducedPercentage(100);
    m_uiGearCategories = GEARCAT_OTHER;
    SetAllowFlipping(true);
    m_bFirstRopeInFront = true;
    m_bSecondRopeInFront = true;

    if (!sFileName.empty())
        ShowGearRead(ReadFromGearFolder(sFileName));
}

CAddin::~CAddin() { ReleaseMainImage(); }

// Gives null, not an exception, when there is no memory for the object itself.
CTool* CAddin::CreateObject() { return new (std::nothrow) CAddin(nullptr, wxString(), true); }

// On failure the error is reported here and the empty string is still returned.
wxString CAddin::GetAddinFolder()
{
    const wxString sFolder = GetGearFolder();
    if (sFolder.empty())
        PostMsg(false, "An error occurred locating the gear files.", "An error occurred locating the gear files.",
                POSTMSG_ERROR, "", true);
    return sFolder;
}

wxString CAddin::GetAddinFilePath(const wxString& sFileName)
{
    return GetAddinFolder() + wxFileName::GetPathSeparator() + sFileName;
}

// Drops the stored bytes as well as the decoded picture, so CreateMainImage fails until
// SetMainImageData supplies new ones, unless image loading is off.
void CAddin::ReleaseMainImage()
{
    m_vMainImageFileData.clear();
    m_vMainImagePlaceholder.clear();
    m_enumMainImageFileFormat = GEAR_IMAGE_NONE;
    m_pD2dMainImage.reset();
}

// The placeholder stood for the old bytes and would still be shown by ShownMainImage if it were
// kept. The decoded picture is not touched: CreateMainImage has to run before the new bytes are
// drawn.
void CAddin::SetMainImageData(std::vector<unsigned char> bytes, int eFormat)
{
    m_vMainImageFileData = std::move(bytes);
    m_vMainImagePlaceholder.clear();
    m_enumMainImageFileFormat = eFormat;
}

// Clears the placeholder for the same reason as SetMainImageData; m_bmpIcon changes only when
// CreateIconImage decodes the new bytes.
void CAddin::SetIconData(std::vector<unsigned char> bytes)
{
    m_vIconFileData = std::move(bytes);
    m_vIconPlaceholder.clear();
}

// Decodes the shown bytes into m_pD2dMainImage. The old picture goes first, so after a failure
// there is none.
bool CAddin::CreateMainImage()
{
    m_pD2dMainImage.reset();
    // True here means nothing went wrong, not that a picture exists: callers must still expect a
    // null m_pD2dMainImage.
    if (!m_bLoadImages)
        return true;
    if (m_vMainImageFileData.empty())
    {
        Beta("m_dwMainImageFileBytes is zero.", true);
        return false;
    }
    // Decoded into a local, so the member and the image size change together and only on success.
    auto pImage = std::make_unique<CBitmap>();
    int iWidth = 0;
    int iHeight = 0;
    bool bOk = false;
    const CSharedBytes& shown = ShownMainImage();
    // With graphics the picture is made through them; without, the file data is decoded directly
    // and the size read from the bitmap.
    if (m_pGraphics)
        bOk = m_pGraphics->CreateD2dFromImageData(shown.data(), shown.size(), pImage.get(), &iWidth, &iHeight);
    else if (CToskerGraphics::GetBitmapFromFileData(pImage.get(), shown.data(), shown.size()))
    {
        iWidth = pImage->GetWidth();
        iHeight = pImage->GetHeight();
        bOk = true;
    }
    if (!bOk || pImage->IsEmpty())
        return false;
    m_pD2dMainImage = std::move(pImage);
    m_iImageWidth = iWidth;
    m_iImageHeight = iHeight;
    // The stored bytes are in m_enumKnotImageColor, so another chosen colour has to be applied
    // after every decode. The call is forced because the colour passed is already the current one,
    // which SetKnotColor would otherwise turn away.
    if (m_bIsKnot && m_enumKnotColor != m_enumKnotImageColor)
        itemchanges::Quietly([&] { SetKnotColor(m_enumKnotColor, true); });
    return true;
}

// A picture stores no icon bytes and takes its icon from a resource, so bytes found on one are
// reported as an error. Other gear must have them.
bool CAddin::CreateIconImage()
{
    if (m_bIsPicture)
    {
        if (!m_vIconFileData.empty())
        {
            Beta("m_dwIconImageFileBytes for picture is invalid", false);
            return false;
        }
        return SetIconToPicture();
    }
    if (m_vIconFileData.empty())
    {
        Beta("m_dwIconImageFileBytes is zero.", true);
        return false;
    }
    m_bmpIcon.DeleteObject();
    const CSharedBytes& shown = ShownIcon();
    return CToskerGraphics::GetBitmapFromFileData(&m_bmpIcon, shown.data(), shown.size());
}

// Replaces an existing icon with the picture icon; when m_bmpIcon is empty it returns false and
// loads nothing.
bool CAddin::SetIconToPicture()
{
    if (!m_bIsPicture)
    {
        Beta("m_bIsPicture is invalid", false);
        return false;
    }
    if (m_bmpIcon.IsEmpty())
        return false;
    m_bmpIcon.DeleteObject();
    if (!LoadIconFromResource(PICTURE_ICON_RESOURCE_ID))
        return false;
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    return true;
}

void CAddin::ConvertMainImageBmpDataToPng()
{
    m_bMainImageConvertedToPng = true;
    if (m_enumMainImageFileFormat != GEAR_IMAGE_BMP)
        PostAssertion("ASSERT() failed.");
    std::vector<unsigned char> png;
    // This colour of the BMP is handed to the converter as the transparent one.
    const COLORREF crTransparent = GEAR_BMP_TRANSPARENT_COLOR;
    CToskerGraphics::ConvertBmpDataToPngData(m_vMainImageFileData.data(), static_cast<int>(m_vMainImageFileData.size()),
                                             &png, &crTransparent);
    // A failed conversion keeps the BMP bytes and their format, so the two still agree.
    if (png.empty())
    {
        Beta("dwPngDataBytes is zero.", true);
        return;
    }
    m_vMainImageFileData = std::move(png);
    m_enumMainImageFileFormat = GEAR_IMAGE_PNG;
}

// Sets the colour and recolours the drawn picture, leaving the stored bytes as they are. False
// means the colour was already set and no force was asked; true means the colour was set, even
// when the temporary file could not be written.
bool CAddin::SetKnotColor(int eColor, bool bForce)
{
    if (!m_bIsKnot)
        PostAssertion("ASSERT() failed.");
    if (!bForce && eColor == m_enumKnotColor)
        return false;
    m_enumKnotColor = eColor;
    MarkChanged();

    const wxString sOriginal = CHelpers::BuildTempFilename("~Zt-Colorize-Original-*.png");
    if (!sOriginal.empty() && wxFileName::FileExists(sOriginal))
        CHelpers::DeleteFile(sOriginal, false);
    // Starts from the stored picture, not the one last drawn, so repeated changes always convert
    // from m_enumKnotImageColor and do not build on each other.
    const CSharedBytes& shown = ShownMainImage();
    if (!sOriginal.empty() && !shown.empty() &&
        CToskerGraphics::WritePointerToFile(sOriginal, shown.data(), static_cast<int>(shown.size())))
        ColorizeKnot(m_pGraphics, sOriginal, &m_pD2dMainImage, m_enumKnotColor, m_enumKnotImageColor);
    else
    {
        PostMsg(false, "WritePointerToFile() failed", "", POSTMSG_BETA, "", false);
        if (!sOriginal.empty() && wxFileName::FileExists(sOriginal))
            CHelpers::DeleteFile(sOriginal, false);
    }
    RefreshPropertiesPane();
    return true;
}

// Derives the scaled points from the stored ones, which stay unchanged, so repeated calls do not
// add up rounding errors. Returns the x of the scaled midline's right end.
int CAddin::UpdateMidlineAndRopePoints()
{
    const double r = m_iBitmapReducedPercentage / 100.0;
    const double w = m_iUserSizingPercentageWidth / 100.0;
    const double h = m_iUserSizingPercentageHeight / 100.0;
    // Reduction applies to both axes, the user's sizing to each separately: at 50 % reduction, 200
    // % width and 100 % height, (30, 40) becomes (30, 20).
    const auto scale = [&](CPoint pt) {
        return CPoint(static_cast<int>(CToskerMath::Round(w * (pt.x * r), 1)),
                      static_cast<int>(CToskerMath::Round(h * (pt.y * r), 1)));
    };
    m_ptMidlineLeft = scale(m_ptMidlineStart);
    m_ptMidlineRight = scale(m_ptMidlineEnd);
    // Without ropes the scaled rope points keep their old values.
    if (m_iRopesTo == 0)
        return m_ptMidlineRight.x;

    const CPoint p1 = scale(m_ptRopePoint1);
    const CPoint p2 = scale(m_ptRopePoint2);
    // The order decides when several flags are set: with both vertical and horizontal, only the
    // vertical points are updated.
    if (m_uiRopeAttribs & (RCA_AUTO_SWITCH_POINTS | RCA_POINTS_VERTICAL))
    {
        m_ptVerticalRopePoint1 = p1;
        m_ptVerticalRopePoint2 = p2;
    }
    else if (m_uiRopeAttribs & RCA_POINTS_HORIZONTAL)
    {
        m_ptHorizontalRopePoint1 = p1;
        m_ptHorizontalRopePoint2 = p2;
    }
    else if (m_uiRopeAttribs & RCA_SINGLE_POINT)
        m_ptSingleRopePoint = p1;
    else
        PostMsg(false, "Unhandled else", "", POSTMSG_BETA, "", false);
    return m_ptMidlineRight.x;
}

// Puts the midline level across the full width at half the height: a 101 x 75 image gives (0, 37)
// to (101, 37). These are unscaled points, so UpdateMidlineAndRopePoints must run before the
// scaled midline follows. Without image bytes the midline is left alone.
void CAddin::SetDefaultTensionMidline()
{
    if (m_vMainImageFileData.empty())
        return;
    int iWidth = m_iImageWidth;
    int iHeight = m_iImageHeight;
    if (iWidth < 1 || iHeight < 1)
    {
        // The decoded size, when no image has been made for drawing.
        CBitmap bmp;
        const CSharedBytes& shown = ShownMainImage();
        if (CToskerGraphics::GetBitmapFromFileData(&bmp, shown.data(), shown.size()))
        {
            iWidth = bmp.GetWidth();
            iHeight = bmp.GetHeight();
        }
    }
    if (iWidth < 1)
        PostAssertion("ASSERT() failed.");
    if (iHeight < 1)
        PostAssertion("ASSERT() failed.");
    m_ptMidlineStart = CPoint(0, iHeight / 2);
    m_ptMidlineEnd = CPoint(iWidth, iHeight / 2);
}

// Takes the number apart from the left: 20240315 gives year 2024, then 315 / 100 = month 3, then
// day 15, shown as 3/15/2024. A date never set, 0, gives 0/0/0.
wxString CAddin::GetFileDateString() const
{
    const int iYear = static_cast<int>(m_dFileDate / 10000);
    const int iMonth = static_cast<int>((m_dFileDate - iYear * 10000.0) / 100);
    const int iDay = static_cast<int>(m_dFileDate - iYear * 10000.0 - iMonth * 100.0);
    return wxString::Format("%d/%d/%d", iMonth, iDay, iYear);
}

bool IsShippedGearFileName(const wxString& sName, bool bOnlyPending)
{
    // Upper case makes the test ignore case: "_qpx-1" passes either way, "qpx-1" only when
    // bOnlyPending is false.
    const wxString s = CHelpers::GetFilenameFromPath(sName, true).Upper();
    if (s.StartsWith("_QPX-"))
        return true;
    return !bOnlyPending && s.StartsWith("QPX-");
}

double GetTodayDateNumber()
{
    const wxDateTime now = wxDateTime::Now();
    // wxDateTime counts months from 0, hence the + 1: 15 March 2024 gives 20240000 + 300 + 15 =
    // 20240315, the layout GetFileDateString takes apart.
    return now.GetYear() * 10000.0 + (static_cast<int>(now.GetMonth()) + 1) * 100.0 + now.GetDay();
}
