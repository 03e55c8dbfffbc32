// The gear record: written in the current layout, read field by field in every older one, in gear
// files and inside documents alike. Everything read is outside data: sizes, counts and kinds are
// checked before use and doubles must be numbers.
#include "item_kinds/Addin.h"
#include "item_kinds/DamagedGearPictures.h"
#include "item_kinds/GearRead.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"
#include "platform/ArchiveSave.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "rendering/Box.h"
#include "rendering/DecodedPictures.h"
#include "rendering/Geometry.h"
#include "rendering/ImageFileCodec.h"

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Versions at which the record changed.
namespace since {
// Most of these are the first version with the new layout and are compared with < or >=.
// kLayerExchangeUpTo is the last version that still needs its correction, and is compared with <=.
constexpr double kLinkspotMaxLinks = 4.54;
constexpr double kRatchetPair = 4.56;
constexpr double kMidline = 4.57;
constexpr double kLinkspotBlockSkipped = 6.6;
constexpr double kLayerExchangeUpTo = 6.61;
constexpr double kRopeKinds = 6.63;
constexpr double kPulleysCategory = 8.0;
constexpr double kImageFormat = 9.1;
constexpr double kSoundValues = 10.36;
constexpr double kPngImages = 11.5;
constexpr double kRatchetKind = 11.55;
constexpr double kDeveloperNotes = 12.02;
constexpr double kNoRetiredFields = 12.07;
constexpr double kHelpPageAndIron = 12.08;
}

// Used as a mask when a record is read, so that bits outside the four known rope kinds are
// dropped.
constexpr int kAllRopeKinds = ROPESTYLE_CHAIN | ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_HOSE;
constexpr int kMaxPixelCoordinate = MAX_PIXEL_COORDINATE;

// Flags take a full 32-bit int in the record, which keeps the layout independent of the size of
// bool.
std::int32_t Flag(bool b) { return b ? 1 : 0; }

// The kind the bytes of a picture are, by their header.
ImageType KindOfImageBytes(const std::vector<unsigned char>& bytes)
{
    CImageFileHeader header;
    return ReadImageFileHeader(bytes.data(), bytes.size(), &header) ? header.m_kind : IMAGE_TYPE_NONE;
}

// No version stores a picture of another kind than its record names, nor an icon but a PNG or
// a BMP; other kinds are damage, and the GIF decoder in particular is not safe on crafted data.
bool IsImageOfFormat(const std::vector<unsigned char>& bytes, int iFormat)
{
    const ImageType kind = KindOfImageBytes(bytes);
    return (iFormat == GEAR_IMAGE_PNG && kind == IMAGE_TYPE_PNG) ||
           (iFormat == GEAR_IMAGE_JPG && kind == IMAGE_TYPE_JPEG) || (iFormat == GEAR_IMAGE_BMP && kind == IMAGE_TYPE_BMP);
}

// A coordinate out of range is pulled to the limit instead of ending the read, so a strange point
// does not cost the user the gear.
CPoint ReadPixelPoint(CArchive& ar)
{
    const CPoint pt = ar.ReadPoint();
    return CPoint(std::clamp(pt.x, -kMaxPixelCoordinate, kMaxPixelCoordinate),
                  std::clamp(pt.y, -kMaxPixelCoordinate, kMaxPixelCoordinate));
}

wxString ArchiveFileName(const CArchive& ar)
{
    return ar.GetFile() ? ar.GetFile()->GetFileName() : wxString();
}

// The old form of one linkspot: defined, opens, alignment window, (maximum links,) rectangle.
struct OldLinkspotPart
{
    CRect rect;
};

// Reads one old connection in its stored order and derives the angle and location that the current
// form holds directly. The location is the centre of the stored rectangle. A file older than the
// maximum-links field leaves m_iMaxLinks as it was.
OldLinkspotPart ReadOldLinkspot(CArchive& ar, CLinkspot& ls, double v, CLinkspots& all, bool bThird)
{
    ls.m_bDefined = ReadFlag(ar);
    ls.m_bOpens = ReadFlag(ar);
    // Clamped before rounding, since a finite double may still be far too large for an int.
    ls.m_iAlignmentMin = CToskerMath::RoundToInt(
        CToskerMath::Clamp(ReadFiniteDouble(ar, "alignment minimum"), -360.0, 360.0));
    ls.m_iAlignmentMax = CToskerMath::RoundToInt(
        CToskerMath::Clamp(ReadFiniteDouble(ar, "alignment maximum"), -360.0, 360.0));
    if (bThird)
        all.FixPre0660LinkspotMinMax();
    if (v >= since::kLinkspotMaxLinks)
        ls.m_iMaxLinks = ReadInt32InRange(ar, 0, MAX_LINKS_PER_LINKSPOT, "m_iMaxLinks");
    OldLinkspotPart part;
    part.rect.left = std::clamp(ar.ReadInt32(), -kMaxPixelCoordinate, kMaxPixelCoordinate);
    part.rect.top = std::clamp(ar.ReadInt32(), -kMaxPixelCoordinate, kMaxPixelCoordinate);
    part.rect.right = std::clamp(ar.ReadInt32(), -kMaxPixelCoordinate, kMaxPixelCoordinate);
    part.rect.bottom = std::clamp(ar.ReadInt32(), -kMaxPixelCoordinate, kMaxPixelCoordinate);
    // Both points lie on the rectangle's left side, so the angle tells no more than whether its
    // top is above or below its bottom.
    ls.m_iAngle = CToskerMath::RoundToInt(GetAngleBetweenPoints(CPoint(part.rect.left, part.rect.bottom),
                                                                CPoint(part.rect.left, part.rect.top)));
    CBox box;
    box.m_pt1 = CPoint(part.rect.left, part.rect.top);
    box.m_pt2 = CPoint(part.rect.right, part.rect.top);
    box.m_pt3 = CPoint(part.rect.right, part.rect.bottom);
    box.m_pt4 = CPoint(part.rect.left, part.rect.bottom);
    ls.m_ptLocation = box.GetCenter();
    return part;
}

// The block holds the first and third connections; the second has no place in it. The first must
// be read first, as the bytes follow each other, and the test below needs both before it counts
// the used ones.
void ReadOldLinkspotBlock(CArchive& ar, CTool& t, double v)
{
    CLinkspot& first = t.m_oLinkspots.m_aLinkspot[0];
    CLinkspot& third = t.m_oLinkspots.m_aLinkspot[2];
    ReadOldLinkspot(ar, first, v, t.m_oLinkspots, false);
    const OldLinkspotPart part = ReadOldLinkspot(ar, third, v, t.m_oLinkspots, true);
    const int iUsed = t.m_oLinkspots.GetUsedCount();
    // The third connection is turned half round when it is the sole one in use or is paired with
    // the first, and its rectangle is not mirrored.
    if (third.m_bDefined && (iUsed == 1 || (iUsed == 2 && first.m_bDefined)) && part.rect.left <= part.rect.right)
    {
        third.m_iAngle = CToskerMath::RoundToInt(NormalizeAngle(third.m_iAngle + 180.0));
        // The alignment window turns along when both its ends lie on the far side, from 90 to 270.
        // A window of 135 to 225 becomes 315 and 405, which NormalizeAngle brings back into one
        // turn. With one end outside that span, the window is left as read.
        const auto within = [](int a) { return a >= 90 && a <= 270; };
        if (within(third.m_iAlignmentMin) && within(third.m_iAlignmentMax))
        {
            third.m_iAlignmentMin = CToskerMath::RoundToInt(NormalizeAngle(third.m_iAlignmentMin + 180.0));
            third.m_iAlignmentMax = CToskerMath::RoundToInt(NormalizeAngle(third.m_iAlignmentMax + 180.0));
        }
    }
}

// Old files name a sound by other numbers than the current enum. An unknown number is reported and
// the sound the item had is kept, so the read goes on.
int ConvertOldSound(int iOld, int iPrevious)
{
    switch (iOld)
    {
    case 0: return SOUND_NONE;
    case 145: return SOUND_CLICK;
    case 146: return SOUND_REFUSED;
    case 161: return SOUND_CHAIN;
    case 162: return SOUND_ROPE;
    case 164: return SOUND_HOSE;
    default:
        PostMsg(false, "Unhandled case (iSound)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return iPrevious;
    }
}

// Counts which of these six bits are set and ignores the rest: 0x5 gives 2.
int CountIndustries(unsigned ui)
{
    int n = 0;
    for (unsigned bit : {0x1u, 0x2u, 0x4u, 0x10u, 0x40u, 0x100u})
        if (ui & bit)
            ++n;
    return n;
}

}

// Returns the reason for refusing, or an empty text when the pictures may be written. A picture
// item must have no icon and other gear must have one, the same rule ReadRecordPictures applies.
// The size limits match the reader's too, so a record that passes is not refused for its sizes
// when read back.
wxString CAddin::CheckImagesForWriting() const
{
    if (m_vMainImageFileData.empty())
        return "The gear image is invalid (W).";
    if (m_vMainImageFileData.size() > MAX_GEAR_IMAGE_BYTES)
        return "The gear image is too large (W)";
    if (m_bIsPicture)
        return m_vIconFileData.empty() ? wxString() : wxString("The picture icon is invalid (W).");
    if (m_vIconFileData.empty())
        return "The gear icon is invalid (W).";
    if (m_vIconFileData.size() > MAX_GEAR_ICON_BYTES)
        return "The gear icon is too large (W)";
    return wxString();
}

void CAddin::WriteRecord(CArchive& ar, wxString& sError)
{
    // Checked before the first byte, so that a refused item leaves no half record behind.
    sError = CheckImagesForWriting();
    if (!sError.empty())
        return;
    // These marks name the step reached. RecordFailure puts the last one in the technical text, so
    // a new step should set its mark before it can fail.
    m_sLastLocation = "ASW00";
    m_dGearFileVersion = GEAR_RECORD_VERSION;
    // The version comes first because ReadRecord needs it to choose the layout of what follows.
    ar << m_dGearFileVersion;
    ar << wxString(RIGHTS_NOTICE) << m_sDeveloperNotes.Left(MAX_DEVELOPER_NOTES_CHARS);
    m_sLastLocation = "ASX02";
    if (!CTool::Serialize(ar))
    {
        sError = "The item record could not be written";
        return;
    }
    m_sLastLocation = "ASW02";
    // From here on the order and width of the values are the file format, and the reading methods
    // take them in the same order. A field added or dropped needs a new record version and a
    // branch in the matching reader.
    ar << GetName(true) << static_cast<std::uint32_t>(m_uiGearCategories) << Flag(m_bAllowRotation)
       << Flag(m_bAllowFlipping) << Flag(m_bAllowSizing) << static_cast<std::int32_t>(m_iBitmapReducedPercentage)
       << Flag(m_bIsPuller) << static_cast<std::int32_t>(m_enumConnectionSound);
    m_sLastLocation = "ASW04";
    // The zero fills an int that ReadRopeFields reads and drops. Without it each later field would
    // be read four bytes off.
    ar << static_cast<std::int32_t>(m_iRopesTo) << std::int32_t{0} << Flag(m_bCanWrap3Pull2)
       << static_cast<std::uint32_t>(m_uiRopeAttribs) << Flag(m_bWebbingVertical)
       << static_cast<std::int32_t>(m_iMaxRopesAllowed) << m_ptRopePoint1 << m_ptRopePoint2
       << Flag(m_bFirstRopeInFront) << Flag(m_bSecondRopeInFront) << Flag(m_bIsAnchor) << Flag(m_bIsDescendingDevice)
       << m_dFriction << m_dMinimumFriction << m_dMaximumFriction << static_cast<std::int32_t>(m_iRatchetKind)
       << Flag(m_bMightUseByDefault) << m_sHelpURL << Flag(m_bHasHelpURL);
    m_sLastLocation = "ASW06";
    for (CRopeSeg& seg : m_aRopeSegs)
        seg.Serialize(ar);
    m_sLastLocation = "ASW08";
    // At the current version ReadImageFormat accepts JPG and PNG, and JPG belongs to picture
    // items.
    if (m_enumMainImageFileFormat != GEAR_IMAGE_JPG && m_enumMainImageFileFormat != GEAR_IMAGE_PNG)
        PostAssertion("ASSERT() failed.");
    if (m_enumMainImageFileFormat == GEAR_IMAGE_JPG && !m_bIsPicture)
        PostAssertion("ASSERT() failed.");
    ar << static_cast<std::int32_t>(m_enumMainImageFileFormat) << Flag(m_bIsKnot) << m_ptMidlineStart
       << m_ptMidlineEnd << m_ptPreviewRopeStart << m_ptPreviewRopeEnd << m_dFileDate;
    m_sLastLocation = "ASW16";
    // Each size stands directly before its bytes, so that the reader can check it against the
    // limit and the bytes left before it takes memory. CheckImagesForWriting has already bounded
    // both sizes, so they fit in 32 bits.
    ar << static_cast<std::uint32_t>(m_vMainImageFileData.size());
    m_sLastLocation = "ASW18";
    ar.WriteShared(m_vMainImageFileData);
    m_sLastLocation = "ASW24";
    ar << static_cast<std::uint32_t>(m_vIconFileData.size());
    m_sLastLocation = "ASW26";
    ar.WriteShared(m_vIconFileData);
    m_sLastLocation = "ASW28";
}

// The record's head after its version: a newer record stops here, and the rights notice must
// stand as written.
CGearReadReason CAddin::ReadRecordHeader(CArchive& ar, double v, wxString& sError)
{
    if (v > GEAR_RECORD_VERSION)
    {
        m_sLastLocation = "ASR02";
        const wxString s = wxString::Format(
            "The gear file named \"%s\" was created with a newer version of Kelvane (v%0.2f). It cannot be read by "
            "this version (v%0.2f). \r\n\r\nChoose \"Check for Updates\" from the Gear toolbar to check for a newer "
            "version of Kelvane.",
            ArchiveFileName(ar), v, GEAR_RECORD_VERSION);
        m_bSerializationError = true;
        return {GearReadStop::NewerVersion, s, wxString()};
    }

    m_sLastLocation = "ASR04";
    if (ar.ReadString() != RIGHTS_NOTICE)
    {
        sError = "Invalid copyright";
        return {};
    }
    // Older records have no notes here, and reading a string would swallow the start of the item
    // record. Longer notes are cut to the limit that is also used for writing.
    if (v >= since::kDeveloperNotes)
        m_sDeveloperNotes = ar.ReadString().Left(MAX_DEVELOPER_NOTES_CHARS);
    return {};
}

namespace {

// A grey frame with a cross, as large as the damaged picture says it is (within reason), so
// that the item keeps its place and size on the workspace.
std::vector<unsigned char> PlaceholderPicture(const std::vector<unsigned char>& damaged, int iDefaultSide)
{
    CImageFileHeader header;
    const bool bSized = ReadImageFileHeader(damaged.data(), damaged.size(), &header);
    const int w = bSized && header.m_iWidth > 0 && header.m_iWidth <= 2000 ? static_cast<int>(header.m_iWidth) : iDefaultSide;
    const int h = bSized && header.m_iHeight > 0 && header.m_iHeight <= 2000 ? static_cast<int>(header.m_iHeight) : iDefaultSide;
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 235, 235, 235);
    // Draws the top and bottom edges and both diagonals in one pass. In a 64 by 64 picture, column
    // 10 gets rows 0, 63, 10 and 53. The max keeps a picture one pixel wide from dividing by zero.
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1, x * (h - 1) / std::max(1, w - 1), (w - 1 - x) * (h - 1) / std::max(1, w - 1)})
            image.SetRGB(x, y, 128, 128, 128);
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            image.SetRGB(x, y, 128, 128, 128);
    std::vector<unsigned char> png;
    EncodeImage(image, IMAGE_TYPE_PNG, &png);
    return png;
}

bool Decodes(const CSharedBytes& bytes)
{
    // A picture read before (every undo and redo reads each item's picture again) was decoded
    // then; decoding gives the same answer every time.
    if (kvdraw::HasDecodedPicture(bytes))
        return true;
    wxImage image;
    return DecodeImageBytes(bytes.data(), bytes.size(), &image) == ImageDecodeResult::Ok;
}

}

// A picture whose header is sound but whose data does not decode would fail at every paint:
// a placeholder of its size is shown in its place, and the bytes stay as read, so that a save
// keeps the picture the file had. Reported once per gear file in a run, or with the document's.
void CAddin::NoteDamagedPictures()
{
    m_vMainImagePlaceholder.clear();
    m_vIconPlaceholder.clear();
    const bool bMain = !m_vMainImageFileData.empty() && !Decodes(m_vMainImageFileData);
    const bool bIcon = !m_vIconFileData.empty() && !Decodes(m_vIconFileData);
    if (!bMain && !bIcon)
        return;
    if (bMain)
        m_vMainImagePlaceholder = PlaceholderPicture(m_vMainImageFileData, 64);
    if (bIcon)
        m_vIconPlaceholder = PlaceholderPicture(m_vIconFileData, 32);
    // One report covers both pictures, with flags telling which of them is damaged.
    ReportDamagedGearPicture({GetName(true), m_sFileName, bMain, bIcon});
}

// The picture and the icon, each checked against its size, the bytes left and its kind before
// it is taken; false with sError set when one is refused.
bool CAddin::ReadRecordPictures(CArchive& ar, double v, wxString& sError)
{
    const std::uint32_t nImage = ar.ReadUInt32();
    if (nImage == 0 || nImage > MAX_GEAR_IMAGE_BYTES)
    {
        sError = wxString::Format("Invalid image file size (%u)", nImage);
        return false;
    }
    m_sLastLocation = "ASR30";
    // The read expects an item with no picture yet. Bytes already present mean the object was
    // filled before, and the record is refused instead of replacing them.
    if (!m_vMainImageFileData.empty())
    {
        sError = "m_pMainImageFileData isn't null";
        return false;
    }
    // A size beyond the bytes left is a file cut short; it is found before memory is taken.
    if (nImage > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, ArchiveFileName(ar));
    m_sLastLocation = "ASR32";
    m_sLastLocation = "ASR34";
    m_vMainImageFileData = ar.ReadShared(nImage);
    m_sLastLocation = "ASR35";
    // Tested from the header bytes before a decoder sees the data.
    if (!IsImageOfFormat(m_vMainImageFileData, m_enumMainImageFileFormat))
    {
        sError = "The gear image is not of its image-type (R)";
        return false;
    }
    if (m_bLoadImages)
    {
        // A BMP from a file older than 11.5 becomes a PNG on loading, except in gear whose file
        // name is a shipped one.
        if (!IsShippedGearFileName(m_sFileName, false) && v < since::kPngImages &&
            m_enumMainImageFileFormat == GEAR_IMAGE_BMP)
            ConvertMainImageBmpDataToPng();
        m_sLastLocation = "ASR36";
    }
    else
    {
        // Even when images are not wanted, the bytes had to be read and checked so that the
        // archive stands at the icon size. They are then dropped, and the later steps pass over an
        // empty picture.
        m_vMainImageFileData.clear();
    }

    m_sLastLocation = "ASR40";
    const std::uint32_t nIcon = ar.ReadUInt32();
    m_sLastLocation = "ASR42";
    // The next three tests mirror CheckImagesForWriting: no icon for a picture item, and for other
    // gear an icon that is neither empty nor over the limit.
    if (m_bIsPicture && nIcon != 0)
    {
        sError = "The picture gear icon is invalid (R)";
        return false;
    }
    if (!m_bIsPicture && nIcon == 0)
    {
        sError = "The gear icon is invalid (R)";
        return false;
    }
    if (!m_bIsPicture && nIcon > MAX_GEAR_ICON_BYTES)
    {
        sError = wxString::Format("The gear icon is too large (R, %d bytes)", static_cast<int>(nIcon));
        return false;
    }
    m_sLastLocation = "ASR44";
    if (!m_vIconFileData.empty())
    {
        sError = "m_pIconFileData isn't null";
        return false;
    }
    m_sLastLocation = "ASR50";
    if (nIcon > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, ArchiveFileName(ar));
    if (nIcon)
        m_sLastLocation = "ASR54";
    m_sLastLocation = "ASR56";
    m_vIconFileData = ar.ReadShared(nIcon);

    if (nIcon)
    {
        // An icon of another kind is never decoded (the decoders of the other kinds are not safe
        // on crafted data): the gear is read all the same, with the placeholder as its icon,
        // said once per gear file in a run.
        const ImageType iconKind = KindOfImageBytes(m_vIconFileData);
        if (iconKind != IMAGE_TYPE_PNG && iconKind != IMAGE_TYPE_BMP)
        {
            // Here the placeholder takes the place of the icon's own bytes. It is a PNG that
            // decodes, so NoteDamagedPictures does not count this icon as damaged as well.
            m_vIconFileData = PlaceholderPicture(m_vIconFileData, 32);
            static std::vector<wxString> s_reported;
            const wxString sFile = m_sFileName.empty() ? GetName(true) : m_sFileName;
            if (std::find(s_reported.begin(), s_reported.end(), sFile) == s_reported.end())
            {
                s_reported.push_back(sFile);
                const wxString sText = wxString::Format("The icon of \"%s\" in the gear file \"%s\" is not a png or "
                                                        "bmp image: a placeholder is shown in its place.",
                                                        GetName(true), sFile);
                PostMsg(false, sText, sText, POSTMSG_ERROR, "", false);
            }
        }
    }
    m_sLastLocation = "ASR60";
    // Placeholders have to exist before the images are created, so that a damaged picture has
    // something to show.
    NoteDamagedPictures();
    if (CreateMainImage())
        CreateIconImage();
    // Records before 4.57 hold no tension midline, so a default is set once the picture is in
    // place. With no picture loaded this is left out.
    if (v < since::kMidline && !m_vMainImageFileData.empty())
        SetDefaultTensionMidline();
    return true;
}

// The categories, the modifying the user may do, and whether the gear pulls.
void CAddin::ReadCategoriesAndModifying(CArchive& ar, double v)
{
    m_sLastLocation = "ASR12";
    const int iIndustries = CountIndustries(m_uiIndustries);
    // More than one industry bit is reported and replaced by the general one. A single bit or none
    // stays as it is.
    if (iIndustries > 1)
    {
        PostMsg(false,
                wxString::Format("Too many rigging industries (%d) in %s. Temporarily changed.", iIndustries,
                                 GetName(true)),
                "", POSTMSG_BETA, "", false);
        m_uiIndustries = INDUSTRY_GENERAL;
    }

    m_uiGearCategories = ar.ReadUInt32();
    // Pulleys had no category of their own before 8.0. A connector with "Pulley" in its name moves
    // to the pulleys, and its other category bits stay.
    if (v < since::kPulleysCategory && (m_uiGearCategories & GEARCAT_CONNECTORS) && GetName(true).Contains("Pulley"))
        m_uiGearCategories = (m_uiGearCategories & ~GEARCAT_CONNECTORS) | GEARCAT_PULLEYS;
    m_sLastLocation = "ASR14";
    SetAllowRotation(ReadFlag(ar));
    SetAllowFlipping(ReadFlag(ar));
    SetAllowSizing(ReadFlag(ar));
    SetBitmapReducedPercentage(ar.ReadInt32());
    // Skipped bytes are fields that records before 12.07 still hold. The count must be exact, as
    // each later field is found by its position alone.
    if (v < since::kNoRetiredFields)
        ar.Skip(16);
    m_bIsPuller = ReadFlag(ar);
    // The stored record has no force limit at this point, so gear that does not pull is put back
    // to the default.
    if (!m_bIsPuller)
        m_dPullersMaxForce = DEFAULT_PULLERS_MAX_FORCE_NS;
}

// The gear connections of older files, and the sound a connection makes.
void CAddin::ReadConnectionsAndSound(CArchive& ar, double v)
{
    // Three cases: before 6.6 the old block is read, from 6.6 up to 12.07 it is present but passed
    // over, and later it is gone. The 88 bytes are two connections of 44 each: two flags (8), two
    // doubles (16), the maximum links (4) and a rectangle (16).
    if (v < since::kLinkspotBlockSkipped)
        ReadOldLinkspotBlock(ar, *this, v);
    else if (v < since::kNoRetiredFields)
        ar.Skip(88);
    const std::int32_t iSound = ar.ReadInt32();
    m_sLastLocation = "ASR16";
    // An unknown old number is tolerated, but in records from 10.36 on a value outside the enum is
    // treated as damage and throws, which ends the read.
    if (v < since::kSoundValues)
        m_enumConnectionSound = ConvertOldSound(iSound, m_enumConnectionSound);
    else if (iSound < SOUND_NONE || iSound > SOUND_IRON)
        ThrowBadRecordValue(wxString::Format("m_enumConnectionSound is out of range (%d).", iSound));
    else
        m_enumConnectionSound = iSound;
    // Records before 12.08 get the iron sound from what their first connection joins to, whatever
    // sound they stored. The connections must therefore be read by now.
    if (v < since::kHelpPageAndIron &&
        m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo == LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR)
        m_enumConnectionSound = SOUND_IRON;
}

// The rope kinds the gear takes, and where and in which layer its ropes run.
void CAddin::ReadRopeFields(CArchive& ar, double v)
{
    // Both layouts take two ints, so the archive ends at the same place. Newer records hold a set
    // of kind bits and an int that is dropped; older ones hold a flag for round rope and one for
    // webbing, so 1 and 1 give both kinds.
    if (v >= since::kRopeKinds)
    {
        m_iRopesTo = ar.ReadInt32() & kAllRopeKinds;
        ar.ReadInt32();
    }
    else
    {
        const bool bRound = ar.ReadInt32() != 0;
        const bool bWebbing = ar.ReadInt32() != 0;
        m_iRopesTo = (bRound ? ROPESTYLE_ROUND : 0) + (bWebbing ? ROPESTYLE_WEBBING : 0);
    }
    m_bCanWrap3Pull2 = ReadFlag(ar);
    m_uiRopeAttribs = ar.ReadUInt32();
    m_bWebbingVertical = ReadFlag(ar);
    // Held to the number of rope places an item has, since the stored count is not to be relied
    // on.
    m_iMaxRopesAllowed = std::clamp<int>(ar.ReadInt32(), 0, MAX_ROPES_PER_TOOL);
    m_ptRopePoint1 = ReadPixelPoint(ar);
    m_ptRopePoint2 = ReadPixelPoint(ar);
    m_bFirstRopeInFront = ReadFlag(ar);
    m_bSecondRopeInFront = ReadFlag(ar);
    // Up to 6.61, gear with just its second rope in front has the two ropes exchanged. Points and
    // flags must be swapped together, after which the first rope is the one in front.
    if (v <= since::kLayerExchangeUpTo && !m_bFirstRopeInFront && m_bSecondRopeInFront)
    {
        std::swap(m_ptRopePoint1, m_ptRopePoint2);
        std::swap(m_bFirstRopeInFront, m_bSecondRopeInFront);
    }
}

// What the gear does in a force calculation, and its help page; false (sError set) for a ratchet
// stored as both directions.
bool CAddin::ReadForceFields(CArchive& ar, double v, wxString& sError)
{
    m_sLastLocation = "ASR18";
    m_bIsAnchor = ReadFlag(ar);
    m_bIsDescendingDevice = ReadFlag(ar);
    m_dFriction = ReadFiniteDouble(ar, "m_dFriction");
    m_dMinimumFriction = ReadFiniteDouble(ar, "m_dMinFriction");
    m_dMaximumFriction = ReadFiniteDouble(ar, "m_dMaxFriction");
    // Three layouts: one checked kind from 11.55 on, a pair of flags from 4.56 on, and nothing
    // before that. In the pair, 1 and 0 mean normal, 0 and 1 reversed, and 0 and 0 none.
    if (v >= since::kRatchetKind)
        m_iRatchetKind = ReadInt32InRange(ar, RATCHET_NONE, RATCHET_REVERSED, "m_iRatchet");
    else if (v >= since::kRatchetPair)
    {
        const std::int32_t iOn = ar.ReadInt32();
        const std::int32_t iReversed = ar.ReadInt32();
        if (iOn && iReversed)
        {
            sError = wxString::Format("Invalid ratchet direction (%d,%d)", iOn, iReversed);
            return false;
        }
        m_iRatchetKind = iOn ? RATCHET_NORMAL : (iReversed ? RATCHET_REVERSED : RATCHET_NONE);
    }
    else
        m_iRatchetKind = RATCHET_NONE;
    // A ratchet with all three friction values at 1.0 is opened up to the range 0.0 to 1.0 and
    // starts at 0.0. The limits are set first so that 0.0 lies within them when SetFriction is
    // called.
    if (m_iRatchetKind != RATCHET_NONE && m_dFriction == 1.0 && m_dMinimumFriction == 1.0 &&
        m_dMaximumFriction == 1.0)
    {
        m_dMinimumFriction = 0.0;
        m_dMaximumFriction = 1.0;
        SetFriction(0.0);
    }
    if (v < since::kNoRetiredFields)
        ar.Skip(16 + 4);
    m_bMightUseByDefault = ReadFlag(ar);
    // Older records hold no help page, and the fields are cleared so that nothing from an earlier
    // state of the item remains.
    if (v >= since::kHelpPageAndIron)
    {
        m_sHelpURL = ar.ReadString();
        m_bHasHelpURL = ReadFlag(ar);
    }
    else
    {
        m_sHelpURL.clear();
        m_bHasHelpURL = false;
    }
    return true;
}

// false (sError set) for an image kind the file's version cannot hold.
bool CAddin::ReadImageFormat(CArchive& ar, double v, wxString& sError)
{
    m_sLastLocation = "ASR22";
    // The int is read in each version to keep the archive in step, but before 9.1 its value is
    // ignored and the picture is taken as BMP. From 9.1 up to 11.5 BMP and JPG are accepted, and
    // from 11.5 on JPG and PNG.
    int iFormat = ar.ReadInt32();
    if (v < since::kImageFormat)
        iFormat = GEAR_IMAGE_BMP;
    if (v < since::kPngImages)
    {
        if (iFormat != GEAR_IMAGE_BMP && iFormat != GEAR_IMAGE_JPG)
        {
            sError = "An invalid image-type was encountered (older file).";
            return false;
        }
    }
    else if (iFormat != GEAR_IMAGE_JPG && iFormat != GEAR_IMAGE_PNG)
    {
        sError = "An invalid image-type was encountered (newer file).";
        return false;
    }
    // A JPG on gear that is not a picture item is reported, yet the read goes on.
    if (iFormat == GEAR_IMAGE_JPG && !m_bIsPicture)
        PostMsg(false, "An invalid jpg image-type was encountered.", "", POSTMSG_ERROR, "", true);
    m_enumMainImageFileFormat = iFormat;
    return true;
}

// The knot, the tension midline, the preview rope and the file date, with the retired fields
// between them in older files.
void CAddin::ReadKnotMidlineAndDate(CArchive& ar, double v)
{
    m_sLastLocation = "ASR24";
    const std::int32_t iKnot = ar.ReadInt32();
    // Both 0 and -1 mean that the gear is no knot, so a plain test for nonzero would be wrong
    // here.
    m_bIsKnot = iKnot != 0 && iKnot != -1;
    if (v < since::kNoRetiredFields)
        ar.Skip(8);
    // Before 4.57 the same 16 bytes are present, two points of 8 bytes each, but they are not used
    // as a midline. ReadRecordPictures sets a default for these files later.
    if (v >= since::kMidline)
    {
        m_ptMidlineStart = ReadPixelPoint(ar);
        m_ptMidlineEnd = ReadPixelPoint(ar);
    }
    else
        ar.Skip(16);
    m_sLastLocation = "ASR24";
    m_ptPreviewRopeStart = ReadPixelPoint(ar);
    m_ptPreviewRopeEnd = ReadPixelPoint(ar);
    if (v < since::kNoRetiredFields)
    {
        ar.Skip(8);
        // Strings vary in length, so these retired ones have to be read one by one; a fixed skip
        // cannot pass them.
        for (int i = 0; i < 5; ++i)
            ar.ReadString();
        ar.Skip(8 + 16);
    }
    m_dFileDate = ReadFiniteDouble(ar, "m_dFileDate");
    if (v < since::kNoRetiredFields)
    {
        ar.Skip(8 + 4 * 16);
        m_sLastLocation = "ASR26";
        ar.Skip(200);
        m_sLastLocation = "ASR28";
    }
}

// Reads the record strictly in file order, one group of fields per method. Problems come out in
// three ways: a returned stop, a text in sError, or an exception caught by ReadGearRecord. The
// caller must therefore treat an empty return value as success only when sError is empty too.
CGearReadReason CAddin::ReadRecord(CArchive& ar, wxString& sError)
{
    m_sLastLocation = "ASR00";
    double v = ar.ReadDouble();
    // The test for a finite number is needed because a NaN compares false with each version limit
    // and would pick a random mix of layouts.
    if (!std::isfinite(v) || v <= 0.0)
    {
        sError = "Invalid gear file version";
        return {};
    }
    // Files marked 11.1 are read as 11.5, which puts them on the PNG side of the image checks.
    if (v == 11.1)
        v = 11.5;
    // Two versions are kept. For 12.03 and 12.04 the gear's own fields are read as 12.02, while
    // the document and the archive keep the number from the file for the item record nested
    // inside.
    const double dDocVersion = v;
    if (v == 12.03 || v == 12.04)
        v = 12.02;
    m_dGearFileVersion = v;
    if (m_pDoc)
        m_pDoc->m_dFileVersionBeingRead = dDocVersion;
    CScopedArchiveVersion scopedVersion(ar, dDocVersion);
    const CGearReadReason header = ReadRecordHeader(ar, v, sError);
    if (header.Stops() || !sError.empty())
        return header;

    m_sLastLocation = "ASX02";
    if (!CTool::Serialize(ar))
    {
        m_bSerializationError = true;
        return {GearReadStop::Reported, wxString(), wxString()};
    }
    m_sLastLocation = "ASR10";
    // Set before the remaining fields and cleared at the very end, so that an early return or an
    // exception leaves the item marked as failed. ReadGearRecord relies on this.
    m_bSerializationError = true;
    // The lock is set aside while the fields are filled in and put back once the pictures are
    // read, before TidyAfterRead looks at it.
    const bool bLocked = m_bLocked;
    m_bLocked = false;
    SetNameAndKeywords(ar.ReadString(), "");

    ReadCategoriesAndModifying(ar, v);
    ReadConnectionsAndSound(ar, v);
    ReadRopeFields(ar, v);
    if (!ReadForceFields(ar, v, sError))
        return {};

    m_sLastLocation = "ASR20";
    for (CRopeSeg& seg : m_aRopeSegs)
        seg.Serialize(ar);
    if (!ReadImageFormat(ar, v, sError))
        return {};
    ReadKnotMidlineAndDate(ar, v);

    if (!ReadRecordPictures(ar, v, sError))
        return {};

    m_bLocked = bLocked;
    TidyAfterRead();
    m_bSerializationError = false;
    m_sLastLocation = "ASR70";
    return {};
}

// The values a whole record leaves that its fields alone do not settle: gear with no ropes to
// take, locked gear, and friction within its limits.
void CAddin::TidyAfterRead()
{
    m_sLastLocation = "ASR68";
    if (m_bLocked ||
        (m_iRopesTo == 0 && (m_oLinkspots.GetUsedCount() == 0 ||
                             m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo == LINKSPOT_CONNECTS_TO_FIRE_HOSE)))
    {
        const bool bLock = m_bLocked;
        m_bLocked = false;
        ClearForceProperties();
        m_bLocked = bLock;
    }
    // Gear without friction has its limits set to the same value, so the clamp at the end leaves
    // it alone.
    if (m_dFriction == NO_FRICTION)
        m_dMinimumFriction = m_dMaximumFriction = NO_FRICTION;
    // The cases run from strongest to weakest: no ropes means no friction, and end-only gear,
    // pullers and knots are fixed at 1.0. For the rest the value is brought within its limits: 0.9
    // with limits 0.2 and 0.8 becomes 0.8.
    if (m_iRopesTo == 0)
        m_dFriction = m_dMinimumFriction = m_dMaximumFriction = NO_FRICTION;
    else if ((m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) || m_bIsPuller || m_bIsKnot)
        m_dFriction = m_dMinimumFriction = m_dMaximumFriction = 1.0;
    else
        m_dFriction = CToskerMath::Clamp(m_dFriction, m_dMinimumFriction, m_dMaximumFriction);
}

namespace {

// Joins messages as sentences: "A" followed by "B" gives "A. B", and the first one gets no
// separator.
void AppendError(wxString& sError, const wxString& sMore) { sError += (sError.empty() ? "" : ". ") + sMore; }

// Runs a reading or writing step of the record; what ends it early is added to the error text.
template <class Step>
void RunRecordStep(wxString& sError, const Step& step)
{
    // No exception from the step goes past this function. The step may already have written to the
    // same sError, and that text is kept in front of what is added here.
    try
    {
        step();
    }
    catch (const CRecordValueException& e)
    {
        AppendError(sError, e.GetErrorMessage() + " " + e.m_sDetail);
    }
    catch (const CArchiveException& e)
    {
        AppendError(sError, e.GetErrorMessage());
    }
    catch (const std::bad_alloc&)
    {
        AppendError(sError, "Not enough memory.");
    }
    catch (...)
    {
        AppendError(sError, "An \"uncaught exception error\" occurred.");
    }
}

}

namespace {
// Where a record's report says it was: the gear file the user can find in the gear folder, with
// the gear's name once it was read; a record inside a document (no file of its own) by the
// gear's name, which its document's report names; nothing before either is known.
wxString InTheFileNamed(const wxString& sFile, const wxString& sGear)
{
    if (sFile.empty())
        return sGear.empty() ? wxString() : wxString::Format(" In the file named \"%s\".", sGear);
    if (sGear.empty() || sGear == sFile)
        return wxString::Format(" In the file named \"%s\".", sFile);
    return wxString::Format(" In the file named \"%s\" (the gear \"%s\").", sFile, sGear);
}
}

// Builds two texts: a plain one for the user, and a technical one with the last location mark and
// the direction. It shows neither; that is left to the caller. An empty sError reaches it when
// m_bSerializationError alone told of the failure.
CGearReadReason CAddin::RecordFailure(wxString sError, bool bLoading, const CArchive& ar) const
{
    if (sError.empty())
        sError = "Unknown error";
    // Adds the full stop a message lacks, since another sentence may follow it.
    if (!sError.EndsWith(".") && !sError.EndsWith("?") && !sError.EndsWith("!"))
        sError += ".";
    wxString sUser = wxString::Format("Error #%s occurred:\n\n%s", GEAR_ERROR_NUMBER, sError);
    sUser += InTheFileNamed(m_sFileName, GetName(true));
    wxString sTech = wxString::Format("Error %s: \"%s\". Last location: %s. Was %s \"%s\"", GEAR_ERROR_NUMBER, sError,
                                      m_sLastLocation.Last(), bLoading ? "reading" : "writing", GetName(true));
    const wxString sFile = ArchiveFileName(ar);
    if (!sFile.empty())
        sTech += " \"" + sFile + "\"";
    sTech += ".";
    return {GearReadStop::Damaged, sUser, sTech};
}

// Reads without showing the outcome, so that a caller can gather or reword it. ReadRecord changes
// the document's version for the time of the read, and the old one is put back even after a
// failure, or the rest of the document would be read by the gear's version.
CGearReadReason CAddin::ReadGearRecord(CArchive& ar)
{
    const double dSavedDocVersion = m_pDoc ? m_pDoc->m_dFileVersionBeingRead : -1.0;
    m_sLastLocation.Clear();
    m_sLastLocation = "ASX00";
    wxString sError;
    CGearReadReason reason;
    RunRecordStep(sError, [&] { reason = ReadRecord(ar, sError); });
    if (m_pDoc)
        m_pDoc->m_dFileVersionBeingRead = dSavedDocVersion;

    // A stop that brings its own message is kept. In the other failures the message is made from
    // sError.
    if (reason.Stops())
        m_bSerializationError = true;
    else if (!sError.empty() || m_bSerializationError)
    {
        m_bSerializationError = true;
        reason = RecordFailure(sError, true, ar);
    }
    // Done after a failed read as well, so that the derived points and the image box agree with
    // the fields as they now are.
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    return reason;
}

// Loading hands over to ReadGearRecord and shows what it returns. Writing reports its own failure
// here, so callers learn from the result alone and should not tell the user a second time.
bool CAddin::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        return ShowGearRead(ReadGearRecord(ar));

    // The document's version is put back after writing just as after reading.
    const double dSavedDocVersion = m_pDoc ? m_pDoc->m_dFileVersionBeingRead : -1.0;
    m_sLastLocation.Clear();
    m_sLastLocation = "ASX00";
    wxString sError;
    RunRecordStep(sError, [&] { WriteRecord(ar, sError); });
    if (m_pDoc)
        m_pDoc->m_dFileVersionBeingRead = dSavedDocVersion;
    const bool bFailed = !sError.empty();
    if (bFailed)
    {
        m_bSerializationError = true;
        const CGearReadReason failure = RecordFailure(sError, false, ar);
        PostMsg(false, failure.sTechnicalText, failure.sUserText, POSTMSG_ERROR, "", true);
    }
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    return !bFailed;
}

namespace {
// A bare file name: no folder part, no way out of the gear folder.
bool IsBareFileName(const wxString& sName)
{
    return !sName.empty() && sName != "." && sName != ".." && !sName.Contains("/") && !sName.Contains("\\");
}
}

CGearReadReason CAddin::ReadGearFile(const wxString& sName)
{
    if (!IsBareFileName(sName))
    {
        const wxString s = wxString::Format("Unable to read the gear file named \"%s\".", sName);
        return {GearReadStop::NotAFileName, s, s + " The name is not a file name in the gear folder."};
    }
    // Set before the read, since the check for shipped gear and the failure texts use the file
    // name.
    m_sFileName = sName;
    return ReadGearPath(GetAddinFilePath(sName));
}

CGearReadReason CAddin::ReadGearPath(const wxString& sPath)
{
    CFile file;
    wxString sOpenError;
    if (!file.Open(sPath, CFile::modeRead, &sOpenError))
    {
        const wxString sUser = wxString::Format("Unable to read the gear file named \"%s\".", sPath);
        wxString sTech = sUser + sOpenError;
        const bool bExists = CHelpers::FileExists(sPath);
        sTech += wxString::Format(" File %s exist.", bExists ? "DOES" : "DOES NOT");
        if (bExists)
            sTech += wxString::Format(" File %s read-only.", wxFileName::IsFileWritable(sPath) ? "IS NOT" : "IS");
        sTech += " (File renamed or deleted using Windows Explorer?)";
        return {GearReadStop::CannotOpen, sUser, sTech};
    }
    // A name set by ReadGearFile stays; a read by path alone takes it from the path.
    if (m_sFileName.empty())
        m_sFileName = CHelpers::GetFilenameFromPath(sPath, true);
    CGearReadReason reason;
    {
        const CScopedWaitCursor wait;
        {
            // The inner block ends the archive before the file under it is closed.
            CArchive ar(&file, CArchive::load);
            reason = ReadGearRecord(ar);
        }
        file.Close();
    }
    if (!reason.Stops() && m_bSerializationError)
        reason.eStop = GearReadStop::Reported;
    return reason;
}

// Reads gear again under the ID the item already has, because the read may replace m_lID. After a
// failure the ID becomes 0 and the file name is emptied, so a caller must not go on using the item
// as that gear.
CGearReadReason CAddin::ReadFromGearFolder(const wxString& sName)
{
    const int lID = m_lID;
    const CGearReadReason reason = ReadGearFile(sName);
    if (!reason.Stops())
    {
        m_sFileName = sName;
        m_lID = lID;
    }
    else
    {
        m_sFileName.clear();
        m_bSerializationError = true;
        m_lID = 0;
    }
    return reason;
}

bool CAddin::ReadFile(const wxString& sName) { return ShowGearRead(ReadGearFile(sName)); }

bool CAddin::ReadPath(const wxString& sPath) { return ShowGearRead(ReadGearPath(sPath)); }

bool CAddin::WriteFile(const wxString& sName)
{
    // The name is refused before it is joined to the gear folder's path, so a name with a folder
    // part does not reach WritePath.
    if (!IsBareFileName(sName))
    {
        const wxString s = wxString::Format("Error saving the gear file named \"%s\". (%s)", sName,
                                            "The name is not a file name in the gear folder.");
        PostMsg(false, s, "", POSTMSG_BETA, "", false);
        KvMessageBox(s, MB_OK | MB_ICONERROR);
        return false;
    }
    return WritePath(GetAddinFilePath(sName));
}

bool CAddin::WritePath(const wxString& sPath)
{
    const wxString sName = CHelpers::GetFilenameFromPath(sPath, true);
    // Tested before the file is created, so that gear with unfit pictures does not begin a save at
    // all. WriteRecord repeats the test for records written inside documents.
    const wxString sImageError = CheckImagesForWriting();
    if (!sImageError.empty())
    {
        const wxString sUser = wxString::Format("Error #%s occurred:\n\n%s%s", GEAR_ERROR_NUMBER, sImageError,
                                                InTheFileNamed(sName, GetName(true)));
        PostMsg(false,
                wxString::Format("Error %s: \"%s\". Was writing \"%s\" \"%s\".", GEAR_ERROR_NUMBER, sImageError,
                                 GetName(true), sName),
                sUser, POSTMSG_ERROR, "", true);
        return false;
    }
    CSafeSaveFile file;
    wxString sError;
    if (!file.Create(sPath, &sError))
    {
        wxString s = wxString::Format("Error saving the gear file named \"%s\". (%s)", sName, sError);
        PostMsg(false, s, "", POSTMSG_BETA, "", false);
        // The hint about rights is added when the folder cannot be written to; other causes show
        // the plain error.
        if (!wxFileName::IsDirWritable(wxFileName(sPath).GetPath()))
            s += "\n\nAccess was denied because you may not have rights to this folder, the folder may be read-only, "
                 "or the file may be read-only.";
        KvMessageBox(s, MB_OK | MB_ICONERROR);
        return false;
    }
    // Serialize does the writing, and its result tells StoreAndCommit whether the record is whole.
    if (StoreAndCommit(file, [this](CArchive& ar) { return Serialize(ar); }, &sError))
        return true;
    // Serialize has told its own failures by now, so a message follows here when storing left an
    // error text of its own.
    if (!sError.empty())
    {
        const wxString s = wxString::Format("An error occurred writing to the gear file named \"%s\". %s", sName, sError);
        PostMsg(false, s, s, POSTMSG_ERROR, "", true);
    }
    return false;
}
