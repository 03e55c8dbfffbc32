#pragma once
// The solver's tabular debug rows and the dump of a system after a debug run. The calculation
// asks for them at fixed points; each writes only what the chosen output and iteration window
// let through.
#include <wx/string.h>

class CCalcForces;
class CTool;

void WriteSolverCsvRow(CCalcForces& calc, bool bHeading, const wxString& sTestName);
void DumpSolverSystem(CCalcForces& calc);

namespace solverdebug
{

// Items that the debug output shows with their forces: ropes, and gear that takes ropes or has
// linkspots for more than fire hose, unless it is a rope tail, a hose, a hose tail or locked.
bool ShowsForces(const CTool* pTool);
// The text with every comma taken out, so that it stays one cell.
wxString WithoutCommas(wxString sText);
// "Up" for a direction within 90 degrees of straight up, else "Down".
const char* UpOrDown(double dAngle);

} // namespace solverdebug
