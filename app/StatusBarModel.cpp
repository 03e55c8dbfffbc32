/*
 * Turns figures into the texts and colours of the status bar's panes and keeps the progress bar's
 * state. The free functions decide a text or colour from a figure alone, and the Show methods
 * store those results in arrays indexed by pane. A progress run goes through StartProgress,
 * StepProgress and EndProgress, which share the mode, the position and the timer.
 */
#include "app/StatusBarModel.h"

#include "app/CommandIds.h"

namespace {

// Looked up by StatusBarPane value, so the rows must stay in the enum's order.
const StatusBarPaneInfo kPanes[SBP_COUNT] = {
    {"Messages", 34201},          {"Progress Bar", 34207},  {"Zoom Percent", ID_ZOOM_DIALOG},
    {"Separator", 0},             {"Mechanical Advantage", 34204}, {"Safety Factor", 34206},
    {"Maximum Force", 34203},     {"Gear Count", 34202},    {"Memory Usage", 34205},
};

}

const StatusBarPaneInfo& GetStatusBarPaneInfo(int iPane)
{
    // An index outside the table, such as -1 or SBP_COUNT, gets the Messages entry instead of
    // reading past the array.
    return kPanes[iPane >= 0 && iPane < SBP_COUNT ? iPane : 0];
}

COLORREF GetMemoryPaneColour(double dMB, bool bGearManagerOpen)
{
    if (bGearManagerOpen)
        return SB_GREY;
    if (dMB > 600)
        return SB_RED;
    if (dMB > 300)
        return SB_ORANGE;
    return SB_GREEN;
}

wxString GetMemoryPaneText(double dMB)
{
    // The mark tests the unrounded figure, so 800.4 shows as "800 MB !".
    return wxString::Format("%.0f MB%s", dMB, dMB > 800 ? " !" : "");
}

wxString GetItemCountText(int iItems, int iSelectedItems)
{
    wxString s = wxString::Format("%d Item%s", iItems, iItems == 1 ? "" : "s");
    if (iSelectedItems > 0)
        s += wxString::Format(" (%d selected)", iSelectedItems);
    return s;
}

COLORREF GetItemCountColour(int iTotalItems)
{
    if (iTotalItems > 100)
        return SB_RED;
    if (iTotalItems > 75)
        return SB_ORANGE;
    return SB_BLACK;
}

CStatusBarModel::CStatusBarModel()
{
    // The arrays have no initial values in the class, so colours and visibility are set here.
    for (int i = 0; i < SBP_COUNT; ++i)
    {
        m_acrText[i] = SB_BLACK;
        m_abPaneShown[i] = true;
    }
}

void CStatusBarModel::StartProgress(int iRange)
{
    m_bIndeterminate = iRange == 0;
    m_iProgressMax = iRange != 0 ? iRange : 100;
    if (m_bIndeterminate)
        m_oTimer.Start();
    m_iProgressPos = 0;
    m_bProgressShown = true;
}

void CStatusBarModel::StepProgress(int iPos)
{
    if (!m_bIndeterminate)
    {
        m_iProgressPos = iPos;
        return;
    }
    // Calls that come before the timer has advanced are dropped, so a busy caller can't race the
    // bar along.
    if (!m_oTimer.IsRunning() || m_oTimer.GetElapsed() == 0)
        return;
    ++m_iProgressPos;
    // With the maximum of 100 that a zero range sets, the position climbs to 80 and the next step
    // returns it to 0.
    if (m_iProgressPos > m_iProgressMax - 20)
        m_iProgressPos = 0;
    m_oTimer.Start();
}

void CStatusBarModel::EndProgress()
{
    m_bProgressShown = false;
    m_iProgressPos = 0;
}

void CStatusBarModel::ShowZoomPercent(int iPercent) { m_asText[SBP_ZOOM] = wxString::Format("%d%%", iPercent); }

void CStatusBarModel::ShowMemoryUsage(double dMB, bool bGearManagerOpen)
{
    m_acrText[SBP_MEMORY] = GetMemoryPaneColour(dMB, bGearManagerOpen);
    m_asText[SBP_MEMORY] = GetMemoryPaneText(dMB);
}

void CStatusBarModel::ShowItemCount(const wxString& sMechanicalAdvantage, const wxString& sSafetyFactor,
                                    const wxString& sMaximumForce, int iTotalItems, int iItems, int iSelectedItems)
{
    m_asText[SBP_MECHANICAL_ADVANTAGE] = sMechanicalAdvantage;
    wxString sSF = sSafetyFactor;
    // Replace strips the marks and returns how many it found, so it must run before the text is
    // stored: "2.5!" becomes "2.5" in red.
    m_acrText[SBP_SAFETY_FACTOR] = sSF.Replace("!", "") > 0 ? SB_RED : SB_BLACK;
    m_asText[SBP_SAFETY_FACTOR] = sSF;
    m_asText[SBP_MAXIMUM_FORCE] = sMaximumForce;
    m_asText[SBP_GEAR_COUNT] = GetItemCountText(iItems, iSelectedItems);
    // The colour follows the total, while the text above shows iItems.
    m_acrText[SBP_GEAR_COUNT] = GetItemCountColour(iTotalItems);
}
