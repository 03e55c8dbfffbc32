// The window rule of the debug output, the summary of a debug run and where its text is saved.
#include "forces/SolverDebugWriter.h"

#include "forces/CalcForces.h"
#include "foundation/TextFile.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <filesystem>
#include <system_error>

void WriteSolverCsvRow(CCalcForces& calc, bool bHeading, const wxString& sTestName)
{
    calc.WriteCsvRow(bHeading, sTestName);
}

void DumpSolverSystem(CCalcForces& calc) { calc.DumpSystem(); }

namespace solverdebug
{

bool ShowsForces(const CTool* pTool)
{
    if (!pTool || pTool->IsRopeDot() || pTool->IsHose() || pTool->IsHoseDot() || pTool->m_bLocked)
        return false;
    if (pTool->IsRope() || pTool->m_iRopesTo != 0)
        return true;
    return pTool->m_oLinkspots.GetUsedCount() > 0 &&
           pTool->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}

wxString WithoutCommas(wxString sText)
{
    sText.Replace(",", "");
    return sText;
}

const char* UpOrDown(double dAngle) { return dAngle <= 90 || dAngle > 270 ? "Up" : "Down"; }

} // namespace solverdebug

bool CCalcForces::IsInDebugIterationWindow() const
{
    return m_iDebugStartIteration <= m_iTotalIterations && m_iTotalIterations <= m_iDebugStopIteration;
}

wxString CCalcForces::GetDebugSummary(bool bSolved) const
{
    const double dSeconds = m_Timer.GetElapsed() / 1000.0;
    // A calculation that ended before its first iteration has no time per iteration.
    const double dMsPerIteration = m_iTotalIterations > 0 ? dSeconds / m_iTotalIterations * 1000.0 : 0.0;
    auto tf = [](bool b) { return b ? "true" : "false"; };
    return wxString::Format("%sSOLVED %d total iterations (%d tests) in %0.1f seconds (%0.3f ms per iteration).\n\n"
                            "  Enable friction: %s\n  Check for convergence: %s\n  Check for stability: %s\n"
                            "    Min/Max Puller: %s\n  Clear compressive each it: %s\n  Enable gear movement: %s\n"
                            "    Starting pixel movement: %f\n  Smart force distribution: %s",
                            bSolved ? "" : "NOT ", m_iTotalIterations, m_iTestCount, dSeconds, dMsPerIteration,
                            tf(m_bEnableFriction), tf(m_bCheckConvergence), tf(m_bCheckStability),
                            tf(m_bPerformStabilityMinMax), tf(m_bClearCompressiveEachIt), tf(m_bEnableGearMovement),
                            m_dStartingPixelMovement, tf(m_bSmartDistribution));
}

void CCalcForces::FinishDebugRun(bool bSolved)
{
    if (m_bDebugRun)
    {
        const wxString sSummary = GetDebugSummary(bSolved);
        // Every line of the file ends in CR LF, those inside the summary too.
        wxString sFileSummary = sSummary;
        sFileSummary.Replace("\n", "\r\n");
        WriteDebugHeading(sFileSummary, 0, '*');
        KvMessageBox(sSummary, MB_OK | MB_ICONINFORMATION);
    }
    if (m_pDebugFile)
    {
        BeginWaitCursor();
        SaveDebugFile();
        EndWaitCursor();
    }
}

wxString CCalcForces::GetDebugFilePath() const
{
    if (!m_pDebugFile || (!m_bDebugText && !m_bDebugCsv))
        return wxString();
    const wxString sFolder = GetGearFolder();
    if (sFolder.empty())
        return wxString();
    return sFolder + "/" + (m_bDebugText ? "Forces-Debug.txt" : "Forces-Debug.csv");
}

bool CCalcForces::SaveDebugFile()
{
    const wxString sPath = GetDebugFilePath();
    if (sPath.empty() || m_pDebugFile->GetText().empty())
        return false;
    // The gear folder may not have been made yet; a folder that cannot be made shows as a failed
    // save below.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(GetGearFolder().utf8_string()), ec);
    return m_pDebugFile->Save(sPath, true);
}
