/*
 * Answers key questions through the installed message sink, and lets a scoped object stand in for
 * that sink with fixed modifier states. The object forwards everything else to the sink it
 * replaced, which must outlive it.
 */
#include "view/KeyStates.h"

bool IsAltKeyDown() { return KvIsKeyDown(KvKey::Alt); }
bool IsCtrlKeyDown() { return KvIsKeyDown(KvKey::Control); }
bool IsShiftKeyDown() { return KvIsKeyDown(KvKey::Shift); }
bool IsSpaceKeyDown() { return KvIsKeyDown(KvKey::Space); }

CEventKeyStates::CEventKeyStates(bool bShift, bool bControl, bool bAlt)
    : m_pPrevious(GetMessageSink()), m_bShift(bShift), m_bControl(bControl), m_bAlt(bAlt)
{
    // Without a sink no key reads as down, the event's or not: nothing is changed then.
    if (m_pPrevious)
        SetMessageSink(this);
}

CEventKeyStates::~CEventKeyStates()
{
    // Puts back the sink found at construction, so nested objects must go in reverse order.
    if (m_pPrevious)
        SetMessageSink(m_pPrevious);
}

int CEventKeyStates::ShowMessage(const wxString& text, const wxString& caption, unsigned style)
{
    // No null check is needed when called as the sink: it is installed only over an existing one.
    return m_pPrevious->ShowMessage(text, caption, style);
}

void CEventKeyStates::Beep(int frequencyHz, int durationMs) { m_pPrevious->Beep(frequencyHz, durationMs); }

void CEventKeyStates::ShowWaitCursor(bool show) { m_pPrevious->ShowWaitCursor(show); }

bool CEventKeyStates::IsKeyDown(KvKey key)
{
    switch (key)
    {
    case KvKey::Shift: return m_bShift;
    case KvKey::Control: return m_bControl;
    case KvKey::Alt: return m_bAlt;
    default: return m_pPrevious->IsKeyDown(key);
    }
}
