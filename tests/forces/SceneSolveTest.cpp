// Whole calculations of systems built from scene texts with the starter gear: the tensions
// statics gives, with friction on and off, the same tensions whatever the drawing order, a mirror
// image or heavier loads, and the report of a system that cannot balance.
#include "document/DocTestWorld.h"

#include "support/ServiceRecorders.h"
#include "forces/CalcForces.h"
#include "forces/DocumentFigures.h"
#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using kvtest::DocTestWorld;

namespace {

wxString SceneFile(const char* sName)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/" + sName, "rb");
    wxString sText;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&sText)) << sName;
    return sText;
}

// A load hanging from an anchor on one rope tied at both ends.
const char* const kHang = "gear anchor QPX-Anchor.kqd 300 60\n"
                          "gear biner-top QPX-Carabiner.kqd 300 140\n"
                          "gear top-knot QPX-Figure-Eight-Loop.kqd 300 220 rotation=180\n"
                          "link biner-top anchor\nlink top-knot biner-top\n"
                          "gear load QPX-Load.kqd 300 640 weight=1000N\n"
                          "gear biner-load QPX-Carabiner.kqd 300 560\n"
                          "gear tie-in QPX-Figure-Eight-Loop.kqd 300 480\n"
                          "link biner-load load\nlink tie-in biner-load\n"
                          "rope main tie-in top-knot\n";

// A load lowered over a pulley at the anchor by a hand below it.
const char* const kPlainLower = "gear anchor QPX-Anchor.kqd 300 60\n"
                                "gear biner-top QPX-Carabiner.kqd 300 140\n"
                                "gear pulley QPX-Pulley.kqd 300 230 friction=0\n"
                                "link biner-top anchor\nlink pulley biner-top\n"
                                "gear load QPX-Load.kqd 260 700 weight=1000N\n"
                                "gear biner-load QPX-Carabiner.kqd 260 620\n"
                                "gear tie-in QPX-Figure-Eight-Loop.kqd 260 540\n"
                                "link biner-load load\nlink tie-in biner-load\n"
                                "gear hand QPX-Hand-Winch.kqd 420 600 puller=releasing\n"
                                "rope main tie-in pulley hand\n";

// The same lowered over a carabiner, which holds half the larger tension while friction counts.
const char* const kCarabinerLower = "gear anchor QPX-Anchor.kqd 300 60\n"
                                    "gear biner-top QPX-Carabiner.kqd 300 140\n"
                                    "gear redirect QPX-Carabiner.kqd 300 240\n"
                                    "link biner-top anchor\nlink redirect biner-top\n"
                                    "gear load QPX-Load.kqd 280 700 weight=1000N\n"
                                    "gear biner-load QPX-Carabiner.kqd 280 620\n"
                                    "gear tie-in QPX-Figure-Eight-Loop.kqd 280 540\n"
                                    "link biner-load load\nlink tie-in biner-load\n"
                                    "gear hand QPX-Hand-Winch.kqd 420 600 puller=releasing\n"
                                    "rope main tie-in redirect hand\n";

// The 2:1 haul with a pulley that holds a tenth of the larger tension.
wxString Haul2to1WithFriction()
{
    wxString s = SceneFile("haul-2to1.txt");
    s.Replace("friction=0", "friction=0.1");
    return s;
}

// The same scene mirrored left to right about x = 500, or with every weight multiplied. A puller
// made to hold more than its usual largest pull may pull up to 40 kN.
wxString Variant(const wxString& sScene, bool bMirror, double dFactor)
{
    wxString sOut;
    for (const wxString& sLine : wxSplit(sScene, '\n', '\0'))
    {
        wxArrayString words;
        for (const wxString& w : wxSplit(sLine, ' ', '\0'))
            if (!w.empty())
                words.push_back(w);
        if (words.size() < 5 || words[0] != "gear")
        {
            sOut += sLine + "\n";
            continue;
        }
        double x = 0;
        words[3].ToCDouble(&x);
        if (bMirror)
            words[3] = wxString::Format("%g", 1000 - x);
        bool bWeight = false;
        for (wxString& w : words)
            if (w.StartsWith("weight="))
            {
                double d = 0;
                w.Mid(7).BeforeLast('N').ToCDouble(&d);
                w = wxString::Format("weight=%.6fN", d * dFactor);
                bWeight = true;
            }
        if (!bWeight && words[2] == "QPX-Load.kqd")
            words.push_back(wxString::Format("weight=%.6fN", 981.0 * dFactor));
        if (dFactor > 1 && sLine.Contains("puller="))
            words.push_back("maxforce=40kN");
        sOut += wxJoin(words, ' ', '\0') + "\n";
    }
    return sOut;
}

struct SceneWorld : DocTestWorld
{
    bool Build(const wxString& sScene)
    {
        builder = std::make_unique<CSceneBuilder>(doc, std::vector<wxString>{GetStarterGearFolder()});
        const bool bOk = builder->BuildText(sScene);
        EXPECT_TRUE(bOk) << builder->GetError();
        return bOk;
    }
    // One whole calculation as the Calculate Forces command runs it.
    bool Calculate(bool bFriction)
    {
        frame.m_bEnableFriction = bFriction;
        calc = std::make_unique<CCalcForces>(&doc, false);
        // A slow build must not meet the time question, which would end the calculation.
        calc->m_iMaxSeconds = 600;
        calc->CalculateForces();
        return calc->m_bSolved;
    }
    std::vector<double> Tensions(const char* sRope = "main")
    {
        std::vector<double> v;
        const CRope* pRope = builder->FindRope(sRope);
        for (int i = 0; pRope && i + 1 < pRope->m_iToolsOnRope; ++i)
            v.push_back(pRope->m_aRopeConnection[i].m_dTension);
        return v;
    }
    std::unique_ptr<CSceneBuilder> builder;
    std::unique_ptr<CCalcForces> calc;
};

struct SystemCase
{
    const char* sName;
    std::function<wxString()> scene;
    // The tensions of the main rope, from its first item on, with friction off and on.
    std::vector<double> off;
    std::vector<double> on;
    // A system with a puller runs the stage with the puller at its limit first, which cannot
    // hold the load still, then the plain test, then three tweaks: one whose puller force is
    // recorded and one that finds it again in each of the two phases.
    int iTests = 5;
};

const double kThird = 1000.0 / 3;
// The descender holds four fifths of the load side; the releasing hand the rest.
const std::vector<double> kDescenderLower = {981, 981 * 0.2};

const SystemCase kSystems[] = {
    {"hang", [] { return wxString(kHang); }, {1000}, {1000}, 1},
    {"plain lower", [] { return wxString(kPlainLower); }, {1000, 1000}, {1000, 1000}},
    {"carabiner lower", [] { return wxString(kCarabinerLower); }, {1000, 1000}, {1000, 500}},
    {"descender lower", [] { return SceneFile("lower-1to1.txt"); }, kDescenderLower, kDescenderLower},
    {"2:1", [] { return SceneFile("haul-2to1.txt"); }, {500, 500}, {500, 500}},
    {"3:1 Z-rig", [] { return SceneFile("haul-3to1-z.txt"); }, {1000, kThird, kThird, kThird},
     {1000, kThird, kThird, kThird}},
    // The hand pulls the load up: the pulley holds a tenth of the haul's tension against it, so
    // the haul takes the load over 1.9.
    {"2:1 pulley friction", Haul2to1WithFriction, {500, 500}, {1000 * 0.9 / 1.9, 1000 / 1.9}},
};

void ExpectTensions(const std::vector<double>& got, const std::vector<double>& expected, double dFactor,
                    const std::string& sWhat)
{
    ASSERT_EQ(got.size(), expected.size()) << sWhat;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i] * dFactor, expected[i] * dFactor * 1e-3) << sWhat << " segment " << i;
}

TEST(SceneSolve, SystemsHoldTheirLoadsWithStaticsTensions)
{
    for (const SystemCase& c : kSystems)
        for (bool bFriction : {false, true})
        {
            const std::string sWhat = std::string(c.sName) + (bFriction ? ", friction on" : ", friction off");
            SceneWorld w;
            ASSERT_TRUE(w.Build(c.scene())) << sWhat;
            EXPECT_TRUE(w.Calculate(bFriction)) << sWhat;
            ExpectTensions(w.Tensions(), bFriction ? c.on : c.off, 1, sWhat);
            for (const auto& m : w.messages.shown)
                ADD_FAILURE() << sWhat << ": " << m.text;
            EXPECT_EQ(w.TakeAssertions(), 0) << sWhat;
            EXPECT_EQ(w.calc->m_iTestCount, c.iTests) << sWhat;
            EXPECT_TRUE(w.doc.m_bForcesCalculated) << sWhat;
        }
}

TEST(SceneSolve, TheHaulHoldsItsShareOfTheLoad)
{
    // Ideal pulleys, friction off: the mechanical advantage is the pulley count.
    const struct
    {
        const char* file;
        double dHaul;
        double dAdvantage;
        const char* sAdvantage;
    } cases[] = {{"haul-2to1.txt", 500, 2.0, "2:1 Ratio"}, {"haul-3to1-z.txt", kThird, 3.0, "3:1 Ratio"}};
    for (const auto& c : cases)
    {
        SceneWorld w;
        ASSERT_TRUE(w.Build(SceneFile(c.file)));
        ASSERT_TRUE(w.Calculate(false));
        EXPECT_NEAR(w.Tensions().back(), c.dHaul, c.dHaul * 1e-3) << c.file;
        // The hand above is pulled down by what its segment carries.
        double dUp = 0;
        double dDown = 0;
        w.calc->GetNetForce(w.builder->Find("hand"), &dUp, &dDown);
        EXPECT_NEAR(dDown, c.dHaul, c.dHaul * 1e-3) << c.file;
        const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
        EXPECT_TRUE(f.m_bHasMechanicalAdvantage) << c.file;
        EXPECT_DOUBLE_EQ(f.m_dMechanicalAdvantage, c.dAdvantage) << c.file;
        EXPECT_EQ(f.m_sMechanicalAdvantage, c.sAdvantage) << c.file;
    }
}

// With rope angles the gear slides sideways until it hangs balanced; the hauling strands then
// share the load by their slants.
TEST(SceneSolve, TheScenesSolveWithRopeAngles)
{
    const struct
    {
        const char* file;
        int iFirstHaulStrand;   // the strands from here on share the load equally
        double dLoad;
    } cases[] = {{"haul-2to1.txt", 0, 1000}, {"haul-3to1-z.txt", 1, 1000}, {"lower-1to1.txt", 0, 981}};
    for (const auto& c : cases)
    {
        SceneWorld w;
        ASSERT_TRUE(w.Build(SceneFile(c.file)));
        w.frame.m_bCalcHorizontalForces = 1;
        EXPECT_TRUE(w.Calculate(false)) << c.file;
        for (const auto& m : w.messages.shown)
            ADD_FAILURE() << c.file << ": " << m.text;
        EXPECT_EQ(w.frame.m_bCalcHorizontalForces, 1);
        // The plain test without and with rope angles after the stage at the puller's limit, then
        // the three tweaks.
        EXPECT_EQ(w.calc->m_iTestCount, 6) << c.file;
        const std::vector<double> t = w.Tensions();
        const CRope* pRope = w.builder->FindRope("main");
        if (std::string(c.file) == "lower-1to1.txt")
        {
            EXPECT_NEAR(t[0], c.dLoad, c.dLoad * 1e-3);
            continue;
        }
        // The hauling strands carry one tension whose upward parts hold the load.
        double dUp = 0;
        for (std::size_t i = c.iFirstHaulStrand; i < t.size(); ++i)
        {
            EXPECT_NEAR(t[i], t.back(), t.back() * 1e-4) << c.file << " segment " << i;
            dUp += std::fabs(std::cos(DegreesToRadians(pRope->GetSegmentAngle(static_cast<int>(i), true))));
        }
        EXPECT_NEAR(t.back() * dUp, c.dLoad, c.dLoad * 1e-3) << c.file;
        if (c.iFirstHaulStrand == 1)
        {
            EXPECT_NEAR(t[0], c.dLoad, c.dLoad * 1e-3) << c.file;
        }
    }
}

TEST(SceneSolve, DrawingOrderMirrorAndHeavierLoadsKeepTheTensions)
{
    for (const SystemCase& c : kSystems)
    {
        SceneWorld base;
        ASSERT_TRUE(base.Build(c.scene()));
        ASSERT_TRUE(base.Calculate(false)) << c.sName;
        const std::vector<double> expected = base.Tensions();
        const double dPrecision = base.calc->m_dPrecisionConstant;

        const auto same = [&](const std::vector<double>& got, double dFactor, const char* sVariant) {
            ASSERT_EQ(got.size(), expected.size()) << c.sName << " " << sVariant;
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], expected[i] * dFactor,
                            std::max(20 * dPrecision * dFactor, expected[i] * dFactor * 2e-4))
                    << c.sName << " " << sVariant << " segment " << i;
        };

        SceneWorld reversed;
        ASSERT_TRUE(reversed.Build(c.scene()));
        for (int i = 0, j = reversed.doc.GetToolCount() - 1; i < j; ++i, --j)
            reversed.doc.SwapTools(i, j);
        ASSERT_TRUE(reversed.Calculate(false)) << c.sName;
        same(reversed.Tensions(), 1, "in reverse drawing order");

        SceneWorld mirrored;
        ASSERT_TRUE(mirrored.Build(Variant(c.scene(), true, 1)));
        ASSERT_TRUE(mirrored.Calculate(false)) << c.sName;
        same(mirrored.Tensions(), 1, "mirrored");

        // A thousand times the weights, from a hundredth to ten times those of the scene: no
        // puller pulls a thousand times the scene's loads.
        SceneWorld light;
        ASSERT_TRUE(light.Build(Variant(c.scene(), false, 0.01)));
        ASSERT_TRUE(light.Calculate(false)) << c.sName;
        same(light.Tensions(), 0.01, "x0.01");
        SceneWorld heavy;
        ASSERT_TRUE(heavy.Build(Variant(c.scene(), false, 10)));
        ASSERT_TRUE(heavy.Calculate(false)) << c.sName;
        same(heavy.Tensions(), 10, "x10");
    }
}

TEST(SceneSolve, AnUnbalancedSystemIsReportedAndGivesUp)
{
    // The rope over the anchored pulley ends on a loose carabiner: nothing holds the load.
    SceneWorld w;
    ASSERT_TRUE(w.Build("gear anchor QPX-Anchor.kqd 300 60\ngear biner QPX-Carabiner.kqd 300 140\n"
                        "gear pulley QPX-Pulley.kqd 300 230\nlink biner anchor\nlink pulley biner\n"
                        "gear load QPX-Load.kqd 260 600\ngear biner-load QPX-Carabiner.kqd 260 520\n"
                        "gear tie-in QPX-Figure-Eight-Loop.kqd 260 440\nlink biner-load load\n"
                        "link tie-in biner-load\ngear loose QPX-Carabiner.kqd 340 400\n"
                        "rope main tie-in pulley loose\n"));
    EXPECT_FALSE(w.Calculate(false));
    const int n = w.doc.GetToolCount();
    EXPECT_EQ(w.calc->m_iTestCount, 1);
    EXPECT_EQ(w.calc->m_iConvergenceFailures, 7 * n + 1);
    EXPECT_LT(w.calc->m_iTotalIterations, 20 * n);
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_EQ(w.messages.shown[0].caption, "Unbalanced Forces");
    EXPECT_TRUE(w.messages.shown[0].text.EndsWith("It appears that:\nLoad weighing 221 lb will move down."))
        << w.messages.shown[0].text;
    EXPECT_TRUE(w.builder->Find("load")->m_bSelected);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
    EXPECT_EQ(w.frame.m_bCalculatingForces, 0);
}

// The pulling hand's stage raises the haul's tension and solves again until the hand's force
// comes back the same: with pulleys of a tenth's friction the hand then pulls the load up, each
// pulley losing a tenth of what runs into it.
TEST(SceneSolve, PullingThroughFrictionTakesTheLoadOverTwoPointSevenOne)
{
    SceneWorld w;
    wxString sScene = SceneFile("haul-3to1-z.txt");
    sScene.Replace("friction=0", "friction=0.1");
    ASSERT_TRUE(w.Build(sScene));
    ASSERT_TRUE(w.Calculate(true));
    EXPECT_TRUE(w.messages.shown.empty());
    const std::vector<double> t = w.Tensions();
    ASSERT_EQ(t.size(), 4u);
    const double dHaul = t[3];
    EXPECT_NEAR(dHaul, 1000 / 2.71, 1000 / 2.71 * 5e-3);
    EXPECT_NEAR(t[2], 0.9 * dHaul, dHaul * 5e-3);
    EXPECT_NEAR(t[1], 0.81 * dHaul, dHaul * 5e-3);
    const CDocumentFigures f = GetDocumentFigures(&w.doc, &w.frame);
    EXPECT_TRUE(f.m_bHasMechanicalAdvantage);
    EXPECT_DOUBLE_EQ(f.m_dMechanicalAdvantage, 2.7);
}

// The status bar's progress runs once per iteration between one start and one end, and the
// status text is cleared as the run begins and after its tests.
struct ProgressRequests : kvtest::CFrameRequestsRecorder
{
    void StartProgress(int iRange) override { events.push_back(wxString::Format("start %d", iRange)); }
    void StepProgress(int iPosition) override { events.push_back(wxString::Format("step %d", iPosition)); }
    void EndProgress() override { events.push_back("end"); }
    void ClearStatusBarText(bool bEndHold) override { events.push_back(bEndHold ? "clear hold" : "clear"); }
    std::vector<wxString> events;
};

TEST(SceneSolve, ProgressStepsOncePerIteration)
{
    SceneWorld w;
    ASSERT_TRUE(w.Build(SceneFile("haul-2to1.txt")));
    kvtest::CWorldFrame frame;
    frame.SetActiveDocument(&w.doc);
    frame.SetActiveView(&w.view);
    kvtest::CWorldFrameScope scope(&frame);
    ProgressRequests requests;
    requests.pDoc = &w.doc;
    requests.pView = &w.view;
    CScopedFrameRequests installed(&requests);
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    ASSERT_TRUE(calc.m_bSolved);
    std::vector<wxString> expected = {"start 0", "clear"};
    for (int i = 0; i < calc.m_iTotalIterations; ++i)
        expected.push_back("step 0");
    expected.push_back("clear");
    expected.push_back("end");
    EXPECT_EQ(requests.events, expected);
}

// Inside the debug window every pass explains itself; outside it nothing is written.
TEST(SceneSolve, DebugLinesOnlyInsideTheWindow)
{
    SceneWorld w;
    ASSERT_TRUE(w.Build(SceneFile("haul-2to1.txt")));
    CCalcForces calc(&w.doc, false);
    calc.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    calc.m_bDebugText = true;
    calc.m_iDebugStartIteration = 2;
    calc.m_iDebugStopIteration = 2;
    calc.ClearAllForces(true);
    calc.InitPrecision();
    ASSERT_TRUE(calc.RunTest("Plain V"));
    const wxString& sText = calc.m_pDebugFile->GetText();
    for (const char* sLine : {
             "Balance Rope Segments All (Test #1, It #1, Total Its 2)",
             "Balancing Rope #0 (",
             "  Balancing Segs 0 with 1\r\n",
             "      Rope seg tensions are identical (",
             "Balance Gear To Gear All (Test #1, It #1, Total Its 2)",
             "  Skipping balancing of (non-pulling) anchor\r\n",
             "  Mass          = 1000.00000000 \r\n",
             "Distribute Gear To Gear Load",
             "Balance Gear To Ropes All (Test #1, It #1, Total Its 2)",
             "  Skipping balancing: gear is anchored and can't pull\r\n",
             "    Group forces:\r\n",
             "        H forces are disabled. Using V and H dumb modes.\r\n",
             "  Flagging members of this group as distributed:\r\n",
             "Checking for Convergence (Test #1, It #1, Total Its 2)",
             "Using SNF moving average convergence test\r\n",
             "*** NET FORCE DETAILS *** \r\n",
         })
        EXPECT_TRUE(sText.Contains(sLine)) << sLine;
    // Only the second iteration wrote.
    EXPECT_FALSE(sText.Contains("Total Its 1)"));
    EXPECT_FALSE(sText.Contains("Total Its 3)"));
}

TEST(SceneSolve, TheUnbalancedReportClearsTheStatusText)
{
    SceneWorld w;
    ASSERT_TRUE(w.Build("gear anchor QPX-Anchor.kqd 300 60\ngear biner QPX-Carabiner.kqd 300 140\n"
                        "gear pulley QPX-Pulley.kqd 300 230\nlink biner anchor\nlink pulley biner\n"
                        "gear load QPX-Load.kqd 260 600\ngear biner-load QPX-Carabiner.kqd 260 520\n"
                        "gear tie-in QPX-Figure-Eight-Loop.kqd 260 440\nlink biner-load load\n"
                        "link tie-in biner-load\ngear loose QPX-Carabiner.kqd 340 400\n"
                        "rope main tie-in pulley loose\n"));
    kvtest::CWorldFrame frame;
    frame.SetActiveDocument(&w.doc);
    frame.SetActiveView(&w.view);
    kvtest::CWorldFrameScope scope(&frame);
    ProgressRequests requests;
    requests.pDoc = &w.doc;
    requests.pView = &w.view;
    CScopedFrameRequests installed(&requests);
    CCalcForces calc(&w.doc, false);
    calc.CalculateForces();
    ASSERT_FALSE(calc.m_bSolved);
    // Cleared as the run starts, after the tests, by the report, and the progress ends.
    std::vector<wxString> tail(requests.events.end() - 4, requests.events.end());
    EXPECT_EQ(tail, (std::vector<wxString>{"step 0", "clear", "clear", "end"}));
}

}
