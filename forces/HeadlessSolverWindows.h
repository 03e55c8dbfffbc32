#pragma once
// The solver's requests with no window: every answer written out in one place.
#include "forces/SolverWindows.h"

class CHeadlessSolverWindows final : public CSolverWindows
{
public:
    // Nothing to ask: the stored settings stand.
    CalcOptionsEnd ShowCalcOptions(CCalcOptions& options) override;
    // The whole report as one information box; there is no help to open.
    void ShowReport(const CSolverReport& report) override;
    // An OK / Cancel box with the same text; the interval stays as stored.
    bool AskTimeQuestion(CCalcTimeQuestion& question) override;
    // No workspace is shown: nothing to draw.
    void RepaintWorkspaceNow() override;
};
