#pragma once
// Whether a modifier key (or the space bar) is held down now, as the workspace's mouse and key
// handling and the frame's commands read it.
#include "platform/MessageFacade.h"

bool IsAltKeyDown();
bool IsCtrlKeyDown();
bool IsShiftKeyDown();
bool IsSpaceKeyDown();

// For its life, Shift, Ctrl and Alt read as a mouse event gave them (every reader of the key
// states, the items' too, asks through the message sink): the event knows them, while asking
// the window system costs a round trip to the display at each question, several times in each
// step of a drag. Space and Escape, which no mouse event carries, are still asked; so is
// everything else the sink does.
class CEventKeyStates : public CMessageSink
{
public:
    CEventKeyStates(bool bShift, bool bControl, bool bAlt);
    ~CEventKeyStates() override;
    CEventKeyStates(const CEventKeyStates&) = delete;
    CEventKeyStates& operator=(const CEventKeyStates&) = delete;

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override;
    void Beep(int frequencyHz, int durationMs) override;
    void ShowWaitCursor(bool show) override;
    bool IsKeyDown(KvKey key) override;

private:
    CMessageSink* m_pPrevious;
    bool m_bShift;
    bool m_bControl;
    bool m_bAlt;
};
