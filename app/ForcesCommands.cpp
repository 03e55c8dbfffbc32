// The Forces tab: calculating the forces, the safety factor, overload symbols, labels, friction,
// force angles and units, with the rule that keeps them all off while an item is dragged.
#include "app/FrameCommandGroups.h"

#include "app/CommandIds.h"
#include "items/FrameRequests.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "foundation/FailureReport.h"
#include "items/Linkspot.h"
#include "items/MouseActivity.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "view/ToskerView.h"

#include <cctype>

namespace {

constexpr double MIN_SAFETY_FACTOR = 1.0;
constexpr double MAX_SAFETY_FACTOR = 100.0;

void RepaintView(CMainFrame& frame)
{
    if (CToskerView* pView = frame.GetActiveView())
        pView->Invalidate();
}

void MarkModified(CMainFrame& frame)
{
    if (CToskerDoc* pDoc = frame.GetActiveDocument())
        pDoc->SetModifiedFlag(true);
}

void CalculateWithEndedProgress(CMainFrame& frame)
{
    frame.CalculateForces(frame.IsDebugRunWanted());
    GetFrameRequests().EndProgress();
}

bool ForcesCalculated(const CMainFrame& frame)
{
    const CToskerDoc* pDoc = frame.GetActiveDocument();
    return pDoc && pDoc->m_bForcesCalculated;
}

// Friction and angles: a calculated system is calculated again at once, any other only repaints.
void Recalculate(CMainFrame& frame)
{
    if (ForcesCalculated(frame))
    {
        CalculateWithEndedProgress(frame);
        return;
    }
    RepaintView(frame);
    frame.RefreshPropertiesPane();
}

bool Carries(int iCommand)
{
    switch (iCommand)
    {
    case ID_CALCULATE_FORCES:
    case ID_CONSIDER_FRICTION:
    case ID_CONSIDER_ANGLES:
    case ID_LABELS_ALL:
    case ID_LABELS_MAIN:
    case ID_LABELS_NONE:
    case ID_SAFETY_FACTOR:
    case ID_OVERLOAD_SYMBOLS:
    case ID_SAFETY_IN_TIPS:
    case ID_FORCE_UNITS: return true;
    default: return false;
    }
}

bool Enabled(const CMainFrame& frame, int iCommand)
{
    if (iCommand == ID_CALCULATE_FORCES)
        return frame.IsNotDragging() && frame.CanCalculateForces();
    return frame.IsNotDragging();
}

bool Checked(const CMainFrame& frame, int iCommand)
{
    switch (iCommand)
    {
    case ID_CONSIDER_FRICTION: return frame.m_bEnableFriction != 0;
    case ID_CONSIDER_ANGLES: return frame.m_bCalcHorizontalForces != 0;
    case ID_LABELS_ALL: return frame.m_iForceLabelWhat == 0;
    case ID_LABELS_MAIN: return frame.m_iForceLabelWhat == 1;
    case ID_LABELS_NONE: return frame.m_iForceLabelWhat == 2;
    case ID_OVERLOAD_SYMBOLS: return frame.m_bForcesSafetyCheck != 0;
    case ID_SAFETY_IN_TIPS: return frame.m_bShowSafetyFactorInScreenTips != 0;
    default: return false;
    }
}

void Run(CMainFrame& frame, int iCommand)
{
    switch (iCommand)
    {
    case ID_CALCULATE_FORCES: CalculateWithEndedProgress(frame); break;
    case ID_CONSIDER_FRICTION:
        frame.m_bEnableFriction = !frame.m_bEnableFriction;
        Recalculate(frame);
        break;
    case ID_CONSIDER_ANGLES:
        frame.m_bCalcHorizontalForces = !frame.m_bCalcHorizontalForces;
        Recalculate(frame);
        break;
    case ID_LABELS_ALL:
    case ID_LABELS_MAIN:
        frame.SetForcesLabelWhat(iCommand == ID_LABELS_ALL ? 0 : 1);
        // Labels ask for the forces only of a system that can be calculated, as Calculate
        // Forces itself: an empty document has none to show.
        if (!ForcesCalculated(frame) && frame.CanCalculateForces())
            CalculateWithEndedProgress(frame);
        break;
    case ID_LABELS_NONE: frame.SetForcesLabelWhat(2); break;
    case ID_SAFETY_FACTOR: frame.OnForcesUserChangedSafetyFactor(); break;
    case ID_OVERLOAD_SYMBOLS:
        frame.m_bForcesSafetyCheck = !frame.m_bForcesSafetyCheck;
        RepaintView(frame);
        MarkModified(frame);
        break;
    case ID_SAFETY_IN_TIPS: frame.m_bShowSafetyFactorInScreenTips = !frame.m_bShowSafetyFactorInScreenTips; break;
    case ID_FORCE_UNITS: frame.OnForceUnitsChanged(); break;
    default: break;
    }
}

// An item the solver can work on: connected, not a rope tail, hose or hose connector, not
// locked, and carrying ropes or links (links that take fire hoses only do not count).
bool IsCalculable(const CTool& t)
{
    if (t.IsRopeDot() || t.IsUnconnected() || t.IsHose() || t.IsHoseDot() || t.m_bLocked)
        return false;
    return t.IsRope() || t.m_iRopesTo != 0 ||
           (t.m_oLinkspots.GetUsedCount() > 0 &&
            t.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE);
}

}

const CFrameCommandGroup& GetForcesCommandGroup()
{
    static const CFrameCommandGroup group{&Carries, &Enabled, &Checked, &Run};
    return group;
}

double ParseSafetyFactorText(const wxString& sText)
{
    const std::string s = sText.ToStdString();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        bNegative = s[i++] == '-';
    std::string sNumber;
    bool bDigits = false;
    bool bPoint = false;
    for (; i < s.size(); ++i)
    {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            bDigits = true;
        else if (c == '.' && !bPoint)
            bPoint = true;
        else
            break;
        sNumber += c;
    }
    if (!bDigits)
        return 0.0;
    double d = 0.0;
    if (!ParseDouble(sNumber, d))
        return 0.0;
    return bNegative ? -d : d;
}

bool CMainFrame::IsNotDragging() const
{
    const CToskerView* pView = GetActiveView();
    if (!pView)
        return true;
    const int iState = pView->m_oMouseActivity.m_enumDraggingState;
    return iState != DRAGGING_NEW_TOOL && iState != DRAGGING_GEAR;
}

bool CMainFrame::IsDebugRunWanted() const { return m_bShowDebugCalculations && KvIsKeyDown(KvKey::Control); }

bool CMainFrame::CanCalculateForces() const
{
    const CToskerDoc* pDoc = GetActiveDocument();
    if (!pDoc)
        return false;
    for (int i = 0; i < pDoc->GetToolCount(); ++i)
        if (const CTool* p = pDoc->GetTool(i); p && IsCalculable(*p))
            return true;
    return false;
}

void CMainFrame::CalculateForces(bool bDebugRun)
{
    if (m_pRibbonLink && !m_pRibbonLink->IsForcesCategoryActive())
        m_pRibbonLink->ActivateForcesCategory();
    CToskerDoc* pDoc = GetActiveDocument();
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::CalculateForces", pDoc != nullptr, "pDoc is null.", "pDoc is null.",
                POSTMSG_BETA, "", true))
        return;
    // Calculations never nest: the solver's own redraws and key checks run inside this one.
    if (m_bCalculatingForces)
        return;
    {
        CCalcForces calc(pDoc, bDebugRun);
        m_bCalculatingForces = 1;
        calc.CalculateForces();
        m_bCalculatingForces = 0;
        // A solved system always shows labels.
        if (pDoc->m_bForcesCalculated && m_iForceLabelWhat == 2)
            SetForcesLabelWhat(1);
        ClearStatusBarText(false);
        RefreshPropertiesPane();
    }
    RepaintView(*this);
}

void CMainFrame::SetForcesLabelWhat(unsigned uiWhat)
{
    if (PostMsg(__FILE__, __LINE__, "CMainFrame::SetForcesLabelWhat", uiWhat <= 2, "Invalid force label setting",
                "Invalid force label setting", POSTMSG_BETA, "", false))
        return;
    m_iForceLabelWhat = static_cast<int>(uiWhat);
    RepaintView(*this);
    MarkModified(*this);
}

void CMainFrame::OnForcesUserChangedSafetyFactor()
{
    const char* const kFn = "CMainFrame::OnForcesUserChangedSafetyFactor";
    wxString sText;
    const bool bHasBox = m_pRibbonLink && m_pRibbonLink->GetSafetyFactorText(&sText);
    if (PostMsg(__FILE__, __LINE__, kFn, bHasBox, "pSafetyFactorEditCtrl is null.", "pSafetyFactorEditCtrl is null.",
                POSTMSG_BETA, "", true))
        return;
    const double dOld = m_dForcesSafetyFactor;
    const double dTyped = ParseSafetyFactorText(sText);
    m_dForcesSafetyFactor = dTyped;
    wxString sMessage;
    if (m_dForcesSafetyFactor < MIN_SAFETY_FACTOR)
    {
        m_dForcesSafetyFactor = MIN_SAFETY_FACTOR;
        sMessage = wxString::Format("The minimum safety factor is %s. The safety factor has been changed from %s to %s.",
                                    FormatDouble(MIN_SAFETY_FACTOR, 1), FormatDouble(dTyped, 1),
                                    FormatDouble(MIN_SAFETY_FACTOR, 1));
    }
    else if (m_dForcesSafetyFactor > MAX_SAFETY_FACTOR)
    {
        m_dForcesSafetyFactor = MAX_SAFETY_FACTOR;
        sMessage = wxString::Format("The maximum safety factor is %s. The safety factor has been changed from %s to %s.",
                                    FormatDouble(MAX_SAFETY_FACTOR, 1), FormatDouble(dTyped, 1),
                                    FormatDouble(MAX_SAFETY_FACTOR, 1));
    }
    m_pRibbonLink->SetSafetyFactorText(FormatDouble(m_dForcesSafetyFactor, 1));
    if (m_dForcesSafetyFactor != dOld)
    {
        if (CToskerDoc* pDoc = GetActiveDocument())
            pDoc->m_bForcesCalculated = false;
        CalculateForces(false);
    }
    if (!sMessage.empty())
    {
        HideSplashScreen();
        KvMessageBox(sMessage, MB_OK | MB_ICONINFORMATION);
    }
}

void CMainFrame::OnForceUnitsChanged()
{
    int iUnits = -1;
    if (!m_pRibbonLink || !m_pRibbonLink->GetForceUnitsSelection(&iUnits) || iUnits < 0 || iUnits > 2)
        return;
    if (iUnits == m_iForceDisplayUnits)
        return;
    m_iForceDisplayUnits = iUnits;
    RepaintView(*this);
    MarkModified(*this);
    RefreshPropertiesPane();
}
