// The status figures of calculated systems: the mechanical advantage of pulley systems, the
// lowest safety factor over items and rope segments, the largest force, and their texts.
#include "forces/DocumentFigures.h"

#include "forces/SolverTestWorld.h"
#include "foundation/ToskerMath.h"

#include <gtest/gtest.h>

using kvtest::SolverTestWorld;

namespace {

struct FiguresWorld : SolverTestWorld
{
    // The haul is the one puller: an anchored hand on the rope's end.
    CTool* Haul(double x, double y)
    {
        CTool* p = Gear("haul", x, y, 0, true);
        p->m_bIsPuller = true;
        p->m_iPullerMovement = PULLER_PULLING;
        return p;
    }
    CTool* Find(const wxString& sName)
    {
        for (CTool* p : doc.GetTools())
            if (p->m_sName == sName)
                return p;
        ADD_FAILURE() << sName;
        return nullptr;
    }
    bool Calculate()
    {
        CCalcForces calc(&doc, false);
        calc.CalculateForces();
        return calc.m_bSolved;
    }
};

// 2:1: the load on a pulley in a rope from an anchor to the haul.
CRope* Build2to1(FiguresWorld& w)
{
    CTool* pA = w.Gear("anchor", 250, 100, 0, true);
    CTool* pP = w.Gear("pulley", 300, 400, 1000);
    CTool* pH = w.Haul(350, 100);
    return w.Rope({pA, pP, pH});
}

// 3:1 Z-rig: the load on the rope's end, a grab linked to a travelling pulley, an anchored pulley
// above, and the haul.
CRope* Build3to1(FiguresWorld& w)
{
    CTool* pL = w.Gear("load", 300, 500, 1000);
    CTool* pGrab = w.Gear("rope grab", 300, 350);
    CTool* pP1 = w.Gear("anchored pulley", 300, 100, 0, true);
    // Above the grab, so that their link pulls each toward the other also without rope angles.
    CTool* pP2 = w.Gear("travelling pulley", 330, 320);
    CTool* pH = w.Haul(360, 100);
    pGrab->m_dFriction = pGrab->m_dMinimumFriction = pGrab->m_dMaximumFriction = 1.0;
    SolverTestWorld::Join(pGrab, pP2);
    return w.Rope({pL, pGrab, pP1, pP2, pH});
}

TEST(DocumentFigures, IdealPulleySystemsGiveTheirMechanicalAdvantage)
{
    struct
    {
        const char* sName;
        CRope* (*build)(FiguresWorld&);
        double dRatio;
        const char* sText;
    } cases[] = {
        {"2:1", Build2to1, 2.0, "2:1 Ratio"},
        {"3:1", Build3to1, 3.0, "3:1 Ratio"},
    };
    for (const auto& c : cases)
    {
        FiguresWorld w;
        c.build(w);
        ASSERT_TRUE(w.Calculate()) << c.sName;
        const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
        EXPECT_TRUE(f.m_bUpdate);
        ASSERT_TRUE(f.m_bHasMechanicalAdvantage) << c.sName;
        EXPECT_DOUBLE_EQ(f.m_dMechanicalAdvantage, c.dRatio) << c.sName;
        EXPECT_EQ(f.m_sMechanicalAdvantage, c.sText) << c.sName;
        // The load's own label is the largest force in both.
        EXPECT_NEAR(f.m_dMaximumForce, 1000, 1) << c.sName;
        EXPECT_EQ(f.m_sMaximumForce, CToskerMath::FormatForce(f.m_dMaximumForce, w.frame.m_iForceDisplayUnits, true,
                                                              true));
        for (const auto& m : w.messages.shown)
            ADD_FAILURE() << c.sName << ": " << m.text;
    }
}

TEST(DocumentFigures, NoMechanicalAdvantageWithoutOnePullerALoadAndTheirForces)
{
    enum
    {
        TWO_PULLERS,
        NO_WEIGHT,
        HOLDING,
        PULLER_SHOWS_NOTHING,
    };
    for (int iCase : {TWO_PULLERS, NO_WEIGHT, HOLDING, PULLER_SHOWS_NOTHING})
    {
        FiguresWorld w;
        CTool* pA = w.Gear("anchor", 250, 100, 0, true);
        CTool* pP = w.Gear("pulley", 300, 400, 1000);
        CTool* pH = w.Haul(350, 100);
        w.Rope({pA, pP, pH});
        ASSERT_TRUE(w.Calculate());
        switch (iCase)
        {
        case TWO_PULLERS: pA->m_bIsPuller = true; break;
        case NO_WEIGHT: pP->m_dWeight = 0; break;
        case HOLDING: pH->m_iPullerMovement = PULLER_HOLDING; break;
        case PULLER_SHOWS_NOTHING: pH->m_oDisplayForces.m_bValid = 0; break;
        }
        double dRatio = -1;
        EXPECT_FALSE(GetMechanicalAdvantage(&w.doc, &dRatio)) << iCase;
        EXPECT_EQ(dRatio, -1);
        const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
        EXPECT_TRUE(f.m_bUpdate);
        EXPECT_TRUE(f.m_sMechanicalAdvantage.empty()) << iCase;
        EXPECT_FALSE(f.m_sSafetyFactor.empty()) << iCase;
    }
}

TEST(DocumentFigures, TheLowestSafetyFactorLooksAtEveryRopeSegment)
{
    FiguresWorld w;
    CRope* pRope = Build3to1(w);
    ASSERT_TRUE(w.Calculate());
    // The rope's segment below the grab carries the whole load, the others a third.
    pRope->m_dStrength = 6000;
    pRope->m_iSelectedSegment = 2;
    double dSf = 0;
    ASSERT_TRUE(GetLowestSafetyFactor(&w.doc, &dSf));
    EXPECT_NEAR(dSf, 6.0, 1e-3);
    EXPECT_EQ(pRope->m_iSelectedSegment, 2);
    // A weak item wins over the rope; an item without a strength has no factor at all.
    w.Find("load")->m_dStrength = 4990;
    w.Find("anchored pulley")->m_dStrength = NO_STRENGTH;
    ASSERT_TRUE(GetLowestSafetyFactor(&w.doc, &dSf));
    EXPECT_NEAR(dSf, 4.99, 1e-3);
    const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
    EXPECT_EQ(f.m_sSafetyFactor, "4.9 SF!");
    EXPECT_TRUE(f.m_bBelowWantedSafetyFactor);
}

TEST(DocumentFigures, NothingIsShownBeforeACalculation)
{
    FiguresWorld w;
    Build2to1(w);
    ASSERT_TRUE(w.Calculate());
    w.doc.m_bForcesCalculated = false;
    const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
    EXPECT_TRUE(f.m_bUpdate);
    EXPECT_TRUE(f.m_sMechanicalAdvantage.empty());
    EXPECT_TRUE(f.m_sSafetyFactor.empty());
    EXPECT_TRUE(f.m_sMaximumForce.empty());
    EXPECT_EQ(GetMaximumForce(&w.doc), 0);
    EXPECT_TRUE(GetDocumentFigures(nullptr, nullptr).m_sMaximumForce.empty());
}

TEST(DocumentFigures, SafetyFactorTexts)
{
    struct
    {
        double dValue;
        const char* sText;
    } cases[] = {
        {100.01, "100+ SF"}, {100, "100 SF"}, {12.7, "12 SF"}, {10, "10 SF"},    {9.99, "9.9 SF"},
        {5.0, "5.0 SF"},     {4.99, "4.9 SF!"}, {4.6, "4.6 SF!"}, {0.3, "0.3 SF!"}, {0.05, "0.0 SF!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSafetyFactor(c.dValue, 5.0), c.sText) << c.dValue;
    // A value is tested against the wanted factor unrounded.
    EXPECT_EQ(FormatSafetyFactor(12.7, 12.71), "12 SF!");
}

TEST(DocumentFigures, MechanicalAdvantageTexts)
{
    struct
    {
        double dRatio;
        const char* sText;
    } cases[] = {
        {3.0, "3:1 Ratio"}, {2.46, "2.5:1 Ratio"}, {10.0, "10:1 Ratio"}, {20.04, "20:1 Ratio"}, {0.5, "0.5:1 Ratio"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMechanicalAdvantage(CToskerMath::Round(c.dRatio, 0.1)), c.sText) << c.dRatio;
}

}
