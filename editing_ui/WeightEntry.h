#pragma once
// The value behind a weight box: a force held in newtons, shown in kilograms, kilonewtons or
// pounds. The shown text is rounded for reading, but the held value stays exact until the user
// types a new number, so switching units back and forth never drifts.
#include "foundation/ToskerMath.h"

#include <wx/string.h>

class CWeightEntry
{
public:
    // Holds the value and unit and shows it; the edited flag is left as it was.
    void Show(double dNewtons, int iUnits);
    // Shows the held value in the current unit.
    void SetValue();
    // The value in newtons; a typed text is read first (rounded to the shown precision).
    double GetValue();
    // The user typed: the text is read back when asked for.
    void OnTextEdited(const wxString& sText);
    // kg -> kN -> lb -> kg, showing the same force in the new unit.
    void SwitchUnits();

    const wxString& GetText() const { return m_sText; }
    int GetUnits() const { return m_enumUnits; }
    wxString GetUnitsText() const { return CToskerMath::GetUnitsString(m_enumUnits); }
    bool IsTextEdited() const { return m_bTextEdited; }

    // The text a box shows for the force in the unit: three significant digits below 100,
    // whole numbers from 100 up, no trailing zeros.
    static wxString FormatValue(double dNewtons, int iUnits);
    // The next unit the button offers.
    static int NextUnits(int iUnits) { return iUnits >= 0 && iUnits < UNITS_LB ? iUnits + 1 : UNITS_KG; }

private:
    double m_dValue = 0.0;
    bool m_bTextEdited = false;
    int m_enumUnits = UNITS_KG;
    wxString m_sText;
};
