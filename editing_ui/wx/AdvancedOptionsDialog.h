#pragma once
// The "Advanced Options" dialog over CAdvancedOptions; only "Restore default registry settings"
// shows unless the opener asked for every option.
#include "editing_ui/AdvancedOptions.h"

#include <wx/dialog.h>

class CMainFrame;

class CAdvancedOptionsDialog : public wxDialog
{
public:
    CAdvancedOptionsDialog(wxWindow* pParent, CMainFrame* pFrame, bool bShowAllOptions);
    CAdvancedOptions& GetModel() { return m_model; }

private:
    CAdvancedOptions m_model;
};

// Runs the dialog; true when it ended with OK.
bool RunAdvancedOptions(wxWindow* pParent, CMainFrame* pFrame, bool bShowAllOptions);
