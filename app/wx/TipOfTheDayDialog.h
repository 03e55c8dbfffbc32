#pragma once
// The "Tip of The Day" dialog over CTipOfTheDay: Previous, Close, Help, Next and the start-up box.
#include "app/TipOfTheDay.h"

#include <wx/dialog.h>

#include <functional>

class CMainFrame;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CTipOfTheDayDialog : public wxDialog
{
public:
    CTipOfTheDayDialog(wxWindow* pParent, CMainFrame* pFrame, const wxString& sTipsFile = CTipOfTheDay::GetDefaultTipsPath());
    // False when the tips file is missing: the message was shown and the dialog is not to run.
    bool IsUsable() const { return m_bUsable; }
    CTipOfTheDay& GetTips() { return m_tips; }
    wxStaticText* GetTipText() const { return m_pText; }
    wxButton* GetButton(int iId) const;

    // Opens a help page (the tip's topic).
    std::function<void(const wxString& sPage)> m_fnShowHelp;

private:
    void ShowCurrentTip();
    void OnClose();

    CMainFrame* m_pFrame;
    CTipOfTheDay m_tips;
    wxStaticText* m_pText = nullptr;
    wxCheckBox* m_pShowTips = nullptr;
    bool m_bUsable = true;
};

// Shows the dialog modally (at start-up and from the Help menu).
void RunTipOfTheDay(wxWindow* pParent, CMainFrame* pFrame);
