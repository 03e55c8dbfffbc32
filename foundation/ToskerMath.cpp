#include "foundation/ToskerMath.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"

#include <climits>
#include <cmath>

namespace {

constexpr const char* kInvalidCase = "An \"invalid case\" error occurred.";

// 1.0 divided by ten d times: the stored roundings were made this way, not with pow. Past a few
// hundred divisions the unit is 0 anyway, so the loop stops there.
double DecimalUnit(int iDecimals)
{
    double unit = 1.0;
    for (int i = 0; i < iDecimals && i < 400 && unit != 0.0; ++i)
        unit /= 10.0;
    return unit;
}

bool IsKnownUnit(int units) { return units >= UNITS_KG && units <= UNITS_N; }

double NewtonsPer(int units)
{
    switch (units)
    {
    case UNITS_KG: return CToskerMath::NEWTONS_PER_KG;
    case UNITS_KN: return CToskerMath::NEWTONS_PER_KN;
    case UNITS_LB: return CToskerMath::NEWTONS_PER_LB;
    default: return 1.0;
    }
}

// The leading number of a trimmed text; an infinite or undefined number counts as none.
double LeadingNumber(const wxString& trimmed)
{
    const double v = ParseLeadingDouble(trimmed);
    return std::isfinite(v) ? v : 0.0;
}

wxString Trimmed(const wxString& text)
{
    wxString s = text;
    s.Trim(true).Trim(false);
    return s;
}

} // namespace

int CToskerMath::ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

int CToskerMath::RoundToInt(double value) { return ToInt(value > 0 ? value + 0.5 : value - 0.5); }

double CToskerMath::Round(double value, double step)
{
    if (value == 0 || std::isnan(value))
        return 0;
    double unit = 1.0;
    if (step > 0)
        unit = step;
    else if (step < 0 || std::isnan(step))
        unit = DecimalUnit(ToInt(-step));
    if (unit == 0 || std::isinf(value))
        return value;   // no finer grid exists than the doubles themselves
    const double q = value / unit + (value > 0 ? 0.5 : -0.5);
    if (!std::isfinite(q))
        return value;
    // Through a 32-bit integer as the stored coordinates were made; a quotient beyond its range
    // is rounded the same way in doubles instead of wrapping.
    const double whole = std::fabs(q) < 2147483648.0 ? static_cast<double>(static_cast<int>(q)) : std::trunc(q);
    return whole == 0 ? 0.0 : whole * unit;
}

int CToskerMath::GetDecimalPlaces(double value, int iMaxDecimals)
{
    const double mag = std::fabs(value);
    int d = 0;
    if (mag < 0.01)
        d = 5;
    else if (mag < 0.1)
        d = 4;
    else if (mag < 1)
        d = 3;
    else if (mag < 10)
        d = 2;
    else if (mag < 100)
        d = 1;
    return d < iMaxDecimals ? d : iMaxDecimals;
}

double CToskerMath::RoundForDisplay(double value, int iMaxDecimals)
{
    const int d = GetDecimalPlaces(value, iMaxDecimals);
    if (d > 0)
        return Round(value, DecimalUnit(d));
    // The signed value decides, so large negative values stay whole numbers as they always have.
    if (value < 100)
        return Round(value, 0);
    if (value < 1000)
        return Round(value, 1);
    if (value < 10000)
        return Round(value, 10);
    return Round(value, 100);
}

double CToskerMath::RoundDownToMultiple(double value, double step)
{
    if (step == 0)
    {
        PostAssertion("ASSERT() failed.");
        return value;
    }
    return std::floor(value / step) * step;
}

double CToskerMath::RoundUpToMultiple(double value, double step)
{
    if (step == 0)
    {
        PostAssertion("ASSERT() failed.");
        return value;
    }
    return std::ceil(value / step) * step;
}

double CToskerMath::Clamp(double value, double low, double high)
{
    if (low > high)
    {
        PostAssertion("ASSERT() failed.");
        return low;
    }
    const double v = high < value ? high : value;
    return low > v ? low : v;
}

bool CToskerMath::IsNearlyEqual(double a, double b, double dAbsTolerance, double dRelTolerance)
{
    if (a == b)
        return true;
    const double diff = std::fabs(a - b);
    if (diff < dAbsTolerance)
        return true;
    if (dRelTolerance != 0)
        return diff / ((std::fabs(a) + std::fabs(b)) * 0.5) < dRelTolerance;
    return false;
}

wxString CToskerMath::GetUnitsString(int units)
{
    switch (units)
    {
    case UNITS_KG: return "kg";
    case UNITS_KN: return "kN";
    case UNITS_LB: return "lb";
    case UNITS_N: PostAssertion("ASSERT() failed."); return "N";
    default: PostMsg(false, "Unhandled case (enumUnits)", kInvalidCase, POSTMSG_ERROR, "", true); return wxString();
    }
}

double CToskerMath::ConvertUnits(double value, int fromUnits, int toUnits)
{
    if (fromUnits == toUnits)
        return value;
    if (!IsKnownUnit(toUnits))
    {
        PostMsg(false, "Unhandled case (enumNewUnits)", kInvalidCase, POSTMSG_ERROR, "", true);
        return 0;
    }
    if (!IsKnownUnit(fromUnits))
    {
        PostMsg(false, "Unhandled case (enumOldUnits)", kInvalidCase, POSTMSG_ERROR, "", true);
        return 0;
    }
    // Multiply first, then divide: the stored forces were converted in this order.
    if (toUnits == UNITS_N)
        return value * NewtonsPer(fromUnits);
    if (fromUnits == UNITS_N)
        return value / NewtonsPer(toUnits);
    return value * NewtonsPer(fromUnits) / NewtonsPer(toUnits);
}

double CToskerMath::ParseForceText(const wxString& text, int defaultUnits)
{
    const wxString s = Trimmed(text);
    const double number = LeadingNumber(s);
    // Matched in any case, so the program reads back its own "kN".
    const wxString lower = s.Lower();
    int units = defaultUnits;
    if (lower.Contains("lb") || lower.Contains("pound"))
        units = UNITS_LB;
    else if (lower.Contains("kg") || lower.Contains("kilogram"))
        units = UNITS_KG;
    else if (lower.Contains("kn") || lower.Contains("kilonewton"))
        units = UNITS_KN;
    return ConvertUnits(number, units, UNITS_N);
}

wxString CToskerMath::FormatForce(double dNewtons, int units, bool bAppendUnits, bool bRoundForDisplay)
{
    double value = ConvertUnits(dNewtons, UNITS_N, units);
    if (bRoundForDisplay)
        value = RoundForDisplay(value, units == UNITS_KN ? 5 : 3);
    // "%#0.*f": the '#' keeps the point at precision 0, so the trim below never eats an
    // integer's own zeros.
    wxString s = FormatDouble(value, GetDecimalPlaces(value, 5));
    if (std::isfinite(value) && !s.Contains("."))
        s += ".";
    s = TrimTrailingZeros(s);
    if (bAppendUnits)
        s += " " + GetUnitsString(units);
    return s;
}

double CToskerMath::ParseRotationText(const wxString& text, bool bNotify)
{
    const wxString s = Trimmed(text);
    // Taken as typed: a rotation between 0 and 1 is a fraction of a degree, not a percentage.
    const double normalized = NormalizeAngle(LeadingNumber(s));
    const double rounded = Round(normalized, 1);
    if (bNotify && !IsNearlyEqual(rounded, normalized, 0.01, 0.001))
    {
        const wxString deg = wxString::FromUTF8("\xC2\xBA");
        KvMessageBox("The rotation must be divisible by " + FormatDouble(1.0, 1) + deg + ". Rounded " + s + deg +
                         " to " + FormatDouble(rounded, 1) + deg + ".",
                     MB_OK | MB_ICONINFORMATION);
    }
    return rounded;
}

wxString CToskerMath::FormatAngle(double angle)
{
    const int whole = ToInt(angle);
    wxString s;
    if (std::isfinite(angle) && angle == static_cast<double>(whole))
        s = wxString::Format("%d", whole);
    else
        s = FormatDouble(angle, 1);
    return TrimTrailingZeros(s) + wxString::FromUTF8("\xC2\xB0");
}

wxString CToskerMath::TrimTrailingZeros(const wxString& text)
{
    if (!text.Contains("."))
        return text;
    wxString s = text;
    while (!s.empty() && s.Last() == '0')
        s.RemoveLast();
    while (!s.empty() && s.Last() == '.')
        s.RemoveLast();
    return s;
}

int CToskerMath::GetDisplayUnits()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!pOptions)
        return UNITS_LB;
    const int units = pOptions->m_iForceDisplayUnits;
    // The option comes from the settings file: anything but a display unit falls back to its default.
    return units >= UNITS_KG && units <= UNITS_LB ? units : UNITS_LB;
}

double NormalizeAngle(double angle)
{
    if (std::isinf(angle))
    {
        PostAssertion("ASSERT() failed.");
        return 0;
    }
    // The remainder is exact and equals what the steps of 360 below give, so wrapping far-off
    // angles first changes no ordinary result and bounds the loops.
    if (std::fabs(angle) >= 720)
        angle = std::fmod(angle, 360.0);
    while (angle >= 360)
        angle -= 360;
    while (angle < 0)
        angle += 360;
    if (!(angle >= 0 && angle <= 360))
        PostAssertion("ASSERT() failed.");
    return angle;
}
