// The debug lines of the convergence check: which items count, the figures each adds, and how the
// system's net force compares with the moving average or the smallest seen. Written only inside
// the debug window, so the check stays cheap in an ordinary calculation.
#include "forces/CalcForces.h"

#include "items/Tool.h"

#include "document/ToskerDoc.h"

void CCalcForces::WriteConvergenceItemLines(int iIndex, CTool* pTool)
{
    if (!pTool || !IsDebugLineWanted())
        return;
    WriteDebugLine(wxString::Format("  Getting Tool #%d \"%s\"'s NF", iIndex, pTool->GetName(true)));
    if (pTool->m_bIsAnchor)
        WriteDebugLine("    Skipping anchored tool");
    else if (pTool->IsRope())
        WriteDebugLine("    Skipping rope/webbing");
    else if (pTool->IsUnconnected())
        WriteDebugLine("    Skipping orphaned tool");
}

void CCalcForces::WriteConvergenceFigures(CTool* pTool, double dNetForce)
{
    if (!pTool || !IsDebugLineWanted())
        return;
    double dGear[4];   // up, down, left, right
    SumGearForces(pTool, false, dGear);
    double dRope[4];
    for (int k = 0; k < 4; ++k)
        dRope[k] = pTool->GetRopeForce(k, nullptr, nullptr, nullptr);
    WriteDebugLine(wxString::Format("    Up Gear  =%0.8f, Up Rope  =%0.8f", dGear[0], dRope[0]));
    WriteDebugLine(wxString::Format("    Dn Gear  =%0.8f, Dn Rope  =%0.8f", dGear[1], dRope[1]));
    WriteDebugLine(wxString::Format("    Mass     =%0.8f", pTool->m_dWeight));
    WriteDebugLine(wxString::Format("    LeftGear =%0.8f, Left Rope=%0.8f", dGear[2], dRope[2]));
    WriteDebugLine(wxString::Format("    RightGear=%0.8f, RightRope=%0.8f", dGear[3], dRope[3]));
    WriteDebugLine(wxString::Format("    Net Force=%0.8f", dNetForce));
}

void CCalcForces::WriteConvergenceSummary(int nItems, double dLastMA, int iStatus)
{
    if (!IsDebugLineWanted())
        return;
    const double dSNF = m_dSystemNetForce;
    const double d = dSNF * 0.0001;
    WriteDebugLine(wxString::Format("  SNF =%0.8f", dSNF));
    WriteDebugLine(wxString::Format("    Last MA  =%0.8f", dLastMA));
    WriteDebugLine(wxString::Format("    New MA   =%0.8f", m_dNetForceMovingAverage));
    WriteDebugLine(wxString::Format("    MADiff   =%0.8f", m_dNetForceMovingAverage - dSNF));
    WriteDebugLine(wxString::Format("    Min Diff =%0.8f", d));
    if (m_iIteration <= 7 * nItems)
    {
        WriteDebugLine("Using SNF moving average convergence test");
        WriteDebugLine(wxString::Format("  System NF (SNF) %0.15f", dSNF));
        WriteDebugLine(wxString::Format("  Min NF Diff %0.15f", d));
        WriteDebugLine(iStatus == 1 ? "    Converging" : "    Not Converging");
    }
    else
    {
        WriteDebugLine("Using SNF min convergence test");
        WriteDebugLine(wxString::Format("  System NF (SNF) %0.15f", dSNF));
        WriteDebugLine(wxString::Format("  Min NF Diff %0.15f", d));
        WriteDebugLine(wxString::Format("  Min NF Seen %0.15f", m_dMinConvergenceNF));
        WriteDebugLine(iStatus == 1 ? "  Converging (SNF < MinNFSeen-MinNFDiff)"
                                    : "  Not converging (SNF >= MinNFSeen-MinNFDiff)");
    }
    // "Recording new minimum" is written where the minimum is recorded, once.
}
