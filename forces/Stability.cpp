// Whether a solution with a puller holds: the system solved with the puller's segment at the
// puller's maximum, and the solved system disturbed by shifting the puller's tension and solved
// again until the puller's force comes back to where it was.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverMessages.h"
#include "forces/SolverRopeAccess.h"
#include "forces/SolverWindows.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>

namespace
{

// The set-up notes go into a debug text whatever the window of iterations.
void Note(CCalcForces& calc, const wxString& sLine)
{
    if (calc.m_bDebugText && calc.m_pDebugFile)
        calc.m_pDebugFile->AddLine(sLine);
}

wxString TestName(const CCalcForces& calc, const char* sStage)
{
    return wxString::Format("%s %s", sStage, calc.IsHorizontal() ? "V&H" : "V");
}

} // namespace

void CCalcForces::InitStabilityTesting(bool bWarn)
{
    if (!m_bCheckStability)
    {
        SOLVER_DEBUG_LINE("Stability testing is disabled.");
        return;
    }
    // Cleared first so that the returns below leave testing off; only the last lines of this
    // method turn it on.
    m_bStabilityTesting = false;
    if (!m_pDoc)
        return;
    const int iPullers = m_pDoc->GetPullerCount();
    if (iPullers == 0)
    {
        Note(*this, "No Pullers. No stability testing.");
        return;
    }
    if (iPullers > 1)
    {
        Note(*this, "Stability testing ignored (wrong Puller count)");
        // Without bWarn the selection, repaint and message are skipped, but the outcome is the
        // same: several pullers mean no stability testing.
        if (!bWarn)
            return;
        m_pDoc->SelectAllTools(false, false);
        // Pullers that merely hold stay unselected, so the selection shows just the items that
        // pull or release.
        for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
            if (CTool* pTool = m_pDoc->GetTool(i); pTool && pTool->m_bIsPuller && pTool->m_iPullerMovement != PULLER_HOLDING)
                pTool->SetSelected(true);
        if (m_pOptions)
            GetFrameRequests().RefreshPropertiesPane();
        // The warning shows over the pullers drawn selected.
        m_pDoc->SetModifiedFlag(true);
        GetSolverWindows().RepaintWorkspaceNow();
        const CTimerHold hold(m_Timer);
        ShowSolverHelpMessage("Calculation Warning",
                              wxString::Format("Only one item can pull or release rope (this system has %d). These "
                                               "items will be treated as anchors.\n\nClick the Help button for details.",
                                               iPullers),
                              "forces_troubleshooting_one_puller.php");
        return;
    }

    // Stays set even when a check below declines the testing, so the puller maximum methods still
    // work on this item.
    m_pPullingTool = m_pDoc->GetFirstPuller();
    if (!m_pPullingTool)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    CTool& puller = *m_pPullingTool;
    if (puller.GetRopeCount(true) != 1)
    {
        Note(*this, "Stability testing ignored (not roped)");
        return;
    }
    // Fills the puller's own fields through the pointers. The later stages depend on them: the
    // segment number says which tension to shift, and the pulling flag says in which direction.
    puller.m_bPullerSegmentFound = puller.GetPullerSegmentInfo(
        &puller.m_iPullerLoadedSegmentNumber, &puller.m_bPullerSegmentPulling, &puller.m_dPullerSegmentAngle,
        &puller.m_ptPullerContact);
    if (!puller.m_bPullerSegmentFound)
    {
        Note(*this, "Stability: Unable to GetSegmentInfo()");
        return;
    }
    // Finds the largest friction below 1.0. With friction disabled only descending devices count.
    // For example 0.1, 0.3 and 1.0 give 0.3.
    double s = 0;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        const CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool || (!m_bEnableFriction && !pTool->m_bIsDescendingDevice))
            continue;
        // A friction of 1.0 or more is left out because CheckStabilityWithTweaks divides by 1 - s,
        // which would then be zero or negative.
        if (pTool->m_dFriction < 1.0)
            s = std::max(s, pTool->m_dFriction);
    }
    // With no usable friction 0.5 stands in, which makes the factor 1 / (1 - s) - 1 in the tweaks
    // exactly 1; a value of 0 would make it vanish.
    m_dStabilityFriction = s == 0 ? 0.5 : s;
    m_bStabilityTesting = true;
    Note(*this, "Stability testing will be performed.");
}

// Solves the system once with the puller's segment forced, using fields that RunTest's solver
// reads, and then withdraws the forcing. It also answers false when the stage is skipped, so false
// alone does not mean that a test ran and failed.
bool CCalcForces::CheckStabilityWithMinMax()
{
    SOLVER_DEBUG_HEADING("In CheckStabilityWithMinMax", 0, '=');
    if (!m_bCheckStability || !m_bPerformStabilityMinMax || !m_bStabilityTesting || m_bTestingAborted ||
        !m_pPullingTool)
    {
        SOLVER_DEBUG_LINE("  Skipping CheckStabilityWithMinMax");
        return false;
    }
    // The segment is pulled on (its tension raised) or released (let go down to nothing).
    const bool bPulling = m_pPullingTool->m_bPullerSegmentPulling;
    m_bForcePullerSeg = true;
    // The sign carries the direction: a maximum of 200 is forced as 200 for a pulling segment and
    // as -200 for a releasing one.
    m_dForcedPullerSegForce = bPulling ? m_pPullingTool->m_dPullersMaxForce : -m_pPullingTool->m_dPullersMaxForce;
    SOLVER_DEBUG_LINE(
        wxString::Format("    CheckStabilityWithMinMax: Puller's seg will be forced to %0.8f", m_dForcedPullerSegForce));
    const bool bClearCompressive = m_bClearCompressiveEachIt;
    if (!bPulling)
        m_bClearCompressiveEachIt = false;
    const bool bSolved = RunTest(TestName(*this, "MinMax"));
    // The forcing and the changed flag must be undone whether or not the test solved, or they
    // would leak into later tests. Keep any new return out of the lines between setting and
    // resetting them.
    m_bClearCompressiveEachIt = bClearCompressive;
    m_bForcePullerSeg = false;
    m_dForcedPullerSegForce = 0.0;
    SOLVER_DEBUG_HEADING(wxString::Format("Leaving CheckStabilityWithMinMax: (%s solved)", bSolved ? "" : "NOT"), 0, '=');
    return bSolved;
}

// Each round shifts the tension of the puller's segment, solves again and lets CheckStability
// compare the puller's force with the one before. Large shifts come first, then small ones once
// the force has settled. Where the stage does not apply it answers true, so skipping it does not
// fail a solution. An abort raised by CheckStability also leaves the result true, so callers have
// to look at m_bTestingAborted as well.
bool CCalcForces::CheckStabilityWithTweaks()
{
    m_iTweakRounds = 0;
    m_bTweakRoundsSpent = false;
    if (!m_bCheckStability || !m_bStabilityTesting || m_bTestingAborted)
        return true;
    SOLVER_DEBUG_HEADING("In CheckStabilityWithTweaks", 0, '=');
    double k = 3.0;
    bool bResult = false;
    while (!m_bTestingAborted)
    {
        CRope* pRope = m_pPullingTool ? m_pPullingTool->GetRope(0) : nullptr;
        if (!pRope)
        {
            // Nothing to shift: the stage has nothing to say about this system.
            PostAssertion("ASSERT() failed.");
            return true;
        }
        // Tested before the count goes up, so at most m_iMaxTweakRounds rounds are solved. Large
        // and small shifts share this budget, as the count is not reset between them.
        if (m_iTweakRounds >= m_iMaxTweakRounds)
        {
            // Every round solved, yet the puller's force kept moving: the user hears that the
            // tweak test failed, as after a round that did not solve.
            SOLVER_DEBUG_LINE(wxString::Format("    The puller's force did not settle in %d tweaks.", m_iTweakRounds));
            m_bTweakRoundsSpent = true;
            ShowTweakTestFailed();
            bResult = false;
            break;
        }
        ++m_iTweakRounds;
        const double s = m_dStabilityFriction;
        // The shift grows with friction and with the puller's force. With s = 0.2 and a force of
        // 100 the factor is 1 / 0.8 - 1 = 0.25, giving 75 for k = 3.0 and 0.075 for k = 0.003. The
        // lower bound keeps the shift from vanishing when the puller's force is zero.
        const double dShift =
            std::max(m_dPrecisionConstant * 1000, (1 / (1 - s) - 1) * std::fabs(GetNetForce(m_pPullingTool)) * k);
        const int iSeg = m_pPullingTool->m_iPullerLoadedSegmentNumber;
        if (iSeg < 0 || iSeg > MAX_TOOLS_ON_ROPE - 1 || !solver::IsSegment(pRope, iSeg))
        {
            const char* const kRange =
                "m_pPullingTool->m_iPullerLoadedSegmentNumber is out of range (0-MAX_TOOLS_ON_ROPE-1).";
            PostMsg(false, kRange, kRange, POSTMSG_BETA, "", true);
            return true;
        }
        // T refers to the tension stored in the rope, so assigning to it is what disturbs the
        // system before RunTest.
        double& T = solver::Tension(pRope, iSeg);
        const double dShifted = m_pPullingTool->m_bPullerSegmentPulling ? T + dShift : T - dShift;
        // The shifted tension stays between nothing and the puller's maximum: 100 raised by 300
        // with a maximum of 250 becomes 250, and 100 lowered by 300 becomes 0.
        T = CToskerMath::Clamp(dShifted, 0, m_pPullingTool->m_dPullersMaxForce);
        SOLVER_DEBUG_LINE(wxString::Format("    Changed Puller's seg by %0.8f to %0.8f", dShift, T));

        bResult = RunTest(TestName(*this, "Tweaks"));
        if (!bResult)
        {
            ShowTweakTestFailed();
            break;
        }
        // When the force has moved, the loop goes round again with the same k, shifting from the
        // tension just solved. When testing was aborted, the loop condition ends it.
        if (CheckStability() && !m_bTestingAborted)
        {
            SOLVER_DEBUG_LINE(wxString::Format("    System stable during %0.8f phase", k));
            // Comparing a double exactly works here because k is only ever assigned the literals
            // 3.0 and 0.003. Computing k instead would break this test for the first phase.
            if (k == 3.0)
            {
                SOLVER_DEBUG_LINE(wxString::Format("    Changing stability const from %0.5f to %0.5f", 3.0, 0.003));
                k = 0.003;
                continue;
            }
            break;
        }
    }
    SOLVER_DEBUG_HEADING(wxString::Format("Leaving CheckStabilityWithTweaks (%s stable)", bResult ? "" : "NOT"), 0, '=');
    return bResult;
}

void CCalcForces::ShowTweakTestFailed()
{
    // Lives until the method returns, so it spans the whole time the message is shown.
    const CTimerHold hold(m_Timer);
    ShowSolverHelpMessage("Calculation Error",
                          "The convergence tweak test failed.\n\n(This message is only displayed in beta builds.)",
                          "forces_troubleshooting.php");
}

// Answers true when no further tweak is needed: the force matches the last one, testing is off, or
// the puller is over its maximum. That last case also sets m_bTestingAborted, which the caller
// must check to tell it from a settled force.
bool CCalcForces::CheckStability()
{
    if (!m_bStabilityTesting)
        return true;
    SOLVER_DEBUG_LINE("CHECKING STABILITY");
    if (!m_pPullingTool)
    {
        PostAssertion("ASSERT() failed.");
        return true;
    }
    const double dForce = std::fabs(GetNetForce(m_pPullingTool));
    if (dForce > m_pPullingTool->m_dPullersMaxForce)
    {
        // The calculation's puller check tells the user what the puller would need.
        SOLVER_DEBUG_LINE("Puller exceeds max. Aborting.");
        m_bTestingAborted = true;
        return true;
    }
    if (GetEqual(dForce, m_dLastPullerForce))
    {
        SOLVER_DEBUG_LINE("  Forces are equal.");
        return true;
    }
    // Remembered for the next call, so a force counts as settled only when two successive checks
    // agree. Within the tolerance of GetEqual the older value is kept.
    m_dLastPullerForce = dForce;
    return false;
}
