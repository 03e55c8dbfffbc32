// The course of one calculation: the plain vertical test, then the horizontal one when wanted,
// the retest questions, and what the calculation leaves behind.
#include "forces/CalcForces.h"

#include "document/ConnectionAgreement.h"
#include "document/ToskerDoc.h"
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
#include "platform/MessageFacade.h"

namespace
{

bool AnyLocked(const CToskerDoc& doc)
{
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (const CTool* p = doc.GetTool(i); p && p->m_bLocked)
            return true;
    return false;
}

bool AnyWeighted(const CToskerDoc& doc)
{
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (const CTool* p = doc.GetTool(i); p && p->m_dWeight > 0)
            return true;
    return false;
}

int AskYesNo(CTimer& timer, const wxString& sText)
{
    const CTimerHold hold(timer);
    return KvMessageBox(sText, MB_YESNO | MB_ICONQUESTION);
}

} // namespace

// Everything a calculation sets up before its first test: the cleared forces, the connections
// checked, the start snapshot, the calculation options of a debug run and the floated gear. False
// when the run ends here.
bool CCalcForces::PrepareCalculation()
{
    ClearAllForces(true);
    // A connection whose two sides disagree cannot be followed: no figure is given over it.
    if (wxString sWhat; !ConnectionsAgree(*m_pDoc, &sWhat))
    {
        PostMsg(false, sWhat, sWhat, POSTMSG_RECORD_ONLY, "", false);
        ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                              "forces_troubleshooting.php");
        m_bSolved = false;
        m_pDoc->m_bForcesCalculated = false;
        return false;
    }
    // Horizontal tests may move gear: the solver keeps its own record of where everything stood,
    // so that a retest starts from there even while undo is off.
    if (IsHorizontal())
    {
        m_pDoc->SaveUndoInfo(false, true);
        m_oStartSnapshot.Take(*m_pDoc);
    }
    GetFrameRequests().StartProgress(0);
    if (m_bDebugRun)
    {
        if (!ShowCalcOptions())
        {
            GetFrameRequests().EndProgress();
            return false;
        }
        m_pDoc->m_bForcesCalculated = true;
    }
    // Gear settles to its balance points on the ropes before horizontal forces are resolved; the
    // floating takes no undo snapshots of its own.
    if (IsHorizontal() && AnyWeighted(*m_pDoc))
        if (CItemView* pView = GetActiveItemView())
        {
            const int iUndoOption = m_pOptions->m_iUndoOption;
            m_pOptions->m_iUndoOption = 0;
            pView->FloatGearOnAllRopes(false);
            m_pOptions->m_iUndoOption = iUndoOption;
        }
    InitPrecision();
    if (m_pPullingTool || m_dStabilityFriction != 0)
        PostAssertion("ASSERT() failed.");
    InitStabilityTesting(true);
    m_Timer.Start();
    BeginWaitCursor();
    GetFrameRequests().ClearStatusBarText(false);
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
    {
        EndWaitCursor();
        GetFrameRequests().EndProgress();
        return false;
    }
    WriteSolverCsvRow(*this, true, wxString());
    return true;
}

// The tests, plain and stability, vertical then horizontal, until one solves, all fail or the user
// stops them; a retest the user asks for starts them over.
CCalcForces::TestsOutcome CCalcForces::RunTests(bool bWantHorizontalAtStart)
{
    bool bWantHorizontal = bWantHorizontalAtStart;
    bool bUnbalanced = false;
    bool bSolved = false;
    for (;;)
    {
        if (m_bStabilityTesting)
        {
            m_pOptions->m_bCalcHorizontalForces = 0;
            if (CheckStabilityWithMinMax())
            {
                bSolved = !bWantHorizontal;
                if (bSolved)
                    break;
                m_pOptions->m_bCalcHorizontalForces = 1;
                bSolved = CheckStabilityWithMinMax();
                if (bSolved)
                    break;
                if (UserWantsRetest(&bWantHorizontal))
                    continue;
            }
        }
        ClearAllForces(false);
        m_pOptions->m_bCalcHorizontalForces = 0;
        bSolved = RunTest("Plain V");
        if (m_bTestingAborted)
            break;
        if (bSolved && bWantHorizontal)
        {
            m_pOptions->m_bCalcHorizontalForces = 1;
            bSolved = RunTest("Plain V&H");
            // A test the user cancelled (the cancel key, or Cancel in the time question) did not
            // fail: asking whether to calculate again without rope angles, right after the
            // answer that stopped the calculation, would ask the user to cancel twice. The
            // retest questions follow only a test that ran to its end unsolved.
            if (!bSolved && !m_bTestingAborted && UserWantsRetest(&bWantHorizontal))
                continue;
        }
        if (m_bTestingAborted)
            break;
        if (bSolved && m_bStabilityTesting)
        {
            bSolved = CheckStabilityWithTweaks();
            m_bTestingAborted = false;
            // Rounds that all solved are no failure of rope angles: no retest is offered.
            if (!bSolved && !m_bTweakRoundsSpent && m_pOptions->m_bCalcHorizontalForces &&
                UserWantsRetest(&bWantHorizontal))
                continue;
            break;
        }
        if (!bSolved && !m_pOptions->m_bCalcHorizontalForces)
            bUnbalanced = true;
        break;
    }
    return {bSolved, bUnbalanced};
}

void CCalcForces::CalculateForces()
{
    if (!m_pOptions || !m_pDoc)
        return;
    const int iWaitCursors = GetWaitCursorCount();
    // Items and ropes find one another by ID many times in every pass; a calculation adds,
    // removes and renumbers no item.
    const CItemDocument::CIdIndexScope idIndex(*m_pDoc);
    if (!PrepareCalculation())
        return;

    const int bSavedHorizontal = m_pOptions->m_bCalcHorizontalForces;
    const TestsOutcome outcome = RunTests(bSavedHorizontal != 0);
    bool bSolved = outcome.bSolved;
    // A solution that needs more of the puller than it can give is none.
    const bool bPullerExceeded = bSolved && !m_bTestingAborted && PullerExceedsMaximum();
    if (bPullerExceeded)
        bSolved = false;

    DumpSolverSystem(*this);
    GetFrameRequests().ClearStatusBarText(false);
    EndWaitCursor();
    if (m_bTestingAborted)
    {
        if (m_bDebugText && m_pDebugFile)
            m_pDebugFile->AddLine("Testing was aborted. Msg should have been displayed to user.");
        bSolved = false;
    }
    else if (outcome.bUnbalanced)
        ShowUnbalancedForces();
    else if (!bSolved && !bPullerExceeded)
    {
        const CTimerHold hold(m_Timer);
        ShowSolverHelpMessage("Calculation Problem", "Kelvane was unable to calculate the forces in this system.",
                              "forces_troubleshooting.php");
    }
    ZeroCompressedConnections();
    SetNearZeroForcesToZero();
    // Only a solved system shows forces; the others keep the cleared records.
    if (bSolved)
        SetDisplayForces();
    ShowPullerMaximum(bSolved, bPullerExceeded);

    m_pOptions->m_bCalcHorizontalForces = bSavedHorizontal;
    FinishDebugRun(bSolved);
    GetFrameRequests().EndProgress();
    m_bSolved = bSolved;
    m_pDoc->m_bForcesCalculated = bSolved || m_bDebugRun;
    m_pDoc->SetModifiedFlag(true);
    GetSolverWindows().RepaintWorkspaceNow();
    // What the calculation moved becomes one undo step.
    if (m_bPositionsChanged)
        m_pDoc->SaveUndoInfo(false, true);
    ConfirmWaitCursorCount(iWaitCursors);
}

void CCalcForces::RedrawDuringCalc()
{
    if (!m_pOptions)
        return;
    const int bSafetyCheck = m_pOptions->m_bForcesSafetyCheck;
    const int iLabelWhat = m_pOptions->m_iForceLabelWhat;
    m_pOptions->m_bForcesSafetyCheck = 0;
    m_pOptions->m_iForceLabelWhat = 2;
    // Drawn without labels or safety badges: the forces are half calculated.
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
    GetSolverWindows().RepaintWorkspaceNow();
    m_pOptions->m_bForcesSafetyCheck = bSafetyCheck;
    m_pOptions->m_iForceLabelWhat = iLabelWhat;
}

bool CCalcForces::UserWantsRetest(bool* pbWantHorizontal)
{
    if (PostMsg(pbWantHorizontal != nullptr, "pSaveEnableHorizontalForces is null.",
                "pSaveEnableHorizontalForces is null.", POSTMSG_BETA, "", true))
        return false;
    if (!IsHorizontal())
        PostAssertion("ASSERT() failed.");
    if (!m_bEnableGearMovement)
    {
        const CTimerHold hold(m_Timer);
        KvMessageBox("(Gear movement is currently disabled in on the hidden Calculation Options dialog.\n"
                     "This may be preventing this system from solving.)");
    }

    bool bRestart = false;
    bool bAfterNo = false;
    if (!m_bUnlockAllowed && m_pDoc && AnyLocked(*m_pDoc))
    {
        const int iAnswer = AskYesNo(m_Timer, "Kelvane was unable to calculate the horizontal forces in this system. "
                                              "This can be caused by locked gear.\n\n"
                                              "Should Kelvane unlock gear that needs to be moved?");
        if (iAnswer == IDYES)
        {
            m_bUnlockAllowed = true;
            bRestart = true;
        }
        else
            bAfterNo = true;
    }
    if (!bRestart)
    {
        wxString sQuestion;
        if (bAfterNo)
            sQuestion = "Do you want to recalculate the forces without considering rope angles?";
        else if (m_bUnlockAllowed && m_pDoc && AnyLocked(*m_pDoc))
            sQuestion = "Kelvane was still unable to calculate the horizontal forces after unlocking the gear.\n\n"
                        "Do you want to recalculate the forces without considering rope angles?";
        else
            sQuestion = "Kelvane was unable to calculate the horizontal forces.\n\n"
                        "Do you want to recalculate the forces without considering rope angles?";
        if (AskYesNo(m_Timer, sQuestion) != IDYES)
        {
            SOLVER_DEBUG_LINE(
                "They don't want retesting (either due to locked gear or vertical-only forces). Aborting. ");
            m_bTestingAborted = true;
            return false;
        }
        m_pOptions->m_bCalcHorizontalForces = 0;
        *pbWantHorizontal = false;
    }
    m_bTestingAborted = false;
    GetSolverWindows().RepaintWorkspaceNow();
    // Back to where everything stood before the tests, with none of the failed test's tensions
    // and link forces left to start from; the unlock agreed above still holds.
    if (m_bEnableGearMovement && m_pDoc)
    {
        const bool bUnlock = m_bUnlockAllowed;
        if (m_oStartSnapshot.Restore(*m_pDoc))
            ClearAllForces(true);
        m_bUnlockAllowed = bUnlock;
    }
    RedrawDuringCalc();
    InitStabilityTesting(false);
    SOLVER_DEBUG_LINE("They want retesting (either due to locked gear or vertical-only forces). Restarting. ");
    return true;
}
