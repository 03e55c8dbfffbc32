#include "forces/SolverDebugWriter.h"

void WriteSolverCsvRow(CCalcForces&, bool, const wxString&) {}

void DumpSolverSystem(CCalcForces&) {}
