// The Graphics tab: the main image and the icon with their limits and conversions, the offer of
// an icon made from the main image, the gear height and "Calculate reduction", the grid settings.
#include "gear_builder/GearBuilderShell.h"

#include "app/GlobalAccessors.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Addin.h"
#include "item_kinds/GearFile.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "rendering/ImageFiles.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdint>

namespace {
// The longest side allowed for a main image, in pixels; an image of exactly this size passes.
constexpr int MAX_MAIN_IMAGE_SIDE = 3000;
constexpr int ICON_SIDE = 32;

// The size a png or bmp file declares in its header, read without decoding the picture, so that
// a huge picture is refused before it takes the memory. False when the header is not one of them.
bool ReadImageHeaderSize(const wxString& sPath, long long* piWidth, long long* piHeight)
{
    wxFFile file(sPath, "rb");
    // A file shorter than these 26 bytes gives false. For the caller that is no failure: it goes
    // on to the full read, which judges the file itself.
    unsigned char h[26] = {};
    if (!file.IsOpened() || file.Read(h, sizeof h) != sizeof h)
        return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // After the eight signature bytes come the length and type of the first png chunk, then width
    // and height from byte 16, high byte first. The bytes 00 00 0B B8 give 3000.
    if (std::equal(kPng, kPng + 8, h))
    {
        *piWidth = (std::uint32_t(h[16]) << 24) | (std::uint32_t(h[17]) << 16) | (std::uint32_t(h[18]) << 8) | h[19];
        *piHeight = (std::uint32_t(h[20]) << 24) | (std::uint32_t(h[21]) << 16) | (std::uint32_t(h[22]) << 8) | h[23];
        return true;
    }
    if (h[0] == 'B' && h[1] == 'M')
    {
        // The bmp header states its own length here. Length 12 is the old form with 16-bit sides;
        // the others are read as 32-bit values, low byte first. A negative height marks rows
        // stored from the top down, so its absolute value is taken.
        const std::uint32_t size = h[14] | (h[15] << 8) | (h[16] << 16) | (std::uint32_t(h[17]) << 24);
        if (size == 12)
        {
            *piWidth = h[18] | (h[19] << 8);
            *piHeight = h[20] | (h[21] << 8);
        }
        else
        {
            *piWidth = std::int32_t(h[18] | (h[19] << 8) | (h[20] << 16) | (std::uint32_t(h[21]) << 24));
            *piHeight = std::llabs(std::int32_t(h[22] | (h[23] << 8) | (h[24] << 16) | (std::uint32_t(h[25]) << 24)));
        }
        return true;
    }
    return false;
}

// Returns an empty string when both sides are within the limit, so callers test for emptiness and
// show the text otherwise.
wxString SizeFault(long long w, long long h)
{
    if (w > MAX_MAIN_IMAGE_SIDE)
        return h > MAX_MAIN_IMAGE_SIDE ? "The image is too tall and too wide." : "The image is too wide.";
    if (h > MAX_MAIN_IMAGE_SIDE)
        return "The image is too tall.";
    return wxString();
}

double UnitsPerLength(bool bInches) { return bInches ? 12.5 : 12.5 / 2.54; }
}

// An empty result means that the user cancelled or chose a jpg, and the callers then do nothing.
// Cancelling returns before the remembered folder is written.
wxString CGearBuilderShell::OpenBitmapDialog()
{
    wxString sPath = m_window.ChooseImageFile();
    if (sPath.empty())
        return wxString();
    if (CToskerGraphics::GetImageTypeFromFilename(sPath) == IMAGE_TYPE_JPEG)
    {
        KvMessageBox("Jpg files cannot be used in the Gear Builder. You can, however, insert jpgs onto the workspace "
                     "using the Insert Picture command on the Gear toolbar.",
                     MB_OK | MB_ICONINFORMATION);
        sPath.clear();
    }
    GetSettings().SetString("Settings", "LastGraphicsFolder",
                            sPath.empty() ? wxString() : wxFileName(sPath).GetPath());
    return sPath;
}

void CGearBuilderShell::OnLoadMainImageButton()
{
    const wxString sPath = OpenBitmapDialog();
    if (!sPath.empty())
        LoadMainImage(sPath);
}

bool CGearBuilderShell::LoadMainImage(const wxString& sPath)
{
    CAddin* p = GetTool();
    if (!p)
        return false;
    // The type is judged from the name before anything is touched, so a file of the wrong kind
    // leaves the current main image in place.
    const ImageType type = CToskerGraphics::GetImageTypeFromFilename(sPath);
    if (type != IMAGE_TYPE_BMP && type != IMAGE_TYPE_PNG)
    {
        KvMessageBox("The main image must be a bmp or png file. The png format is much better than the bmp format.",
                     MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (type == IMAGE_TYPE_BMP)
        KvMessageBox("Kelvane supports bmp files (and it will convert solid yellow areas to transparent). Please be "
                     "patient as the bmp file is converted.\n\n(Note that your gear will look much better if you use "
                     "the png format because it supports transparency natively.)",
                     MB_OK | MB_ICONINFORMATION);
    // From here on the old image is gone, and each failure below ends with gear that has no main
    // image.
    p->SetMainImageData({}, GEAR_IMAGE_NONE);
    p->ReleaseMainImage();
    // Every later failure goes through here, so the data and the display image are cleared
    // together. The gear is marked as modified even though the load failed, because the earlier
    // picture has been dropped. It returns false so that callers can return its result directly.
    auto fail = [&](const wxString& sMessage) {
        KvMessageBox(sMessage, MB_OK | MB_ICONERROR);
        p->SetMainImageData({}, GEAR_IMAGE_NONE);
        p->ReleaseMainImage();
        m_bModified = true;
        m_preview.UpdateScrollBars();
        return false;
    };
    long long w = 0;
    long long h = 0;
    // Only a header that was understood and is too large stops the load here; an unknown header is
    // left to the decoder.
    if (ReadImageHeaderSize(sPath, &w, &h) && !SizeFault(w, h).empty())
        return fail(SizeFault(w, h));
    std::vector<unsigned char> bytes;
    int iWidth = 0;
    int iHeight = 0;
    ImageType read = IMAGE_TYPE_NONE;
    if (!CToskerGraphics::ReadFileToPointer(sPath, &bytes, &iWidth, &iHeight, true, &read, true))
        return fail("Error loading main image.");
    // This limits the bytes that will be kept in the gear, which for a bmp are the converted png
    // data and not the size of the chosen file.
    if (bytes.size() > MAX_GEAR_IMAGE_BYTES)
        return fail("The image is too large.");
    // The decoded size is checked as well, since the header check is passed over when the header
    // could not be read.
    if (!SizeFault(iWidth, iHeight).empty())
        return fail(SizeFault(iWidth, iHeight));
    // The bytes are png data whatever the file was, and are recorded as such.
    p->SetMainImageData(std::move(bytes), GEAR_IMAGE_PNG);
    // The display image is made after the data has been set, and the zoom, height text and scroll
    // bars follow once it exists, because they depend on the new picture.
    if (!p->CreateMainImage())
        return fail("Error creating the display image.");
    SetDocZooming(m_iZoomMenuValue);
    UpdateGearHeightText();
    m_preview.UpdateScrollBars();
    FixGearConnections();
    // The offer of an icon is made for png files only, which is also what
    // CreateIconFromMainImageFile requires.
    if (CHelpers::IsFileExtensionOneOf(sPath, "png"))
        CreateIconFromMainImageFile(sPath);
    m_bModified = true;
    ShowHideControls(-1);
    DrawWindow();
    return true;
}

void CGearBuilderShell::CreateIconFromMainImageFile(const wxString& sPath)
{
    CAddin* p = GetTool();
    // PostMsg returns true when its condition is false, so the first failed check reports and ends
    // the method. The order matters: p is known to be set before the last check reads through it.
    if (PostMsg(p != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true) ||
        PostMsg(!sPath.empty(), "Missing filename", "Missing filename", POSTMSG_BETA, "", true) ||
        PostMsg(CHelpers::IsFileExtensionOneOf(sPath, "png"), "Invalid file type", "Invalid file type", POSTMSG_BETA,
                "", true) ||
        PostMsg(CHelpers::FileExists(sPath), "The main image file is missing.", "The main image file is missing.",
                POSTMSG_BETA, "", true) ||
        PostMsg(p->m_pD2dMainImage != nullptr, "m_pTool->GetMainImagePointer() is null.",
                "m_pTool->GetMainImagePointer() is null.", POSTMSG_BETA, "", true))
        return;
    wxString sQuestion = "Do you want Kelvane to create an icon based on the main image?";
    if (!p->m_vIconFileData.empty())
        sQuestion += " (The current icon will be replaced.)";
    if (KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    wxString sIcon;
    // The resized picture is a temporary file whose name comes back in sIcon. The main image file
    // itself is only the source.
    if (!CToskerGraphics::ResizeImageFile(sPath, sIcon, ICON_SIDE, ICON_SIDE, true))
        return;
    if (PostMsg(!sIcon.empty(), "Temporary icon filename name is missing.", "Temporary icon filename name is missing.",
                POSTMSG_ERROR, "", true) ||
        PostMsg(CHelpers::FileExists(sIcon), "Temporary icon file is missing.", "Temporary icon file is missing.",
                POSTMSG_ERROR, "", true))
        return;
    SetIconFromFile(sIcon);
    // SetIconFromFile has read what it needs into memory by the time it returns, so the temporary
    // file can be deleted.
    CHelpers::DeleteFile(sIcon, false);
}

void CGearBuilderShell::OnLoadIconImageButton()
{
    const wxString sPath = OpenBitmapDialog();
    if (!sPath.empty())
        SetIconFromFile(sPath);
}

void CGearBuilderShell::SetIconFromFile(const wxString& sPath)
{
    CAddin* p = GetTool();
    if (!p)
        return;
    // A wrong type returns here with the present icon untouched, unlike the errors found further
    // down, which remove it.
    const ImageType type = CToskerGraphics::GetImageTypeFromFilename(sPath);
    if (type != IMAGE_TYPE_BMP && type != IMAGE_TYPE_PNG)
    {
        KvMessageBox("The icon image must be a bmp or png file.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    wxString sError;
    wxString sBmp = sPath;
    wxString sTemporary;
    // A png is first converted to a temporary bmp, so the icon data kept in the gear is read from
    // a bmp file in either case.
    if (type == IMAGE_TYPE_PNG)
    {
        sTemporary = CToskerGraphics::ConvertPngToBmpFile(sPath);
        sBmp = sTemporary;
        if (sBmp.empty())
            sError = "Unable to convert png file to bmp file.";
    }
    std::vector<unsigned char> bytes;
    if (sError.empty())
    {
        CBitmap icon;
        int w = 0;
        int h = 0;
        // The first test that fails decides the message. A 48 by 48 picture is reported for its
        // width only, while one 32 wide and 48 tall is reported for its height. The bitmap loaded
        // here is only a trial that the file can be read; the gear makes its own from the bytes.
        if (!CToskerGraphics::LoadBitmapFromImageFile(&icon, sBmp, IMAGE_TYPE_BMP))
            sError = "Error reading icon bitmap file.";
        else if (!CToskerGraphics::ReadFileToPointer(sBmp, &bytes, &w, &h, false, nullptr, false))
            PostMsg(false, wxString::Format("ReadFileToPointer() failed. Filename was \"%s\".", sBmp),
                    wxString::Format("ReadFileToPointer() failed. Filename was \"%s\".", sBmp), POSTMSG_BETA, "", true);
        else if (w != ICON_SIDE)
            sError = wxString::Format("The icon image must be exactly %d pixels wide. This image is %d pixels wide by %d "
                                      "pixels tall.",
                                      ICON_SIDE, w, h);
        else if (h != ICON_SIDE)
            sError = wxString::Format("The icon image must be exactly %d pixels tall. This image is %d pixels wide by %d "
                                      "pixels tall.",
                                      ICON_SIDE, w, h);
        else if (bytes.size() > MAX_GEAR_ICON_BYTES)
            sError = "This bitmap icon file is too large. Contact " + GetSupportContact() + " for assistance.";
    }
    if (sError.empty() && !bytes.empty())
    {
        p->SetIconData(std::move(bytes));
        p->CreateIconImage();
    }
    else if (!sError.empty())
    {
        // The data and the bitmap made from it are dropped together, so the gear does not go on
        // showing an icon it no longer holds.
        p->SetIconData({});
        p->m_bmpIcon.DeleteObject();
        KvMessageBox(sError, MB_OK | MB_ICONWARNING);
    }
    m_bModified = true;
    DrawWindow();
    // Deleted at the end, after both reads, and on the error paths as well. A bmp chosen by the
    // user leaves sTemporary empty, so the user's own file is not deleted.
    if (!sTemporary.empty())
        CHelpers::DeleteFile(sTemporary, false);
}

void CGearBuilderShell::OnGridOptionChanged()
{
    GetSettings().SetInt("Settings", "GearBuilderDisplayGrid", GetForm().IsChecked(IDC_GB_GRID) ? 1 : 0);
    GetSettings().SetInt("Settings", "GearBuilderDisplayGridInches", GetForm().IsChecked(IDC_GB_INCHES) ? 1 : 0);
    ShowHideControls(-1);
    // The height is shown in inches or centimetres by the same check box, so a change of unit
    // needs the figure worked out again.
    UpdateGearHeightText();
    DrawWindow();
}

void CGearBuilderShell::UpdateGearHeightText()
{
    const CAddin* p = GetTool();
    const int H = p ? p->m_iImageHeight : 0;
    // The image height is scaled by the percentage and divided by the units per length. A height
    // of 500 at 50 percent is 250, shown as 20.00 inches or 50.80 cm. Without an image the field
    // is blank instead of zero.
    if (H > 0)
        GetForm().SetText(IDC_GB_GEAR_HEIGHT,
                          FormatDouble(H * m_preview.GetImageScalePercent() / 100.0 /
                                           UnitsPerLength(GetForm().IsChecked(IDC_GB_INCHES)),
                                       2));
    else
        GetForm().SetText(IDC_GB_GEAR_HEIGHT, wxString());
}

// Works UpdateGearHeightText backwards: from the height the user typed to the scale that would
// give it.
void CGearBuilderShell::OnCalculateReductionButton()
{
    const CAddin* p = GetTool();
    // Without a main image there is no height to scale from.
    if (!p || !m_preview.HasMainImage())
        return;
    double g = 0.0;
    // Text that is not a number, zero and negative heights are ignored without a message. Writing
    // the test as !(g > 0.0) also turns away a value that is not a number.
    if (!ParseDouble(GetForm().GetText(IDC_GB_GEAR_HEIGHT).Strip(wxString::both), g) || !(g > 0.0))
        return;
    const double u = UnitsPerLength(GetForm().IsChecked(IDC_GB_INCHES));
    // For 10 inches and an image height of 500 this is 12.5 * 10 / 500 * 100 = 25 percent, which
    // SetReductionText enters as a reduction of 75. The image check above also guards the
    // division.
    SetReductionText(CToskerMath::RoundToInt(u * g / p->m_iImageHeight * 100.0));
}

void CGearBuilderShell::SetReductionText(int iScale)
{
    const wxString sText = wxString::Format("%d", 100 - iScale);
    // With the same figure already in the field nothing is passed on, so pressing the button again
    // does not count as another edit.
    if (GetForm().GetText(IDC_GB_REDUCE) == sText)
        return;
    // The figure goes in by the same path as typed text, so it is handled like a reduction the
    // user entered.
    OnUserTyped(IDC_GB_REDUCE, sText);
    // The scale is a whole percent, so the height is written again to match it: 10.1 inches on an
    // image of 500 gives 25.25, rounded to 25, which corresponds to 10.00 inches.
    UpdateGearHeightText();
}
