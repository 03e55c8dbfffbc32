// The solver's life: construction with its settings, clearing forces, one test's iterations with
// the cancel key, the time question and the convergence check.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/CalcOptions.h"
#include "forces/SolverDebugWriter.h"
#include "forces/SolverMessages.h"
#include "forces/SolverWindows.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/TextFile.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "items/Tool.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>

namespace
{

// Sets up a force calculation and runs its tests. RunTest repeats three balancing passes over
// ropes and gear until all of them report balance, the convergence check gives up, or the user
// cancels by key or at the time question. The passes and the loop share m_bTestingAborted, and the
// iteration counters also decide which debug lines are written. ClearAllForces resets the forces
// and the convergence figures, which RunTest itself does not do at its start.
const char* const kSettings = "Settings";

// A typed key asks whether to cancel; the calculation's stopwatch holds while the question is
// open, so that the time question and a debug run's summary count the calculation alone.
bool AskCancelOnKeypress(CTimer& timer)
{
    // With no key waiting, this returns before the stopwatch is touched, which matters because it
    // runs on every iteration.
    if (KvCountQueuedKeyMessages() == 0)
        return false;
    const CTimerHold hold(timer);
    return KvGetCancelOnKeypress("Cancel calculations?");
}

} // namespace

int CCalcForces::ReadMaxSeconds()
{
    const int i = GetSettings().GetInt(kSettings, "Forces Max Seconds", DEFAULT_MAX_SECONDS);
    // A hand-edited setting is pulled into range: 0 reads as 5 and 1000 as 600.
    return std::clamp(i, MIN_MAX_SECONDS, MAX_MAX_SECONDS);
}

void CCalcForces::StoreMaxSeconds(int iSeconds)
{
    GetSettings().SetInt(kSettings, "Forces Max Seconds", std::clamp(iSeconds, MIN_MAX_SECONDS, MAX_MAX_SECONDS));
}

CCalcForces::CCalcForces(CToskerDoc* pDoc, bool bDebugRun)
{
    if (!pDoc && PostMsg(false, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    m_pDoc = pDoc;
    m_pOptions = GetFrameOptions(EIfMissing::FatalBox);
    if (PostMsg(m_pOptions != nullptr, "m_pFrame is null.", "m_pFrame is null.", POSTMSG_BETA, "", true))
        return;
    m_iMaxSeconds = ReadMaxSeconds();
    m_pDebugFile.reset();
    m_bDebugRun = bDebugRun;
    m_bEnableFriction = m_pOptions->m_bEnableFriction != 0;
    m_bEnableGearMovement = true;
    m_bStabilityTesting = true;
    // Replaces the gear movement default set above. The starting step it loads is put back to
    // 0.001 at the end of the constructor.
    LoadCalcSettings();
    // A start beyond the stop makes the debug window empty: no iteration is both at least 4001 and
    // at most 4000.
    m_iDebugStartIteration = 4001;
    m_iDebugStopIteration = 4000;
    m_bDebugText = false;
    m_bDebugCsv = false;
    m_iConvergenceFailures = 0;
    m_iTestCount = 0;
    m_iIteration = 0;
    m_iTotalIterations = 0;
    m_pPullingTool = nullptr;
    m_bForcePullerSeg = false;
    m_dForcedPullerSegForce = 0;
    m_dStabilityFriction = 0;
    m_bPositionsChanged = false;
    m_bUnlockAllowed = false;
    m_bTestingAborted = false;
    m_dPrecisionPercent = -1.0;
    m_dPrecisionConstant = -1.0;
    // The stored first step is for debug runs, whose options dialog reads the settings again.
    m_dStartingPixelMovement = 0.001;
}

CCalcForces::~CCalcForces() { m_pDebugFile.reset(); }

void CCalcForces::LoadCalcSettings()
{
    const CCalcSettings s = CCalcSettings::Load();
    m_bEnableGearMovement = s.m_bEnableGearMovement;
    m_bCheckConvergence = s.m_bCheckConvergence;
    m_bCheckStability = s.m_bCheckStability;
    m_bPerformStabilityMinMax = s.m_bPerformStabilityMinMax;
    m_bClearCompressiveEachIt = s.m_bClearCompressiveEachIt;
    // A stored text that is no usable step keeps the default.
    m_dStartingPixelMovement = s.GetStartingPixelMovement();
    m_bSmartDistribution = s.m_bSmartDistribution;
}

bool CCalcForces::IsHorizontal() const { return m_pOptions && m_pOptions->m_bCalcHorizontalForces; }

bool CCalcForces::IsPullingOrReleasing(const CTool* pTool)
{
    return pTool && pTool->m_bIsPuller && !pTool->IsUnconnected() && pTool->m_iPullerMovement != PULLER_HOLDING;
}

bool CCalcForces::IsDebugLineWanted() const
{
    // Both ends of the window are included, and it counts iterations over all tests of the
    // calculation, not those of the current test.
    return m_bDebugText && m_pDebugFile && m_iDebugStartIteration <= m_iTotalIterations &&
           m_iTotalIterations <= m_iDebugStopIteration;
}

void CCalcForces::WriteDebugLine(const wxString& sLine)
{
    if (IsDebugLineWanted())
        m_pDebugFile->AddLine(sLine);
}

void CCalcForces::WriteDebugLine(const wxString& sText, int iIndent)
{
    if (!IsDebugLineWanted())
        return;
    // An indent of 4 with "-" gives four spaces and 47 dashes. A negative indent counts as none,
    // since the count would otherwise turn into a huge unsigned number.
    wxString sLine(' ', std::max(iIndent, 0));
    for (int i = 0; i < DEBUG_RULE_LENGTH; ++i)
        sLine += sText;
    m_pDebugFile->AddLine(sLine);
}

void CCalcForces::WriteDebugHeading(const wxString& sText, int iIndent, wchar_t cFrame)
{
    if (!IsDebugLineWanted())
        return;
    const wxString sIndent(' ', std::max(iIndent, 0));
    const wxString sRule(cFrame, DEBUG_RULE_LENGTH);
    m_pDebugFile->AddLine(sIndent + sRule);
    m_pDebugFile->AddLine(sIndent + sText);
    m_pDebugFile->AddLine(sIndent + sRule);
}

void CCalcForces::ClearAllForces(bool bAll)
{
    m_dSystemNetForce = 0;
    m_dNetForceMovingAverage = 0;
    // Starts at the largest double, so that the first net force compared with it is lower and
    // becomes the minimum.
    m_dMinConvergenceNF = LARGEST_FORCE;
    if (!m_pDoc)
        return;
    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!pTool)
            continue;
        pTool->ResetForces(bAll);
        if (pTool->IsRope())
        {
            CRope* pRope = dynamic_cast<CRope*>(pTool->GetRopeOrDotsRope());
            if (!pRope && PostMsg(false, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
                return;
            pRope->ResetRopeForces();
        }
        // Each item starts again from the first step, so steps grown during earlier tests do not
        // carry over.
        pTool->m_dMoveStep = m_dStartingPixelMovement;
    }
    m_dLastPullerForce = NO_PULLER_FORCE;
}

bool CCalcForces::RunTest(const wxString& sTestName)
{
    WriteSolverCsvRow(*this, false, sTestName);
    const int n = m_pDoc ? m_pDoc->GetToolCount() : 0;
    m_iConvergenceFailures = 0;
    ++m_iTestCount;
    // The movement marks stay: a group marked on this iteration number in the test before waits
    // one iteration, and the next ClearAllForces starts them afresh.
    m_iIteration = 0;
    bool bSolved = false;
    bool bGaveUp = false;
    while (!bGaveUp && !m_bTestingAborted)
    {
        ++m_iTotalIterations;
        if (m_pOptions)
            GetFrameRequests().StepProgress(0);
        if (AskCancelOnKeypress(m_Timer))
            m_bTestingAborted = true;
        WriteSolverCsvRow(*this, false, wxString());
        SOLVER_DEBUG_HEADING(wxString::Format("BEGIN ITERATION (Test #%d, It #%d, Total Its %d)", m_iTestCount,
                                              m_iIteration, m_iTotalIterations),
                             0, '*');

        // The results are kept apart instead of chained, so a pass that finds imbalance does not
        // keep the later ones from running; only an abort does. All three must report balance in
        // the same iteration.
        const bool a = BalanceRopeSegmentsAll();
        const bool b = !m_bTestingAborted && BalanceGearToGearAll();
        const bool c = !m_bTestingAborted && BalanceGearToRopesAll();
        if (a && b && c)
            bSolved = true;
        else if (!m_bTestingAborted)
        {
            // With the convergence setting off, the check still updates its figures but the
            // failure count stays 0, so only a solution or a cancel ends the loop.
            if (CheckForConvergence(n) == -1)
            {
                if (m_bCheckConvergence)
                    ++m_iConvergenceFailures;
            }
            else
                m_iConvergenceFailures = 0;
            SOLVER_DEBUG_LINE(wxString::Format("  Successive Convergence Failures %d", m_iConvergenceFailures));
            // Only failures in a row count, as one converging iteration resets them. With 4 items
            // the test gives up at the 29th.
            if (m_iConvergenceFailures > 7 * n)
            {
                if (GetEqual(m_dSystemNetForce, 0))
                    if (CItemView* pView = GetActiveItemView())
                        pView->PlayWave(1, 0);
                SOLVER_DEBUG_LINE("Aborting due to non-convergence.");
                if (m_bDebugRun)
                {
                    const CTimerHold hold(m_Timer);
                    KvMessageBox("Aborting due to non-convergence.");
                }
                bGaveUp = true;
            }
        }

        // The time question, once at every multiple of the interval, the solving iteration too.
        const int s = m_Timer.GetElapsed() / 1000;
        // With an interval of 10, the whole of second 10 divides evenly, so the remembered second
        // keeps the iterations within it from asking again. The interval is tested for being
        // positive before it is used as a divisor.
        if (!m_bTestingAborted && !bGaveUp && s > 0 && m_iMaxSeconds > 0 && s % m_iMaxSeconds == 0 &&
            s != m_iLastTimeQuestionSecond)
        {
            // The stopwatch rests until the workspace is repainted, so the user's thinking time
            // does not bring the next question nearer.
            m_Timer.Pause();
            m_iLastTimeQuestionSecond = s;
            if (m_pOptions)
                GetFrameRequests().ClearStatusBarText(false);
            EndWaitCursor();
            if (!AskSolverTimeQuestion(s))
                m_bTestingAborted = true;
            else
                m_iMaxSeconds = ReadMaxSeconds();
            BeginWaitCursor();
            if (m_pOptions)
                GetFrameRequests().ClearStatusBarText(false);
            GetSolverWindows().RepaintWorkspaceNow();
            m_Timer.Start();
        }

        if (!m_bTestingAborted && m_bClearCompressiveEachIt)
            ZeroCompressedConnections();

        // Counted before the break, so the solving iteration is included in the figure.
        ++m_iIteration;
        if (bSolved)
            break;
    }
    // The next test must find its own minimum; a low one left over from this test would make its
    // iterations look as if they did not converge.
    m_dMinConvergenceNF = LARGEST_FORCE;
    SOLVER_DEBUG_LINE("Reset m_dMinConvergenceNF");
    WriteSolverCsvRow(*this, false, "After last iteration");
    return bSolved;
}

int CCalcForces::CheckForConvergence(int nItems)
{
    SOLVER_DEBUG_HEADING(wxString::Format("Checking for Convergence (Test #%d, It #%d, Total Its %d)", m_iTestCount,
                                          m_iIteration, m_iTotalIterations),
                         0, '=');
    double dSNF = 0;
    for (int i = 0; m_pDoc && i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        WriteConvergenceItemLines(i, pTool);
        // Anchors, ropes and unconnected items add nothing to the sum, though their debug lines
        // are written above.
        if (!pTool || pTool->m_bIsAnchor || pTool->IsRope() || pTool->IsUnconnected())
            continue;
        double dUp = 0;
        double dDown = 0;
        double dLeft = 0;
        double dRight = 0;
        GetNetForce(pTool, &dUp, &dDown, &dLeft, &dRight);
        // Upward and leftward forces are negative, so adding opposites gives the net part: up -100
        // and down 60 leave -40, left -30 and right 0 leave -30, and the magnitude is 50.
        const double dNet = std::fabs(std::sqrt((dUp + dDown) * (dUp + dDown) + (dLeft + dRight) * (dLeft + dRight)));
        dSNF += dNet;
        WriteConvergenceFigures(pTool, dNet);
    }
    m_dSystemNetForce = dSNF;
    const double dLastMA = m_dNetForceMovingAverage;
    // The new sum already makes up half of the average. After an average of 200, a sum of 100
    // gives 150 and counts as converging, because 100 is below 150 - 0.01.
    m_dNetForceMovingAverage = 0.5 * dSNF + 0.5 * dLastMA;
    // A fall must exceed a ten-thousandth of the sum to count, so tiny changes do not pass for
    // progress.
    const double d = dSNF * 0.0001;
    int iStatus = -1;
    // Early iterations are compared with the moving average, later ones with the lowest sum so
    // far. With 4 items the change comes after iteration 28, which still uses the average but
    // already records a minimum below, so that iteration 29 has one to compare with.
    if (m_iIteration <= 7 * nItems)
        iStatus = dSNF < m_dNetForceMovingAverage - d ? 1 : -1;
    else
        iStatus = dSNF < m_dMinConvergenceNF - d ? 1 : -1;
    WriteConvergenceSummary(nItems, dLastMA, iStatus);
    // Recorded only after the comparison; done earlier, a new low would be compared with itself
    // and never count as converging. Falls too small for the tolerance still lower the minimum.
    if (m_iIteration >= 7 * nItems && dSNF < m_dMinConvergenceNF)
    {
        m_dMinConvergenceNF = dSNF;
        SOLVER_DEBUG_LINE("  Recording new minimum");
    }
    SOLVER_DEBUG_LINE(iStatus == 1 ? "System is converging" : "System is not converging");
    SOLVER_DEBUG_LINE(wxString::Format("      System NF   =%0.8f", dSNF));
    return iStatus;
}
