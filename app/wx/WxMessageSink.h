#pragma once
// The message facade over wx dialogs: the program installs it once its windows can be shown.
#include "platform/MessageFacade.h"

class CWxMessageSink : public CMessageSink
{
public:
    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override;
    void Beep(int frequencyHz, int durationMs) override;
    void ShowWaitCursor(bool show) override;
    bool IsKeyDown(KvKey key) override;
};
