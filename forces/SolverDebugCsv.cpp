// The tabular debug output: three header lines naming the columns, then one row per iteration in
// the debug window with the system's net force and every force-carrying item's figures.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverDebugWriter.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// A header call fills h1 to h3 and a data call fills d. Both walk the same items in the same
// order, so a column added to one must be added to the other.
struct CsvLines
{
    wxString h1;
    wxString h2;
    wxString h3;
    wxString d;
};

// Every cell brings its own trailing comma, so pieces can be joined in any number without
// separators between them.
wxString Cell(double d) { return wxString::Format("%10.8f, ", d); }

// Adds eight columns for each segment; the three header lines must each gain eight commas per
// segment to stay above the right figures.
void AddRopeColumns(CsvLines& lines, bool bHeader, bool bHorizontal, CRope* pRope, const wxString& sLabel)
{
    const int nPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    for (int s = 0; s + 1 < nPlaces; ++s)
    {
        if (bHeader)
        {
            lines.h1 += (s == 0 ? sLabel + "," : wxString(",")) + ",,,,,,,";
            lines.h2 +=
                wxString::Format("Seg #%d Coordinates,", s) + ",,,," + wxString::Format("Seg #%d Forces,", s) + ", , ";
            lines.h3 += "X1,Y1,X2,Y2,Angle,T,V (calc'd),H (calc'd),";
            continue;
        }
        // These are the contact points of the segment, not the ends of any bends in it.
        const GPoint& ptStart = pRope->m_aRopeConnection[s].m_gsOut.m_gStart;
        const GPoint& ptEnd = pRope->m_aRopeConnection[s + 1].m_gsIn.m_gStart;
        const double dAngle = solver::SegmentAngle(pRope, s, true);
        const double t = solver::Tension(pRope, s);
        double v = 0;
        double h = 0;
        // A segment below zero still shows its raw T, but its V and H stay 0.
        if (t >= 0)
        {
            double a = NormalizeAngle(dAngle);
            // Without horizontal forces a segment counts as plumb: 60 becomes 0 and 270 becomes
            // 180.
            if (!bHorizontal)
                a = a <= 90 || a > 270 ? 0.0 : 180.0;
            // Turns an angle measured clockwise from straight up into one measured
            // counterclockwise from the right, as sine and cosine expect. With T = 50, angle 0
            // gives r = 90 degrees and V = -50, so up is negative; angle 90 gives H = 50, so right
            // is positive.
            const double r = DegreesToRadians(NormalizeAngle(450 - a));
            v = -(t * std::sin(r));
            h = bHorizontal ? t * std::cos(r) : 0.0;
        }
        lines.d += Cell(ptStart.m_dX) + Cell(ptStart.m_dY) + Cell(ptEnd.m_dX) + Cell(ptEnd.m_dY) + Cell(dAngle) +
                   Cell(t) + Cell(v) + Cell(h);
    }
}

} // namespace

void CCalcForces::WriteCsvRow(bool bHeader, const wxString& sComment)
{
    // The header is written whatever the iteration; rows appear only inside the debug window.
    if (!m_bDebugCsv || !m_pDebugFile || !m_pDoc || (!bHeader && !IsInDebugIterationWindow()))
        return;
    const bool bHorizontal = IsHorizontal();
    CsvLines lines;
    if (bHeader)
    {
        // Five leading columns, matched by the five figures a data row starts with.
        lines.h1 = " , , , System,,";
        lines.h2 = " , , , ,,";
        lines.h3 = "Count, Iteration, Comment, SNF,MA,";
    }
    else
        lines.d = wxString::Format("%d, %d, %s, ", m_iTotalIterations, m_iIteration, sComment) +
                  wxString::Format("%10.8f, %10.8f, ", m_dSystemNetForce, m_dNetForceMovingAverage);

    for (int i = 0; i < m_pDoc->GetToolCount(); ++i)
    {
        CTool* pTool = m_pDoc->GetTool(i);
        if (!solverdebug::ShowsForces(pTool))
            continue;
        // A comma inside an item's name would push every later column one place to the right.
        const wxString sLabel = solverdebug::WithoutCommas(wxString::Format("%s--Tool #%d", pTool->GetName(true), i));
        if (pTool->IsRope())
        {
            if (CRope* pRope = dynamic_cast<CRope*>(pTool))
                AddRopeColumns(lines, bHeader, bHorizontal, pRope, sLabel);
            continue;
        }
        if (bHeader)
        {
            // Eleven columns per item: two coordinates, the net force, four rope forces and four
            // gear forces.
            lines.h1 += sLabel + "," + "," + "," + ",,,,,,,, ";
            lines.h2 += wxString("Coords,") + "," + "Forces," + "Rope Forces,,,, Gear Forces,,,, ";
            lines.h3 += wxString("X,") + "Y," + "NF," + "Up, Down, Left, Right, Up, Down, Left, Right, ";
        }
        else
        {
            double aGear[4];
            // The four sums must come in the header's order of up, down, left and right, as must
            // the rope forces read by index below.
            SumGearForces(pTool, false, aGear);
            lines.d += Cell(pTool->m_ptPosition.m_dX) + Cell(pTool->m_ptPosition.m_dY) + Cell(GetNetForce(pTool));
            for (int k = 0; k < 4; ++k)
                lines.d += Cell(pTool->GetRopeForce(k, nullptr, nullptr, nullptr));
            for (double d : aGear)
                lines.d += Cell(d);
        }
        for (int k = 0; k < MAX_LINKSPOTS_PER_TOOL; ++k)
        {
            const CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[k];
            for (int j = 0; j < ls.m_iLinkCount && j < MAX_LINKS_PER_LINKSPOT; ++j)
            {
                const CLink& link = ls.m_aLink[j];
                // Unused link entries are passed over in header and rows alike, which keeps the
                // two in step.
                if (link.m_iToolID == 0)
                    continue;
                if (bHeader)
                {
                    // A link whose partner cannot be found keeps its two columns, with an empty
                    // name, because the data row still writes its forces.
                    const CTool* pLinked = pTool->GetLinkedTool(k, j);
                    const wxString sName = solverdebug::WithoutCommas(pLinked ? pLinked->GetName(true) : wxString());
                    lines.h1 += ",,";
                    lines.h2 += "Links,,";
                    lines.h3 += wxString::Format("to %s (NVF), ", sName) + wxString::Format("to %s (NHF), ", sName);
                }
                else
                    lines.d += Cell(link.m_dForceV) + Cell(link.m_dForceH);
            }
        }
    }

    if (bHeader)
    {
        m_pDebugFile->AddLine(lines.h1);
        m_pDebugFile->AddLine(lines.h2);
        m_pDebugFile->AddLine(lines.h3);
    }
    else
        m_pDebugFile->AddLine(lines.d);
}
