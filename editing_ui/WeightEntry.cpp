// The value behind a weight box.
#include "editing_ui/WeightEntry.h"

#include "platform/Numbers.h"

namespace {
// Rounded to the places the shown text has for a number of its size.
double RoundToShownPlaces(double a)
{
    const int d = CToskerMath::GetDecimalPlaces(a, 5);
    // The decimal places go in negated, so two places are passed as -2; with no decimals the
    // number is rounded to whole units.
    return CToskerMath::Round(a, d > 0 ? -d : 0);
}
}

wxString CWeightEntry::FormatValue(double dNewtons, int iUnits)
{
    const double a = CToskerMath::ConvertUnits(dNewtons, UNITS_N, iUnits);
    const int d = CToskerMath::GetDecimalPlaces(a, 5);
    wxString s = FormatDouble(RoundToShownPlaces(a), d);
    // Zeros are stripped only behind a decimal point, so "12.50" becomes "12.5" and "3.00" becomes
    // "3", while "100" keeps its zeros.
    if (s.Contains("."))
    {
        while (s.EndsWith("0"))
            s.RemoveLast();
        if (s.EndsWith("."))
            s.RemoveLast();
    }
    // A tiny negative force can round to "-0.00", which the stripping leaves as "-0".
    if (s == "-0")
        s = "0";
    return s;
}

void CWeightEntry::Show(double dNewtons, int iUnits)
{
    m_dValue = dNewtons;
    m_enumUnits = iUnits;
    SetValue();
}

void CWeightEntry::SetValue() { m_sText = FormatValue(m_dValue, m_enumUnits); }

void CWeightEntry::OnTextEdited(const wxString& sText)
{
    m_sText = sText;
    m_bTextEdited = true;
}

double CWeightEntry::GetValue()
{
    if (m_bTextEdited)
    {
        // Clearing the flag makes later calls return the held value without reading the text
        // again.
        m_bTextEdited = false;
        const double typed = RoundToShownPlaces(ParseLeadingDouble(m_sText));
        m_dValue = CToskerMath::ConvertUnits(typed, m_enumUnits, UNITS_N);
    }
    return m_dValue;
}

void CWeightEntry::SwitchUnits()
{
    const int iOld = m_enumUnits;
    m_enumUnits = NextUnits(iOld);
    if (m_bTextEdited)
    {
        m_bTextEdited = false;
        // The text was typed in the old unit, so it is converted from iOld, and here without
        // rounding.
        m_dValue = CToskerMath::ConvertUnits(ParseLeadingDouble(m_sText), iOld, UNITS_N);
    }
    SetValue();
}
