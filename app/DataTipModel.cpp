/*
 * Takes the tip through its states: SetTipPoint stores the point and arms, OnShowTimer uses up the
 * arming and shows the tip unless the cursor has moved off or there are no lines, and Hide clears
 * both flags.
 */
#include "app/DataTipModel.h"

#include <cstdlib>

int CDataTipModel::s_nShowDelay = 500;

bool CDataTipModel::SetTipPoint(CPoint ptClient, CSize sizeClient, CPoint ptScreen, CPoint ptCursor)
{
    if (!m_bOn || ptClient.x < 0 || ptClient.y < 0 || ptClient.x >= sizeClient.cx || ptClient.y >= sizeClient.cy)
        return false;
    m_ptTip = ptScreen;
    m_ptCursor = ptCursor;
    m_bArmed = true;
    return true;
}

bool CDataTipModel::HasLeftSurround(CPoint ptCursor) const
{
    return std::abs(ptCursor.x - m_ptCursor.x) > m_szSurround.cx || std::abs(ptCursor.y - m_ptCursor.y) > m_szSurround.cy;
}

bool CDataTipModel::OnShowTimer(CPoint ptCursor)
{
    if (!m_bArmed)
        return false;
    m_bArmed = false;
    if (HasLeftSurround(ptCursor) || m_lines.empty())
        return false;
    m_bShown = true;
    return true;
}

CRect CDataTipModel::GetTipRect(CSize sizeText, int iScreenWidth) const
{
    CRect rc(m_ptTip.x - 4, m_ptTip.y - 2, m_ptTip.x + sizeText.cx + 4, m_ptTip.y + sizeText.cy + 2);
    if (rc.right > iScreenWidth)
    {
        // On a screen 1000 wide, a tip from 950 to 1050 moves by its width of 100 to 850 to 950.
        const int w = rc.right - rc.left;
        rc.left -= w;
        rc.right -= w;
    }
    rc.top += 22;
    rc.bottom += 22;
    return rc;
}

void CDataTipModel::Hide()
{
    m_bArmed = false;
    m_bShown = false;
}
