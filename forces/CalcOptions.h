#pragma once
// The solver's stored settings, and the Calculation Options shown before a debug run: what the
// options window shows, the rules it follows while it is open, and what closing it stores and
// hands to the solver. The window itself is one of the solver's windows (forces/SolverWindows.h)
// and drives CCalcOptions; without one a debug run goes on with the stored settings.
#include <wx/string.h>

class CCalcForces;

// A whole-number text read as a C conversion reads it: leading blanks, a sign and digits; anything
// else ends it, a text that does not begin with a number gives 0, and a number too large for an
// int gives the nearest int.
int ParseLeadingInt(const wxString& sText);

// The solver's values in the "Settings" section, each with its default.
struct CCalcSettings
{
    int m_iMaxSeconds = 10;
    bool m_bEnableGearMovement = true;
    bool m_bCheckConvergence = true;
    bool m_bCheckStability = true;
    bool m_bPerformStabilityMinMax = true;
    bool m_bClearCompressiveEachIt = true;
    wxString m_sStartingPixelMovement = "0.001";
    bool m_bSmartDistribution = true;

    static constexpr double DEFAULT_STARTING_PIXEL_MOVEMENT = 0.001;
    // A first step larger than this would throw gear about the workspace on the first moves.
    static constexpr double MAX_STARTING_PIXEL_MOVEMENT = 1000.0;

    // Reads every value; a missing one keeps its default, the seconds are kept between 5 and 600.
    static CCalcSettings Load();
    // Writes every value in the order the options window stores them. Seconds outside 5 to 600 and
    // a starting movement that is no usable step leave the stored value as it was.
    void Store() const;

    // The starting movement as a number: the whole text must be a number from 0 to 1000.
    static bool ParseStartingPixelMovement(const wxString& sText, double* pdValue);
    // The stored text as the solver uses it; a text that is no usable step gives the default.
    double GetStartingPixelMovement() const;
};

// The fields of the options window, in the order the window exchanges them, and its rules.
class CCalcOptions
{
  public:
    // Which field the window puts the focus on after a refused Close.
    enum class EField
    {
        None,
        MaxSeconds,
        StartingPixelMovement,
    };

    bool m_bCheckConvergence = false;
    bool m_bCheckStability = false;
    bool m_bClearCompressiveEachIt = false;
    bool m_bEnableFriction = false; // shown only: the run's friction comes from the frame's option
    wxString m_sDebugStartIteration;
    bool m_bDebugText = false;
    bool m_bDebugCsv = false;
    wxString m_sDebugStopIteration;
    bool m_bPerformStabilityMinMax = false;
    wxString m_sMaxSeconds;
    bool m_bEnableGearMovement = false;
    wxString m_sStartingPixelMovement;
    bool m_bSmartDistribution = false;

    // The gear-movement box opens checked whatever was stored: a debug run that stored 0 is undone
    // by the next one unless the box is cleared again.
    static constexpr bool GEAR_MOVEMENT_DEFAULT = true;

    // The fields as the window opens, from the solver (which has just read the settings).
    void Fill(const CCalcForces& calc);

    // The "Perform +/-Max Puller Round" box is enabled only while stability is checked, the
    // starting movement only while gear may move.
    bool IsMinMaxEnabled() const { return m_bCheckStability; }
    bool IsStartingPixelMovementEnabled() const { return m_bEnableGearMovement; }

    // Close: true when the window may end. Otherwise the reason has been shown and FocusField
    // names the field to correct.
    bool OnClose();
    EField GetFocusField() const { return m_eFocus; }

    // What closing stores, then what it gives the solver: the outputs and the iteration window.
    void Store() const;
    void ApplyDebugChoices(CCalcForces& calc) const;

  private:
    EField m_eFocus = EField::None;
};
