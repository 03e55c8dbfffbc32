/*
 * Checks the byte layout of a rope segment record and the set that tells whether a rope was met
 * before. The record tests build bytes by hand and run CRopeSeg::Serialize through an in-memory
 * archive, so reader and writer are each held to the layout and not merely to each other. The
 * tests share no state.
 */
#include "items/RecordBytes.h"
#include "items/RopeSeg.h"
#include "items/RopesSeen.h"
#include "items/ToolTypes.h"

#include "platform/MessageFacade.h"

#include <gtest/gtest.h>

#include <cstdint>

using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;

namespace {

TEST(RopeSegRecord, FreshSegmentIsItsDefaultsAroundTheReservedBlock)
{
    CRopeSeg seg;
    const auto bytes = Stored([&](CArchive& ar) { seg.Serialize(ar); });
    RecordBytes expected;
    // Two flags, 32 reserved bytes and two points make 8 + 32 + 16 = 56 bytes.
    expected.Int(0).Int(1).Fill(32, 0xFF).Int(-1).Int(-1).Int(-1).Int(-1);
    EXPECT_EQ(bytes, expected.bytes());
}

TEST(RopeSegRecord, EndComesBeforeStartAndReservedBytesAreIgnored)
{
    RecordBytes b;
    b.Int(1).Int(0).Fill(32, 0x12).Pt(30, 40).Pt(10, 20);
    CRopeSeg seg;
    EXPECT_EQ(Loaded(b.bytes(), 12.13, [&](CArchive& ar) { seg.Serialize(ar); }), 0u);
    EXPECT_EQ(seg.m_bUsed, 1);
    EXPECT_EQ(seg.m_bInFront, 0);
    EXPECT_EQ(seg.m_ptEnd, CPoint(30, 40));
    EXPECT_EQ(seg.m_ptStart, CPoint(10, 20));
    EXPECT_EQ(Stored([&](CArchive& ar) { seg.Serialize(ar); }),
              RecordBytes().Int(1).Int(0).Fill(32, 0xFF).Pt(30, 40).Pt(10, 20).bytes());

    // The cuts fall after the first flag, in the reserved block (bytes 8 to 39), one byte short of
    // the end point's x, and one byte short of the full 56.
    for (std::size_t cut : {4u, 20u, 43u, 55u})
    {
        CRopeSeg part;
        EXPECT_THROW(Loaded(b.Cut(cut), 12.13, [&](CArchive& ar) { part.Serialize(ar); }), CArchiveException)
            << "cut at " << cut;
    }
}

TEST(RopeSegRecord, PointsFarOutsideThePictureAreKeptWithinIt)
{
    RecordBytes b;
    b.Int(1).Int(0).Fill(32, 0).Pt(INT32_MAX, 5).Pt(-7, INT32_MIN);
    CRopeSeg seg;
    Loaded(b.bytes(), 12.13, [&](CArchive& ar) { seg.Serialize(ar); });
    EXPECT_EQ(seg.m_ptEnd, CPoint(MAX_PIXEL_COORDINATE, 5));
    EXPECT_EQ(seg.m_ptStart, CPoint(-7, -MAX_PIXEL_COORDINATE));
}

TEST(RopesSeen, EachRopeCountsOnceAndNullIsReported)
{
    CScopedMessageRecorder messages;
    CRopesSeen seen;
    // Made-up addresses serve only as identities; AddRope must compare them without dereferencing.
    auto* a = reinterpret_cast<CRope*>(0x1000);
    auto* b = reinterpret_cast<CRope*>(0x2000);
    EXPECT_TRUE(seen.AddRope(a));
    EXPECT_FALSE(seen.AddRope(a));
    EXPECT_TRUE(seen.AddRope(b));
    EXPECT_FALSE(seen.AddRope(nullptr));
    EXPECT_TRUE(messages.LastText().Contains("pRope is null."));
    // A pass over a whole document meets many ropes: each still once.
    for (std::uintptr_t i = 3; i <= 40; ++i)
        EXPECT_TRUE(seen.AddRope(reinterpret_cast<CRope*>(i * 0x1000))) << i;
    // Starts at 1 because 0x1000 and 0x2000 went in as a and b above.
    for (std::uintptr_t i = 1; i <= 40; ++i)
        EXPECT_FALSE(seen.AddRope(reinterpret_cast<CRope*>(i * 0x1000))) << i;
}

}
