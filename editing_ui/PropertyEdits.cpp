/*
 * Turns text typed into a cell into values within fixed limits, and carries a committed edit into
 * one item. ApplyPropertyEdit finds the cell's catalogue row, wraps item and edit in a
 * CPropertyTarget and lets the row's apply function do the change. That function leaves its
 * requests in the target's effect, which goes back to the caller.
 */
#include "editing_ui/PropertyEdits.h"

#include "editing_ui/PropertyRow.h"
#include "forces/CalcOptions.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "platform/Numbers.h"

#include <cmath>

namespace {

// Whatever the locale: the point is always '.'.
double ParseLeadingNumber(const wxString& sText)
{
    const double d = ParseLeadingDouble(sText);
    return std::isfinite(d) ? d : 0.0;
}

}

int ParseRotationEdit(const wxString& sText)
{
    wxString s = sText;
    s.Trim(true).Trim(false);
    double d = ParseLeadingNumber(s);
    // A typed 0.45 becomes 45 degrees, while 1 stays 1.
    if (d > 0 && d < 1)
        d *= 100;
    d = NormalizeAngle(d);
    d = CToskerMath::Round(CToskerMath::Round(d, 1), 1);
    // An angle that rounds up to 360 wraps to 0.
    return static_cast<int>(d) % 360;
}

double ParseWeightEdit(const wxString& sText, int iUnits)
{
    const double d = CToskerMath::ParseForceText(sText, iUnits);
    // Zero is tested before clamping, which would otherwise raise it to MIN_WEIGHT_NS.
    return d == 0 ? 0.0 : CToskerMath::Clamp(d, MIN_WEIGHT_NS, MAX_STRENGTH_NS);
}

double ParseStrengthEdit(const wxString& sText, int iUnits)
{
    return CToskerMath::Clamp(CToskerMath::ParseForceText(sText, iUnits), MIN_STRENGTH_NS, MAX_STRENGTH_NS);
}

double ParsePullerForceEdit(const wxString& sText, int iUnits)
{
    return CToskerMath::Clamp(CToskerMath::ParseForceText(sText, iUnits), MIN_PULLER_LOAD_NS, MAX_PULLER_LOAD_NS);
}

double ParseFrictionEdit(const wxString& sText, double dMinimum, double dMaximum)
{
    double d = ParseLeadingDouble(sText);
    // 25 becomes 0.25 and 0.25 stays; exactly 1 means one percent, 0.01.
    if (d >= 1)
        d /= 100;
    return CToskerMath::Clamp(d, dMinimum, dMaximum);
}

wxString ParseTextEdit(const wxString& sText)
{
    wxString s = sText;
    s.Replace("\\n", "\r\n");
    if (static_cast<int>(s.length()) > MAX_TEXT_LENGTH)
        s = s.Left(MAX_TEXT_LENGTH);
    return s;
}

wxString GetRelinkOperationText(PropId id)
{
    const char* psz = GetPropertyRow(id).m_pszRelinkOperation;
    // Rows that name no operation fall back to this text.
    return psz ? psz : "Resizing";
}

CPropertyEditEffect ApplyPropertyEdit(CTool* p, const CPropertyEdit& edit, int iUnits)
{
    const CPropertyRow& row = GetPropertyRow(edit.m_id);
    if (edit.m_id < 0 || edit.m_id >= PROP_COUNT || !row.m_fnApply)
        return {};
    CPropertyTarget target(p, edit, iUnits);
    row.m_fnApply(target);
    return target.m_effect;
}
