/*
 * Message boxes, beeps, key queries and the wait cursor are passed to one installed sink. Without
 * a sink a message goes to standard error and gets SafestAnswer, and beeps and cursor changes are
 * dropped. Scoped recorders put back the sink they found, so nested ones must end in reverse
 * order.
 */
#include "platform/MessageFacade.h"

#include "platform/MessageBoxDepth.h"

#include <algorithm>
#include <cstdio>

namespace {
CMessageSink* g_pSink = nullptr;
int g_iWaitCursorCount = 0;
}

void SetMessageSink(CMessageSink* pSink) { g_pSink = pSink; }
CMessageSink* GetMessageSink() { return g_pSink; }

int SafestAnswer(unsigned style)
{
    // The mask strips icon and default-button bits: MB_YESNO | MB_ICONQUESTION is 0x24, which
    // leaves 0x4 and answers IDNO.
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

namespace {
int g_nBoxesUp = 0;
}

int GetMessageBoxesUp() { return g_nBoxesUp; }

int KvMessageBox(const wxString& text, unsigned style, const wxString& caption)
{
    const wxString title = caption.empty() ? wxString("Kelvane") : caption;
    if (g_pSink)
    {
        // A count rather than a flag, because the sink may run a loop in which a second box opens.
        ++g_nBoxesUp;
        const int iAnswer = g_pSink->ShowMessage(text, title, style);
        --g_nBoxesUp;
        return iAnswer;
    }
    std::fprintf(stderr, "%s: %s\n", title.utf8_str().data(), text.utf8_str().data());
    return SafestAnswer(style);
}

void KvBeep(int frequencyHz, int durationMs)
{
    if (g_pSink)
        g_pSink->Beep(frequencyHz, durationMs);
}

bool KvIsKeyDown(KvKey key) { return g_pSink && g_pSink->IsKeyDown(key); }

void BeginWaitCursor()
{
    if (++g_iWaitCursorCount == 1 && g_pSink)
        g_pSink->ShowWaitCursor(true);
}

void EndWaitCursor()
{
    // An unmatched call is ignored; a count of -1 would keep the next BeginWaitCursor from
    // reaching 1 and showing the cursor.
    if (g_iWaitCursorCount == 0)
        return;
    if (--g_iWaitCursorCount == 0 && g_pSink)
        g_pSink->ShowWaitCursor(false);
}

int GetWaitCursorCount() { return g_iWaitCursorCount; }

int CMessageRecorder::ShowMessage(const wxString& text, const wxString& caption, unsigned style)
{
    int answer = SafestAnswer(style);
    if (!answers.empty())
    {
        // A scripted answer is used as it is, without a check against the button set.
        answer = answers.front();
        answers.pop_front();
    }
    shown.push_back({text, caption, style, answer});
    return answer;
}

void CMessageRecorder::Beep(int frequencyHz, int durationMs) { beeps.push_back({frequencyHz, durationMs}); }

void CMessageRecorder::ShowWaitCursor(bool show)
{
    if (show)
        ++waitCursorShows;
    else
        ++waitCursorHides;
}

bool CMessageRecorder::IsKeyDown(KvKey key)
{
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

wxString CMessageRecorder::LastText() const { return shown.empty() ? wxString() : shown.back().text; }

// The initialiser reads the old sink before the body installs this one.
CScopedMessageRecorder::CScopedMessageRecorder() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }

CScopedMessageRecorder::~CScopedMessageRecorder() { SetMessageSink(m_pPrevious); }
