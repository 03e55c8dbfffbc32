#pragma once
// A ScreenTip belongs to the control under the pointer, and GTK keeps it up for as long as the
// pointer rests there, even after a dialog has come up over the control (the Gear Builder over
// its ribbon button). While a dialog is up the control goes without its tip; it gets it back when
// the dialog has gone.
#include <wx/modalhook.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

class CDialogTipHider final : public wxModalDialogHook
{
public:
    CDialogTipHider() { Register(); }
    ~CDialogTipHider() override { Unregister(); }
    CDialogTipHider(const CDialogTipHider&) = delete;
    CDialogTipHider& operator=(const CDialogTipHider&) = delete;

protected:
    int Enter(wxDialog* pDialog) override;
    void Exit(wxDialog* pDialog) override;

private:
    struct CTaken
    {
        wxDialog* pDialog;
        wxWeakRef<wxWindow> pWindow;
        wxString sTip;
    };
    std::vector<CTaken> m_vTaken;
};
