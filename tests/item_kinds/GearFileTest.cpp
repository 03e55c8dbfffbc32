/*
 * Checks how gear items are stored and read back, in memory and as files of the gear folder: round
 * trips, records of older versions, refused damage, and notices to the user. Many tests change a
 * few values of a GearFields, lay it out with GearRecordAt, load the bytes through GearFromBytes,
 * and then compare the item's members and the reports. Reports pile up in messages.shown for the
 * length of a test, so a loop that looks at them has to empty the list between its cases, through
 * TakeShown or clear().
 */
#include "item_kinds/GearFileTestWorld.h"

#include "platform/Paths.h"

#include "rendering/ImageFileCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace kvtest;

namespace {

// Googletest builds a new fixture for each test, so the document world and its list of shown
// messages start afresh. DocTestWorld is a base rather than a member, which lets the tests use
// messages and Logged directly.
struct GearFileTest : ::testing::Test, DocTestWorld
{
    // The report texts shown since the last call, joined.
    wxString TakeShown()
    {
        wxString s;
        // One line break is added per message. A test can therefore count messages by counting
        // line breaks, as long as the texts hold none of their own.
        for (const auto& m : messages.shown)
            s += m.text + "\n";
        // Emptying the list makes each call report only what is new. A call streamed into an
        // assertion runs only when that assertion fails, so it does not empty the list on success.
        messages.shown.clear();
        return s;
    }
};

// Stores an item, loads it into a second one and stores that again. The single checks name the
// field that went wrong; the byte comparison at the end also covers stored fields that have no
// check of their own.
TEST_F(GearFileTest, RecordRoundTripKeepsEveryFieldAndWritesTheSameBytes)
{
    auto gear = MakeGear();
    gear->m_bIsAnchor = true;
    gear->m_iRatchetKind = RATCHET_REVERSED;
    gear->m_sHelpURL = "pulley.php";
    gear->m_bHasHelpURL = true;
    gear->m_aRopeSegs[3].m_bUsed = 1;
    gear->m_aRopeSegs[3].m_ptStart = CPoint(4, 5);
    gear->m_enumConnectionSound = SOUND_IRON;
    // The character comes first and the count second, the reverse of std::string. Of the 700
    // characters 600 come back, and since the second store must equal the first, the cut has to be
    // made by the time the first bytes are written, not on loading.
    gear->m_sDeveloperNotes = wxString('n', 700);
    const Bytes first = GearBytes(*gear);
    // A refused write gives empty bytes, as PicturesCarryNoIcon expects further down, so the test
    // stops here rather than report a failed read.
    ASSERT_FALSE(first.empty());

    bool bOk = false;
    auto back = GearFromBytes(first, &bOk);
    ASSERT_TRUE(bOk) << TakeShown();
    EXPECT_FALSE(back->m_bSerializationError);
    EXPECT_EQ(back->GetName(true), "Test Pulley");
    EXPECT_EQ(back->m_sKeywords, "wheel block");
    EXPECT_EQ(back->m_sDeveloperNotes.length(), 600u);
    EXPECT_EQ(back->m_uiGearCategories, GEARCAT_PULLEYS);
    EXPECT_EQ(back->m_ptRopePoint2, CPoint(10, 28));
    EXPECT_EQ(back->m_iRatchetKind, RATCHET_REVERSED);
    EXPECT_EQ(back->m_sHelpURL, "pulley.php");
    EXPECT_EQ(back->m_enumConnectionSound, SOUND_IRON);
    EXPECT_EQ(back->m_aRopeSegs[3].m_ptStart, CPoint(4, 5));
    EXPECT_DOUBLE_EQ(back->m_dFriction, 0.5);
    EXPECT_DOUBLE_EQ(back->m_dGearFileVersion, 12.13);
    EXPECT_EQ(back->GetMainImageData(), gear->GetMainImageData());
    EXPECT_EQ(back->GetIconData(), gear->GetIconData());
    EXPECT_EQ(back->m_iImageWidth, 20);
    // Nothing here calls CreateIconImage on the loaded item, so reading has to build the bitmap by
    // itself.
    EXPECT_FALSE(back->m_bmpIcon.IsEmpty());
    EXPECT_EQ(back->m_lID, gear->m_lID);   // a record inside a document keeps its ID
    EXPECT_EQ(GearBytes(*back), first);
}

// Ties the layout in GearRecordAt to the real reader, because the tests below rest on it. The
// three strings checked lie far apart in the record: the notes near its start, the name behind the
// tool part, the help page behind the ropes and friction. A field of the wrong size before one of
// them would shift it.
TEST_F(GearFileTest, HandBuiltCurrentRecordMatchesTheWriter)
{
    bool bOk = false;
    const RecordBytes built = GearRecordAt(12.13);
    auto gear = GearFromBytes(built.bytes(), &bOk);
    ASSERT_TRUE(bOk) << TakeShown();
    EXPECT_EQ(gear->GetName(true), "Test Pulley");
    EXPECT_EQ(gear->m_sHelpURL, "pulley.php");
    EXPECT_EQ(gear->m_sDeveloperNotes, "made by hand");
}

// What reading a record of an older version gives.
struct VersionCase
{
    // The version decides which fields GearRecordAt writes. An empty change leaves the defaults of
    // GearFields, while check is called without a test and so must be given in every case.
    double version;
    std::function<void(GearFields&)> change;
    std::function<void(const CAddin&)> check;
};

TEST_F(GearFileTest, OlderRecordsAreReadThroughTheirGates)
{
    // The lambdas below capture this by reference, so it has to be declared before the table and
    // live as long as it.
    const std::vector<unsigned char> bmp = EncodeImage(MakeImage(20, 30, 0, 200, 0), wxBITMAP_TYPE_BMP);
    // Several cases stand in pairs on both sides of a limit in GearRecordAt: the help page is
    // written from 12.08 on but not at 12.07, and the ratchet is one number from 11.55 on but a
    // pair at 11.54. A new limit should get such a pair too.
    const VersionCase cases[] = {
        {12.08, nullptr, [](const CAddin& g) { EXPECT_EQ(g.m_sHelpURL, "pulley.php"); }},
        {12.07, nullptr,
         [](const CAddin& g) {
             EXPECT_TRUE(g.m_sHelpURL.empty());
             EXPECT_FALSE(g.m_bHasHelpURL);
         }},
        {12.03, nullptr,
         [](const CAddin& g) {
             // The version kept in the item is not always the one in the record: 12.03 comes back
             // as 12.02, and 11.1 below as 11.5. The notes are still read, as they are stored from
             // 12.02 on.
             EXPECT_DOUBLE_EQ(g.m_dGearFileVersion, 12.02);
             EXPECT_EQ(g.m_sDeveloperNotes, "made by hand");
         }},
        {12.01, nullptr, [](const CAddin& g) { EXPECT_TRUE(g.m_sDeveloperNotes.empty()); }},
        {11.55, [](GearFields& f) { f.ratchet = RATCHET_NORMAL; },
         [](const CAddin& g) { EXPECT_EQ(g.m_iRatchetKind, RATCHET_NORMAL); }},
        {11.54, [](GearFields& f) { f.ratchet = 2; },   // the old pair (0, 1)
         [](const CAddin& g) { EXPECT_EQ(g.m_iRatchetKind, RATCHET_REVERSED); }},
        {11.1, nullptr, [](const CAddin& g) { EXPECT_DOUBLE_EQ(g.m_dGearFileVersion, 11.5); }},
        {10.35,
         [&bmp](GearFields& f) {
             // At this version the number 145 must load and come back as SOUND_CLICK. An unknown
             // sound in a current record is refused instead, as the case with 99 in
             // DamagedRecordsAreRefusedWithTheirReason expects.
             f.sound = 145;
             f.format = GEAR_IMAGE_BMP;
             f.image = bmp;
         },
         [](const CAddin& g) {
             EXPECT_EQ(g.m_enumConnectionSound, SOUND_CLICK);
             // The item has no file name here, so its BMP is converted on reading and the format
             // has to change along with the bytes. ShippedOldBmpStaysBmp covers names for which
             // this must not happen.
             EXPECT_TRUE(g.m_bMainImageConvertedToPng);
             EXPECT_EQ(g.m_enumMainImageFileFormat, GEAR_IMAGE_PNG);
         }},
        {7.9,
         [&bmp](GearFields& f) {
             // The categories are left at GEARCAT_CONNECTORS, the default of GearFields. The
             // GEARCAT_PULLEYS expected below can therefore only come from the reader's handling
             // of this old version.
             f.format = GEAR_IMAGE_BMP;
             f.image = bmp;
             f.sound = 0;
         },
         [](const CAddin& g) { EXPECT_EQ(g.m_uiGearCategories, GEARCAT_PULLEYS); }},
        {6.62,
         [&bmp](GearFields& f) {
             f.format = GEAR_IMAGE_BMP;
             f.image = bmp;
             f.sound = 0;
             // Below 6.63 the two styles are stored as two separate numbers, here 1 and 1. The
             // reader has to join them into one set of flags.
             f.ropesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING;
         },
         [](const CAddin& g) { EXPECT_EQ(g.m_iRopesTo, ROPESTYLE_ROUND | ROPESTYLE_WEBBING); }},
        {6.61,
         [&bmp](GearFields& f) {
             f.format = GEAR_IMAGE_BMP;
             f.image = bmp;
             f.sound = 0;
             // The record holds the points (10, 5) and (10, 25) with the layers 0 and 1. The item
             // is expected to have (10, 25) as its first point and the first rope in front, which
             // is what results when points and layers change places together.
             f.layer1 = 0;
             f.layer2 = 1;
         },
         [](const CAddin& g) {
             EXPECT_EQ(g.m_ptRopePoint1, CPoint(10, 25));
             EXPECT_TRUE(g.m_bFirstRopeInFront);
             EXPECT_FALSE(g.m_bSecondRopeInFront);
         }},
        {4.55,
         [&bmp](GearFields& f) {
             f.format = 7;   // below 9.1 every image is a BMP
             f.image = bmp;
             f.sound = 0;
         },
         [](const CAddin& g) {
             // GearRecordAt writes no ratchet below 4.56, so the reader must supply the kind and
             // not take the next field for it.
             EXPECT_EQ(g.m_iRatchetKind, RATCHET_NONE);
             // Below 4.57 the record has 16 zero bytes where the midline would be, so the points
             // must come from the picture: half of the height 30 gives y = 15, and x runs from 0
             // to the width 20.
             EXPECT_EQ(g.m_ptMidlineStart, CPoint(0, 15));   // the default midline of the 20 x 30 picture
             EXPECT_EQ(g.m_ptMidlineEnd, CPoint(20, 15));
             EXPECT_TRUE(g.m_oLinkspots.m_aLinkspot[0].m_bDefined);
             EXPECT_EQ(g.m_oLinkspots.m_aLinkspot[0].m_ptLocation, CPoint(5, 5));
         }},
    };
    for (const VersionCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        GearFields f;
        if (c.change)
            c.change(f);
        bool bOk = false;
        auto gear = GearFromBytes(GearRecordAt(c.version, f).bytes(), &bOk);
        // A failed read ends the whole test, as the checks would say nothing useful about a
        // half-read item.
        ASSERT_TRUE(bOk) << TakeShown();
        c.check(*gear);
        // Drops what this version reported, so that a failure text of the next case shows only its
        // own reports.
        TakeShown();
    }
}

// The counterpart of the 10.35 case above: the same kind of picture in an old record, but with a
// file name that keeps it from being converted. It works only because GearFromBytes sets the name
// before it reads.
TEST_F(GearFileTest, ShippedOldBmpStaysBmp)
{
    GearFields f;
    f.format = GEAR_IMAGE_BMP;
    f.image = EncodeImage(MakeImage(20, 30, 0, 200, 0), wxBITMAP_TYPE_BMP);
    f.sound = 0;
    // The two names cover the prefix in capitals and in small letters, without and with a leading
    // underscore.
    for (const char* name : {"QPX-Old.kqd", "_qpx-Old.kqd"})
    {
        bool bOk = false;
        auto gear = GearFromBytes(GearRecordAt(10.0, f).bytes(), &bOk, name);
        ASSERT_TRUE(bOk);
        EXPECT_FALSE(gear->m_bMainImageConvertedToPng) << name;
        EXPECT_EQ(gear->m_enumMainImageFileFormat, GEAR_IMAGE_BMP);
    }
}

struct FrictionCase
{
    const char* what;
    std::function<void(GearFields&)> change;
    // The values expected after reading, not those put in the record. An item without friction has
    // -1 in all three.
    double friction, minimum, maximum;
};

TEST_F(GearFileTest, FrictionIsSettledByTheItemsKind)
{
    // The defaults are 0.3 between 0.1 and 0.9, so a friction of 2.0 is cut to the maximum, 0.9.
    // For an end-of-rope item or a puller the stored values give way to 1.0 throughout, and a
    // friction of -1.0 carries both limits with it.
    const FrictionCase cases[] = {
        {"clamped", [](GearFields& f) { f.friction = 2.0; }, 0.9, 0.1, 0.9},
        {"ratchet with full grip",
         [](GearFields& f) {
             f.ratchet = RATCHET_NORMAL;
             // With all three at 1.0 a ratchet comes back with friction and minimum 0 while the
             // maximum stays 1.0.
             f.friction = f.minFriction = f.maxFriction = 1.0;
         },
         0.0, 0.0, 1.0},
        {"ratchet taking no ropes",
         [](GearFields& f) {
             f.ratchet = RATCHET_NORMAL;
             f.friction = f.minFriction = f.maxFriction = 1.0;
             // Same ratchet and friction as the case before, but no rope style. The result is -1
             // throughout, so taking no ropes outweighs the ratchet rule.
             f.ropesTo = 0;
         },
         -1.0, -1.0, -1.0},
        {"end of rope only", [](GearFields& f) { f.attribs |= RCA_END_OF_ROPE_ONLY; }, 1.0, 1.0, 1.0},
        {"puller", [](GearFields& f) { f.puller = 1; }, 1.0, 1.0, 1.0},
        {"no friction", [](GearFields& f) { f.friction = -1.0; }, -1.0, -1.0, -1.0},
    };
    for (const FrictionCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GearFields f;
        c.change(f);
        bool bOk = false;
        auto gear = GearFromBytes(GearRecordAt(12.13, f).bytes(), &bOk);
        ASSERT_TRUE(bOk);
        EXPECT_DOUBLE_EQ(gear->m_dFriction, c.friction);
        EXPECT_DOUBLE_EQ(gear->m_dMinimumFriction, c.minimum);
        EXPECT_DOUBLE_EQ(gear->m_dMaximumFriction, c.maximum);
    }
}

TEST_F(GearFileTest, KnotMinusOneAndTooManyIndustries)
{
    GearFields f;
    // Converted plainly to bool, -1 would be true; the reader must treat it as not a knot.
    f.knot = -1;
    f.tool.industries = INDUSTRY_FIREFIGHTING | INDUSTRY_ROPE_RESCUE;
    bool bOk = false;
    auto gear = GearFromBytes(GearRecordAt(12.13, f).bytes(), &bOk);
    ASSERT_TRUE(bOk);
    EXPECT_FALSE(gear->m_bIsKnot);
    EXPECT_EQ(gear->m_uiIndustries, INDUSTRY_GENERAL);

    // Only several industries become General; one, or only bits outside the six, stay as read.
    for (unsigned ui : {0x4u /* theatrical */, 0x8u /* reserved */, 0x1008u /* reserved bits only */})
    {
        // The value 0x1008 has two bits set, 0x1000 and 0x8, yet must stay. Counting all set bits
        // would take it for several industries; only the six known ones may count.
        f.tool.industries = ui;
        gear = GearFromBytes(GearRecordAt(12.13, f).bytes(), &bOk);
        ASSERT_TRUE(bOk) << ui;
        EXPECT_EQ(gear->m_uiIndustries, ui);
    }
    // The list was not emptied since the start of the test, so this covers all four reads,
    // including the first, which did fall back to General.
    EXPECT_FALSE(TakeShown().Contains("Too many rigging industries"));
}

// The markers a record passes name where a failure happened; each is passed where it stands.
TEST_F(GearFileTest, ReadingPassesEveryMarkerInOrder)
{
    GearFields f;
    bool bOk = false;
    auto gear = GearFromBytes(GearRecordAt(12.13, f).bytes(), &bOk);
    ASSERT_TRUE(bOk);
    // Copied into strings so that std::search compares the texts; comparing the char pointers
    // would compare addresses.
    std::vector<std::string> passed;
    for (const char* psz : gear->m_sLastLocation.Passed())
        passed.emplace_back(psz);
    const std::vector<std::string> icon = {"ASR40", "ASR42", "ASR44", "ASR50", "ASR54", "ASR56", "ASR60"};
    // This looks for an unbroken run, so a marker that is added, dropped or moved among these
    // seven makes the test fail.
    const auto it = std::search(passed.begin(), passed.end(), icon.begin(), icon.end());
    EXPECT_NE(it, passed.end()) << ::testing::PrintToString(passed);
    EXPECT_EQ(passed.front(), "ASX00");
    EXPECT_EQ(passed.back(), "ASR70");
    EXPECT_EQ(gear->m_sLastLocation.Last(), "ASR70");
}

struct DamageCase
{
    const char* expected;   // in the report; empty for the newer-version box
    // Gets the version as well as the fields, because some damage shows only at another version
    // than 12.13.
    std::function<void(GearFields&, double&)> change;
};

// Each case starts from a record that reads well and spoils it in one respect, so the reason
// reported can be tied to that change. The two picture cases at the end break the same rule from
// both sides: the stored type and the actual bytes must agree.
TEST_F(GearFileTest, DamagedRecordsAreRefusedWithTheirReason)
{
    // The oversized pictures and icons are all zeros and so no images either; as the report must
    // give the size, that has to be checked before the content. NaN compares false with every
    // number, so limiting the friction to a range by < and > alone would let it pass.
    const DamageCase cases[] = {
        {"newer version", [](GearFields&, double& v) { v = 12.14; }},
        {"Invalid image file size (0)", [](GearFields& f, double&) { f.image.clear(); }},
        {"Invalid image file size (2000001)",
         [](GearFields& f, double&) { f.image.assign(2000001, 0); }},
        {"The gear icon is invalid (R)", [](GearFields& f, double&) { f.icon.clear(); }},
        {"The gear icon is too large (R, 20001 bytes)", [](GearFields& f, double&) { f.icon.assign(20001, 0); }},
        {"An invalid image-type was encountered (newer file).", [](GearFields& f, double&) { f.format = 1; }},
        {"Invalid ratchet direction (1,1)",
         [](GearFields& f, double& v) {
             // At 11.0 the value 3 is written as the pair (1, 1), both directions at once. The
             // pair stands before the image type and the picture, so the reader meets it first.
             f.ratchet = 3;
             v = 11.0;
             f.format = GEAR_IMAGE_JPG;
         }},
        {"m_iRatchet", [](GearFields& f, double&) { f.ratchet = 5; }},
        {"m_dFriction", [](GearFields& f, double&) { f.friction = std::nan(""); }},
        {"m_enumConnectionSound", [](GearFields& f, double&) { f.sound = 99; }},
        {"The gear image is not of its image-type (R).",
         [](GearFields& f, double&) { f.image = EncodeImage(MakeImage(20, 30, 9, 9, 9), wxBITMAP_TYPE_TIFF); }},
        {"The gear image is not of its image-type (R).",
         [](GearFields& f, double&) { f.format = GEAR_IMAGE_JPG; }},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        GearFields f;
        double v = 12.13;
        c.change(f, v);
        // Starts as true, so that a false can only come from the read.
        bool bOk = true;
        auto gear = GearFromBytes(GearRecordAt(v, f).bytes(), &bOk);
        EXPECT_FALSE(bOk);
        EXPECT_TRUE(gear->m_bSerializationError);
        // Kept in a variable because taking the reports empties the list, and the text is examined
        // twice.
        const wxString s = TakeShown();
        EXPECT_TRUE(s.Contains(c.expected)) << s;
        // A newer version is no damage: its message must not carry the error number that the other
        // refusals have.
        if (v > 12.13)
            EXPECT_FALSE(s.Contains("1404")) << s;
        else
            EXPECT_TRUE(s.Contains("1404")) << s;
    }
}

TEST_F(GearFileTest, AnIconThatIsNoPngOrBmpReadsWithThePlaceholder)
{
    // Such an icon is not decoded: the gear is read, its icon is the placeholder, and the user is
    // told once per gear file.
    const struct
    {
        const char* what;
        std::vector<unsigned char> icon;
    } cases[] = {
        {"a JPEG icon", EncodeImage(MakeImage(32, 32, 9, 9, 9), wxBITMAP_TYPE_JPEG)},
        {"a TIFF icon", EncodeImage(MakeImage(32, 32, 9, 9, 9), wxBITMAP_TYPE_TIFF)},
        {"bytes of no image", std::vector<unsigned char>(40, 0x5A)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GearFields f;
        f.icon = c.icon;
        const Bytes bytes = GearRecordAt(12.13, f).bytes();
        // The notice comes once per gear file, so each case needs a name of its own. With a shared
        // name the second case would show nothing and fail.
        const wxString sFile = wxString::Format("Icon of %s.kqd", c.what);
        bool bOk = false;
        auto gear = GearFromBytes(bytes, &bOk, sFile);
        EXPECT_TRUE(bOk);
        EXPECT_FALSE(gear->m_bSerializationError);
        const std::vector<unsigned char>& icon = gear->GetIconData();
        wxImage image;
        // The item's icon bytes themselves must decode now, so the placeholder takes the place of
        // the stored bytes. An icon that is a PNG with damaged data keeps its bytes instead, as
        // the last test of these expects.
        EXPECT_EQ(DecodeImageBytes(icon.data(), icon.size(), &image), ImageDecodeResult::Ok);
        EXPECT_EQ(messages.shown.size(), 1u) << TakeShown();
        EXPECT_TRUE(TakeShown().Contains("is not a png or bmp image: a placeholder is shown in its place."));
        // The same gear file again says nothing more.
        gear = GearFromBytes(bytes, &bOk, sFile);
        EXPECT_TRUE(bOk);
        EXPECT_TRUE(messages.shown.empty()) << TakeShown();
    }
}

TEST_F(GearFileTest, NoticeMustMatchExactly)
{
    RecordBytes b;
    b.Dbl(12.13).Str("(c) Quoril Inc. All rights reserved");
    bool bOk = true;
    auto gear = GearFromBytes(b.bytes(), &bOk);
    EXPECT_FALSE(bOk);
    EXPECT_TRUE(TakeShown().Contains("Invalid copyright."));
}

// Before its name is read a gear record has none: the report names the file, or nothing.
TEST_F(GearFileTest, ARecordRefusedBeforeItsNameNamesTheFile)
{
    RecordBytes b;
    b.Dbl(12.13).Str("Someone else");
    auto gear = GearFromBytes(b.bytes(), nullptr, "Old Pulley.kqd");
    wxString s = TakeShown();
    EXPECT_TRUE(s.Contains("Invalid copyright. In the file named \"Old Pulley.kqd\".")) << s;

    gear = GearFromBytes(b.bytes());
    s = TakeShown();
    EXPECT_TRUE(s.Contains("Invalid copyright.")) << s;
    EXPECT_FALSE(s.Contains("In the file named")) << s;
}

TEST_F(GearFileTest, EveryCutOfARecordIsRefusedWithoutHarm)
{
    auto gear = MakeGear();
    const Bytes whole = GearBytes(*gear);
    // The length starts at 0, the empty record, and stops short of the whole one, which is valid.
    // Up to 1200 each length is tried, then every 97th (1200, 1297, 1394), which keeps the number
    // of full reads small.
    for (std::size_t n = 0; n < whole.size(); n += (n < 1200 ? 1 : 97))
    {
        // A copy of exactly n bytes, so that reading past the cut also runs past the end of the
        // buffer.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        bool bOk = true;
        auto back = GearFromBytes(cut, &bOk);
        EXPECT_FALSE(bOk) << n;
        EXPECT_TRUE(back->m_bSerializationError) << n;
        messages.shown.clear();
    }
}

TEST_F(GearFileTest, FilesInTheGearFolderKeepTheNewID)
{
    auto gear = MakeGear();
    ASSERT_TRUE(gear->WriteFile("My Pulley.kqd")) << TakeShown();
    CAddin read(nullptr, "My Pulley.kqd", true);
    EXPECT_FALSE(read.m_bSerializationError);
    EXPECT_EQ(read.m_sFileName, "My Pulley.kqd");
    EXPECT_EQ(read.GetGearFilename(), "My Pulley.kqd");
    EXPECT_NE(read.m_lID, 0);
    EXPECT_EQ(read.GetName(true), "Test Pulley");

    // A constructor returns no result, so a failed read shows in the error flag and in the ID,
    // which becomes 0.
    CAddin missing(nullptr, "Nothing here.kqd", true);
    EXPECT_TRUE(missing.m_bSerializationError);
    EXPECT_EQ(missing.m_lID, 0);
    EXPECT_TRUE(TakeShown().Contains("Unable to read the gear file named"));
    EXPECT_TRUE(Logged("File DOES NOT exist. (File renamed or deleted using Windows Explorer?)"));

    // With false as the last argument the picture is left out but the icon is still made. The icon
    // stands behind the picture in the record, so the reader must still get past the picture's
    // bytes.
    CAddin noImages(nullptr, "My Pulley.kqd", false);
    EXPECT_FALSE(noImages.m_bSerializationError);
    EXPECT_TRUE(noImages.GetMainImageData().empty());
    EXPECT_EQ(noImages.m_pD2dMainImage, nullptr);
    EXPECT_FALSE(noImages.m_bmpIcon.IsEmpty());
}

TEST_F(GearFileTest, FailedWritesLeaveTheOldFileWhole)
{
    auto gear = MakeGear();
    ASSERT_TRUE(gear->WriteFile("Keep.kqd"));
    const std::string sPath = (GetGearFolder() + "/Keep.kqd").utf8_string();
    const std::string before = ReadFileBytes(sPath);

    // Without an icon the write is refused. The old file must then be unchanged byte for byte, so
    // it may not be emptied or overwritten before the new content is known to be good.
    gear->SetIconData({});
    EXPECT_FALSE(gear->WriteFile("Keep.kqd"));
    EXPECT_TRUE(TakeShown().Contains("The gear icon is invalid (W)."));
    EXPECT_EQ(ReadFileBytes(sPath), before);

    // A valid icon again, so that the refusals below are due to the names alone: two with a folder
    // part and an empty one.
    gear->SetIconData(PngBytes(32, 32, 0, 0, 200));
    for (const char* bad : {"../Out.kqd", "sub/Out.kqd", ""})
    {
        EXPECT_FALSE(gear->WriteFile(bad)) << bad;
        TakeShown();
    }
    const auto files = std::distance(std::filesystem::directory_iterator(GetGearFolder().utf8_string()),
                                     std::filesystem::directory_iterator());
    EXPECT_GE(files, 1);
}

TEST_F(GearFileTest, PicturesCarryNoIcon)
{
    auto pic = std::make_unique<CAddin>();
    pic->m_bIsPicture = true;
    pic->SetNameAndKeywords("Picture (sky.png)", "");
    pic->SetMainImageData(PngBytes(50, 40, 0, 100, 255), GEAR_IMAGE_PNG);
    const Bytes bytes = GearBytes(*pic);
    // The icon size, last field, is 0.
    ASSERT_GE(bytes.size(), 4u);
    // For a picture the size is followed by no icon bytes, which is why it closes the record.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Bytes(4, 0));
    bool bOk = false;
    auto back = GearFromBytes(bytes, &bOk);
    ASSERT_TRUE(bOk) << TakeShown();
    EXPECT_TRUE(back->m_bIsPicture);
    EXPECT_DOUBLE_EQ(back->m_dFriction, -1.0);

    // The rule for pictures is the reverse of that for other gear: having an icon refuses the
    // write, and the result is empty.
    pic->SetIconData(PngBytes(4, 4, 0, 0, 0));
    EXPECT_TRUE(GearBytes(*pic).empty());
    EXPECT_TRUE(TakeShown().Contains("The picture icon is invalid (W)."));
}

}

namespace {

// A picture whose header is sound but whose data is not: the item stays, with a placeholder of
// the picture's size, and the damage is said once for its gear file, however often it is read.
TEST_F(GearFileTest, AnUndecodablePictureGetsAPlaceholderAndIsSaidOncePerGearFile)
{
    auto gear = MakeGear("Damaged Pulley");
    Bytes png = PngBytes(40, 30, 0, 0, 200);
    // A PNG has 8 bytes of signature and 25 of IHDR, then 4 for the next chunk's length and 4 for
    // its type. Byte 41 is thus the first of that chunk's data, so the size can be read but the
    // pixels cannot.
    for (std::size_t i = 41; i < png.size(); ++i)
        png[i] ^= 0x5A;   // the IHDR chunk (up to byte 33) stays readable
    gear->SetMainImageData(png, GEAR_IMAGE_PNG);
    Bytes icon = PngBytes(32, 32, 0, 0, 200);
    for (std::size_t i = 41; i < icon.size(); ++i)
        icon[i] ^= 0x5A;
    gear->SetIconData(icon);
    ASSERT_TRUE(gear->WriteFile("Damaged Pulley.kqd")) << TakeShown();
    // Drops reports from writing, so that the count at the end covers only the reads.
    TakeShown();
    for (int i = 0; i < 3; ++i)
    {
        CAddin read(nullptr, "Damaged Pulley.kqd", true);
        EXPECT_FALSE(read.m_bSerializationError);
        EXPECT_EQ(read.GetName(true), "Damaged Pulley");
        ASSERT_NE(read.m_pD2dMainImage, nullptr);
        EXPECT_EQ(read.m_iImageWidth, 40);
        EXPECT_EQ(read.m_iImageHeight, 30);
        EXPECT_FALSE(read.m_bmpIcon.IsEmpty());
        // Only shown: the bytes stay as read, and a save keeps them.
        EXPECT_EQ(read.GetMainImageData(), png);
        EXPECT_EQ(read.GetIconData(), icon);
        EXPECT_EQ(read.m_enumMainImageFileFormat, GEAR_IMAGE_PNG);
    }
    const std::string original = kvtest::ReadFileBytes(GetGearFolder().utf8_string() + "/Damaged Pulley.kqd");
    {
        CAddin read(nullptr, "Damaged Pulley.kqd", true);
        ASSERT_TRUE(read.WriteFile("Resaved Pulley.kqd")) << TakeShown();
    }
    // Equal files show that the placeholder is not written in place of the damaged bytes.
    EXPECT_EQ(kvtest::ReadFileBytes(GetGearFolder().utf8_string() + "/Resaved Pulley.kqd"), original);
    const wxString shown = TakeShown();
    // Four reads, three in the loop and one before the resave, may leave one message in total.
    EXPECT_EQ(shown.Freq('\n'), 1) << shown;
    EXPECT_TRUE(shown.Contains("The picture and icon of \"Damaged Pulley\" in the gear file \"Damaged Pulley.kqd\" are "
                               "damaged"))
        << shown;
}

}
