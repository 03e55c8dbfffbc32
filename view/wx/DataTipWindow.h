#pragma once
// The hover data tip's window: a small popup with a thin border under the pointer, its timer,
// and a watch on the program's keys, clicks, menus, wheel and modal dialogs. CDataTip keeps
// every rule; this class only shows, times and forwards.
#include "view/DataTip.h"

#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/popupwin.h>
#include <wx/timer.h>

class CDataTipWindow : public wxPopupWindow, public CDataTip::CHost, public wxEventFilter, public wxModalDialogHook
{
public:
    CDataTipWindow(wxWindow* pParent, CDataTip* pTip);
    ~CDataTipWindow() override;
    CDataTipWindow(const CDataTipWindow&) = delete;
    CDataTipWindow& operator=(const CDataTipWindow&) = delete;

    // The pointer moved over the parent (client coordinates).
    void OnParentMotion(CPoint ptClient);
    // The lines shown now; empty while hidden.
    const std::vector<wxString>& GetShownLines() const { return m_vShownLines; }

    // CDataTip::CHost
    long long NowMs() const override;
    CPoint GetCursorPos() const override;
    CSize GetParentClientSize() const override;
    void WakeAfter(int iMs) override;
    void ShowTip(const std::vector<wxString>& vLines, CPoint ptClient) override;
    void HideTip() override;

    // wxEventFilter: a key, a click, a menu coming up or the wheel anywhere in the program.
    int FilterEvent(wxEvent& event) override;

protected:
    // wxModalDialogHook: a dialog comes up over whatever the tip was about.
    int Enter(wxDialog* pDialog) override;
    void Exit(wxDialog* pDialog) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxWindow* m_pParent;
    CDataTip* m_pTip;
    wxTimer m_timer;
    std::vector<wxString> m_vShownLines;
    bool m_bFiltering = false;
};
