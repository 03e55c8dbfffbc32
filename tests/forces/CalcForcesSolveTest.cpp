// Whole tests of small systems built by hand: they solve to the tensions statics gives, keep them
// under another drawing order, a mirror image and heavier loads, and give up on systems that
// cannot balance.
#include "forces/SolverTestWorld.h"

#include <gtest/gtest.h>

#include "platform/KeyQueue.h"

#include <algorithm>
#include <functional>

using kvtest::SolverTestWorld;

namespace {

// How a system is drawn: mirrored left to right about x = 500, weights multiplied, and the gear
// added in reverse order.
struct Variant
{
    bool bMirror = false;
    double dWeightFactor = 1;
    bool bReversed = false;
    bool bFriction = false;
};

struct SystemWorld : SolverTestWorld
{
    explicit SystemWorld(Variant v) : variant(v) {}
    CTool* G(const wxString& sName, double x, double y, double dWeight = 0, bool bAnchor = false)
    {
        return Gear(sName, variant.bMirror ? 1000 - x : x, y, dWeight * variant.dWeightFactor, bAnchor);
    }
    // Runs one vertical test as a calculation does.
    bool Solve(bool bFriction = false)
    {
        frame.m_bEnableFriction = bFriction || variant.bFriction;
        calc = std::make_unique<CCalcForces>(&doc, false);
        calc->ClearAllForces(true);
        calc->InitPrecision();
        return calc->RunTest("Plain V");
    }
    Variant variant;
    std::unique_ptr<CCalcForces> calc;
};

// A load of 1000 N hanging on one rope from an anchor.
std::vector<double> Hang(SystemWorld& w)
{
    CTool* pA = w.G("anchor", 300, 100, 0, true);
    CTool* pL = w.G("load", 300, 400, 1000);
    CRope* pRope = w.Rope({pA, pL});
    EXPECT_TRUE(w.Solve());
    return {SolverTestWorld::T(pRope, 0)};
}

// A load held by a descender at the anchor that grips fully: it holds the whole difference, so
// the brake side carries nothing.
std::vector<double> Lower(SystemWorld& w)
{
    CTool* pD = w.G("descender", 300, 100, 0, true);
    CTool* pL = w.G("load", 300, 400, 1000);
    CTool* pTail = w.G("brake hand", 350, 300, 0, true);
    pD->m_bIsDescendingDevice = true;
    pD->m_dFriction = 1.0;
    CRope* pRope = w.Rope({pL, pD, pTail});
    EXPECT_TRUE(w.Solve());
    return {SolverTestWorld::T(pRope, 0), SolverTestWorld::T(pRope, 1)};
}

// 2:1: the load on a pulley that hangs in a rope from an anchor to the haul.
std::vector<double> Haul2to1(SystemWorld& w)
{
    CTool* pA = w.G("anchor", 250, 100, 0, true);
    CTool* pP = w.G("pulley", 300, 400, 1000);
    CTool* pH = w.G("haul", 350, 100, 0, true);
    CRope* pRope = w.Rope({pA, pP, pH});
    EXPECT_TRUE(w.Solve());
    return {SolverTestWorld::T(pRope, 0), SolverTestWorld::T(pRope, 1)};
}

// 3:1 Z-rig: the load on the rope's end, a grab on the load side linked to a travelling pulley,
// an anchored pulley above, and the haul.
std::vector<double> ZRig(SystemWorld& w)
{
    CTool* pL = w.G("load", 300, 500, 1000);
    CTool* pGrab = w.G("rope grab", 300, 350);
    CTool* pP1 = w.G("anchored pulley", 300, 100, 0, true);
    CTool* pP2 = w.G("travelling pulley", 330, 350);
    CTool* pH = w.G("haul", 360, 100, 0, true);
    pGrab->m_dFriction = pGrab->m_dMinimumFriction = pGrab->m_dMaximumFriction = 1.0;
    SolverTestWorld::Join(pGrab, pP2);
    CRope* pRope = w.Rope({pL, pGrab, pP1, pP2, pH});
    EXPECT_TRUE(w.Solve());
    return {SolverTestWorld::T(pRope, 0), SolverTestWorld::T(pRope, 1), SolverTestWorld::T(pRope, 2),
            SolverTestWorld::T(pRope, 3)};
}

struct SystemCase
{
    const char* sName;
    std::function<std::vector<double>(SystemWorld&)> build;
    std::vector<double> expected;
};

const SystemCase kSystems[] = {
    {"hang", Hang, {1000}},
    {"lower", Lower, {1000, 0}},
    {"2:1", Haul2to1, {500, 500}},
    {"3:1", ZRig, {1000, 1000.0 / 3, 1000.0 / 3, 1000.0 / 3}},
};

void ExpectTensions(const SystemCase& c, const std::vector<double>& got, double dFactor, const char* sVariant)
{
    ASSERT_EQ(got.size(), c.expected.size()) << c.sName;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i] * dFactor, c.expected[i] * dFactor * 1e-3 + 1e-9)
            << c.sName << " " << sVariant << " segment " << i;
}

TEST(CalcForcesSolve, SystemsHoldTheirLoadsWithStaticsTensions)
{
    for (const SystemCase& c : kSystems)
    for (bool bFriction : {false, true})
    {
        // Gear without a friction of its own holds nothing, whether friction is on or off.
        SystemWorld w({false, 1, false, bFriction});
        ExpectTensions(c, c.build(w), 1, bFriction ? "friction on" : "friction off");
        for (const auto& m : w.messages.shown)
            ADD_FAILURE() << c.sName << ": " << m.text;
        EXPECT_EQ(w.TakeAssertions(), 0) << c.sName;
        EXPECT_GT(w.calc->m_iTotalIterations, 0);
        EXPECT_EQ(w.calc->m_iTestCount, 1);
    }
}

TEST(CalcForcesSolve, MirrorAndHeavierLoadsGiveTheSameTensions)
{
    for (const SystemCase& c : kSystems)
    {
        SystemWorld mirrored({true, 1, false});
        ExpectTensions(c, c.build(mirrored), 1, "mirrored");
        SystemWorld heavy({false, 1000, false});
        ExpectTensions(c, c.build(heavy), 1000, "x1000");
    }
}

TEST(CalcForcesSolve, DrawingOrderDoesNotChangeTheTensions)
{
    for (const SystemCase& c : kSystems)
    {
        SystemWorld w({});
        c.build(w);
        // Reverse the drawing order and solve the same system again.
        for (int i = 0, j = w.doc.GetToolCount() - 1; i < j; ++i, --j)
            w.doc.SwapTools(i, j);
        ASSERT_TRUE(w.Solve()) << c.sName;
        std::vector<double> got;
        for (CTool* p : w.doc.GetTools())
            if (CRope* pRope = dynamic_cast<CRope*>(p))
                for (int i = 0; i + 1 < pRope->m_iToolsOnRope; ++i)
                    got.push_back(SolverTestWorld::T(pRope, i));
        ExpectTensions(c, got, 1, "reversed");
    }
}

TEST(CalcForcesSolve, FrictionAtTheAnchoredPulleyShiftsTheHaul)
{
    // With friction on, a 2:1 whose anchor end runs over a pulley of 10 % friction: the haul side
    // may differ from the anchor side by at most that share.
    SystemWorld w({});
    CTool* pA = w.G("anchor", 200, 100, 0, true);
    CTool* pP = w.G("pulley", 250, 400, 1000);
    CTool* pH = w.G("haul", 300, 100, 0, true);
    pP->m_dFriction = 0.1;
    CRope* pRope = w.Rope({pA, pP, pH});
    ASSERT_TRUE(w.Solve(true));
    const double t0 = SolverTestWorld::T(pRope, 0);
    const double t1 = SolverTestWorld::T(pRope, 1);
    EXPECT_NEAR(t0 + t1, 1000, 1);
    EXPECT_LE(std::fabs(t0 - t1), 0.1 * std::max(t0, t1) + 1e-6);
}

TEST(CalcForcesSolve, AnUnheldLoadGivesUp)
{
    // A load between two free items with nothing anchored: the tension grows without bound and
    // the convergence check ends the test.
    SystemWorld w({});
    CTool* pA = w.G("loose", 300, 100);
    CTool* pL = w.G("load", 300, 400, 1000);
    w.Rope({pA, pL});
    EXPECT_FALSE(w.Solve());
    EXPECT_FALSE(w.calc->m_bTestingAborted);
    const int n = w.doc.GetToolCount();
    EXPECT_GT(w.calc->m_iConvergenceFailures, 7 * n);
    EXPECT_EQ(pL->m_iMoveDirection, 'D');
    EXPECT_EQ(w.calc->m_dMinConvergenceNF, CCalcForces::LARGEST_FORCE);
}

TEST(CalcForcesSolve, ATypedCharacterAnsweredYesCancels)
{
    SystemWorld w({});
    CTool* pA = w.G("loose", 300, 100);
    CTool* pL = w.G("load", 300, 400, 1000);
    w.Rope({pA, pL});
    KvQueueKeyMessage({true, L'q', 0});
    w.messages.answers = {IDYES};
    EXPECT_FALSE(w.Solve());
    EXPECT_TRUE(w.calc->m_bTestingAborted);
    EXPECT_EQ(w.calc->m_iTotalIterations, 1);
    EXPECT_TRUE(w.Shown("Cancel calculations?"));
}

}

namespace {

TEST(CalcForcesConvergence, MovingAverageFirstThenTheSmallestSeen)
{
    // Three items, so the moving average decides up to iteration 21.
    struct
    {
        int iIteration;
        double dLastMA;
        double dMin;
        double dTension;   // the load weighs 100 N: SNF = |100 - T|
        int iStatus;
        double dNewMin;
    } cases[] = {
        {0, 0, CCalcForces::LARGEST_FORCE, 60, -1, CCalcForces::LARGEST_FORCE},   // first after clearing
        {5, 100, CCalcForces::LARGEST_FORCE, 60, 1, CCalcForces::LARGEST_FORCE},  // 40 < 70 - 0.004
        {5, 40, CCalcForces::LARGEST_FORCE, 60, -1, CCalcForces::LARGEST_FORCE},  // 40 is not below 40
        {5, 10, CCalcForces::LARGEST_FORCE, 100, 1, CCalcForces::LARGEST_FORCE},  // 0 after a positive MA
        {5, 0, CCalcForces::LARGEST_FORCE, 100, -1, CCalcForces::LARGEST_FORCE},  // 0 after 0
        {21, 100, CCalcForces::LARGEST_FORCE, 60, 1, 40},                         // the minimum starts here
        {22, 0, 50, 60, 1, 40},                                                   // the minimum test
        {22, 1000, 40, 60, -1, 40},
    };
    for (const auto& c : cases)
    {
        SolverTestWorld w;
        CTool* pA = w.Gear("anchor", 100, 100, 0, true);
        CTool* pL = w.Gear("load", 100, 300, 100);
        CRope* pRope = w.Rope({pA, pL});
        pRope->m_aRopeConnection[0].m_dTension = c.dTension;
        CCalcForces calc(&w.doc, false);
        calc.m_iIteration = c.iIteration;
        calc.m_dNetForceMovingAverage = c.dLastMA;
        calc.m_dMinConvergenceNF = c.dMin;
        EXPECT_EQ(calc.CheckForConvergence(3), c.iStatus) << c.iIteration << " " << c.dLastMA;
        EXPECT_DOUBLE_EQ(calc.m_dSystemNetForce, std::fabs(100 - c.dTension));
        EXPECT_DOUBLE_EQ(calc.m_dNetForceMovingAverage, 0.5 * calc.m_dSystemNetForce + 0.5 * c.dLastMA);
        EXPECT_EQ(calc.m_dMinConvergenceNF, c.dNewMin) << c.iIteration;
    }
}

}
