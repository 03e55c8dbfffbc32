/*
 * Checks the serialized tail of a rope (its count of places, the places, then the kind, colour and
 * diameter unit) against bytes built by hand. RecordBuilder and AddPlace lay out the expected or
 * incoming bytes, WriteTail and ReadTail run CRope::SerializeRopeTail over a memory file, and the
 * tests compare bytes or the rope's fields afterwards. The version set on the loading archive
 * decides which fields the reader expects, so AddPlace and the tests have to build their bytes for
 * the same version. Other tests feed damaged or unknown values and check whether the record is
 * refused, or read with a substitute and a report.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "items/KnotColors.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using kvtest::DocTestWorld;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian pieces of a hand-made record.
struct RecordBuilder
{
    // Appends the low byte first. The cast to unsigned comes before the shift so that a negative
    // number gives its two's complement bytes: -13 is stored as F3 FF FF FF. Returning the builder
    // lets a record be written as one chain in field order.
    RecordBuilder& Int(std::int32_t n)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordBuilder& Double(double d)
    {
        std::uint64_t u;
        // Copies the bit pattern rather than converting the value, so a NaN also reaches the
        // record as a NaN.
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    RecordBuilder& Zeros(size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    Bytes bytes;
};

// Returns the bytes of the tail alone, without the fields that CRope::Serialize puts before it.
// The archive is closed before the bytes are taken, so that they are the finished record.
Bytes WriteTail(CRope& rope)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    rope.SerializeRopeTail(ar);
    ar.Close();
    return file.GetBytes();
}

// Reads a rope tail at version v; false when it was refused, with the reason in *pWhy.
bool ReadTail(CRope& rope, const Bytes& bytes, double v, wxString* pWhy = nullptr)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Has to precede the read, as the layout of the tail depends on it.
    ar.SetVersionBeingRead(v);
    try
    {
        rope.SerializeRopeTail(ar);
        // A read that succeeds must also use up the record: a field skipped or a layout taken for
        // the wrong version shows here even if the values happen to fit. It is an EXPECT because
        // an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(ar.GetBytesLeft(), 0u) << "version " << v;
        return true;
    }
    catch (const CRecordValueException& e)
    {
        if (pWhy)
            *pWhy = e.m_sDetail;
    }
    catch (const CArchiveException& e)
    {
        if (pWhy)
            *pWhy = e.GetErrorMessage();
    }
    return false;
}

// One place at version v: ID 1001, in-side (10, 20) with bender (11, 21) flag 0, out-side
// (30, 40) with bender (31, 41) flag 1, reserved field iFront, layer 2, tension 55.5 and the
// display angle 7.
void AddPlace(RecordBuilder& b, double v, int iFront)
{
    // Later versions put fields between the older ones, so the order of these steps is the order
    // in the record. A place takes 20 bytes at first, 28 from 3.01, 52 from 4.5, 60 from 4.52 and
    // 156 from 4.53.
    b.Int(1001).Int(10).Int(20);
    if (v >= 4.5)
        b.Int(11).Int(21).Int(0);
    b.Int(30).Int(40);
    if (v >= 4.5)
        b.Int(31).Int(41).Int(1);
    if (v >= 3.01)
        b.Int(iFront).Int(2);
    if (v >= 4.52)
        b.Double(55.5);
    if (v >= 4.53)
        b.Double(7).Double(0).Double(0).Double(0).Zeros(64);
}

TEST(RopeRecord, TheTailHasItsExactLayout)
{
    DocTestWorld w;
    CRope* p = w.Add<CRope>();
    p->m_iToolsOnRope = 1;
    CRopeConnection& c = p->m_aRopeConnection[0];
    c.m_lToolID = 1001;
    // Coordinates are stored as whole numbers, with halves rounded away from zero: 12.5 and -12.5
    // become 13 and -13, while 3.49 becomes 3 and 4.5 becomes 5.
    c.m_gsIn.m_gStart.Set(12.5, -12.5);
    c.m_gsIn.m_gEnd.Set(3.49, 4.5);
    c.m_gsIn.m_iFlag = 0;
    c.m_gsOut.m_gStart.Set(7, 8);
    c.m_gsOut.m_gEnd.Set(9, 10);
    c.m_iLayer = -3;
    c.m_dTension = 2.5;
    c.m_oForceDisplay.m_dAngle = 90;
    c.m_oForceDisplay.m_dTension = 2.5;
    p->m_iRopeStyle = ROPESTYLE_WEBBING;
    p->m_enumRopeColor = ROPECOLOR_YELLOW;
    p->m_enumLastDiameterUnits = DIAMETER_UNITS_MM;

    RecordBuilder b;
    // In order: the count, the ID, the in-side's contact point, bender and flag, the out-side's
    // contact point, bender and flag, the reserved field as 0, and the layer. The out-side's flag
    // was not set above, so its 1 is what a new place holds.
    b.Int(1).Int(1001).Int(13).Int(-13).Int(3).Int(5).Int(0).Int(7).Int(8).Int(9).Int(10).Int(1).Int(0).Int(-3);
    // The place's own tension comes first, then the force display, whose angle is its first double
    // and whose tension is its fourth.
    b.Double(2.5).Double(90).Double(0).Double(0).Double(2.5).Zeros(64);
    b.Int(16).Int(16).Int(1);
    const Bytes bytes = WriteTail(*p);
    // 4 bytes for the count, 156 for the one place (13 integers, 5 doubles and 64 zero bytes), and
    // 12 for kind, colour and unit.
    EXPECT_EQ(bytes.size(), 4u + 156u + 12u);
    EXPECT_EQ(bytes, b.bytes);
}

TEST(RopeRecord, AWholeRopeReadsBackAsItWasWritten)
{
    DocTestWorld w;
    CTool* a = w.Add();
    CTool* b = w.Add();
    CRope* p = w.Add<CRope>();
    // The first tool is added twice, so the record has to keep two places that name the same ID
    // apart.
    for (CTool* t : {a, b, a})
        p->m_aRopeConnection[p->m_iToolsOnRope++].AddTool(t);
    for (int i = 0; i < 3; ++i)
    {
        CRopeConnection& c = p->m_aRopeConnection[i];
        c.m_gsIn.m_gStart.Set(10.5 * i, 20.25);
        c.m_gsIn.m_gEnd.Set(-4.5, 100 + i);
        c.m_gsOut.m_gEnd.Set(33, 44);
        c.m_gsOut.m_iFlag = i % 2;
        c.m_iLayer = i == 1 ? ROPE_LAYER_HIDDEN : i;
        c.m_dTension = 100.125 * i;
        c.m_oForceDisplay.m_dHForce = -i;
        // This point is not part of the record; the copy must show -1 for it below, not 5.
        c.m_gpInFront.Set(5, 5);
    }
    p->m_enumRopeColor = ROPECOLOR_SALMON;
    p->m_enumLastDiameterUnits = DIAMETER_UNITS_INCH;

    CRope copy;
    ASSERT_TRUE(ReadTail(copy, WriteTail(*p), CURRENT_FILE_VERSION));
    EXPECT_EQ(copy.m_iToolsOnRope, 3);
    // Runs over the unused places as well, which must match those of the original. Points are
    // compared through GetPoint, as the record keeps only the rounded coordinates.
    for (int i = 0; i < MAX_TOOLS_ON_ROPE; ++i)
    {
        const CRopeConnection& c = copy.m_aRopeConnection[i];
        const CRopeConnection& o = p->m_aRopeConnection[i];
        EXPECT_EQ(c.m_lToolID, o.m_lToolID);
        // The record carries IDs only; the read leaves the pointer to the tool unset.
        EXPECT_EQ(c.m_pTool, nullptr);
        EXPECT_EQ(c.m_gpInFront.m_dX, -1.0);
        EXPECT_EQ(c.m_gsIn.m_gStart.GetPoint(), o.m_gsIn.m_gStart.GetPoint());
        EXPECT_EQ(c.m_gsIn.m_gEnd.GetPoint(), o.m_gsIn.m_gEnd.GetPoint());
        EXPECT_EQ(c.m_gsOut.m_gStart.GetPoint(), o.m_gsOut.m_gStart.GetPoint());
        EXPECT_EQ(c.m_gsOut.m_gEnd.GetPoint(), o.m_gsOut.m_gEnd.GetPoint());
        EXPECT_EQ(c.m_gsIn.m_iFlag, o.m_gsIn.m_iFlag);
        EXPECT_EQ(c.m_gsOut.m_iFlag, o.m_gsOut.m_iFlag);
        EXPECT_EQ(c.m_iLayer, o.m_iLayer);
        EXPECT_EQ(c.m_dTension, o.m_dTension);
        EXPECT_EQ(c.m_oForceDisplay.m_dHForce, o.m_oForceDisplay.m_dHForce);
    }
    // Fixed numbers beside the comparison with the original: 10.5 reads back as 11, and -4.5 as
    // -5.
    EXPECT_EQ(copy.m_aRopeConnection[0].m_gsIn.m_gStart.GetPoint(), CPoint(0, 20));
    EXPECT_EQ(copy.m_aRopeConnection[1].m_gsIn.m_gStart.GetPoint(), CPoint(11, 20));
    EXPECT_EQ(copy.m_aRopeConnection[0].m_gsIn.m_gEnd.GetPoint(), CPoint(-5, 100));
    EXPECT_EQ(copy.m_enumRopeColor, ROPECOLOR_SALMON);
    EXPECT_EQ(copy.m_enumLastDiameterUnits, DIAMETER_UNITS_INCH);
    EXPECT_EQ(copy.m_iRopeStyle, ROPESTYLE_ROUND);
}

TEST(RopeRecord, OlderLayoutsReadByTheirVersion)
{
    struct Case
    {
        double v;
        int iFront;          // the reserved field as stored
        bool bBenders;       // benders read (else on their contact points, flags 1)
        // The stored layer is 2 in each record that has one, but it counts only from 10.1 on, and
        // only if iFront is 0. An iFront of 5 gives layer 4 at 10.09 and 10.1, and is ignored at
        // 6.9.
        int iLayer;          // afterwards
        double dTension;
        double dAngle;
        // -1 marks the versions that store an old colour code; the expected colour is then looked
        // up in the loop. Version 1.5 stores no colour and ends up green.
        int eColor;          // afterwards; stored as 12 (Red) from 11.54 on
        // Before 10.54 no unit is stored, and 4 is expected.
        int eUnits;          // afterwards; stored as 2 (cm)
        // Records before 11.56 set it to 1; from then on the read leaves the 2 alone.
        int iAlignment;      // the force label's alignment afterwards (set to 2 before the read)
        // Whether the read moves the rope's position to (1, 1), as it does up to 10.36 in this
        // table; from 10.53 on the position set before the read stays.
        bool bPositionReset;
    };
    // Several rows sit on both sides of a change in the layout, such as 10.53 and 10.54 or 12.06
    // and 12.07, so that a limit moved by one step makes a row fail.
    const Case cases[] = {
        {1.5, 0, false, 0, 0, 0, ROPECOLOR_GREEN, 4, 1, true},
        {3.0, 0, false, 0, 0, 0, -1, 4, 1, true},
        {4.4, 5, false, 0, 0, 0, -1, 4, 1, true},
        {4.5, 0, true, 0, 0, 0, -1, 4, 1, true},
        {4.52, 0, true, 0, 55.5, 0, -1, 4, 1, true},
        {6.9, 5, true, 0, 55.5, 7, -1, 4, 1, true},
        {7.0, 0, true, 0, 55.5, 7, -1, 4, 1, true},
        {10.09, 5, true, 4, 55.5, 7, -1, 4, 1, true},
        {10.1, 0, true, 2, 55.5, 7, -1, 4, 1, true},
        {10.1, 5, true, 4, 55.5, 7, -1, 4, 1, true},
        {10.36, 0, true, 2, 55.5, 7, -1, 4, 1, true},
        {10.53, 0, true, 2, 55.5, 7, -1, 4, 1, false},
        {10.54, 0, true, 2, 55.5, 7, -1, 2, 1, false},
        {11.54, 0, true, 2, 55.5, 7, ROPECOLOR_RED, 2, 1, false},
        {11.56, 0, true, 2, 55.5, 7, ROPECOLOR_RED, 2, 2, false},
        {12.06, 0, true, 2, 55.5, 7, ROPECOLOR_RED, 2, 2, false},
        {12.07, 0, true, 2, 55.5, 7, ROPECOLOR_RED, 2, 2, false},
        {12.13, 0, true, 2, 55.5, 7, ROPECOLOR_RED, 2, 2, false},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        CRope* p = w.Add<CRope>();
        // Both values differ from what an old record resets them to, so a reset can be told from a
        // value left alone.
        p->m_oForceLabelSettings.m_enumTextAlignment = 2;
        p->m_ptPosition.Set(500, 600);

        RecordBuilder b;
        b.Int(1);
        AddPlace(b, c.v, c.iFront);
        b.Int(8);
        int eColor = c.eColor;
        if (c.v >= 2.0)
        {
            if (c.v < 11.54)
            {
                // An old colour code and what it means today.
                int eOld = 0;
                ASSERT_TRUE(LookUpOldRopeColor(3, &eOld));
                b.Int(3);
                eColor = eOld;
            }
            else
                b.Int(12);
        }
        if (c.v >= 10.54)
        {
            b.Int(2);
            // Between 10.54 and 12.07 four more integers follow the unit. They have no effect
            // checked here, but the reader must consume them, or ReadTail finds 16 bytes left
            // over.
            if (c.v < 12.07)
                b.Int(-1).Int(-1).Int(-1).Int(-1);
        }
        b.Zeros(0);
        ASSERT_TRUE(ReadTail(*p, b.bytes, c.v)) << c.v;

        const CRopeConnection& rc = p->m_aRopeConnection[0];
        EXPECT_EQ(p->m_iToolsOnRope, 1);
        EXPECT_EQ(rc.m_lToolID, 1001);
        EXPECT_EQ(rc.m_gsIn.m_gStart.GetPoint(), CPoint(10, 20));
        EXPECT_EQ(rc.m_gsOut.m_gStart.GetPoint(), CPoint(30, 40));
        // Without stored benders each bender lies on its contact point, and both flags become 1.
        EXPECT_EQ(rc.m_gsIn.m_gEnd.GetPoint(), c.bBenders ? CPoint(11, 21) : CPoint(10, 20)) << c.v;
        EXPECT_EQ(rc.m_gsOut.m_gEnd.GetPoint(), c.bBenders ? CPoint(31, 41) : CPoint(30, 40)) << c.v;
        EXPECT_EQ(rc.m_gsIn.m_iFlag, c.bBenders ? 0 : 1) << c.v;
        EXPECT_EQ(rc.m_gsOut.m_iFlag, 1) << c.v;
        EXPECT_EQ(rc.m_iLayer, c.iLayer) << c.v;
        EXPECT_EQ(rc.m_dTension, c.dTension) << c.v;
        EXPECT_EQ(rc.m_oForceDisplay.m_dAngle, c.dAngle) << c.v;
        EXPECT_EQ(p->m_enumRopeColor, eColor) << c.v;
        EXPECT_EQ(p->m_enumLastDiameterUnits, c.eUnits) << c.v;
        EXPECT_EQ(p->m_oForceLabelSettings.m_enumTextAlignment, c.iAlignment) << c.v;
        EXPECT_EQ(p->m_ptPosition.GetPoint(), c.bPositionReset ? CPoint(1, 1) : CPoint(500, 600)) << c.v;
    }
}

TEST(RopeRecord, OldKindCodesMapToTodaysKinds)
{
    struct Case
    {
        int iStored;
        int iStyle;   // 0: no kind, read as the rope's own kind with a report
    };
    // Letters and numbers both occur as stored kinds, and several codes share a kind: 'W', 1 and
    // 16 are all webbing.
    const Case cases[] = {
        {'R', ROPESTYLE_ROUND}, {'W', ROPESTYLE_WEBBING}, {'C', ROPESTYLE_CHAIN}, {0, ROPESTYLE_ROUND},
        {1, ROPESTYLE_WEBBING}, {32, ROPESTYLE_HOSE},     {4, ROPESTYLE_CHAIN},   {16, ROPESTYLE_WEBBING},
        {99, 0},                {-1, 0},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        CRope* p = w.Add<CRope>();
        RecordBuilder b;
        // With a count of 0 no places follow, so the tail is just four integers.
        b.Int(0).Int(c.iStored).Int(ROPECOLOR_BLACK).Int(DIAMETER_UNITS_MM);
        // An unknown kind does not refuse the record: the rope is read as a round one, with one
        // message shown and the case logged.
        EXPECT_TRUE(ReadTail(*p, b.bytes, CURRENT_FILE_VERSION)) << c.iStored;
        EXPECT_EQ(p->m_iRopeStyle, c.iStyle != 0 ? c.iStyle : ROPESTYLE_ROUND) << c.iStored;
        EXPECT_EQ(w.messages.shown.size(), c.iStyle == 0 ? 1u : 0u) << c.iStored;
        EXPECT_EQ(w.Logged("Unhandled case (m_iRopeStyle)"), c.iStyle == 0) << c.iStored;
    }
}

TEST(RopeRecord, DamagedTailsLeaveTheRopeAsItWas)
{
    // A tail of one place with the given ID, in-side bender x and in-side contact x.
    const auto OnePlace = [](std::int32_t id, std::int32_t benderX, std::int32_t contactX = 10) {
        RecordBuilder b;
        b.Int(1).Int(id).Int(contactX).Int(20).Int(benderX).Int(21).Int(1).Int(30).Int(40).Int(31).Int(41).Int(1);
        b.Int(0).Int(2).Double(55.5).Double(7).Double(0).Double(0).Double(0).Zeros(64);
        b.Int(8).Int(0).Int(1);
        return b.bytes;
    };
    // The count written and the number of places that follow are separate, so that the two can
    // disagree.
    const auto Tail = [](std::int32_t n, int iPlaces, int eColor = 0, int eUnits = 1) {
        RecordBuilder b;
        b.Int(n);
        for (int i = 0; i < iPlaces; ++i)
            AddPlace(b, CURRENT_FILE_VERSION, 0);
        b.Int(8).Int(eColor).Int(eUnits);
        return b.bytes;
    };
    struct Case
    {
        const char* sWhat;
        Bytes bytes;
        const char* sWhy;
    };
    // The highest count allowed is one less than MAX_TOOLS_ON_ROPE. The record with every place
    // taken therefore holds all the places it counts and is still refused for its count, not for
    // missing bytes. The record cut short ends after the first two bytes of ID 1001 (E9 03).
    const Case cases[] = {
        {"a negative count", Tail(-1, 0), "m_iToolsOnRope"},
        {"every place taken", Tail(MAX_TOOLS_ON_ROPE, MAX_TOOLS_ON_ROPE), "m_iToolsOnRope"},
        {"a huge count", Tail(1 << 30, 1), "m_iToolsOnRope"},
        {"fewer places than counted", Tail(3, 2), ""},
        {"a record cut short", Bytes{2, 0, 0, 0, 0xE9, 0x03}, ""},
        {"a bender beyond any view", OnePlace(1001, INT32_MAX), "m_gsIn.m_gEnd is out of range (2147483647, 21"},
        {"a contact point beyond any view", OnePlace(1001, 11, -MAX_VIEW_COORDINATE - 1), "m_gsIn.m_gStart"},
        {"a place naming a negative ID", OnePlace(-5, 11), "m_lToolID is out of range (-5"},
        {"a place naming an ID past the limit", OnePlace(INT32_MAX, 11), "m_lToolID"},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        CTool* a = w.Add();
        CRope* p = w.Add<CRope>();
        // The rope starts with two places and a colour of its own, so that a partly applied read
        // would be seen.
        p->m_aRopeConnection[p->m_iToolsOnRope++].AddTool(a);
        p->m_aRopeConnection[p->m_iToolsOnRope++].AddTool(a);
        p->m_enumRopeColor = ROPECOLOR_CYAN;
        wxString sWhy;
        EXPECT_FALSE(ReadTail(*p, c.bytes, CURRENT_FILE_VERSION, &sWhy)) << c.sWhat;
        EXPECT_TRUE(sWhy.Contains(c.sWhy)) << c.sWhat << ": " << sWhy;
        EXPECT_EQ(p->m_iToolsOnRope, 2) << c.sWhat;
        // A place that was read has no tool pointer, so finding the tool here shows that the place
        // was not replaced, even where whole places preceded the damage.
        EXPECT_EQ(p->m_aRopeConnection[0].m_pTool, a) << c.sWhat;
        EXPECT_EQ(p->m_aRopeConnection[2].m_lToolID, 0) << c.sWhat;
        EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_CYAN) << c.sWhat;
    }
}

TEST(RopeRecord, AColourOrUnitNoWriterStoresReadsAsBlackOrInches)
{
    // Each case has just one bad value, so that exactly one report is expected and the other field
    // must keep its stored value.
    const struct
    {
        const char* sWhat;
        int eColor;
        int eUnits;
        const char* sReport;
    } cases[] = {
        {"a colour past the last", ROPECOLOR_COUNT, DIAMETER_UNITS_MM, "Unhandled case (enumColor)"},
        {"a negative colour", -1, DIAMETER_UNITS_MM, "Unhandled case (enumColor)"},
        {"an unknown diameter unit", ROPECOLOR_RED, 5, "Unhandled case (m_enumLastDiameterUnits)"},
        {"no diameter unit", ROPECOLOR_RED, 0, "Unhandled case (m_enumLastDiameterUnits)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sWhat);
        DocTestWorld w;
        CRope* p = w.Add<CRope>();
        RecordBuilder b;
        b.Int(0).Int(ROPESTYLE_ROUND).Int(c.eColor).Int(c.eUnits);
        EXPECT_TRUE(ReadTail(*p, b.bytes, CURRENT_FILE_VERSION));
        // Tells which of the two values is the bad one: a bad colour gives black and keeps
        // millimetres, while a good colour means that the unit is bad and gives inches.
        const bool bColorKnown = c.eColor >= 0 && c.eColor < ROPECOLOR_COUNT;
        EXPECT_EQ(p->m_enumRopeColor, bColorKnown ? c.eColor : ROPECOLOR_BLACK);
        EXPECT_EQ(p->m_enumLastDiameterUnits, bColorKnown ? DIAMETER_UNITS_INCH : c.eUnits);
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        // The user sees a general text; the name of the field goes to the log.
        EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
        EXPECT_TRUE(w.Logged(c.sReport));
    }
}

// The user's text names the field and the value, as the item record's refusals do.
TEST(RopeRecord, ARefusedRopeRecordNamesItsFieldAndValue)
{
    DocTestWorld w;
    CRope* p = w.Add<CRope>();
    p->m_iRopeStyle = ROPESTYLE_ROUND;
    Bytes bytes;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // Writes the whole record, not just the tail, because the refusal has to pass through
        // Serialize, which turns it into a message and a false result.
        ASSERT_TRUE(p->Serialize(ar));
        ar.Close();
        bytes = file.GetBytes();
    }
    // The record of a rope without places ends with the count, the kind, the colour and the
    // diameter unit.
    const std::int32_t iBadCount = MAX_TOOLS_ON_ROPE;
    // The last four integers take 16 bytes, so the count starts 16 bytes before the end.
    // Overwriting it in place leaves the rest of the record as written.
    std::memcpy(bytes.data() + bytes.size() - 16, &iBadCount, 4);
    CRope copy;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetVersionBeingRead(CURRENT_FILE_VERSION);
    EXPECT_FALSE(copy.Serialize(ar));
    EXPECT_TRUE(copy.m_bSerializationError);
    // MAX_TOOLS_ON_ROPE is 40, so 40 is the first count past the range.
    EXPECT_TRUE(w.Shown("m_iToolsOnRope is out of range (40, expected 0 to 39).")) << w.messages.LastText();
}

TEST(RopeRecord, TensionsThatAreNoNumbersReadAsZero)
{
    DocTestWorld w;
    CRope* p = w.Add<CRope>();
    RecordBuilder b;
    // The 40 zero bytes are the points and flags of both sides, the next two integers are the
    // reserved field and the layer, and the NaN stands where the tension belongs. With the 96
    // bytes of the force display the place has its full 156, so the value is the only thing
    // unusual in the record.
    b.Int(1).Int(1001).Zeros(40).Int(0).Int(0).Double(std::nan("")).Zeros(96).Int(8).Int(0).Int(1);
    ASSERT_TRUE(ReadTail(*p, b.bytes, CURRENT_FILE_VERSION));
    EXPECT_EQ(p->m_aRopeConnection[0].m_dTension, 0.0);
}

}
