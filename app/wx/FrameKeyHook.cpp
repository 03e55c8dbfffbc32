#include "app/wx/FrameKeyHook.h"

#include "app/FrameKeys.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/WorkspaceHost.h"
#include "view/ToskerView.h"

#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace {
constexpr int kTipWidth = 300;

int FrameKeyCode(const wxKeyEvent& e)
{
    switch (e.GetKeyCode())
    {
    case WXK_BACK: return FK_BACK;
    case WXK_TAB: return FK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return FK_RETURN;
    case WXK_CONTROL: return FK_CONTROL;
    case WXK_ESCAPE: return FK_ESCAPE;
    case WXK_SPACE: return FK_SPACE;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return FK_DELETE;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return FK_LEFT;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return FK_RIGHT;
    case WXK_UP:
    case WXK_NUMPAD_UP: return FK_UP;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return FK_DOWN;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return FK_INSERT;
    case WXK_F5: return FK_F5;
    case WXK_F9: return FK_F9;
    case WXK_NUMPAD_ADD: return '+';
    case WXK_NUMPAD_SUBTRACT: return '-';
    default: break;
    }
    const int c = e.GetKeyCode();
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

class CFrameKeyHook : public CFrameKeySite
{
public:
    // The tip is a child of the window, which destroys it.
    explicit CFrameKeyHook(CMainFrameWindow& window) : m_window(window), m_keys(*this) {}

    wxWindow* Workspace() const
    {
        CWorkspaceHost* pHost = m_window.GetWorkspaceHost();
        return pHost ? pHost->GetWorkspaceWindow() : nullptr;
    }

    void OnCharHook(wxKeyEvent& event)
    {
        // A key sends the splash away and still reaches its window.
        CMainFrame& frame = m_window.GetMainFrame();
        if (frame.m_oSplashScreen.IsDisplayed())
            frame.HideSplashScreen();
        wxWindow* pWorkspace = Workspace();
        const bool bOnView = pWorkspace && wxWindow::FindFocus() == pWorkspace;
        CFrameKeyEvent e;
        e.kind = CFrameKeyEvent::KEY_DOWN;
        e.iKey = FrameKeyCode(event);
        e.bCtrl = event.RawControlDown();
        e.bShift = event.ShiftDown();
        e.bAlt = event.AltDown();
        FrameKeyResult r = m_keys.PreTranslate(e, bOnView);
        // Escape, Backspace, Tab and Enter type their control characters, which end a started
        // key sequence as any other character does, also after their key did its own work
        // (Backspace deletes).
        const bool bControlCharacter =
            !e.bCtrl && !e.bAlt && (e.iKey == FK_ESCAPE || e.iKey == FK_BACK || e.iKey == FK_TAB || e.iKey == FK_RETURN);
        if (bOnView && bControlCharacter)
        {
            CFrameKeyEvent ch;
            ch.kind = CFrameKeyEvent::CHAR;
            ch.iKey = e.iKey;
            if (m_keys.PreTranslate(ch, true) == FrameKeyResult::CONSUMED)
                r = FrameKeyResult::CONSUMED;
        }
        else if (r == FrameKeyResult::NOT_CONSUMED && bOnView)
        {
            // The character the key types, as the view's own character event will see it.
            const wxChar c = event.GetUnicodeKey();
            if (c != WXK_NONE && c >= 32 && !e.bCtrl)
            {
                CFrameKeyEvent ch;
                ch.kind = e.bAlt ? CFrameKeyEvent::SYS_CHAR : CFrameKeyEvent::CHAR;
                ch.iKey = e.bAlt ? e.iKey : static_cast<int>(e.bShift ? c : static_cast<wxChar>(wxTolower(c)));
                r = m_keys.PreTranslate(ch, true);
            }
        }
        if (r != FrameKeyResult::CONSUMED)
            event.Skip();
    }

    void OnMenu(wxCommandEvent& event)
    {
        // The accelerators of the view's commands reach the view, unless a text box has the
        // keyboard (the frame gives such keys to the box).
        const int iCommand = event.GetId();
        if (!dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) && CToskerView::IsViewCommand(iCommand) &&
            m_window.GetView().IsCommandEnabled(iCommand))
        {
            m_window.GetView().OnCommand(iCommand);
            return;
        }
        event.Skip();
    }

    // CFrameKeySite
    void PostViewCommand(int iCommand) override
    {
        m_window.CallAfter([this, iCommand] { m_window.GetView().OnCommand(iCommand); });
    }
    void PostFrameCommand(int iCommand) override
    {
        m_window.CallAfter([this, iCommand] { m_window.RunCommand(iCommand); });
    }
    void ShowKeySequenceTip(const wxString& sTitle, const wxString& sText) override
    {
        HideKeySequenceTip();
        // The tip only tells; the keyboard stays where it was.
        wxWindow* pFocus = wxWindow::FindFocus();
        m_pTip = new wxPopupWindow(&m_window, wxBORDER_SIMPLE);
        m_pTip->SetBackgroundColour(wxColour(255, 255, 225));
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        auto* pTitle = new wxStaticText(m_pTip, wxID_ANY, sTitle);
        wxFont font = pTitle->GetFont();
        font.MakeBold();
        pTitle->SetFont(font);
        pSizer->Add(pTitle, 0, wxALL, 6);
        auto* pText = new wxStaticText(m_pTip, wxID_ANY, sText.AfterFirst('\n'));
        pText->Wrap(kTipWidth - 12);
        pSizer->Add(pText, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
        m_pTip->SetSizerAndFit(pSizer);
        const wxRect client(m_window.ClientToScreen(wxPoint(0, 0)), m_window.GetClientSize());
        m_pTip->Position(wxPoint(client.x + (client.width - kTipWidth) / 2, 120), wxSize(0, 0));
        m_pTip->Show();
        if (pFocus)
            pFocus->SetFocus();
    }
    void HideKeySequenceTip() override
    {
        if (m_pTip)
        {
            m_pTip->Destroy();
            m_pTip = nullptr;
        }
    }
    CToskerView* GetView() override { return &m_window.GetView(); }
    bool IsPrimaryButtonDown() override { return wxGetMouseState().LeftIsDown(); }

    CFrameKeys& Keys() { return m_keys; }

private:
    CMainFrameWindow& m_window;
    CFrameKeys m_keys;
    wxPopupWindow* m_pTip = nullptr;
};
}

void BindFrameKeyHook(CMainFrameWindow& window)
{
    auto pHook = std::make_shared<CFrameKeyHook>(window);
    window.Bind(wxEVT_CHAR_HOOK, [pHook](wxKeyEvent& event) { pHook->OnCharHook(event); });
    window.Bind(wxEVT_MENU, [pHook](wxCommandEvent& event) { pHook->OnMenu(event); });
    // A click of any button in the workspace, and moving or sizing the frame (the tip would stand
    // where the frame was), end a started sequence.
    if (wxWindow* pWorkspace = pHook->Workspace())
        for (const auto& t : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
            pWorkspace->Bind(t, [pHook](wxMouseEvent& event) {
                pHook->Keys().CancelKeySequence();
                event.Skip();
            });
    window.Bind(wxEVT_MOVE, [pHook](wxMoveEvent& event) {
        pHook->Keys().CancelKeySequence();
        event.Skip();
    });
    window.Bind(wxEVT_SIZE, [pHook](wxSizeEvent& event) {
        pHook->Keys().CancelKeySequence();
        event.Skip();
    });
}
