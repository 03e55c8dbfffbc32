/*
 * Checks how linkspots are stored and read back, and how the links in them are moved, found,
 * deleted and repaired. The record tests build bytes by hand, pass them through Serialize at a
 * chosen version and compare the fields or the refusal. Two layouts behave differently: the
 * current one refuses values out of range, while the older one is brought within limits as it is
 * read. The later tests work on linkspots in memory, with items from a world where a lock or a
 * selection matters.
 */
#include "items/ItemTestWorld.h"
#include "items/Linkspot.h"
#include "items/RecordBytes.h"
#include "items/RecordReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using kvtest::ItemTestWorld;
using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;

namespace {

// Angles, location, ids and forces differ from one another, so fields read in the wrong order show
// up. Two of the four link slots stay empty, which puts unused slots into the record as well.
CLinkspot SampleLinkspot()
{
    CLinkspot ls;
    ls.m_bDefined = true;
    ls.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
    ls.m_bOpens = true;
    ls.m_iAngle = 90;
    ls.m_iAlignmentMin = -20;
    ls.m_iAlignmentMax = 25;
    ls.m_ptLocation = CPoint(12, 34);
    ls.m_iMaxLinks = 2;
    ls.m_iLinkCount = 2;
    ls.m_aLink[0] = {1002, 1.5, -2.5};
    ls.m_aLink[1] = {1003, 0.0, 0.25};
    return ls;
}

// Written out by hand and so independent of Serialize: a change to the stored fields has to be
// made here too. Ten 4-byte numbers, the location counting as two, take up 40 bytes, and four
// links of 4 + 8 + 8 bytes add 80, which gives 120.
RecordBytes SampleLinkspotBytes()
{
    RecordBytes b;
    b.Int(1).Int(3).Int(1).Int(90).Int(-20).Int(25).Pt(12, 34).Int(2).Int(2);
    b.Int(1002).Dbl(1.5).Dbl(-2.5).Int(1003).Dbl(0.0).Dbl(0.25);
    // Unused slots are stored as zeros, so the record keeps its length whatever the link count.
    for (int k = 0; k < 2; ++k)
        b.Int(0).Dbl(0.0).Dbl(0.0);
    return b;
}

void ExpectSameLinkspot(const CLinkspot& a, const CLinkspot& b)
{
    EXPECT_EQ(a.m_bDefined, b.m_bDefined);
    EXPECT_EQ(a.m_enumConnectsTo, b.m_enumConnectsTo);
    EXPECT_EQ(a.m_bOpens, b.m_bOpens);
    EXPECT_EQ(a.m_iAngle, b.m_iAngle);
    EXPECT_EQ(a.m_iAlignmentMin, b.m_iAlignmentMin);
    EXPECT_EQ(a.m_iAlignmentMax, b.m_iAlignmentMax);
    EXPECT_EQ(a.m_ptLocation, b.m_ptLocation);
    EXPECT_EQ(a.m_iMaxLinks, b.m_iMaxLinks);
    EXPECT_EQ(a.m_iLinkCount, b.m_iLinkCount);
    // Goes past m_iLinkCount on purpose, so that leftovers in unused slots are found.
    for (int k = 0; k < MAX_LINKS_PER_LINKSPOT; ++k)
    {
        EXPECT_EQ(a.m_aLink[k].m_iToolID, b.m_aLink[k].m_iToolID) << "link " << k;
        EXPECT_EQ(a.m_aLink[k].m_dForceV, b.m_aLink[k].m_dForceV) << "link " << k;
        EXPECT_EQ(a.m_aLink[k].m_dForceH, b.m_aLink[k].m_dForceH) << "link " << k;
    }
}

TEST(LinkspotRecord, CurrentLayoutIsTheBytesOfItsFieldsAndReadsBack)
{
    CLinkspot ls = SampleLinkspot();
    const auto bytes = Stored([&](CArchive& ar) { ls.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(bytes, SampleLinkspotBytes().bytes());

    CLinkspot back;
    EXPECT_EQ(Loaded(bytes, 12.13, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectSameLinkspot(back, ls);

    CLinkspots set;
    // Not the first place, so a set read with a shift would be noticed. The set adds no header of
    // its own: 12 * 120 = 1440.
    set.m_aLinkspot[4] = ls;
    const auto all = Stored([&](CArchive& ar) { set.Serialize(ar); });
    EXPECT_EQ(all.size(), 1440u);
    CLinkspots setBack;
    // 12.06 has the current layout already, while 12.05 below still reads the old one.
    EXPECT_EQ(Loaded(all, 12.06, [&](CArchive& ar) { setBack.Serialize(ar); }), 0u);
    ExpectSameLinkspot(setBack.m_aLinkspot[4], ls);
    ExpectSameLinkspot(setBack.m_aLinkspot[0], CLinkspot());
}

// An old linkspot record: every link block repeats the definition, and the last block's stands.
RecordBytes OldLinkspotBytes(double v)
{
    RecordBytes b;
    // Filler that is not zero, so a reader some bytes off picks up odd numbers instead of
    // plausible zeros.
    b.Fill(16, 0x77);
    // Comparing doubles with == works here because the callers pass the same literals.
    if (v == 1.11 || v == 1.12)
        b.Fill(16, 0x55);
    b.Int(3).Int(2);
    const int ids[] = {1002, 1003, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        b.Int(ids[k]);
        // The forces carry the block number, so link 1 has to read back as 10 + 1 = 11 and -20 - 1
        // = -21.
        if (v >= 3.02)
            b.Dbl(10.0 + k);
        if (v >= 4.51)
            b.Dbl(-20.0 - k);
        // Before 6.6 a block ends with what it has of id and forces, and the linkspot keeps its
        // default definition.
        if (v < 6.6)
            continue;
        b.Pt(20, 0).Pt(20, 20).Pt(0, 20).Pt(0, 0);   // corner 4 to corner 1 points right
        // Set in the last block alone. The kind and the opening flag differ there from the block
        // before too, so a reader that kept an earlier block would fail.
        b.Int(k == 3 ? 1 : 0);
        if (v >= 10.32)
            b.Int(k == 3 ? 2 : 1);
        // Window ends are stored as doubles and rounded when read: the last block's -10.4 - 3 =
        // -13.4 gives -13, and 10.6 + 3 = 13.6 gives 14.
        b.Int(k % 2).Fill(8, 0x33).Dbl(-10.4 - k).Dbl(10.6 + k).Fill(16, 0x44).Fill(48, 0x66);
    }
    return b;
}

TEST(LinkspotRecord, OlderLayoutsReadTheFieldsTheirVersionHolds)
{
    struct Case
    {
        double v;
        bool bVForce;
        bool bHForce;
        bool bDefinition;
        int iConnectsTo;
    };
    // Several versions sit on both sides of a change in layout, such as 3.01 and 3.02 for the
    // first force, 6.5 and 6.6 for the definition, and 10.31 and 10.32 for the kind.
    const Case cases[] = {
        {1.11, false, false, false, 0}, {1.12, false, false, false, 0}, {1.2, false, false, false, 0},
        {3.01, false, false, false, 0}, {3.02, true, false, false, 0},  {4.51, true, true, false, 0},
        {6.5, true, true, false, 0},    {6.6, true, true, true, 0},     {10.31, true, true, true, 0},
        {10.32, true, true, true, 2},   {12.05, true, true, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.v);
        CLinkspot ls;
        EXPECT_EQ(Loaded(OldLinkspotBytes(c.v).bytes(), c.v, [&](CArchive& ar) { ls.Serialize(ar); }), 0u);
        EXPECT_EQ(ls.m_iMaxLinks, 3);
        EXPECT_EQ(ls.m_iLinkCount, 2);
        EXPECT_EQ(ls.m_aLink[0].m_iToolID, 1002);
        EXPECT_EQ(ls.m_aLink[1].m_iToolID, 1003);
        EXPECT_EQ(ls.m_aLink[1].m_dForceV, c.bVForce ? 11.0 : 0.0);
        EXPECT_EQ(ls.m_aLink[1].m_dForceH, c.bHForce ? -21.0 : 0.0);
        EXPECT_EQ(ls.m_bDefined, c.bDefinition);
        EXPECT_EQ(ls.m_iAngle, c.bDefinition ? 90 : 0);
        // The location is not stored in this layout but worked out as the middle of the four
        // corners: (0 + 20) / 2 = 10 both ways.
        EXPECT_EQ(ls.m_ptLocation, c.bDefinition ? CPoint(10, 10) : CPoint(-1, -1));
        EXPECT_EQ(ls.m_bOpens, c.bDefinition);
        EXPECT_EQ(ls.m_iAlignmentMin, c.bDefinition ? -13 : -15);
        EXPECT_EQ(ls.m_iAlignmentMax, c.bDefinition ? 14 : 15);
        EXPECT_EQ(ls.m_enumConnectsTo, c.iConnectsTo);
    }
}

// The detail of the refusal, or "" when the record read, or "end" when it was cut short.
wxString ReadRefusal(const std::vector<std::uint8_t>& bytes, double v)
{
    CLinkspot ls;
    try
    {
        Loaded(bytes, v, [&](CArchive& ar) { ls.Serialize(ar); });
    }
    catch (const CRecordValueException& e)
    {
        return e.m_sDetail;
    }
    catch (const CArchiveException& e)
    {
        // Another archive error gets its own word, so it cannot pass for a record that ran out of
        // bytes.
        return e.m_cause == CArchiveException::endOfFile ? "end" : "other";
    }
    return "";
}

TEST(LinkspotRecord, CountsAndKindsOutOfRangeAndCutRecordsAreRefused)
{
    // Overwrites four bytes of a good record. The kind is at 4, the most links at 32, the count at
    // 36, the first link at 40 and the second at 40 + 20 = 60.
    const auto withInt = [](std::size_t iOffset, std::int32_t n) {
        auto bytes = SampleLinkspotBytes().bytes();
        std::memcpy(bytes.data() + iOffset, &n, 4);
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* refusal;
    };
    // The most links must be 1 .. 4, the count 0 up to that limit, and a used link needs an id
    // above 0. The cuts fall in the location at 24 .. 31, in the second link, and one byte before
    // the end.
    const Case cases[] = {
        {"connects-to 4", withInt(4, 4), "m_enumConnectsTo"},
        {"connects-to -1", withInt(4, -1), "m_enumConnectsTo"},
        {"at most 0 links", withInt(32, 0), "m_iMaxLinks"},
        {"at most 5 links", withInt(32, 5), "m_iMaxLinks"},
        {"3 links of at most 2", withInt(36, 3), "m_iLinkCount"},
        {"negative link count", withInt(36, -1), "m_iLinkCount"},
        {"a used link naming no item", withInt(60, 0), "names no item"},
        {"a used link naming item -4", withInt(60, -4), "names no item"},
        {"cut inside the location", SampleLinkspotBytes().Cut(26), "end"},
        {"cut inside the links", SampleLinkspotBytes().Cut(61), "end"},
        {"cut before the last link", SampleLinkspotBytes().Cut(119), "end"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ReadRefusal(c.bytes, 12.13).Contains(c.refusal)) << c.what << ": " << ReadRefusal(c.bytes, 12.13);
    // The record reads when nothing is changed, so the refusals above come from the patched value
    // or the missing bytes.
    EXPECT_EQ(ReadRefusal(SampleLinkspotBytes().bytes(), 12.13), "");

    // The 16 extra bytes of 1.11 must be there.
    EXPECT_NE(ReadRefusal(OldLinkspotBytes(1.2).bytes(), 1.11), "");
}

TEST(LinkspotRecord, OldLayoutsReadAsTheyComeWithinWhatTheItemCanHold)
{
    // Offsets in a 10.32 record: the most links at 16, the count at 20, link block k at
    // 24 + 152 k; the last block's kind at 536 and window ends at 552 and 560 stand.
    const auto withInt = [](std::size_t iOffset, std::int32_t n) {
        auto bytes = OldLinkspotBytes(10.32).bytes();
        std::memcpy(bytes.data() + iOffset, &n, 4);
        return bytes;
    };
    const auto withDouble = [](std::size_t iOffset, double d) {
        auto bytes = OldLinkspotBytes(10.32).bytes();
        std::memcpy(bytes.data() + iOffset, &d, 8);
        return bytes;
    };
    // One correction can lead to another. At most 0 links becomes 1, which cuts the count of 2 to
    // 1. A count of 5 is held to 3, and the empty third slot then goes, leaving 2. With the first
    // id at 0 the second link moves up, so slot 0 holds 1003. A window end of 1e300 is held at
    // 360.
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int iMaxLinks, iLinkCount, iFirstLink, iConnectsTo, iMin, iMax;
    } cases[] = {
        {"as written", OldLinkspotBytes(10.32).bytes(), 3, 2, 1002, 2, -13, 14},
        {"at most 0 links", withInt(16, 0), 1, 1, 1002, 2, -13, 14},
        {"at most 5 links", withInt(16, 5), 4, 2, 1002, 2, -13, 14},
        // The third link slot of the record names no item: it goes.
        {"5 links of at most 3", withInt(20, 5), 3, 2, 1002, 2, -13, 14},
        {"negative link count", withInt(20, -1), 3, 0, 0, 2, -13, 14},
        {"a used link naming no item", withInt(24, 0), 3, 1, 1003, 2, -13, 14},
        // Kept for the repair after the read, which drops links to items the document lacks.
        {"a used link naming item -4", withInt(24, -4), 3, 2, -4, 2, -13, 14},
        {"connects-to 9", withInt(536, 9), 3, 2, 1002, LINKSPOT_CONNECTS_TO_ANYTHING, -13, 14},
        // The block before it stands for that end.
        {"a window end that is no number", withDouble(552, std::nan("")), 3, 2, 1002, 2, -12, 14},
        {"a window end beyond a turn", withDouble(560, 1e300), 3, 2, 1002, 2, -13, 360},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLinkspot ls;
        EXPECT_EQ(Loaded(c.bytes, 10.32, [&](CArchive& ar) { ls.Serialize(ar); }), 0u);
        EXPECT_EQ(ls.m_iMaxLinks, c.iMaxLinks);
        EXPECT_EQ(ls.m_iLinkCount, c.iLinkCount);
        EXPECT_EQ(ls.m_aLink[0].m_iToolID, c.iFirstLink);
        EXPECT_EQ(ls.m_enumConnectsTo, c.iConnectsTo);
        EXPECT_EQ(ls.m_iAlignmentMin, c.iMin);
        EXPECT_EQ(ls.m_iAlignmentMax, c.iMax);
        // Slots past the count have to be blank, whether the record left them unused or a
        // correction emptied them.
        for (int k = ls.m_iLinkCount; k < MAX_LINKS_PER_LINKSPOT; ++k)
            EXPECT_EQ(ls.m_aLink[k].m_iToolID, 0) << k;
    }
}

TEST(LinkspotRecord, SlotsPastTheLinkCountLoadEmpty)
{
    auto bytes = SampleLinkspotBytes().bytes();
    const std::int32_t one = 1;
    // Lowers the count from 2 to 1 while the second slot still holds item 1003 and its force of
    // 0.25; the reader has to blank that slot, not just leave it uncounted.
    std::memcpy(bytes.data() + 36, &one, 4);
    CLinkspot ls;
    Loaded(bytes, 12.13, [&](CArchive& ar) { ls.Serialize(ar); });
    EXPECT_EQ(ls.m_iLinkCount, 1);
    EXPECT_EQ(ls.m_aLink[1].m_iToolID, 0);
    EXPECT_EQ(ls.m_aLink[1].m_dForceH, 0.0);
}

TEST(LinkspotRecord, ReadingWithoutAnyDocumentIsReportedAndRefused)
{
    CScopedMessageRecorder messages;
    CLinkspot ls;
    CMemFile file(SampleLinkspotBytes().bytes());
    // Built directly and not through Loaded, so there is no document at hand. The read reports
    // this and throws instead of assuming a layout.
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(ls.Serialize(ar), CArchiveException);
    EXPECT_TRUE(messages.LastText().Contains("pDoc is null."));
}

TEST(Linkspots, CompactMovesTheDefinedLinkspotsToTheFrontWithTheirLinks)
{
    CLinkspots set;
    // Angles and ids carry the old number, so linkspot 5 can be recognised at place 1 by its 50
    // and 2005.
    for (int i : {0, 5, 7})
    {
        set.m_aLinkspot[i].m_bDefined = true;
        set.m_aLinkspot[i].m_iAngle = i * 10;
        set.m_aLinkspot[i].m_iLinkCount = 1;
        set.m_aLinkspot[i].m_aLink[0] = {2000 + i, i * 1.5, -i * 1.0};
    }
    EXPECT_EQ(set.GetUsedCount(), 3);
    set.Compact();
    const int aWas[] = {0, 5, 7};
    for (int k = 0; k < 3; ++k)
    {
        const int was = aWas[k];
        EXPECT_TRUE(set.m_aLinkspot[k].m_bDefined);
        EXPECT_EQ(set.m_aLinkspot[k].m_iAngle, was * 10);
        EXPECT_EQ(set.m_aLinkspot[k].m_aLink[0].m_iToolID, 2000 + was);
        EXPECT_EQ(set.m_aLinkspot[k].m_aLink[0].m_dForceV, was * 1.5);
    }
    // The places they came from must not keep a copy, or one link would be held by two linkspots.
    for (int k = 3; k < MAX_LINKSPOTS_PER_TOOL; ++k)
    {
        EXPECT_FALSE(set.m_aLinkspot[k].m_bDefined) << k;
        EXPECT_EQ(set.m_aLinkspot[k].m_iLinkCount, 0) << k;
    }

    CLinkspots none;
    none.m_aLinkspot[3].m_iAngle = 45;   // undefined, yet left where it is
    none.Compact();
    EXPECT_EQ(none.m_aLinkspot[3].m_iAngle, 45);
    CLinkspots full;
    for (CLinkspot& ls : full.m_aLinkspot)
        ls.m_bDefined = true;
    // With all twelve in use there is no gap to close, so the last one has to stay where it is.
    full.m_aLinkspot[11].m_iAngle = 7;
    full.Compact();
    EXPECT_EQ(full.m_aLinkspot[11].m_iAngle, 7);
}

TEST(Linkspot, DeleteLinkRemovesTheFirstMatchAndClosesTheGap)
{
    // Locks and selections are kept on the items, so the ids in the links have to belong to items
    // of a world.
    ItemTestWorld world;
    CTool* a = world.Add();
    CTool* b = world.Add();
    CTool* c = world.Add();
    CLinkspot ls;
    ls.m_iMaxLinks = 4;
    ls.m_iLinkCount = 3;
    ls.m_aLink[0] = {a->m_lID, 1.0, 2.0};
    ls.m_aLink[1] = {b->m_lID, 3.0, 4.0};
    ls.m_aLink[2] = {c->m_lID, 5.0, 6.0};

    // An id of 0 stands for any linked item, and the second argument narrows the choice to locked
    // ones. The answer is the id of the item removed, or 0 when none was.
    EXPECT_EQ(ls.DeleteLink(0, true, true), 0) << "no linked item is locked";
    EXPECT_EQ(ls.m_iLinkCount, 3);

    EXPECT_EQ(ls.DeleteLink(0, false, false), a->m_lID);
    EXPECT_EQ(ls.m_iLinkCount, 2);
    // The later links move down together with their forces, and the slot set free at the end is
    // cleared.
    EXPECT_EQ(ls.m_aLink[0].m_iToolID, b->m_lID);
    EXPECT_EQ(ls.m_aLink[0].m_dForceH, 4.0);
    EXPECT_EQ(ls.m_aLink[1].m_iToolID, c->m_lID);
    EXPECT_EQ(ls.m_aLink[2].m_iToolID, 0);

    c->m_bLocked = true;
    b->m_bSelected = true;
    EXPECT_EQ(ls.DeleteLink(0, true, false), c->m_lID) << "the selected item is passed over";
    EXPECT_EQ(ls.DeleteLink(9999, false, false), 0);
    EXPECT_EQ(ls.m_iLinkCount, 1);
}

TEST(Linkspots, LinkNumbersOfAnItemAndTheReportWhenNotLinked)
{
    CScopedMessageRecorder messages;
    CLinkspots set;
    // This linkspot is not marked as defined, and its links are found all the same.
    set.m_aLinkspot[2].m_iLinkCount = 2;
    set.m_aLinkspot[2].m_aLink[0].m_iToolID = 1001;
    set.m_aLinkspot[2].m_aLink[1].m_iToolID = 1004;
    int iLinkspot = 0;
    int iLink = 0;
    EXPECT_TRUE(set.GetLinkNumbersFromToolID(1004, &iLinkspot, &iLink));
    EXPECT_EQ(iLinkspot, 2);
    EXPECT_EQ(iLink, 1);
    // Null is accepted for a number that is not wanted. On a miss the linkspot number becomes -1,
    // so the 2 from the call before cannot be taken for an answer.
    EXPECT_FALSE(set.GetLinkNumbersFromToolID(1005, &iLinkspot, nullptr));
    EXPECT_EQ(iLinkspot, -1);
    EXPECT_TRUE(messages.LastText().Contains("Link to tool not found"));
}

TEST(Linkspots, OldGearWindowsFacingBackwardsAreTurnedRound)
{
    CScopedMessageRecorder messages;
    CLinkspots set;
    set.m_aLinkspot[0].m_bDefined = true;
    set.m_aLinkspot[0].m_iAlignmentMin = 165;
    set.m_aLinkspot[0].m_iAlignmentMax = 195;
    set.m_aLinkspot[1].m_bDefined = true;
    set.m_aLinkspot[1].m_iAlignmentMin = 100;
    set.m_aLinkspot[1].m_iAlignmentMax = 10;
    set.m_aLinkspot[2].m_iAlignmentMin = 165;   // undefined: untouched
    set.FixPre0660LinkspotMinMax();
    // Both ends are turned by 180 and kept within one turn: 165 gives 345, and 195 gives 375 - 360
    // = 15. The linkspot's angle turns along, from 0 to 180.
    EXPECT_EQ(set.m_aLinkspot[0].m_iAlignmentMin, 345);
    EXPECT_EQ(set.m_aLinkspot[0].m_iAlignmentMax, 15);
    EXPECT_EQ(set.m_aLinkspot[0].m_iAngle, 180);
    // The lower end is turned from 100 to 280, but the upper end of 10 stays. With the ends
    // treated differently the angle is left at 0 and the problem is reported.
    EXPECT_EQ(set.m_aLinkspot[1].m_iAlignmentMin, 280);
    EXPECT_EQ(set.m_aLinkspot[1].m_iAlignmentMax, 10);
    EXPECT_EQ(set.m_aLinkspot[1].m_iAngle, 0);
    EXPECT_EQ(set.m_aLinkspot[2].m_iAlignmentMin, 165);
    EXPECT_TRUE(messages.LastText().Contains("Problem flipping connection in old file"));
}

}
