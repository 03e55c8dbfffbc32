/*
 * Checks an item's Serialize against hand-built record bytes in both directions: storing must give
 * exactly those bytes, and reading must give the expected fields, messages and result. RecordWorld
 * makes the item and runs a read at a chosen version, returning the bytes left over, so 0 means
 * that reader and layout agree on the length. Tests start from the default ToolRecordFields and
 * change what they are about. Bad values fall into two groups: some fail the read and mark the
 * item, others are replaced by a limit or fallback while the read succeeds.
 */
#include "items/ItemTestWorld.h"
#include "items/ToolRecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using kvtest::ItemTestWorld;
using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;
using kvtest::ToolRecordAt;
using kvtest::ToolRecordFields;

namespace {

// The item that the default record fields describe.
void SetLikeTheRecord(CTool& t)
{
    t.m_lID = 1501;
    // Fractions on purpose: the record holds whole pixels, so these must be stored as 100 and 201,
    // the x and y of the default fields.
    t.m_ptPosition.Set(100.4, 200.6);
    t.m_bKeepAspectRatio = false;
    t.m_iUserSizingPercentageWidth = 150;
    t.m_iUserSizingPercentageHeight = 150;
    t.m_bHidden = true;
    t.m_bIgnoreRopeDropsOnWhitespace = true;
    t.m_enumKnotColor = ROPECOLOR_RED;
    t.m_enumKnotImageColor = ROPECOLOR_DARK_BLUE;
    t.m_bWrap3Pull2 = true;
    t.m_bTurnsToLinkedGear = true;
    t.m_dOpacity = 0.5;
    t.m_bAlwaysDisplayOpacityProperty = true;
    t.m_dDefaultOpacity = 0.75;
    t.m_sKeywords = "pulley";
    // One rope in two slots, as when it runs through the item twice; both entries have to be
    // stored.
    t.m_alRopedTo[0] = 1100;
    t.m_alRopedTo[1] = 1100;
    t.m_alRopedTo[2] = 1200;
    // Rounded to 11, 20 in the record, the entry0 of the default fields.
    t.m_agRopeEntryPoint[0].Set(10.6, 20.4);
    t.m_agRopeExitPoint[0].Set(30.0, 40.0);
    t.m_bFlipped = true;
    t.SetRotation(30);
    t.m_dFriction = 0.3;
    t.m_dWeight = 50.0;
    t.m_dStrength = 5000.0;
    CForceLabel& label = t.m_oForceLabelSettings;
    label.m_bDefaultLabel = false;
    label.m_ptLabelPosition = CPoint(7, 8);
    label.m_crTextColor = 0xFFFFFF;
    label.m_iTextSize = 14;
    label.m_bShowUnits = false;
    label.m_bResizeWithGear = true;
    label.m_bRotateWithGear = true;
    label.m_enumDisplayForces = 1;
    label.m_enumTextAlignment = 2;
    t.m_iRotationAnchor = 1;
    t.m_iSizingAnchor = 2;
    CLinkspot& ls = t.m_oLinkspots.m_aLinkspot[0];
    // The values from here to the link itself match literals inside AddLinkspotRecord as well as
    // fields, for example -20 and 25 for the alignment and 1.5 and -2.5 for the link. A change on
    // one side needs the same change on the other.
    ls.m_bDefined = true;
    ls.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
    ls.m_bOpens = true;
    ls.m_iAngle = 90;
    ls.m_iAlignmentMin = -20;
    ls.m_iAlignmentMax = 25;
    ls.m_ptLocation = CPoint(12, 34);
    ls.m_iMaxLinks = 2;
    ls.m_iLinkCount = 1;
    ls.m_aLink[0] = {1300, 1.5, -2.5};
    t.m_iPullerMovement = 3;
    t.m_bDisplayForceDirectionArrow = false;
    t.m_dPullersMaxForce = 20000.0;   // not a puller: stored as the default
    t.m_dPullerSegmentAngle = 33.0;
    t.m_bPullerSegmentFound = true;
    t.m_bPullerSwapSegment = true;
    t.m_ptPullerContact = CPoint(5, 6);
    t.m_oDisplayForces.m_bValid = 1;
    t.m_oDisplayForces.m_dMidlineForce = 77.0;
    t.m_iRopeRoutingSide = 1;
    t.m_iDefaultRotation = 45;
    t.m_uiIndustries = 0;   // stored as General
    t.m_bShowInterlocked = false;
    t.m_bDrawInFrontOfLinkedGear = false;
    t.m_bReverseRopeRouting = true;
}

// The tests make a new world for each table row, because shown messages gather in the world and a
// report from an earlier row would satisfy a later check.
struct RecordWorld : ItemTestWorld
{
    // A fresh item of a kind that takes round rope, so that its friction is kept.
    CTool* Fresh()
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND;
        return p;
    }
    // Reads the bytes into the item at version v; the bytes left over.
    std::uint64_t Read(CTool& t, const std::vector<std::uint8_t>& bytes, double v, bool* pbOk = nullptr)
    {
        // The archive exists only inside this call, so the result of Serialize is passed out
        // through pbOk. Callers that leave it null look only at the item or the messages.
        return Loaded(bytes, v, [&](CArchive& ar) {
            const bool bOk = t.Serialize(ar);
            if (pbOk)
                *pbOk = bOk;
        });
    }
    // The same number is expected for a record that cannot be read and for one that cannot be
    // written.
    bool ReportedRecordError() const { return Shown("Error #1406"); }
};

TEST(ToolRecord, StoredRecordIsTheBytesOfItsLayout)
{
    RecordWorld world;
    CTool* t = world.Fresh();
    SetLikeTheRecord(*t);
    const auto bytes = Stored([&](CArchive& ar) { EXPECT_TRUE(t->Serialize(ar)); });
    // Compares the whole byte sequence, so a field that is missing, doubled, out of order or of
    // another width fails here. 12.13 is the version whose layout the writer follows.
    EXPECT_EQ(bytes, ToolRecordAt(12.13).bytes());
    // Storing also changes the item: the 20000 set above has become the default, and industries 0
    // has become General.
    EXPECT_EQ(t->m_dPullersMaxForce, DEFAULT_PULLERS_MAX_FORCE_NS) << "kept in memory after storing";
    EXPECT_EQ(t->m_uiIndustries, INDUSTRY_GENERAL);
    EXPECT_FALSE(world.ReportedRecordError());
}

TEST(ToolRecord, CurrentRecordReadsBackWhole)
{
    RecordWorld world;
    CTool* t = world.Fresh();
    // Nothing left over shows that reader and layout agree on the length, which comparing single
    // fields would not.
    EXPECT_EQ(world.Read(*t, ToolRecordAt(12.13).bytes(), 12.13), 0u);
    EXPECT_EQ(t->m_lID, 1501);
    EXPECT_EQ(t->m_ptPosition.GetPoint(), CPoint(100, 201));
    EXPECT_EQ(t->m_alRopedTo[1], 1100);
    EXPECT_EQ(t->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID, 1300);
    EXPECT_EQ(t->m_oDisplayForces.m_dMidlineForce, 77.0);
    EXPECT_FALSE(t->m_bSerializationError);

    // Everything read is written again as it was, the entry and exit points too: the ropes
    // recompute those of the slots they fill, the others stay as stored.
    EXPECT_EQ(t->m_agRopeEntryPoint[0].GetPoint(), CPoint(11, 20));
    // Works only because the item now holds the rounded values: storing and reading again loses
    // nothing more.
    EXPECT_EQ(Stored([&](CArchive& ar) { t->Serialize(ar); }), ToolRecordAt(12.13).bytes());

    // A contact point beyond any place near the workspace is no item's and reads as 0, 0.
    ToolRecordFields far;
    // Only x is out of range, yet the whole point is expected to become 0, 0; the valid y of 20 is
    // not kept.
    far.entry0 = CPoint(2000000000, 20);
    CTool* u = world.Fresh();
    EXPECT_EQ(world.Read(*u, ToolRecordAt(12.13, far).bytes(), 12.13), 0u);
    EXPECT_EQ(u->m_agRopeEntryPoint[0].GetPoint(), CPoint(0, 0));
    EXPECT_FALSE(u->m_bSerializationError);
}

TEST(ToolRecord, EachOlderVersionReadsTheFieldsItHolds)
{
    // What the item holds after reading the record of ToolRecordAt at each version; the
    // constructor's values stand where a version lacks a field.
    struct Row
    {
        double v;
        int width, height;
        bool ignoreDrops, locked, turns, alwaysOpacity;
        double opacity, defaultOpacity;
        const char* keywords;
        int knotColor;
        double friction, strength;
        int textSize, alignment;
        bool keepAspect;
        int rotationAnchor, movement;
        double maxForce, segmentAngle, midline;
        int routingSide, defaultRotation;
        bool linkspotDefined, interlocked, inFront;
    };
    // The default record stores this same force, so the column is alike in all rows.
    const double kDef = DEFAULT_PULLERS_MAX_FORCE_NS;
    // A value can be taken later than it first appears in the bytes. The record has ignoreDrops
    // and locked from 3.0 on, but the rows expect them only from 8.0 and 9.1; likewise keepAspect
    // and the rotation anchor are stored from 9.12 and expected from 10.31. Earlier rows show the
    // constructor's value even though the bytes hold another.
    const Row rows[] = {
        // v     w    h    drops  locked turns  always opac def   kw        knot fric  str     size al keep   ra mv  maxF    ang  mid side dr  lsdef  inter  front
        {1.5,   100, 100, false, false, false, false, 1.0, 1.0,  "",       7,   -1.0, 100000, 10, 0, true,  0, 1, kDef,   -1,  0,  0,   0,  false, true,  true},
        {2.0,   150, 100, false, false, false, false, 1.0, 1.0,  "",       7,   -1.0, 100000, 10, 0, true,  0, 1, kDef,   -1,  0,  0,   0,  false, true,  true},
        {2.5,   150, 100, false, false, false, false, 1.0, 1.0,  "",       7,   0.3,  100000, 10, 0, true,  0, 1, kDef,   -1,  0,  0,   0,  false, true,  true},
        {3.0,   150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  100000, 10, 0, true,  0, 1, kDef,   -1,  0,  0,   0,  false, true,  true},
        {3.01,  150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 1, kDef,   -1,  0,  0,   0,  false, true,  true},
        {4.0,   150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  0,  0,   0,  false, true,  true},
        {4.53,  150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  77, 0,   0,  false, true,  true},
        {4.55,  150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  77, 1,   45, false, true,  true},
        {6.6,   150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  77, 1,   45, true,  true,  true},
        {6.61,  150, 150, false, false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  77, 1,   45, true,  false, true},
        {8.0,   150, 150, true,  false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   -1,  77, 1,   45, true,  false, true},
        {8.01,  150, 150, true,  false, false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {9.1,   150, 150, true,  true,  false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   10, 0, true,  0, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {9.12,  150, 150, true,  true,  false, false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   14, 1, true,  0, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {10.31, 150, 150, true,  true,  true,  false, 1.0, 1.0,  "pulley", 12,  0.3,  5000,   14, 1, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {11.52, 150, 150, true,  true,  true,  true,  1.0, 0.75, "pulley", 12,  0.3,  5000,   14, 1, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {11.53, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 1, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {11.54, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 1, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {11.56, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 2, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, true},
        {12.01, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 2, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, false},
        {12.06, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 2, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, false},
        {12.07, 150, 150, true,  true,  true,  true,  0.5, 0.75, "pulley", 12,  0.3,  5000,   14, 2, false, 1, 3, kDef,   33,  77, 1,   45, true,  false, false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.v);
        RecordWorld world;
        CTool* t = world.Fresh();
        ToolRecordFields f;
        // The default record has 0 here, which is also what a new item holds; with 1 the column
        // shows from which version the field is taken.
        f.locked = 1;
        bool bOk = false;
        // Catches a version test in the reader that differs from the builder's, even if the fields
        // compared below happen to come out right.
        EXPECT_EQ(world.Read(*t, ToolRecordAt(r.v, f).bytes(), r.v, &bOk), 0u) << "the whole record is read";
        EXPECT_TRUE(bOk);
        EXPECT_EQ(t->m_lID, 1501);
        EXPECT_EQ(t->m_iUserSizingPercentageWidth, r.width);
        EXPECT_EQ(t->m_iUserSizingPercentageHeight, r.height);
        EXPECT_EQ(t->m_bIgnoreRopeDropsOnWhitespace, r.ignoreDrops);
        EXPECT_EQ(t->m_bLocked, r.locked);
        EXPECT_EQ(t->m_bTurnsToLinkedGear, r.turns);
        EXPECT_EQ(t->m_bAlwaysDisplayOpacityProperty, r.alwaysOpacity);
        // Exact comparison of doubles is right here: the value is copied through the bytes and not
        // computed.
        EXPECT_EQ(t->m_dOpacity, r.opacity);
        EXPECT_EQ(t->m_dDefaultOpacity, r.defaultOpacity);
        EXPECT_EQ(t->m_sKeywords, r.keywords);
        // Below 11.54 the bytes hold the letter 'R', so 12 in those rows also proves the
        // translation back from the old code.
        EXPECT_EQ(t->m_enumKnotColor, r.knotColor);
        // The letter or number for dark blue is in the record from 3.0 on; before that the
        // constructor's green stands.
        EXPECT_EQ(t->m_enumKnotImageColor, r.v >= 3.0 ? ROPECOLOR_DARK_BLUE : ROPECOLOR_GREEN);
        EXPECT_EQ(t->m_alRopedTo[0], 1100);
        EXPECT_TRUE(t->m_bFlipped);
        // The same 30 comes from an integer below 2.0 and from a double from 2.0 on.
        EXPECT_EQ(t->m_iRotation, 30);
        EXPECT_EQ(t->m_dFriction, r.friction);
        EXPECT_EQ(t->m_dStrength, r.strength);
        EXPECT_EQ(t->m_oForceLabelSettings.m_iTextSize, r.textSize);
        // Three cases: 0 while the record has no label fields, 1 from 9.12 because the label is a
        // custom one without a stored alignment, and 2 from 11.56, where the stored value is read.
        EXPECT_EQ(t->m_oForceLabelSettings.m_enumTextAlignment, r.alignment);
        EXPECT_EQ(t->m_bKeepAspectRatio, r.keepAspect);
        EXPECT_EQ(t->m_iRotationAnchor, r.rotationAnchor);
        EXPECT_EQ(t->m_iPullerMovement, r.movement);
        EXPECT_EQ(t->m_dPullersMaxForce, r.maxForce);
        EXPECT_EQ(t->m_dPullerSegmentAngle, r.segmentAngle);
        EXPECT_EQ(t->m_oDisplayForces.m_dMidlineForce, r.midline);
        // The forces count as valid just when the record has them: from 4.53 on the midline is 77
        // and the flag 1, before that both are 0.
        EXPECT_EQ(t->m_oDisplayForces.m_bValid, r.midline > 0 ? 1 : 0);
        EXPECT_EQ(t->m_iRopeRoutingSide, r.routingSide);
        EXPECT_EQ(t->m_iDefaultRotation, r.defaultRotation);
        EXPECT_EQ(t->m_oLinkspots.m_aLinkspot[0].m_bDefined, r.linkspotDefined);
        // Holds for all rows, also those before 6.6 where the linkspot is not defined: the linked
        // ID is read on its own.
        EXPECT_EQ(t->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID, 1300);
        EXPECT_EQ(t->m_bShowInterlocked, r.interlocked);
        EXPECT_EQ(t->m_bDrawInFrontOfLinkedGear, r.inFront);
        // The field belongs to the part of the record that starts at 4.0; below that the item
        // keeps false.
        EXPECT_EQ(t->m_bReverseRopeRouting, r.v >= 4.0);
        EXPECT_EQ(t->m_uiIndustries, INDUSTRY_GENERAL) << "only gear items take the stored industries";
        EXPECT_FALSE(world.ReportedRecordError());
    }
}

TEST(ToolRecord, GearItemsTakeTheirIndustriesThroughTheOldRules)
{
    struct Case
    {
        double v;
        unsigned stored;
        unsigned loaded;
    };
    // At 10.0 the mask drops 0x1 and 0x2, so the first row keeps 0x100 and a lone 0x1 leaves
    // nothing. At 10.5 there is no mask but certain combinations are reduced: 0x4 with 0x10 gives
    // 0x10, while adding 0x100 to that pair gives 0x2. At 12.13 the value is taken as stored,
    // except that 0 becomes 0x2.
    const Case cases[] = {
        {10.0, 0x1 | 0x2 | 0x100, 0x100},    // the old mask leaves one industry
        {10.5, 0x4 | 0x10, 0x10},
        {10.5, 0x4 | 0x40, 0x40},
        {10.5, 0x4 | 0x10 | 0x100, 0x2},
        {10.5, 0x1 | 0x4, 0x1 | 0x4},        // no rule for this pair: it stays
        {10.0, 0x1, 0x2},                    // masked to nothing: General
        {12.13, 0, 0x2},
        {12.13, 0x40 | 0x20000, 0x40 | 0x20000},
    };
    for (const Case& c : cases)
    {
        RecordWorld world;
        CTool* t = world.Fresh();
        // Makes this a gear item and has to be set before the read. Without it the item would end
        // up with General whatever the record holds, as in the version table above.
        t->m_iBuiltInIconImageResourceID = ADDIN_TYPE_ID;
        ToolRecordFields f;
        f.industries = c.stored;
        world.Read(*t, ToolRecordAt(c.v, f).bytes(), c.v);
        EXPECT_EQ(t->m_uiIndustries, c.loaded) << c.v << " " << c.stored;
    }
}

TEST(ToolRecord, LimitsAppliedWhileReading)
{
    // The lambdas capture nothing and so convert to plain function pointers. A row changes the
    // default fields before the record is built and checks the item after the read.
    struct Case
    {
        const char* what;
        void (*change)(ToolRecordFields&);
        void (*check)(const CTool&);
    };
    // A strength of -1 means none and must not be raised to the minimum, whereas 10 is raised and
    // 2e5 lowered. The pulling force has limits of its own: 10 becomes about 444.8 and 1e6 about
    // 44482.2. An unknown movement falls back to automatic, and an item without a defined linkspot
    // shows as interlocked although the record says 0.
    const Case cases[] = {
        {"no strength stays none", [](ToolRecordFields& f) { f.strength = -1.0; },
         [](const CTool& t) { EXPECT_EQ(t.m_dStrength, NO_STRENGTH); }},
        {"a low strength", [](ToolRecordFields& f) { f.strength = 10.0; },
         [](const CTool& t) { EXPECT_EQ(t.m_dStrength, MIN_STRENGTH_NS); }},
        {"a high strength", [](ToolRecordFields& f) { f.strength = 2e5; },
         [](const CTool& t) { EXPECT_EQ(t.m_dStrength, MAX_STRENGTH_NS); }},
        {"a low pulling force", [](ToolRecordFields& f) { f.pullersMaxForce = 10.0; },
         [](const CTool& t) { EXPECT_EQ(t.m_dPullersMaxForce, 444.82216152604997); }},
        {"a high pulling force", [](ToolRecordFields& f) { f.pullersMaxForce = 1e6; },
         [](const CTool& t) { EXPECT_EQ(t.m_dPullersMaxForce, 44482.216152605); }},
        {"puller movement 7", [](ToolRecordFields& f) { f.movement = 7; },
         [](const CTool& t) { EXPECT_EQ(t.m_iPullerMovement, PULLER_AUTOMATIC); }},
        {"locked and selected", [](ToolRecordFields& f) { f.locked = f.selected = 1; },
         [](const CTool& t) {
             // The two states exclude each other, and the lock wins.
             EXPECT_TRUE(t.m_bLocked);
             EXPECT_FALSE(t.m_bSelected);
         }},
        {"rope slots with gaps", [](ToolRecordFields& f) {
             // The record then holds 0, 1100, 0, 0, 1300, 0. Reading closes the gaps and keeps the
             // order, which gives 1100, 1300 and four empty slots.
             f.slots[0] = 0;
             f.slots[2] = 0;
             f.slots[4] = 1300;
         },
         [](const CTool& t) {
             const int packed[6] = {1100, 1300, 0, 0, 0, 0};
             EXPECT_TRUE(std::equal(std::begin(packed), std::end(packed), std::begin(t.m_alRopedTo)));
         }},
        {"no linkspot defined", [](ToolRecordFields& f) { f.linkspot0 = false; },
         [](const CTool& t) { EXPECT_TRUE(t.m_bShowInterlocked); }},
        {"a position far beyond the workspace", [](ToolRecordFields& f) {
             // Each coordinate goes to the nearest limit with its sign kept, unlike a far contact
             // point, which becomes 0, 0.
             f.x = INT32_MIN;
             f.y = INT32_MAX;
         },
         [](const CTool& t) {
             EXPECT_EQ(t.m_ptPosition.GetPoint(), CPoint(-MAX_STORED_POSITION, MAX_STORED_POSITION));
         }},
        {"a linkspot far outside its picture, turned past a turn", [](ToolRecordFields& f) {
             f.location0 = CPoint(INT32_MAX, INT32_MIN);
             f.angle0 = INT32_MIN;
         },
         [](const CTool& t) {
             const CLinkspot& ls = t.m_oLinkspots.m_aLinkspot[0];
             EXPECT_EQ(ls.m_ptLocation, CPoint(MAX_PIXEL_COORDINATE, -MAX_PIXEL_COORDINATE));
             // The angle is cut off at the limit and not reduced by whole turns, which would leave
             // -128 for INT32_MIN.
             EXPECT_EQ(ls.m_iAngle, -360);
         }},
        {"a label far outside its picture", [](ToolRecordFields& f) { f.labelPosition = CPoint(INT32_MIN, 5); },
         [](const CTool& t) {
             // Only the coordinate out of range moves; the 5 stays.
             EXPECT_EQ(t.m_oForceLabelSettings.m_ptLabelPosition, CPoint(-MAX_PIXEL_COORDINATE, 5));
         }},
        {"sizing percentages no kind stores", [](ToolRecordFields& f) {
             f.width = 0;
             f.height = 2000000;
         },
         [](const CTool& t) {
             // 0 is raised to 1 and 2000000 lowered to 10000, each side on its own.
             EXPECT_EQ(t.m_iUserSizingPercentageWidth, 1);
             EXPECT_EQ(t.m_iUserSizingPercentageHeight, 10000);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordWorld world;
        CTool* t = world.Fresh();
        ToolRecordFields f;
        c.change(f);
        bool bOk = false;
        world.Read(*t, ToolRecordAt(12.13, f).bytes(), 12.13, &bOk);
        // A value brought within its limits does not make the read fail.
        EXPECT_TRUE(bOk);
        c.check(*t);
    }
}

TEST(ToolRecord, OldKeepAspectItemTakesTheWidthForItsHeight)
{
    RecordWorld world;
    CTool* t = world.Fresh();
    // The result is dropped here so that the count compared at the end covers only the read.
    world.TakeAssertions();
    ToolRecordFields f;
    // At 10.2 the stored keep-aspect value is not taken yet, so the item keeps its proportions as
    // constructed. Its height must then equal its width, and the stored 80 gives way to 150.
    f.height = 80;
    world.Read(*t, ToolRecordAt(10.2, f).bytes(), 10.2);
    EXPECT_EQ(t->m_iUserSizingPercentageHeight, 150);
    EXPECT_TRUE(t->m_bKeepAspectRatio);
    EXPECT_EQ(world.TakeAssertions(), 0);
}

TEST(ToolRecord, ReverseRoutingAboveOneIsReportedAndTurnedOff)
{
    RecordWorld world;
    CTool* t = world.Fresh();
    ToolRecordFields f;
    // The field is an unsigned number used as a flag, so 2 is neither off nor on. The fallback is
    // off, and the read still succeeds.
    f.reverseRouting = 2;
    bool bOk = false;
    world.Read(*t, ToolRecordAt(12.13, f).bytes(), 12.13, &bOk);
    EXPECT_TRUE(bOk);
    EXPECT_FALSE(t->m_bReverseRopeRouting);
    EXPECT_TRUE(world.Shown("m_bReverseRopeRouting was 2. Changed to false."));
}

TEST(ToolRecord, VersionMessagesAndKindsOfOldFiles)
{
    {
        RecordWorld world;
        world.Read(*world.Fresh(), ToolRecordAt(12.05).bytes(), 12.05);
        EXPECT_TRUE(world.Shown("File version not supported"));
    }
    {
        // Answers to both questions, as a chain is also a rope to the code that asks.
        struct OldChain : CTool
        {
            bool IsChain() const override { return true; }
            bool IsRope() const override { return true; }
        };
        RecordWorld world;
        CTool* chain = world.Add<OldChain>();
        // At 6.61 an ordinary item gets linkspot 0 defined from this same record, so the cleared
        // linkspot and its count of 0 come from the kind alone.
        world.Read(*chain, ToolRecordAt(6.61).bytes(), 6.61);
        EXPECT_TRUE(world.Shown("Gear connections are no longer supported on the ends of chains."));
        EXPECT_FALSE(chain->m_oLinkspots.m_aLinkspot[0].m_bDefined);
        EXPECT_EQ(chain->m_oLinkspots.m_aLinkspot[0].m_iLinkCount, 0);
    }
    {
        struct OldText : CTool
        {
            bool IsText() const override { return true; }
            // Empty, to keep the image box out of a test that looks only at the rotation.
            void UpdateMainImageBox() override {}
        };
        RecordWorld world;
        CTool* text = world.Add<OldText>();
        // The record says 30, which other items keep at 3.01 and 4.0; for text at 3.5 the result
        // is 90.
        world.Read(*text, ToolRecordAt(3.5).bytes(), 3.5);
        EXPECT_EQ(text->m_iRotation, 90);
    }
}

TEST(ToolRecord, OpacityFieldsThatDoNotSuitTheKindAreReported)
{
    // A kind that is expected to have neither opacity flag, while the default record sets both to
    // 1.
    struct Tail : CTool
    {
        bool IsRopeDot() const override { return true; }
    };
    RecordWorld world;
    CTool* tail = world.Add<Tail>();
    world.Read(*tail, ToolRecordAt(12.13).bytes(), 12.13);
    EXPECT_TRUE(world.Shown("m_bAllowOpacity is invalid (it should be false)"));
    EXPECT_TRUE(world.Shown("m_bAlwaysDisplayOpacityProperty is invalid (it should be false)"));

    // A second world, so that the messages of the first item cannot answer for this one.
    RecordWorld world2;
    ToolRecordFields f;
    // An ordinary item may have an opacity, and 0.5 passes elsewhere, so here the amount itself is
    // reported.
    f.opacity = 0.1;
    world2.Read(*world2.Fresh(), ToolRecordAt(12.13, f).bytes(), 12.13);
    EXPECT_TRUE(world2.Shown("m_dOpacity is out of range"));
}

TEST(ToolRecord, VersionComesFromTheDocumentWhenTheArchiveHasNone)
{
    RecordWorld world;
    CTool* t = world.Fresh();
    // The archive below is built by hand and given no version, so Serialize has to fall back on
    // this one. It must be set before the read.
    world.doc.m_dFileVersionBeingRead = 4.55;
    CMemFile file(ToolRecordAt(4.55).bytes());
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(t->Serialize(ar));
    // A wrong version would read another length and leave bytes over or run out of them.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    // 4.55 is the first version with this field, so 45 shows that exactly this layout was used.
    EXPECT_EQ(t->m_iDefaultRotation, 45);
}

TEST(ToolRecord, DamagedRecordsAreReportedAndMarkTheReadFailed)
{
    const RecordBytes whole = ToolRecordAt(12.13);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Null for the shortened records, since the field at which the bytes run out depends on
        // the cut.
        const char* detail;   // in the report, or null
    };
    std::vector<Case> cases;
    // The cuts run from an empty record, through one that ends inside the first number, to one
    // that lacks just the last byte. The last two are measured from the end and so follow the
    // layout if its length changes.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{50}, std::size_t{90}, std::size_t{250},
                            std::size_t{800}, whole.size() - 150, whole.size() - 1})
        cases.push_back({"cut short", whole.Cut(cut), nullptr});
    // Gives a record of full length, so that a failure below comes from the changed value and not
    // from missing bytes.
    const auto with = [](void (*change)(ToolRecordFields&)) {
        ToolRecordFields f;
        change(f);
        return ToolRecordAt(12.13, f).bytes();
    };
    cases.push_back({"item ID 0", with([](ToolRecordFields& f) { f.id = 0; }), "m_lID"});
    // The next new item takes the largest ID plus one.
    cases.push_back({"item ID past the document's limit", with([](ToolRecordFields& f) { f.id = MAX_TOOL_ID + 1; }),
                     "m_lID"});
    // Adding one to this ID would overflow an int.
    cases.push_back({"item ID the largest int", with([](ToolRecordFields& f) { f.id = INT32_MAX; }), "m_lID"});
    cases.push_back({"a rope slot past the ID limit", with([](ToolRecordFields& f) { f.slots[0] = INT32_MAX; }),
                     "rope slot"});
    // Placed in the second slot, so the check has to go beyond the first one.
    cases.push_back({"a rope slot -3", with([](ToolRecordFields& f) { f.slots[1] = -3; }), "rope slot"});
    // Comparisons of a NaN with a limit are false, so a check for too small or too large would let
    // it through; it needs a test of its own.
    cases.push_back({"opacity not a number",
                     with([](ToolRecordFields& f) { f.opacity = std::numeric_limits<double>::quiet_NaN(); }),
                     "m_dOpacity"});
    cases.push_back({"weight infinite",
                     with([](ToolRecordFields& f) { f.weight = std::numeric_limits<double>::infinity(); }),
                     "m_dWeight"});
    // Fails the read, while an alignment of 3 in the same label is only replaced: this field is
    // not treated as a matter of looks.
    cases.push_back({"display forces 3", with([](ToolRecordFields& f) { f.displayForces = 3; }), "m_enumDisplayForces"});
    // AddLinkspotRecord writes a maximum of 2 links for this linkspot and then three filled links,
    // so the count is at odds only with that maximum.
    cases.push_back({"two links at a linkspot of at most two... three", with([](ToolRecordFields& f) {
                         f.linkCount0 = 3;
                     }),
                     "m_iLinkCount"});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordWorld world;
        CTool* t = world.Fresh();
        // Starts as true so that only a result of false from Serialize can pass the check below.
        bool bOk = true;
        world.Read(*t, c.bytes, 12.13, &bOk);
        EXPECT_FALSE(bOk);
        EXPECT_TRUE(t->m_bSerializationError);
        // Leaves the test at once if nothing was reported, because the next check reads the text
        // of the last message.
        ASSERT_TRUE(world.ReportedRecordError()) << world.messages.LastText();
        if (c.detail)
        {
            EXPECT_TRUE(world.messages.LastText().Contains(c.detail)) << world.messages.LastText();
        }
    }
}

TEST(ToolRecord, CosmeticFieldsReadWithTheirFallbackAndOneReport)
{
    // Values no writer stores in fields that only change how an item looks: the item is read
    // whole, the field takes its fallback, and one report says what was changed.
    const auto with = [](void (*change)(ToolRecordFields&)) {
        ToolRecordFields f;
        change(f);
        return ToolRecordAt(12.13, f).bytes();
    };
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        // Returns the field as an int, so that one loop can compare colours, sizes, anchors and
        // the rest with their fallback.
        int (*read)(const CTool&);
        int iFallback;
        // Compared as part of the message. The alignment row leaves out the new number because its
        // fallback is worked out from defaultLabel: the default record has 0 there, a custom
        // label, which gives 1.
        const char* report;
    } cases[] = {
        {"knot colour 17", with([](ToolRecordFields& f) { f.knotColor = 17; }),
         [](const CTool& t) { return t.m_enumKnotColor; }, ROPECOLOR_BLACK, "m_enumKnotColor was 17. Changed to 0."},
        {"knot image colour -1", with([](ToolRecordFields& f) { f.knotImageColor = -1; }),
         [](const CTool& t) { return t.m_enumKnotImageColor; }, ROPECOLOR_BLACK,
         "m_enumKnotImageColor was -1. Changed to 0."},
        {"text size 0", with([](ToolRecordFields& f) { f.textSize = 0; }),
         [](const CTool& t) { return t.m_oForceLabelSettings.m_iTextSize; }, 10, "m_iTextSize was 0. Changed to 10."},
        {"text size 21", with([](ToolRecordFields& f) { f.textSize = 21; }),
         [](const CTool& t) { return t.m_oForceLabelSettings.m_iTextSize; }, 10, "m_iTextSize was 21. Changed to 10."},
        // A custom label is centred where a file gives no alignment; the default label is not.
        {"alignment 3", with([](ToolRecordFields& f) { f.alignment = 3; }),
         [](const CTool& t) { return t.m_oForceLabelSettings.m_enumTextAlignment; },
         ToolRecordFields().defaultLabel ? 0 : 1, "m_enumTextAlignment was 3. Changed to"},
        {"rotation anchor 4", with([](ToolRecordFields& f) { f.rotationAnchor = 4; }),
         [](const CTool& t) { return t.m_iRotationAnchor; }, ANCHOR_CENTER, "m_iRotationAnchor was 4. Changed to 0."},
        {"sizing anchor -1", with([](ToolRecordFields& f) { f.sizingAnchor = -1; }),
         [](const CTool& t) { return t.m_iSizingAnchor; }, ANCHOR_CENTER, "m_iSizingAnchor was -1. Changed to 0."},
        {"routing side 2", with([](ToolRecordFields& f) { f.routingSide = 2; }),
         [](const CTool& t) { return t.m_iRopeRoutingSide; }, 0, "m_iRopeRoutingSide was 2. Changed to 0."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordWorld world;
        CTool* t = world.Fresh();
        bool bOk = false;
        // The reader must go on past the bad value to the end of the record, not stop at it.
        EXPECT_EQ(world.Read(*t, c.bytes, 12.13, &bOk), 0u);
        EXPECT_TRUE(bOk);
        EXPECT_FALSE(t->m_bSerializationError);
        EXPECT_EQ(c.read(*t), c.iFallback);
        EXPECT_EQ(t->m_lID, 1501) << "the rest of the record is read";
        // Exactly one message, so a second report about the same field fails too. It is an ASSERT
        // because the next line uses the first element.
        ASSERT_EQ(world.messages.shown.size(), 1u) << world.messages.LastText();
        EXPECT_TRUE(world.messages.shown[0].text.Contains(c.report)) << world.messages.shown[0].text;
    }
}

TEST(ToolRecord, AFailedWriteIsReported)
{
    struct FullFile : CMemFile
    {
        // Refuses all data, as a full disk would.
        bool Write(const void*, std::size_t) override { return false; }
    };
    RecordWorld world;
    CTool* t = world.Fresh();
    FullFile file;
    CArchive ar(&file, CArchive::store);
    // The archive is still open at this point, so Serialize itself has to notice the failed write
    // before it returns; finding out when the archive closes would be too late.
    EXPECT_FALSE(t->Serialize(ar));
    EXPECT_TRUE(world.ReportedRecordError());
}

}
