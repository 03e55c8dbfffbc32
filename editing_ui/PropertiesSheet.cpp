// The Properties dialog's pages, checks and the writing of accepted values.
#include "editing_ui/PropertiesSheet.h"

#include "app/MainFrame.h"
#include "document/DocOpsServices.h"
#include "document/SelectionLinks.h"
#include "document/ToskerDoc.h"
#include "editing_ui/PropertiesPaneModel.h"
#include "forces/CalcOptions.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "rendering/Geometry.h"

#include <cmath>
#include <utility>

namespace {
// The limits are in newtons, because the page entries and the item's fields are compared in
// newtons whatever unit the dialog displays.
constexpr double MIN_WEIGHT_N = 0.489304377678655;   // 0.11 lbf
// 100 kN, the upper limit of both weight and strength in CheckForcesPage.
constexpr double MAX_FORCE_N = 100000.0;
constexpr double MIN_HAND_FORCE_N = 444.82216152604997;   // 100 lbf
constexpr double MAX_HAND_FORCE_N = 44482.216152605;      // 10000 lbf
constexpr double MIN_STRENGTH_N = 44.482216152605;        // 10 lbf
constexpr double DEFAULT_HAND_FORCE_N = 8896.443230521;   // 2000 lbf

// The value kept under this key is a page's class name rather than its index, because the same
// index means different pages for different items: index 1 can be Gear for one and Rope for
// another.
const wxString kLastPage = "Properties Last Page";

wxString Supported(bool b) { return b ? "Supported" : "Not Supported"; }

// A percentage typed with or without its sign.
int ParsePercent(wxString s)
{
    // s is a by-value copy, so the caller's page text keeps its sign; "85%" and "85" both give 85.
    s.Replace("%", "");
    return ParseLeadingInt(s);
}

// Whole percent of a fraction; the tiny allowance keeps 0.29 from showing as 28.
int WholePercent(double f) { return static_cast<int>(std::trunc(f * 100.0 + (f >= 0 ? 1e-9 : -1e-9))); }

// Weight and strength limits are quoted in kilonewtons whatever the display unit is; the hand
// force message quotes pounds instead.
wxString KnText(double dNewtons) { return CToskerMath::FormatForce(dNewtons, UNITS_KN, true, true); }
}

wxString GetPropsPageClassName(PropsPage page)
{
    // These strings are stored in the settings and compared again in GetInitialPageIndex, so
    // changing one makes a page remembered under the old text unrecognised. A value outside the
    // enum gives an empty string.
    switch (page)
    {
    case PropsPage::Forces: return "CPropsForcesPage";
    case PropsPage::Gear: return "CPropsGearPage";
    case PropsPage::Puller: return "CPropsPullerPage";
    case PropsPage::Rope: return "CPropsRopePage";
    }
    return wxString();
}

const std::vector<wxString>& GetRopeColourListTexts()
{
    // Built once, on the first call, so the returned reference stays valid. The order must match
    // kColourOfIndex entry for entry: text 10, "Green", stands for kColourOfIndex[10],
    // ROPECOLOR_GREEN. Adding or moving a colour means changing both lists together.
    static const std::vector<wxString> v = {
        "Black", "Dark Gray", "Light Gray", "White", "Brown", "Tan", "Dark Blue", "Light Blue", "Cyan",
        "Olive", "Green", "Yellow", "Purple", "Red", CRope::GetRopeColor(ROPECOLOR_DARK_ORANGE),
        CRope::GetRopeColor(ROPECOLOR_ORANGE), CRope::GetRopeColor(ROPECOLOR_SALMON)};
    return v;
}

namespace {
// List index to rope colour, in the order of GetRopeColourListTexts. Too many entries would not
// compile, but too few would silently leave zeros at the end, so a new colour has to be added here
// as well as to the count.
constexpr int kColourOfIndex[ROPECOLOR_COUNT] = {
    ROPECOLOR_BLACK, ROPECOLOR_DARK_GRAY, ROPECOLOR_LIGHT_GRAY, ROPECOLOR_WHITE,  ROPECOLOR_BROWN,  ROPECOLOR_TAN,
    ROPECOLOR_DARK_BLUE, ROPECOLOR_LIGHT_BLUE, ROPECOLOR_CYAN, ROPECOLOR_OLIVE, ROPECOLOR_GREEN, ROPECOLOR_YELLOW,
    ROPECOLOR_PURPLE, ROPECOLOR_RED, ROPECOLOR_DARK_ORANGE, ROPECOLOR_ORANGE, ROPECOLOR_SALMON};
}

int GetRopeColourOfListIndex(int iIndex)
{
    // Any index outside the list, such as the -1 of an empty selection, gives -1, which
    // SelectRopeColour tests for.
    return iIndex >= 0 && iIndex < ROPECOLOR_COUNT ? kColourOfIndex[iIndex] : -1;
}

int GetListIndexOfRopeColour(int eColor)
{
    // The inverse of GetRopeColourOfListIndex, found by searching the same table so that the two
    // cannot disagree; a colour not in the list gives -1.
    for (int i = 0; i < ROPECOLOR_COUNT; ++i)
        if (kColourOfIndex[i] == eColor)
            return i;
    return -1;
}

void CPullerPageData::SetDefaults(int iUnits)
{
    // Only the page data changes here; the item follows if OK accepts it. m_iDirection can stay as
    // it is, because CheckPullerPage ignores it while m_bAutomatic is set.
    m_bAutomatic = true;
    m_bShowArrow = true;
    m_maxForce.Show(DEFAULT_HAND_FORCE_N, iUnits);
}

CPropertiesSheet::CPropertiesSheet(CTool* pTool, CMainFrame* pFrame)
    : m_pTool(pTool), m_pFrame(pFrame), m_iUnits(pFrame ? pFrame->m_iForceDisplayUnits : UNITS_LB)
{
    // A null or text item leaves m_vPages and all four page optionals empty, so OnOK then has
    // nothing to check or write.
    if (!m_pTool || m_pTool->IsText())
        return;
    // Each page is added to m_vPages together with filling its optional, and the two must stay in
    // step: the list drives the tabs, while OnOK decides by the optionals which checks to run.
    // Forces comes first, so the Gear or Rope page is at index 1 when there is a Forces page and
    // at index 0 otherwise.
    if (m_pTool->CanHaveStrength())
    {
        m_vPages.push_back(PropsPage::Forces);
        FillForces();
    }
    if (m_pTool->IsRope())
    {
        m_vPages.push_back(PropsPage::Rope);
        FillRope();
    }
    else
    {
        m_vPages.push_back(PropsPage::Gear);
        FillGear();
    }
    if (m_pTool->m_bIsPuller)
    {
        m_vPages.push_back(PropsPage::Puller);
        FillPuller();
    }
}

wxString CPropertiesSheet::GetCaption() const { return m_pTool ? m_pTool->GetName(true) + " Properties" : wxString(); }

bool CPropertiesSheet::HasPage(PropsPage page) const
{
    for (PropsPage p : m_vPages)
        if (p == page)
            return true;
    return false;
}

wxString CPropertiesSheet::GetPageTitle(PropsPage page) const
{
    switch (page)
    {
    case PropsPage::Forces: return "Forces";
    case PropsPage::Gear: return "Gear";
    case PropsPage::Puller: return "Pull/Release";
    case PropsPage::Rope: return m_pTool ? m_pTool->GetShortName(true) : wxString("Rope");
    }
    return wxString();
}

int CPropertiesSheet::GetInitialPageIndex() const
{
    // A saved page the item does not have matches nothing and falls through. For example,
    // "CPropsRopePage" saved from a rope opens a gear item with Forces and Gear pages at index 1,
    // Gear. The result is also 0 when there are no pages, so it is an index only if GetPages is
    // not empty.
    const wxString sSaved = GetSettings().GetString("Settings", kLastPage, wxString());
    for (size_t i = 0; i < m_vPages.size(); ++i)
        if (GetPropsPageClassName(m_vPages[i]) == sSaved)
            return static_cast<int>(i);
    return m_vPages.size() > 1 ? 1 : 0;
}

void CPropertiesSheet::FillForces()
{
    CForcesPageData& d = m_forces.emplace();
    CTool* p = m_pTool;
    // n items on a rope make n - 1 segments, numbered 0 to n - 2. With 4 items, segments 0 to 2
    // are valid and a stored 3 goes back to 0. The correction is made in the rope itself, before
    // the force strings are read, and FillRope sees it too.
    if (auto* pRope = dynamic_cast<CRope*>(p))
        if (pRope->m_iSelectedSegment < 0 || pRope->m_iSelectedSegment >= pRope->m_iToolsOnRope - 1)
            pRope->m_iSelectedSegment = 0;
    p->GetForceStrings(&d.m_sUpForce, &d.m_sDownForce, &d.m_sLeftForce, &d.m_sRightForce, &d.m_sNetForce);
    d.m_bHorizontalEnabled = m_pFrame && m_pFrame->m_bCalcHorizontalForces;
    d.m_bWeightEnabled = p->CanHaveWeight();
    d.m_weight.Show(p->m_dWeight, m_iUnits);
    // Items without a strength of their own carry the largest one, which reads best as 100 kN.
    d.m_strength.Show(p->m_dStrength, p->m_dStrength == MAX_STRENGTH_NS ? UNITS_KN : m_iUnits);
    d.m_bStrengthEnabled = p->CanHaveStrength();
    // Friction can be edited only if the item has one, its range is more than a single value, it
    // is unlocked, it is not a puller and it takes some kind of rope. Otherwise the text stays
    // "N/A", which CheckForcesPage takes as the sign to leave friction alone.
    if (p->m_dFriction != NO_FRICTION && p->m_dMaximumFriction != p->m_dMinimumFriction && !p->m_bLocked &&
        !p->m_bIsPuller && p->m_iRopesTo != 0)
    {
        d.m_sFriction = wxString::Format("%d", WholePercent(p->m_dFriction));
        d.m_bFrictionEnabled = true;
    }
}

void CPropertiesSheet::FillGear()
{
    CGearPageData& d = m_gear.emplace();
    const CTool* p = m_pTool;
    // The masked bits convert to bool, so any nonzero result reads as supported.
    d.m_sRoundRope = Supported(p->m_iRopesTo & ROPESTYLE_ROUND);
    d.m_sWebbing = Supported(p->m_iRopesTo & ROPESTYLE_WEBBING);
    d.m_sChain = Supported(p->m_iRopesTo & ROPESTYLE_CHAIN);
    d.m_sMaxRopes = wxString::Format("%d", p->m_iMaxRopesAllowed);
    d.m_sCurrentRopes = wxString::Format("%d", p->GetRopeCount(false));
    d.m_sRotation = wxString::Format("%d", p->m_iRotation);
    d.m_bRotationEnabled = p->CanRotate();
    d.m_bFlipEnabled = p->m_bAllowFlipping && !p->m_bLocked;
    // An item that is flipped but may not be changed shows as not flipped. This does not turn it
    // back on OK, since CheckGearPage looks at m_bFlipped only when m_bFlipEnabled is set.
    d.m_bFlipped = d.m_bFlipEnabled && p->m_bFlipped;
    d.m_sWidth = wxString::Format("%d%%", p->m_iUserSizingPercentageWidth);
    d.m_sHeight = wxString::Format("%d%%", p->m_iUserSizingPercentageHeight);
    d.m_bShowWidth = p->m_bAllowSizing && !p->m_bLocked;
    // With a kept aspect ratio only the width box is shown, and CheckGearPage uses its value for
    // both dimensions.
    d.m_bShowHeight = d.m_bShowWidth && !p->m_bKeepAspectRatio;
    // Having link spots at all decides between "Not Supported" and a count: spots without links
    // read "Not linked", one link "1 link", three "3 links".
    if (p->m_oLinkspots.GetUsedCount() > 0)
    {
        const int n = p->m_oLinkspots.GetLinkCount();
        d.m_sLinks = n == 0 ? wxString("Not linked") : wxString::Format("%d link%s", n, n == 1 ? "" : "s");
    }
    else
        d.m_sLinks = "Not Supported";
}

void CPropertiesSheet::FillPuller()
{
    CPullerPageData& d = m_puller.emplace();
    CTool* p = m_pTool;
    // A movement other than these four leaves m_iDirection at -1, and CheckPullerPage then keeps
    // the item's movement unless the user picks something.
    switch (p->m_iPullerMovement)
    {
    case PULLER_AUTOMATIC:
    {
        d.m_bAutomatic = true;
        int iSegment = -1;
        bool bReverse = false;
        double dAngle = 0;
        // The call fills bReverse before the right side of && reads it. If no segment information
        // is available, the direction falls back to pulling.
        d.m_iDirection = p->GetPullerSegmentInfo(&iSegment, &bReverse, &dAngle, nullptr) && bReverse
                             ? DIRECTION_RELEASING
                             : DIRECTION_PULLING;
        break;
    }
    case PULLER_PULLING: d.m_iDirection = DIRECTION_PULLING; break;
    case PULLER_RELEASING: d.m_iDirection = DIRECTION_RELEASING; break;
    case PULLER_HOLDING: d.m_iDirection = DIRECTION_HOLDING; break;
    default: break;
    }
    d.m_bShowArrow = p->m_bDisplayForceDirectionArrow;
    d.m_maxForce.Show(p->m_dPullersMaxForce, m_iUnits);
}

void CPropertiesSheet::FillRope()
{
    CRopePageData& d = m_rope.emplace();
    auto* pRope = dynamic_cast<CRope*>(m_pTool);
    d.m_sRopeType = m_pTool->GetShortName(true);
    // CheckRopePage compares the entry with the same average, so an untouched size does not count
    // as a change.
    m_iOriginalRopeSize = m_pTool->GetAverageSizingPercent();
    d.m_sSize = wxString::Format("%d%%", m_iOriginalRopeSize);
    // The early returns below rely on these being set first: a hose, or an item that is not a
    // CRope, keeps "N/A" for all three.
    d.m_sSegments = d.m_sSelectedSegment = d.m_sAngle = "N/A";
    if (!pRope)
        return;
    m_iOriginalRopeColor = pRope->m_enumRopeColor;
    const wxString sSetting = pRope->GetColorSettingName();
    // Must be read before any preview, which overwrites the setting. Whether the value existed is
    // kept apart from the value itself, so that OnCancel can delete a setting that was absent
    // instead of storing the default 0.
    m_bHadColourSetting = GetSettings().HasValue("Settings", sSetting);
    m_iColourSetting = GetSettings().GetInt("Settings", sSetting, 0);
    d.m_bShowColour = pRope->m_iRopeStyle != ROPESTYLE_CHAIN;
    d.m_iColourIndex = GetListIndexOfRopeColour(pRope->m_enumRopeColor);
    if (pRope->IsHose())
        return;
    const int n = pRope->m_iToolsOnRope;
    // n counts the two end items too, so 4 gives "3 (2 items on ...)": three segments, and two
    // items between the ends.
    d.m_sSegments = wxString::Format("%d (%d item%s on %s)", n - 1, n - 2, n - 2 == 1 ? "" : "s",
                                     m_pTool->GetShortName(true).Lower());
    const int iSegment = pRope->m_iSelectedSegment;
    // Segments are numbered from 0 in the rope but from 1 in the dialog.
    d.m_sSelectedSegment = wxString::Format("%d", iSegment + 1);
    // The angle is given only for a valid segment that is not bent; in other cases the number
    // stands alone and the angle stays "N/A".
    if (iSegment >= 0 && iSegment < n - 1 && !pRope->IsSegmentBent(iSegment))
    {
        d.m_sAngle = FormatDouble(GetAcuteAngle(pRope->GetSegmentAngle(iSegment, true)), 1) + "-degrees";
        d.m_sSelectedSegment += " (" + d.m_sAngle + ")";
    }
}

void CPropertiesSheet::SelectRopeColour(int iIndex)
{
    auto* pRope = dynamic_cast<CRope*>(m_pTool);
    if (!pRope || !m_rope)
        return;
    // The colour goes straight into the rope, not into the page data alone, so the drawing shows
    // it while the dialog is open. OnCancel has to undo it, and OnOK finds it by comparing with
    // m_iOriginalRopeColor. An index outside the list becomes green, and the list selection is
    // moved to 10 to match.
    int eColor = GetRopeColourOfListIndex(iIndex);
    if (eColor < 0)
        eColor = ROPECOLOR_GREEN;
    m_rope->m_iColourIndex = GetListIndexOfRopeColour(eColor);
    if (eColor != pRope->m_enumRopeColor)
        pRope->SetRopeColor(eColor);
    GetDocOpsServices().InvalidateView();
}

void CPropertiesSheet::OnCancel()
{
    auto* pRope = dynamic_cast<CRope*>(m_pTool);
    // Nothing needs taking back when the rope already has the colour it had when the sheet was
    // filled.
    if (!pRope || !m_rope || pRope->m_enumRopeColor == m_iOriginalRopeColor)
        return;
    // The colour goes back before the setting. SetRopeColor also writes the remembered colour, so
    // in the other order it would overwrite the value restored below.
    pRope->SetRopeColor(m_iOriginalRopeColor);
    const wxString sSetting = pRope->GetColorSettingName();
    if (m_bHadColourSetting)
        GetSettings().SetInt("Settings", sSetting, m_iColourSetting);
    else
        GetSettings().DeleteValue("Settings", sSetting);
    GetDocOpsServices().InvalidateView();
}

// The values OK accepts: each is set only when it differs from the item's and passed its check.
struct CPropertiesSheet::CAccepted
{
    // size is width and height in percent, in that order, and movement is a PULLER_ value. The
    // colour needs only a flag, because SelectRopeColour has already put it into the rope.
    std::optional<double> weight, strength, friction, maxForce;
    std::optional<int> rotation, movement;
    std::optional<bool> flipped, arrow;
    std::optional<std::pair<int, int>> size;
    bool bColourChanged = false;
};

// The checks of OK report their first failure only: its page and control get the focus.
void CPropertiesSheet::CChecks::Fail(PropsPage page, int iControl, const wxString& sMessage)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_result.m_page = page;
    m_result.m_iControl = iControl;
    m_result.m_sMessage = sMessage;
}

CPropertiesSheet::COkResult CPropertiesSheet::OnOK(int iActivePage)
{
    COkResult result;
    if (!m_pTool)
        return result;
    // Stored before the checks, so the page is remembered even when one of them fails. An index
    // outside the list leaves the earlier setting as it is.
    if (iActivePage >= 0 && iActivePage < static_cast<int>(m_vPages.size()))
        GetSettings().SetString("Settings", kLastPage, GetPropsPageClassName(m_vPages[iActivePage]));

    // Every check runs first; the item is written only when all of them passed.
    CAccepted accepted;
    // checks refers to result, so Fail fills the very object returned below. The order of the
    // calls decides which message the user sees when several pages have a bad entry: Forces first,
    // then Gear, Puller and Rope.
    CChecks checks{result, m_pTool->GetShortName(true)};
    if (m_forces)
        CheckForcesPage(checks, accepted);
    if (m_gear)
        CheckGearPage(checks, accepted);
    if (m_puller)
        CheckPullerPage(checks, accepted);
    if (m_rope)
        CheckRopePage(checks, accepted);
    if (checks.m_bFailed)
        return result;

    // Set even if no value differs; m_bChanged tells the caller whether there is anything to
    // finish.
    result.m_bClose = true;
    WriteAccepted(accepted, result);
    return result;
}

void CPropertiesSheet::CheckForcesPage(CChecks& checks, CAccepted& accepted)
{
    const CTool* p = m_pTool;
    const wxString& sName = checks.m_sName;
    const double w = m_forces->m_weight.GetValue();
    // The limits apply only to a changed value: one already in the item passes even if it lies
    // outside them, so it does not block edits to other fields.
    if (w != p->m_dWeight)
    {
        // 0 is allowed, but 0.3 N or a negative weight is refused. A NaN fails neither comparison,
        // so isfinite is needed to catch it.
        if ((w != 0 && w < MIN_WEIGHT_N) || w > MAX_FORCE_N || !std::isfinite(w))
            checks.Fail(PropsPage::Forces, PROPS_WEIGHT,
                        wxString::Format("The %s's weight cannot be less than %s (unless it is zero) or greater than %s.",
                                         sName, KnText(MIN_WEIGHT_N), KnText(MAX_FORCE_N)));
        else
            accepted.weight = w;
    }
    // Unlike a weight, a strength of zero is refused.
    const double s = m_forces->m_strength.GetValue();
    if (s != p->m_dStrength)
    {
        // Strengths below 10 lbf are refused as everywhere else a strength is typed.
        if (s < MIN_STRENGTH_N || s > MAX_FORCE_N || !std::isfinite(s))
            checks.Fail(PropsPage::Forces, PROPS_STRENGTH,
                        wxString::Format("The %s's strength cannot be less than %s or greater than %s.", sName,
                                         KnText(MIN_STRENGTH_N), KnText(MAX_FORCE_N)));
        else
            accepted.strength = s;
    }
    // This has to come before the parsing, which would otherwise take the placeholder text for a
    // number.
    if (p->m_dFriction == NO_FRICTION || m_forces->m_sFriction == "N/A")
        return;
    // Fractions of a percent are dropped: "29.7" becomes 29 and then 0.29.
    const double f = std::floor(ParseLeadingDouble(m_forces->m_sFriction)) / 100.0;
    if (f == p->m_dFriction)
        return;
    // Written as a negation so that a NaN is refused too; f < minimum would let it through to the
    // last branch.
    if (!(f >= p->m_dMinimumFriction))
        checks.Fail(PropsPage::Forces, PROPS_FRICTION,
                    wxString::Format("%s's friction cannot be less than %d%%.", sName,
                                     WholePercent(p->m_dMinimumFriction)));
    else if (f > p->m_dMaximumFriction)
        checks.Fail(PropsPage::Forces, PROPS_FRICTION,
                    wxString::Format("%s's friction cannot be more than %d%%.", sName,
                                     WholePercent(p->m_dMaximumFriction)));
    else
        accepted.friction = f;
}

void CPropertiesSheet::CheckGearPage(CChecks& checks, CAccepted& accepted)
{
    const CTool* p = m_pTool;
    const int r = static_cast<int>(CToskerMath::Round(CToskerMath::ParseRotationText(m_gear->m_sRotation, true), 1));
    // The enable flag is tested as well, so an item that cannot rotate is never given a new
    // rotation, whatever the text holds.
    if (r != p->m_iRotation && m_gear->m_bRotationEnabled)
        accepted.rotation = r;
    if (m_gear->m_bFlipEnabled && m_gear->m_bFlipped != p->m_bFlipped)
        accepted.flipped = m_gear->m_bFlipped;
    const bool bKeep = p->m_bKeepAspectRatio && !p->m_bLocked;
    const int w = ParsePercent(m_gear->m_sWidth);
    // With a kept ratio the single size stands for both dimensions: "120%" gives 120 by 120. The
    // hidden height text is not read.
    const int h = bKeep ? w : ParsePercent(m_gear->m_sHeight);
    const bool bWidthChanged = w != p->m_iUserSizingPercentageWidth;
    const bool bHeightChanged = h != p->m_iUserSizingPercentageHeight;
    bool bSizeOk = true;
    if (bWidthChanged && (w < p->GetMinimumUserSizingPercentageWidth() || w > p->GetMaximumUserSizingPercentageWidth()))
    {
        bSizeOk = false;
        checks.Fail(PropsPage::Gear, PROPS_WIDTH,
                    wxString::Format("%s must be between %d%% and %d%%.", bKeep ? "Size" : "Width",
                                     p->GetMinimumUserSizingPercentageWidth(), p->GetMaximumUserSizingPercentageWidth()));
    }
    // Height limits are skipped with a kept ratio, where h is just a copy of w and the width check
    // has to do.
    if (bHeightChanged && !bKeep &&
        (h < p->GetMinimumUserSizingPercentageHeight() || h > p->GetMaximumUserSizingPercentageHeight()))
    {
        bSizeOk = false;
        checks.Fail(PropsPage::Gear, PROPS_HEIGHT,
                    wxString::Format("Height must be between %d%% and %d%%.", p->GetMinimumUserSizingPercentageHeight(),
                                     p->GetMaximumUserSizingPercentageHeight()));
    }
    // Both numbers are passed on even if one changed: going from 100 by 100 to a width of 150
    // gives the pair 150, 100. m_bShowWidth keeps locked items and those that cannot be sized out
    // of this.
    if (bSizeOk && (bWidthChanged || bHeightChanged) && m_gear->m_bShowWidth)
        accepted.size = std::make_pair(w, h);
}

void CPropertiesSheet::CheckPullerPage(CChecks& checks, CAccepted& accepted)
{
    const CTool* p = m_pTool;
    // Starting from the item's own movement means that a direction of -1, with automatic off,
    // changes nothing.
    int m = p->m_iPullerMovement;
    if (m_puller->m_bAutomatic)
        m = PULLER_AUTOMATIC;
    else if (m_puller->m_iDirection == DIRECTION_PULLING)
        m = PULLER_PULLING;
    else if (m_puller->m_iDirection == DIRECTION_RELEASING)
        m = PULLER_RELEASING;
    else if (m_puller->m_iDirection == DIRECTION_HOLDING)
        m = PULLER_HOLDING;
    if (m != p->m_iPullerMovement)
        accepted.movement = m;
    if (m_puller->m_bShowArrow != p->m_bDisplayForceDirectionArrow)
        accepted.arrow = m_puller->m_bShowArrow;
    const double f = m_puller->m_maxForce.GetValue();
    if (f == p->m_dPullersMaxForce)
        return;
    // The negated range test also refuses a NaN, which compares false with both limits.
    if (!(f >= MIN_HAND_FORCE_N && f <= MAX_HAND_FORCE_N))
        checks.Fail(PropsPage::Puller, PROPS_MAX_FORCE,
                    wxString::Format("The hand's force must be between %s and %s.",
                                     CToskerMath::FormatForce(MIN_HAND_FORCE_N, UNITS_LB, true, true),
                                     CToskerMath::FormatForce(MAX_HAND_FORCE_N, UNITS_LB, true, true)));
    else
        accepted.maxForce = f;
}

void CPropertiesSheet::CheckRopePage(CChecks& checks, CAccepted& accepted)
{
    const CTool* p = m_pTool;
    // The rope already carries the previewed colour, so it is compared with the one from opening.
    // Choosing another colour and then the first one again counts as no change.
    if (const auto* pRope = dynamic_cast<const CRope*>(p))
        accepted.bColourChanged = pRope->m_enumRopeColor != m_iOriginalRopeColor;
    const int v = ParsePercent(m_rope->m_sSize);
    if (v == p->GetAverageSizingPercent())
        return;
    if (v < p->GetMinimumUserSizingPercentageWidth() || v > p->GetMaximumUserSizingPercentageWidth())
        checks.Fail(PropsPage::Rope, PROPS_ROPE_SIZE,
                    wxString::Format("%s size must be between %d%% and %d%%.", checks.m_sName,
                                     p->GetMinimumUserSizingPercentageWidth(), p->GetMaximumUserSizingPercentageWidth()));
    else
        accepted.size = std::make_pair(v, v);
}

namespace {

// A weight of four digits or more that the force labels cannot show exactly is announced.
void NoteWeightRounding(double dWeight, int iUnits)
{
    // The threshold applies to the number in the display unit, not to newtons. In pounds, 5000 N
    // is about 1124 and can bring the message, while 4000 N is about 899 and cannot. The message
    // only informs: the weight is stored unrounded.
    const double x = CToskerMath::ConvertUnits(dWeight, UNITS_N, iUnits);
    const double shown = CToskerMath::RoundForDisplay(x, iUnits == UNITS_KN ? 5 : 3);
    if (x >= 1000 && shown != x)
        KvMessageBox(wxString::Format("The weight will be rounded from %s to %s when displaying forces.",
                                      CToskerMath::FormatForce(dWeight, iUnits, true, false),
                                      CToskerMath::FormatForce(CToskerMath::ConvertUnits(shown, iUnits, UNITS_N),
                                                               iUnits, true, false)),
                     MB_OK | MB_ICONINFORMATION);
}

}

void CPropertiesSheet::WriteAccepted(const CAccepted& accepted, COkResult& result)
{
    CTool* p = m_pTool;
    // A colour change alone marks the sheet as changed but not the forces, so
    // FinishPropertiesSheet leaves calculated forces in place.
    result.m_bChanged = accepted.bColourChanged;
    auto forcesChange = [&] {
        result.m_bChanged = true;
        m_bForcesChanged = true;
    };
    if (accepted.weight)
    {
        NoteWeightRounding(*accepted.weight, m_iUnits);
        forcesChange();
        p->m_dWeight = *accepted.weight;
    }
    if (accepted.strength)
    {
        forcesChange();
        p->SetStrength(*accepted.strength);
    }
    if (accepted.friction)
    {
        forcesChange();
        p->SetFriction(*accepted.friction);
    }
    if (accepted.rotation)
    {
        forcesChange();
        // Read by FinishPropertiesSheet, which does the relinking after the dialog; nothing is
        // relinked here.
        m_bRelink = true;
        itemchanges::Quietly([&] { p->SetRotation(*accepted.rotation); });
    }
    if (accepted.flipped)
    {
        forcesChange();
        m_bRelink = true;
        p->SetFlipped(*accepted.flipped);
    }
    if (accepted.size)
    {
        forcesChange();
        // Resizing a rope asks for no relink. The |= keeps a request already made by a rotation or
        // flip above.
        m_bRelink |= !p->IsRope();
        itemchanges::Quietly([&] { p->SetUserSizingPercentages(accepted.size->first, accepted.size->second); });
    }
    if (accepted.movement)
    {
        forcesChange();
        p->m_iPullerMovement = *accepted.movement;
    }
    if (accepted.arrow)
    {
        // The arrow is display only, so forcesChange is not called and calculated forces stay
        // valid.
        result.m_bChanged = true;
        p->ChangeField(p->m_bDisplayForceDirectionArrow, *accepted.arrow);
    }
    if (accepted.maxForce)
    {
        forcesChange();
        p->SetMaxPullersForce(*accepted.maxForce);
    }
}

void FinishPropertiesSheet(CToskerDoc* pDoc, CMainFrame* pFrame, const CPropertiesSheet& sheet, bool bChanged)
{
    if (!pDoc)
        return;
    // Without a change there is no redraw and no undo snapshot; only the pane is brought up to
    // date.
    if (!bChanged)
    {
        if (pFrame)
            pFrame->RefreshPropertiesPane();
        return;
    }
    // Relinking comes before the calculation so that the solver works on the new links. It acts on
    // the document's selection, not on the sheet's item, so the selection must not change between
    // the dialog and this call.
    if (sheet.m_bRelink)
        RelinkSelectedTools(*pDoc, "Properties", nullptr);
    // Tells SaveUndoInfo whether to drop the forces. A colour change gives false. A new weight
    // gives true, unless forces were shown and the calculation below succeeds, when the fresh
    // results are kept.
    bool bClearForces = sheet.m_bForcesChanged;
    if (bClearForces && pDoc->m_bForcesCalculated && pFrame)
    {
        // Shown forces follow the change; the one snapshot below covers both.
        const int iUndo = pFrame->m_iUndoOption;
        // Zero for the duration of the calculation only. The old value is put back by hand, so a
        // return added between here and the restoring line would leave the user's option at 0.
        pFrame->m_iUndoOption = 0;
        RunPaneForceCalculation(*pDoc, pFrame);
        pFrame->m_iUndoOption = iUndo;
        // If the calculation did not leave the document calculated, bClearForces stays true and
        // the outdated forces are cleared.
        if (pDoc->m_bForcesCalculated)
            bClearForces = false;
    }
    GetDocOpsServices().InvalidateView();
    // Comes last of the changes, so that one undo step holds the edit, the new links and the new
    // forces together.
    pDoc->SaveUndoInfo(bClearForces, true);
    if (pFrame)
        pFrame->RefreshPropertiesPane();
}

CTool* GetPropertiesDialogItem(CToskerDoc* pDoc)
{
    // The count and the lookup below must be given the same arguments, so that the single item
    // counted is the one returned.
    if (!pDoc || pDoc->GetSelectedCount(true, false) != 1)
        return nullptr;
    return pDoc->GetFirstSelectedTool(true, false);
}
