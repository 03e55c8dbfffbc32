/*
 * Drives a progress window through a replaceable site and keeps the caption, position and cancel
 * state beside it. The maker must be set before a window can appear; without a site, SetRange and
 * SetPos return before storing anything.
 */
#include "view/ProgressWnd.h"

#include "platform/MessageFacade.h"

namespace {
CProgressWnd::SiteMaker g_pfnMaker = nullptr;
}

void CProgressWnd::SetSiteMaker(SiteMaker pfnMaker) { g_pfnMaker = pfnMaker; }

CProgressWnd::CProgressWnd(const wxString& sTitle) : m_sTitle(sTitle)
{
    m_sCaption = m_sTitle;
    Create(false);
}

CProgressWnd::~CProgressWnd() = default;

void CProgressWnd::Create(bool bCancelButton)
{
    m_bCancelButton = bCancelButton;
    if (g_pfnMaker)
        m_pSite = g_pfnMaker(m_sTitle, bCancelButton);
}

bool CProgressWnd::StartModal()
{
    // Reached when the constructor got no site; this second try replaces the caller's title.
    if (!m_pSite)
    {
        m_sTitle = "Progress";
        m_sCaption = m_sTitle;
        Create(true);
    }
    if (!m_pSite)
        return false;
    m_pSite->MakeModal();
    m_bModal = true;
    return true;
}

void CProgressWnd::SetRange(int /*iLower*/, int iUpper)
{
    if (!m_pSite)
        return;
    m_iUpper = iUpper;
    // A last position of -1 means none was set yet, so the bar starts at 0.
    m_pSite->SetBar(m_iLastPos < 0 ? 0 : m_iLastPos, m_iUpper);
}

void CProgressWnd::SetPos(int iPos)
{
    if (!m_pSite)
        return;
    if (!m_pSite->IsShown())
        Show();
    if (iPos != m_iLastPos)
    {
        m_iLastPos = iPos;
        // Set the range first: SetRange leaves the caption alone, so an old upper value stays
        // until the position changes.
        m_sCaption = wxString::Format("%s (%d of %d)", m_sTitle, iPos, m_iUpper);
        m_pSite->SetCaption(m_sCaption);
    }
    m_pSite->SetBar(iPos, m_iUpper);
}

void CProgressWnd::SetText(const wxString& sText)
{
    if (m_pSite)
        m_pSite->SetText(sText.Left(511));
}

void CProgressWnd::Show()
{
    if (m_pSite && !m_pSite->IsShown())
        m_pSite->Show(true);
}

void CProgressWnd::Hide()
{
    if (m_pSite && m_pSite->IsShown())
        m_pSite->Show(false);
}

void CProgressWnd::PumpMessages()
{
    if (!m_pSite || m_bCancelled)
        return;
    // Pump runs first, so events are handled even without a Cancel button. No is the default
    // answer, and after a Yes later calls return at once.
    if (m_pSite->Pump() && m_bCancelButton &&
        KvMessageBox("Do you want to cancel?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
    {
        m_bCancelled = true;
        Hide();
    }
}
