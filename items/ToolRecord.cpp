// The item's common record in documents, snippets, undo snapshots, the clipboard and gear files:
// written in the current layout, read in every older one by the version of the data being read.
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "items/Tool.h"
#include "items/ToolKinds.h"
#include "platform/MessageFacade.h"
#include "platform/SupportContact.h"

#include <algorithm>

namespace {

const char* const kRecordErrorNumber = "1406";

// Sizing percentages beyond these are stored by no version of any kind; they are brought within
// them, so that no box of the item is empty or beyond any size the drawing can hold.
constexpr int kMinStoredSizingPercent = 1;
constexpr int kMaxStoredSizingPercent = 10000;
// A stored text size outside these limits is replaced by the default label's size, not by the
// nearest limit.
constexpr int kMinLabelTextSize = 1;
constexpr int kMaxLabelTextSize = 20;
constexpr int kLinkspotsBefore401 = 4;

// Versions at which the record changed.
namespace since {
// The version of the data is tested against these, mostly with "at least" or "below". The
// exceptions matter at the exact value: a record of version 2.0 has the width field and the double
// rotation but no forces block yet.
constexpr double kWidthAndDoubleRotation = 2.0;   // and, above it, the forces block
constexpr double kBlockA = 3.0;
constexpr double kStrength = 3.01;
constexpr double kPullerFields = 4.0;   // the record ends after the linkspots before this
constexpr double kTwelveLinkspots = 4.01;
constexpr double kDisplayForces = 4.53;
constexpr double kRoutingSide = 4.55;
constexpr double kInterlocked = 6.61;   // chains up to and including it lose their linkspots
constexpr double kIgnoreDrops = 8.0;
constexpr double kPullerSegment = 8.01;
constexpr double kLocked = 9.1;
constexpr double kLabelSettings = 9.12;
constexpr double kHeightAndAspect = 10.31;
constexpr double kIndustriesUnmasked = 10.34;
constexpr double kAlwaysDisplayOpacity = 11.52;   // the opacity pair itself is read only above it
constexpr double kCurrentKnotColours = 11.54;
constexpr double kLabelAlignment = 11.56;
constexpr double kInFront = 12.01;
constexpr double kUnsupported = 12.05;
constexpr double kLinkspotSet = 12.06;
constexpr double kNoRetiredFields = 12.07;
}

// Industry values from versions before kIndustriesUnmasked are reduced to these bits before
// anything else is decided about them.
constexpr unsigned kOldIndustriesMask = 0xFFFF2154u;
// Two or more of these set together make ConvertIndustries look for a single one to put in their
// place.
constexpr unsigned kExclusiveIndustries = INDUSTRY_FIREFIGHTING | INDUSTRY_GENERAL | INDUSTRY_THEATRICAL |
                                          INDUSTRY_INDUSTRIAL | INDUSTRY_ROPE_ACCESS | INDUSTRY_ROPE_RESCUE;

// Numbers and flags are both stored as 32 bits, which is why the reader can pass over an unwanted
// flag with Skip(4).
std::int32_t Int(int n) { return static_cast<std::int32_t>(n); }
std::int32_t Flag(bool b) { return b ? 1 : 0; }

// The order and width of the fields are the file format: ReadRecord and its helpers must take them
// in exactly this sequence. A field added here needs a version constant and a matching branch
// there, or every later field of older data is read from the wrong place. Saving also changes the
// item, since the two values below are normalised in place first.
void WriteRecord(CArchive& ar, CTool& t)
{
    if (!t.m_bIsPuller)
        t.m_dPullersMaxForce = DEFAULT_PULLERS_MAX_FORCE_NS;
    // Reading makes the same replacement in ConvertIndustries, so an item never comes back without
    // an industry.
    if (t.m_uiIndustries == 0)
        t.m_uiIndustries = INDUSTRY_GENERAL;

    const CPoint pos = t.m_ptPosition.GetPoint();
    ar << Int(t.m_lID) << Int(pos.x) << Int(pos.y) << Int(t.m_iUserSizingPercentageWidth) << Flag(t.m_bSelected)
       << Flag(t.m_bHidden) << Flag(t.m_bIgnoreRopeDropsOnWhitespace) << Int(t.m_enumKnotColor)
       << Int(t.m_enumKnotImageColor) << Flag(t.m_bWrap3Pull2) << Flag(t.m_bLocked)
       << Int(t.m_iUserSizingPercentageHeight) << Flag(t.m_bTurnsToLinkedGear) << Flag(t.m_bAllowOpacity)
       << t.m_dOpacity << Flag(t.m_bAlwaysDisplayOpacityProperty) << t.m_dDefaultOpacity << t.m_sKeywords;
    // Empty slots are written too, so the slot part has the same length in every record.
    for (int k = 0; k < MAX_ROPES_PER_TOOL; ++k)
        ar << Int(t.m_alRopedTo[k]) << t.m_agRopeEntryPoint[k].GetPoint() << t.m_agRopeExitPoint[k].GetPoint();
    // The rotation is an int in memory but has been a double in the data since version 2.0; the
    // reader rounds it back.
    ar << Flag(t.m_bFlipped) << static_cast<double>(t.m_iRotation) << t.m_dFriction << t.m_dWeight << t.m_dStrength;

    const CForceLabel& label = t.m_oForceLabelSettings;
    ar << Flag(label.m_bDefaultLabel) << label.m_ptLabelPosition << static_cast<std::uint32_t>(label.m_crTextColor)
       << Int(label.m_iTextSize) << Flag(label.m_bShowUnits) << Flag(label.m_bResizeWithGear)
       << Flag(label.m_bRotateWithGear) << Int(label.m_enumDisplayForces) << Int(label.m_enumTextAlignment);
    // The anchors are written for shapes as well, although the reader passes over them there, so
    // that the layout does not depend on the kind of item.
    ar << Flag(t.m_bKeepAspectRatio) << Int(t.m_iRotationAnchor) << Int(t.m_iSizingAnchor);

    t.m_oLinkspots.Serialize(ar);
    ar << Int(t.m_iPullerMovement) << Flag(t.m_bDisplayForceDirectionArrow) << t.m_dPullersMaxForce
       << t.m_dPullerSegmentAngle << Flag(t.m_bPullerSegmentFound) << Flag(t.m_bPullerSwapSegment)
       << t.m_ptPullerContact;
    t.m_oDisplayForces.Serialize(ar);
    ar << Int(t.m_iRopeRoutingSide) << Int(t.m_iDefaultRotation) << static_cast<std::uint32_t>(t.m_uiIndustries)
       << Flag(t.m_bShowInterlocked) << Flag(t.m_bDrawInFrontOfLinkedGear) << Flag(t.m_bReverseRopeRouting)
       << Flag(t.m_bIsPicture);
}

// Brings a bad value to the nearest limit instead of refusing the record: 0 is read as 1, and
// 25000 as 10000.
int ReadSizingPercent(CArchive& ar)
{
    return std::clamp<int>(ar.ReadInt32(), kMinStoredSizingPercent, kMaxStoredSizingPercent);
}

// Data from before kCurrentKnotColours holds numbers of an older colour table, which the item
// converts; the range check applies to current numbers only.
int ReadKnotColor(CArchive& ar, CTool& t, double v, const char* pszField)
{
    if (v < since::kCurrentKnotColours)
        return t.ConvertOldRopeColor(ar.ReadInt32());
    // A colour no table holds is drawn black.
    return ReadInt32OrFallback(ar, 0, ROPECOLOR_COUNT - 1, ROPECOLOR_BLACK, pszField);
}

// Reports what the opacity fields of a kind should hold; the values are kept as read.
void CheckOpacity(const CTool& t)
{
    // Pictures and shapes other than lines must offer opacity; dots, joiners, slack points and
    // text must not. For other kinds either setting is accepted.
    const bool bMustAllow = t.m_bIsPicture || (t.IsShape() && !IsLineShape(t));
    const bool bMustNotAllow = t.IsRopeDot() || IsRopeJoiner(t) || IsSlackPoint(t) || t.IsText();
    const auto report = [](const char* pszText, int iMode) { PostMsg(false, pszText, "", iMode, "", true); };
    if (bMustAllow && bMustNotAllow)
        report("Opacity debug constants are invalid", POSTMSG_ERROR);
    else if (bMustAllow)
    {
        if (!t.m_bAllowOpacity)
            report("m_bAllowOpacity is invalid (it should be true)", POSTMSG_ERROR);
        if (!t.m_bAlwaysDisplayOpacityProperty)
            report("m_bAlwaysDisplayOpacityProperty is invalid (it should be true)", POSTMSG_ERROR);
    }
    else if (bMustNotAllow)
    {
        if (t.m_bAllowOpacity)
            report("m_bAllowOpacity is invalid (it should be false)", POSTMSG_ERROR);
        if (t.m_bAlwaysDisplayOpacityProperty)
            report("m_bAlwaysDisplayOpacityProperty is invalid (it should be false)", POSTMSG_ERROR);
    }
    // The lower limit belongs to the item, the upper one is common to all. The default opacity is
    // held to the same range as the current one.
    const auto inRange = [&t](double d) { return d >= t.m_dMinimumOpacity && d <= MAXIMUM_OPACITY; };
    if (!inRange(t.m_dOpacity))
        PostMsg(false, "m_dOpacity is out of range (GetMinimumOpacity()-GetMaximumOpacity()).",
                "m_dOpacity is out of range (GetMinimumOpacity()-GetMaximumOpacity()).", POSTMSG_BETA, "", true);
    if (!inRange(t.m_dDefaultOpacity))
        PostMsg(false, "m_dDefaultOpacity is out of range (GetMinimumOpacity()-GetMaximumOpacity()).",
                "m_dDefaultOpacity is out of range (GetMinimumOpacity()-GetMaximumOpacity()).", POSTMSG_BETA, "", true);
}

// Reads the fields from the rope drop flag to the keywords. Older data has most of them in the
// same places but with no usable value, so they are consumed first and then replaced. The lock is
// handed back in bLocked, because the caller applies it only at the end. The picture flag tested
// here is the one the item already had: the record's own comes last of all.
void ReadBlockA(CArchive& ar, CTool& t, double v, bool& bLocked)
{
    t.m_bIgnoreRopeDropsOnWhitespace = ReadFlag(ar);
    if (v < since::kIgnoreDrops)
        t.m_bIgnoreRopeDropsOnWhitespace = false;
    t.m_enumKnotColor = ReadKnotColor(ar, t, v, "m_enumKnotColor");
    t.m_enumKnotImageColor = ReadKnotColor(ar, t, v, "m_enumKnotImageColor");
    t.m_bWrap3Pull2 = ReadFlag(ar);
    // The flag must stand to the left of the version test. The other way round, the && would leave
    // it unread in older data and shift every field after it by four bytes.
    bLocked = ReadFlag(ar) && v >= since::kLocked;
    if (v < since::kHeightAndAspect)
    {
        // Before separate heights the field holds nothing of use: an item stored with a width of
        // 150 percent gets a height of 150 percent too.
        ar.Skip(4);
        t.m_iUserSizingPercentageHeight = t.m_iUserSizingPercentageWidth;
    }
    else
        t.m_iUserSizingPercentageHeight = ReadSizingPercent(ar);
    // As with the lock, the flag is read before the version is tested so that its bytes are always
    // consumed.
    t.m_bTurnsToLinkedGear = ReadFlag(ar) && v >= since::kHeightAndAspect;

    // Up to and including this version the flag and the double are passed over. Pictures are set
    // to allow opacity and be fully opaque; other items keep the values they had.
    if (v <= since::kAlwaysDisplayOpacity)
    {
        ar.Skip(4 + 8);
        if (t.m_bIsPicture)
        {
            t.m_bAllowOpacity = true;
            t.m_dOpacity = 1.0;
        }
    }
    else
    {
        t.m_bAllowOpacity = ReadFlag(ar);
        t.m_dOpacity = ReadFiniteDouble(ar, "m_dOpacity");
    }
    // Here the exact version falls on the other side: data of version 11.52 has its opacity pair
    // skipped above, yet the always-display flag and the default opacity are read from it.
    if (v < since::kAlwaysDisplayOpacity)
    {
        if (t.m_bIsPicture)
            t.m_bAlwaysDisplayOpacityProperty = true;
    }
    else
    {
        t.m_bAlwaysDisplayOpacityProperty = ReadFlag(ar);
        t.m_dDefaultOpacity = ReadFiniteDouble(ar, "m_dDefaultOpacity");
    }
    CheckOpacity(t);

    if (v < since::kNoRetiredFields)
        ar.Skip(8);
    // SetKeywords also cuts stored keywords to the present limit.
    t.SetKeywords(ar.ReadString());
    // These strings vary in length, so they cannot be passed over with a fixed Skip; they are read
    // and dropped.
    if (v < since::kNoRetiredFields)
        for (int i = 0; i < 3; ++i)
            ar.ReadString();
}

// A stored contact point beyond this distance of the workspace is no item's: it is read as 0, 0.
constexpr int kMaxContactPointOutside = WORKSPACE_SIZE;

// Each coordinate may lie between minus one and plus two times WORKSPACE_SIZE. If either is
// outside, both are dropped, so that no point is made up of one stored and one replaced
// coordinate.
CPoint ReadContactPoint(CArchive& ar)
{
    const CPoint pt = ar.ReadPoint();
    const auto inRange = [](int v) {
        return v >= -kMaxContactPointOutside && v <= WORKSPACE_SIZE + kMaxContactPointOutside;
    };
    return inRange(pt.x) && inRange(pt.y) ? pt : CPoint(0, 0);
}

void ReadRopeSlots(CArchive& ar, CTool& t)
{
    // The slots are collected here first because each ID has to move together with its own points.
    // IDs stored as 0, 7, 0, 5 end up as 7, 5, 0, 0. The rest of the class relies on this packing:
    // DetachAllRopes, for one, stops as soon as slot 0 is empty.
    struct Slot
    {
        int lID;
        CPoint ptEntry;
        CPoint ptExit;
    } slots[MAX_ROPES_PER_TOOL];
    for (Slot& slot : slots)
    {
        slot.lID = ar.ReadInt32();
        // Zero is valid and means an empty slot. Any other ID outside the range ends the reading
        // of the whole record, while a bad contact point is merely replaced.
        if (slot.lID < 0 || slot.lID > MAX_TOOL_ID)
            ThrowBadRecordValue(wxString::Format("A rope slot names no rope (%d).", slot.lID));
        // The ropes recompute the contact points of the slots they fill; the others are kept as
        // stored, so that a document read and saved again is written back as it was.
        slot.ptEntry = ReadContactPoint(ar);
        slot.ptExit = ReadContactPoint(ar);
    }
    // Used slots first, each with its own contact points.
    std::stable_partition(std::begin(slots), std::end(slots), [](const Slot& slot) { return slot.lID != 0; });
    for (int k = 0; k < MAX_ROPES_PER_TOOL; ++k)
    {
        t.m_alRopedTo[k] = slots[k].lID;
        t.m_agRopeEntryPoint[k] = slots[k].ptEntry;
        t.m_agRopeExitPoint[k] = slots[k].ptExit;
    }
}

// Called only for versions above 2.0. Besides friction, weight and strength it reads the force
// label, the aspect ratio flag and the two anchors.
void ReadForcesBlock(CArchive& ar, CTool& t, double v)
{
    t.m_dFriction = ReadFiniteDouble(ar, "m_dFriction");
    t.m_dWeight = ReadFiniteDouble(ar, "m_dWeight");
    if (v >= since::kStrength)
    {
        double dStrength = ReadFiniteDouble(ar, "m_dStrength");
        // NO_STRENGTH is a marker and not a quantity; clamping could turn it into an ordinary
        // strength.
        if (dStrength != NO_STRENGTH)
            dStrength = CToskerMath::Clamp(dStrength, MIN_STRENGTH_NS, MAX_STRENGTH_NS);
        t.SetStrength(dStrength);
    }

    CForceLabel& label = t.m_oForceLabelSettings;
    if (v < since::kLabelSettings)
    {
        // Such data ends the block after the strength. The label gets its defaults, and the aspect
        // ratio flag and anchors, which are not stored either, stay as the item had them.
        label = CForceLabel();
        return;
    }
    label.m_bDefaultLabel = ReadFlag(ar);
    const CPoint ptLabel = ar.ReadPoint();
    // Limits each coordinate separately, so a label stored too far to one side keeps its position
    // on the other axis.
    label.m_ptLabelPosition = CPoint(std::clamp(ptLabel.x, -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE),
                                     std::clamp(ptLabel.y, -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE));
    label.m_crTextColor = ar.ReadUInt32();
    label.m_iTextSize =
        ReadInt32OrFallback(ar, kMinLabelTextSize, kMaxLabelTextSize, CForceLabel().m_iTextSize, "m_iTextSize");
    label.m_bShowUnits = ReadFlag(ar);
    label.m_bResizeWithGear = ReadFlag(ar);
    label.m_bRotateWithGear = ReadFlag(ar);
    label.m_enumDisplayForces =
        ReadInt32InRange(ar, DISPLAY_FORCES_AUTOMATIC, DISPLAY_FORCES_NEVER, "m_enumDisplayForces");
    // The fallback for a bad value is also what older data gets below: 0 for a default label and 1
    // for any other.
    if (v >= since::kLabelAlignment)
        label.m_enumTextAlignment = ReadInt32OrFallback(ar, 0, 2, label.m_bDefaultLabel ? 0 : 1, "m_enumTextAlignment");
    else
        label.m_enumTextAlignment = label.m_bDefaultLabel ? 0 : 1;

    t.m_bKeepAspectRatio = ReadFlag(ar);
    // The flag has been read only to move past it. For data this old the kind decides: shapes may
    // be stretched freely, all other items keep their proportions.
    if (v < since::kHeightAndAspect)
        t.m_bKeepAspectRatio = !t.IsShape();
    // A mismatch is only reported; both percentages and the flag stay as read.
    if (t.m_bKeepAspectRatio && t.m_iUserSizingPercentageWidth != t.m_iUserSizingPercentageHeight)
        PostAssertion("ASSERT() failed.");
    // Shapes keep their own anchors; items of old files turn and size about their centre.
    if (t.IsShape())
        ar.Skip(2 * 4);
    else if (v < since::kHeightAndAspect)
    {
        ar.Skip(2 * 4);
        t.m_iRotationAnchor = t.m_iSizingAnchor = ANCHOR_CENTER;
    }
    else
    {
        t.m_iRotationAnchor = ReadInt32OrFallback(ar, ANCHOR_CENTER, ANCHOR_RIGHT, ANCHOR_CENTER, "m_iRotationAnchor");
        t.m_iSizingAnchor = ReadInt32OrFallback(ar, ANCHOR_CENTER, ANCHOR_RIGHT, ANCHOR_CENTER, "m_iSizingAnchor");
    }
    if (v < since::kNoRetiredFields)
        ar.Skip(4 * 4);
}

// From kLinkspotSet on the linkspots are read as one set and then compacted. Older data holds them
// one after another, four of them before version 4.01, and the spots beyond those read are left
// alone.
void ReadLinkspots(CArchive& ar, CTool& t, double v)
{
    int n = MAX_LINKSPOTS_PER_TOOL;
    if (v >= since::kLinkspotSet)
    {
        t.m_oLinkspots.Serialize(ar, v);
        t.m_oLinkspots.Compact();
    }
    else
    {
        n = v >= since::kTwelveLinkspots ? MAX_LINKSPOTS_PER_TOOL : kLinkspotsBefore401;
        for (int i = 0; i < n; ++i)
            t.m_oLinkspots.m_aLinkspot[i].Serialize(ar, v);
    }
    // Version 6.61 lies below kLinkspotSet, so n is here the number of linkspots just read one by
    // one, and the loop resets exactly those.
    if (t.IsChain() && v <= since::kInterlocked)
    {
        KvMessageBox("Gear connections are no longer supported on the ends of chains.\nThis was a temporary feature "
                     "in a beta version.\n\nTHIS FILE IS NOW UNSTABLE AND SHOULD BE DELETED!\n\nPlease contact " +
                         GetSupportContact() + " if you need assistance.",
                     MB_OK);
        for (int i = 0; i < n; ++i)
        {
            CLinkspot& ls = t.m_oLinkspots.m_aLinkspot[i];
            // Reset() would lose what the linkspot connects to, so the kind is kept aside and put
            // back; only the connection itself is given up.
            const int iKind = ls.m_enumConnectsTo;
            ls.Reset();
            ls.m_enumConnectsTo = iKind;
        }
    }
}

// The steps build on each other: bits not valid for old data go first, then an empty result
// becomes general, and only then are clashing industries resolved.
unsigned ConvertIndustries(unsigned ui, double v)
{
    if (v < since::kIndustriesUnmasked)
        ui &= kOldIndustriesMask;
    if (ui == 0)
        ui = INDUSTRY_GENERAL;
    const unsigned uiExclusive = ui & kExclusiveIndustries;
    // Taking x & (x - 1) removes the lowest set bit, so anything left means at least two: 6 & 5 is
    // 4, while 4 & 3 is 0.
    if (uiExclusive & (uiExclusive - 1))
    {
        // The first match wins and replaces the whole value, including bits outside the exclusive
        // group. Combinations that match none of the three tests are kept as they are.
        if (ui & INDUSTRY_ROPE_RESCUE)
            ui = INDUSTRY_GENERAL;
        else if ((ui & INDUSTRY_THEATRICAL) && (ui & INDUSTRY_INDUSTRIAL))
            ui = INDUSTRY_INDUSTRIAL;
        else if (ui & INDUSTRY_ROPE_ACCESS)
            ui = INDUSTRY_ROPE_ACCESS;
    }
    return ui;
}

// Called only for version 4.0 and later, as older records end with the linkspots. Fields that a
// version does not hold yet keep the item's present value unless a branch below sets one.
void ReadPullerAndLater(CArchive& ar, CTool& t, double v)
{
    t.m_iPullerMovement = ar.ReadInt32();
    t.m_bDisplayForceDirectionArrow = ReadFlag(ar);
    // An unknown movement falls back to automatic and does not fail the record.
    if (t.m_iPullerMovement < PULLER_AUTOMATIC || t.m_iPullerMovement > PULLER_HOLDING)
        t.m_iPullerMovement = PULLER_AUTOMATIC;
    t.m_dPullersMaxForce =
        CToskerMath::Clamp(ReadFiniteDouble(ar, "m_dPullersMaxForce"), MIN_PULLER_LOAD_NS, MAX_PULLER_LOAD_NS);
    if (v >= since::kPullerSegment)
    {
        t.m_dPullerSegmentAngle = ReadFiniteDouble(ar, "m_dPullerSegmentAngle");
        t.m_bPullerSegmentFound = ReadFlag(ar);
        t.m_bPullerSwapSegment = ReadFlag(ar);
        t.m_ptPullerContact = ar.ReadPoint();
    }
    if (v >= since::kDisplayForces)
        t.m_oDisplayForces.Serialize(ar);
    if (v >= since::kRoutingSide)
    {
        t.m_iRopeRoutingSide = ReadInt32OrFallback(ar, 0, 1, 0, "m_iRopeRoutingSide");
        t.m_iDefaultRotation = ar.ReadInt32();
    }

    // The field is in every record that gets this far and must be consumed, but only add-ins take
    // their industries from it. Other kinds keep the ones they already have, which still go
    // through the conversion.
    const unsigned uiIndustries = ar.ReadUInt32();
    if (t.m_iBuiltInIconImageResourceID == ADDIN_TYPE_ID)
        t.m_uiIndustries = uiIndustries;
    t.m_uiIndustries = ConvertIndustries(t.m_uiIndustries, v);

    if (v >= since::kInterlocked)
        t.m_bShowInterlocked = ReadFlag(ar);
    else
    {
        ar.Skip(4);
        t.m_bShowInterlocked = true;
    }
    // This depends on the linkspots read earlier: an item with none in use shows as interlocked
    // whatever was stored.
    if (t.m_oLinkspots.GetUsedCount() == 0)
        t.m_bShowInterlocked = true;
    t.m_bDrawInFrontOfLinkedGear = v >= since::kInFront ? ReadFlag(ar) : true;

    // Read as a raw number and not with ReadFlag, so that a value such as 7 can be named in the
    // report.
    const std::uint32_t uiReverse = ar.ReadUInt32();
    const auto sReverse = [&] {
        return wxString::Format("m_bReverseRopeRouting was %d. Changed to false.", static_cast<int>(uiReverse));
    };
    // PostMsg returns true when its condition does not hold, so this is the branch for values
    // above 1.
    if (PostMsg(uiReverse <= 1, sReverse, sReverse, POSTMSG_BETA, "", false))
        t.m_bReverseRopeRouting = false;
    else
        t.m_bReverseRopeRouting = uiReverse == 1;
    t.m_bIsPicture = ReadFlag(ar);
    if (v < since::kNoRetiredFields)
        ar.Skip(5 * 4);
}

// Reads the parts in the order WriteRecord writes them, each as far as the version has it. A bad
// value may end it with an exception at any point; the item then keeps what was read up to there,
// and CTool::Serialize deals with the failure.
void ReadRecord(CArchive& ar, CTool& t)
{
    bool bFound = false;
    const double v = GetVersionBeingRead(ar, t.m_pDoc, &bFound);
    // Without a version no field can be placed, so this stops before the first one is read.
    if (!bFound)
        ThrowBadRecordValue("pDoc is null.");
    if (v <= 0.0)
        PostAssertion("ASSERT() failed.");
    // The user is told, but reading goes on.
    if (v == since::kUnsupported)
        KvMessageBox("File version not supported", MB_OK);

    // The lock is applied last, so the values read are set on an unlocked item.
    t.m_bLocked = false;
    bool bLocked = false;

    // The document's limit, so that the next new item's ID (the largest plus one) stays an int.
    t.m_lID = ReadInt32InRange(ar, 1, MAX_TOOL_ID, "m_lID");
    // A position too far out is brought to the limit, so the item stays in the document.
    const std::int32_t x = std::clamp<std::int32_t>(ar.ReadInt32(), -MAX_STORED_POSITION, MAX_STORED_POSITION);
    const std::int32_t y = std::clamp<std::int32_t>(ar.ReadInt32(), -MAX_STORED_POSITION, MAX_STORED_POSITION);
    t.m_ptPosition = CPoint(x, y);
    if (v >= since::kWidthAndDoubleRotation)
        t.m_iUserSizingPercentageWidth = ReadSizingPercent(ar);
    t.m_bSelected = ReadFlag(ar);
    t.m_bHidden = ReadFlag(ar);
    if (v >= since::kBlockA)
        ReadBlockA(ar, t, v, bLocked);
    ReadRopeSlots(ar, t);
    t.m_bFlipped = ReadFlag(ar);

    // The field was a whole number before version 2.0 and has been a double since, with a
    // different size in the data. A stored 89.6 becomes 90.
    if (v < since::kWidthAndDoubleRotation)
        itemchanges::Quietly([&] { t.SetRotation(ar.ReadInt32()); });
    else
        itemchanges::Quietly([&] { t.SetRotation(CToskerMath::RoundToInt(ReadFiniteDouble(ar, "m_iRotation"))); });
    // Text this old always ends up at 90 degrees. The stored rotation still had to be read above
    // to get past it.
    if (t.IsText() && v < since::kPullerFields)
        itemchanges::Quietly([&] { t.SetRotation(90); });

    if (v > since::kWidthAndDoubleRotation)
        ReadForcesBlock(ar, t, v);
    ReadLinkspots(ar, t, v);
    if (v >= since::kPullerFields)
        ReadPullerAndLater(ar, t, v);
    // Not reached when a step above throws; the item then stays unlocked.
    t.m_bLocked = bLocked;
}

void ReportFailure(const wxString& sTechnical, const wxString& sUser)
{
    PostMsg(false, sTechnical, sUser, POSTMSG_ERROR, kRecordErrorNumber, true);
}

}

// Loads or saves the item's record, depending on the archive. No exception from it leaves this
// method: each is reported under the record's error number and turned into a false result. Nothing
// is rolled back, so after a failed load the item may hold a mixture of read and earlier values,
// marked by m_bSerializationError.
bool CTool::Serialize(CArchive& ar)
{
    const bool bLoading = ar.IsLoading();
    bool bOk = true;
    try
    {
        if (bLoading)
        {
            // What the item is drawn from is read anew: no drawing of it before holds.
            MarkChanged();
            ReadRecord(ar, *this);
        }
        else
            WriteRecord(ar, *this);
    }
    catch (const CRecordValueException& e)
    {
        // The detail goes into the text users see too: it is what they are asked to send.
        ReportFailure(e.m_sDetail, e.GetErrorMessage() + " " + e.m_sDetail);
        bOk = false;
    }
    catch (const CArchiveException& e)
    {
        ReportFailure("", e.GetErrorMessage());
        bOk = false;
    }
    catch (const std::exception& e)
    {
        ReportFailure(CHelpers::GetExceptionMessage(e), "uncaught exception error");
        bOk = false;
    }
    catch (...)
    {
        ReportFailure("", "uncaught exception error");
        bOk = false;
    }
    // These steps need a complete record, so they are left out after a failure. The selection flag
    // was read straight into its field; passing it to SetSelected puts it through the setter as
    // well.
    if (bLoading && bOk)
    {
        ClampFriction();
        SetSelected(m_bSelected);
    }
    // This runs after saving and after a failed load too, so the derived points and the image box
    // match whatever values the item now has.
    if (!IsAddin())
    {
        UpdateMidlineAndRopePoints();
        UpdateMainImageBox();
    }
    // The mark is only set here; a later success does not clear it.
    if (!bOk)
        m_bSerializationError = true;
    return bOk;
}
