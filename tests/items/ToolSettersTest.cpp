/*
 * Checks what the item setters store, what they report as a recorded assertion, and how the
 * friction and weight rules depend on the kind of item. Each table row gets a new world, so
 * neither fields nor recorded assertions carry over between rows. TakeAssertions returns the count
 * since the last call and starts again from zero, so it has to be called before the step whose
 * assertions are to be counted.
 */
#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

using kvtest::ItemTestWorld;

namespace {

TEST(ToolSetters, LockedItemsStoreThePlainSettingsButRecordTheCall)
{
    // Both members are plain function pointers, so the lambdas in the table must not capture
    // anything; the item arrives as the argument.
    struct Case
    {
        const char* what;
        void (*set)(CTool&);
        bool (*check)(const CTool&);
    };
    const Case cases[] = {
        {"sizing", [](CTool& t) { t.SetAllowSizing(false); }, [](const CTool& t) { return !t.m_bAllowSizing; }},
        {"aspect", [](CTool& t) { t.SetMaintainAspectRatio(false); }, [](const CTool& t) { return !t.m_bKeepAspectRatio; }},
        {"rotation", [](CTool& t) { t.SetAllowRotation(false); }, [](const CTool& t) { return !t.m_bAllowRotation; }},
        {"flipping", [](CTool& t) { t.SetAllowFlipping(false); }, [](const CTool& t) { return !t.m_bAllowFlipping; }},
        {"strength", [](CTool& t) { t.SetStrength(2000.0); }, [](const CTool& t) { return t.m_dStrength == 2000.0; }},
        {"friction", [](CTool& t) { t.SetFriction(0.4); }, [](const CTool& t) { return t.m_dFriction == 0.4; }},
        {"flipped", [](CTool& t) { t.SetFlipped(true); }, [](const CTool& t) { return t.m_bFlipped; }},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        CTool* t = world.Add();
        // Discards whatever adding the item may have recorded, so the next count covers the setter
        // alone.
        world.TakeAssertions();
        c.set(*t);
        EXPECT_TRUE(c.check(*t)) << c.what;
        EXPECT_EQ(world.TakeAssertions(), 0) << c.what;
        // The lock is set on the field directly, which leaves the repeated setter call as the only
        // possible source of the one expected assertion.
        t->m_bLocked = true;
        c.set(*t);
        EXPECT_EQ(world.TakeAssertions(), 1) << c.what << " on a locked item";
    }
}

TEST(ToolSetters, FlippingAndTheValueSettersReportWhetherAnythingChanged)
{
    ItemTestWorld world;
    CTool* t = world.Add();
    EXPECT_TRUE(t->SetFlipped(true));
    EXPECT_FALSE(t->SetFlipped(true));
    world.TakeAssertions();
    t->SetStrength(10.0);   // below the lowest strength: recorded, stored all the same
    EXPECT_EQ(world.TakeAssertions(), 1);
    EXPECT_EQ(t->m_dStrength, 10.0);
    // NO_STRENGTH is accepted without a record, although a real strength that is too low is
    // recorded.
    t->SetStrength(NO_STRENGTH);
    EXPECT_EQ(world.TakeAssertions(), 0);
    // With opacity not allowed, asking to display the property is recorded, but the flag is stored
    // all the same.
    t->m_bAllowOpacity = false;
    t->SetAlwaysDisplayOpacityProperty(true);
    EXPECT_EQ(world.TakeAssertions(), 1);
    EXPECT_TRUE(t->m_bAlwaysDisplayOpacityProperty);
}

TEST(ToolSetters, FrictionIsClampedByTheRulesOfTheKind)
{
    // The first three numbers go into the item and the three wanted ones must come out; -1 stands
    // for a friction or limit that is not set.
    struct Case
    {
        const char* what;
        int iRopesTo;
        unsigned uiAttribs;
        bool bPuller, bKnot;
        double friction, lo, hi;
        double wantFriction, wantLo, wantHi;
    };
    // The kind of item is decided before the limits: a puller with friction 0.3 and limits 0.1 to
    // 0.5 ends at 1 for all three values. A knot with friction -1 also ends at 1, while ordinary
    // rope gear with -1 keeps it and loses its limits. Only gear that gets past these rules is
    // clamped, so 0.8 becomes 0.5 and 0.05 becomes 0.1.
    const Case cases[] = {
        {"a knot without friction", ROPESTYLE_ROUND, 0, false, true, -1, -1, -1, 1, 1, 1},
        {"a puller", ROPESTYLE_ROUND, 0, true, false, 0.3, 0.1, 0.5, 1, 1, 1},
        {"end-only gear", ROPESTYLE_ROUND, RCA_END_OF_ROPE_ONLY, false, false, 0.3, -1, -1, 1, 1, 1},
        {"no rope kind", 0, 0, false, false, 0.3, 0.1, 0.5, -1, -1, -1},
        {"above the highest", ROPESTYLE_ROUND, 0, false, false, 0.8, 0.1, 0.5, 0.5, 0.1, 0.5},
        {"below the lowest", ROPESTYLE_ROUND, 0, false, false, 0.05, 0.1, 0.5, 0.1, 0.1, 0.5},
        {"no friction drops the limits", ROPESTYLE_ROUND, 0, false, false, -1, 0.1, 0.5, -1, -1, -1},
        {"no limits keep the friction", ROPESTYLE_ROUND, 0, false, false, 0.3, -1, -1, 0.3, -1, -1},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        CTool* t = world.Add();
        t->m_iRopesTo = c.iRopesTo;
        t->m_uiRopeAttribs = c.uiAttribs;
        t->m_bIsPuller = c.bPuller;
        t->m_bIsKnot = c.bKnot;
        t->m_dFriction = c.friction;
        t->m_dMinimumFriction = c.lo;
        t->m_dMaximumFriction = c.hi;
        t->ClampFriction();
        // Exact comparison of doubles works here because each wanted value is a constant or one of
        // the inputs, not the result of arithmetic.
        EXPECT_EQ(t->m_dFriction, c.wantFriction) << c.what;
        EXPECT_EQ(t->m_dMinimumFriction, c.wantLo) << c.what;
        EXPECT_EQ(t->m_dMaximumFriction, c.wantHi) << c.what;
    }
}

TEST(ToolSetters, WeightAppliesToItemsThatHangInTheSystem)
{
    struct Case
    {
        const char* what;
        void (*prepare)(CTool&);
        bool bWeight;
    };
    // Taking rope or having a defined linkspot for rigging gear is enough for a weight. The last
    // three rows keep the rope kind that passes in the first row, so the puller, anchor or locked
    // flag alone turns the answer to false.
    const Case cases[] = {
        {"an item that takes rope", [](CTool& t) { t.m_iRopesTo = ROPESTYLE_ROUND; }, true},
        {"gear with a rigging linkspot",
         [](CTool& t) {
             t.m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
             t.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_RIGGING_GEAR;
         },
         true},
        {"gear that links only to hose",
         [](CTool& t) {
             t.m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
             t.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
         },
         false},
        {"no ropes and no linkspots", [](CTool&) {}, false},
        {"a puller", [](CTool& t) { t.m_iRopesTo = ROPESTYLE_ROUND, t.m_bIsPuller = true; }, false},
        {"an anchor", [](CTool& t) { t.m_iRopesTo = ROPESTYLE_ROUND, t.m_bIsAnchor = true; }, false},
        {"a locked item", [](CTool& t) { t.m_iRopesTo = ROPESTYLE_ROUND, t.m_bLocked = true; }, false},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        CTool* t = world.Add();
        c.prepare(*t);
        EXPECT_EQ(t->CanHaveWeight(), c.bWeight) << c.what;
    }
}

}
