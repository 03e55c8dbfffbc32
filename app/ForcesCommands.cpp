// The Forces tab: calculating the forces, the safety factor, overload symbols, labels, friction,
// force angles and units, with the rule that keeps them all off while an item is dragged.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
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

// EndProgress follows even when CMainFrame::CalculateForces returns early, so the progress request
// does not depend on a result.
void CalculateWithEndedProgress(CMainFrame& frame)
{
    frame.CalculateForces(frame.IsDebugRunWanted());
    GetFrameRequests().EndProgress();
}

// A missing document counts as not calculated, so callers need no null check of their own.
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
        // The calculation refreshes the properties pane and repaints the view at its end, so this
        // branch can return without doing either.
        CalculateWithEndedProgress(frame);
        return;
    }
    RepaintView(frame);
    frame.RefreshPropertiesPane();
}

bool NotDragging(const CCommandContext& c) { return c.frame.IsNotDragging(); }

bool RunSafetyFactor(CCommandContext& c)
{
    c.frame.OnForcesUserChangedSafetyFactor();
    return true;
}

bool RunForceUnits(CCommandContext& c)
{
    c.frame.OnForceUnitsChanged();
    return true;
}

// Shared by All Gear and Main Gear, which differ only in the command number. No Labels has its own
// handler, since hiding labels must not start a calculation.
bool RunShownLabels(CCommandContext& c)
{
    // The choice is stored before calculating: CalculateForces then finds 0 or 1 instead of 2 and
    // leaves it alone.
    c.frame.SetForcesLabelWhat(c.iCommand == ID_LABELS_ALL ? 0 : 1);
    // Labels ask for the forces only of a system that can be calculated, as Calculate Forces
    // itself: an empty document has none to show.
    if (!ForcesCalculated(c.frame) && c.frame.CanCalculateForces())
        CalculateWithEndedProgress(c.frame);
    return true;
}

constexpr int F8 = ACCEL_KEY_F8;
constexpr int C = ACCEL_MOD_CTRL;
constexpr int A = ACCEL_MOD_ALT;
constexpr int S = ACCEL_MOD_SHIFT;
constexpr CommandGroup G = CommandGroup::Forces;

// CFrameCommands calls fnEnabled without testing it for null, so each row here sets it. A row
// without fnChecked, such as the safety factor's, shows unchecked. The value fnRun returns goes
// back to the caller of CFrameCommands::Run.
std::vector<CommandRow> MakeRows()
{
    return {
        {.iCommand = ID_CALCULATE_FORCES,
         .eGroup = G,
         .sLabel = "Calculate Forces",
         .sTipTitle = "Calculate Forces",
         .sTip = "Calculate the forces in this system.",
         .vKeys = {{0, F8}, {C, F8}, {C | A | S, F8}},
         .fnEnabled = [](const CCommandContext& c) { return c.frame.IsNotDragging() && c.frame.CanCalculateForces(); },
         .fnRun =
             [](CCommandContext& c) {
                 CalculateWithEndedProgress(c.frame);
                 return true;
             }},
        {.iCommand = ID_CONSIDER_FRICTION,
         .eGroup = G,
         .sLabel = "Consider Friction",
         .sTipTitle = "Consider Friction",
         .sTip = "Consider the effect of friction when calculating forces.",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bEnableFriction != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 // Flipped before Recalculate, so that the calculation or repaint started there
                 // already finds the new setting.
                 c.frame.m_bEnableFriction = !c.frame.m_bEnableFriction;
                 Recalculate(c.frame);
                 return true;
             }},
        {.iCommand = ID_CONSIDER_ANGLES,
         .eGroup = G,
         .sLabel = "Consider Angles",
         .sTipTitle = "Consider Force Angles",
         .sTip = "Consider angles (i.e., horizontal forces) when calculating forces.",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bCalcHorizontalForces != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.m_bCalcHorizontalForces = !c.frame.m_bCalcHorizontalForces;
                 Recalculate(c.frame);
                 return true;
             }},
        {.iCommand = ID_LABELS_ALL,
         .eGroup = G,
         .sLabel = "All Gear",
         .sTipTitle = "All Force Labels",
         .sTip = "Display force labels next to all gear.",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_iForceLabelWhat == 0; },
         .fnRun = RunShownLabels},
        {.iCommand = ID_LABELS_MAIN,
         .eGroup = G,
         .sLabel = "Main Gear",
         .sTipTitle = "Main Force Labels",
         .sTip = "Display force labels next to anchors, ropes, and loads.",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_iForceLabelWhat == 1; },
         .fnRun = RunShownLabels},
        {.iCommand = ID_LABELS_NONE,
         .eGroup = G,
         .sLabel = "No Labels",
         .sTipTitle = "No Force Labels",
         .sTip = "Do not display force labels.",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_iForceLabelWhat == 2; },
         .fnRun =
             [](CCommandContext& c) {
                 // This lasts until the next solved calculation, which turns 2 back into 1.
                 c.frame.SetForcesLabelWhat(2);
                 return true;
             }},
        {.iCommand = ID_SAFETY_FACTOR,
         .eGroup = G,
         .sLabel = "Safety Factor:",
         .sTipTitle = "Safety Factor",
         .sTip = "Specify the minimum safety factor. For example, enter \"10\" if the gear must be at least 10 times "
                 "as strong as the load it carries.",
         .fnEnabled = NotDragging,
         .fnRun = RunSafetyFactor},
        {.iCommand = ID_OVERLOAD_SYMBOLS,
         .eGroup = G,
         .sLabel = "Overload Symbols",
         .sTipTitle = "Show Force Overload Symbols",
         .sTip = "Display \"overload\" symbols next to gear based on the forces and safety factor. (The symbols will "
                 "only be displayed if the forces have been calculated.)",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bForcesSafetyCheck != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 // The symbols depend on forces that already exist, so a repaint is enough and no
                 // calculation is started.
                 c.frame.m_bForcesSafetyCheck = !c.frame.m_bForcesSafetyCheck;
                 RepaintView(c.frame);
                 MarkModified(c.frame);
                 return true;
             }},
        {.iCommand = ID_SAFETY_IN_TIPS,
         .eGroup = G,
         .sLabel = "Show in ScreenTips",
         .sTipTitle = "Show Safety Factors in ScreenTips",
         .sTip = "Display the gear safety factors in popup ScreenTips. (The safety factors will only be displayed if "
                 "the forces have been calculated.)",
         .fnEnabled = NotDragging,
         .fnChecked = [](const CCommandContext& c) { return c.frame.m_bShowSafetyFactorInScreenTips != 0; },
         .fnRun =
             [](CCommandContext& c) {
                 c.frame.m_bShowSafetyFactorInScreenTips = !c.frame.m_bShowSafetyFactorInScreenTips;
                 return true;
             }},
        {.iCommand = ID_FORCE_UNITS,
         .eGroup = G,
         .sLabel = "Units:",
         .sTipTitle = "Force Calculation Units",
         .sTip = "Select the units that you want used when forces are displayed.",
         .fnEnabled = NotDragging,
         .fnRun = RunForceUnits},
    };
}

// An item the solver can work on: connected, not a rope tail, hose or hose connector, not
// locked, and carrying ropes or links (links that take fire hoses only do not count).
bool IsCalculable(const CTool& t)
{
    // Any one of these rules the item out, whatever ropes or links it carries.
    if (t.IsRopeDot() || t.IsUnconnected() || t.IsHose() || t.IsHoseDot() || t.m_bLocked)
        return false;
    // A rope qualifies by itself; other items need a rope or a link. The used count is tested
    // before the first link spot is read, and that first spot decides whether the links count.
    return t.IsRope() || t.m_iRopesTo != 0 ||
           (t.m_oLinkspots.GetUsedCount() > 0 &&
            t.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE);
}

}

std::span<const CommandRow> ForcesCommandRows()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // for callers that hold on to it.
    static const std::vector<CommandRow> v = MakeRows();
    return v;
}

// Collects the number by hand, so that ParseDouble sees only digits and at most one point. For "
// -2.5x" it skips the blank, notes the minus, gathers "2.5", stops at the x and returns -2.5.
// "1.2.3" gives 1.2, and "1e3" gives 1 because the e ends the number.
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
        // The cast is needed because isdigit is undefined for negative values other than EOF,
        // which bytes above 127 become where char is signed.
        if (std::isdigit(static_cast<unsigned char>(c)))
            bDigits = true;
        else if (c == '.' && !bPoint)
            bPoint = true;
        else
            break;
        sNumber += c;
    }
    // Catches empty text, a lone sign and a lone point. The resulting 0 lies below the minimum, so
    // OnForcesUserChangedSafetyFactor raises it to 1.
    if (!bDigits)
        return 0.0;
    double d = 0.0;
    if (!ParseDouble(sNumber, d))
        return 0.0;
    return bNegative ? -d : d;
}

// Only dragging a new tool or gear turns the commands off; other states, such as
// DRAGGING_WORKSPACE, leave them on. Without a view nothing can be dragged, so the answer is true.
bool CMainFrame::IsNotDragging() const
{
    const CToskerView* pView = GetActiveView();
    if (!pView)
        return true;
    const int iState = pView->m_oMouseActivity.m_enumDraggingState;
    return iState != DRAGGING_NEW_TOOL && iState != DRAGGING_GEAR;
}

// The key is read at the moment of the call. With m_bShowDebugCalculations set, Ctrl+F8 therefore
// gives a debug run where plain F8 gives an ordinary one.
bool CMainFrame::IsDebugRunWanted() const { return m_bShowDebugCalculations && KvIsKeyDown(KvKey::Control); }

// One calculable item is enough, so the search stops at the first. Null entries are skipped, and
// an empty document gives false.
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

// Brings the Forces category to the front, solves the active document and then updates the status
// bar, pane and view. Nothing is returned: whether the system was solved is read from the
// document's m_bForcesCalculated.
void CMainFrame::CalculateForces(bool bDebugRun)
{
    if (m_pRibbonLink && !m_pRibbonLink->IsForcesCategoryActive())
        m_pRibbonLink->ActivateForcesCategory();
    CToskerDoc* pDoc = GetActiveDocument();
    // PostMsg answers true when its condition does not hold, so a missing document ends the method
    // here.
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    // Calculations never nest: the solver's own redraws and key checks run inside this one.
    if (m_bCalculatingForces)
        return;
    {
        // The inner block destroys calc before the final repaint.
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

// Takes 0 for all gear, 1 for main gear and 2 for none. The parameter is unsigned, so a negative
// argument turns into a huge value and fails the same upper test. Each accepted call marks the
// document modified, including the one CalculateForces makes to bring labels back.
void CMainFrame::SetForcesLabelWhat(unsigned uiWhat)
{
    if (PostMsg(uiWhat <= 2, "Invalid force label setting", "Invalid force label setting", POSTMSG_BETA, "", false))
        return;
    m_iForceLabelWhat = static_cast<int>(uiWhat);
    RepaintView(*this);
    MarkModified(*this);
}

// Reads the ribbon's box, limits the number to the range 1 to 100, writes it back and calculates
// again if the factor changed. With 10 stored and 250 typed, the factor becomes 100, the box shows
// it, the forces are calculated and the message about the maximum follows.
void CMainFrame::OnForcesUserChangedSafetyFactor()
{
    wxString sText;
    const bool bHasBox = m_pRibbonLink && m_pRibbonLink->GetSafetyFactorText(&sText);
    // bHasBox is true only when m_pRibbonLink is set, which lets the write to the box further down
    // go without a test.
    if (PostMsg(bHasBox, "pSafetyFactorEditCtrl is null.", "pSafetyFactorEditCtrl is null.", POSTMSG_BETA, "", true))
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
    // Written back even when the factor is unchanged, so the box shows the number in use without
    // any trailing text the parser ignored.
    m_pRibbonLink->SetSafetyFactorText(FormatDouble(m_dForcesSafetyFactor, 1));
    // The comparison uses the limited value: with 100 stored, typing 250 brings up the message but
    // calculates nothing.
    if (m_dForcesSafetyFactor != dOld)
    {
        // The old result is dropped first, so forces found with the old factor do not pass as
        // current if CalculateForces returns early.
        if (CToskerDoc* pDoc = GetActiveDocument())
            pDoc->m_bForcesCalculated = false;
        CalculateForces(false);
    }
    // The message comes last, when the box and the forces already agree with the new factor.
    if (!sMessage.empty())
    {
        HideSplashScreen();
        KvMessageBox(sMessage, MB_OK | MB_ICONINFORMATION);
    }
}

// Units affect only how forces are displayed, so the view and pane are refreshed without a
// calculation. Selections outside 0 to 2 are ignored, and choosing the current units again does
// not mark the document modified.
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
