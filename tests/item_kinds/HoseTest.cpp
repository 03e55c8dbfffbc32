/*
 * Checks a hose with a connector at each end: how rotations, bent handles, linked gear and sizes
 * settle one another, and how the hose is stored and read. Most tests build a HoseWorld, change a
 * rotation or a handle, have the connection points calculated, and look at m_iRotation. Rotations
 * are in degrees, with 0 up, 90 right, 180 down and 270 left, while y grows downwards.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/RopeNotices.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>

using kvtest::DocTestWorld;

namespace {

CPoint P(const GPoint& g) { return g.GetPoint(); }

// A hose from a connector at (100, 300) to one at (500, 300).
struct HoseWorld : DocTestWorld
{
    // The order of adding matters: the tests expect the first connector at index 0 of
    // m_aRopeConnection and the last at index 1.
    HoseWorld()
    {
        pHose = Add<CHose>();
        pFirst = Dot(100, 300);
        pLast = Dot(500, 300);
        // An ASSERT would not compile here, since it returns from the function and a constructor
        // cannot return a value.
        EXPECT_TRUE(pHose->AddToolToRope(pFirst, -1, true, true));
        EXPECT_TRUE(pHose->AddToolToRope(pLast, -1, true, true));
    }
    CHoseDot* Dot(double x, double y)
    {
        CHoseDot* p = Add<CHoseDot>();
        p->m_ptPosition.Set(x, y);
        p->RefreshGeometry(true);
        return p;
    }
    // Gear whose linkspot 0, at the given angle, is linked to the connector both ways.
    CTool* LinkedGear(CHoseDot* pDot, int iAngle)
    {
        // Both sides are filled in by hand: the gear's spot names the connector and the
        // connector's spot names the gear. The angle belongs to the gear's side and decides which
        // way the connector has to face.
        CTool* pGear = Add();
        CLinkspot& ls = pGear->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_iAngle = iAngle;
        ls.m_iLinkCount = 1;
        ls.m_aLink[0].m_iToolID = pDot->m_lID;
        CLinkspot& own = pDot->m_oLinkspots.m_aLinkspot[0];
        own.m_iLinkCount = 1;
        own.m_aLink[0].m_iToolID = pGear->m_lID;
        return pGear;
    }
    CHose* pHose;
    CHoseDot* pFirst;
    CHoseDot* pLast;
};

TEST(Hose, KindsAndConnectorsAreNotDotLike)
{
    HoseWorld w;
    EXPECT_EQ(w.pHose->m_iRopeStyle, ROPESTYLE_HOSE);
    EXPECT_EQ(w.pHose->m_enumRopeColor, ROPECOLOR_YELLOW);
    EXPECT_EQ(w.pHose->m_enumLastDiameterUnits, DIAMETER_UNITS_INCH);
    EXPECT_FALSE(w.pHose->IsRoundRope());
    EXPECT_TRUE(w.pFirst->IsRopeDot());
    EXPECT_FALSE(w.pFirst->m_bHideWhileDraggingBender);
    EXPECT_TRUE(w.pFirst->m_bTurnsToLinkedGear);
    EXPECT_EQ(w.pFirst->m_iRopesTo, ROPESTYLE_HOSE);
    EXPECT_EQ(w.pFirst->m_uiRopeAttribs, 0x8028u);
    EXPECT_EQ(w.pFirst->m_oLinkspots.m_aLinkspot[0].m_ptLocation, CPoint(39, 1));
    EXPECT_EQ(w.pFirst->m_oLinkspots.m_aLinkspot[11].m_enumConnectsTo, LINKSPOT_CONNECTS_TO_FIRE_HOSE);
    EXPECT_EQ(w.pFirst->GetName(true), "Hose (yellow) connector");
    EXPECT_FALSE(w.pFirst->CanSizeWidth());
    EXPECT_TRUE(w.pFirst->CanRotate());
}

TEST(Hose, FreeConnectorsFaceAwayFromTheHose)
{
    HoseWorld w;
    w.pHose->CalculateConnectionPoints();
    // The hose runs to the right from the first connector, which therefore faces left (270); the
    // last one faces right (90).
    EXPECT_EQ(w.pFirst->m_iRotation, 270);
    EXPECT_EQ(w.pLast->m_iRotation, 90);

    // A pulled handle at the first connector: it faces away from the handle.
    w.pFirst->SetRotation(0);
    CRopeConnection& k0 = w.pHose->m_aRopeConnection[0];
    // Calculated first, because the handle's end is then set relative to its start. It ends 50
    // above the start, so the connector must face down, 180.
    w.pHose->CalculateConnectionPoints();
    k0.m_gsOut.m_gEnd.Set(k0.m_gsOut.m_gStart.m_dX, k0.m_gsOut.m_gStart.m_dY - 50);
    w.pHose->MatchHoseEndRotationsToBenders();
    EXPECT_EQ(w.pFirst->m_iRotation, 180);

    // Turning the connector turns the handle, keeping its length.
    w.pFirst->SetRotation(90);
    w.pFirst->MatchBenderRotationToHoseEnd();
    // Facing right (90), the connector gets its handle on the left: 50 less in x and the same y.
    EXPECT_EQ(P(k0.m_gsOut.m_gEnd), CPoint(P(k0.m_gsOut.m_gStart).x - 50, P(k0.m_gsOut.m_gStart).y));
}

TEST(Hose, AStraightEndBeforeABentOneGrowsAHandle)
{
    HoseWorld w;
    w.pHose->CalculateConnectionPoints();
    w.pFirst->SetRotation(0);
    CRopeConnection& k1 = w.pHose->m_aRopeConnection[1];
    // Bends only the far end. Without a bend the first connector would be turned to 270, as in the
    // test above; now it keeps its 0 and gets a handle of length 40 on the opposite side, straight
    // down.
    k1.m_gsIn.m_gEnd.Set(k1.m_gsIn.m_gStart.m_dX - 60, k1.m_gsIn.m_gStart.m_dY - 60);
    w.pHose->CalculateConnectionPoints();
    const CRopeConnection& k0 = w.pHose->m_aRopeConnection[0];
    EXPECT_EQ(w.pFirst->m_iRotation, 0);
    const CPoint c = P(k0.m_gsOut.m_gStart);
    EXPECT_EQ(P(k0.m_gsOut.m_gEnd), CPoint(c.x, c.y + 40));
}

TEST(Hose, LinkedConnectorsFaceTheirGearAndLockedHosesStayAsTheyAre)
{
    HoseWorld w;
    w.LinkedGear(w.pFirst, 90);
    // A value that neither the hose's direction nor the gear would give, so an unwanted turn shows
    // at once.
    w.pFirst->SetRotation(10);
    w.pHose->CalculateConnectionPoints();
    EXPECT_EQ(w.pFirst->m_iRotation, 10);   // left alone while linked
    w.pHose->RelinkHoseDots();
    // Opposite to the gear's angle: 90 + 180 = 270.
    EXPECT_EQ(w.pFirst->m_iRotation, 270);
    EXPECT_EQ(w.pLast->m_iRotation, 90);

    HoseWorld locked;
    locked.pHose->m_bLocked = true;
    // Hose and connectors are locked together, since a difference between them counts as a fault
    // when drawing. Unlocked, the rotations would become 270 and 90.
    locked.pFirst->m_bLocked = locked.pLast->m_bLocked = true;
    locked.pHose->CalculateConnectionPoints();
    EXPECT_EQ(locked.pFirst->m_iRotation, 0);
    EXPECT_EQ(locked.pLast->m_iRotation, 0);
}

TEST(Hose, HoseAndConnectorsShareOneSize)
{
    HoseWorld w;
    w.LinkedGear(w.pLast, 0);
    EXPECT_TRUE(w.pHose->SetUserSizingPercentages(150, 150));
    EXPECT_EQ(w.pFirst->GetAverageSizingPercent(), 150);
    EXPECT_EQ(w.pLast->GetAverageSizingPercent(), 150);
    // Sizing turned the linked connector to its gear again.
    EXPECT_EQ(w.pLast->m_iRotation, 180);

    // Sizing also works from a connector, reaching the hose and the other end.
    EXPECT_TRUE(w.pFirst->SetUserSizingPercentages(80, 80));
    EXPECT_EQ(w.pHose->GetAverageSizingPercent(), 80);
    EXPECT_EQ(w.pLast->GetAverageSizingPercent(), 80);
    // The size is 80 already, so nothing changes and the result is false.
    EXPECT_FALSE(w.pHose->SetUserSizingPercentages(80, 80));
}

TEST(Hose, RecordEndsWithTheSpareUnit)
{
    HoseWorld w;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(w.pHose->Serialize(ar));
        // Closed before the bytes are fetched, so that nothing is left in the archive's buffer.
        ar.Close();
    }
    const std::vector<std::uint8_t> bytes = file.GetBytes();
    ASSERT_GE(bytes.size(), 4u);
    std::int32_t iLast = 0;
    std::memcpy(&iLast, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(iLast, -1);
}

TEST(Hose, DrawingFaultsAreShownOnceAfterwards)
{
    HoseWorld w;
    w.pFirst->m_bLocked = true;   // the hose is not
    w.messages.shown.clear();
    // Three refusals for the same fault must leave a single notice, and it is shown only when
    // asked for, not while drawing.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.pFirst->ShouldDraw());
    EXPECT_TRUE(w.pLast->ShouldDraw());
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(ShowPendingRopeNotices(), 1);
    EXPECT_TRUE(w.Shown("Invalid hose dot lock status"));
}

}

#include "items/ToolRecordBytes.h"

namespace {

TEST(HoseRecords, TheHosesOwnIntByVersion)
{
    struct Case
    {
        double v;
        bool bHoseInt;
        std::int32_t iHoseInt;
        // The first and third cases end with the inch a new hose starts with, as no valid unit is
        // read. In the last the -1 is ignored too, and the centimetres come from the rope part.
        int iUnitsAfter;
    } const cases[] = {
        {10.3, false, 0, DIAMETER_UNITS_INCH},
        {10.4, true, DIAMETER_UNITS_MM, DIAMETER_UNITS_MM},   // the unit was kept there
        {10.4, true, 77, DIAMETER_UNITS_INCH},                // no unit: ignored
        {12.13, true, -1, DIAMETER_UNITS_CM},
    };
    for (const Case& c : cases)
    {
        // A new world for each case, so that no unit is carried over from the case before.
        DocTestWorld w;
        kvtest::RecordBytes b = kvtest::ToolRecordAt(c.v);
        // The colour is stored as a letter before 11.54 and as the enum value from then on.
        b.Int(0).Int(ROPESTYLE_HOSE).Int(c.v < 11.54 ? int('R') : int(ROPECOLOR_RED));
        if (c.v >= 10.54)
        {
            b.Int(DIAMETER_UNITS_CM);
            if (c.v < 12.07)
                b.Int(0).Int(0).Int(0).Int(0);
        }
        if (c.bHoseInt)
            b.Int(c.iHoseInt);
        CHose* pHose = w.Add<CHose>();
        bool bOk = false;
        EXPECT_EQ(kvtest::Loaded(b.bytes(), c.v, [&](CArchive& ar) { bOk = pHose->Serialize(ar); }), 0u) << c.v;
        EXPECT_TRUE(bOk) << c.v;
        EXPECT_EQ(pHose->m_enumLastDiameterUnits, c.iUnitsAfter) << c.v;
        EXPECT_EQ(w.TakeAssertions(), 0) << c.v;
    }
}

}
