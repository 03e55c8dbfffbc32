/*
 * Stands in as the message sink during a paint and queues message boxes on the view. The view's
 * painting flag decides who installs: a nested instance changes nothing, so the outermost one
 * restores the sink and clears the flag.
 */
#include "view/PaintReportDeferral.h"

#include "view/ToskerView.h"

CPaintReportDeferral::CPaintReportDeferral(CToskerView& view)
    : m_view(view), m_pPrevious(GetMessageSink()), m_bInstalled(!view.m_bPainting)
{
    if (!m_bInstalled)
        return;
    view.m_bPainting = true;
    SetMessageSink(this);
}

CPaintReportDeferral::~CPaintReportDeferral()
{
    if (!m_bInstalled)
        return;
    SetMessageSink(m_pPrevious);
    m_view.m_bPainting = false;
}

int CPaintReportDeferral::ShowMessage(const wxString& text, const wxString& caption, unsigned style)
{
    // Caption and text together are the key, so a repeated report is queued once, even with
    // another style.
    if (m_view.m_setPaintReportsSeen.insert(caption + '\n' + text).second)
        m_view.m_vDeferredReports.push_back({text, caption, style});
    return SafestAnswer(style);
}

void CPaintReportDeferral::Beep(int frequencyHz, int durationMs)
{
    if (m_pPrevious)
        m_pPrevious->Beep(frequencyHz, durationMs);
}

void CPaintReportDeferral::ShowWaitCursor(bool show)
{
    if (m_pPrevious)
        m_pPrevious->ShowWaitCursor(show);
}

bool CPaintReportDeferral::IsKeyDown(KvKey key) { return m_pPrevious && m_pPrevious->IsKeyDown(key); }
