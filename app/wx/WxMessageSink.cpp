/*
 * Turns requests made with MB_ style bits into wx message dialogs, and the button pressed back
 * into an ID answer. The style is split into a button set and an icon. Button sets that
 * wxMessageDialog lacks are borrowed from OK/Cancel or Yes/No/Cancel and relabelled, so the style,
 * label and answer steps must change together. Sound, busy cursor and key queries go straight to
 * wx, and the sink keeps no state of its own.
 */
#include "app/wx/WxMessageSink.h"
#include "platform/KindCast.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {
// A box asked from inside a modal dialog (the Gear Builder, a sheet) stands over that dialog, so
// that closing it gives the dialog, not the frame behind it, back to the user.
wxWindow* MessageParent()
{
    wxWindow* pParent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    // The loop does not stop at a match: with several modal dialogs shown, the last one in wx's
    // list becomes the parent.
    for (wxWindow* pTop : wxTopLevelWindows)
        if (auto* pDialog = KindCast<wxDialog>(pTop); pDialog && pDialog->IsModal() && pDialog->IsShown())
            pParent = pDialog;
    return pParent;
}
}

int CWxMessageSink::ShowMessage(const wxString& text, const wxString& caption, unsigned style)
{
    long lStyle = 0;
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL: lStyle = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: lStyle = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: lStyle = wxYES_NO; break;
    case MB_RETRYCANCEL: lStyle = wxOK | wxCANCEL; break;
    // Yes, No and Cancel stand in for Abort, Retry and Ignore, in that order.
    case MB_ABORTRETRYIGNORE: lStyle = wxYES_NO | wxCANCEL; break;
    default: lStyle = wxOK; break;
    }
    switch (style & MB_ICONMASK)
    {
    case MB_ICONERROR: lStyle |= wxICON_ERROR; break;
    case MB_ICONQUESTION: lStyle |= wxICON_QUESTION; break;
    case MB_ICONWARNING: lStyle |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: lStyle |= wxICON_INFORMATION; break;
    default: break;
    }
    // For Abort, Retry and Ignore the second button is No, so this makes Retry the default.
    if ((style & MB_DEFBUTTON2) && (lStyle & wxYES_NO))
        lStyle |= wxNO_DEFAULT;
    wxMessageDialog dlg(MessageParent(), text, caption.empty() ? wxString("Kelvane") : caption, lStyle);
    const unsigned type = style & MB_TYPEMASK;
    if (caption == "Revert to Saved File")
        dlg.SetOKCancelLabels("&Revert", "Cancel");
    else if (type == MB_RETRYCANCEL)
        dlg.SetOKCancelLabels("&Retry", "Cancel");
    else if (type == MB_ABORTRETRYIGNORE)
        dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    // Retry comes back as wxID_NO from the three-button box but as wxID_OK from Retry/Cancel; both
    // become IDRETRY.
    switch (dlg.ShowModal())
    {
    case wxID_OK: return type == MB_RETRYCANCEL ? IDRETRY : IDOK;
    case wxID_YES: return type == MB_ABORTRETRYIGNORE ? IDABORT : IDYES;
    case wxID_NO: return type == MB_ABORTRETRYIGNORE ? IDRETRY : IDNO;
    // A Yes/No box closed with Escape answers No: it has no Cancel to give.
    case wxID_CANCEL: return type == MB_ABORTRETRYIGNORE ? IDIGNORE : type == MB_YESNO ? IDNO : IDCANCEL;
    default: return SafestAnswer(style);
    }
}

void CWxMessageSink::Beep(int, int) { wxBell(); }

void CWxMessageSink::ShowWaitCursor(bool show)
{
    // wx counts nested calls, so each show needs its own hide; a hide with none outstanding does
    // nothing.
    if (show)
        wxBeginBusyCursor();
    else if (wxIsBusy())
        wxEndBusyCursor();
}

bool CWxMessageSink::IsKeyDown(KvKey key)
{
    switch (key)
    {
    case KvKey::Shift: return wxGetKeyState(WXK_SHIFT);
    case KvKey::Control: return wxGetKeyState(WXK_CONTROL);
    case KvKey::Alt: return wxGetKeyState(WXK_ALT);
    case KvKey::Space: return wxGetKeyState(WXK_SPACE);
    case KvKey::Escape: return wxGetKeyState(WXK_ESCAPE);
    }
    return false;
}
