/*
 * Checks the byte layout of two force display records by storing filled records and comparing the
 * result with bytes written out field by field. Bytes are then loaded into a fresh record and
 * stored again, so a field lost or misplaced in loading shows as a difference. Reserved bytes are
 * stored as zeros, whatever they held when loaded.
 */
#include "items/ForceDisplayRopeSeg.h"
#include "items/ForceDisplayTool.h"
#include "items/RecordBytes.h"

#include <gtest/gtest.h>

#include <limits>

using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;

namespace {

TEST(ForceDisplayToolRecord, FileOrderDiffersFromDeclarationAndReservedFieldsAreZeros)
{
    CForceDisplayTool rec;
    rec.m_bValid = 1;
    // Each force has its own value, so two fields trading places would change the bytes.
    rec.m_dGearUpForce = -1.25;
    rec.m_dGearDownForce = 2.5;
    rec.m_dGearLeftForce = -3.0;
    rec.m_dGearRightForce = 4.0;
    rec.m_dRopeLeftForce = -5.0;
    rec.m_dRopeRightForce = 6.0;
    rec.m_dRopeUpForce = -7.0;
    rec.m_dRopeDownForce = 8.0;
    rec.m_dMidlineForce = 1234.5678;
    RecordBytes expected;
    // The rope forces are stored up, down, left, right, not in the order they are set above.
    expected.Dbl(-1.25).Dbl(2.5).Dbl(-3.0).Dbl(4.0).Dbl(-7.0).Dbl(8.0).Dbl(-5.0).Dbl(6.0).Dbl(1234.5678);
    expected.Int(1).Int(0).Fill(56, 0);
    const auto bytes = Stored([&](CArchive& ar) { rec.Serialize(ar); });
    // Nine doubles (72), two ints (8) and 56 reserved bytes.
    ASSERT_EQ(bytes.size(), 136u);
    EXPECT_EQ(bytes, expected.bytes());

    CForceDisplayTool back;
    EXPECT_EQ(Loaded(bytes, 12.13, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(Stored([&](CArchive& ar) { back.Serialize(ar); }), bytes);
}

TEST(ForceDisplayToolRecord, ReservedContentIsIgnoredAndForcesThatAreNotNumbersLoadAsZero)
{
    RecordBytes b;
    b.Dbl(std::numeric_limits<double>::quiet_NaN()).Dbl(2.0);
    // Values 1 to 7 fill the remaining doubles, so the midline force, ninth in the file, loads as
    // 7.
    for (int i = 0; i < 7; ++i)
        b.Dbl(1.0 + i);
    b.Int(1).Int(77).Fill(56, 0xAB);
    CForceDisplayTool rec;
    EXPECT_EQ(Loaded(b.bytes(), 12.13, [&](CArchive& ar) { rec.Serialize(ar); }), 0u);
    EXPECT_EQ(rec.m_dGearUpForce, 0.0);
    EXPECT_EQ(rec.m_dGearDownForce, 2.0);
    EXPECT_EQ(rec.m_dMidlineForce, 7.0);
    EXPECT_EQ(rec.m_bValid, 1);
    const auto again = Stored([&](CArchive& ar) { rec.Serialize(ar); });
    // Offset 76 follows the nine doubles and the valid flag; neither 77 nor 0xAB may reappear
    // after it.
    EXPECT_EQ(std::vector<std::uint8_t>(again.begin() + 76, again.end()), std::vector<std::uint8_t>(60, 0));

    CForceDisplayTool cut;
    EXPECT_THROW(Loaded(b.Cut(100), 12.13, [&](CArchive& ar) { cut.Serialize(ar); }), CArchiveException);
}

TEST(ForceDisplayRopeSegRecord, FourValuesThenEightReservedFields)
{
    CForceDisplayRopeSeg rec;
    rec.m_dAngle = 271.5;
    rec.m_dVForce = -10.0;
    rec.m_dHForce = 3.25;
    rec.m_dTension = 12.5;
    RecordBytes expected;
    expected.Dbl(271.5).Dbl(-10.0).Dbl(3.25).Dbl(12.5).Fill(64, 0);
    const auto bytes = Stored([&](CArchive& ar) { rec.Serialize(ar); });
    EXPECT_EQ(bytes, expected.bytes());

    RecordBytes withReserved;
    withReserved.Dbl(271.5).Dbl(-10.0).Dbl(3.25).Dbl(12.5).Fill(64, 0x5A);
    CForceDisplayRopeSeg back;
    EXPECT_EQ(Loaded(withReserved.bytes(), 12.13, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    // Equality with the zero-filled bytes shows that 0x5A was dropped.
    EXPECT_EQ(Stored([&](CArchive& ar) { back.Serialize(ar); }), bytes);
}

}
