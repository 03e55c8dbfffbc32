// Rope colours and their texts, and the rope's size read and shown as a diameter.
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/KindSettings.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Indexed by the ROPECOLOR_ value, like kShades below, so both tables must keep the same order. A
// colour also needs its entry in kColorSearchOrder, or its text can't be turned back into a value.
const char* const kColorTexts[ROPECOLOR_COUNT] = {
    "Black", "Dark Blue", "Light Blue", "Brown", "Cyan", "Dark Gray", "Light Gray", "Green", "Olive",
    "Dark Orange", "Orange", "Purple", "Red", "Salmon", "Tan", "White", "Yellow",
};

// The order in which a text is compared; the first equal one wins.
const int kColorSearchOrder[ROPECOLOR_COUNT] = {
    ROPECOLOR_RED,         ROPECOLOR_DARK_BLUE, ROPECOLOR_LIGHT_BLUE, ROPECOLOR_GREEN,     ROPECOLOR_OLIVE,
    ROPECOLOR_DARK_ORANGE, ROPECOLOR_ORANGE,    ROPECOLOR_PURPLE,     ROPECOLOR_YELLOW,    ROPECOLOR_CYAN,
    ROPECOLOR_BLACK,       ROPECOLOR_DARK_GRAY, ROPECOLOR_LIGHT_GRAY, ROPECOLOR_WHITE,     ROPECOLOR_SALMON,
    ROPECOLOR_TAN,         ROPECOLOR_BROWN,
};

// The two ends of a colour's shading, each as red, green, blue. ExtractRopeColors blends between
// them: shade 0 gives dark, shade 1 gives light.
struct ShadeRange
{
    int dark[3];
    int light[3];
};
const ShadeRange kShades[ROPECOLOR_COUNT] = {
    {{0, 0, 0}, {100, 100, 100}},       {{10, 10, 53}, {100, 100, 255}},    {{70, 70, 53}, {160, 160, 255}},
    {{131, 114, 94}, {199, 178, 153}},  {{5, 78, 78}, {70, 235, 235}},      {{64, 64, 64}, {198, 198, 198}},
    {{96, 96, 96}, {255, 255, 255}},    {{10, 53, 10}, {100, 255, 100}},    {{60, 100, 25}, {120, 160, 85}},
    {{127, 45, 25}, {225, 90, 50}},     {{184, 77, 39}, {250, 120, 70}},    {{108, 25, 108}, {255, 90, 255}},
    {{128, 10, 10}, {255, 30, 30}},     {{154, 77, 77}, {255, 128, 128}},   {{158, 138, 114}, {235, 222, 196}},
    {{192, 192, 192}, {256, 256, 256}}, {{100, 100, 0}, {255, 255, 0}},
};

void ReportInvalidCase(const char* sWhat, const CHere& here = CHere())
{
    PostMsg(false, wxString::Format("Unhandled case (%s)", sWhat), "An \"invalid case\" error occurred.", POSTMSG_ERROR,
            "", true, here);
}

// The refusal a typed diameter gets: the view's error sound, silent while sounds are off.
void PlayErrorSound()
{
    if (CItemView* pView = GetActiveItemView())
        pView->PlayErrorSound();
}

// Length of the decimal number at the start of s (sign, digits, point, exponent), 0 for none.
size_t LeadingNumberLength(const wxString& s)
{
    // Measures the number without converting it: "12.5mm" gives 4, ".5" gives 2, and "." or "-"
    // alone gives 0. The caller compares this with the full length to tell a bare number from one
    // with text after it.
    size_t i = 0;
    const size_t n = s.length();
    const auto digit = [&](size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t iMantissa = i;
    while (digit(i))
        ++i;
    bool bDigits = i > iMantissa;
    if (i < n && s[i] == '.')
    {
        ++i;
        const size_t iFraction = i;
        while (digit(i))
            ++i;
        bDigits = bDigits || i > iFraction;
    }
    if (!bDigits)
        return 0;
    // An exponent counts only with at least one digit after it. In "2e3" all three characters
    // belong to the number; in "2em" the length stays 1 and "em" is left over.
    if (i < n && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t k = i + 1;
        if (k < n && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (digit(k))
        {
            while (digit(k))
                ++k;
            i = k;
        }
    }
    return i;
}

}

wxString CRope::GetRopeColor(int eColor)
{
    if (eColor >= 0 && eColor < ROPECOLOR_COUNT)
        return kColorTexts[eColor];
    ReportInvalidCase("enumRopeColor");
    return "Unknown";
}

// Blends each channel linearly between the dark and light ends of the colour's row. From {10, 10,
// 53} to {100, 100, 255}, shade 0.5 gives 55, 55, 154. An unknown colour is reported and comes out
// black; each of the three pointers may be null.
COLORREF CRope::ExtractRopeColors(int eColor, double dShade, int* piRed, int* piGreen, int* piBlue)
{
    int c[3] = {0, 0, 0};
    if (eColor >= 0 && eColor < ROPECOLOR_COUNT)
        for (int k = 0; k < 3; ++k)
        {
            const ShadeRange& r = kShades[eColor];
            const double d = r.dark[k] + (r.light[k] - r.dark[k]) * dShade;
            // The inner clamp runs before the cast because converting a double that int can't hold
            // is undefined; NaN and infinity become 0 for the same reason. The outer clamp then
            // brings -1 or 256 into the channel range, which the light end of 256 in kShades
            // relies on.
            c[k] = std::clamp(std::isfinite(d) ? static_cast<int>(std::clamp(d, -1.0, 256.0)) : 0, 0, 255);
        }
    else
        ReportInvalidCase("enumColor");
    if (piRed)
        *piRed = c[0];
    if (piGreen)
        *piGreen = c[1];
    if (piBlue)
        *piBlue = c[2];
    return RGB(c[0], c[1], c[2]);
}

// The reverse of the lookup by value, by exact and case-sensitive comparison. Text that matches
// nothing, such as "red" or the "Unknown" of the other overload, is reported and read as green.
int CRope::GetRopeColor(const wxString& sColor)
{
    for (int e : kColorSearchOrder)
        if (sColor == kColorTexts[e])
            return e;
    PostMsg(false, "Invalid enumRopeColor", "Invalid enumRopeColor", POSTMSG_BETA, "", false);
    return ROPECOLOR_GREEN;
}

void CRope::SetRopeColor(int eColor)
{
    if (eColor == m_enumRopeColor)
        return;
    // PostMsg returns true when its condition is false, so an out-of-range colour leaves the rope,
    // its knots and the saved setting untouched.
    if (PostMsg(
            eColor >= 0 && eColor < ROPECOLOR_COUNT,
            [&] { return wxString::Format("Invalid enumRopeColor (%d)", eColor); },
            "An \"invalid case\" error occurred.", POSTMSG_BETA, "", true))
        return;
    // Stored before ChangeKnotColors, which passes this member on to the knots.
    m_enumRopeColor = eColor;
    MarkChanged();
    ChangeKnotColors();
    kinds::WriteSettingInt(GetColorSettingName(), eColor);
    RefreshPropertiesPane();
    CItemChangeBatch::UpdateSelectionPane();
}

void CRope::ChangeKnotColors()
{
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        CTool* pTool = m_aRopeConnection[i].m_pTool;
        if (PostMsg(pTool != nullptr, "pTool is null", "pTool is null", POSTMSG_BETA, "", false))
            continue;
        if (pTool->m_bIsKnot && pTool->GetKnotColor() != m_enumRopeColor)
            itemchanges::Quietly([&] { pTool->SetKnotColor(m_enumRopeColor, false); });
    }
}

wxString CRope::GetDiameterStringFromSizePercent()
{
    // Width and height can differ, so the text shows their mean. With a nominal diameter of 10 mm
    // and both at 120 percent the rope is 12 mm thick, shown as "12 mm", "1.2 cm", 0.5 with the
    // inch mark, or "120%".
    const double dPercent =
        CToskerMath::Round((m_iUserSizingPercentageWidth + m_iUserSizingPercentageHeight) / 2.0, 1);
    const double dMillimetres = GetNominalDiameter() * dPercent / 100.0;
    switch (m_enumLastDiameterUnits)
    {
    case DIAMETER_UNITS_MM:
        return wxString::Format("%d mm", CToskerMath::RoundToInt(dMillimetres));
    case DIAMETER_UNITS_CM:
        return FormatDouble(CToskerMath::Round(dMillimetres / 10.0, 0.1), 1) + " cm";
    case DIAMETER_UNITS_INCH:
        return FormatDouble(CToskerMath::Round(dMillimetres / 25.4, 0.1), 1) + "\"";
    case DIAMETER_UNITS_PERCENT:
        return wxString::Format("%d%%", CToskerMath::RoundToInt(dPercent));
    default:
        // Falls back to inches for the next call; this one returns an empty text.
        ReportInvalidCase("m_enumLastDiameterUnits");
        m_enumLastDiameterUnits = DIAMETER_UNITS_INCH;
        return wxString();
    }
}

bool CRope::SetSizePercentFromDiameter(const wxString& sText)
{
    wxString s = sText;
    s.Trim(true).Trim(false);
    s.Replace(" ", "");

    const size_t iNumber = LeadingNumberLength(s);
    double v = 0.0;
    if (iNumber == 0 || !ParseDouble(s.Left(iNumber), v) || !std::isfinite(v) || v <= 0.0)
    {
        PlayErrorSound();
        return false;
    }

    struct Mark
    {
        const char* sMark;
        int eUnits;
    };
    // Searched in this order and anywhere in the text, so the first mark of the table wins, not
    // the first in the text. The comparison is case-sensitive: "12MM" holds no mark and is refused
    // below.
    static const Mark kMarks[] = {
        {"mm", DIAMETER_UNITS_MM}, {"cm", DIAMETER_UNITS_CM},        {"\"", DIAMETER_UNITS_INCH},
        {"in", DIAMETER_UNITS_INCH}, {"%", DIAMETER_UNITS_PERCENT}, {"per", DIAMETER_UNITS_PERCENT},
    };
    const auto it = std::find_if(std::begin(kMarks), std::end(kMarks),
                                 [&s](const Mark& m) { return s.Contains(m.sMark); });
    // A recognised mark becomes the remembered unit. A bare number keeps the last one, so "14"
    // after "12 mm" means millimetres; any other trailing text is refused.
    if (it != std::end(kMarks))
        m_enumLastDiameterUnits = it->eUnits;
    else if (iNumber != s.length())
    {
        PlayErrorSound();
        return false;
    }

    // f is the size relative to the nominal diameter. With 10 mm nominal, "0.5 in" gives 0.5 / 10
    // * 25.4 = 1.27, or 127 percent before clamping.
    const double n = GetNominalDiameter();
    double f = -1.0;
    switch (m_enumLastDiameterUnits)
    {
    case DIAMETER_UNITS_MM:
        f = v / n;
        break;
    case DIAMETER_UNITS_CM:
        f = v * 10.0 / n;
        break;
    case DIAMETER_UNITS_INCH:
        f = v / n * 25.4;
        break;
    case DIAMETER_UNITS_PERCENT:
        f = v / 100.0;
        break;
    default:
        // A unit that is none of the four sizes nothing: the rope stays as it is.
        ReportInvalidCase("m_enumLastDiameterUnits");
        return false;
    }

    const double dPercent = std::clamp(CToskerMath::Round(f * 100.0, 1),
                                       static_cast<double>(GetMinimumUserSizingPercentageWidth()),
                                       static_cast<double>(GetMaximumUserSizingPercentageWidth()));
    const int iPercent = CToskerMath::RoundToInt(dPercent);
    kinds::WriteSettingInt(GetDiameterUnitsSettingName(), m_enumLastDiameterUnits);
    return SetUserSizingPercentages(iPercent, iPercent);
}
