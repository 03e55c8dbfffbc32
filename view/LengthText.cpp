// Rope lengths as the user reads them: feet and inches or metres, never more precise than an inch
// of rope is large on the screen at the current zoom.
#include "view/ToskerView.h"

#include "foundation/FrameOptions.h"
#include "view/ActiveView.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace {
// At rope scaling 1 an inch of rope is this many workspace units.
constexpr double UNITS_PER_INCH_AT_SCALE_1 = 12.5;
constexpr double INCHES_PER_METRE = 39.3700787;
constexpr int MIN_ROPE_SCALING = 1;
constexpr int MAX_ROPE_SCALING = 100;

enum
{
    LENGTH_UNITS_FEET_AND_INCHES = 0,
    LENGTH_UNITS_METRIC = 1,
};

wxString FeetAndInches(double dInches, double dPixelsPerInch)
{
    double dStep = 12;
    int iDecimals = 0;
    if (dPixelsPerInch > 20)
    {
        dStep = 0.5;
        iDecimals = 1;
    }
    else if (dPixelsPerInch > 1)
        dStep = 1;
    else if (dPixelsPerInch > 0.5)
        dStep = 6;

    const double r = CToskerMath::Round(dInches, dStep);
    // The feet come from the unrounded length, so that a length rounding up to the next foot
    // shows it in the feet and no 12 in the inches.
    double i = r - 12.0 * CToskerMath::ToInt(dInches / 12.0);
    if (i == 12)
        i = 0;
    const int f = CToskerMath::ToInt(CToskerMath::Round(r - i, 1.0) / 12.0);

    wxString sFeet;
    if (f != 0)
        sFeet = CToskerMath::TrimTrailingZeros(wxString::Format("%d", f)) + "' ";
    wxString sInches = CToskerMath::TrimTrailingZeros(FormatDouble(i, iDecimals));
    if (sInches == "0")
        sInches.clear();
    if (!sInches.empty())
        sInches += "\"";
    return (sFeet + sInches).Trim(true).Trim(false);
}

wxString Metres(double dInches, double dPixelsPerInch)
{
    int n = 0;
    if (dPixelsPerInch > 5)
        n = 2;
    else if (dPixelsPerInch > 0.5)
        n = 1;
    const double m = CToskerMath::Round(dInches / INCHES_PER_METRE, -n);
    wxString sNumber;
    wxString sUnit;
    if (m < 1 && n >= 2)
    {
        // Whole centimetres, right-aligned in two characters.
        sNumber = FormatDouble(m * 100, 0);
        while (static_cast<int>(sNumber.length()) < n)
            sNumber = " " + sNumber;
        sUnit = " cm";
    }
    else
    {
        sNumber = FormatDouble(m, n);
        sUnit = " m";
    }
    return CToskerMath::TrimTrailingZeros(sNumber) + sUnit;
}
}

wxString CToskerView::GetLengthString(int iLength) const
{
    const CToskerDoc* pDoc = m_pDoc ? m_pDoc : GetDoc();
    // The rope scaling comes from a document file: one outside its range is taken at its limit
    // rather than dividing by it.
    const int iRopeScaling =
        std::clamp(pDoc ? pDoc->m_iRopeScaling : MIN_ROPE_SCALING, MIN_ROPE_SCALING, MAX_ROPE_SCALING);
    const int iZoomPercent = pDoc ? pDoc->m_iZoomPercent : 100;
    const double u = UNITS_PER_INCH_AT_SCALE_1 / iRopeScaling;
    const double d = iLength / u;
    const double c = (iZoomPercent / 100.0) * u;

    const CFrameOptions* pOptions = GetFrameOptions();
    const int iUnits = pOptions ? pOptions->m_iLengthUnits : LENGTH_UNITS_FEET_AND_INCHES;
    switch (iUnits)
    {
    case LENGTH_UNITS_FEET_AND_INCHES: return FeetAndInches(d, c);
    case LENGTH_UNITS_METRIC: return Metres(d, c);
    default:
        PostMsg(false, "Unhandled case (m_pFrame->m_iLengthUnits)", "An \"invalid case\" error occurred.",
                POSTMSG_ERROR, "", true);
        return wxString();
    }
}
