/*
 * Runs the hover tip on two deadlines of the host's clock, one to show and one to hide, with -1
 * for none. SetTipPoint and OnClick set a deadline and ask the host for a wake-up; OnTimer then
 * acts on those that have passed. Moves, keys and dismissals hide at once through HideNow, which
 * also cancels a waiting tip.
 */
#include "view/DataTip.h"

#include <algorithm>
#include <cstdlib>

bool CDataTip::IsWithinTolerance(CPoint ptCursor) const
{
    // The bounds are included: with a tolerance of 4, a pointer remembered at x = 100 may lie from
    // 96 to 104.
    return std::abs(ptCursor.x - m_ptCursor.x) <= m_iTolerance && std::abs(ptCursor.y - m_ptCursor.y) <= m_iTolerance;
}

void CDataTip::SetTipPoint(CPoint pt)
{
    if (!m_bOn || !m_pHost)
        return;
    const CSize client = m_pHost->GetParentClientSize();
    if (pt.x < 0 || pt.y < 0 || pt.x >= client.cx || pt.y >= client.cy)
        return;
    const CPoint ptCursor = m_pHost->GetCursorPos();
    // The hover is refreshed on keys and after menus without the pointer moving: that is no
    // reason to show again what the user has just put away.
    if (m_bDismissed && ptCursor == m_ptDismissedAt)
        return;
    m_bDismissed = false;
    m_ptTip = pt;
    m_ptCursor = ptCursor;
    m_llShowAt = m_pHost->NowMs() + s_iShowDelayMs;
    m_pHost->WakeAfter(s_iShowDelayMs);
}

void CDataTip::OnTimer()
{
    if (!m_pHost)
        return;
    const long long now = m_pHost->NowMs();
    if (m_llHideAt >= 0 && now >= m_llHideAt)
    {
        m_llHideAt = -1;
        HideNow();
    }
    if (m_llShowAt >= 0)
    {
        if (now < m_llShowAt)
        {
            // Woken early, say 200 ms before the tip is due, it asks for the remaining 200 and
            // keeps the deadline.
            m_pHost->WakeAfter(static_cast<int>(m_llShowAt - now));
            return;
        }
        m_llShowAt = -1;
        if (m_vLines.empty() || !IsWithinTolerance(m_pHost->GetCursorPos()))
            return;
        if (m_fnStillThere && !m_fnStillThere())
            return;
        m_ptShownAt = CPoint(m_ptTip.x, m_ptTip.y + TIP_OFFSET_Y);
        m_bShown = true;
        m_pHost->ShowTip(m_vLines, m_ptShownAt);
    }
}

void CDataTip::OnMouseMove(CPoint ptCursor)
{
    if ((m_bShown || m_llShowAt >= 0) && !IsWithinTolerance(ptCursor))
        HideNow();
}

void CDataTip::OnKey() { Dismiss(); }

void CDataTip::Dismiss()
{
    HideNow();
    m_bDismissed = true;
    // Remembering the pointer lets SetTipPoint ignore requests until it has moved.
    m_ptDismissedAt = m_pHost ? m_pHost->GetCursorPos() : CPoint(-1, -1);
}

void CDataTip::OnClick()
{
    if (!m_bShown || !m_pHost)
        return;
    m_llHideAt = m_pHost->NowMs() + HIDE_AFTER_CLICK_MS;
    m_pHost->WakeAfter(HIDE_AFTER_CLICK_MS);
}

void CDataTip::HideNow()
{
    m_llShowAt = -1;
    if (!m_bShown)
        return;
    m_bShown = false;
    if (m_pHost)
        m_pHost->HideTip();
}
