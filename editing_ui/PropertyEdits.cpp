#include "editing_ui/PropertyEdits.h"

#include "editing_ui/ForceLabelTexts.h"
#include "forces/CalcOptions.h"
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <cmath>

namespace {

const char* const kSettings = "Settings";

// Whatever the locale: the point is always '.'.
double ParseLeadingNumber(const wxString& sText)
{
    const double d = ParseLeadingDouble(sText);
    return std::isfinite(d) ? d : 0.0;
}

int ListIndex(const wxString& sText, std::initializer_list<const char*> options)
{
    int k = 0;
    for (const char* o : options)
    {
        if (sText == o)
            return k;
        ++k;
    }
    return -1;
}

}

int ParseRotationEdit(const wxString& sText)
{
    wxString s = sText;
    s.Trim(true).Trim(false);
    double d = ParseLeadingNumber(s);
    if (d > 0 && d < 1)
        d *= 100;
    d = NormalizeAngle(d);
    d = CToskerMath::Round(CToskerMath::Round(d, 1), 1);
    return static_cast<int>(d) % 360;
}

double ParseWeightEdit(const wxString& sText, int iUnits)
{
    const double d = CToskerMath::ParseForceText(sText, iUnits);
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
    switch (id)
    {
    case PROP_ROTATION: return "Rotating";
    case PROP_FLIPPED: return "Flipping";
    default: return "Resizing";
    }
}

CPropertyEditEffect ApplyPropertyEdit(CTool* p, const CPropertyEdit& edit, int iUnits)
{
    CPropertyEditEffect effect;
    const wxString& sText = edit.m_sText;
    const int n = ParseLeadingInt(sText);
    CShape* pShape = p->IsShape() ? dynamic_cast<CShape*>(p) : nullptr;
    CArrow* pArrow = dynamic_cast<CArrow*>(p);
    CText* pText = p->IsText() ? dynamic_cast<CText*>(p) : nullptr;
    CSettingsStore& settings = GetSettings();

    // Sizes keep the item centred where its old box was.
    auto resize = [&](int iWidth, int iHeight) {
        CBox old;
        p->GetRotatedBox(&old, true, false, false);
        if (p->SetUserSizingPercentages(iWidth, iHeight, true))
            effect.m_bRelink = true;
        p->RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, -5);
    };
    auto clampInt = [](int v, int lo, int hi) { return static_cast<int>(CToskerMath::Clamp(v, lo, hi)); };

    switch (edit.m_id)
    {
    case PROP_SIZE:
    {
        const int v = clampInt(n, p->GetMinimumUserSizingPercentageWidth(), p->GetMaximumUserSizingPercentageWidth());
        resize(v, v);
        break;
    }
    case PROP_HEIGHT:
        resize(p->m_iUserSizingPercentageWidth,
               clampInt(n, p->GetMinimumUserSizingPercentageHeight(), p->GetMaximumUserSizingPercentageHeight()));
        break;
    case PROP_WIDTH:
        resize(clampInt(n, p->GetMinimumUserSizingPercentageWidth(), p->GetMaximumUserSizingPercentageWidth()),
               p->m_iUserSizingPercentageHeight);
        break;
    case PROP_ROPE_SIZE:
        if (CRope* pRope = p->IsRopeFamily() ? dynamic_cast<CRope*>(p) : nullptr)
            pRope->SetSizePercentFromDiameter(sText, true);
        break;
    case PROP_STEM_WIDTH:
    case PROP_HEAD_LENGTH:
    case PROP_ARROW_STYLE:
    {
        if (!pArrow)
            break;
        int* pValue = edit.m_id == PROP_STEM_WIDTH    ? &pArrow->m_enumArrowStemWidth
                      : edit.m_id == PROP_HEAD_LENGTH ? &pArrow->m_enumArrowHeadLength
                                                      : &pArrow->m_enumArrowStyle;
        const int v = edit.m_id == PROP_STEM_WIDTH    ? CArrow::GetStemWidthEnum(sText)
                      : edit.m_id == PROP_HEAD_LENGTH ? CArrow::GetHeadLengthEnum(sText)
                                                      : CArrow::GetStyleEnum(sText);
        if (v != *pValue)
        {
            *pValue = v;
            // The look of the next new arrow.
            settings.SetInt(kSettings,
                            edit.m_id == PROP_STEM_WIDTH    ? "Arrow Stem Width"
                            : edit.m_id == PROP_HEAD_LENGTH ? "Arrow Head Length"
                                                            : "Arrow Style",
                            v);
            p->UpdateMainImageBox();
            effect.m_bRefreshPane = true;
        }
        break;
    }
    case PROP_ROTATION:
    {
        const int iAngle = ParseRotationEdit(sText);
        CBox old;
        p->GetRotatedBox(&old, true, false, false);
        if (p->SetRotation(p->IsText() ? iAngle + 90 : iAngle, true))
            effect.m_bRelink = true;
        p->RepositionAfterSizingOrRotating(ANCHOR_CENTER, &old, -5);
        break;
    }
    case PROP_FLIPPED:
        if (p->SetFlipped(sText == "Yes"))
            effect.m_bRelink = true;
        break;
    case PROP_REVERSE_ROPES:
        p->SetReverseRopeRouting(sText == "Yes", true);
        break;
    case PROP_ROPE_COLOR:
    {
        if (sText.empty())
            PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
        if (sText.empty() || sText == ROPE_COLOR_MIXED_TEXT)
            break;
        const int eColor = CRope::GetRopeColor(sText);
        CRope* pRope = dynamic_cast<CRope*>(p->GetRopeOrDotsRope());
        if (pRope)
        {
            // SetRopeColor also recolours the rope's knots and remembers the colour under the
            // rope kind's own key for its next new rope.
            pRope->SetRopeColor(eColor, true);
        }
        else if (p->m_bIsKnot && p->GetRopeCount(true) == 0)
            p->SetKnotColor(eColor, true, false);
        else
            PostMsg(__FILE__, __LINE__, "CPropertiesPane::OnPropertyChanged", false,
                    wxString::Format("This item doesn't support rope colors (\"%s\" #%d).", p->GetName(true), p->m_lID),
                    "", POSTMSG_BETA, "", false);
        break;
    }
    case PROP_LINE_WIDTH:
        if (pShape)
            pShape->SetBorderWidth(clampInt(n, pShape->GetMinimumBorderWidth(), pShape->GetMaximumBorderWidth()), true,
                                   true);
        break;
    case PROP_LINE_COLOR:
        if (pShape && !edit.m_bMixed)
        {
            pShape->SetBorderColor(static_cast<int>(edit.m_crColour), true, true);
            if (pShape->GetBorderWidth() < 1)
                pShape->SetBorderWidth(1, true, true);
        }
        break;
    case PROP_LINE_STYLE:
    {
        const int eStyle = ListIndex(sText, {"Solid", "Dotted", "Dashed"});
        if (!pShape || eStyle < 0)
            PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
        else
            pShape->SetBorderStyle(eStyle, true);
        break;
    }
    case PROP_FILL_COLOR:
        if (pShape && !edit.m_bMixed)
            pShape->SetBackgroundColor(static_cast<int>(edit.m_crColour), true, true);
        break;
    case PROP_ARROWHEADS:
    {
        CShapeLine* pLine = dynamic_cast<CShapeLine*>(p);
        const int e = ListIndex(sText, {"None", "Starting", "Ending", "Both"});
        if (!pLine || e < 0)
            PostAssertion(__FILE__, __LINE__, "ASSERT() failed.");
        else if (pLine->m_enumArrowheads != e)
            pLine->m_enumArrowheads = e;
        break;
    }
    case PROP_OPACITY:
        p->SetOpacity(CToskerMath::Round(n, 1) / 100.0, true);
        break;
    case PROP_WEIGHT:
    {
        const double d = ParseWeightEdit(sText, iUnits);
        if (d != p->m_dWeight)
            p->m_dWeight = d;
        break;
    }
    case PROP_STRENGTH:
        p->SetStrength(ParseStrengthEdit(sText, iUnits), true);
        break;
    case PROP_FRICTION:
        p->SetFriction(ParseFrictionEdit(sText, p->m_dMinimumFriction, p->m_dMaximumFriction), true);
        break;
    case PROP_SHOW_FORCES:
        p->m_oForceLabelSettings.m_enumDisplayForces = GetDisplayForcesEnum(sText);
        break;
    case PROP_DIRECTION:
    {
        const int iMovement = CTool::GetForcePullerMovement(sText);
        if (iMovement != p->m_iPullerMovement)
        {
            p->m_iPullerMovement = iMovement;
            effect.m_bRecalculate = true;
        }
        break;
    }
    case PROP_DISPLAY_ARROW:
    case PROP_SWITCH_SEGMENT:
    {
        bool& bFlag = edit.m_id == PROP_DISPLAY_ARROW ? p->m_bDisplayForceDirectionArrow : p->m_bPullerSwapSegment;
        if (bFlag != (sText == "Yes"))
        {
            bFlag = sText == "Yes";
            effect.m_bRecalculate = true;
        }
        break;
    }
    case PROP_MAXIMUM_FORCE:
    {
        const double d = ParsePullerForceEdit(sText, iUnits);
        if (d != p->m_dPullersMaxForce)
        {
            p->SetMaxPullersForce(d);
            effect.m_bRecalculate = true;
        }
        break;
    }
    case PROP_TEXT:
        if (pText)
            pText->SetText(ParseTextEdit(sText), true);
        break;
    case PROP_FONT_SIZE:
        if (pText)
            pText->SetFontSize(clampInt(n, 6, 72));
        break;
    case PROP_FONT_WEIGHT:
    {
        if (!pText)
            break;
        const int e = CText::GetFontWeightEnum(sText);
        if (e != pText->m_enumFontWeight)
        {
            // The text grows or shrinks about its alignment point.
            CBox old;
            p->GetRotatedBox(&old, true, false, false);
            pText->m_enumFontWeight = e;
            const int iAnchor = pText->GetStationaryPointFromTextAlignment();
            p->UpdateMidlineAndRopePoints();
            p->UpdateMainImageBox();
            p->RepositionAfterSizingOrRotating(iAnchor, &old, 0);
            effect.m_bRefreshPane = true;
        }
        break;
    }
    case PROP_ALIGNMENT:
    {
        if (!pText)
            break;
        const int e = CText::GetAlignmentEnum(sText);
        if (e != pText->m_enumAlignment)
        {
            pText->m_enumAlignment = e;
            effect.m_bRefreshPane = true;
        }
        break;
    }
    case PROP_TEXT_COLOR:
        if (pText && !edit.m_bMixed && static_cast<int>(edit.m_crColour) != pText->m_iTextColor)
        {
            pText->SetTextColor(static_cast<int>(edit.m_crColour), true);
            effect.m_bRefreshPane = true;
        }
        break;
    case PROP_BORDER_SIZE:
        if (pText)
            pText->SetBorderSize(clampInt(n, 0, 10), true);
        break;
    case PROP_BORDER_COLOR:
        if (pText && !edit.m_bMixed)
        {
            if (static_cast<int>(edit.m_crColour) != pText->m_iBorderColor)
            {
                pText->m_iBorderColor = static_cast<int>(edit.m_crColour);
                settings.SetInt(kSettings, "Text Border Color", pText->m_iBorderColor);
            }
            // A border colour means a border: one of no width gets one.
            if (pText->m_iBorderSize < 1)
                pText->SetBorderSize(1, true);
        }
        break;
    case PROP_BACKGROUND_COLOR:
        if (pText && !edit.m_bMixed)
            pText->SetBackgroundColor(static_cast<int>(edit.m_crColour), true);
        break;
    default:
        break;
    }
    return effect;
}
