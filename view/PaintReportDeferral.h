#pragma once
// While a paint runs, message boxes wait: a box shown from inside a paint would start a nested
// event loop in the middle of drawing. The boxes raised meanwhile go to the view's list (a
// question takes its safest answer) and the view shows them once the paint is over. Beeps,
// the wait cursor and key states pass through to the installed sink.
#include "platform/MessageFacade.h"

class CToskerView;

class CPaintReportDeferral : public CMessageSink
{
public:
    // Installs itself unless another deferral is already in place (a paint inside a paint).
    explicit CPaintReportDeferral(CToskerView& view);
    ~CPaintReportDeferral() override;
    CPaintReportDeferral(const CPaintReportDeferral&) = delete;
    CPaintReportDeferral& operator=(const CPaintReportDeferral&) = delete;

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override;
    void Beep(int frequencyHz, int durationMs) override;
    void ShowWaitCursor(bool show) override;
    bool IsKeyDown(KvKey key) override;

private:
    CToskerView& m_view;
    CMessageSink* m_pPrevious;
    bool m_bInstalled;
};
