// What the convergence check writes into a debug run's text: the items it counts and skips, the
// figures of a counted item, and which of its two tests decided.
#include "forces/GearMovementTestWorld.h"

#include "foundation/TextFile.h"

#include <gtest/gtest.h>

using kvtest::RealRopeWorld;

namespace {

// One load hangs from an anchor on a single rope, with an unconnected item beside them, so one
// check meets an anchored, an orphaned, a rope and a counted item. Tensions are written by hand
// and no solving runs, so the net force at each check is known in advance.
TEST(StabilityConvergence, DebugLinesNameEveryItemAndTheTestThatDecides)
{
    RealRopeWorld w;
    w.frame.m_bCalcHorizontalForces = 0;
    CTool* pA = w.Gear("anchor", 300, 100, 0, true);
    CTool* pL = w.Gear("load", 300, 400, 1000);
    w.Gear("orphan", 600, 600);
    CRope* pRope = w.Rope({pA, pL});
    CCalcForces& c = w.Solver();
    c.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    c.m_bDebugText = true;
    c.m_iDebugStartIteration = 0;
    c.m_iDebugStopIteration = 1000000;
    // The load weighs 1000 and its one segment lifts 400, so 1000 - 400 = 600 is left over. Upward
    // pull prints as negative, hence -400 in the text.
    pRope->m_aRopeConnection[0].m_dTension = 400;

    const int n = w.doc.GetToolCount();
    EXPECT_EQ(c.CheckForConvergence(n), -1) << "the first check never converges from a moving average of 0";
    const wxString s = c.m_pDebugFile->GetText();
    for (const char* sLine : {"  Getting Tool #0 \"anchor\"'s NF\r\n    Skipping anchored tool\r\n",
                              "  Getting Tool #2 \"orphan\"'s NF\r\n    Skipping orphaned tool\r\n",
                              "    Skipping rope/webbing\r\n",
                              "    Up Gear  =0.00000000, Up Rope  =-400.00000000\r\n",
                              "    Mass     =1000.00000000\r\n",
                              "    Net Force=600.00000000\r\n",
                              "  SNF =600.00000000\r\n    Last MA  =0.00000000\r\n    New MA   =300.00000000\r\n",
                              "Using SNF moving average convergence test\r\n",
                              "    Not Converging\r\n"})
        EXPECT_TRUE(s.Contains(sLine)) << sLine << "\n" << s;
    EXPECT_FALSE(s.Contains("Recording new minimum"));

    // From 7 x n on the smallest net force is kept, and after that it decides.
    c.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    // The tension is still 400, so the minimum recorded here is 600.
    c.m_iIteration = 7 * n;
    c.CheckForConvergence(n);
    EXPECT_TRUE(c.m_pDebugFile->GetText().Contains("  Recording new minimum"));
    c.m_iIteration = 7 * n + 1;
    // 1000 - 500 leaves 500, under the recorded 600, so the minimum test reports convergence with
    // 1.
    pRope->m_aRopeConnection[0].m_dTension = 500;
    EXPECT_EQ(c.CheckForConvergence(n), 1);
    const wxString sMin = c.m_pDebugFile->GetText();
    EXPECT_TRUE(sMin.Contains("Using SNF min convergence test\r\n")) << sMin;
    EXPECT_TRUE(sMin.Contains("  Min NF Seen 600.000000000000000\r\n")) << sMin;
    EXPECT_TRUE(sMin.Contains("  Converging (SNF < MinNFSeen-MinNFDiff)\r\n")) << sMin;
}

}
