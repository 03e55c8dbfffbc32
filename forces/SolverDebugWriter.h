#pragma once
// The solver's tabular debug rows and the dump of a system after a debug run. The calculation
// asks for them at fixed points; until the debug output is built they write nothing.
#include <wx/string.h>

class CCalcForces;

void WriteSolverCsvRow(CCalcForces& calc, bool bHeading, const wxString& sTestName);
void DumpSolverSystem(CCalcForces& calc);
