#include "editing_ui/PropertiesView.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "editing_ui/ForceLabelTexts.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"

#include <algorithm>
#include <functional>

CPropertiesView::CPropertiesView()
{
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        CPropertyCell& cell = m_cells[def.m_id];
        cell.m_sLabel = def.m_sLabel;
        cell.m_sDescription = def.m_sDescription;
        cell.m_sValue = def.m_sInitial;
        cell.m_bEnabled = def.m_kind != PropKind::Info;
    }
    m_sCaption = "Properties";
}

wxString FormatColourCell(COLORREF cr)
{
    return wxString::Format("%02x%02x%02x", static_cast<unsigned>(cr & 0xFF), static_cast<unsigned>((cr >> 8) & 0xFF),
                            static_cast<unsigned>((cr >> 16) & 0xFF));
}

namespace {

// One property over the walk: whether every item so far takes it, and the value they share.
struct Accumulated
{
    bool m_bApplies = false;
    bool m_bHasValue = false;
    bool m_bMixed = false;
    wxString m_sValue;
    COLORREF m_crValue = 0;

    void Take(const wxString& s)
    {
        if (!m_bHasValue)
        {
            m_sValue = s;
            m_bHasValue = true;
        }
        else if (s != m_sValue)
            m_bMixed = true;
    }
    void Take(COLORREF cr)
    {
        if (!m_bHasValue)
        {
            m_crValue = cr;
            m_bHasValue = true;
        }
        else if (cr != m_crValue)
            m_bMixed = true;
    }
    // The shown text: the mixed marker of text and list cells is the empty text.
    wxString Text() const { return m_bMixed ? wxString() : m_sValue; }
};

wxString YesNo(bool b) { return b ? "Yes" : "No"; }
wxString Pixels(int n) { return wxString::Format("%d pixel%s", n, CHelpers::GetPluralS(n)); }
wxString Percent(double d) { return wxString::Format("%d%%", static_cast<int>(CToskerMath::Round(d, 1))); }

// A value the item never holds: reported, and the cell shows the mixed marker.
void ReportUnhandledCase(const char* pszWhat)
{
    PostMsg(__FILE__, __LINE__, "CPropertiesPane::UpdateProperties", false, wxString::Format("Unhandled case (%s)", pszWhat),
            "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
}

// A broken rule of the walk itself, recorded only.
void CheckConsistent(bool bHolds, int iLine)
{
    if (!bHolds)
        PostAssertion(__FILE__, iLine, "ASSERT() failed.");
}

wxString LineStyleText(int eStyle)
{
    switch (eStyle)
    {
    case 0: return "Solid";
    case 1: return "Dotted";
    case 2: return "Dashed";
    default: ReportUnhandledCase("enumShapeLineStyle"); return "";
    }
}

wxString ArrowheadsText(int eArrowheads)
{
    if (eArrowheads < 0 || eArrowheads > 3)
    {
        ReportUnhandledCase("enumShapeLineArrowheads");
        return "";
    }
    return GetArrowheadsText(eArrowheads);
}

class CWalk
{
public:
    CWalk(CToskerDoc& doc, const CMainFrame* pFrame) : m_doc(doc), m_pFrame(pFrame) {}

    void Run(CPropertiesView& view);

private:
    void Visit(CTool* p);
    // The rule holds for the item: its value is taken; else the property is out for good.
    void Text(PropId id, bool bRule, const std::function<wxString()>& fnValue)
    {
        Accumulated& a = m_acc[id];
        if (!a.m_bApplies)
            return;
        if (!bRule)
            a.m_bApplies = false;
        else
            a.Take(fnValue());
    }
    void Colour(PropId id, bool bRule, const std::function<COLORREF()>& fnValue)
    {
        Accumulated& a = m_acc[id];
        if (!a.m_bApplies)
            return;
        if (!bRule)
            a.m_bApplies = false;
        else
            a.Take(fnValue());
    }
    void Write(CPropertiesView& view);

    CToskerDoc& m_doc;
    const CMainFrame* m_pFrame;
    Accumulated m_acc[PROP_COUNT];
    bool m_bAnyRope = false;
    bool m_bAllArrowsOrLines = true;
    bool m_bAllArrows = true;
    bool m_bAllHoses = true;
    bool m_bAllPlainRopes = true;
    bool m_bAllWebbing = true;
    bool m_bFrictionDisabled = false;
    bool m_bAllEndOnlyPullers = true;
    bool m_bForceRelevant = true;
    bool m_bHasConnections = true;
    bool m_bAllChainRopeOrWebbing = true;
    int m_iBitmapID = IDB_ROPE_COLOR_STRIP;
    int m_nVisited = 0;
};

void CWalk::Visit(CTool* p)
{
    ++m_nVisited;
    CArrow* pArrow = dynamic_cast<CArrow*>(p);
    CShapeLine* pLine = dynamic_cast<CShapeLine*>(p);
    const bool bSpray = dynamic_cast<CShapeWaterSpray*>(p) != nullptr;
    CShape* pShape = p->IsShape() ? dynamic_cast<CShape*>(p) : nullptr;
    CText* pText = p->IsText() ? dynamic_cast<CText*>(p) : nullptr;
    CRope* pRope = p->IsRopeFamily() ? dynamic_cast<CRope*>(p) : nullptr;
    const int iUnits = m_pFrame ? m_pFrame->m_iForceDisplayUnits : UNITS_LB;

    m_bAnyRope |= p->IsRope();
    m_bAllArrowsOrLines &= pArrow != nullptr || pLine != nullptr;
    m_bAllArrows &= pArrow != nullptr;
    m_bAllHoses &= p->IsHose();
    m_bAllPlainRopes &= p->IsRoundRope();
    m_bAllWebbing &= p->IsWebbing();
    const bool bForceRelevant = p->CanHaveStrength();
    m_bForceRelevant &= bForceRelevant;
    m_bHasConnections &= p->m_oLinkspots.GetUsedCount() > 0 || p->m_iRopesTo != 0;
    m_bAllChainRopeOrWebbing &= p->IsChain() || p->IsRoundRope() || p->IsWebbing();

    const bool bSizable = p->m_bAllowSizing && !p->m_bLocked;
    const int iW = p->m_iUserSizingPercentageWidth;
    const int iH = p->m_iUserSizingPercentageHeight;
    if (p->m_bKeepAspectRatio && bSizable)
        CheckConsistent(iW == iH, __LINE__);
    Text(PROP_SIZE, p->m_bKeepAspectRatio && bSizable && !pLine && !bSpray, [&] { return Percent((iW + iH) * 0.5); });
    Text(PROP_HEIGHT, !p->m_bKeepAspectRatio && bSizable && !pLine && !bSpray,
         [&] { return wxString::Format("%d%%", iH); });
    Text(PROP_WIDTH, !p->m_bKeepAspectRatio && bSizable && !bSpray && !p->IsHose() && !p->IsHoseDot(),
         [&] { return wxString::Format("%d%%", iW); });
    const int nKinds = int(m_bAllWebbing) + int(m_bAllPlainRopes) + int(m_bAllHoses);
    Text(PROP_ROPE_SIZE, pRope && nKinds == 1, [&] { return pRope->GetDiameterStringFromSizePercent(); });
    Text(PROP_STEM_WIDTH, pArrow, [&] { return CArrow::GetStemWidthString(pArrow->m_enumArrowStemWidth); });
    Text(PROP_HEAD_LENGTH, pArrow, [&] { return CArrow::GetHeadLengthString(pArrow->m_enumArrowHeadLength); });
    Text(PROP_ARROW_STYLE, pArrow, [&] { return CArrow::GetStyleString(pArrow->m_enumArrowStyle); });
    Text(PROP_ROTATION, p->CanRotate(),
         [&] { return CToskerMath::FormatAngle(p->IsText() ? p->m_iRotation - 90 : p->m_iRotation); });
    Text(PROP_FLIPPED, p->m_bAllowFlipping && !p->m_bLocked, [&] { return YesNo(p->m_bFlipped); });
    Text(PROP_REVERSE_ROPES, p->CanReverseRopeRouting() && p->GetRopeCount(true) != 0,
         [&] { return YesNo(p->m_bReverseRopeRouting); });
    const bool bKnotWithoutRope = p->m_bIsKnot && p->GetRopeCount(true) == 0;
    Text(PROP_ROPE_COLOR, !p->IsChain() && (p->IsRope() || bKnotWithoutRope), [&] {
        const CRope* pColoured = p->IsRope() ? dynamic_cast<CRope*>(p) : nullptr;
        return CRope::GetRopeColor(pColoured ? pColoured->m_enumRopeColor : p->GetKnotColor());
    });
    if (m_acc[PROP_ROPE_COLOR].m_bApplies)
    {
        const bool bWebbingKnot = p->m_bIsKnot && (p->m_iRopesTo & ROPESTYLE_WEBBING) &&
                                  !(p->m_iRopesTo & ROPESTYLE_ROUND);
        m_iBitmapID = (p->IsWebbing() && m_bAllWebbing) || bWebbingKnot ? IDB_WEBBING_COLOR_STRIP : IDB_ROPE_COLOR_STRIP;
    }
    const bool bBordered = pShape && !bSpray;
    Text(PROP_LINE_WIDTH, bBordered, [&] { return Pixels(pShape->GetBorderWidth()); });
    Colour(PROP_LINE_COLOR, bBordered, [&] { return static_cast<COLORREF>(pShape->GetBorderColor()); });
    Text(PROP_LINE_STYLE, bBordered, [&] { return LineStyleText(pShape->GetBorderStyle()); });
    Colour(PROP_FILL_COLOR, bBordered && !pLine, [&] { return static_cast<COLORREF>(pShape->GetBackgroundColor()); });
    Text(PROP_ARROWHEADS, pLine, [&] { return ArrowheadsText(pLine->m_enumArrowheads); });
    const bool bOpacityOption = m_pFrame && m_pFrame->m_bEnableOpacityProperty;
    Text(PROP_OPACITY,
         p->GetAllowOpacity() && (bOpacityOption || p->GetAlwaysDisplayOpacityProperty() || p->m_dOpacity != 1.0),
         [&] { return Percent(p->m_dOpacity * 100); });

    Text(GROUP_FORCES, bForceRelevant, [] { return wxString(); });
    Text(PROP_WEIGHT, p->CanHaveWeight(), [&] { return CToskerMath::FormatForce(p->m_dWeight, iUnits, true, false); });
    Text(PROP_STRENGTH, bForceRelevant, [&] { return CToskerMath::FormatForce(p->m_dStrength, iUnits, true, false); });
    const bool bFriction = p->m_dFriction != NO_FRICTION && p->m_dMinimumFriction != p->m_dMaximumFriction &&
                           !p->m_bLocked && !p->m_bIsPuller && p->m_iRopesTo != 0;
    if (m_acc[PROP_FRICTION].m_bApplies)
    {
        const bool bOptionOn = m_pFrame && m_pFrame->m_bEnableFriction;
        if (!bFriction || (!bOptionOn && !p->m_bIsDescendingDevice))
            m_bFrictionDisabled = true;
    }
    Text(PROP_FRICTION, bFriction, [&] { return Percent(p->m_dFriction * 100); });
    Text(PROP_SHOW_FORCES, bForceRelevant,
         [&] { return GetDisplayForcesString(p->m_oForceLabelSettings.m_enumDisplayForces); });

    const bool bPuller = p->m_bIsPuller;
    if (bPuller && !(p->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY))
        m_bAllEndOnlyPullers = false;
    Text(GROUP_PULL_RELEASE, bPuller, [] { return wxString(); });
    Text(PROP_DIRECTION, bPuller, [&] { return CTool::GetForcePullerMovement(p->m_iPullerMovement); });
    Text(PROP_DISPLAY_ARROW, bPuller, [&] { return YesNo(p->m_bDisplayForceDirectionArrow); });
    Text(PROP_SWITCH_SEGMENT, bPuller, [&] { return YesNo(p->m_bPullerSwapSegment); });
    Text(PROP_MAXIMUM_FORCE, bPuller,
         [&] { return CToskerMath::FormatForce(p->m_dPullersMaxForce, iUnits, true, false); });

    const bool bTextRule = pText && p->m_oLinkspots.GetLinkCount() == 0;
    Text(GROUP_TEXT, bTextRule, [] { return wxString(); });
    Text(PROP_TEXT, bTextRule, [&] {
        wxString s = pText->GetText();
        s.Replace("\r\n", "\\n");
        return s;
    });
    Text(PROP_FONT_SIZE, bTextRule, [&] { return wxString::Format("%d point", pText->m_iFontSize); });
    Text(PROP_FONT_WEIGHT, bTextRule, [&] { return CText::GetFontWeightText(pText->m_enumFontWeight); });
    Text(PROP_ALIGNMENT, bTextRule, [&] { return CText::GetAlignmentText(pText->m_enumAlignment); });
    Colour(PROP_TEXT_COLOR, bTextRule, [&] { return static_cast<COLORREF>(pText->m_iTextColor); });
    Text(PROP_BORDER_SIZE, bTextRule, [&] { return Pixels(pText->m_iBorderSize); });
    Colour(PROP_BORDER_COLOR, bTextRule, [&] { return static_cast<COLORREF>(pText->m_iBorderColor); });
    Colour(PROP_BACKGROUND_COLOR, bTextRule, [&] { return static_cast<COLORREF>(pText->m_iBackgroundColor); });
}

void CWalk::Run(CPropertiesView& view)
{
    int nSelectedFlags = 0;
    for (const CTool* p : m_doc.GetTools())
        nSelectedFlags += p->m_bSelected ? 1 : 0;
    view.m_bDescriptionArea = nSelectedFlags > 0;
    view.m_bAnySelected = nSelectedFlags > 0;

    const int iSavedCursor = m_doc.m_iCurrentSelectedIndex;
    m_doc.m_iCurrentSelectedIndex = -1;
    int iIndex = m_doc.GetNextSelectedIndex(true, false);
    for (Accumulated& a : m_acc)
        a.m_bApplies = iIndex >= 0;
    for (; iIndex >= 0; iIndex = m_doc.GetNextSelectedIndex(true, false))
        if (CTool* p = m_doc.GetTool(iIndex))
            Visit(p);

    // The selection is one item when every item the walk gives is the same.
    m_doc.m_iCurrentSelectedIndex = -1;
    CTool* pSingle = nullptr;
    bool bSingle = false;
    for (int k = m_doc.GetNextSelectedIndex(true, false); k >= 0; k = m_doc.GetNextSelectedIndex(true, false))
    {
        CTool* p = m_doc.GetTool(k);
        bSingle = pSingle == nullptr || (bSingle && p == pSingle);
        if (!pSingle)
            pSingle = p;
    }
    view.m_bSingleItem = bSingle && pSingle;
    const wxString sProperties = GetResourceString(IDS_PROPERTIES);
    if (view.m_bSingleItem)
        view.m_sCaption = wxString::Format("%s %s", pSingle->GetShortName(true), sProperties);
    else if (nSelectedFlags > 1)
        view.m_sCaption = wxString::Format("Shared %s", sProperties);
    else
        view.m_sCaption = sProperties;

    Write(view);
    const bool bAny = m_nVisited > 0;
    UpdateInformationGroup(view, m_doc, m_pFrame, bAny && m_bForceRelevant, bAny && m_bHasConnections,
                           bAny && m_bAllChainRopeOrWebbing);
    m_doc.m_iCurrentSelectedIndex = iSavedCursor;
}

void CWalk::Write(CPropertiesView& view)
{
    const bool bAny = m_nVisited > 0;
    auto set = [&](PropId id, bool bShown) {
        CPropertyCell& cell = view[id];
        cell.m_bShown = bShown;
        if (bShown)
        {
            cell.m_sValue = m_acc[id].Text();
            cell.m_crValue = m_acc[id].m_crValue;
            cell.m_bMixed = m_acc[id].m_bMixed;
        }
    };
    auto applies = [&](PropId id) { return m_acc[id].m_bApplies; };

    const bool bRopeSize = applies(PROP_ROPE_SIZE);
    set(PROP_SIZE, applies(PROP_SIZE) && !bRopeSize);
    view[PROP_SIZE].m_sLabel = m_bAnyRope ? "Size (%)" : "Size";
    set(PROP_HEIGHT, applies(PROP_HEIGHT));
    CheckConsistent(!view[PROP_SIZE].m_bShown || !(applies(PROP_HEIGHT) || applies(PROP_WIDTH)), __LINE__);
    set(PROP_WIDTH, applies(PROP_WIDTH));
    const bool bArrowsOrLines = bAny && m_bAllArrowsOrLines;
    view[PROP_WIDTH].m_sLabel = bArrowsOrLines ? "Length" : "Width";
    view[PROP_WIDTH].m_sDescription = bArrowsOrLines ? "The length of the selected item."
                                                     : GetPropertyDef(PROP_WIDTH).m_sDescription;
    view[PROP_HEIGHT].m_sLabel = bArrowsOrLines ? "Width" : "Height";
    view[PROP_HEIGHT].m_sDescription = bArrowsOrLines ? "The width of the selected item."
                                                      : GetPropertyDef(PROP_HEIGHT).m_sDescription;
    set(PROP_ROPE_SIZE, bRopeSize);
    if (bRopeSize)
        view[PROP_ROPE_SIZE].m_sLabel = m_bAllHoses ? "Size (hose)" : m_bAllPlainRopes ? "Size (rope)" : "Size (webbing)";
    for (PropId id : {PROP_STEM_WIDTH, PROP_HEAD_LENGTH, PROP_ARROW_STYLE, PROP_ROTATION, PROP_FLIPPED,
                      PROP_REVERSE_ROPES, PROP_LINE_WIDTH, PROP_LINE_COLOR, PROP_LINE_STYLE, PROP_FILL_COLOR,
                      PROP_ARROWHEADS, PROP_OPACITY})
        set(id, applies(id));
    set(PROP_ROPE_COLOR, applies(PROP_ROPE_COLOR));
    if (applies(PROP_ROPE_COLOR))
    {
        view[PROP_ROPE_COLOR].m_sValue = m_acc[PROP_ROPE_COLOR].m_bMixed ? wxString(ROPE_COLOR_MIXED_TEXT)
                                                                          : m_acc[PROP_ROPE_COLOR].m_sValue;
        view[PROP_ROPE_COLOR].m_iBitmapID = m_iBitmapID;
        CheckConsistent(m_iBitmapID == IDB_ROPE_COLOR_STRIP || m_iBitmapID == IDB_WEBBING_COLOR_STRIP, __LINE__);
        const auto& options = GetPropertyDef(PROP_ROPE_COLOR).m_options;
        CheckConsistent(std::find(options.begin(), options.end(), view[PROP_ROPE_COLOR].m_sValue) != options.end(),
                        __LINE__);
    }

    for (PropId id : {PROP_WEIGHT, PROP_STRENGTH, PROP_FRICTION, PROP_SHOW_FORCES})
        set(id, applies(id));
    view[PROP_FRICTION].m_bEnabled = !m_bFrictionDisabled;

    const bool bPullers = applies(GROUP_PULL_RELEASE);
    for (PropId id : {PROP_DIRECTION, PROP_DISPLAY_ARROW, PROP_MAXIMUM_FORCE})
        set(id, bPullers);
    set(PROP_SWITCH_SEGMENT, bPullers && !m_bAllEndOnlyPullers);

    const bool bText = applies(GROUP_TEXT);
    for (PropId id : {PROP_TEXT, PROP_FONT_SIZE, PROP_FONT_WEIGHT, PROP_ALIGNMENT, PROP_TEXT_COLOR, PROP_BORDER_SIZE,
                      PROP_BORDER_COLOR, PROP_BACKGROUND_COLOR})
        set(id, bText);

    // A group is listed when its own rule holds, and also whenever one of its members is: the
    // grid would hide a member together with its group.
    auto anyMember = [&](PropId group) {
        for (const CPropertyDef& def : GetPropertyCatalogue())
            if (def.m_parent == group && view[def.m_id].m_bShown)
                return true;
        return false;
    };
    bool bAppearance = false;
    for (PropId id : {PROP_SIZE, PROP_HEIGHT, PROP_WIDTH, PROP_ROPE_SIZE, PROP_STEM_WIDTH, PROP_HEAD_LENGTH,
                      PROP_ARROW_STYLE, PROP_ROTATION, PROP_FLIPPED, PROP_REVERSE_ROPES, PROP_ROPE_COLOR})
        bAppearance |= applies(id);
    view[GROUP_APPEARANCE].m_bShown = bAppearance || anyMember(GROUP_APPEARANCE);
    view[GROUP_FORCES].m_bShown = applies(GROUP_FORCES) || anyMember(GROUP_FORCES);
    view[GROUP_PULL_RELEASE].m_bShown = bPullers;
    view[GROUP_TEXT].m_bShown = bText;
}

}

void UpdatePropertiesView(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame)
{
    CWalk(doc, pFrame).Run(view);
}
