/*
 * Applies the rope length options straight to the frame and the document while the dialog is open,
 * so that a redraw shows a change at once. Initialize has to succeed first: it takes the pointers
 * and copies the opening values, and until then the setters reach neither frame nor document. An
 * accepted change is written first and then passes through Changed, which redraws the view and
 * marks the document modified.
 */
#include "editing_ui/RopeLengthForm.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "view/ToskerView.h"

#include <algorithm>

CRopeLengthForm::~CRopeLengthForm()
{
    // m_pFrame is still null when Initialize failed, and then no grid value was saved that could
    // be put back.
    if (m_pFrame)
        m_pFrame->m_bShowGrid = m_bOriginalShowGrid;
}

bool CRopeLengthForm::Initialize()
{
    m_pView = GetView();
    if (PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return false;
    CMainFrame* pFrame = GetMainFrame();
    if (PostMsg(pFrame != nullptr, "m_pView->m_pFrame is null.", "m_pView->m_pFrame is null.", POSTMSG_BETA, "", true))
        return false;
    CToskerDoc* pDoc = m_pView->m_pDoc;
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return false;
    // Frame and document are stored only after all three checks, so a failed start leaves the
    // setters and the destructor nothing to write to.
    m_pFrame = pFrame;
    m_pDoc = pDoc;
    // The opening values are copied before SetScaling and ApplyShowOptions below write to the same
    // fields. A rope scaling of 250 is kept here as 250, although the document holds 100
    // afterwards.
    m_bOriginalShowGrid = m_pFrame->m_bShowGrid;
    m_bOriginalShowRopeLengths = m_pFrame->m_bShowRopeLengths;
    m_bOriginalShowRopeDimensions = m_pFrame->m_bShowRopeDimensions;
    m_bOriginalShowRopeAngles = m_pFrame->m_bShowRopeAngles;
    m_iOriginalGridSpacing = m_pFrame->m_iGridSpacing;
    m_iOriginalLengthUnits = m_pFrame->m_iLengthUnits;
    m_iOriginalRopeScaling = m_pDoc->m_iRopeScaling;
    m_bShowRopeLengths = m_pFrame->m_bShowRopeLengths != 0;
    m_bShowRopeDimensions = m_pFrame->m_bShowRopeDimensions != 0;
    m_bShowRopeAngles = m_pFrame->m_bShowRopeAngles != 0;
    SetScaling(m_pDoc->m_iRopeScaling);
    if (m_pFrame->m_iLengthUnits != 0 && m_pFrame->m_iLengthUnits != 1)
        PostAssertion("ASSERT() failed.");
    ApplyShowOptions();
    Changed();
    return true;
}

void CRopeLengthForm::Changed()
{
    if (m_pView)
        m_pView->Invalidate();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CRopeLengthForm::SetScaling(int iScaling)
{
    // Zero has to leave before the clamp, which would turn it into 1. Other values are forced into
    // the range: 250 is stored as 100 with the text "100x", and -5 as 1.
    if (iScaling == 0 || !m_pDoc)
        return;
    const int p = std::clamp(iScaling, MIN_SCALING, MAX_SCALING);
    m_sScaling = wxString::Format("%dx", p);
    m_pDoc->m_iRopeScaling = p;
    Changed();
}

void CRopeLengthForm::SetShowOption(ShowOption eOption, bool bShow)
{
    switch (eOption)
    {
    case SHOW_LENGTHS: m_bShowRopeLengths = bShow; break;
    case SHOW_DIMENSIONS: m_bShowRopeDimensions = bShow; break;
    case SHOW_ANGLES: m_bShowRopeAngles = bShow; break;
    }
    ApplyShowOptions();
    Changed();
}

void CRopeLengthForm::ApplyShowOptions()
{
    if (!m_pFrame)
        return;
    m_pFrame->m_bShowRopeLengths = m_bShowRopeLengths;
    m_pFrame->m_bShowRopeDimensions = m_bShowRopeDimensions;
    m_pFrame->m_bShowRopeAngles = m_bShowRopeAngles;
}

void CRopeLengthForm::SelectUnits(int iIndex)
{
    // Any other index, such as the -1 of a list without a selection, is reported and leaves the
    // frame's unit as it was.
    if (iIndex != 0 && iIndex != 1)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    if (!m_pFrame)
        return;
    m_pFrame->m_iLengthUnits = iIndex;
    Changed();
}

bool CRopeLengthForm::GetShowOption(ShowOption eOption) const
{
    switch (eOption)
    {
    case SHOW_LENGTHS: return m_bShowRopeLengths;
    case SHOW_DIMENSIONS: return m_bShowRopeDimensions;
    case SHOW_ANGLES: return m_bShowRopeAngles;
    }
    return false;
}

int CRopeLengthForm::GetScaling() const { return m_pDoc ? m_pDoc->m_iRopeScaling : MIN_SCALING; }

int CRopeLengthForm::GetUnits() const { return m_pFrame ? m_pFrame->m_iLengthUnits : 0; }
