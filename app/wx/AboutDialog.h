#pragma once
// The "About Kelvane" box: logo, version texts, the maker's site, Updates... A right double-click
// opens the Advanced Options (hidden options with Alt near the version text, or Ctrl+Shift where
// the window manager takes Alt with the mouse); OK there closes the box too.
#include <wx/dialog.h>

#include <functional>

class CMainFrame;
class wxStaticText;

class CAboutDialog : public wxDialog
{
public:
    CAboutDialog(wxWindow* pParent, CMainFrame* pFrame);
    wxStaticText* GetVersionText() const { return m_pVersion; }

    // Runs the Advanced Options with or without the hidden options; true when it ended with OK.
    std::function<bool(bool bShowAllOptions)> m_fnAdvancedOptions;
    // Set by Updates...: the one who showed the box opens the update check once it has closed
    // (anything queued on the box itself would go with it).
    bool WantsUpdateCheck() const { return m_bCheckForUpdates; }

private:
    void OnRightDoubleClick(wxMouseEvent& event);

    wxStaticText* m_pVersion = nullptr;
    bool m_bCheckForUpdates = false;
};
