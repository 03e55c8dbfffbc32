#pragma once
// The number work every subsystem shares: rounding, clamping, near-equality, forces in newtons
// and the display units, and the texts in which forces and angles are typed and shown.
#include <wx/string.h>

#include <numbers>

// Force units; forces are held in newtons everywhere, which are never offered for display.
enum enumUnits
{
    UNITS_KG = 0,
    UNITS_KN = 1,
    UNITS_LB = 2,
    UNITS_N = 3,
};

class CToskerMath
{
public:
    // Newtons per unit.
    static constexpr double NEWTONS_PER_KG = 9.81;
    static constexpr double NEWTONS_PER_LB = 4.4482216152605;
    static constexpr double NEWTONS_PER_KN = 1000.0;

    // Rounds to a multiple of step (> 0), to whole numbers (0), or to -step decimals (< 0);
    // halves away from zero. A value that is not a number gives 0.
    static double Round(double value, double step);
    static double RoundForDisplay(double value, int iMaxDecimals);
    static double RoundDownToMultiple(double value, double step);
    static double RoundUpToMultiple(double value, double step);
    // Inverted bounds are recorded and give low.
    static double Clamp(double value, double low, double high);
    static bool IsNearlyEqual(double a, double b, double dAbsTolerance, double dRelTolerance);
    static int GetDecimalPlaces(double value, int iMaxDecimals);

    static wxString GetUnitsString(int units);
    static double ConvertUnits(double value, int fromUnits, int toUnits);
    // Newtons; the unit words match in any case; text without a number gives 0.
    static double ParseForceText(const wxString& text, int defaultUnits);
    static wxString FormatForce(double dNewtons, int units, bool bAppendUnits, bool bRoundForDisplay);
    // Whole degrees in 0..360; with bNotify a box tells when the typed value was rounded.
    static double ParseRotationText(const wxString& text, bool bNotify);
    static wxString FormatAngle(double angle);
    static wxString TrimTrailingZeros(const wxString& text);

    // The force units of the option "Force Display Units", or pounds when there is no main frame.
    static int GetDisplayUnits();

    // Range-checked conversions to a 32-bit integer: truncation toward zero, and rounding to
    // the nearest with halves away from zero. Values beyond the range give INT_MIN or INT_MAX,
    // a value that is not a number gives 0.
    static int ToInt(double value);
    static int RoundToInt(double value);
};

// Degrees to radians, multiplied before the division as every caller did, so that results and
// the files that store them keep their last bit.
constexpr double DegreesToRadians(double dDegrees) { return dDegrees * std::numbers::pi / 180.0; }

// The angle wrapped into [0, 360). Infinite angles are recorded and give 0; a value that is not a
// number is recorded and returned unchanged.
double NormalizeAngle(double angle);
